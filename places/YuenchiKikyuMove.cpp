/*
 * Carries bodies along MovePoints after they board by the basket's volume or a seat. Both ways
 * lead to Board and Leave, which count contacts per slot in Hits; the first boarding schedules
 * MoveStart, which lights the flame and enables FixedUpdate to fly the route. pnum ties these
 * together: -1 is waiting, 0 or more is the point being headed for.
 */
#include "places/YuenchiKikyuMove.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "places/RideSlots.h"

namespace game {

// Trigger colliders are ignored, so only solid colliders with one of three tags count as boarding.
bool YuenchiKikyuMove::Rider(const engine::Collider* col) {
  if (!col || col->isTrigger()) return false;
  const engine::GameObject* go = col->gameObject();
  return go->CompareTag("Player") || go->CompareTag("Character 1") || go->CompareTag("Enemy");
}

void YuenchiKikyuMove::Start() {
  if (!m_parent) m_parent = transform();
  // Idle until somebody boards; the basket's volume still sees them.
  if (pnum < 0) SetEnabled(false);
}

int YuenchiKikyuMove::CheckChara(engine::Collider* col, bool bl) {
  return CheckChara(col ? col->gameObject() : nullptr, bl);
}

int YuenchiKikyuMove::CheckChara(engine::GameObject* body, bool bl) {
  const RideSlot slot = FindRideSlot(hitChara, body, bl);
  // A newly taken slot may hold an earlier count, so it starts again from zero.
  if (slot.taken) Hits[static_cast<size_t>(slot.index)] = 0;
  return slot.index;
}

void YuenchiKikyuMove::Board(engine::GameObject* body, bool parent) {
  const int slot = CheckChara(body, true);
  if (slot < 0) {
    engine::Debug::Log("YuenchiKikyuMove: the basket is full; " + body->name + " does not ride");
    return;
  }
  ++Hits[static_cast<size_t>(slot)];
  if (parent) body->transform()->SetParent(transform(), true);
  if (pnum < 0) {
    // Set at once, so others boarding during the 1.5 s delay do not schedule a second start.
    pnum = 0;
    Invoke("MoveStartInvoke", StartDelay);
  }
}

void YuenchiKikyuMove::Leave(engine::GameObject* body) {
  const int slot = CheckChara(body, false);
  if (slot < 0) return;
  // One body can be counted several times, by several colliders or a seat, and is released only at
  // the last exit: two entries and one exit leave 1, and it stays attached.
  if (--Hits[static_cast<size_t>(slot)] < 1 && body->transform()->IsChildOf(transform()))
    body->transform()->SetParent(nullptr, true);
}

void YuenchiKikyuMove::OnTriggerEnter(engine::Collider* other) {
  if (Rider(other)) Board(other->gameObject(), true);
}

void YuenchiKikyuMove::OnTriggerExit(engine::Collider* other) {
  if (Rider(other)) Leave(other->gameObject());
}

void YuenchiKikyuMove::SeatRider(engine::GameObject* body, bool seated) {
  if (!body) return;
  // The seat holds the body itself, so only its count is kept here.
  if (seated)
    Board(body, false);
  else
    Leave(body);
}

void YuenchiKikyuMove::MoveStart() {
  scnt = 0;
  pnum = 0;
  SetEnabled(true);
  if (engine::GameObject* flame = Fire.get()) {
    engine::GameObject* copy = engine::Instantiate(flame, FireTrm.get() ? FireTrm.get() : transform());
    copy->transform()->SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
    copy->SetActive(true);
    if (auto* ps = copy->GetComponent<engine::ParticleSystem>()) ps->Play();
    pobj = copy;
  }
}

void YuenchiKikyuMove::FixedUpdate() {
  if (pnum < 0 || pnum >= static_cast<int>(MovePoints.size())) {
    pnum = -1;
    SetEnabled(false);
    return;
  }
  engine::Transform* self = m_parent ? m_parent.get() : transform();
  engine::Transform* target = MovePoints[static_cast<size_t>(pnum)].get();
  if (!target) {
    pnum = -1;
    SetEnabled(false);
    return;
  }
  const engine::Vector3 at = self->position(), to = target->position() - at;
  const float step = speed * engine::Time::fixedDeltaTime(), left = to.magnitude();
  // Lands exactly on the point when it is within one step, which also avoids a division by zero.
  self->SetPosition(left <= step || left == 0 ? target->position() : at + to * (step / left));
  // With skipf at 10, arrival is tested on every eleventh step; the 0.05 below is a squared
  // distance, about 0.22 m.
  if (++scnt <= skipf) return;
  scnt = 0;
  if ((self->position() - target->position()).sqrMagnitude() >= 0.05f) return;
  if (++pnum < static_cast<int>(MovePoints.size())) return;
  SetEnabled(false);
  pnum = -1;
  if (engine::GameObject* flame = pobj.get()) engine::Destroy(flame);
  pobj = nullptr;
}

}  // namespace game
