#include "app/SaveCommands.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Runner.h"
#include "characters/CharacterStatus.h"
#include "core/SaveGameManager.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "places/ItemManager.h"
#include "places/ItemSub.h"

namespace app {

namespace {

using game::CharacterStatus;
using game::SystemManager;

// Characters the dump lists the liking of.
constexpr size_t kDumpLikes = 8;
// Frames a save may take before the command gives up (it takes two).
constexpr int kSaveFrames = 300;

CharacterStatus* PlayerStatus() {
  SystemManager* sm = SystemManager::Instance.get();
  return sm ? sm->m_CharacterStatus.get() : nullptr;
}

// As the HUD's Save button: pause, its sound, the save; then the frames until
// the save is written.
void Save(Runner& r, const ScriptLine& l) {
  game::SaveGameManager* save = game::SaveGameManager::Instance.get();
  if (!save) return ScriptFail(l, "there is no town");
  if (save->isSaving) return ScriptFail(l, "a save is running");
  engine::Time::SetTimeScale(0);
  if (game::SoundManager* sound = game::SoundManager::Instance.get()) sound->PlaySe("se_button_enter");
  save->Save(true);
  for (int i = 0; i < kSaveFrames && !r.quitting(); ++i) {
    save = game::SaveGameManager::Instance.get();
    if (!save || !save->isSaving) break;
    r.RunFrames(1);
  }
  save = game::SaveGameManager::Instance.get();
  if (!save || save->isSaving) return ScriptFail(l, "the save did not finish");
  const bool ok = save->lastSaveCommitted();
  r.Print(JsonLine({{"save", ok ? "committed" : "failed"}}));
  if (!ok) ScriptFail(l, "the save was not written");
}

// Puts an item in the played body's bag: the catalogue's entry of that name,
// else a plain item of that name.
void GiveItem(Runner&, const ScriptLine& l) {
  CharacterStatus* st = PlayerStatus();
  if (!st) return ScriptFail(l, "there is no player body");
  // The rest of the line: item names have spaces ("Pop corn").
  std::string name = l.rest;
  name.erase(0, name.find_first_not_of(" \t"));
  name.erase(name.find_last_not_of(" \t") + 1);
  game::ItemSub* source = game::ItemManager::Instance ? game::ItemManager::Instance->Find(name) : nullptr;
  engine::GameObject* plain = nullptr;
  if (!source) {
    plain = engine::GameObject::Create(name);
    source = plain->AddComponent<game::ItemSub>();
    source->Name = name;
  }
  const bool added = st->AddItem(source);
  if (plain) engine::DestroyImmediate(plain);
  if (!added) ScriptFail(l, "the bag took nothing");
}

// Sets how much character N likes the played character (the record is queued
// for the save as a change of liking is).
void SetLike(Runner&, const ScriptLine& l) {
  long long n = 0, like = 0;
  if (!ParseInt(l.args[0], n) || !ParseInt(l.args[1], like))
    return ScriptFail(l, "needs a character number and a liking");
  if (like < -CharacterStatus::kLikeMax || like > CharacterStatus::kLikeMax)
    return ScriptFail(l, "the liking is -999..999");
  CharacterStatus* player = PlayerStatus();
  if (!player || player->ID < 0) return ScriptFail(l, "there is no numbered player body");
  const size_t who = static_cast<size_t>(player->ID);
  for (CharacterStatus* st : engine::FindObjectsOfType<CharacterStatus>(false)) {
    if (st->ID != n) continue;
    if (who >= st->Likability.size())
      return ScriptFail(l, "the player's number " + std::to_string(player->ID) + " has no liking slot");
    st->Likability[who] = static_cast<int16_t>(like);
    st->QueueSave();
    return;
  }
  ScriptFail(l, "no character number " + l.args[0]);
}

}  // namespace

nlohmann::json SaveDump() {
  // An object even without a player body: the dump line merges it.
  nlohmann::json j = nlohmann::json::object();
  CharacterStatus* player = PlayerStatus();
  if (!player) return j;
  nlohmann::json bag = nlohmann::json::array();
  for (const auto& h : player->items)
    if (const game::ItemSub* it = h.get()) bag.push_back({{"name", it->Name}, {"amount", it->Amount}});
  j["bag"] = bag;
  // The running charms with the game second each one ends at.
  nlohmann::json charms = nlohmann::json::array();
  const std::pair<const char*, int> running[] = {{"RecoverUp", player->TimeCharmRecoverUp},
                                                 {"DamageDown", player->TimeCharmDamageDown},
                                                 {"LikabilityUp", player->TimeCharmLikabilityUp},
                                                 {"Barrier", player->TimeCharmBarrier}};
  for (const auto& [charm, end] : running)
    if (end != 0) charms.push_back({{"charm", charm}, {"ends", end}});
  j["charms"] = charms;
  std::vector<CharacterStatus*> others;
  for (CharacterStatus* st : engine::FindObjectsOfType<CharacterStatus>(false))
    if (st != player && st->ID >= 0) others.push_back(st);
  // The other player bodies first (a full town has many lower numbers), then by number.
  auto partner = [](const CharacterStatus* st) {
    if (const game::SystemManager* sm = game::SystemManager::Instance.get())
      for (const auto& b : sm->ChangeCharacter)
        if (b.get() == st->gameObject()) return true;
    return false;
  };
  std::sort(others.begin(), others.end(), [&](auto* a, auto* b) {
    const bool pa = partner(a), pb = partner(b);
    return pa != pb ? pa : a->ID < b->ID;
  });
  nlohmann::json likes = nlohmann::json::object();
  if (player->ID >= 0 && player->ID < CharacterStatus::kCharacterCount)
    for (size_t i = 0; i < others.size() && i < kDumpLikes; ++i)
      likes[std::to_string(others[i]->ID)] = others[i]->Likability[static_cast<size_t>(player->ID)];
  j["likes"] = likes;
  return j;
}

void RegisterSaveCommands() {
  RegisterCommand("save", {0, 0, Save});
  RegisterCommand("give_item", {1, -1, GiveItem});
  RegisterCommand("set_like", {2, 2, SetLike});
}

}  // namespace app
