#pragma once
// The UI's fonts: Noto Sans CJK for English and Japanese, at a small and a
// large size, holding the glyphs of Latin text, kana, the punctuation Japanese
// text uses and every character of the game's data tables. A character drawn
// that the atlas lacks is added at the next rebuild between frames.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct ImFont;

namespace app {

class FontAtlas {
 public:
  // Where the font is looked for; QUILLMERE_FONT overrides.
  static std::vector<std::string> CandidatePaths();

  // Builds into the current ImGui context's atlas (before the renderer makes its texture).
  // Without the font file it falls back to ImGui's own (Latin only) and logs why.
  void Build(const std::string& dataRoot);
  // The font for a pixel size and character (big titles have a font of their
  // own for Latin and kana; other characters come from the large one).
  ImFont* FontFor(float pixels, unsigned codepoint = 'A') const;
  // ImGui size for a font size given in em (the UI's fontSize): the atlas
  // sizes fonts by line height, which is larger than the em for this font.
  float PixelsForEm(float em) const { return em * lineOverEm_; }
  // A character is needed that the atlas does not have.
  void Missing(unsigned codepoint);
  // Rebuilds when characters went missing that the font may have; true when it did
  // (the renderer must then remake its font texture).
  bool RebuildIfNeeded();
  bool hasJapanese() const { return japanese_; }
  const std::string& path() const { return path_; }
  size_t glyphCount() const { return glyphs_; }

 private:
  void BuildNow();

  std::string path_;
  std::vector<unsigned char> data_;
  std::string dataText_;          // characters of the data tables
  std::set<unsigned> extra_;      // added after the first build
  std::set<unsigned> missing_;    // asked for since the last build
  std::set<unsigned> absent_;     // the font has no glyph: never rebuild for these
  std::vector<uint16_t> ranges_;  // kept alive for the atlas
  ImFont* small_ = nullptr;
  ImFont* large_ = nullptr;
  ImFont* title_ = nullptr;
  float lineOverEm_ = 1.0f;
  bool japanese_ = false;
  size_t glyphs_ = 0;
};

}  // namespace app
