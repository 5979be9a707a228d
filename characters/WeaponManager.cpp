#include "characters/WeaponManager.h"

#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"

namespace game {

void WeaponManager::RegisterMethods(engine::MethodTable& m) { m.Add("MakeWeaponTeest", &WeaponManager::MakeWeaponTeest); }

void WeaponManager::Awake() { Instance = this; }

void WeaponManager::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void WeaponManager::Start() { Invoke("MakeWeaponTeest", 3.0f); }

void WeaponManager::MakeWeaponTeest() {
  SystemManager* sm = SystemManager::Instance.get();
  const CharacterStatus* st = sm ? sm->m_CharacterStatus.get() : nullptr;
  if (st && st->Name == DebugName)
    if (engine::GameObject* test = WeaponTest.get()) test->SetActive(true);
}

}  // namespace game
