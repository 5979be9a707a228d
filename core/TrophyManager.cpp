/*
 * Keeps the trophies: their names, the checked list file, and the clearing, rewarding and saving
 * of them during play. TrophyList turns JSON into trophies and accepts a file only when it has no
 * error at all, while Fallback offers a plain list instead. TrophyManager works on its own list,
 * trophys: MissionClear sets the flag, calls TrophyReward and then Save. Names link the parts,
 * since the same string identifies a trophy in the file, in the word table and on the banner.
 */
#include "core/TrophyManager.h"

#include <array>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "characters/CharacterStatus.h"
#include "core/CanvasTrophyManager.h"
#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Resources.h"

namespace game {

namespace {

// Indexed by the number of Trophy::ID, so the order must match the enum exactly. A new trophy
// needs its enum value, a larger kCount and a name at the same position; with too few names the
// array ends in empty strings and still compiles.
constexpr std::array<std::string_view, Trophy::kCount + 1> kNames = {
    "None",
    "Jugyou_Kateika_Ankou",
    "Jugyou_Kokugo",
    "Jugyou_PC",
    "Jugyou_Taiiku_Marathon",
    "Jugyou_Taiiku_Ballet",
    "Jugyou_Taiiku_Swim",
    "Event_Ga",
    "Event_Gaikotu",
    "Event_Yakuza",
    "Yuenchi_CoffeeCup",
    "Yuenchi_FreeFall",
    "Yuenchi_Kanransya",
    "Yuenchi_JetCoaster",
    "Yuenchi_SwanBoat",
    "Yuenchi_Teddy",
    "Sushiya_Eat",
    "Car230kmh",
    "SitMySeat",
    "Event_Ankou",
    "CarSchoolRoof",
    "GoumonSankakuMokuba",
    "GoumonKousoku",
    "GoumonHarituke",
    "GoumonDenkiIsu",
    "Event_UFO",
    "Event_Zou",
    "Jugyou_Eigo",
    "LikeMinus500",
    "LikeMinus100",
    "LikePlus100",
    "LikePlus200",
    "LikePlus300",
    "LikePlus400",
    "LikePlus500",
    "Event_LostPerson",
    "Kill_100over",
    "Event_Momogumi",
    "LikeMinus1000",
    "Event_TeddyShowClear",
    "Event_PartyPeople",
    "Event_Wedding1",
    "Suiro",
    "JetAoiRun",
    "FindVelourOstrin",
    "ScrubCollect",
    "SuiroGaikotu",
};

// Shared by Parse and Load and replaced by each run, so LastErrors speaks only of the latest one.
std::vector<std::string> g_errors;

using ID = Trophy::ID;
constexpr int I(ID id) { return static_cast<int>(id); }

}  // namespace

std::string_view Trophy::Name(int tid) {
  // kCount itself is valid because "None" takes slot 0: 46 gives "SuiroGaikotu", 47 gives an empty
  // view.
  if (tid < 0 || tid > kCount) return {};
  return kNames[static_cast<size_t>(tid)];
}

std::optional<int> Trophy::FromName(std::string_view name) {
  // Starts at 1, so "None" is not accepted as a trophy name and a list file cannot contain it.
  for (int i = 1; i <= kCount; ++i)
    if (kNames[static_cast<size_t>(i)] == name) return i;
  return std::nullopt;
}

// ===== The list file

const std::vector<std::string>& TrophyList::LastErrors() { return g_errors; }

std::vector<Trophy> TrophyList::Fallback() {
  std::vector<Trophy> out;
  // Aggregate order is tID, Clear, Skip, Secret: nothing cleared, skipped or secret.
  for (int i = 1; i <= Trophy::kCount; ++i) out.push_back({i, false, false, false});
  return out;
}

// Collects as many errors as it can in one pass instead of stopping at the first, so a broken file
// can be mended in one go. A null titleKeys leaves out the title check.
bool TrophyList::Parse(const std::string& text, const std::string& file, std::vector<Trophy>& out,
                       const std::vector<std::string>* titleKeys) {
  g_errors.clear();
  auto fail = [&](const std::string& where, const std::string& what) { g_errors.push_back(file + ": " + where + ": " + what); };
  // With exceptions turned off, bad JSON comes back as a discarded value, which has to be tested
  // before anything else is asked of it.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    fail("file", "not valid JSON");
  } else if (!doc.is_object() || doc.size() != 1 || !doc.contains("trophies") || !doc["trophies"].is_array()) {
    fail("file", "expected one field \"trophies\" holding a list");
  } else {
    // Built aside and moved to `out` only at the end, so a bad file cannot leave the caller with
    // half a list.
    std::vector<Trophy> list;
    std::set<int> seen;
    int index = 0;
    for (const nlohmann::json& e : doc["trophies"]) {
      const std::string where = "entry " + std::to_string(index++);
      if (!e.is_object()) {
        fail(where, "not an object");
        continue;
      }
      Trophy t;
      std::string name;
      // A bad field clears this but does not end the entry, so its remaining fields and its name
      // are still checked.
      bool ok = true;
      for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& k = it.key();
        if (k == "id") {
          if (!it->is_string()) {
            fail(where, "\"id\" must be a trophy name");
            ok = false;
          } else {
            name = it->get<std::string>();
          }
        } else if (k == "skip" || k == "secret") {
          if (!it->is_boolean()) {
            fail(where, "\"" + k + "\" must be true or false");
            ok = false;
          } else {
            (k == "skip" ? t.Skip : t.Secret) = it->get<bool>();
          }
        } else {
          // Unknown fields are errors, so a misspelt "secrte" is reported rather than silently
          // leaving the flag false.
          fail(where, "unknown field \"" + k + "\"");
          ok = false;
        }
      }
      if (name.empty()) {
        // Reported only if the entry had no error so far; an "id" of the wrong type has already
        // been named above. An empty string counts as missing.
        if (ok) fail(where, "missing \"id\"");
        continue;
      }
      const std::string named = where + " (" + name + ")";
      std::optional<int> id = Trophy::FromName(name);
      if (!id) {
        fail(named, "unknown trophy");
        continue;
      }
      // Recorded before the title check and before bad flags drop the entry, so a trophy that is
      // listed but faulty is not also reported as missing below.
      if (!seen.insert(*id).second) {
        fail(named, "listed twice");
        continue;
      }
      if (titleKeys && std::find(titleKeys->begin(), titleKeys->end(), name) == titleKeys->end()) {
        fail(named, "no title row in the word table");
        ok = false;
      }
      if (!ok) continue;
      t.tID = *id;
      list.push_back(t);
    }
    // Together with the duplicate check this makes an accepted list hold exactly kCount entries,
    // in the order of the file.
    for (int i = 1; i <= Trophy::kCount; ++i)
      if (!seen.count(i)) fail("file", "trophy " + std::string(Trophy::Name(i)) + " is missing");
    if (g_errors.empty()) out = std::move(list);
  }
  for (const std::string& e : g_errors) engine::Debug::LogError("trophy list: " + e);
  return g_errors.empty();
}

bool TrophyList::Load(const std::string& resourcePath, std::vector<Trophy>& out) {
  const std::string file = resourcePath + ".json";
  std::optional<std::string> text = engine::Resources::LoadText(resourcePath);
  if (!text) {
    // Parse, which normally resets and logs the errors, is not reached here, so both are done by
    // hand.
    g_errors = {file + ": not found"};
    engine::Debug::LogError("trophy list: " + g_errors[0]);
    return false;
  }
  std::vector<std::string> keys;
  // The keys come from the word table itself, so a trophy without a title is found at load time
  // and not when its banner is shown.
  for (const Localize::Word& w : Localize::ReadTable("localization/word")) keys.push_back(w.Key);
  return Parse(*text, file, out, &keys);
}

// ===== Clearing

void TrophyManager::MissionClear(int tid) {
  bool cleared = false;
  for (Trophy& t : trophys) {
    // Cleared trophies are passed over, so callers such as SitAreaCheckAll may report the same
    // trophy again and again without a second banner or reward.
    if (t.tID != tid || t.Clear) continue;
    if (CanvasTrophyMessageManager* banner = engine::Required(CanvasTrophyMessageManager::Instance, "CanvasTrophyMessageManager"))
      banner->Show(Tr("Trophy ") + Tr(std::string(Trophy::Name(tid))) + " ] " + Tr("Complete!"), 3.0f);
    if (SoundManager* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlaySe("bukimiC");
    t.Clear = true;
    // A list holding an identity twice rewards and saves it once.
    if (cleared) continue;
    cleared = true;
    engine::Debug::Log("Trophy cleared: " + std::string(Trophy::Name(tid)));
    // Flag and reward come before Save, so the record it writes already holds the raised status.
    // With two entries of one identity, the second still gets its flag and banner, but its flag is
    // set after this save.
    TrophyReward(tid);
    Save();
  }
}

bool TrophyManager::MissionCheck(int tid) const {
  for (const Trophy& t : trophys)
    if (t.tID == tid) return t.Clear;
  return false;
}

int TrophyManager::ClearedCount() const {
  int n = 0;
  for (const Trophy& t : trophys) n += t.Clear ? 1 : 0;
  return n;
}

// Pairs entries by position and ignores tID, so both lists must be in the same order. Entries past
// the shorter list are left alone. Own flags {true, false} with incoming {false, true} end as
// {true, true}.
void TrophyManager::ClearCopy(const std::vector<Trophy>& trp) {
  // Flags only ever go from false to true.
  for (size_t i = 0; i < trophys.size() && i < trp.size(); ++i)
    if (trp[i].Clear) trophys[i].Clear = true;
}

// Does not look at the Clear flag: each call pays again, and MissionClear is what limits it to
// once.
void TrophyManager::TrophyReward(int tID) {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // Stays null without a manager or a controlled character; the status rewards are then skipped,
  // while money needs only the manager.
  CharacterStatus* st = sm ? sm->m_CharacterStatus.get() : nullptr;
  switch (static_cast<ID>(tID)) {
    case ID::Jugyou_Kateika_Ankou:
    case ID::Jugyou_Kokugo:
    case ID::Jugyou_PC:
    case ID::Jugyou_Eigo:
      if (st) st->AddIntelligence(1, true);
      break;
    case ID::Jugyou_Taiiku_Marathon:
    case ID::Jugyou_Taiiku_Ballet:
    case ID::Jugyou_Taiiku_Swim:
      if (st) st->AddLegStrength(5, true);
      break;
    case ID::Event_Gaikotu:
      if (st) st->AddArmStrength(2, true);
      break;
    case ID::Event_Yakuza:
    case ID::Event_Zou:
      if (st) st->AddArmStrength(3, true);
      break;
    case ID::Event_Ga:
      if (sm) sm->MoneyAddPay(2000, true);
      break;
    case ID::Event_LostPerson:
      if (sm) sm->MoneyAddPay(3000, true);
      break;
    // The other trophies bring no reward beyond the banner and sound.
    default:
      break;
  }
}

void TrophyManager::Save() {
  SaveGameManager* save = SaveGameManager::Instance.get();
  if (!save) return;
  // Only a game that was neither loaded nor yet saved stops here. The flags stay set in trophys,
  // so the clear is kept in memory.
  if (!save->LoadFlag && !save->lastSaveCommitted()) {
    engine::Debug::Log("Trophy kept for this game's first save: the slot holds another game");
    return;
  }
  save->SaveTrophys();
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // The list is written even when there is no controlled character; only the status record is
  // skipped.
  if (CharacterStatus* st = sm ? sm->m_CharacterStatus.get() : nullptr) save->SaveStatus(st);
}

void TrophyManager::Load() {
  if (SaveGameManager* save = engine::Required(SaveGameManager::Instance, "SaveGameManager")) save->LoadTrophys();
  // Comes after LoadTrophys because it reads the restored flags. It only ever turns the car flag
  // on, so a list without that clear leaves the flag as it was.
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager"))
    if (MissionCheck(I(ID::Car230kmh))) sm->TrophyCar230Clear = true;
}

}  // namespace game
