// Character controllers: 150 bodies walking on flat ground, each with three
// abilities (fall, jump, crouch). One physics step is the FixedUpdate of every
// controller plus the Bullet step; the target is 1 ms.
//
// Fighting: 150 town bodies (health, ragdoll builder, hit reaction, death) of
// which 20 lie as ragdolls on their Bullet joints, every standing one hit each
// step; the target for one physics step is 1.5 ms. The ragdolls are knocked-down
// living bodies (argument 0) or dead ones that have come to rest (1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "characters/CharacterHealth.h"
#include "characters/RagdollGenerater.h"
#include "characters/RagdollManager.h"
#include "content/CharacterRig.h"
#include "content/RagdollTemplates.h"
#include "content/TownScene.h"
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

// ---------------------------------------------------------------- fighting

constexpr int kRagdolls = 20;

struct FightTown {
  std::vector<RigidbodyCharacterController*> bodies;
  std::vector<game::CharacterHealth*> health;
  std::vector<game::RagdollGenerater*> ragdolls;
};

// With `dead`, the 20 are killed instead of knocked down and are left until
// they have come to rest (then frozen in their pose).
FightTown MakeFightTown(bool dead = false) {
  Debug::SetConsole(false);
  Engine::Get().Reset();
  Random::InitState(5);
  content::TownLayers::Name();
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
  content::BuildRagdollTemplates(nullptr);
  FightTown t;
  for (int i = 0; i < kBodies; ++i) {
    const Vector3 feet{static_cast<float>(i % 15) * 6.0f - 45.0f, 0, static_cast<float>(i / 15) * 6.0f - 30.0f};
    GameObject* go = content::MakeCharacterBody("Npc" + std::to_string(i), feet, 0, i, i % 2,
                                                Color::FromRGB255(200, 200, 200), "Character 1");
    content::BuildRig(go, content::RigKind::Plain, 1.0f);
    go->GetComponent<Animator>()->Rebind();
    auto* ragdoll = go->GetComponent<game::RagdollGenerater>();
    ragdoll->RagdollSet(game::RagdollManager::Instance->Template(i % 2, false));
    t.bodies.push_back(go->GetComponent<RigidbodyCharacterController>());
    t.health.push_back(go->GetComponent<game::CharacterHealth>());
    t.ragdolls.push_back(ragdoll);
  }
  for (int i = 0; i < 30; ++i) Engine::Get().Tick(kStep);
  for (int i = 0; i < kRagdolls; ++i) {
    const size_t k = static_cast<size_t>(i * (kBodies / kRagdolls));
    if (dead)
      t.health[k]->Damage(1000.0f, t.health[k]->transform()->position(), {}, 0.0f, nullptr, nullptr);
    else
      t.ragdolls[k]->RagdollON(0);
  }
  Steer(t.bodies);
  return t;
}

// Every standing body takes a light hit (a push well under the knock-down)
// and is healed back, so it keeps standing.
void HitAll(FightTown& t) {
  for (size_t i = 0; i < t.health.size(); ++i) {
    game::CharacterHealth* h = t.health[i];
    const Vector3 at = h->transform()->position() + Vector3{0, 1, 0};
    h->Damage(1.0f, at, Vector3{0.5f, 0, 0}, 0.0f, nullptr, h->gameObject());
    if (h->currentHealth() < 50) h->SetCurrentHealth(h->m_MaxHealth);
  }
}

void BM_FightPhysicsStep150(benchmark::State& state) {
  FightTown t = MakeFightTown(state.range(0) != 0);
  // The ragdolls fall and come to rest on the ground.
  for (int i = 0; i < (state.range(0) ? 1000 : 400); ++i) Engine::Get().Tick(kStep);
  PhysicsWorld& world = PhysicsWorld::Get();
  double hits = 0, controllers = 0, physics = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    HitAll(t);
    const auto t1 = std::chrono::steady_clock::now();
    for (auto* c : t.bodies)
      if (c->enabled()) c->FixedUpdate();
    const auto t2 = std::chrono::steady_clock::now();
    world.FixedStep(kStep);
    const auto t3 = std::chrono::steady_clock::now();
    hits += std::chrono::duration<double, std::micro>(t1 - t0).count();
    controllers += std::chrono::duration<double, std::micro>(t2 - t1).count();
    physics += std::chrono::duration<double, std::micro>(t3 - t2).count();
  }
  int lying = 0, asleep = 0, frozen = 0;
  for (auto* r : t.ragdolls) {
    lying += r->isRagDoll;
    frozen += r->isRagDollDestroy;
    for (auto& rb : r->m_Rigidbodies) asleep += rb && rb->IsSleeping();
  }
  state.counters["ragdolls"] = lying;
  state.counters["bones_asleep"] = asleep;
  state.counters["frozen"] = frozen;
  state.counters["hits_us"] = hits / static_cast<double>(state.iterations());
  state.counters["controllers_us"] = controllers / static_cast<double>(state.iterations());
  state.counters["physics_us"] = physics / static_cast<double>(state.iterations());
  Engine::Get().Reset();
}
// 0: the ragdolls are knocked-down living bodies; 1: dead bodies at rest.
BENCHMARK(BM_FightPhysicsStep150)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
