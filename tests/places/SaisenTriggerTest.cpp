/*
 * Checks two bits of place logic by calling their methods directly instead of running physics. The
 * offering box raises Action_SaisenON on the SystemManager when a player with enough Money enters,
 * and lowers it on leaving. The course manager shows or hides the checkpoint that Checked points
 * at.
 */
#include <gtest/gtest.h>

#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "places/SaisenTrigger.h"
#include "places/SyogaibutuManager.h"
#include "tests/support/Support.h"

using game::SystemManager;

namespace {

class SaisenTest : public testing_support::EngineTest {};

TEST_F(SaisenTest, AnOfferingNeedsAHundredYen) {
  auto* sm = engine::GameObject::Create("SystemManager")->AddComponent<SystemManager>();
  auto* box = engine::GameObject::Create("Saisen")->AddComponent<game::SaisenTrigger>();
  auto* player = engine::GameObject::Create("Player");
  player->SetTag("Player");
  auto* status = player->AddComponent<game::CharacterStatus>();
  auto* body = player->AddComponent<engine::CapsuleCollider>();
  struct Case {
    int money;
    bool allowed;
  } cases[] = {{99, false}, {100, true}, {5000, true}};
  // The amounts sit on both sides of the limit: 99 is one yen short, 100 just enough. Leaving
  // after each one lowers the flag, so no case passes on what the one before left.
  for (const Case& c : cases) {
    status->Money = c.money;
    box->OnTriggerEnter(body);
    EXPECT_EQ(sm->Action_SaisenON, c.allowed) << c.money;
    box->OnTriggerExit(body);
    EXPECT_FALSE(sm->Action_SaisenON);
  }
  auto* npc = engine::GameObject::Create("Npc");
  npc->AddComponent<game::CharacterStatus>()->Money = 1000;
  box->OnTriggerEnter(npc->AddComponent<engine::CapsuleCollider>());  // not the player
  EXPECT_FALSE(sm->Action_SaisenON);
}

TEST_F(SaisenTest, TheSegwayCheckpointShowsWhileRiding) {
  auto* course = engine::GameObject::Create("Course")->AddComponent<game::SyogaibutuManager>();
  course->CheckPoint = {engine::GameObject::Create("CP0"), engine::GameObject::Create("CP1")};
  course->SegwayRide(false);  // no current checkpoint: nothing
  EXPECT_TRUE(course->CheckPoint[0]->activeSelf());
  // Checked is an index into CheckPoint, so 1 means CP1; CP0 must stay shown throughout.
  course->Checked = 1;
  course->SegwayRide(false);
  EXPECT_FALSE(course->CheckPoint[1]->activeSelf());
  EXPECT_TRUE(course->CheckPoint[0]->activeSelf());
  course->SegwayRide(true);
  EXPECT_TRUE(course->CheckPoint[1]->activeSelf());
}

}  // namespace
