/*
 * Checks when the town's events start and stop by writing the player's position and the clock into
 * a SystemManager and calling CharacterBeginCheck by hand. The fixture supplies that shared
 * SystemManager with the hostile group on, and At has to be called before a check because the
 * managers take place and time from there. Showed carries over from one check to the next, so the
 * order within a test matters: a later check starts from the state the earlier one left. The sushi
 * shop is opened and closed by direct calls, without the clock.
 */
#include <gtest/gtest.h>

#include "core/SystemManager.h"
#include "places/ChapelEventManager.h"
#include "places/GaAI_GotoPoints.h"
#include "places/SentaiManager.h"
#include "places/SuiroGaikotuManager.h"
#include "places/SusiyaManager.h"
#include "places/UFOManager.h"
#include "tests/support/Support.h"

using game::SystemManager;

namespace {

class TownEventsTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    sm = engine::GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    // Hostile characters on: the events that need them may start.
    sm->CharacterEnemy = engine::GameObject::Create("CharacterEnemy");
  }
  // The time is in seconds since midnight, so 61200 is 17:00. Nothing reacts until a manager's
  // check is called.
  void At(float x, float y, float z, float t) {
    sm->Mx = x;
    sm->My = y;
    sm->Mz = z;
    sm->GameTime = t;
  }
};

TEST_F(TownEventsTest, TheHeroShowNeedsThePlayerInTheParkAndItsHours) {
  auto* e = engine::GameObject::Create("Sentai")->AddComponent<game::SentaiManager>();
  At(0, 0, 0, 61200);  // exactly 17:00: strict bounds
  e->CharacterBeginCheck();
  EXPECT_FALSE(e->Showed);
  At(0, 0, 0, 61201);
  e->CharacterBeginCheck();
  EXPECT_TRUE(e->Showed);
  // 62000 is still within the hours, so the position alone makes the difference, and x = 19 counts
  // as outside.
  At(19, 0, 0, 62000);  // on the park's edge: outside, nothing changes
  e->CharacterBeginCheck();
  EXPECT_TRUE(e->Showed);
}

TEST_F(TownEventsTest, TheMothsComeAndGoOnlyNearTheStore) {
  auto* e = engine::GameObject::Create("Ga")->AddComponent<game::GaAI_GotoPoints>();
  At(0, 0, 0, 56000);
  e->CharacterBeginCheck();
  EXPECT_TRUE(e->Showed);
  At(100, 0, 0, 70000);  // away and after the hours: left as it is
  e->CharacterBeginCheck();
  EXPECT_TRUE(e->Showed);
  // The same late hour as before, now near the store: the hide needs the player close by as much
  // as the start did.
  At(0, 0, 0, 70000);
  e->CharacterBeginCheck();
  EXPECT_FALSE(e->Showed);
}

TEST_F(TownEventsTest, TheUFOFliesAtNightAnywhere) {
  auto* go = engine::GameObject::Create("UFO");
  auto* e = go->AddComponent<game::UFOManager>();
  e->UFOObj = engine::GameObject::Create("Saucer");
  e->UFOObj->SetActive(false);
  sm->CharacterEnemy = engine::GameObject::Create("CharacterEnemy");  // the hostile switch on
  auto* point = engine::GameObject::Create("Point");
  point->transform()->SetPosition({5, 40, 5});
  e->UFO_RandomPoint = {point->transform()};
  Step(1);
  // The hours run across midnight, from after 20:00 (72000) until before 3:00 (10800), so a small
  // time such as 10799 still counts as night. The rows share one manager, so their order matters.
  struct Case {
    float t;
    bool shown;
  } cases[] = {{72000, false}, {72001, true}, {10799, true}, {10800, false}, {50000, false}};
  for (const Case& c : cases) {
    At(0, 0, 0, c.t);
    e->CharacterBeginCheck();
    EXPECT_EQ(e->Showed, c.shown) << c.t;
    EXPECT_EQ(e->UFOObj->activeSelf(), c.shown) << c.t;
  }
  EXPECT_EQ(e->UFOObj->transform()->position(), engine::Vector3(5, 40, 5));
}

TEST_F(TownEventsTest, TheChapelAndTheSewer) {
  auto* chapel = engine::GameObject::Create("Chapel")->AddComponent<game::ChapelEventManager>();
  At(0, 0, 0, 65000);  // in the hours but away: notice only
  chapel->CharacterBeginCheck();
  EXPECT_TRUE(chapel->EventBegined);
  EXPECT_FALSE(chapel->Showed);
  // The hour is unchanged; coming to the chapel turns the notice into the show.
  At(300, 6, -100, 65000);
  chapel->CharacterBeginCheck();
  EXPECT_TRUE(chapel->Showed);
  // Unlike the moths, the chapel event ends after its hours even with the player far away.
  At(0, 0, 0, 80000);
  chapel->CharacterBeginCheck();
  EXPECT_FALSE(chapel->Showed);

  auto* sewer = engine::GameObject::Create("Sewer")->AddComponent<game::SuiroGaikotuManager>();
  // The time is 0 in both checks, so the height alone decides: exactly 1.4 is too high, 1.0 is low
  // enough.
  At(300, 1.4f, 50, 0);  // y must be below 1.4
  sewer->CharacterBeginCheck();
  EXPECT_FALSE(sewer->Showed);
  At(300, 1.0f, 50, 0);
  sewer->CharacterBeginCheck();
  EXPECT_TRUE(sewer->Showed);
}

TEST_F(TownEventsTest, TheSushiShopOpensAndCloses) {
  auto* shop = engine::GameObject::Create("Susiya")->AddComponent<game::SusiyaManager>();
  shop->OrvekObj = engine::GameObject::Create("Chef");
  shop->ClosedPlate = engine::GameObject::Create("Plate");
  // The chef starts hidden, so finding him active afterwards must be the work of OpenShop.
  shop->OrvekObj->SetActive(false);
  shop->OpenShop();
  EXPECT_TRUE(shop->Open);
  EXPECT_TRUE(shop->OrvekObj->activeSelf());
  EXPECT_FALSE(shop->ClosedPlate->activeSelf());
  shop->CloseShop();
  EXPECT_FALSE(shop->Open);
  EXPECT_TRUE(shop->ClosedPlate->activeSelf());
}

}  // namespace
