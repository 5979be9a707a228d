#pragma once
// The scene transition: the screen fades to a colour over the given seconds,
// the named scene replaces the current one, and the screen fades back in over
// the same time. It runs in unscaled time, so it also works while the game is
// paused. The front end draws a full-screen quad of color() every frame.
#include <string>

#include "engine/math/Color.h"

namespace packages::fade {

struct FadeLoader {
  enum class Phase { Idle, FadingOut, Loading, FadingIn };

  // Starts a transition to `scene`. Refused (false, logged) for an unknown
  // scene or while another transition is still fading out. A request during a
  // fade-in turns it round from the present alpha. Seconds <= 0 loads at the
  // end of this frame without a fade.
  static bool Load(const std::string& scene, float seconds, const engine::Color& color = engine::Color::black());

  static Phase phase();
  // Fading out, loading or fading in.
  static bool isFading();
  // 0 clear .. 1 covered.
  static float alpha();
  // The fade colour with alpha() as its alpha.
  static engine::Color color();
  // The scene of the running (or last) transition.
  static std::string sceneName();
};

}  // namespace packages::fade
