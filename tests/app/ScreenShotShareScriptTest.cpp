// The HUD's Camera button in the town: the screen captured into image.png in
// the data folder (an old one removed first), handed to the share sheet with
// the hashtag of the player's language, and the controls back afterwards,
// also when no picture ever comes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/SystemManager.h"
#include "interface/ScreenShotShare.h"
#include "tests/app/ScriptRun.h"

namespace {

using game::ScreenShotShare;
using testing_support::LogCapture;
using testing_support::RunJsonLines;
using testing_support::RunLines;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Shared {
  std::string text, url, path, content;
};

class ScreenShotShareScriptTest : public testing_support::ScriptRunTest {
 protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    app::Options opts;
    opts.dt = 1.0f / 30;
    opts.dataDir = (dir / "data").string();
    opts.scene = "quillworld";
    runner = std::make_unique<app::Runner>(opts);
    runner->Boot();
    engine::Debug::SetConsole(false);
    RunLines(*runner, "frames 10\n");
    sm = game::SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    ScreenShotShare::ShareSheet = [this](const std::string& text, const std::string& url, const std::string& path) {
      shares.push_back({text, url, path, Read(path)});
    };
  }
  void TearDown() override {
    runner.reset();
    ScriptRunTest::TearDown();
    EXPECT_FALSE(ScreenShotShare::CaptureScreenshot) << "the platform hooks go with the engine";
  }

  // A capture that lands the picture at once.
  void CaptureAtOnce() {
    ScreenShotShare::CaptureScreenshot = [this](const std::string& path) {
      fileAtCapture = std::filesystem::exists(path);
      std::ofstream(path, std::ios::binary) << "picture " << ++captures;
    };
  }
  // A capture whose picture the test writes later.
  void CaptureLater() {
    ScreenShotShare::CaptureScreenshot = [this](const std::string& path) {
      ++captures;
      pending = path;
    };
  }

  nlohmann::json Share() {
    auto lines = RunJsonLines(*runner, "share\n");
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? nlohmann::json() : lines[0];
  }
  bool ControlsShown() const { return sm->m_CanvasUserController->activeSelf(); }
  std::string Image() const { return (dir / "data" / "image.png").string(); }

  std::unique_ptr<app::Runner> runner;
  game::SystemManager* sm = nullptr;
  std::vector<Shared> shares;
  int captures = 0;
  bool fileAtCapture = false;
  std::string pending;
};

TEST_F(ScreenShotShareScriptTest, TheScreenIsSharedFromTheDataFolderWithTheHashtagOfTheLanguage) {
  CaptureAtOnce();
  const struct {
    const char* language;
    const char* text;
  } cases[] = {{"English", " #Quillmere "}, {"Japanese", " #クイルミア "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    shares.clear();
    std::ofstream(Image()) << "an old picture";
    RunLines(*runner, std::string("lang ") + c.language + "\npress CF2_ButtonCamera\n");
    EXPECT_FALSE(ControlsShown()) << "the controls are out of the picture";
    RunLines(*runner, "wait 1\n");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_FALSE(fileAtCapture) << "the old picture was removed before the capture";
    EXPECT_EQ(shares[0].text, c.text);
    EXPECT_EQ(shares[0].url, "");
    EXPECT_EQ(std::filesystem::path(shares[0].path), std::filesystem::path(Image()));
    EXPECT_EQ(shares[0].content, "picture " + std::to_string(captures)) << "the new picture is shared";
    EXPECT_TRUE(ControlsShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    nlohmann::json j = Share();
    EXPECT_TRUE(j["saved"].get<bool>()) << j.dump();
    EXPECT_EQ(j["text"], c.text);
    EXPECT_FALSE(j["sharing"].get<bool>());
  }
  EXPECT_EQ(Share()["shares"], 2);
}

TEST_F(ScreenShotShareScriptTest, WaitsForTheCaptureAndGivesTheControlsBackWhenNoneComes) {
  // The picture lands a few frames after it was asked for.
  CaptureLater();
  RunLines(*runner, "press CF2_ButtonCamera\nwait 0.6\nframes 5\n");
  ASSERT_EQ(captures, 1);
  EXPECT_TRUE(shares.empty()) << "nothing shared before the picture exists";
  EXPECT_TRUE(Share()["sharing"].get<bool>());
  EXPECT_FALSE(ControlsShown());
  std::ofstream(pending, std::ios::binary) << "late picture";
  RunLines(*runner, "frames 2\n");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].content, "late picture");
  EXPECT_TRUE(ControlsShown());

  // A capture that never writes: no share, and the controls come back.
  shares.clear();
  RunLines(*runner, "press CF2_ButtonCamera\nwait 0.6\n");
  EXPECT_FALSE(ControlsShown());
  LogCapture log;
  RunLines(*runner, "frames " + std::to_string(ScreenShotShare::CaptureWaitFrames + 2) + "\n");
  EXPECT_TRUE(shares.empty());
  EXPECT_TRUE(ControlsShown()) << "not stuck without controls";
  EXPECT_TRUE(log.Contains("no screenshot at")) << "the failure is logged";
  EXPECT_FALSE(Share()["saved"].get<bool>());

  // No screen to capture at all (the headless game): the controls come back at once.
  ScreenShotShare::CaptureScreenshot = nullptr;
  RunLines(*runner, "press CF2_ButtonCamera\nwait 0.6\nframes 1\n");
  EXPECT_TRUE(ControlsShown());
  EXPECT_TRUE(shares.empty());
}

}  // namespace
