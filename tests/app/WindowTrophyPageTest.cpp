// The trophy page and the settings screens in the window at 1280 x 720: their
// text inside their rows, light on the page's dark panel.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/window/WindowFrontEnd.h"
#include "core/CanvasTrophyManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UI.h"
#include "packages/touch/TouchControls.h"
#include "tests/support/GameWindow.h"
#include "tests/support/WindowTest.h"


namespace {

// Pixels of a box bright enough to be the page's light text.
int Bright(const app::Image8& img, int x0, int y0, int x1, int y1) {
  // All three channels must pass the limit, so strongly coloured pixels do not count, however
  // bright one channel is. The box is clamped to the image, and one lying wholly outside gives 0.
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
      window_test::Rgb p = window_test::Pixel(img, x, y);
      n += p.r > 170 && p.g > 170 && p.b > 170;
    }
  return n;
}

// Pixels of a box that stand out from its most common colour: the text's ink.
int Ink(const app::Image8& img, int x0, int y0, int x1, int y1) {
  // Finds the background from the box itself, so the check works for light text on dark and for
  // dark text on light. Colours are binned by their upper four bits, which keeps small shade
  // differences together.
  std::map<int, int> counts;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
      window_test::Rgb p = window_test::Pixel(img, x, y);
      ++counts[(p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16)];
    }
  // Starting below zero lets any counted bin win. If nothing was counted the key stays 0.
  int key = 0, best = -1;
  for (auto [k, n] : counts)
    if (n > best) best = n, key = k;
  // The middle of the winning bin stands for the background: bins 2, 3 and 4 give (40, 56, 72).
  const window_test::Rgb back{(key >> 8) * 16 + 8, ((key >> 4) & 15) * 16 + 8, (key & 15) * 16 + 8};
  return window_test::CountDifferent(img, x0, y0, x1, y1, back, 120);
}

// Every shown label under `root` has ink inside its rectangle, and is not a filled box.
void ExpectLabelsReadable(const app::Image8& shot, engine::GameObject* root, const char* screen) {
  // Counts the labels that were measured, whether or not their ink was in range, since failures
  // are already reported one by one.
  int read = 0;
  for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(false)) {
    if (t->text.empty()) continue;
    auto* rt = t->GetComponent<engine::RectTransform>();
    engine::Vector2 c;
    // ASSERT is possible because the function returns void, but it ends only this helper and the
    // calling test carries on.
    ASSERT_TRUE(engine::RectTransformUtility::ScreenCenter(t->gameObject(), c));
    const engine::Vector2 size = rt->sizeDelta();
    const int x0 = static_cast<int>(c.x - size.x / 2), x1 = static_cast<int>(c.x + size.x / 2);
    // The upper edge has the larger screen y and so the smaller row. With height 720, a centre at
    // y 500 and height 60 give rows 190 to 250.
    const int y0 = shot.height - static_cast<int>(c.y + size.y / 2), y1 = shot.height - static_cast<int>(c.y - size.y / 2);
    const int ink = Ink(shot, x0, y0, x1, y1);
    EXPECT_GT(ink, 10) << screen << ": " << t->text;
    // Text covers a small part of its box. A 200 x 30 box has 6000 pixels, so 2000 or more
    // standing out means a fill or a picture and not lettering.
    EXPECT_LT(ink, (x1 - x0) * (y1 - y0) / 3) << screen << ": " << t->text;
    ++read;
  }
  // Guards against a canvas with hardly any labels, for which the loop would report nothing.
  EXPECT_GT(read, 5) << screen;
}

TEST(WindowTrophyPageTest, TheTrophyPageAndTheSettingsScreensAreReadableAt1280x720) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  window_test::XServer server;
  std::string why;
  if (!server.Ensure(why)) GTEST_SKIP() << "no X server could be started: " << why;
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("quillmere-trophy-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(dir);
  {
    // The game lives in this inner block, so it is destroyed before its directory is removed
    // below, while the server outlives it.
    window_test::GameWindow game(dir);
    if (!game.Open()) GTEST_SKIP() << "the X server gives no OpenGL 3.3 core context";
    app::WindowFrontEnd& window = game.window;
    app::Runner& runner = game.runner;
    std::vector<app::ScriptLine> lines;
    std::string error;
    // The frames after the press give the page time to open and lay out its rows before the shot
    // is taken.
    ASSERT_TRUE(app::ParseScript("scene quillworld\nframes 20\npress CF2_ButtonTrophy\nframes 5\n", lines, error));
    for (const app::ScriptLine& l : lines) app::Commands().at(l.command).run(runner, l);
    game::CanvasTrophyManager* page = game::CanvasTrophyManager::Instance.get();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->Panel->activeInHierarchy()) << "the page is open";
    app::Image8 shot = window.Capture();
    // The row boxes further down are worked out with a fixed 720, so a shot of another size would
    // be measured in the wrong places.
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    std::string err;
    if (const char* shots = std::getenv("QM_WINDOW_TEST_SHOTS"))
      app::Screenshot::WritePng(shot, std::string(shots) + "/trophy-page.png", err);

    // Each row's title box, from its place on the screen: text in it, not a filled box.
    int rowsRead = 0;
    for (auto& h : page->MissionNameGetScripts) {
      auto* rt = h->GetComponent<engine::RectTransform>();
      ASSERT_NE(rt, nullptr);
      engine::Vector2 c;
      ASSERT_TRUE(engine::RectTransformUtility::ScreenCenter(h->gameObject(), c));
      const engine::Vector2 size = rt->sizeDelta();
      // Screen y grows upward; the image's rows go down.
      const int x0 = static_cast<int>(c.x - size.x / 2), x1 = static_cast<int>(c.x + size.x / 2);
      // A row centred at screen y 420 with height 40 covers image rows 280 to 320.
      const int y0 = 720 - static_cast<int>(c.y + size.y / 2), y1 = 720 - static_cast<int>(c.y - size.y / 2);
      const int box = (x1 - x0) * (y1 - y0);
      // Uses brightness rather than Ink, because the titles must be light as well as present: dark
      // text on the dark panel gives no lit pixels.
      const int lit = Bright(shot, x0, y0, x1, y1);
      EXPECT_GT(lit, 15) << h->GetComponent<engine::Text>()->text;
      // A 300 x 30 box has 9000 pixels, so 3000 or more lit ones mean a bright fill behind the
      // text.
      EXPECT_LT(lit, box / 3) << h->GetComponent<engine::Text>()->text;
      rowsRead += lit > 15;
    }
    // Ties the rows to the number of trophies. Without it a page with missing rows would pass, as
    // the loop checks only the rows that exist.
    EXPECT_EQ(rowsRead, game::Trophy::kCount);

    // The two settings screens.
    lines.clear();
    // The trophy page is closed first so that it does not cover the menu in the next shot.
    ASSERT_TRUE(app::ParseScript("press CloseButton\nframes 2\npress CF2_Setting\nframes 3\n", lines, error));
    for (const app::ScriptLine& l : lines) app::Commands().at(l.command).run(runner, l);
    game::SystemManager* sm = game::SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    ASSERT_TRUE(sm->m_CanvasGameSetting->activeSelf());
    // A new capture is needed, as the earlier image still shows the trophy page.
    app::Image8 menu = window.Capture();
    if (const char* shots = std::getenv("QM_WINDOW_TEST_SHOTS"))
      app::Screenshot::WritePng(menu, std::string(shots) + "/game-menu.png", err);
    ExpectLabelsReadable(menu, sm->m_CanvasGameSetting.get(), "game menu");
    // The vector is reused, so the steps already run are cleared out and cannot be played again.
    lines.clear();
    ASSERT_TRUE(app::ParseScript("press ButtonSystemSetting\nframes 3\n", lines, error));
    for (const app::ScriptLine& l : lines) app::Commands().at(l.command).run(runner, l);
    // Confirms that the press switched screens before labels are looked up under the new canvas.
    ASSERT_TRUE(sm->m_CanvasSystemSetting->activeSelf());
    app::Image8 system = window.Capture();
    if (const char* shots = std::getenv("QM_WINDOW_TEST_SHOTS"))
      app::Screenshot::WritePng(system, std::string(shots) + "/system-settings.png", err);
    ExpectLabelsReadable(system, sm->m_CanvasSystemSetting.get(), "system settings");
    engine::Engine::Get().Reset();
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
