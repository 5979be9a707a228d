#pragma once
// The small components of the effect templates and of scene objects.
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// The charm halo: rises from under the character's head and goes.
class EffectAnime : public engine::Behaviour {
 public:
  float spd = 2;
  float MaxY = 10;

  void StartAnime(engine::Transform* trm);
  void FixedUpdate() override;
};

// Sends a pooled effect back to the scene root before its holder goes: 10 s
// after it shows, 0.1 s after it is hidden.
class ParticleRemoverOnActiveFalse : public engine::Behaviour {
 public:
  bool CanHide = false;
  // Set while a user wants the mark kept on its holder (a sleeping dummy's ZZZ).
  bool Held = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void HideInvoke();
  static void RegisterMethods(engine::MethodTable& m);
};

// Destroys its object once its particle system has finished.
class ParticleKiller : public engine::Behaviour {
 public:
  engine::Handle<engine::ParticleSystem> ps;

  void Start() override;
  void Update() override;
};

// Starts `ParticleObj` at this volume while the player's body is inside;
// leaving stops its emission.
class ParticleParentSetStartTrigger : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> ParticleObj;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

// Destroys its object `dtime` seconds after start, when still enabled then.
class DestroyTimer : public engine::Behaviour {
 public:
  float dtime = 300;

  void Start() override;
  void DestroyInvoke();
  static void RegisterMethods(engine::MethodTable& m);
};

// Marks the steam point of a food prop.
class YugePos : public engine::Behaviour {};

}  // namespace game

namespace game {

// The drawn stand-in of an effect: its renderer shows while its particle
// system has live particles (or always, without a system).
class EffectSprite : public engine::Behaviour {
 public:
  void LateUpdate() override;
};

}  // namespace game
