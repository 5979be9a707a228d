#pragma once
// The desktop front end: a window the game draws into, fed by keyboard,
// mouse, touch and game pad, with sound out. It wraps the runner's frames;
// the game loop itself is the headless one.
#include <string>

#include "app/Runner.h"
#include "app/window/AudioOut.h"
#include "app/window/InputBridge.h"
#include "app/window/SceneRenderer.h"
#include "app/window/Screenshot.h"
#include "app/window/UiPainter.h"
#include "app/window/Window.h"

namespace app {

class WindowFrontEnd final : public FrontEnd {
 public:
  explicit WindowFrontEnd(Options options, WindowSettings settings = {});
  ~WindowFrontEnd() override;

  bool Open() override;
  bool BeginFrame() override;
  void EndFrame() override;
  bool Close() override;
  void CaptureScreen(const std::string& path) override { pendingCapture_ = path; }

  // Draws the current state again and reads it back without presenting.
  Image8 Capture();
  // Milliseconds the last frame's drawing took (scene and UI, up to the read-back or present).
  double lastDrawMs() const { return lastDrawMs_; }

  const Window& window() const { return window_; }
  const SceneRenderer& scene() const { return scene_; }
  const UiPainter& ui() const { return ui_; }
  AudioOut& audio() { return audio_; }
  InputBridge& input() { return input_; }

 private:
  void DrawFrame();
  void SyncScreenSize();
  void WritePendingCapture();

  Options options_;
  WindowSettings settings_;
  Window window_;
  SceneRenderer scene_;
  UiPainter ui_;
  InputBridge input_;
  AudioOut audio_;
  int drawWidth_ = 0, drawHeight_ = 0;
  double lastDrawMs_ = 0;
  bool open_ = false;
  std::string pendingCapture_;
};

}  // namespace app
