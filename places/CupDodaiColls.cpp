/*
 * Keeps riders parented to the moving platform they stand on, where platforms are stacked in
 * levels. The tables are static and shared by all platforms: each rider has a slot, with a contact
 * count and a parent for each level. Entering adds a contact and leaving removes one, and the
 * highest level still touched decides the parent. Reset clears a rider's whole slot at once.
 */
#include "places/CupDodaiColls.h"

#include <algorithm>

#include "characters/Sit.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "places/RideSlots.h"

namespace game {

std::array<std::array<int, CupDodaiColls::StageMax>, CupDodaiColls::SlotMax> CupDodaiColls::Hits{};
std::array<engine::Handle<engine::GameObject>, CupDodaiColls::SlotMax> CupDodaiColls::hitChara;
std::array<std::array<engine::Handle<engine::Transform>, CupDodaiColls::StageMax>, CupDodaiColls::SlotMax>
    CupDodaiColls::s_LevelParent;

namespace {
// The shared tables outlive any single platform, so they are registered to be cleared with the
// engine.
const bool kReset = engine::ResetWithEngine(CupDodaiColls::Hits, CupDodaiColls::hitChara, CupDodaiColls::s_LevelParent);
}

bool CupDodaiColls::Rider(const engine::GameObject* body) {
  return body && (body->CompareTag("Player") || body->CompareTag("Character 1") || body->CompareTag("Enemy"));
}

// Stage is used as an array index, so a value out of range is brought to the nearest valid level.
int CupDodaiColls::Level() const { return std::clamp(Stage, 0, StageMax - 1); }

bool CupDodaiColls::Higher(int slot, int stage) {
  for (int s = stage + 1; s < StageMax; ++s)
    if (Hits[static_cast<size_t>(slot)][static_cast<size_t>(s)] > 0) return true;
  return false;
}

void CupDodaiColls::Start() {
  if (!m_parent) m_parent = transform()->parent();
}

int CupDodaiColls::CheckChara(engine::GameObject* body, bool bl) {
  const RideSlot slot = FindRideSlot(hitChara, body, bl);
  if (slot.taken) {
    // A newly taken slot may still hold the counts of its former rider, which would make Higher
    // report levels the new one never touched.
    Hits[static_cast<size_t>(slot.index)].fill(0);
    for (auto& h : s_LevelParent[static_cast<size_t>(slot.index)]) h.reset();
  }
  return slot.index;
}

int CupDodaiColls::CheckChara(const engine::Collision& col, bool bl) { return CheckChara(col.gameObject(), bl); }

void CupDodaiColls::OnCollisionEnter(const engine::Collision& col) {
  engine::GameObject* body = col.gameObject();
  if (!Rider(body)) return;
  const int slot = CheckChara(body, true);
  if (slot < 0) {
    engine::Debug::Log("CupDodaiColls: every slot is taken; " + body->name + " does not ride the cups");
    return;
  }
  const int stage = Level();
  // Touching level 0 while level 1 still has a contact adds to the count but leaves the rider with
  // level 1.
  if (!Higher(slot, stage)) body->transform()->SetParent(m_parent.get(), true);
  ++Hits[static_cast<size_t>(slot)][static_cast<size_t>(stage)];
  // Stored even when the parent was not changed, so that Leave on a higher platform can hand the
  // rider down to this one.
  s_LevelParent[static_cast<size_t>(slot)][static_cast<size_t>(stage)] = m_parent;
  if (m_Changed) m_Changed();
}

void CupDodaiColls::OnCollisionExit(const engine::Collision& col) {
  engine::GameObject* body = col.gameObject();
  if (!Rider(body)) return;
  Leave(body);
  // Told even for a body an exit strip let go first.
  if (m_Changed) m_Changed();
}

void CupDodaiColls::Leave(engine::GameObject* body) {
  const int slot = CheckChara(body, false);
  if (slot < 0) return;
  // A seated body keeps to its seat.
  if (const Sit* sit = body->GetComponent<Sit>(); sit && sit->IsActive()) return;
  const int stage = Level();
  int& hits = Hits[static_cast<size_t>(slot)][static_cast<size_t>(stage)];
  // Held at zero, because an exit can arrive after Reset has already cleared the count.
  hits = std::max(0, hits - 1);
  // One body can have several contacts with a level: with two counted, the first exit leaves one
  // and the parent stays.
  if (hits > 0 || Higher(slot, stage)) return;
  // Still standing on a lower level, it goes on with that one rather than
  // being left behind by a turning floor.
  engine::Transform* lower = nullptr;
  for (int s = stage - 1; s >= 0 && !lower; --s)
    if (Hits[static_cast<size_t>(slot)][static_cast<size_t>(s)] > 0)
      lower = s_LevelParent[static_cast<size_t>(slot)][static_cast<size_t>(s)].get();
  // With no lower level touched, the parent becomes null and the body is detached. The true
  // argument keeps its place in the world.
  body->transform()->SetParent(lower, true);
}

void CupDodaiColls::Reset(engine::GameObject* body) {
  // The tag check comes first, so a null body ends here with slot -1 and is not used below.
  const int slot = Rider(body) ? CheckChara(body, false) : -1;
  if (slot < 0) return;
  Hits[static_cast<size_t>(slot)].fill(0);
  hitChara[static_cast<size_t>(slot)].reset();
  for (auto& h : s_LevelParent[static_cast<size_t>(slot)]) h.reset();
  body->transform()->SetParent(nullptr, true);
  if (auto* rb = body->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(false);
  // The platforms it rode learn it is gone (a cup stops once nobody is in it).
  for (CupDodaiColls* level : engine::FindObjectsOfType<CupDodaiColls>())
    if (level->m_Changed) level->m_Changed();
}

void CupDodaiColls::Reset(const engine::Collision& col) { Reset(col.gameObject()); }

}  // namespace game
