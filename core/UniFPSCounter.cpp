/*
 * Counts updates and sums unscaled time until a window has passed, then publishes the rate,
 * restarts both counters and refreshes the text. A missing or switched-off text does not stop the
 * publishing.
 */
#include "core/UniFPSCounter.h"

#include <cmath>

#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {

void UniFPSCounter::Awake() {
  // The monitor keeps its object (the town manager's) across scene changes.
  if (!gameObject()->isTemplate()) engine::DontDestroyOnLoad(gameObject());
}

double UniFPSCounter::RoundRate(int frames, float seconds) {
  if (seconds <= 0) return 0;
  double rate = static_cast<double>(frames) / static_cast<double>(seconds);
  return std::round(rate * 10.0) / 10.0;  // std::round takes halves away from zero
}

void UniFPSCounter::Update() {
  ++frameCount;
  elapsedTime += engine::Time::unscaledDeltaTime();
  // The window ends on the first frame past it, so the real time is divided: 31 frames in 0.51 s
  // give 60.8.
  if (elapsedTime <= kWindow) return;
  frameRate = RoundRate(frameCount, elapsedTime);
  frameCount = 0;
  elapsedTime = 0;
  SystemManager::NowFPS = frameRate;
  engine::Text* text = m_text.get();
  if (!text) return;
  if (!ON) {
    text->SetEnabled(false);
    return;
  }
  if (!text->enabled()) text->SetEnabled(true);
  // The cast drops the decimal, so 59.9 shows as 59.
  text->text = " " + std::to_string(static_cast<long long>(frameRate));
}

}  // namespace game
