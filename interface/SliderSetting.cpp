/*
 * Handles the three volume sliders: each move writes a decibel value to the mixer and keeps the
 * raw slider position in the sound manager's volume.
 */
#include "interface/SliderSetting.h"
#include "engine/core/Hook.h"

#include "core/SoundManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace game {

void SliderSetting::RegisterMethods(engine::MethodTable& m) {
  m.Add("OnSlideBGM", &SliderSetting::OnSlideBGM);
  m.Add("OnSlideSE", &SliderSetting::OnSlideSE);
  m.Add("OnSlideVoice", &SliderSetting::OnSlideVoice);
}

// Linear in decibels: 0 gives -80, 0.5 gives -40 and 1 gives 0. Clamping first keeps a value
// outside 0..1 from boosting above 0 dB.
float SliderSetting::ToDecibel(float vl) { return engine::Mathf::Lerp(-80.0f, 0.0f, engine::Mathf::Clamp01(vl)); }

void SliderSetting::SetMixer(const std::string& parameter, float vl) {
  SoundManager* sound = SoundManager::Instance.get();
  if (!sound || !sound->m_AudioMixer) {
    engine::Debug::LogWarning("SliderSetting: no mixer for " + parameter);
    return;
  }
  sound->m_AudioMixer->SetFloat(parameter, ToDecibel(vl));
}

void SliderSetting::OnSlideBGM(float vl) {
  // The two steps are independent: without a mixer this one only logs a warning, and the position
  // is still stored below, unclamped.
  SetMixer("BGMVolume", vl);
  if (auto* soundManager = engine::Required(SoundManager::Instance, "SoundManager")) soundManager->volume.bgm = vl;
}

void SliderSetting::OnSlideSE(float vl) {
  SetMixer("SEVolume", vl);
  if (auto* soundManager = engine::Required(SoundManager::Instance, "SoundManager")) soundManager->volume.se = vl;
}

void SliderSetting::OnSlideVoice(float vl) {
  SetMixer("VoiceVolume", vl);
  if (auto* soundManager = engine::Required(SoundManager::Instance, "SoundManager")) soundManager->volume.voice = vl;
}

}  // namespace game
