#pragma once
// The town's save and load manager, keeper of the game options and of the
// weapons each player body owns.
//
// A save is one store transaction: the status records of the pending list,
// the slot flags, the pickups, the trophies, the weapons, the options and the
// day land together or not at all. Loading reads every key only when it
// exists, so a missing or unreadable value leaves its field as it was.
//
// The class spans four files: SaveGameManager.cpp (town start, the save
// routine, the pending list, load and options), SaveGameManagerRecords.cpp
// (status records, item lists and trophies as stored values),
// SaveGameManagerWeapons.cpp (the weapon records) and
// SaveGameManagerBodies.cpp (which body a saved number belongs to).
#include <array>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"

namespace packages::controller {
class Inventory;
class ItemType;
}  // namespace packages::controller

namespace game {

class CharacterStatus;
class ItemSub;
struct Trophy;

class SaveGameManager : public engine::Behaviour {
 public:
  // Player bodies that have weapon records (SystemManager.ChangeCharacter 0..4).
  static constexpr int kBodies = 5;
  static constexpr int kPlayableCharas = 6;
  // Loaded numbers beyond these are refused (the field keeps its value): past
  // them the clock's day count, the camera or the inventory's sums break.
  static constexpr int kMaxDay = 1000000;
  static constexpr float kMaxDisplayDistance = 100000.0f;
  static constexpr int kMaxWeaponCount = 1000000;

  static inline engine::Handle<SaveGameManager> Instance;

  // An item as a save holds it.
  struct StoredItem {
    std::string Name;
    int Amount = 1;
    int Recovery = 0;
    int type = 1;  // ItemSub::Type
    int value = 100;
    bool OnlyOne = false;
  };

  int Slot = 0;
  bool LoadFlag = false;
  std::array<bool, 2> Saved{};
  // Records the next save writes, each character number at most once.
  std::vector<engine::Handle<CharacterStatus>> CStatusList;
  std::array<bool, kPlayableCharas> Unlock_Chara{true, true, false, false, false, false};
  bool FriendlyFire = true;
  bool EventNotice = true;
  bool CarInsult = true;
  bool WeaponColorChange = true;  // false = pink weapons
  bool ZZZVisible = true;         // the sleep marks over sleepers
  bool MidnightFog = true;        // not saved
  bool SkipAI = true;             // not saved; set again at every town start
  int KillCnt = 0;                // not saved
  float CameraSpeedX = 0.14f;
  float CameraSpeedY = 0.1f;
  // Per player body: -1 = not owned, else the weapon's count.
  std::array<int, kBodies> HasAssaultRifle{}, HasPistol{}, HasKatana{}, HasShotGun{}, HasSniperRifle{},
      HasRocketLauncher{};
  // Per player body: the weapon was seen in the body's inventory.
  std::array<bool, kBodies> EquipAssaultRifle{}, EquipPistol{}, EquipKatana{}, EquipShotGun{}, EquipSniperRifle{},
      EquipRocketLauncher{};
  // The save routine is running (a second press while it runs starts no second one).
  bool isSaving = false;

  SaveGameManager();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void RegisterMethods(engine::MethodTable& m);

  // "_Slot" + the slot, the suffix of every per-slot key.
  std::string SlotStr() const { return "_Slot" + std::to_string(Slot); }
  // "_Chara" + the body index + SlotStr(): the suffix of the weapon keys.
  std::string GetKeyOption(int Cnum) const { return "_Chara" + std::to_string(Cnum) + SlotStr(); }

  // Starts the save routine; with TimeReturn the game resumes when it is done.
  void Save(bool TimeReturn);
  // Whether the last save routine's transaction was committed.
  bool lastSaveCommitted() const { return lastSaveCommitted_; }
  // Queues a record for the next save.
  void AddWaitSaveStatus(CharacterStatus* cst);
  // Writes one record and its items (inside a running save, as part of it).
  void SaveStatus(CharacterStatus* cst);

  // Continues the saved game: the player bodies, the saved characters, trophies, day.
  void Load();
  // The trophy list of this slot (the trophy manager writes it at once on a clear).
  void SaveTrophys();
  void LoadTrophys();
  // The options and the unlocked characters, at every town start.
  void LoadSystem();
  void SaveSystem();
  // The stored record of a character as a record of its own (no scene object),
  // or null. Fields the store lacks are taken from `base` when given.
  std::unique_ptr<CharacterStatus> LoadStatus(int cID, const CharacterStatus* base = nullptr);
  // The stored bag of a character, or none.
  std::optional<std::vector<StoredItem>> LoadStatusItems(int cID);

  // Weapons (SaveGameManagerWeapons.cpp).
  void CheckHasWeapon(packages::controller::Inventory* inv, int CharaNum);
  void SaveHasWeapon(packages::controller::Inventory* inv, int CharaNum);
  void LoadHasWeapon(int CharaNum);
  void WeaponReflectAfter(float delay);
  void WeaponReflectInvoke();
  void WeaponReflect(int CharaNum);
  // Some body owns a firearm (the katana does not count).
  bool CheckWeaponShop() const;

  void SaveUnlockChara();
  void LoadUnlockChara();
  // A phone too small for the full town.
  static bool isLowSpec();

  // The HUD hint to the weapon shop when nobody owns a firearm.
  void MesWeaponHimawariInvoke();

  // Stored forms (SaveGameManagerRecords.cpp).
  static nlohmann::json StatusRecord(const CharacterStatus& cst);
  // Copies the fields the record holds into `cst`; a field of the wrong kind is
  // logged and left as it was. False when the value is not a record at all.
  static bool ApplyStatusRecord(const nlohmann::json& record, CharacterStatus& cst, const std::string& key);
  // The stored fields of one record onto another.
  static void CopyStatusRecord(const CharacterStatus& from, CharacterStatus& to);
  static nlohmann::json ItemsRecord(const std::vector<engine::Handle<ItemSub>>& items);
  static std::optional<std::vector<StoredItem>> ReadItemsRecord(const nlohmann::json& record, const std::string& key);
  static nlohmann::json TrophyRecord(const std::vector<Trophy>& trophys);
  // Copies the stored clear flags over `trophys` by position, for the shorter list.
  static bool ApplyTrophyRecord(const nlohmann::json& record, std::vector<Trophy>& trophys, const std::string& key);

  // Where the body of a saved character number is found (data/save/bodies.json):
  // numbers below 100 by their classroom's list, from its first number on;
  // the others one by one, in a list of the roster or the town manager at an
  // index, or a single roster body. "woman" bodies are made women first.
  struct SavedBodyTable {
    struct Class {
      int classroom = 0;
      std::string list;
      int first = 0;
    };
    struct Number {
      int number = 0;
      std::string list;  // empty: `body` names a single body
      int index = 0;
      std::string body;
      bool woman = false;
    };
    std::vector<Class> classes;
    std::vector<Number> numbers;
  };
  static constexpr const char* kBodyTableFile = "save/bodies";
  // Reads the table; every bad entry (an unknown field, a name no list or body
  // has, a number twice or out of range) is logged naming the file and the
  // entry and left out. False when anything was left out.
  static bool ParseSavedBodyTable(const std::string& text, const std::string& file, SavedBodyTable& out);
  // The game's table, read once.
  static const SavedBodyTable& SavedBodies();

  // The body of a saved character number other than the player's two, or null.
  engine::GameObject* BodyOfSavedNumber(int n);
  // The index of the controlled body in SystemManager.ChangeCharacter; -1 when none.
  static int GetPlayerNum();

  // One weapon: its keys and arrays and its item types by name.
  struct WeaponKind {
    const char* key;
    const char* typeName;
    const char* bulletName;  // null: no ammunition
    std::array<int, kBodies> SaveGameManager::*has;
    std::array<bool, kBodies> SaveGameManager::*equip;
  };
  static const std::array<WeaponKind, 6>& WeaponKinds();

 private:
  // A stored record kept as loaded, for a character whose body is gone, and
  // the records of this run (SaveGameManager.cpp, so json stays out of here).
  struct KeptRecord;
  struct Records;
  Records& records();
  static packages::controller::ItemType* FindItemType(const char* name);

  engine::Routine SaveStart(bool TimeReturn);
  // The whole save in one transaction; false when it was not committed.
  bool WriteSave();
  // The stored record and bag of a character as they are in the store.
  // The stored record of that number into `out`; false when there is none.
  bool ReadStored(int cID, KeptRecord& out);
  void KeepStored(int cID);
  void RestoreStatus(CharacterStatus* r);
  void SetItems(CharacterStatus* r, const std::vector<StoredItem>& stored);
  void ReadWeaponKeys(int CharaNum);
  void WriteWeaponKeys(int CharaNum);
  void GiveWeapons(int CharaNum);
  void ShowSystemMessage(const std::string& key, float time);

  bool lastSaveCommitted_ = false;
  // Records loaded in this run, by number: written back by every save when
  // their body is gone, so a character's progress is never dropped; and those
  // written by the running save, kept once it is committed. A copy starts with none.
  engine::detail::Fresh<std::shared_ptr<Records>> records_;
  bool inWriteSave_ = false;
  // Body i's inventory holds what the arrays say (new game, or weapons given
  // after the load): only then may a weapon missing from it count as given up.
  std::array<bool, kBodies> weaponSynced_{};
};

}  // namespace game
