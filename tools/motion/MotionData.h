#pragma once
// The keyframe curves of every clip in data/animation/clips.tsv, made from a
// few poses and a gait solver on the 22-bone rig (content/CharacterRig).
// tools/make_motion writes them to data/animation/curves.json; a test checks
// that the shipped file is what this makes.
#include <string>

namespace tools {

// The whole curves file for the clips of `clipTable` (the clip table's text),
// deterministic to the byte.
std::string MakeMotionData(const std::string& clipTable);

}  // namespace tools
