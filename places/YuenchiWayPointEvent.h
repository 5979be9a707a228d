#pragma once
// The jet coaster: its cars run their spline paths; at the end of a run they are
// stopped, held at their station pose for a while and sent off again 5 s later.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Methods.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace game {

class YuenchiWayPointEvent : public engine::Behaviour {
 public:
  static constexpr int CarMax = 6;
  static constexpr int ReadyCount = 100;
  static constexpr float PlayDelay = 5.0f;

  std::array<engine::Handle<engine::GameObject>, CarMax> JetBoat;
  std::array<engine::Vector3, CarMax> m_JetPos{};
  std::array<engine::Quaternion, CarMax> m_JetRotate{};
  bool JetBoatPositionResetMove = false;
  int JetBoatPositionReadyCnt = 0;

  static void RegisterMethods(engine::MethodTable& m) {
    m.Add("OnJetCoasterStop", &YuenchiWayPointEvent::OnJetCoasterStop);
    m.Add("JetCoasterReset", &YuenchiWayPointEvent::JetCoasterReset);
    m.Add("JetCoasterPlay", &YuenchiWayPointEvent::JetCoasterPlay);
  }

  // Remembers the cars' local poses; the first empty entry ends the list.
  void Start() override;
  void Update() override;

  void OnJetCoasterStop();
  void JetCoasterReset();
  void JetCoasterPlay();
  // Cars taken at creation.
  int CarCount() const { return cars_; }
  // Whether some car is on its way (walking onto the path or following it).
  bool Running() const;

 private:
  int cars_ = 0;
};

// Relays a path event to its coaster.
class JetCoasterReset : public engine::Behaviour {
 public:
  engine::Handle<YuenchiWayPointEvent> m_YuenchiWayPointEvent;

  static void RegisterMethods(engine::MethodTable& m) { m.Add("JReset", &JetCoasterReset::JReset); }
  void JReset(int num);
};

// The park's manager: gives the other parts of the town the coaster.
class YuenchiManager : public engine::Behaviour {
 public:
  static inline engine::Handle<YuenchiManager> Instance;
  engine::Handle<YuenchiWayPointEvent> m_YuenchiWayPointEvent;

  void Start() override;
};

// Marks the free-fall ride's cage; its seats keep the camera level.
class YuenchiFreeFallCage : public engine::Behaviour {};

}  // namespace game
