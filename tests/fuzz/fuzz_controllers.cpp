// data/animation/controllers.json.
#include "engine/animation/AnimatorController.h"
#include "tests/fuzz/FuzzSupport.h"

// Runs the controller parser on the input alone, with no clip table loaded beside it, and checks
// nothing about the result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  engine::AnimatorController::Parse(fuzz::Text(data, size), "animation/controllers.json");
  return 0;
}
