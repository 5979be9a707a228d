#pragma once
// A health (or shield) bar that follows one character on a canvas: a slider or
// a row of heart images, kept up to date from the character's health events,
// placed over the followed point each frame and switched off when the point
// is far from the camera or behind it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/math/Vector.h"
#include "packages/controller/EventHandler.h"

namespace engine {
class Canvas;
class Graphic;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace game {

class UIController : public engine::Behaviour {
 public:
  // Beyond this straight distance from the camera the bar is not drawn.
  static constexpr float kDrawDistance = 2500;

  bool ActiveOnStart = true;
  engine::Handle<engine::Canvas> canvas;  // the nearest canvas above when unset
  engine::Handle<engine::Transform> targetTfm;  // followed; the character's own transform when unset
  engine::Handle<engine::GameObject> m_Character;
  bool m_MonitorHealth = true;  // false: the shield
  std::vector<engine::Handle<engine::Image>> m_Images;
  std::string m_HalfImageSprite;  // empty: whole images only
  std::string m_FullImageSprite;
  engine::Handle<engine::Text> PlayerNameText;
  engine::Handle<engine::RectTransform> canvasRectTfm, myRectTfm;
  engine::Vector3 offset{0, 2, 0};
  float m_MaxHealth = 0, m_Health = 0, m_MaxShield = 0, m_Shield = 0;
  engine::Handle<engine::Slider> m_Slider;
  engine::Handle<engine::GameObject> m_ChatDialog;
  engine::Handle<engine::Graphic> UIRenderer;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Follows `character` from now on (null: hides the bar).
  void AttachCharacter(engine::GameObject* character);
  // Shows `amount` of health (or shield): on the slider when there is one,
  // else as whole and half images of the row.
  void HealthAmountChange(float amount);
  void ShowUI(bool show);
  void EventHandlerClear();

 private:
  void Place(const engine::Vector3& world);
  void SetDrawn(bool on);
  void StopListeningToCharacter();

  struct Tokens {
    packages::controller::EventHandler::Token show = 0, clear = 0, camera = 0, amount = 0;
  };
  engine::detail::Fresh<Tokens> m_Tokens;
};

}  // namespace game
