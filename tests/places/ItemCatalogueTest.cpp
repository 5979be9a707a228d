/*
 * Follows item data from JSON text to scene objects: parsing with defaults, refusing bad entries,
 * the contents of the shipped catalogue and the objects built from records. Literal JSON goes
 * through ItemCatalogue::Parse, which either returns a catalogue or throws ItemCatalogueError,
 * while the shipped catalogue is checked together with the localization word table. The last test
 * hands parsed records to BuildItemManager and steps one frame before it reads the manager through
 * its Instance.
 */
#include <gtest/gtest.h>

#include "core/Localize.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "places/ItemCatalogue.h"
#include "places/ItemManager.h"
#include "tests/support/Support.h"

using game::ItemCatalogue;
using game::ItemCatalogueError;
using game::ItemSub;

namespace {

class ItemCatalogueTest : public testing_support::EngineTest {};

// One valid part, used both as a model and as a cover, so a refusal of text built by One comes
// from the extra fields and not from the geometry.
const char* kPart = R"({"shape": "box", "size": [0.1, 0.1, 0.1], "color": [1, 2, 3]})";

// The fields text is pasted straight after the model array, so it must be empty or begin with a
// comma. With , "price": 3 the result is a record that is valid except for one extra key.
std::string One(const std::string& fields) {
  return std::string(R"({"items": [{"name": "Onigiri", "kind": "Eat", "model": [)") + kPart + "]" + fields + "}]}";
}

TEST_F(ItemCatalogueTest, ReadsARecordWithItsDefaults) {
  // Neither value nor amount is given here, so the 100 and 0 expected below are the parser's
  // defaults.
  const ItemCatalogue c = ItemCatalogue::Parse(One(R"(, "recovery": 20, "cover": )" + std::string(kPart)), "t.json");
  ASSERT_EQ(c.items.size(), 1u);
  const game::ItemRecord& r = c.items[0];
  EXPECT_EQ(r.type, ItemSub::Type::Eat);
  EXPECT_EQ(r.value, 100);
  EXPECT_EQ(r.amount, 0);
  EXPECT_EQ(r.recovery, 20);
  EXPECT_TRUE(r.cover.has_value());
  // Find returns the address of the element inside items, not a copy, so the pointer is good only
  // while the catalogue lives unchanged. The next line shows that the match is case-sensitive.
  EXPECT_EQ(c.Find("Onigiri"), &r);
  EXPECT_EQ(c.Find("onigiri"), nullptr);
}

TEST_F(ItemCatalogueTest, RefusesBadEntriesNamingFileAndEntry) {
  struct Case {
    std::string text;
    // A fragment that must occur somewhere in the error message, so the rest of the wording can
    // change without breaking the row.
    std::string says;
  } cases[] = {
      {"{", "not valid JSON"},
      {R"({"items": [], "shops": []})", "unknown field \"shops\""},
      {One(R"(, "price": 3)"), "unknown field \"price\""},
      {One(R"(, "value": 1.5)"), "not a whole number"},
      {One(R"(, "value": -1)"), "outside"},
      {One(R"(, "recovery": 1e300)"), "outside"},
      {R"({"items": [{"name": "X", "kind": "Sword", "model": [{"shape": "box", "size": [1,1,1], "color": [0,0,0]}]}]})",
       "unknown kind \"Sword\""},
      {R"({"items": [{"name": "X", "kind": "Money", "model": [{"shape": "box", "size": [1,1,1], "color": [0,0,0]}]}]})",
       "money is a pickup"},
      {R"({"items": [{"name": "X", "kind": "Eat", "model": []}]})", "1 to 8 parts"},
      {R"({"items": [{"name": "X", "kind": "Eat", "model": [{"shape": "cone", "size": [1,1,1], "color": [0,0,0]}]}]})",
       "unknown shape"},
      {R"({"items": [{"name": "X", "kind": "Eat", "model": [{"shape": "box", "size": [0,1,1], "color": [0,0,0]}]}]})",
       "sizes must be"},
      {R"({"items": [{"name": "X", "kind": "Eat", "model": [{"shape": "box", "size": [1,1,1], "color": [0,0,300]}]}]})",
       "0..255"},
      {R"({"items": [{"name": "", "kind": "Eat", "model": []}]})", "non-empty text"},
      {R"({"items": [{"name": "X", "kind": "Eat", "model": [{"shape": "box", "size": [1,1,1], "color": [0,0,0]}]},
                     {"name": "X", "kind": "Key", "model": [{"shape": "box", "size": [1,1,1], "color": [0,0,0]}]}]})",
       "\"X\" given twice"},
  };
  for (const Case& c : cases) {
    try {
      ItemCatalogue::Parse(c.text, "items/catalogue.json");
      // Reached only when Parse returns instead of throwing. ADD_FAILURE records the failure and
      // lets the loop go on, so one accepted row does not hide the others.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ItemCatalogueError& e) {
      const std::string what = e.what();
      // rfind with start position 0 can match only at index 0, which makes this a prefix test: the
      // message has to begin with the file name given to Parse.
      EXPECT_EQ(what.rfind("items/catalogue.json", 0), 0u) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

// The shipped catalogue holds the items other code finds by name and by the
// words in the name, each with the kind that code expects, and every name has
// its English and Japanese row.
TEST_F(ItemCatalogueTest, ShippedCatalogueHoldsTheNamedItems) {
  const ItemCatalogue& c = ItemCatalogue::Shipped();
  using T = ItemSub::Type;
  const std::pair<const char*, T> named[] = {
      {"Pop corn", T::Eat},          {"Ice cream", T::Eat},          {"Takoyaki", T::Eat},
      {"Pizza_Whole", T::Eat},       {"Confusion medicine", T::Medicine}, {"Love Potion", T::Medicine},
      {"Land mine", T::LandMine},    {"Rolling plate", T::RollingPlate}, {"Dance mist", T::DanceMyst},
      {"Bullet Rocket", T::RocketBullet}, {"Bullet Pistol", T::PistolBullet},
      {"Bullet Assault", T::AssaultRifleBullet}, {"Bullet ShotGun", T::ShotGunBullet},
      {"Bullet Sniper", T::SniperRifleBullet}, {"Charm RecoverUp", T::Charm}, {"Charm DamageDown", T::Charm},
      {"Charm LikabilityUp", T::Charm}, {"KabanBlue", T::Kaban},  {"KabanPink", T::Kaban},
  };
  // Names are compared exactly, spaces and underscores included, so renaming an item in the data
  // fails here before lookups by that name come back null.
  for (const auto& [name, type] : named) {
    const game::ItemRecord* r = c.Find(name);
    ASSERT_NE(r, nullptr) << name;
    EXPECT_EQ(r->type, type) << name;
  }
  int cafe = 0;
  const auto words = game::Localize::ReadTable("localization/word");
  // Decides on the first row with the key: a later duplicate cannot make up for an empty English
  // or Japanese text in the first one.
  auto row = [&](const std::string& key) {
    for (const auto& w : words)
      if (w.Key == key) return !w.English.empty() && !w.Japanese.empty();
    return false;
  };
  for (const game::ItemRecord& r : c.items) {
    // The comparison adds 1 for a name that starts with Cafe_ and 0 otherwise.
    cafe += r.name.rfind("Cafe_", 0) == 0;
    // Relies on the order of the enum: kinds between RocketBullet and ShotGunBullet are taken as
    // ammunition. As amount defaults to 0, a bullet record that leaves it out fails here.
    if (r.type >= T::RocketBullet && r.type <= T::ShotGunBullet) EXPECT_GT(r.amount, 0) << r.name;
    EXPECT_TRUE(row(r.name)) << r.name;
  }
  // A lower bound, so more Cafe_ items can be added without touching the test.
  EXPECT_GE(cafe, 14);
}

TEST_F(ItemCatalogueTest, TheSceneCatalogueIsBuiltFromTheRecords) {
  // The two records differ on purpose: a LandMine without a cover and an Eat item with one, which
  // leads to different colliders and children below.
  const ItemCatalogue c = ItemCatalogue::Parse(
      R"({"items": [{"name": "Land mine", "kind": "LandMine", "value": 3000,
                     "model": [{"shape": "cylinder", "size": [0.25, 0.03, 0.25], "color": [70, 80, 60]}]},
                    {"name": "Onigiri", "kind": "Eat", "value": 150, "recovery": 20,
                     "model": [{"shape": "box", "size": [0.08, 0.07, 0.04], "color": [245, 245, 240]}],
                     "cover": {"shape": "box", "size": [0.09, 0.08, 0.05], "color": [30, 40, 30]}}]})",
      "t.json");
  game::ItemManager* m = game::BuildItemManager(c);
  Step(1);
  ASSERT_EQ(game::ItemManager::Instance.get(), m);
  ASSERT_EQ(m->itemsubs.size(), 2u);
  ItemSub* mine = m->Find("Land mine");
  ASSERT_NE(mine, nullptr);
  EXPECT_FALSE(mine->gameObject()->activeSelf());
  EXPECT_EQ(mine->gameObject()->name, "Land mine");
  EXPECT_EQ(mine->value, 3000);
  auto* box = mine->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->enabled()) << "off while carried";
  ItemSub* rice = m->Find("Onigiri");
  ASSERT_NE(rice, nullptr);
  EXPECT_EQ(rice->Recovery, 20);
  ASSERT_TRUE(rice->CoverObj);
  EXPECT_EQ(rice->CoverObj->transform()->parent(), rice->transform());
  // Two renderers: one for the single model part and one for the cover.
  EXPECT_EQ(rice->GetComponentsInChildren<engine::MeshRenderer>(true).size(), 2u);
  // The Eat item has no box collider at all, unlike the mine, whose collider exists but is
  // switched off.
  EXPECT_EQ(rice->GetComponent<engine::BoxCollider>(), nullptr);
}

}  // namespace
