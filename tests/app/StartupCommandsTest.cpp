// The headless runner starts at the title with the run's managers made, and
// the script plays the title's buttons into the town and back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/Runner.h"
#include "core/LoadGameManager.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/storage/SaveStore.h"
#include "tests/app/ScriptRun.h"

namespace {

using testing_support::RunLines;

// Boots the runner on a temporary data directory, feeds it script lines, then checks the active
// scene, the managers and the text on stderr. The fixture keeps the screen size and texture limit
// from before the boot and puts them back in TearDown, together with the console, navigation
// building and the save store, because these are static engine state that later tests share. Both
// tests hold their runner as a local, so it is destroyed before TearDown runs.
class StartupCommandsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    // The title applies the device settings to the screen; later tests get it back as it was.
    screen = engine::Screen::currentResolution();
    textureLimit = engine::QualitySettings::globalTextureMipmapLimit;
    // The process id in the name keeps two test processes running side by side out of each other's
    // saves.
    dir = (std::filesystem::temp_directory_path() / ("quillmere-startup-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
    engine::Screen::SetResolution(screen.width, screen.height, false);
    engine::QualitySettings::globalTextureMipmapLimit = textureLimit;
    engine::Debug::SetConsole(false);
    engine::SaveStore::UseMemoryDefault();
    // With an error code, a directory that cannot be removed does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }
  std::string dir;
  engine::Resolution screen;
  int textureLimit = 0;
};

TEST_F(StartupCommandsTest, BootsAtTheTitleAndPlaysIntoTheTownAndBack) {
  app::Options opts;
  opts.dt = 1.0f / 30;
  opts.dataDir = dir;
  app::Runner runner(opts);
  runner.Boot();
  engine::Debug::SetConsole(false);
  EXPECT_EQ(Scene(), "Title");
  ASSERT_NE(game::LoadGameManager::Instance.get(), nullptr) << "the managers come before the first scene";

  testing::internal::CaptureStderr();
  RunLines(runner, "frames 2\ntitle_load\n");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("LoadButton is hidden"), std::string::npos)
      << "no save: the Load button is hidden";
  EXPECT_EQ(Scene(), "Title");

  RunLines(runner, "title_new\nwait 3\n");
  EXPECT_EQ(Scene(), "quillworld");
  // Both ways into the town end in the same scene, so the flag tells them apart: false after
  // title_new, true after maker_start below.
  EXPECT_FALSE(game::LoadGameManager::Instance.get()->LoadFlag);
  ASSERT_TRUE(game::SystemManager::Instance);

  RunLines(runner, "menu_title\nwait 2\n");
  EXPECT_EQ(Scene(), "Title");
  EXPECT_FALSE(game::SystemManager::Instance) << "the title destroyed the town manager";

  RunLines(runner, "title_avatar\nwait 1\nmaker_start\nwait 3\n");
  EXPECT_EQ(Scene(), "quillworld");
  EXPECT_TRUE(game::LoadGameManager::Instance.get()->LoadFlag);
}

TEST_F(StartupCommandsTest, ButtonsOfAnotherSceneAreRefused) {
  app::Options opts;
  opts.dataDir = dir;
  app::Runner runner(opts);
  runner.Boot();
  engine::Debug::SetConsole(false);
  testing::internal::CaptureStderr();
  // One capture holds both messages, so the first refusal must not stop the script from reaching
  // the second line.
  RunLines(runner, "maker_start\nmenu_title\n");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("maker_start: needs the scene CharaMake (now Title)"), std::string::npos) << err;
  EXPECT_NE(err.find("menu_title: there is no town"), std::string::npos) << err;
  EXPECT_EQ(Scene(), "Title");
}

}  // namespace
