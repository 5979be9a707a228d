// Breakable pieces of the real town: a hard hit breaks a piece and its workers
// come out to fight, the gang attack with its boss and reinforcements, the
// hostile switch, and the bodies made going away again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/TownBreakEvents.h"
#include "core/SystemManager.h"
#include "engine/core/Resources.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/Health.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "places/BuildingBreakManager.h"
#include "places/HouseBreak.h"
#include "places/TimedEventManager.h"
#include "tests/support/Support.h"

using game::BuildingBreakManager;
using game::HouseBreak;
using game::SystemManager;

namespace {

constexpr float kFrame = 1.0f / 30;

class BreakTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(1, kFrame);
    engine::NavMesh::WaitForPendingWork();
    Step(1, kFrame);
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    bbm = BuildingBreakManager::Instance.get();
    ASSERT_NE(bbm, nullptr) << "the town builds the manager";
    base = game::TimedEventManager::SpawnedCountAll();
  }
  void PutPlayer(const engine::Vector3& p) {
    auto* c = sm->m_Character->GetComponent<packages::controller::RigidbodyCharacterController>();
    c->StopMovement();
    c->SetPosition(p);
  }
  HouseBreak* Piece(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find("BreakEvents");
    if (!go) return nullptr;
    for (HouseBreak* h : go->GetComponentsInChildren<HouseBreak>(true))
      if (h->gameObject()->name == name) return h;
    return nullptr;
  }
  int Alive(const std::vector<engine::Handle<engine::GameObject>>& list) const {
    int n = 0;
    for (const auto& h : list) n += h && !h->isDestroying();
    return n;
  }
  void Kill(engine::GameObject* body) {
    auto* health = body->GetComponent<packages::controller::Health>();
    ASSERT_NE(health, nullptr);
    health->Damage(100000, body->transform()->position(), {0, 0, 0});
  }
  void Wait(float seconds) { RunFor(seconds, kFrame); }
  SystemManager* sm = nullptr;
  BuildingBreakManager* bbm = nullptr;
  int base = 0;
};

TEST_F(BreakTownTest, AHardHitBreaksAPieceAndItsWorkersComeOutToFight) {
  PutPlayer({-30, 0.1f, 210});
  HouseBreak* wall = Piece("HouseBreak_SiteWall_0");
  HouseBreak* other = Piece("HouseBreak_SiteWall_1");
  ASSERT_TRUE(wall && other);
  // Exactly the threshold is not enough.
  EXPECT_FALSE(other->Hit(nullptr, other->m_Velocity));
  EXPECT_TRUE(other->gameObject()->activeSelf());

  // A crate thrown at the wall at 10 m/s.
  auto* crate = engine::GameObject::Create("Crate");
  crate->transform()->SetPosition(wall->transform()->position() + engine::Vector3{0, 0, 2.5f});
  crate->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
  auto* rb = crate->AddComponent<engine::Rigidbody>();
  rb->SetMass(800);
  rb->SetUseGravity(false);
  rb->SetVelocity({0, 0, -10});
  Wait(0.5f);
  ASSERT_TRUE(wall->Broken) << "the crash broke it";
  EXPECT_FALSE(wall->gameObject()->activeSelf());
  EXPECT_TRUE(wall->ObjRigidbody->activeSelf()) << "debris";
  EXPECT_EQ(wall->attacker.get(), crate);
  EXPECT_TRUE(bbm->SagyoinObj.empty()) << "the people come 4 s later";

  Wait(4.0f);
  ASSERT_EQ(Alive(bbm->SagyoinObj), 2);
  for (size_t i = 0; i < 2; ++i) {
    engine::GameObject* worker = bbm->SagyoinObj[i].get();
    const engine::Vector3 d = worker->transform()->position() - wall->EnemyPoint[i]->position();
    EXPECT_LT(d.x * d.x + d.z * d.z, 1.0f) << "at its point";
    auto* ai = worker->GetComponent<game::CharacterAI>();
    ASSERT_NE(ai, nullptr);
    EXPECT_TRUE(ai->isAttacker());
    EXPECT_EQ(ai->GetAttacker(), sm->m_Character.get()) << "they go for the player";
    EXPECT_FALSE(ai->isSniper);
  }
  EXPECT_EQ(bbm->MomogumiCnt, 0) << "workers are not gang members";
  EXPECT_FALSE(bbm->MomogumiShowed);
  EXPECT_EQ(game::TimedEventManager::SpawnedCountAll(), base + 2);

  // Knocked down, they are cleared away at the next sweep; the debris goes at 60 s.
  const int freed = engine::Resources::unloadUnusedCalls();
  for (const auto& h : bbm->SagyoinObj) Kill(h.get());
  Wait(30.0f);
  EXPECT_TRUE(bbm->SagyoinObj.empty());
  EXPECT_EQ(game::TimedEventManager::SpawnedCountAll(), base) << "no body left behind";
  EXPECT_GT(engine::Resources::unloadUnusedCalls(), freed);
  EXPECT_TRUE(wall->ObjRigidbody->activeSelf());
  Wait(30.0f);
  EXPECT_FALSE(wall->ObjRigidbody->activeSelf());
  // A broken piece stays broken.
  EXPECT_FALSE(wall->Hit(nullptr, 1000));
}

TEST_F(BreakTownTest, TheGangAttackComesOnceAndItsReinforcementsFollowTheBoss) {
  PutPlayer({0, 0.1f, 200});
  HouseBreak* gate = Piece("HouseBreak_MomoGate");
  ASSERT_NE(gate, nullptr);
  ASSERT_EQ(bbm->MomogumiPoints.size(), 3u);
  ASSERT_EQ(bbm->MomogumiAddPoints.size(), 3u);
  ASSERT_TRUE(bbm->KumityouMomoPoints);

  // With the hostile characters switched off the gate breaks but nobody comes.
  sm->CharacterEnemy->SetActive(false);
  ASSERT_TRUE(gate->Hit(nullptr, 100));
  Wait(6.0f);
  EXPECT_EQ(Alive(bbm->DestroyObj), 0);
  EXPECT_FALSE(bbm->MomogumiShowed);
  sm->CharacterEnemy->SetActive(true);

  // The scene's hook starts it; calling it again, or breaking another gang piece, does not start a second.
  engine::GameObject* hook = engine::GameObject::Find("MomogumiAtackStart");
  ASSERT_NE(hook, nullptr);
  auto* start = hook->GetComponent<game::Event_MomogumiAtackStart>();
  ASSERT_TRUE(start->CallMethod("AttackStart", 3));
  ASSERT_TRUE(bbm->MomogumiShowed);
  EXPECT_EQ(bbm->MomogumiCnt, 3);
  for (const auto& h : bbm->DestroyObj) EXPECT_TRUE(h->GetComponent<game::CharacterAI>()->isSniper);
  ASSERT_FALSE(sm->messtr.empty());
  EXPECT_EQ(sm->messtr.back(), "Watch out! Rocket launchers everywhere! Keep moving or they hit you!");
  start->AttackStart(0);
  bbm->MomogumiVisible();
  EXPECT_EQ(bbm->MomogumiCnt, 3);
  EXPECT_TRUE(bbm->Active());

  Wait(2.1f);  // the boss on his tower
  engine::GameObject* boss = bbm->KumityoObj.get();
  ASSERT_NE(boss, nullptr);
  EXPECT_NEAR(boss->transform()->position().x, bbm->KumityouMomoPoints->position().x, 0.5f);
  EXPECT_EQ(bbm->MomogumiCnt, 3) << "the boss is not counted";
  Wait(4.0f);
  EXPECT_EQ(sm->messtr.back(), "The boss is on top of the tower!");

  // Near the boss: a set of three every 10 s from 20 s after him (bodies made,
  // the boss among them, so fighters dying meanwhile do not matter).
  auto made = [&] { return static_cast<int>(bbm->DestroyObj.size()); };
  struct Beat {
    float wait;
    int made;
  } near[] = {{15.0f, 4}, {1.5f, 7}, {10.0f, 10}};
  for (const Beat& b : near) {
    Wait(b.wait);
    EXPECT_EQ(made(), b.made) << "near";
  }
  // The cap is looked at before a set: 19 makes 22, then none.
  bbm->MomogumiCnt = 19;
  Wait(10.0f);
  EXPECT_EQ(made(), 13);
  EXPECT_GE(bbm->MomogumiCnt, 20);
  if (bbm->MomogumiCnt >= 20) {
    Wait(10.0f);
    EXPECT_EQ(made(), 13);
  }
  // A member dying brings the count down through its death kind.
  const int before = bbm->MomogumiCnt;
  Kill(bbm->DestroyObj.back().get());
  Wait(0.5f);
  EXPECT_EQ(bbm->MomogumiCnt, before - 1);

  // Far from the boss no one comes; the checks run every 15 s.
  bbm->MomogumiCnt = 0;
  const int far = made();
  PutPlayer({150, 0.1f, 250});
  Wait(31.0f);
  EXPECT_EQ(made(), far) << "far";
  PutPlayer({0, 0.1f, 200});
  Wait(16.0f);
  EXPECT_EQ(made(), far + 3) << "near again";

  // The boss dies: no more reinforcements, and a gang piece brings nobody.
  Kill(boss);
  EXPECT_FALSE(bbm->Active());
  const int last = made();
  Wait(25.0f);
  EXPECT_EQ(made(), last);
  gate->Broken = false;
  gate->gameObject()->SetActive(true);
  ASSERT_TRUE(gate->Hit(nullptr, 100));
  Wait(6.0f);
  EXPECT_EQ(made(), last);

  // Clearing the gang away leaves no body behind.
  bbm->CharacterHide();
  Step(2, kFrame);
  EXPECT_EQ(game::TimedEventManager::SpawnedCountAll(), base);
}

TEST(BreakLayoutTest, TheFileIsReadStrictly) {
  struct Case {
    const char* text;
    const char* error;  // part of the message, or "" when it reads
    size_t pieces;
  } cases[] = {
      {R"({"pieces": [{"name": "A", "center": [0, 1, 0], "size": [1, 2, 1],
           "people": [{"at": [1, 0, 1], "kind": "boss", "sniper": true}]}],
          "gang": {"members": [[0, 0, 0]], "boss": [1, 5, 1], "reinforcements": []}})",
       "", 1},
      {R"({"pieces": [{"name": "A", "center": [0, 1, 0], "size": [1, 2, 1], "hp": 3}]})", "unknown field \"hp\"", 0},
      {R"({"pieces": [{"name": "A", "center": [0, 1], "size": [1, 2, 1]}]})", "three numbers", 0},
      {R"({"pieces": [{"name": "A", "center": [0, 1, 0], "size": [1, 0, 1]}]})", "positive", 0},
      {R"({"pieces": [{"name": "A", "center": [0, 1, 0], "size": [1, 2, 1], "people": [{"at": [0, 0, 0], "kind": "cat"}]}]})",
       "worker, member or boss", 0},
      {R"({"pieces": [{"name": "A", "center": [0, 1, 0], "size": [1, 2, 1]}, {"name": "A", "center": [0, 1, 0], "size": [1, 2, 1]}]})",
       "used twice", 1},
      {R"({"pieces": [], "gang": {"boss": [0, 1e999, 0]}})", "not JSON", 0},
      {R"({"pieces": [], "gang": {"bosses": [0, 1, 0]}})", "unknown field \"bosses\"", 0},
      {R"({"piece": []})", "unknown field \"piece\"", 0},
  };
  for (const Case& c : cases) {
    content::BreakLayout out;
    std::vector<std::string> errors;
    const bool ok = content::BreakLayout::Parse(c.text, "breakables.json", out, errors);
    EXPECT_EQ(ok, std::string(c.error).empty()) << c.text;
    EXPECT_EQ(out.pieces.size(), c.pieces) << c.text;
    if (!std::string(c.error).empty()) {
      ASSERT_FALSE(errors.empty()) << c.text;
      EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
      EXPECT_EQ(errors.front().rfind("breakables.json", 0), 0u) << "names the file: " << errors.front();
    }
  }
  // The shipped file reads cleanly.
  content::BreakLayout shipped;
  std::vector<std::string> errors;
  EXPECT_TRUE(content::BreakLayout::Load("town/breakables", shipped, errors)) << (errors.empty() ? "" : errors[0]);
  EXPECT_GE(shipped.pieces.size(), 2u);
  EXPECT_TRUE(shipped.boss.has_value());
}

}  // namespace
