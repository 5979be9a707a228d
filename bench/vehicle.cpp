// Cars of the vehicle package on flat ground, each driving its own circle at
// town speed: the cost of one frame of one physics step (the controllers'
// FixedUpdate and Update, the wheels and the Bullet step) for 1, 20 and 40
// cars. The town's traffic and patrol cars together are about 26.
#include <benchmark/benchmark.h>

#include <vector>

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

}  // namespace
