/*
 * Floats the body at a set depth while it is in water. The list m_Waters is fed by the trigger
 * callbacks and by FindWater, which inWater calls when the list is empty. depth builds on that
 * list, and both the start test and UpdateMovement go by it. Gravity is off between AbilityStarted
 * and AbilityStopped, so the vertical speed set here holds the body up.
 */
#include "packages/controller/Swim.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace packages::controller {

using engine::Collider;
using engine::Vector3;

Swim::Swim() {
  m_StartType = AbilityStartType::Automatic;
  m_StopType = AbilityStopType::Manual;
  m_SpeedMultiplier = 0.5f;
}

bool Swim::IsWater(const Collider* c) {
  // NameToLayer gives -1 when the project has no such layer, and then nothing counts as water.
  const int layer = engine::LayerMask::NameToLayer("Water");
  return c && c->isTrigger() && layer >= 0 && c->gameObject()->layer() == layer;
}

void Swim::Prune() {
  // Drops destroyed or disabled waters here rather than relying on an exit callback for them.
  std::erase_if(m_Waters, [](const engine::Handle<Collider>& h) { return !h || !h->isActiveAndEnabled(); });
}

void Swim::AddWater(Collider* water) {
  if (!water) return;
  // The callbacks and the probe can both report the same collider; it is kept once.
  for (auto& h : m_Waters)
    if (h.get() == water) return;
  m_Waters.emplace_back(water);
}

void Swim::RemoveWater(Collider* water) {
  std::erase_if(m_Waters, [water](const engine::Handle<Collider>& h) { return h.get() == water; });
}

void Swim::OnTriggerEnter(Collider* other) {
  if (IsWater(other)) AddWater(other);
}

void Swim::OnTriggerExit(Collider* other) {
  if (IsWater(other)) RemoveWater(other);
}

namespace {
// How far around a dry body the probe looks: no water lies nearer, so the
// body can move nearly this far before it needs to look again.
constexpr float kDryReach = 4.0f;
constexpr float kProbeRadius = 0.1f;
}  // namespace

float Swim::FindWater() {
  // Trigger callbacks come after the step: ask the world directly.
  const int layer = engine::LayerMask::NameToLayer("Water");
  if (layer < 0) return engine::Mathf::Infinity;
  const Vector3 probe = transform()->position() + Vector3::up() * 0.1f;
  bool near = false;
  for (Collider* c : engine::Physics::OverlapSphere(probe, kDryReach, 1 << layer, engine::QueryTriggerInteraction::Collide))
    near = near || IsWater(c);
  // The probe's own radius is taken off: water 4.0 away touches the 0.1 sphere after 3.9 of
  // movement.
  if (!near) return kDryReach - kProbeRadius;
  for (Collider* c : engine::Physics::OverlapSphere(probe, kProbeRadius, 1 << layer, engine::QueryTriggerInteraction::Collide))
    if (IsWater(c)) AddWater(c);
  return 0.0f;
}

bool Swim::inWater() {
  Prune();
  if (!m_Waters.empty()) return true;
  const Vector3 at = transform()->position();
  const float reach = m_DryReach.value;
  // Skips the physics queries while the body is still inside the circle known to be dry. Squared
  // lengths avoid a square root.
  if (reach > 0 && (at - m_DryAt.value).sqrMagnitude() < reach * reach) return false;
  m_DryReach = FindWater();
  m_DryAt = at;
  return !m_Waters.empty();
}

// Where waters overlap, the highest top counts. With none it is minus infinity, so no depth test
// can pass.
float Swim::waterSurface() {
  float top = -engine::Mathf::Infinity;
  for (auto& h : m_Waters)
    if (h) top = std::max(top, h->bounds().max().y);
  return top;
}

float Swim::depth() {
  if (!inWater()) return -engine::Mathf::Infinity;
  return waterSurface() - transform()->position().y;
}

// Starts within 0.05 of the swim depth, but UpdateMovement stops only when 0.3 short of it and
// grounded. For a swim depth of 1.2 that is 1.15 to start and under 0.9 to stop; the gap keeps the
// ability from switching on and off at the edge.
bool Swim::CanStartAbility() { return inWater() && depth() >= m_SwimDepth - 0.05f; }

void Swim::AbilityStarted() {
  if (auto* rb = controller() ? controller()->rigidbody() : nullptr) {
    m_HadGravity = rb->useGravity();
    rb->SetUseGravity(false);
  }
  Ability::AbilityStarted();
  OnSwimStart();
}

std::string Swim::GetDestinationState(int layer) {
  if (layer == AnimatorMonitor::BaseLayerIndex || layer == AnimatorMonitor::UpperLayerIndex) return m_StateName;
  return {};
}

void Swim::AbilityStopped() {
  Ability::AbilityStopped();
  OnSwimStop();
  if (auto* rb = controller() ? controller()->rigidbody() : nullptr) rb->SetUseGravity(m_HadGravity);
}

bool Swim::CheckGround() { return true; }

bool Swim::UpdateMovement() {
  auto* c = controller();
  if (!c) return false;
  const float d = depth();
  // Wading out: the water no longer carries the body.
  if (!inWater() || (d < m_SwimDepth - 0.3f && c->grounded())) {
    StopAbility();
    return true;
  }
  const float dt = engine::Time::deltaTime();
  Vector3 v = c->InputDirection() * (c->MoveSpeed * m_SpeedMultiplier);
  const float toFloat = d - m_SwimDepth;  // positive: too deep, rise
  // The speed that would close the gap in one step, limited both ways. Being 0.01 too deep with a
  // 0.02 s step asks for 0.5 upward, so the body settles at its level without overshooting, while
  // larger gaps are closed at m_SurfaceSpeed.
  v.y = engine::Mathf::Clamp(toFloat / dt, -m_SurfaceSpeed, m_SurfaceSpeed);
  c->SetVelocity(v);
  return false;
}

bool Swim::CanHaveItemEquipped() { return false; }

}  // namespace packages::controller
