#pragma once
// The town's save manager and keeper of the game options. So far the save
// routine writes the slot's saved flag and the day; the status records, items,
// pickups, trophies and weapons join it with the save issue.
#include <array>
#include <string>

#include "engine/Engine.h"

namespace game {

class SaveGameManager : public engine::Behaviour {
 public:
  static inline engine::Handle<SaveGameManager> Instance;

  int Slot = 0;
  bool LoadFlag = false;
  std::array<bool, 2> Saved{};
  bool FriendlyFire = true;
  bool EventNotice = true;
  bool CarInsult = true;
  bool WeaponColorChange = true;
  bool MidnightFog = true;
  bool SkipAI = true;
  int KillCnt = 0;
  float CameraSpeedX = 0.14f;
  float CameraSpeedY = 0.1f;
  // The save routine is running (a second press while it runs starts no second one).
  bool isSaving = false;

  void Awake() override { Instance = this; }

  // "_Slot" + the slot, the suffix of every per-slot key.
  std::string SlotStr() const { return "_Slot" + std::to_string(Slot); }
  // Starts the save routine; with TimeReturn the game resumes when it is done.
  void Save(bool TimeReturn);
  // A phone too small for the full town.
  static bool isLowSpec();

 private:
  engine::Routine SaveStart(bool TimeReturn);
};

}  // namespace game
