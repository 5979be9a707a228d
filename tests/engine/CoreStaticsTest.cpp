// Class statics registered with the engine return to their first values on a reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Statics.h"
#include "tests/support/Support.h"

namespace {

int gCounter = 7;
std::vector<std::string> gNames{"first"};
bool gFlag = false;
[[maybe_unused]] const bool kRegistered = engine::ResetWithEngine(gCounter, gNames, gFlag);

class CoreStaticsTest : public testing_support::EngineTest {};

TEST_F(CoreStaticsTest, AResetPutsEveryRegisteredStaticBackToItsFirstValue) {
  gCounter = 30;
  gNames.push_back("second");
  gFlag = true;
  engine::Engine::Get().Reset();
  EXPECT_EQ(gCounter, 7);
  EXPECT_EQ(gNames, std::vector<std::string>{"first"});
  EXPECT_FALSE(gFlag);
}

}  // namespace
