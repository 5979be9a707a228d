// The command line: the input's NUL bytes separate the arguments.
#include <vector>

#include "app/Runner.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  std::vector<std::string> args;
  std::string arg;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      // Two NULs in a row give an empty argument.
      args.push_back(arg);
      arg.clear();
    } else {
      arg.push_back(static_cast<char>(data[i]));
    }
  }
  // The last argument needs no closing NUL, but an empty tail adds nothing.
  if (!arg.empty()) args.push_back(arg);
  app::Options opts;
  std::string error;
  // The frame budget is worked out only for options that the parser accepted.
  if (app::ParseArgs(args, opts, error)) app::DefaultFrameBudget(opts, false);
  return 0;
}
