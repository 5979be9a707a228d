// The town's playthings on the real town: café dishes eaten at the seat they
// are served on, the park's slide, the pool's lift and swim stop, the parade
// float that carries the player, and the park's cans that clatter when struck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "characters/CharacterStatus.h"
#include "characters/GenericAction.h"
#include "characters/GenericAnime.h"
#include "content/Content.h"
#include "content/TownScene.h"
#include "content/TownScenePlaces.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/Health.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/controller/Swim.h"
#include "places/ColliderSound.h"
#include "places/EatTrigger.h"
#include "places/ItemManager.h"
#include "places/ItemSub.h"
#include "places/OnCollisionParent.h"
#include "places/PoolTriggers.h"
#include "places/ShoppingSentakuManager.h"
#include "places/SuberidaiTrigger.h"
#include "tests/app/ScriptRun.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Drives the real town through a headless runner at 30 steps a second and checks its playthings in
// two ways: by script lines, as a player would use them, and by calling their trigger and
// collision handlers directly with bodies made for the purpose. SetUp loads the town once per test
// and keeps the system manager in sm and the player's status in p. Run hands script lines to the
// same runner, so the town carries on from one call to the next. The dish table test at the end
// uses a bare engine fixture and no town.
class PlayThingsScriptTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The switch is static and outlives the runner, so it is set before the scene loads and
    // TearDown turns it back on for the tests that follow.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    app::Options opts;
    // One frame is 1/30 s, so `frames 60` in the scripts below is two seconds of town time.
    opts.dt = 1.0f / 30;
    runner = std::make_unique<app::Runner>(opts);
    Run("scene quillworld\nframes 10\nlang English\n");
    sm = game::SystemManager::Instance.get();
    // A failed ASSERT here makes gtest skip the test body, so the tests may follow sm and p
    // without checking them again.
    ASSERT_NE(sm, nullptr);
    p = sm->m_CharacterStatus.get();
    ASSERT_NE(p, nullptr);
  }
  void TearDown() override {
    // The runner goes before the base class takes the engine down, the reverse of the order in
    // SetUp.
    runner.reset();
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // Keeps the JSON lines that have a `scene` field, which are the dumps, and drops other printed
  // lines; a script without `dump` gives an empty vector. The error text goes to err, which the
  // assertions print when they fail.
  std::vector<nlohmann::json> Run(const std::string& script) {
    std::vector<nlohmann::json> dumps;
    for (auto& j : testing_support::RunJsonLines(*runner, script, &err))
      if (j.contains("scene")) dumps.push_back(std::move(j));
    return dumps;
  }
  // Follows Instance and Panel without a check, so the town has to be loaded first.
  bool MenuOpen() { return game::ShoppingSentakuManager::Instance->Panel->activeSelf(); }
  // The shown dishes served on the seat.
  std::vector<GameObject*> Dishes(GameObject* seat) {
    std::vector<GameObject*> out;
    // The false argument skips inactive objects, so a dish stops counting as soon as it has been
    // cleared from the seat.
    for (auto* spot : seat->GetComponentsInChildren<game::EatTrigger>(false)) out.push_back(spot->gameObject());
    return out;
  }
  // A town body of the given tag standing at `at`, as the crowd's are built.
  GameObject* Body(const std::string& tag, const Vector3& at) {
    GameObject* go = content::MakeCharacterBody("Test" + tag, at, 0, -1, 0, engine::Color::white(), tag);
    return go;
  }
  std::unique_ptr<app::Runner> runner;
  std::string err;
  game::SystemManager* sm = nullptr;
  game::CharacterStatus* p = nullptr;
};

TEST_F(PlayThingsScriptTest, CafeDishesAreEatenAtTheSeatTheyAreServedOnAndTheSeatOrdersAgain) {
  p->Money = 5000;
  auto* health = sm->m_Character->GetComponent<packages::controller::Health>();
  auto* action = sm->m_Character->GetComponent<game::GenericAction>();
  ASSERT_TRUE(health && action);
  auto d = Run("warp 302.5 0.1 296.4\nframes 5\nact sit\nframes 40\ndump\n");
  ASSERT_EQ(d.size(), 1u) << err;
  // The rest of the test finds the seat by this name, so sitting down anywhere else has to end it
  // here.
  ASSERT_EQ(d[0]["action"], "sit:CafeSeat_0") << err;
  ASSERT_TRUE(MenuOpen()) << "sitting down orders";
  Run("press ShopItem11\nframes 5\n");  // coffee and short cake
  GameObject* seat = GameObject::Find("CafeSeat_0");
  // One press on the menu serves two dishes, which is why the loop below makes two passes.
  ASSERT_EQ(Dishes(seat).size(), 2u);
  // Each dish in turn: the one offered heals by its own recovery and is cleared.
  for (int dish = 0; dish < 2; ++dish) {
    SCOPED_TRACE(dish);
    // A new visit to the seat offers the other dish.
    if (dish == 1) Run("warp 302.5 0.1 300\nframes 5\nwarp 302.5 0.1 296.4\nframes 5\nact sit\nframes 40\n");
    EXPECT_FALSE(MenuOpen()) << "no order while a dish waits";
    // The player's action holds the dish on offer, so the test asks which one it is instead of
    // relying on the order in which they were served.
    GameObject* offered = action->DisableObject.get();
    ASSERT_NE(offered, nullptr) << err;
    auto* item = offered->GetComponent<game::ItemSub>();
    ASSERT_NE(item, nullptr);
    const auto kind = static_cast<game::GenericAction::Type>(offered->GetComponent<game::EatTrigger>()->type);
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test and anything may follow the dish's name.
    if (offered->name.rfind("CoffeeBlack", 0) == 0) {
      EXPECT_EQ(kind, game::GenericAction::Type::DrinkCup);
      EXPECT_EQ(item->Recovery, game::ItemManager::Instance->Find("Cafe_Coffee")->Recovery);
    } else {
      ASSERT_EQ(offered->name.rfind("ShortCake", 0), 0u) << offered->name;
      EXPECT_EQ(kind, game::GenericAction::Type::EatFork);
      EXPECT_EQ(item->Recovery, game::ItemManager::Instance->Find("Cafe_ShortCake")->Recovery);
    }
    // The dish goes once eaten: its recovery is read before.
    const float recovery = static_cast<float>(item->Recovery);
    // A known starting value makes the result a plain sum: a dish with a recovery of 20 would have
    // to leave 50.
    health->SetCurrentHealth(30);
    // The bare `act` starts on the dish on offer, 60 frames give two seconds to finish it, and
    // `stand` leaves the seat so that the next visit can begin.
    Run("act\nframes 60\nstand\nframes 5\n");
    EXPECT_FLOAT_EQ(health->currentHealth(), 30.0f + recovery);
    // The first pass leaves 1 - 0 = 1 dish and the second 1 - 1 = 0, the empty seat that the last
    // step needs to get the menu again.
    EXPECT_EQ(Dishes(seat).size(), static_cast<size_t>(1 - dish));
  }
  // Every dish eaten: sitting down orders again.
  Run("warp 302.5 0.1 300\nframes 5\nwarp 302.5 0.1 296.4\nframes 5\nact sit\nframes 40\n");
  EXPECT_TRUE(MenuOpen()) << err;
}

TEST_F(PlayThingsScriptTest, ThePoolLiftsSunkPeopleAndStopsSwimmers) {
  GameObject* lift = GameObject::Find("PoolLiftVolume");
  GameObject* stop = GameObject::Find("PoolSwimStop");
  ASSERT_TRUE(lift && stop);
  auto* up = lift->GetComponent<game::PoolTransformUp>();
  ASSERT_NE(up, nullptr);
  EXPECT_FLOAT_EQ(up->py, 1.919f);
  const Vector3 pool = lift->transform()->position();
  // The rows sit on both sides of the lift height of 1.919. Bodies at 0.5 and 1.9 are raised to
  // it, one at 2.0 is already above and keeps its height, and the player stays at 0.5 although she
  // is below it.
  struct Row {
    const char* tag;
    float y;
    float after;
  } rows[] = {{"Character 1", 0.5f, 1.919f}, {"Enemy", 1.9f, 1.919f}, {"Character 1", 2.0f, 2.0f},
              {"Player", 0.5f, 0.5f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.tag) + " at " + std::to_string(r.y));
    // The body stands 3 m from the volume's centre, so a lift that also pulled it to the centre
    // would show in x.
    GameObject* body = Body(r.tag, {pool.x + 3, r.y, pool.z});
    // Calling the handler directly and reading the rigidbody before another frame runs keeps
    // gravity and the physics step out of the result.
    up->OnTriggerEnter(body->GetComponent<engine::CapsuleCollider>());
    EXPECT_NEAR(body->GetComponent<engine::Rigidbody>()->position().y, r.after, 1e-4f);
    EXPECT_FLOAT_EQ(body->GetComponent<engine::Rigidbody>()->position().x, pool.x + 3) << "only lifted";
    engine::Destroy(body);
  }
  // A swimmer reaching the steps stops swimming; the player is left to swim.
  for (const char* tag : {"Character 1", "Player"}) {
    SCOPED_TRACE(tag);
    GameObject* body = Body(tag, {pool.x, 0.3f, pool.z});
    auto* cc = body->GetComponent<packages::controller::RigidbodyCharacterController>();
    auto* swim = cc->GetAbility<packages::controller::Swim>();
    ASSERT_NE(swim, nullptr);
    // 45 frames are 1.5 s, in which the ability has to start by itself from the depth of the
    // water; the stop can be judged only on a body that already swims.
    Run("frames 45\n");
    ASSERT_TRUE(swim->IsActive()) << "a body in deep water swims";
    stop->GetComponent<game::SwimUnActive>()->OnTriggerEnter(body->GetComponent<engine::CapsuleCollider>());
    // Expects false for Character 1, whose swimming is stopped, and true for the player.
    EXPECT_EQ(swim->IsActive(), std::string(tag) == "Player");
    engine::Destroy(body);
  }
}

TEST_F(PlayThingsScriptTest, TheSlideSetsAClimberAtItsTopAndSendsThemDown) {
  GameObject* top = GameObject::Find("ParkSlideTop");
  ASSERT_NE(top, nullptr);
  auto* slide = top->GetComponent<game::SuberidaiTrigger>();
  ASSERT_TRUE(slide && slide->StartTrm);
  const Vector3 start = slide->StartTrm->position();
  // The player walks up the slide into its top.
  Run("warp -8 0.2 -117.5\nframes 5\n");
  GameObject* player = sm->m_Character.get();
  auto* anime = player->GetComponent<game::GenericAnime>();
  ASSERT_NE(anime, nullptr);
  // Puts the player 0.6 m short of the start point in z. The slide runs towards greater z, so she
  // stands on the side away from the descent.
  player->GetComponent<packages::controller::RigidbodyCharacterController>()->SetPosition(start +
                                                                                        Vector3{0, 0, -0.6f});
  bool sliding = false;
  float lowest = start.y;
  // Steps one frame at a time, for two seconds at most, and stops at the first frame in which the
  // slide shows, so the descent is measured from its beginning.
  for (int f = 0; f < 60 && !sliding; ++f) {
    Run("frames 1\n");
    // Both halves are needed: the ability must be running, and the state it plays must be the
    // slide's and not that of some other action.
    sliding = anime->IsActive() && anime->GetUpperState() == game::SuberidaiTrigger::kSlideState;
  }
  ASSERT_TRUE(sliding) << err;
  for (int f = 0; f < 90; ++f) {
    Run("frames 1\n");
    // Keeps the lowest height over three seconds, so the check does not depend on where she stands
    // in the last frame.
    lowest = std::min(lowest, player->transform()->position().y);
  }
  EXPECT_LT(lowest, start.y - 1.0f) << "down the slide";
  EXPECT_GT(player->transform()->position().z, start.z + 1.0f);
  // Only character bodies are sent down; a trigger or a plain box is not.
  GameObject* npc = Body("Character 1", start + Vector3{2, 0, -3});
  // Both bodies start about 3.6 m from the start point, 2 m aside and 3 m back. Ending within
  // 0.001 m therefore means the slide placed the body there, and more than 1 m means it was left
  // alone.
  GameObject* ghost = Body("Enemy", start + Vector3{-2, 0, -3});
  ghost->GetComponent<engine::CapsuleCollider>()->SetIsTrigger(true);
  GameObject* box = GameObject::Create("Crate");
  box->SetTag("Character 1");
  slide->OnTriggerEnter(npc->GetComponent<engine::CapsuleCollider>());
  slide->OnTriggerEnter(ghost->GetComponent<engine::CapsuleCollider>());
  // The crate has the same tag as the body that is sent down but none of its character components.
  // Nothing is asserted about it afterwards; the handler just has to return normally.
  slide->OnTriggerEnter(box->AddComponent<engine::BoxCollider>());
  EXPECT_LT((npc->GetComponent<engine::Rigidbody>()->position() - start).magnitude(), 1e-3f);
  EXPECT_EQ(npc->GetComponent<game::GenericAnime>()->GetUpperState(), game::SuberidaiTrigger::kSlideState);
  EXPECT_GT((ghost->GetComponent<engine::Rigidbody>()->position() - start).magnitude(), 1.0f);
}

TEST_F(PlayThingsScriptTest, TheParadeFloatCarriesThePlayerUntilSheStepsOff) {
  GameObject* platform = GameObject::Find("ParadeFloat");
  ASSERT_NE(platform, nullptr);
  auto* ride = platform->GetComponent<game::OnCollisionParent>();
  ASSERT_NE(ride, nullptr);
  GameObject* player = sm->m_Character.get();
  // Read before the ride, because this is the parent that stepping off has to give back.
  engine::Transform* home = p->DefaultParent.get();
  GameObject* npc = Body("Character 1", platform->transform()->position() + Vector3{0, 1, 0});
  // A collision filled in by hand, with the collider and rigidbody alone. The same object is
  // pointed at the player further down and used for both her enter and her exit.
  engine::Collision touch;
  touch.collider = npc->GetComponent<engine::CapsuleCollider>();
  touch.rigidbody = npc->GetComponent<engine::Rigidbody>();
  ride->OnCollisionEnter(touch);
  EXPECT_NE(npc->transform()->parent(), platform->transform()) << "only the player rides";
  touch.collider = player->GetComponent<engine::CapsuleCollider>();
  touch.rigidbody = player->GetComponent<engine::Rigidbody>();
  ride->OnCollisionEnter(touch);
  EXPECT_EQ(player->transform()->parent(), platform->transform());
  ride->OnCollisionExit(touch);
  EXPECT_EQ(player->transform()->parent(), home);
}

TEST_F(PlayThingsScriptTest, AParkCanClattersOnlyWhenStruckHardNearThePlayerAndIsClearedLater) {
  GameObject* can = GameObject::Find("ParkCan_0_Can");
  ASSERT_NE(can, nullptr);
  auto* clatter = can->GetComponent<game::ColliderSound>();
  ASSERT_NE(clatter, nullptr);
  EXPECT_EQ(clatter->soundfile, "hit1");
  auto* sound = game::SoundManager::Instance.get();
  ASSERT_NE(sound, nullptr);
  const Vector3 at = can->transform()->position();
  // Speed and distance are given squared. A squared speed of 20.0 is silent and 20.1 is heard; a
  // squared distance of 499, about 22.34 m, is heard and 501, about 22.38 m, is not.
  struct Row {
    float speedSqr, distanceSqr;
    bool heard;
  } rows[] = {{20.0f, 1, false}, {20.1f, 1, true}, {50, 499, true}, {50, 501, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.speedSqr) + " at " + std::to_string(r.distanceSqr));
    Run("warp " + std::to_string(at.x + std::sqrt(r.distanceSqr)) + " " + std::to_string(at.y) + " " +
        std::to_string(at.z) + "\nframes 1\n");
    // The warp runs a frame, in which the player can move a little. Setting the position again
    // makes the distance exact, which rows as close as 499 and 501 need.
    sm->m_Character->transform()->SetPosition(at + Vector3{std::sqrt(r.distanceSqr), 0, 0});
    // Empties the queue just before the hit, so its size counts this clatter and no sound left
    // from the warp or the row before.
    sound->ClearAllSeRequest();
    engine::Collision hit;
    // The root turns the row's squared speed back into a speed: 20.1 becomes about 4.48 m/s.
    hit.relativeVelocity = {0, std::sqrt(r.speedSqr), 0};
    clatter->OnCollisionEnter(hit);
    EXPECT_EQ(sound->seRequestQueue.size(), r.heard ? 1u : 0u);
  }
  // The last row is silent, so the pending call comes from the loud rows before it and a quiet hit
  // has not cancelled it.
  EXPECT_TRUE(clatter->IsInvoking("DestroyObj")) << "a loud hit clears the can away later";
  EXPECT_TRUE(can->activeSelf());
}

// Needs no scene: the parser gets its table as text and reports into a list of messages.
class CafeDishTable : public testing_support::EngineTest {};

TEST_F(CafeDishTable, GoodRowsLoadAndBadRowsAreNamed) {
  std::vector<std::string> errors;
  const std::string head = "template\titem\taction\n";
  // Each bad row breaks one rule: an unknown prop, an unknown item, an unknown action, or a
  // missing column. That leaves one message to expect for it.
  struct Row {
    std::string line;
    std::string error;  // "" loads
  } rows[] = {{"ShortCake\tCafe_ShortCake\teatfork", ""},
              {"Teapot\tCafe_Tea\tdrinkcup", "no prop \"Teapot\""},
              {"BlackTea\tCafe_Matcha\tdrinkcup", "no item \"Cafe_Matcha\""},
              {"BlackTea\tCafe_Tea\tpiano", "\"piano\" is no way of eating"},
              {"BlackTea\tCafe_Tea", "needs 3 columns"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    // The list is shared by all rows, so it is emptied first; otherwise the count of one below
    // would include earlier messages.
    errors.clear();
    const auto got = content::ParseCafeDishes(head + r.line + "\n", "dishes.tsv", &errors);
    if (r.error.empty()) {
      EXPECT_TRUE(errors.empty());
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].action, game::GenericAction::Type::EatFork);
    } else {
      EXPECT_TRUE(got.empty());
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find("dishes.tsv:2: "), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find(r.error), std::string::npos) << errors[0];
    }
  }
  errors.clear();
  // Either row would load by itself, so the single message has to be about the repetition.
  content::ParseCafeDishes(head + "Pizza\tCafe_Pizza\teathand\nPizza\tCafe_Pizza\teathand\n", "dishes.tsv", &errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("listed twice"), std::string::npos);
}

}  // namespace
