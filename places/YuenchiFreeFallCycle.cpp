/*
 * Plays the ride's keyed heights and events. SeatRider counts bodies and starts a cycle through
 * Begin; FixedUpdate then advances the clock, fires the events it passed and places the cage. At
 * the end the cycle repeats while riders_ is above zero, otherwise the behaviour disables itself
 * until the next rider.
 */
#include "places/YuenchiFreeFallCycle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "places/YuenchiFreeFallNoribaMove.h"

namespace game {

void YuenchiFreeFallCycle::Awake() {
  rest_ = transform()->localPosition();
  rested_ = true;
  if (!running_) SetEnabled(false);
}

// Interpolates linearly between neighbouring keys: with keys (0 s, 0 m) and (4 s, 20 m), t = 1
// gives 5 m.
float YuenchiFreeFallCycle::HeightAt(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().height;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t > b.time) continue;
    const float span = b.time - a.time;
    return span > 0 ? a.height + (b.height - a.height) * ((t - a.time) / span) : b.height;
  }
  return keys.back().height;
}

void YuenchiFreeFallCycle::SeatRider(engine::GameObject* body, bool seated) {
  if (!body) return;
  // The count stops at zero, so a stray leave cannot make the next boarding go unnoticed.
  riders_ = std::max(0, riders_ + (seated ? 1 : -1));
  if (riders_ > 0 && !running_) Begin();
}

void YuenchiFreeFallCycle::Begin() {
  if (keys.size() < 2 || length() <= 0) return;
  if (!rested_) {
    rest_ = transform()->localPosition();
    rested_ = true;
  }
  running_ = true;
  time_ = 0;
  SetEnabled(true);
  // Steps take only times after their start, so events at 0 need this call with -1.
  Fire(-1, 0);
}

void YuenchiFreeFallCycle::Fire(float from, float to) {
  YuenchiFreeFallNoribaMove* noriba = m_Noriba.get();
  if (!noriba) return;
  for (const Event& e : events) {
    if (!(e.time > from && e.time <= to)) continue;
    if (e.call == Call::AttackSwitch)
      noriba->AttackSwitch(e.value);
    else
      noriba->NoribaClose(e.value);
  }
}

void YuenchiFreeFallCycle::FixedUpdate() {
  if (!running_) {
    SetEnabled(false);
    return;
  }
  const float before = time_, end = length();
  time_ = std::min(end, time_ + engine::Time::fixedDeltaTime());
  // Summed steps fall a hair short of the end; the last one reaches it.
  if (end - time_ < 1e-4f) time_ = end;
  Fire(before, time_);
  transform()->SetLocalPosition(rest_ + engine::Vector3{0, HeightAt(time_), 0});
  if (time_ < end) return;
  // A cycle ends where it began; another follows while anybody is aboard.
  if (riders_ > 0) {
    time_ = 0;
    Fire(-1, 0);
    return;
  }
  running_ = false;
  SetEnabled(false);
}

}  // namespace game
