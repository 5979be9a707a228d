// Building the character models: the whole catalogue as a maker scene loads
// it after an engine reset (meshes cached, templates and materials fresh),
// and a maker coming up on it (the girl's preview built and loaded).
#include <benchmark/benchmark.h>

#include "characters/CharaMakeManager.h"
#include "content/CharacterModels.h"
#include "engine/Engine.h"
#include "engine/storage/SaveStore.h"

namespace {

void Quiet() {
  engine::Debug::SetConsole(false);
  content::RegisterCharacterModels();
}

void BM_MakerCatalogues(benchmark::State& state) {
  Quiet();
  for (auto _ : state) {
    engine::Engine::Get().Reset();
    engine::GameObject* go = engine::GameObject::Create("CharaMakeManager");
    go->SetActive(false);
    auto* maker = go->AddComponent<game::CharaMakeManager>();
    content::SetMakerCatalogues(*maker);
    benchmark::DoNotOptimize(maker->Hair[1].List.size());
  }
}
BENCHMARK(BM_MakerCatalogues)->Unit(benchmark::kMillisecond);

void BM_MakerStart(benchmark::State& state) {
  Quiet();
  engine::SaveStore::UseMemoryDefault();
  for (auto _ : state) {
    engine::Engine::Get().Reset();
    content::AddCharaMakeManager(engine::GameObject::Create("CharaMakeManager"));
    engine::Engine::Get().Tick(1.0f / 30);
    benchmark::DoNotOptimize(game::CharaMakeManager::Instance.get());
  }
}
BENCHMARK(BM_MakerStart)->Unit(benchmark::kMillisecond);

}  // namespace
