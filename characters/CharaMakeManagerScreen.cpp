// The maker's part of its screen: the palette and eye windows, the camera on
// the face or the body, the ability notes, the preview turned by a drag, the
// banner while the maker is on, and the screen's part of switching character.
#include <algorithm>
#include <cmath>

#include "characters/CharaMakeCanvasManager.h"
#include "characters/CharaMakeManager.h"
#include "characters/InputManager.h"
#include "core/Localize.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/input/Input.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "interface/AdmobManager.h"
#include "interface/CameraLookAtTargetFreeze.h"

namespace game {

using engine::GameObject;

namespace {

// Leaves an object alone when it is null or already in the wanted state. The test reads the
// object's own flag, not whether its parents are shown.
void Show(GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

bool Has(const std::string& name, const char* key) { return name.find(key) != std::string::npos; }

// With no event system the answer is false, so a press then counts as being on the preview.
bool OverScreenElement(int pointerId) {
  engine::EventSystem* es = engine::EventSystem::current();
  return es && es->IsPointerOverGameObject(pointerId);
}

}  // namespace

// The banner call is made just when both the maker's screen and the ad manager exist, here and in
// OnDisable.
void CharaMakeManager::OnEnable() {
  if (CharaMakeCanvasManager::Instance && AdmobManager::Instance) AdmobManager::Instance->AdmobBannerShow();
}

void CharaMakeManager::OnDisable() {
  if (CharaMakeCanvasManager::Instance && AdmobManager::Instance) AdmobManager::Instance->AdmobBannerHide();
}

// Hiding the palette also hides both material buttons. Showing it leaves the buttons as they are,
// so a caller that wants them must turn them on itself.
void CharaMakeManager::ShowColor(bool bl) {
  GameObject* window = ScrollViewColor.get();
  if (!window) return;
  if (bl) {
    Show(window, true);
    return;
  }
  Show(window, false);
  if (ButtonMate1) Show(ButtonMate1->gameObject(), false);
  if (ButtonMate2) Show(ButtonMate2->gameObject(), false);
}

void CharaMakeManager::ShowEyeMate(bool bl) { Show(ScrollViewEyeMate.get(), bl); }

void CharaMakeManager::CameraTargetToFace() {
  const size_t c = static_cast<size_t>(CharaNum);
  // The target list is filled apart from the character count, so its size is checked as well. A
  // character without an entry leaves the camera where it was looking.
  if (ValidChara(CharaNum) && c < CameraTargetFace.size()) CameraChangeLookatTarget(CameraTargetFace[c].get(), 5);
}

void CharaMakeManager::CameraTargetToBody() {
  const size_t c = static_cast<size_t>(CharaNum);
  if (ValidChara(CharaNum) && c < CameraTargetBody.size()) CameraChangeLookatTarget(CameraTargetBody[c].get(), 5);
}

// The third argument is unnamed and has no effect. Target and speed are set before the component
// is enabled, so it starts with the new values.
void CharaMakeManager::CameraChangeLookatTarget(engine::Transform* target, float speed, const engine::Vector3&) {
  engine::Camera* cam = engine::Camera::main();
  auto* look = cam ? cam->GetComponent<CameraLookAtTargetFreeze>() : nullptr;
  if (!look) return;
  look->target = target;
  look->speed = speed;
  look->SetEnabled(true);
}

void CharaMakeManager::ClothColorWindowRedraw() {
  CharaMakeCanvasManager* screen = engine::Required(CharaMakeCanvasManager::Instance, "CharaMakeCanvasManager");
  // Off the clothing tab the ability notes are cleared and the palette is left untouched.
  if (!screen || !screen->isActiveCanvasCloth()) {
    AbilitySetumeiReset();
    return;
  }
  if (!ValidChara(CharaNum)) return;
  const int clnum = ClothNum[static_cast<size_t>(CharaNum)];
  // CheckClothingMate also shows the variant button only for bodies with
  // texture variants, hiding the palette then.
  CheckClothingMate(clnum);
  CheckClothAbility(clnum);
}

void CharaMakeManager::AbilitySetumeiReset() {
  if (CharaMakeCanvasManager* screen = engine::Required(CharaMakeCanvasManager::Instance, "CharaMakeCanvasManager"))
    for (GameObject* note : screen->Notes()) Show(note, false);
}

// The old notes go first, so a body that is not in the cache ends with none showing. The body is
// read from ClothingI, so ChangeClothing must fill the cell before it calls this.
void CharaMakeManager::CheckClothAbility(int clnum) {
  AbilitySetumeiReset();
  CharaMakeCanvasManager* screen = engine::Required(CharaMakeCanvasManager::Instance, "CharaMakeCanvasManager");
  GameObject* body = Cell(ClothingI, CharaNum, clnum);
  if (!screen || !body) return;
  const std::string& name = body->name;
  // The tests are independent and case-sensitive, so a name holding two of the keys shows the
  // notes of both.
  if (Has(name, "sentai")) Show(screen->Setumei_AttackPower.get(), true);
  if (Has(name, "Hakutyo")) {
    Show(screen->Setumei_SpecialAttack.get(), true);
    Show(screen->Setumei_NoWeapons.get(), true);
  }
  if (Has(name, "taxido")) Show(screen->Setumei_PistolUp.get(), true);
}

void CharaMakeManager::RefreshMarks(const char* tab) {
  if (CharaMakeCanvasManager* screen = engine::Required(CharaMakeCanvasManager::Instance, "CharaMakeCanvasManager"))
    screen->BUttonAdsMarkRefresh(tab, CharaNum);
}

bool CharaMakeManager::RotatePreview(float mouseX, float pointerX, int screenWidth, bool held) {
  // Only the left third of the screen turns the preview. The division is in whole pixels: at width
  // 1000 the limit is 333, so a pointer at 333 turns it and one at 334 does not.
  if (pointerX > static_cast<float>(screenWidth / 3)) return false;
  // One call turns the body by at most 10 degrees. A movement of 25 becomes 10, so a yaw of 90
  // goes to 80.
  const float move = std::clamp(mouseX, -10.0f, 10.0f);
  GameObject* body = CurrentBody(CharaNum);
  if (move == 0 || !held || !body) return false;
  engine::Vector3 e = body->transform()->eulerAngles();
  e.y -= move;
  body->transform()->SetEulerAngles(e);
  return true;
}

void CharaMakeManager::Update() {
  // Nothing turns until the character's cell for clothing 0 holds an object.
  if (Clothing.empty() || !ValidChara(CharaNum) || !Cell(ClothingI, CharaNum, 0)) return;
  // The maker lives on into the town's first frame; only its own screen turns the preview.
  if (!engine::Required(CharaMakeCanvasManager::Instance, "CharaMakeCanvasManager")) return;
  const bool touching = engine::Input::touchCount() > 0;
  // Only the first finger is tested, and a press on a screen element must not also turn the body
  // behind it.
  if (touching && OverScreenElement(engine::Input::GetTouch(0).fingerId)) return;
  // The mouse stands in for the finger on the desktop.
  if (!touching && OverScreenElement(engine::kMousePointerId)) return;
  // The finger or mouse position decides whether the drag counts. The amount comes from the "Mouse
  // X" axis in both cases.
  const float x = touching ? engine::Input::GetTouch(0).position.x : engine::Input::mousePosition().x;
  RotatePreview(engine::Input::GetAxis("Mouse X"), x, engine::Screen::width(),
                touching || engine::Input::GetMouseButton(0));
}

void CharaMakeManager::ShowNameField() {
  InputManager* input = engine::Required(InputManager::Instance, "InputManager");
  engine::InputField* field = input ? input->inputField.get() : nullptr;
  if (!field || !ValidChara(CharaNum)) return;
  const std::string& name = Cname[static_cast<size_t>(CharaNum)];
  // The stored name goes through the localizer when there is one and is shown as it stands
  // otherwise.
  field->SetText(Localize::Instance ? Localize::Instance->FindName(name) : name);
}

void CharaMakeManager::StartScreen() {
  if (CharaMakeCanvasManager* screen = engine::Required(CharaMakeCanvasManager::Instance, "CharaMakeCanvasManager")) {
    screen->ShowCloth();
    screen->ButtonRefresh("Cloth", CharaNum);
  }
  // The name is filled in even when the maker's screen is absent.
  ShowNameField();
}

void CharaMakeManager::GenderScreenRefresh() {
  CharaMakeCanvasManager* screen = engine::Required(CharaMakeCanvasManager::Instance, "CharaMakeCanvasManager");
  if (screen) {
    if (screen->isActiveCanvasCloth())
      CameraTargetToBody();
    else
      CameraTargetToFace();
    if (screen->isActiveCanvasHair()) EditingMaterialSetHair(true);
    if (screen->isActiveCanvasCloth())
      screen->ShowCloth();
    else if (screen->isActiveCanvasHair())
      screen->ShowHair();
  }
  // Eye must follow the character now shown, or eye colour changes would go to the other
  // character's face. It becomes null when there is no face or no "pupil" child.
  GameObject* face = CurrentFace(CharaNum);
  engine::Transform* pupil = face ? face->transform()->Find("pupil") : nullptr;
  Eye = pupil ? pupil->gameObject() : nullptr;
  if (screen) ClothColorWindowRedraw();
  ShowNameField();
}

}  // namespace game
