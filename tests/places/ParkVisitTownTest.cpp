// Weekend park visits on the real town: a townsperson whose day starts with a
// ride walks to it, takes its seat for the hour and gets up for the rest of
// the day out.
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterStatus.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "content/Content.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"
#include "people/Timetable.h"
#include "tests/support/Support.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.0f / 30;

// Loads the real town with its navmesh, because the riders have to walk to their seats by
// themselves.
class ParkVisitTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(1, kFrame);
    // Waits for the background build, so that walking does not depend on how fast this machine
    // finishes it; the frame after lets the scene go on with the result.
    engine::NavMesh::WaitForPendingWork();
    Step(1, kFrame);
    sm = game::SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    lib = game::TimetableLibrary::Instance.get();
    ASSERT_NE(lib, nullptr);
  }
  // Jumps the clock and makes the timetables follow at once. GameTime counts seconds since
  // midnight, so 10:05 is 36300, and it is set first so that the catch-up works from the new hour.
  void SetClock(int hour, int minute) {
    sm->GameTime = static_cast<float>(hour * 3600 + minute * 60);
    sm->AItime_UpdateFlagON();
    game::CharacterAI_Time::CatchUpAll();
  }
  game::SystemManager* sm = nullptr;
  game::TimetableLibrary* lib = nullptr;
};

TEST_F(ParkVisitTownTest, AWeekendStartsWithARideAndTheRidersGetUpForTheRestOfTheDay) {
  struct Case {
    const char* base;
    int week;
    const char* entry;
    const char* seat;
    const char* after;
  };
  const Case cases[] = {
      {"AISet_Town_Jogger", 6, "Ride_FreeFallSeat", "FreeFallSeat_0", "Holiday_Jogger"},
      {"AISet_Town_Walker", 0, "Ride_CupSeat", "CupSeat_1", "Holiday_Walker"},
      {"AISet_Town_Mother", 0, "Ride_FreeFallSeat", "FreeFallSeat_2", "Holiday_Mother"},
  };
  int id = 140;  // body numbers the town leaves free
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    // The weekday and the week sets are both in place before the clock jumps, so the entry picked
    // at 10:05 belongs to this day.
    sm->week = c.week;
    GameObject* go = content::MakeCharacterBody(c.base, {-90, 8.1f, -100}, 0, id++, 0, engine::Color::gray(),
                                                "Character 1");
    auto* t = go->GetComponent<game::CharacterAI_Time>();
    ASSERT_NE(t, nullptr);
    t->ApplyWeekSets(lib->WeekSets(c.base));
    // Passing true includes inactive objects, so the home point is found even if it is switched
    // off.
    for (engine::Transform* p : GameObject::Find("Town")->GetComponentsInChildren<engine::Transform>(true))
      if (p->gameObject()->name == "HomePoint_House_1") go->GetComponent<game::CharacterStatus>()->HomePoint = p;
    Step(1, kFrame);
    SetClock(10, 5);
    ASSERT_NE(t->Current(), nullptr);
    EXPECT_EQ(t->Current()->title, c.entry);
    GameObject* seatObj = GameObject::Find(c.seat);
    ASSERT_NE(seatObj, nullptr);
    auto* sit = go->GetComponent<game::Sit>();
    ASSERT_NE(sit, nullptr);
    bool seated = false;
    // Allows up to 120 simulated seconds for the walk and ends early once seated. Sitting alone is
    // not enough: it must be on this case's seat, as a stop on some other one would not be the
    // ride.
    for (int f = 0; f < 120 * 30 && !seated; ++f) {
      Step(1, kFrame);
      seated = sit->IsActive() && sit->m_SitObject.get() == seatObj->GetComponent<game::SitObject>();
    }
    ASSERT_TRUE(seated) << "took its seat on the ride";
    // One more second, so that the body can settle before its distance to the seat is measured.
    Step(30, kFrame);
    EXPECT_LT((go->transform()->position() - seatObj->transform()->position()).magnitude(), 1.5f);
    // The hour is over: up and off for the rest of the day.
    SetClock(11, 1);
    // A null entry also ends the wait, and the assertion below then reports it instead of the loop
    // dereferencing it.
    for (int f = 0; f < 30 * 30 && t->Current() && t->Current()->title == c.entry; ++f) Step(1, kFrame);
    ASSERT_NE(t->Current(), nullptr);
    EXPECT_EQ(t->Current()->title, c.after);
    // Waits separately for the body, since the timetable can move on before the rider has finished
    // standing up.
    for (int f = 0; f < 30 * 30 && sit->IsActive(); ++f) Step(1, kFrame);
    EXPECT_FALSE(sit->IsActive()) << "got up";
    // The frame after Destroy lets the removal take effect, so this rider is gone before the next
    // case makes its own.
    engine::Destroy(go);
    Step(1, kFrame);
  }
}

}  // namespace
