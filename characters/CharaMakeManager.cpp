/*
 * Keeps the appearance record of both characters and moves it to and from the save store, with
 * keys built from character and slot. Awake and Start size the grids and load the look of the
 * starting character; the other one is loaded when ChangeGender or Save first needs it. The built
 * flags steer this: a character marked as built is not loaded again by them, so edits in the
 * record survive switching back and forth.
 */
#include "characters/CharaMakeManager.h"

#include "interface/AdmobManager.h"

namespace game {

namespace {

engine::Grid<int> MakeGrid(size_t rows, size_t cols, int value) {
  return engine::Grid<int>(rows, std::vector<int>(cols, value));
}

// Grids are vectors of rows that may differ in length, so each row is compared: 30 rows of 3 do
// not match 30 rows of 2.
bool SameShape(const engine::Grid<int>& a, const engine::Grid<int>& b) {
  if (a.size() != b.size()) return false;
  for (size_t r = 0; r < a.size(); ++r)
    if (a[r].size() != b[r].size()) return false;
  return true;
}

}  // namespace

void CharaMakeManager::Awake() {
  Instance = this;
  engine::Time::SetTimeScale(1);
  MateUVOffsetNum = MakeGrid(10, 30, 0);
}

// The grids get their size before Load runs, because Load takes any shape into an empty grid but
// only a matching one into a filled grid.
void CharaMakeManager::Start() {
  ClothMateColorBoy = MakeGrid(30, 3, -1);
  ClothMateColorGirl = MakeGrid(30, 3, -1);
  HairMateColorBoy = MakeGrid(30, 3, -1);
  HairMateColorGirl = MakeGrid(30, 3, -1);
  GlassMateColor = MakeGrid(20, 3, -1);
  AcceMateColor = MakeGrid(20, 3, -1);
  MakeBaseChara();
  Load(CharaNum);
}

// Works on CharaNum, not on a parameter, so callers set that first; a number other than 0 or 1 is
// ignored.
void CharaMakeManager::MakeBaseChara() {
  if (CharaNum >= 0 && CharaNum < 2) built_[static_cast<size_t>(CharaNum)] = true;
}

void CharaMakeManager::Save(int cnum) {
  if (cnum < 0 || cnum > 1) {
    engine::Debug::LogWarning("CharaMakeManager.Save: no character " + std::to_string(cnum));
    return;
  }
  // The record of a character not yet built may still hold defaults, and writing those would
  // overwrite his stored look. He is therefore loaded first, with CharaNum switched for
  // MakeBaseChara and then put back.
  if (!isBuilt(cnum)) {
    const int editing = CharaNum;
    CharaNum = cnum;
    MakeBaseChara();
    Load(cnum);
    CharaNum = editing;
  }
  auto& s = engine::SaveStore::Default();
  const std::string k = GetKeyOption(cnum);
  s.Save(k + "FaceNum", FaceNum);
  s.Save(k + "ClothNum", ClothNum);
  s.Save(k + "HairNum", HairNum);
  s.Save(k + "HairColor", HairColor);
  s.Save(k + "GlassesNum", GlassesNum);
  s.Save(k + "HairAcceNum", HairAcceNum);
  s.Save(k + "AcceNum", AcceNum);
  s.Save(k + "EyeColorNum", EyeColorNum);
  s.Save(k + "ClothMateColor", cnum == 0 ? ClothMateColorBoy : ClothMateColorGirl);
  s.Save(k + "AcceMateColor", AcceMateColor);
  s.Save(k + "GlassMateColor", GlassMateColor);
  s.Save(k + "HairMateColor", cnum == 0 ? HairMateColorBoy : HairMateColorGirl);
  s.Save(k + "MateUVOffsetNum", MateUVOffsetNum);
  s.Save(k + "Cname", Cname[static_cast<size_t>(cnum)]);
  s.Save(k + "CnameChange", static_cast<bool>(CnameChange[static_cast<size_t>(cnum)]));
}

bool CharaMakeManager::Load(int cnum) {
  if (cnum < 0 || cnum > 1) return false;
  auto& s = engine::SaveStore::Default();
  const std::string k = GetKeyOption(cnum);
  // The FaceNum key stands for the whole look: without it nothing in the record is changed.
  if (!s.KeyExists(k + "FaceNum")) return false;
  const size_t c = static_cast<size_t>(cnum);

  // Item numbers: only this character's element is taken.
  auto element = [&](const char* name, std::vector<int>& into) -> bool {
    if (!s.KeyExists(k + name)) return false;
    std::vector<int> stored = s.Load<std::vector<int>>(k + name);
    // With stored numbers {3, 7} character 1 takes 7. An array of one entry has none for her, and
    // the false result makes the callers for glasses and accessory reset theirs to 0.
    if (stored.size() <= c) {
      engine::Debug::LogWarning("CharaMakeManager.Load: " + k + name + " holds no entry for character " +
                                std::to_string(cnum));
      return false;
    }
    into[c] = stored[c];
    return true;
  };
  // Whole arrays and grids replace the record's copy when the stored one has the right shape.
  auto whole = [&](const char* name, std::vector<int>& into) {
    if (!s.KeyExists(k + name)) return;
    std::vector<int> stored = s.Load<std::vector<int>>(k + name);
    if (stored.size() == into.size()) into = std::move(stored);
    else engine::Debug::LogWarning("CharaMakeManager.Load: " + k + name + " has the wrong length; kept");
  };
  auto grid = [&](const char* name, engine::Grid<int>& into) {
    if (!s.KeyExists(k + name)) return;
    engine::Grid<int> stored = s.Load<engine::Grid<int>>(k + name);
    if (into.empty() || SameShape(stored, into)) into = std::move(stored);
    else engine::Debug::LogWarning("CharaMakeManager.Load: " + k + name + " has the wrong shape; kept");
  };

  element("FaceNum", FaceNum);
  element("ClothNum", ClothNum);
  element("HairNum", HairNum);
  // Without a stored number the glasses and the accessory are taken off (number 0 = none).
  if (!element("GlassesNum", GlassesNum)) GlassesNum[c] = 0;
  if (!element("HairAcceNum", HairAcceNum)) HairAcceNum[c] = 0;
  whole("HairColor", HairColor);
  whole("EyeColorNum", EyeColorNum);
  grid("ClothMateColor", cnum == 0 ? ClothMateColorBoy : ClothMateColorGirl);
  grid("HairMateColor", cnum == 0 ? HairMateColorBoy : HairMateColorGirl);
  // Both characters' variants are read from the girl's keys only (she is always loaded first).
  if (cnum == 1) grid("MateUVOffsetNum", MateUVOffsetNum);
  grid("AcceMateColor", AcceMateColor);
  grid("GlassMateColor", GlassMateColor);
  // A look stored without a name keeps the one already in the record.
  if (s.KeyExists(k + "Cname")) Cname[c] = s.Load<std::string>(k + "Cname");
  if (s.KeyExists(k + "CnameChange")) CnameChange[c] = s.Load<bool>(k + "CnameChange");
  return true;
}

// One minus the number swaps 0 and 1. Only the first visit loads from the store; a later one finds
// the record as it was left.
void CharaMakeManager::ChangeGender() {
  CharaNum = 1 - CharaNum;
  if (!isBuilt(CharaNum)) {
    MakeBaseChara();
    Load(CharaNum);
  }
}

void CharaMakeManager::MakeTPC_Ready() {
  if (AdmobManager::Instance) AdmobManager::Instance->AdmobBannerHide();
  // Noted before CharaNum may be switched to the boy below, so the character being edited is still
  // known afterwards.
  StartCharaNum = CharaNum;
  if (!isBuilt(0)) {
    CharaNum = 0;
    MakeBaseChara();
  }
}

}  // namespace game
