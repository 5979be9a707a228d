#pragma once
// The device settings kept for the whole run: the rendering resolution chosen
// among four qualities, the memory-save mode and two flags of the title.
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"

namespace game {

class SettingManager : public engine::Behaviour {
 public:
  enum class ResolutionQualityType { Low = 0, Middle = 1, High = 2, Vhigh = 3 };
  // The target screen width of a quality.
  static int QualityWidth(ResolutionQualityType q);

  // Devices with at most this much memory (MB) start in memory-save mode at Middle.
  static constexpr int LowMemoryMB = 2648;

  static inline engine::Handle<SettingManager> Instance;

  // The device's native resolution, taken at creation.
  engine::Resolution cResolution;
  ResolutionQualityType mResolutionQuality = ResolutionQualityType::High;
  // Half-size textures, no students, no minivans, smaller effect pools.
  bool MemorySave = false;
  // The title's copy of the per-slot saved flags.
  std::vector<bool> Saved = std::vector<bool>(2, false);
  // A new game was started once.
  bool Started = false;
  // The look-joystick choice made on the first start.
  bool JoystickON = false;
  bool JoystickSetFlag = false;
  // The first-frame step has run.
  bool Initialize = false;

  void Awake() override;
  // The first-frame step: waits for a resolution row, then applies the settings once.
  void Update() override;

 private:
  void FirstFrameStep();
};

}  // namespace game
