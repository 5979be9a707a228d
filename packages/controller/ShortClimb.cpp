/*
 * Carries the body over a low obstacle by setting its velocity in two phases, Rise straight up and
 * Over forward. FindTop measures the obstacle, first to decide whether the ability can start and
 * again in AbilityStarted to fix the goal. UpdateMovement then works from those stored values
 * until the distance is covered or the time runs out. Gravity is switched off at the start and put
 * back in AbilityStopped.
 */
#include "packages/controller/ShortClimb.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace packages::controller {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

ShortClimb::ShortClimb() {
  m_StartType = AbilityStartType::ButtonDown;
  m_StopType = AbilityStopType::Manual;
  m_InputName = "Action";
}

// Casts one ray forward to find the face and one down to find the top. The outputs are written
// only on success, so callers must set their own defaults.
bool ShortClimb::FindTop(Vector3& top, float& faceDistance) const {
  auto* c = controller();
  auto* capsule = c ? c->CapsuleCollider() : nullptr;
  if (!capsule) return false;
  Vector3 forward = transform()->forward();
  forward.y = 0;
  forward.Normalize();
  const Vector3 feet = transform()->position();
  const float radius = capsule->radius();
  RaycastHit face;
  // Half the minimum height, 0.25 by default, so that the ray still meets the face of the lowest
  // obstacle worth climbing.
  const Vector3 knee = feet + Vector3::up() * (m_MinHeight * 0.5f);
  if (!Physics::Raycast(knee, forward, face, radius + m_Reach, c->GroundLayers, QueryTriggerInteraction::Ignore))
    return false;
  // Down onto the top from above the highest climbable height.
  Vector3 above = face.point + forward * (radius + 0.05f);
  above.y = feet.y + m_MaxHeight + 0.1f;
  RaycastHit onTop;
  // With the default 1.3 maximum the ray starts 1.4 above the feet and reaches down to foot level.
  // A hit after 0.5 means a top 0.9 high.
  if (!Physics::Raycast(above, Vector3::down(), onTop, m_MaxHeight + 0.1f, c->GroundLayers,
                        QueryTriggerInteraction::Ignore))
    return false;
  const float height = onTop.point.y - feet.y;
  if (height < m_MinHeight || height > m_MaxHeight) return false;
  if (Vector3::Angle(onTop.normal, Vector3::up()) > c->SlopeLimit) return false;
  top = onTop.point;
  faceDistance = face.distance;
  return true;
}

bool ShortClimb::CanStartAbility() {
  auto* c = controller();
  if (!c || !c->grounded()) return false;
  Vector3 top;
  float face;
  return FindTop(top, face);
}

bool ShortClimb::CanStartAbility(Ability*) { return false; }

void ShortClimb::AbilityStarted() {
  float face = 0.0f;
  // If the top is no longer found, the present position becomes the goal and face stays 0, which
  // leaves a small lift and a short step forward.
  if (!FindTop(m_Top, face)) m_Top = transform()->position();
  // Far enough over the face to stand on the top with the whole capsule.
  const float radius =
      controller() && controller()->CapsuleCollider() ? controller()->CapsuleCollider()->radius() : 0.3f;
  // The face distance is measured from the body's centre. With face 0.5 and radius 0.3 the body
  // travels 0.85, so its centre ends 0.35 past the edge and the capsule's back clears it by 0.05.
  m_OverDistance = face + radius + 0.05f;
  m_Forward = transform()->forward();
  m_Forward.y = 0;
  m_Forward.Normalize();
  m_Phase = Phase::Rise;
  // A limit in seconds for the whole climb. At the default speeds, 1.3 up takes about 0.5 s and
  // 1.25 across about 0.6 s.
  m_TimeLeft = 3.0f;
  if (auto* rb = controller() ? controller()->rigidbody() : nullptr) {
    // Remembered so that a body that had no gravity before does not gain it when the climb ends.
    m_HadGravity = rb->useGravity();
    rb->SetUseGravity(false);
  }
  Ability::AbilityStarted();
}

std::string ShortClimb::GetDestinationState(int layer) {
  if (layer == AnimatorMonitor::BaseLayerIndex || layer == AnimatorMonitor::UpperLayerIndex) return m_StateName;
  return {};
}

void ShortClimb::AbilityStopped() {
  if (auto* rb = controller() ? controller()->rigidbody() : nullptr) rb->SetUseGravity(m_HadGravity);
  Ability::AbilityStopped();
}

bool ShortClimb::CheckGround() { return false; }

bool ShortClimb::UpdateMovement() {
  auto* c = controller();
  if (!c) return false;
  const float dt = engine::Time::deltaTime();
  m_TimeLeft -= dt;
  const Vector3 feet = transform()->position();
  if (m_Phase == Phase::Rise) {
    if (feet.y >= m_Top.y + 0.02f) {
      m_Phase = Phase::Over;
      m_OverStart = feet;
    } else {
      c->SetVelocity(Vector3::up() * m_ClimbSpeed);
    }
  }
  // Not an else: the update that reaches the top also starts the forward move, so no update passes
  // without a velocity being set.
  if (m_Phase == Phase::Over) {
    Vector3 moved = feet - m_OverStart;
    moved.y = 0;
    if (moved.magnitude() >= m_OverDistance) {
      // Cleared so the forward speed does not carry on after the climb. The return keeps the
      // timeout below from stopping the ability a second time.
      c->SetVelocity(Vector3::zero());
      StopAbility();
      return false;
    }
    c->SetVelocity(m_Forward * m_OverSpeed);
  }
  if (m_TimeLeft <= 0) StopAbility();  // held by something: give up
  return false;
}

bool ShortClimb::UpdateRotation() { return false; }

}  // namespace packages::controller
