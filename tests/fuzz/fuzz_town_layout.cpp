// The town: town/layout.json first, then the district files it names, each
// after a "=== school.json" line.
#include <map>

#include "content/TownLayout.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  std::map<std::string, std::string> texts;
  for (auto& [name, text] : fuzz::Files(fuzz::Text(data, size), "layout.json"))
    texts["town/" + name] = text;
  content::TownLayout town;
  content::TownLayout::Parse(texts, "town/layout.json", town);
  return 0;
}
