/*
 * Prepares the title screen and runs its settings panel. Start loads the volumes, begins the
 * music, destroys what the previous scene queued in DestroyManager and hides buttons that need a
 * saved game. It then passes the memory-save setting to SystemSettingManager. ShowSystemSetting
 * fills the sliders on opening and writes language and volumes to storage on closing.
 */
#include "core/TitleManager.h"

#include "core/DestroyManager.h"
#include "core/LoadGameManager.h"
#include "core/Localize.h"
#include "core/SettingManager.h"
#include "core/SoundManager.h"
#include "core/SystemSettingManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Instance.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

void TitleManager::RegisterMethods(engine::MethodTable& m) { m.Add("ShowSystemSetting", &TitleManager::ShowSystemSetting); }

void TitleManager::Awake() {
  engine::ClaimInstance(this, Instance);
  if (engine::GameObject* panel = Canvas1GB.get()) panel->SetActive(false);
}

void TitleManager::Start() {
  if (SoundManager* sound = engine::Required(SoundManager::Instance, "SoundManager")) {
    // Volumes are loaded before the music starts, so it does not begin at levels left from before.
    sound->LoadVolumeAll();
    sound->PlayBgm(TitleBgm);
  }
  // Time scale is global and outlasts a scene change, so a paused or slowed game must not carry
  // over to the title.
  engine::Time::SetTimeScale(1);
  // What the last town queued on its way out (its manager and the player bodies) goes now.
  if (DestroyManager* dm = engine::Required(DestroyManager::Instance, "DestroyManager")) dm->DestoryAll();

  // With nothing stored the default is two unused slots, which hides both buttons.
  std::vector<bool> saved = engine::SaveStore::Default().Load<std::vector<bool>>("Saved", {false, false});
  bool any = false;
  // One used slot is enough: {false, true} leaves Load and Review as they were set up.
  for (size_t i = 0; i < saved.size() && i < 2; ++i) any = any || saved[i];
  if (!any) {
    if (engine::GameObject* b = LoadButton.get()) b->SetActive(false);
    if (engine::GameObject* b = ReviewButton.get()) b->SetActive(false);
  }

  if (engine::Text* t = VerText.get()) t->text = "Ver " + engine::Application::version();

  if (LoadGameManager* lgm = LoadGameManager::Instance.get()) {
    // Drops a load request left from an earlier game. Without a LoadGameManager the memory-save
    // toggle below is not touched either.
    lgm->LoadFlag = false;
    if (SystemSettingManager* ssm = engine::Required(SystemSettingManager::Instance, "SystemSettingManager"))
      if (SettingManager* sm = engine::Required(SettingManager::Instance, "SettingManager"))
        ssm->SetMemorySave(sm->MemorySave);
  }
}

void TitleManager::ShowSystemSetting(bool bl) {
  SoundManager* sound = engine::Required(SoundManager::Instance, "SoundManager");
  if (bl) {
    if (sound) {
      // The order must match Sliders: music, effects, voices. A shorter list fills only the
      // sliders it has.
      const float volumes[3] = {sound->volume.bgm, sound->volume.se, sound->volume.voice};
      for (size_t i = 0; i < Sliders.size() && i < 3; ++i)
        if (engine::Slider* s = Sliders[i].get()) s->SetValue(volumes[i]);
    }
  } else {
    if (Localize* loc = engine::Required(Localize::Instance, "Localize")) loc->SaveCurrentLanguage();
    // Saves what SoundManager holds at this moment; the sliders are not read back here.
    if (sound) sound->SaveVolumeAll();
    // Off and on again: the Review button comes back whatever the title hid.
    if (engine::GameObject* b = ReviewButton.get()) {
      b->SetActive(false);
      b->SetActive(true);
    }
  }
  // Runs for opening and closing alike, after the sliders are filled, so the panel appears with
  // the current volumes.
  if (engine::GameObject* panel = CanvasSystem.get()) panel->SetActive(bl);
}

}  // namespace game
