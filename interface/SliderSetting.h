#pragma once
// The three volume sliders: 0..1 on the slider, -80..0 dB on the mixer.
#include <string>

#include "engine/core/Component.h"

namespace game {

class SliderSetting : public engine::Behaviour {
 public:
  static float ToDecibel(float vl);

  void OnSlideBGM(float vl);
  void OnSlideSE(float vl);
  void OnSlideVoice(float vl);

  static void RegisterMethods(engine::MethodTable& m);

 private:
  void SetMixer(const std::string& parameter, float vl);
};

}  // namespace game
