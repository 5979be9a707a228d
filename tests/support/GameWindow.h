#pragma once
// For the window's game tests: the game's runner driving a hidden 1280x720
// window, as the executable runs it, with its save folder in `dataDir`, and
// script text run line by line through the runner's commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/window/WindowFrontEnd.h"

namespace window_test {

struct GameWindow {
  explicit GameWindow(const std::string& dataDir) : window(MakeOptions(dataDir), Hidden()), runner(MakeOptions(dataDir)) {
    runner.SetFrontEnd(&window);
  }
  // False when the X server gives no OpenGL 3.3 core context; else the game is booted.
  bool Open() {
    if (!window.Open()) return false;
    runner.Boot();
    return true;
  }

  app::WindowFrontEnd window;
  app::Runner runner;

 private:
  static app::Options MakeOptions(const std::string& dataDir) {
    app::Options o;
    o.dataDir = dataDir;
    return o;
  }
  static app::WindowSettings Hidden() {
    app::WindowSettings ws;
    ws.hidden = true;
    return ws;
  }
};

inline void RunScript(app::Runner& runner, const std::string& text) {
  std::vector<app::ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(app::ParseScript(text, lines, error)) << error;
  for (const app::ScriptLine& l : lines) app::Commands().at(l.command).run(runner, l);
}

}  // namespace window_test
