/*
 * Sets up the town's staged events: the hero show in the park, the wedding in the chapel and the
 * UFO. Each gets a manager object under "TimedEvents", which is handed markers, seats and bodies
 * looked up by name in the finished town, so the town must be built first. The bodies of enemies
 * and wedding guests are only registered as templates here and are made when their resource path
 * is asked for. Pieces the layout lacks are mostly skipped, leaving the matching manager field
 * unset.
 */
#include "content/TownShowEvents.h"

#include <string>

#include "characters/CharacterStatus.h"
#include "characters/SitObject.h"
#include "content/CharacterModels.h"
#include "content/TownFightKit.h"
#include "content/TownPeople.h"
#include "content/TownScene.h"
#include "core/TSVReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "packages/controller/Health.h"
#include "packages/controller/SimpleTurret.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "places/ChapelEventManager.h"
#include "places/SentaiManager.h"
#include "places/UFOManager.h"
#include "places/UFO_AI.h"
#include "visibility/IsRendered.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return go;
}

void Paint(GameObject* go, engine::PrimitiveType shape, const Vector3& size, const Color& color) {
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(shape, size);
  r->material()->SetColor(color);
}

// A character body of an event: the model, the parts every town body has, a
// speech component and a visibility marker on its mesh.
GameObject* EventBody(const std::string& name, const char* model, int sex, const char* tag) {
  // Returns null when the model cannot be built, and callers have to test for that. Parts that
  // depend on the body, such as the status and AI looked up later for the lost ranger, are added
  // here, so callers adjust them only after this returns.
  GameObject* body = BuildCharacterModel(model);
  if (!body) return nullptr;
  body->name = name;
  body->SetTag(tag);
  AddCharacterBodyParts(body, sex);
  AddTownFightKit(body);
  body->AddComponent<game::ChatEvent>();
  if (Transform* mesh = body->transform()->Find("Mesh")) mesh->gameObject()->AddComponent<game::IsRendered>()->AnimatorStop = true;
  return body;
}

// An object of the town by name, inactive rooms included.
GameObject* TownObject(const std::string& name) {
  GameObject* town = GameObject::Find("Town");
  if (!town) return nullptr;
  // Walks the whole town on every call and returns the first object with the name, so names looked
  // up this way should be unique. Fine for setup, costly if called every frame.
  for (Transform* t : town->GetComponentsInChildren<Transform>(true))
    if (t->gameObject()->name == name) return t->gameObject();
  return nullptr;
}

// The markers of one array, by index, up to the first missing one.
std::vector<engine::Handle<Transform>> Markers(const TownLayout& layout, const std::string& array) {
  // One slot per index, so the points may stand in any order in the layout. Points with a negative
  // index are passed over, and of two with the same index the later one wins.
  std::vector<const TownLayout::Point*> byIndex;
  for (const TownLayout::Point& p : layout.points) {
    if (p.array != array || p.index < 0) continue;
    if (byIndex.size() <= static_cast<size_t>(p.index)) byIndex.resize(static_cast<size_t>(p.index) + 1, nullptr);
    byIndex[static_cast<size_t>(p.index)] = &p;
  }
  std::vector<engine::Handle<Transform>> out;
  for (const TownLayout::Point* p : byIndex) {
    GameObject* go = p ? TownObject(p->name) : nullptr;
    // Stopping here keeps an entry's position equal to its index: with points 0, 1 and 3 the
    // result holds 0 and 1, and 3 is not moved into the place of 2. A point whose object is not in
    // the town ends the list in the same way.
    if (!go) break;
    out.emplace_back(go->transform());
  }
  return out;
}

// The lost ranger's character number, and how much he trusts the players:
// just enough to follow when asked.
constexpr int kLostRangerNumber = 129;
constexpr int16_t kLostRangerTrust = 10;

GameObject* BuildUFO(const TownLayout& layout) {
  GameObject* ufo = GameObject::Create("UFO");
  // Starts at the first of its sky points, or stays at the origin when the layout has none.
  if (const TownLayout::Point* p = layout.FindPoint("UFO_RandomPoint_0")) ufo->transform()->SetPosition(p->position);
  GameObject* hull = Child(ufo, "Hull");
  Paint(hull, engine::PrimitiveType::Sphere, {8, 1.6f, 8}, Color::FromRGB255(170, 175, 190));
  GameObject* dome = Child(ufo, "Dome");
  dome->transform()->SetLocalPosition({0, 0.8f, 0});
  Paint(dome, engine::PrimitiveType::Sphere, {3, 2, 3}, Color::FromRGB255(120, 220, 200));
  auto* body = ufo->AddComponent<engine::Rigidbody>();
  body->SetMass(500);
  body->SetUseGravity(false);
  // Kinematic, without gravity and frozen, so physics neither drops the UFO nor pushes it when it
  // is hit; movement has to come from code.
  body->SetIsKinematic(true);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  // The radius is half the hull's width of 8. The hull is only 1.6 high, so the collider reaches
  // well above and below what is drawn.
  ufo->AddComponent<engine::SphereCollider>()->SetRadius(4);
  auto* health = ufo->AddComponent<packages::controller::Health>();
  health->m_MaxHealth = 1500;
  ufo->AddComponent<packages::controller::SimpleTurret>();
  GameObject* second = Child(ufo, "Turret2");
  // Just under the hull, whose lower side is 0.8 below the centre. The first turret sits on the
  // UFO object itself.
  second->transform()->SetLocalPosition({0, -0.9f, 0});
  auto* turret2 = second->AddComponent<packages::controller::SimpleTurret>();
  auto* ai = ufo->AddComponent<game::UFO_AI>();
  ai->m_SimpleTurret2 = turret2;
  // Switched off last, once its parts are in place and linked. It stays hidden until something
  // activates it through the manager's handle.
  ufo->SetActive(false);
  return ufo;
}

}  // namespace

// May be called any number of times; only the first call registers. The event builder calls it
// too, so an earlier call from elsewhere does no harm.
void RegisterShowEventTemplates() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterCharacterModels();
  struct Tmpl {
    const char* path;
    const char* model;
    int sex;
    const char* tag;
  };
  static const Tmpl kTemplates[] = {
      {"Enemy/taitsu", "CharaMakeBoy/ninja_otoko(Make", 0, "Enemy"},
      {"Enemy/MobGirl_Weding2", "CharaMakeGirl/MobGirl_Weding2 (Make", 1, "Enemy"},
      {"Enemy/taxido_white", "CharaMakeBoy/taxido_otoko(Make", 0, "Enemy"},
      {"Character/2_sifuku_yellow_onepi (Chapel)", "CharaMakeGirl/Girl_red_onepi(Make", 1, "Character 1"},
      {"Character/Yakuza2_FBX_LOD3MNeckTieWhiteBody (Chapel)", "CharaMakeBoy/shifuku_jacket_otoko(Make", 0,
       "Character 1"},
  };
  for (const Tmpl& t : kTemplates) {
    // The pointer stays valid after this function returns because the table is static; the
    // factories run later and read their entry through it.
    const Tmpl* tp = &t;
    engine::Resources::Register(t.path, [tp] {
      const std::string path = tp->path;
      // The name is the path without its folder: "Enemy/taitsu" gives "taitsu".
      GameObject* body = EventBody(path.substr(path.find('/') + 1), tp->model, tp->sex, tp->tag);
      // The female guests' dress, recoloured per guest.
      if (body && path.find("onepi (Chapel)") != std::string::npos) {
        // Builds the nested path Model/Mesh1 under the body, with the drawn dress on the inner
        // object.
        GameObject* dress = Child(Child(body, "Model"), "Mesh1");
        dress->transform()->SetLocalPosition({0, 0.55f, 0});
        Paint(dress, engine::PrimitiveType::Cylinder, {0.5f, 0.35f, 0.5f}, Color::FromRGB255(240, 220, 80));
      }
      return body;
    });
  }
}

// Expects the finished town, with the seat components already on the pews, since objects and
// components are looked up once and not searched for again.
void BuildTownShowEvents(const TownLayout& layout) {
  RegisterShowEventTemplates();
  GameObject* root = GameObject::Create("TimedEvents");

  // The hero show in the park.
  GameObject* sentaiGo = Child(root, "SentaiManager");
  GameObject* villains = Child(sentaiGo, "EnemyParent");
  auto* sentai = sentaiGo->AddComponent<game::SentaiManager>();
  sentai->EnemyTrms = Markers(layout, "EnemyTrms");
  sentai->EnemyParent = villains->transform();
  if (GameObject* exit = TownObject("SentaiMaigoExitTrigger")) exit->AddComponent<game::SentaiMaigoExitTrigger>();
  // The lost White ranger waits at the far side of the park; asked to come
  // along, he follows whoever offers, and the park's exit is his way home.
  if (GameObject* mark = TownObject("SentaiRangerWhite")) {
    sentai->RangerWhiteTrm = mark->transform();
    // The marker is handed to the manager even if this body cannot be built; only the ranger
    // himself is then missing.
    if (GameObject* ranger = EventBody("2_sentaiWhite (Mob)", "CharaMakeBoy/sentai_otoko(Make", 0, "Character 1")) {
      ranger->transform()->SetPositionAndRotation(mark->transform()->position(), mark->transform()->rotation());
      if (auto* st = ranger->GetComponent<game::CharacterStatus>()) {
        st->ID = kLostRangerNumber;
        st->Name = game::TSVReader::CharacterName(kLostRangerNumber, false);
        // Likability is indexed by character number, so each possible player gets an entry of his
        // own and any of them can ask the ranger along.
        for (int player : RosterData::kPlayerNumbers) st->Likability[static_cast<size_t>(player)] = kLostRangerTrust;
      }
      if (auto* ai = ranger->GetComponent<game::CharacterAI>()) ai->isPurposeMode = game::CharacterAI::PurposeMode::People;
    }
  }

  // The wedding: the scene's couple only gives the places the couple stands at.
  GameObject* chapelGo = Child(root, "ChapelEventManager");
  auto* chapel = chapelGo->AddComponent<game::ChapelEventManager>();
  chapel->Hanayome = TownObject("ChapelHanayome");
  chapel->Hanamuko = TownObject("ChapelHanamuko");
  // Positions are copied as values, so the places stay known even if the couple's objects are
  // moved or switched off later.
  if (GameObject* b = chapel->Hanayome.get()) chapel->PosYome = b->transform()->position();
  if (GameObject* g = chapel->Hanamuko.get()) chapel->PosMuko = g->transform()->position();
  chapel->PosMan = Markers(layout, "PosMan");
  chapel->PosWoman = Markers(layout, "PosWoman");
  std::vector<engine::Handle<game::SitObject>> pews;
  for (int i = 0;; ++i) {
    GameObject* pew = TownObject("ChapelPew_" + std::to_string(i));
    // Pews are numbered from 0 without gaps; the first missing number ends the search.
    if (!pew) break;
    auto* seat = pew->GetComponent<game::SitObject>();
    // A guest stays in its pew; it does not slide off and fall.
    if (seat) seat->FallON = false;
    // A pew without a seat component still gets an entry, an empty one, so the later pews keep
    // their numbers for the split below.
    pews.emplace_back(seat);
  }
  // The men take the front pews, the women the rest; the others stand.
  for (size_t i = 0; i < pews.size(); ++i)
    (i < chapel->PosMan.size() ? chapel->SitObjMan : chapel->SitObjWoman).push_back(pews[i]);
  for (const Color& c : {Color::FromRGB255(240, 220, 80), Color::FromRGB255(250, 170, 200),
                         Color::FromRGB255(150, 200, 250)}) {
    auto m = engine::Material::Create("Standard", "ChapelDress");
    m->SetColor(c);
    chapel->SanretuWomanMate.push_back(m);
  }
  // The bell over the altar.
  if (const TownLayout::Point* p = layout.FindPoint("ChapelBell")) {
    GameObject* bell = Child(root, "ChapelBell");
    bell->transform()->SetPosition(p->position);
    Paint(bell, engine::PrimitiveType::Cylinder, {0.8f, 0.5f, 0.8f}, Color::FromRGB255(200, 170, 60));
    auto* rb = bell->AddComponent<engine::Rigidbody>();
    rb->SetMass(80);
    // The freeze is what holds the bell in the air; it can fall only once these constraints are
    // lifted.
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    bell->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 1, 0.8f});
    bell->AddComponent<game::ChapelBellFallTriger>()->m_MaxHealth = 30;
  }

  // The UFO and its points in the sky.
  GameObject* ufoGo = Child(root, "UFOManager");
  auto* ufo = ufoGo->AddComponent<game::UFOManager>();
  ufo->UFO_RandomPoint = Markers(layout, "UFO_RandomPoint");
  // The UFO is a separate top-level object, not a child of the manager, so this field is the link
  // between the two.
  ufo->UFOObj = BuildUFO(layout);
}

}  // namespace content
