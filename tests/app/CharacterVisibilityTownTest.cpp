// Characters on the real town that no camera sees: frozen while their agents
// walk on faster, and woken where their agents got to; the status record's
// seen flag follows the body mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/PeopleCommands.h"
#include "characters/CharacterStatus.h"
#include "content/Content.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Visibility.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "tests/support/Support.h"
#include "visibility/IsRendered.h"

using game::CharacterAI;
using game::SystemManager;

namespace {

constexpr float kFrame = 1.0f / 30;

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// What the record's IsSeen reads: the town's visibility hook.
bool Seen(const game::CharacterStatus& s) {
  const auto& hook = game::CharacterStatus::Links::IsBodyRendered;
  return hook && hook(s);
}

class CharacterVisibilityTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(1, kFrame);
    engine::NavMesh::WaitForPendingWork();
    Step(1, kFrame);
    ASSERT_TRUE(engine::NavMesh::hasMesh());
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
  }
  void TearDown() override {
    EngineTest::TearDown();
  }
  void PutPlayer(const engine::Vector3& p) {
    auto* c = sm->m_Character->GetComponent<packages::controller::RigidbodyCharacterController>();
    c->StopMovement();
    c->SetPosition(p);
  }
  CharacterAI* Npc(const std::string& name, int id, const engine::Vector3& at) {
    engine::GameObject* body = content::MakeCharacterBody(name, at, 0, id, 0, engine::Color::gray(), "Character 1");
    return body->GetComponent<CharacterAI>();
  }
  static engine::GameObject* MeshOf(CharacterAI* ai) {
    engine::Transform* t = ai->transform()->Find("Mesh");
    return t ? t->gameObject() : nullptr;
  }
  SystemManager* sm = nullptr;
};

TEST_F(CharacterVisibilityTownTest, AnUnseenWalkerIsFrozenWhileItsAgentHurriesAndWakesWhereItGot) {
  PutPlayer({100, 0.1f, -30});
  CharacterAI* walker = Npc("Walker", 60, {100, 0.1f, -40});
  CharacterAI* stander = Npc("Stander", 61, {104, 0.1f, -40});
  engine::GameObject* mesh = MeshOf(walker);
  ASSERT_NE(mesh, nullptr);
  // In front of the camera whichever way it looks.
  engine::Visibility::ForceVisible(mesh, true);
  engine::Visibility::ForceVisible(MeshOf(stander), true);
  Step(10, kFrame);
  auto* seen = walker->m_IsRendered.get();
  ASSERT_NE(seen, nullptr);
  const game::CharacterStatus* status = walker->m_CharacterStatus.get();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->m_IsRendered.get(), seen) << "the mesh registers with its record";
  EXPECT_TRUE(seen->isRendered);
  EXPECT_TRUE(Seen(*status));
  EXPECT_EQ(app::NpcLine(*walker)["frozen"], false);
  EXPECT_EQ(app::NpcLine(*stander)["frozen"], false);

  engine::NavMeshAgent* agent = walker->m_NavMeshAgent.get();
  ASSERT_NE(agent, nullptr);
  const engine::Vector3 start = walker->transform()->position();
  walker->GotoPosition({100, start.y, 0});
  Step(3, kFrame);
  const float speed = agent->speed;

  // Out of the camera's view with the player close by: frozen, walked on faster.
  engine::Visibility::ForceVisible(mesh, false);
  Step(2, kFrame);
  EXPECT_FALSE(seen->isRendered);
  EXPECT_FALSE(Seen(*status));
  EXPECT_EQ(app::NpcLine(*walker)["frozen"], true);
  EXPECT_FLOAT_EQ(agent->speed, std::min(10.0f, std::max(1.0f, speed) * 4));
  const engine::Vector3 frozenAt = walker->transform()->position();
  Step(45, kFrame);
  const engine::Vector3 moved = walker->transform()->position();
  EXPECT_GT(FlatDistance(moved, frozenAt), 3.0f) << "the agent walks the hidden body on";
  EXPECT_EQ(app::NpcLine(*walker)["frozen"], true);

  // Seen again: it wakes where its agent got to, at its own speed.
  engine::Visibility::ForceVisible(mesh, true);
  Step(3, kFrame);
  const auto line = app::NpcLine(*walker);
  EXPECT_EQ(line["frozen"], false) << line.dump();
  const engine::Vector3 woke = walker->transform()->position();
  // Unseen, the agent moves in steps of three frames: a metre at the hurried 10 m/s.
  EXPECT_LT(FlatDistance(woke, moved), 2.0f) << "woken where the agent was";
  EXPECT_FLOAT_EQ(agent->speed, speed);
  EXPECT_TRUE(Seen(*status));

  // Far from the player the stander is frozen too, seen or not.
  PutPlayer({100, 0.1f, 250});
  engine::Visibility::ForceVisible(MeshOf(stander), std::nullopt);
  Step(10, kFrame);
  const auto far = app::NpcLine(*stander);
  EXPECT_EQ(far["frozen"], true) << far.dump();
  EXPECT_FALSE(Seen(*stander->m_CharacterStatus));
}

}  // namespace
