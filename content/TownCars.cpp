#include "content/TownCars.h"

#include "content/TownLayout.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "packages/vehicle/VehicleAudio.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "packages/vehicle/VehicleDamage.h"
#include "packages/vehicle/VehicleStandardInput.h"
#include "packages/vehicle/VehicleTuning.h"
#include "vehicles/CarAttack.h"
#include "vehicles/RideableCar.h"
#include "vehicles/CarHealth.h"
#include "vehicles/CarManager.h"
#include "vehicles/CarRepairTrigger.h"
#include "vehicles/ImpulseTrigger.h"
#include "vehicles/IsMyCar.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehicleTireEffects.h"

namespace content {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kWaterJetReach = 8;  // metres of water ahead of the fire engine
constexpr float kWaterJetWidth = 1.5f;

GameObject* Child(GameObject* parent, const std::string& name, const Vector3& at, bool active) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetParent(parent->transform(), false);
  g->transform()->SetLocalPosition(at);
  g->SetActive(active);
  return g;
}

engine::ParticleSystem* Effect(GameObject* car, const std::string& name, const Vector3& at) {
  auto* fx = Child(car, name, at, false)->AddComponent<engine::ParticleSystem>();
  fx->main.playOnAwake = false;
  return fx;
}

GameObject* MakeCar(const TownLayout::Point& p, const packages::vehicle::VehicleKind& kind) {
  GameObject* car = GameObject::Create(p.car);
  car->SetTag("Car");
  auto* box = car->AddComponent<engine::BoxCollider>();
  box->SetSize(kind.bodySize);
  box->SetCenter(kind.bodyCenter);
  // The game's controller first: the builder fits the one it finds.
  car->AddComponent<game::VehicleController>();
  packages::vehicle::VehicleBuilder::Fit(car, kind);
  car->AddComponent<packages::vehicle::VehicleDamage>();
  auto* tyres = car->AddComponent<game::VehicleTireEffects>();
  car->AddComponent<packages::vehicle::VehicleAudio>();
  car->AddComponent<packages::vehicle::VehicleStandardInput>()->SetEnabled(false);

  const float back = kind.bodyCenter.z - kind.bodySize.z / 2;
  const float front = kind.bodyCenter.z + kind.bodySize.z / 2;
  tyres->BrakeLamp = Child(car, "BrakeLamp", {0, kind.bodyCenter.y, back}, false);
  tyres->TailLamp = Child(car, "TailLamp", {0, kind.bodyCenter.y, back}, true);
  tyres->HeadLamp = Child(car, "HeadLamp", {0, kind.bodyCenter.y, front}, false);
  if (p.car.find("PatoCar") != std::string::npos) {
    const float top = kind.bodyCenter.y + kind.bodySize.y / 2;
    for (float x : {-0.3f, 0.3f}) {
      GameObject* lamp = Child(car, x < 0 ? "SirenLampL" : "SirenLampR", {x, top, 0}, false);
      lamp->AddComponent<engine::MeshRenderer>();
      tyres->SirenLamp.emplace_back(lamp);
    }
    auto* siren = car->AddComponent<engine::AudioSource>();
    siren->playOnAwake = false;
    siren->loop = true;
    siren->SetClip(engine::AudioClip::Create("siren", 2.0f));
    tyres->SirenSound = siren;
  }

  if (p.car.find("Syoubou") != std::string::npos) {
    // The water jet: off until its button, a reach of water ahead of the cab.
    GameObject* jet = Child(car, "WaterJet", {0, kind.bodyCenter.y, front + kWaterJetReach / 2}, false);
    auto* reach = jet->AddComponent<engine::BoxCollider>();
    reach->SetIsTrigger(true);
    reach->SetSize({kWaterJetWidth, kWaterJetWidth, kWaterJetReach});
    jet->AddComponent<game::ImpulseTrigger>()->isCar = true;
    jet->AddComponent<engine::ParticleSystem>();
  }

  auto* health = car->AddComponent<game::CarHealth>();
  health->m_MaxHealth = p.health;
  health->SetCurrentHealth(p.health);
  const Vector3 hood{0, kind.bodyCenter.y + kind.bodySize.y / 2, front - 0.5f};
  health->DamagedSmoke = Effect(car, "DamagedSmoke", hood);
  health->DamagedFire = Effect(car, "DamagedFire", hood);
  health->BrokenFire = Effect(car, "BrokenFire", {0, kind.bodyCenter.y, kind.bodyCenter.z});
  car->AddComponent<game::CarAttack>();
  // Seats and the entry volume, so a player can get in; a town car stands on
  // its own brakes, a live body other cars and people can push.
  game::RideableCar::Fit(car, kind.bodySize, kind.bodyCenter, false);
  if (p.mine) car->AddComponent<game::IsMyCar>();
  car->transform()->SetPositionAndRotation(p.position, engine::Quaternion::Euler(0, p.yaw, 0));
  return car;
}

}  // namespace

void BuildTownCars(const TownLayout& layout, game::SystemManager* sm) {
  auto* manager = GameObject::Create("CarManager")->AddComponent<game::CarManager>();
  const auto& tuning = packages::vehicle::VehicleTuning::Shipped();
  for (const TownLayout::Point& p : layout.points) {
    if (p.kind != "parking" || p.car.empty()) continue;
    const packages::vehicle::VehicleKind* kind = tuning.KindOfCar(p.car);
    if (!kind) continue;  // the loader refuses such a point
    GameObject* car = MakeCar(p, *kind);
    if (!p.mine) continue;
    if (sm && sm->CarObjs) car->transform()->SetParent(sm->CarObjs->transform(), true);
    manager->MyCars.emplace_back(car);
  }
  if (const TownLayout::Point* shop = layout.FindPoint(kRepairShopPoint)) {
    GameObject* g = GameObject::Create("CarRepairShop");
    g->transform()->SetPosition(shop->position + Vector3{0, kRepairShopSize / 4, 0});
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->SetSize({kRepairShopSize, kRepairShopSize / 2, kRepairShopSize});
    box->SetIsTrigger(true);
    g->AddComponent<game::CarRepairTrigger>();
  }
}

}  // namespace content
