/*
 * Answers queries and script input for the on-screen controls by name or by axis. Lookups go
 * through a ControlIndex owned by the one TouchSystem; it is rebuilt on the next lookup after the
 * registry version moves, or after an entry is found to differ from its control. The same system
 * ends the frame for the controls and keeps the axis scales, the warnings already given and the
 * switch that silences queries. Pointers to index entries last only until the next rebuild, so use
 * them at once and do not store them.
 */
#include "packages/touch/TouchControls.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <set>
#include <type_traits>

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

// Templates are in the registry too, but must not answer to a name or feed an axis.
bool Live(const TouchControl* c) { return c->gameObject() && !c->gameObject()->isTemplate(); }

enum class Kind { Button, Stick, Pad, Other };

// The live controls by the names they answer to and by the axes they feed, so a query
// looks at the few controls it concerns. Built again when the registry changes, and when
// a control's names or axes were changed since (seen at the end of each frame, or when a
// control found no longer answers to the name).
class ControlIndex {
 public:
  // The object, names and axes are copies taken when the index was built; Changed compares them
  // with what the control holds now.
  struct Entry {
    TouchControl* control = nullptr;
    Kind kind = Kind::Other;
    const engine::GameObject* object = nullptr;
    std::string controlName, objectName, horizontalAxis, verticalAxis;
  };
  struct AxisUse {
    const Entry* entry;
    bool horizontal, vertical;
  };

  // The list and the entries it points to last until the next build. An unknown name gets the
  // shared empty list, so callers can loop without a null test.
  const std::vector<const Entry*>& Named(const std::string& name) {
    Refresh();
    auto it = byName_.find(name);
    return it == byName_.end() ? none_ : it->second;
  }
  // Null when no stick or pad feeds the axis.
  const std::vector<AxisUse>* Axis(const std::string& axis) {
    Refresh();
    auto it = byAxis_.find(axis);
    return it == byAxis_.end() ? nullptr : &it->second;
  }
  bool Empty() {
    Refresh();
    return entries_.empty();
  }
  void Invalidate() { built_ = false; }
  // A control renamed, re-axed or moved to another object since the index was built.
  bool Stale() const {
    // The version has to be tested first: after a registry change an entry may point to a control
    // that is gone, and the loop below reads through those pointers.
    if (!built_ || version_ != TouchControl::registryVersion()) return true;
    for (const Entry& e : entries_)
      if (Changed(e)) return true;
    return false;
  }
  static bool Changed(const Entry& e) {
    const TouchControl* c = e.control;
    if (c->gameObject() != e.object || c->controlName != e.controlName || c->gameObject()->name != e.objectName)
      return true;
    if (e.kind == Kind::Stick) {
      // The kind was set from a dynamic_cast during the build, so a static_cast is enough here.
      auto* s = static_cast<const TouchStick*>(c);
      return s->horizontalAxis != e.horizontalAxis || s->verticalAxis != e.verticalAxis;
    }
    if (e.kind == Kind::Pad) {
      auto* p = static_cast<const TouchPad*>(c);
      return p->horizontalAxis != e.horizontalAxis || p->verticalAxis != e.verticalAxis;
    }
    return false;
  }

 private:
  void Refresh() {
    // Only the version is compared, which keeps each lookup cheap. A rename or a new axis name
    // does not move the version; Changed and Stale find those.
    if (built_ && version_ == TouchControl::registryVersion()) return;
    Build();
  }
  void Build() {
    entries_.clear();
    byName_.clear();
    byAxis_.clear();
    // Controls without an object yet are left out; attaching one adds no registry change.
    for (TouchControl* c : TouchControl::registry()) {
      if (!Live(c)) continue;
      Entry e;
      e.control = c;
      e.object = c->gameObject();
      e.controlName = c->controlName;
      e.objectName = c->gameObject()->name;
      if (dynamic_cast<TouchButton*>(c)) {
        e.kind = Kind::Button;
      } else if (auto* s = dynamic_cast<TouchStick*>(c)) {
        e.kind = Kind::Stick;
        e.horizontalAxis = s->horizontalAxis;
        e.verticalAxis = s->verticalAxis;
      } else if (auto* p = dynamic_cast<TouchPad*>(c)) {
        e.kind = Kind::Pad;
        e.horizontalAxis = p->horizontalAxis;
        e.verticalAxis = p->verticalAxis;
      }
      entries_.push_back(std::move(e));
    }
    for (const Entry& e : entries_) {
      if (!e.controlName.empty()) byName_[e.controlName].push_back(&e);
      // A control "Jump" on an object "CF2_ButtonJump" is listed under both names; on an object
      // also called "Jump" it is listed once, so a lookup does not meet it twice.
      if (e.objectName != e.controlName || e.controlName.empty()) byName_[e.objectName].push_back(&e);
      if (e.kind == Kind::Stick || e.kind == Kind::Pad) {
        const bool same = e.horizontalAxis == e.verticalAxis;
        // A stick with axes "Horizontal" and "Vertical" gets an x-only use under the first and a
        // y-only use under the second. If both axes have the same name, it gets one use with both
        // flags set, and GetAxis adds x and y from it.
        byAxis_[e.horizontalAxis].push_back({&e, true, same});
        if (!same) byAxis_[e.verticalAxis].push_back({&e, false, true});
      }
    }
    version_ = TouchControl::registryVersion();
    built_ = true;
  }

  // Entries are never moved once the maps point at them: the vector is filled first.
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::vector<const Entry*>> byName_;
  std::unordered_map<std::string, std::vector<AxisUse>> byAxis_;
  const std::vector<const Entry*> none_{};
  unsigned long long version_ = 0;
  bool built_ = false;
};

// Ends each frame for every control: one-frame flags clear, holds run down.
class TouchSystem final : public engine::EngineSystem {
 public:
  static TouchSystem& Get() {
    // The initializer runs once, on whichever call comes first: a control's constructor, a
    // registry read or the constant below. The system is therefore added to the engine a single
    // time.
    static TouchSystem* s = [] {
      auto* p = new TouchSystem();
      engine::Engine::Get().AddSystem(p);
      return p;
    }();
    return *s;
  }

  int order() const override { return 400; }

  void EndOfFrame() override {
    // Unscaled time, so a timed hold also runs out while the game is paused.
    float dt = engine::Time::unscaledDeltaTime();
    // Walks a copy, because registry() refills its shared vector after a control is created or
    // destroyed, which would break a loop running over it.
    for (TouchControl* c : std::vector<TouchControl*>(TouchControl::registry()))
      if (c->gameObject() && !c->gameObject()->isTemplate()) c->EndFrame(dt);
    // Catches renames that no query ran into this frame. This only marks the index; the next
    // lookup builds it.
    if (index.Stale()) index.Invalidate();
  }

  void OnReset() override {
    warned.clear();
    scales.clear();
    enabled = true;
    index.Invalidate();
  }

  void WarnOnce(const std::string& msg) {
    // insert reports true only for a text not yet in the set, so a query repeated every frame logs
    // once until OnReset.
    if (warned.insert(msg).second) engine::Debug::LogWarning(msg);
  }

  std::set<std::string> warned;
  std::map<std::string, float> scales;
  bool enabled = true;
  ControlIndex index;
};

// Registered before main: a system added while the engine walks its systems would upset the walk.
[[maybe_unused]] const bool kTouchRegistered = (TouchSystem::Get(), true);

// The entry of the control a name finds: its own control shown first, then one
// shown by that object name, then any.
const ControlIndex::Entry* FindEntry(const std::string& name) {
  ControlIndex& index = TouchSystem::Get().index;
  // The first pass may meet an outdated index; it is then dropped and the name looked up once
  // more. The limit of two keeps the search from going round without end.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const ControlIndex::Entry* byName = nullptr;
    const ControlIndex::Entry* hidden = nullptr;
    bool stale = false;
    for (const ControlIndex::Entry* e : index.Named(name)) {
      TouchControl* c = e->control;
      // Checked before the entry is used, since a renamed control may no longer answer to this
      // name and one moved off its object may have no gameObject to ask.
      if (ControlIndex::Changed(*e)) {
        stale = true;
        break;
      }
      bool own = c->controlName == name;
      bool shown = c->gameObject()->activeInHierarchy();
      if (own && shown) return e;
      if (shown && !byName) byName = e;
      // Takes the first match, shown or not, so null after the loop means the name had no entries.
      // If a hidden control has the controlName "Jump" and a shown one sits on an object "Jump",
      // hidden holds whichever came first, but byName holds the shown one and is returned.
      if (!hidden) hidden = e;
    }
    if (!stale) {
      if (hidden) return byName ? byName : hidden;
      // Nothing by that name: unless a control was renamed since the index was built.
      if (attempt > 0 || !index.Stale()) return nullptr;
    }
    index.Invalidate();
  }
  return nullptr;
}

const ControlIndex::Entry* KnownEntry(const std::string& name) {
  const ControlIndex::Entry* e = FindEntry(name);
  if (!e) TouchSystem::Get().WarnOnce("TouchControls: no on-screen control named '" + name + "'");
  return e;
}

TouchControl* Known(const std::string& name) {
  const ControlIndex::Entry* e = KnownEntry(name);
  return e ? e->control : nullptr;
}

// Buttons are asked for many times a frame: their kind is known from the index.
template <class T>
T* KnownAs(const std::string& name, const char* kind) {
  const ControlIndex::Entry* e = KnownEntry(name);
  if (!e) return nullptr;
  T* t = nullptr;
  if constexpr (std::is_same_v<T, TouchButton>)
    t = e->kind == Kind::Button ? static_cast<TouchButton*>(e->control) : nullptr;
  else
    t = dynamic_cast<T*>(e->control);
  if (!t) TouchSystem::Get().WarnOnce("TouchControls: '" + name + "' is not " + kind);
  return t;
}

// Script input needs a control the player could touch now.
template <class T>
T* Touchable(const std::string& name, const char* kind) {
  T* t = KnownAs<T>(name, kind);
  // This warning repeats on every call, unlike those that go through WarnOnce.
  if (t && !t->isActiveAndEnabled()) {
    engine::Debug::LogWarning("TouchControls: '" + name + "' is hidden or disabled; input ignored");
    return nullptr;
  }
  return t;
}

// Gates queries only. Press, Hold and SetStick still change a control while this is off, so a
// button pressed then and still held reads as held once queries are back on.
bool Querying() { return TouchSystem::Get().enabled; }

engine::Vector2 ValueOf(const TouchControl* c) {
  if (auto* s = dynamic_cast<const TouchStick*>(c)) return s->value();
  if (auto* p = dynamic_cast<const TouchPad*>(c)) return p->value();
  return {};
}

engine::Vector2 ValueOf(const ControlIndex::Entry& e) {
  if (e.kind == Kind::Stick) return static_cast<const TouchStick*>(e.control)->value();
  if (e.kind == Kind::Pad) return static_cast<const TouchPad*>(e.control)->value();
  return {};
}

}  // namespace

// Defined here because TouchSystem is local to this file.
void TouchControl::EnsureSystem() { TouchSystem::Get(); }

const std::vector<TouchControl*>& TouchControl::registry() {
  TouchSystem::Get();
  static std::vector<TouchControl*> view;
  // Differs from the starting version 0, so the first call fills the list. The returned reference
  // is to this shared vector, whose contents change on a later call once the version has moved.
  static unsigned long long built = ~0ull;
  if (built != registryVersion_) {
    view.clear();
    for (detail::RegistryEntry* e : detail::RegistryEntry::Entries()) view.push_back(static_cast<TouchControl*>(e));
    built = registryVersion_;
  }
  return view;
}

TouchControl* TouchControls::Find(const std::string& name) {
  const ControlIndex::Entry* e = FindEntry(name);
  return e ? e->control : nullptr;
}

TouchButton* TouchControls::FindButton(const std::string& name) {
  const ControlIndex::Entry* e = FindEntry(name);
  return e && e->kind == Kind::Button ? static_cast<TouchButton*>(e->control) : nullptr;
}

std::vector<TouchControl*> TouchControls::All() {
  std::vector<TouchControl*> out;
  for (TouchControl* c : TouchControl::registry())
    if (Live(c)) out.push_back(c);
  return out;
}

bool TouchControls::Any() { return !TouchSystem::Get().index.Empty(); }

// Null reads false, so the result of KnownAs or FindButton can be passed straight in.
bool TouchControls::ButtonHeld(const TouchButton* b) {
  return b && Querying() && b->isActiveAndEnabled() && b->pressed();
}

bool TouchControls::ButtonDown(const TouchButton* b) {
  return b && Querying() && b->isActiveAndEnabled() && b->pressedThisFrame();
}

bool TouchControls::ButtonUp(const TouchButton* b) {
  // A release caused by hiding the button still shows.
  return b && Querying() && b->releasedThisFrame();
}

bool TouchControls::GetButton(const std::string& name) { return ButtonHeld(KnownAs<TouchButton>(name, "a button")); }

bool TouchControls::GetButtonDown(const std::string& name) {
  return ButtonDown(KnownAs<TouchButton>(name, "a button"));
}

bool TouchControls::GetButtonUp(const std::string& name) { return ButtonUp(KnownAs<TouchButton>(name, "a button")); }

float TouchControls::GetAxis(const std::string& axisName) {
  auto& sys = TouchSystem::Get();
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::vector<ControlIndex::AxisUse>* uses = sys.index.Axis(axisName);
    if (!uses) {
      // Stale walks all entries, so it is asked only when the axis was not found, and only on the
      // first pass.
      if (attempt > 0 || !sys.index.Stale()) break;
      sys.index.Invalidate();
      continue;
    }
    float sum = 0;
    bool stale = false;
    for (const ControlIndex::AxisUse& u : *uses) {
      if (ControlIndex::Changed(*u.entry)) {
        stale = true;
        break;
      }
      const TouchControl* c = u.entry->control;
      if (!c->isActiveAndEnabled()) continue;
      engine::Vector2 val = ValueOf(*u.entry);
      if (u.horizontal) sum += val.x;
      if (u.vertical) sum += val.y;
    }
    if (stale) {
      sys.index.Invalidate();
      continue;
    }
    return Querying() ? sum * GetAxisScale(axisName) : 0.0f;
  }
  // An axis that was given a scale counts as known, so it reads 0 without a warning when nothing
  // feeds it.
  if (sys.scales.count(axisName) == 0) {
    sys.WarnOnce("TouchControls: no on-screen axis named '" + axisName + "'");
    return 0;
  }
  return 0.0f;
}

float TouchControls::GetAxis(const std::string& stickName, int axis) {
  engine::Vector2 v = GetStick(stickName);
  // An axis other than 0 or 1 reads 0, but the stick is looked up first, so an unknown name is
  // still logged.
  return axis == 0 ? v.x : axis == 1 ? v.y : 0.0f;
}

engine::Vector2 TouchControls::GetStick(const std::string& name) {
  TouchControl* c = Known(name);
  if (!c) return {};
  // The kind is tested before the switch and the visibility, so a wrong name is reported even
  // while queries are off.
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

// Accepts a hidden control, unlike Press. A stick or pad drops its value at once, while a button
// in toggle mode stays as it is, because its Release does nothing to a toggle.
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
  // A stick cuts the vector to length 1 and a pad keeps it as given: (3, 4) reads back as (0.6,
  // 0.8) from a stick and as (3, 4) from a pad, whose sensitivity is not applied to scripted
  // values.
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
  // The object cannot be null here: only controls with one are indexed, and FindEntry has just
  // checked that it is unchanged.
  c->gameObject()->SetActive(visible);
  return true;
}

bool TouchControls::IsVisible(const std::string& name) {
  TouchControl* c = Known(name);
  return c && c->gameObject()->activeInHierarchy();
}

void TouchControls::ShowAll() {
  // All returns its own vector, so code run by SetActive can create controls without disturbing
  // this loop.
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
