// The real town connects every named hook the game calls across its parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterStatus.h"
#include "content/Content.h"
#include "engine/core/Hook.h"
#include "engine/navigation/NavMesh.h"
#include "tests/support/Support.h"

namespace {

// Loads the whole town, runs one frame and then goes through the engine's hook list, gathering the
// names of unconnected hooks so that a single failure lists them all.
class TownHooksTest : public testing_support::EngineTest {};

TEST_F(TownHooksTest, TheBuiltTownConnectsEveryHook) {
  content::RegisterAll();
  engine::SceneManager::LoadSceneNow("quillworld");
  Step(1, 1.0f / 30);
  engine::NavMesh::WaitForPendingWork();

  int statusHooks = 0;
  std::vector<std::string> open;
  for (const engine::HookBase* h : engine::Hooks()) {
    if (std::string(h->name()).starts_with("CharacterStatus.")) ++statusHooks;
    if (!h->connected()) open.emplace_back(h->name());
  }
  // Keeps the emptiness check below from passing merely because the hook list itself holds
  // nothing.
  EXPECT_GE(statusHooks, 9);
  EXPECT_TRUE(open.empty()) << "not connected: " << testing::PrintToString(open);
}

}  // namespace
