// A sound file of data/audio/<folder>/ (WAV).
#include "engine/audio/AudioData.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  std::string error;
  engine::AudioData::ParseWav(fuzz::Text(data, size), error);
  return 0;
}
