#pragma once
// The character maker and the appearance record: the looks of the boy
// (character 0) and the girl (1). It builds the preview bodies from the model
// templates, swaps their clothing, face, hair, glasses and hair accessory,
// colours their materials from the palette, keeps the item locks, saves and
// loads the looks by character and slot, and hands the faces and the record
// to the town, which builds the player bodies from them.
//
// The code is split by concern: CharaMakeManagerRecord.cpp (creation, start,
// the base preview, switching character, the name), CharaMakeManagerSwap.cpp
// (swaps, refusals, position tables), CharaMakeManagerColor.cpp (palette,
// colour window, eyes, texture variants), CharaMakeManagerSave.cpp (looks and
// locks in the store), CharaMakeManagerTPC.cpp (the town bodies).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/storage/SaveStore.h"

namespace engine {
class Button;
}

namespace game {

class MaterialChangeColorInfo;

class CharaMakeManager : public engine::Behaviour {
 public:
  // Per-character arrays are sized 6 (10 for the faces handed to the town);
  // only characters 0 and 1 are used.
  static constexpr int CharaArray = 6;
  static constexpr int CacheItems = 50;
  static constexpr int ClothRows = 30;
  static constexpr int HairRows = 30;
  static constexpr int ItemRows = 20;  // glasses and hair accessories
  static constexpr int MateColumns = 3;
  static constexpr int FaceTPCSlots = 10;

  struct ValueList {
    std::vector<engine::Handle<engine::GameObject>> List;
  };
  // The grid a colour is recorded in.
  enum class Type { None = 0, Cloth = 1, Face = 2, Hair = 3, Glasses = 4, HairAcce = 5 };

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
  // Palette index by [item number][material 0..2]; -1 = never set. Clothing and
  // hair per character, glasses and accessories shared by both.
  engine::Grid<int> ClothMateColorBoy, ClothMateColorGirl, HairMateColorBoy, HairMateColorGirl;
  engine::Grid<int> GlassMateColor, AcceMateColor;
  // Texture variant by [character][clothing number].
  engine::Grid<int> MateUVOffsetNum;

  // ---- item locks (true = locked)
  std::vector<bool> LockClothingBoy, LockClothingGirl, LockHairBoy, LockHairGirl, LockGlasses, LockHairAcce;

  // ---- catalogues, set by the scene before the maker wakes
  std::vector<std::string> ClothStrBoy = DefaultClothStrBoy();
  std::vector<std::string> ClothStrGirl = DefaultClothStrGirl();
  engine::Grid<std::string> ClothStrs;          // [character][clothing number], copied at creation
  std::vector<ValueList> Face, Hair, Clothing;  // per character
  // Shared by both characters; an empty entry means "none".
  std::vector<engine::Handle<engine::GameObject>> HairAcce, Glasses;
  // The built instances: [character][item number], empty until first built.
  engine::Grid<engine::Handle<engine::GameObject>> FaceI, HairI, ClothingI, HairAcceI, GlassesI;
  engine::Handle<engine::GameObject> Eye;                       // the current face's "pupil"
  std::vector<engine::Handle<engine::GameObject>> ClothOption;  // hat, mask, body accessory of the body
  engine::Vector3 HeadPos{0, 0, 0};                             // face position on bodies without a row

  // ---- editing state
  int CharaNum = 1;                                       // the maker starts on the girl
  std::vector<std::shared_ptr<engine::Material>> m_Mate;  // materials of the item being coloured
  std::shared_ptr<engine::Material> EditingMate;          // the one the palette paints
  engine::HumanBodyBones HeadBone = engine::HumanBodyBones::Head;
  engine::Handle<engine::Transform> Headtrm;

  // ---- screen links (set by the maker screen; each may be missing)
  engine::Handle<engine::GameObject> ScrollViewColor;  // palette window
  engine::Handle<engine::GameObject> ButtonUVOffset;   // texture-variant button
  engine::Handle<engine::Button> ButtonMate1, ButtonMate2;
  engine::Handle<engine::GameObject> ScrollViewEyeMate;
  engine::Handle<engine::GameObject> CanvasPlayMovieUnlock;
  std::vector<engine::Handle<engine::Transform>> CameraTargetFace, CameraTargetBody;

  // ---- hand-over to the town
  std::vector<engine::Handle<engine::GameObject>> FaceTPC;
  std::vector<engine::Vector3> FaceTPCPos = std::vector<engine::Vector3>(FaceTPCSlots, engine::Vector3{0, 0, 0});
  std::vector<engine::Vector3> FaceTPCScale = std::vector<engine::Vector3>(FaceTPCSlots, engine::Vector3{1, 1, 1});
  std::vector<engine::Quaternion> FaceTPCQ =
      std::vector<engine::Quaternion>(FaceTPCSlots, engine::Quaternion::identity());
  int StartCharaNum = 1;
  std::vector<std::shared_ptr<engine::Material>> ClothMateBoy, ClothMateGirl;
  int MakeTPCDestroyCnt = 0;
  int MakeTPCDestroyMax = 2;

  static std::vector<std::string> DefaultClothStrBoy();
  static std::vector<std::string> DefaultClothStrGirl();

  // ---- lifecycle and record (CharaMakeManagerRecord.cpp)
  void Awake() override;
  void Start() override;
  // Builds the preview of character CharaNum: body, face on its head, hair on the face.
  void MakeBaseChara();
  // Head bone of the current body into Headtrm.
  void GetCharaHeadTrm();
  void ChangeGender();
  void SetName(const std::string& str);
  void DebugLog(const std::string& o) const;
  void DebugLogError(const std::string& o) const;

  // ---- swapping (CharaMakeManagerSwap.cpp)
  void ChangeClothing(int clnum, bool Refresh);
  void ChangeFace(int fi);
  void ChangeHair(int hnum, bool rtn);
  void ChangeGlasses(int gnum);
  void ChangeHairAcce(int hanum);
  bool CanChangeHairCloth();
  bool CanChangeGlassesCloth();
  bool CanChangeAcceCloth();
  void FacePosSet(int clnum);
  void HairPosSet(int hnum);
  void GlassesPosSet(int gnum);
  void HairAccePosSet(int hanum);
  void ClothOptionPosSet(int clnum);

  // ---- colours (CharaMakeManagerColor.cpp)
  static engine::Color GetChangeColor(int i);
  void ChangeColor(int i, Type type, const std::shared_ptr<engine::Material>& material = nullptr);
  void ChangeEditingMaterial(int mnum);
  void ChangeEyeMate(int emnum, bool SetMate);
  void HairSetBeginColor();
  void SetAllBeginColor() { HairSetBeginColor(); }
  void ClothColorSet(int clnum, int cnum);
  void ClothUVOffsetApply(int cnum, engine::GameObject* body);
  void ChangeMaterialUVOffset();
  void ClothUVOffsetSet(int cnum, int clnum);
  void CheckClothingMate(int clnum);
  void EditingMaterialSetHair(bool bl);
  void EditingMaterialSetEye();
  void ColorWindowRefresh(MaterialChangeColorInfo* info);
  void CheckGlassesMate();
  void CheckAcceMate();

  // ---- locks, looks in the store (CharaMakeManagerSave.cpp)
  bool GetisLockCloth(int num) const;
  bool GetisLockHair(int num) const;
  bool GetisLockGlasses(int num) const;
  bool GetisLockAcce(int num) const;
  // The lock of item num of a kind ("Cloth", "Hair", "Glasses", "Acce") for character chara.
  bool GetisLockFor(const std::string& kind, int chara, int num) const;
  void UnlockCloth(int num);
  void UnlockHair(int num);
  void UnlockGlasses(int num);
  void UnlockAcce(int num);
  void SaveUnlock();
  void LoadUnLock();
  std::string SlotStr() const { return "_Slot" + std::to_string(Slot); }
  std::string GetKeyOption(int Cnum) const { return "_Chara" + std::to_string(Cnum) + SlotStr(); }
  // Writes the fifteen look keys of character cnum, then the locks; a
  // character not yet shown in this maker is loaded first, so his stored look
  // is written back unchanged.
  void Save(int cnum);
  // Restores character cnum's stored look onto the character being edited;
  // false when none is stored.
  bool Load(int cnum);

  // ---- the maker screen (CharaMakeManagerScreen.cpp)
  void OnEnable() override;
  void OnDisable() override;
  // Turns the preview with a drag in the left third of the screen.
  void Update() override;
  void ShowColor(bool bl);
  void ShowEyeMate(bool bl);
  void CameraTargetToFace();
  void CameraTargetToBody();
  void CameraChangeLookatTarget(engine::Transform* target, float speed,
                                const engine::Vector3& offset = engine::Vector3{0, 0.23f, 3});
  void ClothColorWindowRedraw();
  void AbilitySetumeiReset();
  void CheckClothAbility(int clnum);
  // The preview's turn for one frame's pointer movement; false when it does not turn.
  bool RotatePreview(float mouseX, float pointerX, int screenWidth, bool held);

  // ---- the town bodies (CharaMakeManagerTPC.cpp)
  void MakeTPC_Ready();
  void MakeTPC(int cnum);

  // ---- queries for the rest of the game (CharaMakeManagerRecord.cpp)
  // Whether character c's preview body has been built in this maker.
  bool isBuilt(int c) const;
  // The current body, face, hair, glasses and accessory of character c (null when none).
  engine::GameObject* CurrentBody(int c) const;
  engine::GameObject* CurrentFace(int c) const;
  engine::GameObject* CurrentHair(int c) const;
  engine::GameObject* CurrentGlasses(int c) const;
  engine::GameObject* CurrentHairAcce(int c) const;
  // The clothing, hair colour grid of character c (the boy's for 0, else the girl's).
  engine::Grid<int>& ClothMateColor(int c) { return c == 0 ? ClothMateColorBoy : ClothMateColorGirl; }
  engine::Grid<int>& HairMateColor(int c) { return c == 0 ? HairMateColorBoy : HairMateColorGirl; }

 private:
  static bool ValidChara(int c) { return c == 0 || c == 1; }
  static engine::GameObject* Cell(const engine::Grid<engine::Handle<engine::GameObject>>& g, int c, int n);
  static void SetCell(engine::Grid<engine::Handle<engine::GameObject>>& g, int c, int n, engine::GameObject* go);
  const engine::Handle<engine::GameObject>* Template(const std::vector<ValueList>& lists, int c, int n) const;
  engine::Transform* HeadOf(engine::GameObject* body) const;
  std::string CurrentBodyName() const;
  // The swap shared by glasses and accessories.
  void ChangeFaceItem(Type kind, int num);
  void ShowColorWindowFor(MaterialChangeColorInfo* info, bool showPalette);
  void MakeEdited(MaterialChangeColorInfo* info);
  int EditingColumn() const;
  void PaintItemFromGrid(engine::GameObject* item, const engine::Grid<int>& grid, int row);
  void Refuse();

  void ApplyEyeColor(engine::GameObject* eye, int emnum) const;
  void RestoreUnbuilt(int cnum);
  // The maker screen's part of switching character.
  void GenderScreenRefresh();
  // The screen at the maker's start: the clothing tab and the name.
  void StartScreen();
  void ShowNameField();
  void RefreshMarks(const char* tab);

  std::array<bool, 2> made_{};  // the character's preview was built in this maker
  // The shared grids and the texture variants are read from the first look
  // loaded in this maker only, so a later load never reverts edits made since.
  bool sharedLoaded_ = false;
};

}  // namespace game
