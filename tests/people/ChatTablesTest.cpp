// The small-talk tables, the per-character speech table and the localisation
// rows of every line the town's speech uses.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Localize.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "people/ChatManager.h"
#include "people/ChatTables.h"
#include "tests/support/Support.h"

using game::CharacterAI;
using game::ChatEvent;
using game::ChatTables;
using game::Localize;

namespace {

// Kana, kanji and full-width forms: text an English reader cannot read.
bool HasJapanese(const std::string& s) {
  // Walks the UTF-8 bytes one character at a time. Plain ASCII is skipped, and the first character
  // in one of the Japanese ranges ends the search.
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // The first byte tells the length: from 0xF0 four bytes, from 0xE0 three, otherwise two.
    int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    unsigned cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    // Each following byte adds six bits, and the size check stops at a cut-off character. For E3
    // 81 82 the first byte leaves 3, then 0xC1, then 0x3042, which lies in the kana range.
    for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<size_t>(len);
    // Punctuation and full-width forms count too, so an English text holding only "！" is still
    // reported as Japanese.
    if ((cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
        (cp >= 0x3000 && cp <= 0x303F))
      return true;
  }
  return false;
}

class ChatTablesTest : public testing_support::EngineTest {
 protected:
  Localize* loc = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    loc = engine::GameObject::Create("Localize")->AddComponent<Localize>();
    // Loads the real localisation rows, so the checks below run against the shipped texts and not
    // against samples.
    loc->LoadTables();
  }
  // Every line said from `table`, in both languages: English readable without
  // Japanese, Japanese present.
  void ExpectBothLanguages(const char* table, const std::vector<std::string>& keys) {
    // A name that is none of the first four falls through to the word table, so a misspelt table
    // name shows up as missing rows there.
    const std::vector<Localize::Word>& rows = std::string(table) == "chat"     ? loc->chat
                                              : std::string(table) == "Aisatu" ? loc->Aisatu
                                              : std::string(table) == "Damage" ? loc->Damage
                                              : std::string(table) == "Die"    ? loc->Die
                                                                               : loc->word;
    for (const std::string& key : keys) {
      // An empty key stands for nothing said and needs no row.
      if (key.empty()) continue;
      const Localize::Word* row = nullptr;
      // The loop runs to the end, so with a repeated key the last row is the one checked.
      for (const auto& w : rows)
        if (w.Key == key) row = &w;
      // A fatal check in a helper leaves only the helper: the remaining keys of this table are
      // skipped, but the calling test goes on with its other tables.
      ASSERT_NE(row, nullptr) << table << " has no row \"" << key << "\"";
      EXPECT_FALSE(row->English.empty()) << key;
      EXPECT_FALSE(HasJapanese(row->English)) << table << " \"" << key << "\" shows Japanese in English";
      EXPECT_TRUE(HasJapanese(row->Japanese)) << table << " \"" << key << "\" has no Japanese line";
    }
  }
};

TEST_F(ChatTablesTest, EveryLineOfTheSpeechTablesIsTranslatedBothWays) {
  std::vector<std::string> chat;
  // Each topic is a pair, opener at 0 and reply at 1, and both are spoken lines that need a row.
  for (const auto& topic : ChatTables::Zatudan()) chat.insert(chat.end(), {topic[0], topic[1]});
  for (const char* line : ChatTables::Hitorigoto()) chat.emplace_back(line);
  for (const std::string& line : ChatTables::LoveLines()) chat.push_back(line);
  chat.emplace_back(ChatTables::DefaultGreeting);
  // Built without a game object, only to read the default texts of its members.
  const ChatEvent defaults;
  chat.push_back(defaults.str_HatePlayer);
  std::vector<std::string> word;
  const ChatTables::SpeechTable& town = ChatTables::TownSpeech();
  ASSERT_FALSE(town.people.empty()) << "the town's speech table reads";
  // Asks for each number, whether or not the table lists it, because SpeechFor also fills in the
  // defaults. The fields are optional, so only those present are collected.
  for (int num = 1; num <= 119; ++num) {
    const ChatTables::Speech s = ChatTables::SpeechFor(town, num);
    if (s.greeting) chat.push_back(*s.greeting);
    if (s.hate) chat.push_back(*s.hate);
    if (s.info) chat.insert(chat.end(), s.info->begin(), s.info->end());
    if (s.talkOther) word.push_back(*s.talkOther);
  }
  ExpectBothLanguages("chat", chat);
  ExpectBothLanguages("word", word);
  std::vector<std::string> damage = defaults.str_Damage;
  damage.insert(damage.end(), defaults.str_DamageHot.begin(), defaults.str_DamageHot.end());
  ExpectBothLanguages("Damage", damage);
  ExpectBothLanguages("Die", defaults.str_Die);
  const game::ChatManager cm;
  std::vector<std::string> aisatu;
  // Both members are grids of lines, flattened here into one list of keys.
  for (const auto* grid : {&cm.str_CatSee, &cm.str_ChildSee})
    for (const auto& row : *grid) aisatu.insert(aisatu.end(), row.begin(), row.end());
  ExpectBothLanguages("Aisatu", aisatu);

  // The accessors translate: English mode shows the authored English.
  loc->CurrentLanguage = "English";
  // Runs through the accessors rather than the raw tables, so a line that has a row but is
  // returned untranslated is caught.
  for (int t = 0; t < ChatEvent::GetChatZatudanMax(); ++t)
    for (int n = 0; n < 2; ++n) EXPECT_FALSE(HasJapanese(ChatEvent::GetChatZatudan(t, n))) << t << "/" << n;
  for (int m = 0; m < ChatEvent::GetChatHitorigotoMax(); ++m) EXPECT_FALSE(HasJapanese(ChatEvent::GetChatHitorigoto(m)));
  loc->CurrentLanguage = "Japanese";
  EXPECT_EQ(ChatEvent::GetChatZatudan(44, 1), "うぬぼれんな。");
  EXPECT_EQ(ChatEvent::GetChatHitorigoto(3), "おなかすいた。");
  // Topic 47, a third column and a negative index all give an empty string, so callers can pass a
  // bad index without reading outside the tables.
  EXPECT_EQ(ChatEvent::GetChatZatudan(47, 0), "");
  EXPECT_EQ(ChatEvent::GetChatZatudan(0, 2), "");
  EXPECT_EQ(ChatEvent::GetChatHitorigoto(-1), "");
}

TEST_F(ChatTablesTest, RepeatedOpenersHaveTheirOwnReplies) {
  // Every topic has a reply, and a repeated opener never repeats a reply.
  std::set<std::pair<std::string, std::string>> seen;
  for (const auto& topic : ChatTables::Zatudan()) {
    EXPECT_NE(std::string(topic[1]), "") << topic[0];
    // The set holds opener and reply together: the same opener with another reply is a new pair
    // and passes, while an exact repeat makes the insertion fail.
    EXPECT_TRUE(seen.emplace(topic[0], topic[1]).second) << topic[0];
  }
  EXPECT_EQ(std::string(ChatTables::Zatudan()[9][1]), "行ったよ。マカロンがおすすめ。");
}

TEST_F(ChatTablesTest, TopicsAndMonologueConditions) {
  // For sex 0 some drawn topics are replaced by an earlier one: 4 becomes 3, and both 29 and 30
  // become 28, because stepping back from 30 by one would land on another barred topic. For sex 1
  // the drawn topic stays as it is.
  struct Topic {
    int drawn, sex, said;
  } topics[] = {{30, 0, 28}, {4, 0, 3}, {29, 0, 28}, {33, 0, 32}, {46, 0, 45}, {30, 1, 30},
                {4, 1, 4},   {0, 0, 0}, {28, 0, 28}, {45, 0, 45}, {46, 1, 46}};
  for (const Topic& t : topics) EXPECT_EQ(CharacterAI::ZatudanTopicFor(t.drawn, t.sex), t.said) << t.drawn;
  // Sweeps the whole range of the draw, so a topic added at its end is covered as well.
  for (int drawn = 0; drawn < ChatTables::ZatudanMax; ++drawn) {
    const int said = CharacterAI::ZatudanTopicFor(drawn, 0);
    for (int girls : {4, 29, 30, 33, 46}) EXPECT_NE(said, girls) << "a boy says topic " << girls;
  }
  struct Line {
    int line;
    float time, intelligence;
    int hungry;
    bool said;
  } lines[] = {
      {0, 31199, 1, 0, false}, {0, 31200, 1, 0, true},   {1, 54000, 1, 0, true},  {1, 54001, 1, 0, false},
      {1, 31199, 1, 0, false}, {2, 40000, 19.9f, 0, false}, {2, 40000, 20, 0, true}, {2, 31000, 30, 0, false},
      {3, 0, 1, 9, false},     {3, 0, 1, 10, true},      {7, 45000, 1, 0, true},  {7, 45001, 1, 0, false},
      {4, 0, 1, 0, true},      {8, 86000, 1, 0, true},
  };
  for (const Line& l : lines)
    EXPECT_EQ(CharacterAI::HitorigotoAllowed(l.line, l.time, l.intelligence, l.hungry), l.said)
        << "line " << l.line << " at " << l.time;
}

TEST_F(ChatTablesTest, CriesLeaveTheLastEntryOutOfTheDraw) {
  // The index is random, so one call proves little; repeating it shows that the last entry stays
  // out: five cries give 0 to 3, two cries give only 0.
  for (int i = 0; i < 200; ++i) {
    const int five = ChatEvent::DamageCryIndex(5);
    EXPECT_GE(five, 0);
    EXPECT_LE(five, 3);
    EXPECT_EQ(ChatEvent::DamageCryIndex(2), 0);
  }
  // One entry is said; it is not an empty draw.
  EXPECT_EQ(ChatEvent::DamageCryIndex(1), 0);
  std::set<int> drawn;
  // The bounds alone would accept a draw stuck on one value. With 400 draws, an even choice among
  // four is practically certain to show them all.
  for (int i = 0; i < 400; ++i) drawn.insert(ChatEvent::DamageCryIndex(5));
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(ChatTablesTest, TheSpeechTableIsReadStrictly) {
  // Stands in for the localisation lookup with one known key per table, so the parser's checks do
  // not depend on the real rows.
  auto known = [](const char* table, const std::string& key) {
    return std::string(table) == "word" ? key == "情報" : key == "おはよう。";
  };
  // Each bad text breaks one rule, and the expected message names the place and the reason.
  // Positions count from 0, so the repeated number is reported at people[1], the second entry.
  struct Case {
    const char* text;
    const char* error;  // empty: reads
  } cases[] = {
      {R"({"default":{"comeNearTalk":true},"people":[{"num":3,"greeting":"おはよう。","info":["おはよう。"],"talkOther":"情報"}]})", ""},
      {R"({"default":{"greting":"おはよう。"}})", "default: unknown field \"greting\""},
      {R"({"people":[{"num":3,"greeting":"こんばんは。"}]})", "people[0]: \"greeting\" names \"こんばんは。\", which has no row in localization/chat"},
      {R"({"people":[{"num":3,"talkOther":"おはよう。"}]})", "which has no row in localization/word"},
      {R"({"people":[{"num":3},{"num":3}]})", "people[1]: number 3 is given twice"},
      {R"({"people":[{"greeting":"おはよう。"}]})", "people[0]: needs a whole \"num\""},
      {R"({"people":[{"num":0}]})", "people[0]: number 0 is out of range"},
      {R"({"people":[{"num":2,"comeNearTalk":"yes"}]})", "\"comeNearTalk\" is not true or false"},
      {R"({"people":[{"num":2,"info":[]}]})", "\"info\" is not a list of texts"},
      {R"({"people":[{"num":2,"info":[3]}]})", "\"info\" is not a text"},
      {R"({"people":{}})", "people: is not a list"},
      {R"({"crowd":[]})", "file: unknown field \"crowd\""},
      {R"([1,2])", "file: is not an object"},
      {R"({"default":)", "file: not JSON"},
  };
  for (const Case& c : cases) {
    ChatTables::SpeechTable table;
    // A marker entry from an earlier load; it must survive each refused text, because a failed
    // parse may not leave a half-filled table.
    table.people[99] = {};
    std::vector<std::string> errors;
    const bool ok = ChatTables::ParseSpeech(c.text, "people/speech.json", table, &errors, known);
    if (!*c.error) {
      EXPECT_TRUE(ok) << c.text;
      // Fatal on purpose: the lookup below would otherwise fall back on the defaults and blur the
      // cause of the failure.
      ASSERT_TRUE(table.people.count(3)) << c.text;
      const ChatTables::Speech s = ChatTables::SpeechFor(table, 3);
      EXPECT_EQ(s.greeting.value_or(""), "おはよう。");
      EXPECT_EQ(s.comeNearTalk.value_or(false), true) << "the defaults reach every character";
      EXPECT_EQ(s.talkOther.value_or(""), "情報");
      continue;
    }
    EXPECT_FALSE(ok) << c.text;
    EXPECT_TRUE(table.people.count(99)) << "a refused table leaves the old one: " << c.text;
    ASSERT_FALSE(errors.empty()) << c.text;
    // Only the first error is compared, and by substring, so the wording around the expected part
    // may differ. The file name given to the parser has to appear in it.
    EXPECT_NE(errors[0].find("people/speech.json: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
}

}  // namespace
