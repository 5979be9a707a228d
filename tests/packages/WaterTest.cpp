// Water volumes and the underwater fog on the camera.
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "packages/controller/Dive.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Swim.h"
#include "packages/controller/UnderwaterEffect.h"
#include "packages/controller/Water.h"
#include "tests/packages/ControllerFixture.h"

namespace {

using namespace controller_test;
using packages::controller::Dive;
using packages::controller::EventHandler;
using packages::controller::Swim;
using packages::controller::UnderwaterEffect;
using packages::controller::Water;

// A dive the test can start anywhere and that stays until stopped.
class TestDive : public Dive {
 public:
  bool CanStartAbility() override { return true; }
  bool UpdateMovement() override { return true; }
};

// The pool's box spans -5 to 5 in x and z and 0 to 2 in y, so its top agrees with the fog height
// of 2. The swimmer stands at x = 20, well outside, so a test decides when entry happens, mostly
// by calling the trigger handler itself.
class WaterTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    Ground();
    pool = GameObject::Create("Pool");
    pool->transform()->SetPosition({0, 1, 0});
    auto* box = pool->AddComponent<BoxCollider>();
    box->SetSize({10, 2, 10});
    box->SetIsTrigger(true);
    water = pool->AddComponent<Water>();
    water->FogHeight = 2.0f;
    water->FogDistance = 12.0f;
    auto* splashObject = GameObject::Create("Splash");
    splash = splashObject->AddComponent<ParticleSystem>();
    // Together with the Stop below this leaves the splash silent, so a playing splash in a test
    // comes from the water.
    splash->main.playOnAwake = false;
    splash->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    water->m_EntrySplash = splash;

    controller = Body("Swimmer", {20, 0, 0});
    swim = controller->gameObject()->AddComponent<Swim>();
    other = controller->gameObject()->AddComponent<ProbeAbility>();
    camera = GameObject::Create("Camera");
    fog = camera->AddComponent<UnderwaterEffect>();
    Steps(1);
  }
  Collider* BodyCollider() const { return controller->CapsuleCollider(); }

  GameObject* pool = nullptr;
  Water* water = nullptr;
  ParticleSystem* splash = nullptr;
  RigidbodyCharacterController* controller = nullptr;
  Swim* swim = nullptr;
  ProbeAbility* other = nullptr;
  GameObject* camera = nullptr;
  UnderwaterEffect* fog = nullptr;
};

TEST_F(WaterTest, EntryStopsAbilitiesSwitchesTheControllerOnAndSetsTheFog) {
  // Entry needs a running ability to stop; without this start the two checks on it would prove
  // nothing.
  ASSERT_TRUE(controller->TryStartAbility(other));
  // Switched off first so that finding it enabled afterwards shows the entry did it.
  controller->SetEnabled(false);
  water->OnTriggerEnter(BodyCollider());
  EXPECT_FALSE(other->IsActive());
  EXPECT_EQ(other->stopped, 1);
  EXPECT_TRUE(controller->enabled());
  EXPECT_TRUE(swim->inWater());  // handed the volume at once
  EXPECT_FLOAT_EQ(fog->m_WaterSurfaceHeight, 2.0f);
  EXPECT_FLOAT_EQ(fog->FogEndDistance, 12.0f);
  EXPECT_EQ(UnderwaterEffect::Instance.get(), fog);
}

TEST_F(WaterTest, FastFallSplashesSlowEntryDoesNot) {
  controller->rigidbody()->SetVelocity({0, -1, 0});
  water->OnTriggerEnter(BodyCollider());
  EXPECT_FALSE(splash->isPlaying());
  // Downward speed 1 gives no splash and 3 does, so the limit lies somewhere between; its exact
  // value is not pinned. The second entry needs no exit before it.
  controller->rigidbody()->SetVelocity({0, -3, 0});
  water->OnTriggerEnter(BodyCollider());
  EXPECT_TRUE(splash->isPlaying());
  // The splash object was created apart from the swimmer, who is at x = 20, so equal positions
  // show that it was moved to the body.
  EXPECT_EQ(splash->transform()->position(), controller->transform()->position());
}

TEST_F(WaterTest, SplashOnlyVolumeNeverStartsSwimmingNorMovesTheFog) {
  water->DontSwim = true;
  ASSERT_TRUE(controller->TryStartAbility(other));
  // Faster than the 3 that splashes above, so the splash is expected here even though swimming is
  // off.
  controller->rigidbody()->SetVelocity({0, -5, 0});
  water->OnTriggerEnter(BodyCollider());
  EXPECT_TRUE(splash->isPlaying());
  EXPECT_TRUE(other->IsActive());
  // 0 and 10 are the effect's own starting values. The volume holds 2 and 12, so a value passed on
  // by mistake would show.
  EXPECT_FLOAT_EQ(fog->m_WaterSurfaceHeight, 0.0f);
  EXPECT_FLOAT_EQ(fog->FogEndDistance, 10.0f);
}

TEST_F(WaterTest, BodyWithoutSwimOrTriggerCollidersAreIgnored) {
  // Takes the swimmer out of the scene, leaving the dry body as the one that enters.
  controller->gameObject()->SetActive(false);
  auto* dry = Body("Dry", {-20, 0, 0});
  auto* probe = dry->gameObject()->AddComponent<ProbeAbility>();
  ASSERT_TRUE(dry->TryStartAbility(probe));
  // Fast enough to splash for a swimmer, so the silence below is due to the missing Swim, not to
  // the speed.
  dry->rigidbody()->SetVelocity({0, -5, 0});
  water->OnTriggerEnter(dry->CapsuleCollider());
  EXPECT_TRUE(probe->IsActive());
  EXPECT_FALSE(splash->isPlaying());

  auto* sensor = GameObject::Create("Sensor")->AddComponent<SphereCollider>();
  // This collider is itself a trigger and has no character behind it; entering must leave the fog
  // height at 0.
  sensor->SetIsTrigger(true);
  water->OnTriggerEnter(sensor);
  EXPECT_FLOAT_EQ(fog->m_WaterSurfaceHeight, 0.0f);
}

TEST_F(WaterTest, FallingIntoTheVolumeReachesItThroughThePhysicsCallbacks) {
  // Above the middle of the pool and 4 units over its top, so the fall gathers enough speed to
  // splash. The handler is not called by hand here, so this also covers the collider and trigger
  // setup.
  controller->SetPosition({0, 6, 0});
  Seconds(1.0f);
  EXPECT_TRUE(splash->isPlaying());
  EXPECT_FLOAT_EQ(fog->m_WaterSurfaceHeight, 2.0f);
  EXPECT_TRUE(swim->inWater());
}

TEST_F(WaterTest, UnderwaterFogFollowsTheDiveAndTheCameraHeight) {
  // Read before the effect takes over, to compare with once it ends.
  const Color sceneFog = RenderSettings::fogColor;
  auto* dive = controller->gameObject()->AddComponent<TestDive>();
  // This event tells the effect which character to follow; the check below shows it found that
  // character's dive.
  EventHandler::ExecuteEvent<GameObject*>(camera, "OnCameraAttachCharacter", controller->gameObject());
  EXPECT_EQ(fog->characterDive(), dive);
  // Height and distance are set directly, so this test does not depend on entering the water.
  fog->SetHeight(2.0f);
  fog->SetFogEndDistance(12.0f);
  camera->transform()->SetPosition({0, 1, 0});
  Steps(1);
  EXPECT_FALSE(fog->effectEnabled());  // under the surface, but not diving

  ASSERT_TRUE(controller->TryStartAbility(dive, true));
  // The effect is brought up to date during a step, so each change of dive or camera is followed
  // by one before checking.
  Steps(1);
  EXPECT_TRUE(fog->effectEnabled());
  EXPECT_TRUE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogMode, FogMode::Linear);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 12.0f);
  EXPECT_FLOAT_EQ(RenderSettings::fogColor.b, 0.7f);
  EXPECT_FLOAT_EQ(RenderSettings::fogColor.a, 0.6f);

  // One unit above the surface at 2 while the dive has not been stopped: the camera's height alone
  // must end the effect and bring back the scene's fog colour.
  camera->transform()->SetPosition({0, 3, 0});
  Steps(1);
  EXPECT_FALSE(fog->effectEnabled());
  EXPECT_FALSE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogColor, sceneFog);
}

}  // namespace
