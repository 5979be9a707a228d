/*
 * Turns JSON text into typed pickup lists and checks both what is accepted and how bad text is
 * refused. Each test parses literals against one small catalogue, which decides which names exist
 * and whether an entry belongs under items or bags. The first test reads a good document and looks
 * at order and optional fields; the second feeds in one flaw at a time and inspects the
 * exception's message.
 */
#include <gtest/gtest.h>

#include "places/ItemCatalogue.h"
#include "places/PickupList.h"

using game::PickupList;
using game::PickupListError;

namespace {

// Parsed on the first call and kept for the whole run, so the returned reference stays valid for
// every test.
const game::ItemCatalogue& Catalogue() {
  static const game::ItemCatalogue c = game::ItemCatalogue::Parse(
      R"({"items": [{"name": "Onigiri", "kind": "Eat", "model": [{"shape": "box", "size": [1,1,1], "color": [0,0,0]}]},
                    {"name": "KabanBlue", "kind": "Kaban", "model": [{"shape": "box", "size": [1,1,1], "color": [0,0,0]}]},
                    {"name": "KabanRed", "kind": "Kaban", "model": [{"shape": "box", "size": [1,1,1], "color": [0,0,0]}]}]})",
      "catalogue.json");
  return c;
}

TEST(PickupListTest, ReadsTheListsInOrder) {
  const PickupList l = PickupList::Parse(
      R"({"items": [{"item": "Onigiri", "at": [1, 0, 2], "free": true}, {"item": "Onigiri", "at": [3, 0, 4]}],
          "moneys": [{"amount": 500, "at": [0, 0, 0]},
                     {"amount": 9, "at": [0, 0, 0], "hidden": {"at": [0, 12, 0], "size": [4, 2, 4], "car_only": true}}],
          "bags": [{"item": "KabanBlue", "at": [0, 0, 1]}]})",
      "pickups.json", Catalogue());
  ASSERT_EQ(l.items.size(), 2u);
  EXPECT_TRUE(l.items[0].free);
  // Leaving out "free" means the pickup has to be paid for.
  EXPECT_FALSE(l.items[1].free);
  EXPECT_FLOAT_EQ(l.items[1].at.z, 4);
  ASSERT_EQ(l.moneys.size(), 2u);
  EXPECT_FALSE(l.moneys[0].hidden);
  // Asserted, not just expected, because the next line dereferences the optional.
  ASSERT_TRUE(l.moneys[1].hidden);
  EXPECT_TRUE(l.moneys[1].hidden->carOnly);
  ASSERT_EQ(l.bags.size(), 1u);
}

TEST(PickupListTest, RefusesBadEntriesNamingFileAndEntry) {
  // Each row pairs a text with a fragment its message must contain. 1e39 is valid JSON but exceeds
  // the largest float, about 3.4e38. KabanRed is a bag in the catalogue and is still refused,
  // because its name gives no colour the list accepts.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"items": [], "shops": []})", "unknown field \"shops\""},
      {R"({"items": [{"item": "Sushi", "at": [0, 0, 0]}]})", "item pickup 0: no item \"Sushi\""},
      {R"({"items": [{"item": "KabanBlue", "at": [0, 0, 0]}]})", "list it under \"bags\""},
      {R"({"items": [{"item": "Onigiri", "at": [0, 0]}]})", "not [x, y, z]"},
      {R"({"items": [{"item": "Onigiri", "at": [0, 1e39, 0]}]})", "outside"},
      {R"({"items": [{"item": "Onigiri", "at": [0, 0, 0], "free": 1}]})", "not true or false"},
      {R"({"moneys": [{"amount": 0, "at": [0, 0, 0]}]})", "money pickup 0 \"amount\""},
      {R"({"moneys": [{"amount": 2.5, "at": [0, 0, 0]}]})", "whole number"},
      {R"({"moneys": [{"amount": 5, "at": [0, 0, 0], "hidden": {"at": [0, 0, 0], "size": [0, 1, 1]}}]})", "outside"},
      {R"({"bags": [{"item": "Onigiri", "at": [0, 0, 0]}]})", "not a school bag"},
      {R"({"bags": [{"item": "KabanRed", "at": [0, 0, 0]}]})", "names no colour"},
      {"[", "not valid JSON"},
  };
  for (const auto& [text, says] : cases) {
    try {
      PickupList::Parse(text, "items/pickups.json", Catalogue());
      // Records the failure without stopping, so the remaining rows are still tried.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const PickupListError& e) {
      const std::string what = e.what();
      // Searching backwards from position 0 can match at the very start only, so this checks that
      // the message begins with the file name.
      EXPECT_EQ(what.rfind("items/pickups.json", 0), 0u) << what;
      EXPECT_NE(what.find(says), std::string::npos) << what;
    }
  }
}

}  // namespace
