// The game itself in the window, on the runner's shared loop: the title, then
// the town, read back from the framebuffer; and the executable's --screenshot.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/window/WindowFrontEnd.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "stb_image.h"
#include "tests/support/GameWindow.h"
#include "tests/support/WindowTest.h"

using namespace engine;
using window_test::Distance;
using window_test::Pixel;
using window_test::Rgb;
using window_test::ToRgb;

namespace {

using window_test::RunScript;

class WindowGameTest : public window_test::WindowSuite {
 public:
  static void SetUpTestSuite() { StartSuite("quillmere-window-"); }
  static void TearDownTestSuite() { StopSuite(); }
};

// Runs script lines as `--script` would.
TEST_F(WindowGameTest, TitleThenTownWithSkyAndRunningHudClock) {
  window_test::GameWindow game(dir_ + "/play");
  if (!game.Open()) GTEST_SKIP() << "the X server gives no OpenGL 3.3 core context";
  app::WindowFrontEnd& window = game.window;
  app::Runner& runner = game.runner;
  runner.RunFrames(10);
  app::Image8 title = window.Capture();
  ASSERT_EQ(title.width, 1280);
  EXPECT_GT(window_test::DistinctColours(title), 3) << "the title screen is drawn";

  RunScript(runner, "scene quillworld\nframes 30\n");
  ASSERT_EQ(SceneManager::GetActiveScene().name, "quillworld");
  app::Image8 town = window.Capture();
  std::string err;
  if (const char* shots = std::getenv("QM_WINDOW_TEST_SHOTS")) {
    app::Screenshot::WritePng(title, std::string(shots) + "/game-title.png", err);
    app::Screenshot::WritePng(town, std::string(shots) + "/game-town.png", err);
  }
  EXPECT_GT(window_test::DistinctColours(town), 6) << "not a blank frame";
  EXPECT_GT(window.scene().stats().visible, 0);

  // The sky at the top: the town's sky material tint, twice over the clear-sky base.
  const Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(RenderSettings::skybox, nullptr);
  Color tint = RenderSettings::skybox->GetColor("_Tint");
  Color base = app::SceneRenderer::SkyBase();
  Rgb sky = ToRgb({base.r * tint.r * 2, base.g * tint.g * 2, base.b * tint.b * 2});
  int skyPixels = 0, samples = 0;
  for (int x = 0; x < town.width; x += 16, ++samples)
    if (Distance(Pixel(town, x, 3), sky) <= 3) ++skyPixels;
  EXPECT_GT(skyPixels, samples / 4) << "sky colour along the top row";

  // The HUD clock: its text region shows glyphs over what is behind it.
  auto* sm = game::SystemManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  Text* clock = sm->m_CanvasTimeText.get();
  ASSERT_NE(clock, nullptr);
  std::string shown = clock->text;
  EXPECT_NE(shown.find(':'), std::string::npos) << shown;
  Rect r;
  ASSERT_TRUE(RectTransformUtility::GetScreenRect(clock->rectTransform(), r));
  const int x0 = static_cast<int>(r.xMin()), x1 = static_cast<int>(r.xMax());
  const int y0 = town.height - static_cast<int>(r.yMax()), y1 = town.height - static_cast<int>(r.yMin());
  clock->text = "";
  app::Image8 without = window.Capture();
  clock->text = shown;
  const int inked = window_test::CountChanged(town, without, x0, y0, x1, y1, 60);
  EXPECT_GT(inked, 60) << "the clock text \"" << shown << "\" is drawn";

  // And it runs: half a game second before the next minute, a few frames on
  // the real clock show the new minute.
  sm->GameTime = std::floor(sm->GameTime / 60.0f) * 60.0f + 59.5f;
  RunScript(runner, "frames 40\n");  // the HUD line is rebuilt every 30 frames
  EXPECT_NE(clock->text, shown);
  window.Close();
  Engine::Get().Reset();
}

TEST_F(WindowGameTest, NewGameFromTheTitleAndWalkingWithTheKeyboard) {
  window_test::GameWindow game(dir_ + "/newgame");
  if (!game.Open()) GTEST_SKIP() << "the X server gives no OpenGL 3.3 core context";
  app::WindowFrontEnd& window = game.window;
  app::Runner& runner = game.runner;
  runner.RunFrames(5);
  GameObject* newGame = GameObject::Find("NewGameButton");
  ASSERT_NE(newGame, nullptr);
  Vector2 centre;
  ASSERT_TRUE(RectTransformUtility::ScreenCenter(newGame, centre));
  window_test::Click(centre, Screen::height());
  std::string scene = SceneManager::GetActiveScene().name;
  for (int i = 0; i < 240 && scene == "Title"; ++i) {
    runner.RunFrames(1);
    scene = SceneManager::GetActiveScene().name;
  }
  EXPECT_NE(scene, "Title") << "a click on New Game leaves the title";
  // Through the launch scenes to the town.
  for (int i = 0; i < 900 && scene != "quillworld"; ++i) {
    runner.RunFrames(1);
    scene = SceneManager::GetActiveScene().name;
  }
  ASSERT_EQ(scene, "quillworld");
  runner.RunFrames(20);
  auto* sm = game::SystemManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  ASSERT_NE(sm->m_Character.get(), nullptr);
  Vector3 start = sm->m_Character->transform()->position();
  window_test::PushKey(SDL_KEYDOWN, SDLK_w);
  runner.RunFrames(45);
  window_test::PushKey(SDL_KEYUP, SDLK_w);
  runner.RunFrames(2);
  Vector3 end = sm->m_Character->transform()->position();
  float moved = Vector3::Distance(Vector3{start.x, 0, start.z}, Vector3{end.x, 0, end.z});
  EXPECT_GT(moved, 0.5f) << "W walks the player";
  window.Close();
  Engine::Get().Reset();
}

// The window mode's loop without a window: the runner wraps each frame in the
// front end and steps the real clock, waiting out the target frame rate.
class CountingFrontEnd : public app::FrontEnd {
 public:
  bool Open() override { return true; }
  bool BeginFrame() override { return ++begun <= closeAfter; }
  void EndFrame() override {
    ++ended;
    steps.push_back(Time::unscaledDeltaTime());
  }
  bool Close() override { return true; }
  int begun = 0, ended = 0, closeAfter = 1000;
  std::vector<float> steps;
};

TEST(WindowLoop, EachFrameIsWrappedAndStepsTheRealClockAtMostAtTheTargetRate) {
  Engine::Get().Reset();
  Application::SetTargetFrameRate(40);
  CountingFrontEnd fe;
  app::Runner runner(app::Options{});
  runner.SetFrontEnd(&fe);
  runner.RunFrames(4);
  EXPECT_EQ(fe.begun, 4);
  EXPECT_EQ(fe.ended, 4);
  ASSERT_EQ(fe.steps.size(), 4u);
  EXPECT_FLOAT_EQ(fe.steps[0], 1.0f / 40.0f);
  // Never sooner than the cap allows.
  for (size_t i = 1; i < fe.steps.size(); ++i) EXPECT_GE(fe.steps[i], 1.0f / 40.0f - 1e-4f) << i;
  Application::SetTargetFrameRate(-1);
  Engine::Get().Reset();
}

TEST(WindowLoop, ClosingTheWindowEndsTheRun) {
  Engine::Get().Reset();
  Application::SetTargetFrameRate(1000);
  CountingFrontEnd fe;
  fe.closeAfter = 2;
  app::Runner runner(app::Options{});
  runner.SetFrontEnd(&fe);
  runner.RunFrames(10);
  EXPECT_EQ(fe.ended, 2);
  EXPECT_TRUE(runner.quitting());
  Application::SetTargetFrameRate(-1);
  Engine::Get().Reset();
}

TEST_F(WindowGameTest, ExecutableWritesTheLastFrameAsPng) {
  std::string png = dir_ + "/title.png";
  // The child's exit code is the game's, not a leak report on the system's GL driver.
  std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 '") + QM_QUILLMERE_EXE + "' --frames 8 --screenshot '" + png + "' --data-dir '" +
                    dir_ + "/exe' > '" + dir_ + "/exe.log' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(png.c_str(), &w, &h, &n, 3);
  ASSERT_NE(data, nullptr) << png;
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  stbi_image_free(data);
  // A screenshot needs the window.
  std::string headless = std::string("'") + QM_QUILLMERE_EXE + "' --headless --frames 1 --screenshot '" + png +
                         "' > /dev/null 2>&1";
  int rc = std::system(headless.c_str());
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 2);
}

}  // namespace
