// The park's music volume in the real town: walking in starts the park's music,
// walking out brings back the town's music of the hour.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "places/BGM_Trigger_Yuenchi.h"
#include "tests/support/Support.h"

using game::SystemManager;
using BGM = SystemManager::BGM_MainID;

namespace {

// Switches off the navmesh build for scene loads, as the player is placed directly and no path is
// needed. The switch is static and outlives the test, so TearDown has to turn it on again for the
// tests that follow.
class ParkMusicTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // Stops the character before placing it, so that leftover movement does not carry it away from
  // the spot. A failed ASSERT_NE leaves this helper alone; the calling test goes on.
  static void Put(SystemManager* sm, const engine::Vector3& p) {
    auto* c = sm->m_Character->GetComponent<packages::controller::RigidbodyCharacterController>();
    ASSERT_NE(c, nullptr);
    c->StopMovement();
    c->SetPosition(p);
  }
};

TEST_F(ParkMusicTest, LeavingTheParkBringsBackTheTownsMusic) {
  content::RegisterAll();
  engine::SceneManager::LoadSceneNow("quillworld");
  Step(5, 1.0f / 30);
  SystemManager* sm = SystemManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  ASSERT_NE(sm->m_Character.get(), nullptr);
  ASSERT_NE(engine::GameObject::Find("BGM_Trigger_Yuenchi"), nullptr);
  const BGM town = sm->Sound_BGM_MainID;
  // Pins the starting music, so that the last comparison really means a change back and not a
  // value that never moved.
  ASSERT_EQ(town, BGM::main_Morning);

  Put(sm, {-150, 0.2f, -40});  // the park, by the coaster
  // 40 frames are about 1.3 s, time for physics to notice the overlap after the jump.
  Step(40, 1.0f / 30);
  EXPECT_EQ(sm->Sound_BGM_MainID, BGM::Yuenchi);

  Put(sm, {75, 0.2f, 235});  // back on the school ground
  Step(40, 1.0f / 30);
  EXPECT_EQ(sm->Sound_BGM_MainID, town) << "the park's music stops outside the park";
}

TEST_F(ParkMusicTest, OnlyThePlayerChangesTheMusic) {
  // Calls the trigger handlers directly on bare objects. Both bodies carry the same kind of
  // collider, so the "Player" tag is what tells them apart.
  auto* sm = engine::GameObject::Create("SystemManager")->AddComponent<SystemManager>();
  auto* park = engine::GameObject::Create("Park")->AddComponent<game::BGM_Trigger_Yuenchi>();
  auto* npc = engine::GameObject::Create("Npc")->AddComponent<engine::CapsuleCollider>();
  park->OnTriggerEnter(npc);
  EXPECT_EQ(sm->Sound_BGM_MainID, BGM::None);
  auto* player = engine::GameObject::Create("Player");
  player->SetTag("Player");
  auto* body = player->AddComponent<engine::CapsuleCollider>();
  park->OnTriggerEnter(body);
  EXPECT_EQ(sm->Sound_BGM_MainID, BGM::Yuenchi);
  // Someone else leaving while the player is still inside must not end the park's music.
  park->OnTriggerExit(npc);
  EXPECT_EQ(sm->Sound_BGM_MainID, BGM::Yuenchi);
  // 50000 s is 13:53:20 on the game clock.
  sm->GameTime = 50000;  // the afternoon, away from the park (Mx, Mz at 0)
  park->OnTriggerExit(body);
  EXPECT_EQ(sm->Sound_BGM_MainID, BGM::main_Afternoon);
}

}  // namespace
