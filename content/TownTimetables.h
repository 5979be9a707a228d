#pragma once
// The town's move-point registry (teachers' platforms, refuges, move chains) and
// its timetable library, built from the town layout and data/people/timetables.json.
#include "content/TownLayout.h"
#include "engine/core/GameObject.h"
#include "people/Timetable.h"

namespace content {

// The names a timetable may refer to in this town.
game::TimetableNames TimetableNamesOf(const TownLayout& layout);

// Builds AI_MovePointManager and the timetable library (after the town world and
// its seats and beds). A timetable file with errors is logged and leaves the
// library out: bodies then keep empty lists and wait where they stand.
void BuildTownTimetables(const TownLayout& layout);

}  // namespace content
