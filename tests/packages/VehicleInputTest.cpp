// The on-screen stick and a button driving the controller, the engine sound
// following the gears, and steering and wheel poses in the physics step only
// while the car is seen.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UI.h"
#include "packages/touch/TouchButton.h"
#include "packages/touch/TouchControls.h"
#include "packages/touch/TouchStick.h"
#include "packages/vehicle/VehicleAudio.h"
#include "packages/vehicle/VehicleStandardInput.h"
#include "tests/packages/VehicleFixture.h"

namespace vehicle_test {
namespace {

using packages::touch::TouchButton;
using packages::touch::TouchControls;
using packages::touch::TouchStick;
using packages::vehicle::VehicleAudio;
using packages::vehicle::VehicleStandardInput;

TEST_F(VehicleTest, TheStickAndTheHandbrakeButtonDriveTheCar) {
  Screen::SetResolution(1280, 720, false);
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  auto* canvas = GameObject::Create("CF2Canvas")->AddComponent<Canvas>();
  // Builds a touch control of a type chosen by the caller. The pointer argument is never read; its
  // type alone tells the lambda which component to add, so null is passed.
  auto control = [&](const std::string& name, const std::string& controlName, auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(canvas->transform(), false);
    RectTransform::Ensure(go)->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {200, 200, 0});
    go->AddComponent<Image>();
    go->AddComponent<T>()->controlName = controlName;
  };
  control("CF2_MoveJoyStick", "", static_cast<TouchStick*>(nullptr));
  control("CF2_ButtonHandbrake", "Handbrake", static_cast<TouchButton*>(nullptr));
  Ground();
  VehicleController* car = Car("compact");
  auto* input = car->gameObject()->AddComponent<VehicleStandardInput>();
  input->handbrakeButton = "Handbrake";

  // The stick is addressed by the name of its object, while Press below uses the button's
  // controlName. The assert stops the test when no such stick is found.
  ASSERT_TRUE(TouchControls::SetStick("CF2_MoveJoyStick", 0.5f, -0.7f));
  // One frame for the input component to copy the stick to the controller: x becomes steering and
  // y throttle, with the sign kept.
  Step(1, 0.02f);
  EXPECT_FLOAT_EQ(car->steerInput, 0.5f);
  EXPECT_FLOAT_EQ(car->throttleInput, -0.7f);
  EXPECT_EQ(car->handbrakeInput, 0.0f);
  TouchControls::Press("Handbrake");
  Step(1, 0.02f);
  EXPECT_EQ(car->handbrakeInput, 1.0f);
  // Switched off (the driver got out): hands off the wheel, and the stick no longer reaches it.
  input->SetEnabled(false);
  // No step runs between switching off and these checks, so disabling the component must clear the
  // inputs itself.
  EXPECT_EQ(car->steerInput, 0.0f);
  EXPECT_EQ(car->throttleInput, 0.0f);
  EXPECT_EQ(car->handbrakeInput, 0.0f);
  // Moves the stick while the component is off; the frame after it must leave the steering at
  // zero.
  TouchControls::SetStick("CF2_MoveJoyStick", 1, 0);
  Step(1, 0.02f);
  EXPECT_EQ(car->steerInput, 0.0f);
}

TEST_F(VehicleTest, EngineSoundRisesThroughEachGearAndDropsAtTheShift) {
  Ground();
  VehicleController* car = Car("sedan");
  auto* src = car->gameObject()->AddComponent<AudioSource>();
  src->SetClip(AudioClip::Create("engine", 2.0f));
  auto* audio = car->gameObject()->AddComponent<VehicleAudio>();
  audio->engineSource = src;
  Step(1, 0.02f);
  EXPECT_TRUE(src->isPlaying());
  // With no throttle the engine plays at its idle volume; under full throttle, further down, it
  // must reach 1.
  EXPECT_NEAR(src->volume, audio->idleVolume, 1e-4f);
  car->throttleInput = 1;
  int shifts = 0, gear = car->gear();
  float lastPitch = src->pitch;
  RunUntil(30, [&] { return car->gear() >= 3; },
           [&] {
             // Runs after each step, so lastPitch is still the pitch of the step before, in the
             // lower gear. The pitch must fall in the very step where the gear changes.
             if (car->gear() != gear) {
               ++shifts;
               EXPECT_LT(src->pitch, lastPitch) << "at the shift to " << car->gear();
               gear = car->gear();
             }
             EXPECT_GE(src->pitch, audio->minPitch);
             EXPECT_LE(src->pitch, audio->maxPitch);
             lastPitch = src->pitch;
           });
  // From first gear to third is two shifts. The result of RunUntil is not checked, so a car that
  // ran out of time shows up here with fewer.
  EXPECT_EQ(shifts, 2);
  EXPECT_NEAR(src->volume, 1.0f, 1e-4f);
  // Off with the car (a wreck, a parked car): silent.
  audio->SetEnabled(false);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(VehicleTest, SteeringAndWheelPosesInThePhysicsStepOnlyWhileSeen) {
  // A hand-built car: its wheels found under it, the front ones steering.
  Ground();
  GameObject* go = GameObject::Create("Car");
  go->transform()->SetPosition({0, 0.05f, 0});
  // Centred at 0.8 and 0.8 high, the body spans y from 0.4 to 1.2 and stays clear of the ground,
  // so the wheels carry the car.
  go->AddComponent<BoxCollider>()->SetSize({1.6f, 0.8f, 3.6f});
  go->GetComponent<BoxCollider>()->SetCenter({0, 0.8f, 0});
  go->AddComponent<Rigidbody>()->SetMass(1000);
  std::vector<GameObject*> visuals;
  // The front pair comes first, which is why i < 2 means a steering wheel in the loops below.
  for (const Vector3& at : {Vector3{-0.7f, 0.4f, 1.2f}, {0.7f, 0.4f, 1.2f}, {-0.7f, 0.4f, -1.2f}, {0.7f, 0.4f, -1.2f}}) {
    GameObject* w = GameObject::Create("Wheel");
    w->transform()->SetParent(go->transform(), false);
    w->transform()->SetLocalPosition(at);
    w->AddComponent<WheelCollider>()->radius = 0.3f;
    // Made at the top of the scene and not under the car, so a drawn wheel moves only when the
    // controller poses it.
    visuals.push_back(GameObject::Create("WheelMesh"));
  }
  class Seen : public VehicleController {
   public:
    // Can be flipped in mid-run, which lets one car go from seen to unseen and back.
    bool seen = true;
    bool VisualsAllowed() const override { return seen; }
  };
  // Added last, because the controller has to find the wheel colliders that are already under the
  // car; the list is checked straight after.
  auto* car = go->AddComponent<Seen>();
  ASSERT_EQ(car->wheels.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(car->wheels[i].steer, i < 2) << i;
    car->wheels[i].visual = visuals[i]->transform();
  }
  car->steerAndPoseInFixedUpdate = true;
  car->steerInput = 1;
  Seconds(1);
  const float full = car->maxSteerAngle;
  // A second is allowed for the steering to swing to its limit, and half a degree for what is left
  // of the swing.
  EXPECT_NEAR(car->currentSteerAngle(), full, 0.5f);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(car->wheels[i].collider->steerAngle, i < 2 ? full : 0.0f, 0.5f) << i;
    Vector3 p;
    Quaternion q;
    car->wheels[i].collider->GetWorldPose(p, q);
    EXPECT_LT(Vector3::Distance(visuals[i]->transform()->position(), p), 1e-4f) << i;
  }
  // Unseen: the last angle holds and the drawn wheels stay put.
  car->seen = false;
  car->steerInput = -1;
  const Vector3 drawn = visuals[0]->transform()->position();
  // Moves the car five metres away from its drawn wheels. They must not move at all, hence the
  // exact comparison below.
  go->transform()->SetPosition({5, 0.05f, 0});
  Seconds(1);
  EXPECT_NEAR(car->currentSteerAngle(), full, 0.5f);
  EXPECT_NEAR(car->wheels[0].collider->steerAngle, full, 0.5f);
  EXPECT_EQ(visuals[0]->transform()->position(), drawn);
  car->seen = true;
  Seconds(1);
  // The input has been -1 since the car went out of sight, and now it takes effect: the angle
  // swings from full right to full left.
  EXPECT_NEAR(car->currentSteerAngle(), -full, 0.5f);
}

}  // namespace
}  // namespace vehicle_test
