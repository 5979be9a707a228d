#include "content/SettingScreens.h"

#include <string>
#include <vector>

#include "content/Widgets.h"
#include "core/Localize.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "interface/ButtonSetting.h"
#include "interface/CanvasGameSettingManager.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using game::SystemManager;

namespace {

engine::Button* MenuButton(GameObject* parent, const std::string& name, const Vector2& size, const Vector2& pos,
                           const std::string& caption, int fontSize, std::function<void()> onClick) {
  engine::Button* b = widgets::Button(parent, name, {0.5f, 1.0f}, size, pos, caption);
  if (auto* label = b->GetComponentInChildren<engine::Text>(true)) {
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 10;
    label->resizeTextMaxSize = fontSize;
  }
  b->onClick.AddListener(std::move(onClick));
  return b;
}

SystemManager* Sm() { return SystemManager::Instance.get(); }

// The warp points of the town, in layout order.
std::vector<GameObject*> WarpPoints() {
  std::vector<GameObject*> out;
  for (GameObject* go : engine::Engine::Get().Objects(true))
    if (go->name == "Points_warp")
      for (engine::Transform* t : go->transform()->children()) out.push_back(t->gameObject());
  return out;
}

void BuildGameMenu(SystemManager* sm) {
  GameObject* canvas = sm->m_CanvasGameSetting.get();
  auto* buttons = canvas->AddComponent<game::ButtonSetting>();
  engine::Handle<game::ButtonSetting> menu(buttons);
  GameObject* panel = widgets::Panel(canvas, "GameSettingPanel", {0.5f, 0.5f}, {1000, 640}, {0, 0}, Color{0, 0, 0, 0.85f});
  widgets::Label(panel, "MenuTitle", {0.5f, 1.0f}, {400, 44}, {-300, -32}, "MENU", 28)->alignment =
      engine::TextAnchor::MiddleCenter;
  struct Entry {
    const char* name;
    const char* caption;
    std::function<void()> click;
  };
  const Entry entries[] = {
      {"ButtonStatus", "Status", [menu] { if (menu) menu->OnClickStatus(); }},
      {"ButtonTrophy", "Trophy", [menu] { if (menu) menu->OnClickTrophy(); }},
      {"ButtonSave", "Save", [menu] { if (menu) menu->ButtonSave1Game(); }},
      {"ButtonSystemSetting", "Settings", [] { if (SystemManager* s = Sm()) s->ShowSystemSetting(); }},
      {"ButtonTitle", "Title", [] { if (SystemManager* s = Sm()) s->Title(); }},
      {"BackButton", "Back", [menu] { if (menu) menu->OnClickBack(); }},
  };
  float y = -100;
  for (const Entry& e : entries) {
    MenuButton(panel, e.name, {240, 56}, {-330, y}, game::Tr(e.caption), 24, e.click);
    y -= 80;
  }
  // A button for each of the two played characters, with its "down" mark.
  auto* marks = canvas->AddComponent<game::CanvasGameSettingManager>();
  for (int c = 0; c < 2; ++c) {
    engine::Button* b = MenuButton(panel, c == 0 ? "ButtonCharaBoy" : "ButtonCharaGirl", {115, 44},
                                   {-392.5f + 125.0f * static_cast<float>(c), -585}, game::Tr(c == 0 ? "男の子" : "女の子"), 20,
                                   [menu, c] { if (menu) menu->OnClickCharaChange(c); });
    engine::Text* down = widgets::Label(b->gameObject(), "MarkDown", {0.5f, 0.5f}, {115, 44}, {0, 0}, game::Tr("ダウン"), 16);
    down->alignment = engine::TextAnchor::MiddleCenter;
    down->color = Color{1, 0.2f, 0.2f, 1};
    down->gameObject()->SetActive(false);
    marks->MarkDown.emplace_back(down->gameObject());
  }
  // The warp list: two columns of the town's warp points.
  widgets::Label(panel, "WarpTitle", {0.5f, 1.0f}, {600, 40}, {150, -32}, game::Tr("場所移動"), 24)->alignment =
      engine::TextAnchor::MiddleCenter;
  const std::vector<GameObject*> points = WarpPoints();
  const int perColumn = static_cast<int>((points.size() + 1) / 2);
  for (size_t i = 0; i < points.size(); ++i) {
    const int column = static_cast<int>(i) / std::max(1, perColumn), row = static_cast<int>(i) % std::max(1, perColumn);
    std::string caption = points[i]->name;
    if (caption.rfind("WarpPoint", 0) == 0) caption = caption.substr(9);
    engine::Handle<engine::Transform> to(points[i]->transform());
    MenuButton(panel, "Button" + points[i]->name, {290, 36}, {column == 0 ? 0.0f : 300.0f, -80.0f - 40.0f * static_cast<float>(row)},
               caption, 18, [to] {
                 SystemManager* s = Sm();
                 if (!s || !to) return;
                 s->Warp(to.get());
                 s->SettingBack();
               });
  }
}

void BuildSystemMenu(SystemManager* sm) {
  GameObject* canvas = sm->m_CanvasSystemSetting.get();
  GameObject* panel =
      widgets::Panel(canvas, "SystemSettingPanel", {0.5f, 0.5f}, {900, 600}, {0, 0}, Color{0, 0, 0, 0.85f});
  widgets::Label(panel, "SystemTitle", {0.5f, 1.0f}, {600, 44}, {0, -32}, "SETTINGS", 28)->alignment =
      engine::TextAnchor::MiddleCenter;
  // The three volumes.
  const char* volumeNames[3] = {"Music", "Effects", "Voice"};
  for (int i = 0; i < 3; ++i) {
    const float y = -110.0f - 70.0f * static_cast<float>(i);
    widgets::Label(panel, std::string("Label") + volumeNames[i], {0.5f, 1.0f}, {200, 40}, {-300, y},
                   game::Tr(volumeNames[i]), 22)
        ->alignment = engine::TextAnchor::MiddleLeft;
    engine::Slider* slider = widgets::Slider(panel, std::string("Slider") + volumeNames[i], {0.5f, 1.0f}, {420, 30}, {60, y});
    slider->onValueChanged.AddListener([i](float v) {
      game::SoundManager* sound = engine::Required(game::SoundManager::Instance, "SoundManager");
      if (!sound) return;
      if (i == 0) sound->SetBgmVolume(v);
      if (i == 1) sound->SetSeVolume(v);
      if (i == 2) sound->SetVoiceVolume(v);
    });
  }
  // The hide options: each switches a group of characters (or the cars) on and off.
  struct Hide {
    const char* word;
    void (SystemManager::*set)(bool);
    engine::Handle<GameObject> SystemManager::*group;
  };
  const Hide hides[] = {{"Boy", &SystemManager::CharaOff_Boys, &SystemManager::CharacterBoys},
                        {"Girl", &SystemManager::CharaOff_Girls, &SystemManager::CharacterGirls},
                        {"Teacher", &SystemManager::CharaOff_Teachers, &SystemManager::CharacterTeachers},
                        {"Shop", &SystemManager::CharaOff_Clerks, &SystemManager::CharacterClerks},
                        {"Police", &SystemManager::CharaOff_Police, &SystemManager::CharacterPolices},
                        {"Car", &SystemManager::CarOff, &SystemManager::CarObjs},
                        {"Enemy", &SystemManager::CharaOff_Enemy, &SystemManager::CharacterEnemy}};
  for (size_t i = 0; i < std::size(hides); ++i) {
    const Hide h = hides[i];
    const float x = -330.0f + 165.0f * static_cast<float>(i % 5), y = -340.0f - 90.0f * static_cast<float>(i / 5);
    widgets::Label(panel, std::string("HideLabel") + h.word, {0.5f, 1.0f}, {150, 30}, {x, y + 28}, game::Tr(h.word), 18)
        ->alignment = engine::TextAnchor::MiddleCenter;
    MenuButton(panel, std::string("ButtonONOFF_") + h.word, {140, 44}, {x, y - 10}, "ON", 20, [h] {
      SystemManager* s = Sm();
      if (!s) return;
      GameObject* g = (s->*h.group).get();
      (s->*h.set)(!(g && g->activeSelf()));
      s->RedrawHideLabels();
    });
  }
  MenuButton(panel, "BackButton", {240, 56}, {0, -540}, game::Tr("Back"), 24,
             [] { if (SystemManager* s = Sm()) s->SettingBack(); });
}

}  // namespace

void BuildSettingScreens(SystemManager* sm) {
  // The groups the hide options switch; the town's characters are put under them.
  const std::pair<engine::Handle<GameObject> SystemManager::*, const char*> groups[] = {
      {&SystemManager::CharacterBoys, "CharacterBoys"},       {&SystemManager::CharacterGirls, "CharacterGirls"},
      {&SystemManager::CharacterTeachers, "CharacterTeachers"}, {&SystemManager::CharacterClerks, "CharacterClerks"},
      {&SystemManager::CharacterPolices, "CharacterPolices"}, {&SystemManager::CharacterEnemy, "CharacterEnemy"},
      {&SystemManager::Chara_MobAll, "Chara_MobAll"}};
  for (const auto& [field, name] : groups)
    if (!(sm->*field)) sm->*field = GameObject::Create(name);
  BuildGameMenu(sm);
  BuildSystemMenu(sm);
}

}  // namespace content
