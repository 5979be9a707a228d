/*
 * Ties a panel's enabling and destruction, and a widget's close action, to calls on the
 * advertising bridge; each handler does nothing when there is no bridge instance.
 */
#include "interface/ShowBannerbottom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "interface/TavrinSdk.h"

namespace game {

void ShowBannerbottom::OnEnable() {
  if (TavrinSdk* sdk = engine::Required(TavrinSdk::Instance, "TavrinSdk")) sdk->ShowBannerBottom();
}

void ShowBannerbottom::OnDestroy() {
  // Tied to destruction: merely disabling the object sends no close.
  if (TavrinSdk* sdk = engine::Required(TavrinSdk::Instance, "TavrinSdk")) sdk->CloseBanner();
}

void LoadBanner::CloseBigBanner() {
  TavrinSdk* sdk = engine::Required(TavrinSdk::Instance, "TavrinSdk");
  if (!sdk) return;
  sdk->CloseBigNative();
  sdk->LoadBigNativeNormal();
}

}  // namespace game
