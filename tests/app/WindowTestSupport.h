#pragma once
// For the window's tests: an X server (the one in DISPLAY, else a private
// Xvfb started with -displayfd, so it picks a free display number itself)
// and looking at read-back pixels.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/window/Screenshot.h"
#include "engine/math/Color.h"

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

}  // namespace window_test
