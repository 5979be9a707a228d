// The police of the real town: an officer killed by the player brings a wave
// of patrol cars and new officers; the cars drive at the player and stay on
// their wheels; the daily budget of waves and the officer pool; where a wave
// arrives; reports at the police box; a wrecked patrol car and its repair.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/RagdollGenerater.h"
#include "content/Content.h"
#include "content/TownCars.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/Health.h"
#include "people/CharacterAI.h"
#include "people/StudentManager.h"
#include "tests/support/Support.h"
#include "vehicles/AICarDriver.h"
#include "vehicles/AgentController.h"
#include "vehicles/AgentPolice.h"
#include "vehicles/CarAttack.h"
#include "vehicles/CarHealth.h"
#include "vehicles/PoliceManager.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::CharacterAI;
using game::PoliceManager;
using game::SystemManager;

constexpr float kStep = 0.02f;
const std::string kReinforced = "警察の増援が来た！注意！";
const std::string kReported = "警察に通報された！注意！";

class PoliceTownTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  PoliceManager* police = nullptr;
  GameObject* player = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(2, kStep);
    sm = SystemManager::Instance.get();
    police = PoliceManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    ASSERT_NE(police, nullptr);
    player = sm->m_Character.get();
    ASSERT_NE(player, nullptr);
  }
  // The player on the main street's northern pavement, in the open town.
  void PlayerAt(const Vector3& at) {
    player->transform()->SetPosition(at);
    Step(2, kStep);
  }
  GameObject* Officer(const std::string& name) {
    GameObject* g = GameObject::Find(name);
    EXPECT_NE(g, nullptr) << name;
    return g;
  }
  static void Kill(GameObject* body, GameObject* attacker) {
    auto* h = body->GetComponent<packages::controller::Health>();
    h->Damage(h->currentHealth() + 100, body->transform()->position(), Vector3::zero(), attacker, body);
  }
  int Messages(const std::string& line) const {
    return static_cast<int>(std::count(sm->messtr.begin(), sm->messtr.end(), line));
  }
};

TEST_F(PoliceTownTest, TheTownsOwnOfficersAreTheLiveManAndWoman) {
  ASSERT_NE(police->PoliceManLive.get(), nullptr);
  ASSERT_NE(police->PoliceWomanLive.get(), nullptr);
  EXPECT_EQ(police->PoliceManLive->name, "Keikan_Koban");
  EXPECT_EQ(police->PoliceWomanLive->name, "Keikan_Patrol");
  EXPECT_EQ(sm->PopCalcBody(135), police->PoliceManLive.get());
  EXPECT_EQ(sm->PopCalcBody(136), police->PoliceWomanLive.get());
}

TEST_F(PoliceTownTest, KillingAnOfficerSendsPatrolCarsThatDriveAtThePlayerAndNewOfficers) {
  ASSERT_EQ(police->PatoCars.size(), static_cast<size_t>(content::kPatrolCarCount));
  ASSERT_GE(police->SpawnPoint.size(), 2u);
  for (auto& car : police->PatoCars) ASSERT_FALSE(car->activeSelf()) << "hidden until sent";
  PlayerAt({300, 0.1f, 12});
  const Vector3 third = police->PatoCars[2]->transform()->position();
  GameObject* officer = Officer("Keikan_Koban");
  Kill(officer, player);
  Step(1, kStep);
  EXPECT_EQ(police->PoliceCnt, 3);
  EXPECT_EQ(Messages(kReinforced), 1);
  EXPECT_EQ(police->PatrolCarsOut(), 3);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Vector3 at = police->SpawnPoint[i]->position();
    EXPECT_LT((police->PatoCars[i]->transform()->position() - at).magnitude(), 2.0f);
    EXPECT_EQ(police->PatoCars[i]->GetComponent<game::AgentController>()->target.get(), player->transform());
  }
  EXPECT_LT((police->PatoCars[2]->transform()->position() - third).magnitude(), 2.0f) << "the third where it was";
  // The man at once, the woman 1.5 s later, beside the cars.
  EXPECT_EQ(police->OfficersOut(), 1);
  RunFor(1.6f, kStep);
  ASSERT_EQ(police->OfficersOut(), 2);
  for (auto& h : police->PoliceObjs) {
    EXPECT_NE(h->name.find("Keikan"), std::string::npos);
    auto* ai = h->GetComponent<CharacterAI>();
    EXPECT_EQ(ai->GetAttacker(), player);
    EXPECT_EQ(ai->isMoveMode, CharacterAI::MoveMode::Attack);
  }
  EXPECT_FALSE(police->PoliceObjs[0]->GetComponent<CharacterAI>()->WakeupON);

  // The first car comes down the main street at the player and keeps its wheels down.
  GameObject* car = police->PatoCars[0].get();
  auto* driver = car->GetComponent<game::AICarDriver>();
  EXPECT_FLOAT_EQ(driver->maxSpeed, 70.0f);
  const float start = (car->transform()->position() - player->transform()->position()).magnitude();
  float nearest = start, minUp = 1, top = 0;
  for (int i = 0; i < static_cast<int>(30 / kStep); ++i) {
    Step(1, kStep);
    for (auto& h : police->PatoCars) minUp = std::min(minUp, h->transform()->up().y);
    nearest = std::min(nearest, (car->transform()->position() - player->transform()->position()).magnitude());
    // The body's own speed: the wheels' may spin past it.
    top = std::max(top, car->GetComponent<engine::Rigidbody>()->velocity().magnitude() * 3.6f);
  }
  EXPECT_GT(start, 80.0f);
  EXPECT_LT(nearest, 15.0f);
  EXPECT_GT(top, 30.0f);
  EXPECT_LE(top, 73.0f);  // the patrol speed
  EXPECT_GT(minUp, 0.8f);
}

TEST_F(PoliceTownTest, WavesComeThreeTimesADayAndNewOfficersForTwoOfThem) {
  PlayerAt({300, 0.1f, 12});
  GameObject* thug = GameObject::Create("Thug");
  struct Case {
    int cntAfter;
    bool carsOut;  // some patrol car went (they are free again before each call)
    int officersMade;
    bool message;
  } cases[] = {
      {3, true, 2, true}, {2, true, 2, true}, {1, true, 0, false},  // the pool is spent: cars only
      {0, false, 0, false}, {-1, false, 0, false},                  // the budget is spent
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cntAfter);
    for (auto& h : police->PatoCars) h->SetActive(false);
    sm->messtr.clear();
    police->PoliceDie(thug);
    RunFor(1.6f, kStep);
    EXPECT_EQ(police->PoliceCnt, c.cntAfter);
    EXPECT_EQ(police->PatrolCarsOut() > 0, c.carsOut);
    EXPECT_EQ(static_cast<int>(police->PoliceObjs.size()) - made, c.officersMade);
    EXPECT_EQ(Messages(kReinforced), c.message ? 1 : 0);
    made = static_cast<int>(police->PoliceObjs.size());
  }
  // The daily reset fills the budget again.
  police->ResetPoliceMaxCnt();
  for (auto& h : police->PatoCars) h->SetActive(false);
  police->PoliceDie(thug);
  EXPECT_EQ(police->PoliceCnt, 3);
  EXPECT_EQ(police->PatrolCarsOut(), 3);
}

TEST_F(PoliceTownTest, AWaveArrivesAtTheSchoolTheBoxOrTheOpenTown) {
  using Place = SystemManager::PlaceID;
  const auto pos = [](const std::vector<engine::Handle<engine::Transform>>& a, size_t i) { return a.at(i)->position(); };
  ASSERT_GE(police->SpawnPointSchool.size(), 4u);
  ASSERT_GE(police->SpawnPointKoban.size(), 4u);
  struct Case {
    Place place;
    float x, z;
    const char* where;
  } cases[] = {
      {Place::SchoolIn, 85, -150, "school"},  // the school wins over the box
      {Place::SchoolGym, 300, 12, "school"},
      {Place::SchoolGround, 300, 12, "school"},
      {Place::SchoolClub, 300, 12, "open"},
      {Place::Jutaku, 85, -150, "box"},
      {Place::Jutaku, 59.3f, -150, "open"},  // the bounds are exclusive
      {Place::Jutaku, 59.4f, -190.9f, "box"},
      {Place::Jutaku, 85, -117, "open"},
      {Place::Jutaku, 115, -150, "open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.where) + " " + std::to_string(c.x) + "," + std::to_string(c.z));
    sm->m_CharaPlace = c.place;
    sm->Mx = c.x;
    sm->Mz = c.z;
    const PoliceManager::WavePoints w = police->ChoosePoints();
    ASSERT_TRUE(w.hasCar[0] && w.hasCar[1] && w.hasMan && w.hasWoman);
    const std::string where = c.where;
    const auto& cars = where == "school" ? police->SpawnPointSchool
                       : where == "box"  ? police->SpawnPointKoban
                                         : police->SpawnPoint;
    EXPECT_EQ(w.car[0], pos(cars, 0));
    EXPECT_EQ(w.car[1], pos(cars, 1));
    if (where == "open") {
      // The officers get out beside the cars, far from the school's points.
      EXPECT_NEAR((w.man - pos(cars, 0)).magnitude(), PoliceManager::OpenTownOfficerSide, 0.01f);
      EXPECT_NEAR((w.woman - pos(cars, 1)).magnitude(), PoliceManager::OpenTownOfficerSide, 0.01f);
    } else {
      EXPECT_EQ(w.man, pos(cars, 2));
      EXPECT_EQ(w.woman, pos(cars, 3));
    }
  }
}

TEST_F(PoliceTownTest, AFleeingVictimOfThePlayerReportsAtTheBoxOnceInThreeSeconds) {
  GameObject* boxObj = GameObject::Find("PoliceRunawayKobanTrigger");
  ASSERT_NE(boxObj, nullptr);
  auto* box = boxObj->GetComponent<game::PoliceRunawayKobanTrigger>();
  ASSERT_NE(box, nullptr);
  auto* roster = game::StudentManager::Instance.get();
  ASSERT_NE(roster, nullptr);
  PlayerAt({300, 0.1f, 12});  // far from the box's officers: nobody near to send, so a wave
  GameObject* victim = Officer("Town_Walker");
  GameObject* thug = GameObject::Create("Thug");
  auto* ai = victim->GetComponent<CharacterAI>();
  auto* col = victim->GetComponent<engine::Collider>();
  ASSERT_NE(col, nullptr);
  struct Case {
    CharacterAI::MoveMode mode;
    GameObject* attacker;
    float waitBefore;
    int cntAfter;  // from a budget of 1
  } cases[] = {
      {CharacterAI::MoveMode::Runaway, player, 0, 3},     // refilled to 4, then the wave it calls spends one
      {CharacterAI::MoveMode::Runaway, player, 1, 1},     // within 3 s of the last report
      {CharacterAI::MoveMode::Goto, player, 3.5f, 1},     // not fleeing
      {CharacterAI::MoveMode::Runaway, thug, 0, 1},       // fleeing from someone else
      {CharacterAI::MoveMode::Runaway, player, 0, 0},     // a wave, but the day's refill is spent
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n++);
    RunFor(c.waitBefore, kStep);
    police->PoliceCnt = 1;
    for (auto& h : police->PatoCars) h->SetActive(false);
    ai->AttackerReset();
    ai->AttackerAdd(c.attacker);
    ai->isMoveMode = c.mode;
    box->OnTriggerEnter(col);
    EXPECT_EQ(police->PoliceCnt, c.cntAfter);
    EXPECT_EQ(police->PatrolCarsOut() > 0, c.cntAfter == 3);
  }
  // After the daily reset a report refills again. Walking in counts: a fleeing
  // victim stepping into the volume reports, and with the player near the box
  // its officers go.
  police->ResetPoliceMaxCnt();
  police->PoliceCnt = 1;
  PlayerAt({85, 0.1f, -140});
  RunFor(3.5f, kStep);
  ai->AttackerReset();
  ai->AttackerAdd(player);
  ai->isMoveMode = CharacterAI::MoveMode::Runaway;
  sm->messtr.clear();
  victim->transform()->SetPosition(boxObj->transform()->position() + Vector3{0, -0.5f, 0});
  Step(2, kStep);
  EXPECT_EQ(police->PoliceCnt, 4);
  EXPECT_EQ(Messages(kReported), 1);
  EXPECT_EQ(Officer("Keikan_Koban")->GetComponent<CharacterAI>()->GetAttacker(), player);
}

TEST_F(PoliceTownTest, AWreckedPatrolCarStopsChasingAndTheNextWaveRepairsIt) {
  PlayerAt({300, 0.1f, 12});
  police->PoliceDie(player);
  GameObject* car = police->PatoCars[0].get();
  Step(5, kStep);
  auto* health = car->GetComponent<game::CarHealth>();
  auto* siren = car->GetComponent<game::AgentPolice>()->audioPlayer.get();
  ASSERT_NE(siren, nullptr);
  EXPECT_TRUE(siren->isPlaying());
  // Chasing, it is policing: the lamp flares flash by the siren formula.
  auto* rig = car->GetComponent<game::SirenAnimator>();
  ASSERT_EQ(rig->myFlares.size(), 2u);
  float peak = 0;
  for (int i = 0; i < 10; ++i) {
    Step(1, kStep);
    const float now = engine::Time::time();
    for (size_t f = 0; f < 2; ++f) {
      EXPECT_NEAR(rig->myFlares[f]->brightness, rig->Brightness(now, static_cast<int>(f)), 1e-3f);
      peak = std::max(peak, std::fabs(rig->myFlares[f]->brightness));
    }
  }
  EXPECT_GT(peak, 5.0f);
  EXPECT_NEAR(rig->Brightness(0.05f, 1), std::sin(10.5f) * 20, 1e-4f);
  health->Damage(health->currentHealth() + 1, car->transform()->position(), Vector3::zero(), player, car);
  EXPECT_FALSE(car->GetComponent<game::AgentController>()->enabled());
  EXPECT_FALSE(car->GetComponent<game::AICarDriver>()->enabled());
  EXPECT_FALSE(car->GetComponent<game::AgentPolice>()->enabled());
  EXPECT_FALSE(siren->isPlaying());
  Step(1, kStep);
  for (auto& f : rig->myFlares) EXPECT_EQ(f->brightness, 0.0f) << "dark once wrecked";
  RunFor(game::CarHealth::kPatrolHideDelay + 0.5f, kStep);
  EXPECT_FALSE(car->activeSelf()) << "hidden, free for the next wave";
  police->PoliceDie(player);
  EXPECT_TRUE(car->activeSelf());
  EXPECT_FLOAT_EQ(health->currentHealth(), health->m_MaxHealth);
  EXPECT_TRUE(car->GetComponent<game::AgentController>()->enabled());
  EXPECT_TRUE(car->GetComponent<game::AICarDriver>()->enabled());
  EXPECT_TRUE(car->GetComponent<game::AgentPolice>()->enabled());
  EXPECT_TRUE(siren->isPlaying());
  Step(2, kStep);
  EXPECT_NE(rig->myFlares[0]->brightness, 0.0f) << "flashing again";
}

TEST_F(PoliceTownTest, APatrolCarRamsOnlyAtTenKilometresAnHourOrMore) {
  police->PoliceDie(player);
  GameObject* car = police->PatoCars[0].get();
  Step(2, kStep);
  auto* attack = car->GetComponent<game::CarAttack>();
  auto* driver = car->GetComponent<game::AICarDriver>();
  ASSERT_EQ(attack->m_AICarDriver.get(), driver);
  EXPECT_TRUE(attack->isAIPatocar);
  struct Case {
    float kmh;
    bool rams;
  } cases[] = {{0, false}, {9.9f, false}, {10, true}, {60, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kmh);
    driver->currentSpeed = c.kmh;
    EXPECT_EQ(attack->DamageAllowed(100), c.rams);
  }
}

TEST_F(PoliceTownTest, OfficersDeadLongEnoughAreSentAgainInsteadOfNewOnes) {
  PlayerAt({300, 0.1f, 12});
  police->PoliceDie(player);
  RunFor(1.6f, kStep);
  ASSERT_EQ(police->PoliceObjs.size(), 2u);
  struct Case {
    float lain;  // seconds each ragdoll has lain
    bool reused;
  } cases[] = {{4.9f, false}, {5.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lain);
    // Their deaths call waves too: with the budget spent those bring nobody.
    police->PoliceCnt = 1;
    police->PolicePoolCnt = 2;
    for (auto& h : police->PoliceObjs) {
      h->transform()->SetPosition(h->transform()->position() + Vector3{0, 0, 30});
      Kill(h.get(), player);
    }
    Step(2, kStep);
    for (auto& h : police->PoliceObjs) h->GetComponent<game::RagdollGenerater>()->RagdollCount = c.lain;
    police->PoliceCnt = 4;
    sm->messtr.clear();
    const PoliceManager::WavePoints w = police->ChoosePoints();
    police->PoliceDie(player);
    for (size_t i = 0; i < 2; ++i) {
      Vector3 d = police->PoliceObjs[i]->transform()->position() - (i == 0 ? w.man : w.woman);
      d.y = 0;
      EXPECT_EQ(d.magnitude() < 1.5f, c.reused) << i;
    }
    RunFor(1.6f, kStep);
    EXPECT_EQ(police->PoliceObjs.size(), 2u) << "no new ones";
    EXPECT_EQ(Messages(kReinforced), c.reused ? 1 : 0);
    for (size_t i = 0; i < 2; ++i) {
      GameObject* o = police->PoliceObjs[i].get();
      EXPECT_EQ(o->GetComponent<packages::controller::Health>()->currentHealth() > 0, c.reused) << i;
      if (!c.reused) continue;
      // After the player: attacking or running after her.
      const auto mode = o->GetComponent<CharacterAI>()->isMoveMode;
      EXPECT_TRUE(mode == CharacterAI::MoveMode::Attack || mode == CharacterAI::MoveMode::Chase) << i;
      EXPECT_EQ(o->GetComponent<CharacterAI>()->GetAttacker(), player) << i;
    }
  }
}

TEST_F(PoliceTownTest, ARemovedPatrolCarAndAClearedOfficerLeaveNothingDangling) {
  PlayerAt({300, 0.1f, 12});
  // The third car removed from the town (as on a small device): the wave sends the other two.
  engine::Destroy(police->PatoCars[2].get());
  Step(1, kStep);
  police->PoliceDie(player);
  EXPECT_EQ(police->PatrolCarsOut(), 2);
  RunFor(1.6f, kStep);
  ASSERT_EQ(police->PoliceObjs.size(), 2u);
  // A dead policewoman on the wake-up list, cleared far from the player.
  GameObject* woman = police->PoliceObjs[1].get();
  auto* roster = game::StudentManager::Instance.get();
  police->PoliceCnt = 1;  // her death calls no wave
  Kill(woman, player);
  Step(2, kStep);
  auto* ai = woman->GetComponent<CharacterAI>();
  if (std::find(roster->WakeUp.begin(), roster->WakeUp.end(), engine::Handle<CharacterAI>(ai)) == roster->WakeUp.end())
    roster->AddWakeUpObj(ai);
  woman->transform()->SetPosition(player->transform()->position() + Vector3{40, 0, 0});
  police->ClearPolice();
  Step(2, kStep);
  EXPECT_EQ(police->PoliceObjs.size(), 1u);
  for (auto& h : roster->WakeUp) EXPECT_NE(h.get(), ai);
  RunFor(2, kStep);  // the wake-up rounds skip the gone one
}

}  // namespace
