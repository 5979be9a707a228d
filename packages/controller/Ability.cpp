/*
 * Runs the life of one ability on a body: start, the optional wait while the held item is put
 * away, the walk to a set pose, and stop. StartAbility marks the ability active and reaches
 * AbilityStarted either directly or through the unequip event. StopAbility ends in AbilityStopped,
 * which undoes the item change and the walk and then tells the controller and the animator
 * monitor. The many one-line virtuals are neutral defaults that let the controller do its normal
 * work.
 */
#include "packages/controller/Ability.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace packages::controller {

using engine::Quaternion;
using engine::Vector3;

RigidbodyCharacterController* Ability::controller() const { return m_Controller.get(); }
AnimatorMonitor* Ability::animatorMonitor() const { return m_AnimatorMonitor.get(); }

Ability::~Ability() {
  // The registered listener captures this object, so it has to be gone before the memory is.
  if (runtime_->unequipToken) EventHandler::UnregisterEvent(runtime_->unequipToken);
  if (auto* c = m_Controller.get()) c->UnregisterAbility(this);
}

void Ability::CacheReferences() {
  m_Transform = transform();
  m_Animator = GetComponent<engine::Animator>();
  if (!m_Animator) m_Animator = GetComponentInChildren<engine::Animator>(true);
  m_AnimatorMonitor = GetComponent<AnimatorMonitor>();
  if (!m_AnimatorMonitor) m_AnimatorMonitor = GetComponentInChildren<AnimatorMonitor>(true);
  if (auto* c = GetComponent<RigidbodyCharacterController>()) c->RegisterAbility(this);
}

void Ability::Awake() {
  m_Active = false;
  m_ShowIndicator = false;
  m_EquipItem = false;
  CacheReferences();
}

void Ability::Start() {
  // Parts of the body made after this ability woke.
  if (!m_Animator || !m_AnimatorMonitor || !m_Controller) CacheReferences();
}

void Ability::OnDestroy() {
  DropUnequipHook();
  CancelMoveToTarget();
  if (auto* c = m_Controller.get()) c->UnregisterAbility(this);
  m_Controller.reset();
}

bool Ability::IsConcurrentAbility() { return false; }
bool Ability::ShouldIgnorePriority() { return false; }

void Ability::UpdateAbility() {
  // The indicator is the player's: NPC bodies and other start types keep none.
  if (m_Indicator.empty() || m_StartType != AbilityStartType::ButtonDown || !gameObject()->CompareTag("Player")) return;
  const bool can = !m_Active && CanStartAbility();
  // Only a change passes this point, so the event is sent once when the icon appears and once,
  // with an empty name, when it goes.
  if (can == m_ShowIndicator) return;
  m_ShowIndicator = can;
  ChangeIndicator(can);
  EventHandler::ExecuteEvent<std::string>(body(), "OnControllerAbilityChange", can ? m_Indicator : std::string());
}

void Ability::ChangeIndicator(bool) {}
bool Ability::CanStartAbility() { return true; }
bool Ability::CanStartAbility(Ability*) { return true; }
void Ability::AbilityWillStart(Ability*) {}
bool Ability::CanStopAbility() { return true; }

void Ability::AbilityStarted() {
  // Also entered from the unequip event, so the hook is dropped first and a second such event
  // cannot start the ability again.
  DropUnequipHook();
  if (HasAnimatorControl()) {
    if (auto* m = animatorMonitor()) {
      // Cleared before the states are picked, so the new state does not begin with a value left by
      // an earlier ability.
      m->SetIntDataValue(0);
      m->DetermineStates();
    }
  }
}

std::string Ability::GetDestinationState(int) { return {}; }
float Ability::GetTransitionDuration() { return m_TransitionDuration; }
float Ability::GetNormalizedTime() { return -1.0f; }
bool Ability::CanReplayAnimationStates() { return false; }
bool Ability::ShouldProceedWithStop() { return true; }

void Ability::AbilityStopped() {
  if (m_EquipItem) {
    // The item put away for this ability comes back.
    EventHandler::ExecuteEvent(body(), "OnAbilityToggleEquippedItem");
    // The stop may come while the item is still being put away; a late unequip event would
    // otherwise run AbilityStarted on a stopped ability.
    DropUnequipHook();
    m_EquipItem = false;
  }
  CancelMoveToTarget();
  // Must be cleared before DetermineStates below, which skips inactive abilities; otherwise this
  // one could be picked again for the layer it is leaving.
  m_Active = false;
  if (auto* c = controller()) c->AbilityStopped(this);
  if (HasAnimatorControl()) {
    if (auto* m = animatorMonitor()) m->DetermineStates();
  }
}

bool Ability::Move() { return true; }
bool Ability::CheckGround() { return true; }
bool Ability::CheckForExternalForces(float, float) { return true; }
bool Ability::CheckMovement() { return true; }
bool Ability::SetPhysicMaterial() { return true; }
bool Ability::UpdateMovement() { return true; }
bool Ability::UpdateRotation() { return true; }
bool Ability::UpdateAnimator() { return true; }
bool Ability::AnimatorMove() { return true; }
bool Ability::ForceUpperBodySynchronization() { return false; }
bool Ability::HasAnimatorControl() { return true; }
bool Ability::AllowStateTransitions(int) { return true; }
bool Ability::OverrideItemState(int) { return false; }
bool Ability::CanHaveItemEquipped() { return true; }
bool Ability::CanInteractItem() { return true; }
bool Ability::CanUseItem() { return true; }
bool Ability::CanUseIK(int) { return true; }
bool Ability::UseLocalMovement() { return false; }
bool Ability::AllowItemCollisions() { return true; }
float Ability::GetColliderHeightAdjustment() { return 0.0f; }

bool Ability::BodyHoldsItem() const {
  auto* inventory = GetComponent<Inventory>();
  return inventory && inventory->HasEquippedItem();
}

void Ability::StartAbility() {
  // Set before the event so that a listener can already stop the ability; the check after the
  // event relies on it.
  m_Active = true;
  EventHandler::ExecuteEvent<Ability*>(body(), "OnAbilityStart", this);
  if (!m_Active) return;  // a listener stopped it again
  if (!CanHaveItemEquipped() && BodyHoldsItem()) {
    // The flag and the hook are in place before the toggle event goes out, because a listener may
    // report the item as unequipped from within that very call.
    m_EquipItem = true;
    DropUnequipHook();
    runtime_->unequipSince = engine::Time::time();
    runtime_->unequipToken =
        EventHandler::RegisterEvent(body(), "OnAnimatorItemUnequipped", [this]() { AbilityStarted(); });
    EventHandler::ExecuteEvent(body(), "OnAbilityToggleEquippedItem");
    return;
  }
  AbilityStarted();
}

bool Ability::StopAbility(bool force) {
  if (!m_Active) return false;
  // A forced stop asks neither question and always goes through to AbilityStopped.
  if (!force) {
    if (!CanStopAbility()) return false;
    if (!ShouldProceedWithStop()) return true;
  }
  AbilityStopped();
  return true;
}

void Ability::DropUnequipHook() {
  // Zero means no hook is held, which is also what isWaitingForUnequip reads.
  if (runtime_->unequipToken) {
    EventHandler::UnregisterEvent(runtime_->unequipToken);
    runtime_->unequipToken = 0;
  }
}

void Ability::MoveToTarget(const Vector3& position, const Quaternion& rotation, float minSpeed,
                           std::function<void()> onArrive) {
  MoveTarget& m = move_.value;
  m.active = true;
  m.position = position;
  m.rotation = rotation;
  m.minSpeed = minSpeed;
  m.onArrive = std::move(onArrive);
  // Give up walking and snap after this long (stuck on something).
  const Vector3 here = transform()->position();
  // The floor of 0.5 also avoids a division by zero. For 4 m with minSpeed 0 the limit is 4 / 0.5
  // + 2 = 10 seconds; with minSpeed 2 it is 4 seconds.
  const float speed = minSpeed > 0.5f ? minSpeed : 0.5f;
  m.timeLeft = Vector3::Distance(here, position) / speed + 2.0f;
}

void Ability::CancelMoveToTarget() {
  // The callback is dropped without being called, and the body stays where the walk had brought
  // it.
  move_.value.active = false;
  move_.value.onArrive = nullptr;
}

bool Ability::StepMoveToTarget(float dt) {
  MoveTarget& m = move_.value;
  if (!m.active) return false;
  RigidbodyCharacterController* c = controller();
  Vector3 here = transform()->position();
  Vector3 to = m.position - here;
  // Distance is measured on the ground plane, so a target at another height still counts as
  // reached; the final snap then sets the height.
  to.y = 0;
  const float dist = to.magnitude();
  m.timeLeft -= dt;
  const float arrive = 0.05f;
  if (dist <= arrive || m.timeLeft <= 0 || !c) {
    // Arrived (or gave up): take the exact pose, then hand over.
    m.active = false;
    if (c) {
      c->SetPosition(m.position);
      c->SetRotation(m.rotation);
      c->StopMovement();
    } else {
      transform()->SetPositionAndRotation(m.position, m.rotation);
    }
    // Moved to a local, with the walk already marked inactive, so the callback may stop the
    // ability or begin another walk without its new callback being wiped here.
    auto done = std::move(m.onArrive);
    m.onArrive = nullptr;
    if (done) done();
    return false;
  }
  // Walks at half the controller's speed unless minSpeed asks for more.
  float speed = c->MoveSpeed * 0.5f;
  if (speed < m.minSpeed) speed = m.minSpeed;
  // Slow down for the last stretch so the walk does not overshoot.
  const float maxStep = dist / dt;
  // With 0.06 m left and a step of 0.02 s the cap is 3 m/s, which lands on the target exactly.
  if (speed > maxStep) speed = maxStep;
  Vector3 v = to / dist * speed;
  if (auto* rb = c->rigidbody(); rb && !rb->isKinematic()) {
    // The vertical speed is kept, so falling goes on during the walk.
    v.y = rb->velocity().y;
    rb->SetVelocity(v);
  } else {
    transform()->SetPosition(here + v * dt);
  }
  // Face the way first, then the final rotation near the end.
  Quaternion face = dist > 0.5f ? Quaternion::LookRotation(to / dist) : m.rotation;
  // Turns by a share of the remaining angle: a RotationSpeed of 6 at 0.02 s covers 12 percent per
  // step. The clamp keeps a large product from turning past the goal.
  Quaternion r = Quaternion::Slerp(transform()->rotation(), face, engine::Mathf::Clamp01(c->RotationSpeed * dt));
  c->MoveRotation(r);
  return true;
}

}  // namespace packages::controller
