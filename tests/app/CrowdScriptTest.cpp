// The `crowd` command on the headless game: the members, their district and
// where they stand, before and after the player warps to another district.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/TownLayout.h"
#include "tests/app/ScriptRun.h"

namespace {

// Prints the crowd shortly after the town loads and again three seconds after the player warps to
// the park, then compares both with the layout loaded separately from town/layout. Entry k of the
// output, of layout.crowd and of the AI_Yuenchi seats must be the same member, so the order of the
// output matters.
class CrowdScriptTest : public testing_support::ScriptRunTest {
 protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    content::RegisterAll();
  }
};

TEST_F(CrowdScriptTest, AWarpToTheParkReseatsEveryMemberOnItsParkTemplate) {
  const Result r = Play(
      "scene quillworld\n"
      "frames 2\n"
      "crowd\n"
      "warp -150 8.1 -60\n"
      "wait 3\n"
      "crowd\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = With(r, "crowd");
  ASSERT_EQ(lines.size(), 2u);
  content::TownLayout layout;
  ASSERT_TRUE(content::TownLayout::Load("town/layout", layout));
  const auto& before = lines[0]["crowd"];
  const auto& after = lines[1]["crowd"];
  ASSERT_EQ(before.size(), layout.crowd.size());
  ASSERT_EQ(after.size(), layout.crowd.size());
  int shownBefore = 0;
  for (const auto& m : before) shownBefore += m["shown"].get<bool>();
  // Only two frames have run, so some members must still be hidden.
  EXPECT_LT(shownBefore, static_cast<int>(layout.crowd.size())) << "they appear one per frame";
  for (size_t k = 0; k < after.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(after[k]["id"], layout.crowd[k].num);
    EXPECT_EQ(after[k]["name"], layout.crowd[k].name);
    EXPECT_EQ(after[k]["district"], "Yuenchi");
    EXPECT_EQ(after[k]["shown"], true);
    const auto* seat = layout.CrowdSeat("AI_Yuenchi", static_cast<int>(k));
    ASSERT_NE(seat, nullptr);
    const float dx = after[k]["pos"][0].get<float>() - seat->position.x;
    // Height is ignored and the distance stays squared: 1 allows one metre to a member without a
    // route, 900 allows 30 metres to one that patrols.
    const float dz = after[k]["pos"][2].get<float>() - seat->position.z;
    // Those with a route may have walked a little since.
    EXPECT_LT(dx * dx + dz * dz, seat->patrol.empty() ? 1.0f : 900.0f) << after[k].dump();
  }
  const Result bad = Play("frames 1\ncrowd extra\n");
  EXPECT_NE(bad.code, 0) << "an argument to crowd is an error";
  EXPECT_NE(bad.err.find("script line 2"), std::string::npos) << bad.err;
}

}  // namespace
