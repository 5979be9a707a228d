/*
 * Drives a rigidbody from the on-screen stick and assembles the object it belongs to. Each physics
 * step takes the forward force from Push, which judges standstill by the squared speed stored one
 * step earlier, then stores the new value, yaws the transform and strips pitch and roll. Build
 * returns the controller disabled, so the steps run only once something enables it.
 */
#include "vehicles/SegwayController.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "packages/touch/TouchControls.h"
#include "engine/math/Color.h"
#include "engine/core/Debug.h"

namespace game {

using engine::Vector3;
using packages::touch::TouchControls;

void SegwayController::Start() {
  // Build has already handed over its body; the lookup serves a controller set up another way.
  if (!rb) rb = GetComponent<engine::Rigidbody>();
}

float SegwayController::Push(float v, float lastSqrSpeed) const {
  // With torque 100, a stick of 0.3 gives 30 and, while the squared speed is below 1, is raised to
  // 100. A stick of 0.03 gives 3, under the threshold of 5, and stays 3, so stick noise sets off
  // no jump.
  float f = torque * v;
  // A light stick from standstill gets a start boost, the way the stick points.
  if (f > -70.0f && f < 70.0f && std::fabs(f) >= 5.0f && lastSqrSpeed < 1.0f) f = f > 0 ? kStartPush : -kStartPush;
  return f;
}

SegwayController* SegwayController::Build(const std::string& name, int layer) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetTag("Segway");
  go->SetLayer(layer);
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetMass(20);
  body->drag = 1.0f;
  body->angularDrag = 2.0f;
  // The wheels: the base slides freely, the drag slows it.
  auto* base = go->AddComponent<engine::BoxCollider>();
  base->SetCenter({0, 0.15f, 0});
  base->SetSize({0.7f, 0.3f, 0.5f});
  // Made on the first call and shared by every segway built here. Minimum takes the lower friction
  // of the two surfaces, so the zero wins over a rough ground.
  static const engine::PhysicMaterialPtr wheels = [] {
    auto m = std::make_shared<engine::PhysicMaterial>("SegwayWheels");
    m->dynamicFriction = m->staticFriction = 0;
    m->frictionCombine = engine::PhysicMaterialCombine::Minimum;
    return m;
  }();
  base->sharedMaterial = wheels;
  auto part = [&](const char* partName, const Vector3& at, const Vector3& size, engine::Color color) {
    engine::GameObject* p = engine::GameObject::Create(partName);
    p->transform()->SetParent(go->transform(), false);
    p->transform()->SetLocalPosition(at);
    p->SetLayer(layer);
    auto* r = p->AddComponent<engine::MeshRenderer>();
    r->SetPrimitive(engine::PrimitiveType::Box, size);
    r->material()->SetColor(color);
    return p;
  };
  part("Deck", {0, 0.15f, 0}, {0.7f, 0.3f, 0.5f}, engine::Color::FromRGB255(60, 60, 70));
  part("Post", {0, 0.75f, 0.2f}, {0.06f, 0.9f, 0.06f}, engine::Color::FromRGB255(180, 180, 190));
  engine::GameObject* ride = engine::GameObject::Create("RidePoint");
  ride->transform()->SetParent(go->transform(), false);
  // The top face of the deck: centre 0.15 plus half its height of 0.3.
  ride->transform()->SetLocalPosition({0, 0.3f, 0});
  engine::GameObject* mount = engine::GameObject::Create("MountVolume");
  mount->transform()->SetParent(go->transform(), false);
  mount->SetLayer(layer);
  auto* volume = mount->AddComponent<engine::BoxCollider>();
  volume->SetIsTrigger(true);
  // Spans from the ground to 1.8 up, and 1 out to each side.
  volume->SetCenter({0, 0.9f, 0});
  volume->SetSize({2, 1.8f, 2});
  auto* seg = go->AddComponent<SegwayController>();
  seg->rb = body;
  seg->RidePoint = ride->transform();
  seg->SetEnabled(false);
  return seg;
}

void SegwayController::FixedUpdate() {
  if (!RidingCharacter) {
    // Logged once per spell without a rider, and the rest of the step still runs.
    if (!warned_) engine::Debug::LogWarning("SegwayController: RidingChara Null on " + gameObject()->name);
    warned_ = true;
  } else {
    warned_ = false;
  }
  auto* body = rb.get();
  if (!body) return;
  const float v = TouchControls::GetAxis("Vertical");
  const float h = TouchControls::GetAxis("Horizontal");
  float push = Push(v, Speed);
  Speed = body->velocity().sqrMagnitude();
  // The limit of 5 is on the squared speed, so pushing stops near 2.24 m/s and the body's drag
  // slows it from there.
  if (Speed > MaxSpeed) push = 0;
  body->AddRelativeForce({0, 0, push});
  engine::Transform* t = transform();
  // Turning about the world's up axis keeps the yaw level even if the body has tipped; half stick
  // gives 2.5 degrees a step.
  t->Rotate(Vector3::up(), h * kTurnPerStep, engine::Space::World);
  const Vector3 e = t->localEulerAngles();
  if (e.x != 0 || e.z != 0) {
    t->SetLocalEulerAngles({0, e.y, 0});
    // Drop the tipping spin too, or it tips again within the step.
    const Vector3 w = body->angularVelocity();
    body->SetAngularVelocity({0, w.y, 0});
  }
}

}  // namespace game
