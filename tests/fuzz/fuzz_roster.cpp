// data/people/roster.json against the shipped town, once as the game reads it
// and once also against the shipped timetables' set names.
#include <set>

#include "content/TownLayout.h"
#include "content/TownPeople.h"
#include "content/TownTimetables.h"
#include "people/Timetable.h"
#include "tests/fuzz/FuzzSupport.h"

// Parses one input twice into separate results, first without set names and then with them, so
// both paths of the roster parser run on the same text. The town and the set names are built on
// the first input and reused by later ones. Nothing checks the results or the collected errors.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  static const content::TownLayout town = [] {
    content::TownLayout t;
    content::TownLayout::Load("town/layout", t);
    return t;
  }();
  // Must come after town, whose names the timetable parse needs. If the timetable text can't be
  // loaded, the set stays empty but is still passed.
  static const std::set<std::string> sets = [] {
    std::set<std::string> s;
    game::TimetableData tt;
    const game::TimetableNames names = content::TimetableNamesOf(town);
    if (auto text = engine::Resources::LoadText(game::TimetableLibrary::kFile))
      game::TimetableData::Parse(*text, "people/timetables.json", &names, tt);
    for (const auto& [name, set] : tt.sets) s.insert(name);
    return s;
  }();
  const std::string text = fuzz::Text(data, size);
  std::vector<std::string> errors;
  content::RosterData plain;
  content::RosterData::Parse(text, "people/roster.json", &town, nullptr, plain, &errors);
  content::RosterData checked;
  content::RosterData::Parse(text, "people/roster.json", &town, &sets, checked, &errors);
  return 0;
}
