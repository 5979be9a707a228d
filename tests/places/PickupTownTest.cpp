// The pickups of the real town: their fixed order (the meaning of the save's
// taken flags), collecting money and items by walking onto them, and the
// hidden money a car reveals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterStatus.h"
#include "content/Content.h"
#include "content/TownScene.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "places/ItemGetTrigger.h"
#include "places/ItemSub.h"
#include "visibility/DeskObjManager.h"
#include "places/MoneyActiveManager.h"
#include "places/MoneyActiveTrigger.h"
#include "places/PickupItemActiveManager.h"
#include "tests/support/Support.h"

using game::CharacterStatus;
using game::ItemGetTrigger;
using game::SystemManager;

namespace {

constexpr float kFrame = 1.0f / 30;

class PickupTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    LoadTown();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  void LoadTown() {
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(2, kFrame);
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    game::Localize::Instance->ChangeLanguage("English");
    p = sm->m_CharacterStatus.get();
    ASSERT_NE(p, nullptr);
    items = game::PickupItemActiveManager::Instance.get();
    moneys = game::MoneyActiveManager::Instance.get();
    ASSERT_NE(items, nullptr);
    ASSERT_NE(moneys, nullptr);
  }
  // The played body stands on the pickup for a few frames, then steps away.
  void StandOn(engine::GameObject* pickup) {
    const engine::Vector3 at = pickup->transform()->position();
    sm->m_Character->transform()->SetPosition({at.x, at.y - 0.2f, at.z});
    Step(6, kFrame);
    sm->m_Character->transform()->SetPosition({at.x + 6, at.y - 0.2f, at.z});
    Step(6, kFrame);
  }
  bool Said(const std::string& text) const {
    for (const std::string& m : sm->messtr)
      if (m == text) return true;
    return false;
  }
  SystemManager* sm = nullptr;
  CharacterStatus* p = nullptr;
  game::PickupItemActiveManager* items = nullptr;
  game::MoneyActiveManager* moneys = nullptr;
};

// Flag i of "IGetFlag_Slot0" and "MoneyFlag_Slot0" is pickup i: the order is
// fixed, new pickups go at the end.
TEST_F(PickupTownTest, ThePickupListsKeepTheirOrder) {
  const std::vector<std::string> itemOrder = {"Onigiri", "Cola", "Medicine", "Ribbon",
                                              "Gold coin", "Love Potion", "Land mine", "Key"};
  ASSERT_GE(items->Items.size(), itemOrder.size());
  for (size_t i = 0; i < itemOrder.size(); ++i) EXPECT_EQ(items->Items[i]->name, itemOrder[i]) << i;
  const std::vector<int> moneyOrder = {500, 1000, 300, 2000, 100000};
  ASSERT_GE(moneys->Moneys.size(), moneyOrder.size());
  for (size_t i = 0; i < moneyOrder.size(); ++i)
    EXPECT_EQ(moneys->Moneys[i]->GetComponent<ItemGetTrigger>()->amount, moneyOrder[i]) << i;
  EXPECT_EQ(items->IGetFlag.size(), items->Items.size());
  EXPECT_EQ(moneys->MoneyFlag.size(), moneys->Moneys.size());
}

TEST_F(PickupTownTest, WalkingOntoAPickupCollectsItOnce) {
  struct Case {
    const char* what;
    size_t index;  // item pickup
    int money;     // before
    int bagged;    // items already in the bag
    bool taken;
    int moneyAfter;
    const char* message;
  } cases[] = {
      {"free", 0, 100, 0, true, 100, "Got Rice ball!"},
      {"priced", 4, 10000, 0, true, 0, " - ￥10000"},
      {"too dear", 4, 9999, 0, false, 9999, "You don't have enough money"},
      {"bag full", 0, 100, 10, false, 100, "The bag is full."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadTown();
    engine::GameObject* pickup = items->Items[c.index].get();
    ASSERT_NE(pickup, nullptr);
    p->Money = c.money;
    p->items.clear();
    for (int k = 0; k < c.bagged; ++k) ASSERT_TRUE(p->AddItem(items->Items[1]->GetComponent<game::ItemSub>()));
    sm->messtr.clear();
    StandOn(pickup);
    EXPECT_EQ(pickup->activeSelf(), !c.taken);
    EXPECT_EQ(p->Money, c.moneyAfter);
    EXPECT_EQ(p->items.size(), static_cast<size_t>(c.bagged + (c.taken ? 1 : 0)));
    if (c.taken) {
      // A copy of its own in the bag, not the pickup.
      EXPECT_NE(p->items.back()->gameObject(), pickup);
      EXPECT_EQ(p->items.back()->Name, pickup->name);
    }
    EXPECT_TRUE(Said(c.message)) << c.message;
  }
  LoadTown();
  engine::GameObject* money = moneys->Moneys[0].get();
  p->Money = 500;
  StandOn(money);
  StandOn(money);
  EXPECT_EQ(p->Money, 1000);
  EXPECT_FALSE(money->activeSelf());
  EXPECT_TRUE(Said(" + ￥500!")) << (sm->messtr.empty() ? "" : sm->messtr.back());
}

// Hidden money shows for the played car only, once; after a save and a load
// the spot neither reveals nor pays it again.
TEST_F(PickupTownTest, HiddenMoneyIsRevealedByTheCarOnceAcrossALoad) {
  ASSERT_FALSE(moneys->Reveals.empty());
  game::MoneyActiveTrigger* spot = moneys->Reveals[0].get();
  engine::GameObject* money = spot->MoneyObj.get();
  ASSERT_NE(money, nullptr);
  EXPECT_FALSE(money->activeSelf());
  auto* car = engine::GameObject::Create("Car");
  car->SetTag("Car");
  auto* carBox = car->AddComponent<engine::BoxCollider>();
  auto* walker = sm->m_Character->GetComponentInChildren<engine::Collider>();
  ASSERT_NE(walker, nullptr);
  auto* trophies = game::TrophyManager::Instance.get();
  ASSERT_NE(trophies, nullptr);
  const int roof = static_cast<int>(game::Trophy::ID::CarSchoolRoof);
  struct Case {
    engine::Collider* who;
    bool driving;
    bool shown;
  } cases[] = {{walker, false, false}, {carBox, false, false}, {carBox, true, true}};
  for (const Case& c : cases) {
    sm->DriveModeNow = c.driving;
    spot->OnTriggerEnter(c.who);
    EXPECT_EQ(money->activeSelf(), c.shown);
    EXPECT_EQ(trophies->MissionCheck(roof), c.shown) << "only the find earns the trophy";
  }
  const int start = p->Money;
  money->GetComponent<ItemGetTrigger>()->Collect(*p);
  EXPECT_EQ(p->Money, start + 100000);
  moneys->Save();
  items->Save();

  // A fresh town given the saved lists, as its first frame after a load does.
  LoadTown();
  ASSERT_TRUE(moneys->Load());
  moneys->CheckMoneyVisible();
  spot = moneys->Reveals[0].get();
  money = spot->MoneyObj.get();
  EXPECT_TRUE(spot->GotFlag);
  EXPECT_FALSE(money->activeSelf());
  sm->DriveModeNow = true;
  auto* car2 = engine::GameObject::Create("Car");
  car2->SetTag("Car");
  spot->OnTriggerEnter(car2->AddComponent<engine::BoxCollider>());
  EXPECT_FALSE(money->activeSelf()) << "revealed again after the load";
}

// A school bag hangs on the right shoulder once, shows the Put button, and
// once put down can be taken again.
TEST_F(PickupTownTest, ASchoolBagIsWornAndPutDownAgain) {
  engine::GameObject* bag = nullptr;
  for (ItemGetTrigger* t : engine::FindObjectsOfType<ItemGetTrigger>(false))
    if (t->type == game::ItemSub::Type::Kaban && t->gameObject()->name == "KabanBlue") bag = t->gameObject();
  ASSERT_NE(bag, nullptr);
  auto* pickup = bag->GetComponent<ItemGetTrigger>();
  p->EquipSubItemShoulderR = game::DeskObjManager::Type::None;
  ASSERT_TRUE(pickup->Collect(*p));
  EXPECT_EQ(p->EquipSubItemShoulderR, game::DeskObjManager::Type::KabanBoy);
  EXPECT_TRUE(pickup->Got);
  EXPECT_TRUE(bag->activeSelf()) << "worn, not hidden";
  EXPECT_TRUE(bag->transform()->IsChildOf(sm->m_Character->transform()));
  ASSERT_TRUE(sm->CF2_ButtonPut);
  EXPECT_TRUE(sm->CF2_ButtonPut->activeSelf());
  EXPECT_FALSE(pickup->Collect(*p)) << "one bag on the shoulder";
  Step(1, kFrame);
  p->Put();
  EXPECT_EQ(p->EquipSubItemShoulderR, game::DeskObjManager::Type::None);
  EXPECT_FALSE(pickup->Got);
  EXPECT_EQ(bag->transform()->parent(), nullptr);
  EXPECT_FALSE(sm->CF2_ButtonPut->activeSelf());
  EXPECT_TRUE(pickup->Collect(*p));
}

}  // namespace
