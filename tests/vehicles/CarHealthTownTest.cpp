// The town's parked cars: health, smoke, fire and the wreck; ramming; the
// repair shop and the car manager's repair; lamps and siren; the position guard.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "characters/CharacterHealth.h"
#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "content/Content.h"
#include "content/TownCars.h"
#include "content/TownLayout.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/vehicle/VehicleDamage.h"
#include "tests/support/Support.h"
#include "vehicles/CarAttack.h"
#include "vehicles/CarHealth.h"
#include "vehicles/CarManager.h"
#include "vehicles/CarRepairTrigger.h"
#include "vehicles/CarWaterTrigger.h"
#include "vehicles/EnterVisibleTriggerCar.h"
#include "vehicles/IsMyCar.h"
#include "vehicles/VehicleController.h"
#include "vehicles/SegwayController.h"
#include "vehicles/VehicleTireEffects.h"
#include "visibility/IsRendered.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::CarHealth;

// Seconds per simulated frame. Tests turn a duration into a frame count by dividing by it, so 30 s
// becomes 1500 steps.
constexpr float kStep = 0.02f;

// Runs against the loaded town instead of hand-built objects, so cars are fetched by their scene
// names and bring their real effects, controllers and parking places. The content is registered
// before the scene is loaded by name, and two frames pass before the managers' instances are read.
class CarHealthTownTest : public testing_support::EngineTest {
 protected:
  game::SystemManager* sm = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(2, kStep);
    sm = game::SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    ASSERT_NE(game::CarManager::Instance.get(), nullptr);
  }
  // A wrong name is reported as a failure but does not stop the test, and the caller still
  // receives null. A test that goes on to dereference the result needs its own ASSERT if it is to
  // stop cleanly.
  GameObject* Car(const std::string& name) {
    GameObject* g = engine::GameObject::Find(name);
    EXPECT_NE(g, nullptr) << name;
    return g;
  }
  // A car put on the open main street heading east, settled on its wheels.
  GameObject* OnStreet(const std::string& name, float x) {
    GameObject* g = Car(name);
    // A yaw of 90 turns the car's forward from +z to +x, which is why the driving loops below
    // measure progress by x alone. The 40 steps give it 0.8 s to come to rest on its wheels before
    // a test reads or changes anything.
    g->transform()->SetPositionAndRotation({x, 0.05f, 5}, engine::Quaternion::Euler(0, 90, 0));
    Step(40, kStep);
    return g;
  }
  // An empty handle counts as not playing, so an effect that was never assigned fails a check that
  // expects it to play and passes one that expects silence.
  static bool Playing(const engine::Handle<engine::ParticleSystem>& fx) { return fx && fx->isPlaying(); }
};

TEST_F(CarHealthTownTest, EveryParkingPointWithACarHoldsItAndTheOwnCarsAreListed) {
  const content::TownLayout* layout = content::CurrentTownLayout();
  ASSERT_NE(layout, nullptr);
  int parked = 0, mine = 0;
  for (const auto& p : layout->points) {
    // Points without a car are part of the layout too and are left out of both counts.
    if (p.car.empty()) continue;
    SCOPED_TRACE(p.car);
    ++parked;
    GameObject* car = Car(p.car);
    ASSERT_NE(car, nullptr);
    EXPECT_LT((car->transform()->position() - p.position).magnitude(), 0.5f);
    auto* health = car->GetComponent<CarHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_FLOAT_EQ(health->currentHealth(), p.health);
    EXPECT_EQ(car->GetComponent<game::IsMyCar>() != nullptr, p.mine);
    if (p.mine) {
      // The index advances only on own cars, so MyCars has to list them in the same order as the
      // layout's points. A list that is too short makes at() throw; one that is too long is caught
      // by the size comparison after the loop.
      EXPECT_EQ(game::CarManager::Instance->MyCars.at(static_cast<size_t>(mine++)).get(), car);
    }
  }
  EXPECT_GT(parked, 0);
  EXPECT_EQ(mine, static_cast<int>(game::CarManager::Instance->MyCars.size()));
}

TEST_F(CarHealthTownTest, DamageSmokesThenBurnsThenWrecks) {
  struct Case {
    float share;  // of the maximum health taken
    bool smoke, fire, wrecked;
  };
  // The share is what is taken, the limits are about what is left: 0.7 leaves 30 percent, under a
  // third but over a tenth, so there is smoke and no fire. 0.95 leaves 5 percent, which gives
  // both, and only zero health wrecks the car.
  const Case cases[] = {
      {0.5f, false, false, false},  // above a third
      {0.7f, true, false, false},   // below a third
      {0.95f, true, true, false},   // below a tenth
      {1.0f, true, true, true},
  };
  GameObject* car = Car("SedanCar1");
  auto* health = car->GetComponent<CarHealth>();
  auto* ctl = car->GetComponent<game::VehicleController>();
  auto* attack = car->GetComponent<game::CarAttack>();
  auto* rb = car->GetComponent<engine::Rigidbody>();
  const float max = health->m_MaxHealth;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share);
    // Each row starts from a repaired car, otherwise the damage would add up: 0.5 followed by 0.7
    // would already be a wreck in the second row.
    game::CarManager::Instance->CarRepair(car);
    health->Damage(max * c.share, car->transform()->position(), Vector3::zero());
    EXPECT_FLOAT_EQ(health->currentHealth(), max * (1 - c.share));
    EXPECT_EQ(Playing(health->DamagedSmoke), c.smoke);
    EXPECT_EQ(Playing(health->DamagedFire), c.fire);
    EXPECT_EQ(Playing(health->BrokenFire), c.wrecked);
    EXPECT_EQ(ctl->BrokenFlag, c.wrecked);
    // A wreck must neither drive nor ram, and its body turns kinematic so that it no longer moves
    // under forces. The three switches go together with the broken flag and are undone together by
    // the repair.
    EXPECT_EQ(ctl->enabled(), !c.wrecked);
    EXPECT_EQ(attack->enabled(), !c.wrecked);
    EXPECT_EQ(rb->isKinematic(), c.wrecked);
  }
  // The repair takes it all back and parks the car.
  game::CarManager::Instance->CarRepair(car);
  EXPECT_FLOAT_EQ(health->currentHealth(), max);
  EXPECT_FALSE(Playing(health->DamagedSmoke) || Playing(health->DamagedFire) || Playing(health->BrokenFire));
  EXPECT_FALSE(ctl->BrokenFlag || rb->isKinematic());
  EXPECT_TRUE(ctl->enabled() && attack->enabled());
  // The repair also moves the car to the parking spot found for its name, wherever it stood
  // before.
  EXPECT_EQ(car->transform()->position(), Vector3(288.2f, -0.015f, 4.3f));
}

// Three cars are wrecked at the same moment and differ only in what should keep them visible:
// being one of MyCars, nothing at all, and a repair halfway through the wait.
TEST_F(CarHealthTownTest, AWreckedTownCarIsHiddenAfterAMinuteUnlessItIsOwnOrRepaired) {
  GameObject* own = game::CarManager::Instance->MyCars.at(0).get();
  GameObject* town = Car("KeitoraCar1");
  GameObject* mended = Car("MiniBanCar1");
  for (GameObject* g : {own, town, mended}) {
    auto* h = g->GetComponent<CarHealth>();
    h->Damage(h->m_MaxHealth, g->transform()->position(), Vector3::zero());
  }
  // The wait is split at 30 s so that the repair falls inside the minute. The second part is 30.5
  // s, which brings the total to 60.5 s, just past the moment of hiding. The mended car therefore
  // shows that a repair calls off a hiding already under way.
  Step(static_cast<int>(30 / kStep), kStep);
  game::CarManager::Instance->CarRepair(mended);
  Step(static_cast<int>(30.5f / kStep), kStep);
  EXPECT_TRUE(own->activeSelf());
  EXPECT_FALSE(town->activeSelf());
  EXPECT_TRUE(mended->activeSelf());
}

TEST_F(CarHealthTownTest, ADrivenCarRammingAParkedOneHurtsBoth) {
  // Both cars face east in the same lane, 35 m apart, so the rammer runs into the back of a
  // standing car.
  GameObject* rammer = OnStreet("SedanCar (2)", 40);
  GameObject* target = OnStreet("SedanCar1", 75);
  auto* ctl = rammer->GetComponent<game::VehicleController>();
  auto* mine = rammer->GetComponent<CarHealth>();
  auto* theirs = target->GetComponent<CarHealth>();
  // Stops at the first damage to the target, or after 250 frames, which is 5 s. If the cars never
  // meet, the loop simply ends and the health checks below fail.
  for (int i = 0; i < 250 && theirs->currentHealth() == theirs->m_MaxHealth; ++i) {
    ctl->throttleInput = 1;
    Step(1, kStep);
  }
  // Some more frames let the rest of the collision play out, so the rammer's own impact costs are
  // in before its health is read.
  Step(20, kStep);
  // The impact reports cost the rammer 5 a time; the ram costs the other car
  // the squared closing speed.
  EXPECT_LT(mine->currentHealth(), mine->m_MaxHealth);
  // The number of impacts is not fixed, only the price of each, so the test asks for a whole
  // multiple: a loss of 15 leaves remainder 0, a loss of 12 would leave 2.
  EXPECT_EQ(std::fmod(mine->m_MaxHealth - mine->currentHealth(), game::VehicleController::kDamagePerImpact), 0.0f);
  EXPECT_LT(theirs->currentHealth(), theirs->m_MaxHealth - game::CarAttack::kMinDamage);
}

// Both runs reach the body after the same run-up at full throttle, so what separates them is the
// throttle held at the moment of contact.
TEST_F(CarHealthTownTest, RammingACharacterAtSpeedHurtsItCoastingDoesNot) {
  struct Case {
    float throttle;
    bool hurt;
  };
  for (const Case c : {Case{1.0f, true}, Case{0.05f, false}}) {
    SCOPED_TRACE(c.throttle);
    GameObject* car = OnStreet("SedanCar (2)", 40);
    GameObject* body = sm->m_Character.get();
    auto* cc = body->GetComponent<packages::controller::RigidbodyCharacterController>();
    cc->StopMovement();
    cc->SetPosition({70, 0, 5});
    auto* health = body->GetComponent<game::CharacterHealth>();
    // The first run injures the character, so health is filled up again before the second run
    // takes its reading.
    health->SetCurrentHealth(health->m_MaxHealth);
    Step(2, kStep);
    const float before = health->currentHealth();
    auto* ctl = car->GetComponent<game::VehicleController>();
    // Up to speed first, then the throttle under test until the car has passed the body's place.
    for (int i = 0; i < 400 && car->transform()->position().x < 72; ++i) {
      // Full throttle up to x 62 leaves 8 m in which the throttle under test is already in force
      // when the car meets the body at x 70. A throttle of 0.05 is below the 0.1 that ramming
      // damage has to exceed.
      ctl->throttleInput = car->transform()->position().x < 62 ? 1.0f : c.throttle;
      Step(1, kStep);
    }
    EXPECT_EQ(health->currentHealth() < before, c.hurt);
  }
}

TEST_F(CarHealthTownTest, TheRepairShopChargesTheDamagedCarOnlyWhenItCanBePaid) {
  struct Case {
    int money;
    float damage;
    bool repaired;
  };
  const Case cases[] = {
      {5000, 100, true},   // paid
      {2999, 100, false},  // refused: nothing changes
      {5000, 0, false},    // full health: nothing charged
  };
  auto* shop = engine::FindObjectOfType<game::CarRepairTrigger>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->Price_CarRepair, 3000);
  GameObject* car = game::CarManager::Instance->MyCars.at(0).get();
  auto* health = car->GetComponent<CarHealth>();
  auto* body = car->GetComponent<packages::vehicle::VehicleDamage>();
  game::CharacterStatus* status = sm->m_CharacterStatus.get();
  ASSERT_NE(status, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    game::CarManager::Instance->CarRepair(car);
    // The call adds a difference, so the wanted balance is reached by adding what is missing.
    // After the first row 2000 is left of 5000, and the second row adds 999 to arrive at 2999, one
    // short of the price.
    sm->MoneyAddPay(c.money - status->Money, false);
    if (c.damage > 0) {
      health->Damage(c.damage, car->transform()->position(), Vector3::zero());
      // Dents are counted apart from health, so a paid repair has to clear both and a refused one
      // has to leave both.
      body->Dent(car->transform()->position(), Vector3::forward(), 0.1f);
    }
    // Taken after the damage and before the repair, so a refusal can be shown to have changed
    // nothing.
    const float hurt = health->currentHealth();
    const int dents = body->dents();
    EXPECT_EQ(shop->Repair(car), c.repaired);
    EXPECT_EQ(status->Money, c.repaired ? c.money - 3000 : c.money);
    EXPECT_FLOAT_EQ(health->currentHealth(), c.repaired ? health->m_MaxHealth : hurt);
    EXPECT_EQ(body->dents(), c.repaired ? 0 : dents);
  }
}

TEST_F(CarHealthTownTest, TheRepairShopTakesACarDrivenInOnceInFiveSeconds) {
  auto* shop = engine::FindObjectOfType<game::CarRepairTrigger>();
  GameObject* car = game::CarManager::Instance->MyCars.at(0).get();
  auto* health = car->GetComponent<CarHealth>();
  game::CharacterStatus* status = sm->m_CharacterStatus.get();
  sm->MoneyAddPay(10000 - status->Money, false);
  // Each call damages the car first, since a car at full health is not charged. It then stands 20
  // m away for 10 frames before being put on the shop, so that every call is a new arrival and not
  // a car that never left.
  auto drive_in = [&] {
    health->Damage(50, car->transform()->position(), Vector3::zero());
    car->transform()->SetPosition(shop->transform()->position() + Vector3{20, 0, 0});
    Step(10, kStep);
    car->transform()->SetPosition(shop->transform()->position());
    Step(10, kStep);
  };
  drive_in();
  EXPECT_EQ(status->Money, 7000);
  drive_in();  // within 5 s: ignored
  EXPECT_EQ(status->Money, 7000);
  // 250 frames are 5 s, and the frames spent in the second visit come on top, so the pause since
  // the paid visit is certainly over.
  Step(static_cast<int>(5 / kStep), kStep);
  drive_in();
  EXPECT_EQ(status->Money, 4000);
  // The ignored visit left its 50 damage in place and the third added another 50. One payment
  // mends the whole 100.
  EXPECT_FLOAT_EQ(health->currentHealth(), health->m_MaxHealth);
}

TEST_F(CarHealthTownTest, BrakeAndTailLampsFollowTheController) {
  struct Case {
    float brake, throttle;
    bool braking;
  };
  // Any brake input or a negative throttle counts as braking, and the last row shows that the
  // brake wins over full throttle. With both at zero the car is not braking and shows its tail
  // lamp. The order matters: the last row leaves the brake lamp lit, which the check after the
  // loop relies on.
  const Case cases[] = {{0, 1, false}, {1, 0, true}, {0, -0.5f, true}, {0, 0, false}, {0.2f, 1, true}};
  GameObject* car = OnStreet("Car_SportsCar1", 40);
  auto* ctl = car->GetComponent<game::VehicleController>();
  auto* tyres = car->GetComponent<game::VehicleTireEffects>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.brake << " " << c.throttle);
    ctl->brakeInput = c.brake;
    ctl->throttleInput = c.throttle;
    Step(1, kStep);
    EXPECT_EQ(tyres->BrakeLamp->activeSelf(), c.braking);
    EXPECT_EQ(tyres->TailLamp->activeSelf(), !c.braking);
  }
  // A stopped controller leaves the lamps as they were.
  ctl->SetEnabled(false);
  // With the throttle still at 1, a running controller would now switch back to the tail lamp. The
  // brake lamp staying on shows that the inputs are no longer followed.
  ctl->brakeInput = 0;
  Step(1, kStep);
  EXPECT_TRUE(tyres->BrakeLamp->activeSelf());
}

TEST_F(CarHealthTownTest, TheSirenCyclesItsLampsAndTheHeadLampStaysOnAtNight) {
  GameObject* car = Car("PatoCar(Compact)1");
  auto* tyres = car->GetComponent<game::VehicleTireEffects>();
  ASSERT_EQ(tyres->SirenLength, 2);
  struct Case {
    int sky;
    bool headAfter;
  };
  for (const Case c : {Case{2, false}, Case{5, true}}) {
    SCOPED_TRACE(c.sky);
    // The same call switches the siren on and off, so each pass makes it twice and leaves the
    // siren off for the next one.
    tyres->SireONOFF();
    ASSERT_TRUE(tyres->Siren);
    EXPECT_TRUE(tyres->SirenSound->isPlaying());
    EXPECT_TRUE(tyres->HeadLamp->activeSelf());
    // Counts the frames in which each lamp was lit over 60 steps, or 1.2 s. Both must have had a
    // turn, while the check inside the loop forbids both in the same frame but allows neither.
    int lit[2] = {0, 0};
    for (int i = 0; i < 60; ++i) {
      Step(1, kStep);
      int on = 0;
      for (int k = 0; k < 2; ++k)
        if (tyres->sirenMeshRender[static_cast<size_t>(k)]->enabled()) {
          ++lit[k];
          ++on;
        }
      EXPECT_LE(on, 1);
    }
    EXPECT_GT(lit[0], 0);
    EXPECT_GT(lit[1], 0);
    // Set before the siren is switched off, because that is when the sky decides whether the head
    // lamp goes out with it.
    sm->skyboxID = c.sky;
    tyres->SireONOFF();
    EXPECT_FALSE(tyres->Siren);
    EXPECT_FALSE(tyres->SirenSound->isPlaying());
    EXPECT_FALSE(tyres->SirenLamp[0]->activeSelf());
    EXPECT_EQ(tyres->HeadLamp->activeSelf(), c.headAfter);
  }
  // A car without a siren sounds its horn and stays as it is.
  auto* plain = Car("SedanCar1")->GetComponent<game::VehicleTireEffects>();
  plain->SireONOFF();
  EXPECT_FALSE(plain->Siren);
}

TEST_F(CarHealthTownTest, TheGuardPutsAFallenOrLostCarBack) {
  GameObject* car = OnStreet("KyukyuSyaNew1", 40);
  auto* ctl = car->GetComponent<game::VehicleController>();
  auto* rb = car->GetComponent<engine::Rigidbody>();
  // Far below the street and falling fast. The guard has to keep x and z, lift the car above the
  // ground and take away the fall.
  car->transform()->SetPosition({120, -10.5f, 7});
  rb->SetVelocity({0, -30, 0});
  Step(1, kStep);
  const Vector3 p = car->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 120);
  EXPECT_FLOAT_EQ(p.z, 7);
  EXPECT_GT(p.y, 2.5f);
  // The limit is 1 and not 0, which leaves room for the speed gravity adds within the same step.
  EXPECT_LT(rb->velocity().magnitude(), 1.0f);
  // A valid position is kept; an invalid one goes back to it.
  car->transform()->SetPosition({50, 0.5f, 5});
  // The first call sees a valid position and remembers it. The second finds NaN in x and has only
  // that remembered place to go back to, so the two calls cannot be swapped.
  ctl->BugCheck(1);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  car->transform()->SetPosition({nan, 0.5f, 5});
  ctl->BugCheck(2);
  EXPECT_EQ(car->transform()->position(), Vector3(50, 0.5f, 5));
}

TEST_F(CarHealthTownTest, ImpactReportsCostFiveEach) {
  GameObject* car = Car("SedanCar1");
  auto* health = car->GetComponent<CarHealth>();
  // Dropped on its roof onto the street: the body hits the ground hard.
  car->transform()->SetPositionAndRotation({60, 6, 5}, engine::Quaternion::Euler(0, 90, 180));
  const float before = health->currentHealth();
  // Three seconds cover the drop from 6 m and the bounces after it, each of which may cost another
  // 5.
  Step(150, kStep);
  const float lost = before - health->currentHealth();
  EXPECT_GT(lost, 0.0f);
  EXPECT_EQ(std::fmod(lost, game::VehicleController::kDamagePerImpact), 0.0f);
}

}  // namespace

namespace {

// A trigger box 6 m wide and long and 4 m high. Placed at y 1 it reaches from -1 to 3, so a car at
// street height is inside it.
GameObject* Volume(const std::string& name, const Vector3& at) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetPosition(at);
  auto* box = g->AddComponent<engine::BoxCollider>();
  box->SetSize({6, 4, 6});
  box->SetIsTrigger(true);
  return g;
}

TEST_F(CarHealthTownTest, WaterWrecksACarAndAVolumeAnswersOnlyADrivenCar) {
  Volume("Pond", {150, 1, 5})->AddComponent<game::CarWaterTrigger>();
  GameObject* shown = GameObject::Create("Sign");
  shown->SetActive(false);
  auto* sign = Volume("SignVolume", {100, 1, 5})->AddComponent<game::EnterVisibleTriggerCar>();
  sign->Obj = shown;
  struct Case {
    bool driven;
    bool shownAfter;
  };
  // The undriven pass has to come first. Once the sign is shown nothing here hides it again, so in
  // the other order the undriven car would find it already visible.
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.driven);
    GameObject* car = OnStreet("SedanCar (2)", 80);
    // An enabled controller is what makes a car count as driven for the volume.
    car->GetComponent<game::VehicleController>()->SetEnabled(c.driven);
    car->transform()->SetPosition({100, 0.05f, 5});
    Step(5, kStep);
    EXPECT_EQ(shown->activeSelf(), c.shownAfter);
  }
  GameObject* car = Car("SedanCar (2)");
  // The last pass left the controller enabled, so it is a driven car that lands in the water.
  car->transform()->SetPosition({150, 0.05f, 5});
  Step(5, kStep);
  EXPECT_TRUE(car->GetComponent<CarHealth>()->wrecked());
  EXPECT_TRUE(car->GetComponent<game::VehicleController>()->BrokenFlag);
}

// The ridden pass runs second because it leaves the character as a ragdoll, and each pass has to
// start with him on his feet.
TEST_F(CarHealthTownTest, ACarHittingASegwayThrowsItsRiderDownOnlyWhenSomeoneRides) {
  for (const bool ridden : {false, true}) {
    SCOPED_TRACE(ridden);
    GameObject* car = OnStreet("SedanCar (2)", 40);
    GameObject* segway = GameObject::Create("Segway");
    segway->SetTag("Segway");
    segway->transform()->SetPosition({70, 0.6f, 5});
    segway->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 1.2f, 0.8f});
    segway->AddComponent<engine::Rigidbody>()->SetMass(40);
    auto* ride = segway->AddComponent<game::SegwayController>();
    GameObject* rider = sm->m_Character.get();
    // The character stands far from the lane, so the car can never touch him itself. He can only
    // fall through the segway's link to its rider.
    rider->GetComponent<packages::controller::RigidbodyCharacterController>()->SetPosition({20, 0, 30});
    if (ridden) ride->RidingCharacter = rider;
    auto* ragdoll = rider->GetComponentInChildren<game::RagdollGenerater>();
    ASSERT_NE(ragdoll, nullptr);
    Step(2, kStep);
    ASSERT_FALSE(ragdoll->isRagDoll);
    auto* ctl = car->GetComponent<game::VehicleController>();
    for (int i = 0; i < 400 && car->transform()->position().x < 72; ++i) {
      ctl->throttleInput = 1;
      Step(1, kStep);
    }
    EXPECT_EQ(ragdoll->isRagDoll, ridden);
    // The next frame completes the removal, so the following pass does not put its segway on top
    // of the old one.
    engine::Destroy(segway);
    Step(1, kStep);
  }
}

}  // namespace
