#pragma once
// Handlers of the menu, title and character-maker buttons.
#include <string>

#include "engine/core/Component.h"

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
