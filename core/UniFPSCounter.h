#pragma once
// The frame-rate monitor on the town manager's object: counts rendered frames
// over half-second windows, publishes the rate in SystemManager::NowFPS (the
// town's distance back-off reads it) and shows it in the frame-rate text.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class UniFPSCounter : public engine::Behaviour {
 public:
  static constexpr float kWindow = 0.5f;

  int frameCount = 0;
  float elapsedTime = 0;
  double frameRate = 0;
  bool ON = true;
  engine::Handle<engine::Text> m_text;

  void Awake() override;
  // Per rendered frame in real time: counting physics steps would always give
  // the fixed step rate, whatever the frames cost, and the back-off would never act.
  void Update() override;

  // Frames over seconds, to one decimal, halves away from zero.
  static double RoundRate(int frames, float seconds);
};

}  // namespace game
