// A four-wheeled car on wheel colliders: rest, drive, brake, steer.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr float kMass = 1200;
constexpr float kRadius = 0.35f;

class PhysicsWheelTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
    car_ = GameObject::Create("Car");
    car_->transform()->SetPosition({0, 1, 0});
    auto* body = car_->AddComponent<BoxCollider>();
    body->SetSize({1.8f, 0.5f, 4});
    rb_ = Body(car_, kMass);
    rb_->SetCenterOfMass({0, -0.3f, 0});
    const Vector3 spots[4] = {{-0.8f, -0.2f, 1.4f}, {0.8f, -0.2f, 1.4f}, {-0.8f, -0.2f, -1.4f}, {0.8f, -0.2f, -1.4f}};
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    for (int i = 0; i < 4; ++i) {
      GameObject* w = GameObject::Create(names[i]);
      w->transform()->SetParent(car_->transform(), false);
      w->transform()->SetLocalPosition(spots[i]);
      auto* wc = w->AddComponent<WheelCollider>();
      wc->radius = kRadius;
      wheels_[i] = wc;
    }
  }
  void Motor(float torque) {
    wheels_[2]->motorTorque = wheels_[3]->motorTorque = torque;
  }
  void Brake(float torque) {
    for (auto* w : wheels_) w->brakeTorque = torque;
  }
  void Steer(float deg) { wheels_[0]->steerAngle = wheels_[1]->steerAngle = deg; }
  float Speed() const { return Vector3::Dot(rb_->velocity(), car_->transform()->forward()); }
  // Heading about world up, degrees, positive to the right.
  float Heading() const {
    Vector3 f = car_->transform()->forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
  }

  GameObject* car_ = nullptr;
  Rigidbody* rb_ = nullptr;
  WheelCollider* wheels_[4] = {};
};

TEST_F(PhysicsWheelTest, ComesToRestOnItsSprings) {
  Seconds(3.0f);
  // Each spring carries a quarter of the weight: it sits that much below its
  // target (0.15 m down the 0.3 m travel).
  float load = kMass * 9.81f / 4;
  float travel = 0.15f - load / 35000.0f;
  float y = kRadius + travel + 0.2f;
  EXPECT_NEAR(car_->transform()->position().y, y, 0.02f);
  for (auto* w : wheels_) {
    SCOPED_TRACE(w->gameObject()->name);
    EXPECT_TRUE(w->isGrounded());
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_NEAR(hit.force, load, load * 0.05f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_EQ(hit.collider, GameObject::Find("Ground")->GetComponent<Collider>());
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    Vector3 pos;
    Quaternion rot;
    w->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, kRadius, 0.01f);  // the wheel sits on the ground
  }
  Vector3 rest = car_->transform()->position();
  Seconds(3.0f);
  // No creeping.
  EXPECT_LT(Vector3::Distance(car_->transform()->position(), rest), 0.01f);
  EXPECT_LT(rb_->velocity().magnitude(), 0.01f);
  EXPECT_LT(Quaternion::Angle(car_->transform()->rotation(), Quaternion::identity()), 0.5f);
}

TEST_F(PhysicsWheelTest, AcceleratesStraightUnderMotorTorque) {
  Seconds(1.0f);
  Motor(400);
  Seconds(3.0f);
  // At most 2 x 400 / 0.35 N on 1200 kg: 1.9 m/s^2.
  float v = Speed();
  EXPECT_GT(v, 4.0f);
  EXPECT_LT(v, 1.91f * 3 + 0.1f);
  EXPECT_GT(car_->transform()->position().z, 6.0f);
  EXPECT_NEAR(car_->transform()->position().x, 0.0f, 0.05f);
  EXPECT_NEAR(Heading(), 0.0f, 0.5f);
  // Wheels roll with the ground: rpm = v / (2 pi r) * 60.
  float rolling = v / (2 * Mathf::PI * kRadius) * 60;
  EXPECT_NEAR(wheels_[0]->rpm(), rolling, rolling * 0.05f);
  EXPECT_GT(wheels_[2]->rpm(), rolling * 0.98f);
  WheelHit hit;
  ASSERT_TRUE(wheels_[2]->GetGroundHit(hit));
  EXPECT_GT(hit.forwardSlip, 0.0f);
  EXPECT_NEAR(Vector3::Dot(hit.forwardDir, car_->transform()->forward()), 1.0f, 1e-3f);
  // Reverse torque backs it up.
  Motor(-400);
  Seconds(6.0f);
  EXPECT_LT(Speed(), -1.0f);
}

TEST_F(PhysicsWheelTest, BrakesToAStopAndStays) {
  Seconds(1.0f);
  Motor(600);
  Seconds(3.0f);
  float v = Speed();
  ASSERT_GT(v, 5.0f);
  Motor(0);
  Brake(1500);
  float z0 = car_->transform()->position().z;
  Seconds(3.0f);
  EXPECT_LT(std::fabs(Speed()), 0.02f);
  for (auto* w : wheels_) EXPECT_NEAR(w->rpm(), 0.0f, 0.5f);
  // Stopping distance: no shorter than the tyres allow (about 1 g at best).
  float stopped = car_->transform()->position().z - z0;
  EXPECT_GT(stopped, v * v / (2 * 9.81f));
  Seconds(2.0f);
  EXPECT_NEAR(car_->transform()->position().z - z0, stopped, 0.01f);
  EXPECT_NEAR(car_->transform()->position().x, 0.0f, 0.05f);
}

TEST_F(PhysicsWheelTest, SteersTowardTheSteerAngle) {
  Seconds(1.0f);
  Motor(400);
  Seconds(2.0f);
  Motor(150);
  Steer(20);
  Seconds(2.0f);
  float right = Heading();
  EXPECT_GT(right, 20.0f);
  EXPECT_GT(car_->transform()->position().x, 0.5f);
  // The visual wheel shows the steer.
  Vector3 pos;
  Quaternion rot;
  wheels_[0]->GetWorldPose(pos, rot);
  Vector3 axle = rot * Vector3::right();
  EXPECT_NEAR(Vector3::Angle(axle, car_->transform()->right()), 20.0f, 1.0f);
  Steer(-20);
  Seconds(4.0f);
  EXPECT_LT(Heading(), right - 20.0f);
  // It stays upright through the turns.
  EXPECT_GT(car_->transform()->up().y, 0.95f);
}

TEST_F(PhysicsWheelTest, WheelsOffTheGroundSpinFreely) {
  Physics::SetGravity({0, 0, 0});
  car_->transform()->SetPosition({0, 10, 0});
  Motor(50);
  Seconds(1.0f);
  EXPECT_FALSE(wheels_[2]->isGrounded());
  WheelHit hit;
  EXPECT_FALSE(wheels_[2]->GetGroundHit(hit));
  EXPECT_GT(wheels_[2]->rpm(), 100.0f);
  EXPECT_EQ(wheels_[0]->rpm(), 0.0f);
  // Fully extended.
  Vector3 pos;
  Quaternion rot;
  wheels_[2]->GetWorldPose(pos, rot);
  EXPECT_NEAR(pos.y, 10 - 0.2f - 0.3f, 1e-3f);
  // A brake stops the spin.
  Motor(0);
  Brake(500);
  Seconds(0.2f);
  EXPECT_EQ(wheels_[2]->rpm(), 0.0f);
}

// Each wheel stands on what lies under it alone: the higher of two stacked
// plates, not a plate on a layer the wheel ignores nor a trigger, one of two
// plates level with each other, a body that is not the car's own.
TEST_F(PhysicsWheelTest, EachWheelFindsTheGroundUnderItself) {
  Seconds(2.0f);
  Physics::IgnoreLayerCollision(0, 9);
  auto plate = [](const std::string& name, const Vector3& at, float top, int layer = 0, bool trigger = false) {
    return Box(name, {at.x, top - 0.025f, at.z}, {0.6f, 0.05f, 0.6f}, layer, trigger);
  };
  Vector3 at[4];
  for (int i = 0; i < 4; ++i) at[i] = wheels_[i]->transform()->position();
  plate("Low", at[0], 0.06f);
  GameObject* high = plate("High", at[0], 0.1f);
  plate("Ignored", at[1], 0.1f, 9);
  plate("Zone", at[1], 0.12f, 0, true);
  GameObject* twinA = plate("TwinA", at[2], 0.08f);
  GameObject* twinB = plate("TwinB", at[2] + Vector3(0.1f, 0, 0), 0.08f);
  GameObject* crate = plate("Crate", at[3], 0.12f);
  Body(crate)->SetIsKinematic(true);
  rb_->WakeUp();  // a car at rest sleeps and leaves its wheels alone
  Steps(1);
  struct Case {
    int wheel;
    GameObject* expected;
    float top;
  };
  GameObject* ground = GameObject::Find("Ground");
  const Case cases[] = {{0, high, 0.1f}, {1, ground, 0.0f}, {2, nullptr, 0.08f}, {3, crate, 0.12f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(wheels_[c.wheel]->gameObject()->name);
    WheelHit hit;
    ASSERT_TRUE(wheels_[c.wheel]->GetGroundHit(hit));
    if (c.expected) {
      EXPECT_EQ(hit.collider, c.expected->GetComponent<Collider>());
    } else {
      // Either of two plates level with each other.
      EXPECT_TRUE(hit.collider == twinA->GetComponent<Collider>() || hit.collider == twinB->GetComponent<Collider>());
    }
    EXPECT_NEAR(hit.point.y, c.top, 1e-3f);
  }
}

// The travel a wheel reports is the one its drawn pose shows: resting,
// pressed down by a heavier load, off the ground, and with the car tilted by
// a kerb under one side.
TEST_F(PhysicsWheelTest, SuspensionTravelIsWhereTheWheelIsDrawn) {
  Seconds(2.0f);
  GameObject* kerb = nullptr;
  struct Case {
    const char* name;
    std::function<void()> set, undo;
    bool grounded;
  };
  const std::vector<Case> cases = {
      {"resting", [] {}, [] {}, true},
      {"pressed down", [this] { rb_->SetMass(kMass * 1.5f); }, [this] { rb_->SetMass(kMass); }, true},
      {"tilted on one side",
       [&kerb] { kerb = Box("Kerb", {-0.8f, 0.05f, 0}, {0.6f, 0.1f, 4}); },
       [&kerb] { DestroyImmediate(kerb); }, true},
      {"off the ground", [this] { car_->transform()->SetPosition({0, 5, 0}); },
       [this] { car_->transform()->SetPosition({0, 1, 0}); }, false},
  };
  float resting[4] = {};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    rb_->WakeUp();
    Seconds(c.grounded ? 1.5f : 0.1f);
    for (int i = 0; i < 4; ++i) {
      WheelCollider* w = wheels_[i];
      SCOPED_TRACE(w->gameObject()->name);
      Vector3 pos;
      Quaternion rot;
      w->GetWorldPose(pos, rot);
      const Transform* t = w->transform();
      const float drawn = Vector3::Dot(t->TransformPoint(w->center) - pos, t->up());
      EXPECT_NEAR(w->suspensionTravel(), drawn, 1e-5f);
      EXPECT_EQ(w->isGrounded(), c.grounded);
      if (c.grounded) {
        EXPECT_GT(w->suspensionTravel(), 0.0f);
        EXPECT_LT(w->suspensionTravel(), w->suspensionDistance);
        // The wheel stands on its ground hit.
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(w->suspensionTravel(), Vector3::Dot(t->TransformPoint(w->center) - hit.point, t->up()) - w->radius,
                    2e-3f);
      } else {
        EXPECT_EQ(w->suspensionTravel(), w->suspensionDistance);
      }
      if (c.name == std::string("resting")) resting[i] = w->suspensionTravel();
      if (c.name == std::string("pressed down")) EXPECT_LT(w->suspensionTravel(), resting[i] - 0.03f);
    }
    if (c.name == std::string("tilted on one side")) {
      // Lifted on the left: the wheels' up is not the world's.
      EXPECT_LT(Vector3::Dot(car_->transform()->right(), Vector3::up()), -0.01f);
    }
    c.undo();
    rb_->WakeUp();
    Seconds(2.0f);
  }
}

}  // namespace
}  // namespace physics_test
