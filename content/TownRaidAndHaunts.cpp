/*
 * Adds the bodies, props, triggers and manager objects of four events to a town that is already
 * standing: the office raid, the waterway skeletons, the night school and the store's moths. The
 * layout says where things go, and a name map taken once at the start leads from a layout name to
 * its live object. Each builder creates its manager, then hands it the bodies and marker
 * transforms made or found for it. The town objects, the system manager's groups and the ragdoll
 * manager are read during the build, so they have to be there first. Missing layout entries are
 * mostly logged, and a builder that gives up does not stop the next one.
 */
#include "content/TownRaidAndHaunts.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "characters/CharacterStatus.h"
#include "content/TownFightKit.h"
#include "content/TownLayout.h"
#include "content/TownScene.h"
#include "content/TownWeapons.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "packages/controller/Respawner.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "characters/RagdollManager.h"
#include "characters/SitObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "packages/controller/Health.h"
#include "places/GaAI_Conveni.h"
#include "places/GaAI_GotoPoints.h"
#include "places/HoneoManager.h"
#include "places/ImpulseTrigger.h"
#include "places/SuiroGaikotuManager.h"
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
  // The map is a snapshot: objects created after this call are not in it. A repeated name keeps
  // the first object found, because emplace does not overwrite. Without a "Town" object the map is
  // empty and each later lookup misses.
  std::map<std::string, GameObject*> byName;
  if (GameObject* town = GameObject::Find("Town"))
    for (Transform* t : town->GetComponentsInChildren<Transform>(true)) byName.emplace(t->gameObject()->name, t->gameObject());
  return byName;
}

// The transforms of a marker array, by index.
std::vector<engine::Handle<Transform>> Markers(const TownLayout& layout, const std::map<std::string, GameObject*>& town,
                                               const std::string& array) {
  // Pointers into the layout's own points are sorted instead of copies, so the layout must not
  // change meanwhile.
  std::vector<const TownLayout::Point*> found;
  for (const TownLayout::Point& p : layout.points)
    if (p.array == array) found.push_back(&p);
  // The layout may list points in another order than their indices, and callers rely on position
  // in the result, so the sort comes first.
  std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->index < b->index; });
  std::vector<engine::Handle<Transform>> out;
  // A point with no town object is dropped without a message and the rest close up. With indices
  // 0, 1 and 2 where 1 has no object, marker 2 ends up at position 1 of the result.
  for (const TownLayout::Point* p : found)
    if (auto it = town.find(p->name); it != town.end()) out.emplace_back(it->second->transform());
  return out;
}

// For markers that ought to exist: a miss is logged and null comes back, so callers still have to
// test the result. Where a miss is normal, such as the end of a numbered series, FindPoint is
// called directly.
const TownLayout::Point* Marker(const TownLayout& layout, const std::string& name) {
  const TownLayout::Point* p = layout.FindPoint(name);
  if (!p) engine::Debug::LogError("town layout: marker \"" + name + "\" is missing");
  return p;
}

// A fighting body of the raid or the haunts, under `parent`.
GameObject* FighterBody(const std::string& name, const Vector3& at, float yaw, const Color& color, const std::string& tag,
                        Transform* parent) {
  // No character number: not one of the town's people.
  GameObject* body = MakeCharacterBody(name, at, yaw, -1, 0, color, tag);
  // The kit and the speech component are what set a fighter apart from a plain character body; the
  // prisoners are made without them.
  AddTownFightKit(body);
  body->AddComponent<game::ChatEvent>();
  // The body already stands at its world position, so the parent is set with the flag that keeps
  // it there. A null parent leaves the body at the top level, as the skeleton templates do.
  if (parent) body->transform()->SetParent(parent, true);
  return body;
}

// Translates a volume's target text to a room by exact, case-sensitive match. On false, place is
// left untouched, so the caller must not read it then.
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

// The manager sits on the hall front volume itself, so without that volume nothing of the raid is
// created. The other pieces are optional: a missing patrol or boss marker leaves that field of the
// manager unset and the build goes on.
void BuildYakuzaOffice(const TownLayout& layout, const std::map<std::string, GameObject*>& town, game::SystemManager* sm) {
  auto hallFront = town.find("YakuzaHallFront");
  if (hallFront == town.end()) {
    engine::Debug::LogError("town layout: volume \"YakuzaHallFront\" is missing; no yakuza raid");
    return;
  }
  // The raid's bodies live under the enemy group, which the hide option switches.
  GameObject* parent = GameObject::Create("YakuzaParent");
  // Without a system manager or its enemy group, the raid's parent stays at the top level and the
  // bodies are still built.
  if (sm && sm->CharacterEnemy) parent->transform()->SetParent(sm->CharacterEnemy->transform(), false);

  GameObject* managerObj = hallFront->second;
  auto* m = managerObj->AddComponent<game::YakuzaEventManager>();
  const Color suit = Color::FromRGB255(40, 40, 45);
  if (const TownLayout::Point* p = Marker(layout, "YakuzaPatrolTemplate")) {
    GameObject* t = FighterBody("Yakuza", p->position, p->yaw, suit, "Enemy", parent->transform());
    t->GetComponent<game::CharacterStatus>()->Name = "ヤクザ";
    // The patrol's walk in front of the office; the hall's and rooms' copies drop it.
    if (const TownLayout::Chain* route = layout.FindChain("Patrol_YakuzaFront"))
      if (auto* ai = t->GetComponent<game::CharacterAI>()) {
        // Patrolling is switched on just after a route is set, so a layout without the chain
        // leaves this code's patrol flag untouched.
        ai->SetPatrolRoute(route->points, game::CharacterAI::PatrolMode::Point, true);
        ai->Patrol = true;
      }
    m->YakuzaObj = t;
  }
  if (const TownLayout::Point* p = Marker(layout, "YakuzaBoss")) {
    GameObject* boss = FighterBody("Kumityou", p->position, p->yaw, Color::FromRGB255(120, 20, 20), "Enemy",
                                   parent->transform());
    boss->GetComponent<game::CharacterStatus>()->Name = "組長";
    m->KumityouObj = boss;
  }
  // Prisoners are numbered without gaps, and the first missing number ends the loop with no error.
  // Points 0, 1 and 3 give two prisoners, and number 3 is never reached. They are not placed under
  // the raid's parent.
  for (int i = 0;; ++i) {
    const TownLayout::Point* p = layout.FindPoint("RouyaPrisoner_" + std::to_string(i));
    if (!p) break;
    m->YakuzaObj_Rouya.emplace_back(MakeCharacterBody("Prisoner_" + std::to_string(i), p->position, p->yaw, -1, i % 2,
                                                      Color::FromRGB255(200, 190, 170), "Character 1"));
  }
  m->SpawnPointHiroma = Markers(layout, town, "SpawnPointHiroma");
  m->SpawnPointJimusyo = Markers(layout, town, "SpawnPointJimusyo");
  m->SpawnPointKumityouShitsu = Markers(layout, town, "SpawnPointKumityouShitsu");
  // The office's weapon pickups; the weapon kind is read from the object's name.
  const char* kWeapons[] = {"Katana", "Pistol", "Shotgun", "Assault", "Sniper", "Rocket"};
  const auto weapons = Markers(layout, town, "YakuzaWeapons");
  // The kinds repeat after six: pickup 0 is a Katana, pickup 5 a Rocket and pickup 6 a Katana
  // again. The count runs over the markers found, so a dropped marker shifts the kinds of those
  // after it.
  for (size_t i = 0; i < weapons.size(); ++i) {
    // The kind goes into the name here and into FillWeaponPickup below. Both use the same index
    // and must stay in step.
    GameObject* pickup = GameObject::Create(weapons[i]->gameObject()->name + " " + kWeapons[i % 6]);
    pickup->transform()->SetPosition(weapons[i]->position());
    auto* volume = pickup->AddComponent<engine::SphereCollider>();
    volume->SetIsTrigger(true);
    volume->SetRadius(0.5f);
    auto* mesh = pickup->AddComponent<engine::MeshRenderer>();
    mesh->SetPrimitive(engine::PrimitiveType::Cube, {0.8f, 0.1f, 0.2f});
    mesh->material()->SetColor(Color::FromRGB255(160, 160, 170));
    pickup->AddComponent<packages::controller::Respawner>()->m_RespawnOnDeath = false;
    FillWeaponPickup(pickup, kWeapons[i % 6]);
    m->YakuzaWeapons.emplace_back(pickup);
  }
  // The electric chair's switch on its post, used from the Action button.
  if (const TownLayout::Point* p = Marker(layout, "DenkiIsuSwitch")) {
    GameObject* sw = GameObject::Create("DenkiIsuSwitch");
    sw->transform()->SetPositionAndRotation(p->position, engine::Quaternion::Euler(0, p->yaw, 0));
    auto* post = sw->AddComponent<engine::MeshRenderer>();
    post->SetPrimitive(engine::PrimitiveType::Cube, {0.15f, 1.2f, 0.15f});
    post->material()->SetColor(Color::FromRGB255(70, 70, 75));
    GameObject* box = GameObject::Create("SwitchBox");
    box->transform()->SetParent(sw->transform(), false);
    box->transform()->SetLocalPosition({0, 0.65f, 0});
    auto* lever = box->AddComponent<engine::MeshRenderer>();
    lever->SetPrimitive(engine::PrimitiveType::Cube, {0.3f, 0.3f, 0.15f});
    lever->material()->SetColor(Color::FromRGB255(200, 40, 30));
    // The trigger sphere reaches from the switch's origin up to 1.6 above it, since its centre is
    // raised by its own radius.
    auto* reach = sw->AddComponent<engine::SphereCollider>();
    reach->SetIsTrigger(true);
    reach->SetRadius(0.8f);
    reach->SetCenter({0, 0.8f, 0});
    sw->AddComponent<game::DenkiIsuSwitchInteractive>();
  }
  // The rooms tell the raid where the player goes: in through one trigger, out through the other.
  for (const TownLayout::Volume& v : layout.volumes) {
    // The hall front already carries the manager and stands for no room, so it gets no area
    // triggers.
    if (v.kind != "yakuza" || v.name == "YakuzaHallFront") continue;
    game::YakuzaEventManager::Place place;
    auto it = town.find(v.name);
    // YakuzaRoom runs first in this test, so place has a value whenever the loop gets past it. A
    // volume with an unknown room or no town object is logged and skipped, and the others are
    // still handled.
    if (!YakuzaRoom(v.target, place) || it == town.end()) {
      engine::Debug::LogError("town layout: yakuza volume \"" + v.name + "\" names no room (\"" + v.target + "\")");
      continue;
    }
    // Both triggers sit on the same volume and name the same room; they differ just in their type.
    for (auto type : {game::YakuzaEventAreaTrigger::TriggerType::Enter, game::YakuzaEventAreaTrigger::TriggerType::Exit}) {
      auto* trigger = it->second->AddComponent<game::YakuzaEventAreaTrigger>();
      trigger->triggerType = type;
      trigger->Area = place;
    }
  }
}

// A group for an event's bodies under the enemy group, which the hide option switches.
Transform* EnemyGroup(const char* name, game::SystemManager* sm) {
  // With no enemy group to hang it under, the new group stays at the top level and is still
  // returned, so callers get a usable parent either way.
  GameObject* g = GameObject::Create(name);
  if (sm && sm->CharacterEnemy) g->transform()->SetParent(sm->CharacterEnemy->transform(), false);
  return g->transform();
}

void BuildWaterway(const TownLayout& layout, const std::map<std::string, GameObject*>& town, game::SystemManager* sm) {
  GameObject::Create("SuiroManager")->AddComponent<game::SuiroManager>();
  // The skeletons rise where their templates stand, by the sewer's marker.
  Vector3 at{300, 0, 67.8f};
  // This heading and the position above it are fallbacks. A missing marker is logged, yet the
  // waterway is still built, unlike the night school, which stops.
  float yaw = -90;
  if (const TownLayout::Point* p = Marker(layout, "SuiroGaikotuSpawn")) {
    at = p->position;
    yaw = p->yaw;
  }
  const std::pair<const char*, Color> skeletons[] = {{"Enemy/Gaikotu_FBX 1 (Silver)", Color::FromRGB255(200, 200, 210)},
                                                     {"Enemy/Gaikotu_FBX 1 (Gold)", Color::FromRGB255(220, 180, 60)}};
  for (size_t i = 0; i < 2; ++i) {
    const char* path = skeletons[i].first;
    const Color color = skeletons[i].second;
    // The second skeleton stands 2 further along z so that the two do not overlap. With the
    // fallback position, silver is at z 67.8 and gold at 69.8.
    const Vector3 spot = at + Vector3(0, 0, 2.0f * static_cast<float>(i));
    // No body is made here: the function is stored under the path and builds one when it is run.
    // It may run after this builder has returned, so name, spot, heading and colour are captured
    // by value.
    engine::Resources::Register(path, [name = std::string(path), spot, yaw, color] {
      // The body's name is the part after the slash: "Enemy/Gaikotu_FBX 1 (Gold)" becomes
      // "Gaikotu_FBX 1 (Gold)". A path without a slash would be kept whole, because npos + 1 wraps
      // to 0.
      GameObject* body = FighterBody(name.substr(name.find('/') + 1), spot, yaw, color, "Enemy", nullptr);
      body->GetComponent<game::CharacterStatus>()->Name = "ガイコツ";
      return body;
    });
  }
  GameObject* managerObj = GameObject::Create("SuiroGaikotuManager");
  auto* m = managerObj->AddComponent<game::SuiroGaikotuManager>();
  m->ParentTrm = EnemyGroup("SuiroGaikotuParent", sm);
  // The template is fetched once, now. If the ragdoll manager does not exist yet, the field stays
  // unset, so that manager has to be built earlier.
  if (const game::RagdollManager* rm = game::RagdollManager::Instance.get()) m->Ragdoll = rm->Template(0, true);
  m->SetEnabled(false);  // its clear check starts with the show
  for (const TownLayout::Volume& v : layout.volumes) {
    // Several volumes may match; each passes its own number to its trigger, which tells them
    // apart. A volume without a town object is skipped silently.
    if (v.kind != "event" || v.target != "SuiroTuka") continue;
    if (auto it = town.find(v.name); it != town.end()) it->second->AddComponent<game::SuiroTukaTrigger>()->num = v.num;
  }
}

// A frozen stand-in over `body`: touched by the player it gives way to it.
GameObject* Decoy(const std::string& name, GameObject* body, const Color& color) {
  GameObject* decoy = GameObject::Create(name);
  // The pose is copied once, so the body must already stand in its final place. Later moves of the
  // body do not carry the decoy along.
  decoy->transform()->SetPositionAndRotation(body->transform()->position(), body->transform()->rotation());
  auto* volume = decoy->AddComponent<engine::BoxCollider>();
  volume->SetIsTrigger(true);
  volume->SetSize({1.0f, 1.8f, 1.0f});
  // Half the box's height of 1.8, so the volume starts at the decoy's origin and rises from there.
  volume->SetCenter({0, 0.9f, 0});
  GameObject* mesh = GameObject::Create("Mesh");
  mesh->transform()->SetParent(decoy->transform(), false);
  mesh->transform()->SetLocalPosition({0, 0.8f, 0});
  auto* r = mesh->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(engine::PrimitiveType::Capsule, {0.6f, 0.8f, 0.6f});
  r->material()->SetColor(color);
  decoy->AddComponent<game::EnemyReplaceTrigger>()->ReplaceEnemy = body;
  return decoy;
}

void BuildNightSchool(const TownLayout& layout, const std::map<std::string, GameObject*>& town, game::SystemManager* sm) {
  const TownLayout::Point* honeoHome = Marker(layout, "HoneoHome");
  const TownLayout::Point* zouHome = Marker(layout, "ZouHome");
  const TownLayout::Point* bronzeHome = Marker(layout, "BronzeHome");
  const TownLayout::Point* doorAt = Marker(layout, "BronzeDoorPoint");
  // The four lookups are done before this test so that each missing marker gets its own log line
  // in one run. Nothing has been created yet, so stopping here leaves no half-built event.
  if (!honeoHome || !zouHome || !bronzeHome || !doorAt) return;
  auto* m = GameObject::Create("HoneoManager")->AddComponent<game::HoneoManager>();
  Transform* group = EnemyGroup("HoneoParent", sm);
  m->ParentTrm = group;
  // A marker can be in the layout without having a town object. The count test keeps at() from
  // throwing, and the manager's point becomes null instead.
  auto home = [&](const TownLayout::Point* p) { return town.count(p->name) ? town.at(p->name)->transform() : nullptr; };
  m->HoneoPoint = home(honeoHome);
  m->TyoukokuPoint = home(zouHome);
  m->BronzePoint = home(bronzeHome);
  const Color bone = Color::FromRGB255(235, 230, 215), plaster = Color::FromRGB255(245, 245, 240),
              bronze = Color::FromRGB255(150, 100, 50);
  GameObject* honeo = FighterBody("HoneoObj", honeoHome->position, honeoHome->yaw, bone, "Enemy", group);
  GameObject* zou = FighterBody("TyoukokuObj", zouHome->position, zouHome->yaw, plaster, "Enemy", group);
  GameObject* bronzeBody = FighterBody("BronzeObj", bronzeHome->position, bronzeHome->yaw, bronze, "Enemy", group);
  honeo->GetComponent<game::CharacterStatus>()->Name = "ガイコツ";
  zou->GetComponent<game::CharacterStatus>()->Name = "石膏像";
  bronzeBody->GetComponent<game::CharacterStatus>()->Name = "銅像";
  m->HoneoObj = honeo;
  m->TyoukokuObj = zou;
  m->BronzeObj = bronzeBody;
  // The skeleton and the plaster figure each get a decoy and are then switched off, so the decoy
  // stands alone until it gives way. The bronze statue has no decoy: its own body stays active and
  // does the posing.
  m->HoneoFreezeObj = Decoy("HoneoFreezeObj", honeo, bone);
  m->TyoukokuFreezeObj = Decoy("TyoukokuFreezeObj", zou, plaster);
  honeo->SetActive(false);
  zou->SetActive(false);
  // By day the bronze statue poses with its brain, speech and capsule off.
  if (auto* ai = bronzeBody->GetComponent<game::CharacterAI>()) ai->SetEnabled(false);
  if (auto* chat = bronzeBody->GetComponent<game::ChatEvent>()) chat->SetEnabled(false);
  if (auto* capsule = bronzeBody->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
  // Without its capsule nothing holds the statue up: it is held in place as
  // the midnight pose holds it, rather than falling through the floor.
  if (auto* rb = bronzeBody->GetComponent<engine::Rigidbody>())
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  // The seats of the seated skeletons.
  m->ObjPoint = Markers(layout, town, "HoneoObjPoint");
  for (auto& seat : m->ObjPoint) {
    // Each marker becomes a seat with itself as its one sit point, so the marker's own pose
    // decides how the sitter is placed.
    auto* s = seat->gameObject()->AddComponent<game::SitObject>();
    s->SetSitPoints({seat.get()});
  }
  // The barrier by day before the room's door, which opens only at night
  // (its volume is off by day). The barrier stands in the doorway, out of the
  // walking mesh: it is there by day only.
  GameObject* barrier = GameObject::Create("DoorSyodouFuusa");
  // Raised by half its height of 2.5, so the barrier's lower edge is level with the door point.
  barrier->transform()->SetPosition(doorAt->position + Vector3(0, 1.25f, 0));
  barrier->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 2.5f, 0.1f});
  barrier->AddComponent<engine::NavMeshModifier>()->ignoreFromBuild = true;
  auto* br = barrier->AddComponent<engine::MeshRenderer>();
  br->SetPrimitive(engine::PrimitiveType::Cube, {2.0f, 2.5f, 0.1f});
  br->material()->SetColor(Color::FromRGB255(200, 170, 60));
  m->DoorSyodouFuusa = barrier;
  auto door = town.find("BronzeDoor");
  // This comes last, so a missing door costs just the door: bodies, decoys, seats and barrier are
  // already with the manager.
  if (door == town.end()) {
    engine::Debug::LogError("town layout: door \"BronzeDoor\" is missing");
    return;
  }
  if (auto* volume = door->second->GetComponent<engine::BoxCollider>()) volume->SetEnabled(false);
  m->BronzeDoor = door->second;
}

// A wing or leg mesh with the one blend shape the moth animates.
void MothPart(GameObject* moth, const char* name, const Vector3& at, const Vector3& lift) {
  GameObject* part = GameObject::Create(name);
  part->transform()->SetParent(moth->transform(), false);
  part->transform()->SetLocalPosition(at);
  auto mesh = engine::Mesh::CreatePrimitiveMesh(engine::PrimitiveType::Quad);
  // The frame holds one offset per vertex, as many as the mesh has, and they are all equal, so the
  // part shifts as a whole without bending. At weight 100 the wing, placed at 0.02, is drawn at
  // 0.12, and the leg goes from -0.03 to -0.08.
  mesh->AddBlendShapeFrame("Flap", 100, std::vector<Vector3>(mesh->vertices().size(), lift));
  auto* r = part->AddComponent<engine::SkinnedMeshRenderer>();
  r->SetSharedMesh(mesh);
  r->material()->SetColor(Color::FromRGB255(120, 100, 70));
}

// Both kinds of points are required, and the test comes before anything is created. It also makes
// the use of ceiling[0] below valid.
void BuildMothSwarm(const TownLayout& layout, const std::map<std::string, GameObject*>& town, game::SystemManager* sm) {
  const auto ceiling = Markers(layout, town, "GaCeilingPoint");
  const auto walls = Markers(layout, town, "GaWallPoint");
  if (ceiling.empty() || walls.empty()) {
    engine::Debug::LogError("town layout: the store's moth points are missing; no moth swarm");
    return;
  }
  auto* m = GameObject::Create("GaAI_GotoPoints")->AddComponent<game::GaAI_GotoPoints>();
  m->SetEnabled(false);  // its clear check starts with the show
  // Ceiling points are handed over as they are, while wall points are split by position: 0 and 1
  // to the first set, 2 and 3 to the second, the rest to the third. Five points give sets of 2, 2
  // and 1; with two points, the second and third sets stay empty.
  m->PosTen = ceiling;
  // The wall points in three sets, by the store's walls.
  for (size_t i = 0; i < walls.size(); ++i) (i < 2 ? m->PosKabe1 : i < 4 ? m->PosKabe2 : m->PosKabe3).push_back(walls[i]);
  Transform* parent = nullptr;
  if (sm && sm->GaParentObj) parent = sm->GaParentObj->transform();
  m->GaParentTrm = parent;
  // The clerk is read from the system manager at this moment, so the people of the town have to be
  // built before the swarm.
  if (sm) m->Clerk = sm->Human_Conveni1;
  GameObject* ga = GameObject::Create("GaObj");
  // The world position is set before the parent, and the parent call keeps it, so the moth starts
  // at the first ceiling point wherever the group stands.
  ga->transform()->SetPosition(ceiling[0]->position());
  if (parent) ga->transform()->SetParent(parent, true);
  auto* rb = ga->AddComponent<engine::Rigidbody>();
  rb->SetMass(0.05f);
  auto* body = ga->AddComponent<engine::SphereCollider>();
  body->SetRadius(0.15f);
  ga->AddComponent<packages::controller::Health>()->m_MaxHealth = 10;
  MothPart(ga, "Wing", {0, 0.02f, 0}, {0, 0.1f, 0});
  MothPart(ga, "Leg", {0, -0.03f, 0}, {0, -0.05f, 0});
  auto* moth = ga->AddComponent<game::GaAI_Conveni>();
  // Found by name among the moth's children and used without a null test, so the names must match
  // those given to MothPart, and both parts must exist by now.
  moth->WingObj = ga->transform()->Find("Wing")->gameObject();
  moth->LegObj = ga->transform()->Find("Leg")->gameObject();
  // Called once the rigidbody, collider, health and both parts are in place; keep it after them
  // when adding pieces.
  moth->Reset();
  m->GaObj = ga;
}

}  // namespace

// Call this after the town and its people are built. The four builders share nothing but the
// read-only name map, so an early return in one leaves the others unaffected.
void BuildTownRaidAndHaunts(const TownLayout& layout, game::SystemManager* sm) {
  const auto town = TownByName();
  BuildYakuzaOffice(layout, town, sm);
  BuildWaterway(layout, town, sm);
  BuildNightSchool(layout, town, sm);
  BuildMothSwarm(layout, town, sm);
}

}  // namespace content
