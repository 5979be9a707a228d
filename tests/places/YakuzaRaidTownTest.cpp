// The yakuza office raid and the waterway's markers on the real town: rooms
// fill only as the player walks in, the hall wave's size by day, the weapon
// pickups by ownership, the daily reset removing every raid body, and the
// markers' run earning its trophy once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterHealth.h"
#include "content/Content.h"
#include "content/TownScene.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/BoxCollider.h"
#include "people/CharacterAI.h"
#include "places/SuiroManager.h"
#include "places/YakuzaEventManager.h"
#include "tests/support/Support.h"

using game::SystemManager;
using game::YakuzaEventManager;

namespace {

// Plays the loaded town scene headlessly: a shared fixture loads it and borrows pointers to the
// managers and the player, and the tests then move the player between fixed points and step frames
// so that entry events and timed spawns can run. The raid tests read the result from the raid
// manager's public table, flags and counters, and several check it again against the bodies found
// in the scene. Order matters, since entering a room counts only after the player has been
// elsewhere and the bodies made earlier stay in the table. The waterway test feeds marker numbers
// in directly, then drives a physics body past the placed markers.
constexpr float kFrame = 1.0f / 30;

class YakuzaRaidTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    // The first frame lets the loaded scene start, the wait finishes the navigation work still
    // pending, and the second frame runs with that work done.
    Step(1, kFrame);
    engine::NavMesh::WaitForPendingWork();
    Step(1, kFrame);
    sm = SystemManager::Instance.get();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use sm, raid and
    // player without checking them again.
    ASSERT_NE(sm, nullptr);
    raid = YakuzaEventManager::Instance.get();
    ASSERT_NE(raid, nullptr) << "the town places the raid";
    player = sm->m_Character.get();
    ASSERT_NE(player, nullptr);
    // Held where it is put, so each move is one walk into a room.
    player->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    RunFor(2.5f, kFrame);  // the patrol comes out
  }
  // Long enough by default for a whole wave, one body per 0.05 s.
  void Walk(const engine::Vector3& at, float seconds = 2.0f) {
    // This is a jump, not a path: rooms between the old and the new point are not crossed, so a
    // test that needs one entered or left must name it as a stop.
    player->transform()->SetPosition(at);
    RunFor(seconds, kFrame);
  }
  // Raid bodies in the scene, counted by name (the patrol's are "Yakuza1" and "Yakuza2").
  static int ClonesInScene() {
    // Counts in the scene rather than in the raid's table, so a body that dropped out of the table
    // without being destroyed still shows up.
    int n = 0;
    for (game::CharacterAI* ai : engine::FindObjectsOfType<game::CharacterAI>(true))
      n += ai->gameObject()->name == "Yakuza(Clone)" ? 1 : 0;
    return n;
  }
  SystemManager* sm = nullptr;
  YakuzaEventManager* raid = nullptr;
  engine::GameObject* player = nullptr;
};

// All the points lie at z = 170. On the ground floor x falls from 0 outside to -37 in the jail,
// and y = 4.5 puts the office and the boss room on the floor above.
const engine::Vector3 kOut{0, 0, 170}, kGenkan{-7.7f, 0, 170}, kHallFront{-11.5f, 0, 170}, kHall{-20, 0, 170},
    kJail{-37, 0, 170}, kOffice{-15, 4.5f, 170}, kBoss{-34.5f, 4.5f, 170};

TEST_F(YakuzaRaidTownTest, EachRoomFillsOnlyAsThePlayerWalksIntoIt) {
  ASSERT_EQ(raid->SpawnPointHiroma.size(), 4u);
  EXPECT_NE(engine::GameObject::Find("Yakuza1"), nullptr) << "two patrol outside";
  EXPECT_NE(engine::GameObject::Find("Yakuza2"), nullptr);
  for (const char* name : {"Yakuza1", "Yakuza2"}) {
    auto* ai = engine::GameObject::Find(name)->GetComponent<game::CharacterAI>();
    EXPECT_TRUE(ai->Patrol && !ai->PatrolPoint.empty()) << name << " walks the office's front";
  }
  engine::GameObject* boss = raid->KumityouObj.get();
  ASSERT_NE(boss, nullptr);
  struct Case {
    const char* room;
    engine::Vector3 at;
    // The running total after the step, not the number added by it: 10 from the hall, 14 with the
    // office's 4, 16 with the boss room's 2, and 18 once that room has filled again.
    int raid;
    bool boss, jail;
  } cases[] = {
      {"outside", kOut, 0, false, false},
      {"entrance", kGenkan, 0, false, false},
      {"hall front, first day", kHallFront, 10, false, false},
      {"hall", kHall, 10, false, false},
      {"jail", kJail, 10, false, true},
      {"hall again", kHall, 10, false, true},
      {"office: out of the hall, the jail is shut", kOffice, 14, false, false},
      {"boss room", kBoss, 16, true, false},
      {"office again", kOffice, 16, true, false},
      {"boss room again: made once", kBoss, 16, true, false},
      {"down through the hall", kHall, 16, true, false},
      {"out of the hall: the boss room is armed again", kGenkan, 16, true, false},
      {"boss room, third time", kBoss, 18, true, false},
  };
  // The rows depend on one another and can't be reordered. Going from the boss room to the office
  // and back adds nothing, while going down through the hall to the entrance arms the boss room
  // for 2 more.
  for (const Case& c : cases) {
    Walk(c.at);
    EXPECT_EQ(raid->RaidCount(), c.raid) << c.room;
    EXPECT_EQ(boss->activeSelf(), c.boss) << c.room;
    for (auto& prisoner : raid->YakuzaObj_Rouya) EXPECT_EQ(prisoner->activeSelf(), c.jail) << c.room;
  }
  EXPECT_EQ(ClonesInScene(), 18);

  // A new day takes every raid body away.
  sm->week = (sm->week + 1) % 7;
  // Only the weekday was changed, so the raid has to notice the new day by itself within these
  // frames.
  RunFor(2.0f, kFrame);
  EXPECT_EQ(raid->RaidCount(), 0);
  EXPECT_EQ(ClonesInScene(), 0);
  EXPECT_FALSE(boss->activeSelf());
  EXPECT_NE(engine::GameObject::Find("Yakuza1"), nullptr) << "the patrol is not the raid's";
}

TEST_F(YakuzaRaidTownTest, TheHallWaveBySizeByDayAndOnlyOnceWhileItsBodiesLie) {
  struct Case {
    int day;
    bool hostile;
    int wave;
  } cases[] = {{0, true, 10}, {1, true, 20}, {3, false, 0}};
  for (const Case& c : cases) {
    sm->day = c.day;
    sm->CharacterEnemy->SetActive(c.hostile);
    // The previous case ends in the hall front, so the player must step out first for the next
    // move to count as an entry.
    Walk(kGenkan);
    player->transform()->SetPosition(kHallFront);
    // Where each body appears: the first point's five 2 to 10 m toward -x
    // from it, the second's toward +x.
    std::vector<engine::Vector3> made;
    // Stepped one frame at a time instead of through Walk, because each position has to be read as
    // soon as the body appears, before it moves off. The 60 frames are 2 s, enough for 20 bodies
    // at one per 0.05 s.
    for (int f = 0; f < 60; ++f) {
      Step(1, kFrame);
      while (static_cast<int>(made.size()) < raid->ObjCnt) made.push_back(raid->DestroyObj[made.size()]->transform()->position());
    }
    EXPECT_EQ(raid->RaidCount(), c.wave) << "day " << c.day;
    for (size_t k = 0; k < made.size() && k < 10; ++k) {
      const engine::Vector3 point = raid->SpawnPointHiroma[k / 5]->position();
      // For example, k = 4 is the first point's fifth body at -2 * 5 = -10 m, and k = 7 is the
      // second point's third at 2 * 3 = +6 m.
      const float shift = (k < 5 ? -2.0f : 2.0f) * static_cast<float>(k % 5 + 1);
      EXPECT_NEAR(made[k].x, point.x + shift, 0.3f) << "day " << c.day << " body " << k;
      EXPECT_NEAR(made[k].z, point.z, 0.3f) << "day " << c.day << " body " << k;
    }
    // Killed but still lying there: no second wave.
    for (auto& h : raid->DestroyObj)
      if (h) h->GetComponent<game::CharacterHealth>()->SetCurrentHealth(0);
    Walk(kGenkan);
    Walk(kHallFront);
    // The dead still count in RaidCount, so an unchanged number means that none were removed and
    // none added.
    EXPECT_EQ(raid->RaidCount(), c.wave) << "day " << c.day;
    // Clears the table for the next case, since bodies left lying would hold back its wave.
    raid->Reset();
    raid->DestroyMob();
    Step(1, kFrame);
    EXPECT_EQ(ClonesInScene(), 0);
  }
}

TEST_F(YakuzaRaidTownTest, TheOfficePickupsFollowWhatTheBodyOwns) {
  auto* save = game::SaveGameManager::Instance.get();
  ASSERT_NE(save, nullptr);
  // Ownership is stored per character, so the entries set below must be those of the character in
  // play.
  const int c = sm->m_CharaNum;
  engine::GameObject *katana = nullptr, *pistol = nullptr;
  for (auto& w : raid->YakuzaWeapons) {
    if (w->name.find("Katana") != std::string::npos) katana = w.get();
    if (w->name.find("Pistol") != std::string::npos) pistol = w.get();
  }
  ASSERT_TRUE(katana && pistol);
  save->HasKatana[c] = 0;  // owned
  save->HasPistol[c] = -1;
  // Hidden first, so that finding it active at the end proves the respawn brought it back.
  pistol->SetActive(false);
  raid->WeaponYakuzaRespawn();
  EXPECT_TRUE(raid->WeaponRespawnBegin);
  raid->WeaponYakuzaRespawn();  // refused while the first pass runs
  RunFor(1.0f, kFrame);
  EXPECT_FALSE(raid->WeaponRespawnBegin);
  EXPECT_FALSE(katana->activeSelf()) << "an owned weapon is not offered";
  EXPECT_TRUE(pistol->activeSelf()) << "a missing one comes back";
}

TEST_F(YakuzaRaidTownTest, TheTurnPassesOverTheDeadAndTheTableStopsAtItsSize) {
  // Day 1 gives the wave of 20, which the fixed indices 0 to 19 below rely on.
  sm->day = 1;
  Walk(kHallFront);
  ASSERT_EQ(raid->RaidCount(), 20);
  for (int i = 0; i < 20; ++i) {
    // Mode and target are cleared so that any target found later must come from the attacker pass.
    auto* ai = raid->DestroyObj[i]->GetComponent<game::CharacterAI>();
    ai->ChangeMoveMode(game::CharacterAI::MoveMode::Idle);
    ai->Agent_Target = nullptr;
  }
  raid->DestroyObj[0]->GetComponent<game::CharacterHealth>()->SetCurrentHealth(0);
  raid->YakuzaAIChangeToAttackerStart();
  RunFor(1.5f, kFrame);
  for (int i = 1; i < 20; ++i)
    EXPECT_EQ(raid->DestroyObj[i]->GetComponent<game::CharacterAI>()->Agent_Target.get(), player->transform()) << i;

  // The characters-off button freezes every raid yakuza still there, past a removed one.
  engine::DestroyImmediate(raid->DestroyObj[1].get());
  raid->DestroyAI();
  // Starts at 2 because body 0 is dead and body 1 has just been destroyed.
  for (int i = 2; i < 20; ++i) {
    EXPECT_EQ(raid->DestroyObj[i]->GetComponent<game::CharacterAI>()->loopWait, 5000) << i;
    EXPECT_FALSE(raid->DestroyObj[i]->GetComponent<engine::Animator>()->enabled()) << i;
  }

  // Office, boss room and repeated returns: never past the table.
  for (int round = 0; round < 6; ++round) {
    // Arms the office again by hand, while the boss room is armed by the walk out to the entrance.
    // At up to 4 + 2 bodies a round, six rounds ask for as many as 36 on top of the 20 already
    // made.
    raid->EnterJimusyo = false;
    Walk(kOffice, 0.5f);
    Walk(kBoss, 0.5f);
    Walk(kHall, 0.2f);
    Walk(kGenkan, 0.2f);
  }
  // ObjCnt counts the slots used and does not drop when a body is destroyed, whereas RaidCount
  // counts the bodies still there, hence the difference of one.
  EXPECT_EQ(raid->ObjCnt, YakuzaEventManager::kMaxRaidYakuza);
  EXPECT_EQ(raid->RaidCount(), YakuzaEventManager::kMaxRaidYakuza - 1) << "the table, less the one removed";
  EXPECT_EQ(ClonesInScene(), YakuzaEventManager::kMaxRaidYakuza - 1);
}

TEST_F(YakuzaRaidTownTest, TheWaterwayRunEarnsItsTrophyOnceFromEitherEnd) {
  auto* markers = game::SuiroManager::Instance.get();
  ASSERT_NE(markers, nullptr);
  auto* trophies = game::TrophyManager::Instance.get();
  const int suiro = static_cast<int>(game::Trophy::ID::Suiro);
  struct Case {
    std::vector<int> run;
    // Progress through the markers, positive from 1 towards 4 and negative from 4 towards 1; a
    // marker out of turn changes nothing. In 1, 4, 3, 2, 1 the first marker gives 1, the 4 and 3
    // are ignored, the 2 gives 2 and the last 1 is ignored.
    int state;
    bool trophy;
  } cases[] = {
      {{1, 2, 1, 3, 4}, 4, true}, {{2, 3, 4}, -1, false},    {{1, 4, 3, 2, 1}, 2, false},
      {{4, 3, 2, 1}, -4, true},   {{4, 4, 1, 3, 2, 1}, -4, true}, {{4, 3, 2, 1, 2, 3, 4}, -4, true},
  };
  for (const Case& c : cases) {
    // The managers outlive each case, so both the progress and the trophy's cleared flag must be
    // put back or an earlier run would decide the next result.
    markers->SuiroTuka = 0;
    for (auto& t : trophies->trophys)
      if (t.tID == suiro) t.Clear = false;
    testing_support::LogCapture log;
    for (int n : c.run) markers->SuiroEnter(n);
    EXPECT_EQ(markers->SuiroTuka, c.state) << c.run.size();
    EXPECT_EQ(trophies->MissionCheck(suiro), c.trophy) << c.run.size();
    EXPECT_EQ(log.Count("Trophy cleared: Suiro"), c.trophy ? 1 : 0) << c.run.size();
  }

  // Anything passing the town's markers counts, not only the player: here a bare cart.
  markers->SuiroTuka = 0;
  engine::GameObject* cart = engine::GameObject::Create("Cart");
  cart->transform()->SetPosition({276, 0.5f, 67.8f});
  cart->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  cart->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 2});
  Step(2, kFrame);
  // The cart rests three frames at each stop so that the physics can register the contact. It
  // halts before the fourth marker, which leaves the progress at 3.
  for (float x : {280.0f, 287.0f, 294.0f}) {
    cart->transform()->SetPosition({x, 0.5f, 67.8f});
    Step(3, kFrame);
  }
  EXPECT_EQ(markers->SuiroTuka, 3);
}

}  // namespace
