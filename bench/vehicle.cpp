// Cars of the vehicle package on flat ground, each driving its own circle at
// town speed: the cost of one frame of one physics step (the controllers'
// FixedUpdate and Update, the wheels and the Bullet step) for 1, 20 and 40
// cars. The town's traffic and patrol cars together are about 26.
//
// The same cars on the real town: 26 of them up and down the main street at
// 40 km/h in frames of 1/30 s, against the town with none; the difference is
// the cars' share of a frame.
#include <benchmark/benchmark.h>

#include "bench/BenchTown.h"

#include <filesystem>
#include <vector>

#include "content/Content.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/storage/SaveStore.h"
#include "packages/controller/RigidbodyCharacterController.h"

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleTuning.h"

namespace {

using namespace engine;
using packages::vehicle::VehicleBuilder;
using packages::vehicle::VehicleController;
using packages::vehicle::VehicleTuning;

constexpr float kStep = 0.02f;

// Holds about 40 km/h on a steady circle, as a traffic brain would in town.
class Cruise : public Behaviour {
 public:
  void Update() override {
    auto* c = GetComponent<VehicleController>();
    c->throttleInput = c->speed() < 11 ? 0.5f : 0.0f;
    c->steerInput = 0.3f;
  }
};

std::vector<VehicleController*> Cars(int n) {
  Debug::SetConsole(false);
  Engine::Get().Reset();
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->SetSize({2000, 1, 2000});
  const VehicleTuning& tuning = VehicleTuning::Shipped();
  std::vector<const packages::vehicle::VehicleKind*> kinds;
  for (const auto& [name, kind] : tuning.kinds) kinds.push_back(&kind);
  std::vector<VehicleController*> cars;
  for (int i = 0; i < n && !kinds.empty(); ++i) {
    GameObject* car = VehicleBuilder::Build(*kinds[static_cast<size_t>(i) % kinds.size()], "Car");
    // A grid with room for each one's circle.
    car->transform()->SetPosition({static_cast<float>(i % 8) * 80.0f - 280.0f, 0.05f,
                                   static_cast<float>(i / 8) * 80.0f - 200.0f});
    car->AddComponent<Cruise>();
    cars.push_back(car->GetComponent<VehicleController>());
  }
  return cars;
}

void BM_VehicleFrame(benchmark::State& state) {
  auto cars = Cars(static_cast<int>(state.range(0)));
  // Settled and up to speed first.
  for (int i = 0; i < 300; ++i) Engine::Get().Tick(kStep);
  for (auto _ : state) Engine::Get().Tick(kStep);
  double speed = 0;
  int upright = 0;
  for (auto* c : cars) {
    speed += c->speed() * 3.6;
    upright += c->transform()->up().y > 0.9f;
  }
  state.counters["mean_kmh"] = cars.empty() ? 0 : speed / static_cast<double>(cars.size());
  state.counters["upright"] = upright;
  Engine::Get().Reset();
}
BENCHMARK(BM_VehicleFrame)->Arg(1)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

// Keeps its lane of the main street (along x at `lane` z, heading 90 or -90
// degrees) at 40 km/h, and comes round again from the other end.
class StreetCruise : public Behaviour {
 public:
  float lane = 2.5f;
  float heading = 90;
  void Update() override {
    auto* c = GetComponent<VehicleController>();
    const Vector3 p = transform()->position();
    const Vector3 f = transform()->forward();
    const float h = Mathf::Atan2(f.x, f.z) * Mathf::Rad2Deg;
    const float rad = heading * Mathf::Deg2Rad;
    const float offRight = (p.z - lane) * -Mathf::Sin(rad);
    c->steerInput = Mathf::Clamp(-offRight * 0.15f - Mathf::DeltaAngle(heading, h) * 0.05f, -1.0f, 1.0f);
    c->throttleInput = c->speed() < 11 ? 0.5f : 0.0f;
    if (heading > 0 && p.x > 440) c->rb()->SetPosition({p.x - 470, p.y, p.z});
    if (heading < 0 && p.x < -30) c->rb()->SetPosition({p.x + 470, p.y, p.z});
  }
};

constexpr float kTownFrame = 1.0f / 30;

std::vector<VehicleController*> TownCars(int n) {
  bench::LoadTown("quillmere-bench-vehicle", 7);
  // The player off the street, among the houses.
  bench::PutPlayer({95, 0.1f, -100});
  const VehicleTuning& tuning = VehicleTuning::Shipped();
  std::vector<const packages::vehicle::VehicleKind*> kinds;
  for (const auto& [name, kind] : tuning.kinds) kinds.push_back(&kind);
  std::vector<VehicleController*> cars;
  for (int i = 0; i < n && !kinds.empty(); ++i) {
    const bool east = i % 2 == 0;
    GameObject* car = VehicleBuilder::Build(*kinds[static_cast<size_t>(i) % kinds.size()], "TrafficCar");
    const float x = -20.0f + static_cast<float>(i / 2) * (470.0f / 13.0f);
    car->transform()->SetPositionAndRotation({east ? x : 420 - x, 0.05f, east ? 2.5f : 7.5f},
                                             Quaternion::Euler(0, east ? 90.0f : -90.0f, 0));
    auto* cruise = car->AddComponent<StreetCruise>();
    cruise->lane = east ? 2.5f : 7.5f;
    cruise->heading = east ? 90.0f : -90.0f;
    cars.push_back(car->GetComponent<VehicleController>());
  }
  return cars;
}

void BM_VehicleTownFrame(benchmark::State& state) {
  auto cars = TownCars(static_cast<int>(state.range(0)));
  for (int i = 0; i < 150; ++i) Engine::Get().Tick(kTownFrame);
  for (auto _ : state) Engine::Get().Tick(kTownFrame);
  double speed = 0;
  int upright = 0, onStreet = 0;
  for (auto* c : cars) {
    speed += c->speed() * 3.6;
    upright += c->transform()->up().y > 0.9f;
    const float z = c->transform()->position().z;
    onStreet += z > 0 && z < 10;
  }
  state.counters["mean_kmh"] = cars.empty() ? 0 : speed / static_cast<double>(cars.size());
  state.counters["upright"] = upright;
  state.counters["on_street"] = onStreet;
  Engine::Get().Reset();
}
BENCHMARK(BM_VehicleTownFrame)->Arg(0)->Arg(26)->Unit(benchmark::kMicrosecond);

}  // namespace
