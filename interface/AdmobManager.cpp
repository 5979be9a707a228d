/*
 * Carries one banner through request, show and hide, recording each step in AdStandIn instead of
 * reaching a network. Start picks the app id and requests the banner; showing and hiding do
 * nothing until that request has filled bannerView.
 */
#include "interface/AdmobManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "interface/AdStandIn.h"

namespace game {

void AdmobManager::Awake() {
  engine::ClaimInstance(this, Instance);
  engine::DontDestroyOnLoad(gameObject());
}

void AdmobManager::Start() {
  appId = Test ? TestAppId : OwnAppId;
  AdStandIn::Record("banner.init(" + appId + ")");
  RequestBanner();
}

void AdmobManager::RequestBanner() {
  adUnitId = Test ? TestBannerId : OwnBannerId;
  // A repeated request drops the old banner first, so one exists at a time.
  if (bannerView) {
    AdStandIn::Record("banner.destroy()");
    bannerView.reset();
  }
  bannerView = BannerView{adUnitId, true, false, false};
  AdStandIn::Record("banner.create(" + adUnitId + ", standard, bottom)");
  // An empty request: the stand-in has nothing to load into it.
  AdStandIn::Record("banner.load()");
  AdStandIn::Record("banner.onClosed(OnClosedAd)");
  // A new banner starts hidden; AdmobBannerShow must be called to show it.
  AdmobBannerHide();
}

void AdmobManager::AdmobBannerShow() {
  if (!bannerView) return;
  bannerView->shown = true;
  AdStandIn::Record("banner.show()");
  engine::Debug::Log("AdmobManager: banner shown");
}

void AdmobManager::AdmobBannerHide() {
  if (!bannerView) return;
  bannerView->shown = false;
  AdStandIn::Record("banner.hide()");
}

void AdmobManager::OnClosedAd() {
  ++ClickCount;
  // The count reaches 2 on the second close, which hides the banner.
  if (ClickCount >= 2) AdmobBannerHide();
}

}  // namespace game
