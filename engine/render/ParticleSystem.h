#pragma once
// A particle effect, simulated headless by its timing only: it emits from
// Play (after the start delay) until Stop or, when not looping, until the end
// of its duration; the particles of the last emission live for the start
// lifetime, and IsAlive stays true until they are gone. Time advances after
// LateUpdate in scaled time (unscaled when the main module says so), only
// while the object is active. With playOnAwake it restarts each time it is
// enabled; set fields inside a DeferredAwakeScope (or call Stop) when building
// one from code.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/math/Color.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };

class ParticleSystem : public Component {
 public:
  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    bool prewarm = false;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    float startRotation = 0.0f;  // degrees
    Color startColor = Color::white();
    float gravityModifier = 0.0f;
    float simulationSpeed = 1.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int maxParticles = 1000;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;
    float rateOverDistance = 0.0f;
  };

  ParticleSystem() = default;
  ~ParticleSystem() override;

  void OnEnable() override;
  void OnDisable() override;

  MainModule main;
  EmissionModule emission;

  // `withChildren` also applies to the particle systems of active descendants.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits `count` particles now.
  void Emit(int count);
  // Has live particles, or will emit more.
  bool IsAlive(bool withChildren = true) const;

  // Playing covers the tail after emission ends, until the last particle dies.
  bool isPlaying() const { return state_.value.phase == Phase::Playing; }
  bool isPaused() const { return state_.value.phase == Phase::Paused; }
  bool isStopped() const { return state_.value.phase == Phase::Stopped; }
  bool isEmitting() const { return isPlaying() && state_.value.emitting; }
  // Seconds into the current cycle.
  float time() const;

  // Moves the simulation on by `dt` seconds (the frame does this).
  void Advance(float dt);

 private:
  enum class Phase { Stopped, Playing, Paused };
  struct State {
    Phase phase = Phase::Stopped;
    bool emitting = false;
    float clock = 0.0f;             // seconds since Play
    float particlesUntil = -1.0f;   // clock time the last particle dies
    bool listed = false;
  };
  bool produces() const { return emission.enabled && emission.rateOverTime > 0.0f; }
  bool SelfAlive() const;
  void Settle();
  void PlaySelf();
  void StopSelf(ParticleSystemStopBehavior behavior);
  void PauseSelf();
  void ClearSelf();
  template <class Fn>
  void ForEach(bool withChildren, Fn fn);

  detail::Fresh<State> state_;
};

}  // namespace engine
