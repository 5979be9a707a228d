#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/window/WindowFrontEnd.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Options opts;
  std::string error;
  if (!app::ParseArgs(args, opts, error)) {
    std::cerr << "quillmere: " << error << "\n"
              << "usage: quillmere [--headless] [--frames N | --seconds S] [--dt SECONDS] [--script FILE]\n"
              << "                 [--data-dir DIR] [--seed N] [--screenshot FILE.png]\n";
    return 2;
  }
  if (opts.headless && !opts.screenshot.empty()) {
    std::cerr << "quillmere: --screenshot needs the window (leave out --headless)\n";
    return 2;
  }
  app::Runner runner(opts);
  std::unique_ptr<app::WindowFrontEnd> window;
  if (!opts.headless) {
    window = std::make_unique<app::WindowFrontEnd>(opts);
    runner.SetFrontEnd(window.get());
  }
  return runner.Run();
}
