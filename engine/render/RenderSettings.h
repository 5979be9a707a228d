#pragma once
// Scene-wide render state: fog, sky and ambient light. Static, as the game
// sets it from anywhere; an engine reset restores the defaults.
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

class Light;
class Material;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

struct RenderSettings {
  static bool fog;
  static Color fogColor;
  static FogMode fogMode;
  static float fogDensity;        // exponential modes
  static float fogStartDistance;  // linear mode
  static float fogEndDistance;    // linear mode

  static std::shared_ptr<Material> skybox;
  static AmbientMode ambientMode;
  static Color ambientSkyColor;
  static Color ambientEquatorColor;
  static Color ambientGroundColor;
  static float ambientIntensity;
  // The flat ambient colour is the sky colour.
  static Color ambientLight() { return ambientSkyColor; }
  static void SetAmbientLight(const Color& c) { ambientSkyColor = c; }

  // The directional light the sky follows; none set means none.
  static Handle<Light> sun;

  // How much of a surface at `distance` stays unfogged, 1 (clear) .. 0.
  static float FogFactor(float distance);

  static void ResetToDefaults();
};

}  // namespace engine
