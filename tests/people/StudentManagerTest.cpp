/*
 * Checks how student numbers map to classes and how the roster fills, thins, and empties the six
 * classes. The first tests need no scene; the others build a system manager and 96 sleeping
 * bodies, so every active body is one the roster woke. The roster is created by hand in each test,
 * because settings such as low memory and the student level have to be in place before its first
 * frame. From there simulated time drives the class starts.
 */
#include <gtest/gtest.h>

#include "core/SystemManager.h"
#include "engine/ui/Text.h"
#include "people/StudentManager.h"
#include "tests/support/Support.h"

using game::StudentManager;
using game::SystemManager;
using HowMany = StudentManager::HowMany;

namespace {

// Each class takes sixteen numbers: 16 is the last of 1-1 and 17 the first of 1-2. Both ends of
// all six ranges are tested, and everything outside 1 to 96 gives -1.
TEST(StudentManagerClasses, ClassroomFromStudentNumber) {
  struct Case {
    int id, room;
  } cases[] = {{-5, -1}, {0, -1},  {1, 11},  {16, 11}, {17, 12}, {32, 12}, {33, 21}, {48, 21},
               {49, 22}, {64, 22}, {65, 31}, {80, 31}, {81, 32}, {96, 32}, {97, -1}, {149, -1}};
  for (const Case& c : cases) EXPECT_EQ(StudentManager::GetClassroomFromID(c.id), c.room) << c.id;
}

// Only the six real classes have a name. A number with the wrong grade or room gives an empty
// string, not a made-up name such as 1-3.
TEST(StudentManagerClasses, ClassroomNames) {
  struct Case {
    int num;
    const char* text;
  } cases[] = {{11, "1-1"}, {12, "1-2"}, {21, "2-1"}, {22, "2-2"}, {31, "3-1"}, {32, "3-2"},
               {0, ""},     {10, ""},    {13, ""},    {33, ""},    {-11, ""}};
  for (const Case& c : cases) EXPECT_EQ(StudentManager::GetClassroomStringFromClassNum(c.num), c.text) << c.num;
}

class StudentRosterTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  StudentManager* roster = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    sm = engine::GameObject::Create("SystemManager")->AddComponent<SystemManager>();
  }
  // Six full classes of inactive bodies; the roster starts on the next frame.
  void MakeRoster() {
    auto* go = engine::GameObject::Create("StudentManager");
    roster = go->AddComponent<StudentManager>();
    for (int c : {11, 12, 21, 22, 31, 32}) {
      // This points at the roster's own list, so adding a body here enrols it.
      StudentManager::Bodies* bodies = roster->GetClassBodies(c);
      for (int i = 0; i < 16; ++i) {
        auto* body = engine::GameObject::Create("Student" + std::to_string(c) + "_" + std::to_string(i));
        body->SetActive(false);
        bodies->emplace_back(body);
      }
    }
  }
  int Active(int classNum) {
    int n = 0;
    // An emptied slot counts as nobody, so the count also works after bodies have been destroyed.
    for (auto& b : *roster->GetClassBodies(classNum)) n += b && b->activeSelf();
    return n;
  }
};

TEST_F(StudentRosterTest, ThinningLeavesTheDocumentedCounts) {
  MakeRoster();
  struct Case {
    HowMany level;
    int shown;
  } cases[] = {
      {HowMany::Max, 76}, {HowMany::Many, 65}, {HowMany::Normal, 55}, {HowMany::Few, 43}, {HowMany::VeryLittle, 28}};
  // With false the call only counts. Of 96 bodies Max shows 76 and so leaves out 20.
  for (const Case& c : cases) EXPECT_EQ(roster->SetNumberOfStudents(c.level, false), c.shown);
  // Counting alone changes nobody.
  EXPECT_EQ(Active(11), 0);
}

TEST_F(StudentRosterTest, ClassesStartStepByStepUnlessMemoryIsLow) {
  MakeRoster();
  roster->NumberOfStudents = HowMany::Max;
  Step(1);  // Start: class 1-1 now, one student per 0.1 s; the next class after 1.5 s
  // At one student per 0.1 s some 14 of the 16 have had their turn, while the next class is due
  // only at 1.5 s.
  RunFor(1.45f);
  EXPECT_GT(Active(11), 10);
  EXPECT_EQ(Active(12), 0);
  RunFor(1.5f);
  EXPECT_EQ(Active(11), 15);  // index 14 is thinned at Max
  EXPECT_EQ(Active(12), 12);
  EXPECT_EQ(roster->NowClass, 12);
  // The sixth class starts after five gaps of 1.5 s, at 7.5 s, and needs another 1.6 s for its 16
  // slots. The test has run for almost 10 s by now.
  RunFor(7.0f);
  EXPECT_EQ(Active(32), 12);
  EXPECT_EQ(roster->NowClass, 32);
  EXPECT_EQ(roster->MaxCnt, sm->MaxCharacter);
}

TEST_F(StudentRosterTest, LowMemoryStartsNoClass) {
  sm->isLowMemory = true;
  MakeRoster();
  Step(1);
  // Longer than the 7.5 s at which the last class would normally have started.
  RunFor(9.0f);
  for (int c : {11, 12, 21, 22, 31, 32}) EXPECT_EQ(Active(c), 0) << c;
  EXPECT_EQ(roster->NowClass, 11);
}

TEST_F(StudentRosterTest, RefreshReappliesAndShowsTheCount) {
  MakeRoster();
  auto* text = engine::GameObject::Create("Count")->AddComponent<engine::Text>();
  roster->textNumberOfStudents = text;
  roster->NumberOfStudents = HowMany::Max;
  roster->RefreshNumberOfStudents();
  EXPECT_EQ(text->text, "Max(76)");
  EXPECT_EQ(Active(11), 15);
  // Going down a level also has to put students back to sleep: class 1-1 drops from 15 to 9.
  roster->NumberOfStudents = HowMany::VeryLittle;
  roster->RefreshNumberOfStudents();
  EXPECT_EQ(text->text, "(28)");
  EXPECT_EQ(Active(11), 9);
}

TEST_F(StudentRosterTest, MemorySaveRemovalStopsEachRowAtItsFirstGap) {
  MakeRoster();
  // The counter runs on across tests, so only the difference is checked.
  const int unloads = engine::Resources::unloadUnusedCalls();
  roster->DestroyStudent();
  EXPECT_EQ(engine::Resources::unloadUnusedCalls(), unloads + 1);
  // The destroyed bodies leave their slots empty once the frame has passed.
  Step(1);
  auto& c22 = *roster->GetClassBodies(22);
  // Row 1 of 2-2 is (7, -, -, -, 14) and row 3 is (3, 11, -, 12): 14 and 12 stay.
  EXPECT_TRUE(c22[14]);
  EXPECT_TRUE(c22[12]);
  // In row 3 the removal takes 3 and 11, then meets the gap and stops, which is why 12 is still
  // there.
  EXPECT_FALSE(c22[7]);
  EXPECT_FALSE(c22[11]);
  int left = 0;
  for (int c : {11, 12, 21, 22, 31, 32})
    for (auto& b : *roster->GetClassBodies(c)) left += static_cast<bool>(b);
  EXPECT_EQ(left, 96 - 66);
}

TEST_F(StudentRosterTest, WeaponMerchantStaysHiddenWithoutAGun) {
  MakeRoster();
  for (int k = 0; k < 5; ++k) roster->Clerks.emplace_back(engine::GameObject::Create("Clerk" + std::to_string(k)));
  EXPECT_FALSE(roster->WeaponShopCheck());
  EXPECT_FALSE(roster->isVisibleWeaponShop());
  EXPECT_TRUE(roster->Clerks[3]->activeSelf());
}

}  // namespace
