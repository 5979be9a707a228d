#pragma once
// For the window's tests: an X server (the one in DISPLAY, else a private
// Xvfb started with -displayfd, so it picks a free display number itself),
// a suite fixture around it, mouse and key events pushed through SDL, and
// looking at read-back pixels. A window test program also links
// WindowTest.cpp, which keeps the GL driver's libraries loaded.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/window/Screenshot.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace window_test {

class XServer {
 public:
  XServer() = default;
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer() { Stop(); }

  // False with the reason when there is no display and Xvfb cannot be started.
  bool Ensure(std::string& why) {
    const char* d = std::getenv("DISPLAY");
    if (d && *d) return true;
    int fds[2];
    if (pipe(fds) != 0) {
      why = "no pipe for Xvfb";
      return false;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      // Quiet: it reports every display number it finds taken.
      int null = open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
      }
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      why = "cannot start Xvfb";
      return false;
    }
    // The number comes in one write and its newline in another: read up to
    // the newline, or the server dies writing into a closed pipe.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      why = "Xvfb is not installed or did not start (the xvfb package gives it)";
      Stop();
      return false;
    }
    std::string display = ":" + number;
    setenv("DISPLAY", display.c_str(), 1);
    started_ = true;
    return true;
  }

  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    if (started_) unsetenv("DISPLAY");
    started_ = false;
  }

 private:
  pid_t pid_ = -1;
  bool started_ = false;
};

// Once per suite: the dummy audio driver (no sound card in CI: the dummy
// device still runs) and an X server. Empty when a window can be tried, else
// why the suite's tests skip.
inline std::string StartDisplay(XServer& server) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string why;
  if (!server.Ensure(why)) return "no X server could be started: " + why;
  return "";
}

// A suite with an X server and a scratch folder of its own (dir_, removed at
// the end); each test skips when there is no server. A suite names its folder:
//   static void SetUpTestSuite() { StartSuite("quillmere-window-"); }
//   static void TearDownTestSuite() { StopSuite(); }
class WindowSuite : public ::testing::Test {
 public:
  static void StartSuite(const std::string& folderPrefix) {
    server_ = new XServer();
    skip_ = StartDisplay(*server_);
    dir_ = (std::filesystem::temp_directory_path() / (folderPrefix + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir_);
  }
  static void StopSuite() {
    delete server_;
    server_ = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 protected:
  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
  }

  static inline XServer* server_ = nullptr;
  static inline std::string skip_;
  static inline std::string dir_;
};

// Mouse events as the device gives them, at an engine screen point (y up) of
// a window `windowHeight` pixels high. Motion is a drag with the left button.
inline void PushMouse(Uint32 type, const engine::Vector2& screen, int windowHeight, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  int x = static_cast<int>(screen.x), y = windowHeight - static_cast<int>(screen.y);
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
  }
  SDL_PushEvent(&e);
}

// A left click: the button down and up at one point.
inline void Click(const engine::Vector2& screen, int windowHeight) {
  PushMouse(SDL_MOUSEBUTTONDOWN, screen, windowHeight);
  PushMouse(SDL_MOUSEBUTTONUP, screen, windowHeight);
}

// A key going down (SDL_KEYDOWN) or up (SDL_KEYUP).
inline void PushKey(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline Rgb Pixel(const app::Image8& img, int x, int y) {
  const uint8_t* p = img.At(std::clamp(x, 0, img.width - 1), std::clamp(y, 0, img.height - 1));
  return {p[0], p[1], p[2]};
}

inline int Distance(const Rgb& a, const Rgb& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

inline Rgb ToRgb(const engine::Color& c) {
  auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b)};
}

// Pixels in a window rectangle (y down) further than `tolerance` from `base`.
inline int CountDifferent(const app::Image8& img, int x0, int y0, int x1, int y1, const Rgb& base, int tolerance) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x)
      if (Distance(Pixel(img, x, y), base) > tolerance) ++n;
  return n;
}

// Distinct colours in the image, counted on a coarse grid (a blank frame has one).
inline int DistinctColours(const app::Image8& img) {
  std::vector<int> seen;
  for (int y = 0; y < img.height; y += 7)
    for (int x = 0; x < img.width; x += 7) {
      Rgb p = Pixel(img, x, y);
      int key = (p.r / 8) << 10 | (p.g / 8) << 5 | (p.b / 8);
      if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
    }
  return static_cast<int>(seen.size());
}

// Pixels in a window rectangle (y down) where two images of one size differ by
// more than `tolerance`: what a change (a label's text taken away) drew.
inline int CountChanged(const app::Image8& a, const app::Image8& b, int x0, int y0, int x1, int y1, int tolerance) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(a.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(a.width, x1); ++x)
      if (Distance(Pixel(a, x, y), Pixel(b, x, y)) > tolerance) ++n;
  return n;
}

}  // namespace window_test
