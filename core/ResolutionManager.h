#pragma once
// The resolution button row of a settings screen: four target widths, the
// current one highlighted.
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
}

namespace game {

class ResolutionManager : public engine::Behaviour {
 public:
  static inline engine::Handle<ResolutionManager> Instance;
  static inline const engine::Color Highlight{1, 0.8f, 0.8f, 1};

  engine::Handle<engine::Button> bLow, bMiddle, bHigh, bVhigh;
  // The native resolution, copied from SettingManager.
  engine::Resolution cResolution;

  void Awake() override;
  void Start() override;

  // Applies a target width (800, 1024, 1280 or 1920): quality, highlight,
  // screen size, texture size limit, and stores the quality.
  void SetResolution(float reso);
  void HideButtonHigh();
  static void RegisterMethods(engine::MethodTable& m);

 private:
  engine::Button* ButtonOf(int quality) const;
  void Paint(engine::Button* b, const engine::Color& c);
  void AllWhite();
};

}  // namespace game
