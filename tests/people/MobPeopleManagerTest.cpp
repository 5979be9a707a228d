#include <gtest/gtest.h>

#include "core/SystemManager.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "people/MobPeopleManager.h"
#include "tests/support/Support.h"

using game::CharacterAI;
using game::ChatEvent;
using game::MobPeopleManager;
using game::SystemManager;
using Place = SystemManager::PlaceID;
using Mode = CharacterAI::MoveMode;

namespace {

class MobPeopleTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  MobPeopleManager* mgr = nullptr;
  std::vector<CharacterAI*> mobs, templates;

  void SetUp() override {
    EngineTest::SetUp();
    sm = engine::GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    sm->BattleObj.resize(6);
    mgr = engine::GameObject::Create("MobPeopleManager")->AddComponent<MobPeopleManager>();
    for (int k = 0; k < 3; ++k) {
      auto* mob = engine::GameObject::Create("Mob" + std::to_string(k));
      mob->AddComponent<ChatEvent>()->str_Aisatu = "old";
      mobs.push_back(mob->AddComponent<CharacterAI>());
      mgr->Mobs.emplace_back(mob);
      auto* t = engine::GameObject::Create("YuhodoTemplate" + std::to_string(k));
      t->transform()->SetPosition({300.0f + k, 0, 100.0f});
      t->AddComponent<ChatEvent>()->str_Aisatu = "hello" + std::to_string(k);
      auto* ai = t->AddComponent<CharacterAI>();
      ai->AItitle = "walk" + std::to_string(k);
      templates.push_back(ai);
      mgr->AI_Yuhodo.emplace_back(ai);
    }
    Step(1);
  }
  // Runs until the chain of delayed calls has stopped (with a bound).
  void RunPass() {
    for (int f = 0; f < 200 && (mgr->IsInvoking("Check") || f == 0); ++f) Step(1);
  }
};

TEST_F(MobPeopleTest, OneMemberPerCallThenItSchedulesItselfAndStopsAtTheEnd) {
  sm->m_CharaPlace = Place::Yuhodo;
  mobs[1]->isMoveMode = Mode::Chase;  // busy: left for a later pass
  mgr->Check();
  // The first member is seated at once, the rest wait for the delayed calls.
  EXPECT_EQ(mgr->i, 1);
  EXPECT_EQ(mgr->mArea[0], static_cast<int>(Place::Yuhodo));
  EXPECT_EQ(mgr->mArea[2], static_cast<int>(Place::None));
  EXPECT_TRUE(mgr->IsInvoking("Check"));
  EXPECT_EQ(mobs[0]->transform()->position(), engine::Vector3(300, 0, 100));
  EXPECT_EQ(mobs[0]->AItitle, "walk0");
  EXPECT_EQ(mobs[0]->GetComponent<ChatEvent>()->str_Aisatu, "hello0");

  Step(2);  // less than 0.05 s: nothing more yet
  EXPECT_EQ(mgr->i, 1);
  RunPass();
  EXPECT_EQ(mgr->i, 0);
  EXPECT_FALSE(mgr->IsInvoking("Check"));
  EXPECT_EQ(mgr->mArea[1], static_cast<int>(Place::None));
  EXPECT_EQ(mobs[1]->AItitle, "");
  EXPECT_EQ(mgr->mArea[2], static_cast<int>(Place::Yuhodo));
  EXPECT_EQ(mobs[2]->transform()->position(), engine::Vector3(302, 0, 100));

  // Once idle it moves in the next pass; the others are already there.
  mobs[1]->isMoveMode = Mode::None;
  mobs[0]->AItitle = "changed";
  mgr->Check();
  RunPass();
  EXPECT_EQ(mgr->mArea[1], static_cast<int>(Place::Yuhodo));
  EXPECT_EQ(mobs[1]->AItitle, "walk1");
  EXPECT_EQ(mobs[0]->AItitle, "changed");
}

TEST_F(MobPeopleTest, AnAreaWithoutTemplatesOnlyResetsTheBrain) {
  sm->m_CharaPlace = Place::SchoolIn;
  mobs[0]->isMoveMode = Mode::Goto;  // reset goes back to the mode at start (None)
  mobs[0]->isPatroled = 4;
  const engine::Vector3 before = mobs[0]->transform()->position();
  mgr->Check();
  RunPass();
  EXPECT_EQ(mobs[0]->isMoveMode, Mode::None);
  EXPECT_EQ(mobs[0]->isPatroled, -1);
  EXPECT_EQ(mobs[0]->transform()->position(), before);
  EXPECT_EQ(mobs[0]->GetComponent<ChatEvent>()->str_Aisatu, "old");
  for (int k = 0; k < 3; ++k) EXPECT_EQ(mgr->mArea[k], static_cast<int>(Place::SchoolIn));
}

TEST_F(MobPeopleTest, ACallDuringAPassStartsNoSecondChain) {
  sm->m_CharaPlace = Place::Yuhodo;
  mgr->Check();
  mgr->Check();  // the town manager's next cycle: the running pass goes on alone
  EXPECT_EQ(mgr->i, 1);
  Step(4);  // one scheduled step: one member more, not two
  EXPECT_EQ(mgr->i, 2);
  RunPass();
  EXPECT_EQ(mgr->i, 0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(mgr->mArea[k], static_cast<int>(Place::Yuhodo));
}

TEST_F(MobPeopleTest, ACrowdListShortenedAfterStartEndsThePassAtItsEnd) {
  sm->m_CharaPlace = Place::Yuhodo;
  mgr->Mobs.resize(1);  // counted as three at start
  mgr->Check();
  RunPass();
  EXPECT_EQ(mgr->i, 0);
  EXPECT_FALSE(mgr->IsInvoking("Check"));
  EXPECT_EQ(mgr->mArea[0], static_cast<int>(Place::Yuhodo));
  EXPECT_EQ(mgr->mArea[1], static_cast<int>(Place::None));
  EXPECT_EQ(mobs[1]->AItitle, "");
}

TEST_F(MobPeopleTest, AMemberWithoutATemplateIsOnlyResetAndTheOthersAreSeated) {
  testing_support::LogCapture log;
  sm->m_CharaPlace = Place::Yuhodo;
  mgr->AI_Yuhodo.resize(2);  // member 2 has no promenade template
  mobs[2]->isPatroled = 5;
  const engine::Vector3 before = mobs[2]->transform()->position();
  mgr->Check();
  RunPass();
  EXPECT_EQ(mobs[1]->AItitle, "walk1");
  EXPECT_EQ(mobs[2]->AItitle, "");
  EXPECT_EQ(mobs[2]->isPatroled, -1);
  EXPECT_EQ(mobs[2]->transform()->position(), before);
  EXPECT_TRUE(log.Contains("no template 2 for area Yuhodo"));
}

}  // namespace
