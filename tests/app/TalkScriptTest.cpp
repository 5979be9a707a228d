// The talk menu on the headless town: talk N steps in front of a character and
// presses Talk, press runs a command or picks a line, dump shows the partner,
// the menu, both likings and the answer.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/app/ScriptRun.h"

namespace {

// Plays whole scripts from the title into the town and compares the JSON that dump prints with
// what the talk menu should have done. Each test builds one script, runs it through Play, checks
// the exit code and picks the dumps that carry a "talk" entry with With. The dumps come in script
// order, so a test finds the state before and after a press by index. The number of dumps is
// asserted before they are indexed.
class TalkScriptTest : public testing_support::ScriptRunTest {};

// A reply may be one of several lines, so the tests check that it belongs to the set and do not
// depend on which one was picked.
const std::set<std::string> kStranger = {"Hi.", "What do you want?", "...? What?"};
const std::set<std::string> kKidding = {"Are you kidding?", "Stop joking!", "Hey! Stop messing around."};

// One row of the table below. The two partner values are absolute, since set_like fixes the start,
// while the player's side is checked as a difference between two dumps.
struct CommandCase {
  const char* command;
  int like;         // the partner's liking for the player before
  int likeAfter;    // and after the command
  int playerGain;   // what the player's liking for the partner gains
  std::set<std::string> replies;
};

TEST_F(TalkScriptTest, EachCommandAnswersAndChangesLikingAsItsGateSays) {
  // The rows sit on both sides of the limits: Hello at 9 changes nothing, at 10 it gives both
  // sides one point. Apologize adds ten to a negative liking (-50 to -40, -3 to 7) and leaves 5
  // and 12 alone. Kiss is turned down at 69 and accepted at 70, where the partner gains a point
  // and the player none.
  const std::vector<CommandCase> cases = {
      {"Hello", 0, 0, 0, kStranger},  // a stranger: the greeting and nothing else
      {"Hello", 9, 9, 0, kStranger},
      {"Hello", -1, -1, 0, {"Huh? Who?"}},
      {"Hello", 10, 11, 1, {"Hello!"}},
      {"Apologize", -50, -40, 0, {"...?"}},
      {"Apologize", -3, 7, 0, {"...?"}},
      {"Apologize", 5, 5, 0, {"Huh!?"}},
      {"Apologize", 12, 12, 0, {"...?"}},
      {"Wait", 0, 0, 0, {"Huh? Why?"}},
      {"Wait", 5, 5, 0, {"Sorry, I'm busy now."}},
      {"Wait", -5, -5, 0, kKidding},
      {"Wait", 10, 10, 0, {"OK."}},
      {"Comeon", 0, 0, 0, {"Huh? Why?"}},
      {"Comeon", 9, 9, 0, {"Sorry, I'm busy now."}},
      {"Kiss", 69, 69, 0, {"When we are close..."}},
      {"Kiss", 20, 20, 0, {"No, thank you."}},
      {"Kiss", 0, 0, 0, kKidding},
      {"Kiss", 70, 71, 0, {"OK."}},  // last: the kiss holds both bodies still
  };
  std::string script = "wait 0.5\ntitle_new\nwait 3\nlang English\n";
  // All rows share one run of the game. Setting the liking again for each row keeps the change
  // made by one command out of the next.
  for (const CommandCase& c : cases)
    script += "set_like 48 " + std::to_string(c.like) + "\ntalk 48\ndump\npress " + c.command + "\nwait 0.2\ndump\n";
  const Result r = Play(script);
  ASSERT_EQ(r.code, 0) << r.err;
  const auto dumps = With(r, "talk");
  // Each row dumps once with the menu open and once after the command, so row i owns dumps 2i and
  // 2i + 1; the fourth row, Hello at 10, reads dumps 6 and 7.
  ASSERT_EQ(dumps.size(), 2 * cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const CommandCase& c = cases[i];
    SCOPED_TRACE(std::string(c.command) + " at " + std::to_string(c.like));
    const auto& before = dumps[2 * i]["talk"];
    const auto& after = dumps[2 * i + 1]["talk"];
    EXPECT_EQ(before["target"], 48);
    EXPECT_EQ(before["menu"], (nlohmann::json{"Hello", "Comeon", "Give", "Apologize", "Wait", "Talk", "Kiss", "Status"}))
        << "character 48 has no ninth command";
    EXPECT_EQ(before["like"], c.like);
    EXPECT_EQ(after["like"], c.likeAfter);
    // The script never sets the player's own liking, and it carries over from row to row, so the
    // gain is measured and not the value.
    EXPECT_EQ(after["playerLike"].get<int>() - before["playerLike"].get<int>(), c.playerGain);
    EXPECT_TRUE(c.replies.count(after["reply"].get<std::string>())) << after["reply"];
    EXPECT_EQ(after["menu"], nlohmann::json::array()) << "the menu closes after one command";
    EXPECT_EQ(dumps[2 * i + 1]["choice"], nullptr);
    EXPECT_EQ(dumps[2 * i + 1]["timeScale"], 1.0) << "the game runs again";
  }
}

// The liking starts at 20 and must end at 17, so the put-down costs three points. The first dump
// is taken while the list is open and time stands still, the second after the answer.
TEST_F(TalkScriptTest, APutDownCostsThePartnersLikingOnlyAndTheListClears) {
  const Result r = Play(
      "wait 0.5\ntitle_new\nwait 3\nlang English\n"
      "set_like 48 20\n"
      "talk 48\n"
      "press Talk\n"
      "dump\n"
      "press Sentakusi4\n"  // the fourth line is always a put-down
      "wait 0.2\n"
      "dump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto dumps = With(r, "talk");
  ASSERT_EQ(dumps.size(), 2u);
  const auto& list = dumps[0]["choice"];
  ASSERT_TRUE(list.is_object());
  EXPECT_EQ(list["kind"], "list");
  EXPECT_EQ(list["title"], "");
  ASSERT_EQ(list["options"].size(), 5u);
  const std::set<std::string> putDowns = {"You're an idiot.", "You're ugly.", "You're fat.", "You're creepy.",
                                          "Go away."};
  // Options count from zero: index 3 is the fourth line, the one Sentakusi4 presses, and index 4
  // is the fifth. Both must be put-downs, and different ones.
  EXPECT_TRUE(putDowns.count(list["options"][3]["text"].get<std::string>())) << list;
  EXPECT_TRUE(putDowns.count(list["options"][4]["text"].get<std::string>())) << list;
  EXPECT_NE(list["options"][3]["text"], list["options"][4]["text"]);
  EXPECT_EQ(dumps[0]["timeScale"], 0.0) << "the game waits for the line";
  EXPECT_EQ(dumps[1]["choice"], nullptr) << "the answered list is gone";
  EXPECT_EQ(dumps[1]["timeScale"], 1.0);
  EXPECT_EQ(dumps[1]["talk"]["like"], 17);
  EXPECT_EQ(dumps[1]["talk"]["playerLike"], dumps[0]["talk"]["playerLike"]) << "a put-down touches one side";
  EXPECT_FALSE(dumps[1]["talk"]["reply"].get<std::string>().empty());
}

TEST_F(TalkScriptTest, ACharacterWithInformationOffersItAsTheNinthCommand) {
  const Result r = Play(
      "wait 0.5\ntitle_new\nwait 3\nlang English\n"
      "talk 118\n"
      "dump\n"
      "press Other\n"
      "dump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto dumps = With(r, "talk");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["talk"]["menu"].size(), 9u);
  // Index 8 is the ninth entry, after the eight commands that character 48 has in the first test.
  EXPECT_EQ(dumps[0]["talk"]["menu"][8], "Other");
  const std::string info = dumps[1]["talk"]["reply"];
  EXPECT_FALSE(info.empty());
  // The cast matters where char is signed: a byte of a Japanese character would be negative there,
  // count as less than 0x80 and pass as English.
  EXPECT_TRUE(std::all_of(info.begin(), info.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
      << "the information is said in English: " << info;
  EXPECT_EQ(dumps[1]["talk"]["menu"], nlohmann::json::array());
}

TEST_F(TalkScriptTest, InJapaneseTheAnswersAndLinesAreJapanese) {
  const Result r = Play(
      "wait 0.5\ntitle_new\nwait 3\nlang Japanese\n"
      "set_like 48 -1\n"
      "talk 48\n"
      "press Hello\n"
      "dump\n"
      "talk 48\n"
      "press Talk\n"
      "dump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  auto dumps = With(r, "talk");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["talk"]["reply"], "え？誰？");
  // Dropping the checked dump moves the second one, with the choice list open, to index 0.
  dumps.erase(dumps.begin());
  const std::set<std::string> compliments = {"綺麗だね。", "頭いいよね。", "センスいいね。", "今日の髪型良いね。",
                                             "思いやりがあるよね。"};
  ASSERT_EQ(dumps[0]["choice"]["options"].size(), 5u);
  EXPECT_TRUE(compliments.count(dumps[0]["choice"]["options"][0]["text"].get<std::string>()));
}

TEST_F(TalkScriptTest, ChoicesWithNoListAndTalksToAbsentOrDeadCharactersAreRefused) {
  const Result r = Play(
      "wait 0.5\ntitle_new\nwait 3\n"
      "set_like 48 30\n"
      "dump\n"
      "choose 1\n"          // line 6
      "press Sentakusi1\n"  // line 7
      "talk 999\n"          // line 8
      "talk x\n"            // line 9
      "hit 48 500\n"
      "wait 0.5\n"
      "talk 48\n"  // line 12
      "dump\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("line 6: choose: no choice list is open"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 7: press: Sentakusi1 is hidden"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 8: talk: no body for character 999"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 9: talk: needs a character number"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 12: talk: character 48 is dead"), std::string::npos) << r.err;
  const auto dumps = With(r, "talk");
  ASSERT_EQ(dumps.size(), 2u);
  // The refused lines and the hit must leave the money as it was, with no list or menu open and
  // time running.
  EXPECT_EQ(dumps[1]["money"], dumps[0]["money"]);
  EXPECT_EQ(dumps[1]["choice"], nullptr);
  EXPECT_EQ(dumps[1]["talk"]["menu"], nlohmann::json::array());
  EXPECT_EQ(dumps[1]["timeScale"], 1.0);
}

}  // namespace
