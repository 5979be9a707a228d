#pragma once
// Lays out and draws UI text into an ImGui draw list: rich-text colour, size,
// bold and italic tags, word wrap that also breaks between Japanese characters
// (never before closing punctuation), the nine alignments, line spacing,
// truncation and best fit.
#include <string>
#include <vector>

#include "imgui.h"

namespace app {

class FontAtlas;

struct TextStyle {
  float em = 14.0f;         // font size in window pixels
  float unitScale = 1.0f;   // window pixels per canvas unit (for size tags)
  ImU32 color = 0xFFFFFFFF;
  int alignment = 0;        // engine::TextAnchor: 0 upper left .. 8 lower right
  float lineSpacing = 1.0f;
  bool wrap = true;
  bool truncate = true;     // drop lines below the rectangle
  bool rich = true;
  bool bold = false;
  bool italic = false;
  bool bestFit = false;
  float minEm = 10.0f;      // best fit range, window pixels
  float maxEm = 40.0f;
};

class TextPainter {
 public:
  explicit TextPainter(FontAtlas& fonts) : fonts_(fonts) {}

  // Draws `text` inside the window rectangle (y down); returns where a caret
  // after the last character goes (top of that line) and its height.
  ImVec2 Draw(ImDrawList* list, const std::string& text, const ImVec2& min, const ImVec2& max, const TextStyle& style,
              float* caretHeight = nullptr);
  // The laid-out size without drawing.
  ImVec2 Measure(const std::string& text, float width, const TextStyle& style);

  // Rich text split into characters with their own colour and size (tests use this).
  struct Glyph {
    unsigned c = 0;
    ImU32 color = 0;
    float em = 0;
    bool bold = false;
    bool italic = false;
  };
  static std::vector<Glyph> Parse(const std::string& text, const TextStyle& style);

  // How a text sits in a rectangle of that size: the size used (best fit), the
  // lines kept and their widest drawn width, and whether dots shortened a line.
  struct Fit {
    float em = 0;
    int lines = 0;
    float width = 0;
    float height = 0;
    bool shortened = false;
    std::vector<std::string> text;  // each line as drawn
  };
  Fit FitInto(const std::string& text, float width, float height, const TextStyle& style);

 private:
  struct Line {
    size_t begin = 0, end = 0;
    float width = 0;
    float height = 0;
    // What is drawn: glyphs up to drawEnd, then three dots when shortened.
    size_t drawEnd = 0;
    float drawWidth = 0;
    bool dotted = false;
    Glyph dots;
  };
  struct Arranged {
    TextStyle style;
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    bool shortened = false;
  };
  Arranged Arrange(const std::string& text, float width, float height, const TextStyle& style);
  float Advance(const Glyph& g);
  void Layout(const std::vector<Glyph>& glyphs, float wrapWidth, const TextStyle& style, std::vector<Line>& lines);
  static float Height(const std::vector<Line>& lines);
  std::vector<Glyph> Scaled(const std::vector<Glyph>& glyphs, float factor) const;

  FontAtlas& fonts_;
};

}  // namespace app
