#include "interface/AdmobManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"

namespace game {

void AdmobManager::Awake() { engine::ClaimInstance(this, Instance); }

void AdmobManager::AdmobBannerShow() {
  if (!bannerView) return;
  bannerView->shown = true;
  engine::Debug::Log("AdmobManager: banner shown");
}

void AdmobManager::AdmobBannerHide() {
  if (bannerView) bannerView->shown = false;
}

}  // namespace game
