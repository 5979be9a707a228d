/*
 * Builds the overlay windows that offer a video or a gift: two canvases of their own for the town,
 * and several panels inside the caller's canvas for the title. Most buttons send a handler name to
 * a component, either a ButtonSetting or the reward component. The others run a small listener
 * that shows or hides a panel. Those listeners hold an engine::Handle and test it on every click,
 * so one that no longer resolves is skipped. Handler names are plain strings and must match the
 * receiving component's names exactly.
 */
#include "content/AdPanels.h"

#include "content/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "interface/ButtonSetting.h"
#include "interface/CanvasAdsUnlockManager.h"
#include "interface/CanvasJoystickManager.h"
#include "interface/CanvasPlayVideoAd.h"
#include "interface/GiftBtn.h"
#include "interface/Nextdayreward.h"

namespace content {

namespace w = widgets;
using engine::Color;
using engine::GameObject;

namespace {

// A dimmed full screen with a window, its question and two buttons.
GameObject* VideoWindow(GameObject* canvas, const char* question, const char* play, const char* playHandler,
                        const char* other, const char* otherName) {
  // Each window gets a ButtonSetting on its own canvas, while the title's panels share the one
  // passed in.
  auto* buttons = canvas->AddComponent<game::ButtonSetting>();
  GameObject* dim = w::Panel(canvas, "Dim", {0.5f, 0.5f}, {1280, 720}, {0, 0}, Color{0, 0, 0, 0.55f});
  GameObject* box = w::Panel(dim, "Window", {0.5f, 0.5f}, {640, 300}, {0, 0}, Color{0.97f, 0.95f, 0.97f, 1});
  engine::Text* ask = w::Label(box, "Text", {0.5f, 0.5f}, {600, 90}, {0, 70}, question, 26);
  ask->color = Color{0.15f, 0.15f, 0.2f, 1};
  ask->alignment = engine::TextAnchor::MiddleCenter;
  // playHandler is both the button's object name and the handler it calls, so changing the string
  // changes both.
  w::Button(box, playHandler, {0.5f, 0.5f}, {260, 64}, {-145, -70}, play)->onClick.AddCall(buttons, playHandler);
  engine::Button* second = w::Button(box, otherName, {0.5f, 0.5f}, {260, 64}, {145, -70}, other);
  // The name picks the behaviour: the title button goes through ButtonSetting, while any other
  // name, such as "ButtonCloseUnlock", is only an object name and its click hides the canvas.
  // Wrapping it in std::string compares the characters, not the pointers.
  if (std::string(otherName) == "ButtonBackToTitleOnCanvasPlayAds") {
    second->onClick.AddCall(buttons, otherName);
  } else {
    // The listener outlives this call, so it keeps a handle instead of the raw canvas pointer.
    engine::Handle<GameObject> self(canvas);
    second->onClick.AddListener([self] {
      if (GameObject* c = self.get()) c->SetActive(false);
    });
  }
  return canvas;
}

}  // namespace

void BuildTownAdPanels() {
  GameObject* unlock = VideoWindow(w::Canvas("CanvasAdsUnlock", 40), "Watch a video to unlock this character",
                                   "Watch video", "ButtonPlayMovieAndUnLock", "Close", "ButtonCloseUnlock");
  auto* panel = unlock->AddComponent<game::CanvasAdsUnlockManager>();
  // Set by hand before the canvas is hidden. Building the town panels again would point it at the
  // newer panel.
  game::CanvasAdsUnlockManager::TownInstance = panel;
  unlock->SetActive(false);

  // The revival offer after the played body dies; hidden until then.
  GameObject* revive = VideoWindow(w::Canvas("CanvasPlayVideoAd", 40), "Watch a video to get back on your feet",
                                   "Watch video", "ButtonPlayMovieAndRespawn", "Title",
                                   "ButtonBackToTitleOnCanvasPlayAds");
  // Unlike the unlock canvas, this one is not deactivated here.
  revive->AddComponent<game::CanvasPlayVideoAd>();
}

void BuildTitleAdPanels(GameObject* canvas, game::ButtonSetting* buttons) {
  const engine::Vector2 middle{0.5f, 0.5f};

  // What the video is for is set by the button that opens the panel.
  GameObject* video = w::Panel(canvas, "CanvasPlayVideoAd", middle, {1280, 720}, {0, 0}, Color{0, 0, 0, 0.55f});
  GameObject* box = w::Panel(video, "Window", middle, {640, 300}, {0, 0}, Color{0.97f, 0.95f, 0.97f, 1});
  engine::Text* ask = w::Label(box, "Text", middle, {600, 90}, {0, 70}, "Watch a video and start", 26);
  ask->color = Color{0.15f, 0.15f, 0.2f, 1};
  ask->alignment = engine::TextAnchor::MiddleCenter;
  // The object name and the handler name differ by an underscore, so one cannot stand in for the
  // other.
  w::Button(box, "ButtonPlayAdsWindowOnStart", middle, {260, 64}, {-145, -70}, "Start")
      ->onClick.AddCall(buttons, "Button_PlayAdsWindowOnStart");
  engine::Handle<GameObject> videoPanel(video);
  w::Button(box, "ButtonCloseVideoAd", middle, {260, 64}, {145, -70}, "Close")->onClick.AddListener([videoPanel] {
    if (GameObject* p = videoPanel.get()) p->SetActive(false);
  });
  video->AddComponent<game::CanvasPlayVideoAd>();

  // The first start's choice of look control, over the video panel.
  GameObject* chooser = w::Panel(canvas, "CanvasJoystick", middle, {1280, 720}, {0, 0}, Color{0, 0, 0, 0.7f});
  w::Label(chooser, "Text", middle, {800, 60}, {0, 120}, "How do you want to look around?", 28)->alignment =
      engine::TextAnchor::MiddleCenter;
  w::Button(chooser, "ButtonJoystickSlide", middle, {300, 80}, {-170, -20}, "Slide")
      ->onClick.AddCall(buttons, "CanvasJoystickSlide");
  w::Button(chooser, "ButtonJoystickJoy", middle, {300, 80}, {170, -20}, "Joystick")
      ->onClick.AddCall(buttons, "CanvasJoystickJoy");
  chooser->AddComponent<game::CanvasJoystickManager>();

  // The gift: its panel opens by itself at the first launch and from the gift
  // button, at the side, clear of the title's own buttons.
  GameObject* giftPanel = w::Panel(canvas, "GiftPanel", {0, 0}, {420, 250}, {230, 220}, Color{0.97f, 0.95f, 0.97f, 1});
  GameObject* giftBox = giftPanel;
  engine::Text* giftText =
      w::Label(giftBox, "Text", middle, {400, 110}, {0, 55}, "Come back tomorrow for a gift of new clothes", 22);
  giftText->color = Color{0.15f, 0.15f, 0.2f, 1};
  giftText->alignment = engine::TextAnchor::MiddleCenter;
  engine::Button* claim = w::Button(giftBox, "GetRewardButton", middle, {190, 60}, {-100, -70}, "Get the gift");
  // One handle serves two listeners: Close hides the panel and the gift button below shows it
  // again.
  engine::Handle<GameObject> giftHold(giftPanel);
  w::Button(giftBox, "ButtonCloseGift", middle, {190, 60}, {100, -70}, "Close")->onClick.AddListener([giftHold] {
    if (GameObject* p = giftHold.get()) p->SetActive(false);
  });
  giftPanel->SetActive(false);

  engine::Button* gift = w::Button(canvas, "GiftButton", {0, 1}, {180, 60}, {110, -50}, "Gift");
  gift->onClick.AddListener([giftHold] {
    if (GameObject* p = giftHold.get()) p->SetActive(true);
  });
  // GiftBtn sits on the gift button, not on the panel, because the panel has just been deactivated
  // and the button stays active.
  auto* giftBtn = gift->gameObject()->AddComponent<game::GiftBtn>();
  giftBtn->GiftPanel = giftPanel;
  // The claim button carries its own reward component and calls that directly, bypassing
  // `buttons`. The reward also needs the gift button's object, so that button has to be made
  // first.
  auto* reward = claim->gameObject()->AddComponent<game::Nextdayreward>();
  reward->giftBtn = gift->gameObject();
  claim->onClick.AddCall(reward, "GetRewardBtn");
}

}  // namespace content
