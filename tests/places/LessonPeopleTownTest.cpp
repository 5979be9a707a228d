// The field's and the park's people on the real town: the classmate who
// offers the segway course through the talk menu, and the watched character
// whose company clears the "Jet run with Aoi" trophy.
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterStatus.h"
#include "content/Content.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Visibility.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "engine/ui/Text.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "people/SentakuManager.h"
#include "people/StudentManager.h"
#include "people/TalkManager.h"
#include "places/JetAoiTrophyTrigger.h"
#include "places/SegwaySentakuStart.h"
#include "places/SyogaibutuManager.h"
#include "tests/support/Support.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::SystemManager;

// Thirty steps make one second, and the frame counts in these tests are chosen for this step
// length.
constexpr float kFrame = 1.0f / 30;
constexpr int kJetAoi = static_cast<int>(game::Trophy::ID::JetAoiRun);
// Open ground off the field and away from the school.
const Vector3 kOpen{110, 0.1f, 150};

// Loads the whole town for each test and keeps the system and trophy managers at hand. The helpers
// place bodies directly, so a test does not wait for anyone to walk.
class LessonPeopleTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Has to be off before the scene loads, because the setting acts at load time. TearDown turns
    // it on again so that the change does not leak into later tests.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    // Two frames run before the singletons are read.
    Step(2, kFrame);
    sm = SystemManager::Instance.get();
    trophies = game::TrophyManager::Instance.get();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these pointers
    // without checking them again.
    ASSERT_TRUE(sm && trophies && sm->m_Character);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // Moves the player through its controller rather than its transform, and stops it first so that
  // no earlier movement carries on from the new place.
  void PutPlayer(const Vector3& at) {
    auto* cc = sm->m_Character->GetComponent<packages::controller::RigidbodyCharacterController>();
    cc->StopMovement();
    cc->SetPosition(at);
  }
  // A body held where the test puts it: awake, its brain and mover off.
  static void Hold(GameObject* body, const Vector3& at) {
    body->SetActive(true);
    // With the brain running, the character could walk off on its own business and change the
    // distance the test has set.
    if (auto* ai = body->GetComponent<game::CharacterAI>()) ai->SetEnabled(false);
    if (auto* cc = body->GetComponent<packages::controller::RigidbodyCharacterController>()) {
      cc->StopMovement();
      cc->SetPosition(at);
    } else {
      body->transform()->SetPosition(at);
    }
  }
  SystemManager* sm = nullptr;
  game::TrophyManager* trophies = nullptr;
};

TEST_F(LessonPeopleTownTest, TheClassmatesOfferStartsTheCourseOnOkAndOtherwiseOnlyGivesTheControlsBack) {
  // The menu text is compared with an English string below, so the language must be fixed before
  // the menu opens.
  game::Localize::Instance->ChangeLanguage("English");
  game::SyogaibutuManager* course = game::SyogaibutuManager::Instance.get();
  game::StudentManager* roster = game::StudentManager::Instance.get();
  ASSERT_TRUE(course && roster);
  game::StudentManager::Bodies* cls = roster->GetStudentsObj(2, 2);
  ASSERT_NE(cls, nullptr);
  GameObject* mate = nullptr;
  // The roster index is kept as well as the body, because the thinning lists and the start points
  // are both addressed by it.
  int index = -1, offering = 0;
  for (size_t i = 0; i < cls->size(); ++i)
    if ((*cls)[i] && (*cls)[i]->GetComponent<game::SegwaySentakuStart>()) {
      mate = (*cls)[i].get();
      index = static_cast<int>(i);
      ++offering;
    }
  ASSERT_EQ(offering, 1) << "one classmate of 2-2 offers the course";
  EXPECT_EQ(mate->GetComponent<game::CharacterStatus>()->Name, "Mei Okamoto");
  // She is in town whatever the student count: no level thins her out.
  for (const auto& level : *game::StudentManager::GetThinning(22))
    for (int out : level) EXPECT_NE(out, index);
  auto* offer = mate->GetComponent<game::SegwaySentakuStart>();
  auto* chat = mate->GetComponent<game::ChatEvent>();
  ASSERT_NE(chat, nullptr);
  // Point 0 is the player's, and point 1 is the lowest one checked for a classmate.
  ASSERT_GE(course->StartPoint.size(), 2u);

  struct Case {
    // The value written to ChoiceSentakusi once the offer list is open. Only 1 starts the course;
    // 0 and 2 just close the list.
    int answer;
    bool starts;
  };
  // The course runs last: it moves the player onto the field.
  for (const Case c : {Case{0, false}, Case{2, false}, Case{1, true}}) {
    SCOPED_TRACE(c.answer);
    PutPlayer(kOpen);
    // Stands her 1.5 m from the player on open ground, away from the field, so that reaching the
    // start line later can only come from the answer.
    Hold(mate, kOpen + Vector3{0, 0, 1.5f});
    Step(3, kFrame);
    ASSERT_EQ(course->Checked, -1) << "the field is idle off the field";
    sm->m_CharacterStatus->GiveChara = mate;
    // Talk, then the menu's extra command: the offer opens instead of the menu.
    engine::Time::SetTimeScale(0);
    // The talk opens with the time scale at 0, so the check for 1 further down proves that
    // answering sets the clock going again.
    sm->ShowTalk();
    ASSERT_TRUE(sm->m_CanvasTalk->activeSelf());
    EXPECT_EQ(game::TalkManager::Instance->OtherText->text, "Segway course");
    // The same field carries the menu command now and the list answer later. A frame has to run in
    // between, or the second value would overwrite the first before it is read.
    sm->ChoiceSentakusi = static_cast<int>(game::TalkManager::Command::Other);
    Step(1, kFrame);
    ASSERT_TRUE(sm->isWaitingSentaku) << "the offer list is open";
    EXPECT_FALSE(sm->m_CanvasTalk->activeSelf());
    EXPECT_TRUE(sm->m_CanvasCommand->activeSelf());
    EXPECT_FALSE(sm->m_CanvasUserController->activeSelf()) << "the controls wait for the answer";
    EXPECT_TRUE(chat->isWaitSentaku);

    sm->ChoiceSentakusi = c.answer;
    Step(2, kFrame);
    EXPECT_FALSE(sm->isWaitingSentaku);
    EXPECT_FALSE(chat->isWaitSentaku);
    EXPECT_TRUE(sm->m_CanvasUserController->activeSelf()) << "the controls are back";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // The answer stays readable in isEventSentaku after the list closes, while both frame counters
    // are back at 0 and ready for the next offer.
    EXPECT_EQ(offer->isEventSentaku, c.answer == 0 ? 0 : c.answer);
    EXPECT_EQ(offer->frame, 0);
    EXPECT_EQ(offer->EventFrame, 0);
    // Compares two truths, so it fails both when the course does not start on answer 1 and when it
    // does on 0 or 2.
    EXPECT_EQ(course->Checked >= 0, c.starts);
    EXPECT_EQ(course->StartTrigger->activeSelf(), !c.starts) << "the start volume hides while the course runs";
    const Vector3 start = course->StartPoint[0]->transform()->position();
    const Vector3 at = sm->m_Character->transform()->position();
    // Height is left out on both sides, so only the place on the ground counts and a body settling
    // on uneven terrain does not fail the row.
    EXPECT_EQ(Vector3::Distance({at.x, 0, at.z}, {start.x, 0, start.z}) < 0.5f, c.starts) << "the player lines up";
    if (c.starts) {
      // The class lines up too, the one who offered among them.
      for (size_t i : {size_t{1}, static_cast<size_t>(index)}) {
        // Class members are matched to start points by roster index: member i stands on
        // StartPoint[i].
        const Vector3 mateStart = course->StartPoint[i]->transform()->position();
        const Vector3 lined = (*cls)[i]->transform()->position();
        EXPECT_LT(Vector3::Distance({lined.x, 0, lined.z}, {mateStart.x, 0, mateStart.z}), 0.5f) << i;
        EXPECT_TRUE((*cls)[i]->activeSelf()) << i;
      }
    }
  }
}

TEST_F(LessonPeopleTownTest, StayingCloseToTheWatchedCharacterOnScreenClearsHerTrophyOnceWithinOneCycle) {
  game::JetAoiTrophyTrigger* watch = nullptr;
  game::StudentManager* roster = game::StudentManager::Instance.get();
  ASSERT_NE(roster, nullptr);
  int carriers = 0, classNum = 0, index = -1;
  // Class numbers are the year times ten plus the class, so 22 is class 2-2. All six rosters are
  // searched so that a second carrier would be noticed.
  for (int c : {11, 12, 21, 22, 31, 32}) {
    const auto& bodies = *roster->GetClassBodies(c);
    for (size_t i = 0; i < bodies.size(); ++i)
      if (bodies[i])
        if (auto* w = bodies[i]->GetComponent<game::JetAoiTrophyTrigger>()) {
          watch = w;
          classNum = c;
          index = static_cast<int>(i);
          ++carriers;
        }
  }
  ASSERT_EQ(carriers, 1) << "one character is watched";
  for (const auto& level : *game::StudentManager::GetThinning(classNum))
    for (int out : level) EXPECT_NE(out, index) << "in town at every student count";
  GameObject* aoi = watch->gameObject();
  EXPECT_EQ(aoi->GetComponent<game::CharacterStatus>()->Name, "Aoi Inoue");
  // Visibility is forced on the child named Mesh and not on the character's root, so the test
  // cannot go on without that child.
  GameObject* mesh = aoi->transform()->Find("Mesh") ? aoi->transform()->Find("Mesh")->gameObject() : nullptr;
  ASSERT_NE(mesh, nullptr);
  ASSERT_FALSE(trophies->MissionCheck(kJetAoi));

  struct Case {
    const char* what;
    float distance;  // metres from the player
    bool seen;
  };
  // Far away or out of view, three whole cycles clear nothing.
  for (const Case c : {Case{"far", 2.7f, true}, Case{"off screen", 1.5f, false}}) {
    SCOPED_TRACE(c.what);
    PutPlayer(kOpen);
    // The distance limit is on the square, just under 7: 2.7 m gives 7.29 and is too far, while
    // 1.5 m gives 2.25 and is near enough, so that row fails only on being unseen.
    Hold(aoi, kOpen + Vector3{0, 0, c.distance});
    engine::Visibility::ForceVisible(mesh, c.seen);
    // A cycle is 31 frames, 0 to 30, so 93 frames are three of them.
    Step(93, kFrame);
    EXPECT_FALSE(trophies->MissionCheck(kJetAoi));
    EXPECT_TRUE(watch->enabled());
    EXPECT_EQ(watch->SecCnt, 0) << "nothing counted";
  }
  // Close and seen: the three checks of one cycle clear it, once.
  PutPlayer(kOpen);
  Hold(aoi, kOpen + Vector3{0, 0, 1.5f});
  engine::Visibility::ForceVisible(mesh, true);
  const int before = trophies->ClearedCount();
  // Any 31 frames in a row contain all three check frames, so 32 are enough wherever in the cycle
  // the watch stands when she is placed.
  Step(32, kFrame);
  EXPECT_TRUE(trophies->MissionCheck(kJetAoi));
  EXPECT_FALSE(watch->enabled()) << "done watching";
  // Three more cycles with the same distance and view: the count may rise by one in total, not
  // once per cycle.
  Step(93, kFrame);
  EXPECT_EQ(trophies->ClearedCount(), before + 1);
}

class JetAoiCheckTest : public testing_support::EngineTest {};

TEST_F(JetAoiCheckTest, CountsOnlyCloseSeenChecksAndStartsAgainWhenThePlayerMovesOff) {
  struct Check {
    // Squared distance in metres, so the limit of 7 is about 2.65 m.
    float sqr;
    bool seen;
    int cnt;  // SecCnt after the check
  };
  // A bare object is enough, because Check takes the distance and the visibility as arguments and
  // needs no town, player or camera. The rows share this one object, so their order matters: each
  // count builds on the one before.
  game::JetAoiTrophyTrigger& t = *GameObject::Create("Watched")->AddComponent<game::JetAoiTrophyTrigger>();
  // 7 is already too far; an unseen close check neither counts nor resets.
  for (const Check c : {Check{6.9f, true, 1}, Check{6.9f, false, 1}, Check{1, true, 2}, Check{7, true, 0},
                        Check{0, true, 1}, Check{6.99f, true, 2}}) {
    t.Check(c.sqr, c.seen);
    EXPECT_EQ(t.SecCnt, c.cnt) << c.sqr << " " << c.seen;
  }
  // Walks all 31 frames of a cycle, so a check added on another frame would fail as surely as a
  // missing one.
  for (int f = 0; f <= 30; ++f)
    EXPECT_EQ(game::JetAoiTrophyTrigger::IsCheckFrame(f), f == 1 || f == 10 || f == 20) << f;
}

}  // namespace
