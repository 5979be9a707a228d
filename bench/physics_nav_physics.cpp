// Physics in a town-sized scene: 700 m x 600 m of ground, 2,000 static boxes
// (houses, walls, benches) and 150 capsule bodies walking about as the town's
// people do (rotation frozen, velocity steered toward a goal each step).
//  - one physics step (the frame's fixed step, with the walkers' FixedUpdate)
//  - 10,000 ray casts of 50 m from head height, as talk probes and sensors cast
//  - 1,000 sphere casts, for the probes that sweep
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

namespace {

using namespace engine;

constexpr float kWidth = 700, kDepth = 600;

Vector3 RandomGround() {
  return {Random::Range(-kWidth / 2, kWidth / 2), 0, Random::Range(-kDepth / 2, kDepth / 2)};
}

// Walks toward a goal at 1.5 m/s, picking a new one when there.
class Walker : public Behaviour {
 public:
  Vector3 goal;
  void FixedUpdate() override {
    Vector3 p = transform()->position();
    Vector3 to = goal - p;
    to.y = 0;
    if (to.magnitude() < 1.0f) {
      goal = RandomGround();
      return;
    }
    Vector3 v = to.normalized() * 1.5f;
    v.y = body->velocity().y;
    body->SetVelocity(v);
  }
  Rigidbody* body = nullptr;
};

void BuildTown() {
  Engine::Get().Reset();
  Random::InitState(42);
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({kWidth, 1, kDepth});
  for (int i = 0; i < 2000; ++i) {
    GameObject* box = GameObject::Create("Box");
    Vector3 size{Random::Range(1.0f, 20.0f), Random::Range(1.0f, 12.0f), Random::Range(1.0f, 20.0f)};
    Vector3 p = RandomGround();
    p.y = size.y * 0.5f;
    box->transform()->SetPositionAndRotation(p, Quaternion::Euler(0, Random::Range(0.0f, 90.0f), 0));
    box->AddComponent<BoxCollider>()->SetSize(size);
  }
  for (int i = 0; i < 150; ++i) {
    GameObject* person = GameObject::Create("Person");
    Vector3 p = RandomGround();
    p.y = 1.0f;
    person->transform()->SetPosition(p);
    auto* cap = person->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.3f);
    cap->SetHeight(1.8f);
    auto* rb = person->AddComponent<Rigidbody>();
    rb->SetMass(60);
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto* w = person->AddComponent<Walker>();
    w->body = rb;
    w->goal = RandomGround();
  }
  // Settle: everyone on the ground and walking.
  for (int i = 0; i < 100; ++i) Engine::Get().Tick(0.02f);
}

void BM_PhysicsStep(benchmark::State& state) {
  Debug::SetConsole(false);
  BuildTown();
  for (auto _ : state) Engine::Get().Tick(0.02f);
  Engine::Get().Reset();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_Raycasts10k(benchmark::State& state) {
  Debug::SetConsole(false);
  BuildTown();
  std::vector<std::pair<Vector3, Vector3>> rays;
  for (int i = 0; i < 10000; ++i) {
    Vector3 o = RandomGround();
    o.y = 1.5f;
    Vector2 d = Random::insideUnitCircle();
    rays.push_back({o, Vector3(d.x, Random::Range(-0.2f, 0.1f), d.y)});
  }
  int hits = 0;
  for (auto _ : state) {
    for (auto& [o, d] : rays) {
      RaycastHit hit;
      hits += Physics::Raycast(o, d, hit, 50.0f, kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    }
  }
  state.counters["hit_share"] = static_cast<double>(hits) / (static_cast<double>(state.iterations()) * 1e4);
  Engine::Get().Reset();
}
BENCHMARK(BM_Raycasts10k)->Unit(benchmark::kMillisecond);

void BM_SphereCasts1k(benchmark::State& state) {
  Debug::SetConsole(false);
  BuildTown();
  std::vector<std::pair<Vector3, Vector3>> rays;
  for (int i = 0; i < 1000; ++i) {
    Vector3 o = RandomGround();
    o.y = 1.5f;
    Vector2 d = Random::insideUnitCircle();
    rays.push_back({o, Vector3(d.x, 0, d.y)});
  }
  for (auto _ : state) {
    for (auto& [o, d] : rays) {
      RaycastHit hit;
      benchmark::DoNotOptimize(Physics::SphereCast(o, 0.3f, d, hit, 1.5f));
    }
  }
  Engine::Get().Reset();
}
BENCHMARK(BM_SphereCasts1k)->Unit(benchmark::kMillisecond);

}  // namespace
