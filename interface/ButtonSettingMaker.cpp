// The maker screen's handlers: tabs, item buttons with their locks, the
// palette, the eye colours, the texture variants, the character switch and the
// unlock panel's video. Each sounds first; the maker does the change.
#include "characters/CharaMakeCanvasManager.h"
#include "characters/CharaMakeManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "interface/AdsManager.h"
#include "interface/ButtonSetting.h"
#include "interface/CanvasAdsUnlockManager.h"
#include "interface/TavrinSdk.h"

namespace game {

namespace {

// May be null, so each caller tests the result before using it.
CharaMakeManager* Maker() { return CharaMakeManager::Instance.get(); }
CharaMakeCanvasManager* Screen() { return engine::Required(CharaMakeCanvasManager::Instance, "CharaMakeCanvasManager"); }

// Opens the unlock panel for an item of that kind.
void ShowUnlockPanel(CanvasAdsUnlockManager::Type kind, int i) {
  // The panel comes from the maker's own field, not from CanvasAdsUnlockManager::Instance.
  // ButtonUnlock reads the same field, so the kind and number stored here are the ones it unlocks.
  CharaMakeManager* m = Maker();
  engine::GameObject* panel = m ? m->CanvasPlayMovieUnlock.get() : nullptr;
  if (!panel) {
    // With no panel the player gets no way to unlock the item, so the log is the only trace of the
    // click.
    engine::Debug::LogWarning("the maker has no unlock panel; item " + std::to_string(i) + " stays locked");
    return;
  }
  panel->SetActive(true);
  if (auto* unlock = panel->GetComponent<CanvasAdsUnlockManager>()) unlock->SetUnlockItem(static_cast<int>(kind), i);
}

}  // namespace

// The overloads without a number switch the tab on the maker's screen; those with a number put
// that item on the character through the maker.
void ButtonSetting::ButtonChangeCloth() {
  PlayButtonSound();
  if (CharaMakeCanvasManager* s = Screen()) s->ShowCloth();
}
void ButtonSetting::ButtonChangeHair() {
  PlayButtonSound();
  if (CharaMakeCanvasManager* s = Screen()) s->ShowHair();
}
void ButtonSetting::ButtonChangeGlasses() {
  PlayButtonSound();
  if (CharaMakeCanvasManager* s = Screen()) s->ShowGlasses();
}
void ButtonSetting::ButtonChangeAcce() {
  PlayButtonSound();
  if (CharaMakeCanvasManager* s = Screen()) s->ShowAcce();
}
void ButtonSetting::ButtonChangeEye() {
  PlayButtonSound();
  if (CharaMakeCanvasManager* s = Screen()) s->ShowEye();
}

// Does not look at the lock. ButtonShowUnlockCloth calls it only for an unlocked item, and
// ButtonUnlock only after UnlockCloth. A new caller has to check the lock itself. The hair,
// glasses and accessory versions below follow the same rule.
void ButtonSetting::ButtonChangeCloth(int i) {
  PlayButtonSound();
  DebugButton("ChangeCloth", i);
  if (CharaMakeManager* m = Maker()) m->ChangeClothing(i, false);
}
void ButtonSetting::ButtonChangeHair(int i) {
  PlayButtonSound();
  DebugButton("ChangeHair", i);
  if (CharaMakeManager* m = Maker()) m->ChangeHair(i, true);
}
void ButtonSetting::ButtonChangeGlasses(int i) {
  PlayButtonSound();
  DebugButton("ChangeGlasses", i);
  if (CharaMakeManager* m = Maker()) m->ChangeGlasses(i);
}
void ButtonSetting::ButtonChangeHairAcce(int i) {
  PlayButtonSound();
  DebugButton("ChangeHairAcce", i);
  if (CharaMakeManager* m = Maker()) m->ChangeHairAcce(i);
}
// Takes no item number from the button; the maker is handed a fixed -1.
void ButtonSetting::ButtonChangeFace() {
  PlayButtonSound();
  if (CharaMakeManager* m = Maker()) m->ChangeFace(-1);
}

// The item buttons: a locked item opens the unlock panel instead of being worn.
void ButtonSetting::ButtonShowUnlockCloth(int i) {
  // The sound is not played up front, because ButtonChangeCloth plays it for an unlocked item.
  // Only the locked path sounds here, which keeps it to one click sound on either path.
  CharaMakeManager* m = Maker();
  if (!m) return;
  const bool locked = m->GetisLockCloth(i);
  engine::Debug::Log("CharaMakeManager.Instance.GetisLockCloth(" + std::to_string(i) + ")" + (locked ? "True" : "False"));
  if (!locked) return ButtonChangeCloth(i);
  PlayButtonSound();
  ShowUnlockPanel(CanvasAdsUnlockManager::Type::Cloth, i);
}
void ButtonSetting::ButtonShowUnlockHair(int i) {
  CharaMakeManager* m = Maker();
  // When the maker refuses a hair change the click ends here, with no sound, no log line and no
  // unlock panel. The lock is not even asked for, so a locked item offers no video in that state.
  if (!m || !m->CanChangeHairCloth()) return;
  const bool locked = m->GetisLockHair(i);
  engine::Debug::Log("CharaMakeManager.Instance.GetisLockHair(" + std::to_string(i) + ")" + (locked ? "True" : "False"));
  if (!locked) return ButtonChangeHair(i);
  PlayButtonSound();
  ShowUnlockPanel(CanvasAdsUnlockManager::Type::Hair, i);
}
void ButtonSetting::ButtonShowUnlockGlasses(int i) {
  CharaMakeManager* m = Maker();
  // As with hair, a refusal by the maker comes before the lock test and ends the click silently.
  if (!m || !m->CanChangeGlassesCloth()) return;
  const bool locked = m->GetisLockGlasses(i);
  engine::Debug::Log("CharaMakeManager.Instance.GetisLockGlasses(" + std::to_string(i) + ")" + (locked ? "True" : "False"));
  if (!locked) return ButtonChangeGlasses(i);
  PlayButtonSound();
  ShowUnlockPanel(CanvasAdsUnlockManager::Type::Glasses, i);
}
void ButtonSetting::ButtonShowUnlockAcce(int i) {
  CharaMakeManager* m = Maker();
  // Same order again: first whether accessories can be changed at all, then whether this one is
  // locked.
  if (!m || !m->CanChangeAcceCloth()) return;
  const bool locked = m->GetisLockAcce(i);
  engine::Debug::Log("CharaMakeManager.Instance.GetisLockAcce(" + std::to_string(i) + ")" + (locked ? "True" : "False"));
  if (!locked) return ButtonChangeHairAcce(i);
  PlayButtonSound();
  ShowUnlockPanel(CanvasAdsUnlockManager::Type::Acce, i);
}

void ButtonSetting::ButtonChangeColor(int i) {
  PlayButtonSound();
  DebugButton("ChangeColor", i);
  // The button names only a colour; Type::None stands where a particular kind of item could be
  // given.
  if (CharaMakeManager* m = Maker()) m->ChangeColor(i, CharaMakeManager::Type::None);
}
void ButtonSetting::ButtonChangeEyeMate(int i) {
  PlayButtonSound();
  DebugButton("ChangeEyeMate", i);
  if (CharaMakeManager* m = Maker()) m->ChangeEyeMate(i, true);
}
void ButtonSetting::ButtonChangeEditingMaterial(int i) {
  PlayButtonSound();
  DebugButton("ChangeEditingMaterial", i);
  if (CharaMakeManager* m = Maker()) m->ChangeEditingMaterial(i);
}
void ButtonSetting::ButtonChangeUVOffset() {
  PlayButtonSound();
  if (CharaMakeManager* m = Maker()) m->ChangeMaterialUVOffset();
}
void ButtonSetting::ButtonChangeGender() {
  PlayButtonSound();
  if (CharaMakeManager* m = Maker()) m->ChangeGender();
}

// Plays a video for the item shown on the unlock panel, then unlocks it and puts it on. The item
// is not captured at the click: kind and number are read from the panel when the report arrives,
// so what the panel holds at that moment decides.
void ButtonSetting::ButtonUnlock() {
  engine::Handle<ButtonSetting> self(this);
  CharaMakeManager* maker = Maker();
  // Used only for the PlayVideo call in this method. The callback looks the panel up again, since
  // this raw pointer may be stale by then.
  engine::GameObject* asking = maker ? maker->CanvasPlayMovieUnlock.get() : nullptr;
  // Asked for from the maker's unlock panel: a report after it closed, or after
  // the maker has gone, grants nothing.
  TavrinSdk::PlayVideo(
      [self]() {
        ButtonSetting* b = self.get();
        CharaMakeManager* m = Maker();
        engine::GameObject* panelObject = m ? m->CanvasPlayMovieUnlock.get() : nullptr;
        auto* panel = panelObject ? panelObject->GetComponent<CanvasAdsUnlockManager>() : nullptr;
        // A non-null panel also proves that m is non-null, because the panel was reached through
        // it. The m calls in the switch rely on this check.
        if (!b || !panel) {
          engine::Debug::LogWarning("ButtonUnlock: the maker's unlock panel is gone; nothing unlocked");
          return;
        }
        b->PlayButtonSoundEnter();
        if (AdsManager* ads = engine::Required(AdsManager::Instance, "AdsManager")) ads->PlayMovieReward(-1);
        panelObject->SetActive(false);
        const int n = panel->UnlockNum;
        // Each case first lifts the lock and then wears the item through the ordinary button
        // handler. For kind Hair and number 3 that is UnlockHair(3), then ButtonChangeHair(3),
        // which also plays the click sound and writes its debug line.
        switch (panel->Unlocktype) {
          case CanvasAdsUnlockManager::Type::Cloth:
            m->UnlockCloth(n);
            b->ButtonChangeCloth(n);
            break;
          case CanvasAdsUnlockManager::Type::Acce:
            m->UnlockAcce(n);
            b->ButtonChangeHairAcce(n);
            break;
          case CanvasAdsUnlockManager::Type::Glasses:
            m->UnlockGlasses(n);
            b->ButtonChangeGlasses(n);
            break;
          case CanvasAdsUnlockManager::Type::Hair:
            m->UnlockHair(n);
            b->ButtonChangeHair(n);
            break;
          // CharaChange ends up here too: town characters are unlocked by
          // ButtonPlayMovieAndUnLock, not through the maker.
          default:
            break;
        }
      },
      asking);
}

}  // namespace game
