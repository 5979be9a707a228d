// The rewarded-video handlers: the character unlock of the town menu, the
// revival panel and the start-of-game videos of the title and the maker.
#include "core/SaveGameManager.h"
#include "core/SettingManager.h"
#include "core/SystemManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/storage/SaveStore.h"
#include "interface/AdsManager.h"
#include "interface/ButtonSetting.h"
#include "interface/CanvasAdsUnlockManager.h"
#include "interface/CanvasGameSettingManager.h"
#include "interface/CanvasJoystickManager.h"
#include "interface/CanvasPlayVideoAd.h"
#include "interface/TavrinSdk.h"

namespace game {

namespace {

// The nearest object above (or at) `from` that carries a T.
template <class T>
T* PanelAbove(engine::GameObject* from) {
  // The walk starts at the object's own transform, so a T on `from` itself wins over one higher
  // up. A null `from` gives a null start, the loop never runs and the result is nullptr; callers
  // then fall back to the panel's Instance.
  for (engine::Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

// Passes tscale on unchanged. With no AdsManager the call is dropped and the caller carries on, so
// a reward handler still does the rest of its work.
void PlayMovieReward(float tscale) {
  if (AdsManager* ads = engine::Required(AdsManager::Instance, "AdsManager")) ads->PlayMovieReward(tscale);
}

// No saved slot at all: every slot flag is false.
bool NoSavedGame(const SettingManager& s) {
  // One true flag is enough to answer false, so the loop stops at the first saved slot.
  for (bool saved : s.Saved)
    if (saved) return false;
  return true;
}

}  // namespace

// The strings are the keys the handlers are looked up by and are separate from the C++ names.
// Renaming a method here does not rename its key, and anything that calls by the old key depends
// on it staying the same.
void ButtonSetting::RegisterAdMethods(engine::MethodTable& m) {
  m.Add("ButtonShowUnlockCharaChange", &ButtonSetting::ButtonShowUnlockCharaChange);
  m.Add("ButtonPlayMovieAndUnLock", &ButtonSetting::ButtonPlayMovieAndUnLock);
  m.Add("ButtonPlayMovieAndRespawn", &ButtonSetting::ButtonPlayMovieAndRespawn);
  m.Add("ButtonBackToTitleOnCanvasPlayAds", &ButtonSetting::ButtonBackToTitleOnCanvasPlayAds);
  m.Add("Button_ShowCanvasVideoAd", &ButtonSetting::Button_ShowCanvasVideoAd);
  m.Add("Button_PlayAdsWindowOnStart", &ButtonSetting::Button_PlayAdsWindowOnStart);
  m.Add("ButtonNewGamePlayAds", &ButtonSetting::ButtonNewGamePlayAds);
  m.Add("ButtonLoadGameTitlePlayAds", &ButtonSetting::ButtonLoadGameTitlePlayAds);
  m.Add("ButtonLoadGameAvatorPlayAds", &ButtonSetting::ButtonLoadGameAvatorPlayAds);
  m.Add("CanvasJoystickSlide", &ButtonSetting::CanvasJoystickSlide);
  m.Add("CanvasJoystickJoy", &ButtonSetting::CanvasJoystickJoy);
}

// Either switches to the character at once or opens the unlock panel for it. The panel then
// carries the choice: ButtonPlayMovieAndUnLock reads the kind and number back from it once the
// video has been reported.
void ButtonSetting::ButtonShowUnlockCharaChange(int cnum) {
  SaveGameManager* save = engine::Required(SaveGameManager::Instance, "SaveGameManager");
  if (!save) return;
  // Both ends are checked before the cast to size_t below, which would turn -1 into a huge index.
  if (cnum < 0 || cnum >= SaveGameManager::kPlayableCharas) {
    engine::Debug::LogWarning("ButtonShowUnlockCharaChange: no character " + std::to_string(cnum));
    return;
  }
  // An unlocked character leaves here, before the click sound and the panel.
  if (save->Unlock_Chara[static_cast<size_t>(cnum)]) return OnClickCharaChange(cnum);
  PlayButtonSound();
  CanvasAdsUnlockManager* panel = engine::Required(CanvasAdsUnlockManager::TownInstance, "CanvasAdsUnlockManager");
  if (!panel) return;
  panel->gameObject()->SetActive(true);
  panel->SetUnlockItem(static_cast<int>(CanvasAdsUnlockManager::Type::CharaChange), cnum);
}

void ButtonSetting::ButtonPlayMovieAndUnLock() {
  engine::Handle<ButtonSetting> self(this);
  // The panel holding this button says which character the video unlocks.
  CanvasAdsUnlockManager* asking = PanelAbove<CanvasAdsUnlockManager>(gameObject());
  // The callback runs later, when the button or the panel may no longer exist. It therefore
  // captures handles and resolves them again instead of keeping raw pointers.
  engine::Handle<CanvasAdsUnlockManager> panel(asking ? asking : CanvasAdsUnlockManager::Instance.get());
  TavrinSdk::PlayVideo(
      [self, panel] {
        ButtonSetting* b = self.get();
        CanvasAdsUnlockManager* p = panel.get();
        SaveGameManager* save = engine::Required(SaveGameManager::Instance, "SaveGameManager");
        // All three are needed to grant anything: the button for the sound, the panel for the
        // choice and the save for the flag. If one is missing, nothing is changed.
        if (!b || !p || !save) return;
        b->PlayButtonSoundEnter();
        const int n = p->UnlockNum;
        p->gameObject()->SetActive(false);
        // The panel type can also hold maker items such as cloth or hair, whose numbers mean
        // nothing as a character index. The kind is checked together with the range before
        // Unlock_Chara is touched.
        if (p->Unlocktype != CanvasAdsUnlockManager::Type::CharaChange || n < 0 ||
            n >= SaveGameManager::kPlayableCharas) {
          engine::Debug::LogWarning("ButtonPlayMovieAndUnLock: the panel holds no character to unlock");
          return;
        }
        bool& unlocked = save->Unlock_Chara[static_cast<size_t>(n)];
        // Tested before the flag is set, so a second report for the same character skips the
        // reward call but still saves and redraws.
        if (!unlocked) PlayMovieReward(-1);
        unlocked = true;
        // Must follow the assignment above, since `unlocked` refers straight into the array being
        // saved.
        save->SaveUnlockChara();
        if (CanvasGameSettingManager* menu = engine::Required(CanvasGameSettingManager::Instance, "CanvasGameSettingManager"))
          menu->UnlockRedraw();
        if (TavrinSdk* sdk = engine::Required(TavrinSdk::Instance, "TavrinSdk")) {
          sdk->CloseBigNative();
          sdk->LoadBigNativeNormal();
          sdk->ShowBannerBottom();
        }
      },
      panel ? panel->gameObject() : nullptr);
}

// The callback uses only the panel handle and the global managers, never this button, so the
// revival does not depend on the button still being there. A missing panel does not stop it
// either.
void ButtonSetting::ButtonPlayMovieAndRespawn() {
  engine::Handle<CanvasPlayVideoAd> panel(PanelAbove<CanvasPlayVideoAd>(gameObject()));
  if (!panel) panel = CanvasPlayVideoAd::Instance;
  TavrinSdk::PlayVideo(
      [panel] {
        if (CanvasPlayVideoAd* p = panel.get()) p->gameObject()->SetActive(false);
        PlayMovieReward(1);
        SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
        // Without the town there is nobody to revive; the panel is already closed and the reward
        // call already made by then.
        if (!sm) return;
        sm->RespawnPlayer();
        sm->SousaCanvasActive(true);
        sm->CarRepair();
      },
      panel ? panel->gameObject() : nullptr);
}

void ButtonSetting::ButtonBackToTitleOnCanvasPlayAds() {
  CanvasPlayVideoAd* panel = PanelAbove<CanvasPlayVideoAd>(gameObject());
  if (!panel) panel = CanvasPlayVideoAd::Instance.get();
  if (panel) panel->gameObject()->SetActive(false);
  PlayButtonSoundEnter();
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->Title();
}

void ButtonSetting::Button_ShowCanvasVideoAd(int i) {
  SettingManager* settings = engine::Required(SettingManager::Instance, "SettingManager");
  // The joystick chooser comes up only for a first new game: i is 0, no slot is saved and Started
  // is still false. A load (1 or 2) never brings it up.
  if (i == 0 && settings && NoSavedGame(*settings) && !settings->Started)
    if (CanvasJoystickManager* chooser = engine::Required(CanvasJoystickManager::Instance, "CanvasJoystickManager"))
      chooser->gameObject()->SetActive(true);
  CanvasPlayVideoAd* panel = engine::Required(CanvasPlayVideoAd::Instance, "CanvasPlayVideoAd");
  if (!panel) return;
  // The number is kept on the panel because the panel's own button takes no argument;
  // Button_PlayAdsWindowOnStart reads it back with GetInt.
  panel->SetInt(i);
  panel->gameObject()->SetActive(true);
}

void ButtonSetting::Button_PlayAdsWindowOnStart() {
  CanvasPlayVideoAd* panel = engine::Required(CanvasPlayVideoAd::Instance, "CanvasPlayVideoAd");
  if (!panel) return;
  // Picks the start that Button_ShowCanvasVideoAd was asked for: 2 goes to the maker's start, 1 to
  // the title's load and 0 on to a new game below. Other numbers do nothing.
  switch (panel->GetInt()) {
    case 2: return ButtonLoadGameAvatorPlayAds();
    case 1: return ButtonLoadGameTitlePlayAds();
    case 0: break;
    default: return;
  }
  // The same first-game test as in Button_ShowCanvasVideoAd. Setting Started here ends it for
  // both, and saving it lets the mark outlast this session.
  if (SettingManager* s = engine::Required(SettingManager::Instance, "SettingManager"); s && NoSavedGame(*s) && !s->Started) {
    s->Started = true;
    engine::SaveStore::Default().Save("Started", true);
    s->JoystickSetFlag = true;
  }
  ButtonNewGamePlayAds();
}

void ButtonSetting::ButtonNewGamePlayAds() {
  PlayMovieReward(1);
  ButtonStart();
}

void ButtonSetting::ButtonLoadGameTitlePlayAds() {
  PlayMovieReward(1);
  ButtonLoad1GameOnTitle();
}

void ButtonSetting::ButtonLoadGameAvatorPlayAds() {
  PlayMovieReward(-1);
  ButtonStartFromCharaMake();
}

namespace {
// Having no chooser is fine here: the choice has already been stored and there is just nothing to
// hide.
void CloseChooser() {
  if (CanvasJoystickManager* chooser = CanvasJoystickManager::Instance.get()) chooser->gameObject()->SetActive(false);
}
}  // namespace

// The two chooser answers differ only in the JoystickON value they store. The chooser closes even
// if the settings are missing, so the player is not left in front of it.
void ButtonSetting::CanvasJoystickSlide() {
  if (SettingManager* s = engine::Required(SettingManager::Instance, "SettingManager")) s->JoystickON = false;
  CloseChooser();
}

void ButtonSetting::CanvasJoystickJoy() {
  if (SettingManager* s = engine::Required(SettingManager::Instance, "SettingManager")) s->JoystickON = true;
  CloseChooser();
}

}  // namespace game
