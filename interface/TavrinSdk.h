#pragma once
// The bridge to the advertising aggregator of the Android build: banners,
// interstitials, the large native advertisement and rewarded videos. On other
// platforms every call is a logged no-op.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class TavrinSdk : public engine::Behaviour {
 public:
  enum class NativeSlot : int { TOP_LEFT = 0, TOP = 1, TOP_RIGHT = 2, BOTTOM_LEFT = 3, BOTTOM = 4, BOTTOM_RIGHT = 5 };

  // The Android side: a static method by name with int arguments, answering an
  // int (a "ready" answer above 0 means ready). Set by the platform layer; unset,
  // calls are logged and answer 0.
  using JavaCall = std::function<int(const std::string& method, const std::vector<int>& args)>;
  static inline JavaCall Bridge;

  static inline engine::Handle<TavrinSdk> Instance;
  // Runs once when the aggregator reports a watched video; empty when none waits.
  static inline std::function<void()> videoComplete;

  void Awake() override;

  void ShowInterstitial();
  void CloseBanner();
  void ShowBigNative(int offset);
  void ShowBigNativeBottomRight() { ShowBigNative(static_cast<int>(NativeSlot::BOTTOM_RIGHT)); }
  void LoadBigNative(int widht, int height);
  bool IsBigNativeAdReady();

  // Stores the callback (replacing a pending one); on Android also asks for the video.
  static void PlayVideo(std::function<void()> callback);
  static void PlayRewardVideo();
  static bool CheckVideo();
  // The aggregator's message after a watched video.
  void WatchVideoSuccess();

  static void RegisterMethods(engine::MethodTable& m) { m.Add("WatchVideoSuccess", &TavrinSdk::WatchVideoSuccess); }

 private:
  // Calls the Android side, or logs what would be called elsewhere.
  static int Call(const std::string& method, const std::vector<int>& args = {});
};

}  // namespace game
