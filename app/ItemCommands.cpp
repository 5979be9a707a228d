#include "app/ItemCommands.h"

#include <string>

#include "app/Runner.h"
#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "places/ItemListManager.h"
#include "places/ItemManager.h"
#include "places/ItemSub.h"

namespace app {

namespace {

// Frames the bag menu may take to apply an answer and close (it takes one or two).
constexpr int kCloseFrames = 10;

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  const size_t b = s.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Opens the played body's bag for use and answers with the first entry of that
// name, as a tap on it would; the rest of the line is the item's name.
void UseItem(Runner& r, const ScriptLine& l) {
  const std::string name = Trimmed(l.rest);
  game::SystemManager* sm = game::SystemManager::Instance.get();
  game::CharacterStatus* player = sm ? sm->m_CharacterStatus.get() : nullptr;
  if (!player) return ScriptFail(l, "there is no player body");
  game::ItemListManager* bag = game::ItemListManager::Instance.get();
  if (!bag) return ScriptFail(l, "there is no bag menu");
  if (sm->isWaitingSentaku) return ScriptFail(l, "a choice list is open");
  int index = -1;
  for (size_t i = 0; i < player->items.size() && index < 0; ++i)
    if (const game::ItemSub* it = player->items[i].get(); it && it->Name == name) index = static_cast<int>(i);
  if (index < 0) {
    const bool known = game::ItemManager::Instance && game::ItemManager::Instance->Find(name);
    return ScriptFail(l, known ? "no \"" + name + "\" in the bag" : "no item called \"" + name + "\"");
  }
  bag->ShowCharacterItem(game::ItemListManager::ItemAction::Use);
  if (!bag->IsOpen()) return ScriptFail(l, "the bag did not open");
  sm->ChoiceSentakusi = index + 1;
  for (int i = 0; i < kCloseFrames && !r.quitting(); ++i) {
    r.RunFrames(1);
    bag = game::ItemListManager::Instance.get();
    if (!bag || !bag->IsOpen()) return;
  }
  ScriptFail(l, "the bag did not close");
}

}  // namespace

void RegisterItemCommands() { RegisterCommand("use_item", {1, -1, UseItem}); }

}  // namespace app
