#pragma once
// A car's lamps and siren, and its body type.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

class VehicleTireEffects : public engine::Behaviour {
 public:
  enum class SeatType : int { Compact = 0, Sports = 1, Keitora = 2, Miniban = 3, Sedan = 4 };

  SeatType seatType = SeatType::Compact;
  std::vector<engine::Handle<engine::GameObject>> SirenLamp;
  engine::Handle<engine::AudioSource> SirenSound;
  bool Siren = false;

  void SireONOFF();
  void SirenOFF();
};

}  // namespace game
