// Engine overhead of one frame: 150 bodies of 20 components each, with delayed
// calls and routines live. The components do almost nothing, so the time is
// the engine's own dispatch.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {

using namespace engine;

// Each callback below adds to this and BM_EngineFrame hands it to DoNotOptimize after the loop,
// which keeps the increments from being dropped as dead work.
int g_sink = 0;

class Ticker : public Behaviour {
 public:
  void Update() override { ++g_sink; }
};
class FixedTicker : public Behaviour {
 public:
  void FixedUpdate() override { ++g_sink; }
};
class LateTicker : public Behaviour {
 public:
  void LateUpdate() override { ++g_sink; }
};
class Passive : public Behaviour {};
class Repeater : public Behaviour {
 public:
  void Tick() { ++g_sink; }
  // InvokeRepeating in BuildTown asks for the method by this string, so the two must stay the
  // same.
  static void RegisterMethods(MethodTable& m) { m.Add("Tick", &Repeater::Tick); }
};
class Looper : public Behaviour {
 public:
  Routine Loop() {
    // Never finishes by itself: each pass adds one and suspends until the next frame, so a live
    // Looper costs one resume a frame.
    while (true) {
      ++g_sink;
      co_await NextFrame{};
    }
  }
};

// Of the 3,000 components, 600 each are Ticker, FixedTicker and LateTicker, 50 are Repeater, 50
// Looper and 1,100 Passive. The tests for c == 3 and c == 4 allow one Repeater and one Looper per
// body, so they land on the first 50 bodies.
void BuildTown() {
  Engine::Get().Reset();
  int repeaters = 0, loopers = 0;
  for (int b = 0; b < 150; ++b) {
    GameObject* body = GameObject::Create("Body");
    for (int c = 0; c < 20; ++c) {
      switch (c % 5) {
        case 0: body->AddComponent<Ticker>(); break;
        case 1: body->AddComponent<FixedTicker>(); break;
        case 2: body->AddComponent<LateTicker>(); break;
        case 3:
          if (repeaters < 50 && c == 3) {
            body->AddComponent<Repeater>()->InvokeRepeating("Tick", 0.0f, 0.05f);
            ++repeaters;
          } else {
            body->AddComponent<Passive>();
          }
          break;
        default:
          if (loopers < 50 && c == 4) {
            auto* l = body->AddComponent<Looper>();
            l->StartCoroutine(l->Loop());
            ++loopers;
          } else {
            body->AddComponent<Passive>();
          }
      }
    }
  }
  // The first frame over the new objects is run here, outside the timed loop.
  Engine::Get().Tick(1.0f / 30.0f);
}

void BM_EngineFrame(benchmark::State& state) {
  Debug::SetConsole(false);
  BuildTown();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) Engine::Get().Tick(1.0f / 30.0f);
  }
  // Seconds per frame (each iteration runs 1,000 frames).
  state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000.0,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(g_sink);
  Engine::Get().Reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

}  // namespace
