// data/actions/spots.tsv, its names checked against the shipped town as the game does.
#include "content/ActionSpots.h"
#include "content/TownLayout.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  static const content::TownLayout town = [] {
    content::TownLayout t;
    content::TownLayout::Load("town/layout", t);
    return t;
  }();
  std::vector<std::string> errors;
  content::ParseActionSpots(fuzz::Text(data, size), "actions/spots.tsv", &town, &errors);
  return 0;
}
