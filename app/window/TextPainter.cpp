/*
 * Turns a string into styled glyphs, breaks them into lines and emits them as ImGui vertices.
 * Parse resolves tags and UTF-8, Layout groups the glyphs into lines, and Arrange wraps both with
 * best fit, truncation and dots. Draw and FitInto both start from Arrange, so what FitInto reports
 * is what Draw shows; Measure stops after Layout. Lines hold index ranges into the glyph vector,
 * so a line is only meaningful beside the glyphs it was laid out from. Widths come from Advance
 * throughout, which keeps measuring and drawing in step.
 */
#include "app/window/TextPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "app/window/FontAtlas.h"

namespace app {
namespace {

// Encodes one code point in one to four bytes, the inverse of Decode. U+3042 takes the three-byte
// branch and becomes E3 81 82.
void AppendUtf8(std::string& out, unsigned c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 character; a broken sequence reads as U+FFFD and moves on one byte.
unsigned Decode(const std::string& s, size_t& i) {
  // The index must be inside the string on entry, and it moves forward by at least one byte on
  // every path, so the loop in Parse ends. Here n counts the continuation bytes and cp starts with
  // the payload bits of the lead byte: E3 81 82 gives n = 2 and cp = 3, then 0xC1, then 0x3042.
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n;
  unsigned cp;
  if (c < 0x80) {
    ++i;
    return c;
  } else if ((c >> 5) == 6) {
    n = 1;
    cp = c & 0x1F;
  } else if ((c >> 4) == 14) {
    n = 2;
    cp = c & 0x0F;
  } else if ((c >> 3) == 30) {
    n = 3;
    cp = c & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  // The string ends before the last continuation byte; checking here keeps the loop below inside
  // the string.
  if (i + n >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (size_t k = 1; k <= n; ++k) {
    unsigned char d = static_cast<unsigned char>(s[i + k]);
    // Only the lead byte is skipped, so the byte that broke the sequence is read again on its own:
    // C3 41 gives U+FFFD and then 'A'.
    if ((d & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (d & 0x3F);
  }
  i += n + 1;
  return cp;
}

// Layout may break a line on either side of these characters without a space. The test is a plain
// threshold, so everything from U+2E80 up counts, not just kana and kanji.
bool Wide(unsigned c) { return c >= 0x2E80; }

// Japanese line breaking: these never start a line.
bool NoBreakBefore(unsigned c) {
  // The ASCII marks matter after a wide character: Layout allows a break there, and without them a
  // '!' following a kanji could open the next line.
  switch (c) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0x30FC: case 0xFF09: case 0x300D: case 0x300F:
    case 0xFF01: case 0xFF1F: case 0x2026: case 0x3063: case 0x30C3: case 0x3041: case 0x3043: case 0x3045:
    case 0x3047: case 0x3049: case 0x3083: case 0x3085: case 0x3087: case 0x3011: case 0x301F:
    case ')': case ']': case '}': case ',': case '.': case '!': case '?': case ':': case ';':
      return true;
    default:
      return false;
  }
}

// Takes the digits without the '#'. Six digits are opaque RGB and eight are RGBA, so FF8000 reads
// as 255, 128, 0 with alpha 255. Out is untouched on failure.
bool ParseHex(const std::string& h, ImU32& out) {
  if (h.size() != 6 && h.size() != 8) return false;
  // With every character known to be a hex digit and at most eight of them, stoul below can
  // neither throw nor overflow.
  for (char c : h)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  unsigned long v = std::stoul(h, nullptr, 16);
  unsigned r, g, b, a = 255;
  if (h.size() == 6) {
    r = (v >> 16) & 0xFF;
    g = (v >> 8) & 0xFF;
    b = v & 0xFF;
  } else {
    r = (v >> 24) & 0xFF;
    g = (v >> 16) & 0xFF;
    b = (v >> 8) & 0xFF;
    a = v & 0xFF;
  }
  out = IM_COL32(r, g, b, a);
  return true;
}

// The name is taken by value because it is lowercased in place, which makes the lookup ignore
// case. Green is the half-bright 0,128,0; the full one is lime.
bool NamedColor(std::string n, ImU32& out) {
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  static const std::map<std::string, ImU32> names = {
      {"black", IM_COL32(0, 0, 0, 255)},         {"blue", IM_COL32(0, 0, 255, 255)},
      {"brown", IM_COL32(165, 42, 42, 255)},     {"cyan", IM_COL32(0, 255, 255, 255)},
      {"aqua", IM_COL32(0, 255, 255, 255)},      {"darkblue", IM_COL32(0, 0, 160, 255)},
      {"fuchsia", IM_COL32(255, 0, 255, 255)},   {"green", IM_COL32(0, 128, 0, 255)},
      {"grey", IM_COL32(128, 128, 128, 255)},    {"gray", IM_COL32(128, 128, 128, 255)},
      {"lightblue", IM_COL32(173, 216, 230, 255)}, {"lime", IM_COL32(0, 255, 0, 255)},
      {"magenta", IM_COL32(255, 0, 255, 255)},   {"maroon", IM_COL32(128, 0, 0, 255)},
      {"navy", IM_COL32(0, 0, 128, 255)},        {"olive", IM_COL32(128, 128, 0, 255)},
      {"orange", IM_COL32(255, 165, 0, 255)},    {"purple", IM_COL32(128, 0, 128, 255)},
      {"red", IM_COL32(255, 0, 0, 255)},         {"silver", IM_COL32(192, 192, 192, 255)},
      {"teal", IM_COL32(0, 128, 128, 255)},      {"white", IM_COL32(255, 255, 255, 255)},
      {"yellow", IM_COL32(255, 255, 0, 255)},
  };
  auto it = names.find(n);
  if (it == names.end()) return false;
  out = it->second;
  return true;
}

// The text colour's alpha multiplies the tag's.
ImU32 WithAlpha(ImU32 tag, ImU32 base) {
  // Both alphas are 0 to 255, so the product is divided by 255 to stay in range: 128 with 128
  // gives 64.
  unsigned a = ((tag >> IM_COL32_A_SHIFT) & 0xFF) * ((base >> IM_COL32_A_SHIFT) & 0xFF) / 255;
  return (tag & ~IM_COL32_A_MASK) | (a << IM_COL32_A_SHIFT);
}

}  // namespace

// Colours and sizes are stacks whose bottom entry is the style's own value, while bold and italic
// are nesting counters. A tag that is not understood is not swallowed: its '<' is emitted as an
// ordinary glyph and reading goes on from the next character.
std::vector<TextPainter::Glyph> TextPainter::Parse(const std::string& text, const TextStyle& style) {
  std::vector<Glyph> out;
  std::vector<ImU32> colors{style.color};
  std::vector<float> sizes{style.em};
  int bold = style.bold ? 1 : 0, italic = style.italic ? 1 : 0;
  size_t i = 0;
  while (i < text.size()) {
    if (style.rich && text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string::npos) {
        std::string tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag == "b") {
          ++bold;
        } else if (tag == "/b") {
          // A closing tag without an opening one is ignored; the counter stops at zero, so a later
          // opening tag still takes effect.
          bold = std::max(0, bold - 1);
        } else if (tag == "i") {
          ++italic;
        } else if (tag == "/i") {
          italic = std::max(0, italic - 1);
        } else if (tag.rfind("color=", 0) == 0) {
          std::string v = tag.substr(6);
          if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() >= 2 ? v.size() - 2 : 0);
          ImU32 c;
          if (!v.empty() && v[0] == '#' ? ParseHex(v.substr(1), c) : NamedColor(v, c)) {
            // The alpha is combined with the style's colour, not with the enclosing tag's, so
            // nested colour tags do not fade each other.
            colors.push_back(WithAlpha(c, style.color));
          } else {
            known = false;
          }
        } else if (tag == "/color") {
          // The bottom entry is never popped, which keeps back() valid below.
          if (colors.size() > 1) colors.pop_back();
        } else if (tag.rfind("size=", 0) == 0) {
          char* end = nullptr;
          float v = std::strtof(tag.c_str() + 5, &end);
          // The number must run to the end of the tag and be positive; "size=12px" therefore stays
          // visible as text.
          if (end && *end == '\0' && v > 0) {
            // Sizes in tags are in canvas units, as the font size is.
            sizes.push_back(v * style.unitScale);
          } else {
            known = false;
          }
        } else if (tag == "/size") {
          if (sizes.size() > 1) sizes.pop_back();
        } else {
          known = false;
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    Glyph g;
    g.c = Decode(text, i);
    g.color = colors.back();
    g.em = sizes.back();
    g.bold = bold > 0;
    g.italic = italic > 0;
    // Dropped so that a CR LF pair gives a single line break.
    if (g.c == '\r') continue;
    out.push_back(g);
  }
  return out;
}

// The horizontal step of one glyph in window pixels, zero for a newline or when there is no font.
// The font's advance is in units of its own FontSize and is scaled to the drawn size: 20 at
// FontSize 40 becomes 15 at 30 pixels.
float TextPainter::Advance(const Glyph& g) {
  if (g.c == '\n') return 0.0f;
  float px = fonts_.PixelsForEm(g.em);
  const ImFont* f = fonts_.FontFor(px, g.c);
  if (!f) return 0.0f;
  ImWchar c = g.c <= 0xFFFF ? static_cast<ImWchar>(g.c) : static_cast<ImWchar>(0xFFFD);
  // Characters the chosen font lacks are reported to the atlas, so merely measuring a text is
  // enough to note them. Control characters are left out.
  if (g.c >= 0x20 && !f->FindGlyphNoFallback(c)) fonts_.Missing(g.c);
  return f->GetCharAdvance(c) * px / f->FontSize;
}

void TextPainter::Layout(const std::vector<Glyph>& gs, float wrapWidth, const TextStyle& style,
                         std::vector<Line>& lines) {
  // One greedy pass: x is the width of the current line so far, and lastBreak with widthAtBreak
  // remember the latest place it could end. With 10-pixel glyphs and a wrap width of 35, "ab cd"
  // overflows at 'd' minus one, the 'c', and gives the ranges 0 to 2 and 3 to 5. Ends are
  // exclusive, and the space between belongs to neither line.
  lines.clear();
  Line line;
  size_t lastBreak = 0;  // index where the line may end (0: none yet)
  float widthAtBreak = 0;
  auto lineHeight = [&](size_t b, size_t e) {
    // The base size is the floor: a smaller size tag does not pull a line together, a larger one
    // pushes it apart, and an empty line still has height.
    float h = fonts_.PixelsForEm(style.em);
    for (size_t k = b; k < e; ++k) h = std::max(h, fonts_.PixelsForEm(gs[k].em));
    return h * style.lineSpacing;
  };
  auto finish = [&](size_t end, float width) {
    line.end = end;
    line.width = width;
    line.height = lineHeight(line.begin, end);
    lines.push_back(line);
    line = Line{};
  };
  size_t i = 0;
  line.begin = 0;
  float x = 0;
  while (i < gs.size()) {
    const Glyph& g = gs[i];
    if (g.c == '\n') {
      finish(i, x);
      line.begin = i + 1;
      x = 0;
      lastBreak = 0;
      ++i;
      continue;
    }
    float adv = Advance(g);
    // Being past the line's first glyph also makes gs[i - 1] valid. After a space no new break is
    // noted, because the one before the space is already recorded with the narrower width.
    bool canBreakHere = i > line.begin && (g.c == ' ' || ((Wide(g.c) || Wide(gs[i - 1].c)) && !NoBreakBefore(g.c) &&
                                                          gs[i - 1].c != ' '));
    if (canBreakHere) {
      lastBreak = i;
      widthAtBreak = x;
    }
    // A line breaks only where a break is allowed: a word longer than the line
    // stays whole (it is shrunk or shortened with dots when drawn), never split.
    if (style.wrap && wrapWidth > 0 && x + adv > wrapWidth + 0.5f && i > line.begin && g.c != ' ' &&
        lastBreak > line.begin) {
      size_t at = lastBreak;
      float w = widthAtBreak;
      finish(at, w);
      // Spaces at a break are dropped.
      size_t next = at;
      while (next < gs.size() && gs[next].c == ' ') ++next;
      line.begin = next;
      lastBreak = 0;
      x = 0;
      // Glyphs between the break and the current one move to the new line, so their width has to
      // be counted again before the current glyph is added.
      for (size_t k = next; k < i; ++k) x += Advance(gs[k]);
    }
    x += adv;
    ++i;
  }
  // Runs even for empty text, so there is at least one line and a caret has somewhere to go.
  finish(gs.size(), x);
  // Trailing spaces do not count toward a line's width for alignment.
  for (Line& l : lines) {
    // Only the width shrinks; the end index stays, so Draw still steps over the spaces and a caret
    // lands after them.
    size_t e = l.end;
    while (e > l.begin && gs[e - 1].c == ' ') {
      --e;
      l.width -= Advance(gs[e]);
    }
  }
}

float TextPainter::Height(const std::vector<Line>& lines) {
  float h = 0;
  for (const Line& l : lines) h += l.height;
  return h;
}

// Scales every glyph by the same factor, so sizes set by tags keep their proportion to the base
// size.
std::vector<TextPainter::Glyph> TextPainter::Scaled(const std::vector<Glyph>& gs, float factor) const {
  std::vector<Glyph> out = gs;
  for (Glyph& g : out) g.em *= factor;
  return out;
}

// Uses the style's size as it stands: best fit, truncation and dots play no part. The width is
// that of the widest line, not the one passed in.
ImVec2 TextPainter::Measure(const std::string& text, float width, const TextStyle& style) {
  std::vector<Glyph> gs = Parse(text, style);
  std::vector<Line> lines;
  Layout(gs, width, style, lines);
  float w = 0;
  for (const Line& l : lines) w = std::max(w, l.width);
  return {w, Height(lines)};
}

TextPainter::Arranged TextPainter::Arrange(const std::string& text, float width, float height,
                                           const TextStyle& styleIn) {
  Arranged a;
  a.style = styleIn;
  TextStyle& style = a.style;
  std::vector<Glyph> base = Parse(text, style);
  std::vector<Line>& lines = a.lines;
  a.glyphs = base;
  if (style.bestFit && style.maxEm > 0) {
    // The largest size in the range at which the text fits the rectangle.
    float lo = std::min(style.minEm, style.maxEm), hi = style.maxEm;
    float best = lo;
    // Each step halves the range, so eight steps narrow 10 to 40 down to about 0.12 pixel. If no
    // trial fits, the lower bound is used.
    for (int step = 0; step < 8; ++step) {
      float mid = (lo + hi) * 0.5f;
      TextStyle t = style;
      t.em = mid;
      // Base was parsed at style.em, so the ratio turns it into the trial size: from 20 to 25 is a
      // factor of 1.25, and a glyph tagged 40 becomes 50. The floor of 0.01 avoids dividing by
      // zero.
      std::vector<Glyph> trial = Scaled(base, mid / std::max(0.01f, style.em));
      Layout(trial, width, t, lines);
      float w = 0;
      for (const Line& l : lines) w = std::max(w, l.width);
      // Width is tested even when wrapping, since an unbreakable word can stick out of its line.
      bool fits = Height(lines) <= height + 0.5f && w <= width + 0.5f;
      if (fits) {
        best = mid;
        lo = mid;
      } else {
        hi = mid;
      }
    }
    a.glyphs = Scaled(base, best / std::max(0.01f, style.em));
    style.em = best;
  }
  std::vector<Glyph>& gs = a.glyphs;
  // Needed after best fit too: lines still holds the last trial, which need not be the size
  // chosen.
  Layout(gs, width, style, lines);
  bool dropped = false;
  if (style.truncate) {
    // Lines that do not fit are dropped; the first always shows.
    float h = 0;
    size_t keep = 0;
    for (; keep < lines.size(); ++keep) {
      if (keep > 0 && h + lines[keep].height > height + 0.5f) break;
      h += lines[keep].height;
    }
    // Three lines of 20 in a height of 45 keep two, as the third would reach 60, and the second
    // then gets the dots.
    dropped = std::max<size_t>(1, keep) < lines.size();
    lines.resize(std::max<size_t>(1, keep));
  }
  // A wrapped text ends a line that is too wide, or the last line kept when
  // some were dropped, with dots inside the rectangle.
  for (size_t k = 0; k < lines.size(); ++k) {
    Line& l = lines[k];
    l.drawEnd = l.end;
    l.drawWidth = l.width;
    if (!(style.wrap && width > 0 && (l.width > width + 0.5f || (dropped && k + 1 == lines.size())))) continue;
    Glyph dot;
    dot.c = '.';
    dot.color = l.end > l.begin ? gs[l.end - 1].color : style.color;
    dot.em = l.end > l.begin ? gs[l.end - 1].em : style.em;
    dot.bold = l.end > l.begin && gs[l.end - 1].bold;
    // Room for the dots is reserved first. In a width of 100 with 5-pixel dots and 10-pixel
    // glyphs, eight glyphs stay and the drawn width is 95. When not even one glyph fits beside
    // them, the dots stand alone.
    const float dots = 3 * Advance(dot);
    float w = 0;
    size_t end = l.begin;
    while (end < l.end && w + Advance(gs[end]) + dots <= width + 0.5f) w += Advance(gs[end++]);
    while (end > l.begin && gs[end - 1].c == ' ') w -= Advance(gs[--end]);
    l.drawEnd = end;
    l.drawWidth = w + dots;
    l.dots = dot;
    l.dotted = true;
    a.shortened = true;
  }
  return a;
}

TextPainter::Fit TextPainter::FitInto(const std::string& text, float width, float height, const TextStyle& style) {
  Arranged a = Arrange(text, width, height, style);
  Fit f;
  f.em = a.style.em;
  f.lines = static_cast<int>(a.lines.size());
  for (const Line& l : a.lines) f.width = std::max(f.width, l.drawWidth);
  f.height = Height(a.lines);
  f.shortened = a.shortened;
  for (const Line& l : a.lines) {
    std::string line;
    for (size_t k = l.begin; k < l.drawEnd; ++k) AppendUtf8(line, a.glyphs[k].c);
    if (l.dotted) line += "...";
    f.text.push_back(line);
  }
  return f;
}

ImVec2 TextPainter::Draw(ImDrawList* list, const std::string& text, const ImVec2& min, const ImVec2& max,
                         const TextStyle& styleIn, float* caretHeight) {
  const float width = max.x - min.x, height = max.y - min.y;
  Arranged a = Arrange(text, width, height, styleIn);
  const TextStyle& style = a.style;
  const std::vector<Glyph>& gs = a.glyphs;
  const std::vector<Line>& lines = a.lines;
  const float total = Height(lines);
  // The alignment counts row by row, so 5 is column 2 and row 1: right, middle.
  const int col = style.alignment % 3, row = style.alignment / 3;
  float y = row == 0 ? min.y : row == 1 ? min.y + (height - total) * 0.5f : max.y - total;
  ImVec2 caret{min.x, y};
  float caretH = fonts_.PixelsForEm(style.em);
  for (const Line& l : lines) {
    const float lineWidth = l.drawWidth;
    const size_t tail = l.dotted ? 3 : 0;
    float x = col == 0 ? min.x : col == 1 ? min.x + (width - lineWidth) * 0.5f : max.x - lineWidth;
    // Indices from drawEnd on stand for the dots and must not be used to read gs.
    for (size_t k = l.begin; k < l.drawEnd + tail; ++k) {
      const Glyph& g = k < l.drawEnd ? gs[k] : l.dots;
      float adv = Advance(g);
      float px = fonts_.PixelsForEm(g.em);
      const ImFont* f = fonts_.FontFor(px, g.c);
      // Without a list the loop still advances x, so the caret comes out the same.
      if (f && g.c > ' ' && list) {
        ImWchar c = g.c <= 0xFFFF ? static_cast<ImWchar>(g.c) : static_cast<ImWchar>(0xFFFD);
        // Glyphs sit on a shared bottom line, so mixed sizes line up.
        ImVec2 pos{std::floor(x + 0.5f), std::floor(y + l.height / std::max(0.01f, style.lineSpacing) - px + 0.5f)};
        // Remembered before any quad is added, so the lean below moves this glyph's vertices,
        // including its bold copy, and no others.
        int start = list->VtxBuffer.Size;
        f->RenderChar(list, px, pos, g.color, c);
        // Bold is a second copy shifted right by a 28th of the size, at least one pixel: 2 pixels
        // at 56. The advance does not change.
        if (g.bold) f->RenderChar(list, px, {pos.x + std::max(1.0f, px / 28.0f), pos.y}, g.color, c);
        if (g.italic) {
          // Lean the glyph quads: top edges move right.
          float baseY = pos.y + px;
          // The shift grows with the height above the baseline used here: a vertex 20 pixels up
          // moves 4 to the right.
          for (int v = start; v < list->VtxBuffer.Size; ++v)
            list->VtxBuffer[v].pos.x += (baseY - list->VtxBuffer[v].pos.y) * 0.2f;
        }
      }
      x += adv;
    }
    // Overwritten for each line, so the last line's end is what remains.
    caret = {x, y};
    caretH = l.height;
    y += l.height;
  }
  if (lines.empty()) caret = {col == 0 ? min.x : col == 1 ? (min.x + max.x) * 0.5f : max.x, y};
  if (caretHeight) *caretHeight = caretH;
  return caret;
}

}  // namespace app
