/*
 * Takes over a body's motion for flight. Starting ends the abilities that would compete for the
 * body, turns gravity off and listens for an animator event; stopping restores gravity and drops
 * the listener. In between, UpdateMovement places the body directly, and JumpON, switched by Jump
 * and JumpOFF, tells it whether to climb.
 */
#include "packages/controller/Fly.h"

#include "engine/core/Time.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/Dive.h"
#include "packages/controller/Fall.h"
#include "packages/controller/HeightChange.h"
#include "packages/controller/Jump.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace packages::controller {

using engine::Vector3;

Fly::Fly() {
  m_StartType = AbilityStartType::ButtonDown;
  m_StopType = AbilityStopType::ButtonToggle;
  m_InputName = "Fly";
}

bool Fly::CanStartAbility() { return true; }

bool Fly::CanStartAbility(Ability* startingAbility) {
  // The qualified name is needed because the member function Jump hides the type of that name
  // inside this class.
  return dynamic_cast<packages::controller::Jump*>(startingAbility) == nullptr &&
         dynamic_cast<Dive*>(startingAbility) == nullptr;
}

void Fly::AbilityStarted() {
  if (auto* c = controller()) {
    if (auto* crouch = c->GetAbility<HeightChange>()) crouch->StopAbility();
    if (auto* jump = c->GetAbility<packages::controller::Jump>()) jump->StopAbility();
    if (auto* fall = c->GetAbility<Fall>()) fall->StopAbility();
  }
  Ability::AbilityStarted();
  m_Flying = true;
  if (auto* rb = controller() ? controller()->rigidbody() : nullptr) rb->SetUseGravity(false);
  // The token doubles as a "registered" flag, so a second start without a stop does not add a
  // second handler.
  if (!m_StartFlyToken.value)
    m_StartFlyToken.value = EventHandler::RegisterEvent(body(), "OnAnimatorStartFly", [this]() { OnStartFly(); });
}

std::string Fly::GetDestinationState(int layer) {
  if (layer == AnimatorMonitor::BaseLayerIndex || layer == AnimatorMonitor::UpperLayerIndex) return m_StateName;
  return {};
}

void Fly::AbilityStopped() {
  Ability::AbilityStopped();
  m_Flying = false;
  if (auto* rb = controller() ? controller()->rigidbody() : nullptr) rb->SetUseGravity(true);
  if (m_StartFlyToken.value) {
    EventHandler::UnregisterEvent(m_StartFlyToken.value);
    m_StartFlyToken.value = 0;
  }
  // Cleared so that a climb still held when flight ends does not carry over into the next one.
  JumpON = false;
}

void Fly::OnDestroy() {
  if (m_StartFlyToken.value) EventHandler::UnregisterEvent(m_StartFlyToken.value);
  m_StartFlyToken.value = 0;
  Ability::OnDestroy();
}

bool Fly::CheckGround() {
  // The stored ground height follows the body, so altitude gained or lost in flight does not
  // remain as a difference from an old ground level.
  if (auto* c = controller()) c->PrevGroundHeight = transform()->position().y;
  return false;
}

bool Fly::CheckMovement() { return false; }

bool Fly::UpdateMovement() {
  auto* c = controller();
  if (!c) return false;
  const float dt = engine::Time::deltaTime();
  const Vector3 i = c->RelativeInputVector();
  // Input is a speed and is scaled by the step time: full forward at 3.0 with a 0.02 s step moves
  // 0.06.
  Vector3 d = c->LookRotation() * Vector3(i.x * m_FlySpeed, 0, i.z * m_FlySpeed) * dt;
  // Root motion and the rise step are distances per step already, so neither is multiplied by dt.
  d.y += c->RootMotionForce().y + (JumpON ? m_RiseStep : 0.0f);
  c->SetPosition(transform()->position() + d);
  // The move has been applied to the position; leftover velocity or root motion would add to it
  // again.
  c->SetVelocity(Vector3::zero());
  c->SetRootMotionForce(Vector3::zero());
  return false;
}

bool Fly::CanHaveItemEquipped() { return true; }
bool Fly::CanInteractItem() { return true; }

void Fly::OnStartFly() {
  auto* c = controller();
  if (!c) return;
  Vector3 v = c->Velocity();
  // Cancels downward speed alone; sideways and upward speed are kept.
  if (v.y < 0) {
    v.y = 0;
    c->SetVelocity(v);
  }
}

}  // namespace packages::controller
