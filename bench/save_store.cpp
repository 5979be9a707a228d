// A whole game save to a file store: 200 plain keys and 150 records (about 20
// fields each, with an int array of 150) in one transaction; target under
// 20 ms. And reading all of it back, as a load does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/storage/SaveStore.h"

namespace {

using namespace engine;
using nlohmann::json;
namespace fs = std::filesystem;

// SaveAll() and the load loop pick a type by i % 4, so 200 keys give 50 each of int, float, bool
// and string.
constexpr int kKeys = 200;
constexpr int kRecords = 150;

// Everything derives from i, so each run stores the same data. Record 41, for example, gets area
// Plaza_5, hp 99, yaw 173 (533 % 360) and items[2] = 285 (1285 % 1000).
json MakeRecord(int i) {
  json r;
  r["id"] = i;
  r["name"] = "住人" + std::to_string(i);
  r["area"] = "Plaza_" + std::to_string(i % 12);
  r["x"] = i * 0.37f;
  r["y"] = 0.0f;
  r["z"] = i * -1.25f;
  r["yaw"] = (i * 13) % 360;
  r["hp"] = 100 - i % 40;
  r["mood"] = 0.5f + (i % 10) * 0.05f;
  r["money"] = i * 137;
  r["job"] = "Baker";
  r["home"] = "House_" + std::to_string(i % 30);
  r["awake"] = i % 2 == 0;
  r["schedule"] = i % 7;
  r["friendship"] = (i * 7) % 101;
  r["lastTalk"] = "今日はいい天気ですね";
  r["speed"] = 1.5f;
  r["seat"] = -1;
  r["bed"] = i % 30;
  std::vector<int> items(150);
  for (int k = 0; k < 150; ++k) items[k] = (i * 31 + k * 7) % 1000;
  r["items"] = items;
  return r;
}

// Each benchmark call builds its own, but the folder name depends only on the process number, so
// two must not exist at once. The store can be null after construction, and callers test it before
// use.
struct Fixture {
  fs::path dir;
  std::unique_ptr<SaveStore> store;
  std::vector<std::string> keys;
  std::vector<std::string> recordKeys;
  std::vector<json> records;

  Fixture() {
    Debug::SetConsole(false);
    dir = fs::temp_directory_path() / ("quillmere-bench-save-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    store = SaveStore::OpenFile((dir / "save.db").string());
    for (int i = 0; i < kKeys; ++i) keys.push_back("フラグ_" + std::to_string(i) + "_Slot0");
    for (int i = 0; i < kRecords; ++i) {
      recordKeys.push_back("人物_" + std::to_string(i) + "_Slot0");
      records.push_back(MakeRecord(i));
    }
  }
  ~Fixture() {
    // The store is released first, so the file is no longer in use by it when its folder is
    // deleted.
    store.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // A mix of the plain types a save holds.
  bool SaveAll(int round) {
    // Everything up to CommitSave() belongs to one save. The round shifts the values so that
    // repeated saves do not write identical data: in round 1, key 4 holds 5, key 5 holds 3.5, key
    // 6 holds false and key 7 ends in 8.
    store->BeginSave();
    for (int i = 0; i < kKeys; ++i) {
      switch (i % 4) {
        case 0: store->Save(keys[i], i + round); break;
        case 1: store->Save(keys[i], i * 0.5f + round); break;
        case 2: store->Save(keys[i], (i + round) % 3 == 0); break;
        default: store->Save(keys[i], "値" + std::to_string(i + round)); break;
      }
    }
    for (int i = 0; i < kRecords; ++i) {
      // Replaces the hp set by MakeRecord(), so every record differs from the one saved in the
      // round before.
      records[i]["hp"] = round % 100;
      store->SaveJson(recordKeys[i], records[i]);
    }
    return store->CommitSave();
  }
};

void BM_SaveWholeGame(benchmark::State& state) {
  Fixture f;
  if (!f.store) {
    state.SkipWithError("store did not open");
    return;
  }
  int round = 0;
  for (auto _ : state) {
    if (!f.SaveAll(++round)) {
      state.SkipWithError("commit failed");
      return;
    }
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(f.dir / "save.db"));
}
// Wall time is reported because time spent waiting for the disk would not show up as CPU time.
BENCHMARK(BM_SaveWholeGame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadWholeGame(benchmark::State& state) {
  Fixture f;
  // The order matters: SaveAll() uses the store, so it runs only once the store is known to be
  // open.
  if (!f.store || !f.SaveAll(1)) {
    state.SkipWithError("store did not open");
    return;
  }
  // Loaded through a store opened afresh, as at the title screen.
  f.store = SaveStore::OpenFile((f.dir / "save.db").string());
  long sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < kKeys; ++i) {
      // These cases must match the switch in SaveAll(), so that each key is read back as the type
      // it was written with.
      switch (i % 4) {
        case 0: sum += f.store->Load<int>(f.keys[i]); break;
        case 1: sum += static_cast<long>(f.store->Load<float>(f.keys[i])); break;
        case 2: sum += f.store->Load<bool>(f.keys[i]); break;
        default: sum += static_cast<long>(f.store->Load<std::string>(f.keys[i]).size()); break;
      }
    }
    for (int i = 0; i < kRecords; ++i) {
      auto r = f.store->LoadJson(f.recordKeys[i]);
      if (!r) {
        state.SkipWithError("record missing");
        return;
      }
      // Adds 150 per record. Feeding every loaded value into sum, which DoNotOptimize keeps alive,
      // stops the compiler from discarding the reads.
      sum += (*r)["items"].size();
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_LoadWholeGame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
