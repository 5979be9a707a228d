// One frame of the real town (built from data/town/): the town manager's work
// plus the engine, with the two player bodies and 150 placeholder character
// bodies standing about the school ground. Target: at most 1 ms a frame. The
// same town with only the two player bodies shows the town manager's and the
// controls' own share.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/Content.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/storage/SaveStore.h"

namespace {

void SetUpTown(int townspeople) {
  engine::Debug::SetConsole(false);
  const auto dir = std::filesystem::temp_directory_path() / "quillmere-bench-town";
  std::filesystem::create_directories(dir);
  engine::Application::SetPersistentDataPath(dir.string());
  engine::Engine::Get().Reset();
  engine::SaveStore::UseMemoryDefault();
  engine::Random::InitState(7);
  content::RegisterAll();
  engine::SceneManager::LoadSceneNow("quillworld");
  // 150 townspeople in a grid on the school ground, 2 m apart.
  for (int i = 0; i < townspeople; ++i) {
    const float x = 60 + static_cast<float>(i % 15) * 2.0f;
    const float z = 220 + static_cast<float>(i / 15) * 2.0f;
    content::MakeCharacterBody("Townsperson" + std::to_string(i), {x, 0, z}, static_cast<float>(i * 37 % 360), 0,
                               i % 2, engine::Color::gray(), "Character 1");
  }
  // Settle: the first frames start everything and the bodies land.
  for (int i = 0; i < 60; ++i) engine::Engine::Get().Tick(1.0f / 30);
  engine::NavMesh::WaitForPendingWork();
  engine::Engine::Get().Tick(1.0f / 30);
}

void BM_TownFrame(benchmark::State& state) {
  SetUpTown(150);
  if (!game::SystemManager::Instance) {
    state.SkipWithError("the town manager is missing");
    return;
  }
  const float dt = 1.0f / 30;
  for (auto _ : state) engine::Engine::Get().Tick(dt);
  state.counters["bodies"] = 152;
  state.counters["objects"] = static_cast<double>(engine::FindObjectsOfType<engine::Transform>(true).size());
  engine::Engine::Get().Reset();
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMicrosecond);

void BM_TownFramePlayersOnly(benchmark::State& state) {
  SetUpTown(0);
  if (!game::SystemManager::Instance) {
    state.SkipWithError("the town manager is missing");
    return;
  }
  const float dt = 1.0f / 30;
  for (auto _ : state) engine::Engine::Get().Tick(dt);
  state.counters["bodies"] = 2;
  engine::Engine::Get().Reset();
}
BENCHMARK(BM_TownFramePlayersOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
