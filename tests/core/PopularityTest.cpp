// The popularity tally over the roster and the fixed characters, its lovers,
// friends and trophies, and the status panel's relationship and names.
#include <gtest/gtest.h>

#include <array>

#include "characters/CharacterStatus.h"
#include "core/StatusManager.h"
#include "core/SystemManager.h"
#include "core/TSVReader.h"
#include "core/TrophyManager.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "people/StudentManager.h"
#include "tests/support/Support.h"
#include "vehicles/PoliceManager.h"

using engine::GameObject;
using game::CharacterStatus;
using game::StudentManager;
using game::SystemManager;

namespace {

// The ID of the body played at the start. The other characters' Likability tables are indexed by
// it.
constexpr int kPlayerID = 1;

class PopularityTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  StudentManager* roster = nullptr;
  // Bodies taken out of their seats stay in this list, so LikeAll sets them too, but the tally
  // does not meet them there.
  std::vector<CharacterStatus*> everyone;  // every body the tally can reach

  CharacterStatus* Body(const std::string& name, int id) {
    auto* s = GameObject::Create(name)->AddComponent<CharacterStatus>();
    s->ID = id;
    everyone.push_back(s);
    return s;
  }

  void SetUp() override {
    EngineTest::SetUp();
    sm = GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    roster = GameObject::Create("StudentManager")->AddComponent<StudentManager>();
    StudentManager::Bodies* classes[] = {&roster->Students1_1, &roster->Students1_2, &roster->Students2_1,
                                         &roster->Students2_2, &roster->Students3_1, &roster->Students3_2};
    // IDs run on without a gap: students 10 to 105, teachers 106 to 114, clerks 115 to 127, others
    // 128 to 133, police 134 and 135. Thus Students1_1[2] has ID 12, and none collides with the
    // player's 1.
    int id = 10;
    for (auto* c : classes)
      for (int i = 0; i < 16; ++i) c->emplace_back(Body("Student", id++)->gameObject());
    // The two empty seats.
    roster->Students1_1[7] = nullptr;
    // Seats are numbered through the classes, 16 to a class: this one is 2 * 16 + 15 = 47, and the
    // one above is 7. The walk puts the switchable bodies there.
    roster->Students2_1[15] = nullptr;
    for (int i = 0; i < 9; ++i) roster->Teachers.emplace_back(Body("Teacher", id++)->gameObject());
    for (int i = 0; i < 13; ++i) roster->Clerks.emplace_back(Body("Clerk" + std::to_string(i), id++)->gameObject());
    for (int i = 0; i < 6; ++i) roster->MobOthers.emplace_back(Body("Mob" + std::to_string(i), id++)->gameObject());
    auto* police = GameObject::Create("PoliceManager")->AddComponent<game::PoliceManager>();
    police->PoliceManLive = Body("PoliceMan", id++)->gameObject();
    police->PoliceWomanLive = Body("PoliceWoman", id++)->gameObject();
    // The switchable bodies 0..4; body 0 is played.
    for (int b = 0; b < 5; ++b)
      sm->ChangeCharacter.emplace_back(Body("Switchable" + std::to_string(b), b == 0 ? kPlayerID : 140 + b)->gameObject());
    // These three must agree: the index, the body and its status all stand for body 0. Some tests
    // change the index alone, as PopCalcBody goes by it.
    sm->m_CharaNum = 0;
    sm->m_Character = sm->ChangeCharacter[0];
    sm->m_CharacterStatus = sm->ChangeCharacter[0]->GetComponent<CharacterStatus>();
    // One list of lovers for each switchable body, indexed by the body played.
    sm->LoverObj.assign(5, {});
  }

  // Overwrites every body's liking for the player, so a test calls this first and sets its
  // exceptions afterwards.
  void LikeAll(int v) {
    for (CharacterStatus* s : everyone) s->Likability[kPlayerID] = static_cast<int16_t>(v);
  }
  // A whole tally; the number of frames it took.
  int Tally() {
    // PopCalcBegin raises the flag, each PopCalc does one frame's share of the walk, and the last
    // one lowers the flag. The limit of 100 ends the loop if the flag stays up.
    sm->PopCalcBegin();
    int frames = 0;
    while (sm->PopularityCalcFlag && frames < 100) {
      sm->PopCalc();
      ++frames;
    }
    return frames;
  }
  CharacterStatus* StatusOf(const engine::Handle<GameObject>& h) { return h->GetComponent<CharacterStatus>(); }
};

TEST_F(PopularityTest, TheWalkTakesTheRosterTheSubstitutesAndTheFixedCharacters) {
  // The roster's 96 seats less the two empty ones, 8 teachers, the body not
  // played at seat 7 (body 1), nobody at seat 47 (body 0 is played), and the
  // twelve fixed characters.
  LikeAll(10);
  EXPECT_EQ(Tally(), 31);
  // 94 + 8 + 1 + 12 = 115 characters at 10 points make 1150, and a tenth of the sum is shown: 115.
  // At 10 points none of them is a friend.
  EXPECT_FLOAT_EQ(sm->PopLike, 10.0f * (94 + 8 + 1 + 12) / 10);
  EXPECT_EQ(sm->FriendsCnt, 0);

  // Each fixed index takes its own character, whatever the lists give.
  struct Case {
    int k;
    GameObject* who;
  } cases[] = {{128, roster->Clerks[12].get()},    {130, roster->MobOthers[0].get()},
               {131, roster->MobOthers[1].get()},  {134, roster->Clerks[11].get()},
               {135, game::PoliceManager::Instance->PoliceManLive.get()},
               {136, game::PoliceManager::Instance->PoliceWomanLive.get()},
               {138, roster->Clerks[3].get()},     {140, roster->MobOthers[5].get()},
               {142, roster->Clerks[9].get()},     {143, roster->Clerks[6].get()},
               {144, sm->ChangeCharacter[4].get()}, {148, roster->Clerks[5].get()},
               {7, sm->ChangeCharacter[1].get()},  {47, nullptr},
               {104, nullptr},                     {103, roster->Teachers[7].get()}};
  for (const Case& c : cases) EXPECT_EQ(sm->PopCalcBody(c.k), c.who) << c.k;
  // Playing body 1 instead: seat 47 stands for body 0, seat 7 for nobody.
  sm->m_CharaNum = 1;
  EXPECT_EQ(sm->PopCalcBody(47), sm->ChangeCharacter[0].get());
  EXPECT_EQ(sm->PopCalcBody(7), nullptr);
}

TEST_F(PopularityTest, LoversFriendsAndTheShownPopularityFollowTheLikabilityTable) {
  LikeAll(0);
  struct Case {
    GameObject* who;
    int like;
  } cases[] = {{roster->Students1_2[3].get(), 70},  // lover
               {roster->Students3_1[0].get(), 69},  // friend
               {roster->Clerks[12].get(), 30},      // friend
               {roster->Teachers[0].get(), 29},     // neither
               {roster->MobOthers[5].get(), -5}};
  // The rest stay at 0, so the sum is 70 + 69 + 30 + 29 - 5 = 193. The values sit on both sides of
  // the limits: 70 makes a lover, 30 to 69 a friend.
  for (const Case& c : cases) c.who->GetComponent<CharacterStatus>()->Likability[kPlayerID] = static_cast<int16_t>(c.like);
  Tally();
  EXPECT_EQ(sm->LoversCnt, 1);
  EXPECT_EQ(sm->FriendsCnt, 2);
  EXPECT_FLOAT_EQ(sm->PopLike, 19.3f);  // floor(193) / 10
  Tally();  // a lover is listed once, however many tallies find him
  ASSERT_EQ(sm->LoverObj[0].List.size(), 1u);
  EXPECT_EQ(sm->LoverObj[0].List[0].get(), roster->Students1_2[3].get());
  EXPECT_EQ(sm->GetLoversCnt(false), 1);
  // Fallen below a lover, he stays listed until the map clears the list.
  StatusOf(roster->Students1_2[3])->Likability[kPlayerID] = 60;
  // The count is returned at once, before the new tally has walked anyone, hence 0; the list is a
  // separate record and keeps its entry.
  EXPECT_EQ(sm->GetLoversCnt(true), 0) << "a refresh starts a new tally";
  EXPECT_EQ(sm->LoverObj[0].List.size(), 1u);
  sm->PopCalcDelete();
  EXPECT_TRUE(sm->LoverObj[0].List.empty());
}

TEST_F(PopularityTest, PopularityTrophiesClearTogetherAtTheFinish) {
  auto* trophies = GameObject::Create("TrophyManager")->AddComponent<game::TrophyManager>();
  // The manager gets just the trophies asked about below, all of them not yet won.
  for (int id : {28, 29, 38, 30, 31, 32, 33, 34}) trophies->trophys.push_back({id});
  LikeAll(0);
  // This class has no empty seat, so 16 * -375 = -6000 reaches the sum in full.
  for (int i = 0; i < 16; ++i) StatusOf(roster->Students1_2[static_cast<size_t>(i)])->Likability[kPlayerID] = -375;
  Tally();  // -6000 / 10
  EXPECT_FLOAT_EQ(sm->PopLike, -600);
  EXPECT_TRUE(trophies->MissionCheck(29));
  EXPECT_TRUE(trophies->MissionCheck(28));
  EXPECT_FALSE(trophies->MissionCheck(38));
  for (int id : {30, 31, 32, 33, 34}) EXPECT_FALSE(trophies->MissionCheck(id)) << id;
  // 115 * 35 = 4025, a tenth of which is 402.5. That clears 30 to 33 in a single tally but does
  // not reach 34.
  LikeAll(35);  // 115 characters: 402.5
  Tally();
  for (int id : {30, 31, 32, 33}) EXPECT_TRUE(trophies->MissionCheck(id)) << id;
  EXPECT_FALSE(trophies->MissionCheck(34));
}

TEST_F(PopularityTest, APlayerWithoutANumberIsLikedByNobody) {
  LikeAll(50);
  // The ID is the index into the others' tables, and -1 points at no entry. The 50 points set
  // above lie under the old ID and must not be counted.
  sm->m_CharacterStatus->ID = -1;
  Tally();
  EXPECT_FLOAT_EQ(sm->PopLike, 0);
  EXPECT_EQ(sm->FriendsCnt + sm->LoversCnt, 0);
}

// Adds a status panel made of bare texts to the town of bodies above, and reads the shipped name
// table, from which the panel takes the names it shows.
class StatusPanelTest : public PopularityTest {
 protected:
  game::StatusManager* status = nullptr;
  engine::Text* text(const char* name) {
    auto* t = GameObject::Create(name)->AddComponent<engine::Text>();
    return t;
  }
  void SetUp() override {
    PopularityTest::SetUp();
    // The table is static and a second read adds nothing, so it is cleared first to be sure that
    // the shipped rows are the ones in it.
    game::TSVReader::Clear();
    game::TSVReader::TsvRead("Text/CharacterNameList");
    GameObject* go = GameObject::Create("StatusManager");
    // The object is inactive while the component is added and its fields are filled. Awake waits
    // for SetActive(true) and so finds the panel and the texts in place.
    go->SetActive(false);
    status = go->AddComponent<game::StatusManager>();
    status->StatusPanel = GameObject::Create("StatusPanel");
    status->textName = text("textName");
    status->textRelationship = text("textRelationship");
    status->textRelationshipTitle = GameObject::Create("textRelationshipTitle");
    status->textLike = text("textLike");
    status->textHate = text("textHate");
    status->textMoney = text("textMoney");
    status->textClassroom = text("textClassroom");
    status->textClasRoomTitle = GameObject::Create("textClasRoomTitle");
    status->textCharm = text("textCharm");
    status->textCharmTitle = GameObject::Create("textCharmTitle");
    go->SetActive(true);
  }
  void TearDown() override {
    game::TSVReader::Clear();
    // An open panel holds the time scale at 0, and a test may end with it open; the next test
    // would then start with time standing still.
    engine::Time::SetTimeScale(1);
    PopularityTest::TearDown();
  }
};

TEST_F(StatusPanelTest, RelationshipLabelsByLikability) {
  // Both ends of each band are tried: 70 and up, 50 to 69, 30 to 49, 1 to 29, exactly 0, -1 to
  // -10, -11 to -20, and -21 downwards.
  const std::pair<int, const char*> cases[] = {{70, "恋人"},     {100, "恋人"},      {69, "親友"},
                                               {50, "親友"},     {49, "友人"},       {30, "友人"},
                                               {29, "知り合い"}, {1, "知り合い"},    {0, "他人"},
                                               {-1, "ボコボコにしたい"}, {-10, "ボコボコにしたい"},
                                               {-11, "殺したい"}, {-20, "殺したい"},  {-21, "消したい"}};
  for (const auto& [like, key] : cases) EXPECT_EQ(game::StatusManager::RelationshipKey(like), key) << like;
}

TEST_F(StatusPanelTest, ShowsTheRecordPausesTheTownAndClosesOnTheAnswer) {
  // The panel was created active, so it was the manager that hid it when it woke.
  EXPECT_FALSE(status->StatusPanel->activeSelf()) << "hidden at creation";
  CharacterStatus* p = StatusOf(roster->Students1_1[2]);  // ID 12
  // The two digits are year and class, shown as "1-1".
  p->ClassRoom = 11;
  p->Money = 1200;
  p->Likability[kPlayerID] = 55;
  p->Likability[20] = 69;  // liked, but not a lover: no name
  p->Likability[30] = -4;
  // The lowest value names the most hated, so -9 wins over the -4 before it.
  p->Likability[31] = -9;  // the most hated
  status->ShowStatus(p->gameObject());
  EXPECT_TRUE(status->StatusPanel->activeSelf());
  EXPECT_EQ(status->textName->text, game::TSVReader::CharacterName(12, false));
  EXPECT_EQ(status->textClassroom->text, "1-1");
  EXPECT_TRUE(status->textClasRoomTitle->activeSelf());
  EXPECT_EQ(status->textMoney->text, "￥1200");
  EXPECT_EQ(status->textRelationship->text, "親友");
  EXPECT_TRUE(status->textRelationshipTitle->activeSelf());
  EXPECT_EQ(status->textLike->text, "");
  EXPECT_EQ(status->textHate->text, game::TSVReader::CharacterName(31, false));
  EXPECT_FALSE(status->textCharmTitle->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(sm->isWaitingSentaku);
  // -1 stands for no answer yet. Together with the waiting flag it makes the town wait as it does
  // for a choice.
  EXPECT_EQ(sm->ChoiceSentakusi, -1);

  // Close only gives the answer 0. The panel stays and time remains stopped until the waiting flag
  // falls, which the test lowers by hand.
  status->Close();
  EXPECT_EQ(sm->ChoiceSentakusi, 0);
  Step(1);
  EXPECT_TRUE(status->StatusPanel->activeSelf()) << "open until the town closes its wait";
  sm->isWaitingSentaku = false;  // the main loop took the answer
  Step(1);
  EXPECT_FALSE(status->StatusPanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);

  // A lover's name, charms, and the player's own record without a relationship.
  p->Likability[20] = 70;
  // The switch and the single charms are separate fields; the labels of the two that are set are
  // joined in one line.
  p->TimeCharmON = true;
  p->TimeCharmLikabilityUp = 3;
  p->TimeCharmBarrier = 1;
  status->ShowStatus(p->gameObject());
  EXPECT_EQ(status->textLike->text, game::TSVReader::CharacterName(20, false));
  EXPECT_EQ(status->textCharm->text, "[好感度増加][バリア]");
  EXPECT_TRUE(status->textCharmTitle->activeSelf());
  // The player's own body has no relationship with itself, so both the title and the text are
  // hidden, not merely emptied.
  status->ShowStatus(sm->m_Character.get());
  EXPECT_FALSE(status->textRelationshipTitle->activeSelf());
  EXPECT_FALSE(status->textRelationship->gameObject()->activeSelf());
}

}  // namespace
