// The town's people: the shipped roster against the town and the timetables,
// the loader's errors, and the roster, seats and outfits as the town builds them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "characters/CharacterStatus.h"
#include "characters/SitObject.h"
#include "content/Content.h"
#include "content/TownLayout.h"
#include "content/TownPeople.h"
#include "content/TownTimetables.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "people/ChairManager.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"
#include "people/CharacterBaseManager.h"
#include "people/StudentManager.h"
#include "people/Timetable.h"
#include "tests/support/Support.h"

using content::RosterData;
using content::TownLayout;
using game::CharacterStatus;
using game::StudentManager;

namespace {

// A missing file becomes an empty text. The caller then meets it in its assertion on the parse,
// with no separate check for the file.
std::string ShippedRoster() {
  auto t = engine::Resources::LoadText("people/roster");
  return t ? *t : std::string();
}

// Loads the town's data without building a scene. That is enough here, because the roster parser
// looks up homes, points and seats in the layout by name.
class RosterDataTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so the tests may take the layout
    // as loaded.
    ASSERT_TRUE(TownLayout::Load("town/layout", layout));
  }
  TownLayout layout;
};

// The data is resolved in the order it depends on: the layout gives the names timetables may use,
// the timetables give the set names, and the roster is checked against both the layout and those
// set names.
TEST_F(RosterDataTest, TheShippedRosterResolvesInTheTownAndTheTimetables) {
  auto tt = engine::Resources::LoadText(game::TimetableLibrary::kFile);
  ASSERT_TRUE(tt) << "the timetables file";
  const game::TimetableNames names = content::TimetableNamesOf(layout);
  game::TimetableData timetables;
  ASSERT_TRUE(game::TimetableData::Parse(*tt, "timetables", &names, timetables));
  // The roster parser needs no more than the names of the sets, so their contents are left behind
  // here.
  std::set<std::string> sets;
  for (const auto& [name, set] : timetables.sets) sets.insert(name);

  RosterData roster;
  std::vector<std::string> errors;
  ASSERT_TRUE(RosterData::Parse(ShippedRoster(), "roster.json", &layout, &sets, roster, &errors))
      << (errors.empty() ? "" : errors.front());
  ASSERT_EQ(roster.students.size(), 94u) << "96 less the two players";
  int girls = 0, clubbed = 0;
  for (const auto& s : roster.students) {
    EXPECT_NE(s.num, 8);
    EXPECT_NE(s.num, 48);
    // Numbers run through the classes in blocks of 16, the first 8 of a block with sex 1 and the
    // other 8 with sex 0. Number 36 gives 35 % 16 = 3, a girl; number 44 gives 43 % 16 = 11, a
    // boy.
    EXPECT_EQ(s.sex, (s.num - 1) % 16 < 8 ? 1 : 0) << s.num;
    girls += s.sex;
    clubbed += s.club != CharacterStatus::Club::None;
  }
  // Six classes of 8 girls make 48. Of the two numbers left out, 8 is a girl's place (7 % 16 = 7)
  // and 48 a boy's (47 % 16 = 15), which leaves 47.
  EXPECT_EQ(girls, 47);
  EXPECT_GT(clubbed, 47) << "most students are in a club";
  ASSERT_EQ(roster.teachers.size(), 12u);
  EXPECT_EQ(roster.teachers[0].role, "Kokugo");
  ASSERT_GE(roster.clerks.size(), 5u);
  // The position counts as well as the role: the parser refuses a roster whose fifth clerk is not
  // the weapon shop's, and it checks the first teacher's role in the same way.
  EXPECT_EQ(roster.clerks[4].role, "WeaponShop");
  EXPECT_FALSE(roster.police.empty());
  EXPECT_FALSE(roster.others.empty());
  // Every class's day of the week, the clubs the roster reads and the way home exist.
  for (int c : {11, 12, 21, 22, 31, 32})
    for (int w = 0; w < 7; ++w) EXPECT_TRUE(sets.count(game::TimetableLibrary::ClassSetName(c, w))) << c << " " << w;
  for (const char* s : {"AISet_AfterSchool_GotoHome", "AISet_Club_BaseBall", "AISet_Club_Baske", "AISet_Club_Rikujo",
                        "AISet_Club_Swim", "AISet_Club_Ride", "AISet_Club_Book", "AISet_Club_StudentCouncil"})
    EXPECT_TRUE(sets.count(s)) << s;
}

TEST_F(RosterDataTest, BadEntriesAreErrorsNamingTheFileAndTheEntry) {
  // A small valid roster in text, then one fault each.
  auto roster = [](const std::string& student1, const std::string& teacher0, const std::string& clerk4) {
    // The caller's student goes first and the fillers bring their own leading comma. They cover 2
    // to 96 without the players' 8 and 48, which is 93 entries, or 94 with the caller's.
    std::string s = "{\"students\": [" + student1;
    for (int n = 2; n <= 96; ++n)
      if (n != 8 && n != 48) s += ",{\"num\":" + std::to_string(n) + ",\"home\":\"HomePoint_House_1\"}";
    s += "], \"teachers\": [" + teacher0;
    const char* roles[] = {"Rika",       "Sugaku", "Ongaku", "Kateika", "PC",     "TaiikuMan1",
                           "TaiikuMan2", "TaiikuWoMan1", "Kyoto", "Eigo", "Kokugo2"};
    // Number 97 belongs to the caller's teacher, so the eleven fillers take 98 to 108. Their roles
    // stand in the order the parser expects.
    int num = 98;
    for (const char* r : roles)
      s += std::string(",{\"num\":") + std::to_string(num++) + ",\"role\":\"" + r +
           "\",\"sex\":0,\"timetable\":\"T\",\"at\":\"TeacherChair_0\"}";
    s += "], \"clerks\": [";
    // Four fillers with trailing commas put the caller's clerk at index 4, the place held for the
    // weapon shop.
    for (int i = 0; i < 4; ++i)
      s += "{\"num\":" + std::to_string(120 + i) + ",\"role\":\"Shop" + std::to_string(i) +
           "\",\"sex\":1,\"timetable\":\"T\",\"at\":\"Clerk_Cafe\"},";
    return s + clerk4 + "]}";
  };
  const std::string s1 = R"({"num":1,"club":"Swim","home":"HomePoint_House_2","gotoSchool":"G"})";
  const std::string t0 = R"({"num":97,"role":"Kokugo","sex":1,"timetable":"T","at":"TeacherChair_1"})";
  const std::string c4 = R"({"num":130,"role":"WeaponShop","sex":0,"timetable":"T","at":"Clerk_WeaponShop"})";
  // "T" is not a set itself but is accepted because "T_Mon" exists for one day. A student's
  // gotoSchool names a set directly, like "G". "X" in the cases below has no set for any day.
  const std::set<std::string> sets = {"G", "T_Mon"};
  RosterData out;
  // Shows that the fillers are sound, so a failure below comes from the changed entry. It also
  // leaves students in out, which the first faulty parse then has to clear.
  ASSERT_TRUE(RosterData::Parse(roster(s1, t0, c4), "r.json", &layout, &sets, out));
  EXPECT_EQ(out.students.front().club, CharacterStatus::Club::Swim);
  EXPECT_EQ(out.students.front().gotoSchool, "G");

  // Holds a whole roster text and a piece of the error it must give. "Clerk_Cafe" is a name the
  // town knows, as the filler clerks stand there, yet it is refused as a home: the kind of the
  // point is checked and not just its existence. A first student numbered 2 clashes with the
  // filler of that number.
  struct Case {
    std::string text, error;
  } cases[] = {
      {roster(R"({"num":1,"home":"HomePoint_House_2","sex":1})", t0, c4), "students[0]: unknown field \"sex\""},
      {roster(R"({"num":2,"home":"HomePoint_House_2"})", t0, c4), "number 2 is given twice"},
      {roster(R"({"num":8,"home":"HomePoint_House_2"})", t0, c4), "number 8 is a player's"},
      {roster(R"({"num":1,"home":"Nowhere"})", t0, c4), "students[0]: \"Nowhere\" is not a home point"},
      {roster(R"({"num":1,"home":"Clerk_Cafe"})", t0, c4), "\"Clerk_Cafe\" is not a home point"},
      {roster(R"({"num":1,"home":"HomePoint_House_2","club":"Chess"})", t0, c4), "unknown club \"Chess\""},
      {roster(R"({"num":1,"home":"HomePoint_House_2","personality":3})", t0, c4), "unknown personality 3"},
      {roster(R"({"num":1,"home":"HomePoint_House_2","mood":2.5})", t0, c4), "\"mood\" must be a whole number"},
      {roster(R"({"num":1,"home":"HomePoint_House_2","mood":1e999})", t0, c4), "r.json: file: not JSON"},
      {roster(R"({"num":1,"home":"HomePoint_House_2","mood":101})", t0, c4), "\"mood\" must be a whole number"},
      {roster(R"({"num":1,"home":"HomePoint_House_2","gotoSchool":"Nope"})", t0, c4), "no timetable set \"Nope\""},
      {roster(R"({"num":97,"home":"HomePoint_House_2"})", t0, c4), "students[0]: \"num\" must be a whole number 1..96"},
      {roster(R"({"home":"HomePoint_House_2"})", t0, c4), "students: no student 1"},
      {roster(s1, R"({"num":97,"role":"Eigo","sex":1,"timetable":"T","at":"TeacherChair_1"})", c4),
       "teachers[0]: is \"Eigo\" where \"Kokugo\" belongs"},
      {roster(s1, R"({"num":97,"role":"Kokugo","sex":1,"timetable":"X","at":"TeacherChair_1"})", c4),
       "no timetable set \"X\" for any day"},
      {roster(s1, R"({"num":97,"role":"Kokugo","sex":1,"timetable":"T","at":"Moon"})", c4),
       "\"Moon\" is no point or seat"},
      {roster(s1, R"({"num":97,"role":"Kokugo","sex":2,"timetable":"T","at":"TeacherChair_1"})", c4),
       "\"sex\" must be a whole number 0..1"},
      {roster(s1, t0, R"({"num":130,"role":"Cafe","sex":0,"timetable":"T","at":"Clerk_WeaponShop"})"),
       "clerks[4]: the fifth clerk keeps the weapon shop"},
      {"{\"students\": [], \"pets\": []}", "r.json: file: unknown field \"pets\""},
      {"{\"students\": [", "r.json: file: not JSON"},
      // Past the signed range: once read as -1 and taken.
      {roster(R"({"num":1,"home":"HomePoint_House_2","mood":18446744073709551615})", t0, c4),
       "\"mood\" must be a whole number -100..100"},
      {roster(R"({"num":18446744073709551615,"home":"HomePoint_House_2"})", t0, c4), "\"num\" must be a whole number"},
      // Deep nesting: once a stack overflow when the club was printed in its error.
      {roster("{\"num\":1,\"home\":\"HomePoint_House_2\",\"club\":" + std::string(50000, '[') + std::string(50000, ']') + "}",
              t0, c4),
       "r.json: file: nested deeper than 32 levels"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    // Placed inside the loop so that the log check sees the lines of this case alone.
    testing_support::LogCapture log;
    EXPECT_FALSE(RosterData::Parse(c.text, "r.json", &layout, &sets, out, &errors)) << c.error;
    bool found = false;
    // The same line must hold the expected piece and begin with the file's name; rfind from
    // position 0 matches at the very start or not at all.
    for (const auto& e : errors) found = found || (e.find(c.error) != std::string::npos && e.rfind("r.json: ", 0) == 0);
    EXPECT_TRUE(found) << c.error << "\n first: " << (errors.empty() ? "" : errors.front());
    // Errors go to the caller's list and to the log, and both are checked.
    EXPECT_TRUE(log.Contains(c.error)) << c.error;
    EXPECT_TRUE(out.students.empty()) << "nothing is kept";
  }
}

// Builds the complete town scene for each test and keeps a pointer to its StudentManager, so the
// people are looked at as the running game has them.
class TownPeopleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // These tests ask for no paths, so the scene is loaded without building a navigation mesh. The
    // switch is static and outlives the test; TearDown turns it on again for those that follow.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    // In place before the load, since the lines it looks for are written while the town is being
    // built. A line mentioning the roster or the people counts as a failure.
    testing_support::LogCapture log;
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(1);
    for (const auto& l : log.lines())
      if (l.find("roster") != std::string::npos || l.find("people") != std::string::npos) ADD_FAILURE() << l;
    roster = StudentManager::Instance.get();
    ASSERT_NE(roster, nullptr);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  StudentManager* roster = nullptr;
};

TEST_F(TownPeopleTest, TheRosterFillsTheClassesWithSeatsHomesAndTimetables) {
  int students = 0;
  // The size is asserted first because the loop below indexes the lists up to slot 15 without a
  // further check.
  for (int c : {11, 12, 21, 22, 31, 32}) ASSERT_EQ(roster->GetClassBodies(c)->size(), 16u) << c;
  auto* chairs = game::ChairManager::Instance.get();
  ASSERT_NE(chairs, nullptr);
  EXPECT_GE(chairs->ClassroomChair.size(), 117u);
  for (int id = 1; id <= 96; ++id) {
    const int c = StudentManager::GetClassroomFromID(id);
    // The slot follows from the number: 17 gives 16 % 16 = 0, the first place of the second class.
    // The players' slots stay in the list but are empty, so the other students keep their
    // positions.
    const auto& body = (*roster->GetClassBodies(c))[static_cast<size_t>((id - 1) % 16)];
    if (id == 8 || id == 48) {
      EXPECT_FALSE(body) << "the players' numbers are the players";
      continue;
    }
    ASSERT_TRUE(body) << id;
    ++students;
    const auto* st = body->GetComponent<CharacterStatus>();
    EXPECT_EQ(st->ID, id);
    EXPECT_EQ(st->ClassRoom, c);
    EXPECT_EQ(st->Sex, (id - 1) % 16 < 8 ? 1 : 0);
    ASSERT_TRUE(st->MySeat) << id;
    EXPECT_EQ(st->MySeat->gameObject()->name,
              "ClassroomChair_" + std::to_string(game::ChairManager::GetIDClassroomChair(id)));
    ASSERT_TRUE(st->HomePoint) << id;
    EXPECT_NE(body->GetComponent<game::CharacterAI_Time>(), nullptr);
    // The face sits on the head, where an outfit change finds it.
    auto* anim = body->GetComponent<engine::Animator>();
    // The face is looked up by name beneath the head bone, so a body without it there fails here
    // with its number.
    ASSERT_NE(anim->GetBoneTransform(engine::HumanBodyBones::Head)->Find("face"), nullptr) << id;
  }
  EXPECT_EQ(students, 94);
  // Shorter than the twelve teachers of the roster data. The teacher of Eigo is checked through a
  // field of its own, and the last entry of the list is the same object as Teacher_Kyoto.
  ASSERT_EQ(roster->Teachers.size(), 9u);
  for (const auto& t : roster->Teachers) EXPECT_TRUE(t);
  EXPECT_TRUE(roster->Teacher_Eigo);
  EXPECT_EQ(roster->Teachers[8].get(), roster->Teacher_Kyoto.get());
  ASSERT_GE(roster->Clerks.size(), 5u);
  EXPECT_FALSE(roster->isVisibleWeaponShop()) << "no gun owned yet";
  EXPECT_TRUE(roster->Clerks[0]->activeSelf());
  EXPECT_FALSE(roster->Polices.empty());
  // Every weekday set of every class is there.
  for (int c : {11, 12, 21, 22, 31, 32})
    for (const auto& set : *roster->GetClassSets(c)) EXPECT_TRUE(set) << c;
  EXPECT_TRUE(roster->AISet_Club_Swim);
  // The teachers keep their routine every day.
  EXPECT_EQ(roster->Teacher_Kokugo->GetComponent<game::CharacterAI_Time>()->WeekSets.size(), 7u);
}

TEST_F(TownPeopleTest, ClassesComeOutByTheStudentCountAndChangeClothes) {
  // About 285 frames of a thirtieth of a second. The classes come out over time, and by the end
  // NowClass must have reached the last one, 32.
  RunFor(9.5f, 1.0f / 30);
  // At the default level (Many) 65 of 96 are shown; the players' two numbers are not among the hidden.
  int shown = 0;
  for (int c : {11, 12, 21, 22, 31, 32})
    for (const auto& b : *roster->GetClassBodies(c)) shown += b && b->activeSelf();
  EXPECT_EQ(shown, 65 - 2);
  EXPECT_EQ(roster->NowClass, 32);

  // A real student into gym clothes and back.
  auto* cbm = game::CharacterBaseManager::Instance.get();
  ASSERT_NE(cbm, nullptr);
  // Number 36 is 2 x 16 + 3 + 1: two full classes before it, so class 21, and slot 3.
  engine::GameObject* own = (*roster->GetClassBodies(21))[3].get();  // number 36
  ASSERT_TRUE(own && own->activeSelf());
  own->GetComponent<game::CharacterAI>()->RestoreCloth = own;
  ASSERT_TRUE(cbm->ChangeCloth(own, game::CharacterBaseManager::Cloth::Gym));
  // The slot is read again because a change of clothes puts another body into the class list. The
  // pointer own still refers to the first body, which is now inactive but alive.
  engine::GameObject* gym = (*roster->GetClassBodies(21))[3].get();
  ASSERT_NE(gym, own);
  EXPECT_EQ(gym->GetComponent<CharacterStatus>()->ID, 36);
  EXPECT_FALSE(own->activeSelf());
  EXPECT_EQ(gym->GetComponent<game::CharacterAI_Time>()->GetNextMove(),
            own->GetComponent<game::CharacterAI_Time>()->GetNextMove())
      << "the outfit body runs the same day";
  // The way back names the body to return to as the third argument, and the same object must be in
  // the slot and active again.
  ASSERT_TRUE(cbm->ChangeCloth(gym, game::CharacterBaseManager::Cloth::SeihukuB, own));
  EXPECT_TRUE(own->activeSelf());
  EXPECT_FALSE(gym->activeSelf());
  EXPECT_EQ((*roster->GetClassBodies(21))[3].get(), own);
  // A Soccer outfit does not exist: the boy (number 44, index 11) stays as he is.
  engine::GameObject* boy = (*roster->GetClassBodies(21))[11].get();
  ASSERT_TRUE(boy);
  // Started after the successful changes, so the Soccer line can come only from the refused one.
  testing_support::LogCapture log;
  // A refusal must leave no half-done swap: the call returns false and the slot still holds the
  // same boy.
  EXPECT_FALSE(cbm->ChangeCloth(boy, game::CharacterBaseManager::Cloth::Soccer));
  EXPECT_TRUE(log.Contains("cloth=Soccer"));
  EXPECT_EQ((*roster->GetClassBodies(21))[11].get(), boy);
}

}  // namespace
