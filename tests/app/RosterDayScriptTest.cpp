// A school day of the full roster on the real town, measured by `roster`:
// lessons in the right rooms, lunch out of the seats, clubs or the way home
// after school, no lesson on Sunday; and the student count option.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/Content.h"
#include "engine/navigation/NavMesh.h"
#include "tests/app/ScriptRun.h"

namespace {

class RosterDayScriptTest : public testing_support::ScriptRunTest {
 protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(true);
    engine::NavMesh::SetCacheFolder((std::filesystem::temp_directory_path() / "quillmere-roster-navcache").string());
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    engine::NavMesh::WaitForPendingWork();
    engine::Engine::Get().Reset();
  }
  void TearDown() override {
    engine::NavMesh::SetCacheFolder("");
    ScriptRunTest::TearDown();
  }
  // The `roster` lines of a run, which must succeed.
  std::vector<nlohmann::json> Rosters(const std::string& script) {
    const Result r = Play(script);
    EXPECT_EQ(r.code, 0) << r.err;
    return With(r, "in_room");
  }
};

TEST_F(RosterDayScriptTest, MondayLessonsLunchAndAfterSchool) {
  // All six classes have started after 9 s; a Monday (the town's first day).
  const auto r = Rosters(
      "scene quillworld\nwait 9\n"
      "time 09:20\nwait 40\nroster\n"     // 09:30, the second half of the first lesson
      "time 15:39\nwait 160\nroster\n");  // 16:19, after school
  ASSERT_EQ(r.size(), 2u);
  const auto& lesson = r[0];
  const int present = lesson["students"];
  EXPECT_EQ(present, 63) << "65 at the default count, less the two players' numbers";
  EXPECT_EQ(lesson["lesson"], present) << lesson.dump();
  EXPECT_GE(lesson["in_room"].get<int>() * 10, present * 9) << "in their classroom or the special room " << lesson.dump();
  EXPECT_GE(lesson["seated"].get<int>() * 10, present * 9) << "seated there " << lesson.dump();
  EXPECT_EQ(lesson["seated"], lesson["at_seat"]) << "each on its own seat of that room";

  // Lunch from its start (a jump from the morning's seats is slower to empty them).
  const auto l = Rosters("scene quillworld\nwait 9\ntime 12:40\nwait 80\nroster\n");  // 13:00
  ASSERT_EQ(l.size(), 1u);
  const auto& lunch = l[0];
  EXPECT_EQ(lunch["lunch"], lunch["students"]) << lunch.dump();
  EXPECT_EQ(lunch["seated"], 0) << "out of their seats";
  EXPECT_GE(lunch["lunch_there"].get<int>() * 10, lunch["students"].get<int>() * 9) << "where lunch is eaten";
  EXPECT_EQ(lunch["lesson"], 0);

  // Club members of the clubs with a set are at or on their way to their spot;
  // everyone else is going home or has gone.
  const auto& after = r[1];
  const int club = after["club"], left = after["students"];
  EXPECT_GT(club, 0) << after.dump();
  EXPECT_LE(club, after["club_members"].get<int>());
  EXPECT_EQ(club + after["going_home"].get<int>(), left) << after.dump();
  // (Most are at their spot 20 minutes in; the council's room fills slowly.)
  EXPECT_GE(after["at_club"].get<int>() * 3, club * 2) << after.dump();
  EXPECT_EQ(left + after["vanished"].get<int>(), 63);
  EXPECT_EQ(after["lesson"], 0);
}

TEST_F(RosterDayScriptTest, SundayHasNoLessonAndTheCountOptionThinsTheClasses) {
  const Result r = Play(
      "scene quillworld\nwait 9\n"
      "weekday Sun\ntime 11:00\nwait 20\nroster\n"
      "students VeryLittle\nroster\n"
      "students Max\nroster\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto rosters = With(r, "in_room");
  ASSERT_EQ(rosters.size(), 3u);
  EXPECT_EQ(rosters[0]["lesson"], 0) << rosters[0].dump();
  EXPECT_EQ(rosters[0]["students"], 63);
  // The levels show the documented numbers of the 96, less the players' two
  // where the level would show them (VeryLittle hides both).
  EXPECT_EQ(rosters[1]["level"], "VeryLittle");
  EXPECT_EQ(rosters[1]["shown"], 28);
  EXPECT_EQ(rosters[1]["students"], 28);
  EXPECT_EQ(rosters[2]["shown"], 76 - 2);
  EXPECT_EQ(rosters[2]["students"], 76 - 2);
}

TEST_F(RosterDayScriptTest, BadArgumentsFailWithTheirLine) {
  for (const char* bad : {"students Lots\n", "students 3\n", "weekday Funday\n", "weekday 1\n"}) {
    const Result r = Play(std::string("scene quillworld\nframes 2\n") + bad);
    EXPECT_EQ(r.code, 1) << bad;
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << bad << r.err;
  }
}

}  // namespace
