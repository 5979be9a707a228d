#include "app/PressCommands.h"

#include <vector>

#include "app/Runner.h"
#include "engine/Engine.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "packages/touch/TouchButton.h"

namespace app {

namespace {

bool IsUnder(const engine::GameObject* go, const engine::GameObject* root) {
  for (const engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

}  // namespace

// A tap at the centre of the button NAME (a screen's button, a choice-list
// entry or an on-screen control's), so it reaches the button only when nothing
// lies over it, as a finger's would.
void PressButton(Runner& r, const ScriptLine& l, const std::string& name) {
  engine::Behaviour* found = nullptr;
  bool hidden = false;
  for (engine::GameObject* go : engine::Engine::Get().Objects(true)) {
    if (go->name != name) continue;
    // Buttons, toggles and dropdowns: anything a finger presses.
    if (auto* b = go->GetComponent<engine::Selectable>()) {
      if (go->activeInHierarchy() && b->IsActive() && b->IsInteractable()) {
        found = b;
        break;
      }
      hidden = true;
    } else if (auto* t = go->GetComponent<packages::touch::TouchButton>()) {
      if (t->isActiveAndEnabled()) {
        found = t;
        break;
      }
      hidden = true;
    }
  }
  if (!found) return ScriptFail(l, hidden ? name + " is hidden or cannot be pressed" : "there is no button " + name);
  engine::Vector2 at;
  if (!engine::RectTransformUtility::ScreenCenter(found->gameObject(), at))
    return ScriptFail(l, name + " is not on the screen");
  engine::EventSystem* es = engine::EventSystem::current();
  if (!es) return ScriptFail(l, "this screen takes no touches");
  std::vector<engine::RaycastResult> hits;
  es->RaycastAll(at, hits);
  if (hits.empty() || !IsUnder(hits.front().gameObject.get(), found->gameObject()))
    return ScriptFail(l, name + " is covered" +
                             (hits.empty() ? std::string() : " by " + hits.front().gameObject.get()->name));
  engine::InputFeed::Tap(at);
  // The finger lands in one frame and lifts in the next.
  r.RunFrames(2);
}

void RegisterPressCommands() {
  RegisterCommand("press", {1, 1, [](Runner& r, const ScriptLine& l) { PressButton(r, l, l.args[0]); }});
}

}  // namespace app
