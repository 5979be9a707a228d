#include "interface/AdmobManager.h"

namespace game {

void AdmobManager::Awake() { Instance = this; }

void AdmobManager::AdmobBannerShow() {
  if (!bannerView) return;
  bannerView->shown = true;
  engine::Debug::Log("AdmobManager: banner shown");
}

void AdmobManager::AdmobBannerHide() {
  if (bannerView) bannerView->shown = false;
}

}  // namespace game
