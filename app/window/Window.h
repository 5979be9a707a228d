#pragma once
// The game's window: SDL2 video with an OpenGL 3.3 core context.
#include <string>

struct SDL_Window;

namespace app {

struct WindowSettings {
  int width = 1280;
  int height = 720;
  // Benchmarks and tests draw without showing anything.
  bool hidden = false;
  std::string title = "Quillmere";
};

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // False with the reason in `error` (no display, no 3.3 context).
  bool Open(const WindowSettings& settings, std::string& error);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  SDL_Window* sdl() const { return window_; }
  void* glContext() const { return context_; }
  // Pixels of the framebuffer (may differ from the window size on high-DPI screens).
  void DrawableSize(int& width, int& height) const;
  void Swap();
  // GL_RENDERER and GL_VERSION of the context ("llvmpipe ..." under Xvfb).
  const std::string& renderer() const { return renderer_; }
  const std::string& version() const { return version_; }
  // SDL's video driver ("x11", "wayland"; "offscreen" draws where nobody sees it).
  const std::string& driver() const { return driver_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool videoInit_ = false;
  std::string renderer_;
  std::string version_;
  std::string driver_;
};

}  // namespace app
