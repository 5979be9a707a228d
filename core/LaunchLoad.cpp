/*
 * Start dresses the loading screen and starts a coroutine that loads the town with activation
 * held. The coroutine moves the bar each frame, frees unused assets, waits two frames and then
 * lets the scene in.
 */
#include "core/LaunchLoad.h"

#include <algorithm>

#include "core/Localize.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

void LaunchLoad::Start() {
  if (engine::GameObject* ui = loadUI.get()) ui->SetActive(true);
  // Without a Localize this is false, so the second object is the one shown.
  const bool japanese = Localize::Instance && Localize::Instance->CurrentLanguage == "Japanese";
  for (size_t i = 0; i < LocalizeText.size() && i < 2; ++i)
    if (engine::GameObject* t = LocalizeText[i].get()) t->SetActive(japanese ? i == 0 : i == 1);
  if (engine::Text* t = VerText.get()) t->text = "Ver " + engine::Application::version();
  StartCoroutine(LoadData());
}

engine::Routine LaunchLoad::LoadData() {
  async = engine::SceneManager::LoadSceneAsync(TownScene);
  async->allowSceneActivation = false;
  float shown = 0;
  while (!async->isDone && shown < 1.0f) {
    // The held load stops at 0.9, so dividing by it lets the bar fill: 0.45 shows as 0.5, and 0.9
    // gives 1 and ends the loop.
    shown = std::clamp(async->progress / HeldProgress, 0.0f, 1.0f);
    if (engine::Slider* bar = slider.get()) bar->SetValue(shown);
    co_await engine::NextFrame{};
  }
  if (engine::Text* t = NowLoadText.get()) t->text = "Load Complete";
  engine::Resources::UnloadUnusedAssets();
  // Two frames for the screen to show the finished load before the town replaces it.
  while (true) {
    // z runs 0, 1, 2: the first two passes each wait a frame, the third activates the town.
    if (z > 1) {
      async->allowSceneActivation = true;
      if (engine::Text* t = NowLoadText.get()) t->text = "Please Wait...";
      break;
    }
    ++z;
    co_await engine::NextFrame{};
  }
}

}  // namespace game
