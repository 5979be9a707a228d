#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "packages/controller/Health.h"
#include "packages/controller/SimpleTurret.h"
#include "tests/support/Support.h"

using packages::controller::Health;
using packages::controller::SimpleTurret;

namespace {

class SimpleTurretTest : public testing_support::EngineTest {};

// A target straight behind: it turns at its speed, fires only once it points
// at the target, then once per interval; out of range it holds its fire.
TEST_F(SimpleTurretTest, ItTurnsAtItsSpeedAndFiresOnlyWhenAimedAndInRange) {
  struct Case {
    float range;
    int shotsAfterThreeSeconds;
  } cases[] = {{150, 3}, {5, 0}};
  for (const Case& c : cases) {
    auto* turret = engine::GameObject::Create("Turret")->AddComponent<SimpleTurret>();
    turret->rotationSpeed = 90;  // a half turn takes 2 s
    turret->fireInterval = 0.5f;
    turret->damage = 10;
    turret->range = c.range;
    auto* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({0, 0, -20});
    auto* health = target->AddComponent<Health>();
    Step(1);
    health->SetCurrentHealth(100);
    turret->Attack(target->transform());
    RunFor(1.0f);
    EXPECT_NEAR(engine::Quaternion::Angle(turret->transform()->rotation(), engine::Quaternion::identity()), 90, 2);
    EXPECT_EQ(turret->shotsFired(), 0) << "not aimed yet";
    RunFor(2.0f);  // within 10 degrees after 1.9 s: shots at about 1.9, 2.4 and 2.9 s
    EXPECT_EQ(turret->shotsFired(), c.shotsAfterThreeSeconds) << c.range;
    EXPECT_FLOAT_EQ(health->currentHealth(), 100 - 10.0f * c.shotsAfterThreeSeconds);
    turret->gameObject()->SetActive(false);
    target->SetActive(false);
  }
}

}  // namespace
