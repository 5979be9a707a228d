/*
 * Keeps a speech bubble with a name, a line and a health bar at a speaking character. ShowUI needs
 * m_Character set first: it picks the point to follow and enables the component. FixedUpdate then
 * runs ChatVisibleTime down and chooses between bubble, shared subtitle and nothing, and Place
 * turns the world point into a canvas position. Hiding only moves the bubble to a fixed spot out
 * of the way; DestroyUI also disables the component until the next ShowUI.
 */
#include "characters/ChatHP_UI.h"

#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "packages/controller/Health.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

void ChatHP_UI::Awake() {
  if (gameObject()->activeSelf() != ActiveOnStart) gameObject()->SetActive(ActiveOnStart);
}

void ChatHP_UI::Start() {
  // The subtitle's place is read before this bubble moves it; SetSubtitle brings the line back to
  // this position.
  if (GameObject* sub = Jimaku.get()) JimakuPosition = sub->transform()->localPosition();
  FindParts();
  if (GameObject* speaker = m_Character.get()) m_Health = speaker->GetComponent<packages::controller::Health>();
}

void ChatHP_UI::FindParts() {
  // Looks up the canvas only when it is empty, inactive parents included. Place calls this method
  // again if the canvas has gone.
  if (!canvas) canvas = GetComponentInParent<engine::Canvas>(true);
  if (engine::Canvas* c = canvas.get()) canvasRectTfm = c->GetComponent<engine::RectTransform>();
  myRectTfm = GetComponent<engine::RectTransform>();
  if (!m_Slider) m_Slider = GetComponentInChildren<engine::Slider>(true);
  if (!NameText) {
    if (Transform* t = transform()->Find("Name")) NameText = t->gameObject()->GetComponent<engine::Text>();
    if (!NameText) engine::Debug::LogWarning("NameText Null");
  }
  if (!ChatText)
    if (Transform* t = transform()->Find("Fukidashi/ChatText"))
      ChatText = t->gameObject()->GetComponent<engine::Text>();
}

void ChatHP_UI::ShowUI(bool show, float offsetY, float dist, Transform* target) {
  distance = dist;
  gameObject()->SetActive(show);
  GameObject* speaker = m_Character.get();
  // The point is chosen in order: the given target, the animator's bone, a kept point that still
  // belongs to this speaker, and at last the speaker's own transform.
  if (target) {
    TargetPosition = target;
  } else if (auto* animator = speaker ? speaker->GetComponent<engine::Animator>() : nullptr) {
    TargetPosition = animator->GetBoneTransform(targetBone);
  } else if (Transform* kept = TargetPosition.get(); kept && speaker && !kept->IsChildOf(speaker->transform())) {
    // A point left by an earlier speaker would carry this line over someone else.
    TargetPosition.reset();
  }
  if (!TargetPosition && speaker) TargetPosition = speaker->transform();
  offset.y = offsetY;
  m_Health = speaker ? speaker->GetComponent<packages::controller::Health>() : nullptr;
  if (engine::Slider* slider = m_Slider.get())
    if (auto* health = m_Health.get()) slider->SetMaxValue(health->m_MaxHealth);
  SetEnabled(true);
}

// The object stays active and enabled, so FixedUpdate goes on and can bring the bubble back when
// the speaker is in sight again.
void ChatHP_UI::HideUI() { transform()->SetLocalPosition({kHiddenX, kHiddenY, 0}); }

// The bubble object itself is kept for the next line. The emptied name makes FixedUpdate stop
// early, so it must be filled again before a new line can show.
void ChatHP_UI::DestroyUI() {
  if (engine::Text* name = NameText.get()) name->text.clear();
  transform()->SetLocalPosition({kHiddenX, kHiddenY, 0});
  SetEnabled(false);
  if (JimakuON)
    if (GameObject* sub = Jimaku.get()) sub->transform()->SetLocalPosition({0, kSubtitleHiddenY, 0});
}

void ChatHP_UI::FixedUpdate() {
  GameObject* speaker = m_Character.get();
  if (!speaker) {
    DestroyUI();
    return;
  }
  Transform* target = TargetPosition.get();
  const engine::Text* name = NameText.get();
  // Comes before the countdown, so a line uses up none of its time while it has no name or no
  // point to follow.
  if (!target || !name || name->text.empty()) return;
  if (ChatVisibleTime > 0) ChatVisibleTime -= engine::Time::deltaTime();

  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  GameObject* player = sm ? sm->m_Character.get() : nullptr;
  if (!player) return;
  const float d2 = (target->position() - player->transform()->position()).sqrMagnitude();
  bool seen = true;
  // No answer about rendering leaves the speaker counted as seen, and distance alone decides.
  if (std::optional<bool> r = SpeakerRendered(speaker)) seen = *r;
  // The old state is kept because JimakuON is overwritten below; it tells whether this bubble has
  // a subtitle to take away.
  const bool hadSubtitle = JimakuON;
  if (d2 <= distance * distance && seen) {
    _isVisible = true;
    JimakuON = false;
  } else {
    // Distances are compared as squares, so 25 means within 5 units. If ChatVisibleTimeMax were
    // 10, the subtitle would go when 1 is left.
    _isVisible = false;
    // Near but out of sight: the line as a subtitle, for most of its time.
    JimakuON = d2 < 25 && ChatVisibleTime > ChatVisibleTimeMax / 10;
  }
  // The bubbles share one subtitle line: only the bubble that showed it takes it away.
  if (JimakuON || hadSubtitle) SetSubtitle(JimakuON);

  if (ChatVisibleTime <= 0) {
    DestroyUI();
    return;
  }
  if (!_isVisible) {
    HideUI();
    return;
  }
  if (engine::Slider* slider = m_Slider.get())
    if (auto* health = m_Health.get()) slider->SetValue(health->currentHealth());
  Place(target->position() + offset);
}

void ChatHP_UI::SetSubtitle(bool on) {
  GameObject* sub = Jimaku.get();
  if (!sub) return;
  if (!on) {
    sub->transform()->SetLocalPosition({0, kSubtitleHiddenY, 0});
    return;
  }
  engine::Text* text = sub->GetComponent<engine::Text>();
  if (!text) text = sub->GetComponentInChildren<engine::Text>(true);
  // The line is copied at each call, so the subtitle follows a chat text that changes while it is
  // up.
  if (text) text->text = ChatText ? ChatText->text : std::string();
  sub->transform()->SetLocalPosition(JimakuPosition);
}

void ChatHP_UI::Place(const Vector3& world) {
  engine::Camera* cam = engine::Camera::main();
  if (!canvas) FindParts();
  engine::Canvas* c = canvas.get();
  if (!cam || !c) return;
  switch (c->renderMode()) {
    case engine::RenderMode::ScreenSpaceOverlay:
    case engine::RenderMode::ScreenSpaceCamera: {
      const Vector3 s = cam->WorldToScreenPoint(world);
      // Behind the camera the projection mirrors: no bubble rather than one in the wrong place.
      if (s.z <= 0) {
        HideUI();
        return;
      }
      if (c->renderMode() == engine::RenderMode::ScreenSpaceOverlay) {
        // On an overlay canvas, screen pixels serve directly as the position; z is kept as it was.
        transform()->SetPosition({s.x, s.y, transform()->position().z});
        return;
      }
      // Here the screen point has to be converted to the canvas rectangle's own coordinates. If
      // that fails, the bubble stays where it was.
      engine::Vector2 local;
      if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRectTfm.get(), {s.x, s.y}, local))
        transform()->SetLocalPosition({local.x, local.y, 0});
      return;
    }
    case engine::RenderMode::WorldSpace:
      // Taking the camera's rotation keeps the bubble parallel to the screen, so its text can be
      // read from any side.
      transform()->SetRotation(cam->transform()->rotation());
      return;
  }
}

}  // namespace game
