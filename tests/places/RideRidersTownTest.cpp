// Townspeople on the park's moving rides, on the real town: a body seated in a
// coaster car, in the balloon's basket or in the free-fall tower's cage travels
// the whole ride with it and is back at the station when the run ends, seen by
// the player or far away.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "content/Content.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "places/CupDodaiColls.h"
#include "places/SwanManager.h"
#include "places/YuenchiFreeFallCycle.h"
#include "places/YuenchiKikyuMove.h"
#include "places/YuenchiSwitchSpeedTrigger.h"
#include "places/YuenchiWayPointEvent.h"
#include "visibility/AnimeRotate.h"
#include "tests/support/Support.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.0f / 30;

class RideRidersTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  void LoadTown() {
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(2, kFrame);
    sm = game::SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
  }
  void PutPlayer(const Vector3& at) {
    auto* cc = sm->m_Character->GetComponent<packages::controller::RigidbodyCharacterController>();
    cc->StopMovement();
    cc->SetPosition(at);
  }
  // A townsperson next to the seat, seated by its brain's sit action.
  game::CharacterAI* SeatNpc(game::SitObject* seat) {
    GameObject* body = content::MakeCharacterBody("Rider", seat->transform()->position() + Vector3{0, 0.1f, 1.5f}, 0,
                                                  70, 1, engine::Color::gray(), "Character 1");
    auto* ai = body->GetComponent<game::CharacterAI>();
    Step(2, kFrame);
    ai->SitEventObj = seat;
    ai->isActionMode = game::ActionMode::Sit;
    ai->ActionCheck(game::ActionMode::Sit, true);
    return ai;
  }
  game::SystemManager* sm = nullptr;
};

TEST_F(RideRidersTownTest, ASeatedNpcTravelsTheRideAndIsBackAtTheStationWhenTheRunEnds) {
  struct Ride {
    const char* seat;
    float climb, reach;
    int seconds;
    std::function<bool()> moving;
    Vector3 watch;  // beside the ride's station
  };
  auto coaster = [] {
    auto* park = game::YuenchiManager::Instance.get();
    auto* c = park ? park->m_YuenchiWayPointEvent.get() : nullptr;
    return c && c->Running();
  };
  auto balloon = [] {
    auto* b = engine::FindObjectOfType<game::YuenchiKikyuMove>();
    return b && b->Flying();
  };
  struct Watch {
    const char* name;
    bool near;
  };
  // The tower's cage is moving while it is off the ground.
  auto tower = [] {
    auto* t = engine::FindObjectOfType<game::YuenchiFreeFallCycle>();
    return t && t->Running() && t->HeightAt(t->time()) > 0.01f;
  };
  const Ride rides[] = {
      {"JetcoasterSeat_2", 8, 60, 60, coaster, {-236, 8.7f, -18}},
      // The basket counts its seated riders too: an unseen body has no collider for its volume.
      {"KikyuSeat_0", 25, 30, 100, balloon, {-86.5f, 9.3f, -214}},
      {"FreeFallSeat_1", 25, 25, 40, tower, {-231, 8.7f, -176}},
  };
  // Beside the ride, and on the school ground far from the park.
  const Watch watches[] = {{"watched", true}, {"far away", false}};
  for (const Ride& r : rides)
    for (const Watch& w : watches) {
      SCOPED_TRACE(std::string(r.seat) + ", " + w.name);
      LoadTown();
      PutPlayer(w.near ? r.watch : Vector3{120, 0.1f, 270});
      Step(2, kFrame);
      GameObject* seatObj = GameObject::Find(r.seat);
      ASSERT_NE(seatObj, nullptr);
      auto* seat = seatObj->GetComponent<game::SitObject>();
      ASSERT_NE(seat, nullptr);
      game::CharacterAI* ai = SeatNpc(seat);
      auto* sit = ai->GetComponent<game::Sit>();
      ASSERT_TRUE(sit && sit->IsActive());
      // Boarding: the coaster may be out on its run, so wait for it at the station.
      Step(30, kFrame);
      for (int i = 0; i < 90 * 30 && r.moving(); ++i) Step(1, kFrame);
      ASSERT_FALSE(r.moving());
      Step(1, kFrame);
      const Vector3 station = ai->transform()->position();
      EXPECT_LT((station - seatObj->transform()->position()).magnitude(), 1.5f) << "seated on the ride";
      float highest = station.y, farthest = 0, off = 0;
      bool left = false, back = false, freed = false;
      auto* rb = ai->GetComponent<engine::Rigidbody>();
      for (int f = 0; f < r.seconds * 30 && !back; ++f) {
        Step(1, kFrame);
        ASSERT_TRUE(sit->IsActive()) << "seated all the way, frame " << f;
        const Vector3 at = ai->transform()->position();
        highest = std::max(highest, at.y);
        farthest = std::max(farthest, (at - station).magnitude());
        // The body keeps to its seat wherever the ride is.
        off = std::max(off, (at - seatObj->transform()->position()).magnitude());
        // A car's seat holds its rider kinematic, shown or hidden.
        freed = freed || (seat->IsKinematicON && !rb->isKinematic());
        left = left || r.moving();
        back = left && !r.moving() && (at - station).magnitude() < 0.5f;
      }
      EXPECT_TRUE(left) << "the ride left";
      EXPECT_GT(highest, station.y + r.climb) << "the rider went up with it";
      EXPECT_GT(farthest, r.reach) << "all round its route";
      EXPECT_LT(off, 1.5f) << "never left behind by its seat";
      EXPECT_FALSE(freed) << "handed back to the physics while seated";
      ASSERT_TRUE(back) << "back at the station";

      // Standing up at the station leaves the body there, free to walk.
      sit->StopAbility(true);
      Step(30, kFrame);
      EXPECT_FALSE(sit->IsActive());
      EXPECT_LT((ai->transform()->position() - station).magnitude(), 3.0f) << "gets off at the station";
      EXPECT_NE(ai->transform()->parent(), seatObj->transform()) << "no longer held by the seat";
    }
}

TEST_F(RideRidersTownTest, ASeatedNpcTurnsInItsCupAndGoesRoundWithTheFloor) {
  struct Watch {
    const char* name;
    Vector3 at;
  };
  const Watch watches[] = {{"watched", {-99, 8.1f, -162}}, {"far away", {120, 0.1f, 270}}};
  for (const Watch& w : watches) {
    SCOPED_TRACE(w.name);
    LoadTown();
    PutPlayer(w.at);
    Step(2, kFrame);
    GameObject* cup = GameObject::Find("Cup_0");
    GameObject* other = GameObject::Find("Cup_3");
    ASSERT_TRUE(cup && other);
    auto* turn = cup->GetComponent<game::AnimeRotate>();
    ASSERT_NE(turn, nullptr);
    EXPECT_FALSE(turn->enabled()) << "an empty cup stands still";
    GameObject* seatObj = GameObject::Find("CupSeat_0");
    ASSERT_NE(seatObj, nullptr);
    ASSERT_EQ(seatObj->transform()->parent(), cup->transform()) << "the seat is in its cup";
    auto* seat = seatObj->GetComponent<game::SitObject>();
    game::CharacterAI* ai = SeatNpc(seat);
    auto* sit = ai->GetComponent<game::Sit>();
    ASSERT_TRUE(sit && sit->IsActive());
    Step(30, kFrame);
    EXPECT_TRUE(turn->enabled()) << "a ridden cup turns";
    EXPECT_FALSE(other->GetComponent<game::AnimeRotate>()->enabled()) << "the empty ones do not";
    const Vector3 facing = ai->transform()->forward();
    Step(15, kFrame);
    EXPECT_LT(Vector3::Dot(facing, ai->transform()->forward()), 0.9f) << "the rider turns with the cup";

    // The speed switch sets the floor going: the cup and its rider go all the way round.
    auto* sw = engine::FindObjectOfType<game::YuenchiSwitchSpeedTrigger>();
    ASSERT_NE(sw, nullptr);
    sw->Speed = 1;
    sw->SpeedEnter();
    const Vector3 start = ai->transform()->position();
    float farthest = 0, off = 0, closest = 100;
    for (int f = 0; f < 4 * 30; ++f) {
      Step(1, kFrame);
      const Vector3 at = ai->transform()->position();
      farthest = std::max(farthest, (at - start).magnitude());
      off = std::max(off, (at - seatObj->transform()->position()).magnitude());
      if (farthest > 8) closest = std::min(closest, (at - start).magnitude());
      ASSERT_TRUE(sit->IsActive()) << f;
    }
    EXPECT_GT(farthest, 8.0f) << "across the floor";
    EXPECT_LT(closest, 0.5f) << "and back where it sat down";
    EXPECT_LT(off, 1.5f) << "never left behind by its seat";
    sw->Speed = 0;
    sw->SpeedEnter();
    EXPECT_FALSE(GameObject::Find("CupDodaiSpin")->GetComponent<game::AnimeRotate>()->enabled()) << "the floor stands";

    sit->StopAbility(true);
    Step(5, kFrame);
    EXPECT_FALSE(turn->enabled()) << "the cup stops once its rider gets up";
  }
}

TEST_F(RideRidersTownTest, AnOccupiedSwanBoatStaysOutWithItsNpcRider) {
  LoadTown();
  auto* swans = game::SwanManager::Instance.get();
  ASSERT_TRUE(swans && swans->SwanS.size() == 4u);
  PutPlayer({-240, 8.6f, -100});
  Step(60, kFrame);
  for (const auto& boat : swans->SwanS) ASSERT_TRUE(boat->activeSelf()) << "by the lake";
  GameObject* seatObj = GameObject::Find("SwanSeat_2");
  ASSERT_NE(seatObj, nullptr);
  game::CharacterAI* ai = SeatNpc(seatObj->GetComponent<game::SitObject>());
  Step(30, kFrame);
  auto* sit = ai->GetComponent<game::Sit>();
  ASSERT_TRUE(sit && sit->IsActive());
  const Vector3 seated = ai->transform()->position();
  // The player walks off: the boats are put away, all but the one with a rider.
  PutPlayer({120, 0.1f, 270});
  Step(60, kFrame);
  for (size_t i = 0; i < swans->SwanS.size(); ++i) EXPECT_EQ(swans->SwanS[i]->activeSelf(), i == 2) << i;
  EXPECT_TRUE(sit->IsActive());
  EXPECT_LT((ai->transform()->position() - seated).magnitude(), 0.2f) << "still in its boat, out of sight";
  sit->StopAbility(true);
  // Empty again, it goes away with the others after the player's next visit.
  PutPlayer({-240, 8.6f, -100});
  Step(60, kFrame);
  for (const auto& boat : swans->SwanS) EXPECT_TRUE(boat->activeSelf()) << "by the lake again";
  PutPlayer({120, 0.1f, 270});
  Step(60, kFrame);
  for (const auto& boat : swans->SwanS) EXPECT_FALSE(boat->activeSelf()) << "nobody in them";
}

TEST_F(RideRidersTownTest, ThePlayerStandingInACupTurnsWithItAndTheExitLetsHerGo) {
  LoadTown();
  GameObject* cup = GameObject::Find("Cup_2");
  ASSERT_NE(cup, nullptr);
  auto* turn = cup->GetComponent<game::AnimeRotate>();
  GameObject* player = sm->m_Character.get();
  PutPlayer(cup->transform()->position() + Vector3{0.7f, 0.1f, 0});
  Step(30, kFrame);
  EXPECT_EQ(player->transform()->parent(), cup->transform()) << "standing in the cup";
  EXPECT_TRUE(turn->enabled()) << "the cup turns with somebody in it";
  const Vector3 before = player->transform()->position();
  Step(10, kFrame);
  EXPECT_GT((player->transform()->position() - before).magnitude(), 0.3f) << "and carries her round";
  // Off the ride onto the strip round it: free again, and the empty cup stops.
  const Vector3 base = GameObject::Find("CupDodaiSpin")->transform()->position();
  PutPlayer({base.x, base.y - 0.2f, base.z - 9});
  Step(30, kFrame);
  EXPECT_EQ(player->transform()->parent(), nullptr);
  EXPECT_EQ(game::CupDodaiColls::CheckChara(player, false), -1) << "the exit emptied her slot";
  EXPECT_FALSE(turn->enabled());
}

}  // namespace
