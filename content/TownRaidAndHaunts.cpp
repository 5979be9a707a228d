#include "content/TownRaidAndHaunts.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "characters/CharacterStatus.h"
#include "content/TownFightKit.h"
#include "content/TownLayout.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "packages/controller/Respawner.h"
#include "people/ChatEvent.h"
#include "places/SuiroManager.h"
#include "places/SuiroTukaTrigger.h"
#include "places/YakuzaEventManager.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Every object of the town by name, in rooms not shown yet too.
std::map<std::string, GameObject*> TownByName() {
  std::map<std::string, GameObject*> byName;
  if (GameObject* town = GameObject::Find("Town"))
    for (Transform* t : town->GetComponentsInChildren<Transform>(true)) byName.emplace(t->gameObject()->name, t->gameObject());
  return byName;
}

// The transforms of a marker array, by index.
std::vector<engine::Handle<Transform>> Markers(const TownLayout& layout, const std::map<std::string, GameObject*>& town,
                                               const std::string& array) {
  std::vector<const TownLayout::Point*> found;
  for (const TownLayout::Point& p : layout.points)
    if (p.array == array) found.push_back(&p);
  std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->index < b->index; });
  std::vector<engine::Handle<Transform>> out;
  for (const TownLayout::Point* p : found)
    if (auto it = town.find(p->name); it != town.end()) out.emplace_back(it->second->transform());
  return out;
}

const TownLayout::Point* Marker(const TownLayout& layout, const std::string& name) {
  const TownLayout::Point* p = layout.FindPoint(name);
  if (!p) engine::Debug::LogError("town layout: marker \"" + name + "\" is missing");
  return p;
}

// A fighting body of the raid or the haunts, under `parent`.
GameObject* FighterBody(const std::string& name, const Vector3& at, float yaw, const Color& color, const std::string& tag,
                        Transform* parent) {
  GameObject* body = MakeCharacterBody(name, at, yaw, 0, 0, color, tag);
  AddTownFightKit(body);
  body->AddComponent<game::ChatEvent>();
  if (parent) body->transform()->SetParent(parent, true);
  return body;
}

bool YakuzaRoom(const std::string& name, game::YakuzaEventManager::Place& place) {
  using P = game::YakuzaEventManager::Place;
  const std::pair<const char*, P> rooms[] = {{"Out", P::Out},         {"Genkan", P::Genkan}, {"Hiroma", P::Hiroma},
                                             {"Jimusyo", P::Jimusyo}, {"Rouya", P::Rouya},   {"Kumityo", P::Kumityo}};
  for (const auto& [n, p] : rooms)
    if (name == n) {
      place = p;
      return true;
    }
  return false;
}

void BuildYakuzaOffice(const TownLayout& layout, const std::map<std::string, GameObject*>& town, game::SystemManager* sm) {
  auto hallFront = town.find("YakuzaHallFront");
  if (hallFront == town.end()) {
    engine::Debug::LogError("town layout: volume \"YakuzaHallFront\" is missing; no yakuza raid");
    return;
  }
  // The raid's bodies live under the enemy group, which the hide option switches.
  GameObject* parent = GameObject::Create("YakuzaParent");
  if (sm && sm->CharacterEnemy) parent->transform()->SetParent(sm->CharacterEnemy->transform(), false);

  GameObject* managerObj = hallFront->second;
  auto* m = managerObj->AddComponent<game::YakuzaEventManager>();
  const Color suit = Color::FromRGB255(40, 40, 45);
  if (const TownLayout::Point* p = Marker(layout, "YakuzaPatrolTemplate")) {
    GameObject* t = FighterBody("Yakuza", p->position, p->yaw, suit, "Enemy", parent->transform());
    t->GetComponent<game::CharacterStatus>()->Name = "ヤクザ";
    m->YakuzaObj = t;
  }
  if (const TownLayout::Point* p = Marker(layout, "YakuzaBoss")) {
    GameObject* boss = FighterBody("Kumityou", p->position, p->yaw, Color::FromRGB255(120, 20, 20), "Enemy",
                                   parent->transform());
    boss->GetComponent<game::CharacterStatus>()->Name = "組長";
    m->KumityouObj = boss;
  }
  for (int i = 0;; ++i) {
    const TownLayout::Point* p = layout.FindPoint("RouyaPrisoner_" + std::to_string(i));
    if (!p) break;
    m->YakuzaObj_Rouya.emplace_back(MakeCharacterBody("Prisoner_" + std::to_string(i), p->position, p->yaw, 0, i % 2,
                                                      Color::FromRGB255(200, 190, 170), "Character 1"));
  }
  m->SpawnPointHiroma = Markers(layout, town, "SpawnPointHiroma");
  m->SpawnPointJimusyo = Markers(layout, town, "SpawnPointJimusyo");
  m->SpawnPointKumityouShitsu = Markers(layout, town, "SpawnPointKumityouShitsu");
  // The office's weapon pickups; the weapon kind is read from the object's name.
  const char* kWeapons[] = {"Katana", "Pistol", "Shotgun", "Assault", "Sniper", "Rocket"};
  const auto weapons = Markers(layout, town, "YakuzaWeapons");
  for (size_t i = 0; i < weapons.size(); ++i) {
    GameObject* pickup = GameObject::Create(weapons[i]->gameObject()->name + " " + kWeapons[i % 6]);
    pickup->transform()->SetPosition(weapons[i]->position());
    auto* volume = pickup->AddComponent<engine::SphereCollider>();
    volume->SetIsTrigger(true);
    volume->SetRadius(0.5f);
    auto* mesh = pickup->AddComponent<engine::MeshRenderer>();
    mesh->SetPrimitive(engine::PrimitiveType::Cube, {0.8f, 0.1f, 0.2f});
    mesh->material()->SetColor(Color::FromRGB255(160, 160, 170));
    pickup->AddComponent<packages::controller::Respawner>()->m_RespawnOnDeath = false;
    m->YakuzaWeapons.emplace_back(pickup);
  }
  // The rooms tell the raid where the player goes: in through one trigger, out through the other.
  for (const TownLayout::Volume& v : layout.volumes) {
    if (v.kind != "yakuza" || v.name == "YakuzaHallFront") continue;
    game::YakuzaEventManager::Place place;
    auto it = town.find(v.name);
    if (!YakuzaRoom(v.target, place) || it == town.end()) {
      engine::Debug::LogError("town layout: yakuza volume \"" + v.name + "\" names no room (\"" + v.target + "\")");
      continue;
    }
    for (auto type : {game::YakuzaEventAreaTrigger::TriggerType::Enter, game::YakuzaEventAreaTrigger::TriggerType::Exit}) {
      auto* trigger = it->second->AddComponent<game::YakuzaEventAreaTrigger>();
      trigger->triggerType = type;
      trigger->Area = place;
    }
  }
}

void BuildWaterway(const TownLayout& layout, const std::map<std::string, GameObject*>& town) {
  GameObject::Create("SuiroManager")->AddComponent<game::SuiroManager>();
  for (const TownLayout::Volume& v : layout.volumes) {
    if (v.kind != "event" || v.target != "SuiroTuka") continue;
    if (auto it = town.find(v.name); it != town.end()) it->second->AddComponent<game::SuiroTukaTrigger>()->num = v.num;
  }
}

}  // namespace

void BuildTownRaidAndHaunts(const TownLayout& layout, game::SystemManager* sm) {
  const auto town = TownByName();
  BuildYakuzaOffice(layout, town, sm);
  BuildWaterway(layout, town);
}

}  // namespace content
