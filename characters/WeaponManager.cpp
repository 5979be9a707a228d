/*
 * Keeps the shared WeaponManager instance and, three seconds after the start, shows the test
 * object when the controlled character bears the debug name.
 */
#include "characters/WeaponManager.h"

#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/core/Instance.h"

namespace game {

void WeaponManager::RegisterMethods(engine::MethodTable& m) { m.Add("MakeWeaponTeest", &WeaponManager::MakeWeaponTeest); }

void WeaponManager::Awake() { engine::ClaimInstance(this, Instance); }

void WeaponManager::OnDestroy() {
  engine::ReleaseInstance(this, Instance);
}

// Invoke finds the method by its text name, so this string must match the one given in
// RegisterMethods.
void WeaponManager::Start() { Invoke("MakeWeaponTeest", 3.0f); }

void WeaponManager::MakeWeaponTeest() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  const CharacterStatus* st = sm ? sm->m_CharacterStatus.get() : nullptr;
  if (st && st->Name == DebugName)
    if (engine::GameObject* test = WeaponTest.get()) test->SetActive(true);
}

}  // namespace game
