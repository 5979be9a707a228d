// The character maker. So far the maker with its Start button, which leaves for
// the town with the looks; the maker screen itself comes with the maker.
#include "characters/CharaMakeManager.h"
#include "content/CharacterModels.h"
#include "content/Scenes.h"
#include "content/Widgets.h"
#include "engine/Engine.h"
#include "interface/ButtonSetting.h"

namespace content {

namespace w = widgets;

namespace {

void BuildCharaMake() {
  w::ScreenBasics(engine::Color{0.92f, 0.85f, 0.9f, 1});
  AddCharaMakeManager(engine::GameObject::Create("CharaMakeManager"));
  engine::GameObject* canvas = w::Canvas("CanvasCharaMake", 0);
  auto* buttons = canvas->AddComponent<game::ButtonSetting>();
  w::Label(canvas, "Caption", {0.5f, 1}, {600, 60}, {0, -50}, "Avatar", 36);
  engine::Button* start = w::Button(canvas, "StartButton", {1, 0}, {240, 70}, {-140, 60}, "Start");
  start->onClick.AddCall(buttons, "ButtonStartFromCharaMake");
}

}  // namespace

void RegisterCharaMakeScene() { engine::SceneManager::Register("CharaMake", BuildCharaMake); }

}  // namespace content
