// data/characters/models.json.
#include "content/CharacterModels.h"
#include "tests/fuzz/FuzzSupport.h"

// Parses the input as the model file and drops the result, so only a crash or an escaping
// exception fails.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  content::ParseCharacterModels(fuzz::Text(data, size), "characters/models.json");
  return 0;
}
