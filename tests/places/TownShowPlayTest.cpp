// The town's park, school gate and cars as the player meets them: the lost
// White ranger follows the player out of the park and pays the trophy, the
// school gate keeps the school's hours, and a parked car throws nobody who
// brushes past it while a moving one does.
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterHealth.h"
#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "characters/RagdollManager.h"
#include "content/Content.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/core/Resources.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "places/ImpulseTrigger.h"
#include "places/KoumonGateManager.h"
#include "places/SentaiManager.h"
#include "tests/support/Support.h"
#include "vehicles/CarAttack.h"

using engine::GameObject;
using engine::Vector3;
using game::SystemManager;

namespace {

// Thirty steps make one second, so Step(150, kFrame) below plays five seconds.
constexpr float kFrame = 1.0f / 30;

// These tests run in the loaded town with its own managers, people and cars, found through their
// Instance or by object name, instead of scenes built by hand.
class TownShowPlayTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Content is registered before the scene is loaded, because the scene and its prefabs are
    // looked up by name.
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(1, kFrame);
    // Walking people need the finished navigation mesh. Waiting here keeps the results from
    // depending on how quickly that work gets done.
    engine::NavMesh::WaitForPendingWork();
    Step(1, kFrame);
    sm = SystemManager::Instance.get();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use sm and player
    // without checking them again.
    ASSERT_NE(sm, nullptr);
    player = sm->m_Character.get();
    ASSERT_NE(player, nullptr);
  }
  // The controller is stopped before it is moved, so that speed from the old place is not carried
  // on at the new one.
  void PutPlayer(const Vector3& p) {
    auto* c = player->GetComponent<packages::controller::RigidbodyCharacterController>();
    c->StopMovement();
    c->SetPosition(p);
  }
  // Height is left out, so a slope or a raised start does not count: (0, 5, 0) and (3, 0, 4) are 5
  // apart.
  static float Flat(const Vector3& a, const Vector3& b) {
    Vector3 d = a - b;
    d.y = 0;
    return d.magnitude();
  }
  // Steps until `done` holds or the time is up.
  template <class F>
  bool StepUntil(F done, float seconds) {
    // The condition is read after a step, never before the first one, so something already true
    // still costs one frame. A limit of 5 seconds allows about 150 steps.
    for (float t = 0; t < seconds; t += kFrame) {
      Step(1, kFrame);
      if (done()) return true;
    }
    return false;
  }
  // Inactive objects are searched too, and the first match wins, so this suits names that occur
  // once. It gives null when nothing matches, which callers must check.
  static GameObject* FindInTown(const std::string& name) {
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true))
      if (t->gameObject()->name == name) return t->gameObject();
    return nullptr;
  }
  SystemManager* sm = nullptr;
  GameObject* player = nullptr;
};

TEST_F(TownShowPlayTest, TheLostRangerFollowsThePlayerToTheParksExitAndPaysTheTrophy) {
  auto* show = game::SentaiManager::Instance.get();
  ASSERT_NE(show, nullptr);
  GameObject* ranger = FindInTown("2_sentaiWhite (Mob)");
  ASSERT_NE(ranger, nullptr) << "the ranger stands in the park";
  ASSERT_TRUE(show->RangerWhiteTrm);
  const Vector3 start = ranger->transform()->position();
  EXPECT_LT(Flat(start, show->RangerWhiteTrm->position()), 0.5f);
  EXPECT_TRUE(start.x > -50 && start.x < 19 && start.z > -171 && start.z < 93) << "inside the park";
  GameObject* exit = FindInTown("SentaiMaigoExitTrigger");
  ASSERT_NE(exit, nullptr);
  const Vector3 exitAt = exit->transform()->position();
  EXPECT_GT(Flat(start, exitAt), 20.0f) << "he is lost: far from the way out";

  // Evening: the show is on while the player walks up to him.
  sm->GameTime = 17.5f * 3600;
  auto* ai = ranger->GetComponent<game::CharacterAI>();
  ASSERT_NE(ai, nullptr);
  PutPlayer(start + ranger->transform()->forward() * 1.5f + Vector3{0, 0.2f, 0});
  // Active alone is not enough: villains are placed over time, and the end of the test needs some
  // to look at.
  ASSERT_TRUE(StepUntil([&] { return show->Active() && !show->Enemy().empty(); }, 5));
  Step(15, kFrame);

  // Asked to come along, he follows.
  auto* status = sm->m_CharacterStatus.get();
  ASSERT_NE(status, nullptr);
  // The order plays a real talk: first who is being spoken to, then the talk with time stopped,
  // then the answer. The single step afterwards lets the answer take effect.
  status->GiveChara = ranger;
  engine::Time::SetTimeScale(0);
  sm->ShowTalk();
  sm->ChoiceSentakusi = 2;  // Come on
  Step(1, kFrame);
  ASSERT_TRUE(ai->DefendHuman) << "he trusts whoever offers to lead him out";
  ASSERT_EQ(ai->DefendCharacter.get(), player);

  auto* trophies = game::TrophyManager::Instance.get();
  ASSERT_NE(trophies, nullptr);
  const int lost = static_cast<int>(game::Trophy::ID::Event_LostPerson);
  // Without this check a trophy already held would let the wait at the exit pass at once.
  ASSERT_FALSE(trophies->MissionCheck(lost));
  // Led across the park in two stretches, then into the exit.
  const Vector3 halfway = (start + exitAt) * 0.5f;
  PutPlayer({halfway.x, exitAt.y, halfway.z});
  ASSERT_TRUE(StepUntil([&] { return Flat(ranger->transform()->position(), halfway) < 4; }, 60))
      << "still " << Flat(ranger->transform()->position(), halfway) << " m from the player";
  PutPlayer({exitAt.x, exitAt.y, exitAt.z});
  ASSERT_TRUE(StepUntil([&] { return trophies->MissionCheck(lost); }, 60))
      << "the ranger stopped " << Flat(ranger->transform()->position(), exitAt) << " m from the exit";
  // The show's villains turn on the player.
  ASSERT_FALSE(show->Enemy().empty());
  // Handles may be empty or point to inactive bodies by now; those are passed over, and the
  // villains still active must all be attackers.
  for (const auto& v : show->Enemy()) {
    if (!v || !v->activeSelf()) continue;
    auto* villain = v->GetComponent<game::CharacterAI>();
    ASSERT_NE(villain, nullptr);
    EXPECT_TRUE(villain->isAttacker());
  }
}

TEST_F(TownShowPlayTest, TheSchoolGateKeepsTheSchoolsHours) {
  auto* gate = game::KoumonGateManager::Instance.get();
  ASSERT_NE(gate, nullptr);
  ASSERT_TRUE(gate->DoorL && gate->DoorR);
  // The times close in on both ends of the school day: shut at 6:54 and open at 7:00:36, still
  // open at 18:27 and shut at 18:33. The night rows make sure that it stays shut on both sides of
  // midnight.
  struct Case {
    float time;
    bool open;
  } cases[] = {
      {6.9f * 3600, false}, {7.01f * 3600, true}, {12 * 3600, true},
      {18.45f * 3600, true}, {18.55f * 3600, false}, {23 * 3600, false}, {2 * 3600, false},
  };
  // The left leaf's closed position is the reference for both slides below, so the checks measure
  // travel and not a place in the world.
  const float x0 = gate->PosOriginalL.x;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time / 3600);
    sm->GameTime = c.time;
    Step(1, kFrame);
    EXPECT_EQ(gate->Open, c.open);
  }
  // Opened, the leaves slide apart; at night they come back together.
  sm->GameTime = 8 * 3600;
  // Open follows the clock within one step, but the leaves need time to slide, so isOpen, isClose
  // and the positions are read after five seconds.
  Step(150, kFrame);
  EXPECT_TRUE(gate->isOpen);
  EXPECT_NEAR(gate->DoorL->transform()->localPosition().x - x0, gate->SlideLimit, 1e-3f);
  sm->GameTime = 20 * 3600;
  Step(150, kFrame);
  EXPECT_TRUE(gate->isClose);
  EXPECT_NEAR(gate->DoorL->transform()->localPosition().x, x0, 1e-3f);
}

TEST_F(TownShowPlayTest, APassingCarThrowsPeopleOnlyWhileItMoves) {
  GameObject* car = FindInTown("SedanCar1");
  ASSERT_NE(car, nullptr);
  GameObject* volumeGo = nullptr;
  // The hit volume is found by its component anywhere below the car, inactive parts included. If
  // several carry one, the last is used.
  for (engine::Transform* t : car->GetComponentsInChildren<engine::Transform>(true))
    if (t->gameObject()->GetComponent<game::ImpulseTrigger>()) volumeGo = t->gameObject();
  ASSERT_NE(volumeGo, nullptr) << "the car carries its hit volume";
  auto* box = volumeGo->GetComponent<engine::BoxCollider>();
  ASSERT_TRUE(box && box->isTrigger());
  auto* rb = car->GetComponent<engine::Rigidbody>();
  auto* attack = car->GetComponent<game::CarAttack>();
  ASSERT_TRUE(rb && attack);
  GameObject* driver = GameObject::Create("Driver");
  // The player stands 25 units off, well beyond the spot at 12 where the passers are set down, and
  // so out of the way of the car.
  PutPlayer(car->transform()->position() + Vector3{0, 0.2f, 25});

  // The rows cross a driver with movement. The outcome follows the speed in all four, so a driver
  // sitting still hurts nobody and an empty car that rolls still does.
  struct Case {
    const char* what;
    bool driven;
    float speed;
    bool knocked;
  } cases[] = {
      {"parked", false, 0, false},
      {"waiting with its driver", true, 0, false},
      {"driven", true, 8, true},
      {"rolling with nobody at the wheel", false, 8, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    attack->SetAttacker(c.driven ? driver : nullptr);
    GameObject* body = engine::Instantiate(engine::Resources::Load("Character/MobTown_Man"));
    ASSERT_NE(body, nullptr);
    body->name = "Passer" + std::to_string(n++);
    if (auto* rg = body->GetComponent<game::RagdollGenerater>())
      rg->RagdollCopy = game::RagdollManager::Instance->Template(0, true);
    // The passer starts 12 units away and gets two steps to wake up there, so that nothing touches
    // him before the measured part begins.
    body->transform()->SetPosition(car->transform()->position() + Vector3{0, 0.1f, 12});
    body->SetActive(true);
    Step(2, kFrame);
    // Beside the car's flank, clear of its body but within the volume's reach.
    const float side = (box->size().x - 0.4f) / 2 + 0.35f;
    Vector3 flank = volumeGo->transform()->TransformPoint({side, 0, 0});
    // The volume's centre has its own height, so the height is taken from the car again to keep
    // the passer near the ground.
    flank.y = car->transform()->position().y + 0.1f;
    if (auto* cc = body->GetComponent<packages::controller::RigidbodyCharacterController>()) {
      cc->StopMovement();
      cc->SetPosition(flank);
    } else {
      body->transform()->SetPosition(flank);
    }
    auto* health = body->GetComponent<game::CharacterHealth>();
    auto* ragdoll = body->GetComponentInChildren<game::RagdollGenerater>();
    ASSERT_TRUE(health && ragdoll);
    const float hp = health->currentHealth();
    for (int i = 0; i < 4; ++i) {
      // The speed is set again before every step, because contacts and friction could slow the
      // car. At 8 units a second, four steps carry it about 1.07 units, and the next case places
      // its passer from wherever the car then is.
      rb->SetVelocity(car->transform()->forward() * c.speed);
      Step(1, kFrame);
    }
    // Lost health or a fall both count as a knock, since either one can show it.
    const bool knocked = health->currentHealth() < hp || ragdoll->isRagDoll;
    EXPECT_EQ(knocked, c.knocked);
    // The passer leaves and the car stops, then two steps pass, so the next case starts with
    // nothing left in the volume.
    body->SetActive(false);
    rb->SetVelocity({0, 0, 0});
    Step(2, kFrame);
  }
}

}  // namespace
