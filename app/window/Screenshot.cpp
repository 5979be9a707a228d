/*
 * Copies the back buffer into an Image8 and encodes it as a PNG; Read returns an empty image for a
 * non-positive size, which WritePng then refuses.
 */
#include "app/window/Screenshot.h"

#include <algorithm>
#include <filesystem>

#include "app/window/GlApi.h"

#include "stb_image_write.h"

namespace app {

Image8 Screenshot::Read(int width, int height) {
  Image8 img;
  if (width <= 0 || height <= 0) return img;
  img.width = width;
  img.height = height;
  std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 3);
  // Rows must be packed tightly: at GL's default alignment of 4, a 5-pixel row of 15 bytes would
  // take 16 and overrun raw.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
  // GL rows run bottom to top.
  img.rgb.resize(raw.size());
  const size_t row = static_cast<size_t>(width) * 3;
  for (int y = 0; y < height; ++y)
    std::copy_n(raw.data() + static_cast<size_t>(height - 1 - y) * row, row, img.rgb.data() + y * row);
  return img;
}

bool Screenshot::WritePng(const Image8& image, const std::string& path, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = "nothing was drawn";
    return false;
  }
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent, so no folder is made for it.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!stbi_write_png(path.c_str(), image.width, image.height, 3, image.rgb.data(), image.width * 3)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace app
