/*
 * Reads the clock values held by the Engine singleton; the two setters filter their input before
 * they write it back.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() { return Engine::Get().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Get().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Get().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float dt) {
  // A zero or negative step is ignored and the old one stays.
  if (dt > 0) Engine::Get().fixedDeltaTime = dt;
}
float Time::timeScale() { return Engine::Get().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Get().timeScale = scale < 0 ? 0 : scale; }
// From 131072 seconds on a float can only move in steps of 1/64 s; timeAsDouble avoids this cast.
float Time::time() { return static_cast<float>(Engine::Get().time); }
double Time::timeAsDouble() { return Engine::Get().time; }
float Time::unscaledTime() { return static_cast<float>(Engine::Get().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Get().realtime); }
float Time::fixedTime() { return static_cast<float>(Engine::Get().fixedTime); }
uint64_t Time::frameCount() { return Engine::Get().frameCount; }
float Time::maximumDeltaTime() { return Engine::Get().maximumDeltaTime; }
bool Time::inFixedTimeStep() { return Engine::Get().inFixedStep; }

}  // namespace engine
