/*
 * Turns SDL events into engine input and presses of on-screen controls. Handle takes one event at
 * a time: it feeds keys, touches, text and the wheel to InputFeed, presses bound controls, and
 * stores held keys and right-drag motion. Apply runs once after a frame's events and turns that
 * stored state and the pads' polled axes into the move stick, the look control and the pedals.
 * PressControl notes in pressed_ what each holder pressed, so the release reaches the same
 * control. Pads are opened only after Open has succeeded, and ReleaseAll resets the held state.
 */
#include "app/window/InputBridge.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/window/KeyBindings.h"
#include "app/window/ScreenClose.h"
#include "engine/Engine.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Toggle.h"
#include "packages/touch/TouchButton.h"
#include "packages/touch/TouchControls.h"
#include "packages/touch/TouchPad.h"
#include "packages/touch/TouchStick.h"

namespace app {

using engine::InputFeed;
using engine::KeyCode;
using engine::Vector2;
using packages::touch::TouchControl;
using packages::touch::TouchControls;

namespace {

// Both limits are fractions of an axis's full travel: a stick tilted less counts as at rest, a
// trigger pulled further counts as pressed.
constexpr float kStickDeadZone = 0.2f;
constexpr float kTriggerPressed = 0.5f;
// A mouse flick of this many canvas units in one frame tilts a look stick fully.
constexpr float kLookStickUnits = 12.0f;

// The name the touch controls answer to for this control.
std::string NameOf(const TouchControl* c) {
  return c->controlName.empty() ? c->gameObject()->name : c->controlName;
}

bool Shown(const TouchControl* c) { return c && c->isActiveAndEnabled(); }

// The order of the names is their priority. A name whose control is hidden or of another type is
// passed over, and null means none fitted.
template <class T>
T* FirstShown(const std::vector<std::string>& names) {
  for (const std::string& n : names) {
    TouchControl* c = TouchControls::Find(n);
    if (auto* t = dynamic_cast<T*>(c); t && Shown(t)) return t;
  }
  return nullptr;
}

// Screen pixels per canvas unit, taken from the root canvas. It is above zero in every case, since
// ApplyLook divides by it; no canvas, or a scale of 0 or less, gives 1.
float CanvasScale(const TouchControl* c) {
  const engine::Canvas* canvas = c->GetComponentInParent<engine::Canvas>();
  if (canvas) canvas = canvas->rootCanvas();
  float s = canvas ? canvas->scaleFactor() : 1.0f;
  return s > 0 ? s : 1.0f;
}

}  // namespace

InputBridge::~InputBridge() { Close(); }

void InputBridge::Open(SDL_Window* window) {
  window_ = window;
  // SDL starts with text input on; it is turned on only while a field has focus.
  SDL_StopTextInput();
  // Mirrors SDL's own state, so UpdateTextInput acts only when the focus changes.
  textInput_ = false;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    engine::Debug::LogWarning(std::string("Window: no game pad support: ") + SDL_GetError());
    return;
  }
  // Set only after SDL accepted the subsystem, so that Close quits it exactly when it was started.
  controllersOn_ = true;
  // Pads already plugged in arrive as "added" events too.
}

// Controls are let go first, and the pads are closed before the subsystem they belong to. The
// destructor may run this a second time: by then the maps are empty and the flags false.
void InputBridge::Close() {
  ReleaseAll();
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  if (controllersOn_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  controllersOn_ = false;
  if (textInput_) SDL_StopTextInput();
  textInput_ = false;
  window_ = nullptr;
}

// Scales window points to engine pixels and flips y. With an 800x600 window and a 1600x1200
// screen, (100, 50) becomes (200, 1100). Without a window or a size the point comes back
// unchanged, not flipped.
Vector2 InputBridge::ToScreen(float x, float y) const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return {x, y};
  float sx = static_cast<float>(engine::Screen::width()) / static_cast<float>(w);
  float sy = static_cast<float>(engine::Screen::height()) / static_cast<float>(h);
  return {x * sx, (static_cast<float>(h) - y) * sy};
}

// Letters, digits, F keys and keypad 1 to 9 are mapped by their offset in a run, so KeyCode must
// keep each run in the same order as SDL: SDLK_c is SDLK_a + 2 and gives A + 2. Keypad 0 follows 9
// in SDL's numbering, so the switch handles it.
KeyCode InputBridge::KeyFromSdl(int k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
  }
  switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_PAUSE: return KeyCode::Pause;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    default: return KeyCode::None;
  }
}

// On a press, tries the names in order and stops at the first shown TouchButton, or at the first
// active plain button or toggle. On a release the names are ignored: the holder alone tells which
// control to let go.
void InputBridge::PressControl(const std::vector<std::string>& names, bool onlyWhenShown, const std::string& holder,
                               bool down) {
  if (!down) {
    auto it = pressed_.find(holder);
    if (it == pressed_.end()) return;
    // The control may have gone since the press; the entry is dropped either way.
    if (TouchControls::Find(it->second)) TouchControls::Release(it->second);
    pressed_.erase(it);
    return;
  }
  for (const std::string& name : names) {
    TouchControl* c = TouchControls::Find(name);
    if (auto* b = dynamic_cast<packages::touch::TouchButton*>(c)) {
      if (!Shown(b)) continue;
      // Noted only if the press was accepted, so a refused one leaves nothing to release. The
      // search ends here in both cases.
      if (TouchControls::Press(name)) pressed_[holder] = name;
      return;
    }
    if (onlyWhenShown && !c) continue;
    // A plain UI button (menus, settings): a key press is a click.
    engine::GameObject* go = engine::GameObject::Find(name);
    // A click is complete on the press, so nothing is stored in pressed_ and the later release
    // finds no entry.
    if (!go || !go->activeInHierarchy()) continue;
    if (auto* button = go->GetComponent<engine::Button>()) {
      button->Click();
      return;
    }
    if (auto* toggle = go->GetComponent<engine::Toggle>()) {
      toggle->Click();
      return;
    }
  }
}

// The holder string joins the key's number and the binding's first control name. Press and release
// therefore build the same string, and two bindings on one key stay apart.
void InputBridge::PressBindings(KeyCode key, bool down) {
  for (const KeyBinding& b : KeyBindings::Keys()) {
    if (b.key != key) continue;
    PressControl(b.controls, b.onlyWhenShown, "key:" + std::to_string(static_cast<int>(key)) + ":" + b.controls[0],
                 down);
  }
}

bool InputBridge::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      // The key and button releases may go to another window once the focus is lost, so everything
      // held is let go now.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
      break;
    case SDL_KEYDOWN: {
      // Read before any text is fed, so an Enter counts as part of the edit whatever the newline
      // does to the focus.
      const bool editing = engine::InputField::focused() != nullptr;
      const SDL_Keycode sym = e.key.keysym.sym;
      // Comes before the repeat check, so holding Backspace goes on deleting. SDL sends no text
      // event for this key.
      if (editing && sym == SDLK_BACKSPACE) InputFeed::TypeText("\b");
      if (e.key.repeat) break;
      KeyCode k = KeyFromSdl(sym);
      if (editing) {
        // Typing goes to the field, as a phone's keyboard does: the game sees
        // no keys but the ones that end or leave the edit.
        if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) InputFeed::TypeText("\n");
        if (k != KeyCode::Return && k != KeyCode::KeypadEnter && k != KeyCode::Escape) break;
      }
      if (k != KeyCode::None) {
        InputFeed::SetKey(k, true);
        held_.insert(k);
        // While editing, Enter and Escape reach the game as keys but press no control and close no
        // screen.
        if (!editing) PressBindings(k, true);
        if (!editing && k == KeyCode::Escape) ScreenClose::CloseFront();
      }
      break;
    }
    case SDL_KEYUP: {
      KeyCode k = KeyFromSdl(e.key.keysym.sym);
      // A key typed into a field never entered held_, so its release is ignored. One held since
      // before the edit is still released here.
      if (k == KeyCode::None || !held_.count(k)) break;
      InputFeed::SetKey(k, false);
      held_.erase(k);
      PressBindings(k, false);
      break;
    }
    case SDL_TEXTINPUT:
      if (engine::InputField::focused()) InputFeed::TypeText(e.text.text);
      break;
    case SDL_MOUSEMOTION: {
      // SDL also reports touches as mouse events; the finger cases below handle them already, so
      // they would count twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Vector2 p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      // Only a finger moves the pointer, as on the phone: a hovering mouse
      // would turn the camera through the pointer axes.
      if (mouseDown_) InputFeed::TouchMove(kMouseFinger, p);
      if (rightDrag_) {
        // Mapping two points and subtracting them cancels the origin and keeps the scale and the y
        // flip. At a scale of 2, a motion of (10, 5) becomes (20, -10).
        Vector2 a = ToScreen(0, 0);
        Vector2 b = ToScreen(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
        rightDelta_ += b - a;
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Vector2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (e.button.button == SDL_BUTTON_LEFT) {
        // The left button is a finger, as on the phone.
        if (down && !mouseDown_) {
          // Holds what TouchBegin answered: after a refused touch, the moves and the release are
          // skipped too.
          mouseDown_ = InputFeed::TouchBegin(kMouseFinger, p);
        } else if (!down && mouseDown_) {
          InputFeed::TouchEnd(kMouseFinger, p);
          mouseDown_ = false;
        }
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        InputFeed::SetMouseButton(1, down);
        rightDrag_ = down;
      } else if (e.button.button == SDL_BUTTON_MIDDLE) {
        InputFeed::SetMouseButton(2, down);
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      InputFeed::AddMouseScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as 0 to 1 from the top left, so a y of 0.25 lands at 0.75 of
      // the screen height.
      Vector2 p{e.tfinger.x * static_cast<float>(engine::Screen::width()),
                (1.0f - e.tfinger.y) * static_cast<float>(engine::Screen::height())};
      long long key = static_cast<long long>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        // Ids count up from 1, which keeps them apart from kMouseFinger, 0.
        int id = nextFinger_++;
        if (InputFeed::TouchBegin(id, p)) fingers_[key] = id;
      } else if (auto it = fingers_.find(key); it != fingers_.end()) {
        if (e.type == SDL_FINGERMOTION) {
          InputFeed::TouchMove(it->second, p);
        } else {
          InputFeed::TouchEnd(it->second, p);
          fingers_.erase(it);
        }
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (controllersOn_) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
          // The "added" event carries a device index but the "removed" event an instance id, so
          // pads are stored by instance id.
          pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
          engine::Debug::Log(std::string("Window: game pad connected: ") + SDL_GameControllerName(pad));
        }
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // CloseFront stands last in the test below because it acts when called: other buttons,
      // releases and presses during an edit must not reach it. If it closes nothing, the press
      // goes on to its binding.
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      // B (and the guide button, the pad's Escape) is the back key while a screen can be closed.
      if (down && !engine::InputField::focused() &&
          (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_GUIDE) &&
          ScreenClose::CloseFront()) {
        padClosed_.insert(e.cbutton.button);
        break;
      }
      // Its release belongs to the close, not to the button it is bound to.
      if (!down && padClosed_.erase(e.cbutton.button)) break;
      for (const PadBinding& b : KeyBindings::Pad()) {
        if (b.button != e.cbutton.button) continue;
        // Fed straight to InputFeed and not added to held_, so KeyStick and PressBindings do not
        // see it.
        if (b.key != KeyCode::None) InputFeed::SetKey(b.key, down);
        // While a field has focus a press is passed on as a release: nothing new is pressed, and a
        // control this button still held is let go.
        if (!b.controls.empty())
          PressControl(b.controls, false, "pad:" + std::to_string(b.button), down && !engine::InputField::focused());
      }
      break;
    }
    default:
      break;
  }
  return true;
}

// Opposite keys cancel out. W with D gives (1, 1), which is cut to length 1, about (0.71, 0.71),
// so a diagonal is no faster than a straight move.
Vector2 InputBridge::KeyStick() const {
  auto on = [&](KeyCode a, KeyCode b) { return held_.count(a) || held_.count(b); };
  Vector2 v{(on(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) - (on(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f),
            (on(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f) - (on(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f)};
  return v.magnitude() > 1.0f ? v.normalized() : v;
}

// With several pads the one tilted furthest wins; they are not added up. The y axis is negated
// because SDL counts down as positive.
Vector2 InputBridge::PadStick(int axisX, int axisY) const {
  Vector2 best;
  for (auto& [id, pad] : pads_) {
    Vector2 v{SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(axisX)) / 32767.0f,
              -SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(axisY)) / 32767.0f};
    if (v.magnitude() > best.magnitude()) best = v;
  }
  // With a dead zone of 0.2, a tilt of 0.6 comes out as (0.6 - 0.2) / 0.8 = 0.5.
  float m = best.magnitude();
  if (m < kStickDeadZone) return {};
  // Rescaled past the dead zone so a small tilt starts small.
  return best.normalized() * std::min(1.0f, (m - kStickDeadZone) / (1.0f - kStickDeadZone));
}

// Only changes are sent. lastMove_ is the value last delivered, so it must stay as it is when no
// stick was found.
void InputBridge::ApplyMove(const Vector2& v) {
  if (v == lastMove_) return;
  auto* stick = FirstShown<packages::touch::TouchStick>(KeyBindings::MoveSticks());
  if (!stick) {
    // None of the known names is shown, so any shown stick that drives the "Horizontal" axis will
    // do.
    for (TouchControl* c : TouchControls::All()) {
      auto* s = dynamic_cast<packages::touch::TouchStick*>(c);
      if (s && Shown(s) && s->horizontalAxis == "Horizontal") {
        stick = s;
        break;
      }
    }
  }
  if (!stick) return;  // tried again next frame: the HUD may not be up yet
  TouchControls::SetStick(NameOf(stick), v.x, v.y);
  lastMove_ = v;
}

void InputBridge::ApplyLook(const Vector2& delta, const Vector2& stick) {
  TouchControl* look = FirstShown<TouchControl>(KeyBindings::LookControls());
  // The name search accepts any type of control, but only a pad or a stick can be driven below.
  // Anything else falls back to the first shown one on the "Mouse X" axis.
  if (!look || (!dynamic_cast<packages::touch::TouchPad*>(look) && !dynamic_cast<packages::touch::TouchStick*>(look))) {
    look = nullptr;
    for (TouchControl* c : TouchControls::All()) {
      if (!Shown(c)) continue;
      if (auto* p = dynamic_cast<packages::touch::TouchPad*>(c); p && p->horizontalAxis == "Mouse X") look = p;
      if (auto* s = dynamic_cast<packages::touch::TouchStick*>(c); s && s->horizontalAxis == "Mouse X") look = s;
      if (look) break;
    }
  }
  const bool active = !(delta == Vector2{}) || !(stick == Vector2{});
  if (!look) {
    looking_ = false;
    return;
  }
  std::string name = NameOf(look);
  // The look control can change between frames, so the earlier one is let go before the new one is
  // driven.
  if (looking_ && name != lookName_ && TouchControls::Find(lookName_)) TouchControls::Release(lookName_);
  if (!active) {
    // Released once when the motion stops; clearing looking_ keeps idle frames from repeating it.
    if (looking_) TouchControls::Release(name);
    looking_ = false;
    return;
  }
  Vector2 units = delta / CanvasScale(look);
  if (auto* pad = dynamic_cast<packages::touch::TouchPad*>(look)) {
    // The mouse part is already a distance for this frame, while the stick is a speed and needs
    // the frame time: at full tilt and 60 frames a second, 900 / 60 = 15 units. Unscaled time
    // keeps this independent of the game's time scale.
    Vector2 v = (units + stick * kPadLookSpeed * engine::Time::unscaledDeltaTime()) * pad->sensitivity;
    TouchControls::SetStick(name, v.x, v.y);
  } else {
    // A look stick takes a tilt, not a distance: 6 canvas units in a frame give half a tilt, 12 a
    // full one, and the sum with the pad's stick is held to length 1.
    Vector2 v = stick + units / kLookStickUnits;
    if (v.magnitude() > 1.0f) v = v.normalized();
    TouchControls::SetStick(name, v.x, v.y);
  }
  looking_ = true;
  lookName_ = name;
}

void InputBridge::UpdateTextInput() {
  bool want = engine::InputField::focused() != nullptr;
  if (want == textInput_) return;
  if (want) {
    // The input method's window goes next to the field.
    engine::Rect r;
    engine::InputField* f = engine::InputField::focused();
    if (window_ && engine::RectTransformUtility::GetScreenRect(engine::RectTransform::Ensure(f->gameObject()), r)) {
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      // The reverse of ToScreen, from engine pixels to window points. SDL wants the top edge,
      // hence yMax: with a 1200 high screen and a 600 high window, a yMax of 1000 gives 600 - 500
      // = 100.
      float sx = static_cast<float>(w) / static_cast<float>(std::max(1, engine::Screen::width()));
      float sy = static_cast<float>(h) / static_cast<float>(std::max(1, engine::Screen::height()));
      SDL_Rect rect{static_cast<int>(r.xMin() * sx), static_cast<int>(static_cast<float>(h) - r.yMax() * sy),
                    static_cast<int>(r.width * sx), static_cast<int>(r.height * sy)};
      SDL_SetTextInputRect(&rect);
    }
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
  textInput_ = want;
}

// UpdateTextInput must run first, since textInput_ then tells the rest of the frame whether a
// field is being edited.
void InputBridge::Apply() {
  UpdateTextInput();
  const bool editing = textInput_;
  Vector2 padMove = PadStick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
  // During an edit the on-screen stick is sent zero. Otherwise keys and pad add up, and the sum is
  // cut back to length 1.
  Vector2 move = editing ? Vector2{} : KeyStick() + padMove;
  if (move.magnitude() > 1.0f) move = move.normalized();
  ApplyMove(move);

  // The pad's stick also drives the game's own axes, as the arrow keys do.
  if (!(padMove == Vector2{})) {
    InputFeed::SetAxis("Horizontal", padMove.x);
    InputFeed::SetAxis("Vertical", padMove.y);
    // Remembers that the axes were set here, so they are cleared once when the stick returns to
    // rest and not on every idle frame.
    padAxes_ = true;
  } else if (padAxes_) {
    InputFeed::ClearAxis("Horizontal");
    InputFeed::ClearAxis("Vertical");
    padAxes_ = false;
  }

  // Triggers work the pedals while they are shown.
  const int triggers[2] = {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_CONTROLLER_AXIS_TRIGGERLEFT};
  // Same order as the triggers above: index 0 is the right trigger and the gas, index 1 the left
  // trigger and the brake.
  static const std::vector<std::string> pedals[2] = {{"CF2_ButtonGasPedal", "GasPedal"},
                                                     {"CF2_ButtonBrakePedal", "BrakePedal"}};
  for (int t = 0; t < 2; ++t) {
    bool on = false;
    for (auto& [id, pad] : pads_)
      on = on || SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(triggers[t])) / 32767.0f >
                     kTriggerPressed;
    // Only a change reaches PressControl. A pull during an edit is recorded but passed on as a
    // release, so it presses nothing until the trigger is pulled again.
    if (on != padTriggers_[t]) {
      PressControl(pedals[t], true, "trigger:" + std::to_string(t), on && !editing);
      padTriggers_[t] = on;
    }
  }

  Vector2 padLook = PadStick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
  ApplyLook(rightDelta_, padLook);
  // The drag is one frame's motion; left in place, it would keep turning the view after the mouse
  // stopped.
  rightDelta_ = {};
}

void InputBridge::ReleaseAll() {
  // The holders are copied first because PressControl erases from pressed_, which must not happen
  // while looping over it.
  std::vector<std::string> holders;
  for (auto& [holder, name] : pressed_) holders.push_back(holder);
  for (const std::string& h : holders) PressControl({}, false, h, false);
  held_.clear();
  if (mouseDown_) InputFeed::TouchCancel(kMouseFinger);
  mouseDown_ = false;
  rightDrag_ = false;
  rightDelta_ = {};
  // Later events of a finger still down find no entry and are ignored until it touches again.
  fingers_.clear();
  InputFeed::ReleaseAll();
  // If no stick is shown, lastMove_ keeps its old value and the next Apply tries again to send the
  // zero.
  if (!(lastMove_ == Vector2{})) ApplyMove({});
  if (looking_ && TouchControls::Find(lookName_)) TouchControls::Release(lookName_);
  looking_ = false;
  padAxes_ = false;
  padTriggers_[0] = padTriggers_[1] = false;
  // Forgotten here, or a later release of the same button would be swallowed.
  padClosed_.clear();
}

}  // namespace app
