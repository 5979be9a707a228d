#pragma once
// The riding club: the horses the townspeople look for when they go riding.
// The club brings no horses of its own; it hands out the first one nobody rides
// and clears away the idle ones when its hours are over.
#include <vector>

#include "engine/core/Instance.h"
#include "places/TimedEventManager.h"

namespace packages::controller {
class RideableObject;
}

namespace game {

class RidingClubManager : public TimedEventManager {
 public:
  static inline engine::Handle<RidingClubManager> Instance;

  std::vector<engine::Handle<engine::GameObject>> HorseS;
  int MaxHorse = 3;
  std::vector<engine::Handle<engine::Transform>> Point_Horse;

  const char* EventName() const override { return "RidingClubManager"; }
  // Publishes itself and hands SearchHorse to the townspeople's horse action.
  void Awake() override;
  void OnDestroy() override;
  void CharacterBeginCheck() override;
  void CharacterShow();
  engine::Routine CharacterShowRoutine();
  void CharacterHide() override;
  // The first horse of the club nobody rides, or none.
  packages::controller::RideableObject* SearchHorse() const;
};

}  // namespace game
