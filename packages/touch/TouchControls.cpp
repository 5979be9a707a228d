#include "packages/touch/TouchControls.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"
#include "engine/core/Time.h"
#include "packages/touch/TouchButton.h"
#include "packages/touch/TouchControl.h"
#include "packages/touch/TouchPad.h"
#include "packages/touch/TouchStick.h"

namespace packages::touch {
namespace {

// Ends each frame for every control: one-frame flags clear, holds run down.
class TouchSystem final : public engine::EngineSystem {
 public:
  static TouchSystem& Get() {
    static TouchSystem* s = [] {
      auto* p = new TouchSystem();
      engine::Engine::Get().AddSystem(p);
      return p;
    }();
    return *s;
  }

  int order() const override { return 400; }

  void EndOfFrame() override {
    float dt = engine::Time::unscaledDeltaTime();
    for (TouchControl* c : std::vector<TouchControl*>(TouchControl::registry()))
      if (c->gameObject() && !c->gameObject()->isTemplate()) c->EndFrame(dt);
  }

  void OnReset() override {
    warned.clear();
    scales.clear();
    enabled = true;
  }

  void WarnOnce(const std::string& msg) {
    if (warned.insert(msg).second) engine::Debug::LogWarning(msg);
  }

  std::set<std::string> warned;
  std::map<std::string, float> scales;
  bool enabled = true;
};

// Registered before main: a system added while the engine walks its systems would upset the walk.
[[maybe_unused]] const bool kTouchRegistered = (TouchSystem::Get(), true);

bool Live(const TouchControl* c) { return c->gameObject() && !c->gameObject()->isTemplate(); }

TouchControl* Known(const std::string& name) {
  TouchControl* c = TouchControls::Find(name);
  if (!c) TouchSystem::Get().WarnOnce("TouchControls: no on-screen control named '" + name + "'");
  return c;
}

template <class T>
T* KnownAs(const std::string& name, const char* kind) {
  TouchControl* c = Known(name);
  if (!c) return nullptr;
  T* t = dynamic_cast<T*>(c);
  if (!t) TouchSystem::Get().WarnOnce("TouchControls: '" + name + "' is not " + kind);
  return t;
}

// Script input needs a control the player could touch now.
template <class T>
T* Touchable(const std::string& name, const char* kind) {
  T* t = KnownAs<T>(name, kind);
  if (t && !t->isActiveAndEnabled()) {
    engine::Debug::LogWarning("TouchControls: '" + name + "' is hidden or disabled; input ignored");
    return nullptr;
  }
  return t;
}

bool Querying() { return TouchSystem::Get().enabled; }

engine::Vector2 ValueOf(const TouchControl* c) {
  if (auto* s = dynamic_cast<const TouchStick*>(c)) return s->value();
  if (auto* p = dynamic_cast<const TouchPad*>(c)) return p->value();
  return {};
}

}  // namespace

std::vector<TouchControl*>& TouchControl::registry() {
  static std::vector<TouchControl*> r;
  TouchSystem::Get();
  return r;
}

TouchControl* TouchControls::Find(const std::string& name) {
  TouchControl* byName = nullptr;
  TouchControl* hidden = nullptr;
  for (TouchControl* c : TouchControl::registry()) {
    if (!Live(c) || !c->Matches(name)) continue;
    bool own = c->controlName == name;
    bool shown = c->gameObject()->activeInHierarchy();
    if (own && shown) return c;
    if (shown && !byName) byName = c;
    if (!hidden) hidden = c;
  }
  return byName ? byName : hidden;
}

std::vector<TouchControl*> TouchControls::All() {
  std::vector<TouchControl*> out;
  for (TouchControl* c : TouchControl::registry())
    if (Live(c)) out.push_back(c);
  return out;
}

bool TouchControls::GetButton(const std::string& name) {
  auto* b = KnownAs<TouchButton>(name, "a button");
  return b && Querying() && b->isActiveAndEnabled() && b->pressed();
}

bool TouchControls::GetButtonDown(const std::string& name) {
  auto* b = KnownAs<TouchButton>(name, "a button");
  return b && Querying() && b->isActiveAndEnabled() && b->pressedThisFrame();
}

bool TouchControls::GetButtonUp(const std::string& name) {
  // A release caused by hiding the button still shows.
  auto* b = KnownAs<TouchButton>(name, "a button");
  return b && Querying() && b->releasedThisFrame();
}

float TouchControls::GetAxis(const std::string& axisName) {
  auto& sys = TouchSystem::Get();
  bool known = sys.scales.count(axisName) > 0;
  float sum = 0;
  for (TouchControl* c : TouchControl::registry()) {
    if (!Live(c)) continue;
    const std::string* h = nullptr;
    const std::string* v = nullptr;
    if (auto* s = dynamic_cast<TouchStick*>(c)) {
      h = &s->horizontalAxis;
      v = &s->verticalAxis;
    } else if (auto* p = dynamic_cast<TouchPad*>(c)) {
      h = &p->horizontalAxis;
      v = &p->verticalAxis;
    } else {
      continue;
    }
    bool onH = *h == axisName, onV = *v == axisName;
    if (!onH && !onV) continue;
    known = true;
    if (!c->isActiveAndEnabled()) continue;
    engine::Vector2 val = ValueOf(c);
    if (onH) sum += val.x;
    if (onV) sum += val.y;
  }
  if (!known) {
    sys.WarnOnce("TouchControls: no on-screen axis named '" + axisName + "'");
    return 0;
  }
  return Querying() ? sum * GetAxisScale(axisName) : 0.0f;
}

float TouchControls::GetAxis(const std::string& stickName, int axis) {
  engine::Vector2 v = GetStick(stickName);
  return axis == 0 ? v.x : axis == 1 ? v.y : 0.0f;
}

engine::Vector2 TouchControls::GetStick(const std::string& name) {
  TouchControl* c = Known(name);
  if (!c) return {};
  if (!dynamic_cast<TouchStick*>(c) && !dynamic_cast<TouchPad*>(c)) {
    TouchSystem::Get().WarnOnce("TouchControls: '" + name + "' is not a stick or pad");
    return {};
  }
  if (!Querying() || !c->isActiveAndEnabled()) return {};
  return ValueOf(c);
}

void TouchControls::SetAxisScale(const std::string& axisName, float scale) {
  TouchSystem::Get().scales[axisName] = scale;
}

float TouchControls::GetAxisScale(const std::string& axisName) {
  auto& s = TouchSystem::Get().scales;
  auto it = s.find(axisName);
  return it == s.end() ? 1.0f : it->second;
}

bool TouchControls::Press(const std::string& name) {
  auto* b = Touchable<TouchButton>(name, "a button");
  if (b) b->Press();
  return b != nullptr;
}

bool TouchControls::Release(const std::string& name) {
  TouchControl* c = Known(name);
  if (!c) return false;
  if (auto* b = dynamic_cast<TouchButton*>(c)) {
    b->Release();
  } else {
    c->ReleaseControl();
  }
  return true;
}

bool TouchControls::Tap(const std::string& name) {
  auto* b = Touchable<TouchButton>(name, "a button");
  if (b) b->Tap();
  return b != nullptr;
}

bool TouchControls::Hold(const std::string& name, float seconds) {
  auto* b = Touchable<TouchButton>(name, "a button");
  if (b) b->Hold(seconds);
  return b != nullptr;
}

bool TouchControls::SetStick(const std::string& name, float x, float y) {
  TouchControl* c = Known(name);
  if (!c) return false;
  if (!c->isActiveAndEnabled()) {
    engine::Debug::LogWarning("TouchControls: '" + name + "' is hidden or disabled; input ignored");
    return false;
  }
  if (auto* s = dynamic_cast<TouchStick*>(c)) {
    s->SetValue({x, y});
    return true;
  }
  if (auto* p = dynamic_cast<TouchPad*>(c)) {
    p->SetValue({x, y});
    return true;
  }
  TouchSystem::Get().WarnOnce("TouchControls: '" + name + "' is not a stick or pad");
  return false;
}

bool TouchControls::SetVisible(const std::string& name, bool visible) {
  TouchControl* c = Known(name);
  if (!c) return false;
  c->gameObject()->SetActive(visible);
  return true;
}

bool TouchControls::IsVisible(const std::string& name) {
  TouchControl* c = Known(name);
  return c && c->gameObject()->activeInHierarchy();
}

void TouchControls::ShowAll() {
  for (TouchControl* c : All()) c->gameObject()->SetActive(true);
}

bool TouchControls::SetHome(const std::string& name, const engine::Vector3& p) {
  TouchControl* c = Known(name);
  if (c) c->SetHome(p);
  return c != nullptr;
}

bool TouchControls::ResetToHome(const std::string& name) {
  TouchControl* c = Known(name);
  if (c) c->ResetToHome();
  return c != nullptr;
}

void TouchControls::ResetAllToHome() {
  for (TouchControl* c : All()) c->ResetToHome();
}

bool TouchControls::enabled() { return TouchSystem::Get().enabled; }

void TouchControls::SetEnabled(bool on) { TouchSystem::Get().enabled = on; }

}  // namespace packages::touch
