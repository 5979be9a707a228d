// The save manager: town start, the save routine, the pending list, loading
// the saved game and the options.
#include "core/SaveGameManager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "characters/CharacterStatus.h"
#include "core/LoadGameManager.h"
#include "core/Localize.h"
#include "core/SettingManager.h"
#include "core/SystemManager.h"
#include "core/SystemSettingManager.h"
#include "core/TrophyManager.h"
#include "engine/render/Camera.h"
#include "engine/storage/SaveStore.h"
#include "engine/core/Instance.h"
#include "interface/CanvasGameSettingManager.h"
#include "interface/CanvasSystemMassageManager.h"
#include "packages/controller/Health.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/ItemPickup.h"
#include "people/StudentManager.h"
#include "places/ItemManager.h"
#include "places/ItemSub.h"
#include "places/MoneyActiveManager.h"
#include "places/PickupItemActiveManager.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace game {

struct SaveGameManager::KeptRecord {
  nlohmann::json status;
  std::optional<nlohmann::json> items;
};

struct SaveGameManager::Records {
  std::map<int, KeptRecord> kept;
  std::map<int, KeptRecord> staged;
};

SaveGameManager::Records& SaveGameManager::records() {
  if (!records_.value) records_ = std::make_shared<Records>();
  return *records_.value;
}

using engine::GameObject;
using engine::SaveStore;

namespace {

constexpr const char* kNoIdSave = "ID=-1 キーの判別ができなくなるからセーブしません";
constexpr const char* kNoIdLoad = "ID=-1 はセーブしてません";
constexpr const char* kNoStore = "セーブデータを開けません";
constexpr const char* kSaveFailed = "セーブできませんでした";
constexpr const char* kHimawari = "武器が必要なら【ひまわり組】に行こう！  [MENU]→[場所移動]";

SaveStore& Store() { return SaveStore::Default(); }

// Reads a key into `field` only when it exists; a value of another type is
// logged by the store and the field keeps what it had.
template <class T>
bool Read(const std::string& key, T& field) {
  SaveStore& store = Store();
  if (!store.KeyExists(key)) return false;
  field = store.Load<T>(key, field);
  return true;
}

// A number read as above, used only when it lies in [lo, hi]: a value the game
// would never have saved (a day of 2147483647, a negative far clip) is logged
// and the field keeps what it had.
template <class T>
bool ReadInRange(const std::string& key, T& field, T lo, T hi) {
  T v = field;
  if (!Read(key, v)) return false;
  if (!(v >= lo && v <= hi)) {
    engine::Debug::LogWarning("SaveGameManager: '" + key + "' holds " + std::to_string(v) + ", out of range " +
                              std::to_string(lo) + ".." + std::to_string(hi) + "; kept " + std::to_string(field));
    return false;
  }
  field = v;
  return true;
}

// A bool array of fixed length from the store: the stored list replaces the
// field; entries it lacks are false.
template <size_t N>
bool ReadFlags(const std::string& key, std::array<bool, N>& field) {
  SaveStore& store = Store();
  const std::optional<engine::SaveType> t = store.TypeOf(key);
  if (!t) return false;
  if (*t != engine::SaveType::BoolArray) {
    engine::Debug::LogWarning("SaveGameManager: '" + key + "' holds " + engine::ToString(*t) +
                              ", not a list of flags; skipped");
    return false;
  }
  const std::vector<bool> stored = store.Load<std::vector<bool>>(key);
  if (stored.size() != N)
    engine::Debug::LogWarning("SaveGameManager: '" + key + "' holds " + std::to_string(stored.size()) +
                              " flags, expected " + std::to_string(N));
  for (size_t i = 0; i < N; ++i) field[i] = i < stored.size() && stored[i];
  return true;
}

CharacterStatus* StatusOf(const engine::Handle<GameObject>& body) {
  GameObject* go = body.get();
  return go ? go->GetComponent<CharacterStatus>() : nullptr;
}

bool IsIPhone() { return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }

}  // namespace

SaveGameManager::SaveGameManager() {
  for (const WeaponKind& w : WeaponKinds()) {
    (this->*w.has).fill(-1);
    (this->*w.equip).fill(false);
  }
}

void SaveGameManager::RegisterMethods(engine::MethodTable& m) {
  m.Add("MesWeaponHimawariInvoke", &SaveGameManager::MesWeaponHimawariInvoke);
  m.Add("WeaponReflectInvoke", &SaveGameManager::WeaponReflectInvoke);
}

void SaveGameManager::Awake() {
  engine::ClaimInstance(this, Instance);
  CharacterStatus::Links::AddWaitSaveStatus = [](CharacterStatus* cst) {
    if (SaveGameManager* save = Instance.get()) save->AddWaitSaveStatus(cst);
  };
}

void SaveGameManager::OnDestroy() {
  if (!engine::ReleaseInstance(this, Instance)) return;
  CharacterStatus::Links::AddWaitSaveStatus = nullptr;
}

void SaveGameManager::Start() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (SettingManager* settings = engine::Required(SettingManager::Instance, "SettingManager");
      settings && settings->JoystickSetFlag && settings->JoystickON && sm) {
    sm->CF2_LookJoySickONOFF(true);
  }
  if (LoadGameManager* lgm = LoadGameManager::Instance.get()) LoadFlag = lgm->LoadFlag;
  // A new game starts with no weapons: the empty inventories are the records.
  if (!LoadFlag) weaponSynced_.fill(true);
  if (LoadFlag) Load();
  LoadSystem();
  if (!Store().Reopen()) {
    // Playing on is allowed, but the player must know no save will reach the disk.
    engine::Debug::LogError("SaveGameManager: the save store cannot be opened; saves will fail until it can");
    if (sm) {
      sm->MessageAdd(Tr(kNoStore));
      sm->MessageTimePlus(3.0f);
    }
  }
  if (!IsIPhone()) Invoke("MesWeaponHimawariInvoke", 1.0f);
  SkipAI = true;
}

void SaveGameManager::MesWeaponHimawariInvoke() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  const bool armed = StudentManager::Instance ? StudentManager::Instance->WeaponShopCheck() : CheckWeaponShop();
  if (armed) return;
  GameObject* body = sm->m_Character.get();
  auto* pickup = body ? body->GetComponent<packages::controller::ItemPickup>() : nullptr;
  if (!pickup || !pickup->enabled()) return;
  sm->MessageAdd(Tr(kHimawari));
  sm->MessageTimePlus(3.0f);
}

// ===== The pending list

void SaveGameManager::AddWaitSaveStatus(CharacterStatus* cst) {
  if (!cst) return;
  if (cst->ID == -1) {
    engine::Debug::Log(kNoIdSave);
    return;
  }
  // Records that went can no longer be written (their number lives on in the kept records).
  std::erase_if(CStatusList, [](const engine::Handle<CharacterStatus>& h) { return !h; });
  for (auto it = CStatusList.begin(); it != CStatusList.end(); ++it) {
    CharacterStatus* queued = it->get();
    if (queued->ID != cst->ID) continue;
    // A record off its body gives its place to one on a body.
    if (queued != cst && !queued->gameObject() && cst->gameObject()) {
      CStatusList.erase(it);
      CStatusList.emplace_back(cst);
    }
    return;
  }
  CStatusList.emplace_back(cst);
}

void SaveGameManager::SaveStatus(CharacterStatus* cst) {
  if (!cst) return;
  if (cst->ID == -1) {
    engine::Debug::Log(kNoIdSave);
    return;
  }
  SaveStore& store = Store();
  const std::string n = std::to_string(cst->ID);
  nlohmann::json status = StatusRecord(*cst);
  nlohmann::json items = ItemsRecord(cst->items);
  // Alone (a trophy's clear) the two keys still land together.
  std::optional<engine::SaveTransaction> own;
  if (!store.inSave()) own.emplace(store);
  store.SaveJson("CharacterStatus" + n + SlotStr(), status);
  store.SaveJson("CharacterStatus_items" + n + SlotStr(), items);
  if (own && !own->Commit()) {
    engine::Debug::LogError("SaveGameManager: the record of character " + n + " was not written");
    return;
  }
  KeptRecord kept{std::move(status), std::move(items)};
  // Inside the save routine it counts only once the whole save is committed.
  if (inWriteSave_)
    records().staged[cst->ID] = std::move(kept);
  else
    records().kept[cst->ID] = std::move(kept);
}

// ===== The save routine

void SaveGameManager::Save(bool TimeReturn) {
  if (isSaving) return;
  StartCoroutine(SaveStart(TimeReturn));
}

engine::Routine SaveGameManager::SaveStart(bool TimeReturn) {
  isSaving = true;
  ShowSystemMessage("セーブ中", 10.0f);
  // One frame for the notice to show; routines resume while paused too.
  co_await engine::NextFrame{};
  lastSaveCommitted_ = WriteSave();
  isSaving = false;
  if (lastSaveCommitted_) {
    ShowSystemMessage("セーブ完了", 1.0f);
  } else {
    if (CanvasSystemMassageManager* panel =
            engine::Required(CanvasSystemMassageManager::Instance, "CanvasSystemMassageManager"))
      panel->Hide();
    if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->MessageAdd(Tr(kSaveFailed));
  }
  if (TimeReturn) engine::Time::SetTimeScale(1);
}

bool SaveGameManager::WriteSave() {
  SaveStore& store = Store();
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  const std::array<bool, 2> savedBefore = Saved;
  if (Slot >= 0 && Slot < static_cast<int>(Saved.size())) Saved[static_cast<size_t>(Slot)] = true;

  if (sm) {
    for (size_t i = 0; i < sm->ChangeCharacter.size() && i < static_cast<size_t>(kBodies); ++i)
      if (CharacterStatus* st = StatusOf(sm->ChangeCharacter[i])) AddWaitSaveStatus(st);
  }

  engine::SaveTransaction save(store);
  inWriteSave_ = true;
  records().staged.clear();
  std::vector<int> written;
  std::set<int> done;
  for (const auto& h : CStatusList) {
    CharacterStatus* st = h.get();
    if (!st || st->ID == -1 || done.count(st->ID)) continue;
    SaveStatus(st);
    written.push_back(st->ID);
    done.insert(st->ID);
  }
  // Characters loaded in this run whose record is not written from a body
  // (the body is missing or went): their last stored state goes back in.
  for (const auto& [id, kept] : records().kept) {
    if (done.count(id)) continue;
    const std::string n = std::to_string(id);
    store.SaveJson("CharacterStatus" + n + SlotStr(), kept.status);
    if (kept.items) store.SaveJson("CharacterStatus_items" + n + SlotStr(), *kept.items);
    written.push_back(id);
    done.insert(id);
  }
  store.Save("Saved", std::vector<bool>(Saved.begin(), Saved.end()));
  store.Save("SavedStatus" + SlotStr(), written);
  if (MoneyActiveManager* money = engine::Required(MoneyActiveManager::Instance, "MoneyActiveManager")) money->Save();
  if (PickupItemActiveManager* items = engine::Required(PickupItemActiveManager::Instance, "PickupItemActiveManager"))
    items->Save();
  SaveTrophys();

  // Weapons: the controlled body from its inventory, then every body's records,
  // so a weapon given up and the records of an earlier game do not come back.
  const int player = GetPlayerNum();
  if (player >= 0)
    if (auto* inv = sm->m_Character->GetComponent<packages::controller::Inventory>()) CheckHasWeapon(inv, player);
  for (int c = 0; c < kBodies; ++c) WriteWeaponKeys(c);

  SaveSystem();
  if (sm) store.Save("day" + SlotStr(), sm->day);

  inWriteSave_ = false;
  std::map<int, KeptRecord> staged = std::move(records().staged);
  records().staged.clear();
  if (save.Commit()) {
    for (auto& [id, kept] : staged) records().kept[id] = std::move(kept);
    return true;
  }
  engine::Debug::LogError("SaveGameManager: the save was not written; the previous save is kept whole");
  Saved = savedBefore;
  return false;
}

void SaveGameManager::ShowSystemMessage(const std::string& key, float time) {
  const std::string text = Tr(key);
  engine::Debug::Log("SaveGameManager: " + text);
  if (CanvasSystemMassageManager* panel =
          engine::Required(CanvasSystemMassageManager::Instance, "CanvasSystemMassageManager"))
    panel->Show(text, time);
}

// ===== Loading

void SaveGameManager::Load() {
  engine::Debug::Log("セーブデータロード");
  ReadFlags("Saved", Saved);
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");

  int body0 = -1, body1 = -1;
  if (sm) {
    for (size_t i = 0; i < sm->ChangeCharacter.size() && i < static_cast<size_t>(kBodies); ++i) {
      CharacterStatus* st = StatusOf(sm->ChangeCharacter[i]);
      if (!st) continue;
      RestoreStatus(st);
      if (st->SieldMax > 100)
        if (auto* health = st->GetComponent<packages::controller::Health>()) {
          health->m_MaxShield = static_cast<float>(st->SieldMax);
          health->SetCurrentShield(static_cast<float>(st->SieldMax));
        }
    }
    if (CharacterStatus* st = sm->ChangeCharacter.size() > 0 ? StatusOf(sm->ChangeCharacter[0]) : nullptr)
      body0 = st->ID;
    if (CharacterStatus* st = sm->ChangeCharacter.size() > 1 ? StatusOf(sm->ChangeCharacter[1]) : nullptr)
      body1 = st->ID;
  }

  std::vector<int> savedStatus;
  Read("SavedStatus" + SlotStr(), savedStatus);
  for (int n : savedStatus) {
    if (n == -1) {
      engine::Debug::Log(kNoIdLoad);
      continue;
    }
    if (n < 100 && (n == body0 || n == body1)) continue;
    GameObject* body = BodyOfSavedNumber(n);
    CharacterStatus* st = body ? body->GetComponent<CharacterStatus>() : nullptr;
    if (!st) {
      engine::Debug::Log("SaveGameManager Load Status該当がありません");
      // Kept as stored, so the next save writes it back rather than dropping it.
      KeepStored(n);
      continue;
    }
    if (st->ID != n) {
      engine::Debug::LogWarning("SaveGameManager: the body for character " + std::to_string(n) + " carries number " +
                                std::to_string(st->ID) + "; the record of " + std::to_string(n) + " is kept as stored");
      KeepStored(n);
    }
    RestoreStatus(st);
    AddWaitSaveStatus(st);
  }

  if (TrophyManager* trophies = engine::Required(TrophyManager::Instance, "TrophyManager"))
    trophies->Load();
  else
    LoadTrophys();
  if (sm) ReadInRange("day" + SlotStr(), sm->day, 0, kMaxDay);
  // Every body's weapon records, so a body played later keeps its weapons.
  for (int c = 0; c < kBodies; ++c) ReadWeaponKeys(c);
}

bool SaveGameManager::ReadStored(int cID, KeptRecord& out) {
  const std::string key = std::to_string(cID) + SlotStr();
  SaveStore& store = Store();
  // An absent key reads as none without a word; one of another kind is logged.
  std::optional<nlohmann::json> status = store.LoadJson("CharacterStatus" + key);
  if (!status) return false;
  out = KeptRecord{std::move(*status), store.LoadJson("CharacterStatus_items" + key)};
  return true;
}

void SaveGameManager::KeepStored(int cID) {
  KeptRecord stored;
  if (ReadStored(cID, stored)) records().kept[cID] = std::move(stored);
}

void SaveGameManager::RestoreStatus(CharacterStatus* r) {
  if (!r) return;
  if (r->ID == -1) {
    engine::Debug::Log(kNoIdLoad);
    return;
  }
  const std::string key = std::to_string(r->ID) + SlotStr();
  std::optional<KeptRecord> stored;
  if (KeptRecord read; ReadStored(r->ID, read)) stored = std::move(read);
  // The bag is set apart from the copy, so an unreadable stored bag leaves it whole.
  std::vector<engine::Handle<ItemSub>> bag = std::move(r->items);
  r->items.clear();
  if (stored) {
    CharacterStatus temp;
    // Fields the stored record lacks stay as the body has them.
    CopyStatusRecord(*r, temp);
    if (ApplyStatusRecord(stored->status, temp, "CharacterStatus" + key)) {
      if (temp.ID != r->ID)
        engine::Debug::LogWarning("SaveGameManager: 'CharacterStatus" + key + "' holds character " +
                                  std::to_string(temp.ID) + "; not copied");
      r->DeepCopy(&temp, false, true);
    }
  }
  // No stored bag: an empty one. A stored bag that cannot be read: the body keeps its own.
  const std::string itemsKey = "CharacterStatus_items" + key;
  std::optional<nlohmann::json> list = stored ? stored->items : Store().LoadJson(itemsKey);
  std::optional<std::vector<StoredItem>> items;
  if (list)
    items = ReadItemsRecord(*list, itemsKey);
  else if (!Store().KeyExists(itemsKey))
    items.emplace();
  r->items = std::move(bag);
  if (items) SetItems(r, *items);
  // The loaded state is what a later save writes back should the body go.
  if (stored) records().kept[r->ID] = std::move(*stored);
}

std::unique_ptr<CharacterStatus> SaveGameManager::LoadStatus(int cID, const CharacterStatus* base) {
  if (cID == -1) {
    engine::Debug::Log(kNoIdLoad);
    return nullptr;
  }
  const std::string key = "CharacterStatus" + std::to_string(cID) + SlotStr();
  std::optional<nlohmann::json> record = Store().LoadJson(key);
  if (!record) return nullptr;
  auto temp = std::make_unique<CharacterStatus>();
  if (base) CopyStatusRecord(*base, *temp);
  if (!ApplyStatusRecord(*record, *temp, key)) return nullptr;
  return temp;
}

std::optional<std::vector<SaveGameManager::StoredItem>> SaveGameManager::LoadStatusItems(int cID) {
  if (cID == -1) {
    engine::Debug::Log(kNoIdLoad);
    return std::nullopt;
  }
  const std::string key = "CharacterStatus_items" + std::to_string(cID) + SlotStr();
  std::optional<nlohmann::json> record = Store().LoadJson(key);
  if (!record) return std::nullopt;
  return ReadItemsRecord(*record, key);
}

void SaveGameManager::SetItems(CharacterStatus* r, const std::vector<StoredItem>& stored) {
  for (auto& h : r->items)
    if (ItemSub* it = h.get(); it && it->gameObject()) engine::Destroy(it->gameObject());
  r->items.clear();
  engine::Transform* owner = r->gameObject() ? r->transform() : nullptr;
  ItemManager* catalogue = engine::Required(ItemManager::Instance, "ItemManager");
  for (const StoredItem& s : stored) {
    if (r->items.size() >= static_cast<size_t>(CharacterStatus::kItemMax)) {
      engine::Debug::LogWarning("SaveGameManager: character " + std::to_string(r->ID) + " has more than " +
                                std::to_string(CharacterStatus::kItemMax) + " items saved; the rest are left out");
      break;
    }
    // A known item comes back as the catalogue has it now (the last entry of that name).
    const ItemSub* source = nullptr;
    if (catalogue)
      for (const auto& h : catalogue->itemsubs)
        if (const ItemSub* c = h.get(); c && c->gameObject() && c->Name == s.Name) source = c;
    GameObject* copy = nullptr;
    {
      // A carried copy never wakes; it lives and dies with the body.
      engine::DeferredAwakeScope scope;
      if (source) {
        copy = engine::Instantiate(source->gameObject(), owner, false);
      } else {
        copy = GameObject::Create(s.Name);
        if (owner) copy->transform()->SetParent(owner, false);
      }
      if (copy) copy->SetActive(false);
    }
    if (!copy) continue;
    ItemSub* item = copy->GetComponent<ItemSub>();
    if (!item) {
      item = copy->AddComponent<ItemSub>();
    }
    if (!source) {
      item->Name = s.Name;
      item->Amount = s.Amount;
      item->Recovery = s.Recovery;
      item->type = static_cast<ItemSub::Type>(s.type);
      item->value = s.value;
      item->OnlyOne = s.OnlyOne;
    }
    r->items.emplace_back(item);
  }
}

void SaveGameManager::SaveTrophys() {
  TrophyManager* trophies = engine::Required(TrophyManager::Instance, "TrophyManager");
  if (!trophies) return;
  Store().SaveJson("trophys" + SlotStr(), TrophyRecord(trophies->trophys));
}

void SaveGameManager::LoadTrophys() {
  TrophyManager* trophies = engine::Required(TrophyManager::Instance, "TrophyManager");
  if (!trophies) return;
  const std::string key = "trophys" + SlotStr();
  if (std::optional<nlohmann::json> record = Store().LoadJson(key)) ApplyTrophyRecord(*record, trophies->trophys, key);
}

// ===== Options

void SaveGameManager::LoadSystem() {
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) {
    StudentManager* roster = engine::Required(StudentManager::Instance, "StudentManager");
    // The settings screen that carries this manager is the title's; the town may have none.
    SystemSettingManager* screen = SystemSettingManager::Instance.get();
    if (isLowSpec()) {
      SystemManager::DisplayDistance = 100;
      if (roster) roster->NumberOfStudents = StudentManager::HowMany::VeryLittle;
    }
    ReadInRange("DisplayDistance" + SlotStr(), SystemManager::DisplayDistance, 1.0f, kMaxDisplayDistance);
    if (roster) {
      int howMany = static_cast<int>(roster->NumberOfStudents);
      if (ReadInRange("NumberOfStudents" + SlotStr(), howMany, static_cast<int>(StudentManager::HowMany::Max),
                      static_cast<int>(StudentManager::HowMany::VeryLittle)))
        roster->NumberOfStudents = static_cast<StudentManager::HowMany>(howMany);
    }
    if (screen) {
      screen->SetFarClip(SystemManager::DisplayDistance);
    } else if (engine::Camera* cam = engine::Camera::main()) {
      cam->farClipPlane = SystemManager::DisplayDistance;
    }

    Read("CF2_LookJoyStickON" + SlotStr(), sm->CF2_LookJoyStickON);
    sm->CF2_LookActive(true);
    if (screen) screen->SetLookJoyStick(sm->CF2_LookJoyStickON);

    // The settings step the speeds within 0.01 .. 1; anything else is a damaged
    // value, and a damaged pair falls back to the pad's speeds.
    const std::string keyX = "CameraSpeedX" + SlotStr(), keyY = "CameraSpeedY" + SlotStr();
    const bool hasY = Store().KeyExists(keyY);
    float x = CameraSpeedX, y = CameraSpeedY;
    const bool damagedX = Store().KeyExists(keyX) && !ReadInRange(keyX, x, 0.01f, 1.0f);
    const bool damagedY = hasY && !ReadInRange(keyY, y, 0.01f, 1.0f);
    if (damagedX || damagedY) {
      x = 0.14f;
      y = 0.1f;
    }
    CameraSpeedX = x;
    CameraSpeedY = y;
    if (hasY) sm->CameraSpeedSet(CameraSpeedX, CameraSpeedY);

    Read("FriendlyFire" + SlotStr(), FriendlyFire);
    Read("EventNotice" + SlotStr(), EventNotice);
    if (screen) {
      screen->SetFriendlyFire(FriendlyFire);
      screen->SetEventNotice(EventNotice);
    }

    Read("WeaponColorChange" + SlotStr(), WeaponColorChange);
    engine::Debug::Log(std::string("Load WeaponColorChange=") + (WeaponColorChange ? "True" : "False"));
    // Pink weapons are offered on the iPhone only.
    if (!IsIPhone()) WeaponColorChange = true;
    if (screen) screen->SetWeaponColoToggle(WeaponColorChange);

    Read("CarInsult" + SlotStr(), CarInsult);
    Read("ZZZVisible" + SlotStr(), ZZZVisible);
    if (CanvasGameSettingManager* panel =
            engine::Required(CanvasGameSettingManager::Instance, "CanvasGameSettingManager"))
      panel->SetCarInsult(CarInsult);
  }
  LoadUnlockChara();
}

void SaveGameManager::SaveSystem() {
  SaveStore& store = Store();
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) {
    store.Save("DisplayDistance" + SlotStr(), SystemManager::DisplayDistance);
    if (StudentManager* roster = engine::Required(StudentManager::Instance, "StudentManager"))
      store.Save("NumberOfStudents" + SlotStr(), roster->NumberOfStudents);
    store.Save("CF2_LookJoyStickON" + SlotStr(), sm->CF2_LookJoyStickON);
    store.Save("CameraSpeedX" + SlotStr(), CameraSpeedX);
    store.Save("CameraSpeedY" + SlotStr(), CameraSpeedY);
    store.Save("FriendlyFire" + SlotStr(), FriendlyFire);
    store.Save("EventNotice" + SlotStr(), EventNotice);
    store.Save("WeaponColorChange" + SlotStr(), WeaponColorChange);
    store.Save("CarInsult" + SlotStr(), CarInsult);
    store.Save("ZZZVisible" + SlotStr(), ZZZVisible);
  }
  SaveUnlockChara();
}

void SaveGameManager::SaveUnlockChara() {
  Store().Save("Unlock_Chara" + SlotStr(), std::vector<bool>(Unlock_Chara.begin(), Unlock_Chara.end()));
}

void SaveGameManager::LoadUnlockChara() { ReadFlags("Unlock_Chara" + SlotStr(), Unlock_Chara); }

bool SaveGameManager::isLowSpec() {
  const std::string model = engine::SystemInfo::deviceModel();
  const int mb = engine::SystemInfo::systemMemorySize();
  engine::Debug::Log("deviceModel=" + model + " TotalMemory=" + std::to_string(mb));
  return model == "SHARP SH-01H" || mb <= 2048;
}

int SaveGameManager::GetPlayerNum() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  GameObject* body = sm ? sm->m_Character.get() : nullptr;
  if (!body) return -1;
  for (size_t i = 0; i < sm->ChangeCharacter.size() && i < static_cast<size_t>(kBodies); ++i)
    if (sm->ChangeCharacter[i].get() == body) return static_cast<int>(i);
  return -1;
}

}  // namespace game
