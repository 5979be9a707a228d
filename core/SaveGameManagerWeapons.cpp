// The weapon records of the player bodies: which weapons each body owns, read
// from its inventory, stored per body and given back to it after a load or a
// body change. Weapons are told apart by the exact name of their item type:
// the ammunition types ("PistolBullet", ...) contain the weapon names.
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "core/SystemSettingManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/storage/SaveStore.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/ItemType.h"

namespace game {

using packages::controller::Inventory;
using packages::controller::ItemType;

const std::array<SaveGameManager::WeaponKind, 6>& SaveGameManager::WeaponKinds() {
  // The order weapons are given back in; the katana last.
  static const std::array<WeaponKind, 6> kinds{{
      {"HasPistol", "Pistol", "PistolBullet", &SaveGameManager::HasPistol, &SaveGameManager::EquipPistol},
      {"HasAssaultRifle", "AssaultRifle", "AssaultRifleBullet", &SaveGameManager::HasAssaultRifle,
       &SaveGameManager::EquipAssaultRifle},
      {"HasShotGun", "Shotgun", "ShotgunBullet", &SaveGameManager::HasShotGun, &SaveGameManager::EquipShotGun},
      {"HasSniperRifle", "SniperRifle", "SniperRifleBullet", &SaveGameManager::HasSniperRifle,
       &SaveGameManager::EquipSniperRifle},
      {"HasRocketLauncher", "RocketLauncher", "RocketLauncherBullet", &SaveGameManager::HasRocketLauncher,
       &SaveGameManager::EquipRocketLauncher},
      {"HasKatana", "Katana", nullptr, &SaveGameManager::HasKatana, &SaveGameManager::EquipKatana},
  }};
  return kinds;
}

ItemType* SaveGameManager::FindItemType(const char* name) {
  if (!name) return nullptr;
  for (ItemType* t : ItemType::All())
    if (t->name == name) return t;
  return nullptr;
}

void SaveGameManager::CheckHasWeapon(Inventory* inv, int CharaNum) {
  if (!inv || CharaNum < 0 || CharaNum >= kBodies) return;
  const size_t c = static_cast<size_t>(CharaNum);
  for (const WeaponKind& w : WeaponKinds()) {
    ItemType* type = FindItemType(w.typeName);
    const bool held = type && inv->HasItem(type);
    if (held) {
      (this->*w.equip)[c] = true;
      // A firearm counts both its counts; the katana is one.
      (this->*w.has)[c] = w.bulletName == nullptr
                              ? 1
                              : static_cast<int>(inv->GetItemCount(type, true) + inv->GetItemCount(type, false));
    } else if (type && weaponSynced_[c]) {
      // The body had what the records said and this weapon is gone: given up.
      (this->*w.has)[c] = -1;
      (this->*w.equip)[c] = false;
    }
  }
}

void SaveGameManager::SaveHasWeapon(Inventory* inv, int CharaNum) {
  if (CharaNum < 0 || CharaNum >= kBodies) {
    engine::Debug::LogWarning("SaveGameManager: no weapon records for body " + std::to_string(CharaNum));
    return;
  }
  CheckHasWeapon(inv, CharaNum);
  WriteWeaponKeys(CharaNum);
}

void SaveGameManager::WriteWeaponKeys(int CharaNum) {
  engine::SaveStore& store = engine::SaveStore::Default();
  const size_t c = static_cast<size_t>(CharaNum);
  for (const WeaponKind& w : WeaponKinds()) store.Save(w.key + GetKeyOption(CharaNum), (this->*w.has)[c]);
}

void SaveGameManager::ReadWeaponKeys(int CharaNum) {
  engine::SaveStore& store = engine::SaveStore::Default();
  const size_t c = static_cast<size_t>(CharaNum);
  for (const WeaponKind& w : WeaponKinds()) {
    const std::string key = w.key + GetKeyOption(CharaNum);
    if (!store.KeyExists(key)) continue;
    int& has = (this->*w.has)[c];
    const int stored = store.Load<int>(key, has);
    if (stored > kMaxWeaponCount) {
      // The count becomes an amount the inventory adds to.
      engine::Debug::LogWarning("SaveGameManager: '" + key + "' holds " + std::to_string(stored) +
                                ", more than " + std::to_string(kMaxWeaponCount) + "; kept " + std::to_string(has));
      continue;
    }
    has = stored < -1 ? -1 : stored;
  }
}

void SaveGameManager::LoadHasWeapon(int CharaNum) {
  if (CharaNum < 0 || CharaNum >= kBodies) {
    engine::Debug::LogWarning("SaveGameManager: no weapon records for body " + std::to_string(CharaNum));
    return;
  }
  ReadWeaponKeys(CharaNum);
  GiveWeapons(CharaNum);
}

void SaveGameManager::GiveWeapons(int CharaNum) {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  const size_t c = static_cast<size_t>(CharaNum);
  engine::GameObject* body = sm && c < sm->ChangeCharacter.size() ? sm->ChangeCharacter[c].get() : nullptr;
  Inventory* inv = body ? body->GetComponent<Inventory>() : nullptr;
  if (!inv) {
    engine::Debug::LogWarning("SaveGameManager: body " + std::to_string(CharaNum) +
                              " has no inventory for its weapons");
    return;
  }
  bool given = true;
  for (const WeaponKind& w : WeaponKinds()) {
    const int amount = (this->*w.has)[c];
    if (amount < 0) continue;
    ItemType* type = FindItemType(w.typeName);
    if (!type) {
      engine::Debug::LogWarning(std::string("SaveGameManager: no item type ") + w.typeName + " to give back");
      given = false;
      continue;
    }
    // A body that still holds the weapon (back from another body) keeps its count.
    if (inv->HasItem(type)) continue;
    inv->PickupItemType(type, static_cast<float>(amount));
    if (ItemType* bullet = FindItemType(w.bulletName)) inv->PickupItemType(bullet, static_cast<float>(amount));
  }
  // Only a body that got every owned weapon can be trusted to show a lost one.
  if (given) weaponSynced_[c] = true;
  CheckHasWeapon(inv, CharaNum);
  // The weapons just given take the pink-weapon setting.
  if (SystemSettingManager* screen = engine::Required(SystemSettingManager::Instance, "SystemSettingManager"))
    screen->SetWeaponColorMaterial(WeaponColorChange);
}

void SaveGameManager::WeaponReflectAfter(float delay) { Invoke("WeaponReflectInvoke", delay); }

void SaveGameManager::WeaponReflectInvoke() {
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) WeaponReflect(sm->m_CharaNum);
}

void SaveGameManager::WeaponReflect(int CharaNum) {
  if (CharaNum < 0 || CharaNum >= kBodies) {
    engine::Debug::LogWarning("SaveGameManager: no weapon records for body " + std::to_string(CharaNum));
    return;
  }
  GiveWeapons(CharaNum);
}

bool SaveGameManager::CheckWeaponShop() const {
  for (size_t c = 0; c < static_cast<size_t>(kBodies); ++c)
    if (HasAssaultRifle[c] >= 0 || HasPistol[c] >= 0 || HasShotGun[c] >= 0 || HasSniperRifle[c] >= 0 ||
        HasRocketLauncher[c] >= 0)
      return true;
  return false;
}

}  // namespace game
