// Maker items unlocked by a watched video: only the one asked for, only once,
// and nothing for a report that no request is waiting for.
#include "characters/CharaMakeCanvasManager.h"
#include "content/Scenes.h"
#include "engine/ui/UI.h"
#include "interface/AdStandIn.h"
#include "interface/CanvasAdsUnlockManager.h"
#include "interface/TavrinSdk.h"
#include "tests/characters/MakerFixture.h"

namespace maker_test {
namespace {

using engine::GameObject;
using game::AdStandIn;

class AdRewardMakerTest : public MakerTest {
 protected:
  CharaMakeManager* m = nullptr;
  game::CharaMakeCanvasManager* screen = nullptr;
  void SetUp() override {
    MakerTest::SetUp();
    content::RegisterCharaMakeScene();
    engine::Prefs::SetInt("PermitGiveReward", 0);
    GameObject::Create("TavrinSdk")->AddComponent<game::TavrinSdk>();
    engine::SceneManager::LoadSceneNow("CharaMake");
    Step(2);
    m = CharaMakeManager::Instance.get();
    screen = game::CharaMakeCanvasManager::Instance.get();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(screen, nullptr);
  }
  static void Press(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    ASSERT_TRUE(go->GetComponent<engine::Button>()->Click()) << name;
  }
  void PressCloth(int i) {
    engine::Transform* t = screen->scroll_ClothGirl->transform()->Find("Cloth" + std::to_string(i));
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->gameObject()->GetComponent<engine::Button>()->Click());
  }
  GameObject* Panel() { return m->CanvasPlayMovieUnlock.get(); }
};

TEST_F(AdRewardMakerTest, AReportWithoutARequestUnlocksNothing) {
  PressCloth(5);
  ASSERT_TRUE(Panel()->activeSelf());
  EXPECT_EQ(AdStandIn::ReportWatchedVideo(), AdStandIn::Report::NoRequest) << "the play button was not pressed";
  EXPECT_TRUE(m->GetisLockCloth(5));
  // Asked for, then closed without the video: the late report pays nothing,
  // not even after the panel opens again for another item.
  Press("ButtonPlay");
  Press("ButtonClose");
  PressCloth(6);
  EXPECT_EQ(AdStandIn::ReportWatchedVideo(), AdStandIn::Report::NoRequest);
  EXPECT_TRUE(m->GetisLockCloth(5));
  EXPECT_TRUE(m->GetisLockCloth(6));
  EXPECT_EQ(m->ClothNum[1], 0);
}

TEST_F(AdRewardMakerTest, ARequestedVideoUnlocksItsItemOnce) {
  PressCloth(5);
  Press("ButtonPlay");
  EXPECT_EQ(AdStandIn::Count("loadVideo()"), 1) << "no video ready: a load is asked for";
  // Two unlock requests in a row: the panel as it stands when the video ends decides.
  PressCloth(7);
  EXPECT_EQ(AdStandIn::ReportWatchedVideo(), AdStandIn::Report::Granted);
  EXPECT_FALSE(m->GetisLockCloth(7));
  EXPECT_EQ(m->ClothNum[1], 7) << "the unlocked item is worn";
  EXPECT_TRUE(m->GetisLockCloth(5));
  EXPECT_FALSE(Panel()->activeSelf());
  EXPECT_EQ(AdStandIn::ReportWatchedVideo(), AdStandIn::Report::NoRequest) << "a second report pays nothing";
  EXPECT_TRUE(m->GetisLockCloth(5));
  for (int i = 2; i < 17; ++i) EXPECT_EQ(m->GetisLockCloth(i), i != 7) << i;
}

}  // namespace
}  // namespace maker_test
