// Turning actions: to a compass facing step by step or at once, toward the
// target, to the target's own facing, and toward the player.
#include <cmath>

#include "core/SystemManager.h"
#include "engine/math/Mathf.h"
#include "engine/core/Hook.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "engine/core/Time.h"

namespace game {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using A = CharacterAI::ActionMode;

namespace {

// A step turn ends within this many degrees of its facing.
constexpr float kTurnWindow = 5.0f;
// The turn to the target's facing: per step and the window it ends in.
constexpr float kMatchStep = 5.0f;
constexpr float kMatchWindow = 0.6f;
constexpr float kAimDone = 3.0f;

float Facing(A a) {
  switch (a) {
    case A::RotateE:
    case A::RotateE_Instant: return 90.0f;
    case A::RotateS:
    case A::RotateS_Instant: return 180.0f;
    case A::RotateW:
    case A::RotateW_Instant: return -90.0f;
    default: return 0.0f;
  }
}

void SetYaw(Transform* t, float yaw) { t->SetRotation(Quaternion::Euler(0, yaw, 0)); }

}  // namespace

void CharacterAI::TurnAction(ActionMode amode, bool Reset) {
  Transform* t = transform();
  auto* cc = m_RigidbodyCC.get();
  switch (amode) {
    case A::RotateN:
    case A::RotateE:
    case A::RotateS:
    case A::RotateW: {
      const float target = Facing(amode);
      NavMeshOFF();
      RotateAdd = -4.0f;
      if (LoopControl) {
        SetYaw(t, target);
      } else {
        SetYaw(t, t->eulerAngles().y + RotateAdd);
        if (cc) cc->Move(0, 0, t->rotation());
      }
      if (std::fabs(engine::Mathf::DeltaAngle(t->eulerAngles().y, target)) <= kTurnWindow) {
        if (Reset) isActionMode = ActionMode::None;
        StopMove(false);
        CheckCompliteAfter(0.0f);
      }
      break;
    }
    case A::RotateN_Instant:
    case A::RotateE_Instant:
    case A::RotateS_Instant:
    case A::RotateW_Instant:
      NavMeshOFF();
      SetYaw(t, Facing(amode));
      StopMove(false);
      if (Reset) isActionMode = ActionMode::None;
      CheckCompliteAfter(0.0f);
      break;
    case A::LookAtPlayer:
    case A::SetTargetPlayer: {
      SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
      engine::GameObject* player = sm ? sm->m_Character.get() : nullptr;
      if (player && amode == A::LookAtPlayer) FaceFlat(player->transform()->position());
      if (player && amode == A::SetTargetPlayer) {
        Agent_Target = player->transform();
        AttackerAdd(player);
      }
      ActionDone(Reset);
      break;
    }
    default:
      break;
  }
}

void CharacterAI::TurnToTarget(bool Reset) {
  Transform* target = Agent_Target.get();
  Transform* t = transform();
  if (!target) {
    // Nothing to face: the entry goes on rather than waiting here for good.
    LogOnce("a turn to a target without a target");
    ActionDone(Reset);
    return;
  }
  const Vector3 aim{target->position().x, t->position().y, target->position().z};
  if ((aim - t->position()).sqrMagnitude() < 1e-6f) {
    // Right above or below: there is no way to face it, nor any need.
    StopMove(false);
    if (Reset) isActionMode = ActionMode::None;
    CheckCompliteAfter(0.1f);
    return;
  }
  if (!tmptrm) tmptrm = engine::GameObject::Create(gameObject()->name + "_Goto");
  Transform* aux = tmptrm->transform();
  aux->SetPositionAndRotation(t->position(), t->rotation());
  aux->LookAt(aim);
  if (LoopControl) {
    t->LookAt(aim);
  } else {
    t->SetRotation(Quaternion::Slerp(t->rotation(), aux->rotation(), 2.0f * engine::Time::fixedDeltaTime()));
    if (auto* cc = m_RigidbodyCC.get()) cc->Move(0, 0, t->rotation());
  }
  if (Quaternion::Angle(t->rotation(), aux->rotation()) < kAimDone) {
    t->LookAt(aim);
    StopMove(false);
    if (Reset) isActionMode = ActionMode::None;
    CheckCompliteAfter(0.1f);
  }
}

void CharacterAI::TurnToTargetRotation(bool Reset) {
  Transform* target = Agent_Target.get();
  Transform* t = transform();
  if (!target) {
    LogOnce("a turn to a target's facing without a target");
    ActionDone(Reset);
    return;
  }
  const float want = target->eulerAngles().y;
  auto done = [&] { return std::fabs(engine::Mathf::DeltaAngle(t->eulerAngles().y, want)) < kMatchWindow; };
  if (!done()) {
    // Turning the negative way; the last step is cut short onto the facing, as
    // whole steps could pass over the window and turn for ever.
    const float left = engine::Mathf::Repeat(t->eulerAngles().y - want, 360.0f);
    SetYaw(t, left <= kMatchStep ? want : t->eulerAngles().y - kMatchStep);
    if (auto* cc = m_RigidbodyCC.get()) cc->Move(0, 0, t->rotation());
  }
  if (done()) {
    StopMove(false);
    if (Reset) isActionMode = ActionMode::None;
    CheckCompliteAfter(0.0f);
  }
}

}  // namespace game
