#pragma once
// The teddy show of the amusement park.
#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class Event_TeddyShowBegin : public engine::Behaviour {
 public:
  static inline engine::Handle<Event_TeddyShowBegin> Instance;
  // Shown today.
  bool TeddyShowed = false;

  void Awake() override { engine::ClaimInstance(this, Instance); }
};

}  // namespace game
