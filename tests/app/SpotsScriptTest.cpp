// The town's action spots and the shrine's offering box hand their action to
// the player standing in them, and take it back when she leaves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "characters/CharacterStatus.h"
#include "content/Content.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "tests/app/ScriptRun.h"

namespace {

// The spots are tested through the script alone: a dump shows the action taken, and stderr shows
// the one refused. Run keeps both, with err replaced at each call.
class SpotsScriptTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    app::Options opts;
    opts.dt = 1.0f / 30;
    runner = std::make_unique<app::Runner>(opts);
    Run("scene quillworld\nframes 10\n");
    sm = game::SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
  }
  void TearDown() override {
    // The game goes before the engine is torn down, and sm is not valid after this.
    runner.reset();
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  std::vector<nlohmann::json> Run(const std::string& script) {
    std::vector<nlohmann::json> dumps;
    for (auto& j : testing_support::RunJsonLines(*runner, script, &err))
      if (j.contains("scene")) dumps.push_back(std::move(j));
    return dumps;
  }
  std::unique_ptr<app::Runner> runner;
  std::string err;
  game::SystemManager* sm = nullptr;
};

TEST_F(SpotsScriptTest, AnActionSpotOffersItsActionOnlyWhileThePlayerStandsInIt) {
  struct Row {
    const char* at;  // warp target inside the spot
    const char* act;
    const char* shown;  // dump's action while at it
  };
  for (const Row& r : std::vector<Row>{{"43.8 0.1 190", "squat", "squat"},
                                       {"114.5 0.1 -95", "dumbbell", "dumbbell"}}) {
    SCOPED_TRACE(r.act);
    // The dump comes while the action is still running. Standing up afterwards frees the player
    // for the warp away.
    auto d = Run(std::string("warp ") + r.at + "\nframes 5\nact " + r.act + "\nframes 5\ndump\nstand\nframes 5\n");
    ASSERT_EQ(d.size(), 1u) << err;
    EXPECT_EQ(d[0]["action"], r.shown) << err;
    // Away from the spot it is no longer offered.
    err.clear();
    Run("warp 200 0.1 250\nframes 5\nact " + std::string(r.act) + "\n");
    // An act that is not offered is reported on stderr, so this message is the proof that the spot
    // took its action back.
    EXPECT_NE(err.find("offered no " + std::string(r.act)), std::string::npos) << err;
  }
}

TEST_F(SpotsScriptTest, TheOfferingBoxTakesAHundredYenFromAPlayerWhoHasThem) {
  game::CharacterStatus* p = sm->m_CharacterStatus.get();
  ASSERT_NE(p, nullptr);
  struct Row {
    int money, after;
  };
  // 99 is one short and stays, 100 is just enough, and 350 shows that one offering takes a single
  // hundred, not all there is.
  for (const Row& r : std::vector<Row>{{99, 99}, {100, 0}, {350, 250}}) {
    SCOPED_TRACE(r.money);
    // Each row leaves the box first, so that the warp below is a fresh entry made with the new sum
    // already in hand.
    Run("warp 215 5 -240\nframes 5\n");  // outside the box
    p->Money = r.money;
    // A bare act names no action and takes what the place offers.
    auto d = Run("warp 215 0.1 -248\nframes 5\nact\nframes 5\ndump\n");
    ASSERT_EQ(d.size(), 1u) << err;
    EXPECT_EQ(d[0]["money"], r.after);
    EXPECT_EQ(sm->Action_SaisenON, false) << "armed only until the offering";
  }
}

}  // namespace
