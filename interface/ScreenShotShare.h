#pragma once
// Captures the screen into "image.png" in the data folder and hands it, with
// the game's hashtag, to the device's share sheet.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class ScreenShotShare : public engine::Behaviour {
 public:
  static inline engine::Handle<ScreenShotShare> Instance;
  // Platform services: write the screen as drawn at the end of this frame to
  // `path` (whole, then moved into place, so a file there is complete); open
  // the share sheet. Without a capture (headless) nothing is shared; without a
  // share sheet (the desktop) the share is written to the log.
  static inline std::function<void(const std::string& path)> CaptureScreenshot;
  static inline std::function<void(const std::string& text, const std::string& url, const std::string& path)>
      ShareSheet;
  // Frames to wait for the capture file before giving up, so the controls come back.
  static constexpr int CaptureWaitFrames = 300;

  std::string imgPath;
  std::string tweetText;
  std::string tweetURL;
  // A capture is being waited for; shares handed to the sheet in this scene.
  bool Sharing = false;
  int Shares = 0;

  // The text shared with the image: the hashtag with a blank either side.
  static std::string ShareText();

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void StartScreenShot();
  engine::Routine Share();

  static void RegisterMethods(engine::MethodTable& m) { m.Add("StartScreenShot", &ScreenShotShare::StartScreenShot); }
};

}  // namespace game
