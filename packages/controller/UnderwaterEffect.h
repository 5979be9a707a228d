#pragma once
// Underwater fog for the camera it sits on: on while the followed character's
// dive is active and the camera is below the water surface, off otherwise. The
// water volume last entered sets the surface height and the fog distance.
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "packages/controller/EventHandler.h"

namespace packages::controller {

class Dive;

class UnderwaterEffect : public engine::Behaviour {
 public:
  float m_WaterSurfaceHeight = 0.0f;
  engine::Color m_WaterColor{0.0f, 0.4f, 0.7f, 0.6f};
  // The fog colour found at creation, given back when the effect ends.
  engine::Color m_DefaultColor;
  float FogEndDistance = 10.0f;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The one effect of the scene, or null; the newest one woken holds it.
  static inline engine::Handle<UnderwaterEffect> Instance;

  void SetHeight(float height) { m_WaterSurfaceHeight = height; }
  void SetFogEndDistance(float distance) { FogEndDistance = distance; }
  // On: linear fog of the water colour ending at FogEndDistance. Off: no fog,
  // the default colour back.
  virtual void EnableEffect(bool enable);
  bool effectEnabled() const { return m_WaterEffectEnabled; }

  // The character whose dive is watched (the camera's character).
  void FollowCharacter(engine::GameObject* character);
  Dive* characterDive() const;

 protected:
  bool m_WaterEffectEnabled = false;

 private:
  engine::Handle<Dive> m_CharacterDive;
  struct Tokens {
    EventHandler::Token own = 0, global = 0;
  };
  engine::detail::Fresh<Tokens> m_Tokens;
};

}  // namespace packages::controller
