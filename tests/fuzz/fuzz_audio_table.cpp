// A clip table of data/audio (sound_bgm.tsv, sound_se.tsv, sound_voice.tsv).
#include "engine/audio/AudioClip.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  engine::AudioClip::ParseTable(fuzz::Text(data, size), "sound_se", "audio/sound_se.tsv");
  return 0;
}
