// The character maker in the window: the title's Avatar button opens the
// maker's full screen, and with the colour window open its labels are drawn,
// in English and in Japanese.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/window/WindowFrontEnd.h"
#include "characters/CharaMakeManager.h"
#include "core/Localize.h"
#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "tests/app/WindowTestSupport.h"

using namespace engine;
using window_test::Distance;
using window_test::Pixel;

extern "C" int dlclose(void*) { return 0; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

class WindowMakerTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    server_ = new window_test::XServer();
    if (!server_->Ensure(skip_)) skip_ = "no X server could be started: " + skip_;
    dir_ = (std::filesystem::temp_directory_path() / ("quillmere-maker-window-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir_);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 protected:
  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
  }
  static window_test::XServer* server_;
  static std::string skip_;
  static std::string dir_;
};

window_test::XServer* WindowMakerTest::server_ = nullptr;
std::string WindowMakerTest::skip_;
std::string WindowMakerTest::dir_;

// A left click at the centre of a button, through SDL, as the mouse gives it.
void Click(const std::string& name) {
  GameObject* go = GameObject::Find(name);
  ASSERT_NE(go, nullptr) << name;
  Vector2 at;
  ASSERT_TRUE(RectTransformUtility::ScreenCenter(go, at)) << name;
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(at.x);
    e.button.y = Screen::height() - static_cast<int>(at.y);
    SDL_PushEvent(&e);
  }
}

bool RunUntilScene(app::Runner& runner, const std::string& scene) {
  for (int i = 0; i < 300 && SceneManager::GetActiveScene().name != scene; ++i) runner.RunFrames(1);
  runner.RunFrames(10);
  return SceneManager::GetActiveScene().name == scene;
}

// Pixels of the label's rectangle that change when its text is taken away.
int Ink(app::WindowFrontEnd& window, Text* label) {
  Rect r;
  if (!RectTransformUtility::GetScreenRect(label->rectTransform(), r)) return 0;
  app::Image8 with = window.Capture();
  const std::string text = label->text;
  label->text = "";
  app::Image8 without = window.Capture();
  label->text = text;
  const int x0 = static_cast<int>(r.xMin()), x1 = static_cast<int>(r.xMax());
  const int y0 = with.height - static_cast<int>(r.yMax()), y1 = with.height - static_cast<int>(r.yMin());
  int inked = 0;
  for (int y = std::max(0, y0); y < std::min(with.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(with.width, x1); ++x)
      if (Distance(Pixel(with, x, y), Pixel(without, x, y)) > 60) ++inked;
  return inked;
}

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
  app::Options o;
  o.dataDir = dir_ + "/maker";
  app::WindowSettings ws;
  ws.hidden = true;
  app::WindowFrontEnd window(o, ws);
  app::Runner runner(o);
  runner.SetFrontEnd(&window);
  if (!window.Open()) GTEST_SKIP() << "the X server gives no OpenGL 3.3 core context";
  runner.Boot();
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
