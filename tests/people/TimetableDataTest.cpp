// The shipped timetable file against the real town, and the loader's refusals
// of bad input, each naming the file and the entry.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/TownLayout.h"
#include "content/TownTimetables.h"
#include "engine/Engine.h"
#include "people/Timetable.h"
#include "tests/support/Support.h"

using game::TimetableData;
using game::TimetableLibrary;
using game::TimetableNames;

namespace {

// Each test gets the real town layout and the name tables taken from it. Passing &names to Parse
// is what lets it refuse a point, seat, bed or route that the town does not have.
class TimetableDataTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against names taken
    // from a half-loaded layout.
    ASSERT_TRUE(content::TownLayout::Load("town/layout", layout));
    names = content::TimetableNamesOf(layout);
  }
  content::TownLayout layout;
  TimetableNames names;
};

TEST_F(TimetableDataTest, ShippedFileLoadsAndEveryReferenceResolves) {
  auto text = engine::Resources::LoadText(TimetableLibrary::kFile);
  ASSERT_TRUE(text.has_value());
  TimetableData data;
  std::vector<std::string> errors;
  // The path handed in is only a label for error messages, as the text is already loaded. With the
  // errors vector given, every collected error is reported before the assert on ok ends the test.
  const bool ok = TimetableData::Parse(*text, "people/timetables.json", &names, data, &errors);
  for (const std::string& e : errors) ADD_FAILURE() << e;
  ASSERT_TRUE(ok);

  // The week of every class, the after-school and club sets, and the others by name.
  for (int cls : {11, 12, 21, 22, 31, 32})
    for (int w = 0; w < 7; ++w) EXPECT_TRUE(data.sets.count(TimetableLibrary::ClassSetName(cls, w))) << cls << " " << w;
  for (const char* s : {"AISet_AfterSchool_GotoHome", "AISet_Club_BaseBall", "AISet_Club_Baske", "AISet_Club_Rikujo",
                        "AISet_Club_Swim", "AISet_Club_Ride", "AISet_Club_Book", "AISet_Club_StudentCouncil"})
    EXPECT_TRUE(data.sets.count(s)) << s;
  for (const char* base : {"AISet_Sensei_Kokugo", "AISet_Sensei_Rika", "AISet_Sensei_Sugaku", "AISet_Sensei_Ongaku",
                           "AISet_Sensei_Kateika", "AISet_Sensei_PC", "AISet_Sensei_TaiikuMan1",
                           "AISet_Sensei_TaiikuWoMan1", "AISet_Sensei_Kyoto", "AISet_Clerk_Conveni",
                           "AISet_Clerk_WeaponShop", "AISet_Police_0", "AISet_Police_1", "AISet_Town_Walker"})
    for (int w = 0; w < 7; ++w) EXPECT_TRUE(data.sets.count(TimetableLibrary::WeekSetName(base, w))) << base << w;

  // Each set's timed blocks run in order and cover the day without gaps, so a
  // catch-up at any hour finds an entry (club and after-school sets start in the afternoon).
  for (const auto& [name, set] : data.sets) {
    // Holds the end of the last timed block in seconds, with -1 for none seen yet. The first timed
    // block is therefore compared with nothing, which lets a set start at any hour.
    float t = -1;
    for (const TimetableData::Block& b : set.blocks) {
      // A skipped block needs no window, so it neither breaks the sequence nor moves t.
      if (b.Skip) continue;
      ASSERT_TRUE(b.hasWindow) << name;
      // A block ending at 08:30 leaves t at 30600, and the next must begin at exactly 30600: a
      // larger value is a gap, a smaller one an overlap. Exact comparison works because a float
      // holds whole seconds up to 86400 without rounding.
      if (t >= 0) EXPECT_EQ(b.begin.Getfloat(), t) << name << " block at " << b.begin.Hour << ":" << b.begin.Minute;
      t = b.end.Getfloat();
    }
    // rfind with position 0 is a starts-with test. Sets with one of these three prefixes cover
    // part of a day, so they are checked for gaps but not for midnight to midnight.
    const bool wholeDay = name.rfind("AISet_Club_", 0) != 0 && name.rfind("AISet_AfterSchool", 0) != 0 &&
                          name.rfind("AISet_GotoSchool_", 0) != 0;
    if (wholeDay) {
      EXPECT_EQ(set.blocks.front().begin.Getfloat(), 0.0f) << name;
      // 24:00 is 86400 seconds. A set made only of skipped blocks would leave t at -1 and fail
      // here too.
      EXPECT_EQ(t, 86400.0f) << name;
    }
  }

  // School days hold lessons, Saturday and Sunday do not.
  auto lessons = [&](const std::string& set) {
    int n = 0;
    // Lessons are recognised by the prefix of the block's template name, so a renamed template
    // family would make the count drop to 0. at() throws if the set is absent.
    for (const TimetableData::Block& b : data.sets.at(set).blocks)
      if (b.templ.rfind("T_Lesson_", 0) == 0) ++n;
    return n;
  };
  EXPECT_EQ(lessons("AISet2_1_Mon"), 6);
  EXPECT_EQ(lessons("AISet2_1_Sat"), 0);
  EXPECT_EQ(lessons("AISet2_1_Sun"), 0);
  const auto& sat = data.sets.at("AISet2_1_Sat").blocks;
  const auto& sun = data.sets.at("AISet2_1_Sun").blocks;
  // Index 1 is read from both lists below, so two blocks each are required first.
  ASSERT_GE(sat.size(), 2u);
  ASSERT_GE(sun.size(), 2u);
  // Differing second begin times show that the Saturday and Sunday sets are separate plans and not
  // one copied to both days.
  EXPECT_NE(sat[1].begin.Getfloat(), sun[1].begin.Getfloat());
}

TEST_F(TimetableDataTest, SpecialRoomsAreNeverDoubleBooked) {
  auto text = engine::Resources::LoadText(TimetableLibrary::kFile);
  ASSERT_TRUE(text.has_value());
  TimetableData data;
  ASSERT_TRUE(TimetableData::Parse(*text, "people/timetables.json", &names, data));
  // Days count from Sunday as 0, so 1 to 5 are Monday to Friday.
  for (int w = 1; w <= 5; ++w) {
    // Keyed by begin time and template name, and made afresh for each day, so the same room at the
    // same hour on two days is no clash.
    std::set<std::pair<float, std::string>> used;
    for (int cls : {11, 12, 21, 22, 31, 32})
      for (const TimetableData::Block& b : data.sets.at(TimetableLibrary::ClassSetName(cls, w)).blocks) {
        // The prefix "T_Lesson_" is 9 characters long, so the search starts just after it.
        // "T_Lesson_1_1" has another underscore at index 10 and is passed over as a class's own
        // lesson; a name with a single word after the prefix is kept as a shared room.
        if (b.templ.rfind("T_Lesson_", 0) != 0 || b.templ.find('_', 9) != std::string::npos) continue;
        // insert gives false in second when the pair is already there, meaning another class has
        // the same room at the same begin time that day.
        EXPECT_TRUE(used.insert({b.begin.Getfloat(), b.templ}).second)
            << b.templ << " twice at " << b.begin.Hour << ":" << b.begin.Minute << " on day " << w;
      }
  }
}

TEST_F(TimetableDataTest, BadInputIsRefusedNamingFileAndEntry) {
  struct Case {
    const char* text;
    const char* expect;  // a part of the first error
  } cases[] = {
      {R"({"templates": {"T": [{"title": "A", "Agent_Target": "NoSuchPoint"}]}, "sets": {}})",
       "T[0]: Agent_Target names no point \"NoSuchPoint\""},
      {R"({"templates": {"T": [{"title": "A", "SitEventObj": "Nowhere"}]}, "sets": {}})", "names no seat"},
      {R"({"templates": {"T": [{"title": "A", "SleepEventObj": "ClassroomChair_1"}]}, "sets": {}})", "names no bed"},
      {R"({"templates": {"T": [{"title": "A", "route": "NoRoute"}]}, "sets": {}})", "route names no chain"},
      {R"({"templates": {"T": [{"title": "A", "PatrolPoint": ["MP_Rika_0", "Gone"]}]}, "sets": {}})",
       "PatrolPoint names no point \"Gone\""},
      {R"({"templates": {"T": [{"title": "A", "Colour": 3}]}, "sets": {}})", "unknown field \"Colour\""},
      {R"({"templates": {"T": [{"title": "A", "Speed": 1e999}]}, "sets": {}})", ""},
      {R"({"templates": {"T": [{"title": "A", "Speed": -1}]}, "sets": {}})", "Speed must be a finite number"},
      {R"({"templates": {"T": [{"title": "A", "MoveMode": "Fly"}]}, "sets": {}})", "MoveMode has no value \"Fly\""},
      {R"({"templates": {"T": [{"title": "A", "nextActionMode": "Juggle"}]}, "sets": {}})", "nextActionMode has no value"},
      {R"({"templates": {"T": [{"title": "A"}]}, "sets": {"S": {"blocks": [{"template": "T"}]}}})",
       "S block 0: a block that is not skipped needs begin and end"},
      {R"({"templates": {"T": [{"title": "A"}]}, "sets": {"S": {"blocks": [{"begin": "08:00", "template": "T"}]}}})",
       "needs both begin and end"},
      {R"({"templates": {"T": [{"title": "A"}]}, "sets": {"S": {"blocks": [{"begin": "8:75", "end": "09:00", "template": "T"}]}}})",
       "begin must be a time"},
      {R"({"templates": {"T": [{"title": "A"}]}, "sets": {"S": {"blocks": [{"begin": "10:00", "end": "09:00", "template": "T"}]}}})",
       "ends before it begins"},
      {R"({"templates": {}, "sets": {"S": {"blocks": [{"begin": "08:00", "end": "09:00", "template": "Missing"}]}}})",
       "S block 0: names no template \"Missing\""},
      {R"({"templates": {"A": {"from": "B"}, "B": {"from": "A"}}, "sets": {}})", "derived from itself"},
      {R"({"templates": {"A": {"from": "Z"}}, "sets": {}})", "A: from names no template \"Z\""},
      {R"({"templates": {}, "sets": {}, "extra": 1})", "unknown section"},
      {R"({"templates": [}})", "not valid JSON"},
  };
  for (const Case& c : cases) {
    TimetableData data;
    // A leftover entry from an earlier load. Parse has to empty its output even when it refuses
    // the text, or the check on empty maps at the end of the loop fails.
    data.templates["stale"] = {};
    std::vector<std::string> errors;
    EXPECT_FALSE(TimetableData::Parse(c.text, "people/bad.json", &names, data, &errors)) << c.text;
    // Must be fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty()) << c.text;
    // The message has to start with the path given to Parse, while the expected part may stand
    // anywhere in it. Only the first error is compared, so the order in which Parse reports
    // matters when a text has several.
    EXPECT_EQ(errors.front().rfind("people/bad.json:", 0), 0u) << errors.front();
    EXPECT_NE(errors.front().find(c.expect), std::string::npos) << errors.front();
    EXPECT_TRUE(data.templates.empty() && data.sets.empty()) << c.text;  // nothing kept on an error
  }
}

TEST_F(TimetableDataTest, NestingAndReplacementGrowthAreBounded) {
  // Each once crashed or ran out of memory: a deep value overflowed the stack
  // when copied; forty doubling replacements asked for a text of 2^40 characters.
  std::string doubling;
  // The comma goes before each pair but the first, keeping the JSON valid. A lone "a" grows to 2^n
  // characters after n pairs: 12 pairs give exactly 4096, and the 13th would give 8192, over the
  // limit named in the expected message.
  for (int i = 0; i < 40; ++i) doubling += std::string(i ? "," : "") + R"(["a", "aa"])";
  struct Case {
    // These are std::string and not const char* because the texts are joined at run time; a
    // pointer into such a temporary would dangle after the initialiser.
    std::string text, expect;
  } cases[] = {
      {R"({"templates": {"A": )" + std::string(50000, '[') + std::string(50000, ']') + R"(, "B": {"from": "A"}}})",
       "people/bad.json:1: file: nested deeper than 32 levels"},
      {R"({"templates": {"A": [{"title": "a"}], "B": {"from": "A", "replace": [)" + doubling + "]}}}",
       "B: replace makes a text longer than 4096 characters"},
      {R"({"templates": {"A": [{"title": "a"}]}, "sets": {"S": {"setumei": "a", "blocks": [{"begin": "08:00", "end": "09:00", "template": "A"}]},
          "S2": {"from": "S", "replace": [)" + doubling + "]}}}",
       "S2: replace makes a text longer than 4096 characters"},
  };
  for (const Case& c : cases) {
    TimetableData data;
    std::vector<std::string> errors;
    // Failures print the expected part and not the text, since the first text alone holds 100000
    // brackets.
    EXPECT_FALSE(TimetableData::Parse(c.text, "people/bad.json", &names, data, &errors)) << c.expect;
    ASSERT_FALSE(errors.empty()) << c.expect;
    EXPECT_NE(errors.front().find(c.expect), std::string::npos) << errors.front();
  }
  // Replacements that stay short still apply, however many steps derive them.
  const std::string chain = R"({"templates": {"A": [{"title": "a"}], "B": {"from": "A", "replace": [["a", "aa"]]},
      "C": {"from": "B", "replace": [["a", "aa"]]}}, "sets": {}})";
  TimetableData data;
  ASSERT_TRUE(TimetableData::Parse(chain, "people/t.json", &names, data));
  // The title goes from "a" to "aa" in B and to "aaaa" in C. C starts from B's finished result,
  // and one pair does not rescan what it has just inserted, or "a" to "aa" would never end.
  EXPECT_EQ(data.templates.at("C").at(0).title, "aaaa");
}

TEST_F(TimetableDataTest, DerivedTemplatesAndSetsTakeTheirBaseWithWordsReplaced) {
  const char* text = R"({
    "templates": {
      "T_Lesson_1_1": [{"title": "Sit_Lesson_Class1_1", "Patrol": true, "route": "Route_Class1_1"}],
      "T_Lesson_2_1": {"from": "T_Lesson_1_1", "replace": [["1_1", "2_1"]]},
      "T_Swap": [{"title": "Rika_Then_Ongaku", "PatrolPoint": ["MP_Rika_0", "MP_Ongaku_0"]}],
      "T_Swapped": {"from": "T_Swap", "replace": [["Rika", "#"], ["Ongaku", "Rika"], ["#", "Ongaku"]]}
    },
    "sets": {
      "AISet1_1_Mon": {"blocks": [{"begin": "08:00", "end": "09:00", "template": "T_Lesson_1_1"}]},
      "AISet2_1_Mon": {"from": "AISet1_1_Mon", "replace": [["1_1", "2_1"]]}
    }
  })";
  TimetableData data;
  std::vector<std::string> errors;
  // errors[0] is read only when there is one, as the message operand must be valid for an empty
  // vector too.
  ASSERT_TRUE(TimetableData::Parse(text, "people/t.json", &names, data, &errors)) << (errors.empty() ? "" : errors[0]);
  const auto& e = data.templates.at("T_Lesson_2_1").at(0);
  EXPECT_EQ(e.title, "Sit_Lesson_Class2_1");
  // The text gives only a route name. The replacement turns it into Route_Class2_1 first, and the
  // points are looked up afterwards; resolving before replacing would not look up the second route
  // at all.
  EXPECT_EQ(e.PatrolPoint, (std::vector<std::string>{"MP_Class2_1_Door", "MP_Class2_1_In"}));
  // Pairs apply in order, each to the result of the one before. The points go from Rika, Ongaku to
  // #, Ongaku, then #, Rika, then Ongaku, Rika. Without the "#" step, Rika to Ongaku followed by
  // Ongaku to Rika would leave both as Rika.
  EXPECT_EQ(data.templates.at("T_Swapped").at(0).PatrolPoint, (std::vector<std::string>{"MP_Ongaku_0", "MP_Rika_0"}));
  // Replacement reaches the template names inside a derived set's blocks as well, so the derived
  // name must itself be a known template.
  EXPECT_EQ(data.sets.at("AISet2_1_Mon").blocks.at(0).templ, "T_Lesson_2_1");
}

}  // namespace
