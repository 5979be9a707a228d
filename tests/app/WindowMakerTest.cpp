// The character maker in the window: the title's Avatar button opens the
// maker's full screen, and with the colour window open its labels are drawn,
// in English and in Japanese.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/window/WindowFrontEnd.h"
#include "characters/CharaMakeManager.h"
#include "core/Localize.h"
#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "tests/support/GameWindow.h"
#include "tests/support/WindowTest.h"

using namespace engine;

namespace {

// Drives the real game from title to maker and back, finding buttons by object name and judging
// labels by the pixels they put on screen. The test clicks, steps the runner until the wanted
// scene is active, then passes the window to ExpectReadableLabels, which looks up each label,
// compares its string and measures its ink. The active scene and the language are global state, so
// each click relies on the steps before it having brought up its screen.
class WindowMakerTest : public window_test::WindowSuite {
 public:
  static void SetUpTestSuite() { StartSuite("quillmere-maker-window-"); }
  static void TearDownTestSuite() { StopSuite(); }
};

// A left click at the centre of a button, through SDL, as the mouse gives it.
void Click(const std::string& name) {
  GameObject* go = GameObject::Find(name);
  // A failed ASSERT returns from this helper only: the failure is recorded, but the test body
  // carries on to its next check.
  ASSERT_NE(go, nullptr) << name;
  Vector2 at;
  ASSERT_TRUE(RectTransformUtility::ScreenCenter(go, at)) << name;
  window_test::Click(at, Screen::height());
}

// Steps up to 300 frames, stopping early on arrival, then always 10 more. The name is compared
// again after those, so a scene that is merely passed through gives false.
bool RunUntilScene(app::Runner& runner, const std::string& scene) {
  for (int i = 0; i < 300 && SceneManager::GetActiveScene().name != scene; ++i) runner.RunFrames(1);
  runner.RunFrames(10);
  return SceneManager::GetActiveScene().name == scene;
}

// Pixels of the label's rectangle that change when its text is taken away.
int Ink(app::WindowFrontEnd& window, Text* label) {
  Rect r;
  // No rectangle counts as no ink, which fails the caller's minimum.
  if (!RectTransformUtility::GetScreenRect(label->rectTransform(), r)) return 0;
  app::Image8 with = window.Capture();
  const std::string text = label->text;
  label->text = "";
  // No frame is run between the two captures, so the game does not step and the difference comes
  // down to the label.
  app::Image8 without = window.Capture();
  label->text = text;
  const int x0 = static_cast<int>(r.xMin()), x1 = static_cast<int>(r.xMax());
  // The rectangle's y counts up from the bottom, image rows down from the top: with height 720, y
  // 600 to 640 becomes rows 80 to 120.
  const int y0 = with.height - static_cast<int>(r.yMax()), y1 = with.height - static_cast<int>(r.yMin());
  return window_test::CountChanged(with, without, x0, y0, x1, y1, 60);
}

// The path starts below CanvasCharaMake; a missing canvas or path gives null, which the caller
// asserts on.
Text* LabelOf(const std::string& path) {
  Transform* t = nullptr;
  for (GameObject* root : {GameObject::Find("CanvasCharaMake")})
    if (root) t = root->transform()->Find(path);
  return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

// The maker's labels with the colour window open, in the current language.
void ExpectReadableLabels(app::WindowFrontEnd& window, const std::vector<std::pair<std::string, std::string>>& want,
                          const std::string& shot) {
  ASSERT_NE(game::CharaMakeManager::Instance.get(), nullptr);
  GameObject* palette = game::CharaMakeManager::Instance->ScrollViewColor.get();
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(palette->activeInHierarchy()) << "the colour window is open";
  if (const char* shots = std::getenv("QM_WINDOW_TEST_SHOTS")) {
    std::string err;
    // The picture is only an aid: err is not checked, so a failed write does not fail the test.
    app::Screenshot::WritePng(window.Capture(), std::string(shots) + "/" + shot, err);
  }
  for (const auto& [path, text] : want) {
    Text* label = LabelOf(path);
    ASSERT_NE(label, nullptr) << path;
    EXPECT_EQ(label->text, text) << path;
    EXPECT_GT(Ink(window, label), 40) << path << " \"" << text << "\" is drawn";
  }
}

TEST_F(WindowMakerTest, AvatarOpensTheMakerWhoseColourWindowReadsInEnglishAndJapanese) {
  window_test::GameWindow game(dir_ + "/maker");
  if (!game.Open()) GTEST_SKIP() << "the X server gives no OpenGL 3.3 core context";
  app::WindowFrontEnd& window = game.window;
  app::Runner& runner = game.runner;
  runner.RunFrames(5);
  Click("AvatarButton");
  ASSERT_TRUE(RunUntilScene(runner, "CharaMake"));
  ASSERT_NE(GameObject::Find("scroll_ClothGirl"), nullptr) << "the maker's own screen, not a bare Start button";
  Click("TabHair");
  runner.RunFrames(30);
  ExpectReadableLabels(window,
                       {{"TabCloth/Text", "Clothing"},
                        {"TabHair/Text", "Hair"},
                        {"ScrollViewColor/Caption", "Colour"},
                        {"scroll_HairGirl/Hair5/PlayMark/Text", "Video"},
                        {"StartButton/Text", "Start"}},
                       "maker-english.png");

  // Back to the title, Japanese, and the maker again.
  Click("TitleButton");
  ASSERT_TRUE(RunUntilScene(runner, "Title"));
  ASSERT_NE(game::Localize::Instance.get(), nullptr);
  // Switched on the title, so the maker is entered with Japanese already set.
  game::Localize::Instance->ChangeLanguage("Japanese");
  Click("AvatarButton");
  ASSERT_TRUE(RunUntilScene(runner, "CharaMake"));
  Click("TabHair");
  runner.RunFrames(30);
  ExpectReadableLabels(window,
                       {{"TabCloth/Text", "服"},
                        {"TabHair/Text", "髪型"},
                        {"ScrollViewColor/Caption", "色"},
                        {"scroll_HairGirl/Hair5/PlayMark/Text", "動画"},
                        {"StartButton/Text", "スタート"}},
                       "maker-japanese.png");
  window.Close();
  Engine::Get().Reset();
}

}  // namespace
