/*
 * Checks the text lookup by key and language, the choice and storing of that language, and the
 * reading of the tab-separated tables behind it. Tests either fill a Localize with a few rows in
 * memory, write small tables to a temporary folder and point the data root there, or read the
 * shipped tables. LogCapture shows that bad input is reported with its table and line. The data
 * root and the rows of TSVReader are shared by the whole process, so the fixture puts them back
 * after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Localize.h"
#include "core/LocalizeText.h"
#include "core/TSVReader.h"
#include "engine/storage/SaveStore.h"
#include "tests/support/Support.h"

using game::Localize;
using game::TSVReader;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class LocalizeTest : public EngineTest {
 protected:
  // A data folder of the test's own with these files in it.
  std::filesystem::path DataWith(const std::vector<std::pair<std::string, std::string>>& files) {
    namespace fs = std::filesystem;
    // The process number in the folder's name keeps test processes running at the same time apart;
    // the removal clears what an earlier run with the same number left.
    fs::path dir = fs::temp_directory_path() / ("qm_loc_data_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (const auto& [name, text] : files) {
      fs::create_directories((dir / name).parent_path());
      // Binary mode keeps the newlines and the deliberately broken bytes as written. The stream is
      // a temporary, so the file is flushed and closed at the end of the statement, before
      // anything reads it.
      std::ofstream(dir / name, std::ios::binary) << text;
    }
    engine::Resources::SetDataRoot(dir.string());
    made_ = dir;
    return dir;
  }
  // Stays empty in tests that do not call DataWith, and TearDown then has no folder to remove.
  std::filesystem::path made_;
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed device language, so results do not depend on the machine. Tests that need another
    // one set it before they call Make, as Localize reads it when it is created.
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
  }
  void TearDown() override {
    // The root goes back to the shipped data before the temporary folder is deleted, so the next
    // test does not start with a root that is gone.
    engine::Resources::SetDataRoot(QM_TEST_DATA_DIR);
    TSVReader::Clear();
    if (!made_.empty()) std::filesystem::remove_all(made_);
    EngineTest::TearDown();
  }
  Localize* Make() {
    Localize* l = nullptr;
    {
      // Holds back Awake until the rows are set. The inner block ends before the return, so the
      // caller gets a Localize that has already chosen its language; no Step is needed.
      engine::DeferredAwakeScope scope;
      l = engine::GameObject::Create("Localize")->AddComponent<Localize>();
      // Columns are key, English, Japanese. The rows cover a repeated key, a missing English text
      // and a missing Japanese text.
      l->word = {{"犬", "Dog", "いぬ"}, {"犬", "Second dog", "二番目"}, {"空", "", "そら"}, {"猫", "Cat", ""}};
    }
    return l;
  }
};

}  // namespace

TEST_F(LocalizeTest, LookupRules) {
  Localize* l = Make();
  struct Case {
    const char* language;
    const char* key;
    const char* expect;
  } cases[] = {
      {"English", "犬", "Dog"},     // first of two rows with the same key
      {"Japanese", "犬", "いぬ"},
      {"French", "犬", "Dog"},      // any language but Japanese reads English
      {"English", "空", "空"},      // empty text shows the key
      {"Japanese", "猫", "猫"},
      {"Japanese", "空", "そら"},
      {"English", "無い", "無い"},  // no row
      {"English", "", ""},
  };
  // One Localize serves all the cases, because the language is read at the time of the lookup and
  // not fixed at creation.
  for (auto& c : cases) {
    l->CurrentLanguage = c.language;
    EXPECT_EQ(l->FindKey(c.key), c.expect) << c.language << " " << c.key;
  }
  // Each lookup reads its own table.
  l->CurrentLanguage = "English";
  // The word table has a row for this key but the chat table does not, so the key itself comes
  // back.
  EXPECT_EQ(l->FindChat("犬"), "犬");
}

TEST_F(LocalizeTest, LanguageFromSystemThenStoredAndSecondCopyGoes) {
  engine::Application::SetSystemLanguage(engine::SystemLanguage::French);
  Localize* a = Make();
  EXPECT_EQ(a->CurrentLanguage, "French");
  EXPECT_EQ(Localize::Instance.get(), a);
  // Stores the choice as well as changing it. The store outlives the engine reset below, which is
  // how b can find Japanese although the device says English.
  a->ChangeLanguage("Japanese");

  engine::Engine::Get().Reset();
  engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
  Localize* b = Make();
  EXPECT_EQ(b->CurrentLanguage, "Japanese");  // the stored choice wins
  // Held by a handle because the later copy destroys itself, and the handle turns false once the
  // step has carried that out.
  engine::Handle<Localize> second(Make());
  Step(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(Localize::Instance.get(), b);
}

TEST_F(LocalizeTest, MalformedRowsAreLoggedWithFileAndLine) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("qm_loc_" + std::to_string(::getpid()));
  fs::create_directories(dir / "localization");
  std::ofstream(dir / "localization" / "word.tsv") << "Key\tEnglish\tJapanese\n"
                                                      "良い\tGood\tよい\n"
                                                      "壊れた行\tonly two\n"
                                                      "\tno key\tなし\n"
                                                      "次\tNext\t次へ\n";
  engine::Resources::SetDataRoot(dir.string());
  // The capture has to exist before the table is read, or the messages would be missed.
  LogCapture log;
  auto rows = Localize::ReadTable("localization/word");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].English, "Next");
  EXPECT_TRUE(log.Contains("localization/word line 3"));
  EXPECT_TRUE(log.Contains("localization/word line 4"));
  fs::remove_all(dir);
}

TEST_F(LocalizeTest, ShippedTablesAndNameTable) {
  LogCapture log;
  Localize* l = Make();
  l->LoadTables();
  EXPECT_FALSE(log.Contains("skipped"));
  EXPECT_FALSE(l->word.empty());
  l->CurrentLanguage = "English";
  EXPECT_EQ(l->FindKey("セーブ完了"), "Saved.");
  l->CurrentLanguage = "Japanese";
  EXPECT_EQ(l->FindKey("セーブ完了"), "セーブ完了");

  TSVReader::Clear();
  TSVReader::TsvRead("Text/CharacterNameList");
  TSVReader::TsvRead("Text/CharacterNameList");  // a second town start adds nothing
  EXPECT_FALSE(log.Contains("CharacterNameList")) << "the shipped name table reads clean";
  // Were the second read to append, there would be 298 rows here.
  ASSERT_EQ(TSVReader::tsvDatas.size(), 149u);
  for (auto& row : TSVReader::tsvDatas) {
    ASSERT_EQ(row.size(), 2u);
    EXPECT_FALSE(row[0].empty());
    EXPECT_FALSE(row[1].empty());
  }
  // Line k holds character k + 1; out-of-range numbers give no name.
  EXPECT_EQ(TSVReader::CharacterName(1, false), TSVReader::tsvDatas[0][0]);
  EXPECT_EQ(TSVReader::CharacterName(149, true), TSVReader::tsvDatas[148][1]);
  EXPECT_EQ(TSVReader::CharacterName(0, false), "");
  EXPECT_EQ(TSVReader::CharacterName(150, false), "");
  EXPECT_EQ(TSVReader::CharacterName(-1, true), "");
}

TEST_F(LocalizeTest, ShippedChatTableHoldsTheLinesTheBodiesSay) {
  Localize* l = Make();
  l->LoadTables();
  l->CurrentLanguage = "Japanese";
  struct Case {
    const char* key;
    const char* japanese;
  } cases[] = {
      {"Munch munch... Delicious!", "もぐもぐ…おいしい！"},
      {"Gulp gulp...Delicious!", "ごくごく…おいしい！"},
      {"Delicious!", "おいしい！"},
  };
  // The keys of the chat table are the English lines themselves, so a changed letter or space
  // would miss the row and show the English key in Japanese.
  for (auto& c : cases) EXPECT_EQ(l->FindChat(c.key), c.japanese) << c.key;
}

// A byte that is not part of a well-formed sequence becomes U+FFFD, which is EF BF BD in UTF-8.
// For C3 28 the lead byte is replaced and the "(" after it is kept, while a cut-off E6 A0 gives
// two marks, one for each byte.
TEST(LocalizeText, Utf8IsCheckedStrictlyAndRepairedByteByByte) {
  struct Case {
    std::string text;
    bool valid;
    std::string repaired;
  } cases[] = {
      {"plain", true, "plain"},
      {"栗原奈央", true, "栗原奈央"},
      {"\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},  // four bytes
      {"Bob\xFF\xFE", false, "Bob\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xC3\x28", false, "\xEF\xBF\xBD("},                  // a lead byte without its follower
      {"\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},       // overlong '/'
      {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"\xF4\x90\x80\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
      {"\xE6\xA0", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},       // cut off at the end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::IsValidUtf8(c.text), c.valid) << c.text;
    EXPECT_EQ(game::RepairUtf8(c.text), c.repaired) << c.text;
    EXPECT_TRUE(game::IsValidUtf8(game::RepairUtf8(c.text)));
  }
}

TEST_F(LocalizeTest, BrokenBytesEmptyTablesAndMissingRowsAreLogged) {
  // The chat table has a heading and no rows, the shop table has not even a heading, and the Name
  // table is not written. The first two are reported as having no rows, the last as unreadable.
  DataWith({{"localization/word.tsv", "Key\tEnglish\tJapanese\n良い\tGood\xFF\tよい\n"},
            {"localization/chat.tsv", "Key\tEnglish\tJapanese\n"},
            {"localization/shop.tsv", ""}});
  LogCapture log;
  Localize* l = Make();
  l->LoadTables();
  // LoadTables replaces the four rows that Make put in; it does not add to them.
  ASSERT_EQ(l->word.size(), 1u);
  EXPECT_EQ(l->word[0].English, "Good\xEF\xBF\xBD");
  EXPECT_TRUE(log.Contains("localization/word line 2: not valid UTF-8"));
  EXPECT_TRUE(log.Contains("localization/chat has no rows"));
  EXPECT_TRUE(log.Contains("localization/shop has no rows"));
  EXPECT_TRUE(log.Contains("localization/Name.tsv cannot be read"));

  // A key with no row shows itself, and says so once.
  l->CurrentLanguage = "English";
  EXPECT_EQ(l->FindKey("セーブ完了"), "セーブ完了");
  EXPECT_EQ(l->FindKey("セーブ完了"), "セーブ完了");
  EXPECT_TRUE(log.Contains("localization/word has no row \"セーブ完了\""));
  // The second lookup of the same key stays silent. The shop table reports the key again below, so
  // the memory of what was reported is kept by table.
  EXPECT_EQ(log.Count("has no row \"セーブ完了\""), 1);
  EXPECT_EQ(l->FindShop("セーブ完了"), "セーブ完了");
  EXPECT_TRUE(log.Contains("localization/shop has no row \"セーブ完了\""));
}

TEST_F(LocalizeTest, AStoredLanguageThatIsNoLanguageIsLoggedAndTheDevicesIsKept) {
  struct Case {
    const char* stored;
    const char* expect;
  } cases[] = {{"Japanese", "Japanese"}, {"French", "French"}, {"Klingon", "German"}, {"", "German"}};
  for (const Case& c : cases) {
    engine::Engine::Get().Reset();
    engine::Application::SetSystemLanguage(engine::SystemLanguage::German);
    // The device's language and the stored one must both be set before Make, since the choice
    // falls while Localize is created.
    engine::SaveStore::Default().Save("CurrentLanguage", std::string(c.stored));
    LogCapture log;
    Localize* l = Make();
    EXPECT_EQ(l->CurrentLanguage, c.expect) << c.stored;
    // A message is expected exactly where the stored text was not taken: French gives French and
    // no message, while Klingon and the empty text give German and one.
    EXPECT_EQ(log.Contains("is no language"), std::string(c.stored) != c.expect) << c.stored;
  }
}

TEST_F(LocalizeTest, BadNameRowsAreMendedInPlaceSoTheNumbersHold) {
  DataWith({{"Text/CharacterNameList.tsv",
             "Aoi\t葵\n"          // 1
             "Ken\n"              // 2: no Japanese
             "\t美緒\n"           // 3: no English
             "\n"                 // 4: nothing
             "Rin\t凛\textra\n"   // 5: a field too many
             "Mei\xFF\t芽依\n"}});  // 6: a broken byte
  LogCapture log;
  TSVReader::TsvRead(game::TSVReader::kCharacterNameList);
  ASSERT_EQ(TSVReader::tsvDatas.size(), 6u) << "no row dropped";
  // A missing name is filled from the other language: Ken has no Japanese name and shows the
  // English one, and row 3 does the reverse.
  EXPECT_EQ(TSVReader::CharacterName(2, true), "Ken");
  EXPECT_EQ(TSVReader::CharacterName(3, false), "美緒");
  EXPECT_EQ(TSVReader::CharacterName(4, false), "");
  EXPECT_EQ(TSVReader::CharacterName(5, true), "凛");
  EXPECT_EQ(TSVReader::tsvDatas[4].size(), 2u);
  EXPECT_EQ(TSVReader::CharacterName(6, false), "Mei\xEF\xBF\xBD");
  EXPECT_EQ(TSVReader::CharacterName(7, false), "");
  for (const char* line :
       {"Text/CharacterNameList line 2: no Japanese name", "Text/CharacterNameList line 3: no English name",
        "Text/CharacterNameList line 4: no name", "Text/CharacterNameList line 5: 3 fields",
        "Text/CharacterNameList line 6: not valid UTF-8", "Text/CharacterNameList: 6 rows for the 149"})
    EXPECT_TRUE(log.Contains(line)) << line;
  EXPECT_FALSE(log.Contains("line 1:"));
}

TEST_F(LocalizeTest, AMissingNameTableIsLogged) {
  // With no files the loop in DataWith creates nothing, so the data root names a folder that does
  // not exist.
  DataWith({});
  LogCapture log;
  TSVReader::TsvRead(game::TSVReader::kCharacterNameList);
  EXPECT_TRUE(TSVReader::tsvDatas.empty());
  EXPECT_TRUE(log.Contains("Text/CharacterNameList.tsv cannot be read"));
}
