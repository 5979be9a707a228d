/*
 * Builds the town's vehicles from the layout's points: parked cars, traffic cars and the police's
 * hidden patrol cars, plus the repair shop's trigger. BuildTownCars sets up traffic first, then
 * goes through the points, and ends with the police. Parked and traffic cars share MakeCar, which
 * assembles one drivable car from its tuned kind; traffic cars then get a first waypoint and their
 * own group. Patrol cars go through MakePatrolCar, which adds an AI driver and police parts in
 * place of seats and player input. Several links are made by object name, so the named objects
 * must be in the scene beforehand.
 */
#include "content/TownCars.h"

#include <map>
#include <vector>

#include "content/TownLayout.h"
#include "content/TownTraffic.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Resources.h"
#include "packages/vehicle/VehicleAudio.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "packages/vehicle/VehicleDamage.h"
#include "packages/vehicle/VehicleStandardInput.h"
#include "packages/vehicle/VehicleTuning.h"
#include "places/ImpulseTrigger.h"
#include "vehicles/AICarDriver.h"
#include "vehicles/AgentController.h"
#include "vehicles/AgentPolice.h"
#include "vehicles/CarAttack.h"
#include "vehicles/RideableCar.h"
#include "vehicles/CarHealth.h"
#include "vehicles/CarManager.h"
#include "vehicles/CarRepairTrigger.h"
#include "places/ImpulseTrigger.h"
#include "vehicles/IsMyCar.h"
#include "vehicles/PoliceManager.h"
#include "vehicles/VehicleController.h"
#include "vehicles/USR_AICarObstacleSensor.h"
#include "vehicles/USR_Waypoint.h"
#include "vehicles/VehicleTireEffects.h"

namespace content {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kPatrolCarHealth = 300.0f;
constexpr int kPatrolSensorFrames = 2;
constexpr float kWaterJetReach = 8;  // metres of water ahead of the fire engine
constexpr float kWaterJetWidth = 1.5f;
// How much longer and wider the hit volume is than the body, metres (half on each side).
constexpr float kImpulseMargin = 0.4f;

// Keeps the parent's frame: the position is local, so parts placed with it follow the car when the
// car is moved afterwards.
GameObject* Child(GameObject* parent, const std::string& name, const Vector3& at, bool active) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetParent(parent->transform(), false);
  g->transform()->SetLocalPosition(at);
  g->SetActive(active);
  return g;
}

// The hit volume over a car's body: people the moving car runs into are thrown.
void AddImpulseVolume(GameObject* car, const packages::vehicle::VehicleKind& kind) {
  GameObject* go = Child(car, "ImpulseTrigger", kind.bodyCenter, true);
  // NameToLayer gives -1 for an undefined layer, and then the object keeps the layer it has.
  if (const int layer = engine::LayerMask::NameToLayer("Vehicle"); layer >= 0) go->SetLayer(layer);
  auto* box = go->AddComponent<engine::BoxCollider>();
  // The margin widens the box along x and z but not in height: a body 1.8 by 4.4 gets a volume 2.2
  // by 4.8. It has to stick out past the solid collider, or people would be stopped by the body
  // before they touch the trigger.
  box->SetSize(kind.bodySize + Vector3{kImpulseMargin, 0, kImpulseMargin});
  box->SetIsTrigger(true);
  go->AddComponent<game::ImpulseTrigger>()->isCar = true;
  go->AddComponent<game::SensorBlindVolume>();
}

// The effect's object starts inactive and playOnAwake is off, so it stays idle until the holder of
// the returned pointer starts it.
engine::ParticleSystem* Effect(GameObject* car, const std::string& name, const Vector3& at) {
  auto* fx = Child(car, name, at, false)->AddComponent<engine::ParticleSystem>();
  fx->main.playOnAwake = false;
  return fx;
}

// Assembles one car at the origin and moves it to its point at the end. The parts are placed from
// the kind's body box, so a new kind needs no positions of its own here.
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
  // Starts disabled, so a freshly built car does not react to the player's controls.
  car->AddComponent<packages::vehicle::VehicleStandardInput>()->SetEnabled(false);

  // Front is toward +z. With a body centre at z = 0.2 and a length of 4.4, the back is at -2.0 and
  // the front at 2.4.
  const float back = kind.bodyCenter.z - kind.bodySize.z / 2;
  const float front = kind.bodyCenter.z + kind.bodySize.z / 2;
  tyres->BrakeLamp = Child(car, "BrakeLamp", {0, kind.bodyCenter.y, back}, false);
  tyres->TailLamp = Child(car, "TailLamp", {0, kind.bodyCenter.y, back}, true);
  tyres->HeadLamp = Child(car, "HeadLamp", {0, kind.bodyCenter.y, front}, false);
  // The extras depend on a part of the car's name, so any name containing "PatoCar" gets siren
  // lamps and a siren. Renaming a car in the layout can therefore take its equipment away.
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
    auto* water = jet->AddComponent<game::ImpulseTrigger>();
    water->isCar = true;
    // Cleared so that the jet does not depend on the car's own movement; the volume over the body
    // leaves this at its default.
    water->onlyWhileMoving = false;
    jet->AddComponent<engine::ParticleSystem>();
  }

  auto* health = car->AddComponent<game::CarHealth>();
  health->m_MaxHealth = p.health;
  health->SetCurrentHealth(p.health);
  // Smoke and fire start on top of the body, half a metre behind the nose. The wreck's fire burns
  // from the middle of the body instead.
  const Vector3 hood{0, kind.bodyCenter.y + kind.bodySize.y / 2, front - 0.5f};
  health->DamagedSmoke = Effect(car, "DamagedSmoke", hood);
  health->DamagedFire = Effect(car, "DamagedFire", hood);
  health->BrokenFire = Effect(car, "BrokenFire", {0, kind.bodyCenter.y, kind.bodyCenter.z});
  car->AddComponent<game::CarAttack>();
  AddImpulseVolume(car, kind);
  // Seats and the entry volume, so a player can get in; a town car stands on
  // its own brakes, a live body other cars and people can push.
  game::RideableCar::Fit(car, kind.bodySize, kind.bodyCenter, false);
  // Marks the player's own car; BuildTownCars uses the same flag to put it on the manager's list.
  if (p.mine) car->AddComponent<game::IsMyCar>();
  car->transform()->SetPositionAndRotation(p.position, engine::Quaternion::Euler(0, p.yaw, 0));
  return car;
}

// A self-driving patrol car: steering agent with three bumper rays, AI
// driver, police behaviour with its siren, health and ramming. Hidden until
// the police send it.
GameObject* MakePatrolCar(const std::string& name, const packages::vehicle::VehicleKind& kind, const Vector3& at,
                          float yaw) {
  GameObject* car = GameObject::Create(name);
  car->SetTag("Car");
  auto* box = car->AddComponent<engine::BoxCollider>();
  box->SetSize(kind.bodySize);
  box->SetCenter(kind.bodyCenter);
  // As in MakeCar, the controller has to be there before Fit, which works on the one it finds.
  car->AddComponent<game::VehicleController>();
  packages::vehicle::VehicleBuilder::Fit(car, kind);
  car->AddComponent<packages::vehicle::VehicleDamage>();
  car->transform()->SetPositionAndRotation(at, engine::Quaternion::Euler(0, yaw, 0));
  if (const int layer = engine::LayerMask::NameToLayer("Vehicle"); layer >= 0) car->SetLayer(layer);

  const float front = kind.bodyCenter.z + kind.bodySize.z / 2;
  const float back = kind.bodyCenter.z - kind.bodySize.z / 2;
  const float top = kind.bodyCenter.y + kind.bodySize.y / 2;
  auto* agent = car->AddComponent<game::AgentController>();
  agent->showDebugRays = false;
  agent->reverseControl.canReverse = true;
  // A chase on open streets: the bumper rays every other frame are enough.
  agent->sensorFrames = kPatrolSensorFrames;
  // The rays leave the nose 0.7 above the car's origin, one straight ahead and one 30 degrees to
  // either side. The straight one is first in the agent's list, so keep this order if anything
  // reads the sensors by index.
  for (float sensorYaw : {0.0f, -30.0f, 30.0f}) {
    GameObject* sensor = Child(car, "Sensor", {0, 0.7f, front}, true);
    sensor->transform()->SetLocalRotation(engine::Quaternion::Euler(0, sensorYaw, 0));
    agent->sensors.emplace_back(sensor->transform());
  }
  auto* driver = car->AddComponent<game::AICarDriver>();
  driver->rearLights = Child(car, "RearLights", {0, kind.bodyCenter.y, back}, false);
  for (float x : {-0.3f, 0.3f}) {
    GameObject* lamp = Child(car, x < 0 ? "SirenLampL" : "SirenLampR", {x, top, 0}, false);
    lamp->AddComponent<engine::MeshRenderer>();
    driver->SirenLamp.emplace_back(lamp);
  }
  driver->Siren = true;
  // The siren on its own child: the driver pitches the car's own source as its engine.
  auto* siren = Child(car, "Siren", {0, top, 0}, true)->AddComponent<engine::AudioSource>();
  siren->playOnAwake = false;
  siren->loop = true;
  siren->SetClip(engine::AudioClip::Create("siren", 2.0f));
  auto* police = car->AddComponent<game::AgentPolice>();
  police->audioPlayer = siren;
  auto* flares = car->AddComponent<game::SirenAnimator>();
  flares->myPoliceAgent = police;
  // Runs after the lamps are in the driver's list: one flare is added to every lamp there, and a
  // lamp added later would have none.
  for (auto& lamp : driver->SirenLamp) flares->myFlares.emplace_back(lamp->AddComponent<engine::LensFlare>());

  auto* health = car->AddComponent<game::CarHealth>();
  health->m_MaxHealth = kPatrolCarHealth;
  health->SetCurrentHealth(kPatrolCarHealth);
  const Vector3 hood{0, top, front - 0.5f};
  health->DamagedSmoke = Effect(car, "DamagedSmoke", hood);
  health->DamagedFire = Effect(car, "DamagedFire", hood);
  health->BrokenFire = Effect(car, "BrokenFire", {0, kind.bodyCenter.y, kind.bodyCenter.z});
  // Ramming is tied to the AI driver here, so the driver must be made first. MakeCar leaves this
  // pointer at its default.
  car->AddComponent<game::CarAttack>()->m_AICarDriver = driver;
  AddImpulseVolume(car, kind);
  // Switched off last, once the parts are fitted and linked.
  car->SetActive(false);
  return car;
}

// An inactive officer template, cloned by the police for their waves. Made
// inside an inactive holder, it never comes alive itself.
GameObject* OfficerTemplate(const char* path, const std::string& name, GameObject* holder) {
  // A missing template is no hard stop: a warning is logged and the police get a null for that
  // officer.
  GameObject* tmpl = engine::Resources::Load(path);
  if (!tmpl) {
    engine::Debug::LogWarning(std::string("Town: no officer template ") + path);
    return nullptr;
  }
  GameObject* body = engine::Instantiate(tmpl, holder->transform());
  body->name = name;
  body->SetActive(false);
  return body;
}

void BuildTownPolice(const TownLayout& layout) {
  GameObject* policeObj = GameObject::Create("PoliceManager");
  auto* police = policeObj->AddComponent<game::PoliceManager>();
  // Maps the array name in a layout point to the manager's list, so a further kind of spawn point
  // needs just one more entry. The pointers lead into the police component, which must stay in
  // place while the map is used.
  std::map<std::string, std::vector<engine::Handle<engine::Transform>>*> arrays{
      {"SpawnPoint", &police->SpawnPoint},
      {"SpawnPointSchool", &police->SpawnPointSchool},
      {"SpawnPointKoban", &police->SpawnPointKoban}};
  for (const TownLayout::Point& p : layout.points) {
    auto it = arrays.find(p.array);
    if (p.kind != "police" || it == arrays.end() || p.index < 0) continue;
    GameObject* point = GameObject::Find(p.name);
    if (!point) continue;
    auto& arr = *it->second;
    // Points may come in any order. If index 3 comes first, the list grows to 4 with slots 0 to 2
    // empty until their points arrive. A point whose object is not in the scene can leave its slot
    // empty for good.
    if (static_cast<int>(arr.size()) <= p.index) arr.resize(static_cast<size_t>(p.index) + 1);
    arr[static_cast<size_t>(p.index)] = point->transform();
  }
  police->PoliceParent = GameObject::Create("PoliceObjs");
  GameObject* templates = GameObject::Create("PoliceTemplates");
  // Must happen before the templates are made, since they rely on an inactive parent to stay
  // asleep.
  templates->SetActive(false);
  police->PoliceMan = OfficerTemplate("Character/MobPolice_Man", "Keikan_Man", templates);
  police->PoliceWoman = OfficerTemplate("Character/MobPolice_Woman", "Keikan_Woman", templates);

  const auto& tuning = packages::vehicle::VehicleTuning::Shipped();
  const packages::vehicle::VehicleKind* kind = tuning.KindOfCar(kPatrolCarName);
  if (!kind) {
    engine::Debug::LogWarning("Town: no tuned kind for " + kPatrolCarName);
  } else {
    // They wait side by side on the road before the police box.
    const Vector3 home = police->SpawnPointKoban.empty() || !police->SpawnPointKoban[0]
                             ? Vector3{70, 0, -120}
                             : police->SpawnPointKoban[0]->position();
    for (int i = 0; i < kPatrolCarCount; ++i)
      police->PatoCars.emplace_back(MakePatrolCar(kPatrolCarName + std::to_string(i + 1), *kind,
                                                  home + Vector3{static_cast<float>(i) * 6.0f, 0.05f, 0}, 180));
  }
  if (GameObject* box = GameObject::Find("PoliceRunawayKobanTrigger"))
    box->AddComponent<game::PoliceRunawayKobanTrigger>();
}

}  // namespace

// Returns null, with nothing created, when the car's name has no tuned kind.
GameObject* BuildTrafficCar(const TownLayout::Point& p) {
  const packages::vehicle::VehicleKind* kind = packages::vehicle::VehicleTuning::Shipped().KindOfCar(p.car);
  if (!kind) return nullptr;
  GameObject* car = MakeCar(p, *kind);
  // The group is made by the first car that needs it and found by name after that. Parenting with
  // true keeps the car at its world position.
  GameObject* group = GameObject::Find(kTrafficCarsGroup);
  if (!group) group = GameObject::Create(kTrafficCarsGroup);
  car->transform()->SetParent(group->transform(), true);
  // The brain scales its steering down with speed itself.
  if (auto* ctl = car->GetComponent<game::VehicleController>()) ctl->highSpeedSteerFactor = 1;
  // A waypoint that is not found, or lacks the component, is passed on as null, so the waypoints
  // should exist before this is called.
  GameObject* first = GameObject::Find(p.waypoint);
  FitTrafficCar(car, first ? first->GetComponent<game::USR_Waypoint>() : nullptr);
  return car;
}

void BuildTownCars(const TownLayout& layout, game::SystemManager* sm) {
  auto* manager = GameObject::Create("CarManager")->AddComponent<game::CarManager>();
  const auto& tuning = packages::vehicle::VehicleTuning::Shipped();
  // Comes before the loop because BuildTrafficCar looks up waypoints by name, and one made
  // afterwards would be missed.
  BuildTownTraffic(layout);
  for (const TownLayout::Point& p : layout.points) {
    if (p.kind == "traffic") {
      BuildTrafficCar(p);
      continue;
    }
    // A parking point without a car is just an empty bay.
    if (p.kind != "parking" || p.car.empty()) continue;
    const packages::vehicle::VehicleKind* kind = tuning.KindOfCar(p.car);
    if (!kind) continue;  // the loader refuses such a point
    GameObject* car = MakeCar(p, *kind);
    if (!p.mine) continue;
    // Without a system manager or its group, the player's car stays at the top of the scene but is
    // still listed in MyCars.
    if (sm && sm->CarObjs) car->transform()->SetParent(sm->CarObjs->transform(), true);
    manager->MyCars.emplace_back(car);
  }
  if (const TownLayout::Point* shop = layout.FindPoint(kRepairShopPoint)) {
    GameObject* g = GameObject::Create("CarRepairShop");
    // The box is half as high as it is wide, so lifting it by a quarter of the size rests its
    // bottom on the point: for a size of 8 it is 4 high and centred 2 above.
    g->transform()->SetPosition(shop->position + Vector3{0, kRepairShopSize / 4, 0});
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->SetSize({kRepairShopSize, kRepairShopSize / 2, kRepairShopSize});
    box->SetIsTrigger(true);
    g->AddComponent<game::CarRepairTrigger>();
  }
  BuildTownPolice(layout);
}

}  // namespace content
