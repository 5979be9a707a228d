#include "characters/MaterialManager.h"

#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "packages/controller/ShootableWeapon.h"

namespace game {

using engine::GameObject;

namespace {

void Paint(GameObject* go, const std::shared_ptr<engine::Material>& m) {
  if (!go || !m) return;
  for (engine::Renderer* r : go->GetComponentsInChildren<engine::Renderer>(true)) r->SetSharedMaterial(m);
}

}  // namespace

bool MaterialManager::GetPlayerWeapons() {
  Weapons.clear();
  SystemManager* sm = SystemManager::Instance.get();
  CharacterStatus* status = sm ? sm->m_CharacterStatus.get() : nullptr;
  engine::Transform* hand = status ? status->HandRtrm.get() : nullptr;
  if (!hand) return false;
  for (auto* w : hand->gameObject()->GetComponentsInChildren<packages::controller::ShootableWeapon>(true))
    Weapons.emplace_back(w->gameObject());
  return !Weapons.empty();
}

void MaterialManager::SetWeaponPink() {
  engine::Debug::Log("SetWeaponPink() 武器マテリアルピンク");
  GetPlayerWeapons();
  for (const auto* list : {&Weapons, &PickupWeapons, &SpawnedWeapons})
    for (const auto& h : *list)
      if (GameObject* go = h.get()) {
        engine::Debug::Log("SetWeaponPink() 武器=" + go->name);
        Paint(go, WeaponPink);
      }
}

void MaterialManager::ResetWeaponColor() {
  engine::Debug::Log("ResetWeaponColor() 武器マテリアルリセット");
  GetPlayerWeapons();
  const std::pair<const char*, const std::shared_ptr<engine::Material>*> table[] = {
      {"Rocket", &WeaponRocketLauncher}, {"Pistol", &WeaponPistol}, {"Assault", &WeaponAssaultRifle},
      {"Sniper", &WeaponSniperRifle},    {"Shot", &WeaponShotGun}};
  for (const auto* list : {&Weapons, &PickupWeapons, &SpawnedWeapons})
    for (const auto& h : *list)
      if (GameObject* go = h.get())
        // Each word on its own: a name with two gets the later one's material.
        for (const auto& [word, material] : table)
          if (go->name.find(word) != std::string::npos) Paint(go, *material);
}

}  // namespace game
