// Warps from the menu, the system settings screen and its hide options.
#include <string>

#include "characters/CharacterStatus.h"
#include "characters/EnemyHitTrigger.h"
#include "characters/DriveOrmVehicle.h"
#include "characters/Sit.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "core/SystemSettingManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/Dive.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/controller/Swim.h"
#include "people/StudentManager.h"
#include "engine/core/Hook.h"
#include "engine/core/Debug.h"

namespace game {

namespace pc = packages::controller;

// Moves the played body to a warp point, and runs the system settings screen with its switches for
// hiding groups of characters and cars. Warp first frees the body from what holds it, then places
// the body, the camera and the cached position Mx, My, Mz, which InSusiya tests. ShowSystemSetting
// fills the volume sliders from SoundManager and has RedrawHideLabels write the switch labels.
// Those labels follow whether the group object is active, not a stored flag, so the CharaOff
// methods and CarOff need no record of their own.
void SystemManager::Warp(engine::Transform* WarpPoint) {
  if (!WarpPoint) {
    engine::Debug::LogWarning("SystemManager.Warp: no warp point");
    return;
  }
  engine::GameObject* body = m_Character.get();
  if (!body) return;
  if (engine::GameObject* buy = CF2_ButtonBuy.get()) buy->SetActive(false);
  pc::RigidbodyCharacterController* controller = body->GetComponent<pc::RigidbodyCharacterController>();
  // Swimming, diving and car driving end before the body moves.
  if (controller) {
    if (auto* drive = body->GetComponent<DriveOrmVehicle>(); drive && drive->IsActive())
      controller->TryStopAbility(drive, true);
    if (auto* swim = body->GetComponent<pc::Swim>(); swim && swim->IsActive()) controller->TryStopAbility(swim, true);
    if (auto* dive = body->GetComponent<pc::Dive>(); dive && dive->IsActive()) controller->TryStopAbility(dive, true);
  }
  // Unparented with its world pose kept and then made non-kinematic, so the body no longer moves
  // with a former parent and physics acts on it again.
  body->transform()->SetParent(nullptr, true);
  if (auto* rb = body->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(false);
  if (LightChanged) LightReset(1.0f);
  // A seated or lying body gets up first: its seat would hold it where it was.
  if (Sit::isCharacterSitting && controller) controller->TryStopAllAbilities(true);
  if (engine::GameObject* behind = m_CameraBehind.get(); behind && behind->activeSelf()) CameraResetFromBehind();
  const engine::Vector3 at = WarpPoint->position();
  const engine::Quaternion facing = WarpPoint->rotation();
  if (controller) {
    controller->SetPosition(at);
    controller->SetRotation(facing);
  } else {
    body->transform()->SetPositionAndRotation(at, facing);
  }
  if (engine::Camera* cam = m_Camera.get()) cam->transform()->SetPosition(at);
  // Has to come after the body's move: called earlier, the camera would settle on the old place.
  if (pc::CameraController* follow = m_CameraController.get()) follow->ImmediatePosition();
  if (auto* hits = body->GetComponent<EnemyHitTrigger>()) hits->DeleteAll();
  if (!isMidnightOn) FogOFF();
  // InSusiya and Play_BGM_Main read these, not the transform. Left unchanged here, they would
  // still answer for the place before the warp.
  Mx = at.x;
  My = at.y;
  Mz = at.z;
}

void SystemManager::ShowSystemSetting() {
  SetDragThreshold(25);
  if (StudentManager* roster = engine::Required(StudentManager::Instance, "StudentManager")) roster->RefreshNumberOfStudents();
  ShowCF2Canvas(false);
  if (m_CanvasGameSetting) m_CanvasGameSetting->SetActive(false);
  if (m_CanvasSystemSetting) m_CanvasSystemSetting->SetActive(true);
  if (engine::GameObject* body = m_Character.get())
    pc::EventHandler::ExecuteEvent(body, "OnAllowGameplayInput", false);
  engine::GameObject* screen = m_CanvasSystemSetting.get();
  if (!screen) return;
  // The first three sliders are the music, effect and voice volumes.
  if (SoundManager* sound = engine::Required(SoundManager::Instance, "SoundManager")) {
    std::vector<engine::Slider*> sliders = screen->GetComponentsInChildren<engine::Slider>(true);
    const float volumes[3] = {sound->volume.bgm, sound->volume.se, sound->volume.voice};
    // Set without notify, so showing the stored volumes doesn't fire the sliders' change handlers.
    // With fewer than three sliders the remaining volumes are skipped.
    for (size_t i = 0; i < sliders.size() && i < 3; ++i) sliders[i]->SetValueWithoutNotify(volumes[i]);
  }
  RedrawHideLabels();
  // Only the title's settings screen carries one.
  if (SystemSettingManager* settings = SystemSettingManager::Instance.get()) settings->Redraw();
}

void SystemManager::RedrawHideLabels() {
  engine::GameObject* screen = m_CanvasSystemSetting.get();
  if (!screen) return;
  struct Group {
    const char* word;
    const engine::Handle<engine::GameObject>* group;
  };
  const Group groups[] = {{"Boy", &CharacterBoys},       {"Girl", &CharacterGirls}, {"Teacher", &CharacterTeachers},
                          {"Shop", &CharacterClerks},    {"Police", &CharacterPolices}, {"Car", &CarObjs},
                          {"Enemy", &CharacterEnemy}};
  for (engine::Transform* t : screen->GetComponentsInChildren<engine::Transform>(true)) {
    const std::string& name = t->gameObject()->name;
    if (name.find("ButtonONOFF") == std::string::npos || name.size() < 2) continue;
    for (const Group& g : groups) {
      // The search is case-sensitive and starts at index 1, so a word at the very start of a name
      // doesn't count. A name such as ButtonONOFF_Girls fits Girl, and the first group that fits
      // wins.
      if (name.find(g.word, 1) == std::string::npos) continue;
      const engine::GameObject* go = g.group->get();
      // A group whose handle is empty reads as OFF.
      const bool on = go && go->activeSelf();
      // The state follows the label's prefix (the group's name), which the switch needs to flip back.
      for (engine::Text* label : t->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
        // Cuts at whichever of ON and OFF stands last, so an ON inside the prefix is kept. "Girl
        // OFF" has OFF at 5 and no ON: "Girl " stays and the new state is added. A label with
        // neither word becomes just ON or OFF.
        const size_t off = label->text.rfind("OFF"), onAt = label->text.rfind("ON");
        size_t at = off != std::string::npos ? off : onAt;
        if (onAt != std::string::npos && (at == std::string::npos || onAt > at)) at = onAt;
        label->text = (at == std::string::npos ? std::string() : label->text.substr(0, at)) + (on ? "ON" : "OFF");
      }
      break;
    }
  }
}

void SystemManager::ReShowSystemSetting() {
  if (m_CanvasSystemSetting) m_CanvasSystemSetting->SetActive(false);
  // The second half runs about 0.01 s later, so the screen is really off in between. It is found
  // by name: the string must stay equal to the method's name.
  Invoke("ReShowSystemSetting2", 0.01f);
}

void SystemManager::ReShowSystemSetting2() {
  if (m_CanvasSystemSetting) m_CanvasSystemSetting->SetActive(true);
}

namespace {
void SetGroup(const engine::Handle<engine::GameObject>& h, bool bl) {
  if (engine::GameObject* go = h.get()) go->SetActive(bl);
}
}  // namespace

// In these switches bl is the active state to set: true shows the group, false hides it. An empty
// handle does nothing.
void SystemManager::CharaOff_Boys(bool bl) { SetGroup(CharacterBoys, bl); }
void SystemManager::CharaOff_Girls(bool bl) { SetGroup(CharacterGirls, bl); }
void SystemManager::CharaOff_Clerks(bool bl) { SetGroup(CharacterClerks, bl); }
void SystemManager::CharaOff_Police(bool bl) { SetGroup(CharacterPolices, bl); }
void SystemManager::CharaOff_Teachers(bool bl) { SetGroup(CharacterTeachers, bl); }
void SystemManager::CharaOff_Enemy(bool bl) { SetGroup(CharacterEnemy, bl); }
void SystemManager::CharaOff_MobAll() { SetGroup(Chara_MobAll, false); }
void SystemManager::CharaOff_OtherMain() {
  // Body 0 is hidden as the other main character; never while it is the one played.
  if (ChangeCharacter.empty() || ChangeCharacter[0].get() == m_Character.get()) return;
  SetGroup(ChangeCharacter[0], false);
}

void SystemManager::CarOff(bool bl) {
  // Hiding the cars takes the player out of the one driven; the cars' parent goes either way.
  if (!bl)
    if (engine::GameObject* body = m_Character.get())
      if (auto* drive = body->GetComponent<DriveOrmVehicle>(); drive && drive->IsActive())
        if (auto* controller = body->GetComponent<pc::RigidbodyCharacterController>())
          controller->TryStopAbility(drive, true);
  SetGroup(CarObjs, bl);
}

bool SystemManager::InSusiya() const {
  // Both boxes include their edges and share a strip from x 104.125 to 104.27. At x 105, y 1, z
  // -25 the first fails, as 105 is past 104.27, but the second holds, so the result is true.
  const bool hall = Mx >= 93.57f && Mx <= 104.27f && My >= 0 && My <= 3.35f && Mz >= -30.54f && Mz <= -21.15f;
  const bool counter =
      Mx >= 104.125f && Mx <= 107.19f && My >= 0 && My <= 3.35f && Mz >= -27.175f && Mz <= -21.295f;
  return hall || counter;
}

// Matches CharacterStatus::ID, not the index in ChangeCharacter. Empty slots and bodies without a
// CharacterStatus are passed over, the first match wins, and an unknown ID gives null, which
// callers must check.
engine::GameObject* SystemManager::GetCharacterObjFromID(int sID) {
  for (const auto& h : ChangeCharacter)
    if (engine::GameObject* go = h.get())
      if (auto* st = go->GetComponent<CharacterStatus>(); st && st->ID == sID) return go;
  return nullptr;
}

}  // namespace game
