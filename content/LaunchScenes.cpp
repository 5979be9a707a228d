// The two scenes between the title and the town: "LoadGameLaunch" gets the
// maker's last saved looks ready, "Launch" loads the town behind its screen.
#include "characters/CharaMakeManager.h"
#include "content/CharacterModels.h"
#include "content/Scenes.h"
#include "content/Widgets.h"
#include "core/LaunchLoad.h"
#include "core/LoadGameLaunch.h"
#include "engine/Engine.h"

namespace content {

using engine::Color;
using engine::GameObject;
namespace w = widgets;

namespace {

const Color kLoadingBackground{0.05f, 0.05f, 0.08f, 1};

void BuildLoadGameLaunch() {
  w::ScreenBasics(kLoadingBackground);
  // The maker without its screen: it loads the girl at its start, the scene's
  // first frame the boy.
  AddCharaMakeManager(GameObject::Create("CharaMakeManager"));
  GameObject::Create("LoadGameLaunch")->AddComponent<game::LoadGameLaunch>();
}

void BuildLaunch() {
  w::ScreenBasics(kLoadingBackground);
  GameObject* canvas = w::Canvas("CanvasLoad", 0);
  const engine::Vector2 middle{0.5f, 0.5f}, lowRight{1, 0};
  GameObject* ui = w::Panel(canvas, "LoadUI", middle, {900, 260}, {0, 0}, Color{0, 0, 0, 0});
  auto* launch = GameObject::Create("LaunchLoad")->AddComponent<game::LaunchLoad>();
  launch->loadUI = ui;
  launch->slider = w::Slider(ui, "Slider", middle, {800, 30}, {0, -40});
  launch->NowLoadText = w::Label(ui, "NowLoadText", middle, {800, 50}, {0, 30}, "Now Loading...", 28);
  launch->VerText = w::Label(canvas, "VerText", lowRight, {260, 40}, {-140, 30}, "", 18);
  GameObject* ja = w::Label(ui, "LocalizeTextJapanese", middle, {800, 40}, {0, -100}, "町へ向かっています", 22)
                       ->gameObject();
  GameObject* en = w::Label(ui, "LocalizeTextEnglish", middle, {800, 40}, {0, -100}, "On the way to town", 22)
                       ->gameObject();
  launch->LocalizeText = {ja, en};
  ui->SetActive(false);
}

}  // namespace

void RegisterLaunchScenes() {
  engine::SceneManager::Register("LoadGameLaunch", BuildLoadGameLaunch);
  engine::SceneManager::Register("Launch", BuildLaunch);
}

}  // namespace content
