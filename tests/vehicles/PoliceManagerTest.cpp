/*
 * Checks PoliceManager on a bare scene: which dead officers it clears away, whom it sends after an
 * attacker, how a hurt officer brings in a colleague, and how its dispatch count is refilled. The
 * fixture builds a fresh SystemManager and PoliceManager for each test, with cPos at the origin,
 * so an officer's position gives his distance directly. Tests place officers by hand in PoliceObjs
 * or in the StudentManager roster, and then call the manager or an officer's CharacterAI.
 */
#include <gtest/gtest.h>

#include "core/SystemManager.h"
#include "packages/controller/Health.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "people/StudentManager.h"
#include "tests/support/Support.h"
#include "vehicles/PoliceManager.h"

using game::CharacterAI;
using game::PoliceManager;
using game::SystemManager;

namespace {

class PoliceTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  PoliceManager* police = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    sm = engine::GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    sm->BattleObj.resize(6);
    sm->cPos = {0, 0, 0};
    police = engine::GameObject::Create("Police")->AddComponent<PoliceManager>();
  }
  // Health starts at its default, and a dead officer is made by setting it to 0 once the other
  // components are on.
  engine::GameObject* Officer(const std::string& name, engine::Vector3 pos, bool dead) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* h = go->AddComponent<packages::controller::Health>();
    go->AddComponent<game::ChatEvent>();
    go->AddComponent<CharacterAI>();
    if (dead) h->SetCurrentHealth(0);
    return go;
  }
};

TEST_F(PoliceTest, ClearPoliceRemovesOnlyDeadOfficersFarAway) {
  struct Case {
    float distance;
    bool dead;
    bool removed;
  } cases[] = {
      {10, true, false},                 // dead but near
      {std::sqrt(800.0f), true, false},  // exactly at squared 800: stays
      {std::sqrt(801.0f), true, true},
      {100, false, false},  // far but alive
      {100, true, true},
  };
  for (const Case& c : cases) police->PoliceObjs.emplace_back(Officer("Keikan", {c.distance, 0, 0}, c.dead));
  std::vector<engine::GameObject*> officers;
  for (auto& h : police->PoliceObjs) officers.push_back(h.get());
  // A copy, because ClearPolice shortens PoliceObjs itself; the copied handles can still tell
  // later whether the removed officers exist.
  const std::vector<engine::Handle<engine::GameObject>> handles = police->PoliceObjs;
  police->ClearPolice();
  std::vector<engine::GameObject*> left;
  for (auto& h : police->PoliceObjs) left.push_back(h.get());
  std::vector<engine::GameObject*> expect;
  // Keeps officers 0, 1 and 3 in their original order, so the comparison also fails if clearing
  // reorders the list.
  for (size_t i = 0; i < officers.size(); ++i)
    if (!cases[i].removed) expect.push_back(officers[i]);
  EXPECT_EQ(left, expect);
  // Destruction is checked only after a frame has run, while the list itself is already shorter
  // when ClearPolice returns.
  Step(1);
  EXPECT_FALSE(handles[2]);  // destroyed
  EXPECT_TRUE(handles[0]);
}

TEST_F(PoliceTest, NearOfficersChaseTheAttacker) {
  auto* roster = engine::GameObject::Create("Roster")->AddComponent<game::StudentManager>();
  auto* nearOne = Officer("KeikanA", {10, 0, 10}, false);  // squared 200: near
  auto* farOne = Officer("KeikanB", {20, 0, 0}, false);    // squared 400
  auto* deadOne = Officer("KeikanC", {1, 0, 0}, true);
  // The dead officer and the null entry must both be skipped.
  roster->Polices = {nearOne, farOne, deadOne, nullptr};
  auto* thug = engine::GameObject::Create("Thug");
  Step(1);
  EXPECT_TRUE(police->KeikanChase(true, thug));
  EXPECT_EQ(nearOne->GetComponent<CharacterAI>()->isMoveMode, CharacterAI::MoveMode::Attack);
  EXPECT_EQ(nearOne->GetComponent<CharacterAI>()->GetAttacker(), thug);
  EXPECT_EQ(farOne->GetComponent<CharacterAI>()->isMoveMode, CharacterAI::MoveMode::None);
  EXPECT_EQ(deadOne->GetComponent<CharacterAI>()->isMoveMode, CharacterAI::MoveMode::None);
  EXPECT_EQ(nearOne->GetComponent<game::ChatEvent>()->str_Aisatu, "平和を乱すやつは許さないよ！");
  // With false the distance limit is gone, so the officer at squared 400 goes too.
  EXPECT_TRUE(police->KeikanChase(false, thug));
  EXPECT_EQ(farOne->GetComponent<CharacterAI>()->isMoveMode, CharacterAI::MoveMode::Attack);
  // With only a dead officer listed there is nobody to send, and the call reports that with false.
  roster->Polices = {deadOne};
  EXPECT_FALSE(police->KeikanChase(false, thug));
}

TEST_F(PoliceTest, AHurtOfficerCallsHisColleagues) {
  auto* roster = engine::GameObject::Create("Roster")->AddComponent<game::StudentManager>();
  auto* hurt = Officer("Keikan1", {1, 0, 0}, false);
  auto* colleague = Officer("Keikan2", {2, 0, 0}, false);
  // Only the colleague is on the roster, so his attack can come only from the other's call.
  roster->Polices = {colleague};
  auto* thug = engine::GameObject::Create("Thug");
  Step(1);
  hurt->GetComponent<CharacterAI>()->OnDamage(thug);
  EXPECT_EQ(colleague->GetComponent<CharacterAI>()->isMoveMode, CharacterAI::MoveMode::Attack);
}

TEST_F(PoliceTest, DispatchBudgetRefill) {
  // Starting below zero tells setting from adding: adding 4 to -2 would give 2.
  police->PoliceCnt = -2;
  police->ResetPoliceMaxCnt();
  EXPECT_EQ(police->PoliceCnt, 4);
}

}  // namespace
