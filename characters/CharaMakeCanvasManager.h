#pragma once
// The maker screen's lists: one item list per tab (clothing and hair once per
// character), the ability notes of special clothing and the video marks of
// the locked items. Opens the tabs and keeps the marks in step with the locks.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class ButtonAdsPlay;

class CharaMakeCanvasManager : public engine::Behaviour {
 public:
  static inline engine::Handle<CharaMakeCanvasManager> Instance;

  engine::Handle<engine::GameObject> scroll_ClothBoy, scroll_ClothGirl, scroll_HairBoy, scroll_HairGirl, scroll_Glass,
      scroll_Acce, scroll_Eye;
  engine::Handle<engine::GameObject> Setumei_SpecialAttack, Setumei_NoWeapons, Setumei_AttackPower,
      Setumei_JumpPower, Setumei_MoveSpeed, Setumei_PistolUp;
  // Mark i belongs to item i (the list's buttons in child order).
  std::vector<engine::Handle<ButtonAdsPlay>> marksClothBoy, marksClothGirl, marksHairBoy, marksHairGirl,
      marksGlasses, marksAcce;

  void Awake() override;
  void Start() override;

  void ShowCloth();
  void ShowHair();
  void ShowGlasses();
  void ShowAcce();
  void ShowEye();
  bool isActiveCanvasCloth() const;
  bool isActiveCanvasHair() const;
  bool isActiveCanvasGlasses() const;
  bool isActiveCanvasAcce() const;
  // Video marks of one tab ("Cloth", "Hair", "Glasses", anything else: accessories).
  void BUttonAdsMarkRefresh(const std::string& ButtonName, int CharaNum);
  // Hides the list's buttons named with "Skip" and shows the others ("Cloth", else hair).
  void ButtonRefresh(const std::string& ButtonName, int CharaNum);

  // The ability notes, in their fixed order.
  std::vector<engine::GameObject*> Notes() const;

 private:
  void ShowLists(engine::GameObject* shown);
  void HideNotes();
};

}  // namespace game
