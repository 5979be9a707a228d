// ad_reward from a script: the stand-in network reports a watched video only
// after the game asked for one, and the maker item it pays for is worn once.

#include "tests/app/ScriptRun.h"

namespace {

class AdScriptTest : public testing_support::ScriptRunTest {};

TEST_F(AdScriptTest, AReportPaysTheMakerItemAskedForAndNothingWithoutARequest) {
  const Result r = Play(R"(wait 1
ad_reward
title_avatar
wait 2
press Cloth5
ad_reward
dump
press ButtonPlay
ad_reward
ad_reward
dump
quit
)");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto reports = With(r, "ad_reward");
  ASSERT_EQ(reports.size(), 4u);
  const char* want[] = {"no_request", "no_request", "reported", "no_request"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(reports[i]["ad_reward"], want[i]) << i;
    EXPECT_EQ(reports[i]["granted"], i == 2) << i;
  }
  const auto dumps = With(r, "maker");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_NE(dumps[0]["maker"]["1"]["cloth"], 5) << "the panel alone pays nothing";
  EXPECT_EQ(dumps[1]["maker"]["1"]["cloth"], 5) << "the watched video unlocks the item and puts it on";
}

}  // namespace
