// The clock's place boxes read straight from a town layout text.
#include <string>

#include "core/SystemManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  for (const auto& box : game::SystemManager::ParsePlaceBoxes(std::string(fuzz::Text(data, size))))
    if (!(box.x0 <= box.x1 && box.z0 <= box.z1)) __builtin_trap();
  return 0;
}
