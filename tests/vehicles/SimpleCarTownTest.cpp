// The small rigid-body cars and the segway on the real town's main street and
// school ground: they drive, turn both ways, stop and stay upright, and their
// ray wheels hold the body at the height the springs give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/Content.h"
#include "content/TownTraffic.h"
#include "content/TownLayout.h"
#include "engine/Engine.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/touch/TouchControls.h"
#include "tests/support/Support.h"
#include "vehicles/CarMainController.h"
#include "vehicles/PlayerCar.h"
#include "vehicles/RaycastWheel.h"
#include "vehicles/SegwayController.h"

namespace {

using namespace engine;
using packages::touch::TouchControls;

constexpr float kDt = 0.02f;
constexpr float kMass = 200;
constexpr float kRadius = 0.35f, kTravel = 0.25f;
// Wheel corners of the body box (1.6 x 0.5 x 3.6), at its bottom.
const Vector3 kCorners[4] = {{-0.8f, -0.25f, 1.3f}, {-0.8f, -0.25f, -1.3f}, {0.8f, -0.25f, 1.3f}, {0.8f, -0.25f, -1.3f}};

enum class Wheels { Simple, Friction };

struct Car {
  GameObject* go = nullptr;
  Rigidbody* body = nullptr;
  Transform* wheels[4] = {};  // FL, RL, FR, RR
  Transform* meshes[4] = {};
};

// `wheelShift` moves the wheels along the body, to stand round a centre of mass set off its middle.
Car Build(Wheels kind, const Vector3& at, float yaw, float wheelShift = 0) {
  Car car;
  car.go = GameObject::Create("SimpleCar");
  car.go->AddComponent<BoxCollider>()->SetSize({1.6f, 0.5f, 3.6f});
  car.body = car.go->AddComponent<Rigidbody>();
  car.body->SetMass(kMass);
  car.body->drag = 0.1f;
  car.body->angularDrag = 2.0f;
  for (int i = 0; i < 4; ++i) {
    GameObject* w = GameObject::Create("Wheel" + std::to_string(i));
    w->transform()->SetParent(car.go->transform(), false);
    w->transform()->SetLocalPosition(kCorners[i] + Vector3(0, 0, wheelShift));
    GameObject* mesh = GameObject::Create("Mesh");
    // Simple wheels place a mesh of the body; friction wheels one of their own (it steers with them).
    mesh->transform()->SetParent(kind == Wheels::Simple ? car.go->transform() : w->transform(), false);
    car.wheels[i] = w->transform();
    car.meshes[i] = mesh->transform();
    if (kind == Wheels::Simple) {
      auto* r = w->AddComponent<game::RaycastWheelSimple>();
      r->radius = kRadius;
      r->maxSuspension = kTravel;
      r->spring = 1250;
      r->damper = 400;
      r->graphic = mesh->transform();
    } else {
      auto* r = w->AddComponent<game::RaycastWheel>();
      r->wheelRadius = kRadius;
      r->suspensionRange = kTravel;
      r->suspensionForce = 1250;
      r->suspensionDamp = 400;
      r->sidewaysFriction = 300;
      r->sidewaysSlipFriction = 150;
      r->sidewaysSlipForce = 1000;
      r->sidewaysDamp = 50;
      r->forwardFriction = 300;
      r->forwardSlipFriction = 150;
      r->forwardSlipForce = 1000;
      r->graphic = mesh->transform();
    }
  }
  car.go->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
  return car;
}

float Heading(const Transform* t) {
  const Vector3 f = t->forward();
  return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

class SimpleCarTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    SceneManager::LoadSceneNow("quillworld");
    // The main street to itself: the town's traffic is taken off.
    if (GameObject* traffic = GameObject::Find(content::kTrafficCarsGroup)) DestroyImmediate(traffic);
    Step(2, kDt);
  }
  void TearDown() override {
    InputFeed::ClearAxis("Vertical");
    InputFeed::ClearAxis("Horizontal");
    EngineTest::TearDown();
  }
  static void Stick(float h, float v) { ASSERT_TRUE(TouchControls::SetStick("CF2_MoveJoyStick", h, v)); }
};

TEST_F(SimpleCarTownTest, RayWheelsHoldTheBodyAtTheSpringsRestHeight) {
  // Each wheel carries a quarter of the weight: compression = m g / (4 spring).
  const float expected = (1 - kMass * 9.81f / (4 * 1250)) * (kRadius + kTravel);
  for (Wheels kind : {Wheels::Simple, Wheels::Friction}) {
    SCOPED_TRACE(kind == Wheels::Simple ? "simple" : "friction");
    Car car = Build(kind, {40, 1.0f, 5}, 90);
    Step(150, kDt);
    for (int i = 0; i < 4; ++i) {
      RaycastHit ground;
      ASSERT_TRUE(game::RaycastGround(car.go->transform(), car.wheels[i]->position(), Vector3::down(), 3, ground));
      EXPECT_NEAR(ground.distance, expected, 0.02f) << "wheel " << i;
      // The mesh sits on the ground.
      EXPECT_NEAR(car.meshes[i]->position().y - ground.point.y, kRadius, 0.02f) << "wheel " << i;
    }
    EXPECT_LT(car.body->velocity().magnitude(), 0.05f);
    if (kind == Wheels::Simple) {
      EXPECT_TRUE(car.wheels[0]->GetComponent<game::RaycastWheelSimple>()->IsGrounded());
    }
    DestroyImmediate(car.go);
  }
}

// One controller, one set of wheels, and how the test moves its stick.
struct DriveCase {
  const char* name;
  Wheels wheels;
  float wheelShift;
  std::function<void(Car&)> fit;
  std::function<void(float h, float v)> input;
};

TEST_F(SimpleCarTownTest, EachControllerDrivesTurnsBothWaysStopsAndStaysUpright) {
  const DriveCase cases[] = {
      {"PlayerCar", Wheels::Simple, 0.35f,  // its centre of mass sits 0.35 m forward
       [](Car& c) {
         auto* pc = c.go->AddComponent<game::PlayerCar>();
         pc->frontLeftWheel = pc->LFWheelTransform = c.meshes[0];
         pc->rearLeftWheel = c.meshes[1];
         pc->frontRightWheel = pc->RFWheelTransform = c.meshes[2];
         pc->rearRightWheel = c.meshes[3];
         pc->turnSpeed = 0.2f;
       },
       [](float h, float v) { Stick(h, v); }},
      {"CarMainController", Wheels::Friction, 0,
       [](Car& c) {
         auto* cc = c.go->AddComponent<game::CarMainController>();
         cc->torque = 1500;
         cc->FL = c.wheels[0];
         cc->FR = c.wheels[2];
       },
       [](float h, float v) { Stick(h, v); }},
      {"Controller", Wheels::Friction, 0,
       [](Car& c) {
         auto* cc = c.go->AddComponent<game::Controller>();
         cc->torque = 1500;
         cc->FL = c.wheels[0];
         cc->FR = c.wheels[2];
       },
       [](float h, float v) {
         InputFeed::SetAxis("Horizontal", h);
         InputFeed::SetAxis("Vertical", v);
       }},
  };
  for (const DriveCase& dc : cases) {
    SCOPED_TRACE(dc.name);
    // East down the main street's lane (z = 5).
    Car car = Build(dc.wheels, {30, 1.0f, 5}, 90, dc.wheelShift);
    dc.fit(car);
    dc.input(0, 0);
    Step(50, kDt);
    float minUp = 1;
    auto run = [&](float h, float v, float seconds, const std::function<bool()>& done = nullptr) {
      dc.input(h, v);
      for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
        if (done && done()) return true;
        Step(1, kDt);
        minUp = std::min(minUp, car.go->transform()->up().y);
      }
      return !done || done();
    };
    auto forwardSpeed = [&] { return Vector3::Dot(car.body->velocity(), car.go->transform()->forward()); };
    const Vector3 start = car.go->transform()->position();
    run(0, 1, 3);
    const float ahead = Vector3::Dot(car.go->transform()->position() - start, Vector3::right());
    EXPECT_GT(ahead, 10.0f);
    EXPECT_GT(forwardSpeed(), 4.0f);
    EXPECT_NEAR(Heading(car.go->transform()), 90, 5);
    // Left, then right: the heading follows the stick.
    float lowest = Heading(car.go->transform());
    run(-1, 0.3f, 0.6f);
    EXPECT_LT(Mathf::DeltaAngle(lowest, Heading(car.go->transform())), -5.0f);
    dc.input(1, 0.3f);
    for (int i = 0; i < 50; ++i) {
      Step(1, kDt);
      lowest = std::min(lowest, Heading(car.go->transform()));
    }
    EXPECT_GT(Mathf::DeltaAngle(lowest, Heading(car.go->transform())), 5.0f);
    EXPECT_GT(car.body->angularVelocity().y, 0.0f);
    // Stick back until it stands, then hands off: it stays put.
    EXPECT_TRUE(run(0, -1, 10, [&] { return forwardSpeed() <= 0.05f; }));
    auto braking = [&] {
      if (auto* pc = car.go->GetComponent<game::PlayerCar>()) return pc->BrakeInput;
      if (auto* cm = car.go->GetComponent<game::CarMainController>()) return cm->BrakeInput;
      return -1.0f;  // the keyboard controller keeps none
    };
    if (dc.wheels == Wheels::Simple || std::string(dc.name) == "CarMainController") {
      EXPECT_FLOAT_EQ(braking(), 1.0f);
    }
    run(0, 0, 2);
    if (braking() >= 0) {
      EXPECT_FLOAT_EQ(braking(), 0.0f);
    }
    EXPECT_LT(car.body->velocity().magnitude(), 0.5f);
    EXPECT_GT(minUp, 0.9f);
    DestroyImmediate(car.go);
  }
}

TEST_F(SimpleCarTownTest, TheParkedSegwayRidesFollowsTheStickAndStaysUpright) {
  // Every segway point of the town data holds a parked segway.
  content::TownLayout layout;
  ASSERT_TRUE(content::TownLayout::Load("town/layout", layout));
  int segways = 0;
  for (const auto& p : layout.points) {
    if (p.kind != "segway") continue;
    ++segways;
    GameObject* at = GameObject::Find(p.name);
    ASSERT_NE(at, nullptr) << p.name;
    auto* parked = at->GetComponentInChildren<game::SegwayController>(true);
    ASSERT_NE(parked, nullptr) << p.name;
    EXPECT_LT((parked->transform()->position() - p.position).magnitude(), 0.3f) << p.name;
    EXPECT_NEAR(Mathf::DeltaAngle(parked->transform()->eulerAngles().y, p.yaw), 0, 1) << p.name;
  }
  EXPECT_GE(segways, 1);
  GameObject* spot = GameObject::Find("Segway_0");
  ASSERT_NE(spot, nullptr);
  auto* seg = spot->GetComponentInChildren<game::SegwayController>(true);
  ASSERT_NE(seg, nullptr);
  EXPECT_FALSE(seg->enabled());  // parked: nobody rides
  EXPECT_EQ(seg->gameObject()->tag(), "Segway");
  ASSERT_TRUE(seg->RidePoint);
  Transform* t = seg->transform();
  EXPECT_LT((t->position() - Vector3(36, 0, 216)).magnitude(), 0.3f);
  auto* rb = seg->rb.get();
  ASSERT_NE(rb, nullptr);
  Step(25, kDt);
  seg->RidingCharacter = GameObject::Create("Rider");
  seg->SetEnabled(true);

  // A light push back from standstill starts it backwards, not forwards.
  Vector3 from = t->position();
  Stick(0, -0.3f);
  Step(25, kDt);
  EXPECT_LT(Vector3::Dot(t->position() - from, t->forward()), -0.05f);
  Stick(0, 0);
  Step(150, kDt);

  // Full stick: forward along its own forward, at about the walking cap.
  from = t->position();
  float top = 0;
  Stick(0, 1);
  for (int i = 0; i < 150; ++i) {
    Step(1, kDt);
    top = std::max(top, rb->velocity().magnitude());
  }
  EXPECT_GT(Vector3::Dot(t->position() - from, t->forward()), 4.0f);
  EXPECT_GT(top, 1.8f);
  EXPECT_LT(top, 2.6f);  // no push above a squared speed of 5

  // The stick sideways turns it in place, 5 degrees a step at full stick.
  Stick(0, 0);
  Step(200, kDt);
  EXPECT_LT(rb->velocity().magnitude(), 0.2f);  // hands off: it stops
  const float yaw = t->eulerAngles().y;
  Stick(0.5f, 0);
  Step(6, kDt);
  EXPECT_NEAR(Mathf::DeltaAngle(yaw, t->eulerAngles().y), 6 * 2.5f, 0.5f);

  // Knocked over sideways: upright again after the next step.
  Stick(0, 0);
  t->SetRotation(Quaternion::Euler(0, t->eulerAngles().y, 40));
  rb->SetAngularVelocity({3, 0, 3});
  Step(1, kDt);
  EXPECT_GT(t->up().y, 0.999f);
  for (int i = 0; i < 50; ++i) {
    Step(1, kDt);
    ASSERT_GT(t->up().y, 0.99f) << "step " << i;
  }
}

}  // namespace
