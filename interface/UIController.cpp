/*
 * Keeps a health or shield bar tied to one character. Start finds the canvas and widgets and
 * registers for events; AttachCharacter, called directly or by the camera's event, takes over the
 * character's values and listens for changes, which HealthAmountChange draws. Separately, Update
 * places the bar each frame and decides whether it is drawn. The event callbacks capture this
 * object, so their tokens must be released before it goes away.
 */
#include "interface/UIController.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/Health.h"

namespace game {

using engine::GameObject;
using engine::Vector3;
using packages::controller::EventHandler;

void UIController::Awake() {
  if (gameObject()->activeSelf() != ActiveOnStart) gameObject()->SetActive(ActiveOnStart);
}

void UIController::Start() {
  if (!canvas) canvas = GetComponentInParent<engine::Canvas>(true);
  if (engine::Canvas* c = canvas.get()) canvasRectTfm = c->GetComponent<engine::RectTransform>();
  myRectTfm = GetComponent<engine::RectTransform>();
  if (!m_Slider) m_Slider = GetComponentInChildren<engine::Slider>(true);
  if (!UIRenderer) UIRenderer = GetComponent<engine::Graphic>();
  // The tokens are the only means of removing these callbacks again, so each registration has to
  // be kept.
  m_Tokens->show = EventHandler::RegisterEvent<bool>(nullptr, "OnShowUI", [this](bool show) { ShowUI(show); });
  m_Tokens->clear = EventHandler::RegisterEvent(nullptr, "OnEventHandlerClear", [this] { EventHandlerClear(); });
  // A bar with a preset character never listens to the camera, so a later camera change does not
  // move it to someone else.
  if (!m_Character) {
    m_Tokens->camera = EventHandler::RegisterEvent<GameObject*>(
        nullptr, "OnCameraAttachCharacter", [this](GameObject* c) { AttachCharacter(c); });
    // A camera that took its character before this start counts as attached.
    if (engine::Camera* cam = engine::Camera::main())
      if (auto* follow = cam->GetComponent<packages::controller::CameraController>(); follow && follow->character())
        AttachCharacter(follow->character());
  } else {
    AttachCharacter(m_Character.get());
  }
}

// Callbacks are released on destruction, not on disabling, so a hidden bar still receives the
// event that shows it again.
void UIController::OnDestroy() {
  EventHandlerClear();
  StopListeningToCharacter();
}

void UIController::ShowUI(bool show) { gameObject()->SetActive(show); }

void UIController::EventHandlerClear() {
  EventHandler::UnregisterEvent(m_Tokens->show);
  EventHandler::UnregisterEvent(m_Tokens->clear);
  EventHandler::UnregisterEvent(m_Tokens->camera);
  // Zeroed so that a second pass, such as OnDestroy after the clear event, does not hand in old
  // tokens again.
  m_Tokens->show = m_Tokens->clear = m_Tokens->camera = 0;
}

void UIController::StopListeningToCharacter() {
  EventHandler::UnregisterEvent(m_Tokens->amount);
  m_Tokens->amount = 0;
}

void UIController::AttachCharacter(GameObject* character) {
  // A bar that starts hidden and has no character ignores the camera's choice and stays hidden.
  if (!m_Character && !ActiveOnStart) return;
  // Must come before the new registration overwrites the token; otherwise the previous character
  // would go on changing this bar.
  StopListeningToCharacter();
  m_Character = character;
  if (!character) {
    SetDrawn(false);
    gameObject()->SetActive(false);
    return;
  }
  // A preset point inside the character, such as a child transform, is kept. One that belongs to
  // another character is replaced, or the bar would follow the wrong body.
  if (!targetTfm || !targetTfm->IsChildOf(character->transform())) targetTfm = character->transform();
  auto* health = character->GetComponent<packages::controller::Health>();
  if (health) {
    m_MaxHealth = health->m_MaxHealth;
    m_Health = health->currentHealth();
    m_MaxShield = health->m_MaxShield;
    m_Shield = health->currentShield();
  } else {
    // A character without health shows an empty bar rather than the last one's.
    m_MaxHealth = m_Health = m_MaxShield = m_Shield = 0;
  }
  m_Tokens->amount = EventHandler::RegisterEvent<float>(
      character, m_MonitorHealth ? "OnHealthAmountChange" : "OnHealthShieldAmountChange",
      [this](float amount) { HealthAmountChange(amount); });
  // The maximum goes first: a slider still limited to the last character's range could cut off a
  // larger amount.
  if (engine::Slider* slider = m_Slider.get()) slider->SetMaxValue(m_MonitorHealth ? m_MaxHealth : m_MaxShield);
  // Events report changes only, so the starting amount is drawn by hand.
  HealthAmountChange(m_MonitorHealth ? m_Health : m_Shield);
  gameObject()->SetActive(true);
}

void UIController::HealthAmountChange(float amount) {
  (m_MonitorHealth ? m_Health : m_Shield) = amount;
  if (engine::Slider* slider = m_Slider.get()) {
    slider->SetValue(amount);
    return;
  }
  if (m_Images.empty()) return;
  const float max = m_MonitorHealth ? m_MaxHealth : m_MaxShield;
  const bool halves = !m_HalfImageSprite.empty();
  const float n = static_cast<float>(m_Images.size());
  // With a maximum of 100, an amount of 48 and 5 images this is 2.4: half images round it to 2.5,
  // whole images cut it to 2. A maximum of 0 gives 0 instead of a division by zero.
  float shown = max > 0 ? amount / max * n : 0;
  shown = halves ? std::round(shown * 2) / 2 : std::floor(shown);
  // Still alive: at least a sliver shows.
  if (amount > 0 && shown <= 0) shown = halves ? 0.5f : 1;
  for (size_t i = 0; i < m_Images.size(); ++i) {
    engine::Image* img = m_Images[i].get();
    if (!img) continue;
    // What remains for this image: 2.5 shown gives 2.5, 1.5, 0.5, -0.5 and -1.5, which is two
    // full, one half and two off.
    const float left = shown - static_cast<float>(i);
    if (left >= 1) {
      img->sprite = m_FullImageSprite;
      img->SetEnabled(true);
    } else if (left >= 0.5f && halves) {
      img->sprite = m_HalfImageSprite;
      img->SetEnabled(true);
    } else {
      img->SetEnabled(false);
    }
  }
}

// Only the drawing is switched, not the object, so Update keeps running and can bring the bar
// back.
void UIController::SetDrawn(bool on) {
  if (engine::Graphic* g = UIRenderer.get()) g->SetEnabled(on);
  // The slider or hearts below go with it, not left at their last place.
  if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = on ? 1.0f : 0.0f;
}

void UIController::Update() {
  engine::Transform* target = targetTfm.get();
  if (!target) return;
  Place(target->position() + offset);
}

void UIController::Place(const Vector3& world) {
  engine::Camera* cam = engine::Camera::main();
  engine::Canvas* c = canvas.get();
  if (!cam || !c) return;
  // The distance is the followed point's: on a screen-space canvas the bar's
  // own position is in pixels and says nothing about how far the body is.
  const Vector3 camPos = cam->transform()->position();
  // Tested before any projection and in every canvas mode.
  if ((world - camPos).magnitude() > kDrawDistance) {
    SetDrawn(false);
    return;
  }
  switch (c->renderMode()) {
    case engine::RenderMode::ScreenSpaceOverlay:
    case engine::RenderMode::ScreenSpaceCamera: {
      const Vector3 s = cam->WorldToScreenPoint(world);
      // Behind the camera the projection mirrors: no bar rather than one in the wrong place.
      if (s.z <= 0) {
        SetDrawn(false);
        return;
      }
      SetDrawn(true);
      if (c->renderMode() == engine::RenderMode::ScreenSpaceOverlay) {
        // Overlay canvases are laid out in screen pixels, so x and y are used directly and the bar
        // keeps its own depth.
        transform()->SetPosition({s.x, s.y, transform()->position().z});
        return;
      }
      engine::Vector2 local;
      // Here pixels must first become canvas coordinates; if the conversion fails, the bar stays
      // where it was.
      if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRectTfm.get(), {s.x, s.y}, local))
        transform()->SetLocalPosition({local.x, local.y, 0});
      return;
    }
    case engine::RenderMode::WorldSpace:
      SetDrawn(true);
      // Taking the camera's rotation keeps the bar parallel to the screen. Its position is not set
      // in this mode; the followed point only serves the distance test.
      transform()->SetRotation(cam->transform()->rotation());
      return;
  }
}

}  // namespace game
