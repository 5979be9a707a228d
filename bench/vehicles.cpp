// Self-driving cars on the real town: each one's steering agent and driver
// round the block between the two crossings of the main street and the
// southern road (W_X1, W_X2, W_X4, W_X3), in frames of 1/30 s, against the
// town with none. The difference over the count is one car's share of a
// frame; 20 are the town's AI cars, 26 with the police's patrol cars.
// Traffic cars: the town's own taken off, then N spread round the traffic loop
// of the streets, obeying the lights and stopping behind each other.
#include <benchmark/benchmark.h>

#include "bench/BenchTown.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/TownCars.h"
#include "content/TownLayout.h"
#include "content/TownScene.h"
#include "content/TownTraffic.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/storage/SaveStore.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleTuning.h"
#include "vehicles/AICarDriver.h"
#include "vehicles/AgentController.h"
#include "vehicles/PoliceManager.h"
#include "vehicles/USR_AICar.h"
#include "vehicles/USR_WaypointTracker.h"
#include "vehicles/USR_Waypoint.h"

namespace {

using namespace engine;
using game::AgentController;
using game::AICarDriver;

constexpr float kFrame = 1.0f / 30;

// The block's corners in driving order.
const std::vector<std::string>& Loop() {
  static const std::vector<std::string> loop{"W_X1", "W_R1_M", "W_X2", "W_X4", "W_R4_M", "W_X3"};
  return loop;
}

// Hands the agent the next corner as it comes near the present one.
class RoundTheBlock : public Behaviour {
 public:
  size_t next = 0;
  std::vector<Handle<Transform>> corners;
  void Update() override {
    auto* agent = GetComponent<AgentController>();
    Vector3 to = agent->target->position() - transform()->position();
    to.y = 0;
    if (to.magnitude() < 10) {
      next = (next + 1) % corners.size();
      agent->target = corners[next];
    }
  }
};

std::vector<AICarDriver*> TownCars(int n) {
  bench::LoadTown("quillmere-bench-vehicles", 7);
  bench::PutPlayer({95, 0.1f, -100});
  std::vector<Handle<Transform>> corners;
  for (const std::string& name : Loop())
    if (GameObject* w = GameObject::Find(name)) corners.emplace_back(w->transform());
  std::vector<AICarDriver*> cars;
  if (corners.size() != Loop().size()) return cars;
  const auto& kind = packages::vehicle::VehicleTuning::Shipped().kinds.at("patrol_ai");
  // Spread evenly round the block (about 700 m).
  float perimeter = 0;
  for (size_t k = 0; k < corners.size(); ++k)
    perimeter += (corners[(k + 1) % corners.size()]->position() - corners[k]->position()).magnitude();
  for (int i = 0; i < n; ++i) {
    float along = perimeter * static_cast<float>(i) / static_cast<float>(n) + 12;
    size_t side = 0;
    for (;; side = (side + 1) % corners.size()) {
      const float len = (corners[(side + 1) % corners.size()]->position() - corners[side]->position()).magnitude();
      if (along < len - 12) break;
      along = std::max(along - len, 12.0f);
    }
    const Vector3 from = corners[side]->position();
    const Vector3 to = corners[(side + 1) % corners.size()]->position();
    const Vector3 dirv = (to - from).normalized();
    const Vector3 at = from + dirv * along;
    GameObject* car = packages::vehicle::VehicleBuilder::Build(kind, "PatrolCar");
    car->transform()->SetPositionAndRotation({at.x, 0.05f, at.z},
                                             Quaternion::LookRotation(Vector3{dirv.x, 0, dirv.z}));
    auto* agent = car->AddComponent<AgentController>();
    agent->showDebugRays = false;
    // Three rays off the front bumper: ahead and 30 degrees to either side.
    for (float yaw : {0.0f, -30.0f, 30.0f}) {
      GameObject* sensor = GameObject::Create("Sensor");
      sensor->transform()->SetParent(car->transform(), false);
      sensor->transform()->SetLocalPosition({0, 0.7f, 2.3f});
      sensor->transform()->SetLocalRotation(Quaternion::Euler(0, yaw, 0));
      agent->sensors.emplace_back(sensor->transform());
    }
    agent->target = corners[(side + 1) % corners.size()];
    auto* driver = car->AddComponent<AICarDriver>();
    driver->maxSpeed = 40;
    auto* round = car->AddComponent<RoundTheBlock>();
    round->corners = corners;
    round->next = (side + 1) % corners.size();
    cars.push_back(driver);
  }
  return cars;
}

void BM_AICarsTownFrame(benchmark::State& state) {
  auto cars = TownCars(static_cast<int>(state.range(0)));
  for (int i = 0; i < 150; ++i) Engine::Get().Tick(kFrame);
  for (auto _ : state) Engine::Get().Tick(kFrame);
  double speed = 0;
  int upright = 0;
  for (auto* c : cars) {
    speed += c->GetCurrentSpeed();
    upright += c->transform()->up().y > 0.9f;
  }
  state.counters["mean_kmh"] = cars.empty() ? 0 : speed / static_cast<double>(cars.size());
  state.counters["upright"] = upright;
  Engine::Get().Reset();
}
BENCHMARK(BM_AICarsTownFrame)->Arg(0)->Arg(20)->Arg(26)->Unit(benchmark::kMicrosecond);

// The 20 cars round the block with a police wave of N patrol cars chasing the
// player (the town's own cars, more of them cloned behind them at the box).
// Against Arg 0 the difference is the police's share of a frame.
// Sends a wave of `want` patrol cars after the player: the town's own, more of
// them cloned behind them at the box.
void PoliceWave(int want) {
  auto* police = game::PoliceManager::Instance.get();
  auto* sm = game::SystemManager::Instance.get();
  if (!police || !sm || want <= 0 || police->PatoCars.empty()) return;
  for (int i = static_cast<int>(police->PatoCars.size()); i < want; ++i) {
    GameObject* clone = Instantiate(police->PatoCars[static_cast<size_t>(i) % 3].get());
    clone->transform()->SetPosition(clone->transform()->position() + Vector3{0, 0, 8.0f * static_cast<float>(i / 3)});
    police->PatoCars.emplace_back(clone);
  }
  police->PoliceDie(sm->m_Character.get());
}

void PoliceCounters(benchmark::State& state) {
  auto* police = game::PoliceManager::Instance.get();
  int upright = 0;
  for (auto& h : police ? police->PatoCars : std::vector<Handle<GameObject>>{})
    if (h && h->activeInHierarchy()) upright += h->transform()->up().y > 0.9f;
  state.counters["patrol_out"] = police ? police->PatrolCarsOut() : 0;
  state.counters["patrol_upright"] = upright;
}

void BM_PoliceWaveTownFrame(benchmark::State& state) {
  auto cars = TownCars(20);
  PoliceWave(static_cast<int>(state.range(0)));
  for (int i = 0; i < 150; ++i) Engine::Get().Tick(kFrame);
  for (auto _ : state) Engine::Get().Tick(kFrame);
  PoliceCounters(state);
  Engine::Get().Reset();
}
BENCHMARK(BM_PoliceWaveTownFrame)->Arg(0)->Arg(6)->Unit(benchmark::kMicrosecond);

std::vector<game::USR_AICar*> TrafficCars(int n) {
  bench::LoadTown("quillmere-bench-traffic", 7);
  bench::PutPlayer({95, 0.1f, -100});
  std::vector<game::USR_AICar*> cars;
  const content::TownLayout* layout = content::CurrentTownLayout();
  if (!layout) return cars;
  if (GameObject* own = GameObject::Find(content::kTrafficCarsGroup)) DestroyImmediate(own);
  // The loop: from the first traffic waypoint on along its successors.
  std::vector<game::USR_Waypoint*> loop;
  for (const auto& w : layout->waypoints)
    if (w.name.rfind("T_", 0) == 0) {
      loop.push_back(GameObject::Find(w.name)->GetComponent<game::USR_Waypoint>());
      break;
    }
  while (!loop.empty() && loop.size() < 64) {
    game::USR_Waypoint* next = loop.back()->NextWaypoints.front().get();
    if (next == loop.front()) break;
    loop.push_back(next);
  }
  float perimeter = 0;
  for (size_t k = 0; k < loop.size(); ++k)
    perimeter += (loop[(k + 1) % loop.size()]->transform()->position() - loop[k]->transform()->position()).magnitude();
  for (int i = 0; i < n; ++i) {
    float along = perimeter * static_cast<float>(i) / static_cast<float>(n);
    size_t k = 0;
    for (;; k = (k + 1) % loop.size()) {
      const float len =
          (loop[(k + 1) % loop.size()]->transform()->position() - loop[k]->transform()->position()).magnitude();
      if (along < len) break;
      along -= len;
    }
    const Vector3 from = loop[k]->transform()->position();
    const Vector3 to = loop[(k + 1) % loop.size()]->transform()->position();
    const Vector3 d = (to - from).normalized();
    content::TownLayout::Point p;
    p.name = p.car = "TrafficCar_Bench" + std::to_string(i);
    p.kind = "traffic";
    p.health = 300;
    p.position = from + d * along + Vector3{0, 0.1f, 0};
    p.yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
    p.waypoint = loop[(k + 1) % loop.size()]->gameObject()->name;
    GameObject* car = content::BuildTrafficCar(p);
    if (!car) continue;
    auto* brain = car->GetComponent<game::USR_AICar>();
    // As if it had just passed the waypoint behind it: slow ahead of a turn.
    brain->tracker->Aim(loop[k], loop[(k + 1) % loop.size()]);
    cars.push_back(brain);
  }
  return cars;
}

void BM_TrafficCarsTownFrame(benchmark::State& state) {
  auto cars = TrafficCars(static_cast<int>(state.range(0)));
  for (int i = 0; i < 150; ++i) Engine::Get().Tick(kFrame);
  for (auto _ : state) Engine::Get().Tick(kFrame);
  double speed = 0;
  int upright = 0;
  for (auto* c : cars) {
    auto* ctl = c->GetComponent<packages::vehicle::VehicleController>();
    speed += std::fabs(ctl->speed()) * 3.6;
    upright += c->transform()->up().y > 0.9f;
  }
  state.counters["mean_kmh"] = cars.empty() ? 0 : speed / static_cast<double>(cars.size());
  state.counters["upright"] = upright;
  Engine::Get().Reset();
}
BENCHMARK(BM_TrafficCarsTownFrame)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

// Traffic cars on their loop and a police wave chasing the player together;
// against {0, 0} the difference is their share of a frame.
void BM_TrafficAndPoliceTownFrame(benchmark::State& state) {
  auto cars = TrafficCars(static_cast<int>(state.range(0)));
  PoliceWave(static_cast<int>(state.range(1)));
  for (int i = 0; i < 150; ++i) Engine::Get().Tick(kFrame);
  for (auto _ : state) Engine::Get().Tick(kFrame);
  int upright = 0;
  for (auto* c : cars) upright += c->transform()->up().y > 0.9f;
  state.counters["upright"] = upright;
  PoliceCounters(state);
  Engine::Get().Reset();
}
BENCHMARK(BM_TrafficAndPoliceTownFrame)->Args({0, 0})->Args({20, 6})->Unit(benchmark::kMicrosecond);

}  // namespace
