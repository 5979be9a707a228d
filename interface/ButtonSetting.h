#pragma once
// Handlers of the menu, title and character-maker buttons.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class ButtonSetting : public engine::Behaviour {
 public:
  static constexpr const char* ButtonSound = "itemmodesem";
  static constexpr const char* ButtonSoundEnter = "se_button_enter";

  void PlayButtonSound();
  void PlayButtonSoundEnter();

  // ---- town menus
  void OnClickNextTime();
  void ButtonCloseRadar();
  void OnClickBack();
  void OnClickGameSetting();
  void OnClickStatus();
  void OnClickTrophy();
  // Takes control of played character `CharaNum` (0 the boy, 1 the girl).
  void OnClickCharaChange(int CharaNum);
  void ButtonSave1Game();
  void ButtonChangeLanguage();
  void SetResolution(int reso);

  // ---- game menu, switches, view and look settings, warps
  // Flips the first label among the children between "ON" and "OFF"; true when
  // it now reads ON (the group is shown).
  bool ButtonTextReplaceONOFF();
  void CloseThisWindow();
  void OnClickSystem();
  void ButtonBackToTitleOnSystenSetting();
  void ButtonTitle();
  void CloseThisWindow_AndShowTPC();
  void ButtonHelp();
  void Help_PrevPage();
  void Help_NextPage();
  void ButtonUnlockGame(int num);
  void OnClick_CharaOFF(int CharaNum);
  void OnClick_CharaBoysOFF(int CharaNum);
  void OnClick_CharaGirlsOFF(int CharaNum);
  void OnClick_CharaTeacherOFF(int CharaNum);
  void OnClick_CharaClerkOFF(int CharaNum);
  void OnClick_CharaPoliceOFF(int CharaNum);
  void CharaEnemyOFF();
  void OnClick_CarOFF(int CharaNum);
  void OnClick_CarRepair(int CarNum);
  void OnClick_StudentsMinus();
  void OnClick_StudentsPlus();
  void OnDropdownChanged_CameraFar(int vl);
  void OnClick_FarNear();
  void OnClick_FarAway();
  void Button_CameraXSpeedSet(float i);
  void Button_CameraYSpeedSet(float i);
  void Button_CameraSpeedReset();
  // The warp buttons, one per warp point of the town ("WarpPoint" + the name).
  static const char* const kWarps[26];
  void OnClickWarp(const std::string& point);
  void OnClickWarpSchlGate();
  void OnClickWarpSchlEntrance();
  void OnClickWarpSchl2F();
  void OnClickWarpSchl3F();
  void OnClickWarpSchlOkujou();
  void OnClickWarpSchlGym();
  void OnClickWarpSchlGround();
  void OnClickWarpSchlPool();
  void OnClickWarpConvenienceStore();
  void OnClickWarpHome();
  void OnClickWarpHomeBoy();
  void OnClickWarpCafe1();
  void OnClickWarpCakeShop();
  void OnClickWarpTamodaCorporation();
  void OnClickWarpHospital();
  void OnClickWarpKoban();
  void OnClickWarpSushi();
  void OnClickWarpPark1();
  void OnClickWarpYuenchi();
  void OnClickWarpTekkoujo();
  void OnClickWarpCarRepairShop();
  void OnClickWarpHarbor();
  void OnClickWarpChapel();
  void OnClickWarpMomogumi();
  void OnClickWarpYuhodo();
  void OnClickWarpJinja();
  // Debug: steps the sun through nine yaw angles, the step shown in m_text.
  void ShadowAngle();
  engine::Handle<engine::Text> m_text;

  // The view distance steps and the look-speed rule, without a scene.
  static constexpr float kFarDropdown[5] = {50, 70, 100, 140, 210};
  static float FarNear(float far);
  static float FarAway(float far);
  // The new speed, or a negative value when the step leaves 0.01..1.
  static float LookSpeedStep(float speed, float step);
  static constexpr float kSunYaw[9] = {-19.2f, 20, 60, 100, 140, 180, 240, 280, 320};
  // The next sun step after the one shown in `text`.
  static int NextSunStep(const std::string& text);
  static void RegisterMenuMethods(engine::MethodTable& m);

  // ---- title
  void ButtonStart();
  void ButtonLoad1GameOnTitle();
  // Avatar: an interstitial, then the character maker.
  void ButtonAvator();
  void ButtonShowSystemSettingOnTitle(bool bl);
  void Button_PlayAdsWindowOnStart();
  // Web pages: any address; the game's store page; the bug-report form whose
  // base address `url` gets the game's identifier, version and language.
  void ButtonOpenURL(const std::string& url);
  void ButtonReview();
  void ButtonOpenURLBugReport(const std::string& url);

  // ---- character maker
  void ButtonStartFromCharaMake();
  void ButtonTitleOnCharaMake();
  void ButtonChangeCloth();
  void ButtonChangeHair();
  void ButtonChangeGlasses();
  void ButtonChangeAcce();
  void ButtonChangeEye();
  void ButtonChangeCloth(int i);
  void ButtonChangeHair(int i);
  void ButtonChangeGlasses(int i);
  void ButtonChangeHairAcce(int i);
  void ButtonChangeFace();
  void ButtonShowUnlockCloth(int i);
  void ButtonShowUnlockHair(int i);
  void ButtonShowUnlockGlasses(int i);
  void ButtonShowUnlockAcce(int i);
  void ButtonChangeColor(int i);
  void ButtonChangeEyeMate(int i);
  void ButtonChangeEditingMaterial(int i);
  void ButtonChangeUVOffset();
  void ButtonChangeGender();
  // The unlock panel's play button: a rewarded video, then the unlock.
  void ButtonUnlock();

  // ---- rewarded videos: character unlock, revival, start-of-game videos
  void ButtonShowUnlockCharaChange(int cnum);
  void ButtonPlayMovieAndUnLock();
  void ButtonPlayMovieAndRespawn();
  void ButtonBackToTitleOnCanvasPlayAds();
  void Button_ShowCanvasVideoAd(int i);
  void ButtonNewGamePlayAds();
  void ButtonLoadGameTitlePlayAds();
  void ButtonLoadGameAvatorPlayAds();
  void CanvasJoystickSlide();
  void CanvasJoystickJoy();
  static void RegisterAdMethods(engine::MethodTable& m);

  // The label shown on the language button.
  static std::string LanguageLabel(const std::string& language) { return "Language:" + language; }
  static std::string NextLanguage(const std::string& language) {
    return language == "English" ? "Japanese" : "English";
  }

  static void RegisterMethods(engine::MethodTable& m);

 private:
  void DebugButton(const std::string& what, int i);
};

}  // namespace game
