// Riding in the real town beyond the package cars: the held item goes away in
// a car and comes back on getting out, the fire engine's water jet hits people
// in front of it, a simple car is driven with its own steering, and the
// segways at the obstacle course are ridden.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Runner.h"
#include "characters/CarRide.h"
#include "characters/CharacterHealth.h"
#include "characters/DriveOrmVehicle.h"
#include "characters/RagdollGenerater.h"
#include "characters/SegwayRide.h"
#include "content/Content.h"
#include "content/TownFightKit.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/core/Layers.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/Inventory.h"
#include "packages/touch/TouchControls.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "packages/vehicle/VehicleCameraController.h"
#include "packages/vehicle/VehicleTuning.h"
#include "people/CharacterAI.h"
#include "tests/app/ScriptRun.h"
#include "vehicles/CarAttack.h"
#include "vehicles/CarMainController.h"
#include "vehicles/CarRideableObject.h"
#include "vehicles/CarUserControl.h"
#include "places/ImpulseTrigger.h"
#include "vehicles/RideableCar.h"
#include "vehicles/SegwayController.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using packages::touch::TouchControls;

// Tests riding in the real town, mixing script lines such as `act` and `press` with direct looks
// at the components. SetUp loads the town and keeps the system manager in sm; Warp puts the player
// beside a vehicle, and `act` then gets her in and, on a later call, out again. Sticks are pushed
// through TouchControls between script runs, since one runner keeps the town going throughout.
// Cars and trigger volumes that the town lacks are built by the tests themselves.
class RideScriptTest : public testing_support::EngineTest {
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
    // The sticks are static state, not part of the runner. A test that stops early with one pushed
    // would otherwise leave it pushed for the next.
    TouchControls::SetStick("Wheel", 0, 0);
    TouchControls::SetStick("Move", 0, 0);
    runner.reset();
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  std::vector<nlohmann::json> Run(const std::string& script) {
    return testing_support::RunJsonLines(*runner, script, &err);
  }
  // Takes x and z from the point and writes 0.1 for the height, whatever y it has, then gives the
  // body five frames to settle.
  void Warp(const Vector3& at) {
    std::ostringstream s;
    s << "warp " << at.x << " 0.1 " << at.z << "\nframes 5\n";
    Run(s.str());
  }
  // Looked up on each call, so it follows the character the manager holds at that moment.
  GameObject* Body() const { return sm->m_Character.get(); }
  // A townsperson other than the player.
  game::CharacterAI* Npc() const {
    // Skips the played body and also any other body tagged Player. Returns the first match, or
    // null when there is none, which the caller has to check.
    for (auto* ai : engine::FindObjectsOfType<game::CharacterAI>())
      if (ai->gameObject() != Body() && !ai->gameObject()->CompareTag("Player")) return ai;
    return nullptr;
  }
  std::unique_ptr<app::Runner> runner;
  game::SystemManager* sm = nullptr;
  std::string err;
};

TEST_F(RideScriptTest, TheItemInHandIsPutAwayInTheCarAndTakenOutAgainOnGettingOut) {
  auto* inv = Body()->GetComponent<packages::controller::Inventory>();
  ASSERT_NE(inv, nullptr);
  const auto& kind = packages::vehicle::VehicleTuning::Shipped().kinds.at("sedan");
  GameObject* car = packages::vehicle::VehicleBuilder::Build(kind, "HandCar");
  car->transform()->SetPositionAndRotation({40, 0.05f, 5}, engine::Quaternion::Euler(0, 90, 0));
  game::RideableCar::Fit(car, kind.bodySize, kind.bodyCenter);
  Run("frames 30\n");
  // A held item comes back on getting out, empty hands stay empty, and an item lost from the
  // inventory while driving cannot be taken out again.
  const struct {
    const char* name;
    bool held;
    bool dropWhileDriving;
    bool heldAfter;
  } cases[] = {
      {"held", true, false, true},
      {"empty hands", false, false, false},
      {"dropped while driving", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Picked up only when it is missing, so the passes do not add further copies.
    if (!inv->HasItem(content::TownFistType())) inv->PickupItemType(content::TownFistType(), 1);
    // Sets the hand outright in both branches, because the pass before may have ended with the
    // item in it.
    if (c.held)
      ASSERT_TRUE(inv->EquipItem(content::TownFistType()));
    else
      inv->UnequipCurrentItemLocal();
    // Starts each pass on foot, 1.4 m to the right of the car, which faces along x.
    Warp({40, 0, 3.6f});
    Run("act\nframes 5\n");
    ASSERT_TRUE(Body()->GetComponent<game::DriveOrmVehicle>()->IsActive()) << err;
    EXPECT_FALSE(inv->HasEquippedItem()) << "no hand free at the wheel";
    if (c.dropWhileDriving) inv->RemoveItem(content::TownFistType());
    Run("act\nframes 5\n");
    ASSERT_FALSE(Body()->GetComponent<game::DriveOrmVehicle>()->IsActive());
    EXPECT_EQ(inv->HasEquippedItem(), c.heldAfter);
    EXPECT_EQ(inv->GetCurrentItemType(), c.heldAfter ? content::TownFistType() : nullptr);
  }
}

TEST_F(RideScriptTest, TheFireEnginesWaterJetHitsAPersonInFrontAndItsButtonTogglesIt) {
  GameObject* engineCar = GameObject::Find("SyoubouSya1");
  ASSERT_NE(engineCar, nullptr) << "the town's fire engine";
  // The true argument includes inactive objects; without it the jet, which starts switched off,
  // would not be found.
  auto* jet = engineCar->GetComponentInChildren<game::ImpulseTrigger>(true);
  ASSERT_NE(jet, nullptr);
  EXPECT_FALSE(jet->gameObject()->activeSelf()) << "off until its button";
  const Vector3 side = engineCar->transform()->right();
  Warp(engineCar->transform()->position() + side * 2.0f);
  Run("act\nframes 5\n");
  ASSERT_TRUE(Body()->GetComponent<game::DriveOrmVehicle>()->IsActive()) << err;
  ASSERT_TRUE(sm->CF2_WaterJet->activeSelf());

  game::CharacterAI* npc = Npc();
  ASSERT_NE(npc, nullptr);
  GameObject* person = npc->gameObject();
  auto* health = person->GetComponent<game::CharacterHealth>();
  ASSERT_NE(health, nullptr);
  // A point 7.5 units ahead in the engine's own frame, so it is in front whichever way the engine
  // is parked. The person gets the engine's height, not that of the point.
  const Vector3 ahead = engineCar->transform()->TransformPoint({0, 0, 7.5f});
  person->transform()->SetPosition({ahead.x, engineCar->transform()->position().y, ahead.z});
  // Lets the person settle before her health is read, so that the loss measured afterwards falls
  // in the frames with the jet on.
  Run("frames 5\n");
  const float before = health->currentHealth();
  Run("press CF2_WaterJet\nframes 5\n");
  EXPECT_TRUE(jet->gameObject()->activeSelf()) << err;
  EXPECT_EQ(jet->Attacker.get(), Body()) << "the driver is blamed";
  EXPECT_LT(health->currentHealth(), before) << "the jet hurt the person in front";
  Run("press CF2_WaterJet\nframes 2\n");
  EXPECT_FALSE(jet->gameObject()->activeSelf());
  // The third press turns the jet on again before the driver gets out, so finding it off shows
  // that leaving the seat stopped it and not the button.
  Run("press CF2_WaterJet\nframes 2\nact\nframes 2\n");
  ASSERT_FALSE(Body()->GetComponent<game::DriveOrmVehicle>()->IsActive());
  EXPECT_FALSE(jet->gameObject()->activeSelf()) << "off with its driver gone";
  Run("frames 20\nact\nframes 5\n");
  ASSERT_TRUE(Body()->GetComponent<game::DriveOrmVehicle>()->IsActive()) << err;

  // The push itself: who it touches, and what it does without a driver.
  auto* ragdoll = person->GetComponentInChildren<game::RagdollGenerater>();
  ASSERT_NE(ragdoll, nullptr);
  auto* capsule = person->GetComponent<engine::CapsuleCollider>();
  // A copy, because the loop changes the person's tag while the table still points at this text;
  // it also serves to put the tag back afterwards.
  const std::string tag = person->tag();
  const struct {
    const char* name;
    const char* tag;
    bool lying;
    bool hurt;
  } touches[] = {
      {"a townsperson", tag.c_str(), false, true},
      {"already lying", tag.c_str(), true, false},
      {"not a character", "Untagged", false, false},
  };
  for (const auto& t : touches) {
    SCOPED_TRACE(t.name);
    person->SetTag(t.tag);
    ragdoll->isRagDoll = t.lying;
    // Read again for each row, since the first row lowers the health.
    const float h0 = health->currentHealth();
    // The jet object is switched off at this point; the direct call tests the handler alone, with
    // the driver back in her seat.
    jet->OnTriggerEnter(capsule);
    EXPECT_EQ(health->currentHealth() < h0, t.hurt);
  }
  // The last row left the person untagged. Both values are restored, or the volume below would not
  // take her for a standing character.
  ragdoll->isRagDoll = false;
  person->SetTag(tag);

  // A volume with nobody to blame throws the person down instead of hurting her.
  auto* loose = GameObject::Create("LooseJet")->AddComponent<game::ImpulseTrigger>();
  loose->transform()->SetPosition(person->transform()->position() + Vector3{0, 0, -2});
  const float h0 = health->currentHealth();
  // Has to exist before the touch, so that it catches the line logged during the call.
  testing_support::LogCapture log;
  loose->OnTriggerEnter(capsule);
  EXPECT_TRUE(log.Contains("RagdollON" + person->name)) << "thrown as a ragdoll";
  EXPECT_EQ(health->currentHealth(), h0);
  EXPECT_EQ(loose->apos, loose->transform()->position()) << "the blast comes from the volume";
}

TEST_F(RideScriptTest, ASimpleCarIsDrivenWithItsOwnSteeringAndLeftAtTheNearerDoor) {
  const int vehicle = engine::LayerMask::NameToLayer("Vehicle");
  GameObject* car = GameObject::Create("SimpleBus");
  car->SetLayer(vehicle);
  car->AddComponent<engine::BoxCollider>()->SetSize({1.6f, 1.0f, 3.6f});
  auto* body = car->AddComponent<engine::Rigidbody>();
  body->SetMass(200);
  body->drag = 1.0f;
  body->angularDrag = 2.0f;
  auto* push = car->AddComponent<game::CarMainController>();
  push->torque = 4000;  // the box slides on the street: enough push to beat its friction
  car->AddComponent<game::CarUserControl>();
  auto* ride = car->AddComponent<game::CarRideableObject>();
  ride->m_RideObjectType = game::CarRideableObject::RideObjectType::Bus;
  // Makes a child placed relative to the car. The car is moved to the street after this, and the
  // mounts, the seat and the volume go with it.
  auto anchor = [&](const char* name, const Vector3& at) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(car->transform(), false);
    g->transform()->SetLocalPosition(at);
    return g;
  };
  ride->m_RightMount = anchor("RightMount", {1.5f, -0.4f, 0})->transform();
  ride->m_LeftMount = anchor("LeftMount", {-1.5f, -0.4f, 0})->transform();
  ride->m_MountParent = anchor("Seat", {0.3f, 0, 0})->transform();
  GameObject* entry = anchor("EnterVolume", {0, 0, 0});
  entry->SetLayer(vehicle);
  auto* box = entry->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  // Reaches 2.25 m to each side of the car's centre, well past the body's 0.8 m, so a player 1.8 m
  // away at the door is inside it.
  box->SetSize({4.5f, 2, 5});
  // Facing along x, the car has its right side towards smaller z: the right mount lands at z 3.5
  // and the left at z 6.5.
  car->transform()->SetPositionAndRotation({40, 0.55f, 5}, engine::Quaternion::Euler(0, 90, 0));
  Run("frames 10\n");
  EXPECT_FALSE(push->enabled()) << "nobody at the wheel";
  // The nearer mount, the left on a tie.
  EXPECT_EQ(ride->GetClosestMount(ride->m_RightMount->position()), ride->m_RightMount.get());
  // Takes no argument and reports the side chosen by the latest GetClosestMount, so it has to be
  // read after that call.
  EXPECT_TRUE(ride->UseRightMount());
  // The car's centre is 1.5 m from both mounts, which makes this the tie.
  EXPECT_EQ(ride->GetClosestMount(car->transform()->position()), ride->m_LeftMount.get());
  EXPECT_FALSE(ride->UseRightMount());

  auto* carRide = Body()->GetComponent<game::CarRide>();
  ASSERT_NE(carRide, nullptr);
  Warp({40, 0, 3.2f});  // the right-hand side of the eastbound car
  Run("act\nframes 3\n");
  ASSERT_TRUE(carRide->IsActive()) << err;
  EXPECT_EQ(Body()->transform()->parent(), ride->m_MountParent.get());
  EXPECT_TRUE(push->enabled());
  // While riding she hangs under the seat, kinematic and with her capsule off, so the car carries
  // her and the two do not push each other. Getting out has to undo this.
  EXPECT_TRUE(Body()->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_FALSE(Body()->GetComponent<engine::CapsuleCollider>()->enabled());
  auto* vcam = sm->m_VehicleCameracontroller->GetComponent<packages::vehicle::VehicleCameraController>();
  EXPECT_TRUE(vcam->enabled());
  EXPECT_EQ(vcam->target.get(), car->transform());
  EXPECT_TRUE(sm->CF2_WheelControll->activeSelf());
  EXPECT_EQ(carRide->GetDestinationState(1), "Drive.Movement");
  EXPECT_EQ(carRide->GetDestinationState(3), "");

  // The car faces along x, so x alone measures how far it was driven.
  const float x0 = car->transform()->position().x;
  ASSERT_TRUE(TouchControls::SetStick("Wheel", 0, 1));
  Run("frames 60\n");
  // The stick is released and a second passes before she gets out, so the car has time to slow
  // down and the door is not moving away from her.
  TouchControls::SetStick("Wheel", 0, 0);
  EXPECT_GT(car->transform()->position().x, x0 + 2) << "pushed along its forward";
  EXPECT_NEAR(Body()->transform()->position().x, car->transform()->position().x, 1.5f) << "the driver went along";

  Run("frames 30\nact\n");
  ASSERT_FALSE(carRide->IsActive());
  EXPECT_FALSE(push->enabled());
  EXPECT_EQ(Body()->transform()->parent(), nullptr);
  EXPECT_GT(Body()->transform()->up().y, 0.99f) << "upright";
  EXPECT_LT((Body()->transform()->position() - ride->m_RightMount->position()).magnitude(), 0.5f)
      << "out at the nearer door";
  EXPECT_TRUE(Body()->GetComponent<engine::CapsuleCollider>()->enabled());
  EXPECT_FALSE(vcam->enabled());
  EXPECT_TRUE(sm->CF2_MoveJoyStick->activeSelf());
  // Comes straight after the `act` that got her out, with no `frames` line between, and so falls
  // within the short time in which getting in is refused.
  Run("act\n");
  EXPECT_FALSE(carRide->IsActive()) << "within 0.1 s of getting out";
  // Ten frames are about 0.33 s, past the 0.1 s, so the same key works again.
  Run("frames 10\nact\nframes 2\n");
  EXPECT_TRUE(carRide->IsActive()) << "still at its door: in again";
}

TEST_F(RideScriptTest, AVolumeOfAnotherCarLeftDoesNotDisarmTheCarTheBodyIsIn) {
  // The trigger sits on the same object as the rideable part, so the collider alone tells the
  // handler which car it belongs to.
  auto make = [](const char* name) {
    GameObject* g = GameObject::Create(name);
    g->SetLayer(engine::LayerMask::NameToLayer("Vehicle"));
    g->AddComponent<game::CarRideableObject>();
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    return box;
  };
  engine::BoxCollider* a = make("CarA");
  engine::BoxCollider* b = make("CarB");
  auto* ride = Body()->GetComponent<game::CarRide>();
  ride->OnTriggerEnter(a);
  // With two cars parked close together their volumes can overlap. Walking out of one must leave
  // the player able to get into the other.
  ride->OnTriggerExit(b);
  EXPECT_TRUE(ride->m_TriggerEnter) << "B's volume is not the one the body is in";
  EXPECT_EQ(ride->m_CarRideableObject->gameObject(), a->gameObject());
  ride->OnTriggerExit(a);
  EXPECT_FALSE(ride->m_TriggerEnter);
}

TEST_F(RideScriptTest, ATownSegwayAtTheObstacleCourseIsRiddenAndSteppedOff) {
  GameObject* point = GameObject::Find("Segway_0");
  ASSERT_NE(point, nullptr);
  auto* segway = point->GetComponentInChildren<game::SegwayController>(true);
  ASSERT_NE(segway, nullptr);
  auto* ride = Body()->GetComponent<game::SegwayRide>();
  const Vector3 start = segway->transform()->position();
  Warp(start + Vector3{0, 0, -0.6f});
  Run("act\nframes 3\n");
  ASSERT_TRUE(ride->IsActive()) << err;
  EXPECT_EQ(Body()->transform()->parent(), segway->RidePoint.get());
  EXPECT_TRUE(segway->enabled());
  EXPECT_EQ(segway->RidingCharacter.get(), Body());

  ASSERT_TRUE(TouchControls::SetStick("Move", 0, 1));
  Run("frames 60\n");
  TouchControls::SetStick("Move", 0, 0);
  const Vector3 moved = segway->transform()->position() - start;
  // Height is left out, so a drop or a bounce does not pass for rolling.
  EXPECT_GT(Vector3(moved.x, 0, moved.z).magnitude(), 1.0f) << "it rolls on the stick";
  EXPECT_GT(segway->transform()->up().y, 0.95f) << "upright";
  // Parenting alone would not show this: the body has to stay within 0.1 m of the ride point after
  // the segway has moved.
  EXPECT_LT((Body()->transform()->position() - segway->RidePoint->position()).magnitude(), 0.1f) << "she rides on it";

  Run("frames 20\nact\nframes 5\n");
  EXPECT_FALSE(ride->IsActive());
  EXPECT_EQ(Body()->transform()->parent(), nullptr);
  // Stepping off switches the controller off and forgets the rider, the opposite of what getting
  // on did.
  EXPECT_FALSE(segway->enabled());
  EXPECT_EQ(segway->RidingCharacter.get(), nullptr);
  EXPECT_GT(Body()->transform()->up().y, 0.99f);
}

}  // namespace
