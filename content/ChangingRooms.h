#pragma once
// The town's changing room: a cubicle in the clothes shop that puts the played
// character into the gym clothes, and, once left, gives the own body back on
// the next visit.
#include "content/TownLayout.h"

namespace content {

// Names of the two rooms (one shown at a time, in the same place).
inline constexpr const char* kChangingRoom = "ChangeClothTrigger_Gym";
inline constexpr const char* kChangingRoomRestore = "ChangeClothTrigger_Restore";

// Adds both rooms to the clothes shop; nothing when the town has no such shop.
void AddChangingRooms(const TownLayout& layout);

}  // namespace content
