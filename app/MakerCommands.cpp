/*
 * Drives the character maker from script lines and describes how the maker's two characters and
 * the built bodies look. maker_set first makes the requested character current, then handles name
 * and color, which have their own argument forms, and after them the fields that take one number.
 * Changes go through the maker's own methods, and for worn items and faces the stored number is
 * read back to see whether it was taken. LooksDump is the reading side: it copies the maker's
 * numbers and walks the bodies' objects for names and colours.
 */
#include "app/MakerCommands.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "characters/CharaMakeManager.h"
#include "characters/CharacterStatus.h"
#include "characters/MaterialChangeColorInfo.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"

namespace app {

namespace {

using game::CharaMakeManager;
using Type = CharaMakeManager::Type;

// GetChangeColor's black is taken as "no such entry", so black itself can never be chosen as a
// palette colour.
bool InPalette(int i) { return CharaMakeManager::GetChangeColor(i) != engine::Color::black(); }

// The number argument `at`, or a failure line.
bool Arg(const ScriptLine& l, size_t at, int& out) {
  // at counts from 0 and the message from 1: a bad value in "maker_set 0 cloth x" is at 2 and is
  // reported as argument 3. On false the failure is already logged, so callers just return.
  if (at < l.args.size() && ParseInt(l.args[at], out)) return true;
  ScriptFail(l, "needs a whole number as argument " + std::to_string(at + 1));
  return false;
}

// Gets the item's materials ready for the palette, as opening its tab does.
bool SelectItem(CharaMakeManager& m, const std::string& item, Type& type) {
  // The result tells whether the current character wears the item. An unknown item name also gives
  // false, so the caller's message covers both. The matching check runs before the wearing test,
  // and type is already set when a known item turns out not to be worn.
  const size_t c = static_cast<size_t>(m.CharaNum);
  if (item == "cloth") {
    type = Type::Cloth;
    m.CheckClothingMate(m.ClothNum[c]);
    return m.CurrentBody(m.CharaNum);
  }
  if (item == "hair") {
    type = Type::Hair;
    m.EditingMaterialSetHair(false);
    return m.CurrentHair(m.CharaNum);
  }
  if (item == "glasses") {
    type = Type::Glasses;
    m.CheckGlassesMate();
    return m.CurrentGlasses(m.CharaNum);
  }
  if (item == "accessory") {
    type = Type::HairAcce;
    m.CheckAcceMate();
    return m.CurrentHairAcce(m.CharaNum);
  }
  return false;
}

// maker_set CHARA FIELD VALUE...: what the maker screen's buttons do, for the
// boy (0) or the girl (1); the maker switches to that character first.
void MakerSet(Runner&, const ScriptLine& l) {
  // The switch of character comes before the field is examined, so a line refused further down may
  // already have changed which one is being edited.
  CharaMakeManager* m = CharaMakeManager::Instance.get();
  if (!m) return ScriptFail(l, "there is no character maker");
  int chara = -1;
  if (!ParseInt(l.args[0], chara) || (chara != 0 && chara != 1))
    return ScriptFail(l, "needs the character 0 or 1");
  // There are only two characters, so a single switch is enough to reach the other one.
  if (m->CharaNum != chara) m->ChangeGender();
  const size_t c = static_cast<size_t>(chara);
  const std::string& field = l.args[1];

  if (field == "name") {
    // Cut from the raw line instead of args so that spaces inside a name survive. The text before
    // the field is just 0 or 1, so the first "name" found is the field word, and 4 is its length.
    const size_t at = l.rest.find("name");
    const std::string text = l.rest.substr(at + 4);
    if (text.find_first_not_of(' ') == std::string::npos) return ScriptFail(l, "needs a name");
    m->SetName(text);
    return;
  }
  if (field == "color") {
    int material = 0, index = 0;
    // For "maker_set 0 color hair 1 4" the item is args[2], the material args[3] and the colour
    // index args[4].
    if (l.args.size() != 5) return ScriptFail(l, "needs ITEM MATERIAL INDEX");
    if (!Arg(l, 3, material) || !Arg(l, 4, index)) return;
    // Tested before SelectItem, so a bad index leaves the materials being edited as they were.
    if (!InPalette(index)) return ScriptFail(l, std::to_string(index) + " is not a palette colour");
    Type type = Type::None;
    if (!SelectItem(*m, l.args[2], type))
      return ScriptFail(l, "the character wears no " + l.args[2] + " (items: cloth, hair, glasses, accessory)");
    // Clothing with texture offsets is recoloured by choosing a variant, so a palette colour is
    // refused for it.
    if (type == Type::Cloth)
      if (auto* info = m->CurrentBody(chara)->GetComponent<game::MaterialChangeColorInfo>();
          info && !info->Offsets.empty())
        return ScriptFail(l, "this clothing changes by its texture variants, not by colour");
    // m_Mate is measured only after SelectItem has prepared the item, since its size depends on
    // what was selected. Negative numbers are tested first because the cast would turn them into
    // huge ones.
    if (material < 0 || static_cast<size_t>(material) >= m->m_Mate.size())
      return ScriptFail(l, "the " + l.args[2] + " has " + std::to_string(m->m_Mate.size()) + " materials");
    // The material has to be chosen before the colour, as ChangeColor is given only the palette
    // index and the item type.
    m->ChangeEditingMaterial(material);
    m->ChangeColor(index, type);
    return;
  }

  // Every remaining field takes exactly one number, so the count and the parsing are done once for
  // all of them.
  int n = 0;
  if (l.args.size() != 3) return ScriptFail(l, "needs one value");
  if (!Arg(l, 2, n)) return;
  // The maker's own -1 ("the next one") and other numbers below 0 are no item.
  if (n < 0 && (field == "face" || field == "cloth" || field == "hair" || field == "glasses" || field == "accessory"))
    return ScriptFail(l, field + " numbers start at 0, not " + std::to_string(n));
  if (field == "face") {
    // A face past the list would wrap to the first one: refuse it before the change.
    const size_t faces = c < m->Face.size() ? m->Face[c].List.size() : 0;
    // With 5 faces the numbers 0 to 4 pass. n is not negative here because of the check above, so
    // the cast keeps its value.
    if (static_cast<size_t>(n) >= faces)
      return ScriptFail(l, "there is no face " + std::to_string(n) + " (" + std::to_string(faces) + " faces)");
    m->ChangeFace(n);
    // The change returns nothing that is used, so the stored number is compared with the requested
    // one; a difference means it was not taken. The other worn items are checked the same way.
    if (m->FaceNum[c] != n) ScriptFail(l, "there is no face " + std::to_string(n));
  } else if (field == "cloth") {
    m->ChangeClothing(n, false);
    if (m->ClothNum[c] != n) ScriptFail(l, "there is no clothing " + std::to_string(n));
  } else if (field == "hair") {
    // Asked before the change, because an outfit can rule out hair altogether; glasses and
    // accessories have a check of the same sort.
    if (!m->CanChangeHairCloth()) return ScriptFail(l, "this outfit takes no hair");
    m->ChangeHair(n, true);
    if (m->HairNum[c] != n) ScriptFail(l, "there is no hair " + std::to_string(n));
  } else if (field == "hair_color") {
    if (!InPalette(n)) return ScriptFail(l, std::to_string(n) + " is not a palette colour");
    if (!m->CurrentHair(chara)) return ScriptFail(l, "no hair is worn");
    // Prepares the hair's materials first, as the color field does through SelectItem, so that
    // ChangeColor works on the hair and not on the item edited before.
    m->EditingMaterialSetHair(false);
    m->ChangeColor(n, Type::Hair);
  } else if (field == "glasses") {
    if (!m->CanChangeGlassesCloth()) return ScriptFail(l, "this outfit takes no glasses");
    m->ChangeGlasses(n);
    if (m->GlassesNum[c] != n) ScriptFail(l, "there are no glasses " + std::to_string(n) + "; none worn");
  } else if (field == "accessory") {
    if (!m->CanChangeAcceCloth()) return ScriptFail(l, "this outfit takes no hair accessory");
    m->ChangeHairAcce(n);
    if (m->HairAcceNum[c] != n) ScriptFail(l, "there is no accessory " + std::to_string(n) + "; none worn");
  } else if (field == "eye_color") {
    // The common test for negative numbers does not list this field, so both ends are checked
    // here.
    if (n < 0 || n > 10) return ScriptFail(l, "eye colours are 0 to 10");
    m->ChangeEyeMate(n, true);
  } else {
    ScriptFail(l, "unknown field " + field +
                      " (face, cloth, hair, hair_color, glasses, accessory, eye_color, color, name)");
  }
}

// Removes each "(Clone)" mark, 7 characters long, wherever it stands: "HairA(Clone)" becomes
// "HairA". Names then compare equal however often an object was copied.
std::string Plain(const std::string& name) {
  std::string s = name;
  for (size_t at = s.find("(Clone)"); at != std::string::npos; at = s.find("(Clone)")) s.erase(at, 7);
  return s;
}

// One [r, g, b] triple per material, in material order. An empty slot is written as black so that
// later triples keep their index, and an object without colour info gives an empty array.
nlohmann::json Colours(engine::GameObject* go) {
  nlohmann::json out = nlohmann::json::array();
  auto* info = go ? go->GetComponent<game::MaterialChangeColorInfo>() : nullptr;
  if (!info) return out;
  for (const auto& m : info->m_mate) {
    const engine::Color c = m ? m->color() : engine::Color::black();
    // Channels are scaled from 0..1 to 0..255 and rounded, not cut off: 0.5 gives 127.5 and so
    // 128.
    out.push_back({static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                   static_cast<int>(std::lround(c.b * 255))});
  }
  return out;
}

// A built body as worn: its model, its clothing colours, and what hangs on
// the face on its head (hair, glasses, accessory, the eyes' hue).
nlohmann::json BodyLooks(engine::GameObject* body) {
  // body must not be null; both callers test it. The walk goes from the head bone to its child
  // "face", and if any step is missing the result holds only the model, name and clothing colours.
  nlohmann::json j;
  j["model"] = Plain(body->name);
  if (auto* st = body->GetComponent<game::CharacterStatus>()) j["name"] = st->Name;
  j["clothing_colors"] = Colours(body);
  auto* anim = body->GetComponent<engine::Animator>();
  engine::Transform* head = anim ? anim->GetBoneTransform(engine::HumanBodyBones::Head) : nullptr;
  engine::Transform* face = head ? head->Find("face") : nullptr;
  if (!face) return j;
  for (engine::Transform* t : face->children()) {
    engine::GameObject* go = t->gameObject();
    // Parts that are switched off are not being worn, so they are left out.
    if (!go->activeSelf()) continue;
    const std::string name = Plain(go->name);
    if (name == "pupil") {
      auto* info = go->GetComponent<game::MaterialChangeColorInfo>();
      if (info && !info->m_mate.empty()) j["eye_hue"] = info->m_mate[0]->GetFloat("_Hue");
      // Taken even when the hue is missing; otherwise the pupil would fall through and be listed
      // as an accessory.
      continue;
    }
    // The kind follows from the start of the name, and everything that is neither hair nor glasses
    // counts as an accessory. Each kind has one key, so a later child of the same kind replaces an
    // earlier one.
    const char* kind = name.rfind("Hair", 0) == 0 ? "hair" : name.rfind("Glasses", 0) == 0 ? "glasses" : "accessory";
    j[kind] = name;
    j[std::string(kind) + "_colors"] = Colours(go);
  }
  return j;
}

}  // namespace

// Each part is added only if its source exists, so the result may be an empty object but never
// null, as DumpLine's merge needs.
nlohmann::json LooksDump() {
  nlohmann::json j = nlohmann::json::object();
  if (CharaMakeManager* m = CharaMakeManager::Instance.get()) {
    nlohmann::json maker;
    maker["editing"] = m->CharaNum;
    // The keys "0" and "1" are the same character numbers that maker_set takes.
    for (int c = 0; c < 2; ++c) {
      const size_t i = static_cast<size_t>(c);
      maker[std::to_string(c)] = {{"cloth", m->ClothNum[i]},        {"face", m->FaceNum[i]},
                                  {"hair", m->HairNum[i]},          {"hair_color", m->HairColor[i]},
                                  {"glasses", m->GlassesNum[i]},    {"accessory", m->HairAcceNum[i]},
                                  {"eye_color", m->EyeColorNum[i]}, {"name", m->Cname[i]}};
    }
    j["maker"] = maker;
  }
  if (game::SystemManager* sm = game::SystemManager::Instance.get()) {
    if (engine::GameObject* body = sm->m_Character.get()) j["player_body"] = BodyLooks(body);
    nlohmann::json bodies = nlohmann::json::object();
    // Empty slots are skipped, but the key remains the slot index, so the keys may have gaps.
    for (size_t c = 0; c < sm->ChangeCharacter.size(); ++c)
      if (engine::GameObject* body = sm->ChangeCharacter[c].get()) bodies[std::to_string(c)] = BodyLooks(body);
    if (!bodies.empty()) j["bodies"] = bodies;
  }
  return j;
}

// -1 leaves the number of arguments open because a name may contain several words; MakerSet checks
// the exact count for the other fields itself.
void RegisterMakerCommands() { RegisterCommand("maker_set", {3, -1, MakerSet}); }

}  // namespace app
