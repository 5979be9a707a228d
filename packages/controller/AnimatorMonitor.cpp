/*
 * Chooses which animator state each of up to three layers plays and feeds the body's movement into
 * the animator's parameters. DetermineStates asks the controller's active abilities in list order
 * and falls back to the idle, movement or additive default. Update tracks the turn, writes the
 * parameters unless an active ability forbids it, and picks states again when the body starts or
 * stops moving. The OnAnimator methods pass animation moments on as events on the body, where
 * abilities listen for them.
 */
#include "packages/controller/AnimatorMonitor.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace packages::controller {

void AnimatorMonitor::RegisterMethods(engine::MethodTable& m) {
  m.Add("OnAnimatorStartFly", &AnimatorMonitor::OnAnimatorStartFly);
  m.Add("OnAnimatorItemUnequipped", &AnimatorMonitor::OnAnimatorItemUnequipped);
  m.Add("OnAnimatorItemEquipped", &AnimatorMonitor::OnAnimatorItemEquipped);
  m.Add("OnAnimatorDamageVisualizationComplete", &AnimatorMonitor::OnAnimatorDamageVisualizationComplete);
  m.Add("ExecuteEvent", &AnimatorMonitor::ExecuteEvent);
}

void AnimatorMonitor::CacheReferences() {
  m_Animator = GetComponent<engine::Animator>();
  if (!m_Animator) m_Animator = GetComponentInChildren<engine::Animator>(true);
  m_Controller = GetComponentInParent<RigidbodyCharacterController>(true);
}

void AnimatorMonitor::Awake() { CacheReferences(); }

engine::Animator* AnimatorMonitor::animator() const { return m_Animator.get(); }

void AnimatorMonitor::Start() {
  if (!m_Animator || !m_Controller) CacheReferences();
  if (m_Controller) {
    // Seeded so that the first Update does not take the starting condition for a change.
    m_WasMoving = m_Controller->isMoving();
    // The pose the body was placed in is no turn.
    m_LastYaw = m_Controller->transform()->eulerAngles().y;
  }
}

engine::GameObject* AnimatorMonitor::body() const {
  // The monitor may sit on a child object, while listeners register on the controller's object, so
  // events have to go there.
  if (auto* c = m_Controller.get()) return c->gameObject();
  return gameObject();
}

bool AnimatorMonitor::HasParameter(const std::string& name) const {
  engine::Animator* a = m_Animator.get();
  // The null test here is what lets the setters below use the animator directly after a true
  // result.
  if (!a || name.empty()) return false;
  const auto& controller = a->runtimeAnimatorController();
  return controller && controller->ParameterIndex(name) >= 0;
}

std::string AnimatorMonitor::DefaultState(int layer) const {
  // The additive layer's default does not depend on movement; the other layers count as idle when
  // there is no controller.
  if (layer == AdditiveLayerIndex) return m_AdditiveDefaultState;
  const bool moving = m_Controller && m_Controller->isMoving();
  return moving ? m_MovementState : m_IdleState;
}

std::string AnimatorMonitor::destinationState(int layer) const {
  return layer >= 0 && layer < 3 ? m_Picked[layer] : std::string();
}

void AnimatorMonitor::DetermineStates(bool forceBaseLayer) {
  // Stopping an ability while states are picked asks again: finish this pick,
  // then pick once more.
  if (m_Determining > 0) {
    m_DetermineAgain = true;
    m_ForceBaseAgain = m_ForceBaseAgain || forceBaseLayer;
    return;
  }
  engine::Animator* a = m_Animator.get();
  if (!a || !a->runtimeAnimatorController()) return;
  ++m_Determining;
  bool replayBase = forceBaseLayer;
  // Four rounds at most, so abilities that keep stopping or starting one another during a pick
  // cannot loop forever.
  for (int round = 0; round < 4; ++round) {
    m_DetermineAgain = false;
    // Three is the size the picked-state records are read with, so further animator layers are
    // left alone.
    const int layers = std::min(a->layerCount(), 3);
    for (int layer = 0; layer < layers; ++layer) DetermineState(layer, layer == BaseLayerIndex && replayBase);
    if (!m_DetermineAgain) break;
    // Only a force requested during the last round carries over; the first replay is not repeated.
    replayBase = m_ForceBaseAgain;
    m_ForceBaseAgain = false;
  }
  --m_Determining;
}

void AnimatorMonitor::DetermineState(int layer, bool replay) {
  engine::Animator* a = m_Animator.get();
  if (!a) return;
  std::string state;
  float duration = m_DefaultTransitionDuration;
  float normalizedTime = -1.0f;
  bool byAbility = false;
  if (RigidbodyCharacterController* c = m_Controller.get()) {
    for (size_t i = 0; i < c->m_Abilities.size(); ++i) {
      Ability* ability = c->m_Abilities[i];
      if (!ability->IsActive()) continue;
      // The ability holds the layer as it is.
      if (!ability->AllowStateTransitions(layer)) return;
      std::string s = ability->GetDestinationState(layer);
      // An ability with no state for this layer leaves it to the next one in the list, so the
      // lower and upper body can be driven by different abilities.
      if (s.empty()) continue;
      if (!a->HasState(layer, s)) {
        engine::AnimationSystem::WarnOnce(
            "monitor:" + std::to_string(layer) + ":" + s,
            "AnimatorMonitor: no state \"" + s + "\" on layer " + std::to_string(layer) + " of " + gameObject()->name);
        // An unknown state counts as no answer, and the search goes on to lower priorities.
        continue;
      }
      state = s;
      duration = ability->GetTransitionDuration();
      normalizedTime = ability->GetNormalizedTime();
      replay = replay || ability->CanReplayAnimationStates();
      byAbility = true;
      break;
    }
  }
  if (state.empty()) {
    state = DefaultState(layer);
    if (state.empty() || !a->HasState(layer, state)) return;
  }
  // Reached only when a state will be played; the early returns above leave the previous record
  // standing, as the layer keeps what it had.
  m_Picked[layer] = state;
  m_PickedByAbility[layer] = byAbility;
  // A start time such as 0.3 jumps straight there with no blend. Otherwise the state is blended
  // in, and a replay passes an explicit start of zero.
  if (normalizedTime >= 0.0f)
    a->Play(state, layer, normalizedTime);
  else if (replay)
    a->CrossFadeInFixedTime(state, duration, layer, 0.0f);
  else
    a->CrossFadeInFixedTime(state, duration, layer);
}

// Jumps to the defaults from their first frame without asking the abilities, and marks those
// layers as not held by one.
void AnimatorMonitor::PlayDefaultStates() {
  engine::Animator* a = m_Animator.get();
  if (!a || !a->runtimeAnimatorController()) return;
  const int layers = std::min(a->layerCount(), 3);
  for (int layer = 0; layer < layers; ++layer) {
    const std::string state = DefaultState(layer);
    if (state.empty() || !a->HasState(layer, state)) continue;
    a->Play(state, layer, 0.0f);
    m_Picked[layer] = state;
    m_PickedByAbility[layer] = false;
  }
}

float AnimatorMonitor::YawOf(const engine::Quaternion& q) {
  const engine::Quaternion& k = m_YawRotation.value;
  // Exact comparison is enough: a body that has not turned keeps the same four numbers, and the
  // Euler conversion is skipped.
  if (q.x != k.x || q.y != k.y || q.z != k.z || q.w != k.w) {
    m_YawRotation = q;
    m_Yaw = q.eulerAngles().y;
  }
  return m_Yaw;
}

void AnimatorMonitor::Update() {
  engine::Animator* a = m_Animator.get();
  RigidbodyCharacterController* c = m_Controller.get();
  if (!c) return;
  // A body whose animator is off (out of sight) reads no turn and has none
  // read when it is back on.
  if (!a || !a->isActiveAndEnabled() || !a->runtimeAnimatorController()) {
    m_LastYawStale = true;
    return;
  }
  // Followed on every frame, so a turn made while the inputs are not fed is not
  // read as one frame's turn when they are again.
  const float yaw = YawOf(c->transform()->rotation());
  // DeltaAngle takes the short way round: from 350 to 10 degrees is 20, not -340. Over 0.1 s that
  // is 200 degrees a second, or 1.11 after the division by 180 below, which the clamp cuts to 1.
  const float turned = m_LastYawStale ? 0.0f : engine::Mathf::DeltaAngle(m_LastYaw, yaw);
  m_LastYaw = yaw;
  m_LastYawStale = false;
  // One active ability returning false is enough to hold back all the inputs for this frame.
  bool feed = true;
  for (size_t i = 0; i < c->m_Abilities.size(); ++i)
    if (c->m_Abilities[i]->IsActive() && !c->m_Abilities[i]->UpdateAnimator()) feed = false;
  if (feed) {
    // On a frame of zero length the turning speed is skipped because it divides by this value; the
    // other inputs are still written.
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 input = c->RelativeInputVector();
    if (HasParameter(m_HorizontalInputName)) a->SetFloat(m_HorizontalInputName, input.x, m_InputDampTime, dt);
    if (HasParameter(m_ForwardInputName)) a->SetFloat(m_ForwardInputName, input.z, m_InputDampTime, dt);
    if (HasParameter(m_MovingName)) a->SetBool(m_MovingName, c->isMoving());
    // Turning speed: half a turn a second reads as 1.
    if (HasParameter(m_YawName) && dt > 0)
      a->SetFloat(m_YawName, engine::Mathf::Clamp(turned / dt / 180.0f, -1.0f, 1.0f), m_InputDampTime, dt);
  }
  // Idle and movement follow the body where no ability picks the state.
  const bool moving = c->isMoving();
  if (moving != m_WasMoving) {
    m_WasMoving = moving;
    // The additive layer is not tested because its default ignores movement. Abilities are still
    // asked first, so a layer one of them drives stays with it.
    if (!m_PickedByAbility[BaseLayerIndex] || !m_PickedByAbility[UpperLayerIndex]) DetermineStates();
  }
}

void AnimatorMonitor::SetHorizontalInputValue(float value) {
  // Written at once, without the damping Update uses; while Update feeds the inputs, its next
  // write starts pulling the value back to the body's own.
  if (HasParameter(m_HorizontalInputName)) m_Animator->SetFloat(m_HorizontalInputName, value);
}

void AnimatorMonitor::SetForwardInputValue(float value) {
  if (HasParameter(m_ForwardInputName)) m_Animator->SetFloat(m_ForwardInputName, value);
}

void AnimatorMonitor::SetYawValue(float value) {
  if (HasParameter(m_YawName)) m_Animator->SetFloat(m_YawName, value);
}

void AnimatorMonitor::SetIntDataValue(int value) {
  if (HasParameter(m_IntDataName)) m_Animator->SetInteger(m_IntDataName, value);
}

int AnimatorMonitor::GetIntDataValue() const {
  // Zero may mean either a stored zero or an animator without the parameter.
  return HasParameter(m_IntDataName) ? m_Animator->GetInteger(m_IntDataName) : 0;
}

void AnimatorMonitor::OnAnimatorStartFly() { EventHandler::ExecuteEvent(body(), "OnAnimatorStartFly"); }
// This is the event an ability waits for when it had the held item put away; its AbilityStarted
// runs from here.
void AnimatorMonitor::OnAnimatorItemUnequipped() { EventHandler::ExecuteEvent(body(), "OnAnimatorItemUnequipped"); }
void AnimatorMonitor::OnAnimatorItemEquipped() { EventHandler::ExecuteEvent(body(), "OnAnimatorItemEquipped"); }
void AnimatorMonitor::OnAnimatorDamageVisualizationComplete() {
  EventHandler::ExecuteEvent(body(), "OnAnimatorDamageVisualizationComplete");
}
void AnimatorMonitor::ExecuteEvent(std::string eventName) {
  if (!eventName.empty()) EventHandler::ExecuteEvent(body(), eventName);
}

}  // namespace packages::controller
