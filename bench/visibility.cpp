// One frame of visibility: 2,000 renderers (1,700 props, 300 walking bodies
// with skinned bounds on a root bone) against a turning main camera with
// per-layer cull distances, a level-of-detail group per 20 props, and one
// culling group of 200 spheres that follow the bodies. Each frame moves the
// bodies, turns the camera and evaluates both passes, delivering the
// callbacks that result.
//
// Then the real town (data/town/) with 150 characters walking about the
// school ground and the streets: the renderer pass, one culling-band
// component over a flower pot beside each character and 150 distance hiders,
// each checked every frame (the game checks them once a counter cycle).
// Target: at most 0.3 ms a frame for the three.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "content/Content.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Render.h"
#include "engine/storage/SaveStore.h"
#include "visibility/CullingGroupSample.h"
#include "visibility/DistanceCheckUnvisible.h"

namespace {

using namespace engine;

int g_callbacks = 0;

class Counter : public Behaviour {
 public:
  void OnBecameVisible() override { ++g_callbacks; }
  void OnBecameInvisible() override { ++g_callbacks; }
};

struct Town {
  Camera* cam = nullptr;
  std::vector<Transform*> bodies;
  std::unique_ptr<CullingGroup> group;
  int frame = 0;
};

Town Build() {
  Engine::Get().Reset();
  Random::InitState(7);
  Screen::SetResolution(1280, 720, false);
  Town t;
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform()->SetPosition({0, 1.6f, 0});
  t.cam = camGo->AddComponent<Camera>();
  t.cam->farClipPlane = 120.0f;
  t.cam->layerCullDistances[18] = 70.0f;
  t.cam->layerCullDistances[22] = 25.0f;
  t.cam->layerCullDistances[25] = 15.0f;

  const int layers[] = {0, 18, 22, 25};
  std::vector<Handle<Renderer>> lodMembers;
  for (int i = 0; i < 1700; ++i) {
    GameObject* go = CreatePrimitive(i % 3 == 0 ? PrimitiveType::Cylinder : PrimitiveType::Box);
    go->SetLayer(layers[i % 4]);
    go->transform()->SetPosition({Random::Range(-150.0f, 150.0f), 0.5f, Random::Range(-150.0f, 150.0f)});
    go->AddComponent<Counter>();
    lodMembers.emplace_back(go->GetComponent<Renderer>());
    if (lodMembers.size() == 20) {
      auto* lod = go->AddComponent<LODGroup>();
      lod->size = 4.0f;
      lod->SetLODs({LOD(0.05f, std::vector<Handle<Renderer>>(lodMembers.begin(), lodMembers.begin() + 10)),
                    LOD(0.01f, std::vector<Handle<Renderer>>(lodMembers.begin() + 10, lodMembers.end()))});
      lodMembers.clear();
    }
  }
  for (int i = 0; i < 300; ++i) {
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({Random::Range(-100.0f, 100.0f), 0, Random::Range(-100.0f, 100.0f)});
    GameObject* hips = GameObject::Create("Hips");
    hips->transform()->SetParent(body->transform(), false);
    hips->transform()->SetLocalPosition({0, 1, 0});
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->rootBone = hips->transform();
    skin->SetLocalBounds(Bounds({0, 0, 0}, {0.8f, 1.8f, 0.5f}));
    body->AddComponent<Counter>();
    t.bodies.push_back(body->transform());
  }
  t.group = std::make_unique<CullingGroup>(t.cam);
  t.group->SetDistanceReferencePoint(t.cam->transform());
  t.group->SetBoundingDistances({1, 5, 10, 30, 100});
  std::vector<BoundingSphere> spheres;
  for (int i = 0; i < 200; ++i) spheres.emplace_back(t.bodies[static_cast<size_t>(i)]->position(), 1.5f);
  t.group->SetBoundingSpheres(spheres);
  t.group->onStateChanged = [](const CullingGroupEvent&) { ++g_callbacks; };
  return t;
}

void Frame(Town& t) {
  ++t.frame;
  // Every body walks; the camera turns a degree a frame.
  const Vector3 step(0.05f, 0, 0.03f);
  for (Transform* b : t.bodies) b->SetPosition(b->position() + step);
  t.cam->transform()->SetRotation(Quaternion::Euler(0, static_cast<float>(t.frame % 360), 0));
  auto& spheres = t.group->boundingSpheres();
  for (size_t i = 0; i < spheres.size(); ++i) spheres[i].position = t.bodies[i]->position();
  Visibility::Get().Evaluate();
  t.group->Evaluate();
}

void BM_VisibilityFrame(benchmark::State& state) {
  Debug::SetConsole(false);
  Town t = Build();
  Frame(t);
  for (auto _ : state) Frame(t);
  state.counters["visible"] = 0;
  int visible = 0;
  for (Renderer* r : Visibility::Get().renderers()) visible += r->isVisible();
  state.counters["visible"] = visible;
  benchmark::DoNotOptimize(g_callbacks);
  t.group.reset();
  Engine::Get().Reset();
}
BENCHMARK(BM_VisibilityFrame)->Unit(benchmark::kMicrosecond);

// The same scene with nothing moving: only the cached path.
void BM_VisibilityStill(benchmark::State& state) {
  Debug::SetConsole(false);
  Town t = Build();
  Visibility::Get().Evaluate();
  t.group->Evaluate();
  for (auto _ : state) {
    Visibility::Get().Evaluate();
    t.group->Evaluate();
  }
  t.group.reset();
  Engine::Get().Reset();
}
BENCHMARK(BM_VisibilityStill)->Unit(benchmark::kMicrosecond);

struct RealTown {
  std::vector<Transform*> people;
  game::CullingGroupSample* bands = nullptr;
  std::vector<game::DistanceCheckUnvisible*> hiders;
  Transform* cam = nullptr;
  int frame = 0;
};

RealTown BuildRealTown() {
  Debug::SetConsole(false);
  const auto dir = std::filesystem::temp_directory_path() / "quillmere-bench-visibility";
  std::filesystem::create_directories(dir);
  Application::SetPersistentDataPath(dir.string());
  Engine::Get().Reset();
  SaveStore::UseMemoryDefault();
  Random::InitState(7);
  content::RegisterAll();
  SceneManager::LoadSceneNow("quillworld");
  RealTown t;
  GameObject* bandsObj = GameObject::Create("CullingBands");
  t.bands = bandsObj->AddComponent<game::CullingGroupSample>();
  for (int i = 0; i < 150; ++i) {
    // Half on the school ground, half along the first street.
    const Vector3 at = i < 75 ? Vector3{60 + static_cast<float>(i % 15) * 4.0f, 0, 220 + static_cast<float>(i / 15) * 4.0f}
                              : Vector3{20 + static_cast<float>(i - 75) * 5.0f, 0, 8};
    GameObject* body = content::MakeCharacterBody("Townsperson" + std::to_string(i), at,
                                                  static_cast<float>(i * 37 % 360), 0, i % 2, Color::gray(), "Character 1");
    t.people.push_back(body->transform());
    GameObject* pot = CreatePrimitive(PrimitiveType::Cylinder);
    pot->transform()->SetPosition(at + Vector3{0.8f, 0.3f, 0});
    t.bands->targets.emplace_back(pot->transform());
    GameObject* sign = CreatePrimitive(PrimitiveType::Box);
    sign->transform()->SetPosition(at + Vector3{-0.8f, 0.5f, 0});
    auto* hider = sign->AddComponent<game::DistanceCheckUnvisible>();
    hider->dis = 1e9f;  // checked every frame, never far enough to go
    t.hiders.push_back(hider);
  }
  for (int i = 0; i < 30; ++i) Engine::Get().Tick(1.0f / 30);
  NavMesh::WaitForPendingWork();
  Engine::Get().Tick(1.0f / 30);
  if (Camera* c = Camera::main()) t.cam = c->transform();
  return t;
}

void RealTownFrame(RealTown& t) {
  ++t.frame;
  const Vector3 step(0.04f, 0, 0.02f);
  for (Transform* p : t.people) p->SetPosition(p->position() + step);
  if (t.cam) t.cam->SetRotation(Quaternion::Euler(10, static_cast<float>(t.frame % 360), 0));
  Visibility::Get().Evaluate();
  t.bands->Update();
  if (CullingGroup* g = t.bands->group()) g->Evaluate();
  game::SystemManager::FrameCnt = 2;
  for (game::DistanceCheckUnvisible* h : t.hiders) h->Update();
}

void BM_TownVisibility150(benchmark::State& state) {
  RealTown t = BuildRealTown();
  if (!game::SystemManager::Instance || !t.bands->group()) {
    state.SkipWithError("the town did not load");
    return;
  }
  RealTownFrame(t);
  for (auto _ : state) RealTownFrame(t);
  int visible = 0;
  for (Renderer* r : Visibility::Get().renderers()) visible += r->isVisible();
  state.counters["renderers"] = static_cast<double>(Visibility::Get().renderers().size());
  state.counters["visible"] = visible;
  state.counters["characters"] = static_cast<double>(t.people.size());
  game::SystemManager::FrameCnt = 0;
  Engine::Get().Reset();
}
BENCHMARK(BM_TownVisibility150)->Unit(benchmark::kMicrosecond);

}  // namespace
