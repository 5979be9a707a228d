// The back key of the window: Escape and a pad's B close the screen in front
// through its own close button, and only that screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/window/InputBridge.h"
#include "app/window/ScreenClose.h"
#include "content/Content.h"
#include "content/Widgets.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/ui/UI.h"
#include "packages/touch/TouchButton.h"
#include "packages/touch/TouchControls.h"
#include "tests/support/Support.h"

using engine::GameObject;

namespace {

// Builds small screens from widgets, or loads the real scenes, and sends SDL events through
// InputBridge or calls ScreenClose directly. A screen counts as closed when its canvas is
// inactive.
class ScreenCloseTest : public testing_support::EngineTest {
 protected:
  // The title applies the device settings to the screen and the town's frame counter
  // is class-wide: later tests get both back as they were.
  void SetUp() override {
    EngineTest::SetUp();
    // Read after the base set-up and before the test body, so these are the values from before any
    // scene changes them.
    screen_ = engine::Screen::currentResolution();
    textureLimit_ = engine::QualitySettings::globalTextureMipmapLimit;
  }
  void TearDown() override {
    // The settings menu stops time by setting the scale to 0; a test that ends while it is open
    // would otherwise leave later ones frozen.
    engine::Time::SetTimeScale(1);
    EngineTest::TearDown();
    // Repeated here because a failed ASSERT leaves the test body before its own last line turns
    // building on again.
    engine::NavMesh::SetBuildOnSceneLoad(true);
    engine::Screen::SetResolution(screen_.width, screen_.height, false);
    engine::QualitySettings::globalTextureMipmapLimit = textureLimit_;
  }
  engine::Resolution screen_;
  int textureLimit_ = 0;

  // A screen: a canvas of that order whose close (when named) hides it.
  GameObject* Screen(const std::string& name, int order, const char* closeName, const char* otherName = nullptr) {
    // Without closeName the canvas gets no close, and with otherName it still has a button, which
    // makes it a screen that blocks the key. The listener holds the canvas by plain pointer; its
    // button is a child of that canvas.
    GameObject* canvas = content::widgets::Canvas(name, order);
    if (closeName) {
      engine::Button* close = content::widgets::Button(canvas, closeName, {0.5f, 0.5f}, {100, 40}, {0, 0}, "x");
      close->onClick.AddListener([canvas] { canvas->SetActive(false); });
    }
    if (otherName) content::widgets::Button(canvas, otherName, {0.5f, 0.5f}, {100, 40}, {0, 60}, "y");
    return canvas;
  }
  static SDL_Event KeyDown(SDL_Keycode k) {
    // Zeroing the event leaves the repeat count at 0, so it reads as a first press and not as a
    // held key.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.state = SDL_PRESSED;
    return e;
  }
  static SDL_Event Pad(Uint8 button, bool down) {
    SDL_Event e{};
    // Type and state are set together so that a press and a release each look consistent to
    // whichever field the handler reads.
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
  }
};

TEST_F(ScreenCloseTest, TheScreenInFrontClosesAndNothingBehindIt) {
  GameObject* hud = content::widgets::Canvas("CanvasHUD", 0);  // no widget of its own: never "in front"
  GameObject* settings = Screen("CanvasGameSetting", 20, "BackButton");
  GameObject* page = Screen("CanvasTrophy", 25, "CloseButton");
  Step();
  // The trophy page has order 25 and the settings 20, so the first call hides the page, the second
  // the settings, and the third finds nothing and returns false.
  EXPECT_TRUE(app::ScreenClose::CloseFront());
  EXPECT_FALSE(page->activeSelf()) << "the trophy page is in front";
  EXPECT_TRUE(settings->activeSelf());
  EXPECT_TRUE(app::ScreenClose::CloseFront());
  EXPECT_FALSE(settings->activeSelf());
  EXPECT_FALSE(app::ScreenClose::CloseFront()) << "only the HUD is left";
  EXPECT_TRUE(hud->activeSelf());

  // A choice list waiting in front keeps the key: the menu behind stays open.
  settings->SetActive(true);
  GameObject* list = Screen("CanvasCommand", 30, nullptr, "Sentakusi1");
  // The list at order 30 has a button but no close. The search must stop there instead of falling
  // through to the settings at 20, which do have one.
  EXPECT_EQ(app::ScreenClose::Find(), nullptr);
  EXPECT_FALSE(app::ScreenClose::CloseFront());
  EXPECT_TRUE(settings->activeSelf());
  // A button that merely starts with "Back" is not a close.
  list->SetActive(false);
  GameObject* title = Screen("CanvasMenu", 40, "BackToTitle");
  // The settings are still open behind with a valid BackButton, so a null result also shows that
  // the menu at order 40 blocks them.
  EXPECT_EQ(app::ScreenClose::Find(), nullptr);
  EXPECT_TRUE(title->activeSelf());
}

// The same B button has two meanings, chosen at the press: with a closable screen open it closes
// that screen and is used up; otherwise it goes to the Action touch button.
TEST_F(ScreenCloseTest, EscapeAndThePadsBCloseAndBIsActionOtherwise) {
  GameObject* hud = content::widgets::Canvas("CanvasUserController", 10);
  GameObject* action = content::widgets::Panel(hud, "CF2_ButtonAction", {1, 0}, {80, 50}, {-40, 180},
                                               engine::Color::white());
  action->AddComponent<packages::touch::TouchButton>()->controlName = "Action";
  GameObject* settings = Screen("CanvasGameSetting", 20, "Back");
  Step();
  app::InputBridge input;
  input.Handle(KeyDown(SDLK_ESCAPE));
  // No frame is stepped in between: the close happens inside Handle.
  EXPECT_FALSE(settings->activeSelf()) << "Escape closes";

  settings->SetActive(true);
  input.Handle(Pad(SDL_CONTROLLER_BUTTON_B, true));
  EXPECT_FALSE(settings->activeSelf()) << "B closes";
  EXPECT_FALSE(packages::touch::TouchControls::GetButton("Action")) << "and does not press Action";
  // The release and a frame end the first press, so the next one is judged afresh, now with the
  // settings hidden.
  input.Handle(Pad(SDL_CONTROLLER_BUTTON_B, false));
  Step();
  input.Handle(Pad(SDL_CONTROLLER_BUTTON_B, true));
  EXPECT_TRUE(packages::touch::TouchControls::GetButton("Action")) << "with nothing to close B is Action";
  // Button state is read through static calls, so Action is let go before the test ends.
  input.Handle(Pad(SDL_CONTROLLER_BUTTON_B, false));
}

TEST_F(ScreenCloseTest, EscapeClosesTheTitlesSettingsPanel) {
  // Must come before the scene is loaded, since the flag governs building at load; the title needs
  // no navigation here.
  engine::NavMesh::SetBuildOnSceneLoad(false);
  content::RegisterAll();
  engine::SceneManager::LoadSceneNow("Title");
  Step(2);
  GameObject* open = GameObject::Find("SettingButton");
  ASSERT_NE(open, nullptr);
  // Opens the panel through its real button, so the close button looked for next is the one the
  // game makes.
  ASSERT_TRUE(open->GetComponent<engine::Button>()->Click());
  Step();
  GameObject* close = GameObject::Find("CloseButton");
  ASSERT_NE(close, nullptr) << "the settings panel is open";
  app::InputBridge input;
  input.Handle(KeyDown(SDLK_ESCAPE));
  Step();
  EXPECT_EQ(GameObject::Find("CloseButton"), nullptr) << "Escape closed the panel";
  // The title itself must survive: Escape removes only the panel in front of it.
  EXPECT_NE(GameObject::Find("NewGameButton"), nullptr);
  engine::NavMesh::SetBuildOnSceneLoad(true);
}

// Follows the whole path in the real town: the Setting touch button opens the menu and stops time,
// then Escape clicks Back, whose listener calls SettingBack to restore play.
TEST_F(ScreenCloseTest, EscapeLeavesTheTownsSettingsMenuBackToPlay) {
  engine::NavMesh::SetBuildOnSceneLoad(false);
  content::RegisterAll();
  engine::SceneManager::LoadSceneNow("quillworld");
  Step(3, 1.0f / 30);
  game::SystemManager* sm = game::SystemManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  // The menu with its Back button, as the settings screen will have it.
  engine::Button* back = content::widgets::Button(sm->m_CanvasGameSetting.get(), "BackButton", {0.5f, 0.5f},
                                                  {200, 50}, {0, -250}, "Back");
  // Looks the manager up when clicked instead of capturing sm, so the listener holds no pointer of
  // its own.
  back->onClick.AddListener([] { game::SystemManager::Instance->SettingBack(); });
  sm->SousaCanvasActive(false);
  sm->SousaCanvasActive(true);
  ASSERT_TRUE(packages::touch::TouchControls::Tap("Setting"));
  Step(1, 1.0f / 30);
  ASSERT_TRUE(sm->m_CanvasGameSetting->activeSelf());
  // Checked first so that the scale of 1 after Escape proves a change, not a clock that never
  // stopped.
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);
  app::InputBridge input;
  input.Handle(KeyDown(SDLK_ESCAPE));
  // Time stands still at this point, so the key has to work without any game time passing.
  EXPECT_FALSE(sm->m_CanvasGameSetting->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(sm->m_CanvasUserController->activeSelf());
  engine::NavMesh::SetBuildOnSceneLoad(true);
}

}  // namespace
