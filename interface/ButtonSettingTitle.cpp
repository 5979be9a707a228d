// The title's web-page handlers: the store page and the bug-report form open
// in the device's browser.
#include "core/Localize.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "interface/ButtonSetting.h"
#include "interface/WebLinks.h"

namespace game {

void ButtonSetting::ButtonOpenURL(const std::string& url) {
  PlayButtonSoundEnter();
  if (url.empty()) {
    engine::Debug::LogWarning("ButtonOpenURL: no address to open");
    return;
  }
  engine::Application::OpenURL(url);
}

void ButtonSetting::ButtonReview() { ButtonOpenURL(WebLinks::Shipped().storePage); }

void ButtonSetting::ButtonOpenURLBugReport(const std::string& url) {
  const Localize* loc = Localize::Instance.get();
  const std::string language = loc ? loc->CurrentLanguage : std::string();
  ButtonOpenURL(BugReportUrl(url, WebLinks::Shipped().appId, engine::Application::version(), language));
}

}  // namespace game
