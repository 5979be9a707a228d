/*
 * Simulates particle effects by timing alone: a system keeps a clock and the clock time at which
 * its last particle dies. Enabled components sit in a shared list that a frame system walks,
 * calling Advance with scaled or unscaled time. Play, Stop, Pause and Clear fan out through
 * ForEach to the Self methods, which change the phase. Settle makes a system Stopped once it no
 * longer emits and its last particle is gone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Advances every particle system on an active object once a frame, just
// before the visibility pass.
class ParticleSystems final : public EngineSystem {
 public:
  static ParticleSystems& Get() {
    static ParticleSystems* s = [] {
      auto* p = new ParticleSystems();
      // Runs on the first Get, so the engine gains this system only once a ParticleSystem is
      // enabled.
      Engine::Get().AddSystem(p);
      return p;
    }();
    return *s;
  }
  int order() const override { return 95; }
  void PostLateUpdate() override {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    for (size_t i = 0; i < listed.size(); ++i) {
      ParticleSystem* p = listed[i];
      p->Advance(p->main.useUnscaledTime ? unscaled : scaled);
    }
  }
  std::vector<ParticleSystem*> listed;
};

}  // namespace

ParticleSystem::~ParticleSystem() {
  if (state_->listed) std::erase(ParticleSystems::Get().listed, this);
}

void ParticleSystem::OnEnable() {
  if (!state_->listed) {
    ParticleSystems::Get().listed.push_back(this);
    state_->listed = true;
  }
  if (main.playOnAwake) {
    // Clearing first puts the phase at Stopped, so PlaySelf takes its restart branch with the
    // clock at 0 instead of resuming.
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
    PlaySelf();
  }
}

void ParticleSystem::OnDisable() {
  if (state_->listed) {
    std::erase(ParticleSystems::Get().listed, this);
    state_->listed = false;
  }
}

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn fn) {
  if (!withChildren) {
    fn(this);
    return;
  }
  std::vector<ParticleSystem*> all = GetComponentsInChildren<ParticleSystem>();
  // The search result may lack this component; adding it only when absent applies fn to it exactly
  // once.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  for (ParticleSystem* p : all) fn(p);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem* p) { p->PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem* p) { p->StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem* p) { p->PauseSelf(); });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem* p) { p->ClearSelf(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (SelfAlive()) return true;
  if (!withChildren) return false;
  for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>())
    if (p != this && p->SelfAlive()) return true;
  return false;
}

bool ParticleSystem::SelfAlive() const {
  const State& s = state_.value;
  // With particlesUntil at -1 the second test fails for a clock at 0 or later, which is how "no
  // particles" is stored.
  return s.phase != Phase::Stopped && (s.emitting || s.clock < s.particlesUntil);
}

void ParticleSystem::Settle() {
  State& s = state_.value;
  if (s.phase != Phase::Stopped && !s.emitting && s.clock >= s.particlesUntil) {
    s.phase = Phase::Stopped;
    s.clock = 0.0f;
    s.particlesUntil = -1.0f;
  }
}

void ParticleSystem::PlaySelf() {
  State& s = state_.value;
  switch (s.phase) {
    case Phase::Paused: s.phase = Phase::Playing; break;
    case Phase::Stopped:
      s.phase = Phase::Playing;
      s.emitting = true;
      s.clock = 0.0f;
      s.particlesUntil = -1.0f;
      break;
    case Phase::Playing:
      if (!s.emitting) {
        // A new cycle; the particles still alive keep their time left.
        s.particlesUntil -= s.clock;
        // Must follow the subtraction: with clock 7 and particlesUntil 10, the old particles now
        // end at 3 on the restarted clock.
        s.clock = 0.0f;
        s.emitting = true;
      }
      break;
  }
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
  State& s = state_.value;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
    s.phase = Phase::Stopped;
    s.emitting = false;
    s.clock = 0.0f;
    s.particlesUntil = -1.0f;
    return;
  }
  if (s.phase == Phase::Stopped) return;
  // Particles exist only if emission got past the start delay. Stopping at clock 2 with lifetime 5
  // and no delay keeps the system alive until 7.
  if (s.emitting && produces() && s.clock >= main.startDelay)
    s.particlesUntil = std::max(s.particlesUntil, s.clock + main.startLifetime);
  s.emitting = false;
  // A paused system resumes here so that its tail can run out, since Advance ignores any phase but
  // Playing.
  s.phase = Phase::Playing;
  Settle();
}

void ParticleSystem::PauseSelf() {
  State& s = state_.value;
  if (s.phase == Phase::Playing) s.phase = Phase::Paused;
}

void ParticleSystem::ClearSelf() {
  state_->particlesUntil = -1.0f;
  Settle();
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  State& s = state_.value;
  if (s.phase == Phase::Stopped) {
    s.phase = Phase::Playing;
    s.emitting = false;
    s.clock = 0.0f;
    s.particlesUntil = -1.0f;
  }
  // Taking the maximum means a new burst never shortens the life of earlier particles; the size of
  // count has no effect on timing.
  s.particlesUntil = std::max(s.particlesUntil, s.clock + main.startLifetime);
}

void ParticleSystem::Advance(float dt) {
  State& s = state_.value;
  if (s.phase != Phase::Playing) return;
  s.clock += std::max(0.0f, dt) * main.simulationSpeed;
  if (s.emitting && !main.loop) {
    float end = main.startDelay + main.duration;
    if (s.clock >= end) {
      s.emitting = false;
      // Measured from the end of emission, not from the clock, so a long frame adds no life: end
      // 5, clock 5.3 and lifetime 5 give 10, not 10.3.
      if (produces()) s.particlesUntil = std::max(s.particlesUntil, end + main.startLifetime);
    }
  }
  Settle();
}

float ParticleSystem::time() const {
  const State& s = state_.value;
  if (s.phase == Phase::Stopped) return 0.0f;
  float t = std::max(0.0f, s.clock - main.startDelay);
  if (main.duration <= 0.0f) return 0.0f;
  // With delay 1, duration 5 and clock 12, t is 11: a looping system reports 1, a non-looping one
  // stays at 5.
  return main.loop ? std::fmod(t, main.duration) : std::min(t, main.duration);
}

}  // namespace engine
