#pragma once
// Script commands of the clock, money and choice lists: time, give_money,
// choose; and what `dump` shows of them.
#include <nlohmann/json_fwd.hpp>

namespace app {

void RegisterClockCommands();

// Money, day, weekday, game time and the open choice list, for the dump line.
nlohmann::json ClockDump();

}  // namespace app
