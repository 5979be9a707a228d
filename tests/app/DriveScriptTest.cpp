// The headless script puts the player into a car on the real town's main
// street, drives it, shows its speed, takes her out again; an NPC driver is
// pulled out of his car; the car camera takes over while she drives.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Runner.h"
#include "characters/DriveOrmVehicle.h"
#include "characters/CharacterStatus.h"
#include "characters/SegwayRide.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "content/Content.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/touch/TouchControls.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "packages/vehicle/VehicleCameraController.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleTuning.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "tests/app/ScriptRun.h"
#include "vehicles/CarAttack.h"
#include "vehicles/CarHealth.h"
#include "vehicles/CarSitPoint.h"
#include "vehicles/RideableCar.h"
#include "vehicles/SegwayController.h"
#include "vehicles/VehicleTireEffects.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using packages::vehicle::VehicleCameraController;
using packages::vehicle::VehicleController;

// Puts cars on the town's main street, walks the player up to them by script, and checks the
// printed JSON as well as the live objects. SetUp loads the town and keeps its SystemManager, so
// each test begins in a running scene, and Run puts the stderr text in err for the checks that
// follow. The act command both gets her in and gets her out, so its effect depends on whether she
// is riding already. The frames between commands give the volumes, the seats and the camera time
// to follow.
class DriveScriptTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    app::Options opts;
    opts.dt = 1.0f / 30;
    runner = std::make_unique<app::Runner>(opts);
    Run("scene quillworld\nframes 10\n");
    sm = game::SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
  }
  void TearDown() override {
    // The runner goes first, before the base class takes down the engine it steps.
    runner.reset();
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // Runs the lines; returns every JSON line they printed.
  std::vector<nlohmann::json> Run(const std::string& script) {
    return testing_support::RunJsonLines(*runner, script, &err);
  }
  // A car of the kind on the main street's lane (along z = 5), heading east.
  GameObject* Car(const std::string& kindName, const std::string& name, float x) {
    // An unknown kind name throws here instead of giving a default car.
    const auto& kind = packages::vehicle::VehicleTuning::Shipped().kinds.at(kindName);
    GameObject* go = packages::vehicle::VehicleBuilder::Build(kind, name);
    // A yaw of 90 degrees turns the car's forward to +x and its right, the driver's side, to -z.
    // That is why the tests warp to z = 3.6, which is 1.4 metres to the right of the centre at z =
    // 5.
    go->transform()->SetPositionAndRotation({x, 0.05f, 5}, engine::Quaternion::Euler(0, 90, 0));
    game::RideableCar::Fit(go, kind.bodySize, kind.bodyCenter);
    return go;
  }
  GameObject* Body() const { return sm->m_Character.get(); }
  game::DriveOrmVehicle* Drive() const { return Body()->GetComponent<game::DriveOrmVehicle>(); }
  VehicleCameraController* CarCamera() const {
    return sm->m_VehicleCameracontroller->GetComponent<VehicleCameraController>();
  }
  nlohmann::json Dump() {
    // Takes the first line that has a scene key. Without one the result is a null value, which
    // fails the caller's comparison.
    for (auto& j : Run("dump\n"))
      if (j.contains("scene")) return j;
    return {};
  }
  nlohmann::json CarLine(const std::string& name) {
    // The first car with the name wins, so a test has to give its car a name the town does not
    // use. A car that is not listed comes back as null.
    for (auto& j : Run("cars\n"))
      if (j.contains("cars"))
        for (auto& c : j["cars"])
          if (c["name"] == name) return c;
    return {};
  }
  std::unique_ptr<app::Runner> runner;
  game::SystemManager* sm = nullptr;
  std::string err;
};

TEST_F(DriveScriptTest, ThePlayerGetsInDrivesAHundredMetresWithTheSpeedShownAndGetsOut) {
  GameObject* car = Car("sedan", "MySedan", 40);
  // The car gets a second to settle, then the player five frames inside its entry volume, so that
  // act has a car to offer.
  Run("frames 30\nwarp 40 0.1 3.6\nframes 5\n");
  auto before = CarLine("MySedan");
  ASSERT_FALSE(before.is_null());
  EXPECT_TRUE(before["driver"].is_null()) << "a parked car";
  EXPECT_EQ(before["broken"], false);
  EXPECT_LT(before["speed_kmh"].get<float>(), 1.0f);
  // Parked means the controller is off and the body kinematic; getting out must bring the
  // kinematic state back.
  EXPECT_FALSE(car->GetComponent<VehicleController>()->enabled()) << "parked";
  EXPECT_TRUE(car->GetComponent<engine::Rigidbody>()->isKinematic());

  Run("act\nframes 5\n");
  ASSERT_TRUE(Drive()->IsActive()) << err;
  EXPECT_EQ(Dump()["action"], "drive:MySedan");
  EXPECT_EQ(CarLine("MySedan")["driver"], "player");
  auto* seats = car->GetComponent<game::CarSitPoint>();
  EXPECT_EQ(Body()->transform()->parent(), seats->m_SitPosR.get()) << "on the driver's seat";
  EXPECT_TRUE(sm->m_CanvasCarSpeed->activeSelf());
  EXPECT_TRUE(sm->CF2_WheelControll->activeSelf());
  EXPECT_FALSE(sm->CF2_MoveJoyStick->activeSelf());

  const float x0 = car->transform()->position().x;
  // Drives one second at a time until the car is 100 metres on, about x = 140 from a start at 40.
  // The limit of 30 rounds makes a stuck car fail the check below instead of looping for ever.
  for (int i = 0; i < 30 && car->transform()->position().x < x0 + 100; ++i) Run("drive 1 0 1\n");
  ASSERT_TRUE(err.empty()) << err;
  const Vector3 at = car->transform()->position();
  EXPECT_GT(at.x, x0 + 100);
  EXPECT_NEAR(at.z, 5, 3) << "straight down the street";
  EXPECT_NEAR(Body()->transform()->position().x, at.x, 2) << "the driver went with the car";
  // Reads the leading number of the speed text; a text that does not begin with one throws.
  const int shown = std::stoi(sm->m_CanvasCarSpeedText->text);
  EXPECT_GT(shown, 40) << "km/h after 100 m";
  EXPECT_NEAR(CarLine("MySedan")["speed_kmh"].get<float>(), shown, 6);

  // Six seconds of negative drive take the speed off before act gets her out.
  Run("drive -1 0 6\nact\nframes 20\n");
  EXPECT_FALSE(Drive()->IsActive()) << err;
  EXPECT_TRUE(Dump()["action"].is_null());
  EXPECT_EQ(Body()->transform()->parent(), nullptr);
  EXPECT_GT(Body()->transform()->up().y, 0.99f) << "upright";
  // Height is left out of the distance, so being lifted above the car would not count as standing
  // beside it.
  const Vector3 off = Body()->transform()->position() - car->transform()->position();
  EXPECT_GT(Vector3(off.x, 0, off.z).magnitude(), 0.8f) << "beside the car";
  EXPECT_FALSE(sm->m_CanvasCarSpeed->activeSelf());
  EXPECT_TRUE(sm->CF2_MoveJoyStick->activeSelf());
  EXPECT_TRUE(car->GetComponent<engine::Rigidbody>()->isKinematic()) << "a left car stands";
  EXPECT_TRUE(CarLine("MySedan")["driver"].is_null());
  // Still in the car's volume: Action gets her straight back in.
  Run("act\nframes 3\n");
  EXPECT_TRUE(Drive()->IsActive()) << "offered again without walking off";
}

TEST_F(DriveScriptTest, ATownCarOnItsParkingSpotCanBeDrivenAway) {
  // This car comes with the town scene, so the test relies on its name and takes its position from
  // the scene.
  GameObject* car = GameObject::Find("SedanCar1");
  ASSERT_NE(car, nullptr);
  // Step up to its driver's side and press Action.
  const Vector3 at = car->transform()->position();
  // The driver's side follows the car's own right vector, so the warp works whichever way the car
  // is parked. With a yaw of 90 degrees it would be (0, 0, -1), and the player would stand 1.6
  // metres lower in z.
  const Vector3 side = car->transform()->right();
  std::ostringstream warp;
  warp << "warp " << at.x + side.x * 1.6f << " 0.1 " << at.z + side.z * 1.6f << "\nframes 5\nact\nframes 5\n";
  Run(warp.str());
  ASSERT_TRUE(Drive()->IsActive()) << err;
  EXPECT_EQ(Dump()["action"], "drive:SedanCar1");
  EXPECT_EQ(CarLine("SedanCar1")["driver"], "player");
  Run("drive 1 0 3\n");
  EXPECT_GT((car->transform()->position() - at).magnitude(), 3.0f) << "it moved off its spot";
}

TEST_F(DriveScriptTest, TheCarCameraTakesOverWhileDrivingAndItsButtonStepsTheView) {
  GameObject* car = Car("compact", "MyCompact", 40);
  Run("frames 30\nwarp 40 0.1 3.6\nframes 5\n");
  engine::Camera* cam = sm->m_Camera.get();
  // The walking view is a component of the camera itself, the car view one of a separate object.
  // Getting in and out must swap them, so that one is enabled while the other is not.
  auto* follow = cam->GetComponent<packages::controller::CameraController>();
  EXPECT_TRUE(follow->enabled());
  EXPECT_FALSE(CarCamera()->enabled());

  Run("act\nframes 10\n");
  ASSERT_TRUE(Drive()->IsActive()) << err;
  EXPECT_FALSE(follow->enabled());
  EXPECT_TRUE(CarCamera()->enabled());
  EXPECT_EQ(CarCamera()->target.get(), car->transform());
  EXPECT_FLOAT_EQ(cam->fieldOfView, game::DriveOrmVehicle::kDriveFov);
  // In the car's own space forward is +z, so a z below -2 means more than two metres behind it,
  // whatever its heading.
  const Vector3 behind = car->transform()->InverseTransformPoint(cam->transform()->position());
  EXPECT_LT(behind.z, -2) << "the view is behind the car";
  EXPECT_EQ(CarCamera()->mode, VehicleCameraController::Mode::SmoothFollow);
  Run("press CF2_CarCameraChange\nframes 3\n");
  EXPECT_EQ(CarCamera()->mode, VehicleCameraController::Mode::Chase) << err;

  Run("act\nframes 5\n");
  EXPECT_TRUE(follow->enabled());
  EXPECT_FALSE(CarCamera()->enabled());
  EXPECT_NE(cam->fieldOfView, game::DriveOrmVehicle::kDriveFov) << "the walking view's own";
  const Vector3 near = cam->transform()->position() - Body()->transform()->position();
  EXPECT_LT(near.magnitude(), 12) << "the view is back on the player";
}

TEST_F(DriveScriptTest, GettingIntoACarAnNpcDrivesPullsHimOutAndHeRunsOff) {
  GameObject* car = Car("sedan", "TheirSedan", 40);
  game::CharacterAI* npc = nullptr;
  // The loop does not stop at a match, so the last suitable townsperson is used.
  for (auto* ai : engine::FindObjectsOfType<game::CharacterAI>())
    if (ai->gameObject() != Body() && !ai->gameObject()->CompareTag("Player")) npc = ai;
  ASSERT_NE(npc, nullptr) << "a townsperson";
  GameObject* driver = npc->gameObject();
  // The NPC is seated by hand: the parent puts him on the driver's seat and SetAttacker names him
  // as the car's driver. No frame runs before the check that cars reports "ai".
  driver->transform()->SetParent(car->GetComponent<game::CarSitPoint>()->m_SitPosR.get(), false);
  car->GetComponent<game::CarAttack>()->SetAttacker(driver);
  EXPECT_EQ(CarLine("TheirSedan")["driver"], "ai");
  Run("frames 30\nwarp 40 0.1 3.6\nframes 5\nact\nframes 5\n");
  ASSERT_TRUE(Drive()->IsActive()) << err;
  EXPECT_EQ(driver->transform()->parent(), nullptr) << "out of the car";
  EXPECT_EQ(npc->isMoveMode, game::CharacterAI::MoveMode::Runaway);
  // Has to hold before front() is read, which is undefined on an empty list.
  ASSERT_FALSE(npc->m_Attacker.empty());
  EXPECT_EQ(npc->m_Attacker.front().get(), Body()) << "remembers who took his car";
  EXPECT_TRUE(car->GetComponent<game::CarAttack>()->isPlayer);
}

TEST_F(DriveScriptTest, ABrokenCarAndAFarCarCannotBeEnteredAndBadDriveLinesFail) {
  GameObject* car = Car("compact", "Wreck", 40);
  car->GetComponent<VehicleController>()->BrokenFlag = true;
  Run("frames 30\nwarp 40 0.1 3.6\nframes 5\nact\nframes 3\n");
  EXPECT_FALSE(Drive()->IsActive()) << "a wrecked car";
  // The flag is cleared so that only distance can refuse her next: z = 12 is 7 metres from the
  // car's lane.
  car->GetComponent<VehicleController>()->BrokenFlag = false;
  Run("warp 40 0.1 12\nframes 5\nact\nframes 3\n");
  EXPECT_FALSE(Drive()->IsActive()) << "out of the car's reach";
  // Naming the action turns a missing offer into an error that can be checked.
  Run("act drive\n");
  EXPECT_NE(err.find("offered no drive"), std::string::npos) << err;

  // The first line is well formed and fails because nobody is driving. The others name their bad
  // argument in the same situation, so arguments are checked before the driving state.
  const struct {
    const char* line;
    const char* says;
  } bad[] = {
      {"drive 1 0 2", "not driving"},
      {"drive x 0 2", "three numbers"},
      {"drive 1.5 0 2", "-1..1"},
      {"drive 1 -2 2", "-1..1"},
      {"drive 1 0 0", "SECONDS"},
      {"drive 1 0 900", "SECONDS"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.line);
    Run(std::string(c.line) + "\n");
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_NE(err.find("line"), std::string::npos) << err;
  }
}

// The car offered is the newest whose volume the body is still inside; leaving
// one car's volume leaves the other armed.
TEST_F(DriveScriptTest, OverlappingEntryVolumesArmTheCarTheBodyIsStillIn) {
  // The cars stand 20 metres apart and no frame runs, so the entry and exit calls below are the
  // only trigger events in play.
  GameObject* a = Car("compact", "CarA", 40);
  GameObject* b = Car("compact", "CarB", 60);
  auto volume = [](GameObject* car) {
    return car->transform()->Find("CarEnterTrigger")->gameObject()->GetComponent<engine::BoxCollider>();
  };
  game::DriveOrmVehicle* d = Drive();
  d->OnTriggerEnter(volume(a));
  d->OnTriggerEnter(volume(b));
  EXPECT_EQ(d->ArmedCar(), b->GetComponent<VehicleController>());
  d->OnTriggerExit(volume(b));
  EXPECT_EQ(d->ArmedCar(), a->GetComponent<VehicleController>()) << "still in A's volume";
  EXPECT_EQ(d->TriggerCnt, 1);
  d->OnTriggerExit(volume(a));
  // The second exit has no matching entry: the count goes from 1 to 0 and must stay there instead
  // of reaching -1.
  d->OnTriggerExit(volume(a));
  EXPECT_EQ(d->ArmedCar(), nullptr);
  EXPECT_EQ(d->TriggerCnt, 0) << "never below 0";
}

TEST_F(DriveScriptTest, TheDrivingPoseAndTheSeatFollowTheCarAndTheRider) {
  using ST = game::VehicleTireEffects::SeatType;
  // The type alone decides for Truck and Van, whose names match nothing. The rows with a Compact
  // type show the name deciding instead, and MinibanSports shows that Miniban wins over Sports
  // when a name holds both.
  const struct {
    const char* car;
    ST seat;
    const char* state;
  } poses[] = {
      {"Compact1", ST::Compact, "Drive.Movement"},     {"Truck", ST::Keitora, "Drive.drive_keitora"},
      {"Keitora2", ST::Compact, "Drive.drive_keitora"}, {"Van", ST::Miniban, "Drive.drive_kyukyu"},
      {"Sports1", ST::Compact, "Drive.drive_sports"},  {"MinibanSports", ST::Compact, "Drive.drive_kyukyu"},
  };
  game::DriveOrmVehicle* d = Drive();
  for (const auto& c : poses) {
    SCOPED_TRACE(c.car);
    GameObject* car = Car("compact", c.car, 40);
    car->AddComponent<game::VehicleTireEffects>()->seatType = c.seat;
    // The car is assigned directly, without getting in, so only the choice of pose is tested.
    d->m_VehicleController = car->GetComponent<VehicleController>();
    EXPECT_EQ(d->GetDestinationState(0), c.state);
    EXPECT_EQ(d->GetDestinationState(2), "");
    // Cleared before the car is destroyed, so the ability does not keep pointing at it.
    d->m_VehicleController.reset();
    engine::DestroyImmediate(car);
  }

  using H = game::Sit::CharacterHeightTypeID;
  GameObject* car = Car("compact", "SeatCar", 40);
  auto* seats = car->GetComponent<game::CarSitPoint>();
  // Middle1 and Big1 share the standard seat; the other three heights each have a seat of their
  // own.
  const struct {
    H height;
    engine::Transform* seat;
  } riders[] = {{H::Middle1, seats->m_SitPosR.get()},      {H::Middle2, seats->m_SitPosR_Girl.get()},
                {H::Small1, seats->m_SitPosR_Child.get()}, {H::CatButler, seats->m_SitPosR_CatButler.get()},
                {H::Big1, seats->m_SitPosR.get()}};
  Run("frames 30\nwarp 40 0.1 3.6\nframes 5\n");
  for (const auto& c : riders) {
    SCOPED_TRACE(static_cast<int>(c.height));
    // The height is changed while she is on foot, since the seat is checked on boarding. She needs
    // no new warp between riders because she stays in the car's entry volume.
    Body()->GetComponent<game::Sit>()->SetHeight(c.height);
    Run("act\nframes 3\n");
    ASSERT_TRUE(d->IsActive()) << err;
    EXPECT_EQ(Body()->transform()->parent(), c.seat);
    Run("act\nframes 20\n");
    ASSERT_FALSE(d->IsActive());
  }
}

TEST_F(DriveScriptTest, APassengerOnTheCarsOtherSeatGetsOutWithTheDriver) {
  GameObject* car = Car("sedan", "FamilyCar", 40);
  auto* seats = car->GetComponent<game::CarSitPoint>();
  GameObject* anchor = seats->m_SitPosL->gameObject();
  // The test fits the left seat with a SitObject and a position to sit at, so that a townsperson
  // can use it.
  auto* seat = anchor->AddComponent<game::SitObject>();
  GameObject* point = GameObject::Create("SitPosition");
  point->transform()->SetParent(anchor->transform(), false);
  seat->SitPosition = point->transform();
  game::Sit* passenger = nullptr;
  for (auto* ai : engine::FindObjectsOfType<game::CharacterAI>())
    // A townsperson (not a player body nor one of the town's enemies).
    if (ai->gameObject() != Body() && ai->gameObject()->CompareTag("Character 1"))
      if (auto* sit = ai->GetComponent<game::Sit>()) passenger = sit;
  ASSERT_NE(passenger, nullptr);
  Run("frames 30\nwarp 40 0.1 3.6\nframes 5\n");
  // The passenger sits down first, so the check after boarding shows that the driver getting in
  // does not turn him out.
  ASSERT_TRUE(passenger->SitDownOn(seat));
  Run("frames 3\nact\nframes 5\n");
  ASSERT_TRUE(Drive()->IsActive()) << err;
  EXPECT_TRUE(passenger->IsActive()) << "rides along";
  Run("act\nframes 5\n");
  EXPECT_FALSE(Drive()->IsActive());
  EXPECT_FALSE(passenger->IsActive()) << "gets out with the driver";
}

TEST_F(DriveScriptTest, ACarWreckedUnderThePlayerThrowsHerOut) {
  GameObject* car = Car("sedan", "Wrecked", 40);
  auto* health = car->AddComponent<game::CarHealth>();
  health->m_MaxHealth = 100;
  health->SetCurrentHealth(100);
  Run("frames 30\nwarp 40 0.1 3.6\nframes 3\nact\nframes 5\n");
  ASSERT_TRUE(Drive()->IsActive()) << err;
  // 150 damage against 100 health wrecks the car in one blow. No frame runs before the checks, so
  // she must be out by the time Damage returns.
  health->Damage(150, car->transform()->position(), Vector3::zero(), nullptr, car);
  EXPECT_FALSE(Drive()->IsActive());
  EXPECT_EQ(Body()->transform()->parent(), nullptr);
  // Only an NPC driver complains and runs off.
  EXPECT_NE(Body()->GetComponent<game::CharacterAI>()->isMoveMode, game::CharacterAI::MoveMode::Runaway);
  EXPECT_FALSE(Body()->GetComponent<game::CharacterAI>()->RunawayStartFlag);
}

TEST_F(DriveScriptTest, ADefenderNearTheDriverTakesTheFreeSeatAndSpeaksAsThePassenger) {
  struct Case {
    float away;  // metres from the car's side
    bool boards;
  } cases[] = {{3, true}, {8, false}};
  // At 3 metres the defender boards and at 8 he does not; every expectation below follows from
  // that one flag.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    GameObject* car = Car("sedan", "FamilyCar" + std::to_string(static_cast<int>(c.away)), 40);
    GameObject* anchor = car->GetComponent<game::CarSitPoint>()->m_SitPosL->gameObject();
    auto* seat = anchor->AddComponent<game::SitObject>();
    GameObject* point = GameObject::Create("SitPosition");
    point->transform()->SetParent(anchor->transform(), false);
    seat->SitPosition = point->transform();
    game::CharacterAI* defender = nullptr;
    // Someone already sitting is passed over, because the test reads an active Sit as having
    // boarded this car.
    for (auto* ai : engine::FindObjectsOfType<game::CharacterAI>())
      if (ai->gameObject() != Body() && !ai->gameObject()->CompareTag("Player") && ai->GetComponent<game::Sit>() &&
          !ai->GetComponent<game::Sit>()->IsActive())
        defender = ai;
    ASSERT_NE(defender, nullptr);
    Run("frames 30\nwarp 40 0.1 3.6\nframes 5\n");
    Body()->GetComponent<game::CharacterStatus>()->DefenderChara.emplace_back(defender->gameObject());
    Run("frames 3\nact\nframes 5\n");
    ASSERT_TRUE(Drive()->IsActive()) << err;
    // The offset is taken from the car's centre, with one metre added for its half width: 3 metres
    // from the side is 4 from the centre, towards -z.
    defender->transform()->SetPosition(car->transform()->position() + Vector3{0, 0.1f, -c.away - 1});
    defender->DefendHuman = true;
    defender->DefendCharacter = Body();
    defender->DefendReturned = true;
    ASSERT_TRUE(defender->isDefendCharaDrive);
    // Called once by hand with the defending state set above, so the result does not hang on the
    // timing of the AI. Boarding uses up isDefendCharaDrive; staying behind leaves it set.
    defender->Defend();
    auto* attack = car->GetComponent<game::CarAttack>();
    EXPECT_EQ(defender->GetComponent<game::Sit>()->IsActive(), c.boards);
    EXPECT_EQ(attack->Passenger_ChatEvent.get() == defender->GetComponent<game::ChatEvent>(), c.boards);
    EXPECT_EQ(defender->isDefendCharaDrive, !c.boards);
    Run("act\nframes 5\n");
    EXPECT_FALSE(defender->GetComponent<game::Sit>()->IsActive());
    // The player and the townspeople live on into the next case, so the defender list and flag are
    // reset.
    Body()->GetComponent<game::CharacterStatus>()->DefenderChara.clear();
    defender->DefendHuman = false;
  }
}

TEST_F(DriveScriptTest, ThePlayerStepsOnTheSegwayRidesItAndStepsOffNotStraightBackOn) {
  GameObject* segway = GameObject::Create("Segway");
  segway->transform()->SetPosition({40, 0.1f, 5});
  segway->SetLayer(engine::LayerMask::NameToLayer("Vehicle"));
  segway->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* volume = segway->AddComponent<engine::BoxCollider>();
  volume->SetIsTrigger(true);
  // With its centre a metre up, the volume reaches one metre to each side, from z = 4 to 6, and so
  // takes in the player who is warped to z = 5.5.
  volume->SetSize({2, 2, 2});
  volume->SetCenter({0, 1, 0});
  auto* ctl = segway->AddComponent<game::SegwayController>();
  // Starts disabled, as when nobody rides, so the later check proves that stepping on enabled it.
  ctl->SetEnabled(false);
  GameObject* point = GameObject::Create("RidePoint");
  point->transform()->SetParent(segway->transform(), false);
  point->transform()->SetLocalPosition({0, 0.2f, 0});
  ctl->RidePoint = point->transform();
  auto* ride = Body()->GetComponent<game::SegwayRide>();
  ASSERT_NE(ride, nullptr);

  Run("warp 40 0.1 5.5\nframes 10\nact\nframes 3\n");
  ASSERT_TRUE(ride->IsActive()) << err;
  EXPECT_EQ(Body()->transform()->parent(), point->transform());
  EXPECT_EQ(ctl->RidingCharacter.get(), Body());
  EXPECT_TRUE(ctl->enabled());
  EXPECT_TRUE(Body()->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_EQ(ride->GetDestinationState(1), "Segway");

  // The checks follow without further frames, so stepping off has to release the rider and the
  // controller at once.
  Run("act\n");
  EXPECT_FALSE(ride->IsActive());
  EXPECT_EQ(Body()->transform()->parent(), nullptr);
  EXPECT_EQ(ctl->RidingCharacter.get(), nullptr);
  EXPECT_FALSE(ctl->enabled());
  Run("act\n");
  EXPECT_FALSE(ride->IsActive()) << "within 0.1 s of stepping off";
  // Twenty frames are about 0.67 seconds, well past the 0.1 second pause, and she has not left the
  // volume.
  Run("frames 20\nact\nframes 2\n");
  EXPECT_TRUE(ride->IsActive()) << "and later again";
}

TEST_F(DriveScriptTest, TheCarsNameDecidesTheTopSpeedTrophyAndTheWaterJetButton) {
  // Each car is built from the same compact kind, so only the name can make the difference.
  // SportsPatoCar counts as a sports car and PatoCar1 does not.
  const struct {
    const char* name;
    bool sports;
    bool waterJet;
  } cars[] = {
      {"Sports1", true, false},       {"SportsPatoCar", true, false}, {"PatoCar1", false, false},
      {"Sedan2", false, false},       {"Syoubou", false, true},
  };
  Run("frames 10\n");
  for (const auto& c : cars) {
    SCOPED_TRACE(c.name);
    GameObject* car = Car("compact", c.name, 40);
    // Starting from true makes the false rows meaningful: boarding Sedan2 has to clear the flag,
    // not just leave it alone.
    sm->isSportsCar = true;  // left over from an earlier sports car
    Run("frames 30\nwarp 40 0.1 3.6\nframes 5\nact\nframes 3\n");
    ASSERT_TRUE(Drive()->IsActive()) << err;
    EXPECT_EQ(sm->isSportsCar, c.sports);
    EXPECT_EQ(sm->CF2_WaterJet->activeSelf(), c.waterJet);
    Run("act\nframes 20\n");
    ASSERT_FALSE(Drive()->IsActive());
    EXPECT_FALSE(sm->CF2_WaterJet->activeSelf());
    // The next car is built on the same spot, so this one has to be gone first.
    engine::DestroyImmediate(car);
    Run("frames 2\n");
  }
}

}  // namespace
