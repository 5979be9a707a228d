#include "vehicles/RideableCar.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "vehicles/CarAttack.h"
#include "vehicles/CarSitPoint.h"
#include "vehicles/USR_AICarObstacleSensor.h"
#include "vehicles/VehicleDisabler.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

engine::Transform* Anchor(GameObject* car, const std::string& name, const Vector3& at) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(car->transform(), false);
  go->transform()->SetLocalPosition(at);
  return go->transform();
}

}  // namespace

void RideableCar::Fit(GameObject* car, const Vector3& size, const Vector3& center, bool park) {
  car->SetTag("Car");
  const int vehicle = engine::LayerMask::NameToLayer("Vehicle");
  if (vehicle >= 0) car->SetLayer(vehicle);
  // The entry volume reaches 0.75 m beyond the body's sides and ends and
  // 0.25 m over its roof; it starts at the body's underside, clear of the road,
  // so a moving car's volume never overlaps the ground under it.
  GameObject* entry = GameObject::Create("CarEnterTrigger");
  entry->SetTag("Car");
  if (vehicle >= 0) entry->SetLayer(vehicle);
  entry->transform()->SetParent(car->transform(), false);
  auto* box = entry->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  constexpr float kReach = 0.75f, kOverRoof = 0.25f;
  box->SetSize(size + Vector3{2 * kReach, kOverRoof, 2 * kReach});
  box->SetCenter(center + Vector3{0, kOverRoof / 2, 0});
  entry->AddComponent<SensorBlindVolume>();
  // The driver sits right of the middle, a little behind it; the passenger beside.
  const float seatY = center.y - size.y * 0.25f;
  const float side = size.x * 0.22f;
  auto* seats = car->AddComponent<CarSitPoint>();
  seats->m_SitPosR = Anchor(car, "SitPosR", {side, seatY, -0.1f});
  seats->m_SitPosR_Girl = Anchor(car, "SitPosR_Girl", {side, seatY + 0.04f, -0.05f});
  seats->m_SitPosR_Child = Anchor(car, "SitPosR_Child", {side, seatY + 0.12f, 0.0f});
  seats->m_SitPosR_CatButler = Anchor(car, "SitPosR_CatButler", {side, seatY + 0.08f, -0.05f});
  seats->m_SitPosL = Anchor(car, "SitPosL", {-side, seatY, -0.1f});
  if (!car->GetComponent<CarAttack>()) car->AddComponent<CarAttack>();
  // Parked until someone gets in.
  if (park) car->AddComponent<VehicleDisabler>();
}

}  // namespace game
