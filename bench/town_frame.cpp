// One frame of the real town (built from data/town/): the town manager's work
// plus the engine, with the two player bodies and 150 placeholder character
// bodies whose brains walk the town's routes over and over while the player
// walks a circle among the houses. Target: at most 1 ms a frame. The brains'
// own share is measured apart (their physics steps alone), and the same town
// with only the two player bodies shows the town manager's and the controls'
// own share.
#include <benchmark/benchmark.h>

#include "bench/BenchTown.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/TownLayout.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/storage/SaveStore.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"

namespace {

constexpr float kFrame = 1.0f / 30;

std::vector<game::CharacterAI*> g_brains;

void SetUpTown(int townspeople) {
  bench::LoadTown("quillmere-bench-town", 7);
  g_brains.clear();
  // The walking routes of the town: patrols, the school's move chains and the
  // street course; each body starts by a point of its route.
  content::TownLayout layout;
  std::vector<const content::TownLayout::Chain*> routes;
  if (townspeople > 0 && content::TownLayout::Load("town/layout", layout))
    for (const auto& c : layout.chains)
      if (c.kind == "patrol" || c.kind == "move" || c.kind == "race") routes.push_back(&c);
  for (int i = 0; i < townspeople && !routes.empty(); ++i) {
    const auto* route = routes[static_cast<size_t>(i) % routes.size()];
    const auto* start = layout.FindPoint(route->points[static_cast<size_t>(i / routes.size()) % route->points.size()]);
    const engine::Vector3 at = (start ? start->position : engine::Vector3{60, 0, 220}) +
                               engine::Vector3{static_cast<float>(i % 3) * 0.8f, 0.1f, static_cast<float>(i % 5) * 0.8f};
    engine::GameObject* body = content::MakeCharacterBody("Townsperson" + std::to_string(i), at,
                                                          static_cast<float>(i * 37 % 360), i, i % 2,
                                                          engine::Color::gray(), "Character 1");
    g_brains.push_back(body->GetComponent<game::CharacterAI>());
  }
  // Settle: the first frames start everything and the bodies land.
  // The player among the houses, where the police route runs: some walkers in view, most not.
  bench::PutPlayer({95, 0.1f, -100});
  for (int i = 0; i < 30; ++i) engine::Engine::Get().Tick(kFrame);
  for (size_t i = 0; i < g_brains.size(); ++i) {
    const auto* route = routes[i % routes.size()];
    g_brains[i]->SetPatrolRoute(route->points, game::CharacterAI::PatrolMode::NavMesh, true);
  }
  for (int i = 0; i < 30; ++i) engine::Engine::Get().Tick(kFrame);
}

// The played body walks a circle of some 20 m.
void MovePlayer(int frame) {
  game::SystemManager* sm = game::SystemManager::Instance.get();
  engine::GameObject* body = sm ? sm->m_Character.get() : nullptr;
  auto* c = body ? body->GetComponent<packages::controller::RigidbodyCharacterController>() : nullptr;
  if (!c) return;
  const float a = static_cast<float>(frame) * kFrame * 0.2f;
  c->Move(std::cos(a), std::sin(a), engine::Quaternion::identity());
}

void Counters(benchmark::State& state) {
  int shown = 0, frozen = 0, walking = 0;
  for (auto* ai : g_brains) {
    shown += ai->Mesh_ && ai->Mesh_->activeSelf();
    frozen += ai->isFrozen();
    walking += ai->Patrol;
  }
  state.counters["brains"] = static_cast<double>(g_brains.size());
  state.counters["shown"] = shown;
  state.counters["frozen"] = frozen;
  state.counters["walking"] = walking;
}

void BM_TownFrame(benchmark::State& state) {
  SetUpTown(150);
  if (!game::SystemManager::Instance || g_brains.size() != 150) {
    state.SkipWithError("the town or its walkers are missing");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    MovePlayer(frame++);
    engine::Engine::Get().Tick(kFrame);
  }
  Counters(state);
  state.counters["objects"] = static_cast<double>(engine::FindObjectsOfType<engine::Transform>(true).size());
  engine::Engine::Get().Reset();
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The brains' share of that frame: the same town, the engine's frame untimed,
// then the 150 brains' physics steps of the frame timed alone.
void BM_TownFrameBrainsOnly(benchmark::State& state) {
  SetUpTown(150);
  if (!game::SystemManager::Instance || g_brains.size() != 150) {
    state.SkipWithError("the town or its walkers are missing");
    return;
  }
  // The brains are stepped here rather than by the engine.
  for (auto* ai : g_brains) ai->SetEnabled(false);
  int frame = 0;
  double owed = 0;
  for (auto _ : state) {
    MovePlayer(frame++);
    engine::Engine::Get().Tick(kFrame);
    owed += kFrame;
    int steps = 0;
    for (; owed >= 0.02 - 1e-9; owed -= 0.02) ++steps;
    const auto t0 = std::chrono::steady_clock::now();
    for (int s = 0; s < steps; ++s)
      for (auto* ai : g_brains) ai->FixedUpdate();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  Counters(state);
  engine::Engine::Get().Reset();
}
BENCHMARK(BM_TownFrameBrainsOnly)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_TownFramePlayersOnly(benchmark::State& state) {
  SetUpTown(0);
  if (!game::SystemManager::Instance) {
    state.SkipWithError("the town manager is missing");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    MovePlayer(frame++);
    engine::Engine::Get().Tick(kFrame);
  }
  state.counters["bodies"] = 2;
  engine::Engine::Get().Reset();
}
BENCHMARK(BM_TownFramePlayersOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
