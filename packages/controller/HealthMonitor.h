#pragma once
// HUD display of one body's health and shield, through sliders (value against
// the maximum) or filled images (the share of the maximum), whichever are set.
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "packages/controller/EventHandler.h"

namespace engine {
class Slider;
class Image;
}  // namespace engine

namespace packages::controller {

class Health;

class HealthMonitor : public engine::Behaviour {
 public:
  engine::Handle<engine::Slider> m_HealthSlider;
  engine::Handle<engine::Image> m_HealthImage;
  engine::Handle<engine::Slider> m_ShieldSlider;
  engine::Handle<engine::Image> m_ShieldImage;

  void OnDestroy() override;

  // Shows this body from now on (null: nothing); the previous one is let go.
  void Attach(engine::GameObject* character);
  engine::GameObject* character() const { return m_Character.get(); }

  // Shows the body's values now.
  void Refresh();

 private:
  void Detach();
  void ShowHealth(float value);
  void ShowShield(float value);
  Health* health() const;

  engine::Handle<engine::GameObject> m_Character;
  struct Tokens {
    EventHandler::Token health = 0, shield = 0, respawn = 0;
  };
  engine::detail::Fresh<Tokens> m_Tokens;
};

}  // namespace packages::controller
