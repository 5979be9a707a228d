// data/trophies/list.json, checked against the shipped word table as the game does.
#include "core/Localize.h"
#include "core/TrophyManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (const auto& w : game::Localize::ReadTable("localization/word")) k.push_back(w.Key);
    return k;
  }();
  std::vector<game::Trophy> out;
  game::TrophyList::Parse(fuzz::Text(data, size), "trophies/list.json", out, &keys);
  return 0;
}
