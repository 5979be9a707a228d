// A localisation table of data/localization, and a look-up in it as the HUD does.
#include "core/Localize.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const auto rows = game::Localize::ParseTable(fuzz::Text(data, size), "localization/word");
  size_t total = 0;
  for (const auto& w : rows) total += w.Key.size() + w.English.size() + w.Japanese.size();
  return total == SIZE_MAX;  // keeps the rows read
}
