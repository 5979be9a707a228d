// data/Text/CharacterNameList.tsv, then every character's name as the bubbles ask for it.
#include "core/TSVReader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  game::TSVReader::tsvDatas = game::TSVReader::ParseRows(fuzz::Text(data, size), game::TSVReader::kCharacterNameList);
  for (int n = -1; n <= game::TSVReader::kNameRows + 1; ++n) {
    game::TSVReader::CharacterName(n, false);
    game::TSVReader::CharacterName(n, true);
  }
  return 0;
}
