// The race scene in the window at 1280 x 720: the countdown's big number over
// the track, then the standings board while Tab is held, one row per racer,
// each with its place and name.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Runner.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UI.h"
#include "tests/support/GameWindow.h"
#include "tests/support/WindowTest.h"
#include "vehicles/AgentRaceManager.h"
#include "vehicles/RaceDisplays.h"

namespace {

using window_test::Rgb;

// Pixels of the label's rectangle close to `ink`.
int InkOf(const app::Image8& img, const engine::Text* t, const Rgb& ink) {
  engine::Vector2 c;
  // A label without a screen centre counts as no ink, which fails the callers' lower limits.
  if (!engine::RectTransformUtility::ScreenCenter(t->gameObject(), c)) return 0;
  const engine::Vector2 size = t->GetComponent<engine::RectTransform>()->sizeDelta();
  int n = 0;
  // Rows are counted from the top while screen y grows upward, hence the subtraction from the
  // height. The rectangle is not clamped to the image, so the label must lie wholly in view.
  for (int y = img.height - static_cast<int>(c.y + size.y / 2); y < img.height - static_cast<int>(c.y - size.y / 2); ++y)
    for (int x = static_cast<int>(c.x - size.x / 2); x < static_cast<int>(c.x + size.x / 2); ++x)
      n += window_test::Distance(window_test::Pixel(img, x, y), ink) < 40;
  return n;
}

void Save(const app::Image8& img, const std::string& name) {
  std::string err;
  if (const char* dir = std::getenv("QM_WINDOW_TEST_SHOTS")) app::Screenshot::WritePng(img, std::string(dir) + "/" + name, err);
}

class WindowRaceTest : public window_test::WindowSuite {
 public:
  static void SetUpTestSuite() { StartSuite("quillmere-race-"); }
  static void TearDownTestSuite() { StopSuite(); }
};

TEST_F(WindowRaceTest, TheCountdownAndTheStandingsShow) {
  window_test::GameWindow game(dir_);
  if (!game.Open()) GTEST_SKIP() << "the X server gives no OpenGL 3.3 core context";
  // The wait ends inside the countdown while Count0 is still showing. A change to the countdown's
  // timing has to be matched here.
  window_test::RunScript(game.runner, "scene race\nwait 1.4\n");
  auto* race = engine::FindObjectOfType<game::AgentRaceManager>();
  ASSERT_NE(race, nullptr);
  auto* three = engine::GameObject::Find("Count0")->GetComponent<engine::Text>();
  ASSERT_TRUE(three->enabled()) << "the first count shows";
  app::Image8 count = game.window.Capture();
  Save(count, "race-countdown.png");
  EXPECT_GT(InkOf(count, three, {255, 226, 80}), 400) << "the big 3 is drawn";
  // The board must be hidden before Tab is pressed, or finding it active later would prove
  // nothing.
  EXPECT_FALSE(race->wholeProgressBoard->activeSelf());

  // Racing, Tab held: the board with a row per racer, light names on dark rows.
  window_test::RunScript(game.runner, "wait 4\n");
  // No key-up follows until the end of the test, so Tab counts as held while the board is
  // captured. The frames after it let the game take in the event.
  window_test::PushKey(SDL_KEYDOWN, SDLK_TAB);
  window_test::RunScript(game.runner, "frames 3\n");
  ASSERT_TRUE(race->wholeProgressBoard->activeSelf());
  app::Image8 board = game.window.Capture();
  Save(board, "race-standings.png");
  int rows = 0;
  for (const auto& rec : race->agentsRacing) {
    // Checked before the row's labels are reached through the pointer.
    ASSERT_NE(rec.myProgressTab.get(), nullptr);
    const engine::Text* name = rec.myProgressTab->myName.get();
    EXPECT_GT(InkOf(board, name, {255, 255, 255}), 30) << rec.agentsName;
    EXPECT_GT(InkOf(board, rec.myProgressTab->myPos.get(), {255, 255, 255}), 10) << rec.agentsName;
    ++rows;
  }
  // The loop would pass on an empty list of racers, so the number of rows is checked as well.
  EXPECT_EQ(rows, 7);
  // Releasing the key has to hide the board again, which shows that it follows the held key and is
  // not toggled by the press.
  window_test::PushKey(SDL_KEYUP, SDLK_TAB);
  window_test::RunScript(game.runner, "frames 3\n");
  EXPECT_FALSE(race->wholeProgressBoard->activeSelf());
}

}  // namespace
