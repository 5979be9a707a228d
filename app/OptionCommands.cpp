/*
 * Reads the game's options from the live managers into one JSON object, and lets a script move a
 * slider by name. Managers are looked up afresh on each call, and one that is missing gives null
 * under its key instead of dropping it, so the top-level keys are the same in every scene. The
 * dump only reads; a change goes through the slider widget itself.
 */
#include "app/OptionCommands.h"

#include "app/Runner.h"
#include "engine/Engine.h"
#include "engine/ui/Slider.h"

#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SettingManager.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "interface/CanvasInfoManager.h"

namespace app {

nlohmann::json OptionsDump() {
  nlohmann::json o;
  const game::SaveGameManager* save = game::SaveGameManager::Instance.get();
  // A pointer to member lets one lambda serve all the saved switches, with the check for a missing
  // save manager in one place.
  const auto flag = [&](const char* name, bool game::SaveGameManager::*field) {
    o[name] = save ? nlohmann::json(save->*field) : nlohmann::json(nullptr);
  };
  flag("EventNotice", &game::SaveGameManager::EventNotice);
  flag("FriendlyFire", &game::SaveGameManager::FriendlyFire);
  flag("SkipAI", &game::SaveGameManager::SkipAI);
  flag("CarInsult", &game::SaveGameManager::CarInsult);
  flag("WeaponColorChange", &game::SaveGameManager::WeaponColorChange);
  flag("ZZZVisible", &game::SaveGameManager::ZZZVisible);
  o["CameraSpeedX"] = save ? nlohmann::json(save->CameraSpeedX) : nlohmann::json(nullptr);
  o["CameraSpeedY"] = save ? nlohmann::json(save->CameraSpeedY) : nlohmann::json(nullptr);

  const game::SystemManager* sm = game::SystemManager::Instance.get();
  o["AutoDistance"] = sm ? nlohmann::json(sm->AutoDistance) : nlohmann::json(nullptr);
  o["ChangeCharaAION"] = sm ? nlohmann::json(sm->ChangeCharaAION) : nlohmann::json(nullptr);
  o["LookJoyStick"] = sm ? nlohmann::json(sm->CF2_LookJoyStickON) : nlohmann::json(nullptr);
  // Taken from the light itself, so it tells whether shadows are drawn now. Without a manager or a
  // light it is null, not false.
  const engine::Light* sun = sm ? sm->m_light.get() : nullptr;
  o["Shadow"] = sun ? nlohmann::json(sun->shadows != engine::LightShadows::None) : nlohmann::json(nullptr);
  const game::CanvasInfoManager* info = game::CanvasInfoManager::Instance.get();
  o["FPSVisible"] = info && info->FPS ? nlohmann::json(info->FPS->activeSelf()) : nlohmann::json(nullptr);
  o["DisplayDistance"] = game::SystemManager::DisplayDistance;
  const engine::Camera* cam = engine::Camera::main();
  o["farClip"] = cam ? nlohmann::json(cam->farClipPlane) : nlohmann::json(nullptr);
  o["fog"] = engine::RenderSettings::fog;
  o["maximumDeltaTime"] = engine::Engine::Get().maximumDeltaTime;
  o["targetFrameRate"] = engine::Application::targetFrameRate();
  o["textureLimit"] = engine::QualitySettings::globalTextureMipmapLimit;
  const game::SettingManager* settings = game::SettingManager::Instance.get();
  o["MemorySave"] = settings ? nlohmann::json(settings->MemorySave) : nlohmann::json(nullptr);
  const game::Localize* loc = game::Localize::Instance.get();
  o["language"] = loc ? nlohmann::json(loc->CurrentLanguage) : nlohmann::json(nullptr);

  const game::SoundManager* sound = game::SoundManager::Instance.get();
  if (sound) {
    nlohmann::json v = {{"bgm", sound->volume.bgm}, {"se", sound->volume.se}, {"voice", sound->volume.voice},
                        {"mute", sound->volume.mute}};
    // The values above are the manager's own; these are what the mixer holds. A parameter the
    // mixer can't read gives null, while with no mixer the three keys are left out.
    if (sound->m_AudioMixer)
      for (const char* p : {"BGMVolume", "SEVolume", "VoiceVolume"}) {
        float db = 0;
        v[p] = sound->m_AudioMixer->GetFloat(p, db) ? nlohmann::json(db) : nlohmann::json(nullptr);
      }
    o["volume"] = v;
  } else {
    o["volume"] = nullptr;
  }
  return o;
}

namespace {

void Slide(Runner& r, const ScriptLine& l) {
  float v = 0;
  // Written as a negated range so that NaN fails too: each comparison with NaN is false, and a
  // test for v < 0 or v > 1 would let it through.
  if (!ParseFloat(l.args[1], v) || !(v >= 0 && v <= 1)) return ScriptFail(l, "VALUE is a number 0..1");
  engine::Slider* found = nullptr;
  bool hidden = false;
  // Names can repeat, so a hidden or locked match doesn't end the search; it is only remembered to
  // choose the error message.
  for (engine::GameObject* go : engine::Engine::Get().Objects(true)) {
    if (go->name != l.args[0]) continue;
    if (auto* s = go->GetComponent<engine::Slider>()) {
      if (go->activeInHierarchy() && s->IsActive() && s->IsInteractable()) {
        found = s;
        break;
      }
      hidden = true;
    }
  }
  if (!found) return ScriptFail(l, hidden ? l.args[0] + " is hidden" : "there is no slider " + l.args[0]);
  found->SetValue(v);
  r.RunFrames(1);
}

}  // namespace

// Slide reads both arguments without checking how many there are, so it depends on the counts
// given here.
void RegisterOptionCommands() { RegisterCommand("slide", {2, 2, Slide}); }

}  // namespace app
