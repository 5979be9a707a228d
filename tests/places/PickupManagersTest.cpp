/*
 * Checks how the two pickup managers turn a list of scene objects into stored taken flags and
 * back. Tests either change the objects and call Save, or store flags first and let the manager's
 * first frame apply them. The save manager's LoadFlag decides whether that frame uses the stored
 * list. Flags belong to pickups by position, which is why lists of unequal length matter here.
 */
#include <gtest/gtest.h>

#include "core/SaveGameManager.h"
#include "engine/storage/SaveStore.h"
#include "places/MoneyActiveManager.h"
#include "places/PickupItemActiveManager.h"
#include "tests/support/Support.h"

using game::MoneyActiveManager;
using game::PickupItemActiveManager;

namespace {

class PickupTest : public testing_support::EngineTest {
 protected:
  game::SaveGameManager* save = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    save = engine::GameObject::Create("Save")->AddComponent<game::SaveGameManager>();
  }
  // The member pointer names the list to fill, since the managers call theirs differently (Items
  // and Moneys).
  template <class M>
  M* Make(int n, std::vector<engine::Handle<engine::GameObject>> M::*list) {
    auto* go = engine::GameObject::Create("Pickups");
    go->SetActive(false);  // so the lists are set before it wakes
    auto* m = go->AddComponent<M>();
    for (int k = 0; k < n; ++k) (m->*list).emplace_back(engine::GameObject::Create("Pickup" + std::to_string(k)));
    go->SetActive(true);
    return m;
  }
};

TEST_F(PickupTest, SaveStoresTakenPickupsUnderTheSlotKey) {
  auto* m = Make<PickupItemActiveManager>(5, &PickupItemActiveManager::Items);
  m->Items[2]->SetActive(false);
  // A destroyed pickup counts as taken just like a hidden one, so slots 2 and 4 are both stored as
  // true.
  engine::Destroy(m->Items[4].get());
  Step(1);
  m->Save();
  auto stored = engine::SaveStore::Default().Load<std::vector<bool>>("IGetFlag_Slot0");
  EXPECT_EQ(stored, (std::vector<bool>{false, false, true, false, true}));
}

TEST_F(PickupTest, AShorterStoredListLeavesTheRestAsPlaced) {
  // The stored list and the load flag have to be there before the manager's first frame, which
  // reads them once.
  engine::SaveStore::Default().Save("MoneyFlag_Slot0", std::vector<bool>{true, false});
  save->LoadFlag = true;
  auto* m = Make<MoneyActiveManager>(4, &MoneyActiveManager::Moneys);
  m->Moneys[1]->SetActive(false);  // hidden in the scene, stored as not taken
  Step(1);                         // the first frame applies the save and stops
  // Two flags stored for four pickups: the missing two are filled with false.
  EXPECT_EQ(m->MoneyFlag, (std::vector<bool>{true, false, false, false}));
  EXPECT_FALSE(m->Moneys[0]->activeSelf());
  EXPECT_TRUE(m->Moneys[1]->activeSelf());
  EXPECT_TRUE(m->Moneys[2]->activeSelf());
  EXPECT_FALSE(m->enabled());
}

TEST_F(PickupTest, ALongerStoredListIsCutAndANewGameIgnoresIt) {
  engine::SaveStore::Default().Save("IGetFlag_Slot0", std::vector<bool>{false, true, true, true, true});
  auto* m = Make<PickupItemActiveManager>(2, &PickupItemActiveManager::Items);
  Step(1);  // load flag clear: a new game shows everything as placed
  EXPECT_TRUE(m->Items[1]->activeSelf());
  EXPECT_FALSE(m->enabled());
  // Called directly, Load reads the list even with the load flag clear, and cuts five flags to the
  // two pickups present.
  EXPECT_TRUE(m->Load());
  EXPECT_EQ(m->IGetFlag, (std::vector<bool>{false, true}));
  engine::SaveStore::Default().DeleteKey("IGetFlag_Slot0");
  // Without a stored list Load reports false.
  EXPECT_FALSE(m->Load());
}

}  // namespace
