#include "interface/TavrinSdk.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"

namespace game {

namespace {
bool OnAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }
}  // namespace

void TavrinSdk::Awake() { engine::ClaimInstance(this, Instance); }

int TavrinSdk::Call(const std::string& method, const std::vector<int>& args) {
  std::string line = "TavrinSdk: " + method + "(";
  for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + std::to_string(args[i]);
  line += ")";
  if (!OnAndroid()) {
    engine::Debug::Log(line + " skipped off Android");
    return 0;
  }
  if (!Bridge) {
    engine::Debug::LogWarning(line + ": no Android side");
    return 0;
  }
  return Bridge(method, args);
}

void TavrinSdk::ShowInterstitial() { Call("showInterstitialAd"); }

void TavrinSdk::CloseBanner() { Call("closeBanner"); }

void TavrinSdk::LoadBigNative(int widht, int height) { Call("loadBigNativeAd", {widht, height}); }

bool TavrinSdk::IsBigNativeAdReady() { return Call("isBigNativeAdReady") > 0; }

void TavrinSdk::ShowBigNative(int offset) {
  if (!OnAndroid()) {
    Call("showBigNativeAd", {offset});
    return;
  }
  if (IsBigNativeAdReady())
    Call("showBigNativeAd", {offset});
  else
    LoadBigNative(-1, -1);
}

void TavrinSdk::PlayVideo(std::function<void()> callback) {
  // Kept off Android too, so a reported success (WatchVideoSuccess) still pays out.
  videoComplete = std::move(callback);
  if (!OnAndroid()) {
    engine::Debug::Log("TavrinSdk: PlayVideo skipped off Android");
    return;
  }
  PlayRewardVideo();
}

bool TavrinSdk::CheckVideo() { return Call("isVideoReady") > 0; }

void TavrinSdk::PlayRewardVideo() {
  if (CheckVideo()) {
    engine::Debug::Log("TavrinSdk: playVideo");
    Call("playVideo");
  } else {
    engine::Debug::Log("TavrinSdk: Video is not ready! please wait");
    Call("loadVideo");
  }
}

void TavrinSdk::WatchVideoSuccess() {
  engine::Debug::Log("TavrinSdk: WatchVideoSuccess");
  // Cleared before it runs, so a callback that asks for another video keeps that one.
  std::function<void()> done = std::move(videoComplete);
  videoComplete = nullptr;
  if (done) done();
}

}  // namespace game
