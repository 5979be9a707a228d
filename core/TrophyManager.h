#pragma once
// The town's trophy list: clearing and asking by identity (the save manager
// stores the clear flags). PENDING(CanvasTrophyBanner): the banner and the rewards.
#include <vector>

#include "engine/Engine.h"

namespace game {

struct Trophy {
  enum class ID : int { None = 0, Car230kmh = 17 };
  int tID = 0;
  bool Clear = false;
  bool Skip = false;
  bool Secret = false;
};

class TrophyManager : public engine::Behaviour {
 public:
  static inline engine::Handle<TrophyManager> Instance;

  std::vector<Trophy> trophys;
  bool ScrubCollectRunning = false;

  void Awake() override { Instance = this; }

  // Clears every uncleared trophy of that identity.
  void MissionClear(int tid);
  // The clear flag of the first trophy of that identity; false when none has it.
  bool MissionCheck(int tid) const;
};

}  // namespace game
