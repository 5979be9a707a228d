// dump's popularity: the friends and lovers of the town's last tally, only
// while there is a town.
#include "tests/app/ScriptRun.h"

namespace {

class PopularityScriptTest : public testing_support::ScriptRunTest {};

TEST_F(PopularityScriptTest, DumpCarriesTheTownsFriendsAndLovers) {
  Result r = Play("title_avatar\nwait 2\ndump\nmaker_start\nwait 8\ndump\n");
  EXPECT_EQ(r.code, 0) << r.err;
  auto dumps = With(r, "scene");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["scene"], "CharaMake");
  EXPECT_FALSE(dumps[0].contains("popularity")) << "no town, no tally";
  ASSERT_EQ(dumps[1]["scene"], "quillworld");
  ASSERT_TRUE(dumps[1].contains("popularity"));
  // A town without townspeople: nobody to befriend yet.
  EXPECT_EQ(dumps[1]["popularity"]["friends"], 0);
  EXPECT_EQ(dumps[1]["popularity"]["lovers"], 0);
}

}  // namespace
