/*
 * Steers a submerged body by setting its velocity directly. It depends on the controller's Swim
 * ability, which must be active to start a dive and supplies the water surface and the swimming
 * height. Starting shortens the capsule and turns gravity off, UpdateMovement drives each step and
 * decides when the dive ends, and stopping restores both settings.
 */
#include "packages/controller/Dive.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/controller/Swim.h"

namespace packages::controller {

using engine::Vector3;

Dive::Dive() {
  m_StartType = AbilityStartType::ButtonDown;
  m_StopType = AbilityStopType::Manual;
  m_InputName = "Crouch";
}

Swim* Dive::swim() const {
  auto* c = controller();
  return c ? c->GetAbility<Swim>() : nullptr;
}

bool Dive::CanStartAbility() {
  Swim* s = swim();
  auto* c = controller();
  if (!s || !c || !s->IsActive() || !s->inWater()) return false;
  // Deep enough: nothing within the dive depth below the surface.
  const float surface = s->waterSurface();
  const Vector3 feet = transform()->position();
  // The part of the required depth not already above the feet. With a minimum of 2, a surface at
  // 10 and feet at 9, the ray must find no ground within 1 below the feet; with feet at 8 or lower
  // no ray is needed.
  const float below = m_MinDiveDepth - (surface - feet.y);
  if (below <= 0) return true;
  return !engine::Physics::Raycast(feet, Vector3::down(), below, c->GroundLayers,
                                   engine::QueryTriggerInteraction::Ignore);
}

void Dive::Resize(bool diving) {
  auto* c = controller();
  auto* capsule = c ? c->CapsuleCollider() : nullptr;
  if (!capsule) return;
  // m_Resized keeps a second call from saving the shortened capsule as the standing one.
  if (diving && !m_Resized) {
    m_StandingHeight = capsule->height();
    m_StandingCenter = capsule->center();
    // A capsule cannot be shorter than its two round ends, so twice the radius is the least
    // height.
    const float height = std::max(capsule->radius() * 2.0f, m_ColliderHeight);
    capsule->SetHeight(height);
    // Moving the center by half the height change keeps the bottom in place: height 2 with center
    // 1 becomes height 1 with center 0.5, and the bottom stays at 0.
    capsule->SetCenter(m_StandingCenter + Vector3::up() * ((height - m_StandingHeight) * 0.5f));
    m_Resized = true;
  } else if (!diving && m_Resized) {
    capsule->SetHeight(m_StandingHeight);
    capsule->SetCenter(m_StandingCenter);
    m_Resized = false;
  }
}

void Dive::AbilityStarted() {
  Resize(true);
  m_SinkTime = 0.5f;
  if (auto* rb = controller() ? controller()->rigidbody() : nullptr) {
    // Remembered so that stopping restores the body's earlier setting instead of always turning
    // gravity on.
    m_HadGravity = rb->useGravity();
    rb->SetUseGravity(false);
  }
  Ability::AbilityStarted();
  OnDiveStart();
}

std::string Dive::GetDestinationState(int layer) {
  if (layer == AnimatorMonitor::BaseLayerIndex || layer == AnimatorMonitor::UpperLayerIndex) return m_StateName;
  return {};
}

void Dive::AbilityStopped() {
  OnDiveStop();
  Resize(false);
  if (auto* rb = controller() ? controller()->rigidbody() : nullptr) rb->SetUseGravity(m_HadGravity);
  Ability::AbilityStopped();
}

bool Dive::CheckGround() { return false; }

bool Dive::UpdateMovement() {
  auto* c = controller();
  Swim* s = swim();
  // Leaving the water or losing the swim ability ends the dive before any velocity is set.
  if (!c || !s || !s->inWater()) {
    StopAbility();
    return true;
  }
  const float dt = engine::Time::deltaTime();
  const Vector3 input = c->InputVector();
  Vector3 v = c->LookRotation() * input * m_DiveSpeed;
  if (m_SinkTime > 0) {
    // Going under first, whatever the look direction.
    m_SinkTime -= dt;
    // Sinks at least at m_SinkSpeed: a level look gives -1 by default, while a steeper -1.5 is
    // kept.
    v.y = std::min(v.y, -m_SinkSpeed);
  }
  const float depth = s->waterSurface() - transform()->position().y;
  // A dive starts near the surface, so without the sink time this test could end it at once. A
  // body still moving down is not surfacing either.
  if (m_SinkTime <= 0 && depth <= s->m_SwimDepth && v.y >= 0) {
    // Back at the swimming height: surface.
    StopAbility();
    return true;
  }
  c->SetVelocity(v);
  return false;
}

bool Dive::CanHaveItemEquipped() { return false; }

}  // namespace packages::controller
