#pragma once
// Script commands of the school roster: `roster` (where the students are and
// what their timetables have them do, as one JSON line) and `students LEVEL`
// (the student count option: Max, Many, Normal, Few or VeryLittle) and
// `weekday DAY` (the day of the week, Sun ... Sat, with everyone's list for it).
#include <nlohmann/json.hpp>

namespace app {

void RegisterRosterCommands();

// The line `roster` prints.
nlohmann::json RosterLine();

}  // namespace app
