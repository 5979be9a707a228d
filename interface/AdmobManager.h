#pragma once
// The banner network's bottom banner: requested once at start, kept hidden,
// shown only while a menu or the character maker asks for it.
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace game {

class AdmobManager : public engine::Behaviour {
 public:
  // The network's published test ids; the game's own ids are settings of the phone build.
  static constexpr const char* TestAppId = "ca-app-pub-3940256099942544~3347511713";
  static constexpr const char* TestBannerId = "ca-app-pub-3940256099942544/6300978111";
  static inline std::string OwnAppId = "";
  static inline std::string OwnBannerId = "";

  // The network's banner: the stand-in keeps what the game asked of it.
  struct BannerView {
    std::string unitId;
    bool bottom = true;
    bool loaded = false;
    bool shown = false;
  };

  static inline engine::Handle<AdmobManager> Instance;

  bool Test = false;
  std::string appId;
  std::string adUnitId;
  // Empty until the banner is requested.
  std::optional<BannerView> bannerView;
  int ClickCount = 0;

  void Awake() override;
  void Start() override;
  void RequestBanner();
  void AdmobBannerShow();
  void AdmobBannerHide();
  // The banner's closed event: the first one leaves it shown.
  void OnClosedAd();
};

}  // namespace game
