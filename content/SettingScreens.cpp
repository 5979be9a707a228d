/*
 * Builds the town's game menu, system settings, help pages and back-to-title question in code, and
 * wires their widgets to handler components by method name. BuildSettingScreens runs first and
 * needs the manager's two settings canvases to be set already; it stores the help canvas and any
 * group objects it makes on the same manager. FinishTownMenus comes after the town is built,
 * because it looks up the roster, finds a label by its object name and collects the language
 * widgets made so far. Translated captions pass through Localized, which stores both languages on
 * the widget itself.
 */
#include "content/SettingScreens.h"

#include <string>
#include <vector>

#include "content/Widgets.h"
#include "characters/CharacterStatus.h"
#include "core/Localize.h"
#include "core/LocalizeUI.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "core/SystemSettingManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "interface/ButtonONOFF.h"
#include "interface/ButtonSetting.h"
#include "interface/CanvasBackToTitle.h"
#include "interface/CanvasGameSettingManager.h"
#include "interface/CanvasHelpManager.h"
#include "interface/CanvasInfoManager.h"
#include "interface/CanvasUIRedrawManager.h"
#include "interface/SliderSetting.h"
#include "interface/ToggleSetting.h"
#include "packages/touch/TouchButton.h"
#include "people/StudentManager.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using game::SystemManager;

namespace {

const Vector2 kMiddle{0.5f, 0.5f};

// While the town is being built the localisation manager has not woken yet.
const game::Localize* Loc() {
  // The woken instance is preferred; otherwise the scene is searched, inactive objects included.
  // The result can still be null, so callers check it.
  if (const game::Localize* loc = game::Localize::Instance.get()) return loc;
  return engine::FindObjectOfType<game::Localize>(true);
}

// The interface word `key` in the current language.
std::string Word(const std::string& key) {
  // With no localisation object at all the key itself is returned, so the caller still has
  // something to show. The word is resolved once, at the time of the call.
  const game::Localize* loc = Loc();
  return loc ? loc->FindKey(key) : key;
}

// Both looks of a text widget; `key` is a row of the interface words.
void Localized(engine::Text* text, const std::string& key) {
  // Both languages start as the key, so a key without a row, or a row with one empty column, shows
  // the key rather than a blank.
  std::string english = key, japanese = key;
  if (const game::Localize* loc = Loc())
    for (const game::Localize::Word& w : loc->word)
      if (w.Key == key) {
        if (!w.English.empty()) english = w.English;
        if (!w.Japanese.empty()) japanese = w.Japanese;
        // The first row with this key wins; later duplicates are not looked at.
        break;
      }
  // The component goes on the text's own object, which is how FinishTownMenus can later tell that
  // a caption is already localised and collect it for redrawing.
  auto* ui = text->gameObject()->AddComponent<game::LocalizeUI>();
  ui->uiType = game::LocalizeUI::UiType::Text;
  ui->mText = text;
  ui->strEng = english;
  ui->strJp = japanese;
  // Called last, once the target text and both strings are in place for it to work with.
  ui->ChangeImage();
}

// The label is made with the raw key as its text, then Localized takes over. The text is returned
// so that callers can still set its alignment or colour.
engine::Text* Caption(GameObject* parent, const std::string& name, const Vector2& anchor, const Vector2& size,
                      const Vector2& pos, const std::string& key, int fontSize) {
  engine::Text* t = widgets::Label(parent, name, anchor, size, pos, key, fontSize);
  Localized(t, key);
  return t;
}

// A button calling the handler `method` (with `arg` when given) of its own ButtonSetting.
engine::Button* HandlerButton(GameObject* parent, const std::string& name, const Vector2& anchor, const Vector2& size,
                              const Vector2& pos, const std::string& key, int fontSize, const std::string& method,
                              const engine::MessageArg& arg = {}, bool localized = true) {
  // The button starts out showing `key` as plain text. Callers pass localized = false for signs
  // such as "<", for place names and for labels that are already composed.
  engine::Button* b = widgets::Button(parent, name, anchor, size, pos, key);
  auto* label = b->GetComponentInChildren<engine::Text>(true);
  label->fontSize = fontSize;
  // Best fit lets the text shrink from the asked size down to 10, so a longer translation can
  // still fit the button. The callers here ask for sizes from 18 to 26, which keeps the minimum
  // below the maximum.
  label->resizeTextForBestFit = true;
  label->resizeTextMinSize = 10;
  label->resizeTextMaxSize = fontSize;
  if (localized) Localized(label, key);
  auto* handler = b->gameObject()->AddComponent<game::ButtonSetting>();
  // An empty argument means the method is called without one. A 0 is not empty: "Crowd off" passes
  // the number 0, while the "<" of the student row passes nothing.
  if (std::holds_alternative<std::monostate>(arg))
    b->onClick.AddCall(handler, method);
  else
    b->onClick.AddCall(handler, method, arg);
  return b;
}

// The town's warp points, in layout order.
std::vector<GameObject*> WarpPoints() {
  // Only direct children of objects named "Points_warp" are taken, inactive ones included. If
  // several objects carry that name, their children follow one another in the list.
  std::vector<GameObject*> out;
  for (GameObject* go : engine::Engine::Get().Objects(true))
    if (go->name == "Points_warp")
      for (engine::Transform* t : go->transform()->children()) out.push_back(t->gameObject());
  return out;
}

// An exact comparison with the list kept by ButtonSetting. BuildGameMenu uses it to leave out
// points for which that list has no entry, since the handler's method name is put together from
// the point's name.
bool IsWarpHandler(const std::string& point) {
  for (const char* w : game::ButtonSetting::kWarps)
    if (point == w) return true;
  return false;
}

// Fills the canvas held in m_CanvasGameSetting, which must be set before this runs. The parts are
// the column of entries, the two character buttons below it and the warp list to their right.
void BuildGameMenu(SystemManager* sm) {
  GameObject* canvas = sm->m_CanvasGameSetting.get();
  GameObject* panel = widgets::Panel(canvas, "GameSettingPanel", kMiddle, {1000, 640}, {0, 0}, Color{0, 0, 0, 0.85f});
  widgets::Label(panel, "MenuTitle", {0.5f, 1.0f}, {400, 44}, {-300, -32}, "MENU", 28);
  struct Entry {
    const char* name;
    const char* key;
    const char* method;
  };
  const Entry entries[] = {
      {"ButtonStatus", "Status", "OnClickStatus"},    {"ButtonTrophy", "Trophy", "OnClickTrophy"},
      {"ButtonSave", "Save", "ButtonSave1Game"},      {"ButtonSystemSetting", "Settings", "OnClickSystem"},
      {"ButtonHelpMenu", "Help", "ButtonHelp"},       {"ButtonNextTime", "Next time", "OnClickNextTime"},
      {"ButtonTitle", "Title", "ButtonTitle"},        {"BackButton", "Back", "OnClickBack"},
  };
  // Eight entries at steps of 60 run from -90 down to -510, which leaves room for the character
  // buttons at -585. A ninth entry would land at -570, on top of them.
  float y = -90;
  for (const Entry& e : entries) {
    engine::Button* b = HandlerButton(panel, e.name, {0.5f, 1.0f}, {240, 48}, {-330, y}, e.key, 22, e.method);
    // The help pages take the menu's place; their close button gives the controls back.
    if (std::string(e.method) == "ButtonHelp") {
      // HandlerButton has already added the ButtonHelp call. It is cleared so that the menu closes
      // before the help opens and the help is not asked for twice.
      b->onClick.RemoveAllListeners();
      auto* handler = b->GetComponent<game::ButtonSetting>();
      b->onClick.AddCall(handler, "CloseThisWindow");
      b->onClick.AddCall(handler, "ButtonHelp");
    }
    y -= 60;
  }
  // A button for each of the two played characters, with its "down" mark.
  auto* marks = canvas->AddComponent<game::CanvasGameSettingManager>();
  // The loop number is also the handler's argument: 0 for the boy, 1 for the girl. The x values
  // are -392.5 and -267.5, so buttons 115 wide stand 10 apart.
  for (int c = 0; c < 2; ++c) {
    engine::Button* b = HandlerButton(panel, c == 0 ? "ButtonCharaBoy" : "ButtonCharaGirl", {0.5f, 1.0f}, {115, 44},
                                      {-392.5f + 125.0f * static_cast<float>(c), -585}, c == 0 ? "男の子" : "女の子",
                                      20, "OnClickCharaChange", c);
    // The mark has the button's own size, so it lies across the whole button. It starts hidden,
    // and its index in MarkDown equals the number passed to OnClickCharaChange, so the order of
    // the loop matters.
    engine::Text* down = Caption(b->gameObject(), "MarkDown", kMiddle, {115, 44}, {0, 0}, "ダウン", 16);
    down->color = Color{1, 0.2f, 0.2f, 1};
    down->gameObject()->SetActive(false);
    marks->MarkDown.emplace_back(down->gameObject());
  }
  // The warp list: two columns of the town's warp points.
  Caption(panel, "WarpTitle", {0.5f, 1.0f}, {600, 40}, {150, -32}, "場所移動", 24);
  // Names must start with "WarpPoint", and the nine letters are cut off to get the place. The
  // prefix is tested first, so substr never starts beyond the end of a shorter name.
  std::vector<GameObject*> points;
  for (GameObject* p : WarpPoints())
    if (p->name.rfind("WarpPoint", 0) == 0 && IsWarpHandler(p->name.substr(9))) points.push_back(p);
  // Half the points, rounded up, go in the first column. Seven points give (7 + 1) / 2 = 4 rows,
  // so indices 0 to 3 fill column 0 and 4 to 6 fill column 1. The minimum of 1 keeps the divisor
  // below from being zero.
  const int perColumn = std::max(1, static_cast<int>((points.size() + 1) / 2));
  for (size_t i = 0; i < points.size(); ++i) {
    const int column = static_cast<int>(i) / perColumn, row = static_cast<int>(i) % perColumn;
    const std::string place = points[i]->name.substr(9);
    // The place appears as it stands, without translation, and also completes the method name: a
    // point "WarpPointX" would call "OnClickWarpX".
    HandlerButton(panel, "Button" + points[i]->name, {0.5f, 1.0f}, {290, 36},
                  {column == 0 ? 0.0f : 300.0f, -80.0f - 40.0f * static_cast<float>(row)}, place, 18,
                  "OnClickWarp" + place, {}, false);
  }
}

// One toggle of the options grid: its handler, and how it reads the current value
// when the screen opens.
struct Option {
  const char* name;
  const char* key;
  const char* handler;
  std::function<bool()> current;
};

// Fills the canvas held in m_CanvasSystemSetting, which must be set before this runs. Starting
// values are read from the save, the engine and the town manager while the widgets are made, with
// fallbacks where no save exists yet.
void BuildSystemMenu(SystemManager* sm) {
  GameObject* canvas = sm->m_CanvasSystemSetting.get();
  GameObject* panel = widgets::Panel(canvas, "SystemSettingPanel", kMiddle, {1240, 700}, {0, 0}, Color{0, 0, 0, 0.88f});
  Caption(panel, "SystemTitle", {0.5f, 1.0f}, {600, 44}, {0, -28}, "Settings", 28);
  // Made before the controls, because the steppers and some of the toggles store their handles in
  // the fields of its SystemSettingManager.
  GameObject* binder = GameObject::Create("SystemSettingManager");
  binder->transform()->SetParent(canvas->transform(), false);
  auto* screen = binder->AddComponent<game::SystemSettingManager>();

  // Left column: the three volumes (the first three sliders of the screen), view
  // distance, look speeds, students, language and the way back to the title.
  const char* volumeKeys[3] = {"Music", "Effects", "Voice"};
  // The three arrays run in parallel: index 1 gives the caption "Effects", the object
  // "SliderEffects" and the handler "OnSlideSE". Reordering one means reordering them all.
  const char* volumeHandlers[3] = {"OnSlideBGM", "OnSlideSE", "OnSlideVoice"};
  const char* volumeNames[3] = {"SliderMusic", "SliderEffects", "SliderVoice"};
  // The whole left column is placed by offsets from this x, so changing it moves the column as
  // one.
  const float left = -430;
  for (int i = 0; i < 3; ++i) {
    const float rowY = 260.0f - 50.0f * static_cast<float>(i);
    Caption(panel, std::string("Label") + volumeKeys[i], kMiddle, {130, 36}, {left - 100, rowY}, volumeKeys[i], 20)
        ->alignment = engine::TextAnchor::MiddleLeft;
    engine::Slider* slider = widgets::Slider(panel, volumeNames[i], kMiddle, {240, 26}, {left + 95, rowY});
    auto* handler = slider->gameObject()->AddComponent<game::SliderSetting>();
    slider->onValueChanged.AddCall(handler, volumeHandlers[i]);
  }
  // One row of "<", value and ">". `value` points at the handle that receives the new label, so
  // the handle has to exist before the table and stay in place until the loop is done.
  struct Stepper {
    const char* label;
    const char* minusName;
    const char* minus;
    engine::MessageArg minusArg;
    const char* plusName;
    const char* plus;
    engine::MessageArg plusArg;
    engine::Handle<engine::Text>* value;
  };
  // This handle ends with the function. FinishTownMenus finds the label again by its object name,
  // "Value_ButtonStudentsMinus", so renaming ButtonStudentsMinus would leave the roster without
  // its text.
  engine::Handle<engine::Text> students;  // the roster's, handed over once the roster is made
  const Stepper steppers[] = {
      {"View distance", "ButtonFarNear", "OnClick_FarNear", {}, "ButtonFarAway", "OnClick_FarAway", {}, &screen->farCliptext},
      {"Look speed X", "ButtonLookXMinus", "Button_CameraXSpeedSet", -0.01f, "ButtonLookXPlus", "Button_CameraXSpeedSet",
       0.01f, &screen->CameraSpeedX},
      {"Look speed Y", "ButtonLookYMinus", "Button_CameraYSpeedSet", -0.01f, "ButtonLookYPlus", "Button_CameraYSpeedSet",
       0.01f, &screen->CameraSpeedY},
      {"Students", "ButtonStudentsMinus", "OnClick_StudentsMinus", {}, "ButtonStudentsPlus", "OnClick_StudentsPlus", {},
       &students},
  };
  // The rows lie at 105, 55, 5 and -45, continuing the 50 step of the volume rows above. Each
  // value label is named after its minus button.
  for (size_t i = 0; i < std::size(steppers); ++i) {
    const Stepper& s = steppers[i];
    const float rowY = 105.0f - 50.0f * static_cast<float>(i);
    Caption(panel, std::string("Label_") + s.minusName, kMiddle, {150, 36}, {left - 90, rowY}, s.label, 18)->alignment =
        engine::TextAnchor::MiddleLeft;
    HandlerButton(panel, s.minusName, kMiddle, {44, 36}, {left + 20, rowY}, "<", 26, s.minus, s.minusArg, false);
    *s.value = widgets::Label(panel, std::string("Value_") + s.minusName, kMiddle, {100, 36}, {left + 97, rowY}, "", 18);
    HandlerButton(panel, s.plusName, kMiddle, {44, 36}, {left + 175, rowY}, ">", 26, s.plus, s.plusArg, false);
  }
  // Has to follow the loop, which creates the labels being filled here. Without a save the look
  // speeds show 0.14 and 0.1.
  screen->SetCameraSpeedText(game::SaveGameManager::Instance ? game::SaveGameManager::Instance->CameraSpeedX : 0.14f,
                             game::SaveGameManager::Instance ? game::SaveGameManager::Instance->CameraSpeedY : 0.1f);
  screen->farCliptext->text = game::SystemSettingManager::FloatText(SystemManager::DisplayDistance) + "m";
  HandlerButton(panel, "ButtonLookReset", kMiddle, {200, 40}, {left - 60, -105}, "Reset look", 18, "Button_CameraSpeedReset");
  // English is assumed when there is no localisation object. The button's caption comes from
  // LanguageLabel rather than from the interface words, so it is left unlocalised.
  const std::string language = Loc() ? Loc()->CurrentLanguage : "English";
  HandlerButton(panel, "ButtonLanguage", kMiddle, {200, 40}, {left + 150, -105},
                game::ButtonSetting::LanguageLabel(language), 18, "ButtonChangeLanguage", {}, false);
  HandlerButton(panel, "ButtonBackToTitle", kMiddle, {200, 40}, {left - 60, -155}, "Title", 18,
                "ButtonBackToTitleOnSystenSetting");
  HandlerButton(panel, "ButtonCrowdOff", kMiddle, {200, 40}, {left + 150, -155}, "Crowd off", 18, "OnClick_CharaOFF", 0);

  // Right: the option toggles, two columns.
  game::SaveGameManager* save = game::SaveGameManager::Instance.get();
  // Makes a reader for one bool of the save, chosen by member pointer. The reader outlives this
  // function inside ToggleSetting, so it holds a handle and checks it at each call, giving the
  // fallback when the save is absent.
  auto saved = [save](bool game::SaveGameManager::*field, bool fallback) {
    return [save = engine::Handle<game::SaveGameManager>(save), field, fallback] {
      return save ? save.get()->*field : fallback;
    };
  };
  // Captured by value in the readers below for the same reason: they are kept by the toggles and
  // may be called after this function has returned.
  engine::Handle<SystemManager> town(sm);
  // The order of the rows decides the place in the grid. A nullptr reader marks an option whose
  // present state cannot be asked for.
  const Option options[] = {
      {"ToggleSlow", "Slow device", "OnToggleSlow", [] { return engine::Engine::Get().maximumDeltaTime > 0.1f; }},
      {"ToggleEventNotice", "Event notices", "OnToggleEventNotice", saved(&game::SaveGameManager::EventNotice, true)},
      {"ToggleShadow", "Shadows", "OnToggleShadow",
       [town] { return town && town->m_light && town->m_light->shadows != engine::LightShadows::None; }},
      {"ToggleFPS30", "30 FPS", "OnToggleFPS30", [] { return engine::Application::targetFrameRate() == 30; }},
      {"ToggleAnimator", "Animation", "OnToggleDebug_AnimatorOFF", nullptr},
      {"ToggleFPSVisible", "Show FPS", "OnToggleFPS_Visible",
       [] {
         // Counts as on only when the info canvas exists, has an FPS object and that object is
         // itself active.
         const game::CanvasInfoManager* info = game::CanvasInfoManager::Instance.get();
         return info && info->FPS && info->FPS->activeSelf();
       }},
      {"ToggleAutoDistance", "Auto distance", "OnToggleAutoDistance_Visible", [town] { return town && town->AutoDistance; }},
      {"ToggleLookJoyStick", "Look stick", "OnToggleViewJoyStickON", [town] { return town && town->CF2_LookJoyStickON; }},
      {"ToggleFriendlyFire", "Friendly fire", "OnToggleFriendlyFireON", saved(&game::SaveGameManager::FriendlyFire, true)},
      {"ToggleSkipAI", "Skip unseen people", "OnToggleSkipAION", saved(&game::SaveGameManager::SkipAI, true)},
      {"ToggleNightFog", "Night fog", "OnToggleNightFog", nullptr},
      {"TogglePlayCharacterAI", "Partner AI", "OnTogglePlayCharacterAION", [town] { return town && town->ChangeCharaAION; }},
      {"ToggleHairPhysics", "Hair physics", "OnToggleHairPhysics", nullptr},
      {"ToggleCarInsult", "Car insults", "ViolentLanguageAtCar", saved(&game::SaveGameManager::CarInsult, true)},
      {"ToggleWeaponColor", "Weapon colours", "WeaponColorChange", saved(&game::SaveGameManager::WeaponColorChange, true)},
      {"ToggleZZZ", "Sleep marks", "ZZZVisible", saved(&game::SaveGameManager::ZZZVisible, true)},
  };
  // Even indices go left, odd ones right, and each pair shares a row. Index 5 gives x = 20 + 320 =
  // 340 and y = 250 - 2 * 50 = 150. The sixteen options fill eight rows, the last at -100.
  for (size_t i = 0; i < std::size(options); ++i) {
    const Option& o = options[i];
    const float x = 20.0f + 320.0f * static_cast<float>(i % 2), rowY = 250.0f - 50.0f * static_cast<float>(i / 2);
    engine::Toggle* toggle = widgets::Toggle(panel, o.name, kMiddle, {x, rowY}, o.key);
    if (auto* label = toggle->GetComponentInChildren<engine::Text>(true)) {
      label->fontSize = 18;
      label->alignment = engine::TextAnchor::MiddleLeft;
      Localized(label, o.key);
    }
    // Options the game keeps no state of start on, as the game does.
    toggle->SetIsOnWithoutNotify(o.current ? o.current() : std::string(o.name) != "ToggleNightFog");
    // The starting value was set without notifying, and the handler is attached only after it, so
    // building the screen does not set off the options' effects.
    auto* handler = toggle->gameObject()->AddComponent<game::ToggleSetting>();
    handler->m_Toggle = toggle;
    // Empty for Animation, Night fog and Hair physics, so it has to be tested before it is called.
    handler->m_Current = o.current;
    toggle->onValueChanged.AddCall(handler, o.handler);
    // The screen's manager keeps handles to five of the toggles, matched by the names in the table
    // above. A name changed there but not here would leave its handle empty without any error.
    if (std::string(o.name) == "ToggleLookJoyStick") screen->LookJoyStickToggle = toggle;
    if (std::string(o.name) == "ToggleFriendlyFire") screen->FriendlyFireToggle = toggle;
    if (std::string(o.name) == "ToggleEventNotice") screen->EventNoticeToggle = toggle;
    if (std::string(o.name) == "ToggleWeaponColor") screen->WeaponColorChangeToggle = toggle;
    if (std::string(o.name) == "ToggleSkipAI") screen->SkipAIToggle = toggle;
  }

  // Bottom: the ON/OFF switches of the groups; the label carries the group's name.
  struct Switch {
    // `word` ends the button's object name, while `key` is looked up in the interface words for
    // its label.
    const char* word;
    const char* key;
    const char* handler;
  };
  const Switch switches[] = {{"Boy", "Boy", "OnClick_CharaBoysOFF"},         {"Girl", "Girl", "OnClick_CharaGirlsOFF"},
                             {"Teacher", "Teacher", "OnClick_CharaTeacherOFF"}, {"Shop", "Shop", "OnClick_CharaClerkOFF"},
                             {"Police", "Police", "OnClick_CharaPoliceOFF"},    {"Car", "Car", "OnClick_CarOFF"},
                             {"Enemy", "Enemy", "CharaEnemyOFF"}};
  for (size_t i = 0; i < std::size(switches); ++i) {
    const Switch& s = switches[i];
    // Seven switches at steps of 170 run from -510 to 510, centred on the panel. At 160 wide they
    // stand 10 apart.
    const float x = -510.0f + 170.0f * static_cast<float>(i);
    // The enemy switch is the only one whose handler is called without an argument; the other six
    // receive 0.
    const bool isEnemy = std::string(s.handler) == "CharaEnemyOFF";
    // The label joins a translated word with ": ON", so it matches no single row of the words and
    // gets no LocalizeUI.
    engine::Button* b = HandlerButton(panel, std::string("ButtonONOFF_") + s.word, kMiddle, {160, 44}, {x, -230},
                                      Word(s.key) + ": ON", 18, s.handler, isEnemy ? engine::MessageArg{} : 0, false);
    // ButtonONOFF sits on the label's object, not on the button's, so code looking for it must
    // search the children.
    b->GetComponentInChildren<engine::Text>(true)->gameObject()->AddComponent<game::ButtonONOFF>();
  }
  HandlerButton(panel, "BackButton", kMiddle, {240, 50}, {0, -300}, "Back", 22, "OnClickBack");
}

// The help pages: each a panel of text; the arrows page through them.
void BuildHelp(SystemManager* sm) {
  // Unlike the two settings canvases, this one is made here and then handed to the manager.
  GameObject* canvas = widgets::Canvas("CanvasHelp", 26);
  sm->m_CanvasHelp = canvas;
  GameObject* panel = widgets::Panel(canvas, "HelpPanel", kMiddle, {900, 560}, {0, 0}, Color{0.05f, 0.05f, 0.08f, 0.96f});
  auto* help = canvas->AddComponent<game::CanvasHelpManager>();
  // The manager gets the whole canvas as its panel, not the inner HelpPanel.
  help->Panel = canvas;
  Caption(panel, "HelpTitle", {0.5f, 1.0f}, {600, 44}, {0, -30}, "Help", 28);
  // Each key serves as both the object name and the word to look up. The pages lie on the same
  // spot, and their order here is their order in Pages.
  const char* pages[] = {"HelpPage1", "HelpPage2", "HelpPage3", "HelpPage4"};
  for (const char* key : pages) {
    engine::Text* t = Caption(panel, key, kMiddle, {820, 360}, {0, 10}, key, 22);
    t->alignment = engine::TextAnchor::UpperLeft;
    help->Pages.emplace_back(t->gameObject());
  }
  // The page number starts at "1" and the total is left empty; both labels are handed to the help
  // manager.
  help->PageText = widgets::Label(panel, "PageText", {0.5f, 0}, {60, 40}, {-30, 95}, "1", 22);
  help->PageMax = widgets::Label(panel, "PageMax", {0.5f, 0}, {80, 40}, {35, 95}, "", 22);
  HandlerButton(panel, "ButtonHelpPrev", {0.5f, 0}, {80, 44}, {-160, 95}, "<", 24, "Help_PrevPage", {}, false);
  HandlerButton(panel, "ButtonHelpNext", {0.5f, 0}, {80, 44}, {160, 95}, ">", 24, "Help_NextPage", {}, false);
  HandlerButton(panel, "ButtonHelpClose", {0.5f, 0}, {200, 48}, {0, 40}, "Close", 22, "CloseThisWindow_AndShowTPC");
}

// Stands apart from the other screens: its canvas is not stored on the SystemManager. "Yes" calls
// the same ButtonTitle handler as the Title entry of the game menu, and CanvasBackToTitle is added
// once the question and both buttons exist.
void BuildBackToTitle() {
  GameObject* canvas = widgets::Canvas("CanvasBackToTitle", 45);
  widgets::Panel(canvas, "Back", kMiddle, {600, 240}, {0, 0}, Color{0, 0, 0, 0.9f});
  Caption(canvas, "Question", kMiddle, {560, 80}, {0, 50}, "Back to the title?", 24);
  HandlerButton(canvas, "ButtonTitleYes", kMiddle, {200, 56}, {-120, -50}, "Yes", 22, "ButtonTitle");
  HandlerButton(canvas, "ButtonTitleNo", kMiddle, {200, 56}, {120, -50}, "No", 22, "CloseThisWindow");
  canvas->AddComponent<game::CanvasBackToTitle>();
}

}  // namespace

// Needs both settings canvases on the manager, since the builders fill them without making them.
void BuildSettingScreens(SystemManager* sm) {
  // The groups the hide options switch; the town's characters are put under them.
  const std::pair<engine::Handle<GameObject> SystemManager::*, const char*> groups[] = {
      {&SystemManager::CharacterBoys, "CharacterBoys"},       {&SystemManager::CharacterGirls, "CharacterGirls"},
      {&SystemManager::CharacterTeachers, "CharacterTeachers"}, {&SystemManager::CharacterClerks, "CharacterClerks"},
      {&SystemManager::CharacterPolices, "CharacterPolices"}, {&SystemManager::CharacterEnemy, "CharacterEnemy"},
      {&SystemManager::Chara_MobAll, "Chara_MobAll"}};
  // A group that is already set is kept, so only the empty fields get a new object.
  for (const auto& [field, name] : groups)
    if (!(sm->*field)) sm->*field = GameObject::Create(name);
  BuildGameMenu(sm);
  BuildSystemMenu(sm);
  BuildHelp(sm);
  BuildBackToTitle();
}

// Call it after BuildSettingScreens, which makes the groups and the student label used here.
// Without a roster the people and the label are skipped, but the captions and the redraw manager
// are still dealt with. An on-screen caption's present text serves as its key, and captions that
// already have a LocalizeUI are left alone.
void FinishTownMenus(SystemManager* sm) {
  // The ON/OFF switches show and hide these groups: the roster's people go under them.
  // The roster has not started yet: it is found rather than reached.
  if (auto* roster = engine::FindObjectOfType<game::StudentManager>(true)) {
    // Moves only bodies without a parent, so someone already placed under another object stays
    // there and a second pass changes nothing. Empty handles are skipped, and a missing group
    // leaves its people where they are.
    auto put = [](const game::StudentManager::Bodies& bodies, GameObject* group) {
      if (!group) return;
      for (const auto& h : bodies)
        if (GameObject* body = h.get(); body && !body->transform()->parent())
          body->transform()->SetParent(group->transform(), true);
    };
    // Goes through the six class lists one student at a time, because boys and girls share a list
    // but need different groups.
    for (const game::StudentManager::Bodies* cls : {&roster->Students1_1, &roster->Students1_2, &roster->Students2_1,
                                                    &roster->Students2_2, &roster->Students3_1, &roster->Students3_2})
      for (const auto& h : *cls)
        if (GameObject* body = h.get()) {
          // Only Sex 1 goes to the girls' group; any other value, or a body without a
          // CharacterStatus, goes to the boys'.
          const auto* st = body->GetComponent<game::CharacterStatus>();
          put({h}, (st && st->Sex == 1 ? sm->CharacterGirls : sm->CharacterBoys).get());
        }
    // The teachers are single fields, gathered here into one list; posts that are not filled are
    // passed over.
    put({roster->Teacher_Kokugo, roster->Teacher_Rika, roster->Teacher_Sugaku, roster->Teacher_Ongaku,
         roster->Teacher_Kateika, roster->Teacher_PC, roster->Teacher_TaiikuMan1, roster->Teacher_TaiikuMan2,
         roster->Teacher_TaiikuWoMan1, roster->Teacher_Kyoto, roster->Teacher_Eigo, roster->Teacher_Kokugo2},
        sm->CharacterTeachers.get());
    put(roster->Clerks, sm->CharacterClerks.get());
    // The student count shows beside its buttons.
    if (GameObject* screen = sm->m_CanvasSystemSetting.get())
      for (auto* t : screen->GetComponentsInChildren<engine::Text>(true))
        if (t->gameObject()->name == "Value_ButtonStudentsMinus") roster->textNumberOfStudents = t;
    put(roster->Polices, sm->CharacterPolices.get());
  }

  // The on-screen buttons' captions follow the language too.
  if (GameObject* controls = sm->m_CanvasUserController.get())
    for (auto* button : controls->GetComponentsInChildren<packages::touch::TouchButton>(true))
      if (auto* caption = button->GetComponentInChildren<engine::Text>(true))
        if (!caption->GetComponent<game::LocalizeUI>()) Localized(caption, caption->text);
  // Comes last so that the scan also finds the LocalizeUI components just added to the captions.
  // Inactive objects are included, which brings in closed menus; widgets made after this point are
  // not in the list.
  GameObject* redraw = GameObject::Create("CanvasUIRedrawManager");
  auto* manager = redraw->AddComponent<game::CanvasUIRedrawManager>();
  for (GameObject* go : engine::Engine::Get().Objects(true))
    if (auto* ui = go->GetComponent<game::LocalizeUI>()) manager->LocalizeUIs.emplace_back(ui);
}

}  // namespace content
