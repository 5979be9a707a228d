#pragma once
// The root of a UI tree. A screen-space root canvas covers the screen: its rectangle
// is the screen size divided by the scale factor (from a CanvasScaler on the same object,
// or scaleFactor), and its Transform is placed so that world units are screen pixels.
// Screen-space-camera canvases are laid out the same way as overlays (the camera only
// matters for drawing order against the scene); world-space canvases are placed by the game.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/math/Vector.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
 public:
  Canvas() = default;
  ~Canvas() override;

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode m);
  // Higher draws in front and takes the pointer first.
  int sortingOrder = 0;
  // A nested canvas sorts on its own sortingOrder when set.
  bool overrideSorting = false;
  float planeDistance = 100.0f;

  // Canvas units to screen pixels (root screen-space canvases).
  float scaleFactor() const;
  void SetScaleFactor(float s);

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  RectTransform* rectTransform() const;

  // Lays out a root screen-space canvas for the current screen; true when anything moved.
  bool Refresh();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Enabled canvases in the order they were enabled.
  static const std::vector<Canvas*>& enabledCanvases();
  static void ForceUpdateCanvases();
  // Order in which this canvas was enabled, for a stable draw order between equal sorting orders.
  uint64_t enableOrder() const { return enableOrder_; }

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  float scaleFactor_ = 1.0f;
  detail::Fresh<uint64_t> enableOrder_ = 0;
};

}  // namespace engine
