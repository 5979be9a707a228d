// data/save/bodies.json: which body a saved character number belongs to.
#include "core/SaveGameManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  game::SaveGameManager::SavedBodyTable table;
  game::SaveGameManager::ParseSavedBodyTable(fuzz::Text(data, size), "save/bodies.json", table);
  return 0;
}
