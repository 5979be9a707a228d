/*
 * Checks how an inventory counts, equips, puts away and spends items, and how pickup objects fill
 * it. The fixture makes four item types and a body with a pistol and a katana object under it,
 * then runs one step so that both start hidden. Tests pick up a type first, since an item object
 * on the body does not count as owned until then. Ammunition is kept as two counts, loaded and in
 * reserve: a pickup adds to the reserve, ReloadItem moves rounds across, and using the gun spends
 * loaded ones.
 */
#include <memory>

#include "engine/physics/Physics.h"
#include "packages/controller/ConsumableItemType.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/Item.h"
#include "packages/controller/ItemPickupObject.h"
#include "packages/controller/PrimaryItemType.h"
#include "packages/controller/SecondaryItemType.h"
#include "packages/controller/ShootableWeapon.h"
#include "tests/support/Support.h"

using namespace packages::controller;
using engine::GameObject;

namespace {

// Owns the item types, while the items and the inventory refer to them by plain pointers.
class InventoryTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ammo = std::make_unique<ConsumableItemType>(101, "PistolBullet");
    pistol = std::make_unique<PrimaryItemType>(1, "Pistol");
    // Ties the ammunition to the pistol, so each use of the gun draws on this type's loaded count.
    pistol->m_ConsumableItem = ammo.get();
    katana = std::make_unique<PrimaryItemType>(2, "Katana");
    // The grenade has no item object on the body; it is there to be counted in the secondary slot.
    grenade = std::make_unique<SecondaryItemType>(3, "Grenade");

    body = GameObject::Create("Body");
    inventory = body->AddComponent<Inventory>();
    gun = AddItem<ShootableWeapon>("FirePistol", pistol.get());
    sword = AddItem<Item>("Katana", katana.get());
    Step(1);  // Start puts the items out of sight
  }

  // Makes an item object under the body. The type is set only after AddComponent returns, so code
  // that runs while the component is being added sees no type yet.
  template <class T>
  T* AddItem(const char* name, ItemType* type) {
    auto* go = GameObject::Create(name);
    go->transform()->SetParent(body->transform(), false);
    auto* item = go->AddComponent<T>();
    item->m_ItemType = type;
    return item;
  }

  std::unique_ptr<ConsumableItemType> ammo;
  std::unique_ptr<PrimaryItemType> pistol, katana;
  std::unique_ptr<SecondaryItemType> grenade;
  GameObject* body = nullptr;
  Inventory* inventory = nullptr;
  ShootableWeapon* gun = nullptr;
  Item* sword = nullptr;
};

TEST_F(InventoryTest, PickupCountsGoToPrimaryOrSecondary) {
  EXPECT_FALSE(gun->gameObject()->activeSelf());
  EXPECT_TRUE(inventory->PickupItemType(pistol.get(), 1));
  EXPECT_TRUE(inventory->PickupItemType(ammo.get(), 30));
  // Picks up by the type's ID: 101 is the ammunition and 3 the grenade. The 12 rounds join the 30
  // above, which gives 42.
  EXPECT_TRUE(inventory->PickupItem(101, 12));
  EXPECT_TRUE(inventory->PickupItem(3, 2));
  EXPECT_FLOAT_EQ(inventory->GetItemCount(pistol.get(), true), 1);
  // The flag asks for the loaded count when true and for the reserve when false. Rounds just
  // picked up are all in the reserve.
  EXPECT_FLOAT_EQ(inventory->GetItemCount(ammo.get(), true), 0);
  EXPECT_FLOAT_EQ(inventory->GetItemCount(ammo.get(), false), 42);
  EXPECT_FLOAT_EQ(inventory->GetItemCount(grenade.get(), true), 2);
  EXPECT_FLOAT_EQ(inventory->GetItemCount(katana.get(), true), 0);
  EXPECT_EQ(inventory->GetAvailableItems(),
            (std::vector<ItemType*>{pistol.get(), ammo.get(), grenade.get()}));
  // False asks for the secondary slot, which the grenade fills without being equipped by a call.
  EXPECT_EQ(inventory->GetCurrentItemType(false), grenade.get());

  // Returns how many rounds moved. Of the 42 in reserve, 15 are loaded and 27 stay.
  EXPECT_FLOAT_EQ(inventory->ReloadItem(ammo.get(), 15), 15);
  EXPECT_FLOAT_EQ(inventory->GetItemCount(ammo.get(), true), 15);
  EXPECT_FLOAT_EQ(inventory->GetItemCount(ammo.get(), false), 27);
}

TEST_F(InventoryTest, BadPickupsAreRefusedAndLogged) {
  testing_support::LogCapture log;
  // No type has this ID. The log has to name it, so that a wrong ID in a scene can be found.
  EXPECT_FALSE(inventory->PickupItem(999, 1));
  EXPECT_TRUE(log.Contains("999"));
  EXPECT_FALSE(inventory->PickupItemType(nullptr, 1));
  EXPECT_FALSE(inventory->PickupItemType(pistol.get(), 0));
  // A refused pickup must not leave an entry with a count of zero behind.
  EXPECT_TRUE(inventory->GetAvailableItems().empty());
}

TEST_F(InventoryTest, EquipShowsTheItemAndSwapsTheHeldOne) {
  inventory->PickupItemType(pistol.get(), 1, true);
  EXPECT_EQ(inventory->GetCurrentItem(true), gun);
  EXPECT_TRUE(gun->gameObject()->activeSelf());
  // Indexes count the primary items, so the pistol is 0 and the katana, picked up next, becomes 1.
  EXPECT_EQ(inventory->GetCurrentPrimaryIndex(), 0);

  inventory->PickupItemType(katana.get(), 1);
  EXPECT_TRUE(inventory->EquipItem(1));
  EXPECT_EQ(inventory->GetCurrentItem(true), sword);
  EXPECT_FALSE(gun->gameObject()->activeSelf());
  EXPECT_TRUE(sword->gameObject()->activeSelf());

  EXPECT_FALSE(inventory->EquipItem(ammo.get()));  // ammunition is never held
  // An index past the end is refused, and the item in hand stays where it is.
  EXPECT_FALSE(inventory->EquipItem(7));
  EXPECT_EQ(inventory->GetCurrentItem(true), sword);
}

TEST_F(InventoryTest, PuttingAwayTakesTheHolsterTimeThenRaisesTheEvent) {
  inventory->m_UnequipDuration = 0.3f;
  inventory->PickupItemType(pistol.get(), 1, true, true);
  int unequipped = 0;
  EventHandler::RegisterEvent(body, "OnAnimatorItemUnequipped", [&] { ++unequipped; });

  EventHandler::ExecuteEvent(body, "OnAbilityToggleEquippedItem");
  EXPECT_TRUE(inventory->isUnequipping());
  // 0.2 s into a put-away of 0.3 s the gun still counts as held. The second run reaches 0.4 s,
  // when it is gone.
  RunFor(0.2f);
  EXPECT_EQ(unequipped, 0);
  EXPECT_EQ(inventory->GetCurrentItem(true), gun);
  RunFor(0.2f);
  EXPECT_EQ(unequipped, 1);
  EXPECT_EQ(inventory->GetCurrentItem(true), nullptr);
  // -1 stands for no primary item in hand.
  EXPECT_EQ(inventory->GetCurrentPrimaryIndex(), -1);
  EXPECT_FALSE(gun->gameObject()->activeSelf());

  // The second toggle takes the same item out again.
  EventHandler::ExecuteEvent(body, "OnAbilityToggleEquippedItem");
  EXPECT_EQ(inventory->GetCurrentItem(true), gun);
  // Taking the item out again must not raise the event a second time.
  EXPECT_EQ(unequipped, 1);
}

TEST_F(InventoryTest, ToggleWhilePuttingAwayKeepsTheItem) {
  inventory->PickupItemType(pistol.get(), 1, true, true);
  int unequipped = 0;
  EventHandler::RegisterEvent(body, "OnAnimatorItemUnequipped", [&] { ++unequipped; });
  inventory->ToggleEquippedItem();
  // Still inside the put-away time, so the next toggle cancels it. The long run afterwards would
  // let a put-away that was not cancelled finish.
  RunFor(0.1f);
  inventory->ToggleEquippedItem();
  RunFor(1.0f);
  EXPECT_EQ(unequipped, 0);
  EXPECT_EQ(inventory->GetCurrentItem(true), gun);
}

TEST_F(InventoryTest, UsingAGunSpendsLoadedAmmunitionAndRaisesItemUse) {
  int uses = 0;
  EventHandler::RegisterEvent(body, "OnItemUse", [&] { ++uses; });
  inventory->PickupItemType(pistol.get(), 1, true, true);
  inventory->PickupItemType(ammo.get(), 2);
  EXPECT_FALSE(gun->TryUse());  // nothing loaded yet
  inventory->ReloadItem(ammo.get(), 2);
  EXPECT_TRUE(gun->TryUse());
  EXPECT_TRUE(gun->InUse());
  // Ends the first use, so the gun is free for the second.
  gun->TryStopUse();
  EXPECT_TRUE(gun->TryUse());
  EXPECT_FALSE(gun->TryUse());
  // Two rounds give two uses; the refused tries before loading and after the last round raise
  // nothing.
  EXPECT_EQ(uses, 2);
  EXPECT_FLOAT_EQ(inventory->GetItemCount(ammo.get(), true), 0);

  inventory->ReloadItem(ammo.get(), 1);  // nothing left in reserve
  inventory->PickupItemType(ammo.get(), 1);
  // Loads one round, so that the refusal below comes from the inventory being off and not from an
  // empty gun.
  inventory->ReloadItem(ammo.get(), 1);
  inventory->SetEnabled(false);
  EXPECT_FALSE(gun->TryUse());  // a switched-off inventory uses nothing
}

TEST_F(InventoryTest, PickupObjectGivesItsListOnceThenHides) {
  auto* pickup = GameObject::Create("GunPickup");
  auto* p = pickup->AddComponent<ItemPickupObject>();
  // Each entry holds a type, an amount and whether to equip it. The pistol is therefore in hand
  // after the pickup, while the rounds only add to the reserve.
  p->m_ItemList = {{pistol.get(), 1, true}, {ammo.get(), 12, false}};
  p->SetAmount(30);
  EXPECT_EQ(p->ItemList()[0].m_Amount, 1);  // only ammunition takes the amount
  EXPECT_EQ(p->ItemList()[1].m_Amount, 30);

  p->PickUpItems(inventory);
  EXPECT_TRUE(p->isDepleted());
  EXPECT_FALSE(pickup->activeSelf());
  EXPECT_FLOAT_EQ(inventory->GetItemCount(ammo.get(), false), 30);
  EXPECT_EQ(inventory->GetCurrentItem(true), gun);
  // A second call on an emptied pickup gives nothing: the reserve stays at 30 and does not grow to
  // 60.
  p->PickUpItems(inventory);
  EXPECT_FLOAT_EQ(inventory->GetItemCount(ammo.get(), false), 30);
}

TEST_F(InventoryTest, PickupObjectTriggersOnBodiesNotOnTriggerVolumes) {
  auto* pickup = GameObject::Create("AmmoPickup");
  auto* p = pickup->AddComponent<ItemPickupObject>();
  p->m_ItemList = {{ammo.get(), 5, false}};
  auto* volume = GameObject::Create("Volume");
  volume->transform()->SetParent(body->transform(), false);
  auto* trigger = volume->AddComponent<engine::SphereCollider>();
  trigger->SetIsTrigger(true);
  // Called directly, so no physics step is needed. The volume sits under the body, so an inventory
  // could be found from it; being a trigger is what rules it out.
  p->OnTriggerEnter(trigger);
  EXPECT_FALSE(p->isDepleted());
  auto* capsule = body->AddComponent<engine::CapsuleCollider>();
  p->OnTriggerEnter(capsule);
  EXPECT_TRUE(p->isDepleted());
  EXPECT_FLOAT_EQ(inventory->GetItemCount(ammo.get(), false), 5);
}

TEST_F(InventoryTest, RemovingTheHeldItemPutsItAway) {
  inventory->PickupItemType(pistol.get(), 1, true, true);
  int unequipped = 0;
  EventHandler::RegisterEvent(body, "OnAnimatorItemUnequipped", [&] { ++unequipped; });
  inventory->RemoveItem(pistol.get());
  // No time has passed since the call. Removing the held item skips the holster time but still
  // raises the event, so listeners hear of it.
  EXPECT_EQ(unequipped, 1);
  EXPECT_EQ(inventory->GetCurrentItem(true), nullptr);
  EXPECT_FALSE(inventory->HasItem(pistol.get()));
  // A toggle with empty hands normally takes out the last item held, so a removed item has to be
  // forgotten here too.
  inventory->ToggleEquippedItem();  // nothing to take out again
  EXPECT_EQ(inventory->GetCurrentItem(true), nullptr);
}

}  // namespace
