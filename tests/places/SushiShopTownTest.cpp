// The sushi shop on the real town: its hours, and the chef's orders served at
// the seat the player sits on, paid for exactly, refused when money is short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterStatus.h"
#include "characters/GenericAction.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "content/Content.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/ChatEvent.h"
#include "places/EventSusiya.h"
#include "places/ShopEnterTrigger.h"
#include "places/SusiEatTrigger.h"
#include "places/SusiyaManager.h"
#include "tests/support/Support.h"

namespace {

using engine::GameObject;
using game::SystemManager;
using Kind = game::SusiEatTrigger::Type;

constexpr float kFrame = 1.0f / 30;
constexpr int kSushiyaEat = 16;

class SushiShopTownTest : public testing_support::EngineTest {
 protected:
  // The shop, the order event and the chat are all found through the loaded town, so each pointer
  // is asserted before the next is taken from it. A fatal failure here keeps the test body from
  // running on null pointers.
  void SetUp() override {
    EngineTest::SetUp();
    // Set before the scene is loaded, as the load is what it governs; TearDown turns it on again.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(2, kFrame);
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    game::Localize::Instance->ChangeLanguage("English");
    shop = game::SusiyaManager::Instance.get();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->OrvekObj);
    order = shop->OrvekObj->GetComponent<game::EventSusiya>();
    chat = shop->OrvekObj->GetComponent<game::ChatEvent>();
    ASSERT_TRUE(order && chat);
  }
  void TearDown() override {
    EngineTest::TearDown();
    // A static flag outlives the fixture, so a test that put the player inside must not leave it
    // set for the next one.
    SystemManager::Visible_SusiyaNaka = false;
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  SystemManager* sm = nullptr;
  game::SusiyaManager* shop = nullptr;
  game::EventSusiya* order = nullptr;
  game::ChatEvent* chat = nullptr;
};

TEST_F(SushiShopTownTest, OpenFromNineToNineUnlessThePlayerIsStillInside) {
  auto* door = shop->DoorTrigger.get();
  ASSERT_NE(door, nullptr);
  EXPECT_FALSE(shop->Open) << "the shop begins closed";
  struct Row {
    float time;
    bool inside, wasOpen, open;
  };
  // Times are seconds of the day: 9 × 3600 = 32400 opens the shop and 21 × 3600 = 75600 closes it.
  // The rows one second before each show that both limits are exact. At 75600 the shop stays open
  // with the player inside and closes without, and 10 is just past midnight.
  for (const Row& r : std::vector<Row>{{32399, false, false, false},
                                       {32400, false, false, true},
                                       {75599, false, true, true},
                                       {75600, true, true, true},
                                       {75600, false, true, false},
                                       {10, false, true, false}}) {
    // Puts the shop in its earlier state first, so that each row tests a change, or the lack of
    // one, from a known start.
    if (r.wasOpen) shop->OpenShop(); else shop->CloseShop();
    SystemManager::Visible_SusiyaNaka = r.inside;
    sm->GameTime = r.time;
    // The frame count and time scale are the same for each row, leaving the time, the player's
    // place and the earlier state as the only differences.
    SystemManager::FrameCnt = 7;
    engine::Time::SetTimeScale(1);
    sm->EventShowCheck();
    EXPECT_EQ(shop->Open, r.open) << r.time << (r.inside ? " inside" : "");
    // The door trigger and the closed plate must follow Open in opposite senses: trigger on and
    // plate hidden while open, the reverse while closed.
    EXPECT_EQ(door->enabled(), r.open) << r.time;
    EXPECT_EQ(shop->ClosedPlate->activeSelf(), !r.open) << r.time;
  }
}

TEST_F(SushiShopTownTest, AnOrderIsPaidServedAtTheSeatAndArmsEatingThere) {
  // Counted as inside, the player keeps the opened shop from closing while the frames below run.
  SystemManager::Visible_SusiyaNaka = true;
  shop->OpenShop();
  Step(3, kFrame);
  game::CharacterStatus* p = sm->m_CharacterStatus.get();
  GameObject* body = sm->m_Character.get();
  auto* sit = body->GetComponent<game::Sit>();
  auto* action = body->GetComponent<game::GenericAction>();
  auto* trophies = game::TrophyManager::Instance.get();
  ASSERT_TRUE(p && sit && action && trophies);
  struct Row {
    int answer;
    const char* seat;
    int money;
    bool sold;
    engine::Vector3 spot;  // the serving spot on the seat
  };
  // Offsets in the seat's own space. The counter seats use the first and the zashiki seat the
  // second, so the serving spot depends on the kind of seat.
  const engine::Vector3 chair{0.226f, 0.405f, -0.42f}, kneeling{0.395f, 0.385f, -0.386f};
  // The prank last: only it clears the sushi trophy.
  for (const Row& r : std::vector<Row>{{1, "SusiyaCounterSeat_0", 2800, true, chair},
                                       {2, "SusiyaZashikiSeat_0", 2000, true, kneeling},
                                       {3, "SusiyaCounterSeat_1", 1199, false, chair},
                                       {4, "SusiyaCounterSeat_2", 1500, true, chair}}) {
    SCOPED_TRACE(r.answer);
    GameObject* seatObj = GameObject::Find(r.seat);
    ASSERT_NE(seatObj, nullptr);
    auto* seat = seatObj->GetComponent<game::SitObject>();
    // Starts the player half a unit beside the seat, then lets a few frames pass before asking to
    // sit.
    body->transform()->SetPosition(seatObj->transform()->position() + engine::Vector3{0.5f, 0.1f, 0});
    Step(3, kFrame);
    ASSERT_TRUE(sit->SitDownOn(seat));
    // Forty frames at 1/30 s, about 1.3 s, for sitting down to finish; the order is given only
    // once the ability is active.
    Step(40, kFrame);
    ASSERT_TRUE(sit->IsActive());
    // 2800 and 2000 are the exact prices of the first two orders and leave 0. 1199 is too little
    // for the third. 1500 covers the prank at its dearest, leaving between 1500 - 1500 = 0 and
    // 1500 - 500 = 1000.
    p->Money = r.money;
    EXPECT_FALSE(trophies->MissionCheck(kSushiyaEat));
    // The chef's order list answered (its binding in the shop).
    ASSERT_TRUE(chat->m_EventSentaku);
    // Calls the bound handler with the answer's number, in place of picking it from the list on
    // screen.
    chat->m_EventSentaku(r.answer);
    // 150 frames are 5 s, which must cover the whole serving sequence, refused orders included.
    Step(150, kFrame);
    EXPECT_FALSE(order->isEventSusiSet) << "the sequence has ended";
    EXPECT_TRUE(action->enabled()) << "the player's actions are back";
    if (!r.sold) {
      EXPECT_EQ(p->Money, r.money);
      EXPECT_FALSE(order->SusiSetAll->activeSelf());
    } else {
      if (r.answer == 4) {
        EXPECT_GE(p->Money, 0);
        EXPECT_LE(p->Money, 1000) << "the prank costs 500 to 1500";
      } else {
        EXPECT_EQ(p->Money, 0) << "exactly the price buys";
      }
      // Pairs each kind of sushi with the object that displays it. Exactly one may be shown, and
      // it must be the kind the player will eat, or the table and the eating would disagree.
      const std::vector<std::pair<Kind, GameObject*>> sets = {
          {Kind::Tokujou, order->SusiSet_TokuJou.get()},          {Kind::Jou, order->SusiSet_Jou.get()},
          {Kind::Nami, order->SusiSet_Nami.get()},                {Kind::WasabiYamamori, order->SusiSet_WasabiYama.get()},
          {Kind::WasabiGunkan, order->SusiSet_WasabiGunkan.get()}, {Kind::SakanaHone, order->SusiSet_SakanaHone.get()}};
      int shown = 0;
      for (const auto& [kind, set] : sets)
        if (set->activeSelf()) {
          ++shown;
          EXPECT_EQ(kind, p->Event_EatType) << set->name << " goes with what the player eats";
        }
      EXPECT_EQ(shown, 1);
      if (r.answer == 1) EXPECT_EQ(p->Event_EatType, Kind::Tokujou);
      if (r.answer == 2) EXPECT_EQ(p->Event_EatType, Kind::Jou);
      // Accepts any kind from WasabiYamamori onward, so it relies on the enum's order: the prank
      // kinds must stay after the ordinary ones.
      if (r.answer == 4) EXPECT_GE(static_cast<int>(p->Event_EatType), static_cast<int>(Kind::WasabiYamamori));
      engine::Transform* spot = order->SusiPosition[0].get();
      // The spot has to be a child of the seat, otherwise the local position compared below would
      // be measured from something else.
      EXPECT_EQ(spot->parent(), seatObj->transform());
      const engine::Vector3 at = spot->localPosition();
      EXPECT_NEAR(at.x, r.spot.x, 1e-3f);
      EXPECT_NEAR(at.y, r.spot.y, 1e-3f);
      EXPECT_NEAR(at.z, r.spot.z, 1e-3f);
      EXPECT_EQ(action->type, game::GenericAction::Type::EatSushi) << "the seat offers the sushi";
    }
    EXPECT_EQ(trophies->MissionCheck(kSushiyaEat), r.answer == 4);
    if (r.answer == 1) {
      // Passing the entrance: the chef forgets the order and clears the counter.
      auto* entrance = shop->DoorTrigger->GetComponent<game::ShopEnterTrigger>();
      ASSERT_NE(entrance, nullptr);
      // Calls the entrance trigger by hand; the single step further down is when the shop takes up
      // the report and clears Enter.
      entrance->OnTriggerEnter(body->GetComponent<engine::Collider>());
      // The chef's speech runs while the chef is in view (a culled body's is off until it is seen).
      chat->SetEnabled(true);
      Step(1, kFrame);
      EXPECT_FALSE(entrance->Enter) << "the report is taken";
      EXPECT_FALSE(chat->isOrdered);
      EXPECT_FALSE(order->SusiSet_TokuJou->activeSelf());
      EXPECT_FALSE(order->SusiSetAll->activeSelf());
    }
    // Ends the visit and stands the player up, so the next row can sit on another seat with
    // nothing left from this order.
    order->EventExitShop();
    body->GetComponent<packages::controller::RigidbodyCharacterController>()->TryStopAbility(sit, true);
    Step(10, kFrame);
  }
}

}  // namespace
