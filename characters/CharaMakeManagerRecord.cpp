// The maker's record and its coming up: defaults, the instance caches, the
// start order, the base preview of a character, switching character and the name.
#include <algorithm>

#include "characters/CharaMakeManager.h"
#include "characters/MaterialChangeColorInfo.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"

namespace game {

using engine::GameObject;
using engine::Handle;

namespace {

engine::Grid<int> MakeGrid(int rows, int cols, int value) {
  return engine::Grid<int>(static_cast<size_t>(rows), std::vector<int>(static_cast<size_t>(cols), value));
}

// Each character's row is allocated at full size up front, so an item's number can serve directly
// as its column and an empty handle means it has not been built.
engine::Grid<Handle<GameObject>> MakeCache() {
  return engine::Grid<Handle<GameObject>>(CharaMakeManager::CharaArray,
                                          std::vector<Handle<GameObject>>(CharaMakeManager::CacheItems));
}

// Copies over the start of the target without resizing it. A shorter list leaves the remaining
// entries as empty strings, which MakeBaseChara reports as having no clothing model.
void CopyRow(const std::vector<std::string>& from, std::vector<std::string>& to, const char* who) {
  if (from.size() > to.size())
    engine::Debug::LogWarning("CharaMakeManager: " + std::to_string(from.size()) + " clothing paths for the " + who +
                              "; only the first " + std::to_string(to.size()) + " are used");
  std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
}

}  // namespace

// The position is the clothing number, so number 18 needs 19 entries, and the numbers between that
// are not set keep empty paths.
std::vector<std::string> CharaMakeManager::DefaultClothStrBoy() {
  std::vector<std::string> v(19);
  v[0] = "CharaMakeBoy/Boku(Make";
  v[2] = "CharaMakeBoy/swim_otoko(Make";
  // The space before the bracket is part of the path, although the neighbouring entries have none.
  v[3] = "CharaMakeBoy/enji_otoko (Make";
  v[18] = "CharaMakeBoy/Boku_BodyGakuran(Make";
  return v;
}

std::vector<std::string> CharaMakeManager::DefaultClothStrGirl() {
  std::vector<std::string> v(17);
  v[0] = "CharaMakeGirl/kuribaraItokoBody(Make";
  v[2] = "CharaMakeGirl/Girl_SwimSchool(Make";
  v[8] = "CharaMakeGirl/MobGirl_Nurse (Make";
  v[14] = "CharaMakeGirl/MobGirl_Weding2 (Make";
  v[16] = "CharaMakeGirl/kuribaraItokoSailor(Make";
  return v;
}

// Prepares the record and the caches but builds no models; Start does that. The lock arrays must
// have their final sizes before LoadUnLock, which accepts a stored array only if its length
// matches.
void CharaMakeManager::Awake() {
  engine::ClaimInstance(this, Instance);
  engine::Time::SetTimeScale(1);
  ClothStrs.assign(2, std::vector<std::string>(ClothRows));
  CopyRow(ClothStrBoy, ClothStrs[0], "boy");
  CopyRow(ClothStrGirl, ClothStrs[1], "girl");

  // Locks: item 0 free everywhere, item 1 free for clothing and hair, the rest
  // up to 19 locked; clothing 20..29 free.
  LockClothingBoy.assign(ClothRows, false);
  LockClothingGirl.assign(ClothRows, false);
  LockHairBoy.assign(ItemRows, false);
  LockHairGirl.assign(ItemRows, false);
  LockGlasses.assign(ItemRows, false);
  LockHairAcce.assign(ItemRows, false);
  // The clothing arrays are written with the same index as the others, so ClothRows must not be
  // smaller than ItemRows.
  for (size_t n = 0; n < static_cast<size_t>(ItemRows); ++n) {
    const bool item = n >= 2, faceItem = n >= 1;
    LockClothingBoy[n] = LockClothingGirl[n] = LockHairBoy[n] = LockHairGirl[n] = item;
    LockGlasses[n] = LockHairAcce[n] = faceItem;
  }
  // The stored locks are in memory from the start, so an unlock made before
  // any look is loaded (the next-day gift) never writes the defaults back.
  LoadUnLock();
  // Indexed [character][clothing number], the other way round from the colour grids, which are
  // [item number][material column]. Zero selects the first texture variant.
  MateUVOffsetNum = MakeGrid(10, 30, 0);

  // The colour grids are made here rather than at the start, so nothing that
  // runs between the two finds them missing.
  ClothMateColorBoy = MakeGrid(ClothRows, MateColumns, -1);
  // In the colour grids -1 means that no colour is recorded. HairSetBeginColor looks for it before
  // filling in start colours, and painting skips it.
  ClothMateColorGirl = MakeGrid(ClothRows, MateColumns, -1);
  HairMateColorBoy = MakeGrid(HairRows, MateColumns, -1);
  HairMateColorGirl = MakeGrid(HairRows, MateColumns, -1);
  GlassMateColor = MakeGrid(ItemRows, MateColumns, -1);
  AcceMateColor = MakeGrid(ItemRows, MateColumns, -1);

  // The caches are indexed [character][item number], and items once built are found here again
  // instead of being instantiated twice.
  FaceI = MakeCache();
  HairI = MakeCache();
  ClothingI = MakeCache();
  HairAcceI = MakeCache();
  GlassesI = MakeCache();
  // Guarantees a template list for characters 0 and 1. The vectors only grow, so lists already
  // present are kept.
  if (Face.size() < 2) Face.resize(2);
  if (Hair.size() < 2) Hair.resize(2);
  if (Clothing.size() < 2) Clothing.resize(2);
}

// The base preview comes before Load because Load works on the current hair, eye and body. The
// hair's start colours are taken only when no look is stored.
void CharaMakeManager::Start() {
  engine::DontDestroyOnLoad(gameObject());
  ClothOption.assign(3, {});
  FaceTPC.assign(FaceTPCSlots, {});
  MakeBaseChara();
  if (!Load(CharaNum)) HairSetBeginColor();
  StartScreen();
}

// ---- cells and templates

GameObject* CharaMakeManager::Cell(const engine::Grid<Handle<GameObject>>& g, int c, int n) {
  if (c < 0 || n < 0 || static_cast<size_t>(c) >= g.size() ||
      static_cast<size_t>(n) >= g[static_cast<size_t>(c)].size())
    return nullptr;
  return g[static_cast<size_t>(c)][static_cast<size_t>(n)].get();
}

// Reports a bad index instead of ignoring it as Cell does, since an item that never reaches its
// cell looks unbuilt to later lookups.
void CharaMakeManager::SetCell(engine::Grid<Handle<GameObject>>& g, int c, int n, GameObject* go) {
  if (c < 0 || n < 0 || static_cast<size_t>(c) >= g.size() ||
      static_cast<size_t>(n) >= g[static_cast<size_t>(c)].size()) {
    engine::Debug::LogWarning("CharaMakeManager: no cache cell [" + std::to_string(c) + ", " + std::to_string(n) + "]");
    return;
  }
  g[static_cast<size_t>(c)][static_cast<size_t>(n)] = go;
}

// Returns a pointer into the list itself, so it is valid only until that list is resized. An empty
// slot gives null, just like a number out of range.
const Handle<GameObject>* CharaMakeManager::Template(const std::vector<ValueList>& lists, int c, int n) const {
  if (c < 0 || static_cast<size_t>(c) >= lists.size()) return nullptr;
  const auto& list = lists[static_cast<size_t>(c)].List;
  if (n < 0 || static_cast<size_t>(n) >= list.size() || !list[static_cast<size_t>(n)]) return nullptr;
  return &list[static_cast<size_t>(n)];
}

// True once a build has been attempted, even if its model was missing, or when the current
// clothing is cached. ChangeGender and Save use it to decide whether the character must first be
// built and loaded.
bool CharaMakeManager::isBuilt(int c) const {
  return ValidChara(c) && (made_[static_cast<size_t>(c)] || Cell(ClothingI, c, ClothNum[static_cast<size_t>(c)]));
}

// Combines the recorded number with the cache, as the four lookups below do. If the number names
// an item not yet instantiated, the result is null, not the item worn before.
GameObject* CharaMakeManager::CurrentBody(int c) const {
  return ValidChara(c) ? Cell(ClothingI, c, ClothNum[static_cast<size_t>(c)]) : nullptr;
}
GameObject* CharaMakeManager::CurrentFace(int c) const {
  return ValidChara(c) ? Cell(FaceI, c, FaceNum[static_cast<size_t>(c)]) : nullptr;
}
GameObject* CharaMakeManager::CurrentHair(int c) const {
  return ValidChara(c) ? Cell(HairI, c, HairNum[static_cast<size_t>(c)]) : nullptr;
}
GameObject* CharaMakeManager::CurrentGlasses(int c) const {
  return ValidChara(c) ? Cell(GlassesI, c, GlassesNum[static_cast<size_t>(c)]) : nullptr;
}
GameObject* CharaMakeManager::CurrentHairAcce(int c) const {
  return ValidChara(c) ? Cell(HairAcceI, c, HairAcceNum[static_cast<size_t>(c)]) : nullptr;
}

std::string CharaMakeManager::CurrentBodyName() const {
  GameObject* body = CurrentBody(CharaNum);
  return body ? body->name : std::string();
}

// Has a side effect: the body's animator is enabled before the bone is requested and stays enabled
// afterwards.
engine::Transform* CharaMakeManager::HeadOf(GameObject* body) const {
  if (!body) return nullptr;
  auto* anim = body->GetComponent<engine::Animator>();
  if (!anim) return nullptr;
  anim->SetEnabled(true);
  return anim->GetBoneTransform(HeadBone);
}

// ---- the base preview

void CharaMakeManager::MakeBaseChara() {
  const int c = CharaNum;
  if (!ValidChara(c)) {
    DebugLogError("MakeBaseChara: no character " + std::to_string(c));
    return;
  }
  const size_t cc = static_cast<size_t>(c);
  // Set before anything can fail, so a character whose model is missing is not built again at
  // every switch.
  made_[cc] = true;
  // The items the record names are built (at the maker's start these are item
  // 0), so each cache cell holds the item of its own number.
  const int cloth = ClothNum[cc], faceNum = FaceNum[cc], hairNum = HairNum[cc];

  GameObject* body = Cell(ClothingI, c, cloth);
  if (!body) {
    // An out-of-range clothing number becomes an empty path and takes the same error exit as an
    // entry without a model.
    const std::string path =
        cloth >= 0 && cloth < ClothRows ? ClothStrs[cc][static_cast<size_t>(cloth)] : std::string();
    GameObject* model = path.empty() ? nullptr : engine::Resources::Load(path);
    if (!model) {
      DebugLogError("MakeBaseChara: no clothing model \"" + path + "\" for character " + std::to_string(c));
      return;
    }
    body = engine::Instantiate(model);
    // The cell must be filled before GetCharaHeadTrm, which finds the body through the cache.
    SetCell(ClothingI, c, cloth, body);
    body->transform()->SetPositionAndRotation({0, 0, 0}, engine::Quaternion::identity());
    body->SetActive(true);
  }
  GetCharaHeadTrm();

  GameObject* face = Cell(FaceI, c, faceNum);
  if (!face) {
    if (const Handle<GameObject>* t = Template(Face, c, faceNum)) {
      face = engine::Instantiate(t->get());
      face->name = "face";
      SetCell(FaceI, c, faceNum, face);
    } else {
      DebugLogError("MakeBaseChara: no face " + std::to_string(faceNum) + " for character " + std::to_string(c));
    }
  }
  if (face && Headtrm) {
    face->transform()->SetParent(Headtrm.get(), false);
    face->transform()->SetLocalRotation(engine::Quaternion::identity());
  }

  GameObject* hair = Cell(HairI, c, hairNum);
  if (!hair) {
    if (const Handle<GameObject>* t = Template(Hair, c, hairNum)) {
      hair = engine::Instantiate(t->get());
      SetCell(HairI, c, hairNum, hair);
    } else {
      DebugLogError("MakeBaseChara: no hair " + std::to_string(hairNum) + " for character " + std::to_string(c));
    }
  }
  // Hair needs a face as its parent; without one it stays where it was instantiated.
  if (hair && face) {
    hair->transform()->SetParent(face->transform(), false);
    hair->transform()->SetLocalPositionAndRotation({0, 0, 0}, engine::Quaternion::identity());
  }

  // Positioning follows the parenting and the zeroed hair pose above, which would overwrite a hair
  // position set earlier.
  FacePosSet(cloth);
  HairPosSet(hairNum);
  if (face) face->SetActive(true);
  if (hair) hair->SetActive(true);
  // Looked up by child name. If the face has no such child, Eye becomes null and the eye methods
  // have nothing to select.
  engine::Transform* pupil = face ? face->transform()->Find("pupil") : nullptr;
  Eye = pupil ? pupil->gameObject() : nullptr;
}

// Refreshes Headtrm for the current body and activates that body if it was inactive. With no body
// the previous head stays in place.
void CharaMakeManager::GetCharaHeadTrm() {
  GameObject* body = CurrentBody(CharaNum);
  if (!body) return;
  if (!body->activeSelf()) body->SetActive(true);
  Headtrm = HeadOf(body);
  if (!Headtrm) DebugLogError("GetCharaHeadTrm: no head bone on " + body->name);
}

// ---- switching character, the name

void CharaMakeManager::ChangeGender() {
  // The old body is hidden before CharaNum changes, because CurrentBody looks it up by that
  // number.
  if (GameObject* body = CurrentBody(CharaNum)) body->SetActive(false);
  CharaNum = CharaNum == 1 ? 0 : 1;
  // A character is built and loaded only on the first switch to it; later switches just show the
  // cached body again, with its edits intact.
  if (!isBuilt(CharaNum)) {
    MakeBaseChara();
    if (!Load(CharaNum)) HairSetBeginColor();
  }
  if (GameObject* body = CurrentBody(CharaNum)) body->SetActive(true);
  GetCharaHeadTrm();
  GenderScreenRefresh();
  if (engine::Button* b = ButtonMate2.get()) b->SetInteractable(true);
}

void CharaMakeManager::SetName(const std::string& str) {
  // Control characters would end up in the save and on the name plate.
  std::string clean;
  // Read as unsigned, so the bytes of UTF-8 letters, 0x80 and above, pass the test instead of
  // counting as negative. Control characters are dropped, not replaced: a tab between two letters
  // joins them.
  for (unsigned char ch : str)
    if (ch >= 0x20 && ch != 0x7F) clean += static_cast<char>(ch);
  const size_t first = clean.find_first_not_of(' ');
  if (first == std::string::npos) {
    // Any CharaNum other than 0 reads entry 1 here, which keeps the index in range because
    // ValidChara is checked only further down.
    engine::Debug::LogWarning("CharaMakeManager.SetName: an empty name; \"" + Cname[CharaNum == 0 ? 0 : 1] +
                              "\" is kept");
    return;
  }
  // Trims spaces at both ends and keeps inner ones. In "  Abc " the first letter is at 2 and the
  // last at 4, so 4 - 2 + 1 = 3 characters remain.
  clean = clean.substr(first, clean.find_last_not_of(' ') - first + 1);
  if (!ValidChara(CharaNum)) return;
  Cname[static_cast<size_t>(CharaNum)] = clean;
  // Set only when a name is accepted; Save stores it beside the name.
  CnameChange[static_cast<size_t>(CharaNum)] = true;
}

void CharaMakeManager::DebugLog(const std::string& o) const { engine::Debug::Log(o); }
void CharaMakeManager::DebugLogError(const std::string& o) const { engine::Debug::LogError(o); }

}  // namespace game
