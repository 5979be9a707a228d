// The town's sky and light in the window from morning to night: screenshots at
// 08:00 and 21:00, the sky colour along the top and the town's brightness.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/window/WindowFrontEnd.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/render/Render.h"
#include "tests/support/GameWindow.h"
#include "tests/support/WindowTest.h"

using namespace engine;
using window_test::Distance;
using window_test::Pixel;
using window_test::Rgb;
using window_test::ToRgb;


namespace {

using window_test::RunScript;

// The expected background for a sky tint (twice the tint over the clear-sky base).
Rgb SkyFor(const Color& tint) {
  const Color base = app::SceneRenderer::SkyBase();
  return ToRgb({base.r * tint.r * 2, base.g * tint.g * 2, base.b * tint.b * 2});
}

// Mean of the top row, where only sky is seen.
Rgb TopRow(const app::Image8& img) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int x = 0; x < img.width; x += 8, ++n) {
    const Rgb p = Pixel(img, x, 2);
    r += p.r;
    g += p.g;
    b += p.b;
  }
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

// Mean brightness of the lower half of the frame: the lit town.
double LowerHalfBrightness(const app::Image8& img) {
  double sum = 0;
  long n = 0;
  for (int y = img.height / 2; y < img.height; y += 4)
    for (int x = 0; x < img.width; x += 4, ++n) {
      const Rgb p = Pixel(img, x, y);
      sum += (p.r + p.g + p.b) / 3.0;
    }
  return sum / static_cast<double>(n);
}

}  // namespace

TEST(WindowSky, TheSkyAndTheLightDarkenFromMorningToNight) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  window_test::XServer server;
  std::string why;
  if (!server.Ensure(why)) GTEST_SKIP() << "no X server could be started: " << why;
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("quillmere-window-sky-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(dir);

  window_test::GameWindow game(dir + "/play");
  if (!game.Open()) GTEST_SKIP() << "the X server gives no OpenGL 3.3 core context";
  app::WindowFrontEnd& window = game.window;
  app::Runner& runner = game.runner;
  RunScript(runner, "scene quillworld\nframes 20\ntime 08:00\nframes 20\n");
  ASSERT_EQ(SceneManager::GetActiveScene().name, "quillworld");
  auto* sm = game::SystemManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  const app::Image8 morning = window.Capture();
  const Rgb morningSky = TopRow(morning);
  EXPECT_LE(Distance(morningSky, SkyFor(sm->SkyboxColor0700)), 4);

  // Evening: the sky fades to the 19:00 colour while the sun dims.
  RunScript(runner, "time 21:00\n");
  for (int i = 0; i < 40 && Distance(TopRow(window.Capture()), SkyFor(sm->SkyboxColor1900)) > 12; ++i)
    RunScript(runner, "frames 30\n");
  // The night fog comes after the midnight lamps, lit one a frame: on a slow
  // machine the sky has faded in fewer frames than that.
  for (int i = 0; i < 20 && !RenderSettings::fog; ++i) RunScript(runner, "frames 30\n");
  const app::Image8 night = window.Capture();
  if (const char* shots = std::getenv("QM_WINDOW_TEST_SHOTS")) {
    std::string err;
    app::Screenshot::WritePng(morning, std::string(shots) + "/sky-0800.png", err);
    app::Screenshot::WritePng(night, std::string(shots) + "/sky-2100.png", err);
  }
  const Rgb nightSky = TopRow(night);
  EXPECT_LE(Distance(nightSky, SkyFor(sm->SkyboxColor1900)), 12);
  EXPECT_LT(nightSky.r + nightSky.g + nightSky.b, (morningSky.r + morningSky.g + morningSky.b) / 2)
      << "morning " << morningSky.r << "," << morningSky.g << "," << morningSky.b << " night " << nightSky.r << ","
      << nightSky.g << "," << nightSky.b;
  // The town under it is darker too (dimmer sun, black fog beyond 70 m).
  EXPECT_LT(LowerHalfBrightness(night), LowerHalfBrightness(morning) * 0.8);
  EXPECT_TRUE(RenderSettings::fog);
  window.Close();
  Engine::Get().Reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
