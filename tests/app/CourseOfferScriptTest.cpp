// The segway course offered on the headless town: talk to the classmate, press
// the menu's extra command, answer the offer; `field` shows the course.
#include <string>

#include "tests/app/ScriptRun.h"

namespace {

class CourseOfferScriptTest : public testing_support::ScriptRunTest {};

TEST_F(CourseOfferScriptTest, TheClassmatesOfferListStartsTheCourseOnOkOnly) {
  struct Case {
    int answer;
    int checked;  // the course's "checked" after the answer
  };
  for (const Case c : {Case{2, -1}, Case{1, 0}}) {
    SCOPED_TRACE(c.answer);
    const Result r = Play(
        "wait 0.5\ntitle_new\nwait 3\nlang English\nstudents Max\ntime 10:00\nwait 10\n"
        "talk 54\n"
        "press Other\n"
        "dump\n"
        "choose " + std::to_string(c.answer) + "\n"
        "frames 3\n"
        "field\n"
        "dump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto dumps = With(r, "talk");
    ASSERT_EQ(dumps.size(), 2u);
    const auto& choice = dumps[0]["choice"];
    ASSERT_TRUE(choice.is_object()) << "the offer is open";
    ASSERT_EQ(choice["options"].size(), 2u);
    EXPECT_EQ(choice["options"][0]["text"], "OK");
    EXPECT_EQ(choice["options"][1]["text"], "Not now");
    EXPECT_TRUE(dumps[1]["choice"].is_null()) << "answered and closed";
    EXPECT_EQ(dumps[1]["hud"], "Adventure") << "the controls are back";
    const auto fields = With(r, "course");
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]["course"]["checked"], c.checked);
  }
}

}  // namespace
