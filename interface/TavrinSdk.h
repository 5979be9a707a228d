#pragma once
// The bridge to the advertising aggregator of the Android build: banners,
// interstitials, the large native advertisement and rewarded videos. Off
// Android every call is logged, recorded by the desktop stand-in and answered
// as a network with nothing ready would answer.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class TavrinSdk : public engine::Behaviour {
 public:
  enum class NativeSlot : int { TOP_LEFT = 0, TOP = 1, TOP_RIGHT = 2, BOTTOM_LEFT = 3, BOTTOM = 4, BOTTOM_RIGHT = 5 };

  static constexpr const char* ObjectName = "TavrinSdk";
  static constexpr const char* NotReadyToast = "Video is not ready! please wait";
  static constexpr float ReloadPeriod = 70.0f;
  static constexpr float VideoReloadPeriod = 60.0f;

  // The Android side: a static method by name with int arguments, answering an
  // int (a "ready" answer above 0 means ready). Set by the platform layer; unset,
  // calls are logged and answer 0.
  using JavaCall = std::function<int(const std::string& method, const std::vector<int>& args)>;
  static inline JavaCall Bridge;
  // The Android toast; unset, the toast is only logged.
  static inline std::function<void(const std::string& msg, int duration)> Toast;
  // The Android "Quit the game?" dialog (Yes leaves, No does nothing).
  static inline std::function<void()> QuitDialog;

  static inline engine::Handle<TavrinSdk> Instance;
  // Runs once when the aggregator reports a watched video; empty when none waits.
  static inline std::function<void()> videoComplete;
  // The panel the pending video was asked for from; a report that comes after
  // it closed grants nothing.
  static inline engine::Handle<engine::GameObject> videoOwner;
  static inline bool videoOwned = false;
  static inline float last_update_load_ad = 0;
  static inline float last_video_load_time = 0;

  int ad_duration = 180;
  float last_interstitial_time = 0;

  void Awake() override;
  void Update() override;

  void LoadBigNative(int widht, int height);
  void LoadBigNativeNormal() { LoadBigNative(-1, -1); }
  bool IsBigNativeAdReady();
  void ShowBigNative(int offset);
  void ShowBigNativeTopLeft() { ShowBigNative(static_cast<int>(NativeSlot::TOP_LEFT)); }
  void ShowBigNativeTop() { ShowBigNative(static_cast<int>(NativeSlot::TOP)); }
  void ShowBigNativeTopRight() { ShowBigNative(static_cast<int>(NativeSlot::TOP_RIGHT)); }
  void ShowBigNativeBottomLeft() { ShowBigNative(static_cast<int>(NativeSlot::BOTTOM_LEFT)); }
  void ShowBigNativeBottom() { ShowBigNative(static_cast<int>(NativeSlot::BOTTOM)); }
  void ShowBigNativeBottomRight() { ShowBigNative(static_cast<int>(NativeSlot::BOTTOM_RIGHT)); }
  void CloseBigNative();
  void LoadStreamBigNative();
  void ShowStreamBigNative(int native_size, int offset);
  void ShowStreamBigNativeTop() { ShowStreamBigNative(0, 0); }
  void ShowStreamBigNativeBottom() { ShowStreamBigNative(0, 2); }
  void CloseStreamBigNative();
  void ShowBanner(int offset);
  void ShowBannerTop() { ShowBanner(0); }
  void ShowBannerBottom() { ShowBanner(1); }
  void ShowSimBanner(int pos, int width, int heigth);
  void ShowSimBannerTop(int width, int height) { ShowSimBanner(0, width, height); }
  void ShowSimBannerBottom(int width, int height) { ShowSimBanner(1, width, height); }
  void CloseBanner();
  void ShowInterstitial();
  // An interstitial only when ad_duration seconds of unscaled time have passed.
  void ShowInterstitialTime();
  void InitInterstitial();
  void LoadInterstitial();
  bool IsInterAdReady();
  void InitVideo();
  void LoadVideo();
  static bool CheckVideo();
  // Ready now; otherwise asks for a load at most once a minute of game time.
  bool IsVideoReady();
  void TestSuc();
  void OnQuitGame();
  std::string GetMetaValue(const std::string& meta_tag);
  std::string getMetaDataInCurrentActivity(const std::string& metaName);
  void Init();

  // Asks for a rewarded video; `callback` runs once when the aggregator reports
  // it watched. It replaces a pending one. With an `owner`, the report must
  // come while that object is still shown.
  static void PlayVideo(std::function<void()> callback, engine::GameObject* owner = nullptr);
  static void PlayRewardVideo();
  static void showToast(const std::string& msg);
  // A pending request that a watched video would pay.
  static bool VideoRequested();
  // The panel `owner` closes: its pending request is given up.
  static void DropRequestOf(engine::GameObject* owner);
  // The aggregator's message after a watched video.
  void WatchVideoSuccess();

  static void RegisterMethods(engine::MethodTable& m) { m.Add("WatchVideoSuccess", &TavrinSdk::WatchVideoSuccess); }

 private:
  // Calls the Android side, or logs what would be called elsewhere.
  static int Call(const std::string& method, const std::vector<int>& args = {});
  static void Reload();
};

}  // namespace game
