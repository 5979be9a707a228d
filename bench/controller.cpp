// Character controllers: 150 bodies walking on flat ground, each with three
// abilities (fall, jump, crouch). One physics step is the FixedUpdate of every
// controller plus the Bullet step; the target is 1 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "packages/controller/Fall.h"
#include "packages/controller/HeightChange.h"
#include "packages/controller/Jump.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace {

using namespace engine;
using packages::controller::Fall;
using packages::controller::HeightChange;
using packages::controller::Jump;
using packages::controller::RigidbodyCharacterController;

constexpr int kBodies = 150;
constexpr float kStep = 0.02f;

std::vector<RigidbodyCharacterController*> Town() {
  Debug::SetConsole(false);
  Engine::Get().Reset();
  Random::InitState(5);
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
  std::vector<RigidbodyCharacterController*> bodies;
  for (int i = 0; i < kBodies; ++i) {
    GameObject* go = GameObject::Create("Walker");
    go->transform()->SetPosition(
        {static_cast<float>(i % 15) * 6.0f - 45.0f, 0, static_cast<float>(i / 15) * 6.0f - 30.0f});
    go->AddComponent<Rigidbody>()->SetMass(60.0f);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    auto* c = go->AddComponent<RigidbodyCharacterController>();
    go->AddComponent<Fall>();
    go->AddComponent<Jump>();
    go->AddComponent<HeightChange>();
    bodies.push_back(c);
  }
  return bodies;
}

// New headings now and then, as NPC brains give them.
void Steer(const std::vector<RigidbodyCharacterController*>& bodies) {
  for (auto* c : bodies) c->Move(0, Random::Range(0.3f, 1.0f), Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
}

void BM_ControllerPhysicsStep150(benchmark::State& state) {
  auto bodies = Town();
  Steer(bodies);
  // Settle and get walking through whole frames first.
  for (int i = 0; i < 50; ++i) Engine::Get().Tick(kStep);
  PhysicsWorld& world = PhysicsWorld::Get();
  int n = 0;
  double controllers = 0, physics = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (auto* c : bodies) c->FixedUpdate();
    const auto t1 = std::chrono::steady_clock::now();
    world.FixedStep(kStep);
    const auto t2 = std::chrono::steady_clock::now();
    controllers += std::chrono::duration<double, std::micro>(t1 - t0).count();
    physics += std::chrono::duration<double, std::micro>(t2 - t1).count();
    if (++n % 100 == 0) {
      state.PauseTiming();
      Steer(bodies);
      state.ResumeTiming();
    }
  }
  int grounded = 0, moving = 0;
  for (auto* c : bodies) {
    grounded += c->grounded();
    moving += c->isMoving();
  }
  state.counters["grounded"] = grounded;
  state.counters["moving"] = moving;
  // Where the step goes: the controllers' FixedUpdate and the world's step (us).
  state.counters["controllers_us"] = controllers / static_cast<double>(state.iterations());
  state.counters["physics_us"] = physics / static_cast<double>(state.iterations());
  Engine::Get().Reset();
}
BENCHMARK(BM_ControllerPhysicsStep150)->Unit(benchmark::kMicrosecond);

// The same inside whole engine frames of one physics step each (Update too).
void BM_ControllerFrame150(benchmark::State& state) {
  auto bodies = Town();
  Steer(bodies);
  for (int i = 0; i < 50; ++i) Engine::Get().Tick(kStep);
  int n = 0;
  for (auto _ : state) {
    Engine::Get().Tick(kStep);
    if (++n % 100 == 0) {
      state.PauseTiming();
      Steer(bodies);
      state.ResumeTiming();
    }
  }
  Engine::Get().Reset();
}
BENCHMARK(BM_ControllerFrame150)->Unit(benchmark::kMicrosecond);

}  // namespace
