// A headless runner script, read as --script reads it.
#include <vector>

#include "app/Runner.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  std::vector<app::ScriptLine> lines;
  std::string error;
  app::ParseScript(fuzz::Text(data, size), lines, error);
  return 0;
}
