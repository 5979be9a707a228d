/*
 * Collects key, mouse, touch and axis events and presents them as a state that holds still for
 * game code during a frame. InputFeed writes into the single InputState and Input reads from it.
 * At the end of each frame Roll clears the one-frame values and moves touches to their next phase.
 * A press and release that arrive between two rolls are spread over two frames, so that both can
 * be seen. Touches are held as records plus a plain copy for readers, and RebuildView has to
 * follow each change to the records.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Systems.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// down and up mark the edges and last until the next Roll, while held lasts as long as the key is
// pressed.
struct KeyState {
  bool held = false;
  bool down = false;
  bool up = false;
  bool releasePending = false;  // released before the frame that shows the press
};

// Adds to the public Touch the bookkeeping that readers do not get to see.
struct TouchRecord {
  Touch touch;
  bool seen = false;  // a frame has ended since it began
  bool endPending = false;
  bool cancelPending = false;
};

// Keys in an axis: negative and positive.
struct KeyAxis {
  std::array<KeyCode, 2> negative;
  std::array<KeyCode, 2> positive;
};

// Built on first use, so it does not depend on the order of static initialisation.
const std::map<std::string, KeyAxis>& KeyAxes() {
  static const std::map<std::string, KeyAxis> axes = {
      {"Horizontal", {{KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}}},
      {"Vertical", {{KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}}},
  };
  return axes;
}

const std::map<std::string, std::vector<KeyCode>>& VirtualButtons() {
  static const std::map<std::string, std::vector<KeyCode>> b = {
      {"Jump", {KeyCode::Space}},
      {"Fire1", {KeyCode::LeftControl, KeyCode::Mouse0}},
      {"Fire2", {KeyCode::LeftAlt, KeyCode::Mouse1}},
      {"Fire3", {KeyCode::LeftShift, KeyCode::Mouse2}},
      {"Submit", {KeyCode::Return, KeyCode::KeypadEnter}},
      {"Cancel", {KeyCode::Escape}},
  };
  return b;
}

bool IsPointerAxis(const std::string& n) { return n == "Mouse X" || n == "Mouse Y" || n == "Mouse ScrollWheel"; }

// Key axes ease like a thumb on a stick: 3 units a second toward the keys, back to 0 as fast,
// and jump through 0 when the direction flips.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;
// With the default scale a mouse move of 10 reads as 1.0 on the axis.
constexpr float kPointerAxisScale = 0.1f;
// A new touch continues a tap series only if it is within both this time and the distance below,
// measured from the end of the last tap.
constexpr float kMultiTapSeconds = 0.5f;
constexpr float kMultiTapPixels = 30.0f;

class InputState final : public EngineSystem {
 public:
  static InputState& Get() {
    static InputState* s = [] {
      auto* p = new InputState();
      Engine::Get().AddSystem(p);
      return p;
    }();
    return *s;
  }

  // Lower than the scene manager's 1000, so the input has rolled over before a new scene is built
  // at the end of the frame.
  int order() const override { return 290; }

  void EndOfFrame() override { Roll(); }

  void OnReset() override {
    keys = {};
    touches.clear();
    touchView.clear();
    mousePos = {};
    mouseDelta = {};
    scroll = {};
    accel = {0, 0, -1};
    overrides.clear();
    smoothed.clear();
    typed.clear();
    mouseFinger = -1;
    // Puts the last tap far in the past, so that the first touch after a reset starts a new
    // series.
    lastTapEnd = -100.0f;
    lastTapCount = 0;
    smoothFrame = 0;
    warned.clear();
    // Scales and switches are configuration: kept.
  }

  // Ends the input frame. A key tapped between two rolls reads as held and down in the first
  // frame, then as up in the next; the roll after that clears it.
  void Roll() {
    for (auto& k : keys) {
      k.down = false;
      k.up = false;
      // Runs after the edges are cleared, so the delayed up lasts one full frame.
      if (k.releasePending) {
        k.releasePending = false;
        k.held = false;
        k.up = true;
      }
    }
    // Finished touches leave before the loop below gives pending ones their last phase. In the
    // other order those would vanish before a frame could see them.
    std::erase_if(touches, [](const TouchRecord& r) {
      return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
    });
    for (auto& r : touches) {
      r.seen = true;
      r.touch.deltaPosition = {};
      if (r.cancelPending) {
        r.touch.phase = TouchPhase::Canceled;
      } else if (r.endPending) {
        r.touch.phase = TouchPhase::Ended;
      } else {
        r.touch.phase = TouchPhase::Stationary;
      }
      // The phase has taken over from the flags, and Live still reports the finger as lifted.
      r.endPending = r.cancelPending = false;
    }
    RebuildView();
    mouseDelta = {};
    scroll = {};
    typed.clear();
  }

  // Readers get this list by reference, free of the bookkeeping fields.
  void RebuildView() {
    touchView.clear();
    for (auto& r : touches) touchView.push_back(r.touch);
  }

  KeyState& Key(KeyCode k) {
    int i = static_cast<int>(k);
    // Codes out of range share slot 0, so the index stays inside the array.
    if (i < 0 || i >= kKeyCodeCount) i = 0;
    return keys[i];
  }

  void SetKey(KeyCode k, bool down) {
    if (k == KeyCode::None) return;
    KeyState& s = Key(k);
    if (down) {
      // A repeated press of a held key changes nothing, so key repeat gives no second down.
      if (s.held && !s.releasePending) return;
      // Pressing again before the delayed release has happened cancels it: the key simply stays
      // held.
      s.releasePending = false;
      if (!s.held) {
        s.held = true;
        s.down = true;
      }
    } else {
      if (!s.held || s.releasePending) return;
      // Pressed and released in the same frame: the key stays held for now, and Roll turns this
      // into an up for the next frame.
      if (s.down) {
        s.releasePending = true;
      } else {
        s.held = false;
        s.up = true;
      }
    }
  }

  void MoveMouse(const Vector2& p) {
    // Adds up over the frame, so several moves give their total: from 0 to 3 and on to 5 gives 5.
    mouseDelta += p - mousePos;
    mousePos = p;
  }

  // The pointer goes into the touches vector, so adding or erasing a record invalidates it.
  TouchRecord* FindTouch(int id) {
    for (auto& r : touches)
      if (r.touch.fingerId == id) return &r;
    return nullptr;
  }

  // Tells whether the finger is still down. A pending end counts as lifted even though the phase
  // still reads Began.
  bool Live(const TouchRecord& r) const {
    return !r.endPending && !r.cancelPending && r.touch.phase != TouchPhase::Ended &&
           r.touch.phase != TouchPhase::Canceled;
  }

  float AxisScale(const std::string& n) const {
    auto it = scales.find(n);
    if (it != scales.end()) return it->second;
    return IsPointerAxis(n) ? kPointerAxisScale : 1.0f;
  }

  bool KnownAxis(const std::string& n) const {
    // Giving an unknown name a scale also makes it known: it then reads 0 without a warning.
    return KeyAxes().count(n) || IsPointerAxis(n) || overrides.count(n) || scales.count(n);
  }

  // Each side counts once however many of its keys are held: LeftArrow with A gives -1, and A with
  // D gives 0.
  float RawKeyAxis(const KeyAxis& a) {
    float v = 0;
    for (KeyCode k : a.negative)
      if (Key(k).held) {
        v -= 1;
        break;
      }
    for (KeyCode k : a.positive)
      if (Key(k).held) {
        v += 1;
        break;
      }
    return v;
  }

  // Eases the key axes once per frame, lazily, by the frames' real time.
  void StepSmoothing() {
    uint64_t frame = Time::frameCount();
    // Only the first read in a frame takes a step, so reading an axis more often does not make it
    // ease faster.
    if (frame == smoothFrame) return;
    // Makes up for frames in which no axis was read: last read at frame 100 and now at 103 with
    // 1/60 s frames gives 3 * 1/60 * 3 = 0.15 of movement. The catch-up is limited to 10 frames,
    // and a counter that went back counts as one.
    uint64_t frames = frame > smoothFrame ? frame - smoothFrame : 1;
    smoothFrame = frame;
    float dt = Time::unscaledDeltaTime() * static_cast<float>(std::min<uint64_t>(frames, 10));
    for (auto& [name, axis] : KeyAxes()) {
      float target = RawKeyAxis(axis);
      float& v = smoothed[name];
      if (target != 0) {
        // At 0.6 with the opposite key now held, the value drops to 0 and eases toward -1 from
        // there.
        if (v != 0 && Mathf::Sign(v) != Mathf::Sign(target)) v = 0;
        v = Mathf::MoveTowards(v, target, kAxisSensitivity * dt);
      } else {
        v = Mathf::MoveTowards(v, 0, kAxisGravity * dt);
      }
    }
  }

  float Axis(const std::string& n, bool raw) {
    auto ov = overrides.find(n);
    // An override wins over every other source and is returned without the scale.
    if (ov != overrides.end()) return ov->second;
    float scale = AxisScale(n);
    if (n == "Mouse X") return mouseDelta.x * scale;
    if (n == "Mouse Y") return mouseDelta.y * scale;
    if (n == "Mouse ScrollWheel") return scroll.y * scale;
    auto ka = KeyAxes().find(n);
    if (ka != KeyAxes().end()) {
      if (raw) return RawKeyAxis(ka->second) * scale;
      StepSmoothing();
      return smoothed[n] * scale;
    }
    if (!KnownAxis(n)) {
      WarnOnce("Input: no axis named '" + n + "'");
    }
    return 0.0f;
  }

  void WarnOnce(const std::string& msg) {
    // insert reports true only for a new message, so a name that is polled each frame logs once
    // until the next reset.
    if (warned.insert(msg).second) Debug::LogWarning(msg);
  }

  std::array<KeyState, kKeyCodeCount> keys{};
  // Finished touches stay in here until the next Roll, so a record does not mean the finger is
  // down; ask Live.
  std::vector<TouchRecord> touches;
  std::vector<Touch> touchView;
  Vector2 mousePos;
  Vector2 mouseDelta;
  Vector2 scroll;
  Vector3 accel{0, 0, -1};
  // Values fed for an axis by name; they stay until cleared.
  std::map<std::string, float> overrides;
  std::map<std::string, float> scales;
  std::map<std::string, float> smoothed;
  std::set<std::string> warned;
  std::string typed;
  bool multiTouch = true;
  bool simulateMouse = true;
  int mouseFinger = -1;  // the finger driving the simulated mouse
  float lastTapEnd = -100.0f;
  Vector2 lastTapPos;
  int lastTapCount = 0;
  uint64_t smoothFrame = 0;
};

// Registered before main: a system added while the engine walks its systems would upset the walk.
[[maybe_unused]] const bool kInputRegistered = (InputState::Get(), true);

// k is set only when this returns true.
bool KeyByName(const std::string& name, KeyCode& k) {
  if (KeyCodeFromName(name, k)) return true;
  InputState::Get().WarnOnce("Input: no key named '" + name + "'");
  return false;
}

// True if one of the button's keys passes pred. An unknown button warns once and gives false.
template <class Pred>
bool AnyButtonKey(const std::string& name, Pred pred) {
  auto& b = VirtualButtons();
  auto it = b.find(name);
  if (it == b.end()) {
    InputState::Get().WarnOnce("Input: no button named '" + name + "'");
    return false;
  }
  for (KeyCode k : it->second)
    if (pred(InputState::Get().Key(k))) return true;
  return false;
}

KeyCode MouseKey(int button) {
  // None is a harmless answer: SetKey ignores it and the key queries report false for it.
  if (button < 0 || button > 6) return KeyCode::None;
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace

// ---- Input

bool Input::GetKey(KeyCode key) { return InputState::Get().Key(key).held && key != KeyCode::None; }
bool Input::GetKeyDown(KeyCode key) { return InputState::Get().Key(key).down && key != KeyCode::None; }
bool Input::GetKeyUp(KeyCode key) { return InputState::Get().Key(key).up && key != KeyCode::None; }
bool Input::GetKey(const std::string& name) {
  KeyCode k;
  // The && matters: k has no value when the name is unknown, so it must not be read then.
  return KeyByName(name, k) && GetKey(k);
}
bool Input::GetKeyDown(const std::string& name) {
  KeyCode k;
  return KeyByName(name, k) && GetKeyDown(k);
}
bool Input::GetKeyUp(const std::string& name) {
  KeyCode k;
  return KeyByName(name, k) && GetKeyUp(k);
}
bool Input::anyKey() {
  auto& keys = InputState::Get().keys;
  // Skips slot 0, where codes out of range land. Mouse buttons are key codes as well and count
  // here, including the one a touch simulates.
  return std::any_of(keys.begin() + 1, keys.end(), [](const KeyState& k) { return k.held; });
}
bool Input::anyKeyDown() {
  auto& keys = InputState::Get().keys;
  return std::any_of(keys.begin() + 1, keys.end(), [](const KeyState& k) { return k.down; });
}
// The text fed since the last Roll.
const std::string& Input::inputString() { return InputState::Get().typed; }

bool Input::GetMouseButton(int b) { return GetKey(MouseKey(b)); }
bool Input::GetMouseButtonDown(int b) { return GetKeyDown(MouseKey(b)); }
bool Input::GetMouseButtonUp(int b) { return GetKeyUp(MouseKey(b)); }
Vector3 Input::mousePosition() {
  auto& p = InputState::Get().mousePos;
  return {p.x, p.y, 0};
}
Vector2 Input::mouseDelta() { return InputState::Get().mouseDelta; }
Vector2 Input::mouseScrollDelta() { return InputState::Get().scroll; }
bool Input::mousePresent() { return true; }

int Input::touchCount() { return static_cast<int>(InputState::Get().touchView.size()); }
Touch Input::GetTouch(int index) {
  auto& v = InputState::Get().touchView;
  // A bad index warns and yields a canceled touch with finger -1 instead of throwing, so a caller
  // that acts on the phase sees no active touch.
  if (index < 0 || index >= static_cast<int>(v.size())) {
    Debug::LogWarning("Input.GetTouch: no touch at index " + std::to_string(index) + " (touchCount " +
                      std::to_string(v.size()) + ")");
    Touch t;
    t.fingerId = -1;
    t.phase = TouchPhase::Canceled;
    t.tapCount = 0;
    return t;
  }
  return v[static_cast<size_t>(index)];
}
// The list is rebuilt by touch events and at the end of the frame; copy it to keep it longer.
const std::vector<Touch>& Input::touches() { return InputState::Get().touchView; }
bool Input::touchSupported() { return true; }
bool Input::multiTouchEnabled() { return InputState::Get().multiTouch; }
// Checked when a finger lands, so fingers that are already down stay down.
void Input::SetMultiTouchEnabled(bool v) { InputState::Get().multiTouch = v; }
bool Input::simulateMouseWithTouches() { return InputState::Get().simulateMouse; }
// Also checked when a finger lands: one that already drives the mouse goes on doing so until it
// lifts.
void Input::SetSimulateMouseWithTouches(bool v) { InputState::Get().simulateMouse = v; }

Vector3 Input::acceleration() { return InputState::Get().accel; }

float Input::GetAxis(const std::string& name) { return InputState::Get().Axis(name, false); }
float Input::GetAxisRaw(const std::string& name) { return InputState::Get().Axis(name, true); }
void Input::SetAxisScale(const std::string& name, float scale) { InputState::Get().scales[name] = scale; }
float Input::GetAxisScale(const std::string& name) { return InputState::Get().AxisScale(name); }

bool Input::GetButton(const std::string& name) {
  return AnyButtonKey(name, [](const KeyState& k) { return k.held; });
}
bool Input::GetButtonDown(const std::string& name) {
  return AnyButtonKey(name, [](const KeyState& k) { return k.down; });
}
bool Input::GetButtonUp(const std::string& name) {
  return AnyButtonKey(name, [](const KeyState& k) { return k.up; });
}

// Keys stay held, so a pressed axis key starts easing from 0 again. Overrides are not touched.
void Input::ResetInputAxes() {
  auto& s = InputState::Get();
  s.smoothed.clear();
  s.mouseDelta = {};
  s.scroll = {};
}

// ---- InputFeed

void InputFeed::SetKey(KeyCode key, bool down) { InputState::Get().SetKey(key, down); }

bool InputFeed::SetKey(const std::string& name, bool down) {
  KeyCode k;
  if (!KeyByName(name, k)) return false;
  InputState::Get().SetKey(k, down);
  return true;
}

void InputFeed::TypeText(const std::string& utf8) { InputState::Get().typed += utf8; }

void InputFeed::SetMouse(const Vector2& position) { InputState::Get().MoveMouse(position); }

void InputFeed::SetMouseButton(int button, bool down) {
  KeyCode k = MouseKey(button);
  if (k == KeyCode::None) {
    Debug::LogWarning("InputFeed.SetMouseButton: no mouse button " + std::to_string(button));
    return;
  }
  InputState::Get().SetKey(k, down);
}

// Adds up until Roll clears it.
void InputFeed::AddMouseScroll(const Vector2& delta) { InputState::Get().scroll += delta; }

// Returns false and adds nothing if the finger is already down, or if another finger is down while
// multi-touch is off.
bool InputFeed::TouchBegin(int fingerId, const Vector2& position) {
  auto& s = InputState::Get();
  if (TouchRecord* r = s.FindTouch(fingerId); r && s.Live(*r)) {
    Debug::LogWarning("InputFeed.TouchBegin: finger " + std::to_string(fingerId) + " is already down");
    return false;
  }
  int live = 0;
  for (auto& r : s.touches)
    if (s.Live(r)) ++live;
  if (!s.multiTouch && live > 0) return false;
  // A finger that ended this very frame and lands again replaces its old record.
  std::erase_if(s.touches, [&](const TouchRecord& r) { return r.touch.fingerId == fingerId; });
  TouchRecord rec;
  rec.touch.fingerId = fingerId;
  rec.touch.position = position;
  rec.touch.rawPosition = position;
  rec.touch.phase = TouchPhase::Began;
  float now = Time::realtimeSinceStartup();
  // Time runs from the end of the last tap to this landing: a first tap ending at 2.0 s and a
  // touch at 2.3 s within 30 pixels gives a tapCount of 2.
  bool again = now - s.lastTapEnd <= kMultiTapSeconds && Vector2::Distance(position, s.lastTapPos) <= kMultiTapPixels;
  rec.touch.tapCount = again ? s.lastTapCount + 1 : 1;
  s.touches.push_back(rec);
  s.RebuildView();
  // The first finger to land takes the mouse, and later ones leave it alone until that finger
  // lifts. The move comes before the press, so the click is at the touch position.
  if (s.simulateMouse && s.mouseFinger < 0) {
    s.mouseFinger = fingerId;
    s.MoveMouse(position);
    s.SetKey(KeyCode::Mouse0, true);
  }
  return true;
}

bool InputFeed::TouchMove(int fingerId, const Vector2& position) {
  auto& s = InputState::Get();
  TouchRecord* r = s.FindTouch(fingerId);
  if (!r || !s.Live(*r)) {
    Debug::LogWarning("InputFeed.TouchMove: finger " + std::to_string(fingerId) + " is not down");
    return false;
  }
  // Sums the moves of the frame; Roll sets it back to zero.
  r->touch.deltaPosition += position - r->touch.position;
  r->touch.position = position;
  // Began is kept for the rest of the frame, so that a finger that lands and moves at once still
  // shows as new.
  if (r->touch.phase != TouchPhase::Began) r->touch.phase = TouchPhase::Moved;
  s.RebuildView();
  if (s.mouseFinger == fingerId) s.MoveMouse(position);
  return true;
}

namespace {
bool FinishTouch(int fingerId, bool cancel) {
  auto& s = InputState::Get();
  TouchRecord* r = s.FindTouch(fingerId);
  if (!r || !s.Live(*r)) {
    Debug::LogWarning("InputFeed.TouchEnd: finger " + std::to_string(fingerId) + " is not down");
    return false;
  }
  // A touch no frame has seen yet keeps its Began for that frame and ends in the next.
  if (r->touch.phase == TouchPhase::Began && !r->seen) {
    (cancel ? r->cancelPending : r->endPending) = true;
  } else {
    r->touch.phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
  }
  // Canceled touches do not count as taps, so they leave the multi-tap series as it was.
  if (!cancel) {
    s.lastTapEnd = Time::realtimeSinceStartup();
    s.lastTapPos = r->touch.position;
    s.lastTapCount = r->touch.tapCount;
  }
  s.RebuildView();
  if (s.mouseFinger == fingerId) {
    // Frees the mouse for the next finger that lands. A press from this same frame gets its
    // release delayed by SetKey, as for a real button.
    s.mouseFinger = -1;
    s.SetKey(KeyCode::Mouse0, false);
  }
  return true;
}
}  // namespace

bool InputFeed::TouchEnd(int fingerId, const Vector2& position) {
  auto& s = InputState::Get();
  TouchRecord* r = s.FindTouch(fingerId);
  // Applies the last position as a move first, so the delta, the simulated mouse and the stored
  // tap position all include it.
  if (r && s.Live(*r) && r->touch.position != position) TouchMove(fingerId, position);
  return FinishTouch(fingerId, false);
}

bool InputFeed::TouchEnd(int fingerId) { return FinishTouch(fingerId, false); }

bool InputFeed::TouchCancel(int fingerId) { return FinishTouch(fingerId, true); }

// Both calls fall in one frame, so the touch shows as Began first and as Ended in the next frame.
// A second tap in the same frame finds 100 still listed and uses 101.
int InputFeed::Tap(const Vector2& position) {
  auto& s = InputState::Get();
  // Script taps use high finger ids so they never collide with real fingers.
  int id = 100;
  while (s.FindTouch(id)) ++id;
  TouchBegin(id, position);
  TouchEnd(id, position);
  return id;
}

void InputFeed::SetAcceleration(const Vector3& g) { InputState::Get().accel = g; }

// Holds until ClearAxis, ReleaseAll or an engine reset, and replaces the smoothed and the raw
// value alike.
void InputFeed::SetAxis(const std::string& name, float value) { InputState::Get().overrides[name] = value; }

void InputFeed::ClearAxis(const std::string& name) { InputState::Get().overrides.erase(name); }

// Lifts everything through the normal paths, so keys still report their up and touches their last
// phase. Touches are canceled rather than ended, which keeps them out of the multi-tap count.
void InputFeed::ReleaseAll() {
  auto& s = InputState::Get();
  for (int i = 1; i < kKeyCodeCount; ++i) s.SetKey(static_cast<KeyCode>(i), false);
  std::vector<int> ids;
  for (auto& r : s.touches)
    if (s.Live(r)) ids.push_back(r.touch.fingerId);
  for (int id : ids) FinishTouch(id, true);
  s.overrides.clear();
}

}  // namespace engine
