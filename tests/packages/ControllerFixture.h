/*
 * Sets up small physics scenes for the controller tests: boxes to stand on, capsule bodies that
 * carry a controller, and an ability that answers from plain public fields. The builders add their
 * components at once and return raw pointers, so a test places the ground and body first, adds
 * abilities or changes settings next, and then advances time in fixed steps. What happened is read
 * back from the body's state or from the ability's counters.
 */
#pragma once
// Bodies, ground and a configurable ability for the character controller tests.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "packages/controller/Ability.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "tests/support/Support.h"

namespace controller_test {

using namespace engine;
using packages::controller::Ability;
using packages::controller::AbilityStartType;
using packages::controller::AbilityStopType;
using packages::controller::RigidbodyCharacterController;

// An ability whose answers the test sets, counting what the controller asks of it.
class ProbeAbility : public Ability {
 public:
  ProbeAbility() { m_StartType = AbilityStartType::Manual; }

  bool concurrent = false;
  bool ignorePriority = false;
  bool canStart = true;
  bool allowOthers = true;  // CanStartAbility(other)
  bool canStop = true;
  bool proceedWithStop = true;
  bool canHaveItem = true;
  bool canInteractItem = true;
  std::string baseState, upperState;

  int started = 0, stopped = 0, willStart = 0, indicatorChanges = 0;
  bool lastIndicator = false;
  // Belongs to the test and must outlive the ability. Several abilities may share one vector,
  // which then shows the order of their stops. Null turns the logging off.
  std::vector<std::string>* stopLog = nullptr;

  bool IsConcurrentAbility() override { return concurrent; }
  bool ShouldIgnorePriority() override { return ignorePriority; }
  void ChangeIndicator(bool show) override {
    ++indicatorChanges;
    lastIndicator = show;
  }
  bool CanStartAbility() override { return canStart; }
  bool CanStartAbility(Ability*) override { return allowOthers; }
  void AbilityWillStart(Ability*) override { ++willStart; }
  bool CanStopAbility() override { return canStop; }
  void AbilityStarted() override {
    ++started;
    // The base call still runs after the counting, so the ability starts as a real one would.
    Ability::AbilityStarted();
  }
  std::string GetDestinationState(int layer) override {
    return layer == 0 ? baseState : layer == 1 ? upperState : std::string();
  }
  bool ShouldProceedWithStop() override { return proceedWithStop; }
  void AbilityStopped() override {
    ++stopped;
    // An ability with m_Index 2 on "Body" logs "Body#2".
    if (stopLog) stopLog->push_back(gameObject()->name + "#" + std::to_string(m_Index));
    Ability::AbilityStopped();
  }
  bool CanHaveItemEquipped() override { return canHaveItem; }
  bool CanInteractItem() override { return canInteractItem; }
};

class ControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Physics::SetGravity({0, -9.81f, 0});
  }

  // One physics step per frame.
  void Steps(int n) { Step(n, 0.02f); }
  // Adding a half rounds to the nearest step. A quotient that lands just under 25 would otherwise
  // be cut to 24.
  void Seconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }

  static GameObject* Block(const std::string& name, const Vector3& center, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(center);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }
  // Flat ground with its top at y = 0.
  static GameObject* Ground() { return Block("Ground", {0, -0.5f, 0}, {80, 1, 80}); }

  // A 1.8 m capsule body standing with its feet at `feet`.
  static RigidbodyCharacterController* Body(const std::string& name, const Vector3& feet) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(feet);
    go->AddComponent<Rigidbody>()->SetMass(60.0f);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    // Half the height, so the capsule spans 0 to 1.8 above the transform and the transform's
    // position is the feet.
    capsule->SetCenter({0, 0.9f, 0});
    return go->AddComponent<RigidbodyCharacterController>();
  }

  static float Horizontal(const Vector3& a, const Vector3& b) { return Vector2::Distance({a.x, a.z}, {b.x, b.z}); }
};

}  // namespace controller_test
