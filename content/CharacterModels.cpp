/*
 * Turns a JSON list of character models into an inventory and builds game objects from it out of
 * simple shapes. CharacterModels parses the list once; RegisterCharacterModels then ties the path
 * of each filled entry to a ModelRef and registers a builder with engine::Resources. Loading such
 * a path leads to BuildCharacterModel, which looks up the ref and hands the inventory entry to the
 * builder for its kind. SetMakerCatalogues registers first, then loads the maker's models in list
 * order. The inventory, the path map and the mesh cache are static and shared by all builds, while
 * materials belong to the built objects.
 */
#include "content/CharacterModels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "characters/CharaMakeManager.h"
#include "characters/MaterialChangeColorInfo.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Avatar.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Matrix4x4;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;
using nlohmann::json;

namespace {

constexpr const char* kInventoryFile = "characters/models";
constexpr const char* kEyeShader = "Custom/EyeHsv";

// ---------------------------------------------------------------- reading

struct Reader {
  // Both members are references, so a Reader must not outlive the strings it was made from.
  // ParseCharacterModels keeps it as a local beside its own parameters.
  const std::string& text;
  const std::string& file;

  // Where an entry is: the line of its path when it has one, else its place in the list.
  std::string Where(const std::string& list, size_t index, const json& entry) const {
    if (entry.is_object() && entry.contains("path") && entry["path"].is_string()) {
      const std::string needle = "\"" + entry["path"].get<std::string>() + "\"";
      size_t at = text.find(needle);
      if (at != std::string::npos)
        return file + ":" + std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    }
    return file + " " + list + " entry " + std::to_string(index);
  }
  void Bad(const std::string& where, const std::string& why) const {
    engine::Debug::LogWarning(where + ": " + why + "; the entry is left empty");
  }
};

// Appends the entry's materials to `out` and returns whether the entry can be used. On a false
// return `out` may already hold the materials read before the bad one, so callers set the path
// after a true return and an empty path is what marks an empty entry.
bool ReadMaterials(const json& e, std::vector<ModelMaterial>& out, const std::string& where, size_t maxCount) {
  if (!e.contains("materials") || !e["materials"].is_array() || e["materials"].empty()) {
    engine::Debug::LogWarning(where + ": no materials; the entry is left empty");
    return false;
  }
  for (const json& m : e["materials"]) {
    if (!m.is_object() || !m.contains("name") || !m["name"].is_string()) {
      engine::Debug::LogWarning(where + ": a material without a name; the entry is left empty");
      return false;
    }
    ModelMaterial mm;
    mm.name = m["name"].get<std::string>();
    if (m.contains("start")) {
      // The number must pass the range test before it is narrowed to int and looked up, which the
      // short-circuiting && guarantees. A rejected number is logged and `mm.start` keeps its
      // default, so one bad colour does not cost the whole entry.
      const json& s = m["start"];
      // A number past the palette would paint the material black.
      const bool known = s.is_number_integer() && s.get<long long>() >= 1 && s.get<long long>() <= 1000 &&
                         game::CharaMakeManager::GetChangeColor(s.get<int>()) != Color::black();
      if (known)
        mm.start = s.get<int>();
      else
        engine::Debug::LogWarning(where + ": material \"" + mm.name + "\" starts at " + s.dump() +
                                  ", not a palette colour; colour " + std::to_string(mm.start));
    }
    out.push_back(mm);
  }
  // Materials past the limit are dropped from the list, not just left uncoloured. Everything that
  // counts slots from this list, such as the place of the skin and shoe materials on a body,
  // therefore works with the shortened size.
  if (out.size() > maxCount) {
    engine::Debug::LogWarning(where + ": more than " + std::to_string(maxCount) +
                              " materials; the rest are not recoloured");
    out.resize(maxCount);
  }
  return true;
}

// An optional field of an entry: `def` when absent; a value of another kind is
// logged and gives `def` too.
std::string Text(const json& e, const char* key, const std::string& def, const std::string& where) {
  if (!e.contains(key)) return def;
  if (e[key].is_string()) return e[key].get<std::string>();
  engine::Debug::LogWarning(where + ": " + key + " is not text; \"" + def + "\"");
  return def;
}
bool Flag(const json& e, const char* key, bool def, const std::string& where) {
  if (!e.contains(key)) return def;
  if (e[key].is_boolean()) return e[key].get<bool>();
  engine::Debug::LogWarning(where + ": " + key + " is not true or false; " + (def ? "true" : "false"));
  return def;
}

// A missing key, or a value that is not a list, gives an empty result, and list items that are not
// text are passed over without a log line.
std::vector<std::string> ReadStrings(const json& e, const char* key) {
  std::vector<std::string> out;
  if (e.contains(key) && e[key].is_array())
    for (const json& s : e[key])
      if (s.is_string()) out.push_back(s.get<std::string>());
  return out;
}

// `out` is written after all three numbers have been checked, so on a false return it still holds
// the caller's value. The size and center fields rely on this to keep their defaults.
bool ReadVector(const json& v, Vector3& out) {
  if (!v.is_array() || v.size() != 3) return false;
  for (const json& x : v)
    if (!x.is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

// The models list of a group, checked against its count.
const json* Models(const json& group, const std::string& name, const std::string& file) {
  if (!group.is_object() || !group.contains("models") || !group["models"].is_array()) {
    engine::Debug::LogWarning(file + ": no model list \"" + name + "\"");
    return nullptr;
  }
  const json& list = group["models"];
  if (group.contains("count")) {
    const json& count = group["count"];
    if (!count.is_number_integer() || count.get<long long>() < 0)
      engine::Debug::LogWarning(file + ": \"" + name + "\" count " + count.dump() +
                                " is not a whole number; the list's " + std::to_string(list.size()) + " models are used");
    else if (count.get<unsigned long long>() != list.size())
      engine::Debug::LogWarning(file + ": \"" + name + "\" says " + count.dump() + " models and lists " +
                                std::to_string(list.size()));
  }
  return &list;
}

// Finds `kind` in the document and, when `who` is given, the group of that name inside it. Glasses
// and accessories are not split by boy and girl, so they pass null and get the outer object. Null
// comes back when either level is absent.
const json* Group(const json& root, const char* kind, const char* who) {
  if (!root.contains(kind) || !root[kind].is_object()) return nullptr;
  const json& k = root[kind];
  if (!who) return &k;
  return k.contains(who) ? &k[who] : nullptr;
}

// An empty string counts as no path, because the rest of the code reads an empty path as an empty
// entry.
bool HasPath(const json& e) {
  return e.is_object() && e.contains("path") && e["path"].is_string() && !e["path"].get<std::string>().empty();
}

}  // namespace

// Reads the whole inventory without throwing on malformed text. A broken entry is logged and kept
// as an empty one, so the entries after it hold their positions; a missing list leaves just that
// part of the inventory empty.
CharacterModelInventory ParseCharacterModels(const std::string& text, const std::string& file) {
  CharacterModelInventory inv;
  // The last argument turns exceptions off, so bad JSON comes back as a discarded value, which is
  // tested before the root is read. A valid document that is not an object, such as a bare list,
  // is refused as well.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::Debug::LogError(file + ": not a readable model list; no character models");
    return inv;
  }
  Reader rd{text, file};
  // The order fixes the character index used throughout: 0 is the boy and 1 the girl, in the
  // inventory arrays, in ModelRef and in the maker's lists.
  const char* who[2] = {"boy", "girl"};

  for (int c = 0; c < 2; ++c) {
    const std::string name = std::string("clothing.") + who[c];
    const json* g = Group(root, "clothing", who[c]);
    const json* list = g ? Models(*g, name, file) : nullptr;
    if (!list) {
      engine::Debug::LogWarning(file + ": no " + name);
      continue;
    }
    for (size_t i = 0; i < list->size(); ++i) {
      const json& e = (*list)[i];
      const std::string where = rd.Where(name, i, e);
      OutfitModel o;
      if (!HasPath(e)) {
        rd.Bad(where, "no path");
      } else if (ReadMaterials(e, o.materials, where, game::MaterialChangeColorInfo::MaxMaterials)) {
        // The path is filled in only here, once the materials have been accepted, so a non-empty
        // path promises at least one material. SlotOf depends on that.
        o.path = e["path"].get<std::string>();
        o.shape = Text(e, "shape", "standard", where);
        const std::string rig = Text(e, "rig", "plain", where);
        if (rig != "plain" && rig != "mixamo")
          engine::Debug::LogWarning(where + ": unknown rig \"" + rig + "\"; plain");
        o.rig = rig == "mixamo" ? RigKind::Mixamo : RigKind::Plain;
        o.skirt = Flag(e, "skirt", false, where);
        o.options = ReadStrings(e, "options");
        o.extras = ReadStrings(e, "extras");
        o.texture = Text(e, "texture", "", where);
        // A bad pair is left out rather than replaced, so later offsets move up: [[0, 0], [1],
        // [0.5, 0]] gives two offsets, with (0.5, 0) in second place.
        if (e.contains("offsets") && e["offsets"].is_array())
          for (const json& v : e["offsets"]) {
            if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
              o.offsets.push_back({v[0].get<float>(), v[1].get<float>()});
            else
              engine::Debug::LogWarning(where + ": a texture offset is not two numbers; skipped");
          }
      }
      // Pushed whether or not the entry could be read. The index in this list is the one kept in
      // ModelRef and repeated in the maker's catalogue, so skipping a bad entry would renumber all
      // that follow it.
      inv.clothing[static_cast<size_t>(c)].push_back(std::move(o));
    }
  }

  for (int c = 0; c < 2; ++c) {
    const std::string name = std::string("faces.") + who[c];
    const json* g = Group(root, "faces", who[c]);
    const json* list = g ? Models(*g, name, file) : nullptr;
    if (!list) continue;
    for (size_t i = 0; i < list->size(); ++i) {
      const json& e = (*list)[i];
      FaceModel f;
      if (!HasPath(e)) {
        rd.Bad(rd.Where(name, i, e), "no path");
      } else {
        f.path = e["path"].get<std::string>();
        if (e.contains("size") && !ReadVector(e["size"], f.size))
          engine::Debug::LogWarning(rd.Where(name, i, e) + ": size is not three numbers; 1");
        // The skin is given as three numbers on the 0 to 255 scale, and fractions are cut off:
        // 250.9 becomes 250. If it is absent or is not three numbers, the face keeps its default
        // skin without a log line.
        Vector3 rgb;
        if (e.contains("skin") && ReadVector(e["skin"], rgb))
          f.skin = Color::FromRGB255(int(rgb.x), int(rgb.y), int(rgb.z));
      }
      inv.faces[static_cast<size_t>(c)].push_back(f);
    }
  }

  for (int c = 0; c < 2; ++c) {
    const std::string name = std::string("hair.") + who[c];
    const json* g = Group(root, "hair", who[c]);
    const json* list = g ? Models(*g, name, file) : nullptr;
    if (!list) continue;
    for (size_t i = 0; i < list->size(); ++i) {
      const json& e = (*list)[i];
      const std::string where = rd.Where(name, i, e);
      HairModel h;
      if (!HasPath(e)) {
        rd.Bad(where, "no path");
      } else if (ReadMaterials(e, h.materials, where, game::MaterialChangeColorInfo::MaxMaterials)) {
        h.path = e["path"].get<std::string>();
        h.style = Text(e, "style", "short", where);
      }
      inv.hair[static_cast<size_t>(c)].push_back(std::move(h));
    }
  }

  // Reads the two lists that are not split by character. It differs from the loops above in
  // accepting null as a proper entry, which becomes an empty item without a warning and takes up
  // its index like the others.
  auto items = [&](const char* kind, std::vector<FaceItemModel>& out) {
    const json* g = Group(root, kind, nullptr);
    const json* list = g ? Models(*g, kind, file) : nullptr;
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
      const json& e = (*list)[i];
      FaceItemModel m;
      if (e.is_null()) {  // the "none" entry
        out.push_back(m);
        continue;
      }
      const std::string where = rd.Where(kind, i, e);
      if (!HasPath(e)) {
        rd.Bad(where, "no path");
      } else if (ReadMaterials(e, m.materials, where, game::MaterialChangeColorInfo::MaxMaterials)) {
        m.path = e["path"].get<std::string>();
        m.style = Text(e, "style", "", where);
        m.family = Text(e, "family", "front", where);
        if (e.contains("center") && !ReadVector(e["center"], m.center))
          engine::Debug::LogWarning(where + ": center is not three numbers; the origin");
        if (e.contains("scale") && e["scale"].is_number()) m.scale = e["scale"].get<float>();
      }
      out.push_back(std::move(m));
    }
  };
  items("glasses", inv.glasses);
  items("accessories", inv.accessories);
  return inv;
}

// The list is read on the first call and kept for the life of the program. A failed read is kept
// too: the empty inventory is returned from then on and the file is not tried again. ModelRef can
// hold plain indices because the inventory is const and does not change.
const CharacterModelInventory& CharacterModels() {
  static const CharacterModelInventory inv = [] {
    std::optional<std::string> text = engine::Resources::LoadText(kInventoryFile);
    if (!text) {
      engine::Debug::LogError("No character model list (data/" + std::string(kInventoryFile) + ".json)");
      return CharacterModelInventory{};
    }
    return ParseCharacterModels(*text, engine::Resources::ResolveDataFile(kInventoryFile));
  }();
  return inv;
}

// Derives the path of the town body from that of the maker body by replacing each "Make" with
// "Player", so "Make/A_Make" becomes "Player/A_Player". A path without "Make" comes back
// unchanged, and RegisterCharacterModels would then find it already taken by the maker body.
std::string PlayerModelPath(const std::string& makerPath) {
  std::string out = makerPath;
  // The search goes on 6 characters further, the length of "Player", so it starts just behind the
  // text that was put in and does not scan it again.
  for (size_t at = out.find("Make"); at != std::string::npos; at = out.find("Make", at + 6))
    out.replace(at, 4, "Player");
  return out;
}

// ---------------------------------------------------------------- building

namespace {

enum class Kind { MakerBody, PlayerBody, Face, Hair, Glasses, HairAcce };
// Says which builder makes a path and where its entry is in the inventory. `chara` picks the boy's
// or girl's list and stays 0 for glasses and accessories, which have one list each.
struct ModelRef {
  Kind kind;
  int chara = 0;
  size_t index = 0;
};

// Filled by RegisterCharacterModels and read by BuildCharacterModel. Until registration has run it
// is empty and every path is reported as unknown.
std::map<std::string, ModelRef>& Refs() {
  static std::map<std::string, ModelRef> refs;
  return refs;
}

// Geometry never changes once built, so it outlives engine resets; materials
// are made with each template so colours never leak from one run into another.
std::map<std::string, std::shared_ptr<engine::Mesh>>& MeshCache() {
  static std::map<std::string, std::shared_ptr<engine::Mesh>> cache;
  return cache;
}

std::string LeafName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::shared_ptr<Material> MakeMaterial(const std::string& name, const Color& c, const char* shader = "Standard") {
  auto m = Material::Create(shader, name);
  m->SetColor(c);
  return m;
}

// Makes one new material per listed one, in list order, each in its starting palette colour. The
// order matters because submesh numbers in the meshes are indices into this result.
std::vector<std::shared_ptr<Material>> Recolourable(const std::vector<ModelMaterial>& mats) {
  std::vector<std::shared_ptr<Material>> out;
  for (const ModelMaterial& m : mats)
    out.push_back(MakeMaterial(m.name, game::CharaMakeManager::GetChangeColor(m.start)));
  return out;
}

// Fills three parallel lists, in which index i is the same material, its palette number and its
// colour. The loop stops at the shorter input, so the skin and shoe materials at the end of a
// body's slots stay out: 3 listed materials and 5 slots give 3 recolourable ones.
game::MaterialChangeColorInfo* AddColorInfo(GameObject* go, const std::vector<std::shared_ptr<Material>>& mats,
                                            const std::vector<ModelMaterial>& listed) {
  auto* info = go->AddComponent<game::MaterialChangeColorInfo>();
  for (size_t i = 0; i < listed.size() && i < mats.size(); ++i) {
    info->m_mate.push_back(mats[i]);
    info->StartColorNum.push_back(listed[i].start);
    info->StartColor.push_back(game::CharaMakeManager::GetChangeColor(listed[i].start));
  }
  return info;
}

// Makes an unskinned object. The parent is set without keeping the world position, so a piece hung
// on a bone takes its place relative to that bone and moves with it. A null parent leaves the
// object at the top level.
GameObject* MeshObject(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                       std::vector<std::shared_ptr<Material>> mats, Transform* parent) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(std::move(mats));
  return go;
}

// Returns the mesh stored under `key` and calls `make` only when there is none yet. The key must
// therefore cover everything that changes the geometry; an inventory path does, since its entry is
// fixed, and objects with several meshes add a suffix such as "/body" or "/eyes".
std::shared_ptr<engine::Mesh> Cached(const std::string& key,
                                     const std::function<std::shared_ptr<engine::Mesh>()>& make) {
  auto& cache = MeshCache();
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  return cache[key] = make();
}

// ---- bodies

// What a part of the body is dressed in.
enum Role : char { Top = 'T', Bottom = 'B', Accent = 'A', Skin = 'S', Shoe = 'H' };
// RolesOf fills these by position, so reordering the fields would dress the wrong parts without a
// compile error.
struct ShapeRoles {
  Role torso, upperArm, forearm, hand, hips, thigh, shin, foot;
};

// Maps a shape name to what each part of the body wears. "short", for example, leaves forearms,
// hands and shins as skin, while "suit" covers hands and feet as well. An unknown name gets the
// standard outfit without a log line.
ShapeRoles RolesOf(const std::string& shape) {
  if (shape == "short") return {Top, Top, Skin, Skin, Bottom, Bottom, Skin, Shoe};
  if (shape == "swim") return {Skin, Skin, Skin, Skin, Top, Skin, Skin, Skin};
  if (shape == "swimsuit") return {Top, Skin, Skin, Skin, Top, Skin, Skin, Skin};
  if (shape == "suit") return {Top, Top, Top, Top, Top, Top, Top, Top};
  if (shape == "kimono") return {Top, Top, Top, Skin, Bottom, Bottom, Bottom, Shoe};
  if (shape == "dress") return {Top, Skin, Skin, Skin, Top, Skin, Skin, Shoe};
  return {Top, Top, Top, Skin, Bottom, Bottom, Bottom, Shoe};  // standard
}

// Renderer slots of a body: the recolourable materials, then skin, then shoes.
int SlotOf(Role r, int mats) {
  switch (r) {
    case Top:
      return 0;
    case Bottom:
      return std::min(1, mats - 1);
    case Accent:
      return mats > 2 ? 2 : 0;
    case Skin:
      return mats;
    case Shoe:
      return mats + 1;
  }
  return 0;
}

// Takes the bones' world matrices in list order, so that RigBone values index the result. It has
// to be called while the bones stand in their rest pose, since the meshes are built around these
// matrices.
std::vector<Matrix4x4> RestWorld(const std::vector<Transform*>& bones) {
  std::vector<Matrix4x4> m;
  for (Transform* b : bones) m.push_back(b->localToWorldMatrix());
  return m;
}

// Each bind pose undoes its bone's rest matrix. In the rest pose the two cancel and the vertices
// stay where BodyMesh put them; when a bone moves, its part follows by the difference.
std::vector<Matrix4x4> Bindposes(const std::vector<Matrix4x4>& rest) {
  std::vector<Matrix4x4> out;
  for (const Matrix4x4& m : rest) out.push_back(glm::inverse(m));
  return out;
}

// Builds the body as separate solids, each bound to a single bone, in the space of the rest pose.
// The cached result serves both the maker's and the town's body of an outfit, which works because
// both are built from the same entry and so get the same rig, stature and head lift.
std::shared_ptr<engine::Mesh> BodyMesh(const OutfitModel& o, float stature, const std::vector<Matrix4x4>& rest) {
  const int mats = static_cast<int>(o.materials.size());
  const ShapeRoles r = RolesOf(o.shape);
  MeshBuilder mb(LeafName(o.path) + "_Body");
  using B = RigBone;
  // Places a part in its bone's own frame and carries it to rest space with the bone's matrix.
  // Centre and size are both multiplied by stature, so the parts shrink with the rig: a girl's
  // hips box, 0.3 wide in the table, comes out 0.285 wide.
  auto part = [&](B bone, PrimitiveType t, Vector3 centre, Vector3 size, Role role, Vector3 euler = {0, 0, 0}) {
    const int b = static_cast<int>(bone);
    mb.Add(t, rest[static_cast<size_t>(b)] * Place(centre * stature, size * stature, euler), SlotOf(role, mats), b);
  };
  part(B::Hips, PrimitiveType::Box, {0, 0, 0}, {0.3f, 0.18f, 0.2f}, r.hips);
  part(B::Spine, PrimitiveType::Box, {0, 0.06f, 0}, {0.28f, 0.14f, 0.18f}, r.torso);
  part(B::Chest, PrimitiveType::Box, {0, 0.06f, 0}, {0.3f, 0.14f, 0.2f}, r.torso);
  part(B::UpperChest, PrimitiveType::Box, {0, 0.07f, 0}, {0.34f, 0.16f, 0.2f}, r.torso);
  // Long enough to reach into the head whichever face row lifts it.
  part(B::Neck, PrimitiveType::Cylinder, {0, 0.065f, 0}, {0.09f, 0.065f, 0.09f}, Skin);
  // The left side is negative x. Arm capsules stand along y like the leg ones, so they are turned
  // 90 degrees about z to lie along the arm.
  for (float side : {-1.0f, 1.0f}) {
    const bool left = side < 0;
    part(left ? B::LeftUpperArm : B::RightUpperArm, PrimitiveType::Capsule, {0.135f * side, 0, 0},
         {0.09f, 0.15f, 0.09f}, r.upperArm, {0, 0, 90});
    part(left ? B::LeftLowerArm : B::RightLowerArm, PrimitiveType::Capsule, {0.125f * side, 0, 0},
         {0.08f, 0.14f, 0.08f}, r.forearm, {0, 0, 90});
    part(left ? B::LeftHand : B::RightHand, PrimitiveType::Box, {0.06f * side, 0, 0}, {0.1f, 0.04f, 0.07f}, r.hand);
    part(left ? B::LeftUpperLeg : B::RightUpperLeg, PrimitiveType::Capsule, {0, -0.21f, 0}, {0.14f, 0.22f, 0.14f},
         r.thigh);
    part(left ? B::LeftLowerLeg : B::RightLowerLeg, PrimitiveType::Capsule, {0, -0.19f, 0}, {0.11f, 0.2f, 0.11f},
         r.shin);
    part(left ? B::LeftFoot : B::RightFoot, PrimitiveType::Box, {0, -0.04f, 0.05f}, {0.1f, 0.07f, 0.24f}, r.foot);
  }
  // A tie or scarf in the third colour, a belt in the second on full suits.
  if (mats > 2) part(B::UpperChest, PrimitiveType::Box, {0, 0.04f, 0.105f}, {0.05f, 0.14f, 0.01f}, Accent);
  if (o.shape == "suit" && mats > 1) part(B::Hips, PrimitiveType::Box, {0, 0.08f, 0}, {0.31f, 0.04f, 0.21f}, Bottom);
  for (const std::string& x : o.extras) {
    if (x == "ears") {
      part(B::Head, PrimitiveType::Box, {-0.07f, 0.21f, 0}, {0.05f, 0.08f, 0.02f}, Top, {0, 0, 20});
      part(B::Head, PrimitiveType::Box, {0.07f, 0.21f, 0}, {0.05f, 0.08f, 0.02f}, Top, {0, 0, -20});
    } else if (x == "tail") {
      part(B::Hips, PrimitiveType::Capsule, {0, -0.02f, -0.2f}, {0.05f, 0.12f, 0.05f}, Top, {60, 0, 0});
    }
  }
  return mb.Build(Bindposes(rest));
}

// The skirt, on the hips, with its two lift shapes.
std::shared_ptr<engine::Mesh> SkirtMesh(const OutfitModel& o, float stature, const Matrix4x4& hips) {
  // The skirt hangs from 0.02 below the hips and `len` is half its height. For a dress the centre
  // is at -0.22 and the hem at -0.42; for other shapes they are at -0.15 and -0.28.
  MeshBuilder mb(LeafName(o.path) + "_Skirt");
  const float len = o.shape == "dress" ? 0.2f : 0.13f;
  // The bone index 0 counts within the skirt's own bone list, which holds just the hips, and not
  // within the body's. The single bind pose passed to Build belongs to the same list.
  mb.Add(PrimitiveType::Cylinder,
         hips * Place(Vector3{0, -0.02f - len, 0} * stature, Vector3{0.38f, len, 0.27f} * stature), 0, 0);
  auto mesh = mb.Build({glm::inverse(hips)});
  // The lift shapes are centred on the left and right edges of the hem, 0.19 out, which is half
  // the skirt's width of 0.38. Each moves its side up and slightly outwards.
  const Vector3 hem = engine::MultiplyPoint(hips, Vector3{0, (-0.02f - 2 * len) * stature, 0});
  AddRegionShape(*mesh, "SkirtLup", hem + Vector3{-0.19f, 0, 0} * stature, 0.3f * stature,
                 Vector3{-0.03f, 0.1f, 0} * stature);
  AddRegionShape(*mesh, "SkirtRup", hem + Vector3{0.19f, 0, 0} * stature, 0.3f * stature,
                 Vector3{0.03f, 0.1f, 0} * stature);
  return mesh;
}

// An outfit's optional pieces, on the head (hat, hood, veil, mask) or the chest.
GameObject* OptionPiece(const OutfitModel& o, const std::string& kind, const std::vector<Transform*>& bones,
                        const std::shared_ptr<Material>& colour) {
  const bool veil = o.path.find("Weding") != std::string::npos;
  const bool hood = o.path.find("ninja") != std::string::npos;
  Transform* head = bones[static_cast<size_t>(RigBone::Head)];
  const std::string key = o.path + "/" + kind;
  GameObject* go = nullptr;
  if (kind == "HairAcce") {
    // Shapes sit so that the piece covers the head at its usual place below.
    auto mesh = Cached(key, [&] {
      MeshBuilder mb(LeafName(o.path) + "_" + kind);
      if (veil)
        mb.Add(PrimitiveType::Box, Place({0, 0.3f, -0.07f}, {0.24f, 0.34f, 0.02f}), 0);
      else if (hood)
        mb.Add(PrimitiveType::Sphere, Place({0, 0.026f, -0.05f}, {0.25f, 0.24f, 0.25f}), 0);
      else
        mb.Add(PrimitiveType::Sphere, Place({0, 0.085f, 0}, {0.24f, 0.1f, 0.24f}), 0);
      return mb.Build();
    });
    go = MeshObject(kind, mesh, {colour}, head);
    // These positions add to the offsets inside the meshes above, so the two sets of numbers must
    // be changed together. The hat's sphere is at 0.085 and the object at 0.1056, which puts it
    // 0.1906 above the head bone; the veil ends at 0.3 - 0.236 = 0.064.
    go->transform()->SetLocalPosition(veil   ? Vector3{0, -0.236f, -0.035f}
                                      : hood ? Vector3{0, 0.0738f, 0.0393f}
                                             : Vector3{0, 0.1056f, -0.001f});
  } else if (kind == "Mask") {
    auto mesh = Cached(key, [&] {
      MeshBuilder mb(LeafName(o.path) + "_" + kind);
      mb.Add(PrimitiveType::Box, Place({0, 0.114f, 0}, {0.18f, 0.07f, 0.03f}), 0);
      return mb.Build();
    });
    go = MeshObject(kind, mesh, {colour}, head);
    go->transform()->SetLocalPosition({0, -0.0543f, 0.1051f});
  } else if (kind == "BodyAcce") {
    auto mesh = Cached(key, [&] {
      MeshBuilder mb(LeafName(o.path) + "_" + kind);
      mb.Add(PrimitiveType::Box, Place({-0.2f, 0.05f, -0.12f}, {0.3f, 0.2f, 0.02f}, {0, 30, 0}), 0);
      mb.Add(PrimitiveType::Box, Place({0.2f, 0.05f, -0.12f}, {0.3f, 0.2f, 0.02f}, {0, -30, 0}), 0);
      return mb.Build();
    });
    go = MeshObject(kind, mesh, {colour}, bones[static_cast<size_t>(RigBone::UpperChest)]);
  }
  return go;
}

// Assembles a body from rig, animator, skinned mesh, optional skirt and optional pieces. `shared`
// is either null or the maker body's materials, and those are used only if there are enough for
// every slot. The rig has to exist before the rest pose is taken, and the slots before the skirt
// and pieces pick their colours.
GameObject* BuildBody(const OutfitModel& o, int chara, const std::string& name,
                      const std::vector<std::shared_ptr<Material>>* shared) {
  const float stature = chara == 1 ? 0.95f : 1.0f;
  // The face rows of the position tables lift the girl's face and lower the
  // boy's; the head bone sits so that their usual rows seat it on the neck.
  const float headLift = chara == 1 ? -0.037f : 0.03f;
  GameObject* root = GameObject::Create(name);
  std::vector<Transform*> bones = BuildRig(root, o.rig, stature, headLift);
  auto* anim = root->AddComponent<engine::Animator>();
  anim->SetAvatar(engine::Avatar::Humanoid());
  if (auto controller = engine::AnimatorController::Find("Humanoid")) anim->SetRuntimeAnimatorController(controller);

  const int mats = static_cast<int>(o.materials.size());
  std::vector<std::shared_ptr<Material>> slots;
  // The needed number is the listed materials plus skin and shoes, the highest slots SlotOf can
  // return. A shorter list would leave submeshes without a material, so new ones are made instead.
  if (shared && static_cast<int>(shared->size()) >= mats + 2) {
    slots = *shared;  // the maker's materials: the town body shows the colours made there
  } else {
    slots = Recolourable(o.materials);
    // The texture is set before the skin and shoes are added, which keeps it off those two. They
    // must then follow in this order, skin and then shoes, to match SlotOf.
    if (!o.texture.empty())
      for (auto& m : slots) m->SetMainTexture(o.texture);
    slots.push_back(MakeMaterial(LeafName(o.path) + "_Skin", Color::FromRGB255(250, 214, 186)));
    slots.push_back(MakeMaterial(LeafName(o.path) + "_Shoes", Color::FromRGB255(50, 40, 36)));
  }

  // Taken right after the rig is built and before meshes are made. The same matrices place the
  // parts and give the bind poses, so the two agree.
  const std::vector<Matrix4x4> rest = RestWorld(bones);
  // BuildCharacterModel finds the maker's materials through a child named "Mesh", so a new name
  // here would leave town bodies with materials of their own.
  GameObject* meshGo = GameObject::Create("Mesh");
  meshGo->transform()->SetParent(root->transform(), false);
  auto* skin = meshGo->AddComponent<engine::SkinnedMeshRenderer>();
  auto bodyMesh = Cached(o.path + "/body", [&] { return BodyMesh(o, stature, rest); });
  skin->SetSharedMesh(bodyMesh);
  // The bones go in the same order as the bind poses in the mesh, because each vertex refers to
  // its bone by index in both.
  for (Transform* b : bones) skin->bones.emplace_back(b);
  Transform* hips = bones[static_cast<size_t>(RigBone::Hips)];
  skin->rootBone = hips;
  // The mesh bounds are measured in rest space, while the renderer's are to be relative to its
  // root bone. Taking the hips' position off the centre converts one to the other.
  engine::Bounds local = bodyMesh->bounds();
  local.center = local.center - hips->position();
  skin->SetLocalBounds(local);
  skin->SetSharedMaterials(slots);

  if (o.skirt) {
    const Matrix4x4& hipsRest = rest[static_cast<size_t>(RigBone::Hips)];
    GameObject* skirtGo = GameObject::Create("Skirt");
    skirtGo->transform()->SetParent(meshGo->transform(), false);
    auto* skirt = skirtGo->AddComponent<engine::SkinnedMeshRenderer>();
    auto skirtMesh = Cached(o.path + "/skirt", [&] { return SkirtMesh(o, stature, hipsRest); });
    skirt->SetSharedMesh(skirtMesh);
    skirt->bones.emplace_back(hips);
    skirt->rootBone = hips;
    engine::Bounds sb = skirtMesh->bounds();
    sb.center = sb.center - hips->position();
    skirt->SetLocalBounds(sb);
    // The skirt takes the colour of the hips, so a dress uses the first material and a standard
    // outfit the second, or the first if it has just one.
    const ShapeRoles r = RolesOf(o.shape);
    skirt->SetSharedMaterials({slots[static_cast<size_t>(SlotOf(r.hips == Skin ? Top : r.hips, mats))]});
  }

  // The colour info goes on the root and holds the very materials in the slots, so a recolour
  // through it shows on the mesh, the skirt and the pieces together. Shared slots also carry it
  // over to the other body.
  auto* info = AddColorInfo(root, slots, o.materials);
  info->Offsets = o.offsets;
  for (const std::string& kind : o.options) {
    // Pieces are drawn in the bottom colour: the second material, or the first when there is no
    // second.
    GameObject* piece = OptionPiece(o, kind, bones, slots[static_cast<size_t>(SlotOf(Bottom, mats))]);
    if (!piece) {
      engine::Debug::LogWarning("Character model " + o.path + ": unknown option \"" + kind + "\"");
      continue;
    }
    if (kind == "HairAcce") info->HairAcce = piece;
    if (kind == "Mask") info->Mask = piece;
    if (kind == "BodyAcce") info->BodyAcce = piece;
  }
  return root;
}

// ---- faces

struct ShapeKey {
  // One named deformation of the face: a centre and radius that choose the region, and the offset
  // it moves by. BuildFace scales centre and offset with the face's size but passes the radius as
  // it is.
  const char* name;
  Vector3 centre;
  float radius;
  Vector3 offset;
};

// Builds the face and, as a child, the eyes. They are separate meshes because the eyes have a
// material of their own with the eye shader and their own set of shapes. Both use skinned
// renderers, though no bones are assigned, since that is the renderer that carries blend shapes.
GameObject* BuildFace(const FaceModel& f) {
  const Vector3 s = f.size;
  // Multiplies each axis by the entry's size, so features stay in place on a stretched face. With
  // a size of (1, 1.1, 1) the eyes' height of 0.11 becomes 0.121.
  auto scaled = [&](const Vector3& v) { return Vector3{v.x * s.x, v.y * s.y, v.z * s.z}; };
  auto faceMesh = Cached(f.path + "/face", [&] {
    MeshBuilder mb(LeafName(f.path));
    // Submesh 0 is the skin (head, ears, nose) and submesh 1 the mouth and brows, in the order of
    // the two materials set below.
    mb.Add(PrimitiveType::Sphere, Place(scaled({0, 0.1f, 0.005f}), scaled({0.2f, 0.22f, 0.2f})), 0);
    mb.Add(PrimitiveType::Sphere, Place(scaled({-0.1f, 0.1f, 0}), scaled({0.03f, 0.05f, 0.03f})), 0);
    mb.Add(PrimitiveType::Sphere, Place(scaled({0.1f, 0.1f, 0}), scaled({0.03f, 0.05f, 0.03f})), 0);
    mb.Add(PrimitiveType::Box, Place(scaled({0, 0.085f, 0.105f}), scaled({0.02f, 0.03f, 0.02f})), 0);
    mb.Add(PrimitiveType::Box, Place(scaled({0, 0.045f, 0.098f}), scaled({0.04f, 0.008f, 0.01f})), 1);
    mb.Add(PrimitiveType::Box, Place(scaled({-0.037f, 0.145f, 0.095f}), scaled({0.035f, 0.006f, 0.01f})), 1);
    mb.Add(PrimitiveType::Box, Place(scaled({0.037f, 0.145f, 0.095f}), scaled({0.035f, 0.006f, 0.01f})), 1);
    auto mesh = mb.Build();
    const Vector3 eyes{0, 0.11f, 0.1f}, mouth{0, 0.045f, 0.098f}, brows{0, 0.145f, 0.095f};
    const ShapeKey keys[] = {
        {"EyeSmile", eyes, 0.07f, {0, -0.006f, 0}},           {"EyeClose", eyes, 0.07f, {0, -0.01f, 0}},
        {"EyeBigOpen", eyes, 0.07f, {0, 0.006f, 0}},          {"Eyeanger", eyes, 0.07f, {0, -0.004f, 0.002f}},
        {"MouthSmile", mouth, 0.04f, {0, 0.006f, 0}},         {"MouthOpen", mouth, 0.04f, {0, -0.01f, 0}},
        {"MouthClose", mouth, 0.04f, {0, 0.003f, 0}},         {"MouthAfraid", mouth, 0.04f, {0, -0.004f, -0.003f}},
        {"MouthGrin", mouth, 0.04f, {0, 0.004f, 0.003f}},     {"EyeBrowAnger", brows, 0.05f, {0, -0.006f, 0}},
        {"EyeBrowDown", brows, 0.05f, {0, -0.008f, 0}},       {"EyeBrowAfraid", brows, 0.05f, {0, 0.008f, 0}},
        {"EyeBrowAnger2", brows, 0.05f, {0, -0.01f, 0.003f}},
    };
    for (const ShapeKey& k : keys) AddRegionShape(*mesh, k.name, scaled(k.centre), k.radius, scaled(k.offset));
    return mesh;
  });
  auto eyeMesh = Cached(f.path + "/eyes", [&] {
    MeshBuilder mb(LeafName(f.path) + "_Eyes");
    for (float side : {-1.0f, 1.0f})
      mb.Add(PrimitiveType::Sphere, Place(scaled({0.04f * side, 0.11f, 0.098f}), scaled({0.035f, 0.045f, 0.012f})), 0);
    auto mesh = mb.Build();
    const Vector3 eyes = scaled({0, 0.11f, 0.098f});
    // The eyes lie flat on the face, so moving them 0.003 back or forward in z changes how much
    // shows, while the other two shapes shift them in y. These offsets are fixed and do not follow
    // the face's size.
    AddRegionShape(*mesh, "EyeSmall", eyes, 0.1f, {0, 0, -0.003f});
    AddRegionShape(*mesh, "EyeBig", eyes, 0.1f, {0, 0, 0.003f});
    AddRegionShape(*mesh, "EyeSlim", eyes, 0.1f, {0, -0.003f, 0});
    AddRegionShape(*mesh, "EyeFat", eyes, 0.1f, {0, 0.003f, 0});
    return mesh;
  });

  const std::string name = LeafName(f.path);
  GameObject* root = GameObject::Create(name);
  auto* face = root->AddComponent<engine::SkinnedMeshRenderer>();
  face->SetSharedMesh(faceMesh);
  face->SetSharedMaterials(
      {MakeMaterial(name + "_Skin", f.skin), MakeMaterial(name + "_Parts", Color::FromRGB255(70, 40, 34))});

  GameObject* pupil = GameObject::Create("pupil");
  pupil->transform()->SetParent(root->transform(), false);
  auto* eyes = pupil->AddComponent<engine::SkinnedMeshRenderer>();
  eyes->SetSharedMesh(eyeMesh);
  auto eyeMat = MakeMaterial(name + "_Eye", Color::FromRGB255(60, 36, 28), kEyeShader);
  eyes->SetSharedMaterials({eyeMat});
  // Holds the same material the eyes are drawn with. No starting palette number or colour is
  // recorded, unlike in AddColorInfo.
  pupil->AddComponent<game::MaterialChangeColorInfo>()->m_mate = {eyeMat};
  return root;
}

// ---- hair

GameObject* BuildHair(const HairModel& h) {
  auto mesh = Cached(h.path, [&] {
    MeshBuilder mb(LeafName(h.path));
    // Ties use the second material if there is one and otherwise share the hair's. Submesh numbers
    // thus stay within the materials the entry lists.
    const int tie = h.materials.size() > 1 ? 1 : 0;
    mb.Add(PrimitiveType::Sphere, Place({0, 0.125f, -0.01f}, {0.23f, 0.2f, 0.235f}), 0);
    const std::string& st = h.style;
    if (st == "short" || st == "bob" || st == "long")
      mb.Add(PrimitiveType::Box, Place({0, 0.18f, 0.085f}, {0.18f, 0.04f, 0.04f}, {-15, 0, 0}), 0);
    // Five spikes fan out across the head: i runs from 0 to 4, x from -0.08 to 0.08 and the tilt
    // from -30 to 30 degrees, with the middle one upright.
    if (st == "spiky")
      for (int i = 0; i < 5; ++i)
        mb.Add(PrimitiveType::Box,
               Place({-0.08f + 0.04f * i, 0.22f, 0.0f}, {0.035f, 0.07f, 0.035f}, {0, 45, (i - 2) * 15.0f}), 0);
    if (st == "long") mb.Add(PrimitiveType::Box, Place({0, 0.02f, -0.08f}, {0.22f, 0.28f, 0.06f}), 0);
    if (st == "bob") mb.Add(PrimitiveType::Cylinder, Place({0, 0.08f, -0.01f}, {0.24f, 0.05f, 0.24f}), 0);
    if (st == "pony") {
      mb.Add(PrimitiveType::Capsule, Place({0, 0.05f, -0.15f}, {0.06f, 0.1f, 0.06f}, {20, 0, 0}), 0);
      mb.Add(PrimitiveType::Sphere, Place({0, 0.14f, -0.12f}, {0.045f, 0.045f, 0.045f}), tie);
    }
    if (st == "bun") {
      mb.Add(PrimitiveType::Sphere, Place({0, 0.21f, -0.08f}, {0.09f, 0.09f, 0.09f}), 0);
      mb.Add(PrimitiveType::Cylinder, Place({0, 0.18f, -0.07f}, {0.07f, 0.01f, 0.07f}, {-30, 0, 0}), tie);
    }
    if (st == "twin")
      for (float side : {-1.0f, 1.0f}) {
        mb.Add(PrimitiveType::Capsule, Place({0.12f * side, 0.03f, -0.03f}, {0.05f, 0.1f, 0.05f}), 0);
        mb.Add(PrimitiveType::Sphere, Place({0.115f * side, 0.12f, -0.03f}, {0.04f, 0.04f, 0.04f}), tie);
      }
    return mb.Build();
  });
  GameObject* root = MeshObject(LeafName(h.path), mesh, Recolourable(h.materials), nullptr);
  // Read back from the renderer, so the colour info refers to the materials that are actually
  // drawn.
  auto mats = root->GetComponent<engine::MeshRenderer>()->sharedMaterials();
  AddColorInfo(root, mats, h.materials);
  return root;
}

// ---- glasses and accessories

GameObject* BuildGlasses(const FaceItemModel& g) {
  auto mesh = Cached(g.path, [&] {
    // The shape is modelled once around the eyes and `place` moves it into one of two spaces. The
    // "ground" family is only shifted; the others are enlarged by 1 / 0.34, about 2.94 times, and
    // turned to face the other way. Parts must go through `place`, or they would miss this change.
    MeshBuilder mb(LeafName(g.path));
    // The frame around the eyes, then carried to where the position rows put it.
    Matrix4x4 place = g.family == "ground" ? Place({0, 1.821f, 0.105f}, {1, 1, 1})
                                           : Place({0, 0.206f, 0.056f}, Vector3{1, 1, 1} / 0.34f, {0, 180, 0});
    // With a single material there is no lens at all, and -1 stands for that. This differs from
    // hair and accessories, where the second colour falls back to the first.
    const int lens = g.materials.size() > 1 ? 1 : -1;
    for (float side : {-1.0f, 1.0f}) {
      const Vector3 eye{0.038f * side, 0, 0};
      if (g.style == "round" || g.style == "star") {
        // A ring of short bars around each eye.
        const int bars = g.style == "star" ? 5 : 8;
        for (int i = 0; i < bars; ++i) {
          // Spreads the bars evenly around the eye and turns each by a further 90 degrees so that
          // it lies along the ring. For bar 2 of 8 the angle is 90 degrees: it sits at the top,
          // 0.021 up, and is turned 180 degrees, so it lies level. At 0.019 long, eight bars just
          // meet at their ends.
          const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(bars);
          mb.Add(PrimitiveType::Box,
                 place * Place(eye + Vector3{0.023f * std::cos(a), 0.021f * std::sin(a), 0},
                               {g.style == "star" ? 0.03f : 0.019f, 0.004f, 0.004f}, {0, 0, a * 57.29578f + 90}),
                 0);
        }
      } else if (g.style == "half")
        mb.Add(PrimitiveType::Box, place * Place(eye + Vector3{0, 0.012f, 0}, {0.055f, 0.008f, 0.006f}), 0);
      else
        mb.Add(PrimitiveType::Box, place * Place(eye, {0.055f, 0.04f, 0.006f}), 0);
      if (lens >= 0)
        mb.Add(PrimitiveType::Box, place * Place(eye + Vector3{0, 0, 0.002f}, {0.05f, 0.034f, 0.002f}), lens);
      mb.Add(PrimitiveType::Box, place * Place({0.07f * side, 0, -0.05f}, {0.004f, 0.006f, 0.1f}), 0);
    }
    mb.Add(PrimitiveType::Box, place * Place({0, 0.005f, 0}, {0.025f, 0.006f, 0.006f}), 0);
    return mb.Build();
  });
  GameObject* root = MeshObject(LeafName(g.path), mesh, Recolourable(g.materials), nullptr);
  AddColorInfo(root, root->GetComponent<engine::MeshRenderer>()->sharedMaterials(), g.materials);
  return root;
}

// Picks the shape by text in the last part of the path, first match first, and draws ears when
// nothing matches. A renamed or new accessory therefore still gets a model, though it may be the
// wrong one.
GameObject* BuildHairAcce(const FaceItemModel& a) {
  auto mesh = Cached(a.path, [&] {
    MeshBuilder mb(LeafName(a.path));
    // Parts are given around the accessory's own origin; the entry's center and scale then move
    // and size the whole, so one shape can serve several entries.
    const Matrix4x4 place = Place(a.center, {a.scale, a.scale, a.scale});
    const int second = a.materials.size() > 1 ? 1 : 0;
    auto add = [&](PrimitiveType t, Vector3 c, Vector3 s, int sub, Vector3 e = {0, 0, 0}) {
      mb.Add(t, place * Place(c, s, e), sub);
    };
    const std::string n = LeafName(a.path);
    if (n.find("Mugiwara") != std::string::npos) {
      add(PrimitiveType::Cylinder, {0, -0.02f, 0}, {0.34f, 0.004f, 0.34f}, 0);
      add(PrimitiveType::Cylinder, {0, 0.02f, 0}, {0.2f, 0.04f, 0.2f}, 0);
      add(PrimitiveType::Cylinder, {0, 0, 0}, {0.205f, 0.012f, 0.205f}, second);
    } else if (n.find("HirahiraBlue") != std::string::npos) {
      add(PrimitiveType::Box, {-0.03f, 0, 0}, {0.05f, 0.035f, 0.01f}, 0, {0, 0, 25});
      add(PrimitiveType::Box, {0.03f, 0, 0}, {0.05f, 0.035f, 0.01f}, 0, {0, 0, -25});
      add(PrimitiveType::Sphere, {0, 0, 0}, {0.018f, 0.018f, 0.018f}, second);
    } else if (n.find("_HairCat") != std::string::npos) {
      add(PrimitiveType::Box, {0, 0, 0}, {0.045f, 0.012f, 0.02f}, 0);
      add(PrimitiveType::Sphere, {0, 0.014f, 0}, {0.026f, 0.024f, 0.012f}, second);
      add(PrimitiveType::Box, {-0.009f, 0.028f, 0}, {0.008f, 0.01f, 0.006f}, second, {0, 0, 30});
      add(PrimitiveType::Box, {0.009f, 0.028f, 0}, {0.008f, 0.01f, 0.006f}, second, {0, 0, -30});
    } else if (n.find("RoseBlue") != std::string::npos) {
      for (int i = 0; i < 5; ++i) {
        // 1.2566 radians is a fifth of a full turn, or 72 degrees, which spaces the five petals
        // evenly on a circle of radius 0.012.
        float a5 = 1.2566f * i;
        add(PrimitiveType::Sphere, {0.012f * std::cos(a5), 0.012f * std::sin(a5), 0}, {0.022f, 0.022f, 0.016f}, 0);
      }
      add(PrimitiveType::Box, {0.02f, -0.022f, -0.004f}, {0.03f, 0.012f, 0.003f}, second, {0, 0, -30});
    } else if (n.find("Asagao") != std::string::npos) {
      // The disc is turned 90 degrees about x so that its flat side faces along z, towards the
      // centre piece set 0.004 in front.
      add(PrimitiveType::Cylinder, {0, 0, 0}, {0.07f, 0.008f, 0.07f}, 0, {90, 0, 0});
      add(PrimitiveType::Sphere, {0, 0, 0.004f}, {0.018f, 0.018f, 0.01f}, second);
    } else if (n.find("_Hane") != std::string::npos) {
      add(PrimitiveType::Capsule, {0, 0, 0}, {0.02f, 0.06f, 0.005f}, 0, {0, 0, 30});
    } else {  // ears ("CatEar") and anything else
      // A square turned 45 degrees stands on its corner, which gives the ear its point. The
      // smaller squares sit 0.006 further forward as the inner ears.
      add(PrimitiveType::Box, {-0.07f, 0, 0}, {0.05f, 0.05f, 0.015f}, 0, {0, 0, 45});
      add(PrimitiveType::Box, {0.07f, 0, 0}, {0.05f, 0.05f, 0.015f}, 0, {0, 0, 45});
      add(PrimitiveType::Box, {-0.07f, 0, 0.006f}, {0.03f, 0.03f, 0.006f}, second, {0, 0, 45});
      add(PrimitiveType::Box, {0.07f, 0, 0.006f}, {0.03f, 0.03f, 0.006f}, second, {0, 0, 45});
    }
    return mb.Build();
  });
  GameObject* root = MeshObject(LeafName(a.path), mesh, Recolourable(a.materials), nullptr);
  AddColorInfo(root, root->GetComponent<engine::MeshRenderer>()->sharedMaterials(), a.materials);
  return root;
}

// Has to run before a face is built, because the eye material is created with this shader's name.
// RegisterCharacterModels calls it first for that reason.
void RegisterEyeShader() {
  using S = engine::Shader;
  S::Register(kEyeShader, {S::ColorProperty("_Color", Color::white()), S::TextureProperty("_MainTex"),
                           S::FloatProperty("_Hue", 0), S::FloatProperty("_Sat", 1), S::FloatProperty("_Val", 1)});
}

}  // namespace

// The builder behind every registered path, run by engine::Resources when it needs the model. An
// unknown path is logged and gives null.
GameObject* BuildCharacterModel(const std::string& path) {
  auto it = Refs().find(path);
  if (it == Refs().end()) {
    engine::Debug::LogWarning("No character model at \"" + path + "\"");
    return nullptr;
  }
  const CharacterModelInventory& inv = CharacterModels();
  const ModelRef& r = it->second;
  const size_t c = static_cast<size_t>(r.chara);
  switch (r.kind) {
    case Kind::MakerBody:
      return BuildBody(inv.clothing[c][r.index], r.chara, LeafName(path), nullptr);
    // Loading the maker body here may build it first, through a nested call to this function with
    // the maker's path. If it, its "Mesh" child or the renderer cannot be found, `shared` stays
    // null and BuildBody makes new materials.
    case Kind::PlayerBody: {
      const OutfitModel& o = inv.clothing[c][r.index];
      // Share the maker's materials, so the colours chosen there are the ones worn in town.
      const std::vector<std::shared_ptr<Material>>* shared = nullptr;
      // `shared` points at this local list, so it must be declared outside the ifs and live until
      // BuildBody has copied it.
      std::vector<std::shared_ptr<Material>> mats;
      if (GameObject* maker = engine::Resources::Load(o.path))
        if (Transform* mesh = maker->transform()->Find("Mesh"))
          if (auto* skin = mesh->gameObject()->GetComponent<engine::SkinnedMeshRenderer>()) {
            mats = skin->sharedMaterials();
            shared = &mats;
          }
      return BuildBody(o, r.chara, LeafName(path), shared);
    }
    case Kind::Face:
      return BuildFace(inv.faces[c][r.index]);
    case Kind::Hair:
      return BuildHair(inv.hair[c][r.index]);
    case Kind::Glasses:
      return BuildGlasses(inv.glasses[r.index]);
    case Kind::HairAcce:
      return BuildHairAcce(inv.accessories[r.index]);
  }
  return nullptr;
}

// Runs its work once; later calls return at the flag, so callers such as SetMakerCatalogues can
// call it freely. It registers builders and creates no models itself.
void RegisterCharacterModels() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterEyeShader();
  const CharacterModelInventory& inv = CharacterModels();
  // Empty entries are skipped here but keep their index in the inventory. If a path comes up
  // twice, the second entry stays in the inventory too, and loading its path gives the first one's
  // model.
  auto add = [](const std::string& path, ModelRef ref) {
    if (path.empty()) return;
    if (Refs().count(path)) {
      engine::Debug::LogWarning("Character model \"" + path + "\" is listed twice; the first is kept");
      return;
    }
    Refs()[path] = ref;
    // The path is captured by value, because the builder runs long after this call has returned.
    engine::Resources::Register(path, [path] { return BuildCharacterModel(path); });
  };
  for (int c = 0; c < 2; ++c) {
    const size_t cc = static_cast<size_t>(c);
    for (size_t i = 0; i < inv.clothing[cc].size(); ++i) {
      // One clothing entry yields two paths with the same index, the maker's body and the town's.
      // They differ in their kind, which decides where the materials come from.
      add(inv.clothing[cc][i].path, {Kind::MakerBody, c, i});
      if (!inv.clothing[cc][i].path.empty()) add(PlayerModelPath(inv.clothing[cc][i].path), {Kind::PlayerBody, c, i});
    }
    for (size_t i = 0; i < inv.faces[cc].size(); ++i) add(inv.faces[cc][i].path, {Kind::Face, c, i});
    for (size_t i = 0; i < inv.hair[cc].size(); ++i) add(inv.hair[cc][i].path, {Kind::Hair, c, i});
  }
  for (size_t i = 0; i < inv.glasses.size(); ++i) add(inv.glasses[i].path, {Kind::Glasses, 0, i});
  for (size_t i = 0; i < inv.accessories.size(); ++i) add(inv.accessories[i].path, {Kind::HairAcce, 0, i});
}

// Fills the maker's lists from the inventory, replacing what they held. Models are registered
// first, as the loads below would otherwise find no builders.
void SetMakerCatalogues(game::CharaMakeManager& maker) {
  RegisterCharacterModels();
  const CharacterModelInventory& inv = CharacterModels();
  // An empty entry becomes a null handle instead of being left out, so the positions in the
  // maker's lists equal those in the inventory. Users of these lists must expect null handles.
  auto load = [](const std::string& path) {
    return engine::Handle<GameObject>(path.empty() ? nullptr : engine::Resources::Load(path));
  };
  maker.Face.assign(2, {});
  maker.Hair.assign(2, {});
  maker.Clothing.assign(2, {});
  for (size_t c = 0; c < 2; ++c) {
    std::vector<std::string>& paths = c == 0 ? maker.ClothStrBoy : maker.ClothStrGirl;
    paths.clear();
    // Path and model are added together, so index i means the same outfit in the path list and in
    // the clothing list.
    for (const OutfitModel& o : inv.clothing[c]) {
      paths.push_back(o.path);
      maker.Clothing[c].List.push_back(load(o.path));
    }
    for (const FaceModel& f : inv.faces[c]) maker.Face[c].List.push_back(load(f.path));
    for (const HairModel& h : inv.hair[c]) maker.Hair[c].List.push_back(load(h.path));
  }
  maker.Glasses.clear();
  for (const FaceItemModel& g : inv.glasses) maker.Glasses.push_back(load(g.path));
  maker.HairAcce.clear();
  for (const FaceItemModel& a : inv.accessories) maker.HairAcce.push_back(load(a.path));
  // Our faces are modelled on the head bone, so a body without its own row needs no shift.
  maker.HeadPos = {0, 0, 0};
}

// Adds the manager and fills its catalogues while the object is switched off, so that it does not
// become active with empty lists. The earlier state is then put back, and an object that was
// inactive stays inactive.
game::CharaMakeManager* AddCharaMakeManager(GameObject* go) {
  const bool active = go->activeSelf();
  go->SetActive(false);
  auto* maker = go->AddComponent<game::CharaMakeManager>();
  SetMakerCatalogues(*maker);
  go->SetActive(active);
  return maker;
}

}  // namespace content
