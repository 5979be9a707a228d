// The town's class-wide state starts every run the same: the engine's reset
// puts it back, so no test has to.
#include <gtest/gtest.h>

#include "characters/Sit.h"
#include "core/SystemManager.h"
#include "tests/support/Support.h"

namespace {

using game::SystemManager;

// Dirties class-wide values of SystemManager and Sit, calls the engine's Reset and expects the
// starting values back. Each value written differs from its starting one, such as 321 against 140
// for DisplayDistance, so a static that Reset passes over fails the test.
class ClassStaticsTest : public testing_support::EngineTest {};

TEST_F(ClassStaticsTest, TheEngineResetPutsTheTownsClassStateBack) {
  auto* sm = engine::GameObject::Create("SystemManager")->AddComponent<SystemManager>();
  ASSERT_EQ(SystemManager::Instance.get(), sm);
  SystemManager::FrameCnt = 17;
  SystemManager::SwimModeNow = true;
  SystemManager::DisplayDistance = 321;
  SystemManager::FpsMinusDistance = -20;
  SystemManager::Visible_BeachWave = false;
  SystemManager::Visible_SchlTyurinCollHits[1] = true;
  game::Sit::isCharacterSitting = true;
  // After this sm must not be used: Instance, which pointed to it, reads null below.
  engine::Engine::Get().Reset();
  EXPECT_EQ(SystemManager::FrameCnt, 0);
  EXPECT_FALSE(SystemManager::SwimModeNow);
  EXPECT_EQ(SystemManager::DisplayDistance, 140);
  EXPECT_EQ(SystemManager::FpsMinusDistance, 0);
  EXPECT_TRUE(SystemManager::Visible_BeachWave);
  EXPECT_FALSE(SystemManager::Visible_SchlTyurinCollHits[1]);
  EXPECT_FALSE(game::Sit::isCharacterSitting);
  EXPECT_EQ(SystemManager::Instance.get(), nullptr);
}

}  // namespace
