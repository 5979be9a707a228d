#include "content/PlayerBodies.h"

#include <string>

#include "characters/CharaMakeDummy.h"
#include "characters/JetPack.h"
#include "content/CharacterModels.h"
#include "content/CharacterRig.h"
#include "content/TownScene.h"
#include "content/TownWeapons.h"
#include "content/ActionSpots.h"
#include "core/SystemManager.h"
#include "engine/animation/Animation.h"
#include "engine/render/Render.h"
#include "packages/controller/ControllerHandler.h"
#include "packages/controller/ItemPickup.h"
#include "packages/controller/PlayerInput.h"
#include "people/ChatEvent.h"
#include "engine/math/Color.h"
#include "engine/core/Resources.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

GameObject* Child(GameObject* parent, const std::string& name, const Vector3& localPosition) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->SetLocalPosition(localPosition);
  return go;
}

void Box(GameObject* go, const Vector3& size, const Color& color) {
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(engine::PrimitiveType::Box, size);
  r->material()->SetColor(color);
}

// What a town body has besides its model: the placeholders' parts, its lines,
// the player's input (off) and its own blob shadow.
void AddTownBodyParts(GameObject* go, int sex) {
  AddCharacterBodyParts(go, sex);
  go->AddComponent<game::ChatEvent>();
  // Off until the body is played; the swap switches them.
  go->AddComponent<packages::controller::PlayerInput>()->SetEnabled(false);
  go->AddComponent<packages::controller::ControllerHandler>()->SetEnabled(false);
  go->AddComponent<packages::controller::ItemPickup>();
  AddPlayerWeapons(go);
  AddPlayerActionAbilities(go);
  // Its own blob shadow, which gives way to the player's when played.
  if (engine::Transform* root = game::SystemManager::GetRoot(go)) {
    auto* blob = Child(root->gameObject(), "BlobShadowProjector", {0, 1.65f, 0})->AddComponent<engine::Projector>();
    blob->orthographic = true;
    blob->orthographicSize = 0.4f;
    blob->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
  }
}

// The jet pack a player body carries on its spine; the swap moves it to the
// made body. Its origin is at the feet, as the swap's placements expect.
void AddJetPack(engine::Transform* spine, float stature) {
  GameObject* pack = Child(spine->gameObject(), "JetPack", {0, -1.05f * stature, -0.04f});
  GameObject* folding = Child(pack, "JetPack", {0, 1.3f, -0.2f});
  Box(folding, {0.3f, 0.4f, 0.14f}, Color::FromRGB255(90, 95, 105));
  GameObject* fire = Child(pack, "JetPackFire", {0, 1.05f, -0.22f});
  Box(fire, {0.08f, 0.08f, 0.25f}, Color::FromRGB255(255, 150, 40));
  auto* flame = fire->AddComponent<game::JetPackFire>();
  auto* opener = folding->AddComponent<game::JetPackOpenClose>();
  opener->m_JetPackFire = flame;
  flame->m_JetPack = opener;
  folding->transform()->SetLocalScale({0, 0, 0});  // folded away until flight
  opener->SetEnabled(false);
  pack->AddComponent<game::JetPackFlight>()->SetJetPack(flame, opener);
  fire->SetActive(false);
}

}  // namespace

void RegisterPlayerBodies() {
  static bool done = false;
  if (done) return;
  done = true;
  // The models first: their playable entries are replaced here by complete characters.
  RegisterCharacterModels();
  const CharacterModelInventory& inv = CharacterModels();
  for (int c = 0; c < 2; ++c)
    for (const OutfitModel& o : inv.clothing[static_cast<size_t>(c)]) {
      if (o.path.empty()) continue;
      const std::string path = PlayerModelPath(o.path);
      engine::Resources::Register(path, [path, c] {
        GameObject* go = BuildCharacterModel(path);
        if (go) AddTownBodyParts(go, c);
        return go;
      });
    }
}

void MakePlayerPlaceholders(game::SystemManager* sm, GameObject* boy, GameObject* girl) {
  RegisterPlayerBodies();
  int num = 0;
  for (GameObject* body : {boy, girl}) {
    const int c = num++;
    if (!body) continue;
    const float stature = c == 1 ? 0.95f : 1.0f;
    std::vector<engine::Transform*> bones = BuildRig(body, RigKind::Plain, stature);
    if (auto* anim = body->GetComponent<engine::Animator>()) anim->Rebind();
    AddJetPack(bones[static_cast<size_t>(RigBone::Spine)], stature);
    // Its lines go to the made body with the rest of its settings.
    if (!body->GetComponent<game::ChatEvent>()) body->AddComponent<game::ChatEvent>();
    body->AddComponent<game::CharaMakeDummy>()->CharaNum = c;
  }
  if (sm && !sm->BlobShadow) {
    GameObject* shadow = GameObject::Create("BlobShadow");
    auto* p = shadow->AddComponent<engine::Projector>();
    p->orthographic = true;
    p->orthographicSize = 0.4f;
    sm->BlobShadow = shadow;
  }
}

}  // namespace content
