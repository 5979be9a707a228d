// Saving and loading the whole town to a file store: 150 status records, each
// with a full liking list and three carried items, the player bodies, the
// options, pickups, trophies and weapons. Target: each at most 30 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "characters/CharacterStatus.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/Engine.h"
#include "engine/storage/SaveStore.h"
#include "packages/controller/Inventory.h"
#include "people/StudentManager.h"
#include "places/ItemManager.h"
#include "places/ItemSub.h"
#include "places/MoneyActiveManager.h"
#include "places/PickupItemActiveManager.h"

namespace {

using engine::GameObject;
using game::CharacterStatus;
namespace fs = std::filesystem;

// The IDs run from 0 to 149. The code below indexes statuses[97] and statuses[50], so this must
// stay at 98 or more.
constexpr int kRecords = 150;
constexpr float kDt = 1.0f / 30;

// One populated scene with its own file store, shared by both benchmarks through TheTown(), so
// whatever one of them saves or loads is what the next one finds.
struct Town {
  fs::path dir;
  game::SaveGameManager* save = nullptr;
  std::vector<CharacterStatus*> statuses;

  Town() {
    engine::Debug::SetConsole(false);
    dir = fs::temp_directory_path() / ("quillmere-bench-save-load-" + std::to_string(::getpid()));
    // Clears anything left under the same process number, so the store opened next starts with no
    // earlier save.
    fs::remove_all(dir);
    engine::SaveStore::OpenDefault(dir.string());
    engine::Engine::Get().Reset();

    // The catalogue has to be filled before the bodies are made, because the loop below gives
    // every body one of each entry.
    auto* catalogue = GameObject::Create("ItemManager")->AddComponent<game::ItemManager>();
    for (const char* name : {"Onigiri", "Cola", "Charm"}) {
      auto* entry = GameObject::Create(name)->AddComponent<game::ItemSub>();
      entry->Name = name;
      catalogue->itemsubs.emplace_back(entry);
    }
    auto* sm = GameObject::Create("SystemManager")->AddComponent<game::SystemManager>();
    auto* roster = GameObject::Create("StudentManager")->AddComponent<game::StudentManager>();
    // Numbers 0..149: the two player bodies first, the 96 students, then the
    // rest of the numbered townspeople (those without a seat in the roster
    // are kept from the store at load).
    for (int id = 0; id < kRecords; ++id) {
      GameObject* go = GameObject::Create("Chara" + std::to_string(id));
      go->AddComponent<packages::controller::Inventory>();
      auto* st = go->AddComponent<CharacterStatus>();
      st->ID = id;
      st->Name = "住人" + std::to_string(id);
      st->Money = 500 + id;
      // The remainder is 0 to 1998, so values stay within -999 to 999 and fit an int16_t. For id 1
      // and k 2: 31 + 14 = 45, stored as -954.
      for (int k = 0; k < CharacterStatus::kCharacterCount; ++k)
        st->Likability[static_cast<size_t>(k)] = static_cast<int16_t>((id * 31 + k * 7) % 1999 - 999);
      for (auto& h : catalogue->itemsubs) st->AddItem(h.get());
      statuses.push_back(st);
      // IDs 0 and 97 fall outside this range, so neither of the two bodies used for
      // ChangeCharacter below joins a class list.
      if (id >= 1 && id <= 96) {
        int classNum = game::StudentManager::GetClassroomFromID(id);
        roster->GetClassBodies(classNum)->emplace_back(go);
      }
    }
    sm->ChangeCharacter = {statuses[0]->gameObject(), statuses[97]->gameObject()};
    sm->m_Character = statuses[97]->gameObject();
    sm->m_CharacterStatus = statuses[97];
    auto* trophies = GameObject::Create("TrophyManager")->AddComponent<game::TrophyManager>();
    trophies->trophys.resize(46);
    auto* money = GameObject::Create("Money")->AddComponent<game::MoneyActiveManager>();
    auto* pickups = GameObject::Create("Pickups")->AddComponent<game::PickupItemActiveManager>();
    for (int k = 0; k < 40; ++k) {
      money->Moneys.emplace_back(GameObject::Create("Coin"));
      pickups->Items.emplace_back(GameObject::Create("Pickup"));
    }
    save = GameObject::Create("SaveGameManager")->AddComponent<game::SaveGameManager>();
    engine::Engine::Get().Tick(kDt);
    // The statuses are handed over once, here; SaveWhole() does not register them again before
    // each save.
    for (CharacterStatus* st : statuses) save->AddWaitSaveStatus(st);
  }
  // The scene is torn down and the default store switched to memory before the folder goes. The
  // error_code form keeps a failed removal from throwing out of the destructor.
  ~Town() {
    engine::Engine::Get().Reset();
    engine::SaveStore::UseMemoryDefault();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Save() may leave work for later frames, so the engine is ticked until isSaving clears. Those
  // frames count toward the measured save time.
  void SaveWhole() {
    save->Save(false);
    while (save->isSaving) engine::Engine::Get().Tick(kDt);
  }
};

// Built on the first call and kept until the process exits. Both benchmarks call it ahead of their
// timing loops, so the costly setup is neither timed nor repeated when the library reruns a
// benchmark with more iterations.
Town& TheTown() {
  static Town town;
  return town;
}

void BM_SaveWholeTown(benchmark::State& state) {
  Town& town = TheTown();
  for (auto _ : state) {
    town.SaveWhole();
    if (!town.save->lastSaveCommitted()) state.SkipWithError("the save was not committed");
  }
}
BENCHMARK(BM_SaveWholeTown)->Unit(benchmark::kMillisecond);

void BM_LoadWholeTown(benchmark::State& state) {
  Town& town = TheTown();
  // Writes a save first, so this benchmark also works when it is run on its own.
  town.SaveWhole();
  for (auto _ : state) {
    town.save->Load();
    // The frame after each load is needed but is not part of loading, so it runs with the clock
    // stopped.
    state.PauseTiming();
    // The carried copies a load replaced go at the end of the frame.
    engine::Engine::Get().Tick(kDt);
    state.ResumeTiming();
  }
  // Three is the number of catalogue entries, one of each per body. Checking for exactly three
  // catches both lost items and copies piling up over repeated loads. One body is sampled, after
  // the last load.
  if (town.statuses[50]->items.size() != 3) state.SkipWithError("the bags did not come back");
}
BENCHMARK(BM_LoadWholeTown)->Unit(benchmark::kMillisecond);

}  // namespace
