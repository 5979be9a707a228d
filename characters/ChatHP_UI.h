#pragma once
// One of the town's ten shared speech bubbles: the speaker's name, a health
// bar, the line itself and, for a speaker near but out of sight, a subtitle at
// a fixed place on the screen. The town manager fills a free bubble and shows
// it (SystemManager::ChatNewText); the bubble then follows its speaker every
// physics step until its time runs out, and frees itself by emptying its name.
#include <functional>
#include <optional>

#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Component.h"
#include "engine/core/Hook.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class Canvas;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace packages::controller {
class Health;
}

namespace game {

class ChatHP_UI : public engine::Behaviour {
 public:
  // Whether the speaker's visibility state says its body is seen; the town
  // connects it. No value for a body without one counts as seen.
  static inline engine::Hook<std::optional<bool>(engine::GameObject*)> SpeakerRendered{"ChatHP_UI.SpeakerRendered"};

  static constexpr float kHiddenX = -6000, kHiddenY = -2000;
  static constexpr float kSubtitleHiddenY = -500;

  bool ActiveOnStart = true;
  engine::Handle<engine::Canvas> canvas;  // the bubbles' canvas; its parent's when unset
  engine::HumanBodyBones targetBone = engine::HumanBodyBones::Head;
  engine::Handle<engine::GameObject> m_Character;
  bool m_MonitorHealth = true;
  engine::Handle<engine::Text> NameText;
  engine::Handle<engine::Text> ChatText;
  engine::Handle<engine::GameObject> Jimaku;
  engine::Vector3 JimakuPosition;
  engine::Handle<engine::RectTransform> canvasRectTfm, myRectTfm;
  engine::Vector3 offset{0, 0.22f, 0};
  float distance = 0;
  engine::Handle<packages::controller::Health> m_Health;
  engine::Handle<engine::Slider> m_Slider;
  engine::Handle<engine::GameObject> m_ChatDialog, m_All_UI;
  bool _isVisible = false;
  bool JimakuON = false;
  engine::Handle<engine::Transform> TargetPosition;
  float ChatVisibleTimeMax = 15;
  float ChatVisibleTime = 0;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  // Shows the bubble over its speaker (m_Character, the texts and the time are
  // set by the caller): raised by offsetY, seen within `distance`, following
  // `target` or else the speaker's head bone or else the speaker itself.
  void ShowUI(bool show, float offsetY, float distance, engine::Transform* target);
  // Off the screen, keeping the speaker (out of sight for now).
  void HideUI();
  // Off the screen and free for the next speaker.
  void DestroyUI();

 private:
  void FindParts();
  // Puts the bubble over a world point as the canvas's mode wants it.
  void Place(const engine::Vector3& world);
  void SetSubtitle(bool on);
};

}  // namespace game
