// The lessons and the field games on the real town: home economics with its
// anglerfish (served, beaten, eaten, reset by the teacher's timetable), class
// 2-2's blackboard written and wiped, the PE finishes, the segway obstacle
// course and the giant-ball game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/SegwayRide.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "content/Content.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "packages/controller/Health.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"
#include "people/SchoolItagakiManager.h"
#include "people/StudentManager.h"
#include "people/Timetable.h"
#include "places/AnkouAI.h"
#include "places/BombEnterTrigger.h"
#include "places/KateikaManager.h"
#include "places/OodamaManager.h"
#include "places/SyogaibutuManager.h"
#include "places/TaiikuRunTrophyTrigger.h"
#include "vehicles/SegwayController.h"
#include "tests/support/Support.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AnkouAI;
using game::CharacterAI;
using game::KateikaManager;
using game::SystemManager;
using game::Trophy;
using A = CharacterAI::ActionMode;

// Thirty steps make one second; the waits below are counted in these frames.
constexpr float kFrame = 1.0f / 30;
// A place inside the school's home economics room. PlayerAt(kKateikaRoom) is followed by a check
// that the system sees the player as SchoolIn.
const Vector3 kKateikaRoom{56.7f, 0, 92.5f};
const Vector3 kOutside{110, 0, 150};

// The trophy manager and the finish triggers hold trophy ids as plain ints, while Trophy::ID needs
// a cast.
int I(Trophy::ID id) { return static_cast<int>(id); }

// Loads the whole town for each test. The helpers put the player in place, fetch a teacher and run
// one action on a brain, so a lesson's effects can be tested without waiting for its hour.
class LessonsTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Must be off before the load below, since it acts when a scene loads. TearDown restores it
    // for the tests that follow.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(2, kFrame);
    sm = SystemManager::Instance.get();
    trophies = game::TrophyManager::Instance.get();
    ASSERT_TRUE(sm && trophies);
    // A raw pointer to the scene's player, valid as long as the scene set up for this test.
    player = sm->m_Character.get();
    ASSERT_NE(player, nullptr);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // Sets the transform and then runs a few frames, because values such as m_CharaPlace follow the
  // position only when the system updates.
  void PlayerAt(const Vector3& p, int frames = 3) {
    player->transform()->SetPosition(p);
    Step(frames, kFrame);
  }
  // A teacher's one-shot action run on a brain; true when it cleared itself.
  static bool RunAction(CharacterAI* ai, A a) {
    // Both mode fields are set before ActionCheck, as if the timetable had just given the action.
    // A finished action goes back to None, while one that waits keeps its mode: CheckAnkouClear
    // gives false while the fish live and true once they are beaten.
    ai->isMoveMode = CharacterAI::MoveMode::Action;
    ai->isActionMode = a;
    ai->ActionCheck(a, true);
    return ai->isActionMode == A::None;
  }
  // Takes a pointer to member, so one helper serves every teacher field of the roster. Gives null
  // when the roster or the teacher is absent; otherwise the teacher is made active before its
  // brain is returned.
  static CharacterAI* Teacher(engine::Handle<GameObject> game::StudentManager::*which) {
    game::StudentManager* roster = game::StudentManager::Instance.get();
    GameObject* go = roster ? (roster->*which).get() : nullptr;
    if (!go) return nullptr;
    go->SetActive(true);
    return go->GetComponent<CharacterAI>();
  }
  SystemManager* sm = nullptr;
  game::TrophyManager* trophies = nullptr;
  GameObject* player = nullptr;
};

// ---- home economics

TEST_F(LessonsTownTest, TheAnglerfishAreServedBeatenOnceAndPutBack) {
  KateikaManager* room = KateikaManager::Instance.get();
  ASSERT_NE(room, nullptr);
  // The player has to be inside the school first, since the fish freeze when the player is
  // elsewhere.
  PlayerAt(kKateikaRoom);
  ASSERT_EQ(sm->m_CharaPlace, SystemManager::PlaceID::SchoolIn);
  // Ankous and EnemyHealth are parallel lists: entry i of one belongs to entry i of the other,
  // which the loops below depend on.
  ASSERT_EQ(room->Ankous.size(), 4u);
  ASSERT_EQ(room->EnemyHealth.size(), 4u);
  EXPECT_FALSE(room->EatVolumeOn()) << "the eating volume waits for the meal";

  CharacterAI* teacher = Teacher(&game::StudentManager::Teacher_Kateika);
  ASSERT_NE(teacher, nullptr);
  EXPECT_TRUE(RunAction(teacher, A::AnkouReset));
  for (const auto& h : room->EnemyHealth) EXPECT_GT(h->currentHealth(), 0) << "served alive";
  EXPECT_FALSE(RunAction(teacher, A::CheckAnkouClear)) << "the teacher waits for the fish to be beaten";

  // The players beat every fish: the secret trophy once, and the wait ends.
  for (size_t i = 0; i < room->Ankous.size(); ++i) {
    room->EnemyHealth[i]->Damage(1000, room->Ankous[i]->transform()->position(), Vector3::zero(), 0, player, nullptr);
    Step(1, kFrame);
    // Expected true only for the last fish: with four of them, i = 0, 1 and 2 must leave the
    // trophy alone and i = 3 must clear it.
    EXPECT_EQ(trophies->MissionCheck(I(Trophy::ID::Event_Ankou)), i + 1 == room->Ankous.size()) << i;
  }
  // Taken after the trophy was cleared, so the later CheckClear can be shown to add nothing.
  const int cleared = trophies->ClearedCount();
  EXPECT_TRUE(room->AnkouClearFlag);
  EXPECT_TRUE(RunAction(teacher, A::CheckAnkouClear));
  // One second, twice the time the turn takes, so the angle has settled when it is read.
  Step(30, kFrame);
  for (const auto& f : room->Ankous) {
    auto* ai = f->GetComponent<AnkouAI>();
    EXPECT_TRUE(ai->isDie);
    EXPECT_NEAR(f->transform()->localEulerAngles().z, 180, 0.5f) << "belly-up after half a second";
  }
  EXPECT_TRUE(room->CheckClear(KateikaManager::EventName::Ankou));
  EXPECT_EQ(trophies->ClearedCount(), cleared) << "a second check clears nothing new";
  // Events are kept apart: beating these fish must not count for the other event name.
  EXPECT_FALSE(room->CheckClear(KateikaManager::EventName::Fugu));

  // The next lesson's reset: back on the plates, alive, not beaten.
  EXPECT_TRUE(RunAction(teacher, A::AnkouReset));
  EXPECT_FALSE(room->AnkouClearFlag);
  for (size_t i = 0; i < room->Ankous.size(); ++i) {
    GameObject* f = room->Ankous[i].get();
    // The parent is checked before the local position, because AnkouPos is relative to that parent
    // and means nothing under another one.
    EXPECT_EQ(f->transform()->parent(), room->AnkouParent[i].get());
    EXPECT_NEAR((f->transform()->localPosition() - room->AnkouPos[i]).magnitude(), 0, 1e-3f);
    EXPECT_FALSE(f->GetComponent<AnkouAI>()->isDie);
    EXPECT_GT(room->EnemyHealth[i]->currentHealth(), 0);
  }
  // Killed by a cook-set, they do not count as beaten.
  room->AnkouCookSet();
  // Gives the deaths two frames in which they could be counted, so a flag that is still false
  // shows they were left out and not merely late.
  Step(2, kFrame);
  EXPECT_FALSE(room->AnkouClearFlag);
  EXPECT_FALSE(room->CheckClear(KateikaManager::EventName::Ankou));
}

TEST_F(LessonsTownTest, AFishChasesJumpsAtTheHeadAndFreezesOutsideTheSchool) {
  KateikaManager* room = KateikaManager::Instance.get();
  ASSERT_NE(room, nullptr);
  PlayerAt(kKateikaRoom);
  AnkouAI* fish = room->Ankous[0]->GetComponent<AnkouAI>();
  ASSERT_NE(fish, nullptr);
  // Target is set by hand, so CheckCanAttackDistance can be tried without the sense volume having
  // to find the player first.
  fish->Target = player;
  fish->Head_T.reset();
  const Vector3 at = fish->transform()->position();
  struct Row {
    float distance;
    AnkouAI::Mode mode;
  };
  // Brackets the attack distance: at 1.5 m the fish still chases, and at 1.4 m it gets ready to
  // jump.
  for (const Row& r : {Row{1.5f, AnkouAI::Mode::Chase}, Row{1.4f, AnkouAI::Mode::JumpReady}}) {
    player->transform()->SetPosition(at + Vector3{r.distance, 0, 0});
    fish->CheckCanAttackDistance();
    EXPECT_EQ(fish->isMode, r.mode) << r.distance;
  }

  // Woken by the player walking up: it crawls at 0.4 m/s.
  fish->Target.reset();
  // Together with the cleared target this makes sure that the target seen two frames later was
  // found by the fish itself and is not left from the rows above.
  fish->TargetChangeWait = 0;
  player->transform()->SetPosition(at + Vector3{1.7f, -0.85f, 0});
  Step(2, kFrame);
  ASSERT_EQ(fish->Target.get(), player) << "the body entering its sense volume is its target";
  // Waking also hands the body over to physics; a kinematic body would not be moved by forces or
  // gravity.
  EXPECT_FALSE(room->Ankous[0]->GetComponent<engine::Rigidbody>()->isKinematic());

  // Outside the school building it stays where it is.
  sm->m_Character->transform()->SetPosition(kOutside);
  fish->transform()->SetPosition(at);
  // Kinematic, so gravity cannot shift the fish and any movement in the next frames would have to
  // come from its own code. Chase is set because that is the mode in which it would move.
  fish->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  fish->isMode = AnkouAI::Mode::Chase;
  Step(1, kFrame);
  ASSERT_NE(sm->m_CharaPlace, SystemManager::PlaceID::SchoolIn);
  // Measured after the frame in which the system notices the player has left, so the last movement
  // before the freeze is not counted.
  const Vector3 still = fish->transform()->position();
  Step(15, kFrame);
  EXPECT_NEAR((fish->transform()->position() - still).magnitude(), 0, 1e-4f) << "frozen outside";

  // Inside, close to the head: ready, the jump, then latched on.
  player->transform()->SetPosition(at + Vector3{0.5f, -0.85f, 0});
  // One frame lets m_CharaPlace become SchoolIn again before the chase is set up.
  Step(1, kFrame);
  ASSERT_EQ(sm->m_CharaPlace, SystemManager::PlaceID::SchoolIn);
  fish->Target = player;
  fish->isMode = AnkouAI::Mode::Chase;
  bool jumped = false;
  // Waits up to 120 frames, which is four seconds, and stops as soon as the fish has latched on.
  for (int i = 0; i < 120 && fish->isMode != AnkouAI::Mode::EatHead; ++i) {
    Step(1, kFrame);
    // The jump lasts only part of the wait, so it is remembered when seen; looking at isAnime
    // after the loop would miss it.
    jumped = jumped || fish->isAnime == AnkouAI::Anime::Jump;
  }
  EXPECT_TRUE(jumped);
  EXPECT_EQ(fish->isMode, AnkouAI::Mode::EatHead);
  engine::Transform* head = fish->Head_T.get();
  EXPECT_EQ(fish->transform()->parent(), head ? head : player->transform()) << "on the head, or the root without one";
  // As a trigger the fish no longer pushes against the head it hangs on.
  EXPECT_TRUE(fish->GetComponent<engine::BoxCollider>()->isTrigger());
  // The offset is local to the new parent, so it holds wherever the player stands or faces.
  EXPECT_NEAR((fish->transform()->localPosition() - Vector3{-0.002f, 0.195f, -0.08f}).magnitude(), 0, 1e-3f);
}

TEST_F(LessonsTownTest, TheMealOpensTheEatingVolumeForSeatedStudentsForASecond) {
  KateikaManager* room = KateikaManager::Instance.get();
  ASSERT_NE(room, nullptr);
  PlayerAt(kKateikaRoom);
  // A seated student and a standing one at the tables.
  game::StudentManager* roster = game::StudentManager::Instance.get();
  ASSERT_NE(roster, nullptr);
  GameObject* seated = roster->Students1_1[1].get();
  GameObject* standing = roster->Students1_1[2].get();
  ASSERT_TRUE(seated && standing);
  game::SitObject* chair = nullptr;
  // The last match is kept. Which chair it is does not matter, as the student is moved to it
  // below.
  for (game::SitObject* s : engine::FindObjectsOfType<game::SitObject>(true))
    if (s->gameObject()->name.find("KateikaChair") != std::string::npos) chair = s;
  ASSERT_NE(chair, nullptr);
  seated->SetActive(true);
  standing->SetActive(true);
  seated->transform()->SetPosition(chair->transform()->position() + Vector3{0.3f, 0, 0});
  // Stands in the same room but on no chair, so being seated is what separates the two students
  // when the volume opens.
  standing->transform()->SetPosition(kKateikaRoom + Vector3{0, 0, 3});
  Step(3, kFrame);
  auto* sit = seated->GetComponent<game::Sit>();
  ASSERT_TRUE(sit && sit->SitDownOn(chair));
  // More than a second, so the student is still sitting after the sit-down itself is over.
  Step(40, kFrame);
  ASSERT_TRUE(sit->IsActive());
  CharacterAI* seatedAI = seated->GetComponent<CharacterAI>();
  CharacterAI* standingAI = standing->GetComponent<CharacterAI>();
  // The cutlery must be visible before the meal, or finding it hidden afterwards would prove
  // nothing.
  ASSERT_TRUE(room->KnifeFork.front()->activeSelf());

  CharacterAI* teacher = Teacher(&game::StudentManager::Teacher_Kateika);
  ASSERT_NE(teacher, nullptr);
  // The result is not used: what counts here is the volume that the action opens in the room.
  RunAction(teacher, A::CheckEatKateika);
  EXPECT_TRUE(room->EatVolumeOn());
  Step(3, kFrame);
  EXPECT_EQ(seatedAI->isActionMode, A::Eat02);
  EXPECT_NE(standingAI->isActionMode, A::Eat02) << "only seated characters eat";
  for (const auto& k : room->KnifeFork) EXPECT_FALSE(k->activeSelf()) << "the knife and fork put away";
  // With the three frames above this makes 43 since the volume opened, about 1.4 s, which is past
  // its one second.
  Step(40, kFrame);
  EXPECT_FALSE(room->EatVolumeOn()) << "closed a second later";
}

TEST_F(LessonsTownTest, TheKateikaTeachersLessonServesTheFishAndTheMeal) {
  auto* lib = game::TimetableLibrary::Instance.get();
  ASSERT_NE(lib, nullptr);
  // Class 1-1 has home economics on Tuesday at 11:40; the teacher holds it then.
  game::CharacterAI_Set* day = lib->FindWeek("AISet_Sensei_Kateika", 2);
  ASSERT_NE(day, nullptr);
  game::CharacterAI_Time* lesson = lib->FindTemplate("TS_Teach_Kateika");
  ASSERT_NE(lesson, nullptr);
  std::vector<A> actions;
  // Each move can carry two actions, its own and the one that follows it. They are gathered in
  // that order with None left out, so the list reads as the lesson's sequence.
  for (const auto& nm : *lesson->GetNextMove()) {
    if (nm->actionMode != A::None) actions.push_back(nm->actionMode);
    if (nm->nextActionMode != A::None) actions.push_back(nm->nextActionMode);
  }
  // Compares the whole list, so an extra action or a changed order fails too: the fish are served
  // first, then the meal.
  EXPECT_EQ(actions, (std::vector<A>{A::AnkouReset, A::CheckEatKateika}));
  bool held = false;
  // The entry has to point at the very template found above, not just one like it, and an entry
  // without a start time is passed over.
  for (const auto& t : day->AItime)
    if (t.AItime.get() == lesson && t.BeginTimeE && t.BeginTimeE->Hour == 11 && t.BeginTimeE->Minute == 40)
      held = true;
  EXPECT_TRUE(held) << "Tuesday 11:40 is a home-economics lesson";
}

// ---- blackboards

TEST_F(LessonsTownTest, TeachersWriteOnClassTwoTwosBoardsInTheirLessonsAndTheBoardsAreWiped) {
  auto* boards = game::SchoolItagakiManager::Instance.get();
  ASSERT_NE(boards, nullptr);
  ASSERT_TRUE(boards->Itagaki_Sugaku && boards->Itagaki_Eigo && boards->Itagaki_Kokugo);
  auto* lib = game::TimetableLibrary::Instance.get();
  // Holds pointers to members, so one loop can drive three teachers, each with its own board and
  // its own wipe.
  struct Row {
    engine::Handle<GameObject> game::StudentManager::*teacher;
    int week;  // class 2-2's first lesson that day is theirs
    const char* lesson;
    engine::Handle<GameObject> game::SchoolItagakiManager::*board;
    void (game::SchoolItagakiManager::*wipe)();
  };
  // Filled in the order of the rows and read after the loop by index: 0 is Sugaku, 1 is Kokugo and
  // 2 is Eigo.
  std::vector<std::vector<GameObject*>> written;
  // Declared outside the loop because the last teacher also runs the wipe actions at the end.
  CharacterAI* teacher = nullptr;
  for (const Row& r : {Row{&game::StudentManager::Teacher_Sugaku, 2, "TS_Teach_Sugaku_2_2", &game::SchoolItagakiManager::Itagaki_Sugaku,
                           &game::SchoolItagakiManager::ResetSugaku},
                       Row{&game::StudentManager::Teacher_Kokugo, 1, "TS_Teach_Kokugo_2_2", &game::SchoolItagakiManager::Itagaki_Kokugo,
                           &game::SchoolItagakiManager::ResetKokugo},
                       Row{&game::StudentManager::Teacher_Eigo, 3, "TS_Teach_Eigo_2_2", &game::SchoolItagakiManager::Itagaki_Eigo,
                           &game::SchoolItagakiManager::ResetEigo}}) {
    SCOPED_TRACE(r.lesson);
    teacher = Teacher(r.teacher);
    ASSERT_NE(teacher, nullptr);
    // The walk the timetable gives: left then right along the board.
    game::CharacterAI_Time* lesson = lib->FindTemplate(r.lesson);
    ASSERT_NE(lesson, nullptr);
    const auto& moves = *lesson->GetNextMove();
    ASSERT_GE(moves.size(), 3u);
    // The third move is the one at the board: its GameObjects are the two pieces of writing, and
    // its patrol points are the stops where they appear.
    ASSERT_EQ(moves[2]->MoveMode, CharacterAI::MoveMode::Itagaki);
    std::vector<GameObject*> writing;
    for (const auto& g : *moves[2]->GameObjects) writing.push_back(g.get());
    ASSERT_EQ(writing.size(), 2u);
    // Another teacher may be at a board too: this board starts clean.
    (boards->*r.wipe)();
    for (GameObject* w : writing) {
      ASSERT_FALSE(w && w->activeSelf()) << "the writing is hidden until written";
      EXPECT_TRUE(w->transform()->IsChildOf((boards->*r.board)->transform()));
    }
    sm->week = r.week;
    auto* runner = teacher->GetComponent<game::CharacterAI_Time>();
    // One week set per weekday, indexed directly by the week value, so all seven have to be there.
    ASSERT_TRUE(runner && runner->WeekSets.size() == 7u && runner->WeekSets[static_cast<size_t>(r.week)]);
    runner->SetNextMove(runner->WeekSets[static_cast<size_t>(r.week)]->GetNextMove());
    runner->NowState = -1;
    // Game time is counted in seconds of the day: this is 31498, or 08:44:58, two seconds before
    // 08:45.
    sm->GameTime = 8 * 3600 + 44 * 60 + 58;
    SystemManager::FrameCnt = 0;
    sm->AItime_UpdateFlagON();
    // Comes after the weekday, the moves, the clock and the update flag are set, since catching up
    // works from them.
    game::CharacterAI_Time::CatchUpAll();
    Step(2, kFrame);
    // Arrived at the board: the lesson starts with the wipe and the walk along it.
    teacher->transform()->SetPosition(moves[2]->PatrolPoint->front()->position());
    // Allows up to 1800 frames, one minute, and ends early once both pieces are shown.
    for (int i = 0; i < 1800 && !(writing[0]->activeSelf() && writing[1]->activeSelf()); ++i) Step(1, kFrame);
    EXPECT_TRUE(writing[0]->activeSelf() && writing[1]->activeSelf()) << "both stops written";
    // Each stop's writing went to the anchor its place on the board names: left low, right low.
    for (int k = 0; k < 2; ++k) {
      // The object that is moved to an anchor sits two levels above the writing, so its position
      // is compared and not the writing's own.
      engine::Transform* set = writing[static_cast<size_t>(k)]->transform()->parent()->parent();
      EXPECT_NEAR((set->position() - boards->ItagakiPos[static_cast<size_t>(k)]->position()).magnitude(), 0, 1e-3f) << k;
    }
    // Sent to sleep so that this teacher cannot touch the boards while the next rows run.
    teacher->gameObject()->SetActive(false);
    written.push_back(writing);
  }
  ASSERT_EQ(written.size(), 3u);
  auto shown = [](const std::vector<GameObject*>& w) { return w[0]->activeSelf() && w[1]->activeSelf(); };
  // RunAction calls the brain directly, so it works although this teacher was made inactive at the
  // end of the loop.
  EXPECT_TRUE(RunAction(teacher, A::ItagakiRemoveEigo));
  EXPECT_FALSE(written[2][0]->activeSelf() || written[2][1]->activeSelf()) << "the English writing wiped";
  EXPECT_TRUE(shown(written[0]) && shown(written[1])) << "the English wipe leaves the others";
  // Wipes one more subject, so Kokugo alone is left for ItagakiRemoveAll to clear.
  EXPECT_TRUE(RunAction(teacher, A::ItagakiRemoveSugaku));
  EXPECT_FALSE(written[0][0]->activeSelf() || written[0][1]->activeSelf());
  EXPECT_TRUE(shown(written[1]));
  EXPECT_TRUE(RunAction(teacher, A::ItagakiRemoveAll));
  EXPECT_FALSE(written[1][0]->activeSelf() || written[1][1]->activeSelf());
}

// ---- PE

TEST_F(LessonsTownTest, EachPEFinishAwardsItsTrophyOnceOnFootInTheOutfit) {
  struct Row {
    const char* volume;
    Trophy::ID trophy;
    const char* outfit;
    const char* other;  // an outfit that clears nothing there
  };
  for (const Row& r : {Row{"TaiikuRunTrophyTrigger", Trophy::ID::Jugyou_Taiiku_Marathon, "Player_Gym", "Player_Hakutyo"},
                       Row{"TaiikuRunTrophyTrigger_Ballet", Trophy::ID::Jugyou_Taiiku_Ballet, "Player_Hakutyo", "Player_Jaji"},
                       Row{"TaiikuRunTrophyTrigger_Swim", Trophy::ID::Jugyou_Taiiku_Swim, "Player_swim", "Player_Gym"}}) {
    SCOPED_TRACE(r.volume);
    GameObject* v = GameObject::Find(r.volume);
    ASSERT_NE(v, nullptr);
    auto* finish = v->GetComponent<game::TaiikuRunTrophyTrigger>();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->m_trophy, I(r.trophy));
    // The finish recognises the outfit by the player object's name, so the test changes clothes by
    // renaming it. The real name is put back at the end of the row.
    const std::string own = player->name;
    player->name = r.other;
    // The wrong outfit is tried first, while the trophy is still open; afterwards it could no
    // longer be told whether the outfit was refused.
    finish->Enter(player);
    EXPECT_FALSE(trophies->MissionCheck(I(r.trophy)));
    player->name = r.outfit;
    const int before = trophies->ClearedCount();
    finish->Enter(player);
    EXPECT_TRUE(trophies->MissionCheck(I(r.trophy)));
    EXPECT_EQ(trophies->ClearedCount(), before + 1);
    finish->Enter(player);
    EXPECT_EQ(trophies->ClearedCount(), before + 1) << "awarded once";
    player->name = own;
  }
}

// ---- the segway course

TEST_F(LessonsTownTest, TheCourseFieldIsSetWhileThePlayerIsInsideItsBox) {
  auto* course = game::SyogaibutuManager::Instance.get();
  ASSERT_NE(course, nullptr);
  ASSERT_EQ(course->CheckPoint.size(), 8u);
  ASSERT_FALSE(course->Baria.empty());
  ASSERT_FALSE(course->Jirai.empty());
  struct Row {
    Vector3 at;
    int checked;
  };
  // The box runs from 15 to 232 in x and from 207 to 335 in z, edges included. Each edge is tried
  // on the line and 0.1 beyond it: x = 15 gives 0 and x = 14.9 gives -1.
  for (const Row& r : {Row{{14.9f, 0, 250}, -1}, Row{{15, 0, 250}, 0}, Row{{232, 0, 250}, 0}, Row{{232.1f, 0, 250}, -1},
                       Row{{100, 0, 207}, 0}, Row{{100, 0, 206.9f}, -1}, Row{{100, 0, 335}, 0}, Row{{100, 0, 335.1f}, -1}}) {
    // Watch is given the position directly, so the player's body need not move for the rows.
    course->Watch(r.at, kFrame);
    EXPECT_EQ(course->Checked, r.checked) << r.at.x << " " << r.at.z;
    EXPECT_EQ(course->Baria[0]->activeSelf(), r.checked == 0);
    EXPECT_EQ(course->Jirai[0]->activeSelf(), r.checked == 0);
  }
}

TEST_F(LessonsTownTest, CheckpointsInOrderBombVolleysEveryThreeSecondsAndTheGoal) {
  auto* course = game::SyogaibutuManager::Instance.get();
  ASSERT_NE(course, nullptr);
  struct Range {
    int checked, first, last;
  };
  // In these rows the first point is twice the checkpoints passed before the latest, and the last
  // is six per checkpoint, held at index 18 of the 19 points. For 3 passed that is 4 to 18, and
  // for 4 it is 6 to 18, where 24 would be past the end.
  for (const Range& r : {Range{1, 0, 6}, Range{2, 2, 12}, Range{3, 4, 18}, Range{4, 6, 18}}) {
    auto [first, last] = game::SyogaibutuManager::VolleyRange(r.checked, 19);
    EXPECT_EQ(first, r.first) << r.checked;
    EXPECT_EQ(last, r.last) << r.checked;
  }
  // Start: walked into on foot, the start volume hides and the player goes to the start line.
  PlayerAt({40, 0, 225});
  auto* start = course->StartTrigger->GetComponent<game::SegwayStartTrigger>();
  auto* capsule = player->GetComponent<engine::CapsuleCollider>();
  // A collider that is not the player's, used to show that the start volume and the checkpoints
  // ignore other bodies.
  auto* stranger = GameObject::Create("Stranger")->AddComponent<engine::CapsuleCollider>();
  ASSERT_TRUE(start && capsule);
  start->OnTriggerEnter(stranger);
  EXPECT_TRUE(course->StartTrigger->activeSelf()) << "another body starts nothing";
  start->OnTriggerEnter(capsule);
  EXPECT_FALSE(course->StartTrigger->activeSelf());
  EXPECT_NEAR((player->transform()->position() - course->StartPoint[0]->transform()->position()).magnitude(), 0, 1e-3f);
  const Vector3 inField{60, 0, 250};
  course->Watch(inField, kFrame);
  EXPECT_EQ(course->Checked, 0);
  course->SegwayRide(true);
  EXPECT_TRUE(course->CheckPoint[0]->activeSelf()) << "mounted: the first checkpoint shows";
  // Three seconds on the field, a full volley interval, with Checked still at 0.
  for (int i = 0; i < 30; ++i) course->Watch(inField, 0.1f);
  EXPECT_EQ(course->BombsFired, 0) << "no bombs before the first checkpoint";

  // Passed by the player's body: the next shows, and the first volley comes at once.
  auto* cp0 = course->CheckPoint[0]->GetComponent<game::SyogaibutuCheckPoint>();
  ASSERT_NE(cp0, nullptr);
  cp0->OnTriggerEnter(stranger);
  EXPECT_EQ(course->Checked, 0) << "another body passing counts for nothing";
  cp0->OnTriggerEnter(capsule);
  EXPECT_EQ(course->Checked, 1);
  EXPECT_FALSE(course->CheckPoint[0]->activeSelf());
  EXPECT_TRUE(course->CheckPoint[1]->activeSelf());
  // The first volley comes on the next Watch, not inside the checkpoint's own trigger.
  course->Watch(inField, kFrame);
  // Both ends of the range count, so points 0 to 6 make seven bombs.
  EXPECT_EQ(course->BombsFired, 7) << "points 0 to 6";
  EXPECT_FLOAT_EQ(course->bTimer, 3);
  // Six steps of 0.5 s take the timer from 3 to exactly 0. Halves add up without rounding in
  // floating point, so the volley reliably waits for the step after.
  for (int i = 0; i < 6; ++i) course->Watch(inField, 0.5f);
  EXPECT_EQ(course->BombsFired, 7) << "3 s run down, no second volley yet";
  course->Watch(inField, 0.5f);
  EXPECT_EQ(course->BombsFired, 14) << "the next volley";
  // One checkpoint is already passed, so seven more calls bring Checked to 8. Goaled is tested
  // before each call, which shows that it turns true only with the last.
  for (size_t k = 1; k < course->CheckPoint.size(); ++k) {
    EXPECT_FALSE(course->Goaled);
    course->CheckAdd();
  }
  EXPECT_TRUE(course->Goaled) << "every checkpoint passed";
  EXPECT_EQ(course->Checked, 8);
  // Leaving the field clears it.
  course->Watch(kOutside, kFrame);
  EXPECT_EQ(course->Checked, -1);
  EXPECT_FALSE(course->Goaled);
  for (const auto& c : course->CheckPoint) EXPECT_FALSE(c->activeSelf());
}

TEST_F(LessonsTownTest, AMineGoesOffOnlyForWhatItIsSetToHit) {
  auto* course = game::SyogaibutuManager::Instance.get();
  ASSERT_NE(course, nullptr);
  // Entering the field is what shows the mines, so this must come before a mine can be hit.
  course->Watch({60, 0, 250}, kFrame);
  GameObject* mineObj = course->Jirai[0].get();
  ASSERT_TRUE(mineObj->activeSelf());
  auto* mine = mineObj->GetComponent<game::BombEnterTrigger>();
  ASSERT_NE(mine, nullptr);
  Step(1, kFrame);
  auto* body = GameObject::Create("Runner")->AddComponent<engine::CapsuleCollider>();
  body->gameObject()->SetTag("Player");
  body->gameObject()->SetLayer(3);
  // The collision is filled in by hand with just the collider, so no physics contact is needed to
  // set off the mine.
  engine::Collision hit;
  hit.collider = body;
  struct Row {
    bool attackPlayer, on;
    int mask;
    bool goesOff;
  };
  // The first three rows each lack one condition: AttackPlayer, ON, or the body's layer 3 in the
  // mask. The row that goes off has to be last, because the mine is hidden and disabled after it.
  for (const Row& r : {Row{false, true, ~0, false}, Row{true, false, ~0, false}, Row{true, true, ~(1 << 3), false},
                       Row{true, true, 1 << 3, true}}) {
    mine->AttackPlayer = r.attackPlayer;
    mine->ON = r.on;
    mine->m_AttackLayer = r.mask;
    mine->OnCollisionEnter(hit);
    EXPECT_EQ(!mineObj->activeSelf(), r.goesOff) << r.attackPlayer << r.on << r.mask;
  }
  EXPECT_FALSE(mine->enabled());
  // Eight seconds are 240 frames, so this stops at about 230 and the next step reaches about 250.
  // The margin on both sides absorbs rounding in the division.
  Step(static_cast<int>(game::BombEnterTrigger::kDestroyDelay / kFrame) - 10, kFrame);
  EXPECT_TRUE(course->Jirai[0]) << "still there before 8 s";
  Step(20, kFrame);
  // The list keeps its slot for the destroyed mine, and the handle in it now tests false.
  EXPECT_FALSE(course->Jirai[0]) << "destroyed 8 s later";
  // Nothing brings it back: the next set-up shows the mines that are left.
  course->Refresh();
  // Index 0 is empty by now, so this also shows that Refresh gets past it to the mines behind.
  EXPECT_TRUE(course->Jirai[1]->activeSelf());
}

TEST_F(LessonsTownTest, RammingAMineOnASegwayThrowsTheRiderOff) {
  auto* course = game::SyogaibutuManager::Instance.get();
  ASSERT_NE(course, nullptr);
  GameObject* spot = GameObject::Find("Segway_0");
  ASSERT_NE(spot, nullptr);
  auto* segway = spot->GetComponentInChildren<game::SegwayController>(true);
  ASSERT_NE(segway, nullptr);
  // Places the player 0.6 m from the segway, close enough for the ride ability to start.
  PlayerAt(segway->transform()->position() + Vector3{0, 0, -0.6f});
  auto* cc = player->GetComponent<packages::controller::RigidbodyCharacterController>();
  auto* ride = cc ? cc->GetAbility<game::SegwayRide>() : nullptr;
  ASSERT_TRUE(ride && cc->TryStartAbility(ride));
  Step(3, kFrame);
  ASSERT_TRUE(ride->IsActive());
  ASSERT_EQ(segway->RidingCharacter.get(), player);
  EXPECT_TRUE(course->CheckPoint[0]->activeSelf()) << "mounted in the field: the first checkpoint shows";

  GameObject* mineObj = course->Jirai[0].get();
  auto* mine = mineObj->GetComponent<game::BombEnterTrigger>();
  engine::Collision hit;
  // The mine is given the segway's collider and rigidbody, not the rider's, so it has to find the
  // rider through the vehicle.
  hit.collider = segway->GetComponentInChildren<engine::Collider>();
  ASSERT_NE(hit.collider, nullptr);
  hit.rigidbody = segway->GetComponent<engine::Rigidbody>();
  mine->OnCollisionEnter(hit);
  // Two frames for the ride to end after the hit.
  Step(2, kFrame);
  EXPECT_FALSE(ride->IsActive()) << "off the segway";
  EXPECT_FALSE(mineObj->activeSelf());
}

// ---- the ball game

TEST_F(LessonsTownTest, GoalsCountForTheirSideOnceUntilTheKickOffSettles) {
  auto* ball = game::OodamaManager::Instance.get();
  ASSERT_NE(ball, nullptr);
  ASSERT_TRUE(sm->m_CanvasScore && sm->m_CanvasScoreText);
  PlayerAt({48, 0, 222});
  ball->GameStart();
  EXPECT_TRUE(sm->m_CanvasScore->activeSelf()) << "the score panel shows";
  auto* goalA = GameObject::Find("OodamaGoal_A")->GetComponent<game::SoccerGoalTrigger>();
  auto* goalB = GameObject::Find("OodamaGoal_B")->GetComponent<game::SoccerGoalTrigger>();
  ASSERT_TRUE(goalA && goalB);
  auto* capsule = player->GetComponent<engine::CapsuleCollider>();
  struct Row {
    game::SoccerGoalTrigger* goal;
    float waitBefore;
    const char* score;
  };
  // The rows share one game, so score and waiting time carry over. The first goal makes it 0 - 1;
  // touches right after it and about 0.5 s later count for nothing; about 1.1 s after it the next
  // one counts, and so does another after a further 1.1 s.
  for (const Row& r : {Row{goalB, 0, "0 - 1"}, Row{goalA, 0, "0 - 1"}, Row{goalA, 0.5f, "0 - 1"},
                       Row{goalA, 0.6f, "1 - 1"}, Row{goalA, 1.1f, "2 - 1"}}) {
    // Watch is what runs the wait down, so it is called in steps of 0.1 s with a place on the
    // field.
    for (float t = 0; t < r.waitBefore; t += 0.1f) ball->Watch({60, 0, 250}, 0.1f);
    // The same body enters both goals, so the side that scores depends on the goal and not on who
    // touches it.
    r.goal->OnTriggerEnter(capsule);
    EXPECT_EQ(sm->m_CanvasScoreText->text, r.score) << r.waitBefore;
  }
  EXPECT_NEAR((player->transform()->position() - ball->StartPoint[0]->transform()->position()).magnitude(), 0, 1e-3f)
      << "back on the start line after a goal";
  ball->ResetObj();
  EXPECT_EQ(ball->scoreA + ball->scoreB, 0);
}

}  // namespace
