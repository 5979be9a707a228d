#include "app/StartupCommands.h"

#include "app/Runner.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"

namespace app {

namespace {

// Presses the button object `name` of scene `scene` as a tap would: only an
// active, pressable button reacts. The scene change it starts takes its fade
// time; the script waits for it.
void Press(const ScriptLine& l, const std::string& scene, const std::string& name) {
  const std::string active = engine::SceneManager::GetActiveScene().name;
  if (active != scene) return ScriptFail(l, "needs the scene " + scene + " (now " + active + ")");
  for (engine::GameObject* go : engine::Engine::Get().Objects(true)) {
    if (go->name != name) continue;
    auto* button = go->GetComponent<engine::Button>();
    if (!button) continue;
    if (!button->Click()) ScriptFail(l, name + " is hidden or cannot be pressed");
    return;
  }
  ScriptFail(l, "there is no " + name);
}

}  // namespace

void RegisterStartupCommands() {
  RegisterCommand("title_new", {0, 0, [](Runner&, const ScriptLine& l) { Press(l, "Title", "NewGameButton"); }});
  RegisterCommand("title_load", {0, 0, [](Runner&, const ScriptLine& l) { Press(l, "Title", "LoadButton"); }});
  RegisterCommand("title_avatar", {0, 0, [](Runner&, const ScriptLine& l) { Press(l, "Title", "AvatarButton"); }});
  RegisterCommand("maker_start", {0, 0, [](Runner&, const ScriptLine& l) { Press(l, "CharaMake", "StartButton"); }});
  RegisterCommand("menu_title", {0, 0, [](Runner&, const ScriptLine& l) {
                                   game::SystemManager* sm = game::SystemManager::Instance.get();
                                   if (!sm) return ScriptFail(l, "there is no town");
                                   sm->Title();
                                 }});
}

}  // namespace app
