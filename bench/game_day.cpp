// One whole game day on the real town, headless: 172,800 frames at 30 frames a
// second (the clock runs a day in 96 minutes of play), with the town's own
// roster as the town builds it: the two player bodies, the teachers, clerks,
// officers and townspeople, and as many students as the student-count option
// shows (the argument: 0 all of them, 4 the fewest), each on its weekday sets
// from data/people/. The brains (with their timetable steps) are stepped apart
// from the engine's frame so that their share of the day is measured on its own.
#include <benchmark/benchmark.h>

#include "bench/BenchTown.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "content/Content.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/storage/SaveStore.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"
#include "people/StudentManager.h"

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

bool SetUpTown(int howMany) {
  bench::LoadTown("quillmere-bench-day", 11);
  g_brains.clear();
  g_timetables.clear();
  game::SystemManager* sm = game::SystemManager::Instance.get();
  game::StudentManager* students = game::StudentManager::Instance.get();
  if (!sm || !students) return false;
  // Every class has started after 9 s.
  for (int i = 0; i < 30 * 9; ++i) engine::Engine::Get().Tick(kFrame);
  students->NumberOfStudents = static_cast<game::StudentManager::HowMany>(howMany);
  students->SetNumberOfStudents(students->NumberOfStudents, true);
  for (int i = 0; i < 10; ++i) engine::Engine::Get().Tick(kFrame);
  // Midnight on a Monday, everyone where the timetable says.
  sm->week = 1;
  sm->GameTime = 0;
  sm->AItime_UpdateFlagON();
  game::CharacterAI_Time::CatchUpAll();
  // The played body's brain is off in any case. Bodies the option hides stay
  // listed: the loop steps a brain only while its body is active.
  for (game::CharacterAI* ai : engine::FindObjectsOfType<game::CharacterAI>(true)) {
    if (!ai->enabled() || sm->m_Character.get() == ai->gameObject()) continue;
    g_brains.push_back(ai);
    if (auto* t = ai->GetComponent<game::CharacterAI_Time>()) g_timetables.push_back(t);
  }
  return true;
}

void BM_GameDay(benchmark::State& state) {
  if (!SetUpTown(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the town or its roster is missing");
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
        for (auto* ai : g_brains)
          if (ai->gameObject()->activeInHierarchy()) ai->FixedUpdate();
      brains += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - day0).count();
  }
  for (auto* t : g_timetables) started += t->cnt;
  int shown = 0;
  for (auto* ai : g_brains) shown += ai->gameObject()->activeInHierarchy();
  state.counters["bodies"] = static_cast<double>(g_brains.size());
  state.counters["shown_at_end"] = shown;
  state.counters["day_s"] = total / static_cast<double>(state.iterations());
  state.counters["brains_s"] = brains / static_cast<double>(state.iterations());
  state.counters["brains_share"] = total > 0 ? brains / total : 0;
  state.counters["timetable_steps"] = started;
  engine::Engine::Get().Reset();
}
// The student-count option: 4 shows the fewest students, 0 the whole roster.
BENCHMARK(BM_GameDay)->Arg(4)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
