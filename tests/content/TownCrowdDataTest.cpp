// The crowd, figure, mover and speed-volume entries of the town layout: a sound
// set loads; each fault stops the load naming its file, entry and problem.
#include <gtest/gtest.h>

#include <string>

#include "content/TownLayout.h"
#include "tests/support/Support.h"

using content::TownLayout;
using testing_support::LogCapture;

namespace {

// Parses a small town made of a main file and one district file, both held as text below. One test
// reads the sound pair back through the layout; the other swaps one piece of the district text per
// case and expects the parse to fail, with an error that names the fault and with no crowd or
// figures left in the layout. The two texts depend on each other: the seats must stand inside the
// areas of the main file.
class TownCrowdDataTest : public testing_support::EngineTest {};

const char* kMain = R"({
  "ground": {"name": "Ground", "center": [0, -0.5, 0], "size": [400, 1, 400]},
  "districts": ["c.json"],
  "areas": [{"name": "Yuhodo", "xMin": 0, "xMax": 100, "zMin": 0, "zMax": 100},
            {"name": "Jutaku", "xMin": -100, "xMax": 0, "zMin": 0, "zMax": 100},
            {"name": "Yuenchi", "xMin": -100, "xMax": 0, "zMin": -100, "zMax": 0}],
  "spawns": [{"name": "PlayerGirl", "position": [0, 0, 0]}]
})";
const char* kCrowd = R"({
  "crowd": [{"name": "MobA", "num": 120, "sex": 0}],
  "points": [
    {"name": "SeatY", "kind": "crowd", "array": "AI_Yuhodo", "index": 0, "at": [50, 0, 50], "greeting": "やあ。", "patrol": "Walk"},
    {"name": "SeatJ", "kind": "crowd", "array": "AI_Jutaku", "index": 0, "at": [-50, 0, 50]},
    {"name": "SeatE", "kind": "crowd", "array": "AI_Yuenchi", "index": 0, "at": [-50, 0, -50]},
    {"name": "W0", "kind": "patrol", "at": [40, 0, 40]}, {"name": "W1", "kind": "patrol", "at": [60, 0, 40]},
    {"name": "M0", "kind": "mover", "at": [10, 0, 10]}, {"name": "M1", "kind": "mover", "at": [20, 0, 10]}
  ],
  "chains": [{"name": "Walk", "kind": "patrol", "points": ["W0", "W1"]},
             {"name": "Parade", "kind": "mover", "points": ["M0", "M1"]}],
  "movers": [{"name": "Float", "chain": "Parade", "speed": 2, "skipFrame": 5, "loop": true}],
  "volumes": [{"name": "Hurry", "kind": "speedup", "speed": 1.5, "center": [5, 1, 5], "size": [4, 2, 4]}],
  "figures": [{"name": "Velour Ostrin", "sex": 1, "at": [30, 0, 30], "longTalk": true, "freeze": {"AnimatorOFF": false}}]
})";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  // A piece that is no longer in the text fails here by name; otherwise the case would go on to
  // parse the sound text. Only the first match is replaced, so the piece must pick out its entry
  // by itself.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(TownCrowdDataTest, ASoundCrowdLoadsWithItsSeatsFiguresAndMovers) {
  TownLayout layout;
  ASSERT_TRUE(TownLayout::Parse({{"t/layout.json", kMain}, {"t/c.json", kCrowd}}, "t/layout.json", layout))
      << TownLayout::LastErrors().front();
  ASSERT_EQ(layout.crowd.size(), 1u);
  EXPECT_EQ(layout.crowd[0].num, 120);
  const TownLayout::Point* y = layout.CrowdSeat("AI_Yuhodo", 0);
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->greeting, "やあ。");
  EXPECT_EQ(y->patrol, "Walk");
  EXPECT_EQ(layout.CrowdSeat("AI_Yuenchi", 0)->name, "SeatE");
  // The district has a single seat, so asking for the next one gives null and not the last seat.
  EXPECT_EQ(layout.CrowdSeat("AI_Yuenchi", 1), nullptr);
  ASSERT_EQ(layout.figures.size(), 1u);
  EXPECT_TRUE(layout.figures[0].longTalk);
  // The figure counts as frozen because it has a freeze entry at all, although the one flag in it
  // is false; the flag keeps its own value in the map.
  EXPECT_TRUE(layout.figures[0].frozen);
  EXPECT_FALSE(layout.figures[0].freeze.at("AnimatorOFF"));
  ASSERT_EQ(layout.movers.size(), 1u);
  EXPECT_EQ(layout.movers[0].skipFrame, 5);
  EXPECT_FLOAT_EQ(layout.volumes[0].speed, 1.5f);
}

TEST_F(TownCrowdDataTest, EachFaultStopsTheLoadNamingFileEntryAndProblem) {
  // Each case changes one entry, but the change can break more than one rule. Moving the park seat
  // to AI_Jutaku leaves the member without a park seat, and also puts a seat at x -50, z -50,
  // outside Jutaku, whose z runs from 0 to 100.
  const struct {
    const char* what;
    // The first piece is looked up in the district text, the second takes its place, and the third
    // must appear within one of the errors.
    std::string from, to, expect;
  } cases[] = {
      {"member without a park seat", R"("array": "AI_Yuenchi")", R"("array": "AI_Jutaku")",
       R"(crowd member "MobA": has no seat in AI_Yuenchi)"},
      {"seat past the crowd", R"("AI_Jutaku", "index": 0)", R"("AI_Jutaku", "index": 3)", "AI_Jutaku slot 3 has no crowd member"},
      {"seat outside its district", R"("at": [-50, 0, 50])", R"("at": [50, 0, 50])", R"(point "SeatJ": stands outside the area Jutaku)"},
      {"unknown district array", R"("array": "AI_Yuhodo")", R"("array": "AI_Kaigan")", "not \"AI_Kaigan\""},
      {"unknown patrol route", R"("patrol": "Walk")", R"("patrol": "Stroll")", R"(unknown patrol route "Stroll")"},
      {"greeting on another point", R"("kind": "patrol", "at": [40, 0, 40])",
       R"("kind": "patrol", "greeting": "hi", "at": [40, 0, 40])", R"(point "W0": only crowd points take)"},
      {"two members with one number", R"({"name": "MobA", "num": 120, "sex": 0})",
       R"({"name": "MobA", "num": 120, "sex": 0}, {"name": "MobB", "num": 120, "sex": 1})", "number 120 is MobA's"},
      {"number out of range", R"("num": 120)", R"("num": 151)", "num 151 is out of range"},
      {"mover on a patrol chain", R"("chain": "Parade")", R"("chain": "Walk")", R"(mover "Float": unknown mover chain "Walk")"},
      {"unknown freeze flag", R"({"AnimatorOFF": false})", R"({"AnimatorOf": false})", R"(unknown freeze flag "AnimatorOf")"},
      {"freeze flag not a switch", R"({"AnimatorOFF": false})", R"({"AnimatorOFF": 0})", "freeze flag AnimatorOFF must be true or false"},
      {"speed not finite", R"("speed": 1.5)", R"("speed": 1e400)", "t/c.json:13: unreadable"},
      {"speed out of range", R"("speed": 1.5)", R"("speed": 0)", R"(volumes[0] "Hurry": speed 0 is out of range)"},
      {"unknown figure field", R"("longTalk": true)", R"("longtalk": true)", R"(figures[0] "Velour Ostrin": unknown field "longtalk")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TownLayout layout;
    LogCapture log;
    EXPECT_FALSE(TownLayout::Parse({{"t/layout.json", kMain}, {"t/c.json", Replace(kCrowd, c.from, c.to)}}, "t/layout.json",
                                   layout));
    bool named = false;
    // Searches all the errors and not just the first, since the expected one may come after
    // another that the same change caused.
    for (const std::string& e : TownLayout::LastErrors()) named = named || e.find(c.expect) != std::string::npos;
    EXPECT_TRUE(named) << (TownLayout::LastErrors().empty() ? "no error" : TownLayout::LastErrors().front());
    // A refused town must not hand back a half-filled layout.
    EXPECT_TRUE(layout.crowd.empty());
    EXPECT_TRUE(layout.figures.empty());
  }
}

}  // namespace
