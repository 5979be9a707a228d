/*
 * Switches the pages of the character maker: clothes, hair, glasses, accessories and eyes. Each
 * Show method takes the current character from CharaMakeManager, aims the camera, leaves at most
 * one of the six item lists visible and sets up the matching colour controls. The item pages then
 * refresh their lock marks from the manager. The marks are gathered once in Awake and addressed by
 * position, so their order in the hierarchy has to match the manager's item numbers. Without a
 * manager the pages do nothing.
 */
#include "characters/CharaMakeCanvasManager.h"

#include "characters/CharaMakeManager.h"
#include "engine/ui/Button.h"
#include "engine/core/Instance.h"
#include "interface/ButtonAdsPlay.h"

namespace game {

using engine::GameObject;
using engine::Handle;

namespace {

// Takes in marks on inactive children as well, since most lists are hidden at any one time. A list
// that is not set gives an empty result.
std::vector<Handle<ButtonAdsPlay>> Marks(GameObject* list) {
  std::vector<Handle<ButtonAdsPlay>> out;
  if (!list) return out;
  for (ButtonAdsPlay* b : list->GetComponentsInChildren<ButtonAdsPlay>(true)) out.emplace_back(b);
  return out;
}

// Acts only on a real change, so an object already in the wanted state is not switched again.
void Show(GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

// Looks at the object's own flag: a list still counts as shown while a parent of it is hidden.
bool Shown(const Handle<GameObject>& go) { return go && go->activeSelf(); }

CharaMakeManager* Maker() { return CharaMakeManager::Instance.get(); }

}  // namespace

void CharaMakeCanvasManager::Awake() {
  engine::ClaimInstance(this, Instance);
  marksClothBoy = Marks(scroll_ClothBoy.get());
  marksClothGirl = Marks(scroll_ClothGirl.get());
  marksHairBoy = Marks(scroll_HairBoy.get());
  marksHairGirl = Marks(scroll_HairGirl.get());
  marksGlasses = Marks(scroll_Glass.get());
  marksAcce = Marks(scroll_Acce.get());
}

void CharaMakeCanvasManager::Start() {
  Show(scroll_ClothGirl.get(), true);
  Show(scroll_ClothBoy.get(), false);
  // The locks are loaded before the marks are drawn, because the refresh on the next line reads
  // them.
  if (CharaMakeManager* m = Maker()) m->LoadUnLock();
  // Number 1 stands for the girl's list, the one just shown.
  BUttonAdsMarkRefresh("Cloth", 1);
}

// Entries may be null when a note is not set; Show skips those.
std::vector<GameObject*> CharaMakeCanvasManager::Notes() const {
  return {Setumei_SpecialAttack.get(), Setumei_NoWeapons.get(), Setumei_AttackPower.get(),
          Setumei_JumpPower.get(),     Setumei_MoveSpeed.get(), Setumei_PistolUp.get()};
}

void CharaMakeCanvasManager::HideNotes() {
  for (GameObject* n : Notes()) Show(n, false);
}

// Shows one of the six lists (or none) and hides the other five, the eye
// colour list and scroll_Eye.
void CharaMakeCanvasManager::ShowLists(GameObject* shown) {
  // Compared by pointer, so a null argument hides every list that is set.
  for (GameObject* l : {scroll_ClothBoy.get(), scroll_ClothGirl.get(), scroll_HairBoy.get(), scroll_HairGirl.get(),
                        scroll_Glass.get(), scroll_Acce.get()})
    Show(l, l == shown);
  Show(scroll_Eye.get(), false);
  if (CharaMakeManager* m = Maker()) m->ShowEyeMate(false);
}

// Leaves the notes as they are, whereas the other four pages hide them.
void CharaMakeCanvasManager::ShowCloth() {
  CharaMakeManager* m = Maker();
  if (!m) return;
  m->CameraTargetToBody();
  ShowLists(m->CharaNum == 0 ? scroll_ClothBoy.get() : scroll_ClothGirl.get());
  m->ShowColor(false);
  m->ClothColorWindowRedraw();
  // Only the clothes and hair pages filter their buttons as well as their marks.
  ButtonRefresh("Cloth", m->CharaNum);
  BUttonAdsMarkRefresh("Cloth", m->CharaNum);
}

void CharaMakeCanvasManager::ShowHair() {
  CharaMakeManager* m = Maker();
  if (!m) return;
  m->CameraTargetToFace();
  ShowLists(m->CharaNum == 0 ? scroll_HairBoy.get() : scroll_HairGirl.get());
  m->ShowColor(true);
  m->EditingMaterialSetHair(true);
  ButtonRefresh("Hair", m->CharaNum);
  BUttonAdsMarkRefresh("Hair", m->CharaNum);
  HideNotes();
}

void CharaMakeCanvasManager::ShowGlasses() {
  CharaMakeManager* m = Maker();
  if (!m) return;
  m->CameraTargetToFace();
  ShowLists(scroll_Glass.get());
  m->ShowColor(false);
  m->CheckGlassesMate();
  BUttonAdsMarkRefresh("Glasses", m->CharaNum);
  HideNotes();
}

void CharaMakeCanvasManager::ShowAcce() {
  CharaMakeManager* m = Maker();
  if (!m) return;
  m->CameraTargetToFace();
  ShowLists(scroll_Acce.get());
  m->ShowColor(false);
  m->CheckAcceMate();
  BUttonAdsMarkRefresh("Acce", m->CharaNum);
  HideNotes();
}

void CharaMakeCanvasManager::ShowEye() {
  CharaMakeManager* m = Maker();
  if (!m) return;
  m->CameraTargetToFace();
  // Goes through the six lists itself, because ShowLists would also switch off scroll_Eye.
  for (GameObject* l : {scroll_ClothBoy.get(), scroll_ClothGirl.get(), scroll_HairBoy.get(), scroll_HairGirl.get(),
                        scroll_Glass.get(), scroll_Acce.get()})
    Show(l, false);
  m->ShowEyeMate(true);
  m->EditingMaterialSetEye();
  m->ShowColor(false);
  HideNotes();
}

bool CharaMakeCanvasManager::isActiveCanvasCloth() const { return Shown(scroll_ClothBoy) || Shown(scroll_ClothGirl); }
bool CharaMakeCanvasManager::isActiveCanvasHair() const { return Shown(scroll_HairBoy) || Shown(scroll_HairGirl); }
bool CharaMakeCanvasManager::isActiveCanvasGlasses() const { return Shown(scroll_Glass); }
bool CharaMakeCanvasManager::isActiveCanvasAcce() const { return Shown(scroll_Acce); }

// Any name other than the three tested falls through to the accessories.
void CharaMakeCanvasManager::BUttonAdsMarkRefresh(const std::string& ButtonName, int CharaNum) {
  CharaMakeManager* m = Maker();
  if (!m) return;
  const std::vector<Handle<ButtonAdsPlay>>* marks = &marksAcce;
  std::string kind = "Acce";
  if (ButtonName == "Cloth") {
    marks = CharaNum != 0 ? &marksClothGirl : &marksClothBoy;
    kind = "Cloth";
  } else if (ButtonName == "Hair") {
    marks = CharaNum != 0 ? &marksHairGirl : &marksHairBoy;
    kind = "Hair";
  } else if (ButtonName == "Glasses") {
    marks = &marksGlasses;
    kind = "Glasses";
  }
  // Glasses and accessories share one list between both characters, but their locks are still
  // asked for per character. Any number other than 0 counts as 1.
  const int chara = CharaNum != 0 ? 1 : 0;
  // The position in the list is the item number: the third mark asks for item 2. Hidden buttons
  // were gathered too, so hiding some does not shift the numbers, but reordering the hierarchy
  // would.
  for (size_t i = 0; i < marks->size(); ++i)
    if (ButtonAdsPlay* b = (*marks)[i].get()) b->SetPlayMark(m->GetisLockFor(kind, chara, static_cast<int>(i)));
}

// Any name other than "Cloth" means the hair lists.
void CharaMakeCanvasManager::ButtonRefresh(const std::string& ButtonName, int CharaNum) {
  GameObject* list = ButtonName == "Cloth" ? (CharaNum == 0 ? scroll_ClothBoy.get() : scroll_ClothGirl.get())
                                           : (CharaNum == 0 ? scroll_HairBoy.get() : scroll_HairGirl.get());
  if (!list) return;
  // Hides buttons with "Skip" anywhere in their name and shows the rest. Inactive ones are visited
  // too, otherwise a button hidden earlier could not come back.
  for (engine::Button* b : list->GetComponentsInChildren<engine::Button>(true)) Show(b->gameObject(), b->gameObject()->name.find("Skip") == std::string::npos);
}

}  // namespace game
