/*
 * Runs scene transitions as a state machine inside one engine system, created the first time any
 * FadeLoader function needs it. With a positive duration, Load only records the request; the
 * per-frame update raises alpha to 1, asks for the scene and waits. The scene-loaded listener then
 * starts the fade-in, and the update lowers alpha to 0 and goes idle.
 */
#include "packages/fade/FadeLoader.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Systems.h"
#include "engine/core/Time.h"

namespace packages::fade {
namespace {

struct FadeState : engine::EngineSystem {
  FadeLoader::Phase phase = FadeLoader::Phase::Idle;
  double alpha = 0;
  double seconds = 0;
  engine::Color color = engine::Color::black();
  std::string scene;
  // Frame in which the current fade was requested or its scene loaded. Both directions share it,
  // and the update skips that frame.
  uint64_t requestFrame = 0;
  bool listening = false;

  int order() const override { return 410; }

  void Listen() {
    if (listening) return;
    listening = true;
    engine::SceneManager::AddSceneLoadedListener([this](const std::string&) {
      // Scenes loaded in any other phase, such as by an immediate load, do not start a fade-in.
      if (phase == FadeLoader::Phase::Loading) {
        phase = FadeLoader::Phase::FadingIn;
        // The fade-in counts from the frame after the load.
        requestFrame = engine::Time::frameCount();
      }
    });
  }

  void PreLateUpdate() override {
    if (phase == FadeLoader::Phase::Idle || phase == FadeLoader::Phase::Loading) return;
    // The frame of a request (or of the load) does not count toward the fade.
    if (engine::Time::frameCount() == requestFrame) return;
    // The share of the fade this frame covers: 0.1 s of a 0.5 s fade is 0.2, so five such frames
    // complete it. The 1.0 avoids a division by zero and finishes at once.
    const double step = seconds > 0 ? engine::Time::unscaledDeltaTime() / seconds : 1.0;
    if (phase == FadeLoader::Phase::FadingOut) {
      alpha += step;
      // The margin absorbs rounding: ten steps of 0.1 add up to slightly less than 1 and would
      // otherwise cost an extra frame.
      if (alpha >= 1.0 - 1e-6) {
        alpha = 1.0;
        // Set before the load call, so the listener recognises the load as its own even if the
        // scene arrives within that call.
        phase = FadeLoader::Phase::Loading;
        engine::SceneManager::LoadScene(scene);
      }
    } else {
      alpha -= step;
      if (alpha <= 1e-6) {
        alpha = 0.0;
        phase = FadeLoader::Phase::Idle;
      }
    }
  }

  void OnReset() override {
    phase = FadeLoader::Phase::Idle;
    alpha = 0;
    scene.clear();
  }
};

FadeState& State() {
  // Built once and handed to the engine; the listener is registered before anyone can use the
  // state.
  static FadeState* s = [] {
    auto* st = new FadeState();
    engine::Engine::Get().AddSystem(st);
    st->Listen();
    return st;
  }();
  return *s;
}

}  // namespace

bool FadeLoader::Load(const std::string& scene, float seconds, const engine::Color& color) {
  FadeState& s = State();
  // Both refusals come before any field is written, so a rejected request leaves a running
  // transition's scene, colour and timing as they were.
  if (!engine::SceneManager::HasScene(scene)) {
    engine::Debug::LogError("FadeLoader: scene '" + scene + "' is not registered; staying here.");
    return false;
  }
  if (s.phase == Phase::FadingOut || s.phase == Phase::Loading) {
    engine::Debug::LogWarning("FadeLoader: already fading to '" + s.scene + "'; '" + scene + "' ignored.");
    return false;
  }
  s.scene = scene;
  s.color = color;
  if (seconds <= 0) {
    // Also cuts short a fade-in still running. Being idle keeps the listener from starting a new
    // one when this scene arrives.
    s.phase = Phase::Idle;
    s.alpha = 0;
    engine::SceneManager::LoadScene(scene);
    return true;
  }
  s.seconds = seconds;
  // Alpha is deliberately not reset: a one-second request made at alpha 0.4 during a fade-in
  // covers the screen after 0.6 s.
  s.phase = Phase::FadingOut;
  s.requestFrame = engine::Time::frameCount();
  return true;
}

FadeLoader::Phase FadeLoader::phase() { return State().phase; }

bool FadeLoader::isFading() { return State().phase != Phase::Idle; }

float FadeLoader::alpha() { return static_cast<float>(State().alpha); }

engine::Color FadeLoader::color() {
  FadeState& s = State();
  engine::Color c = s.color;
  // Replaces whatever alpha the caller's colour had, so coverage depends on the transition alone.
  c.a = static_cast<float>(s.alpha);
  return c;
}

std::string FadeLoader::sceneName() { return State().scene; }

}  // namespace packages::fade
