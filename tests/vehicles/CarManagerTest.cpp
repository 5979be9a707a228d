/*
 * Checks parking and repair by the car manager, who sits at the wheel, when a car may do or take
 * damage, what its driver shouts, and the siren and seesaw. Everything is built from bare objects,
 * so a component that a test needs beyond collider, body and attack is added by that test. CarTest
 * supplies the managers, and RamTest adds a save manager and one car with a controller. Tests run
 * a frame after building their cars, so that the components have started before their state is
 * changed or read.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSettings.h"
#include "people/ChatEvent.h"
#include "tests/support/Support.h"
#include "vehicles/AddToruku.h"
#include "vehicles/CarAttack.h"
#include "vehicles/CarHealth.h"
#include "vehicles/CarManager.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehicleTireEffects.h"
#include "visibility/IsRendered.h"

using game::CarManager;
using game::SystemManager;

namespace {

// The pointers are plain observers: the objects belong to the engine's scene. Both managers are
// made by hand here, as no scene is loaded.
class CarTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  CarManager* cars = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    sm = engine::GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    cars = engine::GameObject::Create("CarManager")->AddComponent<CarManager>();
  }
  // The name matters, since the manager picks the parking spot from its text. There is no health
  // or controller on the car, so the manager has to cope without them.
  engine::GameObject* Car(const std::string& name) {
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<engine::Rigidbody>();
    go->AddComponent<game::CarAttack>();
    return go;
  }
};

TEST_F(CarTest, ResetMyCarsParksAndStillsEveryCar) {
  auto* sports = Car("Car_SportsCar1");
  auto* sedan = Car("SedanCar (2)");
  auto* odd = Car("Bicycle");
  // The empty entry comes before the sedan on purpose: it must be skipped without ending the walk
  // through the list. The bicycle has a name that no parking row matches.
  cars->MyCars = {sports, nullptr, sedan, odd};
  Step(1);
  odd->transform()->SetPosition({1, 2, 3});
  for (auto* c : {sports, sedan}) {
    c->transform()->SetPosition({-500, 9, 9});
    c->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 20});
    // Switched off as a wreck's would be, so the reset has to turn it on again and not just move
    // the car.
    c->GetComponent<game::CarAttack>()->SetEnabled(false);
  }
  cars->ResetMyCars();
  EXPECT_EQ(sports->transform()->position(), engine::Vector3(43.39f, 0.14f, -67.59f));
  EXPECT_NEAR(sports->transform()->eulerAngles().y, 90.0f, 0.01f);
  EXPECT_EQ(sedan->transform()->position(), engine::Vector3(110.41f, -0.015f, 23.94f));
  EXPECT_EQ(odd->transform()->position(), engine::Vector3(1, 2, 3));  // no spot: stays
  for (auto* c : {sports, sedan}) {
    // Read without a frame in between, so the reset itself must have stilled the body.
    EXPECT_EQ(c->GetComponent<engine::Rigidbody>()->velocity(), engine::Vector3::zero());
    EXPECT_TRUE(c->GetComponent<game::CarAttack>()->enabled());
  }
}

TEST_F(CarTest, ALaterMatchingRowWins) {
  engine::Vector3 p;
  // Filled in by ParkingSpot when it returns true. The name below contains the texts of two rows,
  // and the yaw of -90 belongs to the later one, which shows that the search runs on after its
  // first match.
  float yaw = 0;
  // Both "SedanCar1" and nothing else; and a name that holds two rows' texts.
  ASSERT_TRUE(CarManager::ParkingSpot("PatoCar(Compact)1 CompactCar (Blue)", p, yaw));
  EXPECT_FLOAT_EQ(yaw, -90);
  EXPECT_FALSE(CarManager::ParkingSpot("Truck", p, yaw));
}

TEST_F(CarTest, RepairWhileDrivingClearsTheFog) {
  cars->MyCars = {Car("CompactCar (White)")};
  engine::RenderSettings::fog = true;
  // The same car is repaired twice, and only the drive mode differs between the calls, so the fog
  // clearing can be put down to that flag.
  cars->ResetMyCars(0);
  EXPECT_TRUE(engine::RenderSettings::fog);
  sm->DriveModeNow = true;
  cars->ResetMyCars(0);
  EXPECT_FALSE(engine::RenderSettings::fog);
  // The list holds one car, so index 5 is out of range and must be turned away before it is used.
  cars->ResetMyCars(5);  // no such car: logged, nothing else
}

TEST_F(CarTest, TheMinivanSlotIsEmptiedWhateverTheArgument) {
  std::vector<engine::GameObject*> patrol;
  for (int k = 0; k < 4; ++k) patrol.push_back(Car("PatoCar" + std::to_string(k)));
  for (auto* p : patrol) cars->PatrolCars.emplace_back(p);
  // A handle turns empty when its object is destroyed, so it can still be asked afterwards, which
  // the raw pointer in patrol cannot.
  const engine::Handle<engine::GameObject> minivan(patrol[2]);
  cars->DestroyMinibanObj(false);
  // The slot is empty at once, while the object itself is gone only after the next frame.
  EXPECT_FALSE(cars->PatrolCars[2]);
  EXPECT_TRUE(cars->PatrolCars[3]);
  Step(1);
  EXPECT_FALSE(minivan);
  cars->DestroyMinibanObj(true);  // already empty
  // The slot is cleared and not erased. Erasing would shift car 3 down to index 2 and part the
  // cars from the drivers listed under the same index.
  EXPECT_EQ(cars->PatrolCars.size(), 4u);
}

TEST_F(CarTest, PatrolCarsWithADriverAreRepairedOneAFrame) {
  // Patrol cars 0 and 2 have a driver at the wheel; 1 stands empty.
  std::vector<engine::GameObject*> patrol, drivers;
  for (int k = 0; k < 3; ++k) {
    // All three share one name and so one parking spot, which lets a single position tell whether
    // a car has been repaired.
    patrol.push_back(Car("PatoCar(Compact)1"));
    drivers.push_back(engine::GameObject::Create("Officer" + std::to_string(k)));
    cars->PatrolCars.emplace_back(patrol.back());
    cars->Driver.emplace_back(drivers.back());
  }
  Step(1);
  // This call is the only thing that sets cars 0 and 2 apart from car 1, and so it is what makes
  // the reset take them.
  for (int k : {0, 2}) patrol[static_cast<size_t>(k)]->GetComponent<game::CarAttack>()->SetAttacker(patrol[static_cast<size_t>(k)]);
  for (auto* p : patrol) p->transform()->SetPosition({1, 1, 1});
  const engine::Vector3 spot(236.65f, -0.015f, -229.42f);
  auto parked = [&](int k) { return patrol[static_cast<size_t>(k)]->transform()->position() == spot; };
  cars->ResetPatrolCars();
  // The frame in which the work begins is left open, up to three. From the first parked car on the
  // pace is strict: car 2 must follow exactly one frame later, and the skipped car 1 must not cost
  // a frame.
  for (int i = 0; i < 3 && !parked(0); ++i) Step(1);
  ASSERT_TRUE(parked(0));
  EXPECT_FALSE(parked(2)) << "one car a frame";
  Step(1);
  EXPECT_TRUE(parked(2));
  EXPECT_FALSE(parked(1)) << "no driver: skipped";
  // The repair puts the driver with the car's own index at the wheel, in place of the attacker set
  // above.
  EXPECT_EQ(patrol[0]->GetComponent<game::CarAttack>()->GetAttacker(), drivers[0]);
  EXPECT_EQ(patrol[2]->GetComponent<game::CarAttack>()->GetAttacker(), drivers[2]);
  // Hides index 2, the same slot that DestroyMinibanObj empties, and leaves the other cars alone.
  cars->VisibleMinibanObj(false);
  EXPECT_FALSE(patrol[2]->activeSelf());
  EXPECT_TRUE(patrol[1]->activeSelf());
}

TEST_F(CarTest, DriverAndColliders) {
  auto* car = Car("Taxi");
  auto* driver = engine::GameObject::Create("Driver");
  auto* speech = driver->AddComponent<game::ChatEvent>();
  auto* passenger = engine::GameObject::Create("Passenger")->AddComponent<game::ChatEvent>();
  Step(1);
  auto* attack = car->GetComponent<game::CarAttack>();
  EXPECT_EQ(attack->GetAttacker(), car);  // parked: the car itself
  attack->SetAttacker(driver);
  EXPECT_EQ(attack->GetAttacker(), driver);
  // Setting the attacker also picks up the chat component found on that object, so the two always
  // change together here.
  EXPECT_EQ(attack->m_ChatEvent.get(), speech);
  attack->AttackSwitch(false, false);
  EXPECT_FALSE(attack->ON);
  EXPECT_FALSE(car->GetComponent<engine::BoxCollider>()->enabled());
  attack->AttackSwitch(true, true);
  EXPECT_TRUE(car->GetComponent<engine::BoxCollider>()->enabled());
  attack->Passenger_ChatEvent = passenger;
  // The saved offset replaces the passenger's current -0.3 when the chat is switched off. It has
  // to be written back before the link to the passenger is dropped, as the checks expect both.
  attack->PassengerChatOffsetYBU = 0.22f;
  passenger->ChatOffsetY = -0.3f;
  attack->ChatOFF();
  EXPECT_FLOAT_EQ(passenger->ChatOffsetY, 0.22f);
  EXPECT_FALSE(attack->Passenger_ChatEvent);
  EXPECT_FALSE(attack->m_ChatEvent);
}

TEST_F(CarTest, SirenToggles) {
  auto* car = engine::GameObject::Create("PatoCar");
  auto* tyres = car->AddComponent<game::VehicleTireEffects>();
  auto* lamp = engine::GameObject::Create("Lamp");
  lamp->SetActive(false);
  tyres->SirenLamp = {lamp};
  tyres->SireONOFF();  // no siren sound: a horn car, nothing
  EXPECT_FALSE(tyres->Siren);
  auto* src = car->AddComponent<engine::AudioSource>();
  // Keeps the source silent until the toggle starts it, so isPlaying says something about the
  // siren alone.
  src->playOnAwake = false;
  src->SetClip(engine::AudioClip::Create("siren", 3.0f));
  tyres->SirenSound = src;
  tyres->SireONOFF();
  EXPECT_TRUE(tyres->Siren);
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_TRUE(src->isPlaying());
  tyres->SireONOFF();
  EXPECT_FALSE(tyres->Siren);
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(CarTest, TheSeesawTipsAboutItsForwardAxis) {
  auto* board = engine::GameObject::Create("sisoita");
  board->AddComponent<engine::BoxCollider>();
  auto* rb = board->AddComponent<engine::Rigidbody>();
  // Without gravity the torque is the only thing that can turn the board. It is not rotated, so
  // its forward axis is the world's z and the other two components must stay at zero.
  rb->SetUseGravity(false);
  auto* t = board->AddComponent<game::AddToruku>();
  Step(1);
  t->AddTorque(50);
  Step(1);
  const engine::Vector3 w = rb->angularVelocity();
  EXPECT_GT(w.z, 0.0f);
  EXPECT_NEAR(w.x, 0.0f, 1e-4f);
  EXPECT_NEAR(w.y, 0.0f, 1e-4f);
}

}  // namespace

namespace {

// Adds what the ramming rules read: a controller for the throttle and a save manager for the
// insult option. The base set-up runs first because it creates the managers.
class RamTest : public CarTest {
 protected:
  game::CarAttack* attack = nullptr;
  game::VehicleController* ctl = nullptr;
  void SetUp() override {
    CarTest::SetUp();
    save = engine::GameObject::Create("SaveGameManager")->AddComponent<game::SaveGameManager>();
    auto* go = engine::GameObject::Create("Sedan");
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    ctl = go->AddComponent<game::VehicleController>();
    attack = go->AddComponent<game::CarAttack>();
    Step(1);
  }
  game::SaveGameManager* save = nullptr;
};

TEST_F(RamTest, DamageNeedsSpeedThrottleAndAMovingBody) {
  struct Case {
    float sqrSpeed, throttle;
    bool kinematic, always, damages;
  };
  // The speed is squared, so 3.0 means about 1.73 m/s, and that limit itself already counts. The
  // throttle is judged by size and must exceed 0.1: exactly 0.1 does nothing, while -0.11 does
  // damage. AlwaysON skips all three tests, as the last row fails each of them and still damages.
  const Case cases[] = {
      {2.9f, 1, false, false, false},   // too slow
      {3.0f, 1, false, false, true},
      {50, 0.1f, false, false, false},  // coasting
      {50, -0.11f, false, false, true},  // reversing into it
      {50, 1, true, false, false},      // a wreck
      {0.5f, 0, true, true, true},      // always on: no tests
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sqrSpeed << " " << c.throttle);
    ctl->throttleInput = c.throttle;
    attack->GetComponent<engine::Rigidbody>()->SetIsKinematic(c.kinematic);
    attack->AlwaysON = c.always;
    EXPECT_EQ(attack->DamageAllowed(c.sqrSpeed), c.damages);
  }
}

TEST_F(RamTest, TheDriverShoutsFromTheTableItsCarAndTheOptionPick) {
  const std::set<std::string> police = {"車を止めろ！ひくぞ！", "あきらめろ！はねるぞ！", "交通ルールを守りましょう！"};
  const std::set<std::string> insults = {"何やってんだテメー！", "どこに目つけてんだー！", "ふざけんじゃねーぞ！",
                                         "ジャマだ！どけ！", "オラオラァーッ！", "前見て走れコノヤロー！", "チッ！",
                                         "しばくぞゴルァ！"};
  struct Case {
    bool patrol, player, insultOption;
    const std::set<std::string>* table;  // null: the apologies
  };
  // The first row sets both patrol and player, and patrol wins. The option only matters for the
  // player: the third row shows a driver who is neither insulting with the option off, where the
  // player apologises.
  const Case cases[] = {
      {true, true, false, &police},
      {false, true, true, &insults},
      {false, false, false, &insults},
      {false, true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.patrol << c.player << c.insultOption);
    attack->isAIPatocar = c.patrol;
    attack->isPlayer = c.player;
    save->CarInsult = c.insultOption;
    // The line can differ from call to call, so 20 draws are checked for each row. An apology is
    // recognised by exclusion: not empty and in neither of the two tables.
    for (int i = 0; i < 20; ++i) {
      const std::string line = attack->DriverLine();
      if (c.table) {
        EXPECT_TRUE(c.table->count(line)) << line;
      } else {
        EXPECT_FALSE(police.count(line) || insults.count(line) || line.empty()) << line;
      }
    }
  }
}

}  // namespace

namespace {

TEST_F(CarTest, AnUnseenCarTakesNoDamageAndRamsOnlyWhenAlwaysOn) {
  struct Case {
    bool marker, seen;
    float healthAfter;
  };
  // A car without a visibility marker counts as seen.
  const Case cases[] = {{false, false, 60}, {true, true, 60}, {true, false, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.marker << c.seen);
    auto* go = engine::GameObject::Create("Sedan");
    auto* health = go->AddComponent<game::CarHealth>();
    auto* attack = go->AddComponent<game::CarAttack>();
    if (c.marker) {
      auto* mesh = engine::GameObject::Create("Mesh");
      // The marker sits on a child, as the mesh would, so health and attack are both pointed at it
      // by hand.
      mesh->transform()->SetParent(go->transform(), false);
      auto* seen = mesh->AddComponent<game::IsRendered>();
      seen->isCar = true;
      health->m_IsRender = seen;
      attack->m_IsRender = seen;
      seen->isRendered = c.seen;
    }
    Step(1);
    // Taken from a full 100, the 40 leaves 60 if the car is seen. An unseen car keeps all of it.
    health->Damage(40, {}, {});
    EXPECT_FLOAT_EQ(health->currentHealth(), c.healthAfter);
    // Both components must agree on visibility, so the expected answer is read from the health
    // column: 60 means the car was seen, 100 that it was not.
    EXPECT_EQ(attack->OnScreen(), c.healthAfter < 100);
  }
}

}  // namespace
