/*
 * Runs the window side of each game frame. Open starts the window first, because the scene and UI
 * renderers draw through its GL context. BeginFrame then drains the events into the input bridge
 * and keeps the engine's screen size equal to the drawable; EndFrame updates sound, draws scene
 * and UI, saves a requested capture and presents. These calls and Close return at once while open_
 * is false, as it is after a failed Open.
 */
#include "app/window/WindowFrontEnd.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <iostream>

#include "app/window/GlApi.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"

namespace app {

WindowFrontEnd::WindowFrontEnd(Options options, WindowSettings settings)
    : options_(std::move(options)), settings_(std::move(settings)) {}

WindowFrontEnd::~WindowFrontEnd() { Close(); }

bool WindowFrontEnd::Open() {
  std::string error;
  if (!window_.Open(settings_, error)) {
    engine::Debug::LogError("Window: " + error);
    std::cerr << "quillmere: " << error << "\n"
              << "quillmere: without a display, run with --headless (or under xvfb-run)\n";
    return false;
  }
  engine::Debug::Log("Window: OpenGL " + window_.version() + " on " + window_.renderer() + " (" + window_.driver() +
                     ")");
  if (window_.driver() == "offscreen" || window_.driver() == "dummy") {
    engine::Debug::LogWarning("Window: no display found; drawing offscreen, where nothing is shown "
                              "(set DISPLAY, or run with --headless)");
  }
  SyncScreenSize();
  if (!scene_.Init(error) || !ui_.Init(window_.sdl(), window_.glContext(), engine::Resources::DataRoot(), error)) {
    engine::Debug::LogError("Window: " + error);
    std::cerr << "quillmere: " << error << "\n";
    // open_ is still false here, so Close would return early. What was started has to be released
    // on the spot, the renderers before the window that owns their context.
    ui_.Shutdown();
    scene_.Shutdown();
    window_.Close();
    return false;
  }
  input_.Open(window_.sdl());
  audio_.Open();
  // World-space canvases (speech bubbles, name tags) are projected by the main camera.
  if (!engine::UISystem::Get().worldToScreen()) {
    // The camera is looked up on each call, so a change of main camera needs no new registration.
    engine::UISystem::Get().SetWorldToScreen([](const engine::Vector3& w) {
      const engine::Camera* cam = engine::Camera::main();
      return cam ? cam->WorldToScreenPoint(w) : engine::Vector3(0, 0, -1);
    });
  }
  open_ = true;
  return true;
}

void WindowFrontEnd::SyncScreenSize() {
  int w = 0, h = 0;
  window_.DrawableSize(w, h);
  // A size of zero keeps the last usable one. As an example, a 1280x720 window on a display of
  // double density can report 2560x1440, and that becomes the game's resolution.
  if (w <= 0 || h <= 0 || (w == drawWidth_ && h == drawHeight_)) return;
  drawWidth_ = w;
  drawHeight_ = h;
  // The game lays out for the screen it runs on: the window's pixels.
  engine::Screen::SetResolution(w, h, false);
}

bool WindowFrontEnd::BeginFrame() {
  if (!open_) return false;
  SDL_Event e;
  bool keepGoing = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
      SyncScreenSize();
    }
    // A false from Handle does not end the loop: the queue is still emptied, and no later event
    // can turn the result back to true.
    if (!input_.Handle(e)) keepGoing = false;
  }
  SyncScreenSize();
  input_.Apply();
  return keepGoing;
}

void WindowFrontEnd::DrawFrame() {
  auto start = std::chrono::steady_clock::now();
  scene_.Draw(engine::Screen::width(), engine::Screen::height(), drawWidth_, drawHeight_);
  ui_.Draw();
  // Waits for the GPU, so the measured time covers the rendering and not just the issuing of
  // commands.
  glFinish();
  lastDrawMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void WindowFrontEnd::EndFrame() {
  if (!open_) return;
  audio_.Update();
  DrawFrame();
  // Must come before Swap, because the back buffer's contents are undefined once it has been
  // presented.
  if (!pendingCapture_.empty()) WritePendingCapture();
  window_.Swap();
}

void WindowFrontEnd::WritePendingCapture() {
  const std::string path = std::move(pendingCapture_);
  // A moved-from string has no guaranteed value; clearing it makes each request run once, even if
  // the writing fails.
  pendingCapture_.clear();
  // Written beside it and moved into place: a file at `path` is always whole.
  const std::string part = path + ".part";
  std::string error;
  if (!Screenshot::WritePng(Screenshot::Read(drawWidth_, drawHeight_), part, error)) {
    engine::Debug::LogError("Window: screenshot for sharing failed: " + error);
    return;
  }
  std::error_code ec;
  std::filesystem::rename(part, path, ec);
  if (ec) engine::Debug::LogError("Window: screenshot for sharing not moved to " + path + ": " + ec.message());
}

Image8 WindowFrontEnd::Capture() {
  if (!open_) return {};
  DrawFrame();
  return Screenshot::Read(drawWidth_, drawHeight_);
}

bool WindowFrontEnd::Close() {
  if (!open_) return true;
  bool ok = true;
  // Taken before anything is shut down, since Capture needs open_ and a live context.
  if (!options_.screenshot.empty()) {
    Image8 img = Capture();
    std::string error;
    if (Screenshot::WritePng(img, options_.screenshot, error)) {
      engine::Debug::Log("Window: screenshot " + options_.screenshot + " (" + std::to_string(img.width) + "x" +
                         std::to_string(img.height) + ")");
    } else {
      engine::Debug::LogError("Window: screenshot failed: " + error);
      std::cerr << "quillmere: screenshot failed: " << error << "\n";
      ok = false;
    }
  }
  open_ = false;
  input_.Close();
  audio_.Close();
  ui_.Shutdown();
  scene_.Shutdown();
  window_.Close();
  SDL_Quit();
  return ok;
}

}  // namespace app
