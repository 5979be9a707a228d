// Clearing trophies (banner, sound, reward, the list written at once), the
// trophy list file and the trophy page's rows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "characters/CharacterStatus.h"
#include "core/CanvasTrophyManager.h"
#include "core/SaveGameManager.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/Engine.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/UI.h"
#include "tests/support/Support.h"

using engine::GameObject;
using engine::SaveStore;
using game::CharacterStatus;
using game::SaveGameManager;
using game::SystemManager;
using game::Trophy;
using game::TrophyManager;
using ID = game::Trophy::ID;

namespace {

// The manager and the list entries take trophies as plain ints, so the scoped enum has to be
// converted at each call.
constexpr int I(ID id) { return static_cast<int>(id); }

// Holds the objects that a test reads back. They stay null until Build runs, so each test calls it
// itself, after putting into the store whatever a load should find there.
class TrophyTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  SaveGameManager* save = nullptr;
  TrophyManager* trophies = nullptr;
  CharacterStatus* player = nullptr;
  game::CanvasTrophyMessageManager* banner = nullptr;

  // Sets up one played character, a five-entry trophy list, the banner and the save manager, then
  // runs one frame. The argument says whether this game counts as loaded from the slot. It must be
  // set before that frame, because a stored list has already been copied into the trophies when
  // Build returns.
  void Build(bool loaded) {
    sm = GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    player = GameObject::Create("Girl")->AddComponent<CharacterStatus>();
    // The number becomes part of the save key: 8 gives CharacterStatus8_Slot0, which the tests
    // look up by that name.
    player->ID = 8;
    player->Sex = 1;
    sm->ChangeCharacter = {player->gameObject()};
    sm->m_Character = player->gameObject();
    sm->m_CharacterStatus = player;
    trophies = GameObject::Create("TrophyManager")->AddComponent<TrophyManager>();
    // The order matters, since tests address stored entries and page rows by position: 0
    // Jugyou_Kokugo, 1 Event_Ga, 2 Event_Zou, 3 Car230kmh, 4 Suiro. The flags after the identity
    // are cleared, skipped on the page, and title kept secret, so entry 2 is secret and entry 4 is
    // skipped.
    trophies->trophys = {{I(ID::Jugyou_Kokugo)}, {I(ID::Event_Ga)}, {I(ID::Event_Zou), false, false, true},
                         {I(ID::Car230kmh)}, {I(ID::Suiro), false, true, false}};
    GameObject* canvas = GameObject::Create("CanvasTrophyMessage");
    GameObject* panel = GameObject::Create("Banner");
    panel->transform()->SetParent(canvas->transform(), false);
    auto* text = GameObject::Create("Text")->AddComponent<engine::Text>();
    text->transform()->SetParent(panel->transform(), false);
    banner = canvas->AddComponent<game::CanvasTrophyMessageManager>();
    banner->Panel = panel;
    banner->textMes = text;
    // The banner starts hidden, so a test that later finds it showing knows that a clear opened
    // it.
    panel->SetActive(false);
    save = GameObject::Create("SaveGameManager")->AddComponent<SaveGameManager>();
    save->LoadFlag = loaded;
    Step(1);
  }
  static SaveStore& Store() { return SaveStore::Default(); }
  // A missing key gives a null JSON value, which is no array and has size 0, so the asserts on
  // type and size fail before an entry is read.
  static nlohmann::json StoredList() { return Store().LoadJson("trophys_Slot0").value_or(nlohmann::json()); }
};

}  // namespace

TEST_F(TrophyTest, AClearShowsTheBannerGivesTheRewardAndIsWrittenAtOnce) {
  Build(true);
  const float intelligence = player->Intelligence;
  const int money = player->Money;
  trophies->MissionClear(I(ID::Jugyou_Kokugo));
  EXPECT_TRUE(trophies->MissionCheck(I(ID::Jugyou_Kokugo)));
  EXPECT_TRUE(banner->isShowing());
  EXPECT_NE(banner->textMes->text.find("Jugyou_Kokugo"), std::string::npos) << banner->textMes->text;
  EXPECT_NE(banner->textMes->text.find(" ] "), std::string::npos);
  EXPECT_FLOAT_EQ(player->Intelligence, intelligence + 1);
  // Written without a save of the player's.
  nlohmann::json stored = StoredList();
  ASSERT_TRUE(stored.is_array());
  // The whole list is written, not just the cleared entry. This has to be an ASSERT because the
  // next lines index into the array.
  ASSERT_EQ(stored.size(), 5u);
  EXPECT_TRUE(stored[0]["Clear"].get<bool>());
  EXPECT_FALSE(stored[1]["Clear"].get<bool>());
  EXPECT_TRUE(Store().KeyExists("CharacterStatus8_Slot0")) << "the played character's record goes with it";

  trophies->MissionClear(I(ID::Event_Ga));
  EXPECT_EQ(player->Money, money + 2000);
  EXPECT_EQ(trophies->ClearedCount(), 2);

  // The banner goes after 3 s of real time, also while the game is paused.
  engine::Time::SetTimeScale(0);
  // With the time scale at 0 no game time passes, so only a timer on real time can close the
  // banner. The 3.2 s leave a margin of 0.2 s.
  RunFor(3.2f);
  EXPECT_FALSE(banner->isShowing());
  // The scale is set through a static call and not on an object of this test, so it is put back
  // here.
  engine::Time::SetTimeScale(1);
}

TEST_F(TrophyTest, ClearingTwiceGivesNothingMoreAndAnUnknownIdentityDoesNothing) {
  Build(true);
  trophies->MissionClear(I(ID::Event_Zou));
  const float arm = player->ArmStrength;
  // Hiding the banner and deleting the stored list remove the traces of the first clear. If either
  // is back afterwards, the second clear caused it.
  banner->Hide();
  Store().DeleteKey("trophys_Slot0");
  trophies->MissionClear(I(ID::Event_Zou));
  EXPECT_FLOAT_EQ(player->ArmStrength, arm);
  EXPECT_FALSE(banner->isShowing());
  EXPECT_FALSE(Store().KeyExists("trophys_Slot0")) << "no second save";
  trophies->MissionClear(I(ID::Yuenchi_Teddy));  // not in this list
  EXPECT_EQ(trophies->ClearedCount(), 1);
  EXPECT_FALSE(trophies->MissionCheck(I(ID::Yuenchi_Teddy)));
}

TEST_F(TrophyTest, AnIdentityListedTwiceIsRewardedOnce) {
  Build(true);
  // The list now holds Event_Ga at positions 1 and 5. One clear marks both, hence a count of 2,
  // but pays 2000 once and not 4000.
  trophies->trophys.push_back({I(ID::Event_Ga)});
  const int money = player->Money;
  trophies->MissionClear(I(ID::Event_Ga));
  EXPECT_EQ(player->Money, money + 2000);
  EXPECT_EQ(trophies->ClearedCount(), 2);
}

TEST_F(TrophyTest, ANewGameDoesNotOverwriteTheSlotsSavedGameUntilItIsSaved) {
  // This one-entry list plays the part of an older game in the slot. Its length of 1 tells it
  // apart from the five entries that this game would write.
  Store().SaveJson("trophys_Slot0", nlohmann::json::array({{{"tID", 2}, {"Clear", true}}}));
  Build(false);
  trophies->MissionClear(I(ID::Car230kmh));
  EXPECT_TRUE(trophies->MissionCheck(I(ID::Car230kmh)));
  nlohmann::json stored = StoredList();
  ASSERT_EQ(stored.size(), 1u) << "the other game's list stays as it was";
  EXPECT_TRUE(stored[0]["Clear"].get<bool>());
  EXPECT_FALSE(Store().KeyExists("CharacterStatus8_Slot0"));

  // Once this game is saved, the slot is its own: later clears are written at once.
  save->Save(false);
  // Saving runs over several frames. The loop gives it at most ten, so a save that hangs fails the
  // assert below instead of blocking the test run.
  for (int i = 0; i < 10 && save->isSaving; ++i) Step(1);
  ASSERT_TRUE(save->lastSaveCommitted());
  // Entry 3 was cleared before the save and had been held in memory only; the save now brings it
  // into the slot.
  EXPECT_TRUE(StoredList()[3]["Clear"].get<bool>());
  trophies->MissionClear(I(ID::Event_Ga));
  EXPECT_TRUE(StoredList()[1]["Clear"].get<bool>());
}

TEST_F(TrophyTest, ALoadRestoresTheStoredLengthOnlyAndTheCarFlag) {
  // Four stored entries meet a list of five, and they carry no identity, so they are matched by
  // position. The fourth sets Car230kmh, and Suiro, which has no stored partner, keeps its own
  // state.
  Store().SaveJson("trophys_Slot0", nlohmann::json::array({{{"Clear", false}}, {{"Clear", false}}, {{"Clear", false}},
                                                           {{"Clear", true}}}));
  Build(true);
  EXPECT_TRUE(trophies->MissionCheck(I(ID::Car230kmh)));
  EXPECT_TRUE(sm->TrophyCar230Clear);
  EXPECT_EQ(trophies->ClearedCount(), 1);

  // Copying never clears a flag again.
  trophies->ClearCopy({{0, false}, {0, true}});
  EXPECT_EQ(trophies->ClearedCount(), 2);
  trophies->ClearCopy({});
  EXPECT_EQ(trophies->ClearedCount(), 2);
}

// Calls the reward step directly, so the identities need not be in the fixture's list and no clear
// flag gets in the way.
TEST_F(TrophyTest, RewardsByIdentity) {
  Build(true);
  struct Case {
    ID id;
    float intelligence, leg, arm;
    int money;
  } cases[] = {
      {ID::Jugyou_PC, 1, 0, 0, 0},       {ID::Jugyou_Eigo, 1, 0, 0, 0},   {ID::Jugyou_Kateika_Ankou, 1, 0, 0, 0},
      {ID::Jugyou_Taiiku_Swim, 0, 5, 0, 0}, {ID::Event_Gaikotu, 0, 0, 2, 0}, {ID::Event_Yakuza, 0, 0, 3, 0},
      {ID::Event_LostPerson, 0, 0, 0, 3000}, {ID::Sushiya_Eat, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The player is shared by the cases and the rewards add up, so each case compares differences
    // from its own starting values.
    const float in = player->Intelligence, leg = player->LegStrength, arm = player->ArmStrength;
    const int money = player->Money;
    trophies->TrophyReward(I(c.id));
    EXPECT_FLOAT_EQ(player->Intelligence - in, c.intelligence) << Trophy::Name(I(c.id));
    EXPECT_FLOAT_EQ(player->LegStrength - leg, c.leg) << Trophy::Name(I(c.id));
    EXPECT_FLOAT_EQ(player->ArmStrength - arm, c.arm) << Trophy::Name(I(c.id));
    EXPECT_EQ(player->Money - money, c.money) << Trophy::Name(I(c.id));
  }
}

TEST_F(TrophyTest, ThePageHidesSkippedRowsAndSecretTitlesUntilCleared) {
  Build(true);
  GameObject* canvas = GameObject::Create("CanvasTrophy");
  GameObject* panel = GameObject::Create("Panel");
  panel->transform()->SetParent(canvas->transform(), false);
  std::vector<GameObject*> rows;
  std::vector<engine::Text*> titles;
  std::vector<GameObject*> marks;
  // Row i is expected to show list entry i. The sixth row has no entry and must be hidden.
  for (int i = 0; i < 6; ++i) {  // one row more than the list
    GameObject* row = GameObject::Create("Row");
    row->transform()->SetParent(panel->transform(), false);
    auto* title = GameObject::Create("Title")->AddComponent<engine::Text>();
    title->transform()->SetParent(row->transform(), false);
    title->gameObject()->AddComponent<game::TrophyMissionNameGetScript>();
    GameObject* mark = GameObject::Create("Mark");
    mark->transform()->SetParent(row->transform(), false);
    mark->AddComponent<game::TrophyMissionClearGetScript>();
    rows.push_back(row);
    titles.push_back(title);
    marks.push_back(mark);
  }
  auto* page = canvas->AddComponent<game::CanvasTrophyManager>();
  page->Panel = panel;
  panel->SetActive(false);
  // Setting the flag directly marks the row as cleared without a reward, a banner or a save.
  trophies->trophys[1].Clear = true;
  page->Show();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(titles[0]->text, "Jugyou_Kokugo");  // no language table here: the key
  EXPECT_FALSE(marks[0]->activeSelf());
  EXPECT_TRUE(marks[1]->activeSelf());
  EXPECT_EQ(titles[2]->text, " ? ? ? ");
  EXPECT_FALSE(rows[4]->activeSelf()) << "skipped";
  EXPECT_FALSE(rows[5]->activeSelf()) << "no trophy";
  EXPECT_TRUE(rows[3]->activeSelf());

  trophies->MissionClear(I(ID::Event_Zou));
  // The page is closed and opened again, so the title and the mark are read after a new Show has
  // filled the rows.
  panel->SetActive(false);
  page->Show();
  EXPECT_EQ(titles[2]->text, "Event_Zou");
  EXPECT_TRUE(marks[2]->activeSelf());
}

TEST(TrophyListTest, TheShippedListHoldsEveryIdentityOnceWithTitles) {
  engine::Resources::SetDataRoot(QM_TEST_DATA_DIR);
  std::vector<Trophy> list;
  ASSERT_TRUE(game::TrophyList::Load("trophies/list", list))
      << (game::TrophyList::LastErrors().empty() ? "" : game::TrophyList::LastErrors()[0]);
  EXPECT_EQ(list.size(), static_cast<size_t>(Trophy::kCount));
  // Identities run from 1 to kCount, and each name must lead back to its own number. Two
  // identities sharing a name would fail here.
  for (int i = 1; i <= Trophy::kCount; ++i) EXPECT_EQ(Trophy::FromName(Trophy::Name(i)), i);
}

TEST(TrophyListTest, BadFilesAreRefusedNamingTheEntry) {
  // A valid body of every identity, then one fault added.
  auto every = [](const std::string& extra, bool dropLast = false) {
    std::string s = "{\"trophies\": [";
    for (int i = 1; i <= Trophy::kCount - (dropLast ? 1 : 0); ++i)
      s += std::string(i > 1 ? "," : "") + "{\"id\": \"" + std::string(Trophy::Name(i)) + "\"}";
    return s + extra + "]}";
  };
  const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 1; i <= Trophy::kCount; ++i) k.emplace_back(Trophy::Name(i));
    return k;
  }();
  struct Case {
    std::string text, error;
    const std::vector<std::string>* keys;
  } cases[] = {
      {every(""), "", &keys},
      {every(",{\"id\": \"Event_Ga\"}"), "entry 46 (Event_Ga): listed twice", &keys},
      {every(",{\"id\": \"Event_Nope\"}"), "entry 46 (Event_Nope): unknown trophy", &keys},
      {every(",{\"id\": \"Suiro\", \"hidden\": true}"), "entry 46: unknown field \"hidden\"", &keys},
      {every(",{\"secret\": 1}"), "entry 46: \"secret\" must be true or false", &keys},
      {every("", true), "trophy SuiroGaikotu is missing", &keys},
      {every(""), "entry 0 (Jugyou_Kateika_Ankou): no title row", nullptr},
      {"{\"trophies\": [], \"more\": 1}", "expected one field", &keys},
      {"[1,", "not valid JSON", &keys},
  };
  const std::vector<std::string> noKeys = {"Jugyou_Kokugo"};
  for (Case& c : cases) {
    // The single entry 99 shows what happens to the output: a refused file leaves the size at 1,
    // an accepted one gives exactly kCount, so the list is replaced and not appended to.
    std::vector<Trophy> out = {{99}};
    const bool ok = game::TrophyList::Parse(c.text, "trophies/test.json", out, c.keys ? c.keys : &noKeys);
    if (c.error.empty()) {
      EXPECT_TRUE(ok);
      EXPECT_EQ(out.size(), static_cast<size_t>(Trophy::kCount));
      continue;
    }
    EXPECT_FALSE(ok) << c.error;
    EXPECT_EQ(out.size(), 1u) << "the list is left alone: " << c.error;
    bool found = false;
    // One fault may bring several messages, so any of them may match, but the file name and the
    // error must stand in the same message.
    for (const std::string& e : game::TrophyList::LastErrors())
      found |= e.find("trophies/test.json") != std::string::npos && e.find(c.error) != std::string::npos;
    EXPECT_TRUE(found) << c.error << " / first: "
                       << (game::TrophyList::LastErrors().empty() ? "" : game::TrophyList::LastErrors()[0]);
  }
}
