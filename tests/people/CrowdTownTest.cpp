// The town crowd and the long-speech character on the real town: moving the
// player between districts re-seats the crowd on that district's templates one
// member per scheduled step; the character's Talk opens the long speech panel,
// which pages through and gives the game back when closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "characters/CharacterStatus.h"
#include "content/Content.h"
#include "content/TownLayout.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/ui/UI.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "people/CanvasSerihuLongManager.h"
#include "people/CharacterPointManager.h"
#include "people/ObjectMovePoint.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "people/MobPeopleManager.h"
#include "people/MobWayPointSearch.h"
#include "packages/spline/PathContainer.h"
#include "packages/spline/SplineMove.h"
#include "tests/support/Support.h"

using engine::GameObject;
using engine::Vector3;
using game::MobPeopleManager;
using game::SystemManager;
using Place = SystemManager::PlaceID;

namespace {

constexpr float kFrame = 1.0f / 30;

class CrowdTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    ASSERT_TRUE(content::TownLayout::Load("town/layout", layout));
    Step(2, kFrame);
    sm = SystemManager::Instance.get();
    crowd = MobPeopleManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    ASSERT_NE(crowd, nullptr);
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    EngineTest::TearDown();
  }
  void PutPlayer(const Vector3& p, float yaw = 0) {
    auto* c = sm->m_Character->GetComponent<packages::controller::RigidbodyCharacterController>();
    c->StopMovement();
    c->SetPosition(p);
    sm->m_Character->transform()->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
  }
  // Runs until every member is seated for `area`; the game time of each member's move.
  std::map<int, float> SeatAll(Place area, float seconds) {
    std::map<int, float> movedAt;
    const int n = static_cast<int>(crowd->Mobs.size());
    for (float t = 0; t < seconds && static_cast<int>(movedAt.size()) < n; t += kFrame) {
      Step(1, kFrame);
      for (int k = 0; k < n; ++k)
        if (!movedAt.count(k) && crowd->mArea[static_cast<size_t>(k)] == static_cast<int>(area))
          movedAt[k] = engine::Time::time();
    }
    return movedAt;
  }
  content::TownLayout layout;
  SystemManager* sm = nullptr;
  MobPeopleManager* crowd = nullptr;
};

TEST_F(CrowdTownTest, MovingBetweenDistrictsReseatsTheCrowdOnThatDistrictsTemplates) {
  const int n = static_cast<int>(layout.crowd.size());
  ASSERT_GE(n, 4);
  ASSERT_EQ(static_cast<int>(crowd->Mobs.size()), n);
  // The crowd appears one member per frame from the first (two frames have run).
  auto shown = [&] {
    int k = 0;
    for (auto& m : crowd->Mobs) k += m->activeSelf();
    return k;
  };
  EXPECT_EQ(shown(), 2);
  Step(1, kFrame);
  EXPECT_EQ(shown(), 3);
  Step(n, kFrame);
  EXPECT_EQ(shown(), n);
  const struct {
    const char* array;
    Place area;
    Vector3 player;
  } districts[] = {{"AI_Jutaku", Place::Jutaku, {95, 0.1f, -130}},
                   {"AI_Yuenchi", Place::Yuenchi, {-150, 8.1f, -60}},
                   {"AI_Yuhodo", Place::Yuhodo, {350, 0.1f, 110}}};
  for (const auto& d : districts) {
    SCOPED_TRACE(d.array);
    PutPlayer(d.player);
    const std::map<int, float> movedAt = SeatAll(d.area, 10);
    ASSERT_EQ(static_cast<int>(movedAt.size()), n) << "every idle member is seated";
    EXPECT_EQ(sm->m_CharaPlace, d.area);
    // One member per scheduled step, 0.05 s apart at least (a pass under way
    // when the player moved seats the rest of the crowd first).
    std::vector<float> times;
    for (const auto& [k, t] : movedAt) times.push_back(t);
    std::sort(times.begin(), times.end());
    for (size_t k = 1; k < times.size(); ++k) EXPECT_GE(times[k] - times[k - 1], MobPeopleManager::CheckInterval - 1e-4f) << k;
    for (int k = 0; k < n; ++k) {
      const content::TownLayout::Point* seat = layout.CrowdSeat(d.array, k);
      ASSERT_NE(seat, nullptr);
      GameObject* mob = crowd->Mobs[static_cast<size_t>(k)].get();
      auto* ai = mob->GetComponent<game::CharacterAI>();
      EXPECT_EQ(ai->AItitle, std::string("Crowd_") + (d.array + 3)) << mob->name;
      EXPECT_EQ(mob->GetComponent<game::ChatEvent>()->str_Aisatu, seat->greeting) << mob->name;
      EXPECT_EQ(ai->Patrol, !seat->patrol.empty()) << mob->name;
    }
    // The last one seated has not walked off its seat yet.
    const Vector3 last = crowd->Mobs[static_cast<size_t>(n - 1)]->transform()->position();
    const Vector3 seat = layout.CrowdSeat(d.array, n - 1)->position;
    EXPECT_LT((Vector3{last.x, 0, last.z} - Vector3{seat.x, 0, seat.z}).magnitude(), 1.0f);
  }

  // Into the school: every member is reset where it stands.
  ASSERT_TRUE(layout.CrowdSeat("AI_Yuhodo", 1)->patrol.empty()) << "a member standing still";
  crowd->Mobs[1]->GetComponent<game::CharacterAI>()->isPatroled = 3;
  PutPlayer({60, 0.1f, 95});
  EXPECT_EQ(static_cast<int>(SeatAll(Place::SchoolIn, 10).size()), n);
  EXPECT_EQ(crowd->Mobs[1]->GetComponent<game::CharacterAI>()->isPatroled, -1) << "its brain was reset";
  for (size_t k = 0; k < crowd->Mobs.size(); ++k)
    EXPECT_EQ(crowd->Mobs[k]->GetComponent<game::CharacterAI>()->AItitle, "Crowd_Yuhodo") << "not re-seated";
  // Nobody is taken to the school: each stays in the promenade, where it may walk on.
  for (auto& m : crowd->Mobs) EXPECT_EQ(sm->NowPlace(m->transform()->position()), Place::Yuhodo) << m->name;
}

TEST_F(CrowdTownTest, TheSpecialCharactersTalkOpensTheLongSpeechAndPagesThroughIt) {
  GameObject* velour = GameObject::Find("Velour Ostrin");
  ASSERT_NE(velour, nullptr);
  auto* panel = game::CanvasSerihuLongManager::Instance.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isShowing()) << "hidden until spoken to";
  auto* trophies = game::TrophyManager::Instance.get();
  auto* loc = game::Localize::Instance.get();
  ASSERT_TRUE(trophies && loc);
  engine::Transform* nextT = panel->transform()->Find("SerihuLongNextButton");
  ASSERT_NE(nextT, nullptr);
  GameObject* nextObj = nextT->gameObject();
  auto* next = nextObj->GetComponent<engine::Button>();
  auto* caption = nextObj->GetComponentInChildren<engine::Text>(true);
  ASSERT_TRUE(next && caption);

  const struct {
    const char* language;
    const char* name;
    int minPages;
  } cases[] = {{"English", "Velour Ostrin", 3}, {"Japanese", "ベロア・オストリン", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    loc->ChangeLanguage(c.language);
    for (auto& t : trophies->trophys)
      if (t.tID == 44) t.Clear = false;
    // Facing the character from 1.5 m, the Talk press pauses and opens the talk.
    const Vector3 at = velour->transform()->position();
    PutPlayer(at + Vector3{-1.5f, 0.1f, 0}, 90);
    Step(3, kFrame);
    sm->m_CharacterStatus->GiveChara = velour;
    engine::Time::SetTimeScale(0);
    sm->ShowTalk();
    ASSERT_TRUE(panel->isShowing());
    EXPECT_TRUE(trophies->MissionCheck(44)) << "finding her clears the trophy";
    EXPECT_FALSE(sm->isWaitingSentaku) << "no talk menu or list opens";
    EXPECT_FALSE(sm->m_CanvasUserController->activeSelf()) << "the controls wait for the panel";
    EXPECT_EQ(panel->Sname->text, c.name);
    ASSERT_GE(panel->pageCount(), c.minPages);

    // Every page is shown in turn and together they hold the whole speech.
    std::string joined;
    for (int p = 0; p < panel->pageCount(); ++p) {
      EXPECT_EQ(panel->page(), p);
      EXPECT_LE(engine::Utf8::Length(panel->Schat->text), game::CanvasSerihuLongManager::PageChars);
      joined += panel->Schat->text;
      EXPECT_EQ(caption->text, loc->FindKey(p + 1 < panel->pageCount() ? "Next" : "Close"));
      EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "paused while reading";
      next->onClick.Invoke();
    }
    std::string speech = loc->FindChat("You found me!I'm Velour Ostrin.");
    std::erase(speech, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, speech);
    EXPECT_FALSE(panel->isShowing()) << "the last Next closes it";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(sm->m_CanvasUserController->activeSelf());
  }

  // Found already: the next Talk offers the quest instead of the speech.
  engine::Time::SetTimeScale(0);
  sm->m_CharacterStatus->GiveChara = velour;
  sm->ShowTalk();
  EXPECT_FALSE(panel->isShowing());
  EXPECT_TRUE(sm->isWaitingSentaku);
}

TEST_F(CrowdTownTest, TheComponentsPlacedInTheTownDoTheirWork) {
  // The placeholder pool is made and stays idle.
  auto* pool = game::CharacterPointManager::Instance.get();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->DummyObj.size(), static_cast<size_t>(game::CharacterPointManager::PoolSize));
  for (auto& d : pool->DummyObj) EXPECT_FALSE(d->activeSelf());
  EXPECT_EQ(pool->DummyCnt, -1);

  // The special character is held still from the start, her animator left on.
  GameObject* velour = GameObject::Find("Velour Ostrin");
  ASSERT_NE(velour, nullptr);
  Step(40, kFrame);  // past the brain's delayed switch-off
  EXPECT_EQ(velour->GetComponent<engine::Rigidbody>()->constraints(), engine::RigidbodyConstraints::FreezeAll);
  EXPECT_FALSE(velour->GetComponent<packages::controller::RigidbodyCharacterController>()->enabled());
  EXPECT_FALSE(velour->GetComponent<game::CharacterAI>()->enabled());
  EXPECT_TRUE(velour->GetComponent<engine::Animator>()->enabled());

  // The parade float goes round its route.
  GameObject* parade = GameObject::Find("ParadeFloat");
  ASSERT_NE(parade, nullptr);
  const Vector3 start = parade->transform()->position();
  Step(30, kFrame);
  EXPECT_GT((parade->transform()->position() - start).magnitude(), 1.0f);
  EXPECT_TRUE(parade->GetComponent<game::ObjectMovePoint>()->enabled()) << "a looping route never ends";

  // Sent along the school's entrance path, a member heads for its start.
  GameObject* walker = crowd->Mobs[0].get();
  auto* send = walker->GetComponent<game::MobWayPointSearch>();
  auto* path = packages::spline::PathContainer::Find(game::MobWayPointSearch::PathName);
  ASSERT_TRUE(send && path);
  const Vector3 gate = path->EvaluatePosition(0);
  const float before = (walker->transform()->position() - gate).magnitude();
  send->NextWayPoint();
  auto* move = walker->GetComponent<packages::spline::SplineMove>();
  EXPECT_TRUE(move->isMoving());
  EXPECT_EQ(move->pathContainer.get(), path);
  Step(30, kFrame);
  EXPECT_LT((walker->transform()->position() - gate).magnitude(), before - 1.0f);
}

}  // namespace
