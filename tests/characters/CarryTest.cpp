// Carrying a limp body over the shoulder and putting it down as a ragdoll.
#include <gtest/gtest.h>

#include "characters/ActionLinks.h"
#include "characters/Carry.h"
#include "tests/characters/FightFixture.h"

namespace {

using engine::Vector3;
using fight_test::Body;
using game::Carry;
using game::RagdollGenerater;

// Puts a carrier at the origin and a second body one unit along z, then picks that body up and
// puts it down again through the Carry ability. A pick-up needs the target named in the carrier's
// RagdollChara and already limp through RagdollON, so the tests do both before TryStartAbility.
// While carried, the body is a child of the carrier's right shoulder bone; stopping the ability
// frees it and leaves it a ragdoll.
class CarryTest : public fight_test::FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    player = MakePlayer({0, 0, 0});
    npc = MakeBody({.name = "Limp", .feet = {0, 0, 1}});
    Steps(3);
    carry = player.go->GetComponent<Carry>();
  }
  Body player, npc;
  Carry* carry = nullptr;
};

TEST_F(CarryTest, OnlyALimpBodyNamedByTheProbeIsPickedUp) {
  EXPECT_FALSE(player.controller->TryStartAbility(carry)) << "the probe names nobody";
  player.status->RagdollChara = npc.go;
  EXPECT_FALSE(player.controller->TryStartAbility(carry)) << "a standing body is not carried (stale probe)";
  npc.ragdoll->RagdollON(0);
  // The target is now both named and limp, so the carrier's own state is the reason left for a
  // refusal.
  player.ragdoll->RagdollON(0);
  EXPECT_FALSE(carry->CanStartAbility()) << "a carrier lying limp picks nothing up";
}

TEST_F(CarryTest, TheBodyRidesTheShoulderAndDropsLimpAheadOfTheCarrier) {
  npc.ragdoll->RagdollON(0);
  player.status->RagdollChara = npc.go;
  ASSERT_TRUE(player.controller->TryStartAbility(carry));
  EXPECT_EQ(npc.go->transform()->parent(), player.ragdoll->ShoulderR_T.get());
  // With the controller off and the rigidbody kinematic, neither pulls the parented body away from
  // the shoulder.
  EXPECT_FALSE(npc.controller->enabled());
  EXPECT_TRUE(npc.go->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_EQ(carry->GetDestinationState(1), "CarryShoulder");
  EXPECT_FALSE(carry->CanStartAbility()) << "one body at a time";
  RunFor(3.5f, 0.02f);
  EXPECT_EQ(npc.go->transform()->parent(), player.ragdoll->ShoulderR_T.get()) << "still carried after the settle";
  const Vector3 at = player.go->transform()->position(), ahead = player.go->transform()->forward();
  carry->StopAbility();
  EXPECT_EQ(npc.go->transform()->parent(), nullptr);
  // The body goes one unit ahead and one up: a carrier at the origin facing +z drops it at (0, 1,
  // 1).
  EXPECT_NEAR((npc.go->transform()->position() - (at + ahead + Vector3{0, 1, 0})).magnitude(), 0, 0.01f);
  EXPECT_TRUE(npc.ragdoll->isRagDoll) << "put down as a ragdoll";
  EXPECT_FALSE(npc.ragdoll->m_Rigidbodies.empty());
  EXPECT_EQ(carry->m_CarryObject.get(), nullptr);
  Steps(50);
  EXPECT_LT(npc.ragdoll->Hip_T->position().y, 1.0f) << "and falls";
}

TEST_F(CarryTest, AKnockedDownBodyDoesNotStandUpOnTheShoulderAndAnEarlyDropIgnoresTheSettle) {
  npc.ragdoll->RagdollON(3);
  player.status->RagdollChara = npc.go;
  ASSERT_TRUE(player.controller->TryStartAbility(carry));
  RunFor(1.0f, 0.02f);
  carry->StopAbility();
  // It is now 3.5 s since the knock-down but 2.5 s since the drop, so a stand-up still counted
  // from the knock-down would show here. One second more passes the 3 s counted from the drop.
  RunFor(2.5f, 0.02f);
  EXPECT_TRUE(npc.ragdoll->isRagDoll) << "the knock-down's stand-up was called off by the pick-up";
  EXPECT_FALSE(carry->IsActive());
  RunFor(1.0f, 0.02f);
  EXPECT_FALSE(npc.ragdoll->isRagDoll) << "a living body put down gets up 3 s later";
  EXPECT_TRUE(npc.controller->enabled());
}

TEST_F(CarryTest, ARespawnOfTheCarriedBodyEndsTheCarry) {
  game::ConnectActionLinks();
  npc.ragdoll->RagdollON(0);
  player.status->RagdollChara = npc.go;
  ASSERT_TRUE(player.controller->TryStartAbility(carry));
  // The link is given the carried body, not the carrier, and must still find the carry to end.
  game::CharacterRespawner::Links::StopCarrying(npc.go);
  EXPECT_FALSE(carry->IsActive());
  EXPECT_EQ(npc.go->transform()->parent(), nullptr);
}

TEST_F(CarryTest, ABodyPutDownInTheFrameItWasPickedUpStillDropsAsARagdoll) {
  npc.ragdoll->RagdollON(0);
  player.status->RagdollChara = npc.go;
  ASSERT_TRUE(player.controller->TryStartAbility(carry));
  carry->StopAbility();
  EXPECT_TRUE(npc.ragdoll->isRagDoll);
  // No frame runs between pick-up and drop, so this checks that the bones have neither lost their
  // rigidbodies nor gained second ones.
  EXPECT_EQ(npc.ragdoll->m_Rigidbodies.size(), static_cast<size_t>(RagdollGenerater::kRagdollBones));
  for (int i = 0; i < RagdollGenerater::kRagdollBones; ++i)
    EXPECT_EQ(npc.ragdoll->BodyBone(i)->gameObject()->GetComponents<engine::Rigidbody>().size(), 1u) << i;
  Steps(50);
  EXPECT_LT(npc.ragdoll->Hip_T->position().y, 1.0f) << "and falls";
}

}  // namespace
