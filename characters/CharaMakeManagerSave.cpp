// The looks and the item locks in the save store. The look keys are
// "_Chara" + character + "_Slot" + slot + field name; the locks have keys of
// their own. Every read is guarded: a missing key, a value of another type or
// of another size leaves the record as it is.
#include "characters/CharaMakeManager.h"
#include "characters/MaterialChangeColorInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace game {

using engine::GameObject;

namespace {

bool SameShape(const engine::Grid<int>& a, const engine::Grid<int>& b) {
  if (a.size() != b.size()) return false;
  for (size_t r = 0; r < a.size(); ++r)
    if (a[r].size() != b[r].size()) return false;
  return true;
}

std::vector<bool>* LockArray(CharaMakeManager& m, const std::string& key) {
  if (key == "LockClothingBoy") return &m.LockClothingBoy;
  if (key == "LockClothingGirl") return &m.LockClothingGirl;
  if (key == "LockHairBoy") return &m.LockHairBoy;
  if (key == "LockHairGirl") return &m.LockHairGirl;
  if (key == "LockGlasses") return &m.LockGlasses;
  if (key == "LockHairAcce") return &m.LockHairAcce;
  return nullptr;
}

bool LockAt(const std::vector<bool>& a, int num) {
  // Items past the array have no lock to clear, so they count as free.
  return num >= 0 && static_cast<size_t>(num) < a.size() && a[static_cast<size_t>(num)];
}

void Unlock(std::vector<bool>& a, int num, const char* what) {
  if (num < 0 || static_cast<size_t>(num) >= a.size()) {
    engine::Debug::LogWarning(std::string("Unlock") + what + ": no item " + std::to_string(num));
    return;
  }
  a[static_cast<size_t>(num)] = false;
}

}  // namespace

// ---- locks

bool CharaMakeManager::GetisLockCloth(int num) const {
  return LockAt(CharaNum == 0 ? LockClothingBoy : LockClothingGirl, num);
}
bool CharaMakeManager::GetisLockHair(int num) const { return LockAt(CharaNum == 0 ? LockHairBoy : LockHairGirl, num); }
bool CharaMakeManager::GetisLockGlasses(int num) const { return LockAt(LockGlasses, num); }
bool CharaMakeManager::GetisLockAcce(int num) const { return LockAt(LockHairAcce, num); }

bool CharaMakeManager::GetisLockFor(const std::string& kind, int chara, int num) const {
  if (kind == "Cloth") return LockAt(chara == 0 ? LockClothingBoy : LockClothingGirl, num);
  if (kind == "Hair") return LockAt(chara == 0 ? LockHairBoy : LockHairGirl, num);
  if (kind == "Glasses") return LockAt(LockGlasses, num);
  return LockAt(LockHairAcce, num);
}

void CharaMakeManager::UnlockCloth(int num) {
  Unlock(CharaNum == 0 ? LockClothingBoy : LockClothingGirl, num, "Cloth");
  RefreshMarks("Cloth");
  SaveUnlock();
}
void CharaMakeManager::UnlockHair(int num) {
  Unlock(CharaNum == 0 ? LockHairBoy : LockHairGirl, num, "Hair");
  RefreshMarks("Hair");
  SaveUnlock();
}
void CharaMakeManager::UnlockGlasses(int num) {
  Unlock(LockGlasses, num, "Glasses");
  RefreshMarks("Glasses");
  SaveUnlock();
}
void CharaMakeManager::UnlockAcce(int num) {
  Unlock(LockHairAcce, num, "Acce");
  RefreshMarks("Acce");
  SaveUnlock();
}

void CharaMakeManager::SaveUnlock() {
  auto& s = engine::SaveStore::Default();
  for (const char* key :
       {"LockClothingBoy", "LockClothingGirl", "LockHairBoy", "LockHairGirl", "LockGlasses", "LockHairAcce"})
    s.Save(key, *LockArray(*this, key));
}

void CharaMakeManager::LoadUnLock() {
  auto& s = engine::SaveStore::Default();
  for (const char* key :
       {"LockHairGirl", "LockHairBoy", "LockClothingBoy", "LockClothingGirl", "LockHairAcce", "LockGlasses"}) {
    if (!s.KeyExists(key)) continue;
    std::vector<bool>& into = *LockArray(*this, key);
    std::vector<bool> stored = s.Load<std::vector<bool>>(key, into);
    // A shorter or longer array (another version, a damaged store) would
    // leave items without a lock entry; the defaults stay instead.
    if (stored.size() == into.size())
      into = std::move(stored);
    else
      engine::Debug::LogWarning("LoadUnLock: " + std::string(key) + " holds " + std::to_string(stored.size()) +
                                " entries, not " + std::to_string(into.size()) + "; kept");
  }
}

// ---- the looks

void CharaMakeManager::RestoreUnbuilt(int cnum) {
  // The character was never shown: build and load him as switching to him
  // would, so his stored look is what gets written back.
  const int editing = CharaNum;
  const auto eye = Eye;
  const auto mate = EditingMate;
  const auto mates = m_Mate;
  const auto head = Headtrm;
  CharaNum = cnum;
  MakeBaseChara();
  if (!Load(cnum)) HairSetBeginColor();
  if (GameObject* body = CurrentBody(cnum)) body->SetActive(false);
  CharaNum = editing;
  Eye = eye;
  EditingMate = mate;
  m_Mate = mates;
  Headtrm = head;
}

void CharaMakeManager::Save(int cnum) {
  if (!ValidChara(cnum)) {
    DebugLogError("CharaMakeManager.Save: no character " + std::to_string(cnum));
    return;
  }
  if (!isBuilt(cnum)) RestoreUnbuilt(cnum);
  const size_t c = static_cast<size_t>(cnum);
  auto& s = engine::SaveStore::Default();
  // One look lands whole or not at all.
  const bool own = !s.inSave();
  if (own) s.BeginSave();
  const std::string k = GetKeyOption(cnum);
  s.Save(k + "FaceNum", FaceNum);
  s.Save(k + "ClothNum", ClothNum);
  s.Save(k + "HairNum", HairNum);
  s.Save(k + "HairColor", HairColor);
  s.Save(k + "GlassesNum", GlassesNum);
  s.Save(k + "HairAcceNum", HairAcceNum);
  s.Save(k + "AcceNum", AcceNum);
  s.Save(k + "EyeColorNum", EyeColorNum);
  s.Save(k + "ClothMateColor", ClothMateColor(cnum));
  s.Save(k + "AcceMateColor", AcceMateColor);
  s.Save(k + "GlassMateColor", GlassMateColor);
  s.Save(k + "HairMateColor", HairMateColor(cnum));
  s.Save(k + "MateUVOffsetNum", MateUVOffsetNum);
  s.Save(k + "Cname", Cname[c]);
  s.Save(k + "CnameChange", static_cast<bool>(CnameChange[c]));
  SaveUnlock();
  if (own && !s.CommitSave())
    DebugLogError("CharaMakeManager.Save: the look of character " + std::to_string(cnum) +
                  " could not be written; the last saved one stays");
}

bool CharaMakeManager::Load(int cnum) {
  if (!ValidChara(cnum)) return false;
  // Only the first look read in this maker brings the shared grids and the
  // texture variants: a later one (the boy, shown after the girl was edited,
  // or loaded just to be written back) must not revert them.
  const bool readShared = !sharedLoaded_;
  sharedLoaded_ = true;
  auto& s = engine::SaveStore::Default();
  const std::string k = GetKeyOption(cnum);
  if (!s.KeyExists(k + "FaceNum")) return false;
  const size_t c = static_cast<size_t>(cnum);

  // This character's element of a stored per-character array.
  auto element = [&](const char* name, int& out) -> bool {
    if (!s.KeyExists(k + name)) return false;
    std::vector<int> stored = s.Load<std::vector<int>>(k + name);
    if (stored.size() <= c) {
      engine::Debug::LogWarning("CharaMakeManager.Load: " + k + name + " holds no entry for character " +
                                std::to_string(cnum));
      return false;
    }
    out = stored[c];
    return true;
  };
  auto grid = [&](const char* name, engine::Grid<int>& into) {
    if (!s.KeyExists(k + name)) return;
    engine::Grid<int> stored = s.Load<engine::Grid<int>>(k + name);
    if (SameShape(stored, into))
      into = std::move(stored);
    else
      engine::Debug::LogWarning("CharaMakeManager.Load: " + k + name + " has the wrong shape; kept");
  };

  int face = FaceNum[c], cloth = ClothNum[c], hair = HairNum[c], glasses = 0, acce = 0;
  const bool hasFace = element("FaceNum", face);
  const bool hasCloth = element("ClothNum", cloth);
  const bool hasHair = element("HairNum", hair);
  const bool hasGlasses = element("GlassesNum", glasses);
  const bool hasAcce = element("HairAcceNum", acce);
  // The other character's hair-colour and eye numbers stay as edited.
  element("HairColor", HairColor[c]);
  element("EyeColorNum", EyeColorNum[c]);
  grid("ClothMateColor", ClothMateColor(cnum));
  grid("HairMateColor", HairMateColor(cnum));
  if (readShared) {
    grid("MateUVOffsetNum", MateUVOffsetNum);
    grid("AcceMateColor", AcceMateColor);
    grid("GlassMateColor", GlassMateColor);
  }
  if (s.KeyExists(k + "Cname")) Cname[c] = s.Load<std::string>(k + "Cname", Cname[c]);
  if (s.KeyExists(k + "CnameChange")) CnameChange[c] = s.Load<bool>(k + "CnameChange", CnameChange[c]);

  // The look goes onto the character it belongs to.
  const int editing = CharaNum;
  CharaNum = cnum;
  if (hasHair) ChangeHair(hair, true);
  EditingMaterialSetHair(false);
  // Every recorded material of each item is painted, not just the first.
  PaintItemFromGrid(CurrentHair(cnum), HairMateColor(cnum), HairNum[c]);

  EditingMate = nullptr;
  ChangeGlasses(hasGlasses ? glasses : 0);
  PaintItemFromGrid(CurrentGlasses(cnum), GlassMateColor, GlassesNum[c]);
  EditingMate = nullptr;
  ChangeHairAcce(hasAcce ? acce : 0);
  PaintItemFromGrid(CurrentHairAcce(cnum), AcceMateColor, HairAcceNum[c]);

  ChangeEyeMate(EyeColorNum[c], true);
  if (hasFace && face != FaceNum[c]) ChangeFace(face);
  if (hasCloth) {
    ChangeClothing(cloth, false);
    CheckClothingMate(ClothNum[c]);
    ClothColorSet(ClothNum[c], cnum);
    ClothUVOffsetApply(cnum, CurrentBody(cnum));
  }
  CharaNum = editing;
  LoadUnLock();
  return true;
}

}  // namespace game
