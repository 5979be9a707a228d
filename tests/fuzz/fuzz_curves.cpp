// data/animation/curves.json, against the lengths of the shipped clips, as the
// game reads it after the clip table.
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurves.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  static const std::vector<std::pair<std::string, float>> lengths = [] {
    std::vector<std::pair<std::string, float>> out;
    if (auto text = engine::Resources::LoadText("animation/clips"))
      for (auto& c : engine::AnimationClip::ParseTable(*text, "animation/clips.tsv")) out.emplace_back(c->name, c->length);
    return out;
  }();
  engine::AnimationCurves::Parse(fuzz::Text(data, size), "animation/curves.json", lengths);
  return 0;
}
