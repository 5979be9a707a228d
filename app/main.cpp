/*
 * Reads the command line, rejects bad combinations with exit code 2, and runs the game with or
 * without a window.
 */
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/window/WindowFrontEnd.h"

namespace {

// A variable that is set but empty counts as no display.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Options opts;
  std::string error;
  if (!app::ParseArgs(args, opts, error)) {
    std::cerr << "quillmere: " << error << "\n" << app::Usage();
    return 2;
  }
  if (opts.help) {
    std::cout << app::Usage();
    return 0;
  }
  if (opts.headless && !opts.screenshot.empty()) {
    std::cerr << "quillmere: --screenshot needs the window (leave out --headless)\n";
    return 2;
  }
  if (app::DefaultFrameBudget(opts, HasDisplay()))
    std::cerr << "quillmere: no display and no --frames: the screenshot is taken after " << app::kScreenshotFrames
              << " frames\n";
  app::Runner runner(opts);
  // Declared after the runner, which gets only a raw pointer: the window outlives Run and is
  // destroyed before the runner. Headless runs set no front end.
  std::unique_ptr<app::WindowFrontEnd> window;
  if (!opts.headless) {
    window = std::make_unique<app::WindowFrontEnd>(opts);
    runner.SetFrontEnd(window.get());
  }
  return runner.Run();
}
