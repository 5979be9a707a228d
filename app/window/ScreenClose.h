#pragma once
// The back key: Escape (or a game pad's B) closes the screen in front, as the
// phone's back key would, by pressing that screen's own close button. The screen
// in front is the frontmost canvas with a widget to press; a close button is a
// button named "Close", "CloseButton", "ButtonClose", "Back", "BackButton" or
// "ButtonBack". A screen in front without one (a choice list waiting for an
// answer) keeps the key: nothing behind it closes.
namespace engine {
class Button;
}

namespace app {

struct ScreenClose {
  // The close button of the screen in front, or null.
  static engine::Button* Find();
  // Presses it; false when the screen in front has none.
  static bool CloseFront();
};

}  // namespace app
