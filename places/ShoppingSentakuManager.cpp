/*
 * Offers a list of goods and carries out the answer. UpdateSentakusiCanvas copies the goods,
 * writes one text for each and opens the panel; the answer comes back through SystemManager's
 * ChoiceSentakusi, which Update polls while the panel is active. Apply then checks the money, lets
 * Buy hand over the good by its kind, and takes the price only when that worked. The words in a
 * good's name decide its kind, so names are part of the logic here.
 */
#include "places/ShoppingSentakuManager.h"

#include <array>

#include "characters/CharacterStatus.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/ItemType.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "people/SentakusiCommandManager.h"
#include "places/ItemSub.h"
#include "places/ShoppingTrigger.h"
#include "visibility/DeskObjManager.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"

namespace game {

namespace {

bool Has(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// Without a Localize the key itself is shown.
std::string Key(const std::string& k) { return Localize::Instance ? Localize::Instance->FindKey(k) : k; }

// The last two members point to per-body arrays of SaveGameManager: (*save).*(w.equip) is the
// array and [player] the entry of one body. That lets one loop serve each weapon in the table.
struct Weapon {
  const char* itemWord;       // in the good's name
  const char* inventoryWord;  // in the inventory's item type names
  std::array<bool, SaveGameManager::kBodies> SaveGameManager::*equip;
  std::array<int, SaveGameManager::kBodies> SaveGameManager::*has;
};
// Has is case-sensitive, hence the two spellings "ShotGun" and "Shotgun" in one row.
const std::array<Weapon, 5> kWeapons = {{
    {"Rocket", "Rocket", &SaveGameManager::EquipRocketLauncher, &SaveGameManager::HasRocketLauncher},
    {"Pistol", "Pistol", &SaveGameManager::EquipPistol, &SaveGameManager::HasPistol},
    {"Assault", "Assault", &SaveGameManager::EquipAssaultRifle, &SaveGameManager::HasAssaultRifle},
    {"ShotGun", "Shotgun", &SaveGameManager::EquipShotGun, &SaveGameManager::HasShotGun},
    {"Sniper", "Sniper", &SaveGameManager::EquipSniperRifle, &SaveGameManager::HasSniperRifle},
}};

// The controlled body's number among the switchable ones; -1 when it is none of them.
int PlayerNum(SystemManager& sm) {
  // The number becomes an index into arrays of kBodies entries, so one outside them is turned into
  // -1, which the callers test for before indexing.
  const int n = sm.GetPlayerNum(sm.m_Character.get());
  return n >= 0 && n < SaveGameManager::kBodies ? n : -1;
}

// The weapon flags of body n, fresh from its inventory.
void RefreshWeapons(SystemManager& sm, int n) {
  if (n < 0) return;
  SaveGameManager* save = engine::Required(SaveGameManager::Instance, "SaveGameManager");
  engine::GameObject* body = sm.m_Character.get();
  auto* inv = body ? body->GetComponent<packages::controller::Inventory>() : nullptr;
  if (save && inv) save->CheckHasWeapon(inv, n);
}

void Say(engine::GameObject* who, const std::string& text, float seconds) {
  if (!who) return;
  if (auto* chat = who->GetComponent<ChatEvent>()) chat->Chat(text, chat->distance, seconds);
}

// Null in three cases: no counter is in use, the counter is unattended, or its clerk's body is
// gone.
engine::GameObject* Clerk(const SystemManager& sm) {
  ShoppingTrigger* counter = sm.m_ShoppingTrigger.get();
  return counter ? counter->ShopCharacter.get() : nullptr;
}

// The dishes a café entry's name orders, in serving order.
std::vector<DeskObjManager::Type> Dishes(const std::string& name) {
  using T = DeskObjManager::Type;
  std::vector<T> out;
  // Curry and Napori exclude each other, and Curry wins when a name has both.
  if (Has(name, "Curry"))
    out.push_back(T::Curry);
  else if (Has(name, "Napori"))
    out.push_back(T::Napori);
  // Tested one by one, so a set adds up: a name with "Curry", "Cola" and "ShortCake" gives Curry,
  // ShortCake, ColaGlass. The order of this table counts, not the order in the name.
  const std::pair<const char*, T> rest[] = {
      {"Pizza", T::Pizza},           {"Hamburg", T::Hamburg},          {"ShortCake", T::ShortCake},
      {"CheeseCake", T::CheeseCake}, {"Macaron", T::Macaron},          {"Cola", T::ColaGlass},
      {"MeronSoda", T::MeronSodaGlass}, {"OrangeJuice", T::OrangeJuiceGlass}, {"Coffee", T::CoffeeCup},
      {"Cafelatte", T::CafelatteCup}, {"Cappuccino", T::CaptinoCup},   {"Tea", T::TeaCup}};
  for (const auto& [word, kind] : rest)
    if (Has(name, word)) out.push_back(kind);
  return out;
}

}  // namespace

void ShoppingSentakuManager::Awake() { engine::ClaimInstance(this, Instance); }

// Also used by ShopList when it reads the shop file, so a charm word added here is accepted there
// as well.
int ShoppingSentakuManager::CharmOf(const std::string& name) {
  using C = CharacterStatus::CharmType;
  if (Has(name, "RecoverUp")) return static_cast<int>(C::RecoverUp);
  if (Has(name, "DamageDown")) return static_cast<int>(C::DamageDown);
  if (Has(name, "LikabilityUp")) return static_cast<int>(C::LikabilityUp);
  return -1;
}

std::string ShoppingSentakuManager::OptionText(const ItemSub& item, int player) {
  const std::string& obj = item.gameObject()->name;
  // Ammunition is offered when the body's equip flag is set for at least one weapon named in it;
  // for a body number of -1 it is not offered. Other goods always get a text.
  if (Has(obj, "Bullet")) {
    const SaveGameManager* save = SaveGameManager::Instance.get();
    bool carried = false, named = false;
    for (const Weapon& w : kWeapons)
      if (Has(obj, w.itemWord)) {
        named = true;
        if (save && player >= 0 && ((*save).*(w.equip))[static_cast<size_t>(player)]) carried = true;
      }
    // Ammunition that names no weapon loads nothing: it is not offered.
    if (!named || !carried) return "";
  }
  return Key(item.Name) + " ￥" + std::to_string(item.value);
}

// `list` must not be this object's own itemsub, which is cleared before the list is read.
bool ShoppingSentakuManager::UpdateSentakusiCanvas(const std::vector<engine::Handle<ItemSub>>& list) {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return false;
  itemsub.clear();
  // Goods that are gone are dropped before numbering, so options count only the living ones, and
  // the dereference in the loop below relies on it.
  for (const auto& h : list)
    if (h) itemsub.push_back(h);
  if (itemsub.size() > static_cast<size_t>(MaxOptions)) {
    engine::Debug::LogError("ShoppingSentakuManager: " + std::to_string(itemsub.size()) + " goods, the menu shows " +
                            std::to_string(MaxOptions));
    itemsub.resize(static_cast<size_t>(MaxOptions));
  }
  const int n = PlayerNum(*sm);
  // Must come before OptionText, which reads the equip flags this renews.
  RefreshWeapons(*sm, n);
  std::vector<std::string> texts;
  bool any = false;
  for (const auto& h : itemsub) {
    // A hidden option keeps its empty place, so numbers still match itemsub: with the second of
    // three goods hidden, answer 3 is still entry 2.
    texts.push_back(OptionText(*h, n));
    any = any || !texts.back().empty();
  }
  // Only ammunition can have an empty text, so this means ammunition without a weapon for it, or a
  // list with no goods at all.
  if (!any) {
    if (auto* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlaySe("buis");
    if (engine::GameObject* clerk = Clerk(*sm))
      Say(clerk, Localize::Instance ? Localize::Instance->FindShop("装填できる武器を持ってないぞ。")
                                    : std::string("装填できる武器を持ってないぞ。"),
          5);
    // ShoppingTrigger stopped the time before calling; no menu opens here whose closing could
    // start it again.
    engine::Time::SetTimeScale(1);
    return false;
  }
  engine::GameObject* panel = Panel.get();
  if (auto* options = panel ? panel->GetComponent<SentakusiCommandManager>() : nullptr) {
    options->SetText("", texts);
    options->HideTitleCheck();
  }
  if (panel) panel->SetActive(true);
  // The old answer is cleared along with the flag; otherwise the next Update would apply the
  // choice of the previous menu to the new goods.
  answered_ = false;
  sm->ChoiceSentakusi = -1;
  sm->isWaitingSentaku = true;
  sm->SousaCanvasActive(false);
  return true;
}

// Undoes the SousaCanvasActive(false) of the opening and resets the camera.
void ShoppingSentakuManager::SentakuClose() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  sm->CameraReset();
  sm->SousaCanvasActive(true);
}

void ShoppingSentakuManager::Update() {
  engine::GameObject* panel = Panel.get();
  if (!panel || !panel->activeSelf()) return;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  // Values below 1 are no purchase: -1 is set on opening and 0 after a refusal for lack of money.
  // This runs before the closing test below, so a choice that arrives in the same frame as the
  // close is still applied.
  if (!answered_ && sm->ChoiceSentakusi >= 1) {
    answered_ = true;
    Apply(sm->ChoiceSentakusi);
  }
  if (!sm->isWaitingSentaku) {
    panel->SetActive(false);
    SentakuClose();
  }
}

void ShoppingSentakuManager::Apply(int choice) {
  SystemManager* sm = SystemManager::Instance.get();
  // Options count from 1, so answer 3 is entry 2. Update passes only values from 1 up, which keeps
  // the index from going negative; a number past the end gives null.
  ItemSub* item = choice <= static_cast<int>(itemsub.size()) ? itemsub[static_cast<size_t>(choice - 1)].get() : nullptr;
  engine::GameObject* body = sm->m_Character.get();
  CharacterStatus* status = body ? body->GetComponent<CharacterStatus>() : nullptr;
  if (!item || !status) {
    engine::Debug::LogWarning("ShoppingSentakuManager: answer " + std::to_string(choice) + " has no good or no buyer");
    return;
  }
  // Money equal to the price is enough.
  if (status->Money < item->value) {
    sm->MessageAdd(Key("You dont have enough money"));
    if (auto* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlaySe("buis");
    sm->ChoiceSentakusi = 0;
    return;
  }
  // Handing over comes before paying, so a refused sale costs nothing and gets no thanks.
  if (!Buy(*item, *status)) return;
  sm->MessageAdd(Key(item->Name) + "\n-￥" + std::to_string(item->value));
  sm->MoneyAddPay(-item->value, true, body);
  Thanks();
}

// The order of the tests matters: "Cafe_" is looked for first, then "Bullet", and only then the
// item's type. Good in ShopList.cpp checks entries by the same words.
bool ShoppingSentakuManager::Buy(ItemSub& item, CharacterStatus& status) {
  const std::string& obj = item.gameObject()->name;
  if (Has(obj, "Cafe_")) return ServeDish(item, status);
  if (Has(obj, "Bullet")) return LoadAmmunition(item);
  if (item.type == ItemSub::Type::Charm) {
    const int charm = CharmOf(obj);
    if (charm < 0) {
      engine::Debug::LogError("ShoppingSentakuManager: the charm " + obj + " names no charm; not sold");
      return false;
    }
    // A charm starts its timer of 18000 seconds (5 hours) at once instead of going through
    // AddItem.
    status.TimeCharmStart(charm, CharmSeconds);
    return true;
  }
  // A full bag refuses with its own message; nothing is paid.
  return status.AddItem(&item);
}

bool ShoppingSentakuManager::ServeDish(ItemSub& item, CharacterStatus& status) {
  Sit* sit = status.GetComponent<Sit>();
  SitObject* seat = sit ? sit->m_SitObject.get() : nullptr;
  DeskObjManager* desk = engine::Required(DeskObjManager::Instance, "DeskObjManager");
  const std::vector<DeskObjManager::Type> dishes = Dishes(item.gameObject()->name);
  // Served on the player's seat: without one (or without dishes) nothing is sold.
  if (!seat || !desk || dishes.empty()) {
    engine::Debug::LogWarning("ShoppingSentakuManager: " + item.Name + " has no seat or dish to serve; not sold");
    return false;
  }
  // The tests above are done before the first dish is placed, so a refused order puts nothing on
  // the table. A set of several dishes is still one item with one price.
  for (DeskObjManager::Type kind : dishes) desk->GetObj(seat->transform(), kind, true, 0, nullptr);
  // The player's companions order too.
  for (const auto& h : status.DefenderChara)
    if (engine::GameObject* friendBody = h.get())
      if (auto* ai = friendBody->GetComponent<CharacterAI>(); ai && ai->enabled()) ai->isDefendCharaOrder = true;
  return true;
}

// Works on every weapon the item's name mentions, and reports success if at least one pickup was
// accepted.
bool ShoppingSentakuManager::LoadAmmunition(ItemSub& item) {
  SystemManager* sm = SystemManager::Instance.get();
  SaveGameManager* save = engine::Required(SaveGameManager::Instance, "SaveGameManager");
  const int w = PlayerNum(*sm);
  engine::GameObject* body = sm->m_Character.get();
  auto* inv = body ? body->GetComponent<packages::controller::Inventory>() : nullptr;
  if (!save || !inv || w < 0) return false;
  // The has entries read in the loop come from this refresh; the second one, after the loop, takes
  // in what was just loaded.
  RefreshWeapons(*sm, w);
  // Ammunition loads only into owned weapons; with none of them nothing is sold.
  bool loaded = false;
  for (const Weapon& weapon : kWeapons) {
    // A negative has entry skips the weapon; 0 does not, so an owned weapon that is empty can be
    // loaded.
    if (!Has(item.Name, weapon.itemWord) || ((*save).*(weapon.has))[static_cast<size_t>(w)] < 0) continue;
    // Each matching consumable type gets the full amount: with an Amount of 30 and two matching
    // types, both are offered 30. The pickup stands left of the || on purpose, because after a
    // first success the other order would skip the remaining calls.
    for (packages::controller::ItemType* type : inv->GetAvailableItems())
      if (type && type->IsConsumable() && Has(type->name, weapon.inventoryWord))
        loaded = inv->PickupItemType(type, static_cast<float>(item.Amount)) || loaded;
  }
  RefreshWeapons(*sm, w);
  if (!loaded) {
    if (auto* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlaySe("buis");
    if (engine::GameObject* clerk = Clerk(*sm))
      Say(clerk, Localize::Instance ? Localize::Instance->FindShop("装填できる武器を持ってないぞ。")
                                    : std::string("装填できる武器を持ってないぞ。"),
          5);
  }
  return loaded;
}

// The counter's clerk comes first; without one, the waiter stored in m_ShopCharacter speaks.
// SystemManager is not tested here because Update did so before calling Apply.
void ShoppingSentakuManager::Thanks() {
  SystemManager* sm = SystemManager::Instance.get();
  engine::GameObject* who = Clerk(*sm);
  if (!who) who = m_ShopCharacter.get();
  if (!who) return;
  if (auto* chat = who->GetComponent<ChatEvent>())
    chat->Chat(Localize::Instance ? Localize::Instance->FindChat(chat->str_Thankyou) : chat->str_Thankyou,
               chat->distance, 4);
}

}  // namespace game
