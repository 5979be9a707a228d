// data/people/timetables.json (templates, sets, the from/replace form), its
// names checked against the shipped town as the game does.
#include "content/TownLayout.h"
#include "content/TownTimetables.h"
#include "people/Timetable.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  static const game::TimetableNames names = [] {
    content::TownLayout town;
    content::TownLayout::Load("town/layout", town);
    return content::TimetableNamesOf(town);
  }();
  const std::string text = fuzz::Text(data, size);
  std::vector<std::string> errors;
  game::TimetableData out;
  game::TimetableData::Parse(text, "people/timetables.json", &names, out, &errors);
  // Without the town's names (no name checks, no route expansion).
  game::TimetableData bare;
  game::TimetableData::Parse(text, "people/timetables.json", nullptr, bare);
  return 0;
}
