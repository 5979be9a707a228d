// The physics world's per-step index of collider pairs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/PairTable.h"

namespace {

using engine::PairTable;

TEST(PairTableTest, FindsAPairInEitherOrderAndKeepsTheFirstValue) {
  int x[3];
  PairTable t;
  EXPECT_EQ(t.Find(&x[0], &x[1]), nullptr);  // empty, never grown
  EXPECT_EQ(t.Insert(&x[1], &x[0], 7), std::make_pair(7u, true));
  EXPECT_EQ(t.Insert(&x[0], &x[1], 9), std::make_pair(7u, false));
  ASSERT_NE(t.Find(&x[0], &x[1]), nullptr);
  EXPECT_EQ(*t.Find(&x[0], &x[1]), 7u);
  EXPECT_EQ(*t.Find(&x[1], &x[0]), 7u);
  EXPECT_EQ(t.Find(&x[0], &x[2]), nullptr);
  EXPECT_EQ(t.Find(&x[1], &x[1]), nullptr);
  EXPECT_EQ(t.size(), 1u);
}

// Growing keeps every entry; clearing forgets them all but the room stays
// usable, round after round.
TEST(PairTableTest, GrowsAndClearsWithoutLosingOrKeepingEntries) {
  std::vector<int> objects(400);
  PairTable t;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const int n = round == 1 ? 20 : 390;
    for (int i = 0; i < n; ++i) t.Insert(&objects[i], &objects[i + round + 1], static_cast<uint32_t>(i * 10 + round));
    EXPECT_EQ(t.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const uint32_t* v = t.Find(&objects[i + round + 1], &objects[i]);
      ASSERT_NE(v, nullptr) << i;
      EXPECT_EQ(*v, static_cast<uint32_t>(i * 10 + round));
    }
    // Pairs of the last round are gone after the clear.
    t.Clear();
    EXPECT_EQ(t.size(), 0u);
    for (int i = 0; i < n; ++i) EXPECT_EQ(t.Find(&objects[i], &objects[i + round + 1]), nullptr) << i;
  }
}

}  // namespace
