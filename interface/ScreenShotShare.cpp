/*
 * Runs the share as a coroutine: delete the old image, ask for a capture, wait for the file, then
 * hand it over. Sharing is true for that whole span and blocks a second start.
 */
#include "interface/ScreenShotShare.h"

#include <filesystem>

#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Statics.h"

namespace game {

namespace {
[[maybe_unused]] const bool kReset =
    engine::ResetWithEngine(ScreenShotShare::CaptureScreenshot, ScreenShotShare::ShareSheet);
}  // namespace

std::string ScreenShotShare::ShareText() { return " " + Tr("#Quillmere") + " "; }

void ScreenShotShare::StartScreenShot() {
  // A second press while one is waiting would delete the file it waits for.
  if (Sharing) return;
  StartCoroutine(Share());
}

engine::Routine ScreenShotShare::Share() {
  namespace fs = std::filesystem;
  Sharing = true;
  imgPath = engine::Application::persistentDataPath() + "/image.png";
  std::error_code ec;
  // The wait below takes the file's existence as the sign of success, so an image left from an
  // earlier share would end it at once with the old picture.
  fs::remove(imgPath, ec);
  if (CaptureScreenshot) {
    CaptureScreenshot(imgPath);
    // Gives up after 300 frames, about 5 s at 60 frames a second.
    for (int waited = 0; !fs::exists(imgPath, ec) && waited < CaptureWaitFrames; ++waited) co_await engine::NextFrame{};
  }
  if (!fs::exists(imgPath, ec)) {
    engine::Debug::LogWarning("ScreenShotShare: no screenshot at " + imgPath + (CaptureScreenshot ? "" : " (this screen cannot be captured)"));
  } else {
    tweetText = ShareText();
    tweetURL.clear();
    ++Shares;
    if (ShareSheet)
      ShareSheet(tweetText, tweetURL, imgPath);
    else
      engine::Debug::Log("ScreenShotShare: shared \"" + tweetText + "\" with " + imgPath);
  }
  // Success and failure both end here, so the controls return either way.
  Sharing = false;
  if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager")) systemManager->SousaCanvasActive(true);
}

}  // namespace game
