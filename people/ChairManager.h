#pragma once
// Which seat a character takes in a classroom or special room. Classroom seats
// come in blocks of 20 per class in class order; a student's seat is slot
// 20 x class position + in-class index + 1. Special rooms are shared by all
// classes and indexed by in-class index.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "people/CharacterAI.h"

namespace game {

class SitObject;

class ChairManager : public engine::Behaviour {
 public:
  using Seats = std::vector<engine::Handle<SitObject>>;

  static inline engine::Handle<ChairManager> Instance;

  Seats ClassroomChair;
  Seats OngakuChair;
  Seats RikaChair;
  Seats KateikaChair;
  Seats TosyoChair;
  Seats BijutsuChair;
  Seats PCChair;
  Seats SeitokaiChair;

  void Awake() override;

  // In-class index (0..15) for a student number 1..96, the number itself otherwise.
  static int GetID(int IDnum);
  // Classroom seat slot (IDnum + 4 x class position) for 1..96, the number itself otherwise.
  static int GetIDClassroomChair(int IDnum);
  // The seat of character IDnum in `room`; null for a room without seats, for a
  // slot outside the room's array (any number that is not a student's beyond
  // the array) and for an empty slot.
  SitObject* IDCheck(int IDnum, CharacterAI::Room room);
  // A seat array by the name the town data gives it ("ClassroomChair", "PCChair" ...), or null.
  Seats* ArrayByName(const std::string& name);
  // The array `room` seats characters in, or null.
  Seats* ArrayOfRoom(CharacterAI::Room room);
};

// The club seat of the body that carries it.
class ChairSelect : public engine::Behaviour {
 public:
  engine::Handle<SitObject> ClubChair;
};

}  // namespace game
