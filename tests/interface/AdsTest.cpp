// The advertising bridge off the phone (the stand-in with nothing ready), the
// rewarded-video network's pause and mute, the banner, and the next-day gift.
#include <gtest/gtest.h>

#include "core/LoadGameManager.h"
#include "core/SettingManager.h"
#include "core/SoundManager.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveStore.h"
#include "interface/AdStandIn.h"
#include "interface/AdmobManager.h"
#include "interface/AdsManager.h"
#include "interface/ButtonSetting.h"
#include "interface/CanvasJoystickManager.h"
#include "interface/CanvasPlayVideoAd.h"
#include "interface/GiftBtn.h"
#include "interface/Nextdayreward.h"
#include "interface/RewardedVideoUtil.h"
#include "interface/ShowBannerbottom.h"
#include "interface/TavrinSdk.h"
#include "tests/support/Support.h"

using engine::GameObject;
using game::AdsManager;
using game::AdStandIn;
using game::TavrinSdk;
using testing_support::LogCapture;

namespace {

// Each test starts with one live TavrinSdk bridge. What the bridge sends off the phone lands in
// the static list AdStandIn::Calls(), which the tests clear, act on and read back. The list may
// already hold calls from setup, so a test that compares it must clear it first.
class AdsTest : public testing_support::EngineTest {
 protected:
  TavrinSdk* sdk = nullptr;
  // The object is created under another name on purpose. The first test then expects "TavrinSdk",
  // which shows that the component renames the object it sits on.
  void SetUp() override {
    EngineTest::SetUp();
    sdk = GameObject::Create("AdBridge")->AddComponent<TavrinSdk>();
  }
  // The time scale and the platform are engine-wide, and several tests stop the clock. They are
  // put back here and not at the end of a test, because a failed ASSERT leaves the body early and
  // would hand a stopped clock to the next test.
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    EngineTest::TearDown();
  }
};

TEST_F(AdsTest, OffThePhoneEveryCallIsRecordedAndNothingIsReady) {
  EXPECT_EQ(sdk->gameObject()->name, "TavrinSdk") << "the aggregator's message finds it by this name";
  AdStandIn::Calls().clear();
  sdk->ShowBannerBottom();
  sdk->ShowBigNativeBottomRight();
  sdk->CloseBigNative();
  sdk->LoadBigNativeNormal();
  sdk->ShowSimBannerTop(320, 50);
  sdk->ShowStreamBigNativeBottom();
  EXPECT_FALSE(sdk->IsInterAdReady());
  EXPECT_FALSE(sdk->IsBigNativeAdReady());
  EXPECT_FALSE(sdk->CheckVideo());
  EXPECT_EQ(sdk->GetMetaValue("channel"), "");
  // The whole list is compared, so order and arguments both count. ShowBigNativeBottomRight goes
  // straight out as showBigNativeAd(5) here, with no readiness question before it.
  // ShowSimBannerTop(320, 50) gains a leading 0 ahead of the width and height.
  const std::vector<std::string> want = {"showBanner(1)",       "showBigNativeAd(5)",   "closeBigNativeAd()",
                                         "loadBigNativeAd(-1, -1)", "showSimBanner(0, 320, 50)", "showBigNativeAd(0, 2)",
                                         "isInterReady()",      "isBigNativeAdReady()", "isVideoReady()",
                                         "getMetaValue(channel)"};
  EXPECT_EQ(AdStandIn::Calls(), want);

  // A rewarded video: not ready, so the toast and a load; the request waits.
  AdStandIn::Calls().clear();
  LogCapture log;
  int paid = 0;
  // The callback is stored and not run. The pair of calls shows the order, first the question
  // whether a video is ready and then the load, and VideoRequested() stays true because no report
  // has come in yet.
  TavrinSdk::PlayVideo([&] { ++paid; });
  EXPECT_EQ(AdStandIn::Calls(), (std::vector<std::string>{"isVideoReady()", "loadVideo()"}));
  EXPECT_TRUE(log.Contains("Video is not ready! please wait"));
  EXPECT_TRUE(TavrinSdk::VideoRequested());
  EXPECT_EQ(paid, 0);
}

TEST_F(AdsTest, PanelsShowTheBottomBannerWhileShownAndReloadTheLargeAdOnRequest) {
  AdStandIn::Calls().clear();
  GameObject* panel = GameObject::Create("Panel");
  panel->AddComponent<game::ShowBannerbottom>();
  panel->SetActive(false);
  panel->SetActive(true);
  // Adding the component to an active panel counts as the first showing and switching the panel on
  // again as the second. Hiding it in between does not close the banner; destroying the panel
  // does, once.
  EXPECT_EQ(AdStandIn::Count("showBanner(1)"), 2) << "each time it is shown";
  EXPECT_EQ(AdStandIn::Count("closeBanner()"), 0);
  engine::DestroyImmediate(panel);
  EXPECT_EQ(AdStandIn::Count("closeBanner()"), 1);
  AdStandIn::Calls().clear();
  // The handler is reached through SendMessage, so its name as text is part of what is tested. The
  // large ad has to be closed before the next one is loaded, and the list comparison holds that
  // order.
  GameObject::Create("Close")->AddComponent<game::LoadBanner>()->gameObject()->SendMessage("CloseBigBanner");
  EXPECT_EQ(AdStandIn::Calls(), (std::vector<std::string>{"closeBigNativeAd()", "loadBigNativeAd(-1, -1)"}));
}

// What a watched-video report pays, by what was asked for before it.
TEST_F(AdsTest, AReportPaysOnlyTheRequestStillOpenAndOnlyOnce) {
  struct Case {
    const char* what;
    int requests;         // PlayVideo calls before the report (each its own counter)
    bool ownerClosed;     // the asking panel closed before the report
    int reports;
    std::vector<int> paid;  // per request
  } cases[] = {
      {"no request", 0, false, 1, {}},
      {"one request, one report", 1, false, 1, {1}},
      {"one request, two reports", 1, false, 2, {1}},
      {"the later request replaces the first", 2, false, 1, {0, 1}},
      {"the asking panel closed", 1, true, 1, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* panel = GameObject::Create("Panel");
    std::vector<int> paid(static_cast<size_t>(c.requests), 0);
    // Each callback captures its own index by value and the counters by reference. The vector gets
    // its full size before the loop, so the references stay good while the requests are made. The
    // panel is passed along as the owner of the request.
    for (int i = 0; i < c.requests; ++i) TavrinSdk::PlayVideo([&paid, i] { ++paid[static_cast<size_t>(i)]; }, panel);
    if (c.ownerClosed) panel->SetActive(false);
    LogCapture log;
    for (int i = 0; i < c.reports; ++i) AdStandIn::ReportWatchedVideo();
    EXPECT_EQ(paid, c.paid);
    EXPECT_FALSE(TavrinSdk::VideoRequested()) << "nothing left to pay";
    // A closed owner ends in the same log line as no request at all: the report finds nothing to
    // pay, so the counter stays at 0.
    if (c.requests == 0 || c.ownerClosed) EXPECT_TRUE(log.Contains("no rewarded video was asked for"));
    // A report straight from the aggregator, with nothing asked for, grants nothing either.
    sdk->gameObject()->SendMessage("WatchVideoSuccess");
    EXPECT_EQ(paid, c.paid);
    engine::DestroyImmediate(panel);
  }
}

TEST_F(AdsTest, AdsReloadEverySeventySecondsOfGameTimeAndNotWhilePaused) {
  AdStandIn::Calls().clear();
  // Steps of 0.25 s add up exactly in binary, so rounding cannot move the limit. The clock is run
  // to 69.75 s, just short of 70, and the next 0.5 s carries it past. One passing of the limit
  // asks for all three kinds of ad once.
  RunFor(69.75f, 0.25f);
  EXPECT_EQ(AdStandIn::Count("loadInterstitialAd()"), 0);
  RunFor(0.5f, 0.25f);
  EXPECT_EQ(AdStandIn::Count("loadInterstitialAd()"), 1);
  EXPECT_EQ(AdStandIn::Count("loadVideo()"), 1);
  EXPECT_EQ(AdStandIn::Count("loadBigNativeAd(-1, -1)"), 1);
  engine::Time::SetTimeScale(0);
  // 200 s would hold two whole periods of 70 s, so a timer running on real time would show up
  // clearly in the count.
  RunFor(200.0f, 0.25f);
  EXPECT_EQ(AdStandIn::Count("loadInterstitialAd()"), 1) << "the paused clock stands still";
  engine::Time::SetTimeScale(1);
  RunFor(71.0f, 0.25f);
  EXPECT_EQ(AdStandIn::Count("loadInterstitialAd()"), 2);

  // IsVideoReady asks for a load at most once a minute of game time.
  AdStandIn::Calls().clear();
  // Setting the last load to the present moment closes the one-minute window, so the first call
  // below only answers the question.
  TavrinSdk::last_video_load_time = engine::Time::time();
  EXPECT_FALSE(sdk->IsVideoReady());
  RunFor(61.0f, 0.25f);
  // The periodic reload also calls loadVideo(), so the base count is taken after the wait. Of the
  // two calls that follow, the first finds the minute over and loads, and the second falls inside
  // the new minute and adds nothing: reloads + 1.
  const int reloads = AdStandIn::Count("loadVideo()");
  EXPECT_FALSE(sdk->IsVideoReady());
  EXPECT_FALSE(sdk->IsVideoReady());
  EXPECT_EQ(AdStandIn::Count("loadVideo()"), reloads + 1);
}

// Adds the rewarded-video network, the sound manager and the AdsManager between them.
// PlayMovieReward starts a video if one is prepared, and the network answers with status messages
// that drive the pause, the mute and their return.
class VideoNetworkTest : public AdsTest {
 protected:
  AdsManager* ads = nullptr;
  game::RewardedVideoUtil* util = nullptr;
  game::SoundManager* sound = nullptr;
  // The network object and the sound manager are made before the AdsManager, and the step then
  // gives it a frame to find the network by name and initialise it.
  void SetUp() override {
    AdsTest::SetUp();
    sound = GameObject::Create("SoundManager")->AddComponent<game::SoundManager>();
    util = GameObject::Create("RewardedVideoUtil(Clone)")->AddComponent<game::RewardedVideoUtil>();
    ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    Step(1);
  }
  // Sends a status the way the network does, as a list with the code first. The two zeros only
  // fill the message; a later test shows that the code alone is enough.
  void Status(int code) { util->SendStatus({code, 0, 0}); }
};

TEST_F(VideoNetworkTest, TheNetworkIsFoundInitialisedAndToldWhereToReport) {
  EXPECT_EQ(ads->adutil.get(), util) << "found under its cloned name";
  EXPECT_TRUE(util->initialized);
  EXPECT_EQ(util->receiver.get(), ads->gameObject());
  // Nothing prepared: nothing plays, but the time scale code is kept.
  ads->PlayMovieReward(1);
  EXPECT_EQ(ads->tScale, 1);
  EXPECT_FALSE(ads->videoRunning);
}

// Every way a video ends gives the clock and the sound back, once, and only
// what its start took.
TEST_F(VideoNetworkTest, PauseAndMuteComeBackOnEveryEnding) {
  // These names describe how a case ends. The equal names under AdsManager are the status codes
  // sent to it, so the qualified and the bare forms are not interchangeable.
  enum Ending { Failed, Closed, FinishedOnly, NeverReported, ManagerGone };
  struct Case {
    const char* what;
    // The value handed to PlayMovieReward. With 1 the clock stops during the video and goes back
    // to 1 at its end; with -1 the clock is not touched at either point.
    float tscale;
    float menuScale;  // the time scale before the video
    Ending ending;
    float scaleAfter;
  } cases[] = {
      {"failed", 1, 1, Failed, 1},
      {"closed", 1, 1, Closed, 1},
      {"finished, then no end", 1, 1, FinishedOnly, 1},
      {"no end at all", 1, 1, NeverReported, 1},
      {"the manager goes", 1, 1, ManagerGone, 1},
      {"-1 under a paused menu: the clock is left alone", -1, 0, Closed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Time::SetTimeScale(c.menuScale);
    util->prepared = true;
    // The network must be prepared before this call, or nothing starts. The start is reported
    // within the call itself, so the next line can test videoRunning without running a frame.
    ads->PlayMovieReward(c.tscale);
    ASSERT_TRUE(ads->videoRunning) << "the network reports the start";
    EXPECT_EQ(engine::Time::timeScale(), c.tscale == -1 ? c.menuScale : 0.0f);
    EXPECT_TRUE(sound->volume.mute);
    switch (c.ending) {
      case Failed: Status(AdsManager::Failed); break;
      case Closed: Status(AdsManager::Closed); break;
      case FinishedOnly:
        // Finished alone gives nothing back, as the closing report is still to come. If it never
        // does, the manager ends the video itself after EndWait. The game clock stands at 0 here,
        // so that wait has to run on unscaled time.
        Status(AdsManager::Finished);
        EXPECT_TRUE(sound->volume.mute) << "finished is not the end yet";
        RunFor(AdsManager::EndWait + 1, 0.5f);
        break;
      case NeverReported:
        // The two runs add up to EndWait + 1: the first stops 5 s short of the limit with the
        // sound still off, and the second passes it by 1 s.
        RunFor(AdsManager::EndWait - 5, 0.5f);
        EXPECT_TRUE(sound->volume.mute) << "a long video is let run";
        RunFor(6, 0.5f);
        break;
      // Destroying the manager must undo the pause and the mute as well, since nobody would be
      // left to receive the end report.
      case ManagerGone: engine::DestroyImmediate(ads->gameObject()); break;
    }
    EXPECT_FALSE(sound->volume.mute);
    EXPECT_EQ(engine::Time::timeScale(), c.scaleAfter);
    // The next case needs a live manager, so a new one is made and given a frame to find the
    // network again.
    if (c.ending == ManagerGone) {
      ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
      Step(1);
    }
  }
}

TEST_F(VideoNetworkTest, AnEndWithoutAStartChangesNothingAndBadMessagesAreIgnored) {
  // A menu is open (time stopped) and no video ever started: a stray end must not resume the game.
  engine::Time::SetTimeScale(0);
  // This leaves tScale at 1 without a start. An end handler that applied tScale without looking at
  // videoRunning would set the clock from 0 to 1 and resume the game behind the menu.
  ads->PlayMovieReward(1);  // nothing prepared, tScale is still 1
  sound->volume.mute = false;
  Status(AdsManager::Failed);
  Status(AdsManager::Closed);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  LogCapture log;
  // An empty list, a text "2" and a float 2.0 are all refused: the code has to be present and has
  // to be a whole number by type, not merely look like one. Each refusal logs one line, hence the
  // count of 3.
  for (const std::vector<engine::MessageArg>& bad :
       {std::vector<engine::MessageArg>{}, {std::string("2")}, {2.0f, 0, 0}}) {
    ads->MovieRewardCallback(bad);
  }
  EXPECT_EQ(log.Count("status message without a code"), 3);
  EXPECT_FALSE(ads->videoRunning);
  // A short message with a code is read for its code only.
  util->prepared = true;
  engine::Time::SetTimeScale(1);
  ads->PlayMovieReward(1);
  ads->MovieRewardCallback({AdsManager::Failed});
  EXPECT_FALSE(ads->videoRunning);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(VideoNetworkTest, TheLandscapeResetAfterACloseWaitsForTheGameClock) {
  util->prepared = true;
  // The code -1 leaves the clock to the menu, which is what lets the test stop it by hand and keep
  // it stopped after the close.
  ads->PlayMovieReward(-1);
  engine::Time::SetTimeScale(0);  // a paused menu under the video
  AdStandIn::Calls().clear();
  Status(AdsManager::Closed);
  // Three seconds of real time pass at scale 0 with no reset. Once the clock runs, 1.2 s of game
  // time are enough for exactly one, so the delay is counted in game time.
  RunFor(3, 0.1f);
  EXPECT_EQ(AdStandIn::Count("screen.orientation(LandscapeLeft)"), 0);
  engine::Time::SetTimeScale(1);
  RunFor(1.2f, 0.1f);
  EXPECT_EQ(AdStandIn::Count("screen.orientation(LandscapeLeft)"), 1);
}

TEST_F(AdsTest, TheBannerStartsHiddenAndOnlyTheSecondCloseHidesIt) {
  auto* admob = GameObject::Create("AdmobManager")->AddComponent<game::AdmobManager>();
  // The flag is set before the first frame, because the step is what builds the banner and the ids
  // are chosen then. bannerView is empty until that point, which is why it is asserted before use.
  admob->Test = true;
  Step(1);
  ASSERT_TRUE(admob->bannerView);
  EXPECT_EQ(admob->appId, game::AdmobManager::TestAppId);
  EXPECT_EQ(admob->bannerView->unitId, game::AdmobManager::TestBannerId);
  EXPECT_TRUE(admob->bannerView->bottom);
  EXPECT_FALSE(admob->bannerView->shown);
  admob->AdmobBannerShow();
  admob->OnClosedAd();
  EXPECT_TRUE(admob->bannerView->shown) << "the first close is ignored";
  admob->OnClosedAd();
  EXPECT_FALSE(admob->bannerView->shown);
  // Each close is counted, the ignored one too: the first brings the count to 1 and leaves the
  // banner up, the second brings it to 2 and hides it.
  EXPECT_EQ(admob->ClickCount, 2);
}

// The title's and the maker's watch-a-video panel: what follows the video, and
// the first new game that opens the look-control chooser and marks the start.
TEST_F(VideoNetworkTest, TheStartPanelStartsWhatItWasOpenedFor) {
  struct Case {
    const char* what;
    int num;
    // The chooser opens for number 0 only when both are false. A saved slot or an earlier start is
    // enough to go on without it.
    bool savedSlot, started;
    bool chooser, startedAfter;
    float tscale;  // the network video's code; 5 when none was asked for
    bool loadFlag;
    int loadSlot;
  } cases[] = {
      {"first new game", 0, false, false, true, true, 1, false, -1},
      {"new game with a saved slot", 0, true, false, false, false, 1, false, -1},
      {"new game after the first", 0, false, true, false, true, 1, false, -1},
      {"load from the title", 1, false, false, false, false, 1, true, 0},
      {"the town from the maker", 2, false, false, false, false, -1, true, -1},
      {"anything else", 3, false, false, false, false, 5, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* settings = GameObject::Create("SettingManager")->AddComponent<game::SettingManager>();
    auto* load = GameObject::Create("LoadGameManager")->AddComponent<game::LoadGameManager>();
    GameObject* chooser = GameObject::Create("CanvasJoystick");
    chooser->AddComponent<game::CanvasJoystickManager>();
    EXPECT_FALSE(chooser->activeSelf()) << "hidden until asked";
    GameObject* panel = GameObject::Create("CanvasPlayVideoAd");
    panel->AddComponent<game::CanvasPlayVideoAd>();
    auto* buttons = GameObject::Create("Buttons")->AddComponent<game::ButtonSetting>();
    settings->Saved = {c.savedSlot, false};
    settings->Started = c.started;
    // 5 is a marker that none of the video codes uses. Nothing is prepared, so no video plays, but
    // PlayMovieReward still stores its code; a 5 left over at the end means it was never called.
    ads->tScale = 5;
    buttons->Button_ShowCanvasVideoAd(c.num);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(chooser->activeSelf(), c.chooser);
    EXPECT_EQ(game::CanvasPlayVideoAd::Instance->GetInt(), c.num);
    buttons->Button_PlayAdsWindowOnStart();
    EXPECT_EQ(settings->Started, c.startedAfter);
    // The flag is raised only when this very start turns Started from false to true, so the row
    // that was already started expects it to stay false.
    EXPECT_EQ(settings->JoystickSetFlag, c.startedAfter && !c.started);
    EXPECT_EQ(ads->tScale, c.tscale);
    EXPECT_EQ(load->LoadFlag, c.loadFlag);
    EXPECT_EQ(load->LoadSlot, c.loadSlot);
    if (c.chooser) {
      // Choosing the joystick closes the chooser. By then Started has also been written to the
      // save store, which the next launch reads.
      buttons->CanvasJoystickJoy();
      EXPECT_TRUE(settings->JoystickON);
      EXPECT_FALSE(chooser->activeSelf());
      EXPECT_TRUE(engine::SaveStore::Default().Load<bool>("Started", false)) << "kept for the next run";
    }
    // The next case makes its own objects under the same names, so these have to go at once.
    // Started outlives the objects in the save store and is deleted separately, or the next case
    // could begin as already started.
    for (GameObject* go : {settings->gameObject(), load->gameObject(), chooser, panel, buttons->gameObject()})
      engine::DestroyImmediate(go);
    engine::SaveStore::Default().DeleteKey("Started");
  }
}

// Plays the title over several launches. Prefs outlive an engine reset while the scene objects do
// not, so Reset() followed by OpenTitle() stands for closing the game and opening it again on the
// same device.
class GiftTest : public testing_support::EngineTest {
 protected:
  int today = 1;
  void SetUp() override {
    EngineTest::SetUp();
    NewDevice();
  }
  // Forgets the stored first launch, day, permit and claim, so that the next title counts as the
  // very first.
  static void NewDevice() {
    for (const char* k : {game::GiftBtn::KeyFirstLoad, game::GiftBtn::KeyFirstDay, game::GiftBtn::KeyPermit,
                          game::GiftBtn::KeyClaimed})
      engine::Prefs::DeleteKey(k);
  }
  // The title as it opens: the gift button with its panel and claim button.
  struct Title {
    GameObject* button;
    GameObject* panel;
    game::Nextdayreward* claim;
  };
  Title OpenTitle() {
    // The day comes from the fixture through this hook and is read at each call, so a test changes
    // the date just by assigning today.
    game::GiftBtn::DayOfYear = [this] { return today; };
    Title t{GameObject::Create("GiftBtn"), GameObject::Create("GiftPanel"), nullptr};
    t.panel->SetActive(false);
    auto* gift = t.button->AddComponent<game::GiftBtn>();
    // The panel and the button are linked before the step, because the first frame is when the
    // gift button decides what to show.
    gift->GiftPanel = t.panel;
    t.claim = GameObject::Create("GetReward")->AddComponent<game::Nextdayreward>();
    t.claim->giftBtn = t.button;
    Step(1);
    return t;
  }
};

TEST_F(GiftTest, TheGiftIsClaimedOnceOnADayOtherThanTheFirstLaunch) {
  struct Case {
    int first, claimOn;
    // The days are compared for being different, not for being later. That makes 365 -> 1 work
    // over the turn of the year, and 1 -> 365 count as well.
    bool granted;
  } cases[] = {{100, 100, false}, {100, 101, true}, {365, 1, true}, {1, 365, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " -> " + std::to_string(c.claimOn));
    NewDevice();
    today = c.first;
    Title first = OpenTitle();
    EXPECT_TRUE(first.panel->activeSelf()) << "first launch: the gift panel";
    EXPECT_TRUE(first.button->activeSelf());
    EXPECT_FALSE(first.claim->GetRewardBtn()) << "not on the first day";
    // The pointers in first are dead after this reset; only the stored keys carry over to the next
    // title.
    engine::Engine::Get().Reset();
    today = c.claimOn;
    Title later = OpenTitle();
    EXPECT_FALSE(later.panel->activeSelf()) << "the panel only at the first launch";
    EXPECT_EQ(later.claim->GetRewardBtn(), c.granted);
    EXPECT_EQ(engine::Prefs::GetInt(game::GiftBtn::KeyPermit, 0), c.granted ? 1 : 0);
    EXPECT_EQ(later.button->activeSelf(), !c.granted);
    if (c.granted) {
      EXPECT_FALSE(later.claim->GetRewardBtn()) << "claimed once";
      engine::Engine::Get().Reset();
      // The date is unchanged here, so the button is hidden because of the stored claim and not
      // because of the day.
      Title again = OpenTitle();
      EXPECT_FALSE(again.button->activeSelf()) << "no gift button once claimed";
    }
    engine::Engine::Get().Reset();
  }
}

}  // namespace
