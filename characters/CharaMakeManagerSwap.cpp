// Swapping the preview's clothing (the whole body), face, hair, glasses and
// hair accessory, the refusals of some bodies, and the tables that seat each
// item on its parent by the body's and item's names.
#include <optional>

#include "characters/CharaMakeManager.h"
#include "characters/MaterialChangeColorInfo.h"
#include "core/SoundManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "interface/CanvasSystemMassageManager.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// The match is case-sensitive, which is why the face table lists both "swim" and "Swim".
bool Has(const std::string& name, const char* key) { return name.find(key) != std::string::npos; }
// "_dog" and "_cat" count only after the name's first character.
bool HasAfterFirst(const std::string& name, const char* key) {
  // The first occurrence decides: "a_dog" counts, while a name that starts with "_dog" does not.
  size_t at = name.find(key);
  return at != std::string::npos && at > 0;
}

// Without a scale the present one stays. FacePosSet relies on this: it sets a default scale first,
// and rows that give none keep it.
void SetLocal(Transform* t, const Vector3& pos, const std::optional<Vector3>& scale = std::nullopt) {
  t->SetLocalPosition(pos);
  if (scale) t->SetLocalScale(*scale);
}

Vector3 Uniform(float s) { return {s, s, s}; }

// The object is hidden, not destroyed. Its cache cell still points to it, so the same instance
// comes back when the item is chosen again.
void Detach(GameObject* go) {
  if (!go) return;
  go->transform()->SetParent(nullptr, false);
  go->SetActive(false);
}

// Clears whatever placement the item had from an earlier wearing, so the position tables start
// from a known state. The item itself must not be null, but a null parent leaves it at the scene
// root.
void HangOn(GameObject* go, Transform* parent) {
  go->transform()->SetParent(parent, false);
  go->transform()->SetLocalPositionAndRotation({0, 0, 0}, Quaternion::identity());
  go->transform()->SetLocalScale({1, 1, 1});
}

// ---- the face on the head, by body name

struct FaceCell {
  // False means the cell changes nothing, as with kLeave. The At helpers set it to true.
  bool set = false;
  Vector3 pos;
  std::optional<Vector3> scale;
  // Hides the hair under a body that covers it. ChangeClothing turns the hair on again before the
  // next body is seated.
  bool hideHair = false;
  // The cell is skipped on faces other than 0.
  bool face0Only = false;
  std::optional<Vector3> option;  // the body's hat option, where the row moves it
};
FaceCell At(Vector3 p) { return {true, p, std::nullopt, false, false, std::nullopt}; }
FaceCell At(Vector3 p, float s) { return {true, p, Uniform(s), false, false, std::nullopt}; }
FaceCell At(Vector3 p, Vector3 s) { return {true, p, s, false, false, std::nullopt}; }
// A row with this cell still counts as a match, so the face keeps the position it had and HeadPos
// is not used.
const FaceCell kLeave{};

struct FaceRow {
  // One matching key is enough to choose the row.
  std::vector<const char*> keys;
  // The boy cells serve character 0 and the girl cells character 1. The Face1 cell is laid over
  // the base cell when face 1 is worn, so whatever it leaves out stays as the base set it.
  FaceCell boy, boyFace1, girl, girlFace1;
};

// Built once, on the first call. The search stops at the first matching row, so order matters: a
// name holding both "Gym" and "cat" takes the "Gym" row.
const std::vector<FaceRow>& FaceRows() {
  static const std::vector<FaceRow> rows = [] {
    std::vector<FaceRow> r;
    // Copies the base cell, for bodies that seat face 1 just like the others.
    auto same = [](const FaceCell& c) { return c; };
    FaceCell sentaiGirl = At({0, -0.009f, 0}, 0.9f);
    sentaiGirl.hideHair = true;
    FaceCell wedingGirl = At({0, 0.044f, 0}, 1.05f);
    // This row also moves the body's own hat option, and face 1 has its own value for it below.
    wedingGirl.option = Vector3{0, -0.236f, -0.035f};
    FaceCell wedingGirl1 = At({0, 0.036f, 0}, 1.0f);
    wedingGirl1.option = Vector3{0, -0.224f, -0.039f};
    FaceCell c;
    r.push_back({{"Gakuran"}, At({0, -0.03f, -0.023f}), At({0, -0.022f, -0.023f}), kLeave, kLeave});
    c = At({0, -0.018f, -0.0206f});
    r.push_back({{"Jaji", "Gym"}, c, same(c), At({0, 0.045f, -0.0062f}), At({0, 0.028f, 0.008f})});
    c = At({0, -0.003f, 0}, 0.9f);
    FaceCell g = At({0, 0.0336f, -0.0062f});
    r.push_back({{"swim", "Swim"}, c, same(c), g, same(g)});
    c = At({0, 0.0195f, 0});
    r.push_back({{"enji"}, c, same(c), At({0, -0.0127f, 0.0053f}), At({0, -0.03f, 0.0332f})});
    c = At({0, 0.03f, 0.02f});
    r.push_back({{"dog"}, c, same(c), At({0, 0.016f, 0.032f}), At({0, 0.016f, 0.043f})});
    g = At({0, -0.029f, 0.015f});
    r.push_back({{"cat"}, At({0, 0.016f, 0.02f}), At({0, -0.022f, 0.02f}, 0.95f), g, same(g)});
    c = At({0, 0.049f, 0}, Vector3{0.57f, 0.55f, 0.52f});
    // On face 1 the girl's cell gives a position alone, so the 0.9 scale and the hidden hair from
    // the base cell still hold.
    r.push_back({{"sentai"}, c, same(c), sentaiGirl, At({0, -0.0265f, 0.0086f})});
    c = At({0, -0.016f, 0});
    g = At({0, 0.0336f, -0.0062f});
    r.push_back({{"Hakutyo", "Nurse"}, c, same(c), g, same(g)});
    c = At({0, -0.01f, 0}, 0.9f);
    r.push_back({{"kick"}, c, same(c), At({0, 0, 0}, 0.9f), At({0, -0.013f, 0.015f})});
    c = At({0, 0.015f, 0.013f});
    r.push_back({{"kyudo"}, c, same(c), At({0, -0.02f, 0}), At({0, -0.027f, 0.025f})});
    r.push_back({{"taxido"},
                 At({0, 0, 0.0119f}, 0.91f),
                 At({0, 0.01f, 0.012f}, 0.9f),
                 At({0, -0.02f, 0}),
                 At({0, -0.027f, 0.025f})});
    c = At({0, 0.014f, 0.0053f});
    r.push_back({{"yoroi"}, c, same(c), At({0, -0.02f, 0}), At({0, -0.027f, 0.025f})});
    // The scale of 1 is not a no-op: on character 0's face 1 it replaces the 0.96 that FacePosSet
    // sets beforehand.
    c = At({0, 0, 0}, 1.0f);
    g = At({0, 0.015f, 0}, 0.9f);
    r.push_back({{"ninja", "kunoichi"}, c, same(c), g, same(g)});
    c = At({0, -0.042f, -0.015f});
    r.push_back({{"KyukyuTai"}, c, same(c), At({0, -0.02f, 0.02f}), At({0, -0.027f, 0.025f})});
    r.push_back({{"white_brausu"}, kLeave, kLeave, At({0, -0.0148f, 0.03f}), At({0, -0.036f, 0.0356f})});
    r.push_back({{"red_onepi"}, kLeave, kLeave, At({0, -0.021f, 0.03f}), At({0, -0.0432f, 0.039f})});
    c = At({0, -0.007f, -0.007f}, 0.97f);
    r.push_back({{"shifuku_tanpan"}, c, same(c), kLeave, kLeave});
    c = At({0, -0.03f, 0}, 1.0f);
    r.push_back({{"Boku_Body_ShifukuT"}, c, same(c), kLeave, kLeave});
    c = At({0, 0.0165f, 0}, 0.97f);
    r.push_back({{"shifuku_jacket"}, c, same(c), kLeave, kLeave});
    r.push_back({{"Weding"}, kLeave, kLeave, wedingGirl, wedingGirl1});
    c = At({0, -0.04f, 0}, 1.05f);
    r.push_back({{"Yukata"}, c, same(c), At({0, 0.06f, 0}, 1.1f), At({0, 0.031f, 0.02f}, 1.1f)});
    r.push_back({{"Sailor"}, kLeave, kLeave, At({0, 0.045f, -0.01f}, 1.12f), At({0, 0.027f, 0.02f}, 1.09f)});
    return r;
  }();
  return rows;
}

// ---- the hair on the face, by hair number, character and face

struct HairFit {
  Vector3 pos;
  float scale = 1;
};
struct HairRow {
  // A face number other than 1 or 2 uses column 0.
  HairFit fits[2][3];  // [character][face 0, 1, 2]
};
// Hair numbers 0 to 17 are seated by the table. Others stay at the face's origin at scale 1.
constexpr int kHairRows = 18;

const HairRow& HairRowFor(int hnum) {
  // Our hairs are all modelled on face 0; faces 1 and 2 are a little larger
  // and taller, and the rows follow them.
  static const HairRow standard{{{{{0, 0, 0}, 1}, {{0, -0.004f, -0.001f}, 1.08f}, {{0, 0.005f, 0}, 1}},
                                 {{{0, 0, 0}, 1}, {{0, -0.003f, -0.001f}, 1.06f}, {{0, 0.004f, 0}, 1}}}};
  // Hair 0 differs from the standard row for character 0 on faces 0 and 1 alone. On face 1, for
  // example, it sits at -0.005 with scale 1.1 instead of -0.004 with 1.08.
  static const HairRow first{{{{{0, -0.001f, 0}, 1}, {{0, -0.005f, -0.001f}, 1.1f}, {{0, 0.005f, 0}, 1}},
                              {{{0, 0, 0}, 1}, {{0, -0.003f, -0.001f}, 1.06f}, {{0, 0.004f, 0}, 1}}}};
  return hnum == 0 ? first : standard;
}

// ---- glasses on the face

struct GlassesFit {
  Vector3 pos;
  Vector3 scale{1, 1, 1};
};

// ---- hair accessories on the face, by name

struct AcceRow {
  // Looked for anywhere in the item's name, with case counting.
  const char* key;
  Vector3 pos;
  // Left empty, the item keeps the rotation it already has, which is none after HangOn.
  std::optional<Vector3> euler;
  std::optional<Vector3> scale;
  // Replaces the position for character 1 on face 1. The row's rotation still applies there.
  Vector3 girlFace1;
  // Left empty, the row's scale stays: "_HairCat" keeps 1 on that face too.
  std::optional<Vector3> girlFace1Scale;
};

const std::vector<AcceRow>& AcceRows() {
  static const std::vector<AcceRow> rows{
      {"Mugiwara",
       {0.2307f, 0.1708f, 0.2848f},
       Vector3{7.65f, 180, 0},
       Uniform(0.31f),
       {0.248f, 0.18f, 0.293f},
       Vector3{0.33f, 0.36f, 0.35f}},
      {"HirahiraBlue",
       {-0.288f, 0.09f, -0.3f},
       std::nullopt,
       Uniform(0.32f),
       {-0.281f, 0.114f, -0.354f},
       Vector3{0.31f, 0.335f, 0.35f}},
      {"_HairCat",
       {-0.0584f, 0.1639f, 0.1387f},
       Vector3{7.6f, 27.59f, 0},
       Uniform(1),
       {-0.0607f, 0.17f, 0.1342f},
       std::nullopt},
      {"RoseBlue",
       {-0.007f, 0.08f, 0.013f},
       Vector3{7.6f, 180, 0},
       Uniform(1),
       {-0.007f, 0.139f, -0.037f},
       Vector3{1, 1.1f, 1.1f}},
      {"Asagao",
       {-0.0068f, 0.1197f, 0.035f},
       Vector3{7.6f, 180, 0},
       Uniform(0.35f),
       {-0.003f, 0.131f, 0.012f},
       Vector3{0.36f, 0.36f, 0.37f}},
      {"_Hane",
       {-0.0068f, 0.1401f, 0.0528f},
       Vector3{7.6f, 180, 0},
       Uniform(0.35f),
       {-0.007f, 0.167f, 0.004f},
       Vector3{0.36f, 0.36f, 0.37f}},
      {"CatEar", {0, 0.189f, 0.04f}, Vector3{0, 180, 0}, Uniform(1.1f), {0, 0.195f, 0}, std::nullopt},
  };
  return rows;
}

}  // namespace

// ---- clothing

void CharaMakeManager::ChangeClothing(int clnum, bool Refresh) {
  const int c = CharaNum;
  if (!ValidChara(c)) return;
  const size_t cc = static_cast<size_t>(c);
  // Refresh lets the same clothing go through again, which repeats the seating and the colour
  // steps without changing the number.
  if (clnum == ClothNum[cc] && !Refresh) return;
  if (clnum < 0 || clnum >= ClothRows) {
    engine::Debug::LogWarning("ChangeClothing: no clothing " + std::to_string(clnum));
    return;
  }
  // Each clothing is made once per character and kept in the cache, so a later change back to it
  // reuses the same object.
  GameObject* body = Cell(ClothingI, c, clnum);
  if (!body) {
    // An empty or missing model leaves the look as it was.
    const std::string& path = ClothStrs[cc][static_cast<size_t>(clnum)];
    GameObject* model = path.empty() ? nullptr : engine::Resources::Load(path);
    if (!model) {
      engine::Debug::LogWarning("ChangeClothing: clothing " + std::to_string(clnum) + " of character " +
                                std::to_string(c) + " has no model" + (path.empty() ? "" : " \"" + path + "\""));
      return;
    }
    body = engine::Instantiate(model);
    SetCell(ClothingI, c, clnum, body);
    // Set once, when the body is made. The placement further down leaves scale alone for bodies
    // other than "2_enji", so 0.87 lasts through later changes.
    if (c == 1 && (HasAfterFirst(body->name, "_dog") || HasAfterFirst(body->name, "_cat")))
      body->transform()->SetLocalScale(Uniform(0.87f));
  }
  CheckClothingMate(clnum);

  body->SetActive(true);
  // The face hangs on the body's head, so it moves to the new head here. Left on the old body it
  // would vanish when that body is hidden below.
  Transform* head = HeadOf(body);
  if (GameObject* face = CurrentFace(c); face && head) {
    face->transform()->SetParent(head, false);
    face->transform()->SetLocalRotation(Quaternion::identity());
    face->transform()->SetLocalScale({1, 1, 1});
  }
  // ChangeFace hangs a face here when the character wears none yet.
  if (head) Headtrm = head;
  // The former body may have hidden the hair. This must come before FacePosSet, which hides it
  // again if the new body calls for that.
  if (GameObject* hair = CurrentHair(c)) hair->SetActive(true);
  // Both calls take clnum because ClothNum still holds the former clothing at this point.
  FacePosSet(clnum);
  ClothOptionPosSet(clnum);

  // Read before ClothNum changes. On a refresh of the same clothing, old and body are one object,
  // which must stay visible.
  GameObject* old = CurrentBody(c);
  if (old && old != body) old->SetActive(false);
  // Back to the front, as a preview the player turned would not be.
  if (Has(body->name, "2_enji")) {
    // This body stands 0.08 higher and at 0.84 scale, set anew at each change.
    body->transform()->SetPositionAndRotation({0, 0.08f, 0}, Quaternion::identity());
    body->transform()->SetLocalScale(Uniform(0.84f));
  } else {
    body->transform()->SetPositionAndRotation({0, 0, 0}, Quaternion::identity());
  }
  ClothNum[cc] = clnum;
  CheckClothAbility(clnum);

  engine::Grid<int>& grid = ClothMateColor(c);
  auto* info = body->GetComponent<MaterialChangeColorInfo>();
  // A -1 in the first column means no colours are on record for this clothing. The starting
  // colours are then written in, while a choice the player already made is kept.
  if (info && grid[static_cast<size_t>(clnum)][0] == -1) {
    info->SetStartColor();
    for (size_t i = 0; i < info->StartColorNum.size() && i < static_cast<size_t>(MateColumns); ++i)
      grid[static_cast<size_t>(clnum)][i] = info->StartColorNum[i];
  }
  // Comes last, when the body and its colour record are in place.
  ClothUVOffsetApply(c, body);
}

// ---- face

void CharaMakeManager::ChangeFace(int fi) {
  const int c = CharaNum;
  if (!ValidChara(c)) return;
  const size_t cc = static_cast<size_t>(c);
  const int count = static_cast<int>(Face[cc].List.size());
  if (count == 0) {
    engine::Debug::LogWarning("ChangeFace: character " + std::to_string(c) + " has no faces");
    return;
  }
  // -1 asks for the next face. With three faces and face 2 worn it becomes 3, which the next line
  // wraps to 0. Other numbers out of range also end at 0.
  if (fi == -1) fi = FaceNum[cc] + 1;
  if (fi < 0 || fi >= count) fi = 0;
  GameObject* old = CurrentFace(c);
  // The face already worn stays: hiding it again would leave the body faceless.
  if (fi == FaceNum[cc] && old) return;

  // A face is made from its template once and then reused from the cache. A missing template
  // leaves the present face on.
  GameObject* face = Cell(FaceI, c, fi);
  if (!face) {
    const Handle<GameObject>* t = Template(Face, c, fi);
    if (!t) {
      engine::Debug::LogWarning("ChangeFace: face " + std::to_string(fi) + " of character " + std::to_string(c) +
                                " has no model");
      return;
    }
    face = engine::Instantiate(t->get());
    face->name = "face";
    SetCell(FaceI, c, fi, face);
  }
  face->SetActive(true);
  // The parent has to be read before the old face is detached, since Detach clears it. With no old
  // face, the head recorded by ChangeClothing is used.
  Transform* parent = old ? old->transform()->parent() : Headtrm.get();
  face->transform()->SetParent(parent, false);
  face->transform()->SetLocalPositionAndRotation(old ? old->transform()->localPosition() : Vector3{0, 0, 0},
                                                 Quaternion::identity());
  face->transform()->SetLocalScale({1, 1, 1});
  if (old && old != face) Detach(old);

  // Hair, accessory and glasses hang on the face. Left on the old one they would stay hidden with
  // it.
  for (GameObject* item : {CurrentHair(c), CurrentHairAcce(c), CurrentGlasses(c)})
    if (item) item->transform()->SetParent(face->transform(), false);
  engine::Transform* pupil = face->transform()->Find("pupil");
  Eye = pupil ? pupil->gameObject() : nullptr;
  // Must be set before the position calls below, which read FaceNum to choose their values for the
  // new face.
  FaceNum[cc] = fi;
  // The new face's eyes take the colour on record, as the old face's had it.
  ApplyEyeColor(Eye.get(), EyeColorNum[cc]);

  HairPosSet(HairNum[cc]);
  HairAccePosSet(HairAcceNum[cc]);
  GlassesPosSet(GlassesNum[cc]);
  // The palette closes on a change of face.
  if (GameObject* w = ScrollViewColor.get()) w->SetActive(false);

  Transform* ft = face->transform();
  // These positions matter where FacePosSet, called last, leaves the position alone, as for
  // character 1 in a "Gakuran" body. Face 2 has no entry here and keeps the position taken from
  // the old face.
  if (fi == 1) {
    if (c == 0)
      SetLocal(ft, {0, -0.016f, 0});
    else
      SetLocal(ft, {0, 0.027f, 0.0121f}, Uniform(0.95f));
  } else if (fi == 0) {
    if (c == 0)
      SetLocal(ft, {0, -0.016f, 0});
    else
      SetLocal(ft, {-0.003f, 0.0431f, -0.005f}, Uniform(1));
  }
  FacePosSet(ClothNum[cc]);
}

// ---- hair

void CharaMakeManager::ChangeHair(int hnum, bool rtn) {
  const int c = CharaNum;
  if (!ValidChara(c)) return;
  const size_t cc = static_cast<size_t>(c);
  // With rtn false the same hair is hung and seated again. It is then both old and new, so it is
  // not detached.
  if (rtn && hnum == HairNum[cc]) return;
  // The new hair is found or made before the old one is touched, so a number without a model
  // changes nothing.
  GameObject* hair = Cell(HairI, c, hnum);
  if (!hair) {
    const Handle<GameObject>* t = Template(Hair, c, hnum);
    if (!t) {
      engine::Debug::LogWarning("ChangeHair: hair " + std::to_string(hnum) + " of character " + std::to_string(c) +
                                " has no model");
      return;
    }
    hair = engine::Instantiate(t->get());
    SetCell(HairI, c, hnum, hair);
  }
  GameObject* old = CurrentHair(c);
  hair->SetActive(true);
  // The new hair takes the old one's parent. Without an old hair, or if that one hangs on nothing,
  // it goes on the current face.
  Transform* parent = old && old->transform()->parent() ? old->transform()->parent() : nullptr;
  if (!parent)
    if (GameObject* face = CurrentFace(c)) parent = face->transform();
  HangOn(hair, parent);
  if (old && old != hair) Detach(old);
  // Finds the hair through the cache, so the cell must be filled by now.
  HairPosSet(hnum);
  HairNum[cc] = hnum;

  auto* info = hair->GetComponent<MaterialChangeColorInfo>();
  // A hair without colour materials leaves the palette as it is.
  if (info && ButtonMate1 && !info->m_mate.empty()) ShowColorWindowFor(info, true);
}

// ---- glasses and hair accessory

void CharaMakeManager::ChangeGlasses(int gnum) { ChangeFaceItem(Type::Glasses, gnum); }
void CharaMakeManager::ChangeHairAcce(int hanum) { ChangeFaceItem(Type::HairAcce, hanum); }

// Glasses and hair accessories share these steps. The references choose the number list, cache and
// templates, so the writes below land in the right set.
void CharaMakeManager::ChangeFaceItem(Type kind, int num) {
  const int c = CharaNum;
  if (!ValidChara(c)) return;
  const size_t cc = static_cast<size_t>(c);
  const bool glasses = kind == Type::Glasses;
  std::vector<int>& nums = glasses ? GlassesNum : HairAcceNum;
  auto& cache = glasses ? GlassesI : HairAcceI;
  const auto& list = glasses ? Glasses : HairAcce;
  if (num == nums[cc]) return;

  // Read while nums still holds the item being replaced.
  GameObject* current = Cell(cache, c, nums[cc]);
  const bool known = num >= 0 && static_cast<size_t>(num) < list.size();
  // Number 99 in a list of ten logs a warning, and an empty entry at 4 does not. Both take the
  // item off and record 0.
  if (!known || !list[static_cast<size_t>(num)]) {
    // An empty entry takes the item off.
    if (!known && num != 0)
      engine::Debug::LogWarning(std::string(glasses ? "ChangeGlasses" : "ChangeHairAcce") + ": no item " +
                                std::to_string(num) + "; taken off");
    Detach(current);
    nums[cc] = 0;
    if (GameObject* w = ScrollViewColor.get()) w->SetActive(false);
    return;
  }
  GameObject* item = Cell(cache, c, num);
  if (!item) {
    item = engine::Instantiate(list[static_cast<size_t>(num)].get());
    SetCell(cache, c, num, item);
  }
  item->SetActive(true);
  GameObject* face = CurrentFace(c);
  // HangOn resets the item before the position call adjusts it. With no face it hangs on nothing.
  HangOn(item, face ? face->transform() : nullptr);
  if (current && current != item) Detach(current);
  if (glasses)
    GlassesPosSet(num);
  else
    HairAccePosSet(num);
  nums[cc] = num;

  // An item with no colour component closes the palette. One whose material list is empty leaves
  // the palette as it was.
  auto* info = item->GetComponent<MaterialChangeColorInfo>();
  if (!info) {
    if (ButtonMate1)
      if (GameObject* w = ScrollViewColor.get()) w->SetActive(false);
  } else if (ButtonMate1 && !info->m_mate.empty()) {
    ShowColorWindowFor(info, true);
  }
}

// ---- refusals

void CharaMakeManager::Refuse() {
  if (SoundManager* sm = engine::Required(SoundManager::Instance, "SoundManager")) sm->PlaySe("buis");
  if (CanvasSystemMassageManager* panel = CanvasSystemMassageManager::Instance.get()) panel->Show("Can not equip", 2);
}

// A refusal plays its sound and shows its message from inside the check, so ask once per attempt
// and not merely to read the state.
bool CharaMakeManager::CanChangeHairCloth() {
  if (Has(CurrentBodyName(), "sentai")) {
    Refuse();
    return false;
  }
  return true;
}

// Glasses follow the hair rule, refusal included.
bool CharaMakeManager::CanChangeGlassesCloth() { return CanChangeHairCloth(); }

bool CharaMakeManager::CanChangeAcceCloth() {
  const std::string name = CurrentBodyName();
  // Accessories are also refused on bodies with "enji" in the name, which includes "2_enji".
  if (Has(name, "sentai") || Has(name, "enji")) {
    Refuse();
    return false;
  }
  return true;
}

// ---- position tables

void CharaMakeManager::FacePosSet(int clnum) {
  const int c = CharaNum;
  if (!ValidChara(c)) return;
  GameObject* face = CurrentFace(c);
  if (!face) return;
  const int f = FaceNum[static_cast<size_t>(c)];
  Transform* t = face->transform();
  // Set first because many cells give no scale. Character 1 gets 1.05, character 0 gets 0.96 on
  // face 1 and 1 on the other faces.
  t->SetLocalScale(Uniform(c == 1 ? 1.05f : (f == 1 ? 0.96f : 1.0f)));

  // Looked up by the number passed in, since ChangeClothing calls this before it records the new
  // one.
  GameObject* body = Cell(ClothingI, c, clnum);
  GameObject* hair = CurrentHair(c);
  auto* info = body ? body->GetComponent<MaterialChangeColorInfo>() : nullptr;
  auto apply = [&](const FaceCell& cell) {
    if (!cell.set || (cell.face0Only && f != 0)) return;
    SetLocal(t, cell.pos, cell.scale);
    if (cell.hideHair && hair) hair->SetActive(false);
    if (cell.option && info && info->HairAcce) info->HairAcce->transform()->SetLocalPosition(*cell.option);
  };
  // For character 0 on face 1 in a "cat" body, the scale starts at 0.96, the base cell sets the
  // height to 0.016, and the face 1 cell ends it at -0.022 with scale 0.95.
  auto applyRow = [&](const FaceCell& base, const FaceCell& face1) {
    apply(base);
    if (f == 1) apply(face1);
  };

  // Clothing 0 is placed by its number, without looking at the body's name.
  if (clnum == 0) {
    FaceCell girl = At({0, 0.037f, 0.0121f});
    // Character 1's base seat is for face 0. Face 1 takes its own cell, and other faces keep the
    // position they had.
    girl.face0Only = true;
    if (c == 0)
      applyRow(At({0, -0.03f, -0.007f}), At({0, -0.022f, -0.016f}));
    else
      applyRow(girl, At({0, 0.015f, 0.034f}));
    return;
  }
  // With no body the name is empty, matches no key, and the face goes to HeadPos.
  const std::string name = body ? body->name : std::string();
  for (const FaceRow& row : FaceRows()) {
    bool match = false;
    for (const char* k : row.keys) match = match || Has(name, k);
    if (!match) continue;
    if (c == 0)
      applyRow(row.boy, row.boyFace1);
    else
      applyRow(row.girl, row.girlFace1);
    // Returns even when the matching cells are kLeave, so HeadPos is for bodies no row names.
    return;
  }
  t->SetLocalPosition(HeadPos);
}

void CharaMakeManager::HairPosSet(int hnum) {
  const int c = CharaNum;
  if (!ValidChara(c)) return;
  GameObject* hair = Cell(HairI, c, hnum);
  if (!hair) return;
  Transform* t = hair->transform();
  // Reset before the range check, so a hair outside the table does not keep an older placement.
  t->SetLocalPositionAndRotation({0, 0, 0}, Quaternion::identity());
  t->SetLocalScale({1, 1, 1});
  if (hnum < 0 || hnum >= kHairRows) return;
  const int f = FaceNum[static_cast<size_t>(c)];
  // Hair 5 on character 1's face 1 gets height -0.003 and scale 1.06. The table has two character
  // rows, so c must be 0 or 1.
  const HairFit& fit = HairRowFor(hnum).fits[c][f == 1 || f == 2 ? f : 0];
  SetLocal(t, fit.pos, Uniform(fit.scale));
}

void CharaMakeManager::GlassesPosSet(int gnum) {
  const int c = CharaNum;
  if (!ValidChara(c)) return;
  // Number 0 may stand for an empty entry, so the template is checked as well as the range.
  if (gnum < 0 || static_cast<size_t>(gnum) >= Glasses.size() || !Glasses[static_cast<size_t>(gnum)]) return;
  GameObject* g = Cell(GlassesI, c, gnum);
  if (!g) return;
  Transform* t = g->transform();
  t->SetLocalPosition({0, 0, 0});
  const int f = FaceNum[static_cast<size_t>(c)];
  // Stays empty for numbers outside 1 to 9. Those glasses sit at the face's origin, with rotation
  // and scale untouched.
  std::optional<GlassesFit> fit;
  bool turned = false;
  if (gnum == 1 || gnum == 9) {
    if (c == 0)
      fit = f == 1   ? GlassesFit{{0, -1.711f, 0.015f}, {1.1f, 1, 1}}
            : f == 2 ? GlassesFit{{0, -1.7041f, 0}, {1, 1, 1}}
                     : GlassesFit{{0, -1.711f, 0}, {1, 1, 1}};
    else
      fit = f == 1 ? GlassesFit{{0, -1.696f, -0.023f}, {1, 1, 1}} : GlassesFit{{0, -1.7125f, -0.006f}, {0.9f, 1, 1}};
  } else if (gnum >= 2 && gnum <= 8) {
    // Glasses 2 to 8 are turned half round, while 1 and 9 keep no rotation.
    turned = true;
    if (c == 0)
      fit = f == 1 ? GlassesFit{{0, 0.0333f, 0.1444f}, {0.36f, 0.34f, 0.34f}}
                   : GlassesFit{{0, 0.04f, 0.124f}, Uniform(0.34f)};
    else
      fit = f == 1 ? GlassesFit{{0, 0.0305f, 0.1059f}, Uniform(0.34f)}
                   : GlassesFit{{0, 0.0305f, 0.1268f}, Uniform(0.34f)};
    // Frames of their own size.
    switch (gnum) {
      // These cases replace the whole fit chosen above, including its face 1 values. Glasses 4 on
      // character 0 thus sit at 0.042 on each face.
      case 4:
        fit =
            c == 0 ? GlassesFit{{0, 0.042f, 0.122f}, Uniform(0.35f)} : GlassesFit{{0, 0.032f, 0.125f}, Uniform(0.345f)};
        break;
      case 5:
        fit =
            c == 0 ? GlassesFit{{0, 0.038f, 0.126f}, Uniform(0.36f)} : GlassesFit{{0, 0.029f, 0.128f}, Uniform(0.355f)};
        break;
      case 6:
        fit =
            c == 0 ? GlassesFit{{0, 0.041f, 0.123f}, Uniform(0.33f)} : GlassesFit{{0, 0.031f, 0.126f}, Uniform(0.335f)};
        break;
      case 8:
        fit = c == 0 ? GlassesFit{{0, 0.04f, 0.125f}, Uniform(0.365f)} : GlassesFit{{0, 0.03f, 0.127f}, Uniform(0.36f)};
        break;
      case 7:
        // Character 1 keeps the common fit for these glasses.
        if (c == 0) fit = GlassesFit{{0, 0.039f, 0.125f}, Uniform(0.35f)};
        break;
      default:
        break;
    }
    // Runs after the switch so that its position wins. The scale stays: glasses 5 move to 0.049
    // and 0.1 but keep 0.355.
    if (c == 1 && f == 1) {
      if (gnum == 2 || gnum == 3 || gnum == 7) fit->pos = {0, 0.049f, 0.11f};
      if (gnum == 5) fit->pos = {0, 0.049f, 0.1f};
    }
  }
  if (!fit) return;
  t->SetLocalRotation(turned ? Quaternion::Euler(0, 180, 0) : Quaternion::identity());
  SetLocal(t, fit->pos, fit->scale);
}

void CharaMakeManager::HairAccePosSet(int hanum) {
  const int c = CharaNum;
  // Number 0 means no accessory is worn.
  if (!ValidChara(c) || hanum == 0) return;
  GameObject* a = Cell(HairAcceI, c, hanum);
  if (!a) return;
  Transform* t = a->transform();
  const bool girlFace1 = c == 1 && FaceNum[1] == 1;
  // The loop does not stop at a match, so if a name holds two keys the later row has the last
  // word.
  for (const AcceRow& row : AcceRows()) {
    if (!Has(a->name, row.key)) continue;
    // Only the position differs for character 0. Rotation and scale still come from the row.
    const bool catEarBoy = c == 0 && std::string(row.key) == "CatEar";
    t->SetLocalPosition(catEarBoy ? Vector3{0, 0.16f, 0.05f} : row.pos);
    if (row.euler) t->SetLocalRotation(Quaternion::Euler(*row.euler));
    if (row.scale) t->SetLocalScale(*row.scale);
    // Applied last to override the row. "Mugiwara" moves to 0.248, 0.18, 0.293 with its own scale
    // and keeps the row's rotation.
    if (girlFace1) SetLocal(t, row.girlFace1, row.girlFace1Scale);
  }
}

void CharaMakeManager::ClothOptionPosSet(int clnum) {
  const int c = CharaNum;
  // Emptied before the checks, so a body without options does not leave the former body's in
  // place. Slot 0 holds the hair accessory, 1 the mask and 2 the body accessory.
  ClothOption.assign(3, {});
  GameObject* body = Cell(ClothingI, c, clnum);
  auto* info = body ? body->GetComponent<MaterialChangeColorInfo>() : nullptr;
  if (!info) return;
  if (info->HairAcce) ClothOption[0] = info->HairAcce;
  if (info->Mask) ClothOption[1] = info->Mask;
  if (info->BodyAcce) ClothOption[2] = info->BodyAcce;
  // For the other character the options are recorded but not moved here.
  if (c != 0) return;
  const bool face1 = FaceNum[0] == 1;
  GameObject* hat = ClothOption[0].get();
  GameObject* mask = ClothOption[1].get();
  if (Has(body->name, "ninja")) {
    // Face 1 needs larger pieces. The hat, for example, goes from scale 1 at height 0.0738 to 1.1,
    // 1.2, 1.2 at 0.0803.
    if (hat)
      SetLocal(hat->transform(), face1 ? Vector3{0, 0.0803f, 0.0306f} : Vector3{0, 0.0738f, 0.0393f},
               face1 ? Vector3{1.1f, 1.2f, 1.2f} : Uniform(1));
    if (mask)
      SetLocal(mask->transform(), face1 ? Vector3{0, -0.072f, 0.1204f} : Vector3{0, -0.0543f, 0.1051f},
               face1 ? Vector3{1.12f, 1, 0.9f} : Vector3{1.03f, 1, 1});
  } else if (Has(body->name, "enji") && hat) {
    // The scale is the same on each face here, and only the position follows the face.
    SetLocal(hat->transform(), face1 ? Vector3{0, 0.1132f, 0} : Vector3{0, 0.1056f, -0.001f},
             Vector3{1.054f, 1.057f, 1.12f});
  }
}

}  // namespace game
