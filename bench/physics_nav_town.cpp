// Navigation of the real town (data/town/): a cold navmesh build (target under
// 5 s) and a load from the cache (under 0.2 s), and one path from the school
// gate up to a third-floor classroom seat.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"

namespace {

using namespace engine;

std::string TownCacheDir() {
  return (std::filesystem::temp_directory_path() / ("quillmere-bench-towncache-" + std::to_string(::getpid())))
      .string();
}

// The town scene's build input, collected once from the real scene.
const std::vector<NavMeshBuildSource>& TownSources() {
  static std::vector<NavMeshBuildSource> sources = [] {
    Debug::SetConsole(false);
    Engine::Get().Reset();
    NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    SceneManager::LoadSceneNow("quillworld");
    auto s = NavMesh::CollectSources();
    Engine::Get().Reset();
    return s;
  }();
  return sources;
}

void Configure(bool cache) {
  Debug::SetConsole(false);
  NavMesh::SetBuildOnSceneLoad(false);
  NavMesh::SetCacheFolder(TownCacheDir());
  NavMesh::SetCacheName("quillworld");
  NavMesh::SetCacheEnabled(cache);
}

// Argument: build threads (0: one per core but one).
void BM_RealTownNavMeshColdBuild(benchmark::State& state) {
  const auto& sources = TownSources();
  Engine::Get().Reset();
  Configure(false);
  NavMesh::SetBuildThreads(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    NavMesh::BuildNow(sources);
    if (!NavMesh::hasMesh() || NavMesh::stats().lastFromCache) state.SkipWithError("no fresh mesh");
  }
  state.counters["sources"] = static_cast<double>(sources.size());
  state.counters["tiles"] = NavMesh::stats().tiles;
  state.counters["polygons"] = NavMesh::stats().polygons;
  state.counters["worker_s"] = NavMesh::stats().lastSeconds;
  NavMesh::SetBuildThreads(0);
  Engine::Get().Reset();
}
BENCHMARK(BM_RealTownNavMeshColdBuild)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_RealTownNavMeshCachedLoad(benchmark::State& state) {
  const auto& sources = TownSources();
  Engine::Get().Reset();
  Configure(true);
  NavMesh::BuildNow(sources);  // writes the cache if it is not there yet
  for (auto _ : state) {
    NavMesh::RemoveAllNavMeshData();
    NavMesh::BuildNow(sources);
    if (!NavMesh::stats().lastFromCache) state.SkipWithError("the cache was not used");
  }
  state.counters["worker_s"] = NavMesh::stats().lastSeconds;
  Engine::Get().Reset();
}
BENCHMARK(BM_RealTownNavMeshCachedLoad)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// From the gate to a seat of class 3-1 on the third floor, by the stair ramps.
void BM_RealTownPathGateToThirdFloor(benchmark::State& state) {
  const auto& sources = TownSources();
  Engine::Get().Reset();
  Configure(true);
  NavMesh::BuildNow(sources);
  NavMeshHit from, to;
  if (!NavMesh::SamplePosition({100, 0, 6}, from, 1, NavMesh::AllAreas) ||
      !NavMesh::SamplePosition({35, 8, 95.5f}, to, 1, NavMesh::AllAreas)) {
    state.SkipWithError("no floor at the gate or the seat");
    return;
  }
  NavMeshPath path;
  for (auto _ : state) NavMesh::CalculatePath(from.position, to.position, NavMesh::AllAreas, path);
  state.counters["corners"] = static_cast<double>(path.corners.size());
  state.counters["complete"] = path.status == NavMeshPathStatus::PathComplete;
  Engine::Get().Reset();
  std::error_code ec;
  std::filesystem::remove_all(TownCacheDir(), ec);
}
BENCHMARK(BM_RealTownPathGateToThirdFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
