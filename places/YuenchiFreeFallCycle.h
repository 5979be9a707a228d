#pragma once
// The free-fall tower's ride: the cage climbs and drops along keyed heights
// while the tower's events switch the platform's ramming and bars at their
// times. It runs only while somebody sits in the cage, a whole cycle at a
// time, and stands still (costing nothing) when empty.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace game {

class YuenchiFreeFallNoribaMove;

class YuenchiFreeFallCycle : public engine::Behaviour {
 public:
  struct Key {
    float time = 0;    // seconds into the cycle
    float height = 0;  // metres above the cage's resting place
  };
  enum class Call { AttackSwitch, NoribaClose };
  struct Event {
    float time = 0;
    Call call = Call::AttackSwitch;
    int value = 0;
  };

  // Times ascending, the first at 0; the last key's time is the cycle's length.
  std::vector<Key> keys;
  // Times ascending, within the cycle.
  std::vector<Event> events;
  engine::Handle<YuenchiFreeFallNoribaMove> m_Noriba;

  void Awake() override;
  void FixedUpdate() override;

  // A body took (true) or left (false) a seat of the cage.
  void SeatRider(engine::GameObject* body, bool seated);

  // The height of the cycle at `t` seconds (clamped into the cycle).
  float HeightAt(float t) const;
  float length() const { return keys.empty() ? 0.0f : keys.back().time; }
  bool Running() const { return running_; }
  float time() const { return time_; }
  int riders() const { return riders_; }

 private:
  void Begin();
  // Fires the events with times in (from, to]; `from` < 0 takes those at 0 too.
  void Fire(float from, float to);

  engine::Vector3 rest_;
  bool rested_ = false;
  bool running_ = false;
  float time_ = 0;
  int riders_ = 0;
};

}  // namespace game
