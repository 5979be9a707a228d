// The on-screen control panels: layouts, showing and hiding them as one unit,
// and the drag threshold.
#include "core/CanvasTrophyManager.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "core/SystemSettingManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "interface/CanvasHelpManager.h"
#include "interface/MapCamera.h"
#include "interface/ScreenShotShare.h"
#include "packages/controller/EventHandler.h"
#include "packages/touch/TouchControls.h"
#include "places/ItemListManager.h"

namespace game {

namespace {

// Decides which on-screen buttons are up for walking, driving, swimming, diving and death, and
// shows or hides the panel that holds them. The layouts switch buttons through one helper that
// skips empty handles and objects already in the wanted state. No mode variable is kept here:
// HudMode reads the mode back from the buttons that are up, so a change to a layout can change its
// answer. SousaCanvasActive is the wider switch, which takes the panel, the body's input and the
// drag threshold together.
void Set(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* go = h.get())
    if (go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void SystemManager::CF2_ChangeButtonVisible_Adventure() {
  Set(CF2_MoveJoyStick, true);
  CF2_LookActive(true);
  for (auto* h : {&CF2_ButtonFire, &CF2_ButtonZoom, &CF2_ButtonJump, &CF2_ButtonAction, &CF2_ButtonJetPack,
                  &CF2_ButtonWeaponR, &TPCCanvas_RightHandWeapon})
    Set(*h, true);
  for (auto* h : {&CF2_ButtonThrow, &CF2_ButtonReload, &CF2_ButtonDive, &CF2_WheelControll, &CF2_ButtonGasPedal,
                  &CF2_ButtonBrakePedal, &CF2_CarCameraChange, &CF2_ButtonSiren, &CF2_CarLight, &CF2_WaterJet})
    Set(*h, false);
}

// CarLight is left as it is here: Lights_MidnightStart brings it up while driving, and the
// Adventure layout puts it away.
void SystemManager::CF2_ChangeButtonVisible_Car() {
  Set(CF2_MoveJoyStick, false);
  CF2_LookActive(true);
  for (auto* h : {&CF2_ButtonFire, &CF2_ButtonZoom, &CF2_ButtonJump, &CF2_ButtonCrouch, &CF2_ButtonThrow,
                  &CF2_ButtonReload, &CF2_ButtonJetPack, &CF2_ButtonWeaponR, &TPCCanvas_RightHandWeapon})
    Set(*h, false);
  for (auto* h : {&CF2_ButtonAction, &CF2_WheelControll, &CF2_ButtonGasPedal, &CF2_ButtonBrakePedal,
                  &CF2_CarCameraChange, &CF2_ButtonSiren})
    Set(*h, true);
}

namespace {
// Looks at the object's own switch, not at its parents, so hiding the whole canvas does not change
// the answer.
bool Shown(const engine::Handle<engine::GameObject>& h) {
  const engine::GameObject* go = h.get();
  return go && go->activeSelf();
}
}  // namespace

// Coming from Adventure the fire button is still up, and coming from Dive the dive button is down;
// either one lets the switch go on. The move stick and the look control keep their state.
void SystemManager::CF2_ChangeButtonVisible_Swim() {
  // Already up.
  if (!Shown(CF2_ButtonFire) && Shown(CF2_ButtonDive)) return;
  for (auto* h : {&CF2_ButtonFire, &CF2_ButtonZoom, &CF2_ButtonJump, &CF2_ButtonCrouch, &CF2_ButtonThrow,
                  &CF2_ButtonReload, &CF2_ButtonJetPack, &CF2_ButtonWeaponR})
    Set(*h, false);
  Set(CF2_ButtonAction, true);
  Set(CF2_ButtonDive, true);
}

void SystemManager::CF2_ChangeButtonVisible_Dive() {
  // From Adventure or Swim one of these two is up. With both down the layout is taken as already
  // set.
  if (!Shown(CF2_ButtonFire) && !Shown(CF2_ButtonDive)) return;
  for (auto* h : {&CF2_ButtonFire, &CF2_ButtonZoom, &CF2_ButtonJump, &CF2_ButtonCrouch, &CF2_ButtonThrow,
                  &CF2_ButtonReload, &CF2_ButtonJetPack, &CF2_ButtonDive, &CF2_ButtonWeaponR})
    Set(*h, false);
  Set(CF2_ButtonAction, true);
}

void SystemManager::CF2_HideButtonOnDie() {
  Set(CF2_MoveJoyStick, false);
  CF2_LookActive(false);
  for (auto* h : {&CF2_ButtonFire, &CF2_ButtonZoom, &CF2_ButtonJump, &CF2_ButtonAction, &CF2_ButtonCrouch,
                  &CF2_ButtonThrow, &CF2_ButtonReload, &CF2_ButtonJetPack, &CF2_ButtonWeaponR,
                  &TPCCanvas_RightHandWeapon})
    Set(*h, false);
}

void SystemManager::CF2_ChangeButtonVisible_Camera(bool bl) { Set(CF2_ButtonCamera, bl); }
void SystemManager::CF2_ChangeButtonVisible_Buy(bool bl) { Set(CF2_ButtonBuy, bl); }

// The order of the tests matters, because the layouts share buttons. The action button is also up
// in Car, Adventure and Swim, so it can mean Dive only after the wheel, pedal, fire and dive
// buttons have been ruled out.
std::string SystemManager::HudMode() const {
  const engine::GameObject* canvas = m_CanvasUserController.get();
  if (!canvas || !canvas->activeInHierarchy()) return "Hidden";
  if (Shown(CF2_WheelControll) || Shown(CF2_ButtonGasPedal)) return "Car";
  if (Shown(CF2_ButtonFire)) return "Adventure";
  if (Shown(CF2_ButtonDive)) return "Swim";
  if (Shown(CF2_ButtonAction)) return "Dive";
  return "Dead";
}

// At most one look control is up: the chosen kind follows bl and the other is hidden. With false
// both go.
void SystemManager::CF2_LookActive(bool bl) {
  if (CF2_LookJoyStickON) {
    Set(CF2_LookJoyStick, bl);
    Set(CF2_LookTrackpad, false);
  } else {
    Set(CF2_LookJoyStick, false);
    Set(CF2_LookTrackpad, bl);
  }
}

void SystemManager::CF2_LookJoySickONOFF(bool bl) {
  CF2_LookJoyStickON = bl;
  // The flag has to be set before this call, which reads it to pick the control. The call also
  // brings that control up if it was hidden.
  CF2_LookActive(true);
  // The stick is held over frames, the pad reads a drag's movement: the stick turns slower.
  if (bl)
    CameraSpeedSet(0.1f, 0.05f);
  else
    CameraSpeedSet(0.14f, 0.1f);
}

// The live axes change first; the saved values and the settings text follow, each skipped when its
// manager is missing.
void SystemManager::CameraSpeedSet(float X, float Y) {
  packages::touch::TouchControls::SetAxisScale("Mouse X", X);
  packages::touch::TouchControls::SetAxisScale("Mouse Y", Y);
  if (SaveGameManager* save = engine::Required(SaveGameManager::Instance, "SaveGameManager")) {
    save->CameraSpeedX = X;
    save->CameraSpeedY = Y;
  }
  if (SystemSettingManager* screen = engine::Required(SystemSettingManager::Instance, "SystemSettingManager"))
    screen->SetCameraSpeedText(X, Y);
}

namespace {

// A screen can be used when it has a widget to press: at least the one that closes it.
bool HasWidgets(const engine::GameObject* screen) {
  // Inactive children are counted too, since a screen is normally closed when it is tested.
  return screen && !screen->GetComponentsInChildren<engine::Selectable>(true).empty();
}

}  // namespace

void SystemManager::CF2_HideButtonsWithoutScreen() {
  const CanvasTrophyManager* trophies = CanvasTrophyManager::Instance.get();
  const CanvasHelpManager* help = CanvasHelpManager::Instance.get();
  const MapCamera* map = MapCamera::Instance.get();
  Set(CF2_Setting, HasWidgets(m_CanvasGameSetting.get()));
  Set(CF2_ButtonTrophy, trophies && HasWidgets(trophies->Panel.get()));
  Set(CF2_ButtonHelp, help && HasWidgets(help->Panel.get()));
  Set(CF2_ButtonRadar, map && HasWidgets(map->MapCanvas.get()));
  // This runs each time the panel is shown, so it replaces whatever CF2_ChangeButtonVisible_Camera
  // had set before.
  Set(CF2_ButtonCamera, ScreenShotShare::Instance.get() != nullptr);
  Set(CF2_ButtonItem, ItemListManager::Instance.get() != nullptr);
}

void SystemManager::ShowCF2Canvas(bool bl) {
  if (bl) CF2_HideButtonsWithoutScreen();
  Set(m_CanvasUserController, bl);
  if (bl)
    ResumeDanceBGM();
  else
    PauseDanceBGM();
}

// True also puts time back to 1, but false does not stop it: a caller that wants a pause sets the
// time scale itself, as the help and trophy buttons do. The camera button hides the panel and lets
// time run on.
void SystemManager::SousaCanvasActive(bool bl) {
  if (bl) SetDragThreshold(5);
  ShowCF2Canvas(bl);
  if (engine::GameObject* body = m_Character.get())
    packages::controller::EventHandler::ExecuteEvent(body, "OnAllowGameplayInput", bl);
  CF2_SousaBugReset();
  if (bl) engine::Time::SetTimeScale(1);
}

void SystemManager::CF2_SousaBugReset() {
  // A drag can leave a button where the finger let go; these are where they belong.
  struct Home {
    engine::Handle<engine::GameObject>* button;
    float x, y;
  };
  const Home homes[] = {
      {&CF2_ButtonTrophy, 169, -49},         {&CF2_ButtonHelp, 232.4f, -49},
      {&CF2_ButtonRadar, 105, -49},          {&CF2_ButtonWeapon, -75.7998f, 69.8f},
      {&CF2_Setting, 30, -38.6f},            {&CF2_ButtonAction, -41.5f, 183.7f},
      {&CF2_ButtonTalk, -39.59961f, 264.2f}, {&CF2_ButtonBrakePedal, -228.7998f, 68.7f},
      {&CF2_ButtonGasPedal, -132.67f, 118.1f}, {&CF2_ButtonZoom, -254, 192},
      {&CF2_ButtonJump, -171, 50},           {&CF2_ButtonFire, -142, 152},
  };
  // The depth is 25 for every entry. A button that is missing or has no RectTransform is passed
  // over.
  for (const Home& h : homes)
    if (engine::GameObject* go = h.button->get())
      if (auto* rt = go->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition3D({h.x, h.y, 25});
}

// The number is how many pixels a finger may move before a press turns into a drag: 5 in play, 25
// while the trophy screen is up.
void SystemManager::SetDragThreshold(int num) {
  if (auto* es = engine::EventSystem::current()) es->pixelDragThreshold = num;
}

void SystemManager::ResetAbilityIndicatorShare() { Set(AbilityIndicatorShare, false); }

}  // namespace game
