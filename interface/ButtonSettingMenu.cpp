// The town's menu handlers: sub-screens, the ON/OFF switches, view distance,
// look speed, the warps and the debug buttons.
#include <cmath>
#include <cstdlib>

#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "core/SystemSettingManager.h"
#include "core/TitleManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "interface/ButtonSetting.h"
#include "interface/CanvasBackToTitle.h"
#include "interface/CanvasHelpManager.h"
#include "interface/CanvasUIRedrawManager.h"
#include "people/StudentManager.h"
#include "places/YakuzaEventManager.h"
#include "vehicles/CarManager.h"

namespace game {

// Each entry is a suffix used twice: "Home" becomes the method key "OnClickWarpHome" and the scene
// object "WarpPointHome". The size must match the number of entries; a larger one would leave null
// pointers at the end, from which RegisterMenuMethods cannot build a string.
const char* const ButtonSetting::kWarps[26] = {
    "SchlGate", "SchlEntrance", "Schl2F",   "Schl3F",    "SchlOkujou",  "SchlGym",  "SchlGround",
    "SchlPool", "ConvenienceStore", "Home", "HomeBoy",   "Cafe1",       "CakeShop", "TamodaCorporation",
    "Hospital", "Koban",        "Sushi",    "Park1",     "Yuenchi",     "Tekkoujo", "CarRepairShop",
    "Harbor",   "Chapel",       "Momogumi", "Yuhodo",    "Jinja"};

void ButtonSetting::RegisterMenuMethods(engine::MethodTable& m) {
  // Registered through a lambda that drops the bool result, which matters only to the switch
  // handlers that call the method directly.
  m.AddFn("ButtonTextReplaceONOFF",
          [](engine::Component* c, const engine::MessageArg&) { static_cast<ButtonSetting*>(c)->ButtonTextReplaceONOFF(); });
  m.Add("CloseThisWindow", &ButtonSetting::CloseThisWindow);
  m.Add("OnClickSystem", &ButtonSetting::OnClickSystem);
  m.Add("ButtonBackToTitleOnSystenSetting", &ButtonSetting::ButtonBackToTitleOnSystenSetting);
  m.Add("ButtonTitle", &ButtonSetting::ButtonTitle);
  m.Add("CloseThisWindow_AndShowTPC", &ButtonSetting::CloseThisWindow_AndShowTPC);
  m.Add("ButtonHelp", &ButtonSetting::ButtonHelp);
  m.Add("Help_PrevPage", &ButtonSetting::Help_PrevPage);
  m.Add("Help_NextPage", &ButtonSetting::Help_NextPage);
  m.Add("ButtonUnlockGame", &ButtonSetting::ButtonUnlockGame);
  m.Add("OnClick_CharaOFF", &ButtonSetting::OnClick_CharaOFF);
  m.Add("OnClick_CharaBoysOFF", &ButtonSetting::OnClick_CharaBoysOFF);
  m.Add("OnClick_CharaGirlsOFF", &ButtonSetting::OnClick_CharaGirlsOFF);
  m.Add("OnClick_CharaTeacherOFF", &ButtonSetting::OnClick_CharaTeacherOFF);
  m.Add("OnClick_CharaClerkOFF", &ButtonSetting::OnClick_CharaClerkOFF);
  m.Add("OnClick_CharaPoliceOFF", &ButtonSetting::OnClick_CharaPoliceOFF);
  m.Add("CharaEnemyOFF", &ButtonSetting::CharaEnemyOFF);
  m.Add("OnClick_CarOFF", &ButtonSetting::OnClick_CarOFF);
  m.Add("OnClick_CarRepair", &ButtonSetting::OnClick_CarRepair);
  m.Add("OnClick_StudentsMinus", &ButtonSetting::OnClick_StudentsMinus);
  m.Add("OnClick_StudentsPlus", &ButtonSetting::OnClick_StudentsPlus);
  m.Add("OnDropdownChanged_CameraFar", &ButtonSetting::OnDropdownChanged_CameraFar);
  m.Add("OnClick_FarNear", &ButtonSetting::OnClick_FarNear);
  m.Add("OnClick_FarAway", &ButtonSetting::OnClick_FarAway);
  m.Add("Button_CameraXSpeedSet", &ButtonSetting::Button_CameraXSpeedSet);
  m.Add("Button_CameraYSpeedSet", &ButtonSetting::Button_CameraYSpeedSet);
  m.Add("Button_CameraSpeedReset", &ButtonSetting::Button_CameraSpeedReset);
  m.Add("ShadowAngle", &ButtonSetting::ShadowAngle);
  for (const char* w : kWarps) {
    const std::string point = w;
    // The lambda captures its own copy of the suffix, so it stays valid after this pass of the
    // loop has ended. All the warp keys lead to the one OnClickWarp(point).
    m.AddFn("OnClickWarp" + point,
            [point](engine::Component* c, const engine::MessageArg&) { static_cast<ButtonSetting*>(c)->OnClickWarp(point); });
  }
}

namespace {

SystemManager* Town() { return engine::Required(SystemManager::Instance, "SystemManager"); }

// Replaces every `from` in `s` by `to`.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty, because an empty string matches at every position.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  return s;
}

}  // namespace

// The label itself holds the switch's state; there is no separate flag. The click flips the word
// and the result is the new state: "Cars OFF" becomes "Cars ON" and gives true, the next click
// turns it back and gives false. Calling it twice for one click would undo the flip.
bool ButtonSetting::ButtonTextReplaceONOFF() {
  PlayButtonSound();
  engine::Text* label = GetComponentInChildren<engine::Text>(true);
  if (!label) {
    // Without a label there is no state to flip, and callers get false, the same answer as for a
    // switch just turned off.
    engine::Debug::LogWarning("ButtonTextReplaceONOFF on " + gameObject()->name + ": no label");
    return false;
  }
  // OFF is looked for before ON, and it has to have something in front of it, as in "Cars OFF".
  // The match is case-sensitive, so small letters in a name, as in "Person ON", are left alone.
  const size_t off = label->text.find("OFF");
  if (off != std::string::npos && off > 0) {
    label->text = ReplaceAll(label->text, "OFF", "ON");
    return true;
  }
  label->text = ReplaceAll(label->text, "ON", "OFF");
  return false;
}

// Hides the canvas this button sits under and does not destroy it, so the window can be shown
// again. A button outside any canvas does nothing.
void ButtonSetting::CloseThisWindow() {
  if (auto* canvas = GetComponentInParent<engine::Canvas>(true)) canvas->gameObject()->SetActive(false);
}

void ButtonSetting::OnClickSystem() {
  PlayButtonSound();
  if (SystemManager* sm = Town()) sm->ShowSystemSetting();
}

// Only brings up the CanvasBackToTitle panel. Leaving the town is done by ButtonTitle.
void ButtonSetting::ButtonBackToTitleOnSystenSetting() {
  PlayButtonSound();
  if (CanvasBackToTitle* panel = engine::Required(CanvasBackToTitle::Instance, "CanvasBackToTitle"))
    panel->gameObject()->SetActive(true);
}

void ButtonSetting::ButtonTitle() {
  PlayButtonSoundEnter();
  if (SystemManager* sm = Town()) sm->Title();
}

// The window is closed even when there is no town to give the controls back to.
void ButtonSetting::CloseThisWindow_AndShowTPC() {
  CloseThisWindow();
  if (SystemManager* sm = Town()) sm->SousaCanvasActive(true);
}

void ButtonSetting::ButtonHelp() {
  // A scale of 0 halts everything that runs on scaled time. The two page handlers below leave the
  // scale as it is.
  engine::Time::SetTimeScale(0);
  if (CanvasHelpManager* help = engine::Required(CanvasHelpManager::Instance, "CanvasHelpManager")) help->Show();
}

void ButtonSetting::Help_PrevPage() {
  if (CanvasHelpManager* help = engine::Required(CanvasHelpManager::Instance, "CanvasHelpManager")) help->PrevPage();
}

void ButtonSetting::Help_NextPage() {
  if (CanvasHelpManager* help = engine::Required(CanvasHelpManager::Instance, "CanvasHelpManager")) help->NextPage();
}

void ButtonSetting::ButtonUnlockGame(int) {}

// ---- population and car switches

void ButtonSetting::OnClick_CharaOFF(int) {
  PlayButtonSound();
  SystemManager* sm = Town();
  if (!sm) return;
  // Unlike the switches below, this button flips no label and has no way back on: each click
  // clears again.
  sm->CharaOff_MobAll();
  // Leaves the played body alone (CharaOff_OtherMain checks).
  sm->CharaOff_OtherMain();
  // Fetched without Required because a raid manager need not be present; if there is none, this
  // step is skipped.
  if (YakuzaEventManager* raid = YakuzaEventManager::Instance.get()) raid->DestroyAI();
}

void ButtonSetting::OnClick_CharaBoysOFF(int) {
  PlayButtonSound();
  // Takes the state after the flip, so the argument means "on" although the town's method is named
  // CharaOff. With "Boys ON" a click gives "Boys OFF" and calls CharaOff_Boys(false). The other
  // group switches and the car switch work the same way.
  const bool on = ButtonTextReplaceONOFF();
  if (SystemManager* sm = Town()) sm->CharaOff_Boys(on);
}

void ButtonSetting::OnClick_CharaGirlsOFF(int) {
  PlayButtonSound();
  const bool on = ButtonTextReplaceONOFF();
  if (SystemManager* sm = Town()) sm->CharaOff_Girls(on);
}

void ButtonSetting::OnClick_CharaTeacherOFF(int) {
  PlayButtonSound();
  const bool on = ButtonTextReplaceONOFF();
  if (SystemManager* sm = Town()) sm->CharaOff_Teachers(on);
}

void ButtonSetting::OnClick_CharaClerkOFF(int) {
  PlayButtonSound();
  const bool on = ButtonTextReplaceONOFF();
  if (SystemManager* sm = Town()) sm->CharaOff_Clerks(on);
}

void ButtonSetting::OnClick_CharaPoliceOFF(int) {
  PlayButtonSound();
  const bool on = ButtonTextReplaceONOFF();
  if (SystemManager* sm = Town()) sm->CharaOff_Police(on);
}

// Takes no number, unlike its neighbours, whose number is ignored anyway.
void ButtonSetting::CharaEnemyOFF() {
  PlayButtonSound();
  const bool on = ButtonTextReplaceONOFF();
  if (SystemManager* sm = Town()) sm->CharaOff_Enemy(on);
}

void ButtonSetting::OnClick_CarOFF(int) {
  PlayButtonSound();
  const bool on = ButtonTextReplaceONOFF();
  if (SystemManager* sm = Town()) sm->CarOff(on);
}

void ButtonSetting::OnClick_CarRepair(int CarNum) {
  PlayButtonSound();
  // CarNum goes to the car manager unchecked by this handler.
  if (CarManager* cars = engine::Required(CarManager::Instance, "CarManager")) cars->ResetMyCars(CarNum);
}

void ButtonSetting::OnClick_StudentsMinus() {
  PlayButtonSound();
  if (StudentManager* roster = engine::Required(StudentManager::Instance, "StudentManager")) roster->StudentsMinus();
}

void ButtonSetting::OnClick_StudentsPlus() {
  PlayButtonSound();
  if (StudentManager* roster = engine::Required(StudentManager::Instance, "StudentManager")) roster->StudentsPlus();
}

// ---- view distance

float ButtonSetting::FarNear(float far) {
  // Finds the highest step that is not above `far` and returns the one below it: 280 gives 210,
  // and 250 counts as 210 and gives 140. The tests must run from high to low, since 280 would also
  // pass every later one. Below 70 the distance is returned unchanged, so 50 is the end of the
  // row.
  if (far >= 280) return 210;
  if (far >= 210) return 140;
  if (far >= 140) return 100;
  if (far >= 100) return 70;
  if (far >= 70) return 50;
  return far;
}

float ButtonSetting::FarAway(float far) {
  const float steps[6] = {50, 70, 100, 140, 210, 280};
  // Moves up only from an exact step: 100 gives 140, while 250 lies between steps and comes back
  // unchanged. Comparing floats with == works because these whole numbers are held exactly. The
  // loop stops before the last entry, so steps[i + 1] stays inside the array and 280 remains the
  // maximum.
  for (int i = 0; i < 5; ++i)
    if (far == steps[i]) return steps[i + 1];
  return far;
}

namespace {

// The new view distance on the camera and, where the town runs, as its display
// distance: the town eases the far clip toward that every frame.
void StoreFar(float far) {
  // The settings object takes the value if there is one. Otherwise it is written straight to the
  // town's DisplayDistance, and only when a town exists; with neither, the change stays on the
  // camera alone.
  if (SystemSettingManager* settings = SystemSettingManager::Instance.get())
    settings->SetFarClip(far);
  else if (SystemManager::Instance)
    SystemManager::DisplayDistance = far;
}

}  // namespace

void ButtonSetting::OnDropdownChanged_CameraFar(int vl) {
  PlayButtonSound();
  // The choice is used as an index into kFarDropdown, so only 0 to 4 may pass.
  if (vl < 0 || vl > 4) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  cam->farClipPlane = kFarDropdown[vl];
  // Also kept as the town's view distance, else the town's easing would undo it.
  StoreFar(cam->farClipPlane);
}

void ButtonSetting::OnClick_FarNear() {
  PlayButtonSound();
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // The step is worked out from the camera's present clip distance, not from a stored setting.
  // Camera and stored distance then get the same value.
  cam->farClipPlane = FarNear(cam->farClipPlane);
  StoreFar(cam->farClipPlane);
}

void ButtonSetting::OnClick_FarAway() {
  PlayButtonSound();
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  cam->farClipPlane = FarAway(cam->farClipPlane);
  StoreFar(cam->farClipPlane);
}

// ---- look speed

float ButtonSetting::LookSpeedStep(float speed, float step) {
  const float v = speed + step;
  // A step that would leave 0.01 to 1 is refused, not clamped: 0.95 plus 0.1 gives -1 and the old
  // speed stays. Real results are never negative, so callers need only test for v < 0. The negated
  // form also refuses NaN, for which both comparisons are false.
  if (!(v >= 0.01f && v <= 1.0f)) return -1;
  // Rounding to hundredths keeps repeated small steps from piling up float error, so a sum such as
  // 0.30000001 goes back to the float nearest 0.3.
  return std::nearbyint(v * 100.0f) / 100.0f;  // halves to even in the default rounding mode
}

// The number from the button is a signed step added to the saved speed, not the new speed itself.
void ButtonSetting::Button_CameraXSpeedSet(float i) {
  SaveGameManager* save = engine::Required(SaveGameManager::Instance, "SaveGameManager");
  SystemManager* sm = Town();
  if (!save || !sm) return;
  const float v = LookSpeedStep(save->CameraSpeedX, i);
  if (v < 0) return;
  // CameraSpeedSet takes both axes at once, so the other one is passed back as saved.
  sm->CameraSpeedSet(v, save->CameraSpeedY);
}

void ButtonSetting::Button_CameraYSpeedSet(float i) {
  SaveGameManager* save = engine::Required(SaveGameManager::Instance, "SaveGameManager");
  SystemManager* sm = Town();
  if (!save || !sm) return;
  const float v = LookSpeedStep(save->CameraSpeedY, i);
  if (v < 0) return;
  sm->CameraSpeedSet(save->CameraSpeedX, v);
}

// Writes no speed itself; it calls the look-stick switch with the state it already has. That state
// comes from the settings toggle if there is one, otherwise from the town's own flag.
void ButtonSetting::Button_CameraSpeedReset() {
  SystemManager* sm = Town();
  if (!sm) return;
  const SystemSettingManager* settings = SystemSettingManager::Instance.get();
  const engine::Toggle* stick = settings ? settings->LookJoyStickToggle.get() : nullptr;
  sm->CF2_LookJoySickONOFF(stick ? stick->isOn() : sm->CF2_LookJoyStickON);
}

// ---- warps

void ButtonSetting::OnClickWarp(const std::string& point) {
  PlayButtonSound();
  SystemManager* sm = Town();
  if (!sm) return;
  // The target is looked up by name on each click, so a new warp needs an object in the scene
  // whose name is "WarpPoint" plus exactly the suffix used in kWarps.
  engine::GameObject* to = engine::GameObject::Find("WarpPoint" + point);
  if (!to) {
    engine::Debug::LogWarning("OnClickWarp" + point + ": the town has no warp point WarpPoint" + point);
    // Leaves before SettingBack, so a failed warp keeps the menu as it was.
    return;
  }
  sm->Warp(to->transform());
  sm->SettingBack();
}

// These wrappers are for direct calls from C++. The method table does not go through them: it
// binds the same names to OnClickWarp itself, so a warp added to kWarps works by name without a
// wrapper.
void ButtonSetting::OnClickWarpSchlGate() { OnClickWarp("SchlGate"); }
void ButtonSetting::OnClickWarpSchlEntrance() { OnClickWarp("SchlEntrance"); }
void ButtonSetting::OnClickWarpSchl2F() { OnClickWarp("Schl2F"); }
void ButtonSetting::OnClickWarpSchl3F() { OnClickWarp("Schl3F"); }
void ButtonSetting::OnClickWarpSchlOkujou() { OnClickWarp("SchlOkujou"); }
void ButtonSetting::OnClickWarpSchlGym() { OnClickWarp("SchlGym"); }
void ButtonSetting::OnClickWarpSchlGround() { OnClickWarp("SchlGround"); }
void ButtonSetting::OnClickWarpSchlPool() { OnClickWarp("SchlPool"); }
void ButtonSetting::OnClickWarpConvenienceStore() { OnClickWarp("ConvenienceStore"); }
void ButtonSetting::OnClickWarpHome() { OnClickWarp("Home"); }
void ButtonSetting::OnClickWarpHomeBoy() { OnClickWarp("HomeBoy"); }
void ButtonSetting::OnClickWarpCafe1() { OnClickWarp("Cafe1"); }
void ButtonSetting::OnClickWarpCakeShop() { OnClickWarp("CakeShop"); }
void ButtonSetting::OnClickWarpTamodaCorporation() { OnClickWarp("TamodaCorporation"); }
void ButtonSetting::OnClickWarpHospital() { OnClickWarp("Hospital"); }
void ButtonSetting::OnClickWarpKoban() { OnClickWarp("Koban"); }
void ButtonSetting::OnClickWarpSushi() { OnClickWarp("Sushi"); }
void ButtonSetting::OnClickWarpPark1() { OnClickWarp("Park1"); }
void ButtonSetting::OnClickWarpYuenchi() { OnClickWarp("Yuenchi"); }
void ButtonSetting::OnClickWarpTekkoujo() { OnClickWarp("Tekkoujo"); }
void ButtonSetting::OnClickWarpCarRepairShop() { OnClickWarp("CarRepairShop"); }
void ButtonSetting::OnClickWarpHarbor() { OnClickWarp("Harbor"); }
void ButtonSetting::OnClickWarpChapel() { OnClickWarp("Chapel"); }
void ButtonSetting::OnClickWarpMomogumi() { OnClickWarp("Momogumi"); }
void ButtonSetting::OnClickWarpYuhodo() { OnClickWarp("Yuhodo"); }
void ButtonSetting::OnClickWarpJinja() { OnClickWarp("Jinja"); }

// ---- debug

int ButtonSetting::NextSunStep(const std::string& text) {
  // A label that is not a number, or a negative one, starts again at step 0.
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  // Steps run from 0 to 8 and wrap: "3" gives 4, "7" gives 8 and "8" gives 0. `end` still at the
  // start means that no number was read. Text after the digits is ignored, so "3x" also gives 4.
  if (end == text.c_str() || n < 0 || n + 1 >= 9) return 0;
  return static_cast<int>(n + 1);
}

void ButtonSetting::ShadowAngle() {
  // The label doubles as the memory of the current step, so without it there is nothing to advance
  // from and the click does nothing.
  engine::Text* t = m_text.get();
  if (!t) return;
  // Always 0 to 8, which is what allows it to index kSunYaw unchecked below; that table needs an
  // entry for each of these nine steps.
  const int k = NextSunStep(t->text);
  if (SystemManager* sm = Town())
    if (engine::Light* sun = sm->m_light.get()) sun->transform()->SetEulerAngles({33.16f, kSunYaw[k], 0});
  // Written even when there is no town or light to turn, so the count goes on with each click.
  t->text = std::to_string(k);
}

}  // namespace game
