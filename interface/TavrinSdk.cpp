/*
 * Turns advertising requests into named calls with integer arguments, nearly all of which go
 * through Call, the one place that decides between the Android side and the desktop record. Update
 * refreshes the loaded advertisements on a timer. A rewarded video takes two steps: PlayVideo
 * stores the callback and its owner in static fields, and WatchVideoSuccess later takes them out
 * and decides whether to pay. One request can wait at a time, so a second PlayVideo overwrites the
 * first.
 */
#include "interface/TavrinSdk.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "interface/AdStandIn.h"

namespace game {

namespace {
bool OnAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }
[[maybe_unused]] const bool kReset = engine::ResetWithEngine(TavrinSdk::Bridge, TavrinSdk::Toast, TavrinSdk::QuitDialog, TavrinSdk::videoComplete,
                                                             TavrinSdk::videoOwner, TavrinSdk::videoOwned,
                                                             TavrinSdk::last_update_load_ad,
                                                             TavrinSdk::last_video_load_time);
}  // namespace

void TavrinSdk::Awake() {
  // The aggregator sends its message to the object of this name.
  gameObject()->name = ObjectName;
  // An object that fails the claim stops here, so it is neither kept across scenes nor
  // initialised.
  if (!engine::ClaimInstance(this, Instance, engine::Claim::KeepFirstObject, "TavrinSdk")) return;
  engine::DontDestroyOnLoad(gameObject());
  Init();
}

void TavrinSdk::Init() {
  if (!OnAndroid()) return;
  engine::Debug::Log(std::string("TavrinSdk: player class and currentActivity ") + (Bridge ? "found" : "missing"));
}

void TavrinSdk::Update() {
  // Game time: no reload while the game is paused.
  const float now = engine::Time::time();
  // The stamp starts at 0, so the first timed reload comes just after 70 seconds of game time.
  // Being static, it is shared by all components of this type.
  if (now - last_update_load_ad <= ReloadPeriod) return;
  last_update_load_ad = now;
  Reload();
  engine::Debug::Log("TavrinSdk: ads reloaded at " + std::to_string(now));
}

void TavrinSdk::Reload() {
  if (!Instance) return;
  Instance->LoadInterstitial();
  Instance->LoadVideo();
  Instance->LoadBigNative(-1, -1);
}

int TavrinSdk::Call(const std::string& method, const std::vector<int>& args) {
  std::string line = method + "(";
  // Builds the text for the log and the record: showSimBanner with 1, 320 and 50 becomes
  // "showSimBanner(1, 320, 50)".
  for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + std::to_string(args[i]);
  line += ")";
  // Tested before Bridge, so a Bridge that is set off Android is still not called. The 0 answered
  // here and below reads as "not ready" in the ready checks.
  if (!OnAndroid()) {
    AdStandIn::Record(line);
    engine::Debug::Log("TavrinSdk: " + line + " skipped off Android");
    return 0;
  }
  if (!Bridge) {
    engine::Debug::LogWarning("TavrinSdk: " + line + ": no Android side");
    return 0;
  }
  return Bridge(method, args);
}

void TavrinSdk::LoadBigNative(int widht, int height) { Call("loadBigNativeAd", {widht, height}); }

bool TavrinSdk::IsBigNativeAdReady() { return Call("isBigNativeAdReady") > 0; }

void TavrinSdk::ShowBigNative(int offset) {
  // Off Android the ready check always answers 0, which would turn every show into a load; going
  // straight to the call records what was really asked for.
  if (!OnAndroid()) {
    Call("showBigNativeAd", {offset});
    return;
  }
  if (IsBigNativeAdReady())
    Call("showBigNativeAd", {offset});
  else
    LoadBigNative(-1, -1);
}

void TavrinSdk::CloseBigNative() { Call("closeBigNativeAd"); }
void TavrinSdk::LoadStreamBigNative() { Call("loadBigNativeAd"); }
void TavrinSdk::ShowStreamBigNative(int native_size, int offset) { Call("showBigNativeAd", {native_size, offset}); }
void TavrinSdk::CloseStreamBigNative() { Call("closeStreamBigNativeAd"); }
void TavrinSdk::ShowBanner(int offset) { Call("showBanner", {offset}); }
void TavrinSdk::ShowSimBanner(int pos, int width, int heigth) { Call("showSimBanner", {pos, width, heigth}); }
void TavrinSdk::CloseBanner() { Call("closeBanner"); }
void TavrinSdk::ShowInterstitial() { Call("showInterstitialAd"); }

void TavrinSdk::ShowInterstitialTime() {
  const float now = engine::Time::unscaledTime();
  // Unscaled time also runs while the game is paused. With the default of 180 the first
  // interstitial is possible just after 180 seconds; the stamp moves with each request, whatever
  // the call answers.
  if (now - last_interstitial_time <= static_cast<float>(ad_duration)) return;
  last_interstitial_time = now;
  Call("showInterstitialAd");
}

void TavrinSdk::InitInterstitial() { Call("initInterAd"); }
void TavrinSdk::LoadInterstitial() { Call("loadInterstitialAd"); }
bool TavrinSdk::IsInterAdReady() { return Call("isInterReady") > 0; }
void TavrinSdk::InitVideo() { Call("initVideo"); }
void TavrinSdk::LoadVideo() { Call("loadVideo"); }
bool TavrinSdk::CheckVideo() { return Call("isVideoReady") > 0; }

bool TavrinSdk::IsVideoReady() {
  if (CheckVideo()) return true;
  const float now = engine::Time::time();
  // This stamp is separate from the one in Update, so a timed reload does not delay a load asked
  // for here. The answer stays false even when a load was just requested.
  if (now - last_video_load_time > VideoReloadPeriod) {
    last_video_load_time = now;
    LoadVideo();
  }
  return false;
}

void TavrinSdk::TestSuc() { engine::Debug::Log("TavrinSdk: TestSuc"); }

void TavrinSdk::OnQuitGame() {
  if (!OnAndroid()) return;
  if (QuitDialog)
    QuitDialog();
  else
    engine::Debug::LogWarning("TavrinSdk: no Android side for the quit dialog");
}

std::string TavrinSdk::GetMetaValue(const std::string& meta_tag) {
  if (!OnAndroid()) AdStandIn::Record("getMetaValue(" + meta_tag + ")");
  engine::Debug::Log("TavrinSdk: getMetaValue(" + meta_tag + ") has no answer here");
  return "";
}

std::string TavrinSdk::getMetaDataInCurrentActivity(const std::string& metaName) {
  engine::Debug::Log("TavrinSdk: no manifest meta-data " + metaName + " here");
  return "";
}

void TavrinSdk::showToast(const std::string& msg) {
  engine::Debug::Log("TavrinSdk: toast \"" + msg + "\"");
  if (OnAndroid() && Toast) Toast(msg, 1);
}

void TavrinSdk::PlayVideo(std::function<void()> callback, engine::GameObject* owner) {
  // Kept off Android too, so a reported success (WatchVideoSuccess) still pays out.
  videoComplete = std::move(callback);
  videoOwner = owner;
  // Remembers that an owner was given at all. A null handle alone could not tell a request without
  // an owner from one whose owner is gone.
  videoOwned = owner != nullptr;
  // If no video is ready, this shows the toast and asks for a load, and the request stored above
  // stays pending.
  PlayRewardVideo();
}

void TavrinSdk::PlayRewardVideo() {
  if (CheckVideo()) {
    engine::Debug::Log("TavrinSdk: playVideo");
    Call("playVideo");
  } else {
    showToast(NotReadyToast);
    Call("loadVideo");
  }
}

bool TavrinSdk::VideoRequested() {
  if (!videoComplete) return false;
  // Without an owner there is no panel to check, so the request stands until it is paid or
  // replaced.
  if (!videoOwned) return true;
  engine::GameObject* owner = videoOwner.get();
  // Activity in the hierarchy also counts the parents: hiding a parent of the panel voids the
  // claim.
  return owner && owner->activeInHierarchy();
}

void TavrinSdk::DropRequestOf(engine::GameObject* owner) {
  // Only the owner's own request is dropped; one made without an owner or by another panel stays.
  if (!videoComplete || !videoOwned || videoOwner.get() != owner) return;
  videoComplete = nullptr;
  videoOwner = nullptr;
  videoOwned = false;
  engine::Debug::Log("TavrinSdk: " + owner->name + " closed; its video request is given up");
}

void TavrinSdk::WatchVideoSuccess() {
  engine::Debug::Log("TavrinSdk: WatchVideoSuccess");
  if (!videoComplete) {
    engine::Debug::Log("TavrinSdk: no rewarded video was asked for; nothing granted");
    return;
  }
  // Evaluated before the fields are cleared, because VideoRequested reads them and would answer
  // false afterwards.
  const bool requested = VideoRequested();
  // Cleared before it runs, so a callback that asks for another video keeps that one.
  std::function<void()> done = std::move(videoComplete);
  // A moved-from std::function is not guaranteed to be empty, so it is emptied explicitly;
  // otherwise a second report could find a callback again.
  videoComplete = nullptr;
  videoOwner = nullptr;
  videoOwned = false;
  if (!requested) {
    engine::Debug::LogWarning("TavrinSdk: the panel that asked for the video has closed; nothing granted");
    return;
  }
  done();
}

}  // namespace game
