#pragma once
// Draws the UI over the scene with Dear ImGui: the engine's canvases in their
// draw order, each graphic at its rectangle scaled to the window. Texts in
// Noto Sans CJK (English and Japanese), images as coloured shapes with their
// sprite name, the widgets' state tints, the focused input field's caret, and
// on every HUD button the key that presses it.
#include <string>
#include <vector>

#include "app/window/FontAtlas.h"
#include "app/window/TextPainter.h"
#include "engine/math/Vector.h"
#include "engine/ui/UISystem.h"

struct SDL_Window;
struct ImDrawList;

namespace engine {
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace app {

struct UiStats {
  int elements = 0;
  int texts = 0;
  int images = 0;
  int keyLabels = 0;
};

class UiPainter {
 public:
  UiPainter() : text_(fonts_) {}
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;
  ~UiPainter();

  // ImGui with its SDL2 and OpenGL3 backends on the window's context, and
  // the fonts (the data folder's texts decide which glyphs are made first).
  bool Init(SDL_Window* window, void* glContext, const std::string& dataRoot, std::string& error);
  void Shutdown();
  // Draws this frame's UI into the current framebuffer.
  void Draw();
  const UiStats& stats() const { return stats_; }
  FontAtlas& fonts() { return fonts_; }

 private:
  struct KeyLabel {
    engine::Vector2 min, max;  // window points
    std::string label;
    const void* owner = nullptr;
  };
  void Paint(ImDrawList* list, const engine::UIElement& e);
  void PaintText(ImDrawList* list, const engine::UIElement& e, engine::Text* text, float alpha);
  void PaintImage(ImDrawList* list, const engine::UIElement& e, engine::Image* image, float alpha);
  void PaintSpriteName(ImDrawList* list, const engine::Vector2& min, const engine::Vector2& max,
                       const std::string& sprite, unsigned fill);
  void NoteKeyLabel(const engine::UIElement& e);
  void PaintKeyLabels(ImDrawList* list);
  engine::Vector2 ToWindow(const engine::Vector2& screen) const;
  // Window points per canvas unit at this element.
  float UnitScale(const engine::UIElement& e) const;

  FontAtlas fonts_;
  TextPainter text_;
  std::vector<engine::UIElement> elements_;
  std::vector<KeyLabel> labels_;
  SDL_Window* window_ = nullptr;
  bool context_ = false;
  bool sdlBackend_ = false;
  bool glBackend_ = false;
  float scaleX_ = 1, scaleY_ = 1;  // window points per screen pixel
  float windowH_ = 0;
  int windowW_ = 0;
  UiStats stats_;
};

}  // namespace app
