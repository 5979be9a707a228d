// The background music choice by place and hour, and the battle list's music.
#include <gtest/gtest.h>

#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/audio/AudioSource.h"
#include "packages/controller/Health.h"
#include "tests/support/Support.h"

using engine::GameObject;
using game::SystemManager;
using ID = game::SystemManager::BGM_MainID;

namespace {

class MusicChoiceTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  game::SoundManager* sound = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    sound = GameObject::Create("SoundManager")->AddComponent<game::SoundManager>();
    sound->bgmClips.clear();
    for (const char* c : {"audiostock_67673s", "audiostock_113067s", "dance_song_short", "audiostock_137981s"})
      sound->bgmClips.push_back(engine::AudioClip::Create(c, 60));
    // The indexes are built from the clip list, so this has to follow the filling of the list.
    sound->BuildIndexes();
    sm = GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    // Keeps the manager's own updates from running during Step, so the music changes only through
    // the calls that the tests make.
    sm->SetEnabled(false);
    // One empty fighter list for each of six places. With m_CharaNum at 1, the tests find their
    // count in BattleCnt[1].
    for (int i = 0; i < 6; ++i) sm->BattleObj.emplace_back();
    sm->m_CharaNum = 1;
    Step(1);
  }
  std::string Playing() {
    const engine::AudioSource* b = sound->bgmSource.get();
    return b && b->clip() ? b->clip()->name : "";
  }
  // Health is what tells a standing fighter from a fallen one, so each body gets it; at 0 the
  // manager drops the body from its count.
  GameObject* Fighter(const char* name, float health = 100) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<packages::controller::Health>()->SetCurrentHealth(health);
    return go;
  }
};

}  // namespace

TEST_F(MusicChoiceTest, ThePlaceAndTheHourChooseTheMusic) {
  struct Case {
    float x, z, time;
    ID id;
    const char* clip;
  };
  // GameTime is in seconds of the day: 43201 is one second past 12:00, 54001 one second past
  // 15:00, and 26000 is about 07:13.
  const Case cases[] = {
      {0, 0, 26000, ID::main_Morning, "audiostock_67673s"},
      {0, 0, 43201, ID::main_Afternoon, "audiostock_67673s"},
      {0, 0, 54001, ID::main_AfterShool, "dance_song_short"},
      {-150, -100, 30000, ID::Yuenchi, "audiostock_113067s"},
      {-266.43f, -100, 30000, ID::main_Morning, "audiostock_67673s"},  // on the box's edge: outside
  };
  for (const Case& c : cases) {
    // Clearing the id makes each case choose afresh, so a choice left by the case before cannot
    // pass for a new one.
    sm->Sound_BGM_MainID = ID::None;
    sm->Mx = c.x;
    sm->Mz = c.z;
    sm->GameTime = c.time;
    sm->Play_BGM_Main();
    EXPECT_EQ(sm->Sound_BGM_MainID, c.id) << c.x << " " << c.time;
    // The playing clip is read after a frame, once the sound manager has had time to act on the
    // choice.
    Step(1);
    EXPECT_EQ(Playing(), c.clip) << c.x << " " << c.time;
  }
  // Before 07:00 nothing changes.
  sm->Sound_BGM_MainID = ID::main_AfterShool;
  sm->Mx = sm->Mz = 0;
  sm->GameTime = 20000;
  sm->Play_BGM_Main();
  EXPECT_EQ(sm->Sound_BGM_MainID, ID::main_AfterShool);
}

TEST_F(MusicChoiceTest, FightersBringBattleMusicAndTheLastOneGoneBringsTheHoursMusic) {
  sm->GameTime = 30000;
  GameObject* player = Fighter("Player");
  player->SetTag("Player");
  sm->BattleCntAdd(player, true);
  // The played body is not counted as a fighter, even when it is added.
  EXPECT_FALSE(sm->BattleMode);
  GameObject* a = Fighter("A");
  GameObject* b = Fighter("B");
  sm->BattleCntAdd(a, true);
  sm->BattleCntAdd(a, true);  // once only
  sm->BattleCntAdd(b, true);
  EXPECT_EQ(sm->BattleCnt[1], 2);
  EXPECT_TRUE(sm->BattleMode);
  EXPECT_EQ(sm->Sound_BGM_MainID, ID::Battle1);
  // A fallen one is dropped on the way when another leaves.
  a->GetComponent<packages::controller::Health>()->SetCurrentHealth(0);
  sm->BattleCntAdd(b, false);
  // From 2 to 0 in one call: b leaves by request, and a is dropped because its health is 0.
  EXPECT_EQ(sm->BattleCnt[1], 0);
  EXPECT_FALSE(sm->BattleMode);
  EXPECT_EQ(sm->Sound_BGM_MainID, ID::main_Morning);
  // A recount drops fighters that fell out of the world.
  GameObject* c = Fighter("C");
  sm->BattleCntAdd(c, true);
  c->transform()->SetPosition({0, -250, 0});
  // No one leaves here; the recount itself finds the body at height -250 and ends the battle.
  sm->BattleCheckBGM();
  EXPECT_EQ(sm->BattleCnt[1], 0);
  EXPECT_FALSE(sm->BattleMode);
  // The health's music change on damage takes only the battle ids.
  sm->PlayBGM_FromID(8);
  EXPECT_EQ(sm->Sound_BGM_MainID, ID::BattleUFO);
  // 3 is not a battle id, so the call leaves the music as it was.
  sm->PlayBGM_FromID(3);
  EXPECT_EQ(sm->Sound_BGM_MainID, ID::BattleUFO);
}
