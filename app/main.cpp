#include <iostream>
#include <string>
#include <vector>

#include "app/Runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Options opts;
  std::string error;
  if (!app::ParseArgs(args, opts, error)) {
    std::cerr << "quillmere: " << error << "\n"
              << "usage: quillmere [--headless] [--frames N | --seconds S] [--dt SECONDS] [--script FILE]\n"
              << "                 [--data-dir DIR] [--seed N]\n";
    return 2;
  }
  // No window front end yet: every run is headless.
  opts.headless = true;
  app::Runner runner(opts);
  return runner.Run();
}
