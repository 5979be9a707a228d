/*
 * Builds the light part of the dump: the sun's colour, scaled so that 0.5 becomes 128, or null
 * without a sun light, plus fog and lit lamps.
 */
#include "app/SkyCommands.h"

#include <cmath>

#include "core/SystemManager.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace app {

nlohmann::json SkyDump(const game::SystemManager& sm) {
  nlohmann::json sun = nullptr;
  if (const engine::Light* light = sm.m_light.get()) {
    auto c = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    sun = {c(light->color.r), c(light->color.g), c(light->color.b)};
  }
  return {{"sun", sun}, {"fog", engine::RenderSettings::fog}, {"lamps_on", sm.LampsOnCount()}};
}

}  // namespace app
