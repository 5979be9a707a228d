/*
 * Runs the segway course from the player's position. Each frame Watch sets the field up on entry,
 * clears it on exit and times the bomb volleys in between. Checked ties the parts together: it is
 * -1 while idle, otherwise it counts passed checkpoints, selects the one to show and sets the
 * range of bomb points. The triggers at the end feed it, the start line through GameStart and each
 * checkpoint through CheckAdd.
 */
#include "places/SyogaibutuManager.h"
#include "places/SyogaibutuBomb.h"

#include <algorithm>

#include "core/SystemManager.h"
#include "core/TrophyTrigger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/ObjectPool.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/StudentManager.h"
#include "vehicles/SegwayController.h"

namespace game {

using engine::GameObject;

namespace {

void SetAll(const std::vector<engine::Handle<GameObject>>& set, bool on) {
  for (const auto& h : set)
    if (GameObject* go = h.get()) go->SetActive(on);
}

}  // namespace

GameObject* SegwayField::PlayerBody() {
  SystemManager* sm = SystemManager::Instance.get();
  return sm ? sm->m_Character.get() : nullptr;
}

bool SegwayField::IsPlayer(engine::Collider* other) {
  GameObject* player = PlayerBody();
  if (!other || !player) return false;
  // A collider may sit on a child, so the attached rigidbody's object is preferred as the body.
  GameObject* body = other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject();
  if (body == player) return true;
  auto* segway = body ? body->GetComponent<SegwayController>() : nullptr;
  // A segway counts as the player only while enabled and carrying the player's body.
  return segway && segway->enabled() && segway->RidingCharacter.get() == player;
}

bool SegwayField::IsPlayerOnFoot(engine::Collider* other) {
  GameObject* player = PlayerBody();
  if (!other || !player || TrophyTrigger::Riding(player)) return false;
  GameObject* body = other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject();
  return body == player;
}

void SegwayField::CharacterSet(int c, int r, const std::vector<engine::Handle<GameObject>>& startPoint) {
  StudentManager* roster = engine::Required(StudentManager::Instance, "StudentManager");
  StudentManager::Bodies* students = roster ? roster->GetStudentsObj(c, r) : nullptr;
  // Students start at index 1 because point 0 belongs to the player. Without a roster the loop is
  // skipped, but the player is still placed.
  for (size_t i = 1; students && i < startPoint.size(); ++i) {
    GameObject* at = startPoint[i].get();
    // A slot emptied to save memory has nobody to line up.
    GameObject* s = i < students->size() ? (*students)[i].get() : nullptr;
    if (!at || !s) continue;
    // Running abilities are stopped before the body is moved to its place.
    if (auto* cc = s->GetComponent<packages::controller::RigidbodyCharacterController>()) cc->TryStopAllAbilities();
    s->transform()->SetPositionAndRotation(at->transform()->position(), at->transform()->rotation());
    if (!s->activeSelf()) s->SetActive(true);
  }
  GameObject* player = PlayerBody();
  if (player && !startPoint.empty() && startPoint[0].get())
    player->transform()->SetPositionAndRotation(startPoint[0]->transform()->position(),
                                                startPoint[0]->transform()->rotation());
}

void SyogaibutuManager::Update() {
  if (GameObject* player = SegwayField::PlayerBody()) Watch(player->transform()->position(), engine::Time::deltaTime());
}

void SyogaibutuManager::Watch(const engine::Vector3& p, float dt) {
  if (!SegwayField::Inside(p)) {
    // Clears the field once on leaving; later frames outside find Checked at -1 and only run the
    // timer.
    if (Checked >= 0) {
      ResetObj();
      Checked = -1;
      Goaled = false;
    }
    bTimer -= dt;
    return;
  }
  // Covers both the first frame inside and the frame after Hide, which also leaves Checked at -1.
  if (Checked < 0) Refresh();
  // No volley comes before the first checkpoint. The timer keeps falling meanwhile, so once it has
  // run out the first volley follows that checkpoint at once.
  if (Checked > 0 && bTimer <= 0) {
    BombVolley();
    bTimer = kVolleyWait;
  } else {
    bTimer -= dt;
  }
}

std::pair<int, int> SyogaibutuManager::VolleyRange(int checked, int points) {
  // With 10 points, one checkpoint gives 0 to 6 and two give 2 to 9, the upper end being cut from
  // 12. With no points the last index is -1 and nothing fires.
  return {std::max(0, 2 * checked - 2), std::min(points - 1, 6 * checked)};
}

void SyogaibutuManager::BombVolley() {
  const auto [first, last] = VolleyRange(Checked, static_cast<int>(BombPoint.size()));
  GameObject* tmpl = Bomb.get();
  if (!tmpl) return;
  for (int i = first; i <= last; ++i) {
    engine::Transform* at = BombPoint[static_cast<size_t>(i)].get();
    if (!at) continue;
    // Bombs come from the pool, so one may be a reused object; it is activated before it is
    // thrown.
    GameObject* bomb = packages::controller::ObjectPool::Instantiate(tmpl, at->position(), tmpl->transform()->localRotation());
    if (!bomb) continue;
    bomb->SetActive(true);
    // SyogaibutuBomb lights its own fuse in Throw; a template without that component just gets the
    // same upward impulse.
    if (auto* grenade = bomb->GetComponent<SyogaibutuBomb>()) {
      grenade->Throw({0, 1, 0}, engine::Vector3::zero(), at->gameObject());
    } else if (auto* rb = bomb->GetComponent<engine::Rigidbody>()) {
      rb->SetIsKinematic(false);
      rb->AddForce({0, 1, 0}, engine::ForceMode::Impulse);
    }
    ++BombsFired;
  }
}

void SyogaibutuManager::GameStart() {
  if (GameObject* s = StartTrigger.get()) s->SetActive(false);
  // The run restarts from zero checkpoints, and the first one stays hidden until SegwayRide shows
  // it.
  Checked = 0;
  if (!Baria.empty() && Baria[0].get()) Baria[0]->SetActive(true);
  CharacterSet(2, 2);
  if (!Baria.empty() && Baria[0].get()) Baria[0]->SetActive(false);
}

void SyogaibutuManager::CheckAdd() {
  ++Checked;
  const int n = static_cast<int>(CheckPoint.size());
  // With 3 checkpoints, the first two passes show indices 1 and 2, and the third sets Goaled.
  if (Checked < n) {
    if (GameObject* next = CheckPoint[static_cast<size_t>(Checked)].get()) next->SetActive(true);
  } else {
    Goaled = true;
  }
}

void SyogaibutuManager::SegwayRide(bool bl) {
  // Idle and finished courses have no current checkpoint, and the test also keeps the index in
  // range.
  if (Checked < 0 || Checked >= static_cast<int>(CheckPoint.size())) return;
  if (GameObject* cp = CheckPoint[static_cast<size_t>(Checked)].get()) cp->SetActive(bl);
}

void SyogaibutuManager::Refresh() {
  SetAll(CheckPoint, false);
  SetAll(Baria, true);
  SetAll(Jirai, true);  // a mine that went off is gone and stays gone
  Checked = 0;
  Goaled = false;
}

void SyogaibutuManager::ResetObj() {
  SetAll(Baria, false);
  SetAll(Jirai, false);
  SetAll(CheckPoint, false);
}

void SyogaibutuManager::Hide() {
  ResetObj();
  // Back to idle, so if the player is still inside, the next Watch sets the field up afresh.
  Checked = -1;
  Goaled = false;
}

void SyogaibutuManager::End() {
  Hide();
  gameObject()->SetActive(false);
}

void SyogaibutuCheckPoint::OnTriggerEnter(engine::Collider* other) {
  // Only the player's run counts, not a classmate or a car passing by.
  if (!SegwayField::IsPlayer(other)) return;
  SyogaibutuManager* course = engine::Required(SyogaibutuManager::Instance, "SyogaibutuManager");
  if (!course) return;
  course->CheckAdd();
  // A passed checkpoint hides itself, so it cannot be counted twice in a run.
  gameObject()->SetActive(false);
}

void SegwayStartTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!SegwayField::IsPlayerOnFoot(other)) return;
  if (SyogaibutuManager* course = engine::Required(SyogaibutuManager::Instance, "SyogaibutuManager")) course->GameStart();
}

}  // namespace game
