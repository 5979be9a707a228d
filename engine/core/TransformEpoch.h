#pragma once
// A count that rises whenever any transform's pose changes: two equal
// readings mean no transform's change stamp moved in between.
#include <cstdint>

namespace engine {

uint64_t TransformEpoch();

}  // namespace engine
