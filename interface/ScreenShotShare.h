#pragma once
// Captures the screen and hands it to the device's share sheet.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class ScreenShotShare : public engine::Behaviour {
 public:
  static inline engine::Handle<ScreenShotShare> Instance;
  // Platform services: write the screen to a file; open the share sheet.
  static inline std::function<void(const std::string& path)> CaptureScreenshot;
  static inline std::function<void(const std::string& text, const std::string& url, const std::string& path)>
      ShareSheet;
  // Frames to wait for the capture file before giving up.
  static constexpr int CaptureWaitFrames = 300;

  std::string imgPath;
  std::string tweetText;
  std::string tweetURL;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void StartScreenShot();
  engine::Routine Share();

  static void RegisterMethods(engine::MethodTable& m) { m.Add("StartScreenShot", &ScreenShotShare::StartScreenShot); }
};

}  // namespace game
