#pragma once
// The character maker's appearance record: the looks of the boy (character 0)
// and the girl (1), saved and loaded by character and slot.
//
// So far this is the record with its save and load and the steps the scene flow
// takes (switching character, getting ready to leave for the town). The preview
// bodies, the item swaps and colours, the locks, the maker screen and the town
// bodies' hand-over are completed by the maker itself; until then the looks are
// kept and stored as numbers only, and the maker goes with its scene.
#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/storage/SaveStore.h"

namespace game {

class CharaMakeManager : public engine::Behaviour {
 public:
  // Per-character arrays are sized 6; only characters 0 and 1 are used.
  static constexpr int CharaArray = 6;

  static inline engine::Handle<CharaMakeManager> Instance;

  // ---- the appearance record
  std::array<std::string, 2> Cname{"Daichi Okabe", "Nao Kuribara"};
  std::array<bool, 2> CnameChange{};
  int Slot = 0;
  std::vector<int> ClothNum = std::vector<int>(CharaArray, 0);
  std::vector<int> FaceNum = std::vector<int>(CharaArray, 0);
  std::vector<int> HairNum = std::vector<int>(CharaArray, 0);
  std::vector<int> HairColor = std::vector<int>(CharaArray, 0);
  std::vector<int> GlassesNum = std::vector<int>(CharaArray, 0);
  std::vector<int> HairAcceNum = std::vector<int>(CharaArray, 0);
  std::vector<int> AcceNum = std::vector<int>(CharaArray, 0);
  std::vector<int> EyeColorNum = std::vector<int>(CharaArray, 0);
  // Palette index by [item number][material 0..2]; -1 = never set.
  engine::Grid<int> ClothMateColorBoy, ClothMateColorGirl, HairMateColorBoy, HairMateColorGirl;
  engine::Grid<int> GlassMateColor, AcceMateColor;
  // Texture variant by [character][clothing number].
  engine::Grid<int> MateUVOffsetNum;

  // ---- editing state
  int CharaNum = 1;  // the maker starts on the girl
  int StartCharaNum = 1;

  void Awake() override;
  void Start() override;

  std::string SlotStr() const { return "_Slot" + std::to_string(Slot); }
  std::string GetKeyOption(int Cnum) const { return "_Chara" + std::to_string(Cnum) + SlotStr(); }

  // Writes the fifteen look keys of character cnum; a character not yet shown
  // in this maker is loaded first, so his stored look is written back unchanged.
  void Save(int cnum);
  // Restores character cnum's stored look into the record; false when none is stored.
  bool Load(int cnum);
  // Switches between the boy and the girl, loading the other one the first time.
  void ChangeGender();
  // Gets both looks ready for the town, from the maker's Start button or the new-game scene.
  void MakeTPC_Ready();
  // Whether character c's look is in the record (shown or loaded in this maker).
  bool isBuilt(int c) const { return c >= 0 && c < 2 && built_[static_cast<size_t>(c)]; }

 private:
  // The record part of building a character's preview: from here on his look is the one edited.
  void MakeBaseChara();
  std::array<bool, 2> built_{};
};

}  // namespace game
