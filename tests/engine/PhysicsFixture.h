/*
 * Each test starts and ends with no ignored layer pairs, gravity of 9.81 downwards and queries
 * that hit triggers, because SetUp and TearDown both run RestoreSettings after their base class.
 * Tests build a scene with Box, Ball and Body, then advance it through Steps or Seconds.
 */
#pragma once
// Scene helpers for the physics tests: boxes, spheres, capsules and bodies in
// one line, and a fixture that restores the global physics settings.
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "tests/support/Support.h"

namespace physics_test {

using namespace engine;

class PhysicsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RestoreSettings();
  }
  void TearDown() override {
    EngineTest::TearDown();
    RestoreSettings();
  }
  static void RestoreSettings() {
    // Starting b at a visits each unordered layer pair once, the diagonal included.
    for (int a = 0; a < 32; ++a)
      for (int b = a; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
    Physics::SetGravity({0, -9.81f, 0});
    Physics::SetQueriesHitTriggers(true);
  }
  // One fixed step per frame.
  void Steps(int n) { Step(n, 0.02f); }
  // Adding 0.5 rounds to the nearest step, as the float quotient can land just under a whole
  // number: 0.5 s gives 25 steps.
  void Seconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }

  static GameObject* Box(const std::string& name, const Vector3& pos, const Vector3& size, int layer = 0,
                         bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(pos);
    auto* c = go->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return go;
  }
  static GameObject* Ball(const std::string& name, const Vector3& pos, float radius, int layer = 0,
                          bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(pos);
    auto* c = go->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    return go;
  }
  static Rigidbody* Body(GameObject* go, float mass = 1.0f) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
  }
  // The box is 1 m thick, so its centre lies half a metre below y.
  static GameObject* Ground(float y = 0) { return Box("Ground", {0, y - 0.5f, 0}, {200, 1, 200}); }
};

}  // namespace physics_test
