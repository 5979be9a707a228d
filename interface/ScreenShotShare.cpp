#include "interface/ScreenShotShare.h"
#include "engine/core/Hook.h"

#include <filesystem>

#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace game {

void ScreenShotShare::StartScreenShot() { StartCoroutine(Share()); }

engine::Routine ScreenShotShare::Share() {
  namespace fs = std::filesystem;
  imgPath = engine::Application::persistentDataPath() + "/image.png";
  std::error_code ec;
  fs::remove(imgPath, ec);
  if (CaptureScreenshot) {
    CaptureScreenshot(imgPath);
    for (int waited = 0; !fs::exists(imgPath, ec) && waited < CaptureWaitFrames; ++waited) co_await engine::NextFrame{};
  }
  if (!fs::exists(imgPath, ec)) {
    engine::Debug::LogWarning("ScreenShotShare: no screenshot at " + imgPath);
  } else {
    const bool japanese = Localize::Instance && Localize::Instance->IsJapanese();
    tweetText = japanese ? " #クイルミア " : " #Quillmere ";
    tweetURL.clear();
    if (ShareSheet)
      ShareSheet(tweetText, tweetURL, imgPath);
    else
      engine::Debug::Log("ScreenShotShare: no share sheet on this platform");
  }
  if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager")) systemManager->SousaCanvasActive(true);
}

}  // namespace game
