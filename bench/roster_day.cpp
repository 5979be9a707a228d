// One whole game day (172,800 frames at 30 frames a second) on the real town
// with its full roster as the town builds it: the two player bodies, the
// students the default student count shows, teachers, clerks, officers and
// townspeople, each on the timetables of data/people/. The brains (with their
// timetable steps) are stepped apart from the engine's frame so that their
// share of the day is measured on its own. Target: the day in 30 s.
#include <benchmark/benchmark.h>

#include "bench/BenchTown.h"

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/SaveStore.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int kDayFrames = 172800;

// For profiling: QM_DAY_FRAMES shortens the day, QM_DAY_FROM (an hour) starts it later,
// QM_DAY_OFF switches parts of the town off (below).
int EnvInt(const char* name, int fallback) {
  const char* env = std::getenv(name);
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : fallback;
}

void BM_RosterDay(benchmark::State& state) {
  bench::LoadTown("quillmere-bench-roster", 11);
  game::SystemManager* sm = game::SystemManager::Instance.get();
  if (!sm) {
    state.SkipWithError("no town");
    return;
  }
  // Every class has started after 9 s; then midnight on a Monday.
  for (int i = 0; i < 30 * 9; ++i) engine::Engine::Get().Tick(kFrame);
  sm->week = 1;
  sm->GameTime = static_cast<float>(EnvInt("QM_DAY_FROM", 0) % 24) * 3600.0f;
  sm->AItime_UpdateFlagON();
  game::CharacterAI_Time::CatchUpAll();
  // The brains are stepped here rather than by the engine, and timed apart;
  // the played body's brain is off in any case.
  std::vector<game::CharacterAI*> brains;
  for (game::CharacterAI* ai : engine::FindObjectsOfType<game::CharacterAI>(true))
    if (ai->enabled() && sm->m_Character.get() != ai->gameObject()) brains.push_back(ai);
  for (auto* ai : brains) ai->SetEnabled(false);
  // QM_DAY_OFF: a comma-separated list of name beginnings; the objects so
  // named are switched off before the day, to see what each part of the town costs.
  if (const char* env = std::getenv("QM_DAY_OFF")) {
    std::vector<std::string> prefixes;
    std::stringstream list(env);
    for (std::string p; std::getline(list, p, ',');)
      if (!p.empty()) prefixes.push_back(p);
    int off = 0;
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(false))
      for (const std::string& p : prefixes)
        if (t->gameObject()->name.rfind(p, 0) == 0) {
          t->gameObject()->SetActive(false);
          ++off;
          break;
        }
    std::fprintf(stderr, "switched off: %d objects\n", off);
  }
  double inBrains = 0, total = 0;
  for (auto _ : state) {
    double owed = 0;
    const auto day0 = std::chrono::steady_clock::now();
    const int frames = EnvInt("QM_DAY_FRAMES", kDayFrames);
    // QM_DAY_TRACE: the time so far and the walkers after each game hour (or
    // every QM_DAY_TRACE frames when it is a number above 1).
    const int every = EnvInt("QM_DAY_TRACE", 0);
    const int trace = every > 1 ? every : std::getenv("QM_DAY_TRACE") ? 7200 : 0;
    for (int f = 0; f < frames; ++f) {
      engine::Engine::Get().Tick(kFrame);
      owed += kFrame;
      int steps = 0;
      for (; owed >= 0.02 - 1e-9; owed -= 0.02) ++steps;
      const auto t0 = std::chrono::steady_clock::now();
      for (int s = 0; s < steps; ++s)
        for (auto* ai : brains)
          if (ai->gameObject()->activeInHierarchy()) ai->FixedUpdate();
      inBrains += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (trace && (f + 1) % trace == 0) {
        int agents = 0, moving = 0;
        for (engine::NavMeshAgent* a : engine::FindObjectsOfType<engine::NavMeshAgent>(false)) {
          agents += a->isOnNavMesh();
          moving += a->velocity().sqrMagnitude() > 0.01f;
        }
        // What the bodies out of sight still run.
        int hidden = 0, live = 0, kinematic = 0, capsules = 0, animators = 0, controllers = 0, paths = 0;
        for (game::CharacterAI* ai : brains) {
          if (!ai->gameObject()->activeInHierarchy()) continue;
          const engine::GameObject* mesh = ai->Mesh_.get();
          if (!mesh || mesh->activeSelf()) {
            ++live;
            continue;
          }
          ++hidden;
          const engine::Rigidbody* rb = ai->m_Rigidbody.get();
          kinematic += rb && rb->isKinematic();
          const engine::CapsuleCollider* cap = ai->m_CapsuleCollider.get();
          capsules += cap && cap->enabled() && !cap->isTrigger();
          const engine::Animator* anim = ai->m_Animator.get();
          animators += anim && anim->isActiveAndEnabled();
          const auto* cc = ai->m_RigidbodyCC.get();
          controllers += cc && cc->enabled();
          const engine::NavMeshAgent* ag = ai->m_NavMeshAgent.get();
          paths += ag && ag->isActiveAndEnabled() && ag->hasPath();
        }
        std::fprintf(stderr,
                     "%05.0f game s: %.2f s (agents %d, moving %d, resting %d; shown %d, hidden %d: kinematic %d, "
                     "capsules %d, animators %d, controllers %d, paths %d)\n",
                     sm->GameTime, std::chrono::duration<double>(std::chrono::steady_clock::now() - day0).count(),
                     agents, moving, engine::NavMesh::stats().restingAgents, live, hidden, kinematic, capsules,
                     animators, controllers, paths);
      }
    }
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - day0).count();
  }
  state.counters["bodies"] = static_cast<double>(brains.size());
  state.counters["day_s"] = total / static_cast<double>(state.iterations());
  state.counters["brains_s"] = inBrains / static_cast<double>(state.iterations());
  state.counters["brains_share"] = total > 0 ? inBrains / total : 0;
  engine::Engine::Get().Reset();
}
BENCHMARK(BM_RosterDay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
