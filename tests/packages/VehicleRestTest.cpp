// A car left standing falls asleep on its wheels (its anti-roll bars leave a
// resting car alone), and wakes when it is pushed, rammed or driven off.
#include <string>

#include "tests/packages/VehicleFixture.h"

namespace vehicle_test {
namespace {

class VehicleRestTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    Ground();
  }
  // A car of `kind` at `at`, left until it sleeps; null when it never did.
  VehicleController* SleepingCar(const std::string& kind, const Vector3& at) {
    VehicleController* car = Car(kind, at);
    if (!RunUntil(5, [car] { return car->rb()->IsSleeping(); })) return nullptr;
    return car;
  }
};

TEST_F(VehicleRestTest, EveryKindStandingStillFallsAsleepOnFlatOrTiltedGround) {
  // A slab tilted across the cars beside the flat ground: its downhill wheels
  // take more load, so the anti-roll bars push as long as they act.
  GameObject* slab = GameObject::Create("Tilted");
  slab->transform()->SetPositionAndRotation({0, 20, 500}, Quaternion::Euler(0, 0, 3));
  slab->AddComponent<BoxCollider>()->SetSize({400, 1, 100});
  struct Case {
    const char* ground;
    float z;
    Vector3 normal;
  };
  const Case cases[] = {{"flat", 0, Vector3::up()}, {"tilted", 500, slab->transform()->up()}};
  // The ground's height under x at the cases' z.
  auto height = [&](const Case& c, float x) {
    const Vector3 n = c.normal;
    const Vector3 top = c.z == 0 ? Vector3::zero() : slab->transform()->position() + n * 0.5f;
    return top.y + (n.x * (top.x - x)) / n.y;
  };
  for (const Case& c : cases) {
    float x = -150;
    for (const auto& [name, kind] : VehicleTuning::Shipped().kinds) {
      SCOPED_TRACE(std::string(c.ground) + " " + name);
      ASSERT_GT(kind.antiRoll, 0);
      VehicleController* car = SleepingCar(name, {x, height(c, x) + 0.05f, c.z});
      x += 30;
      ASSERT_NE(car, nullptr) << "still awake after five seconds at rest";
      // Asleep on its wheels, square to the ground, where it settled.
      for (auto& w : car->wheels) EXPECT_TRUE(w.collider->isGrounded());
      EXPECT_GT(Vector3::Dot(car->transform()->up(), c.normal), 0.999f);
      const Vector3 at = car->transform()->position();
      Seconds(2);
      EXPECT_TRUE(car->rb()->IsSleeping());
      EXPECT_LT((car->transform()->position() - at).magnitude(), 1e-4f);
    }
  }
}

TEST_F(VehicleRestTest, ASleepingCarWakesWhenPushedRammedOrDriven) {
  struct Case {
    const char* name;
    // What happens to the sleeping car at `at`.
    void (*act)(VehicleRestTest& t, VehicleController* car);
    float minMove;  // metres it has moved a second later
  };
  const Case cases[] = {
      {"pushed",
       [](VehicleRestTest&, VehicleController* car) {
         car->rb()->AddForce(car->transform()->right() * (3.0f * car->rb()->mass()), ForceMode::Impulse);
       },
       0.3f},
      {"rammed",
       [](VehicleRestTest&, VehicleController* car) {
         // A heavy block sliding in from the side at 8 m/s.
         GameObject* block = GameObject::Create("Block");
         block->transform()->SetPosition(car->transform()->position() + Vector3{-4, 0.8f, 0});
         block->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
         auto* rb = block->AddComponent<Rigidbody>();
         rb->SetMass(2000);
         rb->SetVelocity({8, 0, 0});
       },
       0.3f},
      {"driven off",
       [](VehicleRestTest&, VehicleController* car) { car->throttleInput = 1; },
       1.0f},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VehicleController* car = SleepingCar("sedan", {x, 0.05f, 0});
    x += 40;
    ASSERT_NE(car, nullptr);
    const Vector3 at = car->transform()->position();
    c.act(*this, car);
    Seconds(1);
    EXPECT_GT((car->transform()->position() - at).magnitude(), c.minMove);
    // Still on its wheels: its suspension worked while it moved.
    EXPECT_GT(car->transform()->up().y, 0.9f);
    int grounded = 0;
    for (auto& w : car->wheels) grounded += w.collider->isGrounded();
    EXPECT_GE(grounded, 2);
  }
}

}  // namespace
}  // namespace vehicle_test
