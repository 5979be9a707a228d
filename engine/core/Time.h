#pragma once
#include <cstdint>

namespace engine {

// Frame time. Inside FixedUpdate and physics callbacks deltaTime() is the fixed step.
struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float dt);
  static float timeScale();
  static void SetTimeScale(float scale);
  static float time();  // scaled seconds since start
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedTime();
  static uint64_t frameCount();
  static float maximumDeltaTime();
  static bool inFixedTimeStep();
};

}  // namespace engine
