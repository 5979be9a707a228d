/*
 * Draws the engine's UI through an ImGui background draw list, with shapes and names standing in
 * for sprites. Init must succeed before Draw does anything. Each frame, Draw computes the
 * screen-to-window scale that ToWindow uses, collects the elements and hands them one by one to
 * Paint, which picks text, image or plain quad. Paint also gathers key labels in labels_, and
 * these are drawn last so that they lie on top. Text, sprite names and key labels all go through
 * the same TextPainter and font atlas.
 */
#include "app/window/UiPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/window/KeyBindings.h"
#include "backends/imgui_impl_opengl3.h"
#include "backends/imgui_impl_sdl.h"
#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "imgui.h"
#include "packages/touch/TouchControl.h"

namespace app {

using engine::Color;
using engine::Vector2;

namespace {

// Channels are clamped before rounding, so a tint that goes past 1 cannot spill into a
// neighbouring byte. The extra alpha scales only the colour's own: 0.5 with 0.5 becomes 64.
ImU32 ToU32(const Color& c, float alpha) {
  auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a * alpha));
}

ImVec2 Im(const Vector2& v) { return {v.x, v.y}; }

// The UI widgets' stock sprites (panels, fields, knobs, checkmarks): drawn as shapes, not labelled.
bool BuiltInSprite(const std::string& s) {
  return s == "UISprite" || s == "Background" || s == "InputFieldBackground" || s == "Knob" || s == "Checkmark" ||
         s == "DropdownArrow" || s == "UIMask";
}

// The widget whose state colours this graphic, if any.
engine::Selectable* SelectableOf(engine::Graphic* g) {
  // The graphic may sit on a child of its widget, so the search climbs the parents. It ends at the
  // nearest canvas, whose own object is still looked at.
  for (engine::Transform* t = g->transform(); t; t = t->parent()) {
    for (auto* s : t->gameObject()->GetComponents<engine::Selectable>())
      if (s->isActiveAndEnabled() && s->graphic() == g) return s;
    if (t->gameObject()->GetComponent<engine::Canvas>()) break;
  }
  return nullptr;
}

float Luminance(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Where a ray from the centre at `angle` (radians, 0 = right, counter-clockwise on screen) leaves the box.
ImVec2 BoxEdge(const ImVec2& min, const ImVec2& max, float angle) {
  ImVec2 c{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
  float hx = (max.x - min.x) * 0.5f, hy = (max.y - min.y) * 0.5f;
  // The sine is negated because window y grows downwards while the angle turns counter-clockwise
  // on screen.
  float dx = std::cos(angle), dy = -std::sin(angle);
  // The ray leaves through whichever side it reaches first, hence the smaller of the two distances
  // below. A ray parallel to a side never meets it, and the huge value takes that side out: at
  // angle 0 in a 100 by 50 box, tx is 50 and wins.
  float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e9f;
  float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e9f;
  float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

UiPainter::~UiPainter() { Shutdown(); }

bool UiPainter::Init(SDL_Window* window, void* glContext, const std::string& dataRoot, std::string& error) {
  // Makes a second Init start from nothing. Each flag is set right after its stage comes up, so
  // the Shutdown calls on the failure paths undo just what was started.
  Shutdown();
  window_ = window;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  context_ = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's own is saved
  io.LogFilename = nullptr;
  // Leaves the mouse cursor alone; otherwise the SDL backend would set it every frame.
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
    error = "ImGui's SDL2 backend did not start";
    Shutdown();
    return false;
  }
  sdlBackend_ = true;
  fonts_.Build(dataRoot);
  // This shader version needs an OpenGL 3.3 context or newer.
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    error = "ImGui's OpenGL3 backend did not start";
    Shutdown();
    return false;
  }
  glBackend_ = true;
  return true;
}

// Takes things down in reverse order: the backends keep their data in the ImGui context and must
// go before it. The OpenGL backend deletes GL objects, so the GL context has to be current still.
// Calling it twice is harmless because the flags are cleared.
void UiPainter::Shutdown() {
  if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
  if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
  if (context_) ImGui::DestroyContext();
  glBackend_ = sdlBackend_ = context_ = false;
  window_ = nullptr;
}

// Engine screen coordinates have y up and window coordinates y down, hence the flip. With a window
// height of 720 and a scale of 0.5, y = 1440 lands on 0, the top edge.
Vector2 UiPainter::ToWindow(const Vector2& s) const { return {s.x * scaleX_, windowH_ - s.y * scaleY_}; }

// Window pixels per canvas unit for this element, taken from its real corners so that every scale
// above it is included. A rect 200 units wide that spans 300 pixels gives 1.5.
float UiPainter::UnitScale(const engine::UIElement& e) const {
  engine::RectTransform* rt = e.graphic->rectTransform();
  engine::Rect r = rt ? rt->rect() : engine::Rect{};
  Vector2 a = ToWindow(e.screenCorners[0]), b = ToWindow(e.screenCorners[3]), c = ToWindow(e.screenCorners[1]);
  // Corners 0 and 3 span the width, 0 and 1 the height. The length of the difference is used, so a
  // rotated element gives the same scale. A rect flat in both directions falls back to the
  // canvas's own factor.
  if (r.width > 1e-3f) return (b - a).magnitude() / r.width;
  if (r.height > 1e-3f) return (c - a).magnitude() / r.height;
  engine::Canvas* canvas = e.canvas ? e.canvas->rootCanvas() : nullptr;
  return (canvas ? canvas->scaleFactor() : 1.0f) * scaleX_;
}

void UiPainter::PaintText(ImDrawList* list, const engine::UIElement& e, engine::Text* t, float alpha) {
  Vector2 q[4];
  for (int i = 0; i < 4; ++i) q[i] = ToWindow(e.screenCorners[i]);
  // Text is laid out upright in the box around the four corners, even when the element is rotated.
  Vector2 mn{std::min({q[0].x, q[1].x, q[2].x, q[3].x}), std::min({q[0].y, q[1].y, q[2].y, q[3].y})};
  Vector2 mx{std::max({q[0].x, q[1].x, q[2].x, q[3].x}), std::max({q[0].y, q[1].y, q[2].y, q[3].y})};
  const float unit = UnitScale(e);
  TextStyle s;
  s.unitScale = unit;
  // Font sizes are in canvas units, and so are the best fit limits below; all are brought to
  // window pixels by the same factor.
  s.em = static_cast<float>(std::max(1, t->fontSize)) * unit;
  Color c = t->color;
  if (engine::Selectable* sel = SelectableOf(t)) c = c * sel->currentTint();
  s.color = ToU32(c, alpha);
  s.alignment = static_cast<int>(t->alignment);
  s.lineSpacing = t->lineSpacing;
  s.wrap = t->horizontalOverflow == engine::HorizontalWrapMode::Wrap;
  s.truncate = t->verticalOverflow == engine::VerticalWrapMode::Truncate;
  s.rich = t->supportRichText;
  s.bold = t->fontStyle == engine::FontStyle::Bold || t->fontStyle == engine::FontStyle::BoldAndItalic;
  s.italic = t->fontStyle == engine::FontStyle::Italic || t->fontStyle == engine::FontStyle::BoldAndItalic;
  s.bestFit = t->resizeTextForBestFit;
  s.minEm = static_cast<float>(t->resizeTextMinSize) * unit;
  s.maxEm = static_cast<float>(t->resizeTextMaxSize) * unit;
  float caretH = 0;
  ImVec2 caret = text_.Draw(list, t->text, Im(mn), Im(mx), s, &caretH);
  ++stats_.texts;
  engine::InputField* field = engine::InputField::focused();
  // The caret belongs to the focused field's text alone and blinks, shown for the first 0.55 of
  // each second.
  if (field && field->textComponent.get() == t && std::fmod(ImGui::GetTime(), 1.0) < 0.55) {
    list->AddLine({caret.x + 1, caret.y + caretH * 0.12f}, {caret.x + 1, caret.y + caretH * 0.92f}, s.color,
                  std::max(1.0f, unit * 1.5f));
  }
}

void UiPainter::PaintSpriteName(ImDrawList* list, const Vector2& mn, const Vector2& mx, const std::string& sprite,
                                unsigned fill) {
  const float w = mx.x - mn.x, h = mx.y - mn.y;
  // Too small a box would only hold an unreadable scrap.
  if (w < 28 || h < 14) return;
  Color f{((fill >> IM_COL32_R_SHIFT) & 0xFF) / 255.0f, ((fill >> IM_COL32_G_SHIFT) & 0xFF) / 255.0f,
          ((fill >> IM_COL32_B_SHIFT) & 0xFF) / 255.0f, 1};
  float a = ((fill >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f;
  if (a < 0.05f) return;
  // Dark ink on light fills and white on dark ones: pure blue has a luminance of 0.114 and gets
  // white.
  Color ink = Luminance(f) > 0.55f ? Color{0.1f, 0.1f, 0.12f, 1} : Color{1, 1, 1, 1};
  TextStyle s;
  // A box 40 high gives 12; anything under 30 high stays at 9.
  s.em = std::clamp(h * 0.3f, 9.0f, 14.0f);
  s.color = ToU32(ink, 0.6f * a);
  s.alignment = static_cast<int>(engine::TextAnchor::MiddleCenter);
  s.wrap = true;
  s.truncate = true;
  // The name is shown literally, even if it contains something that looks like a tag.
  s.rich = false;
  // Intersected with the clip already in force, so a name cannot escape the element's own mask.
  list->PushClipRect(Im(mn), Im(mx), true);
  text_.Draw(list, sprite, {mn.x + 2, mn.y + 1}, {mx.x - 2, mx.y - 1}, s);
  list->PopClipRect();
}

void UiPainter::PaintImage(ImDrawList* list, const engine::UIElement& e, engine::Image* img, float alpha) {
  Vector2 q[4];
  for (int i = 0; i < 4; ++i) q[i] = ToWindow(e.screenCorners[i]);
  Vector2 mn{std::min({q[0].x, q[1].x, q[2].x, q[3].x}), std::min({q[0].y, q[1].y, q[2].y, q[3].y})};
  Vector2 mx{std::max({q[0].x, q[1].x, q[2].x, q[3].x}), std::max({q[0].y, q[1].y, q[2].y, q[3].y})};
  Color c = img->color;
  std::string sprite = img->sprite;
  if (engine::Selectable* sel = SelectableOf(img)) {
    c = c * sel->currentTint();
    // A widget may tint a graphic without owning its sprite, so the state sprite is taken only
    // when this is the widget's image.
    if (sel->image() == img) sprite = sel->currentSprite();
  }
  const ImU32 col = ToU32(c, alpha);
  ++stats_.images;
  // The image is already counted, so the statistics include fully transparent ones.
  if (((col >> IM_COL32_A_SHIFT) & 0xFF) == 0) return;
  // Corners 0 and 1 must share x, and 1 and 2 must share y. A box turned by a quarter fails this
  // and is drawn as a quad.
  const bool axisAligned = std::fabs(q[0].x - q[1].x) < 0.5f && std::fabs(q[1].y - q[2].y) < 0.5f;
  const float w = mx.x - mn.x, h = mx.y - mn.y;

  // A full image skips this block and is drawn like any other, with its shape and name. A partly
  // filled one is a plain coloured area.
  if (img->type == engine::Image::Type::Filled && img->fillAmount() < 1.0f) {
    float f = img->fillAmount();
    if (f <= 0.0f) return;
    switch (img->fillMethod) {
      case engine::Image::FillMethod::Horizontal:
        // Origin 1 keeps the right edge fixed, anything else the left: a width of 200 at 0.25
        // fills the 50 pixels next to that edge.
        if (img->fillOrigin == 1) {
          list->AddRectFilled({mx.x - w * f, mn.y}, Im(mx), col);
        } else {
          list->AddRectFilled(Im(mn), {mn.x + w * f, mx.y}, col);
        }
        return;
      case engine::Image::FillMethod::Vertical:
        // Origin 1 fills down from the top, which is mn.y because window y grows downwards.
        if (img->fillOrigin == 1) {
          list->AddRectFilled(Im(mn), {mx.x, mn.y + h * f}, col);
        } else {
          list->AddRectFilled({mn.x, mx.y - h * f}, Im(mx), col);
        }
        return;
      default: {
        // Radial: a fan from the centre, starting at the origin side and
        // sweeping the filled share of the turn.
        const float pi = 3.14159265f;
        float span = img->fillMethod == engine::Image::FillMethod::Radial90    ? pi * 0.5f
                     : img->fillMethod == engine::Image::FillMethod::Radial180 ? pi
                                                                               : 2.0f * pi;
        static const float kStart[4] = {-0.5f, 0.0f, 0.5f, 1.0f};  // bottom, right, top, left (x pi)
        float start = kStart[std::clamp(img->fillOrigin, 0, 3)] * pi;
        // BoxEdge angles grow counter-clockwise, so a clockwise fill counts down.
        float dir = img->fillClockwise ? -1.0f : 1.0f;
        ImVec2 centre{(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f};
        // The triangles follow the swept angle, 48 for a full turn: a half-filled full circle
        // takes 24. At least two are drawn, however small the share.
        int steps = std::max(2, static_cast<int>(48 * f * span / (2 * pi)));
        for (int i = 0; i < steps; ++i) {
          float a0 = start + dir * span * f * static_cast<float>(i) / static_cast<float>(steps);
          float a1 = start + dir * span * f * static_cast<float>(i + 1) / static_cast<float>(steps);
          list->AddTriangleFilled(centre, BoxEdge(Im(mn), Im(mx), a0), BoxEdge(Im(mn), Im(mx), a1), col);
        }
        return;
      }
    }
  }
  if (sprite == "Knob") {
    // The circle takes the shorter side as its diameter, so it stays round in an oblong box.
    list->AddCircleFilled({(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f}, std::min(w, h) * 0.5f, col, 24);
    return;
  }
  if (sprite == "Checkmark") {
    float t = std::max(1.5f, std::min(w, h) * 0.14f);
    ImVec2 pts[3] = {{mn.x + w * 0.2f, mn.y + h * 0.52f}, {mn.x + w * 0.42f, mn.y + h * 0.74f},
                     {mn.x + w * 0.8f, mn.y + h * 0.28f}};
    list->AddPolyline(pts, 3, col, 0, t);
    return;
  }
  if (sprite == "DropdownArrow") {
    list->AddTriangleFilled({mn.x + w * 0.2f, mn.y + h * 0.35f}, {mn.x + w * 0.8f, mn.y + h * 0.35f},
                            {mn.x + w * 0.5f, mn.y + h * 0.7f}, col);
    return;
  }
  if (axisAligned) {
    // The stock panel and field sprites have softly rounded corners.
    float round = (sprite == "UISprite" || sprite == "Background" || sprite == "InputFieldBackground")
                      ? std::min(4.0f, std::min(w, h) * 0.25f)
                      : 0.0f;
    list->AddRectFilled(Im(mn), Im(mx), col, round);
  } else {
    list->AddQuadFilled(Im(q[0]), Im(q[1]), Im(q[2]), Im(q[3]), col);
  }
  if (sprite.empty() || BuiltInSprite(sprite)) return;
  // A picture we cannot show: its name, unless the widget has a label of its own.
  for (engine::Text* t : img->gameObject()->GetComponentsInChildren<engine::Text>(false))
    if (t->enabled() && !t->text.empty()) return;
  PaintSpriteName(list, mn, mx, sprite, col);
}

// Finds the key bound to the widget this graphic belongs to and records a label for it. An
// enclosing touch control is asked first, by its control name and then by its object's name; only
// when that gives nothing does the enclosing Selectable's name count.
void UiPainter::NoteKeyLabel(const engine::UIElement& e) {
  engine::GameObject* owner = nullptr;
  const std::string* label = nullptr;
  if (auto* tc = e.graphic->GetComponentInParent<packages::touch::TouchControl>()) {
    if (!tc->controlName.empty()) label = KeyBindings::LabelFor(tc->controlName);
    if (!label) label = KeyBindings::LabelFor(tc->gameObject()->name);
    if (label) owner = tc->gameObject();
  }
  if (!label) {
    if (auto* sel = e.graphic->GetComponentInParent<engine::Selectable>()) {
      label = KeyBindings::LabelFor(sel->gameObject()->name);
      if (label) owner = sel->gameObject();
    }
  }
  if (!label || !owner) return;
  // A widget often has several graphics, and each of them arrives here; the first one makes the
  // label and the rest stop.
  for (const KeyLabel& k : labels_)
    if (k.owner == owner) return;
  Vector2 corners[4];
  engine::RectTransform* rt = engine::RectTransform::Ensure(owner);
  if (!engine::RectTransformUtility::GetScreenCorners(rt, corners)) return;
  KeyLabel k;
  k.owner = owner;
  k.label = *label;
  // Both ends start at one corner and grow over all four. Corner 0 is not the minimum in window
  // space, since the y flip turns top and bottom round.
  k.min = k.max = ToWindow(corners[0]);
  for (const Vector2& c : corners) {
    Vector2 w = ToWindow(c);
    k.min = {std::min(k.min.x, w.x), std::min(k.min.y, w.y)};
    k.max = {std::max(k.max.x, w.x), std::max(k.max.y, w.y)};
  }
  labels_.push_back(k);
}

void UiPainter::PaintKeyLabels(ImDrawList* list) {
  for (const KeyLabel& k : labels_) {
    TextStyle s;
    s.em = std::clamp((k.max.y - k.min.y) * 0.2f, 9.0f, 13.0f);
    s.color = IM_COL32(255, 255, 255, 240);
    s.wrap = false;
    s.truncate = false;
    s.rich = false;
    // Wrapping is off, so the width passed here does not limit the line.
    ImVec2 size = text_.Measure(k.label, 1e6f, s);
    float padX = s.em * 0.35f, padY = s.em * 0.1f;
    ImVec2 half{(size.x + padX * 2) * 0.5f, (size.y + padY * 2) * 0.5f};
    // A badge on the top-right corner, half outside, clear of a caption
    // that starts at the left; kept inside the window.
    ImVec2 c{k.max.x - half.x * 0.6f, k.min.y};
    ImVec2 a{c.x - half.x, c.y - half.y}, b{c.x + half.x, c.y + half.y};
    const float right = static_cast<float>(windowW_);
    // The whole badge slides left by the overhang, keeping its size: an edge at 1285 in a window
    // of 1280 moves both sides by 5.
    if (b.x > right) {
      a.x -= b.x - right;
      b.x = right;
    }
    if (a.y < 0) {
      // The bottom edge moves before a.y is cleared, as it needs the old negative value.
      b.y -= a.y;
      a.y = 0;
    }
    list->AddRectFilled(a, b, IM_COL32(20, 24, 32, 215), s.em * 0.35f);
    list->AddRect(a, b, IM_COL32(255, 255, 255, 140), s.em * 0.35f);
    text_.Draw(list, k.label, {a.x + padX, a.y + padY}, {b.x - padX, b.y - padY}, s);
    ++stats_.keyLabels;
  }
}

void UiPainter::Paint(ImDrawList* list, const engine::UIElement& e) {
  // An element that is off screen or fully transparent also leaves no key label, because
  // NoteKeyLabel is reached only at the end.
  if (!e.onScreen) return;
  const float alpha = std::clamp(e.alpha, 0.0f, 1.0f);
  if (alpha <= 0.0f) return;
  ++stats_.elements;
  bool clip = e.clipped;
  if (clip) {
    // The clip's yMax becomes the smaller window y after the flip, so a is the top-left corner
    // that ImGui expects first.
    Vector2 a = ToWindow({e.clip.xMin(), e.clip.yMax()}), b = ToWindow({e.clip.xMax(), e.clip.yMin()});
    list->PushClipRect(Im(a), Im(b), true);
  }
  if (auto* t = dynamic_cast<engine::Text*>(e.graphic)) {
    PaintText(list, e, t, alpha);
  } else if (auto* img = dynamic_cast<engine::Image*>(e.graphic)) {
    PaintImage(list, e, img, alpha);
  } else {
    // Raw images (render targets, pictures) and other graphics: their rectangle in their colour.
    Vector2 q[4];
    for (int i = 0; i < 4; ++i) q[i] = ToWindow(e.screenCorners[i]);
    list->AddQuadFilled(Im(q[0]), Im(q[1]), Im(q[2]), Im(q[3]), ToU32(e.graphic->color, alpha));
  }
  // Pairs with the push above. The early returns in PaintImage end only that call, so the clip
  // stack stays balanced.
  if (clip) list->PopClipRect();
  NoteKeyLabel(e);
}

void UiPainter::Draw() {
  // This flag is the last one Init sets, so it stands for the whole setup.
  if (!glBackend_) return;
  // The atlas may change only between frames, so this comes before NewFrame. The old GL texture is
  // replaced, since glyph positions in it are no longer valid.
  if (fonts_.RebuildIfNeeded()) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  stats_ = UiStats{};
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  // At least 1, so a screen without size cannot cause a division by zero below.
  const int sw = std::max(1, engine::Screen::width()), sh = std::max(1, engine::Screen::height());
  // A window 1280 wide showing a screen 1920 wide gives about 0.67. The two axes are scaled
  // separately, so the picture fills the window even when the proportions differ.
  scaleX_ = static_cast<float>(ww) / static_cast<float>(sw);
  scaleY_ = static_cast<float>(wh) / static_cast<float>(sh);
  windowH_ = static_cast<float>(wh);
  windowW_ = ww;

  // ImGui needs both backends' NewFrame before its own, since they supply the window size, time
  // and input for the frame.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // This list lies behind any ImGui window.
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  engine::UISystem::Get().CollectElements(elements_);
  // Labels are gathered afresh while the elements are painted, so last frame's must be gone first.
  labels_.clear();
  // Elements are painted in the order collected, later ones covering earlier ones.
  for (const engine::UIElement& e : elements_) Paint(list, e);
  PaintKeyLabels(list);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  // Once the font texture is on the GPU its CPU copies (tens of megabytes for
  // the Japanese glyphs) are not needed; a rebuild makes them again.
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  // Clearing drops the pixels but keeps the glyph metrics, so text can still be measured and
  // drawn.
  if (atlas->TexPixelsAlpha8 || atlas->TexPixelsRGBA32) atlas->ClearTexData();
}

}  // namespace app
