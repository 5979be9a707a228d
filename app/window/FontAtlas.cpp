/*
 * Loads a Japanese font and builds ImGui's atlas from it in three sizes. Build reads the font file
 * and the game's text once; BuildNow makes the atlas from that stored data, so it can run again
 * later. Characters that turn up only while drawing are collected by Missing and added by
 * RebuildIfNeeded. If no font can be used, ImGui's built-in one stands in for all three sizes.
 */
#include "app/window/FontAtlas.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "imgui.h"
#include "imgui_freetype.h"

namespace app {
namespace {

constexpr float kSmallPixels = 20.0f;
constexpr float kLargePixels = 40.0f;
constexpr float kTitlePixels = 96.0f;

// Appends the code points of UTF-8 text as ImGui's text input does.
void AddUtf8(ImFontGlyphRangesBuilder& b, const std::string& s) { b.AddText(s.data(), s.data() + s.size()); }

// Each byte of a multi-byte UTF-8 character is 0x80 or above, so filtering by byte keeps such
// characters whole. A missing folder gives empty text, and an error during the walk ends it with
// what was gathered so far.
std::string ReadDataText(const std::string& root) {
  namespace fs = std::filesystem;
  std::string all;
  std::error_code ec;
  if (root.empty() || !fs::is_directory(root, ec)) return all;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    auto ext = it->path().extension().string();
    if (ext != ".tsv" && ext != ".txt" && ext != ".json" && ext != ".csv") continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // Only text beyond ASCII matters; ASCII is always in.
    for (char c : ss.str())
      if (static_cast<unsigned char>(c) >= 0x80) all += c;
    // The space keeps a character cut off at the end of one file from joining the start of the
    // next.
    all += ' ';
  }
  return all;
}

}  // namespace

std::vector<std::string> FontAtlas::CandidatePaths() {
  std::vector<std::string> out;
  // The user's own font is tried before the system paths; an empty variable is ignored.
  if (const char* env = std::getenv("QUILLMERE_FONT"); env && *env) out.push_back(env);
  // Debian's fonts-noto-cjk, then other common layouts.
  out.push_back("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
  out.push_back("/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc");
  out.push_back("/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc");
  out.push_back("/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc");
  return out;
}

void FontAtlas::Build(const std::string& dataRoot) {
  data_.clear();
  path_.clear();
  for (const std::string& p : CandidatePaths()) {
    // Opened at the end so that tellg gives the size; seekg goes back before reading.
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    if (!in) continue;
    const std::streamoff size = in.tellg();
    if (size <= 0) continue;
    data_.resize(static_cast<size_t>(size));
    in.seekg(0);
    // A failed read empties the buffer, and the loop goes on to the next candidate.
    if (!in.read(reinterpret_cast<char*>(data_.data()), size)) data_.clear();
    if (!data_.empty()) {
      path_ = p;
      break;
    }
  }
  if (path_.empty()) {
    engine::Debug::LogWarning(
        "Window: Noto Sans CJK not found (install fonts-noto-cjk or set QUILLMERE_FONT); Japanese text shows as '?'");
  }
  dataText_ = ReadDataText(dataRoot);
  BuildNow();
}

// Needs a live ImGui context. Clearing the atlas makes every ImFont pointer handed out earlier
// invalid.
void FontAtlas::BuildNow() {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  atlas->Clear();
  small_ = large_ = title_ = nullptr;
  japanese_ = false;
  lineOverEm_ = 1.0f;
  missing_.clear();
  // All three sizes share one 20 pixel font here, and japanese_ stays false.
  if (data_.empty()) {
    ImFontConfig cfg;
    cfg.SizePixels = kSmallPixels;
    small_ = large_ = title_ = atlas->AddFontDefault(&cfg);
    atlas->Build();
    glyphs_ = static_cast<size_t>(small_->Glyphs.Size);
    return;
  }
  ImFontGlyphRangesBuilder b;
  b.AddRanges(atlas->GetGlyphRangesDefault());  // Latin and Latin-1
  static const ImWchar kJapanese[] = {
      0x2000, 0x206F,  // punctuation
      0x2190, 0x21FF,  // arrows
      0x2460, 0x24FF,  // circled numbers
      0x25A0, 0x26FF,  // shapes and symbols (hearts, stars, notes)
      0x3000, 0x30FF,  // CJK punctuation, hiragana, katakana
      0x31F0, 0x31FF,  // katakana extensions
      0xFF00, 0xFFEF,  // full- and half-width forms
      0,
  };
  b.AddRanges(kJapanese);
  AddUtf8(b, dataText_);
  // Code points above 0xFFFF are left out, since the glyph ranges hold 16-bit values here.
  for (unsigned c : extra_)
    if (c > 0 && c <= 0xFFFF) b.AddChar(static_cast<ImWchar>(c));
  ImVector<ImWchar> ranges;
  b.BuildRanges(&ranges);
  // The atlas keeps only a pointer to the ranges, so they are copied into a member that outlives
  // this call.
  ranges_.assign(ranges.begin(), ranges.end());

  atlas->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  atlas->FontBuilderFlags = 0;
  atlas->TexDesiredWidth = 4096;
  for (float px : {kSmallPixels, kLargePixels}) {
    ImFontConfig cfg;
    cfg.FontData = nullptr;
    // The fonts all read from data_. If the atlas owned the buffer, it would free memory that
    // belongs to the vector.
    cfg.FontDataOwnedByAtlas = false;
    cfg.FontNo = 0;  // the Japanese face of the collection
    cfg.OversampleH = 1;
    cfg.OversampleV = 1;
    ImFont* f = atlas->AddFontFromMemoryTTF(data_.data(), static_cast<int>(data_.size()), px, &cfg,
                                            reinterpret_cast<const ImWchar*>(ranges_.data()));
    (px == kSmallPixels ? small_ : large_) = f;
  }
  {
    // No ideographs at this size: FontFor falls back to large_ for them. The array is static
    // because the atlas keeps its address.
    static const ImWchar kTitle[] = {0x0020, 0x00FF, 0x2000, 0x206F, 0x3000, 0x30FF, 0xFF00, 0xFFEF, 0};
    ImFontConfig cfg;
    cfg.FontDataOwnedByAtlas = false;
    cfg.OversampleH = 1;
    cfg.OversampleV = 1;
    title_ = atlas->AddFontFromMemoryTTF(data_.data(), static_cast<int>(data_.size()), kTitlePixels, &cfg, kTitle);
  }
  if (!atlas->Build() || !small_ || !large_ || !title_) {
    engine::Debug::LogWarning("Window: cannot build the font atlas from " + path_ + "; using the built-in font");
    // With data_ empty the second call takes the built-in branch, so this recursion goes one level
    // deep.
    data_.clear();
    BuildNow();
    return;
  }
  glyphs_ = static_cast<size_t>(small_->Glyphs.Size);
  // An ideograph is one em wide.
  if (const ImFontGlyph* g = large_->FindGlyphNoFallback(0x3000); g && g->AdvanceX > 0) {
    // The ideographic space gives the em width: an advance of 32 in the 40 pixel font makes the
    // ratio 1.25. The hiragana letter at 0x3042 then shows whether Japanese can be drawn.
    lineOverEm_ = large_->FontSize / g->AdvanceX;
    japanese_ = large_->FindGlyphNoFallback(0x3042) != nullptr;
  }
  // Characters that the font itself lacks are remembered, so that Missing does not ask for them
  // again.
  for (unsigned c : extra_)
    if (!large_->FindGlyphNoFallback(static_cast<ImWchar>(c))) absent_.insert(c);
}

// Picks by drawn size: 24 pixels uses small_, 50 uses large_, and 80 uses title_ if it has the
// character. The limits let a font be enlarged a little before the next one takes over.
ImFont* FontAtlas::FontFor(float pixels, unsigned c) const {
  if (pixels <= kSmallPixels * 1.25f) return small_;
  if (pixels <= kLargePixels * 1.4f || c > 0xFFFF) return large_;
  return title_->FindGlyphNoFallback(static_cast<ImWchar>(c)) ? title_ : large_;
}

// Only records the character; nothing is built here. Characters already requested or known to be
// absent are ignored, so one the font lacks cannot cause a rebuild every frame.
void FontAtlas::Missing(unsigned c) {
  if (c == 0 || c > 0xFFFF || data_.empty() || absent_.count(c) || extra_.count(c)) return;
  missing_.insert(c);
}

// extra_ keeps growing, so earlier additions survive each rebuild. After true, the caller must
// upload the atlas texture again and fetch its fonts anew, and this must not run in the middle of
// an ImGui frame.
bool FontAtlas::RebuildIfNeeded() {
  if (missing_.empty()) return false;
  extra_.insert(missing_.begin(), missing_.end());
  BuildNow();
  return true;
}

}  // namespace app
