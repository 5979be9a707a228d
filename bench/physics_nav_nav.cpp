// Navigation in a town-sized scene: 700 m x 600 m of ground with 2,000 static
// blocks, and 150 crowd agents walking to random points.
//  - one crowd update (the frame budget shares 2 ms with one physics step);
//  - a cold navmesh build (target under 10 s) and a load from the cache (under 0.2 s);
//  - one full path across town.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

namespace {

using namespace engine;

constexpr float kWidth = 700.0f;
constexpr float kDepth = 600.0f;
constexpr int kBlocks = 2000;
constexpr int kAgents = 150;

// Streets 8 m wide every 35 m; the buildings stand inside the city blocks.
std::vector<NavMeshBuildSource> Town() {
  Random::InitState(7);
  std::vector<NavMeshBuildSource> s;
  s.push_back(NavMeshBuildSource::Box(TRS({0, -0.5f, 0}, Quaternion::identity(), Vector3::one()),
                                      {kWidth, 1, kDepth}));
  constexpr float kBlock = 35.0f, kStreet = 8.0f;
  const int across = static_cast<int>(kWidth / kBlock), deep = static_cast<int>(kDepth / kBlock);
  for (int i = 0; i < kBlocks; ++i) {
    const int cell = i % (across * deep);
    const float x0 = -kWidth * 0.5f + static_cast<float>(cell % across) * kBlock + kStreet * 0.5f;
    const float z0 = -kDepth * 0.5f + static_cast<float>(cell / across) * kBlock + kStreet * 0.5f;
    const float inner = kBlock - kStreet;
    const Vector3 size(Random::Range(2.0f, 10.0f), Random::Range(1.0f, 12.0f), Random::Range(2.0f, 10.0f));
    const float r = std::max(size.x, size.z) * 0.5f;
    const Vector3 at(x0 + Random::Range(r, inner - r), size.y * 0.5f, z0 + Random::Range(r, inner - r));
    const Quaternion turn = Quaternion::Euler(0, Random::Range(0.0f, 90.0f), 0);
    s.push_back(NavMeshBuildSource::Box(TRS(at, turn, Vector3::one()), size, NavMeshSourceKind::Obstacle));
  }
  return s;
}

std::string CacheDir() {
  return (std::filesystem::temp_directory_path() / ("quillmere-bench-navcache-" + std::to_string(::getpid())))
      .string();
}

void Configure(bool cache) {
  Debug::SetConsole(false);
  NavMesh::SetBuildOnSceneLoad(false);
  NavMesh::SetCacheFolder(CacheDir());
  NavMesh::SetCacheName("town");
  NavMesh::SetCacheEnabled(cache);
}

// A random point on a street (people keep to the streets, not the backyards).
Vector3 RandomStreetPoint() {
  for (int tries = 0; tries < 50; ++tries) {
    Vector3 p(Random::Range(-kWidth * 0.5f, kWidth * 0.5f), 0, Random::Range(-kDepth * 0.5f, kDepth * 0.5f));
    const float lane = Random::Range(-3.0f, 3.0f);
    if (Random::value() < 0.5f)
      p.x = -kWidth * 0.5f + 35.0f * static_cast<float>(Random::Range(1, static_cast<int>(kWidth / 35.0f))) + lane;
    else
      p.z = -kDepth * 0.5f + 35.0f * static_cast<float>(Random::Range(1, static_cast<int>(kDepth / 35.0f))) + lane;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(p, hit, 2.0f, NavMesh::AllAreas)) return hit.position;
  }
  return Vector3::zero();
}

// Argument: build threads (0: one per core but one; 7 is an eight-core machine).
void BM_NavMeshColdBuild(benchmark::State& state) {
  Engine::Get().Reset();
  Configure(false);
  NavMesh::SetBuildThreads(static_cast<int>(state.range(0)));
  const auto sources = Town();
  for (auto _ : state) {
    NavMesh::BuildNow(sources);
    if (!NavMesh::hasMesh() || NavMesh::stats().lastFromCache) state.SkipWithError("no fresh mesh");
  }
  state.counters["tiles"] = NavMesh::stats().tiles;
  state.counters["polygons"] = NavMesh::stats().polygons;
  state.counters["worker_s"] = NavMesh::stats().lastSeconds;
  NavMesh::SetBuildThreads(0);
  Engine::Get().Reset();
}
BENCHMARK(BM_NavMeshColdBuild)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_NavMeshCachedLoad(benchmark::State& state) {
  Engine::Get().Reset();
  Configure(true);
  const auto sources = Town();
  NavMesh::BuildNow(sources);  // writes the cache if it is not there yet
  for (auto _ : state) {
    NavMesh::RemoveAllNavMeshData();
    NavMesh::BuildNow(sources);
    if (!NavMesh::stats().lastFromCache) state.SkipWithError("the cache was not used");
  }
  state.counters["worker_s"] = NavMesh::stats().lastSeconds;
  Engine::Get().Reset();
}
BENCHMARK(BM_NavMeshCachedLoad)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_CrowdUpdate150Agents(benchmark::State& state) {
  Engine::Get().Reset();
  Configure(true);
  NavMesh::BuildNow(Town());
  Random::InitState(11);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < kAgents; ++i) {
    GameObject* go = GameObject::Create("walker");
    go->transform()->SetPosition(RandomStreetPoint());
    agents.push_back(go->AddComponent<NavMeshAgent>());
    agents.back()->SetDestination(RandomStreetPoint());
  }
  // Let the first paths come in and the crowd get going.
  for (int i = 0; i < 120; ++i) Engine::Get().Tick(1.0f / 60.0f);
  NavMesh& nav = NavMesh::Get();
  int frame = 0;
  for (auto _ : state) {
    nav.PreUpdate();  // one crowd update at the last frame's delta time
    if (++frame % 30 == 0)
      for (NavMeshAgent* a : agents)
        if (!a->hasPath() && !a->pathPending()) a->SetDestination(RandomStreetPoint());
  }
  int walking = 0;
  for (NavMeshAgent* a : agents) walking += a->velocity().magnitude() > 0.5f;
  state.counters["walking"] = walking;
  Engine::Get().Reset();
}
BENCHMARK(BM_CrowdUpdate150Agents)->Unit(benchmark::kMicrosecond);

// One full path between two street points anywhere in town.
void BM_CalculatePathAcrossTown(benchmark::State& state) {
  Engine::Get().Reset();
  Configure(true);
  NavMesh::BuildNow(Town());
  Random::InitState(5);
  std::vector<std::pair<Vector3, Vector3>> trips;
  for (int i = 0; i < 200; ++i) trips.emplace_back(RandomStreetPoint(), RandomStreetPoint());
  size_t i = 0, corners = 0, complete = 0;
  NavMeshPath path;
  for (auto _ : state) {
    const auto& [from, to] = trips[i++ % trips.size()];
    NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path);
    corners += path.corners.size();
    complete += path.status == NavMeshPathStatus::PathComplete;
  }
  state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(i);
  state.counters["complete%"] = 100.0 * static_cast<double>(complete) / static_cast<double>(i);
  Engine::Get().Reset();
  std::error_code ec;
  std::filesystem::remove_all(CacheDir(), ec);
}
BENCHMARK(BM_CalculatePathAcrossTown)->Unit(benchmark::kMicrosecond);

}  // namespace
