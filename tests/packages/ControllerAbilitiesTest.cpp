/*
 * Runs the character controller's abilities in small physics scenes and checks what they do to the
 * body: its position, gravity, capsule, parent and animator. A test builds blocks and a body, adds
 * the abilities it needs, steps the simulation and then reads the results. Some abilities are
 * started through TryStartAbility, while swimming begins by itself in water and death comes
 * through an event. The steps before a start matter, since they let the body find its ground,
 * water or trigger first. One test uses no ability and checks the bookkeeping of ignored collider
 * pairs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "packages/controller/Die.h"
#include "packages/controller/Dive.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Fall.h"
#include "packages/controller/Fly.h"
#include "packages/controller/HeightChange.h"
#include "packages/controller/ItemPickup.h"
#include "packages/controller/Jump.h"
#include "packages/controller/LayerManager.h"
#include "packages/controller/Ride.h"
#include "packages/controller/RideableObject.h"
#include "packages/controller/ShortClimb.h"
#include "packages/controller/Swim.h"
#include "tests/packages/ControllerFixture.h"

using namespace controller_test;
using packages::controller::Die;
using packages::controller::Dive;
using packages::controller::EventHandler;
using packages::controller::Fall;
using packages::controller::Fly;
using packages::controller::HeightChange;
using packages::controller::ItemPickup;
using packages::controller::Jump;
using packages::controller::LayerManager;
using packages::controller::Ride;
using packages::controller::RideableObject;
using packages::controller::ShortClimb;
using packages::controller::Swim;

namespace {

// Adds the pool that the swimming, wading and diving tests share.
class ControllerAbilitiesTest : public ControllerTest {
 protected:
  // Water with its surface at y = 0 over a pool floor at y = -6.
  static GameObject* Pool() {
    // Block takes a centre and a size: 1 m thick around y = -6.5 puts the top of the floor at -6,
    // where the water, 6 m high around y = -3, begins.
    Block("PoolFloor", {0, -6.5f, 0}, {40, 1, 40});
    GameObject* water = Block("Water", {0, -3, 0}, {40, 6, 40});
    water->SetLayer(LayerMask::NameToLayer("Water"));
    // A trigger reports contacts without pushing bodies out, so a swimmer can be inside the block.
    water->GetComponent<BoxCollider>()->SetIsTrigger(true);
    return water;
  }
};

TEST_F(ControllerAbilitiesTest, RevertCollisionUndoesEveryIgnoreOfTheCollider) {
  // Cubes of 1 m with centres 2 m apart leave gaps of 1 m, so no pair touches.
  auto* body = Block("Body", {0, 0, 0}, {1, 1, 1})->GetComponent<BoxCollider>();
  auto* chair = Block("Chair", {2, 0, 0}, {1, 1, 1})->GetComponent<BoxCollider>();
  auto* table = Block("Table", {4, 0, 0}, {1, 1, 1})->GetComponent<BoxCollider>();
  auto* wall = Block("Wall", {6, 0, 0}, {1, 1, 1})->GetComponent<BoxCollider>();
  LayerManager::IgnoreCollision(body, chair);
  // The body comes second here and first in the line above, yet both pairs are counted for it
  // below: the order of the arguments must not matter.
  LayerManager::IgnoreCollision(table, body);
  // The chair is now in two pairs. Reverting the body has to undo one of them and leave this one
  // alone.
  LayerManager::IgnoreCollision(chair, wall);
  EXPECT_TRUE(Physics::GetIgnoreCollision(body, chair));
  EXPECT_EQ(LayerManager::IgnoredWith(body).size(), 2u);
  LayerManager::RevertCollision(body);
  EXPECT_FALSE(Physics::GetIgnoreCollision(body, chair));
  EXPECT_FALSE(Physics::GetIgnoreCollision(body, table));
  EXPECT_TRUE(Physics::GetIgnoreCollision(chair, wall)) << "other pairs stay";
  EXPECT_TRUE(LayerManager::IgnoredWith(body).empty());
}

TEST_F(ControllerAbilitiesTest, MoveToTargetWalksThereAndStopCancelsIt) {
  Ground();
  auto* c = Body("Body", {0, 0, 0});
  auto* a = c->gameObject()->AddComponent<ProbeAbility>();
  Steps(3);
  ASSERT_TRUE(c->TryStartAbility(a));
  // The callbacks hold this counter by reference and count arrivals, so a second call for the same
  // walk would show as well.
  int arrived = 0;
  const Quaternion facing = Quaternion::Euler(0, -90, 0);
  // The target is about 2.24 m away (2 along x, 1 along z). The body is still on its way after 0.5
  // s and must be there, turned to the wanted facing, by 2.5 s.
  a->MoveToTarget({2, 0, 1}, facing, 1.5f, [&] { ++arrived; });
  Seconds(0.5f);
  EXPECT_EQ(arrived, 0);
  EXPECT_TRUE(a->isMovingToTarget());
  Seconds(2.0f);
  EXPECT_EQ(arrived, 1);
  EXPECT_LT(Horizontal(c->transform()->position(), {2, 0, 1}), 0.06f);
  EXPECT_LT(Quaternion::Angle(c->transform()->rotation(), facing), 2.0f);

  // About 5 m from where the body now stands, so after 0.3 s it is still walking when the ability
  // is stopped.
  a->MoveToTarget({-3, 0, 0}, Quaternion::identity(), 1.0f, [&] { ++arrived; });
  Seconds(0.3f);
  a->StopAbility();
  EXPECT_FALSE(a->isMovingToTarget());
  const Vector3 stoppedAt = c->transform()->position();
  // Longer than the whole first walk was given, so a callback left behind would have had time to
  // fire. The 0.2 m below allows for coasting to a halt.
  Seconds(3.0f);
  EXPECT_EQ(arrived, 1) << "a stopped ability never arrives";
  EXPECT_LT(Horizontal(c->transform()->position(), stoppedAt), 0.2f);
}

TEST_F(ControllerAbilitiesTest, SwimsAtItsDepthAndStopsOutOfTheWater) {
  GameObject* water = Pool();
  // Starts in the water, well below the swimming depth and above the floor at -6. Nothing calls
  // TryStartAbility here: Swim has to start by itself.
  auto* c = Body("Swimmer", {0, -2.5f, 0});
  auto* swim = c->gameObject()->AddComponent<Swim>();
  Seconds(1.5f);
  ASSERT_TRUE(swim->IsActive());
  EXPECT_FALSE(c->rigidbody()->useGravity());
  // The surface is at y = 0, so a depth of m_SwimDepth is a height of minus that value.
  EXPECT_NEAR(c->transform()->position().y, -swim->m_SwimDepth, 0.05f) << "floats up to its depth";
  c->Move(0, 1, Quaternion::identity());
  Seconds(1.0f);
  EXPECT_GT(c->transform()->position().z, 1.5f);
  EXPECT_NEAR(c->transform()->position().y, -swim->m_SwimDepth, 0.05f);

  // The water vanishes around the swimmer. The swim has to notice within two steps and give
  // gravity back, or the body would hang in the air.
  water->SetActive(false);
  Steps(2);
  EXPECT_FALSE(swim->IsActive());
  EXPECT_TRUE(c->rigidbody()->useGravity());
}

// The water test skips probing while a dry body is far from any water: it
// must still see the water the step the body reaches it, at any pace, and
// water brought to a body standing still.
TEST_F(ControllerAbilitiesTest, InWaterTheStepTheBodyReachesTheWater) {
  GameObject* water = Pool();  // x from -20 to 20, surface at y = 0
  auto* c = Body("Wader", {40, -1, 0});
  // Kinematic, so gravity does not move the body and its place is just what the test sets.
  c->rigidbody()->SetIsKinematic(true);
  auto* swim = c->gameObject()->AddComponent<Swim>();
  swim->SetEnabled(false);  // asked directly, never started
  Steps(1);
  const struct {
    float stride;  // metres moved between asks
  } paces[] = {{0.05f}, {0.7f}, {3.9f}, {6.0f}};
  for (const auto& pace : paces) {
    float x = 40.0f;
    c->transform()->SetPosition({x, -1, 0});
    Steps(1);
    ASSERT_FALSE(swim->inWater()) << "stride " << pace.stride;
    // With a stride of 6 the body is asked at 40, 34, 28 and 22, all dry, then at 16, which is
    // wet; the loop ends at 10. A stride of 3.9 goes from 20.5 straight to 16.6.
    for (; x > 10.0f; x -= pace.stride) {
      // No step runs between the move and the question, so no trigger message can have arrived:
      // inWater has to find the water itself.
      c->transform()->SetPosition({x, -1, 0});
      // The probe is a 0.1 m sphere at the feet: in the water from x < 20.1.
      if (std::abs(x - 20.1f) < 0.02f) continue;
      EXPECT_EQ(swim->inWater(), x < 20.1f) << "stride " << pace.stride << " at x " << x;
    }
    // Makes the ability forget the water before the next pace puts the body back at x = 40, where
    // it is expected to be dry.
    swim->RemoveWater(water->GetComponent<BoxCollider>());
  }

  // Dry and still beside the pool; the pool comes to the body.
  c->transform()->SetPosition({30, -1, 0});
  ASSERT_FALSE(swim->inWater());
  // Centred on x = 15 and 40 m wide, the water now reaches from -5 to 35 and covers the body at
  // 30.
  water->transform()->SetPosition({15, -3, 0});
  Steps(2);
  EXPECT_TRUE(swim->inWater()) << "the water that moved in reports through its trigger";
}

TEST_F(ControllerAbilitiesTest, DiveGoesUnderWithAShortCapsuleAndTheSwimReturns) {
  Pool();
  auto* c = Body("Diver", {0, -1.2f, 0});
  auto* dive = c->gameObject()->AddComponent<Dive>();
  auto* swim = c->gameObject()->AddComponent<Swim>();
  // Time for the swim to start by itself, so that the dive has something to take over from.
  Seconds(0.5f);
  ASSERT_TRUE(swim->IsActive());
  ASSERT_TRUE(c->TryStartAbility(dive));
  EXPECT_FALSE(swim->IsActive()) << "the dive takes over";
  EXPECT_FLOAT_EQ(c->CapsuleCollider()->height(), dive->m_ColliderHeight);
  // The look rotation passed with the input steers the dive: forward input with a downward pitch
  // leads down.
  c->Move(0, 1, Quaternion::Euler(45, 0, 0));  // looking down
  Seconds(1.0f);
  EXPECT_LT(c->transform()->position().y, -2.0f);
  // Looking up brings it back to the swimming height, where the dive ends.
  c->Move(0, 1, Quaternion::Euler(-60, 0, 0));
  Seconds(3.0f);
  EXPECT_FALSE(dive->IsActive());
  // The end of the dive must restore the standing height of 1.8, and the swim resumes without
  // being asked to.
  EXPECT_FLOAT_EQ(c->CapsuleCollider()->height(), 1.8f);
  EXPECT_TRUE(swim->IsActive());
}

TEST_F(ControllerAbilitiesTest, FlightHoversRisesOnJumpAndBlocksJumping) {
  Ground();
  auto* c = Body("Flyer", {0, 0, 0});
  auto* fly = c->gameObject()->AddComponent<Fly>();
  auto* jump = c->gameObject()->AddComponent<Jump>();
  auto* fall = c->gameObject()->AddComponent<Fall>();
  // Adding the component is enough for the controller to know its Fly ability.
  EXPECT_EQ(c->m_Fly.get(), fly);
  Steps(3);
  ASSERT_TRUE(c->TryStartAbility(fly));
  EXPECT_FALSE(c->rigidbody()->useGravity());
  // Stays in force until JumpOFF: each step lifts the body by m_RiseStep, which makes 20 rises in
  // the 20 steps below.
  fly->Jump();
  Steps(20);
  EXPECT_NEAR(c->transform()->position().y, 20 * fly->m_RiseStep, 0.03f);
  fly->JumpOFF();
  Steps(20);
  EXPECT_NEAR(c->transform()->position().y, 20 * fly->m_RiseStep, 0.03f) << "hovers";
  EXPECT_FALSE(c->grounded());
  EXPECT_FALSE(fall->IsActive());
  // The running flight is asked whether another ability may start beside it. It refuses the jump
  // but would allow the fall, which all the same did not start while hovering.
  EXPECT_FALSE(fly->CanStartAbility(jump));
  EXPECT_TRUE(fly->CanStartAbility(fall));
  c->TryStopAbility(fly);
  EXPECT_TRUE(c->rigidbody()->useGravity());
  EXPECT_FALSE(fly->JumpON);
  // With gravity back on, the body has to drop to the ground within the second.
  Seconds(1.0f);
  EXPECT_NEAR(c->transform()->position().y, 0.0f, 0.06f);
}

TEST_F(ControllerAbilitiesTest, DeathStopsEverythingUntilTheRespawn) {
  Ground();
  auto* c = Body("Victim", {0, 0, 0});
  auto* other = c->gameObject()->AddComponent<ProbeAbility>();
  // Concurrent and unwilling to stop: an ability that an ordinary stop would leave running, so
  // death has to force it.
  other->concurrent = true;
  other->canStop = false;
  auto* die = c->gameObject()->AddComponent<Die>();
  // Without the ragdoll, death is played as an animator state, the one checked below.
  die->m_RagdollDeath = false;
  Steps(2);
  ASSERT_TRUE(c->TryStartAbility(other));
  // The argument types are spelled out because a bare nullptr would be deduced as its own type and
  // not as GameObject*.
  EventHandler::ExecuteEvent<Vector3, Vector3, GameObject*>(c->gameObject(), "OnDeathDetails", Vector3(0, 0, 5),
                                                            Vector3(0, 1, 0), nullptr);
  EXPECT_TRUE(die->IsActive());
  EXPECT_FALSE(other->IsActive()) << "stopped, forced";
  EXPECT_EQ(die->GetDestinationState(0), "Die.Die");
  EXPECT_FALSE(c->TryStopAbility(die)) << "the dead stay dead";
  EXPECT_FALSE(die->CanUseIK(1));
  // An ordinary stop was refused above; the respawn event is what ends the death.
  EventHandler::ExecuteEvent(c->gameObject(), "OnRespawn");
  EXPECT_FALSE(die->IsActive());
  EventHandler::ExecuteEvent<Vector3, Vector3, GameObject*>(c->gameObject(), "OnDeathDetails", Vector3::zero(),
                                                            Vector3::zero(), nullptr);
  EXPECT_TRUE(die->IsActive()) << "listening again after the respawn";
}

TEST_F(ControllerAbilitiesTest, RagdollDeathHandsTheBodyToItsBonesUntilTheyLieStill) {
  Ground();
  auto* c = Body("Victim", {0, 0, 0});
  auto* animator = c->gameObject()->AddComponent<Animator>();
  GameObject* hips = GameObject::Create("Hips");
  hips->transform()->SetParent(c->transform(), false);
  hips->transform()->SetLocalPosition({0, 1.0f, 0});
  auto* bone = hips->AddComponent<Rigidbody>();
  // The bone starts as it is in a living body: kinematic, with its collider off. Death has to flip
  // both.
  bone->SetIsKinematic(true);
  auto* boneCollider = hips->AddComponent<SphereCollider>();
  boneCollider->SetRadius(0.2f);
  boneCollider->SetEnabled(false);
  auto* die = c->gameObject()->AddComponent<Die>();
  die->m_Transforms.emplace_back(hips->transform());
  die->m_Colliders.emplace_back(boneCollider);
  die->m_Rigidbodies.emplace_back(bone);
  // Three settled frames are enough to end the ragdoll, which keeps the simulated time short.
  die->m_SettledFrameCount = 3;
  Steps(2);
  EventHandler::ExecuteEvent<Vector3, Vector3, GameObject*>(c->gameObject(), "OnDeathDetails", Vector3::zero(),
                                                            Vector3(0, 1, 0), nullptr);
  ASSERT_TRUE(die->IsActive());
  // A running animator would write its pose over the bones that physics is now moving.
  EXPECT_FALSE(animator->enabled());
  EXPECT_FALSE(bone->isKinematic());
  EXPECT_TRUE(boneCollider->enabled());
  EXPECT_FALSE(c->CapsuleCollider()->enabled());
  // The hips drop to the ground, settle, and the ragdoll is frozen where it lies.
  Seconds(1.0f);
  // The ability is over once the bones lie still, but the body is not revived: the animator stays
  // off until the respawn event. A sphere of radius 0.2 that started at 1 m and ends below 0.5 has
  // really fallen.
  EXPECT_FALSE(die->IsActive());
  EXPECT_TRUE(bone->isKinematic());
  EXPECT_FALSE(animator->enabled());
  EXPECT_LT(hips->transform()->position().y, 0.5f);
  EventHandler::ExecuteEvent(c->gameObject(), "OnRespawn");
  EXPECT_TRUE(animator->enabled());
  EXPECT_TRUE(c->CapsuleCollider()->enabled());
  EXPECT_FALSE(boneCollider->enabled());
}

TEST_F(ControllerAbilitiesTest, RidesOnTheSeatAndGetsOffAtTheMount) {
  Ground();
  GameObject* bike = GameObject::Create("Bike");
  bike->transform()->SetPosition({3, 0, 0});
  auto* rideable = bike->AddComponent<RideableObject>();
  auto* area = bike->AddComponent<SphereCollider>();
  // The bike is at x = 3, so a radius of 3 just reaches the rider at the origin and arms the
  // ability through the trigger.
  area->SetRadius(3.0f);
  area->SetIsTrigger(true);
  GameObject* seat = GameObject::Create("Seat");
  seat->transform()->SetParent(bike->transform(), false);
  seat->transform()->SetLocalPosition({0, 0.8f, 0});
  rideable->m_MountParent = seat->transform();
  GameObject* left = GameObject::Create("Left");
  left->transform()->SetParent(bike->transform(), false);
  // In the world this mount is at x = 3 - 0.8 = 2.2, the spot where the rider must stand after
  // getting off.
  left->transform()->SetLocalPosition({-0.8f, 0, 0});
  rideable->m_LeftMount = left->transform();

  auto* c = Body("Rider", {0, 0, 0});
  auto* ride = c->gameObject()->AddComponent<Ride>();
  Steps(3);
  EXPECT_EQ(ride->rideableObject(), rideable) << "armed by the trigger";
  ASSERT_TRUE(c->TryStartAbility(ride));
  EXPECT_TRUE(rideable->isRiding);
  // Leaves time to reach the bike and get on; isRiding is already set at the start, isMounted only
  // once seated.
  Seconds(3.0f);
  ASSERT_TRUE(ride->isMounted());
  EXPECT_EQ(c->transform()->parent(), seat->transform());
  EXPECT_LT(Vector3::Distance(c->transform()->position(), {3, 0.8f, 0}), 0.01f);
  // Kinematic while seated, so that physics does not pull the rider off the parent it follows.
  EXPECT_TRUE(c->rigidbody()->isKinematic());
  EXPECT_EQ(ride->GetDestinationState(0), "Ride");
  EXPECT_FALSE(c->TryStartAbility(ride));

  c->TryStopAbility(ride);
  EXPECT_EQ(c->transform()->parent(), nullptr);
  EXPECT_LT(Vector3::Distance(c->transform()->position(), {2.2f, 0, 0}), 0.01f);
  EXPECT_FALSE(c->rigidbody()->isKinematic());
  EXPECT_FALSE(rideable->isRiding);
  Seconds(0.5f);
  EXPECT_TRUE(c->grounded());
}

TEST_F(ControllerAbilitiesTest, ShortClimbGetsOntoACrate) {
  Ground();
  Block("Crate", {0, 0.5f, 1.2f}, {2, 1, 1});  // face at z = 0.7, top at 1
  auto* c = Body("Climber", {0, 0, 0});
  auto* climb = c->gameObject()->AddComponent<ShortClimb>();
  Steps(3);
  ASSERT_TRUE(c->TryStartAbility(climb));
  // The height of the top is measured when the climb starts, before the body has moved up.
  EXPECT_NEAR(climb->topHeight(), 1.0f, 0.01f);
  Seconds(2.0f);
  EXPECT_FALSE(climb->IsActive());
  EXPECT_NEAR(c->transform()->position().y, 1.0f, 0.06f);
  EXPECT_GT(c->transform()->position().z, 0.9f) << "well onto the top";
  EXPECT_TRUE(c->grounded());

  // Nothing to climb in the open.
  c->SetPosition({5, 0, 5});
  Steps(10);
  EXPECT_FALSE(c->TryStartAbility(climb));
}

TEST_F(ControllerAbilitiesTest, CrouchCannotStandUpUnderALowCeiling) {
  Ground();
  Block("Ceiling", {0, 1.6f, 3}, {4, 0.2f, 2});  // underside at 1.5, from z = 2 to 4
  auto* c = Body("Crouch", {0, 0, 0});
  auto* crouch = c->gameObject()->AddComponent<HeightChange>();
  Steps(3);
  ASSERT_TRUE(c->TryStartAbility(crouch));
  EXPECT_FLOAT_EQ(c->CapsuleCollider()->height(), 1.1f);
  // Half of 1.1: the capsule shrinks from the top and its lower end stays at the feet.
  EXPECT_NEAR(c->CapsuleCollider()->center().y, 0.55f, 1e-5f);
  c->Move(0, 1.0f, Quaternion::identity());
  Seconds(1.5f);
  c->StopMovement();
  // The ceiling covers z from 2 to 4. Staying 0.3 m inside both edges makes sure that the body is
  // really under it, where 1.1 m fits below 1.5 but the standing 1.8 does not.
  ASSERT_GT(c->transform()->position().z, 2.3f);
  ASSERT_LT(c->transform()->position().z, 3.7f);
  EXPECT_FALSE(c->TryStopAbility(crouch)) << "under the ceiling";
  EXPECT_TRUE(crouch->IsActive());
  // Walks on past z = 4, where there is room to stand up again.
  c->Move(0, 1.0f, Quaternion::identity());
  Seconds(1.5f);
  EXPECT_TRUE(c->TryStopAbility(crouch));
  EXPECT_FLOAT_EQ(c->CapsuleCollider()->height(), 1.8f);
}

TEST_F(ControllerAbilitiesTest, PickupTakesTheItemMidwayAndEnds) {
  Ground();
  auto* c = Body("Picker", {0, 0, 0});
  auto* pickup = c->gameObject()->AddComponent<ItemPickup>();
  GameObject* hint = GameObject::Create("Hint");
  hint->SetActive(false);
  pickup->m_TextIndicator = hint;
  pickup->m_Indicator = "icon_pickup";
  c->gameObject()->SetTag("Player");
  GameObject* gun = Block("Gun", {1, 0.1f, 0}, {0.3f, 0.2f, 0.3f});
  Steps(3);
  // The ability needs an object handed over by SetPickupObject; until then it neither starts nor
  // shows its hint.
  EXPECT_FALSE(c->TryStartAbility(pickup)) << "nothing to pick up";
  EXPECT_FALSE(hint->activeSelf());
  int taken = 0;
  pickup->SetPickupObject(gun, [&] { ++taken; });
  Steps(1);
  EXPECT_TRUE(hint->activeSelf()) << "the hint shows while it could start";
  ASSERT_TRUE(c->TryStartAbility(pickup));
  EXPECT_GT(Vector3::Dot(c->transform()->forward(), Vector3::right()), 0.99f) << "faces the item";
  // Looks at 0.3, 0.7 and 1.5 s: not yet taken, taken once, then finished with the count still at
  // 1.
  Seconds(0.3f);
  EXPECT_EQ(taken, 0);
  Seconds(0.4f);
  EXPECT_EQ(taken, 1);
  Seconds(0.8f);
  EXPECT_FALSE(pickup->IsActive());
  EXPECT_EQ(taken, 1);
  // The object is let go at the end, so the ability can no longer start and the next step hides
  // the hint.
  EXPECT_EQ(pickup->pickupObject(), nullptr);
  Steps(1);
  EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
