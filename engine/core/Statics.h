#pragma once
// Class statics that outlive a scene (counters, flags, lists) return to the
// value they started the run with on Engine::Reset, so every test and every
// headless run starts from the same state:
//   const bool kReset = engine::ResetWithEngine(FrameCnt, SwimModeNow, Managers);
// The first values are taken when the call runs (static initialisation).
#include <functional>

namespace engine {

// Runs `reset` on every Engine::Reset; returns true (for a static initialiser).
bool RegisterStaticReset(std::function<void()> reset);
// Runs every registered reset (Engine::Reset).
void ResetStatics();

template <class... T>
bool ResetWithEngine(T&... vars) {
  (RegisterStaticReset([&vars, first = vars] { vars = first; }), ...);
  return true;
}

}  // namespace engine
