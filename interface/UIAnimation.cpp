/*
 * Takes a copy of the image's colour at the start, then counts frames until the component disables
 * itself.
 */
#include "interface/UIAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void UIAnimation::Update() {
  if (!ColorAnime) return;
  // The old value is tested, so a loop of 3 ends on the third update.
  const int before = loop--;
  if (before == 1) {
    ColorAnime = false;
    SetEnabled(false);
  }
}

void UIAnimation::ColorAnimeStart(float, float, float, float, float, int) {
  if (auto* image = GetComponent<engine::Image>()) {
    rm = image->color.r;
    gm = image->color.g;
    bm = image->color.b;
    am = image->color.a;
  }
  ColorAnime = true;
  SetEnabled(true);
}

}  // namespace game
