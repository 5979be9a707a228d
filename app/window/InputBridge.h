#pragma once
// Desktop input into what a phone would give the game: the left mouse button
// and real fingers become touches (so UI buttons, sticks and the look pad get
// their pointer events through the engine's event system; the pointer moves
// only while a finger is down), keys are fed as
// keys and press the HUD buttons bound to them, WASD and the arrows (or a
// game pad's left stick) move the on-screen move stick, and a right-button
// drag (or the right stick) looks through the look pad or look stick. Escape,
// and a pad's B or guide button, close the screen in front (ScreenClose).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;

namespace packages::touch {
class TouchControl;
}

namespace app {

class InputBridge {
 public:
  // The finger the left mouse button plays.
  static constexpr int kMouseFinger = 0;
  // Look speed of a game pad's right stick, canvas units per second at full tilt.
  static constexpr float kPadLookSpeed = 900.0f;

  InputBridge() = default;
  InputBridge(const InputBridge&) = delete;
  InputBridge& operator=(const InputBridge&) = delete;
  ~InputBridge();

  // Starts SDL's game controller support (missing support is logged, not fatal).
  void Open(SDL_Window* window);
  void Close();

  // One window event; false when it asks to quit.
  bool Handle(const SDL_Event& e);
  // After a frame's events: keys and sticks into the touch controls.
  void Apply();
  // Drops everything held (focus lost, window closing).
  void ReleaseAll();

  // Window points to engine screen pixels (bottom-left origin).
  engine::Vector2 ToScreen(float x, float y) const;
  static engine::KeyCode KeyFromSdl(int sdlKeycode);

 private:
  void PressBindings(engine::KeyCode key, bool down);
  void PressControl(const std::vector<std::string>& names, bool onlyWhenShown, const std::string& holder, bool down);
  void UpdateTextInput();
  engine::Vector2 KeyStick() const;
  engine::Vector2 PadStick(int axisX, int axisY) const;
  void ApplyMove(const engine::Vector2& v);
  void ApplyLook(const engine::Vector2& canvasDelta, const engine::Vector2& stick);

  SDL_Window* window_ = nullptr;
  bool controllersOn_ = false;
  std::map<int, _SDL_GameController*> pads_;
  std::set<engine::KeyCode> held_;
  // Control names held down by a key or pad button, by what holds them.
  std::map<std::string, std::string> pressed_;
  std::map<long long, int> fingers_;
  int nextFinger_ = 1;
  bool mouseDown_ = false;
  bool rightDrag_ = false;
  engine::Vector2 rightDelta_;  // screen pixels this frame
  engine::Vector2 lastMove_;
  bool looking_ = false;
  std::string lookName_;
  bool padAxes_ = false;
  bool padTriggers_[2] = {false, false};
  bool textInput_ = false;
  // Pad buttons whose press closed a screen; their release is theirs too.
  std::set<int> padClosed_;
};

}  // namespace app
