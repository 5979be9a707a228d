/*
 * Brings up SDL video, a window and an OpenGL 3.3 core context, in that order because each needs
 * the one before. Open notes in the members what it has acquired, and Close releases just that in
 * reverse, so the same Close serves a half-finished start, a normal end and the destructor. Swap
 * and DrawableSize check for a window first and may be called while it is closed.
 */
#include "app/window/Window.h"

#include <SDL.h>

#include "app/window/GlApi.h"

namespace app {

Window::~Window() { Close(); }

bool Window::Open(const WindowSettings& s, std::string& error) {
  Close();
  // Fingers arrive as touch events of their own; no synthetic mouse on top.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Japanese typed through the desktop's input method shows its own candidate window.
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the display: ") + SDL_GetError();
    return false;
  }
  videoInit_ = true;
  // Set before the window is made, since SDL uses these attributes when it creates the window and
  // its context.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // The runner caps the frame rate itself, so presenting never waits for the screen.
  SDL_GL_SetSwapInterval(0);
  // glGetString can return null, which must not reach the std::string constructor. It also needs a
  // current context, so the strings are read after SDL_GL_MakeCurrent.
  auto str = [](GLenum e) {
    const GLubyte* p = glGetString(e);
    return p ? std::string(reinterpret_cast<const char*>(p)) : std::string();
  };
  renderer_ = str(GL_RENDERER);
  version_ = str(GL_VERSION);
  const char* d = SDL_GetCurrentVideoDriver();
  driver_ = d ? d : "";
  return true;
}

void Window::Close() {
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoInit_ = false;
}

void Window::DrawableSize(int& w, int& h) const {
  // With no window the caller gets 0 by 0 rather than leftover values.
  w = h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
}

void Window::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace app
