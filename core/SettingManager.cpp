/*
 * Restores the stored display settings at start and applies them once. Awake reads the quality and
 * the two flags from the save store, but applies no resolution yet. Update then waits for a
 * ResolutionManager, runs FirstFrameStep a single time and disables the component.
 */
#include "core/SettingManager.h"

#include "core/ResolutionManager.h"
#include "core/SystemSettingManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Instance.h"
#include "engine/storage/SaveStore.h"

namespace game {

int SettingManager::QualityWidth(ResolutionQualityType q) {
  switch (q) {
    case ResolutionQualityType::Low: return 800;
    case ResolutionQualityType::Middle: return 1024;
    case ResolutionQualityType::High: return 1280;
    case ResolutionQualityType::Vhigh: return 1920;
  }
  // Reached only by a value outside the enum, which gets the width of High.
  return 1280;
}

void SettingManager::Awake() {
  // A second instance stops here, before it reads any setting.
  if (!engine::ClaimInstance(this, Instance, engine::Claim::KeepFirst, "SettingManager")) return;
  engine::DontDestroyOnLoad(gameObject());
  cResolution = engine::Screen::currentResolution();
  auto& store = engine::SaveStore::Default();
  mResolutionQuality = ResolutionQualityType::High;
  if (store.KeyExists("mResolutionQuality")) {
    // Read untyped: a stored quality gives it, anything else gives Low.
    mResolutionQuality = ResolutionQualityType::Low;
    if (store.TypeOf("mResolutionQuality") == engine::SaveType::Int) {
      const int q = store.Load<int>("mResolutionQuality", 0);
      // Tested before the cast: a stored 7 gives Low, so 800 wide.
      if (q >= 0 && q <= 3)
        mResolutionQuality = static_cast<ResolutionQualityType>(q);
      else
        engine::Debug::LogWarning("SettingManager: mResolutionQuality " + std::to_string(q) +
                                  " is no quality; using Low");
    } else {
      engine::Debug::LogWarning("SettingManager: mResolutionQuality holds no number; using Low");
    }
  }
  if (store.KeyExists("Saved")) {
    Saved = store.Load<std::vector<bool>>("Saved", std::vector<bool>(2, false));
    // Guarantees at least two flags; a longer stored list is kept whole.
    if (Saved.size() < 2) Saved.resize(2, false);
  }
  if (store.KeyExists("Started")) Started = store.Load<bool>("Started", false);
}

void SettingManager::Update() {
  if (Initialize) return;
  // A settings screen brings the resolution row; until one exists there is nothing to apply to.
  if (!ResolutionManager::Instance) return;
  FirstFrameStep();
}

void SettingManager::FirstFrameStep() {
  // Not checked for null here: Update calls this only once the instance exists.
  ResolutionManager* rm = ResolutionManager::Instance.get();
  auto& store = engine::SaveStore::Default();
  const int mb = engine::SystemInfo::systemMemorySize();
  // A reported size of 0 doesn't count as low memory.
  if (mb != 0 && mb <= LowMemoryMB) {
    // This stores Middle, so a small phone starts at Middle on every run.
    rm->SetResolution(1024);
    MemorySave = true;
    rm->HideButtonHigh();
  }
  // A stored choice overrides the low-memory default, so this must come after that branch and
  // before the value is passed on.
  if (store.KeyExists("MemorySave")) MemorySave = store.Load<bool>("MemorySave", MemorySave);
  if (SystemSettingManager* ssm = engine::Required(SystemSettingManager::Instance, "SystemSettingManager"))
    ssm->SetMemorySave(MemorySave);
  rm->SetResolution(static_cast<float>(QualityWidth(mResolutionQuality)));
  Initialize = true;
  SetEnabled(false);
}

}  // namespace game
