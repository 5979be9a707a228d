/*
 * Runs a row of four resolution buttons and applies the chosen width. Qualities 0 to 3 stand for
 * the buttons from low to very high, and ButtonOf is the one place that maps them. The native size
 * comes from SettingManager and gives the aspect ratio for each change. Highlighting first paints
 * the whole row white, then tints one button, so that order must stay.
 */
#include "core/ResolutionManager.h"

#include "core/SettingManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Instance.h"
#include "engine/math/Color.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

using Quality = SettingManager::ResolutionQualityType;

void ResolutionManager::RegisterMethods(engine::MethodTable& m) {
  m.Add("SetResolution", &ResolutionManager::SetResolution);
  m.Add("HideButtonHigh", &ResolutionManager::HideButtonHigh);
}

void ResolutionManager::Awake() {
  engine::ClaimInstance(this, Instance);
  // Also here: the settings may be applied before this row's Start.
  if (auto* settingManager = engine::Required(SettingManager::Instance, "SettingManager"))
    cResolution = settingManager->cResolution;
}

void ResolutionManager::Start() {
  SettingManager* sm = engine::Required(SettingManager::Instance, "SettingManager");
  if (sm) cResolution = sm->cResolution;
  // The top button goes only when both sides are below 1920, whichever way the screen is held:
  // 1280x720 hides it, 1080x2340 keeps it.
  if (cResolution.width < 1920 && cResolution.height < 1920) HideButtonHigh();
  AllWhite();
  if (sm) Paint(ButtonOf(static_cast<int>(sm->mResolutionQuality)), Highlight);
}

engine::Button* ResolutionManager::ButtonOf(int quality) const {
  switch (quality) {
    case 0: return bLow.get();
    case 1: return bMiddle.get();
    case 2: return bHigh.get();
    case 3: return bVhigh.get();
    default: return nullptr;
  }
}

void ResolutionManager::Paint(engine::Button* b, const engine::Color& c) {
  // Covers unassigned buttons as well as a quality outside 0 to 3, for which ButtonOf returns
  // null.
  if (!b) return;
  if (engine::Image* img = b->image()) img->color = c;
}

void ResolutionManager::AllWhite() {
  for (int q = 0; q < 4; ++q) Paint(ButtonOf(q), engine::Color::white());
}

void ResolutionManager::SetResolution(float reso) {
  AllWhite();
  SettingManager* sm = engine::Required(SettingManager::Instance, "SettingManager");
  // Stays -1 for a width not listed below: no button is tinted and the quality is unchanged, yet
  // the screen is still resized.
  int quality = -1;
  if (reso == 800) quality = 0;
  else if (reso == 1024) quality = 1;
  else if (reso == 1280) quality = 2;
  else if (reso == 1920) quality = 3;
  if (quality >= 0) {
    if (sm) sm->mResolutionQuality = static_cast<Quality>(quality);
    Paint(ButtonOf(quality), Highlight);
  }
  // The native aspect kept; in floating point, as integer division would give 0.
  const float w = static_cast<float>(cResolution.width), h = static_cast<float>(cResolution.height);
  // From a native 2560x1440, a target of 1280 scales by 0.5 to 1280x720. The check also keeps a
  // zero width out of the division.
  if (w > 0 && h > 0)
    engine::Screen::SetResolution(static_cast<int>(reso / w * w), static_cast<int>(reso / w * h), true);
  else
    engine::Debug::LogWarning("ResolutionManager: no native resolution; the screen keeps its size");
  const bool memorySave = sm && sm->MemorySave;
  // A limit of 1 skips the largest mipmap level, so mipmapped textures load at half width and
  // height.
  engine::QualitySettings::globalTextureMipmapLimit = (reso <= 800 || memorySave) ? 1 : 0;
  if (sm) engine::SaveStore::Default().Save("mResolutionQuality", sm->mResolutionQuality);
}

void ResolutionManager::HideButtonHigh() {
  if (engine::Button* b = bVhigh.get()) b->gameObject()->SetActive(false);
}

}  // namespace game
