#pragma once
// A flat ground and cars of the shipped kinds on it, stepped one physics step per frame.
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleTuning.h"
#include "tests/support/Support.h"

namespace vehicle_test {

using namespace engine;
using packages::vehicle::VehicleBuilder;
using packages::vehicle::VehicleController;
using packages::vehicle::VehicleKind;
using packages::vehicle::VehicleTuning;

class VehicleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Physics::SetGravity({0, -9.81f, 0});
  }
  // One physics step per frame.
  void Steps(int n) { Step(n, 0.02f); }
  void Seconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }

  static GameObject* Ground(float length = 3000) {
    GameObject* g = GameObject::Create("Ground");
    g->transform()->SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->SetSize({length, 1, length});
    return g;
  }
  static const VehicleKind& Kind(const std::string& name) {
    const VehicleKind* k = VehicleTuning::Shipped().Kind(name);
    EXPECT_NE(k, nullptr) << name;
    static const VehicleKind none;
    return k ? *k : none;
  }
  // A car of the kind at `pos` facing +z (or `yaw` degrees to the right), left to settle for a second.
  template <class Controller = VehicleController>
  Controller* Car(const std::string& kind, const Vector3& pos = {}, float yaw = 0) {
    GameObject* go = GameObject::Create(kind);
    go->AddComponent<Controller>();
    go->transform()->SetPositionAndRotation(pos, Quaternion::Euler(0, yaw, 0));
    const VehicleKind& k = Kind(kind);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(k.bodySize);
    box->SetCenter(k.bodyCenter);
    VehicleBuilder::Fit(go, k);
    Seconds(1.0f);
    return go->GetComponent<Controller>();
  }
  static float Heading(const VehicleController* c) {
    Vector3 f = c->transform()->forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
  }
  // Runs until `done` or `seconds` pass; false when it timed out. `each` sees every step.
  template <class Done, class Each>
  bool RunUntil(float seconds, Done done, Each each) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
      if (done()) return true;
      Steps(1);
      each();
    }
    return done();
  }
  template <class Done>
  bool RunUntil(float seconds, Done done) {
    return RunUntil(seconds, done, [] {});
  }
};

}  // namespace vehicle_test
