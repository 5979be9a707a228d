/*
 * Paints weapons pink or gives them back the material of their kind. Both operations first rebuild
 * the list of weapons in the played character's hand, then go through that list, the pickups and
 * the spawned weapons, handing each live object to Paint.
 */
#include "characters/MaterialManager.h"

#include <string>

#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/render/Renderer.h"
#include "packages/controller/ShootableWeapon.h"

namespace game {
namespace {

// Inactive children are included, so a weapon that is put away changes too. A missing material
// leaves the object as it is.
void Paint(engine::GameObject* go, const std::shared_ptr<engine::Material>& m) {
  if (!go || !m) return;
  for (engine::Renderer* r : go->GetComponentsInChildren<engine::Renderer>(true)) r->SetSharedMaterial(m);
}

}  // namespace

// The list is cleared before the lookups, so a failed one leaves it empty rather than holding the
// previous body's weapons.
bool MaterialManager::GetPlayerWeapons() {
  Weapons.clear();
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // The played body's record, else the record on the played body.
  CharacterStatus* status = sm ? sm->m_CharacterStatus.get() : nullptr;
  if (engine::GameObject* body = sm && !status ? sm->m_Character.get() : nullptr)
    status = body->GetComponent<CharacterStatus>();
  engine::Transform* hand = status ? status->HandRtrm.get() : nullptr;
  if (!hand) return false;
  for (auto* gun : hand->GetComponentsInChildren<packages::controller::ShootableWeapon>(true))
    Weapons.emplace_back(gun->gameObject());
  return !Weapons.empty();
}

void MaterialManager::SetWeaponPink() {
  engine::Debug::Log("SetWeaponPink() 武器マテリアルピンク");
  // The result is ignored on purpose of the loop below: with no weapons in hand, the pickups and
  // spawned weapons are still painted.
  GetPlayerWeapons();
  for (auto* list : {&Weapons, &PickupWeapons, &SpawnedWeapons})
    for (const auto& h : *list)
      if (engine::GameObject* go = h.get()) {
        engine::Debug::Log("SetWeaponPink() 武器=" + go->name);
        Paint(go, WeaponPink);
      }
}

void MaterialManager::ResetWeaponColor() {
  engine::Debug::Log("ResetWeaponColor() 武器マテリアルリセット");
  GetPlayerWeapons();
  // The kind is recognised by a case-sensitive word in the object's name; a weapon whose name has
  // none of these words keeps its current material.
  const std::pair<const char*, std::shared_ptr<engine::Material>*> own[] = {
      {"Rocket", &WeaponRocketLauncher}, {"Pistol", &WeaponPistol},   {"Assault", &WeaponAssaultRifle},
      {"Sniper", &WeaponSniperRifle},    {"Shot", &WeaponShotGun},
  };
  // Each word is tested on its own: a name with two of them gets the later one's material.
  for (auto* list : {&Weapons, &PickupWeapons, &SpawnedWeapons})
    for (const auto& h : *list)
      if (engine::GameObject* go = h.get())
        for (const auto& [word, material] : own)
          if (go->name.find(word) != std::string::npos) Paint(go, *material);
}

}  // namespace game
