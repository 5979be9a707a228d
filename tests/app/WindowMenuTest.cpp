// The settings screen in Japanese and the help pages in the window at
// 1280 x 720: every label has its ink inside its own box.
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
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UI.h"
#include "interface/CanvasHelpManager.h"
#include "tests/support/GameWindow.h"
#include "tests/support/WindowTest.h"

namespace {

// Pixels of a box that stand out from its most common colour: the text's ink.
int Ink(const app::Image8& img, int x0, int y0, int x1, int y1) {
  // Counts colours in coarse bins, four bits a channel, so anti-aliased or slightly shaded
  // background pixels fall together. A pixel (200, 100, 50) gives 12, 6 and 3, packed as 0xC63.
  std::map<int, int> counts;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
      window_test::Rgb p = window_test::Pixel(img, x, y);
      ++counts[(p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16)];
    }
  // An empty box, or one wholly off the image, counts nothing and leaves key 0. On a tie the
  // smallest key wins, since the map runs in ascending order and the test is strict.
  int key = 0, best = -1;
  for (auto [k, n] : counts)
    if (n > best) best = n, key = k;
  // Unpacks the winning bin to its middle: 0xC63 becomes (200, 104, 56), at most 8 off per channel
  // from any pixel in that bin.
  const window_test::Rgb back{(key >> 8) * 16 + 8, ((key >> 4) & 15) * 16 + 8, (key & 15) * 16 + 8};
  return window_test::CountDifferent(img, x0, y0, x1, y1, back, 120);
}

// Every shown label under `root` has ink inside its rectangle and is not a filled box.
int ReadableLabels(const app::Image8& shot, engine::GameObject* root, const char* screen) {
  int read = 0;
  for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(false)) {
    // A label without text has no ink and would fail the check below.
    if (t->text.empty()) continue;
    auto* rt = t->GetComponent<engine::RectTransform>();
    engine::Vector2 c;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns an int.
    EXPECT_TRUE(engine::RectTransformUtility::ScreenCenter(t->gameObject(), c));
    // The size is used as pixels with no canvas scale applied, so the box fits only where one
    // canvas unit is one pixel.
    const engine::Vector2 size = rt->sizeDelta();
    const int x0 = static_cast<int>(c.x - size.x / 2), x1 = static_cast<int>(c.x + size.x / 2);
    // Screen y grows upward and image rows go down, so the top edge gives the smaller row. In a
    // 720 high shot, a centre at y 600 with height 40 gives rows 100 to 140.
    const int y0 = shot.height - static_cast<int>(c.y + size.y / 2), y1 = shot.height - static_cast<int>(c.y - size.y / 2);
    const int ink = Ink(shot, x0, y0, x1, y1);
    EXPECT_GT(ink, 10) << screen << ": " << t->text;
    EXPECT_LT(ink, (x1 - x0) * (y1 - y0) / 3) << screen << ": " << t->text;
    read += ink > 10;
  }
  return read;
}

// A script that does not parse runs none of its lines. The ASSERT leaves only this helper, so the
// calling test goes on to its own checks.
void Play(app::Runner& runner, const std::string& script) {
  std::vector<app::ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(app::ParseScript(script, lines, error)) << error;
  for (const app::ScriptLine& l : lines) app::Commands().at(l.command).run(runner, l);
}

void Keep(const app::Image8& shot, const std::string& name) {
  std::string err;
  if (const char* shots = std::getenv("QM_WINDOW_TEST_SHOTS"))
    app::Screenshot::WritePng(shot, std::string(shots) + "/" + name + ".png", err);
}

TEST(WindowMenuTest, TheJapaneseSettingsAndTheHelpPagesAreReadableAt1280x720) {
  // The last argument 0 keeps a driver that the environment has already chosen.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  window_test::XServer server;
  std::string why;
  if (!server.Ensure(why)) GTEST_SKIP() << "no X server could be started: " << why;
  // The process id keeps test runs going on at the same time out of each other's directory.
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("quillmere-menu-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(dir);
  {
    window_test::GameWindow game(dir);
    if (!game.Open()) GTEST_SKIP() << "the X server gives no OpenGL 3.3 core context";
    app::WindowFrontEnd& window = game.window;
    app::Runner& runner = game.runner;
    Play(runner, "scene quillworld\nframes 20\npress CF2_Setting\nframes 3\npress ButtonSystemSetting\nframes 3\n"
                "press ButtonLanguage\nframes 3\n");
    game::SystemManager* sm = game::SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    // The single press of ButtonLanguage has to end on Japanese. Checked here, a different
    // language order stops the test before the labels are measured in the wrong language.
    ASSERT_EQ(game::Localize::Instance->CurrentLanguage, "Japanese");
    ASSERT_TRUE(sm->m_CanvasSystemSetting->activeSelf());
    app::Image8 settings = window.Capture();
    ASSERT_EQ(settings.width, 1280);
    ASSERT_EQ(settings.height, 720);
    Keep(settings, "settings-japanese");
    // The count keeps a nearly empty canvas from passing, as the checks in the loop say nothing
    // when there are no labels.
    EXPECT_GT(ReadableLabels(settings, sm->m_CanvasSystemSetting.get(), "settings in Japanese"), 30);

    Play(runner, "press BackButton\nframes 3\npress CF2_Setting\nframes 3\npress ButtonHelpMenu\nframes 3\n");
    game::CanvasHelpManager* help = game::CanvasHelpManager::Instance.get();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->Panel->activeInHierarchy());
    // Next is pressed after the shot, so the first pass sees the page as it opened and the second
    // sees the result of one press.
    for (int page = 0; page < 2; ++page) {
      app::Image8 shot = window.Capture();
      Keep(shot, "help-" + std::to_string(page + 1));
      EXPECT_GE(ReadableLabels(shot, help->Panel.get(), "help"), 5) << "page " << page + 1;
      Play(runner, "press ButtonHelpNext\nframes 3\n");
    }
    Play(runner, "press ButtonHelpClose\nframes 3\n");
    EXPECT_FALSE(help->Panel->activeInHierarchy());
    engine::Engine::Get().Reset();
  }
  // With an error code, a failed removal does not throw and so does not fail the test.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
