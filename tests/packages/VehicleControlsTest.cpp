// How the controller turns its inputs into wheel torque, the handbrake, the
// impact report and its hooks, dents and their repair, tyre marks and the camera.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "packages/vehicle/VehicleCameraController.h"
#include "packages/vehicle/VehicleDamage.h"
#include "packages/vehicle/VehicleTireEffects.h"
#include "tests/packages/VehicleFixture.h"

namespace vehicle_test {
namespace {

using packages::vehicle::VehicleCameraController;
using packages::vehicle::VehicleDamage;
using packages::vehicle::VehicleTireEffects;

// One row of the torque table: the inputs of a single step and the torques that must follow.
// brakesAll is checked first, so rearHandbrake matters only where brakesAll is false. A wheel that
// neither flag covers must stay under 5% of maxBrakeTorque.
struct TorqueCase {
  const char* what;
  float speed;  // m/s along the car, set just before the step
  float throttle, brake, handbrake;
  bool paused;
  int motor;           // sign of the driven wheels' motor torque
  bool brakesAll;      // every wheel brakes at full brake torque or more
  bool rearHandbrake;  // the rear wheels brake with the handbrake's torque
};

class VehicleTorqueTest : public VehicleTest, public ::testing::WithParamInterface<TorqueCase> {};

TEST_P(VehicleTorqueTest, InputsBecomeWheelTorque) {
  const TorqueCase& tc = GetParam();
  Ground();
  VehicleController* car = Car("compact");  // front wheels drive, rear ones take the handbrake
  // With the assists on, torque is held to the tyres' grip, and the comparison with the full
  // maxBrakeTorque below could fail.
  car->tractionControl = car->antiLockBrakes = false;
  // Set after Car() has let the car settle for a second, so the single step below sees this speed
  // directly. A negative speed rolls the car backward.
  car->rb()->SetVelocity(car->transform()->forward() * tc.speed);
  car->throttleInput = tc.throttle;
  car->brakeInput = tc.brake;
  car->handbrakeInput = tc.handbrake;
  car->paused = tc.paused;
  Steps(1);
  for (const auto& w : car->wheels) {
    SCOPED_TRACE(w.collider->gameObject()->name);
    const float motor = w.collider->motorTorque;
    const int sign = motor > 0 ? 1 : motor < 0 ? -1 : 0;
    // A wheel that is not driven must get exactly no motor torque, whatever the inputs; on this
    // car that is the rear pair.
    EXPECT_EQ(sign, w.drive ? tc.motor : 0);
    const bool held = w.handbrake && tc.rearHandbrake;
    if (tc.brakesAll) {
      EXPECT_GE(w.collider->brakeTorque, car->maxBrakeTorque);
    } else if (held) {
      EXPECT_GE(w.collider->brakeTorque, car->handbrakeTorque);
    } else {
      // Released brakes may keep a little drag, so this is a small bound and not a check for zero.
      // It also covers the front wheels while the handbrake holds the rear ones.
      EXPECT_LT(w.collider->brakeTorque, 0.05f * car->maxBrakeTorque);
    }
  }
}

// Stands above the table that uses it, because objects at namespace scope in one file are
// initialised in the order of their definition.
const float kNaN = std::nanf("");
// The top-speed row starts at 150 / 3.6 + 0.5 = 42.17 m/s, just above 150 km/h (41.67 m/s), so
// full throttle must give no motor torque. The rows with the stick against the motion expect motor
// 0 and full brakes; the same stick from rest drives.
INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleTorqueTest,
    ::testing::Values(TorqueCase{"forward from rest", 0, 1, 0, 0, false, 1, false, false},
                      TorqueCase{"reverse from rest", 0, -1, 0, 0, false, -1, false, false},
                      TorqueCase{"back on the stick while going forward brakes", 10, -1, 0, 0, false, 0, true, false},
                      TorqueCase{"forward on the stick while rolling back brakes", -5, 1, 0, 0, false, 0, true, false},
                      TorqueCase{"the brake pedal with throttle", 5, 1, 1, 0, false, 1, true, false},
                      TorqueCase{"nothing at the top speed", 150 / 3.6f + 0.5f, 1, 0, 0, false, 0, false, false},
                      TorqueCase{"the handbrake holds the rear wheels only", 5, 0, 0, 1, false, 0, false, true},
                      TorqueCase{"paused ignores every input", 5, 1, 1, 1, true, 0, false, false},
                      TorqueCase{"a throttle that is not a number is none", 5, kNaN, 0, 0, false, 0, false, false}),
    [](const auto& info) {
      std::string n = info.param.what;
      // GoogleTest accepts only letters, digits and underscores in these names and needs them
      // unique, so two rows must not differ by punctuation alone. "forward from rest" becomes
      // "forward_from_rest". The cast is needed because isalnum is undefined for negative char
      // values.
      for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

TEST_F(VehicleTest, WheelTorqueStaysWithinTheTyresGrip) {
  Ground();
  VehicleController* car = Car("sports");
  for (bool capped : {true, false}) {
    SCOPED_TRACE(capped);
    car->tractionControl = car->antiLockBrakes = capped;
    // The same car runs both passes, so its speed is put back to 5 m/s before each one.
    car->rb()->SetVelocity(car->transform()->forward() * 5.0f);
    // Throttle and brake are both full, so one step tests the limit on motor torque and the limit
    // on brake torque.
    car->throttleInput = car->brakeInput = 1;
    Steps(1);
    float most = 0;
    for (const auto& w : car->wheels) {
      WheelHit hit;
      // A wheel off the ground carries no load, which would leave no grip to compare with or
      // divide by, so the test stops here.
      ASSERT_TRUE(w.collider->GetGroundHit(hit));
      const auto& f = w.collider->forwardFriction;
      // The largest torque the tyre can pass to the road: load times the weaker friction value
      // times stiffness, at the wheel's radius. With 3000 N, values 1.0 and 0.8, stiffness 1 and
      // radius 0.3 m it is 720 Nm; capped torque may then reach 864, and uncapped braking must
      // pass 1440 on at least one wheel.
      const float grip = hit.force * std::min(f.extremumValue, f.asymptoteValue) * f.stiffness * w.collider->radius;
      // The hit is of this step; the torque was set from the one before: allow for the change.
      if (capped) {
        EXPECT_LE(std::fabs(w.collider->motorTorque), grip * 1.2f);
        EXPECT_LE(w.collider->brakeTorque, grip * 1.2f);
      }
      most = std::max(most, w.collider->brakeTorque / grip);
    }
    if (!capped) {
      EXPECT_GT(most, 2.0f);  // the pedal alone would lock them
    }
  }
}

TEST_F(VehicleTest, HandbrakeLocksTheRearWheelsAndStopsTheCar) {
  Ground();
  VehicleController* car = Car("compact");
  car->throttleInput = 1;
  // The wheels must be turning fast before the handbrake goes on, or a rear rpm near zero would
  // prove nothing.
  ASSERT_TRUE(RunUntil(10, [&] { return car->speed() > 15; }));
  car->throttleInput = 0;
  car->handbrakeInput = 1;
  // 15 steps: time for the rear wheels to lock while the car is still moving, so the front ones
  // keep turning.
  Seconds(0.3f);
  for (const auto& w : car->wheels) {
    SCOPED_TRACE(w.collider->gameObject()->name);
    if (w.handbrake)
      EXPECT_NEAR(w.collider->rpm(), 0.0f, 1.0f);
    else
      EXPECT_GT(w.collider->rpm(), 100.0f);  // the front ones still roll
  }
  // Locked rear tyres slide: marks behind them.
  auto* fx = car->GetComponent<VehicleTireEffects>();
  // Fit may already have put the component on the car, so one is added only when it is absent. The
  // step after this lets it see the slide that is still going on.
  if (!fx) fx = car->gameObject()->AddComponent<VehicleTireEffects>();
  Step(1, 0.02f);
  EXPECT_TRUE(fx->anySkidding());
  EXPECT_FALSE(fx->marks().empty());
  // skidding() runs parallel to car->wheels. Only the handbrake wheels are required to slide; the
  // front ones are left open.
  for (size_t i = 0; i < car->wheels.size(); ++i) {
    if (car->wheels[i].handbrake) {
      EXPECT_TRUE(fx->skidding()[i]) << i;
    }
  }
  ASSERT_TRUE(RunUntil(10, [&] { return std::fabs(car->speed()) < 0.05f; }));
  // An up axis of 0.95 is a tilt of about 18 degrees, so the car must end the slide upright.
  EXPECT_GT(car->transform()->up().y, 0.95f);
  // Rolling freely again, nothing slides.
  car->handbrakeInput = 0;
  // A gentle throttle, since a full one could spin the driven wheels and count as sliding again.
  car->throttleInput = 0.3f;
  Seconds(2);
  EXPECT_FALSE(fx->anySkidding());
}

TEST_F(VehicleTest, AntiRollBarsKeepTheBodyFlatterInATurn) {
  Ground();
  // Body roll in a steady turn at 12 m/s: the car's right axis dips toward the outside.
  auto roll = [&](float antiRoll, float x) {
    VehicleController* car = Car("miniban", {x, 0.05f, 0});
    // Overrides the value the car got from its kind, so it has to come after Car().
    car->antiRoll = antiRoll;
    car->throttleInput = 1;
    EXPECT_TRUE(RunUntil(20, [&] { return car->speed() > 12; }));
    float most = 0;
    for (int i = 0; i < 150; ++i) {
      // Switching the throttle around 12 m/s keeps both runs at nearly the same speed, so the
      // difference in roll comes from the bars.
      car->throttleInput = car->speed() < 12 ? 0.6f : 0.0f;
      car->steerInput = 0.6f;
      Steps(1);
      // The height of the unit right axis is the sine of the roll angle: -0.05 gives about 2.9
      // degrees. The first 51 steps, about a second, are left out while the car swings into the
      // turn.
      if (i > 50) most = std::max(most, std::fabs(std::asin(car->transform()->right().y)) * Mathf::Rad2Deg);
    }
    EXPECT_GT(car->transform()->up().y, 0.9f);
    return most;
  };
  const float with = roll(Kind("miniban").antiRoll, 0);
  // The first car is still in the scene with its last inputs set, so the second one starts 200 m
  // to the side.
  const float without = roll(0, 200);
  // Without bars there must be real roll to reduce, or the ratio below would compare noise. At 3
  // degrees without them, the car with bars must stay under 2.4.
  EXPECT_GT(without, 0.5f);
  EXPECT_LT(with, without * 0.8f) << with << " vs " << without;
}

// Records what the controller reports through its hooks.
class ProbeController : public VehicleController {
 public:
  bool accept = true;
  bool visible = true;
  int reports = 0;
  int summed = 0;

 protected:
  bool FilterContact(const Collision&) override { return accept; }
  bool VisualsAllowed() const override { return visible; }
  void OnImpact() override {
    ++reports;
    // Read before the base method runs, so the sum does not depend on what that does with the
    // count.
    summed += impactCount();
    VehicleController::OnImpact();
  }
};

// Settings for one wall hit and what must be left of it. In the table a report needs all three
// switches on, while the strong impact is recorded whenever the contact is accepted, even unseen
// or with processing off.
struct ImpactCase {
  const char* what;
  bool accept, visible, process;
  bool reported;
  bool strong;  // the strong impact is recorded
};

class VehicleImpactTest : public VehicleTest, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(VehicleImpactTest, AWallHitIsSummedAndReported) {
  const ImpactCase& ic = GetParam();
  Ground();
  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition({0, 1, 12});
  // One metre thick around z = 12, so the near face is at 11.5. It has no Rigidbody and stays put.
  wall->AddComponent<BoxCollider>()->SetSize({10, 2, 1});
  auto* car = Car<ProbeController>("compact");
  // The three switches are set before the car gets its speed, so they are in force at the first
  // touch of the wall.
  car->accept = ic.accept;
  car->visible = ic.visible;
  car->processContacts = ic.process;
  car->rb()->SetVelocity({0, 0, 10});
  Seconds(2);
  // At 10 m/s two seconds would carry the car up to 20 m, so ending short of 12 shows that the
  // wall stopped it. Without this, the cases that expect no report could pass with no hit at all.
  ASSERT_LT(car->transform()->position().z, 12.0f);  // it did hit
  EXPECT_EQ(car->reports > 0, ic.reported);
  if (ic.reported) {
    EXPECT_GE(car->summed, 1);
  }
  EXPECT_EQ(car->impactCount(), 0);  // cleared after each report, never summed otherwise
  // A negative time means that no strong impact has been recorded yet.
  EXPECT_EQ(car->lastStrongImpactTime() >= 0, ic.strong);
  if (ic.strong) {
    EXPECT_GT(car->lastStrongImpactSpeed(), 4.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, VehicleImpactTest,
                         ::testing::Values(ImpactCase{"reported", true, true, true, true, true},
                                           ImpactCase{"filtered", false, true, true, false, false},
                                           ImpactCase{"unseen", true, false, true, false, true},
                                           ImpactCase{"off", true, true, false, false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// A flat grid of vertices, 4 m by 2 m, in the body's side plane.
std::shared_ptr<Mesh> Panel() {
  auto m = std::make_shared<Mesh>("Panel");
  std::vector<Vector3> v;
  // Five rows of nine give 45 vertices half a metre apart, with y from 0 to 2 and z from -2 to 2.
  // One of them, index 2 * 9 + 4 = 22, lies exactly at the hit point (0.9, 1, 0) and takes the
  // full depth.
  for (int y = 0; y <= 4; ++y)
    for (int z = 0; z <= 8; ++z) v.push_back({0.9f, 0.5f * y, -2 + 0.5f * z});
  m->SetVertices(v);
  return m;
}

TEST_F(VehicleTest, DentsNearTheHitAndRepairsToTheMadeShape) {
  GameObject* car = GameObject::Create("Car");
  // Moved and turned on purpose: with the car at the origin, a dent that mixed up world and body
  // space would still look right.
  car->transform()->SetPositionAndRotation({5, 0, 5}, Quaternion::Euler(0, 90, 0));
  GameObject* body = GameObject::Create("Body");
  body->transform()->SetParent(car->transform(), false);
  auto shared = Panel();
  body->AddComponent<MeshFilter>()->SetSharedMesh(shared);
  auto* damage = car->AddComponent<VehicleDamage>();
  Step(1);
  // A copy, not a reference, so it can later show that the shared mesh has not changed.
  const std::vector<Vector3> made = shared->vertices();
  auto* filter = body->GetComponent<MeshFilter>();

  // Hit on the right side at the middle, pushed toward the car's left.
  const Vector3 hit = car->transform()->TransformPoint({0.9f, 1, 0});
  const Vector3 push = car->transform()->TransformDirection({-1, 0, 0});
  damage->Dent(hit, push, 0.1f);
  ASSERT_TRUE(damage->deformed());
  // A reference into the filter's current mesh. The loop after the ten further hits reads the new
  // positions through it, so those hits must go on working in this same mesh.
  const auto& v = filter->sharedMesh()->vertices();
  for (size_t i = 0; i < made.size(); ++i) {
    const float d = Vector3::Distance(made[i], {0.9f, 1, 0});
    if (d >= damage->radius) {
      EXPECT_EQ(v[i], made[i]) << i;
    } else {
      // The push fades linearly from the hit to the radius. With a radius of 1 m, the vertex at
      // the hit moves the full 0.1 to x = 0.8 and one half a metre away moves 0.05 to x = 0.85.
      EXPECT_NEAR(v[i].x, 0.9f - 0.1f * (1 - d / damage->radius), 1e-4f) << i;
      EXPECT_NEAR(v[i].y, made[i].y, 1e-4f);
    }
  }
  EXPECT_EQ(shared->vertices(), made);  // the shared mesh is not touched

  // Hit after hit, never deeper than the cap.
  for (int i = 0; i < 10; ++i) damage->Dent(hit, push, 0.1f);
  for (size_t i = 0; i < made.size(); ++i) EXPECT_LE(Vector3::Distance(v[i], made[i]), damage->maxDepth + 1e-4f);
  // The first hit and the ten repeats all count, including those that the depth cap cuts short.
  EXPECT_EQ(damage->dents(), 11);

  damage->Repair();
  EXPECT_FALSE(damage->deformed());
  // Compared exactly: the vertices must be back at their first values, with no rounding left from
  // the pushes.
  EXPECT_EQ(filter->sharedMesh()->vertices(), made);
  // A hit far away dents nothing.
  damage->Dent(car->transform()->TransformPoint({10, 10, 10}), push, 0.1f);
  EXPECT_FALSE(damage->deformed());
}

TEST_F(VehicleTest, CameraModesFollowTheCar) {
  GameObject* car = GameObject::Create("Car");
  car->transform()->SetPositionAndRotation({10, 0, 20}, Quaternion::Euler(0, 90, 0));  // facing +x
  auto* cam = GameObject::Create("VehicleCamera")->AddComponent<VehicleCameraController>();
  cam->target = car->transform();
  Step(1);
  // Behind (along -x) and above, looking at the car.
  auto behind = [&](float back, float up) { return Vector3{10 - back, up, 20}; };
  // The first frame must already put the camera in its place, without gliding there from where it
  // was created.
  EXPECT_LT(Vector3::Distance(cam->transform()->position(), behind(cam->distance, cam->height)), 1e-3f);
  EXPECT_GT(Vector3::Dot(cam->transform()->forward(), {1, 0, 0}), 0.9f);

  // The smooth follow lags a sudden move, then catches up.
  car->transform()->SetPosition({20, 0, 20});
  Step(1);
  const float lag = Vector3::Distance(cam->transform()->position(), Vector3{20 - cam->distance, cam->height, 20});
  // The car jumped 10 m, so after one step the camera must still be more than a metre behind its
  // place.
  EXPECT_GT(lag, 1.0f);
  RunFor(3);
  EXPECT_LT(Vector3::Distance(cam->transform()->position(), Vector3{20 - cam->distance, cam->height, 20}), 0.05f);

  // The camera starts in SmoothFollow, so the third change has to wrap round to it.
  const VehicleCameraController::Mode order[] = {VehicleCameraController::Mode::Chase,
                                                 VehicleCameraController::Mode::Mounted,
                                                 VehicleCameraController::Mode::SmoothFollow};
  for (auto m : order) {
    cam->NextCameraMode();
    EXPECT_EQ(cam->mode, m);
  }
  cam->SetMode(VehicleCameraController::Mode::Chase);
  car->transform()->SetPosition({40, 0, 20});
  Step(1);  // no lag in the chase view
  EXPECT_LT(Vector3::Distance(cam->transform()->position(), Vector3{40 - cam->chaseDistance, cam->chaseHeight, 20}),
            1e-3f);
  cam->SetMode(VehicleCameraController::Mode::Mounted);
  // Checked without a step in between: SetMode itself has to put the camera on its mount.
  EXPECT_LT(Vector3::Distance(cam->transform()->position(), car->transform()->TransformPoint(cam->mountedOffset)),
            1e-3f);
  EXPECT_GT(Vector3::Dot(cam->transform()->forward(), car->transform()->forward()), 0.999f);
}

}  // namespace
}  // namespace vehicle_test

namespace vehicle_test {
namespace {

TEST_F(VehicleTest, ACloneDrivesItsOwnWheelsFromRest) {
  Ground();
  VehicleController* car = Car("sedan");
  car->steerInput = 1;
  car->throttleInput = 1;
  Seconds(1);
  ASSERT_GT(car->speed(), 1.0f);
  // Copied while the car is moving with full steering and throttle, so any motion state that came
  // along would show in the checks below.
  GameObject* copy = Instantiate(car->gameObject(), Vector3{40, 0.05f, 0}, Quaternion::identity());
  auto* clone = copy->GetComponent<VehicleController>();
  ASSERT_NE(clone, car);
  // Settings come along; the wheels are the clone's own; the motion state starts fresh.
  EXPECT_EQ(clone->maxSpeedForward, car->maxSpeedForward);
  EXPECT_EQ(clone->maxMotorTorque, car->maxMotorTorque);
  ASSERT_EQ(clone->wheels.size(), car->wheels.size());
  for (size_t i = 0; i < clone->wheels.size(); ++i) {
    ASSERT_NE(clone->wheels[i].collider.get(), nullptr);
    // Each wheel entry must point at the collider under the copy. One still pointing at the first
    // car's collider would let the clone drive that car.
    EXPECT_EQ(clone->wheels[i].collider->transform()->parent(), copy->transform()) << i;
    EXPECT_EQ(clone->wheels[i].steer, car->wheels[i].steer);
    EXPECT_EQ(clone->wheels[i].axle, car->wheels[i].axle);
  }
  EXPECT_EQ(clone->currentSteerAngle(), 0.0f);
  // The inputs are cleared on the clone alone, while the first car brakes. Each must then follow
  // its own inputs, first with the clone at rest and then with it driving away.
  clone->throttleInput = clone->steerInput = 0;
  car->throttleInput = 0;
  car->brakeInput = 1;
  Seconds(1);
  EXPECT_LT(clone->rb()->velocity().magnitude(), 0.1f);  // the original's throttle never reached it
  clone->throttleInput = 1;
  Seconds(2);
  EXPECT_GT(clone->speed(), 3.0f);
  EXPECT_LT(std::fabs(car->speed()), 0.1f);
}

}  // namespace
}  // namespace vehicle_test
