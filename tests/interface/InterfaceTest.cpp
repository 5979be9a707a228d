/*
 * Checks the small interface pieces one by one: ad calls, volume sliders, the language button,
 * system messages, the map and a few widgets. The tests build the objects they need by hand, fill
 * in the links a scene would provide, call the handlers directly and read the resulting state. Ad
 * calls meet in static members of TavrinSdk, a bridge function that receives them on Android and
 * the callback waiting for a watched video, so the fixture clears both after each test. Timed
 * behaviour is driven by running frames, also with the game clock stopped.
 */
#include <gtest/gtest.h>

#include "core/Localize.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/Text.h"
#include "interface/AdmobManager.h"
#include "interface/ButtonAdsPlay.h"
#include "interface/ButtonSetting.h"
#include "interface/CanvasAdsUnlockManager.h"
#include "interface/CanvasInfoManager.h"
#include "interface/CanvasSystemMassageManager.h"
#include "interface/MapCamera.h"
#include "interface/SliderSetting.h"
#include "interface/TavrinSdk.h"
#include "tests/support/Support.h"

using game::SystemManager;
using game::TavrinSdk;
using testing_support::LogCapture;

namespace {

class InterfaceTest : public testing_support::EngineTest {
 protected:
  // The bridge functions set by the tests capture local variables by reference, and those are gone
  // once the body ends. The static has to be emptied before the base class takes the engine down,
  // so that no late ad call can reach them.
  void TearDown() override {
    TavrinSdk::Bridge = nullptr;
    TavrinSdk::videoComplete = nullptr;
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    EngineTest::TearDown();
  }
};

TEST_F(InterfaceTest, AdsAreLoggedNoOpsOffAndroid) {
  auto* sdk = engine::GameObject::Create("TavrinSdk")->AddComponent<TavrinSdk>();
  int calls = 0;
  // The bridge only counts. On this platform it must stay unused although it is set, and the calls
  // show up in the log alone.
  TavrinSdk::Bridge = [&](const std::string&, const std::vector<int>&) { return ++calls; };
  LogCapture log;
  sdk->ShowInterstitial();
  sdk->CloseBanner();
  sdk->ShowBigNativeBottomRight();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains("showInterstitialAd"));
  EXPECT_TRUE(log.Contains("showBigNativeAd(5)"));
}

TEST_F(InterfaceTest, TheLargeNativeAdShowsWhenReadyElseLoads) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  auto* sdk = engine::GameObject::Create("TavrinSdk")->AddComponent<TavrinSdk>();
  std::vector<std::string> seen;
  int ready = 0;
  // Writes down each call as its name followed by its arguments, and answers only the readiness
  // question with the current value of ready. That variable is captured by reference, so changing
  // it below changes the answer.
  TavrinSdk::Bridge = [&](const std::string& m, const std::vector<int>& a) {
    std::string s = m;
    for (int v : a) s += " " + std::to_string(v);
    seen.push_back(s);
    return m == "isBigNativeAdReady" ? ready : 0;
  };
  // Not ready means a load and no showing; the ad does not appear by itself later. The second call
  // asks again, gets 1 and shows it.
  sdk->ShowBigNativeBottomRight();
  EXPECT_EQ(seen, (std::vector<std::string>{"isBigNativeAdReady", "loadBigNativeAd -1 -1"}));
  seen.clear();
  ready = 1;
  sdk->ShowBigNativeBottomRight();
  EXPECT_EQ(seen, (std::vector<std::string>{"isBigNativeAdReady", "showBigNativeAd 5"}));
}

TEST_F(InterfaceTest, AWatchedVideoRunsItsCallbackOnce) {
  auto* sdk = engine::GameObject::Create("TavrinSdk")->AddComponent<TavrinSdk>();
  int paid = 0;
  TavrinSdk::PlayVideo([&] { ++paid; });
  EXPECT_EQ(paid, 0);  // nothing plays off Android
  // The report arrives once by message name and once as a direct call. The first uses up the
  // stored callback, so the second finds none and paid stays at 1.
  sdk->gameObject()->SendMessage("WatchVideoSuccess");
  sdk->WatchVideoSuccess();
  EXPECT_EQ(paid, 1);
}

TEST_F(InterfaceTest, VolumeSlidersMapToDecibels) {
  // The scale is a straight line from -80 dB at 0 to 0 dB at 1, with the input held to that range.
  // So 0.25 gives -80 + 0.25 * 80 = -60, while -1 and 2 land on the two ends.
  struct Case {
    float v, db;
  } cases[] = {{0, -80}, {0.5f, -40}, {1, 0}, {-1, -80}, {2, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(game::SliderSetting::ToDecibel(c.v), c.db) << c.v;
  auto* sound = engine::GameObject::Create("Sound")->AddComponent<game::SoundManager>();
  auto* slider = engine::GameObject::Create("Slider")->AddComponent<game::SliderSetting>();
  Step(1);
  ASSERT_TRUE(sound->m_AudioMixer);
  slider->OnSlideSE(0.25f);
  float db = 0;
  ASSERT_TRUE(sound->m_AudioMixer->GetFloat("SEVolume", db));
  EXPECT_FLOAT_EQ(db, -60);
  // The sound settings keep the slider's own value; only the mixer receives decibels.
  EXPECT_FLOAT_EQ(sound->volume.se, 0.25f);
}

TEST_F(InterfaceTest, LanguageButtonSwitchesAndLabels) {
  auto* loc = engine::GameObject::Create("Localize")->AddComponent<game::Localize>();
  auto* button = engine::GameObject::Create("LangButton");
  auto* label = engine::GameObject::Create("Label");
  label->transform()->SetParent(button->transform(), false);
  auto* text = label->AddComponent<engine::Text>();
  auto* handler = button->AddComponent<game::ButtonSetting>();
  struct Case {
    const char* from;
    // Only English leads to Japanese. Any other current language, here French, falls back to
    // English.
    const char* to;
  } cases[] = {{"English", "Japanese"}, {"Japanese", "English"}, {"French", "English"}};
  for (const Case& c : cases) {
    loc->CurrentLanguage = c.from;
    handler->ButtonChangeLanguage();
    EXPECT_EQ(loc->CurrentLanguage, c.to);
    EXPECT_EQ(text->text, std::string("Language:") + c.to);
  }
}

TEST_F(InterfaceTest, SystemMessageHidesAfterRealTimeEvenWhilePaused) {
  auto* holder = engine::GameObject::Create("SystemMessage");
  auto* msg = holder->AddComponent<game::CanvasSystemMassageManager>();
  msg->Panel = engine::GameObject::Create("Panel");
  msg->MessageText = msg->Panel->AddComponent<engine::Text>();
  msg->Panel->SetActive(false);
  // With the clock at 0 the message can only run out on real time. It is still up at 0.9 s and
  // gone at 1.1 s, on either side of its 1 s.
  engine::Time::SetTimeScale(0);
  msg->Show("セーブ中", 1.0f);
  EXPECT_TRUE(msg->Panel->activeSelf());
  EXPECT_EQ(msg->MessageText->text, "セーブ中");
  RunFor(0.9f);
  EXPECT_TRUE(msg->Panel->activeSelf());
  RunFor(0.2f);
  EXPECT_FALSE(msg->Panel->activeSelf());
}

TEST_F(InterfaceTest, AMenuThatHidesTheSystemMessageEndsIt) {
  auto* holder = engine::GameObject::Create("SystemMessage");
  auto* msg = holder->AddComponent<game::CanvasSystemMassageManager>();
  msg->Panel = engine::GameObject::Create("Panel");
  auto* menu = engine::GameObject::Create("Menu")->AddComponent<game::ButtonSetting>();
  // The time is long on purpose: after the menu hides the panel, most of the 10 s are left, and
  // isShowing() must still turn false at once.
  msg->Show("セーブ中", 10.0f);
  ASSERT_TRUE(msg->isShowing());
  menu->OnClickGameSetting();
  EXPECT_FALSE(msg->Panel->activeSelf());
  EXPECT_FALSE(msg->isShowing());
  // A later message keeps its own time.
  msg->Show("セーブ完了", 1.0f);
  RunFor(0.5f);
  EXPECT_TRUE(msg->Panel->activeSelf());
  RunFor(0.6f);
  EXPECT_FALSE(msg->Panel->activeSelf());
}

TEST_F(InterfaceTest, ProcessingIndicatorRestartsTheTownTimer) {
  auto* sm = engine::GameObject::Create("SystemManager")->AddComponent<SystemManager>();
  auto* info = engine::GameObject::Create("Info")->AddComponent<game::CanvasInfoManager>();
  info->MessageProcessing = engine::GameObject::Create("Processing");
  info->MessageProcessing->SetActive(false);
  info->MessageProcessingShow(true);
  EXPECT_TRUE(info->MessageProcessing->activeSelf());
  // Showing the indicator sets the town's timer to 3. It is zeroed by hand next, so that hiding
  // can be seen not to start it again.
  EXPECT_FLOAT_EQ(sm->mesProcessTime, 3);
  sm->mesProcessTime = 0;
  info->MessageProcessingShow(false);
  EXPECT_FALSE(info->MessageProcessing->activeSelf());
  EXPECT_FLOAT_EQ(sm->mesProcessTime, 0);  // hiding leaves the timer run out
}

TEST_F(InterfaceTest, MapMarksFollowTheFightersAndLovers) {
  auto* sm = engine::GameObject::Create("SystemManager")->AddComponent<SystemManager>();
  // The lists are indexed by character number, so they need their entries before the map looks up
  // the current character's fighters.
  sm->BattleObj.resize(6);
  sm->LoverObj.resize(6);
  auto* player = engine::GameObject::Create("Player");
  player->transform()->SetPosition({10, 0, 20});
  sm->m_Character = player;
  auto* camGo = engine::GameObject::Create("MapCamera");
  auto* map = camGo->AddComponent<game::MapCamera>();
  map->MarkEnemy = engine::GameObject::Create("MarkEnemy");
  map->MarkHeart = engine::GameObject::Create("MarkHeart");
  map->MarkGreen = engine::GameObject::Create("MarkGreen");
  map->MapCanvas = engine::GameObject::Create("MapCanvas");
  Step(1);
  EXPECT_FALSE(camGo->activeSelf());
  // Replaces the current character's fighters with n new ones at x = 0, 1, 2 and so on, which lets
  // a mark be matched to its fighter by position.
  auto fighters = [&](int n) {
    sm->BattleObj[sm->m_CharaNum].List.clear();
    for (int k = 0; k < n; ++k) {
      auto* f = engine::GameObject::Create("Fighter");
      f->transform()->SetPosition({static_cast<float>(k), 0, 0});
      sm->BattleObj[sm->m_CharaNum].List.emplace_back(f);
    }
  };
  fighters(5);
  engine::Time::SetTimeScale(0);
  map->Show(true);
  EXPECT_TRUE(camGo->activeSelf());
  EXPECT_TRUE(map->MapCanvas->activeSelf());
  // The map looks down from a height of 100 over the player. The player's mark lies at 90 and the
  // enemies' at 50, so the player's is drawn nearer to the camera.
  EXPECT_EQ(camGo->transform()->position(), engine::Vector3(10, 100, 20));
  EXPECT_EQ(map->MarkGreen->transform()->position(), engine::Vector3(10, 90, 20));
  ASSERT_EQ(map->MarkEnemys.size(), 5u);
  EXPECT_EQ(map->MarkEnemys[3]->transform()->position(), engine::Vector3(3, 50, 0));
  EXPECT_TRUE(map->MarkLovers.empty());
  map->Show(false);
  // The clock was stopped before the map opened, and closing it sets the scale to 1.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(camGo->activeSelf());
  // The marks are fitted to the present number of fighters at each opening: five become three, not
  // eight. The last call comes while the map is still open and must bring them down to none.
  fighters(3);
  map->Show(true);
  EXPECT_EQ(map->MarkEnemys.size(), 3u);
  fighters(0);
  map->Show(true);
  EXPECT_TRUE(map->MarkEnemys.empty());
}

TEST_F(InterfaceTest, SmallWidgets) {
  auto* panel = engine::GameObject::Create("Unlock")->AddComponent<game::CanvasAdsUnlockManager>();
  // The number 4 selects the Glasses kind. A number outside the known kinds, such as 9, must leave
  // the kind chosen before in place.
  panel->SetUnlockItem(4, 7);
  EXPECT_EQ(panel->Unlocktype, game::CanvasAdsUnlockManager::Type::Glasses);
  EXPECT_EQ(panel->UnlockNum, 7);
  panel->SetUnlockItem(9, 1);  // unknown kind: kept as it was
  EXPECT_EQ(panel->Unlocktype, game::CanvasAdsUnlockManager::Type::Glasses);

  auto* b = engine::GameObject::Create("Button")->AddComponent<game::ButtonAdsPlay>();
  LogCapture log;
  b->SetPlayMark(true);
  EXPECT_TRUE(log.Contains("PlayMark=null"));
  b->PlayMark = engine::GameObject::Create("Mark");
  b->SetPlayMark(false);
  EXPECT_FALSE(b->PlayMark->activeSelf());

  auto* admob = engine::GameObject::Create("Admob")->AddComponent<game::AdmobManager>();
  admob->AdmobBannerShow();  // no banner yet: nothing
  EXPECT_FALSE(admob->bannerView);
  // No frame runs in this test, so the banner is never built by the component. One is put in by
  // hand to reach the show and hide paths.
  admob->bannerView = game::AdmobManager::BannerView{};
  admob->AdmobBannerShow();
  EXPECT_TRUE(admob->bannerView->shown);
  admob->AdmobBannerHide();
  EXPECT_FALSE(admob->bannerView->shown);
}

}  // namespace
