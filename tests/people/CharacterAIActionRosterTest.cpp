// One-shot actions that reach the roster and the school: the blackboard walk
// and its anchors, vanishing out of an outfit, and the switch to a club's
// timetable after school.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "characters/CharacterRespawner.h"
#include "characters/CharacterStatus.h"
#include "content/CharacterRig.h"
#include "content/TownScene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Avatar.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Set.h"
#include "people/CharacterAI_Time.h"
#include "people/CharacterBaseManager.h"
#include "people/ChatEvent.h"
#include "people/SchoolItagakiManager.h"
#include "people/StudentManager.h"
#include "tests/support/Support.h"

using game::CharacterAI;
using game::CharacterAI_Time;
using game::CharacterStatus;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using A = game::ActionMode;

namespace {

constexpr float kStep = 0.02f;

// A point lies in a left column (x below -10) or a right one (x above -5) and in one of three
// rows; the anchor is row * 2 + column. So (-11, 8) is row 2, column 0, anchor 4. The edges tried
// here, such as x = -10 or y = 3, belong to no band.
TEST(ItagakiAnchorTest, BandsOfTheBoardNameTheAnchorsAndTheGapsNameNone) {
  struct Case {
    float x, y;
    int anchor;
  } cases[] = {{-12, 1, 0},  {-3, 1, 1},    {-12, 4, 2},  {0, 5, 3},    {-11, 8, 4}, {-4, 9, 5},
               {-7, 1, -1},  {-12, 2.5f, -1}, {-3, 6.5f, -1}, {-10, 1, -1}, {-5, 1, -1}, {-12, 3, -1},
               {-12, 6, -1}, {-3, 7, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(CharacterAI::ItagakiAnchor({c.x, c.y, 0}), c.anchor) << c.x << " " << c.y;
}

class ItagakiWalkTest : public testing_support::EngineTest {
 protected:
  void TearDown() override { EngineTest::TearDown(); }
  // SetParent with false keeps local values, and the position is set after it, so local is
  // relative to the parent, or to the world if there is none.
  GameObject* Obj(const std::string& name, Transform* parent = nullptr, const Vector3& local = {}) {
    GameObject* g = GameObject::Create(name);
    if (parent) g->transform()->SetParent(parent, false);
    g->transform()->SetLocalPosition(local);
    return g;
  }
};

// Drives a three-stop walk by hand: ItagakiStep decides, Step lets time and delayed calls pass.
// Each writing hangs two levels below its group; the group is what moves to the anchor, while the
// writing itself is switched on later.
TEST_F(ItagakiWalkTest, EachWritingGoesToItsStopsAnchorAndShowsASecondLater) {
  auto* boards = GameObject::Create("SchoolItagakiManager")->AddComponent<game::SchoolItagakiManager>();
  // The anchors stand at x = 100 to 105, so a group's x tells which one it was given: 103 is
  // anchor 3.
  for (int i = 0; i < 6; ++i) boards->ItagakiPos[static_cast<size_t>(i)] = Obj("Anchor" + std::to_string(i), nullptr, {100.0f + i, 2, 0})->transform();
  // The board stands upright: its local up is the world's forward.
  GameObject* board = Obj("Board");
  board->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
  Transform* p0 = Obj("Stop0", board->transform(), {-12, 1, 0})->transform();  // anchor 0
  // In the world this stop is at about (-3, 0, 4) because the board is turned. Anchor 3 needs y =
  // 4, so the band has to be read from the position local to the board.
  Transform* p1 = Obj("Stop1", board->transform(), {-3, 4, 0})->transform();   // anchor 3
  Transform* p2 = Obj("Stop2", board->transform(), {-7, 1, 0})->transform();   // between the bands
  ASSERT_NEAR(p1->position().y, 0, 1e-4f);
  std::vector<GameObject*> groups, writings;
  for (int i = 0; i < 3; ++i) {
    groups.push_back(Obj("Group" + std::to_string(i), nullptr, {0, 0, -5}));
    GameObject* line = Obj("Line" + std::to_string(i), groups.back()->transform());
    writings.push_back(Obj("Writing" + std::to_string(i), line->transform()));
    writings.back()->SetActive(false);
  }
  GameObject* body = content::MakeCharacterBody("Teacher", p0->position(), 0, 110, 1, engine::Color::gray(), "Character 1");
  auto* ai = body->GetComponent<CharacterAI>();
  // With the brain switched off, the walk advances by the ItagakiStep calls below and not by an
  // update in between.
  ai->SetEnabled(false);
  Step(1, kStep);
  // Without its controller the teacher glides from stop to stop; there is no floor here.
  body->GetComponent<packages::controller::RigidbodyCharacterController>()->SetEnabled(false);
  body->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  ai->LoopControl = false;
  ai->LoopControlBai = 1;
  ai->isMoveMode = CharacterAI::MoveMode::Itagaki;
  ai->Patrol = true;
  ai->PatrolLoop = false;
  ai->isPatrolMode = CharacterAI::PatrolMode::Point;
  ai->PatrolPoint = {engine::Handle<Transform>(p0), engine::Handle<Transform>(p1), engine::Handle<Transform>(p2)};
  ai->GameObjects = {engine::Handle<GameObject>(writings[0]), engine::Handle<GameObject>(writings[1]),
                     engine::Handle<GameObject>(writings[2])};

  // The body was created on Stop0, so the first call already counts that stop as reached and moves
  // the group, but the writing still waits for a delayed call.
  EXPECT_TRUE(ai->ItagakiStep()) << "the walk ends the brain's step";
  EXPECT_EQ(groups[0]->transform()->localPosition(), (Vector3{100, 2, 0})) << "at the first stop at once";
  EXPECT_EQ(ai->isPatroled, 1);
  EXPECT_FALSE(writings[0]->activeSelf());
  RunFor(1.05f, kStep);
  EXPECT_TRUE(writings[0]->activeSelf()) << "shown a second after the teacher arrived";
  int steps = 0;
  // 2000 steps are 40 s of game time; the bound turns a walk that never ends into a failed check
  // instead of a hang.
  while (!ai->PatrolEnd && steps < 2000) {
    ai->ItagakiStep();
    Step(1, kStep);
    ++steps;
  }
  ASSERT_TRUE(ai->PatrolEnd);
  EXPECT_EQ(groups[1]->transform()->localPosition(), (Vector3{103, 2, 0}));
  // At x = -7 the stop lies between the columns, so its anchor is -1 and the group keeps the
  // position it was created with.
  EXPECT_EQ(groups[2]->transform()->localPosition(), (Vector3{0, 0, -5})) << "a stop between the bands moves nothing";
  RunFor(1.05f, kStep);
  EXPECT_TRUE(writings[2]->activeSelf()) << "its writing is shown where it is";
  // Set again so that the None checked at the end must come from this last call.
  ai->isMoveMode = CharacterAI::MoveMode::Itagaki;
  EXPECT_FALSE(ai->ItagakiStep()) << "the ended walk lets the step go on";
  EXPECT_FALSE(ai->Patrol);
  EXPECT_TRUE(ai->MoveComplite);
  EXPECT_EQ(ai->isMoveMode, CharacterAI::MoveMode::None) << "completed";
}

TEST_F(ItagakiWalkTest, AWritingWithoutAGroupIsShownAndMovesNothing) {
  // The anchor is far from the origin, where Loose is created, so a move of the parentless writing
  // would show.
  GameObject::Create("SchoolItagakiManager")->AddComponent<game::SchoolItagakiManager>()->ItagakiPos[0] =
      Obj("Anchor0", nullptr, {9, 9, 9})->transform();
  GameObject* board = Obj("Board");
  board->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
  Transform* p0 = Obj("Stop0", board->transform(), {-12, 1, 0})->transform();
  GameObject* loose = Obj("Loose");
  loose->SetActive(false);
  GameObject* body = GameObject::Create("Teacher");
  body->transform()->SetPosition(p0->position());
  body->AddComponent<CharacterStatus>()->ID = 110;
  auto* ai = body->AddComponent<CharacterAI>();
  ai->SetEnabled(false);
  ai->Patrol = true;
  ai->isPatrolMode = CharacterAI::PatrolMode::Point;
  ai->PatrolPoint = {engine::Handle<Transform>(p0)};
  ai->GameObjects = {engine::Handle<GameObject>(loose)};
  testing_support::LogCapture log;
  ai->ItagakiStep();
  EXPECT_TRUE(log.Contains("without a group"));
  EXPECT_EQ(loose->transform()->position(), Vector3::zero());
  RunFor(1.05f, kStep);
  EXPECT_TRUE(loose->activeSelf());
}

TEST_F(ItagakiWalkTest, BoardResetsHideTheShownWritingOfTheirBoards) {
  auto* boards = GameObject::Create("SchoolItagakiManager")->AddComponent<game::SchoolItagakiManager>();
  auto board = [&](const std::string& name) {
    GameObject* group = Obj(name);
    GameObject* w = Obj(name + "_w", group->transform());
    w->AddComponent<engine::MeshRenderer>();
    GameObject* plain = Obj(name + "_plain", group->transform());
    return std::make_tuple(group, w, plain);
  };
  auto [kokugo, kw, kp] = board("Kokugo");
  auto [eigo, ew, ep] = board("Eigo");
  auto [sugaku, sw, sp] = board("Sugaku");
  boards->Itagaki_Kokugo = kokugo;
  boards->Itagaki_Eigo = eigo;
  boards->Itagaki_Sugaku = sugaku;
  // Resetting Eigo alone leaves kw and sw shown, so their hiding further down is the work of
  // ItagakiRemoveAll.
  boards->ResetEigo();
  EXPECT_FALSE(ew->activeSelf());
  EXPECT_TRUE(ep->activeSelf()) << "only objects with a mesh renderer are writing";
  EXPECT_TRUE(kw->activeSelf());
  EXPECT_TRUE(sw->activeSelf());
  GameObject* body = GameObject::Create("Teacher");
  auto* ai = body->AddComponent<CharacterAI>();
  ai->SetEnabled(false);
  ai->ActionCheck(A::ItagakiRemoveAll, true);
  EXPECT_FALSE(kw->activeSelf());
  EXPECT_FALSE(sw->activeSelf());
  EXPECT_TRUE(kokugo->activeSelf()) << "the group itself stays";
}

// ---- the roster

GameObject* RiggedBody(const std::string& name, int id, int sex, bool face) {
  // Builds the parts shared by students and outfit bodies. The avatar is set and bound before the
  // head bone is asked for, because the face is hung below it. The brain is off, so actions run
  // through the tests' own ActionCheck calls.
  GameObject* go = GameObject::Create(name);
  content::BuildRig(go, content::RigKind::Plain, 1.0f);
  auto* anim = go->AddComponent<engine::Animator>();
  anim->SetAvatar(engine::Avatar::Humanoid());
  anim->Rebind();
  auto* st = go->AddComponent<CharacterStatus>();
  st->ID = id;
  st->Sex = sex;
  go->AddComponent<CharacterAI>()->SetEnabled(false);
  go->AddComponent<game::ChatEvent>();
  if (face) GameObject::Create("face")->transform()->SetParent(anim->GetBoneTransform(engine::HumanBodyBones::Head), false);
  return go;
}

class ActionRosterTest : public testing_support::EngineTest {
 protected:
  game::StudentManager* roster = nullptr;
  game::CharacterBaseManager* outfits = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    roster = GameObject::Create("StudentManager")->AddComponent<game::StudentManager>();
    outfits = GameObject::Create("CharacterBaseManager")->AddComponent<game::CharacterBaseManager>();
    // Stands in for the loading of outfits. These bodies start with ID -1 and no face, unlike
    // those from Student(), and are named after the outfit and index.
    outfits->MakeOutfitBody = [](game::CharacterBaseManager::Cloth cloth, int sex, int index) {
      return RiggedBody(std::string(game::CharacterBaseManager::ClothName(cloth)) + std::to_string(index), -1, sex, false);
    };
  }
  void TearDown() override {
    // The clock switch is static and would stay on for tests that run later in the same process.
    CharacterAI_Time::s_UseTestClock = false;
    EngineTest::TearDown();
  }
  // Registers the body in the roster at (id - 1) % 16, so number 12 goes to entry 11. The id must
  // be a student's, as the class list is used without a null check. Resizing to 16 keeps a
  // classmate that was entered before.
  GameObject* Student(int id, int sex) {
    GameObject* go = RiggedBody("Student" + std::to_string(id), id, sex, true);
    go->AddComponent<game::CharacterRespawner>();
    go->GetComponent<CharacterStatus>()->ClassRoom = game::StudentManager::GetClassroomFromID(id);
    auto* bodies = roster->GetClassBodies(game::StudentManager::GetClassroomFromID(id));
    bodies->resize(16);
    (*bodies)[static_cast<size_t>((id - 1) % 16)] = go;
    // The own body is its own way back; an outfit body gets this same pointer when the clothes
    // change.
    go->GetComponent<CharacterAI>()->RestoreCloth = go;
    return go;
  }
  // Reads the roster entry, which names the body the student uses now; a change of clothes puts
  // another body there.
  GameObject* Wearing(int id) {
    return (*roster->GetClassBodies(game::StudentManager::GetClassroomFromID(id)))[static_cast<size_t>((id - 1) % 16)].get();
  }
  // Makes a day with one block from hour from to hour to. The block doesn't hold the entries
  // itself: it points to a template runner whose list has the one titled entry. Move mode None
  // means that entry needs no route.
  game::CharacterAI_Set* Set(const std::string& name, const std::string& title, int from, int to) {
    auto* set = GameObject::Create(name)->AddComponent<game::CharacterAI_Set>();
    auto* tmpl = GameObject::Create("Tmpl_" + title)->AddComponent<CharacterAI_Time>();
    auto entry = std::make_shared<CharacterAI_Time::NextMove>();
    entry->title = title;
    entry->MoveMode = CharacterAI::MoveMode::None;
    tmpl->SetNextMove(std::make_shared<CharacterAI_Time::NextMoveList>(CharacterAI_Time::NextMoveList{entry}));
    game::CharacterAI_Set::CharacterAI_TimeExt block;
    block.BeginTimeE = std::make_shared<CharacterAI_Time::Times>(from, 0, 0);
    block.EndTimeE = std::make_shared<CharacterAI_Time::Times>(to, 0, 0);
    block.AItime = tmpl;
    set->AItime.push_back(block);
    return set;
  }
};

// Vanishing takes two steps here. SleepDiss on the gym body changes back and hands the action on
// to the own body; SleepDiss on the own body then hides it and puts it in the queue.
TEST_F(ActionRosterTest, VanishingInGymClothesGoesThroughTheOwnBodyToTheWakeUpQueue) {
  GameObject* own = Student(4, 1);
  auto* ownAI = own->GetComponent<CharacterAI>();
  ownAI->isActionMode = A::ChangeGym;
  ownAI->ActionCheck(A::ChangeGym, true);
  GameObject* gym = Wearing(4);
  ASSERT_NE(gym, own) << "changed into the gym body";
  EXPECT_TRUE(gym->activeSelf());
  EXPECT_FALSE(own->activeSelf());
  auto* gymAI = gym->GetComponent<CharacterAI>();
  EXPECT_TRUE(gymAI->isClothChanged);
  EXPECT_EQ(gymAI->RestoreCloth.get(), own);

  gymAI->isActionMode = A::SleepDiss;
  gymAI->ActionCheck(A::SleepDiss, true);
  EXPECT_FALSE(gym->activeSelf()) << "the gym body disappears";
  EXPECT_TRUE(own->activeSelf()) << "the own body is back";
  EXPECT_EQ(ownAI->isActionMode, A::SleepDiss) << "and vanishes on its next step";
  EXPECT_FALSE(ownAI->isClothChanged);
  // Nothing may be queued yet: the gym body is inactive by now, and the wake-up has to find the
  // own brain.
  EXPECT_TRUE(roster->WakeUp.empty());

  ownAI->ActionCheck(A::SleepDiss, true);
  EXPECT_FALSE(own->activeSelf());
  EXPECT_TRUE(ownAI->isSleepDiss);
  EXPECT_EQ(ownAI->isActionMode, A::None);
  ASSERT_EQ(roster->WakeUp.size(), 1u);
  EXPECT_EQ(roster->WakeUp[0].get(), ownAI) << "waits for its wake-up";
}

TEST_F(ActionRosterTest, TheOwnBodyHasNoOutfitToChangeBackFrom) {
  GameObject* own = Student(12, 0);
  auto* ai = own->GetComponent<CharacterAI>();
  testing_support::LogCapture log;
  // RestoreCloth points at this very body, so a change back would swap it with itself;
  // isClothChanged being false has to stop that first.
  ai->ResetCloth();
  EXPECT_FALSE(ai->isClothChanged);
  EXPECT_TRUE(own->activeSelf());
  EXPECT_FALSE(log.Contains("RestoreObj")) << "no change was tried";
}

TEST_F(ActionRosterTest, AfterSchoolAClubMemberSwitchesToTheClubsDayAndOthersComplete) {
  CharacterAI_Time::s_UseTestClock = true;
  // 16:30 is inside the club's block from 16 to 18, which is why its entry can start during the
  // switch.
  CharacterAI_Time::s_TestTime = 16.5f * 3600.0f;
  roster->AISet_Club_Swim = Set("AISet_Club_Swim", "Club_Swim", 16, 18);
  // Numbers 6 and 5 are classmates with different roster entries, so the second student doesn't
  // replace the first.
  for (bool club : {false, true}) {
    GameObject* body = Student(club ? 5 : 6, 1);
    body->GetComponent<CharacterStatus>()->JoinedClub =
        club ? CharacterStatus::Club::Swim : CharacterStatus::Club::None;
    auto* runner = body->AddComponent<CharacterAI_Time>();
    auto home = std::make_shared<CharacterAI_Time::NextMove>();
    home->title = "AfterSchool";
    auto own = std::make_shared<CharacterAI_Time::NextMoveList>(CharacterAI_Time::NextMoveList{home});
    runner->SetNextMove(own);
    runner->NowState = 0;
    auto* ai = body->GetComponent<CharacterAI>();
    ai->isMoveMode = CharacterAI::MoveMode::Goto;
    ai->isActionMode = A::GetAfterSchool;
    ai->ActionCheck(A::GetAfterSchool, true);
    EXPECT_EQ(ai->isActionMode, A::None);
    if (!club) {
      // Compares pointers: the very same list must still be in place, not an equal copy.
      EXPECT_EQ(runner->GetNextMove(), own) << "the list is kept";
      EXPECT_EQ(ai->isMoveMode, CharacterAI::MoveMode::None) << "completed";
      continue;
    }
    ASSERT_EQ(runner->GetNextMoveCnt(), 1);
    EXPECT_EQ(runner->GetAITitle(0), "Club_Swim");
    EXPECT_EQ(runner->NowState, 0) << "the club's entry started";
    EXPECT_EQ(ai->AItitle, "Club_Swim");
  }
}

TEST_F(ActionRosterTest, GoingToSchoolTakesTodaysClassListWithoutCompleting) {
  CharacterAI_Time::s_UseTestClock = true;
  CharacterAI_Time::s_TestTime = 8.5f * 3600.0f;
  // Each day gets a set, so the result doesn't depend on the weekday the test runs on.
  for (auto& day : roster->AISet1_1) day = Set("AISet1_1", "Homeroom_Classroom", 8, 9);
  GameObject* body = Student(3, 1);
  auto* runner = body->AddComponent<CharacterAI_Time>();
  auto walk = std::make_shared<CharacterAI_Time::NextMove>();
  walk->title = "GotoSchool";
  runner->SetNextMove(std::make_shared<CharacterAI_Time::NextMoveList>(CharacterAI_Time::NextMoveList{walk}));
  runner->NowState = 0;
  auto* ai = body->GetComponent<CharacterAI>();
  // Leftovers of the walk to school. If the switch kept them, the new list's first route would
  // count as walked to its end.
  ai->isPatroled = 3;
  ai->PatrolEnd = true;
  ai->isActionMode = A::GetSchool;
  ai->ActionCheck(A::GetSchool, true);
  EXPECT_EQ(ai->isActionMode, A::None);
  ASSERT_EQ(runner->GetNextMoveCnt(), 1);
  EXPECT_EQ(runner->GetAITitle(0), "Homeroom_Classroom");
  EXPECT_EQ(runner->NowState, 0) << "the first step of the new list started its entry";
  // The new entry replaces the walk without going through completion, so the old entry object must
  // stay unmarked even though the action is cleared.
  EXPECT_FALSE(walk->Complited) << "the walk's entry is not completed by the switch";
  EXPECT_EQ(ai->isPatroled, -1) << "the route starts over";
}

}  // namespace
