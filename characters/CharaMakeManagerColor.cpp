// Colours: the palette, painting the edited material and recording its
// palette number, the colour window of each item, the eye tint and the
// texture variants of some bodies.
#include <algorithm>

#include "characters/CharaMakeManager.h"
#include "characters/MaterialChangeColorInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"

namespace game {

using engine::Color;
using engine::GameObject;

namespace {

// Components are on the 0 to 255 scale; GetChangeColor converts them to the engine's Color on its
// way out.
struct Rgb {
  int r, g, b;
};

// Indices 1-5, 11-15, ..., 71-75: eight rows of five; 76-87 the soft colours.
constexpr Rgb kRows[8][5] = {
    {{30, 30, 30}, {68, 68, 68}, {126, 126, 126}, {174, 174, 174}, {238, 238, 238}},
    {{88, 0, 0}, {128, 0, 0}, {191, 0, 0}, {255, 0, 0}, {255, 182, 182}},
    {{64, 22, 0}, {101, 36, 0}, {182, 64, 0}, {255, 111, 0}, {255, 176, 133}},
    {{64, 57, 0}, {100, 101, 0}, {179, 182, 0}, {241, 255, 0}, {244, 255, 137}},
    {{10, 64, 0}, {8, 101, 0}, {14, 182, 0}, {9, 255, 0}, {137, 255, 138}},
    {{0, 64, 53}, {0, 101, 84}, {0, 182, 114}, {0, 255, 171}, {137, 255, 191}},
    {{0, 37, 64}, {0, 43, 101}, {0, 99, 182}, {0, 128, 255}, {137, 226, 255}},
    {{31, 0, 64}, {58, 0, 101}, {119, 0, 182}, {157, 0, 255}, {229, 137, 255}},
};
constexpr Rgb kSoft[12] = {{221, 86, 86},   {218, 144, 88},  {200, 200, 112}, {100, 200, 100},
                           {110, 160, 210}, {160, 100, 200}, {140, 70, 70},   {150, 120, 70},
                           {150, 150, 80},  {80, 150, 80},   {80, 110, 150},  {100, 65, 130}};

// "_Hue", "_Sat", "_Val" of eye colours 1..10 (0 leaves the eyes as they are).
constexpr float kEyes[10][3] = {{162, 1, 1}, {200, 1, 1}, {270, 1, 1}, {0, 1, 1}, {82, 1, 1},
                                {162, 1, 2}, {227, 2, 2}, {270, 1, 2}, {0, 1, 2}, {82, 1, 2}};

// The Show and Pressable helpers accept null, so the window methods below can run while their
// buttons or the palette are absent.
void Show(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
void Show(engine::Button* b, bool on) {
  if (b) b->gameObject()->SetActive(on);
}
void Pressable(engine::Button* b, bool on) {
  if (b) b->SetInteractable(on);
}

// Number n reads row n - 1, so 7 gives 227, 2, 2. The range test keeps that index inside the
// table, and 0 fails it, which is how the eyes stay untouched. A material without "_Hue" is left
// alone too.
void PaintEye(engine::Material& m, int emnum) {
  if (emnum < 1 || emnum > 10 || !m.HasProperty("_Hue")) return;
  const float* row = kEyes[emnum - 1];
  m.SetFloat("_Hue", row[0]);
  m.SetFloat("_Sat", row[1]);
  m.SetFloat("_Val", row[2]);
}

}  // namespace

// Maps a palette number to its colour. For 23, (23 - 1) / 10 = 2 picks the row and (23 - 1) % 10 =
// 2 the column, giving 182, 64, 0. Numbers 76 to 87 index the soft colours directly, so 76 is the
// first. The gaps (6 to 10, 16 to 20 and so on) and numbers outside both ranges give black.
Color CharaMakeManager::GetChangeColor(int i) {
  Rgb c{0, 0, 0};
  if (i >= 1 && i <= 75 && (i - 1) % 10 < 5)
    c = kRows[(i - 1) / 10][(i - 1) % 10];
  else if (i >= 76 && i <= 87)
    c = kSoft[i - 76];
  return Color::FromRGB255(c.r, c.g, c.b);
}

// ---- painting and recording

int CharaMakeManager::EditingColumn() const {
  // The limit at MateColumns keeps the returned index within a colour grid's row. Empty entries
  // are skipped, so a null EditingMate never matches one.
  for (size_t i = 0; i < m_Mate.size() && i < static_cast<size_t>(MateColumns); ++i)
    if (m_Mate[i] && m_Mate[i] == EditingMate) return static_cast<int>(i);
  // A material that isn't in the list, or lies past the last column, counts as column 0.
  return 0;
}

// Paints EditingMate, not the material passed in, which is ignored. The number is then stored at
// [item number][material column] for the character being edited. With clothing 2 worn and its
// second material edited, colour 23 lands in row 2, column 1. PaintItemFromGrid later reads the
// same cell to repaint the item.
void CharaMakeManager::ChangeColor(int i, Type type, const std::shared_ptr<engine::Material>&) {
  // -1 is the grids' mark for a cell with no recorded colour, so it must not be painted or stored
  // as a choice.
  if (i == -1) return;
  const int c = CharaNum;
  if (!ValidChara(c)) return;
  const size_t cc = static_cast<size_t>(c);
  if (EditingMate && EditingMate->HasProperty("_Color")) EditingMate->SetColor("_Color", GetChangeColor(i));

  // Each material's number goes to its own column, so a second (or third)
  // material never overwrites the first one's.
  const size_t col = static_cast<size_t>(EditingColumn());
  // Both indices are checked before the write. A miss is only logged, and the paint already
  // applied stays visible.
  auto record = [&](engine::Grid<int>& grid, int row, const char* what) {
    if (row < 0 || static_cast<size_t>(row) >= grid.size() || col >= grid[static_cast<size_t>(row)].size()) {
      engine::Debug::LogWarning(std::string("ChangeColor: no ") + what + " row " + std::to_string(row));
      return;
    }
    grid[static_cast<size_t>(row)][col] = i;
  };
  switch (type) {
    case Type::Cloth:
      record(ClothMateColor(c), ClothNum[cc], "clothing");
      break;
    case Type::Hair:
      // Hair also keeps one number per character, apart from the grid. It takes the latest colour
      // whichever hair material was edited.
      HairColor[cc] = i;
      record(HairMateColor(c), HairNum[cc], "hair");
      break;
    case Type::Glasses:
      // Glasses and accessories each have a single grid that both characters share, so the row
      // depends on the item alone.
      record(GlassMateColor, GlassesNum[cc], "glasses");
      break;
    case Type::HairAcce:
      record(AcceMateColor, HairAcceNum[cc], "accessory");
      break;
    case Type::Face:
    case Type::None:
      // The maker screen names the item by its open tab; without it the
      // colour is shown and not recorded.
      break;
  }
}

// Picks from m_Mate, which MakeEdited fills, so an item must have been made the edited one first.
// The selector of the chosen material is made unpressable and the other pressable. An index of 2
// or more changes the edited material but leaves both selectors as they were.
void CharaMakeManager::ChangeEditingMaterial(int mnum) {
  if (mnum < 0 || static_cast<size_t>(mnum) >= m_Mate.size()) {
    engine::Debug::LogWarning("ChangeEditingMaterial: the item has no material " + std::to_string(mnum));
    return;
  }
  EditingMate = m_Mate[static_cast<size_t>(mnum)];
  if (mnum == 0) {
    Pressable(ButtonMate1.get(), false);
    Pressable(ButtonMate2.get(), true);
  } else if (mnum == 1) {
    Pressable(ButtonMate1.get(), true);
    Pressable(ButtonMate2.get(), false);
  }
}

// Puts recorded numbers back onto an item's materials, column by column. A row starting 23, -1
// paints material 0 with 182, 64, 0 and lets material 1 keep its own colour. Materials beyond the
// row's length are not touched, and neither EditingMate nor the grid changes.
void CharaMakeManager::PaintItemFromGrid(GameObject* item, const engine::Grid<int>& grid, int row) {
  auto* info = item ? item->GetComponent<MaterialChangeColorInfo>() : nullptr;
  if (!info || row < 0 || static_cast<size_t>(row) >= grid.size()) return;
  const std::vector<int>& cells = grid[static_cast<size_t>(row)];
  for (size_t i = 0; i < info->m_mate.size() && i < cells.size(); ++i) {
    const auto& m = info->m_mate[i];
    if (cells[i] != -1 && m && m->HasProperty("_Color")) m->SetColor("_Color", GetChangeColor(cells[i]));
  }
}

// ---- eyes

void CharaMakeManager::ApplyEyeColor(GameObject* eye, int emnum) const {
  auto* info = eye ? eye->GetComponent<MaterialChangeColorInfo>() : nullptr;
  if (info && !info->m_mate.empty() && info->m_mate[0]) PaintEye(*info->m_mate[0], emnum);
}

// With SetMate the eye first becomes the edited item. Without it the tint goes to whatever
// EditingMate holds, so the caller must have selected the eye already. The number is recorded even
// when there is no material to paint.
void CharaMakeManager::ChangeEyeMate(int emnum, bool SetMate) {
  if (SetMate) EditingMaterialSetEye();
  if (EditingMate) PaintEye(*EditingMate, emnum);
  if (ValidChara(CharaNum)) EyeColorNum[static_cast<size_t>(CharaNum)] = emnum;
}

// ---- start colours, repainting

void CharaMakeManager::HairSetBeginColor() {
  const int c = CharaNum;
  if (!ValidChara(c)) return;
  GameObject* hair = CurrentHair(c);
  auto* info = hair ? hair->GetComponent<MaterialChangeColorInfo>() : nullptr;
  engine::Grid<int>& grid = HairMateColor(c);
  const int row = HairNum[static_cast<size_t>(c)];
  // Start colours are taken only while column 0 still holds -1, so a colour already chosen or
  // loaded for this hair is not overwritten. The row is checked before it is indexed.
  if (!info || row < 0 || static_cast<size_t>(row) >= grid.size() || grid[static_cast<size_t>(row)][0] != -1) return;
  // This has to precede the copy below, which reads StartColorNum.
  info->SetStartColor();
  for (size_t i = 0; i < info->StartColorNum.size() && i < static_cast<size_t>(MateColumns); ++i)
    grid[static_cast<size_t>(row)][i] = info->StartColorNum[i];
}

// Works on the character and clothing number passed in, not on CharaNum. A body that has not been
// built gives a null cell and nothing happens.
void CharaMakeManager::ClothColorSet(int clnum, int cnum) {
  if (!ValidChara(cnum)) return;
  GameObject* body = Cell(ClothingI, cnum, clnum);
  auto* info = body ? body->GetComponent<MaterialChangeColorInfo>() : nullptr;
  // Bodies with texture variants are not coloured from the palette. The row is
  // the body's own clothing number.
  if (!info || info->m_mate.empty() || !info->Offsets.empty()) return;
  PaintItemFromGrid(body, ClothMateColor(cnum), clnum);
}

// ---- texture variants

void CharaMakeManager::ClothUVOffsetApply(int cnum, GameObject* body) {
  // Shows the recorded variant without advancing it, unlike ClothUVOffsetSet. The variant is
  // looked up by the character's current clothing number, so ClothNum must already name the given
  // body; Load changes the clothing first for that reason.
  auto* info = body ? body->GetComponent<MaterialChangeColorInfo>() : nullptr;
  if (!info || info->m_mate.empty() || info->Offsets.empty() || !ValidChara(cnum)) return;
  const int cloth = ClothNum[static_cast<size_t>(cnum)];
  if (cloth < 0 || static_cast<size_t>(cloth) >= MateUVOffsetNum[static_cast<size_t>(cnum)].size()) return;
  // A reference, so resetting an out-of-range variant to 0 also corrects the record that Save
  // writes.
  int& v = MateUVOffsetNum[static_cast<size_t>(cnum)][static_cast<size_t>(cloth)];
  if (v < 0 || static_cast<size_t>(v) >= info->Offsets.size()) {
    engine::Debug::LogWarning("ClothUVOffsetApply: " + body->name + " has no texture variant " + std::to_string(v) +
                              "; variant 0");
    v = 0;
  }
  for (const auto& m : info->m_mate)
    if (m) m->SetTextureOffset("_MainTex", info->Offsets[static_cast<size_t>(v)]);
}

void CharaMakeManager::ClothUVOffsetSet(int cnum, int clnum) {
  if (!ValidChara(cnum)) return;
  GameObject* body = Cell(ClothingI, cnum, clnum);
  auto* info = body ? body->GetComponent<MaterialChangeColorInfo>() : nullptr;
  if (!info || info->m_mate.empty() || info->Offsets.empty()) return;
  if (clnum < 0 || static_cast<size_t>(clnum) >= MateUVOffsetNum[static_cast<size_t>(cnum)].size()) return;
  int& v = MateUVOffsetNum[static_cast<size_t>(cnum)][static_cast<size_t>(clnum)];
  // Steps to the next variant and wraps past the last one: with three offsets the sequence is 0,
  // 1, 2, 0. The new number stays in the record through the reference.
  ++v;
  if (v < 0 || static_cast<size_t>(v) >= info->Offsets.size()) v = 0;
  for (const auto& m : info->m_mate)
    if (m) m->SetTextureOffset("_MainTex", info->Offsets[static_cast<size_t>(v)]);
}

void CharaMakeManager::ChangeMaterialUVOffset() {
  if (ValidChara(CharaNum)) ClothUVOffsetSet(CharaNum, ClothNum[static_cast<size_t>(CharaNum)]);
}

// ---- the colour window

void CharaMakeManager::MakeEdited(MaterialChangeColorInfo* info) {
  if (!info || info->m_mate.empty()) return;
  EditingMate = info->m_mate[0];
  m_Mate = info->m_mate;
}

// Material 0 edited; both selectors with two or more materials (the first
// not pressable, being the chosen one), none with one.
void CharaMakeManager::ShowColorWindowFor(MaterialChangeColorInfo* info, bool showPalette) {
  MakeEdited(info);
  const bool two = info && info->m_mate.size() >= 2;
  Show(ButtonMate1.get(), two);
  Show(ButtonMate2.get(), two);
  if (two) {
    Pressable(ButtonMate1.get(), false);
    Pressable(ButtonMate2.get(), true);
  }
  if (showPalette) Show(ScrollViewColor.get(), true);
}

// Decides what a body offers: no materials hides the palette and both selectors, texture variants
// show only the variant button, and otherwise the palette opens with selectors if there are two or
// more materials.
void CharaMakeManager::CheckClothingMate(int clnum) {
  GameObject* body = Cell(ClothingI, CharaNum, clnum);
  auto* info = body ? body->GetComponent<MaterialChangeColorInfo>() : nullptr;
  Show(ScrollViewColor.get(), false);
  if (!info || info->m_mate.empty()) {
    Show(ButtonMate1.get(), false);
    Show(ButtonMate2.get(), false);
    return;
  }
  // The palette is held back here, since a body with texture variants must not show it; the
  // selectors this call may have shown are hidden again in that case.
  ShowColorWindowFor(info, false);
  if (GameObject* uv = ButtonUVOffset.get()) {
    if (!info->Offsets.empty()) {
      Show(ScrollViewColor.get(), false);
      Show(ButtonMate1.get(), false);
      Show(ButtonMate2.get(), false);
      uv->SetActive(true);
      return;
    }
    uv->SetActive(false);
  }
  Show(ScrollViewColor.get(), true);
}

// Makes the current hair the edited item in either mode. With bl false, as in Load, the selectors
// are hidden and the palette is left as it is, so a look can be applied without opening the colour
// window.
void CharaMakeManager::EditingMaterialSetHair(bool bl) {
  GameObject* hair = CurrentHair(CharaNum);
  auto* info = hair ? hair->GetComponent<MaterialChangeColorInfo>() : nullptr;
  MakeEdited(info);
  if (!ButtonMate1) return;
  if (info && info->m_mate.size() >= 2 && bl) {
    ShowColorWindowFor(info, false);
  } else {
    Show(ButtonMate1.get(), false);
    Show(ButtonMate2.get(), false);
  }
  if (bl) Show(ScrollViewColor.get(), true);
}

// Relies on Eye, which MakeBaseChara takes from the face's "pupil" child. Without it the
// previously edited material stays selected. The palette's visibility is not changed here.
void CharaMakeManager::EditingMaterialSetEye() {
  auto* info = Eye ? Eye->GetComponent<MaterialChangeColorInfo>() : nullptr;
  MakeEdited(info);
  if (!ButtonMate1) return;
  const bool two = info && info->m_mate.size() >= 2;
  Show(ButtonMate1.get(), two);
  Show(ButtonMate2.get(), two);
  if (two) Pressable(ButtonMate1.get(), false);
}

// Shared by glasses and accessories. The palette is closed first, so an item with no materials
// ends with it hidden, while one with materials reopens it through ShowColorWindowFor.
void CharaMakeManager::ColorWindowRefresh(MaterialChangeColorInfo* info) {
  if (!info) {
    if (ButtonMate1) Show(ScrollViewColor.get(), false);
    return;
  }
  Show(ScrollViewColor.get(), false);
  if (info->m_mate.empty()) {
    Show(ButtonMate1.get(), false);
    Show(ButtonMate2.get(), false);
    return;
  }
  ShowColorWindowFor(info, true);
}

void CharaMakeManager::CheckGlassesMate() {
  if (!ValidChara(CharaNum)) return;
  // Item 0 closes the palette and returns early, so EditingMate still points at whatever was
  // edited before. Accessories follow the same rule.
  if (GlassesNum[static_cast<size_t>(CharaNum)] == 0) {
    Show(ScrollViewColor.get(), false);
    return;
  }
  GameObject* g = CurrentGlasses(CharaNum);
  ColorWindowRefresh(g ? g->GetComponent<MaterialChangeColorInfo>() : nullptr);
}

void CharaMakeManager::CheckAcceMate() {
  if (!ValidChara(CharaNum)) return;
  if (HairAcceNum[static_cast<size_t>(CharaNum)] == 0) {
    Show(ScrollViewColor.get(), false);
    return;
  }
  GameObject* a = CurrentHairAcce(CharaNum);
  ColorWindowRefresh(a ? a->GetComponent<MaterialChangeColorInfo>() : nullptr);
}

}  // namespace game
