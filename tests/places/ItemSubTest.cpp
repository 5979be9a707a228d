/*
 * Checks that an ItemSub can hide all its parts but the cover and show them again, and that
 * ItemManager finds items by name. Both tests build small objects by hand, so no catalogue data is
 * involved.
 */
#include <gtest/gtest.h>

#include "places/ItemManager.h"
#include "places/ItemSub.h"
#include "tests/support/Support.h"

using game::ItemSub;

namespace {

class ItemSubTest : public testing_support::EngineTest {};

TEST_F(ItemSubTest, CoverOnAndOff) {
  auto* dish = engine::GameObject::Create("Dish");
  auto* item = dish->AddComponent<ItemSub>();
  std::vector<engine::GameObject*> parts;
  for (const char* n : {"Plate", "Lid", "Food"}) {
    parts.push_back(engine::GameObject::Create(n));
    parts.back()->transform()->SetParent(dish->transform(), false);
  }
  item->RemoveNoneCover();  // no cover: nothing
  for (auto* p : parts) EXPECT_TRUE(p->activeSelf());
  // The cover is one of the dish's own children, so RemoveNoneCover has to tell it apart from its
  // siblings Plate and Food.
  item->CoverObj = parts[1];
  item->RemoveNoneCover();
  EXPECT_FALSE(parts[0]->activeSelf());
  EXPECT_TRUE(parts[1]->activeSelf());
  EXPECT_FALSE(parts[2]->activeSelf());
  item->ResetCover();
  for (auto* p : parts) EXPECT_TRUE(p->activeSelf());
}

TEST_F(ItemSubTest, CatalogueByName) {
  auto* cat = engine::GameObject::Create("Items")->AddComponent<game::ItemManager>();
  auto* a = engine::GameObject::Create("A")->AddComponent<ItemSub>();
  a->Name = "Love Potion";
  auto* b = engine::GameObject::Create("B")->AddComponent<ItemSub>();
  b->Name = "Love Potion";
  cat->itemsubs = {a, nullptr};
  EXPECT_EQ(cat->Find("Love Potion"), a);
  // The null entry stays at the end of the list, so the lookup has to pass over empty slots as
  // well as prefer b over a.
  cat->itemsubs = {a, b, nullptr};
  EXPECT_EQ(cat->Find("Love Potion"), b) << "the last of the same name";
  EXPECT_EQ(cat->Find("Onigiri"), nullptr);
}

}  // namespace
