// The title screen: New game, Load, Avatar, Review and the settings panel with
// the three volumes, the language, memory-save mode and the resolution row.
#include "content/Scenes.h"
#include "content/AdPanels.h"
#include "content/Widgets.h"
#include "core/DestroyManager.h"
#include "core/DontDestroy.h"
#include "core/ResolutionManager.h"
#include "core/SystemSettingManager.h"
#include "core/TitleManager.h"
#include "engine/Engine.h"
#include "interface/ButtonSetting.h"
#include "interface/SliderSetting.h"
#include "interface/TavrinSdk.h"
#include "interface/ToggleSetting.h"
#include "interface/WebLinks.h"

namespace content {

using engine::Color;
using engine::GameObject;
namespace w = widgets;

namespace {

// Builds the panel closed and hands it, with its sliders, to the TitleManager. `buttons` is the
// shared handler on the TitleManager object; the bug report and close buttons use it, while the
// language button needs its own.
void BuildSettingsPanel(GameObject* canvas, game::TitleManager* title, game::ButtonSetting* buttons) {
  const engine::Vector2 middle{0.5f, 0.5f};
  GameObject* panel = w::Panel(canvas, "CanvasSystem", middle, {760, 620}, {0, 0}, Color{0.08f, 0.08f, 0.12f, 0.92f});
  title->CanvasSystem = panel;
  w::Label(panel, "Caption", middle, {700, 50}, {0, 270}, "Settings", 30);

  // Music, effects, voices: each slider drives its mixer channel and volume.
  const char* names[3] = {"SliderBGM", "SliderSE", "SliderVoice"};
  const char* captions[3] = {"Music", "Effects", "Voices"};
  const char* handlers[3] = {"OnSlideBGM", "OnSlideSE", "OnSlideVoice"};
  // Names, captions and handlers are matched by index, in rows at 190, 130 and 70. The sliders
  // enter title->Sliders in the same order: music, effects, voice.
  for (int i = 0; i < 3; ++i) {
    const float y = 190.0f - 60.0f * static_cast<float>(i);
    w::Label(panel, std::string(captions[i]) + "Label", middle, {160, 40}, {-250, y}, captions[i], 22);
    engine::Slider* s = w::Slider(panel, names[i], middle, {420, 28}, {60, y});
    auto* handler = s->gameObject()->AddComponent<game::SliderSetting>();
    s->onValueChanged.AddCall(handler, handlers[i]);
    title->Sliders.emplace_back(s);
  }

  engine::Button* language = w::Button(panel, "LanguageButton", middle, {300, 50}, {-170, 0}, "Language");
  // Its own handler: the language handler writes the new language on the button it sits on.
  auto* languageHandler = language->gameObject()->AddComponent<game::ButtonSetting>();
  language->onClick.AddCall(languageHandler, "ButtonChangeLanguage");

  // No starting state is set here; the toggle is handed to the SystemSettingManager further down.
  engine::Toggle* memory = w::Toggle(panel, "MemorySaveToggle", middle, {170, 0}, "Memory save");
  auto* memoryHandler = memory->gameObject()->AddComponent<game::ToggleSetting>();
  memoryHandler->m_Toggle = memory;
  memory->onValueChanged.AddCall(memoryHandler, "MemorySave");

  // The resolution row; its binder sits outside the panel so the settings apply
  // at the title's first frame, before the panel is ever opened.
  GameObject* binder = GameObject::Create("SystemSetting");
  // Must exist before the table below, which stores the addresses of its four button handles.
  auto* rm = binder->AddComponent<game::ResolutionManager>();
  // Each row pairs a caption with the width passed to SetResolution and with the handle that will
  // hold the button.
  const struct {
    const char* name;
    const char* caption;
    float width;
    engine::Handle<engine::Button>* slot;
  } rows[4] = {{"ButtonLow", "Low", 800, &rm->bLow},
               {"ButtonMiddle", "Middle", 1024, &rm->bMiddle},
               {"ButtonHigh", "High", 1280, &rm->bHigh},
               {"ButtonVhigh", "Very high", 1920, &rm->bVhigh}};
  // The x values are -255, -85, 85 and 255, so four buttons 160 wide stand centred with gaps of
  // 10.
  for (int i = 0; i < 4; ++i) {
    engine::Button* b =
        w::Button(panel, rows[i].name, middle, {160, 50}, {-255.0f + 170.0f * static_cast<float>(i), -90}, rows[i].caption);
    // The width travels as a float argument, so "High" calls SetResolution with 1280.
    b->onClick.AddCall(rm, "SetResolution", rows[i].width);
    *rows[i].slot = b;
  }
  auto* ssm = binder->AddComponent<game::SystemSettingManager>();
  // The toggle lies inside the closed panel, but this handle to it sits on the binder outside.
  ssm->MemorySave = memory;

  engine::Button* bug = w::Button(panel, "BugReportButton", middle, {300, 50}, {0, -165}, "Report a bug");
  // The form's address is read once, while the panel is built, and stored as the call's argument.
  bug->onClick.AddCall(buttons, "ButtonOpenURLBugReport", game::WebLinks::Shipped().bugReportForm);

  engine::Button* close = w::Button(panel, "CloseButton", middle, {220, 56}, {0, -240}, "Close");
  // The same method opens and closes the panel: the title's Settings button passes true, this one
  // false.
  close->onClick.AddCall(buttons, "ButtonShowSystemSettingOnTitle", false);
  // Closed only now that its contents are complete; the handle in title->CanvasSystem still
  // reaches it.
  panel->SetActive(false);
}

// Builds the title from the back forwards: screen basics, the objects that keep themselves, the
// shared button handler, the canvas with its widgets, and then the TitleManager, which needs
// handles to those widgets. The settings and ad panels come last because they take the handler,
// and the settings panel also the TitleManager.
void BuildTitle() {
  w::ScreenBasics(Color{0.55f, 0.72f, 0.9f, 1});

  // The advertising bridge keeps itself for the run; every later title's copy goes.
  GameObject* sdk = GameObject::Create("TavrinSdk");
  sdk->AddComponent<game::DontDestroy>();
  sdk->AddComponent<game::TavrinSdk>();

  // Not among the managers made at start-up: the title supplies it, and it keeps itself.
  GameObject::Create("DestroyManager")->AddComponent<game::DestroyManager>();

  // The handler is added before the canvas, since the buttons below attach their calls to this one
  // component. The TitleManager joins the same object later.
  GameObject* managers = GameObject::Create("TitleManager");
  auto* buttons = managers->AddComponent<game::ButtonSetting>();

  GameObject* canvas = w::Canvas("CanvasTitle", 0);
  const engine::Vector2 middle{0.5f, 0.5f}, low{0.5f, 0}, lowRight{1, 0}, topRight{1, 1};
  w::Label(canvas, "TitleText", middle, {900, 120}, {0, 220}, "Quillmere", 72);

  engine::Button* newGame = w::Button(canvas, "NewGameButton", middle, {320, 70}, {0, 60}, "New Game");
  newGame->onClick.AddCall(buttons, "ButtonStart");
  engine::Button* load = w::Button(canvas, "LoadButton", middle, {320, 70}, {0, -30}, "Load");
  load->onClick.AddCall(buttons, "ButtonLoad1GameOnTitle");
  engine::Button* avatar = w::Button(canvas, "AvatarButton", middle, {320, 70}, {0, -120}, "Avatar");
  avatar->onClick.AddCall(buttons, "ButtonAvator");
  engine::Button* review = w::Button(canvas, "ReviewButton", low, {220, 56}, {-130, 60}, "Review");
  review->onClick.AddCall(buttons, "ButtonReview");
  engine::Button* settings = w::Button(canvas, "SettingButton", low, {220, 56}, {130, 60}, "Settings");
  settings->onClick.AddCall(buttons, "ButtonShowSystemSettingOnTitle", true);
  // Left empty here; the TitleManager receives the handle below.
  engine::Text* ver = w::Label(canvas, "VerText", lowRight, {260, 40}, {-140, 30}, "", 18);

  // Made visible and not hidden here; its handle goes to the TitleManager as Canvas1GB.
  GameObject* lowMemory =
      w::Panel(canvas, "Canvas1GB", topRight, {420, 90}, {-220, -60}, Color{0.1f, 0.1f, 0.1f, 0.85f});
  w::Label(lowMemory, "Text", {0.5f, 0.5f}, {400, 80}, {0, 0}, "Low-memory device", 20);

  // Added once the widgets exist, so the handles can be filled straight away and the settings
  // panel can add its own.
  auto* title = managers->AddComponent<game::TitleManager>();
  title->LoadButton = load->gameObject();
  title->ReviewButton = review->gameObject();
  title->VerText = ver;
  title->Canvas1GB = lowMemory;
  BuildSettingsPanel(canvas, title, buttons);
  BuildTitleAdPanels(canvas, buttons);
}

}  // namespace

// Hands the builder over under the name "Title" without running it; nothing of the screen is made
// by this call.
void RegisterTitleScene() { engine::SceneManager::Register("Title", BuildTitle); }

}  // namespace content
