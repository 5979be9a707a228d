/*
 * Holds the scene-wide fog, sky and ambient values as static state and turns the fog settings into
 * a visibility factor. FogFactor reads the current mode at each call, and ResetToDefaults puts the
 * starting values back.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Visibility.h"

namespace engine {

// These starting values are repeated in ResetToDefaults; change both together, or a reset will
// give a different state from a fresh start.
bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1.0f};
FogMode RenderSettings::fogMode = FogMode::ExponentialSquared;
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0.0f;
float RenderSettings::fogEndDistance = 300.0f;
std::shared_ptr<Material> RenderSettings::skybox;
AmbientMode RenderSettings::ambientMode = AmbientMode::Skybox;
Color RenderSettings::ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
Color RenderSettings::ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
Color RenderSettings::ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
float RenderSettings::ambientIntensity = 1.0f;
Handle<Light> RenderSettings::sun;

namespace {
// The visibility system's reset restores these; make sure it exists as soon
// as anything touches render settings.
const bool kResetHooked = (Visibility::Get(), true);
}  // namespace

float RenderSettings::FogFactor(float distance) {
  if (!fog) return 1.0f;
  distance = std::max(0.0f, distance);
  switch (fogMode) {
    case FogMode::Linear: {
      float span = fogEndDistance - fogStartDistance;
      // An empty or reversed range becomes a hard edge at the end distance, which also avoids
      // dividing by zero.
      if (span <= 0.0f) return distance < fogEndDistance ? 1.0f : 0.0f;
      // With start 0 and end 300, a distance of 75 gives 225 / 300 = 0.75.
      return Mathf::Clamp01((fogEndDistance - distance) / span);
    }
    case FogMode::Exponential: return Mathf::Clamp01(std::exp(-fogDensity * distance));
    case FogMode::ExponentialSquared: {
      float d = fogDensity * distance;
      // Density 0.01 at distance 100 makes d 1, so about 0.37 stays unfogged.
      return Mathf::Clamp01(std::exp(-d * d));
    }
  }
  return 1.0f;
}

void RenderSettings::ResetToDefaults() {
  fog = false;
  fogColor = Color{0.5f, 0.5f, 0.5f, 1.0f};
  fogMode = FogMode::ExponentialSquared;
  fogDensity = 0.01f;
  fogStartDistance = 0.0f;
  fogEndDistance = 300.0f;
  skybox.reset();
  ambientMode = AmbientMode::Skybox;
  ambientSkyColor = Color{0.212f, 0.227f, 0.259f, 1.0f};
  ambientEquatorColor = Color{0.114f, 0.125f, 0.133f, 1.0f};
  ambientGroundColor = Color{0.047f, 0.043f, 0.035f, 1.0f};
  ambientIntensity = 1.0f;
  sun.reset();
}

}  // namespace engine
