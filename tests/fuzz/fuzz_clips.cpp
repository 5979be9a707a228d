// data/animation/clips.tsv.
#include "engine/animation/AnimationClip.h"
#include "tests/fuzz/FuzzSupport.h"

// Parses the input as the clip table and ignores what comes back; rejected rows are not a failure
// here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  engine::AnimationClip::ParseTable(fuzz::Text(data, size), "animation/clips.tsv");
  return 0;
}
