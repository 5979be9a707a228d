/*
 * Puts the nine command buttons of the talk menu on a given canvas and creates the choice manager
 * beside it. A press passes the command's number to the button's own ButtonSentakuSi.
 */
#include "content/TalkMenu.h"

#include <string>

#include "content/Widgets.h"
#include "core/Localize.h"
#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "interface/AdsManager.h"
#include "people/ButtonSentakuSi.h"
#include "people/SentakuManager.h"
#include "people/TalkManager.h"

namespace content {

void BuildTalkMenu(engine::GameObject* canvas) {
  using game::TalkManager;
  auto* talk = canvas->AddComponent<TalkManager>();
  widgets::Panel(canvas, "TalkBack", {0.5f, 0.5f}, {780, 300}, {0, 0}, engine::Color{0, 0, 0, 0.5f});
  // Three rows of three; a press stores the command's number for the talk menu.
  for (int n = 1; n <= 9; ++n) {
    // Counting from 0 gives column and row: n = 6 becomes 5, so column 2 and row 1, at x = 250 and
    // y = 0.
    const float x = -250.0f + 250.0f * static_cast<float>((n - 1) % 3);
    const float y = 90.0f - 90.0f * static_cast<float>((n - 1) / 3);
    const std::string name = TalkManager::CommandName(n);
    engine::Button* button =
        widgets::Button(canvas, name, {0.5f, 0.5f}, {230, 70}, {x, y}, game::Tr("Talk" + name));
    auto* press = button->gameObject()->AddComponent<game::ButtonSentakuSi>();
    // The handle is tested at each press, so a component that is gone is simply skipped.
    button->onClick.AddListener([press = engine::Handle<game::ButtonSentakuSi>(press), n] {
      if (press) press->OnSentakuPress(n);
    });
    if (n == 9) {
      talk->OtherButton = button->gameObject();
      talk->OtherText = button->gameObject()->GetComponentInChildren<engine::Text>(true);
    }
  }
  auto* choice = engine::GameObject::Create("SentakuManager")->AddComponent<game::SentakuManager>();
  // Starts switched off; nothing here enables it.
  choice->SetEnabled(false);
  // Routes the reward request to the ads manager, looked up at call time; without one nothing is
  // played.
  game::SentakuManager::PlayMovieReward = [](float tscale) {
    if (auto* ads = engine::Required(game::AdsManager::Instance, "AdsManager")) ads->PlayMovieReward(tscale);
  };
}

}  // namespace content
