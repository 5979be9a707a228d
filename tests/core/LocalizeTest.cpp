#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Localize.h"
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
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
  }
  void TearDown() override {
    engine::Resources::SetDataRoot(QM_TEST_DATA_DIR);
    EngineTest::TearDown();
  }
  Localize* Make() {
    Localize* l = nullptr;
    {
      engine::DeferredAwakeScope scope;
      l = engine::GameObject::Create("Localize")->AddComponent<Localize>();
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
  for (auto& c : cases) {
    l->CurrentLanguage = c.language;
    EXPECT_EQ(l->FindKey(c.key), c.expect) << c.language << " " << c.key;
  }
  // Each lookup reads its own table.
  l->CurrentLanguage = "English";
  EXPECT_EQ(l->FindChat("犬"), "犬");
}

TEST_F(LocalizeTest, LanguageFromSystemThenStoredAndSecondCopyGoes) {
  engine::Application::SetSystemLanguage(engine::SystemLanguage::French);
  Localize* a = Make();
  EXPECT_EQ(a->CurrentLanguage, "French");
  EXPECT_EQ(Localize::Instance.get(), a);
  a->ChangeLanguage("Japanese");

  engine::Engine::Get().Reset();
  engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
  Localize* b = Make();
  EXPECT_EQ(b->CurrentLanguage, "Japanese");  // the stored choice wins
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
  for (auto& c : cases) EXPECT_EQ(l->FindChat(c.key), c.japanese) << c.key;
}
