#pragma once
// The banner network's bottom banner.
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace game {

class AdmobManager : public engine::Behaviour {
 public:
  struct BannerView {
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
  void AdmobBannerShow();
  void AdmobBannerHide();
};

}  // namespace game
