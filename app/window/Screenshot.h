#pragma once
// Reads the current framebuffer back and writes it as a PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct Image8 {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // rows top to bottom, 3 bytes a pixel
  const uint8_t* At(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
};

struct Screenshot {
  // The framebuffer as it is now (call before presenting it).
  static Image8 Read(int width, int height);
  // False (with the reason) when the file cannot be written.
  static bool WritePng(const Image8& image, const std::string& path, std::string& error);
};

}  // namespace app
