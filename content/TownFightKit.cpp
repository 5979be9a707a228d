/*
 * Gives a body the means to fight and to notice others. AddTownFightKit hangs a trigger sphere
 * with a melee weapon in front of the chest and ties it to the body's status and starting loadout,
 * if it has them. AddSenseVolumes adds two trigger volumes of different reach.
 */
#include "content/TownFightKit.h"

#include "characters/CharacterStatus.h"
#include "characters/MeleeWeapon.h"
#include "engine/physics/SphereCollider.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/PrimaryItemType.h"
#include "people/CharacterAI_SubTrigger.h"

namespace content {

namespace {
constexpr int kFistItemID = 9001;
constexpr int kIgnoreRaycastLayer = 2;
constexpr float kFistRadius = 0.45f;
const engine::Vector3 kFistCentre{0, 1.1f, 0.6f};
}  // namespace

// The static item is made on the first call and later calls return the same address, so the weapon
// and the loadout entry name one type.
packages::controller::ItemType* TownFistType() {
  static packages::controller::PrimaryItemType fist(kFistItemID, "Fist");
  return &fist;
}

void AddTownFightKit(engine::GameObject* body) {
  // The fist's reach in front of the chest: the bodies have no punch to carry a
  // hand out, so the volume stands for the arm's length of a swing.
  engine::GameObject* fist = engine::GameObject::Create("Fist");
  fist->transform()->SetParent(body->transform(), false);
  fist->transform()->SetLocalPosition(kFistCentre);
  fist->SetLayer(kIgnoreRaycastLayer);
  auto* sphere = fist->AddComponent<engine::SphereCollider>();
  sphere->SetIsTrigger(true);
  sphere->SetRadius(kFistRadius);
  auto* weapon = fist->AddComponent<game::MeleeWeapon>();
  weapon->m_ItemType = TownFistType();
  // 1 << 2 is 4, so the mask takes in all layers but the one the fist itself lies on.
  weapon->m_AttackLayers = ~(1 << kIgnoreRaycastLayer);
  if (auto* st = body->GetComponent<game::CharacterStatus>()) {
    weapon->m_CharacterStatus = st;
    st->m_MeleeWeapon = weapon;
  }
  if (auto* inv = body->GetComponent<packages::controller::Inventory>())
    inv->m_DefaultLoadout.push_back({TownFistType(), 1.0f, false});
}

void AddSenseVolumes(engine::GameObject* body) {
  using Sub = game::CharacterAI_SubTrigger;
  Sub::Add(body, Sub::TriggerType::Small, kSenseCloseRadius);
  Sub::Add(body, Sub::TriggerType::Middle, kSenseNearRadius);
}

}  // namespace content
