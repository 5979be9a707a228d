// The headless script sits the player on a classroom chair, lays her in a bed
// and lets her eat at a food spot; dump shows the seat, bed or action.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Runner.h"
#include "content/Content.h"
#include "characters/CharacterStatus.h"
#include "characters/WaterVolume.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/physics/Physics.h"
#include "packages/controller/Dive.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "tests/app/ScriptRun.h"

namespace {

using engine::GameObject;

class ActionScriptTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    app::Options opts;
    opts.dt = 1.0f / 30;
    runner = std::make_unique<app::Runner>(opts);
  }
  void TearDown() override {
    runner.reset();
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // Runs the lines and returns the dump lines they printed.
  std::vector<nlohmann::json> Run(const std::string& script) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    testing_support::RunLines(*runner, script);
    const std::string out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    std::vector<nlohmann::json> dumps;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.is_object() && j.contains("scene")) dumps.push_back(j);
    }
    return dumps;
  }
  std::unique_ptr<app::Runner> runner;
  std::string err;
};

TEST_F(ActionScriptTest, ThePlayerWalksToAClassroomChairSitsAndStandsUp) {
  Run("scene quillworld\nframes 10\n");
  // The classroom's furniture is shown once the camera comes near.
  game::SystemManager::Visible_SchlTukueIsuSet1_1 = true;
  auto d = Run(
      "frames 2\n"
      "warp 33.5 4.1 92.0\n"
      "frames 5\n"
      "dump\n"
      "walk 33.5 94.4\n"
      "act sit\n"
      "frames 30\n"
      "dump\n"
      "stand\n"
      "frames 3\n"
      "dump\n");
  ASSERT_EQ(d.size(), 3u) << err;
  EXPECT_TRUE(d[0]["action"].is_null());
  EXPECT_EQ(d[0]["swimming"], false);
  EXPECT_EQ(d[0]["diving"], false);
  EXPECT_EQ(d[1]["action"], "sit:ClassroomChair_0") << err;
  EXPECT_NEAR(d[1]["My"].get<float>(), 4.45f, 0.05f) << "on the seat";
  EXPECT_NEAR(d[1]["Mz"].get<float>(), 93.6f, 0.05f);
  EXPECT_TRUE(d[2]["action"].is_null());
  EXPECT_TRUE(err.empty()) << err;
}

TEST_F(ActionScriptTest, EnteringAClassroomShowsItsChairsAndOffersASeat) {
  Run("scene quillworld\nframes 10\n");
  ASSERT_FALSE(game::SystemManager::Visible_SchlTukueIsuSet1_1) << "the desk set starts hidden";
  // The room's area volume shows the furniture once the camera is inside.
  auto d = Run(
      "warp 33.5 4.1 93.4\n"
      "frames 5\n"
      "act sit\n"
      "frames 30\n"
      "dump\n");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_TRUE(game::SystemManager::Visible_SchlTukueIsuSet1_1);
  ASSERT_TRUE(d[0]["action"].is_string()) << err;
  EXPECT_EQ(d[0]["action"].get<std::string>().rfind("sit:ClassroomChair_", 0), 0u) << d[0]["action"];
}

TEST_F(ActionScriptTest, ThePlayerSleepsInABedAndGainsHealthOverTime) {
  auto d = Run(
      "scene quillworld\nframes 10\n"
      "warp 44.2 0.1 98.5\n"
      "frames 5\n"
      "hit 8 30\n"
      "dump\n"
      "act sleep\n"
      "frames 60\n"
      "dump\n"
      "frames 60\n"
      "dump\n"
      "stand\n"
      "dump\n");
  ASSERT_EQ(d.size(), 4u) << err;
  const float h0 = d[0]["health"].get<float>();
  EXPECT_FLOAT_EQ(h0, 70.0f);
  EXPECT_EQ(d[1]["action"], "sleep:Bed_Hokenshitsu1");
  const float h1 = d[1]["health"].get<float>(), h2 = d[2]["health"].get<float>();
  // 0.02 every physics step of 0.02 s: one point a second.
  EXPECT_NEAR(h2 - h1, 2.0f, 0.1f);
  EXPECT_GT(h1, h0);
  EXPECT_TRUE(d[3]["action"].is_null());
}

TEST_F(ActionScriptTest, ThePlayerEatsAtAFoodSpotAndTheFoodIsGone) {
  Run("scene quillworld\nframes 10\n");
  game::SystemManager* sm = game::SystemManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  auto* status = sm->m_Character->GetComponent<game::CharacterStatus>();
  ASSERT_NE(status, nullptr);
  auto d = Run(
      "warp -14.5 0.1 -22\n"
      "frames 5\n"
      "hit 8 40\n"
      "dump\n");
  status->Hungry = 50;
  const int mood = status->isMood;  // after the hit's own mood change
  auto eaten = Run(
      "act drink\n"
      "act eat\n"
      "frames 10\n"
      "dump\n");
  d.insert(d.end(), eaten.begin(), eaten.end());
  ASSERT_EQ(d.size(), 2u) << err;
  EXPECT_NE(err.find("act: the player is offered no drink here"), std::string::npos) << err;
  EXPECT_EQ(d[1]["action"], "eatspoon");
  EXPECT_FLOAT_EQ(d[1]["health"].get<float>() - d[0]["health"].get<float>(), 20.0f) << "the food's recovery";
  EXPECT_EQ(status->Hungry, 30) << "eating with a spoon stills hunger by 20";
  EXPECT_EQ(status->isMood, mood + 10) << "and cheers the eater up";
  EXPECT_NE(engine::GameObject::Find("ConvenienceOdenYuge_Spot"), nullptr);
  d = Run("stand\nframes 2\ndump\nact eat\n");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_TRUE(d[0]["action"].is_null());
  EXPECT_EQ(engine::GameObject::Find("ConvenienceOdenYuge_Spot"), nullptr) << "eaten up";
  EXPECT_NE(err.find("act: the player is offered no eat here"), std::string::npos) << err;
}

TEST_F(ActionScriptTest, ActAlonePressesActionAndLiesDownInTheBed) {
  auto d = Run(
      "scene quillworld\nframes 10\n"
      "warp 44.2 0.1 98.5\n"
      "frames 5\n"
      "act\n"
      "frames 5\n"
      "dump\n");
  ASSERT_EQ(d.size(), 1u) << err;
  EXPECT_EQ(d[0]["action"], "sleep:Bed_Hokenshitsu1");
}

TEST_F(ActionScriptTest, ThePlayerSwimsInThePoolAndDivesAndTheHudFlagsAndTrophyFollow) {
  Run("scene quillworld\nframes 10\n");
  game::SystemManager* sm = game::SystemManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  sm->m_Character->name = "PlayerGirl_Swim";  // in her swimsuit
  game::TrophyManager::Instance->trophys.push_back({6, false, false, false});
  auto d = Run(
      "warp 106 0.3 120.5\n"
      "frames 5\n"
      "dump\n"
      "walk 106 140\n"  // up the steps, over the rim and down into the water
      "frames 10\n"
      "dump\n");
  ASSERT_EQ(d.size(), 2u) << err;
  EXPECT_EQ(d[0]["swimming"], false);
  EXPECT_EQ(d[0]["hud"], "Adventure");
  EXPECT_EQ(d[1]["swimming"], true) << err;
  EXPECT_EQ(d[1]["diving"], false);
  EXPECT_EQ(d[1]["hud"], "Swim") << "the swimming buttons";
  EXPECT_EQ(d[1]["place"], "SchoolOut");
  EXPECT_TRUE(game::SystemManager::SwimModeNow);
  EXPECT_TRUE(game::TrophyManager::Instance->MissionCheck(6)) << "the swimming lesson's trophy";
  auto* cc = sm->m_Character->GetComponent<packages::controller::RigidbodyCharacterController>();
  ASSERT_TRUE(cc->TryStartAbility(cc->GetAbility<packages::controller::Dive>()));
  d = Run("frames 5\ndump\n");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["diving"], true);
  EXPECT_EQ(d[0]["hud"], "Dive") << "the diving buttons";
  EXPECT_TRUE(game::SystemManager::DiveModeNow);
  d = Run("warp 97.5 0.3 125\nframes 20\ndump\n");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["swimming"], false) << "out of the water";
  EXPECT_EQ(d[0]["diving"], false);
  EXPECT_EQ(d[0]["hud"], "Adventure") << "back to the walking buttons";
  EXPECT_FALSE(game::SystemManager::SwimModeNow);
  EXPECT_FALSE(game::SystemManager::DiveModeNow);
}

TEST_F(ActionScriptTest, BadActArgumentsFailNamingTheLine) {
  auto d = Run("scene quillworld\nframes 3\nact fly\nstand\n");
  EXPECT_NE(err.find("act: unknown action fly"), std::string::npos) << err;
  EXPECT_NE(err.find("stand: the player is not sitting, lying, acting or carrying"), std::string::npos) << err;
}

}  // namespace
