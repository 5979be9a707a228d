/*
 * Moves a pair of door leaves by script, or hands the job to an animator, depending on
 * ScriptAnimationON. Trigger entries and exits keep HitCnt, the number of visitor colliders
 * inside, and the Open flag follows it. DoorAnime turns Open into a slide or swing offset on one
 * axis and writes it on top of the rest pose that Start recorded. Once the offset is back to zero
 * with nobody inside, the door leaves the town manager's list.
 */
#include "places/DoorOpen.h"

#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/core/Statics.h"
#include "engine/render/OcclusionPortal.h"

namespace game {

using engine::Vector3;

namespace {
const bool kReset = engine::ResetWithEngine(DoorOpen::WaitingForSlot);
}

bool DoorOpen::IsListed(const DoorOpen* door) {
  const SystemManager* sm = SystemManager::Instance.get();
  if (!sm || !door) return false;
  for (const auto& slot : sm->DoorAnimeObj)
    if (slot.get() == door) return true;
  return false;
}

void DoorOpen::Start() {
  if (!ScriptAnimationON && !animator) animator = GetComponentInChildren<engine::Animator>(true);
  // The placed pose is the closed pose: DoorAnime adds its offsets to these values, so they must
  // be read before a leaf has moved. A missing leaf is skipped here and there.
  if (engine::GameObject* l = DoorL.get()) {
    DoorLTrm = l->transform();
    PosOriginalL = l->transform()->localPosition();
    RotateOriginalL = l->transform()->localEulerAngles();
  }
  if (engine::GameObject* r = DoorR.get()) {
    DoorRTrm = r->transform();
    PosOriginalR = r->transform()->localPosition();
    RotateOriginalR = r->transform()->localEulerAngles();
  }
  m_OcclusionPortal = GetComponent<engine::OcclusionPortal>();
}

bool DoorOpen::CountsAsVisitor(const engine::Collider* other) {
  if (!other || other->isTrigger()) return false;
  const engine::GameObject* go = other->gameObject();
  return go->CompareTag("Player") || go->CompareTag("Character 1") || go->CompareTag("Enemy") || go->CompareTag("Car");
}

void DoorOpen::OnTriggerEnter(engine::Collider* other) {
  if (!enabled() || !CountsAsVisitor(other)) return;
  OpenedWaitCnt = 0;
  ++HitCnt;
  if (animator) animator->SetBool("Open", true);
  if (ScriptAnimationON) {
    Open = true;
    if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager")) {
      systemManager->DoorAnimeObjSet(this);
      // The list is scanned again to learn whether the door got in. A second visitor arriving
      // while the list is still full does not queue the door twice.
      if (!IsListed(this)) {
        bool waiting = false;
        for (const auto& w : WaitingForSlot) waiting = waiting || w.get() == this;
        if (!waiting) WaitingForSlot.emplace_back(this);
      }
    }
  }
  // Opened on entry but closed only in DoorAnime at rest, so what lies behind stays visible while
  // the leaves are still moving.
  if (m_OcclusionPortal) m_OcclusionPortal->open = true;
}

void DoorOpen::OnTriggerExit(engine::Collider* other) {
  if (!enabled() || !CountsAsVisitor(other)) return;
  // Held at zero because DoorHitObjCheck may already have cleared the count when a late exit
  // arrives; a negative count would swallow the next entry.
  HitCnt = std::max(0, HitCnt - 1);
  if (HitCnt == 0) DoorClose();
}

void DoorOpen::DoorClose() {
  if (animator) animator->SetBool("Open", false);
  if (ScriptAnimationON) Open = false;
}

void DoorOpen::DoorCloseInstant() {
  // Clears the offset on the moving axis only; the leaves take the closed pose at the next
  // DoorAnime step.
  Open = false;
  OpenedWaitCnt = 0;
  const size_t a = static_cast<size_t>(moveXYZ);
  if (openType == OpenType::Slide)
    Slide[a] = 0;
  else
    Rotate[a] = 0;
}

bool DoorOpen::DoorHitObjCheck() {
  OpenedWaitCnt = 0;
  // Anyone who opens the door keeps it open: a car or a body on another layer
  // standing in it is not shut in. Walls and the leaves do not count.
  std::vector<engine::Collider*> hits =
      engine::Physics::OverlapSphere(transform()->position(), HitCheckRadius, engine::kAllLayers);
  for (const engine::Collider* c : hits)
    if (CountsAsVisitor(c)) return true;
  HitCnt = 0;
  DoorClose();
  return false;
}

bool DoorOpen::atRest() const {
  const size_t a = static_cast<size_t>(moveXYZ);
  // Comparing floats with zero is exact here, since closing clamps the offset to 0 with std::max.
  return HitCnt == 0 && !Open && Rotate[a] == 0 && Slide[a] == 0;
}

void DoorOpen::DoorAnime() {
  const size_t a = static_cast<size_t>(moveXYZ);
  const float dt = engine::Time::deltaTime();
  auto toVec = [](const std::array<float, 3>& v) { return Vector3(v[0], v[1], v[2]); };
  if (openType == OpenType::Slide) {
    if (Open) {
      Slide[a] += dt * Speed;
      // At the limit each further step overshoots and is clamped again, so this branch counts the
      // frames spent fully open. The 201st one runs the check, which starts the count over.
      if (Slide[a] > SlideLimit) {
        Slide[a] = SlideLimit;
        // Bodies lost inside the volume (destroyed, warped) would keep it open for good.
        if (++OpenedWaitCnt > OpenedWaitMax) DoorHitObjCheck();
      }
    } else {
      Slide[a] = std::max(0.0f, Slide[a] - dt * Speed);
    }
    if (engine::Transform* l = DoorLTrm.get()) l->SetLocalPosition(PosOriginalL + toVec(Slide));
    // The right leaf takes the opposite offset, so one value parts both leaves.
    if (engine::Transform* r = DoorRTrm.get()) r->SetLocalPosition(PosOriginalR - toVec(Slide));
  } else {
    if (Open) {
      // With the default Speed of 1.6 a leaf swings 320 degrees a second and reaches 95 in about
      // 0.3 seconds.
      if (Rotate[a] < RotateLimit) Rotate[a] = std::min(RotateLimit, Rotate[a] + dt * Speed * 200.0f);
    } else {
      Rotate[a] = std::max(0.0f, Rotate[a] - dt * Speed * 200.0f);
    }
    if (engine::Transform* l = DoorLTrm.get()) l->SetLocalEulerAngles(RotateOriginalL + toVec(Rotate));
    if (engine::Transform* r = DoorRTrm.get()) r->SetLocalEulerAngles(RotateOriginalR - toVec(Rotate));
  }
  if (atRest()) {
    if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager"))
      systemManager->DoorAnimeObjDestory(this);
    if (m_OcclusionPortal) m_OcclusionPortal->open = false;
  }
}

}  // namespace game
