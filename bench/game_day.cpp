// One whole game day on the real town, headless: 172,800 frames at 30 frames a
// second (the clock runs a day in 96 minutes of play). The town has its two
// player bodies and the timetabled bodies made here: the nine teachers, the
// clerks, two officers, six townspeople and two students of each class, each on
// its weekday sets from data/people/timetables.json; the second run has the
// whole roster instead (all 96 students, twelve teachers' bodies). The brains (with their
// timetable steps) are stepped apart from the engine's frame so that their
// share of the day is measured on its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/storage/SaveStore.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"
#include "people/Timetable.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int kDayFrames = 172800;

std::vector<game::CharacterAI*> g_brains;
std::vector<game::CharacterAI_Time*> g_timetables;

// Frames of the day to run; QM_DAY_FRAMES shortens it for profiling.
int DayFrames() {
  const char* env = std::getenv("QM_DAY_FRAMES");
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : kDayFrames;
}

// full: the whole roster (all 96 students, three more teachers' bodies on the
// teachers' sets) instead of two students of each class.
bool SetUpTown(bool full) {
  engine::Debug::SetConsole(false);
  const auto dir = std::filesystem::temp_directory_path() / "quillmere-bench-day";
  std::filesystem::create_directories(dir);
  engine::Application::SetPersistentDataPath(dir.string());
  engine::Engine::Get().Reset();
  engine::SaveStore::UseMemoryDefault();
  engine::Random::InitState(11);
  content::RegisterAll();
  engine::SceneManager::LoadSceneNow("quillworld");
  engine::NavMesh::WaitForPendingWork();
  g_brains.clear();
  g_timetables.clear();
  game::TimetableLibrary* lib = game::TimetableLibrary::Instance.get();
  game::SystemManager* sm = game::SystemManager::Instance.get();
  if (!lib || !sm) return false;
  std::vector<std::string> bases;
  for (const char* t : {"Kokugo", "Rika", "Sugaku", "Ongaku", "Kateika", "PC", "TaiikuMan1", "TaiikuWoMan1", "Kyoto"})
    bases.push_back(std::string("AISet_Sensei_") + t);
  for (const char* s : {"Conveni", "Susiya", "Cafe", "CakeShop", "ZakkaShop", "BookStore", "ClothShop", "TakoyakiStand",
                        "WeaponShop", "CarRepairShop"})
    bases.push_back(std::string("AISet_Clerk_") + s);
  bases.push_back("AISet_Police_0");
  bases.push_back("AISet_Police_1");
  for (const char* p : {"Walker", "Shopper", "Jogger", "Elder", "Worker", "Mother"})
    bases.push_back(std::string("AISet_Town_") + p);
  if (full)
    for (int k = 0; k < 3; ++k) bases.push_back(bases[static_cast<size_t>(k)]);
  std::vector<int> nums;
  for (size_t i = 0; i < bases.size(); ++i) nums.push_back(100 + static_cast<int>(i));
  const int perClass = full ? 16 : 2;
  for (int cls : {11, 12, 21, 22, 31, 32})
    for (int k = 0; k < perClass; ++k) {
      bases.push_back("AISet" + std::to_string(cls / 10) + "_" + std::to_string(cls % 10));
      nums.push_back((cls / 10 - 1) * 32 + (cls % 10 - 1) * 16 + 1 + k * (16 / perClass));
    }
  for (size_t i = 0; i < bases.size(); ++i) {
    const engine::Vector3 at{100.0f + static_cast<float>(i % 6), 0.1f, 8.0f + static_cast<float>(i / 6)};
    engine::GameObject* go = content::MakeCharacterBody(bases[i] + "_" + std::to_string(i), at, 0, nums[i],
                                                        static_cast<int>(i % 2), engine::Color::gray(), "Character 1");
    auto* t = go->GetComponent<game::CharacterAI_Time>();
    t->ApplyWeekSets(lib->WeekSets(bases[i]));
    g_brains.push_back(go->GetComponent<game::CharacterAI>());
    g_timetables.push_back(t);
  }
  for (int i = 0; i < 10; ++i) engine::Engine::Get().Tick(kFrame);
  // Midnight on a Monday, everyone where the timetable says.
  sm->week = 1;
  sm->GameTime = 0;
  sm->AItime_UpdateFlagON();
  game::CharacterAI_Time::CatchUpAll();
  return true;
}

void BM_GameDay(benchmark::State& state) {
  if (!SetUpTown(state.range(0) != 0)) {
    state.SkipWithError("the town or its timetable library is missing");
    return;
  }
  // The brains are stepped here rather than by the engine, and timed apart.
  for (auto* ai : g_brains) ai->SetEnabled(false);
  double brains = 0, total = 0;
  int started = 0;
  for (auto _ : state) {
    double owed = 0;
    const auto day0 = std::chrono::steady_clock::now();
    const int frames = DayFrames();
    for (int f = 0; f < frames; ++f) {
      engine::Engine::Get().Tick(kFrame);
      owed += kFrame;
      int steps = 0;
      for (; owed >= 0.02 - 1e-9; owed -= 0.02) ++steps;
      const auto t0 = std::chrono::steady_clock::now();
      for (int s = 0; s < steps; ++s)
        for (auto* ai : g_brains) ai->FixedUpdate();
      brains += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - day0).count();
  }
  for (auto* t : g_timetables) started += t->cnt;
  state.counters["bodies"] = static_cast<double>(g_brains.size());
  state.counters["day_s"] = total / static_cast<double>(state.iterations());
  state.counters["brains_s"] = brains / static_cast<double>(state.iterations());
  state.counters["brains_share"] = total > 0 ? brains / total : 0;
  state.counters["timetable_steps"] = started;
  engine::Engine::Get().Reset();
}
// 0: two students of each class (39 bodies); 1: the full roster (about 120).
BENCHMARK(BM_GameDay)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
