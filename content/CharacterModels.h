#pragma once
// The character models: the maker's clothing bodies ("CharaMakeBoy/...(Make",
// "CharaMakeGirl/...(Make"), their playable twins in town ("CharaPlayerBoy/
// ...(Player", "CharaPlayerGirl/...(Player"), the faces, hairs, glasses and
// hair accessories. The inventory is data/characters/models.json; each model
// is a resource template built from primitive shapes on first load.
//
// A body: the root (Animator with the humanoid avatar, MaterialChangeColorInfo)
// with the skinned "Mesh" (a girl's skirt as its child "Skirt", with the shape
// keys "SkirtLup" and "SkirtRup") and the rig ("mixamorig:Hips" directly, or
// "root" with plain bone names). A face: skinned, with the expression shape
// keys, and its child "pupil" (the eyes, tinted by "_Hue", "_Sat", "_Val").
#include <array>
#include <string>
#include <vector>

#include "content/CharacterRig.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace game {
class CharaMakeManager;
}

namespace content {

struct ModelMaterial {
  std::string name;
  int start = 1;  // palette number of the first colour
};

struct OutfitModel {
  std::string path;   // the maker's; empty when the entry was unusable
  std::string shape;  // standard, short, swim, swimsuit, suit, kimono, dress
  RigKind rig = RigKind::Plain;
  bool skirt = false;
  std::vector<ModelMaterial> materials;  // 1..3 recolourable
  std::vector<std::string> options;      // "HairAcce", "Mask", "BodyAcce"
  std::vector<engine::Vector2> offsets;  // texture variants
  std::string texture;
  std::vector<std::string> extras;  // "ears", "tail"
};

struct FaceModel {
  std::string path;
  engine::Vector3 size{1, 1, 1};
  engine::Color skin{1, 0.87f, 0.77f, 1};
};

struct HairModel {
  std::string path;
  std::string style;  // short, spiky, long, pony, bob, bun, twin
  std::vector<ModelMaterial> materials;
};

// Glasses and hair accessories; an empty path is the "none" entry.
struct FaceItemModel {
  std::string path;
  std::string style;                // glasses: round, square, half, sun, star
  std::string family;               // glasses: "ground" (origin at the feet) or "front" (turned, small)
  engine::Vector3 center{0, 0, 0};  // accessories: the shape's centre in the model
  float scale = 1;                  // accessories: the model's size factor
  std::vector<ModelMaterial> materials;
};

struct CharacterModelInventory {
  std::array<std::vector<OutfitModel>, 2> clothing;  // by character number
  std::array<std::vector<FaceModel>, 2> faces;
  std::array<std::vector<HairModel>, 2> hair;
  std::vector<FaceItemModel> glasses;      // entry 0 is none
  std::vector<FaceItemModel> accessories;  // entry 0 is none
};

// Reads an inventory; a bad entry is logged with the file and kept as an
// empty entry, so the numbers of the others stay.
CharacterModelInventory ParseCharacterModels(const std::string& text, const std::string& file);
// data/characters/models.json, read once.
const CharacterModelInventory& CharacterModels();

// The town's playable model of a maker clothing path: every "Make" becomes "Player".
std::string PlayerModelPath(const std::string& makerPath);

// Registers every model template (and the eye shader).
void RegisterCharacterModels();

// Builds the model registered at `path` (a maker or player body, face, hair,
// glasses or accessory) as a new template root; null for an unknown path.
// Only inside a resource builder: a builder that wants more on a player body
// can call this and add to the result.
engine::GameObject* BuildCharacterModel(const std::string& path);

// Gives a maker its catalogues from the inventory: the clothing paths, the
// face, hair and clothing templates per character, the shared glasses and
// accessories, and the face position for bodies without a row.
void SetMakerCatalogues(game::CharaMakeManager& maker);
// Adds a maker to `go` with its catalogues in place before it wakes.
game::CharaMakeManager* AddCharaMakeManager(engine::GameObject* go);

}  // namespace content
