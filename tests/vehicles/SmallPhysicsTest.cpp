// The segway's push rule, the small car's engine pitch, forces and wheel meshes,
// the ray wheel's spring, the anti-roll bar, the slippery surface and the
// seesaw's torque, each by a table of cases.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/SeesawTorque.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/Support.h"
#include "vehicles/AddToruku.h"
#include "vehicles/AntiRoll.h"
#include "vehicles/ColliderToFrictionLess.h"
#include "vehicles/PlayerCar.h"
#include "vehicles/RaycastWheel.h"
#include "vehicles/SegwayController.h"

namespace {

using namespace engine;

// Checks small vehicle and seesaw components in bare scenes built by hand, without loading any
// game scene. Where a rule can be called directly, a table feeds it inputs and compares the result
// with a worked number; where it only shows through motion, the scene is advanced in 0.02 s steps
// and the rigid body is read back. CarRig and FloatingCar give two of the PlayerCar tests the same
// weightless car. The usual order is to build and wire the objects, step once so the components
// start, and only then set velocities and inputs, so the starting step cannot disturb them.
class SmallPhysicsTest : public testing_support::EngineTest {};

TEST_F(SmallPhysicsTest, SegwayPushBoostsALightStickFromStandstillTheWayItPoints) {
  struct Case {
    float v, lastSqrSpeed, push;
  };
  const Case cases[] = {
      {-0.3f, 0, -100},  // light pull back: boosted backwards
      {0.3f, 0, 100},    {0.05f, 0.99f, 100}, {-0.69f, 0, -100},
      {1, 0, 100},       // full stick already pushes with 100
      {0.7f, 0, 70},     // at 70 no boost
      {0.03f, 0, 3},     // below 5: too light for the boost
      {0.3f, 1, 30},     // moving: no boost
      {-0.5f, 4, -50},   {0, 0, 0},
  };
  GameObject* go = GameObject::Create("Segway");
  auto* seg = go->AddComponent<game::SegwayController>();
  for (const Case& c : cases) EXPECT_FLOAT_EQ(seg->Push(c.v, c.lastSqrSpeed), c.push) << c.v << " at " << c.lastSqrSpeed;
}

// The count must stay at 1 over the first 21 riderless steps, and putting a rider on must not log
// either. Taking the rider off again re-arms the message, so the total becomes 2.
TEST_F(SmallPhysicsTest, SegwayWithoutARiderSaysSoOncePerRideAndStillSteps) {
  testing_support::LogCapture log;
  GameObject* go = GameObject::Create("Segway");
  auto* rb = go->AddComponent<Rigidbody>();
  // Without gravity the body keeps its 3 m/s, which makes the expected squared speed exactly 9.
  rb->SetUseGravity(false);
  auto* seg = go->AddComponent<game::SegwayController>();
  Step(1, 0.02f);
  rb->SetVelocity({3, 0, 0});
  Step(20, 0.02f);
  EXPECT_EQ(log.Count("RidingChara Null"), 1);
  EXPECT_NEAR(seg->Speed, 9, 0.01f);  // the squared speed is still measured
  seg->RidingCharacter = GameObject::Create("Rider");
  Step(5, 0.02f);
  EXPECT_EQ(log.Count("RidingChara Null"), 1);
  seg->RidingCharacter = nullptr;
  Step(5, 0.02f);
  EXPECT_EQ(log.Count("RidingChara Null"), 2);
}

// Pitch does not simply rise with speed. The first three cases fit 0.3 + speed / 40, for example
// 0.3 + 20 / 40 = 0.8, then it drops from 1.05 at 30 to 0.775 at 35, and again from 0.837 at 49 to
// 0.7 at 50. The pair 49 and 50 pins that second edge.
TEST_F(SmallPhysicsTest, EnginePitchFollowsTheSpeedBandsUpToTwo) {
  const std::pair<float, float> cases[] = {{0, 0.3f},    {20, 0.8f},   {30, 1.05f}, {35, 0.775f},
                                           {45, 0.785f}, {49, 0.837f}, {50, 0.7f},  {100, 1.25f},
                                           {200, 2.0f}};
  for (auto [speed, pitch] : cases) EXPECT_NEAR(game::PlayerCar::EnginePitch(speed), pitch, 1e-4f) << speed;
}

struct CarRig {
  GameObject* go;
  Rigidbody* rb;
  game::PlayerCar* car;
  // Order is front left, front right, rear left, rear right, so an index below 2 means a steered
  // wheel.
  Transform* wheels[4];
};

// No gravity and no ground: whatever moves this car comes from PlayerCar or from the velocity a
// test sets. The wheels are bare transforms with no wheel physics. They are wired before the first
// step, after which ready() is expected to hold.
CarRig FloatingCar() {
  CarRig r{};
  r.go = GameObject::Create("Car");
  r.go->AddComponent<BoxCollider>()->SetSize({1.6f, 0.5f, 3.6f});
  r.rb = r.go->AddComponent<Rigidbody>();
  r.rb->SetMass(100);
  r.rb->SetUseGravity(false);
  r.car = r.go->AddComponent<game::PlayerCar>();
  for (int i = 0; i < 4; ++i) {
    GameObject* w = GameObject::Create("Wheel");
    w->transform()->SetParent(r.go->transform(), false);
    r.wheels[i] = w->transform();
  }
  r.car->frontLeftWheel = r.car->LFWheelTransform = r.wheels[0];
  r.car->frontRightWheel = r.car->RFWheelTransform = r.wheels[1];
  r.car->rearLeftWheel = r.wheels[2];
  r.car->rearRightWheel = r.wheels[3];
  return r;
}

// Grip falls from 100 towards 70 by speed * 0.02, held at 1: at 10 it is 100 - 30 * 0.2 = 94, and
// at 60 the factor would be 1.2, so grip stops at 70. The turn keeps the stick's sign only when
// rolling forward; standing or backing flips it, hence -1 in the first case although rev is 0.
TEST_F(SmallPhysicsTest, PlayerCarForcesFromItsMotionAndStick) {
  struct Case {
    const char* name;
    Vector3 velocity;  // world; the car faces +z
    float horizontal, throttle;
    float rev, turn, grip, slide;
    // The two thresholds differ: at a speed of exactly 0.2 the grip force already acts but the
    // turning torque does not.
    bool turns, grips;  // torque and grip force applied in the step
  };
  const Case cases[] = {
      {"standing, stick right", {0, 0, 0}, 1, 0, 0, -1, 100, 0, false, false},
      {"forward 10", {0, 0, 10}, 1, 1, 1, 1, 100 + (70 - 100) * 0.2f, 0, true, true},
      {"backward 5", {0, 0, -5}, 1, 0, -1, -1, 100 + (70 - 100) * 0.1f, 0, true, true},
      {"sliding right 3", {3, 0, 0}, 0, 0, 0, 0, 100 + (70 - 100) * 0.06f, 3, true, true},
      {"at exactly 0.2", {0, 0, 0.2f}, 1, 0, 1, 1, 100 + (70 - 100) * 0.004f, 0, false, true},
      {"fast, capped grip", {0, 0, 60}, 0, 1, 1, 0, 70, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CarRig r = FloatingCar();
    Step(1, 0.02f);
    ASSERT_TRUE(r.car->ready());
    r.rb->SetVelocity(c.velocity);
    r.rb->SetAngularVelocity(Vector3::zero());
    r.car->horizontal = c.horizontal;
    r.car->throttle = c.throttle;
    r.car->UpdateForces();
    EXPECT_FLOAT_EQ(r.car->rev, c.rev);
    EXPECT_FLOAT_EQ(r.car->actualTurn, c.turn);
    EXPECT_NEAR(r.car->actualGrip, c.grip, 1e-3f);
    EXPECT_NEAR(r.car->slideSpeed, c.slide, 1e-4f);
    EXPECT_NEAR(r.car->turnVec.y, 3 * c.turn * 100 * 800, 1e-2f);
    // For the slide to the right at 3, grip is 100 - 30 * 0.06 = 98.2, so the impulse is -98.2 * 3
    // * 100 = -29460, against the slide.
    EXPECT_NEAR(r.car->imp.x, -c.grip * c.slide * 100, 0.5f);
    EXPECT_NEAR(r.car->engineForce.z, 300 * c.throttle * 100, 1e-2f);
    // One physics step with these forces (throttle off, so only turn and grip act).
    r.car->throttle = 0;
    // Recomputed so that engineForce drops to zero with the throttle; otherwise the push from the
    // checks above would still be applied.
    r.car->UpdateForces();
    r.car->FixedUpdate();
    Step(1, 0.02f);
    // Comparing two booleans also fails when a torque appears that should not. A case with the
    // stick centred expects no spin even where turns is true.
    EXPECT_EQ(std::fabs(r.rb->angularVelocity().y) > 1e-3f, c.turns && c.turn != 0);
    if (c.slide != 0) {
      EXPECT_EQ(r.rb->velocity().x < c.velocity.x - 1e-3f, c.grips);
    }
    DestroyImmediate(r.go);
  }
}

// LateUpdate is called by hand so that exactly one frame of spin is added to a wheel angle still
// at zero. With a 0.02 s frame, -2 * 1.6 * 0.02 rad is about -3.67 degrees, which wraps to about
// 356.33. Half stick steers the front pair by 15 degrees, and reversing does not mirror it.
TEST_F(SmallPhysicsTest, PlayerCarWheelMeshesSteerWithTheStickAndSpinWithTheCar) {
  CarRig r = FloatingCar();
  Step(1, 0.02f);
  r.car->horizontal = 0.5f;
  r.rb->SetVelocity({0, 0, -2});  // backwards: the torque is reversed, the meshes are not
  r.car->LateUpdate();
  const float dx = -2 * 1.6f * Time::deltaTime() * Mathf::Rad2Deg;
  const float xr = dx < 0 ? dx + 360 : dx;
  EXPECT_NEAR(r.car->xr, xr, 1e-3f);  // wraps into 0..360 both ways
  for (int i = 0; i < 4; ++i) {
    const Quaternion want = Quaternion::Euler(r.car->xr, i < 2 ? 15.0f : 0.0f, 0);
    // Compared as an angle between rotations, because the same rotation can be written with
    // different Euler angles or quaternion signs.
    EXPECT_LT(Quaternion::Angle(r.wheels[i]->localRotation(), want), 0.1f) << i;
  }
}

// One wheel out of four is not enough for ready(). Gravity is off, so full throttle would be the
// only thing able to move the body.
TEST_F(SmallPhysicsTest, PlayerCarWithoutAllFourWheelsStaysStill) {
  GameObject* go = GameObject::Create("Car");
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  auto* car = go->AddComponent<game::PlayerCar>();
  car->frontLeftWheel = go->transform();
  Step(1, 0.02f);
  EXPECT_FALSE(car->ready());
  car->throttle = 1;
  Step(10, 0.02f);
  EXPECT_EQ(rb->velocity(), Vector3::zero());
}

TEST_F(SmallPhysicsTest, BrakeLightShowsWhileTheStickIsPulledBack) {
  GameObject* go = GameObject::Create("Car");
  auto* car = go->AddComponent<game::PlayerCar>();  // no wheels: it keeps the brake input it is given
  GameObject* lamp = GameObject::Create("BrakeLight");
  lamp->transform()->SetParent(go->transform(), false);
  auto* r = lamp->AddComponent<MeshRenderer>();
  auto* light = lamp->AddComponent<game::BrakeLight1>();
  light->car = car;
  // The light goes on, off and on again to prove it follows the input both ways, and 0.01 shows
  // that any pull above zero lights it.
  for (auto [brake, shown] : {std::pair{0.0f, false}, {0.5f, true}, {1.0f, true}, {0.0f, false}, {0.01f, true}}) {
    car->BrakeInput = brake;
    Step(1, 0.02f);
    EXPECT_EQ(r->enabled(), shown) << brake;
  }
}

// Upward force is spring * compression - damper * vertical speed. At distance 0.6 the compression
// is 0.5, giving 50; closing at 1 adds 10, opening at 2 takes away 20.
TEST_F(SmallPhysicsTest, SimpleRayWheelSpringDamperAndSideGrip) {
  struct Case {
    float distance;
    Vector3 p;  // body velocity at the contact, wheel frame
    Vector3 force;
  };
  // radius 1, travel 0.2, spring 100, damper 10: compression = 1 - d / 1.2.
  const Case cases[] = {
      {1.2f, {0, 0, 0}, {0, 0, 0}},
      {0.6f, {0, 0, 0}, {0, 50, 0}},
      {0.6f, {0, -1, 0}, {0, 60, 0}},  // closing: the damper adds
      {0.6f, {0, 2, 5}, {0, 30, 0}},   // opening; forward speed is free
      {0.9f, {2, 0, 0}, {-2, 25, 0}},  // sliding right: held back
  };
  GameObject* go = GameObject::Create("Wheel");
  auto* w = go->AddComponent<game::RaycastWheelSimple>();
  w->damper = 10;
  EXPECT_NEAR(w->circumference, 2 * Mathf::PI, 1e-5f);
  for (const Case& c : cases) {
    const Vector3 f = w->LocalForce(c.distance, c.p);
    EXPECT_NEAR((f - c.force).magnitude(), 0, 1e-3f) << c.distance << " " << c.p.y;
  }
}

TEST_F(SmallPhysicsTest, FrictionRayWheelRollsWithTheBodyBothWays) {
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
  ground->transform()->SetPosition({0, -0.5f, 0});
  for (float v : {6.0f, -6.0f}) {
    SCOPED_TRACE(v);
    GameObject* car = GameObject::Create("Car");
    auto* rb = car->AddComponent<Rigidbody>();
    rb->SetMass(50);
    // One wheel under the centre cannot balance a body, so rotation is frozen to leave only the
    // rolling to measure.
    rb->SetFreezeRotation(true);
    car->transform()->SetPosition({0, 0.4f, 0});
    GameObject* wg = GameObject::Create("Wheel");
    wg->transform()->SetParent(car->transform(), false);
    auto* w = wg->AddComponent<game::RaycastWheel>();
    w->wheelRadius = 0.3f;
    w->suspensionRange = 0.2f;
    w->suspensionForce = 1000;
    w->suspensionDamp = 200;
    w->forwardFriction = 200;
    w->sidewaysFriction = 200;
    w->forwardSlipForce = w->sidewaysSlipForce = 1000;
    // Time for the spring to settle before the run; the body starts at 0.4, above its resting
    // height.
    Step(100, 0.02f);
    rb->SetVelocity({0, 0, v});
    // The wheel starts at the body's own speed, so there is no slip to brake or push it at the
    // outset.
    w->speed = v;
    Step(25, 0.02f);
    // A free wheel neither drives nor brakes the body (no drag, no other force).
    EXPECT_NEAR(rb->velocity().z, v, 0.1f);
    EXPECT_NEAR(w->speed, v, 0.1f);
    EXPECT_TRUE(w->grounded);
    // A wheel spinning faster than the ground passes drives the body that way.
    w->driven = true;
    const float before = rb->velocity().z;
    w->speed = v * 2;
    Step(1, 0.02f);
    // Multiplying by v makes one check serve both directions: the change in speed must have the
    // same sign as the travel.
    EXPECT_GT((rb->velocity().z - before) * v, 0.0f);
    EXPECT_FLOAT_EQ(w->speed, v * 2);  // the driver's speed is kept
    DestroyImmediate(car);
  }
}

// The force is (left - right) * 5000, so 0.2 against 0.6 gives -2000. A wheel in the air reports a
// travel of 1, so with both up the difference is zero.
TEST_F(SmallPhysicsTest, AntiRollPushesTheAxleLevelAndNothingInTheAir) {
  struct Case {
    float l, r, force;
  };
  const Case cases[] = {{1, 1, 0}, {0.2f, 0.6f, -2000}, {0.7f, 0.2f, 2500}, {1, 0, 5000}};
  GameObject* go = GameObject::Create("Car");
  auto* bar = go->AddComponent<game::AntiRoll>();
  for (const Case& c : cases) EXPECT_NEAR(bar->Force(c.l, c.r), c.force, 1e-2f);
  // Both wheels in the air: the bar does nothing to the body.
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  auto wheel = [&](float x) {
    GameObject* w = GameObject::Create("Wheel");
    w->transform()->SetParent(go->transform(), false);
    w->transform()->SetLocalPosition({x, 0, 0});
    return w->AddComponent<WheelCollider>();
  };
  bar->WheelL = wheel(-1);
  bar->WheelR = wheel(1);
  Step(5, 0.02f);
  // The body was added after the bar and never assigned to it; the bar finds it on its own object.
  EXPECT_EQ(bar->myRigidbody.get(), rb);
  EXPECT_FLOAT_EQ(game::AntiRoll::Travel(*bar->WheelL), 1.0f);
  EXPECT_LT(rb->angularVelocity().magnitude(), 1e-5f);
}

TEST_F(SmallPhysicsTest, SlipperySurfaceLendsItsMaterialWhileTouched) {
  auto ice = std::make_shared<PhysicMaterial>("Ice");
  ice->dynamicFriction = ice->staticFriction = 0;
  GameObject* floor = GameObject::Create("Ice");
  auto* fc = floor->AddComponent<BoxCollider>();
  fc->SetSize({20, 1, 20});
  fc->sharedMaterial = ice;
  floor->transform()->SetPosition({0, -0.5f, 0});
  auto* slip = floor->AddComponent<game::ColliderToFrictionLess>();
  // Holds before any step has run, which is why the floor's material is set before this component
  // is added.
  EXPECT_EQ(slip->pmate, ice);
  // The second round has no material of its own, so the lift-off must restore null rather than
  // leave the ice behind. Both rounds share one floor, so the held count has to return to 0 in
  // between.
  for (bool ownMaterial : {true, false}) {
    SCOPED_TRACE(ownMaterial);
    auto rubber = std::make_shared<PhysicMaterial>("Rubber");
    GameObject* box = GameObject::Create("Box");
    auto* bc = box->AddComponent<BoxCollider>();
    bc->sharedMaterial = ownMaterial ? rubber : nullptr;
    auto* rb = box->AddComponent<Rigidbody>();
    box->transform()->SetPosition({0, 0.6f, 0});
    Step(20, 0.02f);
    EXPECT_EQ(bc->sharedMaterial, ice);
    EXPECT_EQ(slip->Held(), 1);
    // Lifted off: its own material again.
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 5, 0});
    Step(20, 0.02f);
    EXPECT_EQ(bc->sharedMaterial, ownMaterial ? rubber : nullptr);
    EXPECT_EQ(slip->Held(), 0);
    DestroyImmediate(box);
  }
}

// The torque acts about the board's own forward axis. The quarter turn puts that on world +x, so a
// torque wrongly applied about world z would show in the axis checks. Without a body the same push
// goes into Tilt instead, which must stay 0 on the rigid board so the push is not counted twice.
TEST_F(SmallPhysicsTest, SeesawTakesThePushAsATorqueWhenItIsARigidBoard) {
  for (bool rigid : {true, false}) {
    SCOPED_TRACE(rigid);
    GameObject* board = GameObject::Create("sisoita");
    board->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // forward is world +x
    auto* seesaw = board->AddComponent<game::SeesawTorque>();
    Rigidbody* rb = nullptr;
    if (rigid) {
      board->AddComponent<BoxCollider>();
      rb = board->AddComponent<Rigidbody>();
      rb->SetUseGravity(false);
      board->AddComponent<game::AddToruku>();
    }
    Step(1, 0.02f);
    EXPECT_EQ(seesaw->Physical(), rigid);
    seesaw->AddTorque(5);
    Step(1, 0.02f);
    if (rigid) {
      EXPECT_GT(rb->angularVelocity().x, 0.0f);
      EXPECT_NEAR(rb->angularVelocity().y, 0, 1e-4f);
      EXPECT_NEAR(rb->angularVelocity().z, 0, 1e-4f);
      EXPECT_EQ(seesaw->Tilt, 0.0f);
    } else {
      EXPECT_GT(seesaw->Tilt, 0.0f);
    }
    DestroyImmediate(board);
  }
}

}  // namespace
