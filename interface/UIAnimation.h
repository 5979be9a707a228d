#pragma once
// A colour animation that only counts its frames: it keeps the image's colour
// and switches itself off after `loop` frames.
#include "engine/core/Component.h"

namespace game {

class UIAnimation : public engine::Behaviour {
 public:
  bool ColorAnime = false;
  float rm = 0, gm = 0, bm = 0, am = 0;
  int loop = 0;

  void Update() override;
  void ColorAnimeStart(float r, float g, float b, float a, float speed, int loop);
};

}  // namespace game
