// The headless script shops: Buy at a counter opens the purchase menu, a press
// on a good buys it (or is refused when money or bag space is short), a charm
// starts its timer, ammunition is offered only for the weapon carried, and a
// café seat serves the dishes on the seat.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "characters/CharacterStatus.h"
#include "content/Content.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/PrimaryItemType.h"
#include "places/CafeOrder.h"
#include "places/ItemManager.h"
#include "places/ItemSub.h"
#include "engine/ui/Text.h"
#include "people/CharacterAI.h"
#include "characters/ChatHP_UI.h"
#include "places/ShopDestroyTrigger.h"
#include "places/ShoppingSentakuManager.h"
#include "content/TownWeapons.h"
#include "tests/app/ScriptRun.h"

namespace {

using engine::GameObject;

// Each test gets a town of its own, ten frames old. Script lines go through Run, while money, bag
// and menu are also read or set directly on the live objects. The pointers sm and p belong to that
// running game, so they hold only until TearDown resets the runner.
class ShopScriptTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Set before the scene line below loads the town. The switch is static and outlives the
    // fixture, which is why TearDown turns it on again.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    app::Options opts;
    opts.dt = 1.0f / 30;
    runner = std::make_unique<app::Runner>(opts);
    // English is chosen because the clerk's answer is compared with an English text. The manager
    // is read only after this, once the scene exists.
    Run("scene quillworld\nframes 10\nlang English\n");
    sm = game::SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    p = sm->m_CharacterStatus.get();
    ASSERT_NE(p, nullptr);
  }
  void TearDown() override {
    runner.reset();
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // Runs the lines and returns the dump lines they printed.
  std::vector<nlohmann::json> Run(const std::string& script) {
    std::vector<nlohmann::json> dumps;
    // Each call replaces err, so a failure message that prints it shows the stderr of the latest
    // Run only. A script without a dump line gives an empty result.
    for (auto& j : testing_support::RunJsonLines(*runner, script, &err))
      if (j.contains("scene")) dumps.push_back(std::move(j));
    return dumps;
  }
  // The text of the speech bubble over `body`, empty when none.
  std::string Bubble(const GameObject* body) const {
    // A slot in chatUI may be null and is passed over. The first bubble whose character is this
    // very object wins, and one with no text component counts as empty.
    for (const auto& h : sm->chatUI)
      if (const auto* ui = h ? h->GetComponent<game::ChatHP_UI>() : nullptr; ui && ui->m_Character.get() == body)
        return ui->ChatText ? ui->ChatText->text : "";
    return "";
  }
  // Counters and café seats share this one panel. The instance is not checked, so the town must be
  // loaded.
  bool MenuOpen() { return game::ShoppingSentakuManager::Instance->Panel->activeSelf(); }
  std::unique_ptr<app::Runner> runner;
  std::string err;
  game::SystemManager* sm = nullptr;
  game::CharacterStatus* p = nullptr;
};

TEST_F(ShopScriptTest, BuyingAtTheConvenienceStorePaysAndFillsTheBagOrIsRefused) {
  struct Row {
    int money;
    int bagFull;  // items in the bag before
    int moneyAfter;
    bool bought;
  };
  // The price comes from the item table, so the rows follow it when it changes. Having exactly the
  // price is enough and leaves 0, while one yen less is refused with the money untouched. The last
  // row has money to spare but ten items in the bag, which is full.
  const int price = game::ItemManager::Instance->Find("Onigiri")->value;
  for (const Row& r : std::vector<Row>{{1000, 0, 1000 - price, true},
                                       {price, 0, 0, true},
                                       {price - 1, 0, price - 1, false},
                                       {1000, 10, 1000, false}}) {
    SCOPED_TRACE(r.money);
    p->items.clear();
    // Each call adds one Cola, so the last row starts with ten items.
    for (int i = 0; i < r.bagFull; ++i) Run("give_item Cola\n");
    p->Money = r.money;
    auto d = Run("warp -14.5 0.1 -25\nframes 5\npress CF2_ButtonBuy\nframes 2\n");
    // Checked before the press on the good, so that a counter which never opened is not mistaken
    // for a refusal.
    ASSERT_TRUE(MenuOpen()) << err;
    EXPECT_EQ(engine::Time::timeScale(), 0) << "a counter pauses the game";
    d = Run("press ShopItem1\nframes 3\ndump\n");
    ASSERT_EQ(d.size(), 1u) << err;
    EXPECT_EQ(d[0]["money"], r.moneyAfter);
    const auto& bag = d[0]["bag"];
    // An empty bag and a sale give 0 + 1 = 1 item; the full bag and a refusal stay at 10 + 0 = 10.
    EXPECT_EQ(bag.size(), static_cast<size_t>(r.bagFull + (r.bought ? 1 : 0)));
    if (r.bought) EXPECT_EQ(bag.back()["name"], "Onigiri");
    // Only the first row gets here: the second has just the price in hand and the other two buy
    // nothing.
    if (r.money == 1000 && r.bought) EXPECT_EQ(Bubble(GameObject::Find("ShopClerk_Conveni")), "Thank you!") << "the clerk thanks";
    EXPECT_FALSE(MenuOpen()) << "the menu closes after the answer";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Run("warp -14.5 0.1 -35\nframes 5\n");  // out of the shop and back in for the next row
  }
  // Closing the menu buys nothing.
  p->items.clear();
  // Enough money and an empty bag, so a sale could only be missing because the menu was closed.
  p->Money = 1000;
  Run("warp -14.5 0.1 -25\nframes 5\npress CF2_ButtonBuy\nframes 2\n");
  ASSERT_TRUE(MenuOpen()) << err;
  auto d = Run("press ShopClose\nframes 3\ndump\n");
  ASSERT_EQ(d.size(), 1u) << err;
  EXPECT_EQ(d[0]["money"], 1000);
  EXPECT_TRUE(d[0]["bag"].empty());
  EXPECT_FALSE(MenuOpen());
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(ShopScriptTest, ACharmStartsItsTimeAndLeavesTheBagAlone) {
  p->Money = 5000;
  Run("warp 380 0.1 147\nframes 5\npress CF2_ButtonBuy\nframes 2\n");
  ASSERT_TRUE(MenuOpen()) << err;
  // Taken before the press, since the charm's end is an absolute game time. The value is cut to a
  // whole number and a few frames pass before the dump, hence the tolerance of 5 around now +
  // 18000.
  const int now = static_cast<int>(sm->GameTime);
  auto d = Run("press ShopItem2\nframes 3\ndump\n");  // Charm DamageDown
  ASSERT_EQ(d.size(), 1u) << err;
  EXPECT_TRUE(d[0]["bag"].empty());
  ASSERT_EQ(d[0]["charms"].size(), 1u);
  EXPECT_EQ(d[0]["charms"][0]["charm"], "DamageDown");
  EXPECT_NEAR(d[0]["charms"][0]["ends"].get<int>(), now + 18000, 5);
  EXPECT_EQ(d[0]["money"], 5000 - game::ItemManager::Instance->Find("Charm DamageDown")->value);
}

TEST_F(ShopScriptTest, OnlyTheCarriedWeaponsAmmunitionIsOfferedAndBought) {
  // The town's own pistol and rounds.
  auto* bulletType = content::TownWeaponType("PistolBullet");
  auto* pistol = content::TownWeaponType("Pistol");
  ASSERT_TRUE(bulletType && pistol);
  auto& bullets = *bulletType;
  auto* inv = sm->m_Character->GetComponent<packages::controller::Inventory>();
  ASSERT_NE(inv, nullptr);
  // The pistol and its rounds are in the inventory before the menu opens, because what is carried
  // decides which ammunition is offered. The 10 rounds are the base for the count after the
  // purchase.
  inv->PickupItemType(pistol, 1);
  inv->PickupItemType(&bullets, 10);
  p->Money = 5000;
  Run("warp 446 0.1 108\nframes 5\npress CF2_ButtonBuy\nframes 2\n");
  ASSERT_TRUE(MenuOpen()) << err;
  // A hidden button is one that Find does not return. The second button keeps its name although
  // the first is gone, so the press below still means pistol rounds.
  EXPECT_FALSE(GameObject::Find("ShopItem1")) << "no rocket launcher: its ammunition is hidden";
  EXPECT_TRUE(GameObject::Find("ShopItem2")) << "the pistol's keeps its number";
  const int amount = game::ItemManager::Instance->Find("Bullet Pistol")->Amount;
  auto d = Run("press ShopItem2\nframes 3\ndump\n");
  ASSERT_EQ(d.size(), 1u) << err;
  // One purchase adds the item's whole Amount: if that were 20, the count would go from 10 to 30.
  EXPECT_EQ(inv->GetItemCount(&bullets, false), 10.0f + static_cast<float>(amount));
  EXPECT_EQ(d[0]["money"], 5000 - game::ItemManager::Instance->Find("Bullet Pistol")->value);
  EXPECT_TRUE(d[0]["bag"].empty()) << "ammunition goes into the weapon, not the bag";
  inv->RemoveAllItems();
}

TEST_F(ShopScriptTest, ACafeSeatOrdersWithoutPausingAndServesBothDishesOnTheSeat) {
  p->Money = 2000;
  // A dish ordered with no seat to serve it on is not sold.
  GameObject* seat0 = GameObject::Find("CafeSeat_0");
  ASSERT_NE(seat0, nullptr);
  // Opens the menu straight from the seat's component while the player stands elsewhere. The order
  // then has no seated guest: the money stays at 2000, yet the menu still closes.
  seat0->GetComponent<game::CafeOrder>()->ShoppingCanvasShow();
  ASSERT_TRUE(MenuOpen());
  auto standing = Run("press ShopItem1\nframes 3\ndump\n");
  ASSERT_EQ(standing.size(), 1u) << err;
  EXPECT_EQ(standing[0]["money"], 2000);
  EXPECT_FALSE(MenuOpen());
  // No Buy press here: the menu has to open from sitting down alone, within the 40 frames.
  auto d = Run("warp 302.5 0.1 296.4\nframes 5\nact sit\nframes 40\ndump\n");
  ASSERT_EQ(d.size(), 1u) << err;
  // The action names the seat, which proves that the dishes are looked for on the right one below.
  ASSERT_EQ(d[0]["action"], "sit:CafeSeat_0") << err;
  ASSERT_TRUE(MenuOpen()) << "sitting down orders";
  EXPECT_EQ(engine::Time::timeScale(), 1) << "the café does not pause";
  d = Run("press ShopItem11\nframes 3\ndump\n");  // coffee and short cake
  ASSERT_EQ(d.size(), 1u) << err;
  EXPECT_EQ(d[0]["money"], 2000 - game::ItemManager::Instance->Find("Cafe_Coffee ShortCake")->value);
  EXPECT_TRUE(d[0]["bag"].empty()) << "dishes are served, not bagged";
  GameObject* seat = GameObject::Find("CafeSeat_0");
  ASSERT_NE(seat, nullptr);
  int cups = 0, cakes = 0;
  // The props by their template names: "CoffeeBlack" is the coffee cup.
  for (engine::Transform* t : seat->GetComponentsInChildren<engine::Transform>(false)) {
    // rfind with position 0 tests for a prefix, so a copy with a suffix after the template name
    // still counts. Each match adds 1.
    cups += t->gameObject()->name.rfind("CoffeeBlack", 0) == 0;
    cakes += t->gameObject()->name.rfind("ShortCake", 0) == 0;
  }
  EXPECT_EQ(cups, 1);
  EXPECT_EQ(cakes, 1);
}

TEST_F(ShopScriptTest, OnlyTheFirstHitOnAShopTurnsItsClerkAgainstTheCulprit) {
  GameObject* store = GameObject::Find("ConvenienceStore");
  ASSERT_NE(store, nullptr);
  auto* guard = store->GetComponent<game::ShopDestroyTrigger>();
  ASSERT_NE(guard, nullptr);
  // Exactly one clerk is expected, and the next line takes the first without checking.
  ASSERT_EQ(guard->Clerk.size(), 1u);
  GameObject* clerk = guard->Clerk[0].get();
  auto* clerkStatus = clerk->GetComponent<game::CharacterStatus>();
  // Likability is indexed by the other character's ID, here the player's, and is read before the
  // hits as the base.
  const int before = clerkStatus->Likability[static_cast<size_t>(p->ID)];
  const float health = guard->currentHealth();
  for (int hit = 0; hit < 2; ++hit) guard->Damage(30, store->transform()->position(), {}, sm->m_Character.get());
  // The first hit costs 100, held at -100 as the lowest value: from 20 it falls to -80, and from
  // -50 to -100 rather than -150. The second hit must not take another 100.
  EXPECT_EQ(clerkStatus->Likability[static_cast<size_t>(p->ID)], std::max(-100, before - 100)) << "once";
  auto* ai = clerk->GetComponent<game::CharacterAI>();
  ASSERT_FALSE(ai->m_Attacker.empty());
  EXPECT_EQ(ai->m_Attacker[0].get(), sm->m_Character.get());
  EXPECT_TRUE(sm->HumanConveniRunaway);
  // Two hits of 30 leave the health exactly as it was; damage to a shop only serves to set off its
  // clerk.
  EXPECT_EQ(guard->currentHealth(), health) << "the shop takes no damage";
}

}  // namespace
