/*
 * Turns button presses into calls on the game's managers, often with a sound first. Handlers are
 * found by name through the table that RegisterMethods fills, together with the video and menu
 * handlers registered by their own functions. Town handlers switch screens and store the volumes,
 * title handlers set what LoadGameManager should do before a scene load, and the handlers that
 * leave the character maker save before loading. Managers are looked up at the time of the press,
 * since which of them exist depends on the scene; a missing one costs its own step, and in most
 * handlers the later steps still run.
 */
#include "interface/ButtonSetting.h"
#include "engine/core/Hook.h"

#include "characters/CharaMakeManager.h"
#include "core/CanvasTrophyManager.h"
#include "core/LoadGameManager.h"
#include "core/Localize.h"
#include "core/ResolutionManager.h"
#include "core/SaveGameManager.h"
#include "core/SoundManager.h"
#include "core/StatusManager.h"
#include "core/SystemManager.h"
#include "core/TitleManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "interface/AdmobManager.h"
#include "interface/AdsManager.h"
#include "interface/CanvasAdsUnlockManager.h"
#include "interface/CanvasSystemMassageManager.h"
#include "interface/CanvasUIRedrawManager.h"
#include "interface/MapCamera.h"
#include "interface/TavrinSdk.h"
#include "packages/fade/FadeLoader.h"

namespace game {

// The strings are the names by which handlers are called, so renaming a method must leave its
// string matching whatever calls it.
void ButtonSetting::RegisterMethods(engine::MethodTable& m) {
  m.Add("PlayButtonSound", &ButtonSetting::PlayButtonSound);
  m.Add("PlayButtonSoundEnter", &ButtonSetting::PlayButtonSoundEnter);
  m.Add("OnClickNextTime", &ButtonSetting::OnClickNextTime);
  m.Add("ButtonCloseRadar", &ButtonSetting::ButtonCloseRadar);
  m.Add("OnClickBack", &ButtonSetting::OnClickBack);
  m.Add("OnClickGameSetting", &ButtonSetting::OnClickGameSetting);
  m.Add("OnClickStatus", &ButtonSetting::OnClickStatus);
  m.Add("OnClickTrophy", &ButtonSetting::OnClickTrophy);
  m.Add("OnClickCharaChange", &ButtonSetting::OnClickCharaChange);
  m.Add("ButtonSave1Game", &ButtonSetting::ButtonSave1Game);
  m.Add("ButtonChangeLanguage", &ButtonSetting::ButtonChangeLanguage);
  m.Add("SetResolution", &ButtonSetting::SetResolution);
  m.Add("ButtonStart", &ButtonSetting::ButtonStart);
  m.Add("ButtonLoad1GameOnTitle", &ButtonSetting::ButtonLoad1GameOnTitle);
  m.Add("ButtonAvator", &ButtonSetting::ButtonAvator);
  m.Add("ButtonShowSystemSettingOnTitle", &ButtonSetting::ButtonShowSystemSettingOnTitle);
  m.Add("Button_PlayAdsWindowOnStart", &ButtonSetting::Button_PlayAdsWindowOnStart);
  m.Add("ButtonOpenURL", &ButtonSetting::ButtonOpenURL);
  m.Add("ButtonReview", &ButtonSetting::ButtonReview);
  m.Add("ButtonOpenURLBugReport", &ButtonSetting::ButtonOpenURLBugReport);
  m.Add("ButtonStartFromCharaMake", &ButtonSetting::ButtonStartFromCharaMake);
  m.Add("ButtonTitleOnCharaMake", &ButtonSetting::ButtonTitleOnCharaMake);
  m.Add("ButtonChangeFace", &ButtonSetting::ButtonChangeFace);
  m.Add("ButtonChangeUVOffset", &ButtonSetting::ButtonChangeUVOffset);
  m.Add("ButtonChangeGender", &ButtonSetting::ButtonChangeGender);
  m.Add("ButtonUnlock", &ButtonSetting::ButtonUnlock);
  m.Add("ButtonShowUnlockCloth", &ButtonSetting::ButtonShowUnlockCloth);
  m.Add("ButtonShowUnlockHair", &ButtonSetting::ButtonShowUnlockHair);
  m.Add("ButtonShowUnlockGlasses", &ButtonSetting::ButtonShowUnlockGlasses);
  m.Add("ButtonShowUnlockAcce", &ButtonSetting::ButtonShowUnlockAcce);
  m.Add("ButtonChangeColor", &ButtonSetting::ButtonChangeColor);
  m.Add("ButtonChangeEyeMate", &ButtonSetting::ButtonChangeEyeMate);
  m.Add("ButtonChangeEditingMaterial", &ButtonSetting::ButtonChangeEditingMaterial);
  m.Add("ButtonChangeHairAcce", &ButtonSetting::ButtonChangeHairAcce);
  // The tab and wear handlers share names; the tab forms take no argument.
  m.AddFn("ButtonChangeCloth", [](engine::Component* c, const engine::MessageArg& a) {
    auto* b = static_cast<ButtonSetting*>(c);
    if (std::holds_alternative<std::monostate>(a))
      b->ButtonChangeCloth();
    else
      b->ButtonChangeCloth(engine::detail::ArgAs<int>(a));
  });
  m.AddFn("ButtonChangeHair", [](engine::Component* c, const engine::MessageArg& a) {
    auto* b = static_cast<ButtonSetting*>(c);
    if (std::holds_alternative<std::monostate>(a))
      b->ButtonChangeHair();
    else
      b->ButtonChangeHair(engine::detail::ArgAs<int>(a));
  });
  m.AddFn("ButtonChangeGlasses", [](engine::Component* c, const engine::MessageArg& a) {
    auto* b = static_cast<ButtonSetting*>(c);
    if (std::holds_alternative<std::monostate>(a))
      b->ButtonChangeGlasses();
    else
      b->ButtonChangeGlasses(engine::detail::ArgAs<int>(a));
  });
  m.Add("ButtonChangeAcce", &ButtonSetting::ButtonChangeAcce);
  m.Add("ButtonChangeEye", &ButtonSetting::ButtonChangeEye);
  // These two add their handlers to the same table, so one RegisterMethods call brings them in as
  // well.
  RegisterAdMethods(m);
  RegisterMenuMethods(m);
}

void ButtonSetting::PlayButtonSound() {
  // Without a SoundManager the press stays silent and the calling handler carries on.
  if (auto* soundManager = engine::Required(SoundManager::Instance, "SoundManager")) soundManager->PlaySe(ButtonSound);
}

void ButtonSetting::PlayButtonSoundEnter() {
  if (auto* soundManager = engine::Required(SoundManager::Instance, "SoundManager")) soundManager->PlaySe(ButtonSoundEnter);
}

void ButtonSetting::DebugButton(const std::string& what, int i) {
  engine::Debug::Log(what + " Button i=" + std::to_string(i));
}

// ---- town menus

void ButtonSetting::OnClickNextTime() {
  PlayButtonSound();
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // Nothing below makes sense without the manager, so the handler stops here; the sound has
  // already played.
  if (!sm) return;
  sm->NextTime();
  // The frame counter restarts after the time step, and only then is the AI time update flagged.
  SystemManager::FrameCnt = 0;
  sm->AItime_UpdateFlagON();
}

void ButtonSetting::ButtonCloseRadar() {
  if (auto* mapCamera = engine::Required(MapCamera::Instance, "MapCamera")) mapCamera->Show(false);
  // Fog is only ever switched on here, when FogBU is set; otherwise the current setting stays.
  if (SystemManager::Instance && SystemManager::Instance->FogBU) engine::RenderSettings::fog = true;
}

namespace {
// Called by the back, settings, status and trophy handlers once they have switched screens, so
// volume changes are stored whichever of these ways the player takes.
void SaveVolumes() {
  if (auto* soundManager = engine::Required(SoundManager::Instance, "SoundManager")) soundManager->SaveVolumeAll();
}
// Used by the handlers that open another screen; OnClickBack does not call it.
void HideSystemMessage() {
  if (CanvasSystemMassageManager* m = engine::Required(CanvasSystemMassageManager::Instance, "CanvasSystemMassageManager")) m->Hide();
}
}  // namespace

void ButtonSetting::OnClickBack() {
  PlayButtonSound();
  if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager")) systemManager->SettingBack();
  SaveVolumes();
}

void ButtonSetting::OnClickGameSetting() {
  PlayButtonSound();
  if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager")) systemManager->ShowGameSetting();
  SaveVolumes();
  HideSystemMessage();
}

void ButtonSetting::OnClickStatus() {
  PlayButtonSound();
  // The banner and the settings screen are put away before the status screen opens.
  if (auto* admobManager = engine::Required(AdmobManager::Instance, "AdmobManager")) admobManager->AdmobBannerHide();
  if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager")) systemManager->HideGameSetting();
  // The status screen needs both managers: the StatusManager shows it, and the SystemManager
  // supplies the character in control.
  if (StatusManager* status = engine::Required(StatusManager::Instance, "StatusManager"))
    if (SystemManager* sm = SystemManager::Instance.get()) status->ShowStatus(sm->m_Character.get());
  SaveVolumes();
  HideSystemMessage();
}

void ButtonSetting::OnClickCharaChange(int CharaNum) {
  PlayButtonSoundEnter();
  if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager")) systemManager->ChangeSelectCharacter(CharaNum);
}

void ButtonSetting::OnClickTrophy() {
  PlayButtonSound();
  // Same order as in OnClickStatus: banner off, settings closed, then the new screen, and last the
  // volumes and the message.
  if (auto* admobManager = engine::Required(AdmobManager::Instance, "AdmobManager")) admobManager->AdmobBannerHide();
  if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager")) systemManager->HideGameSetting();
  if (auto* canvasTrophyManager = engine::Required(CanvasTrophyManager::Instance, "CanvasTrophyManager")) canvasTrophyManager->Show();
  SaveVolumes();
  HideSystemMessage();
}

void ButtonSetting::ButtonSave1Game() {
  PlayButtonSoundEnter();
  if (auto* saveGameManager = engine::Required(SaveGameManager::Instance, "SaveGameManager")) saveGameManager->Save(false);
}

void ButtonSetting::ButtonChangeLanguage() {
  PlayButtonSound();
  Localize* loc = Localize::Instance.get();
  if (!loc) {
    engine::Debug::LogWarning("ButtonChangeLanguage: no Localize");
    return;
  }
  // Must come before the screen is switched off and on below, as the widgets take up the language
  // at that moment. "English" becomes "Japanese"; any other value, an empty one included, becomes
  // "English".
  loc->CurrentLanguage = NextLanguage(loc->CurrentLanguage);
  if (auto* label = GetComponentInChildren<engine::Text>(true)) label->text = LanguageLabel(loc->CurrentLanguage);
  // Switching the screen off and on makes each of its language widgets apply the new language.
  engine::GameObject* screen = nullptr;
  // With a SystemManager the screen is the canvas this button sits under; on the title it is the
  // title's own system canvas. If neither is found, only the label and the redraw manager below
  // are served.
  if (SystemManager::Instance) {
    if (auto* canvas = GetComponentInParent<engine::Canvas>(true)) screen = canvas->gameObject();
  } else if (TitleManager* title = TitleManager::Instance.get()) {
    screen = title->CanvasSystem.get();
  }
  if (screen) {
    // Both calls run within one press, so the screen ends up open again.
    screen->SetActive(false);
    screen->SetActive(true);
  }
  if (CanvasUIRedrawManager* redraw = CanvasUIRedrawManager::Instance.get()) redraw->RedrawUILocalize();
}

void ButtonSetting::SetResolution(int reso) {
  // The else belongs to the lookup: it logs the requested value when no ResolutionManager is there
  // to take it.
  if (auto* resolutionManager = engine::Required(ResolutionManager::Instance, "ResolutionManager")) resolutionManager->SetResolution(static_cast<float>(reso));
  else engine::Debug::LogWarning("SetResolution " + std::to_string(reso) + ": no resolution row on this screen");
}

// ---- title

void ButtonSetting::ButtonStart() {
  // Clears the true that a load or a start from the character maker may have left, so that a new
  // game is not taken for a load.
  if (LoadGameManager* lgm = LoadGameManager::Instance.get()) lgm->LoadFlag = false;
  PlayButtonSoundEnter();
  packages::fade::FadeLoader::Load("LoadGameLaunch", 0.5f);
}

void ButtonSetting::ButtonLoad1GameOnTitle() {
  PlayButtonSoundEnter();
  // Slot and flag must be set before the scene load. ButtonStart loads the same scene, so these
  // values are what sets the two apart.
  if (LoadGameManager* lgm = LoadGameManager::Instance.get()) {
    lgm->LoadSlot = 0;
    lgm->LoadFlag = true;
  }
  packages::fade::FadeLoader::Load("LoadGameLaunch", 1.0f);
}

void ButtonSetting::ButtonAvator() {
  PlayButtonSoundEnter();
  // The interstitial is requested first, but nothing waits for it: the character maker loads
  // either way.
  if (auto* tavrinSdk = engine::Required(TavrinSdk::Instance, "TavrinSdk")) tavrinSdk->ShowInterstitial();
  packages::fade::FadeLoader::Load("CharaMake", 0.5f);
}

void ButtonSetting::ButtonShowSystemSettingOnTitle(bool bl) {
  // Only opening the settings asks for an interstitial; closing them (bl false) does not, and
  // without a TavrinSdk the screen still opens.
  if (bl && TavrinSdk::Instance) TavrinSdk::Instance->ShowInterstitial();
  if (auto* titleManager = engine::Required(TitleManager::Instance, "TitleManager")) titleManager->ShowSystemSetting(bl);
}

// Button_PlayAdsWindowOnStart and the other video handlers are in ButtonSettingAds.cpp.

// ---- character maker: each handler sounds; CharaMakeManager does the change.

void ButtonSetting::ButtonStartFromCharaMake() {
  // The flag is true here because the game is to start from what is saved below; LoadSlot keeps
  // its value, unlike in ButtonLoad1GameOnTitle.
  if (LoadGameManager* lgm = LoadGameManager::Instance.get()) lgm->LoadFlag = true;
  PlayButtonSoundEnter();
  if (CharaMakeManager* maker = engine::Required(CharaMakeManager::Instance, "CharaMakeManager")) {
    // Both saves come before MakeTPC_Ready and the scene load, so the next scene finds the
    // finished characters.
    maker->Save(0);
    maker->Save(1);
    maker->MakeTPC_Ready();
  }
  packages::fade::FadeLoader::Load("Launch", 0.5f);
}

void ButtonSetting::ButtonTitleOnCharaMake() {
  PlayButtonSoundEnter();
  CharaMakeManager* maker = engine::Required(CharaMakeManager::Instance, "CharaMakeManager");
  // The pointer is fetched once and used twice: the saves must be done before the maker is
  // destroyed at the end. Without a maker the title still loads.
  if (maker) {
    maker->Save(0);
    maker->Save(1);
  }
  packages::fade::FadeLoader::Load("Title", 1.0f);
  // The maker keeps itself across loads: left alive, a town started from the
  // title would build bodies from it without faces handed over.
  if (maker) engine::Destroy(maker->gameObject());
}

// The maker screen's item, palette and tab handlers are in ButtonSettingMaker.cpp.

}  // namespace game
