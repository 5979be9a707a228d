/*
 * Collects the graphics of the enabled canvases in back-to-front order and turns mouse and touch
 * input into widget events against that order. PreUpdate refreshes the canvases, then ProcessInput
 * calls PointerDown, PointerMove, PointerUp and Scroll, which pick their target with Raycast, a
 * backward scan of what CollectElements gathered. Between down and up, pointers_ keeps one record
 * per finger or mouse, naming the pressed and dragged objects. Handlers may destroy objects or
 * come back into this class, so objects are held as handles and records are looked up by id again
 * after calls.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kDoubleClickSeconds = 0.3f;

// The handlers of type I on exactly this object that may take events now.
template <class I>
std::vector<Handle<Component>> HandlersOn(GameObject* go) {
  std::vector<Handle<Component>> out;
  if (!go) return out;
  for (auto& c : go->components())
    if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) out.emplace_back(c.get());
  return out;
}

// The list is fixed before the first call, so a handler added meanwhile waits for the next event.
// Each is checked again just before its turn. True means handlers were found, even if an earlier
// one disabled the rest.
template <class I, class F>
bool Execute(GameObject* go, F&& call) {
  auto hs = HandlersOn<I>(go);
  for (auto& h : hs) {
    Component* c = h.get();
    if (c && c->isActiveAndEnabled()) call(*dynamic_cast<I*>(c));
  }
  return !hs.empty();
}

// The first object from `go` up that has a handler of type I.
template <class I>
GameObject* HandlerObject(GameObject* go) {
  // An object whose handlers are all disabled is passed over, and the event goes on to its
  // ancestors.
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (!HandlersOn<I>(t->gameObject()).empty()) return t->gameObject();
  return nullptr;
}

// A handler may destroy the target at once: the result is a handle.
template <class I, class F>
Handle<GameObject> ExecuteHierarchy(GameObject* go, F&& call) {
  Handle<GameObject> target = HandlerObject<I>(go);
  if (GameObject* t = target.get()) Execute<I>(t, call);
  return target;
}

// Passed by value down the walk, so a group or mask changes its own subtree and leaves siblings
// alone. The layer is an index because layers_ may reallocate as nested canvases are added.
struct WalkState {
  int layer = 0;
  float alpha = 1.0f;
  bool raycasts = true;
  bool clipped = false;
  Rect clip;
};

// One unit of sorting: a root canvas, or a nested one with overrideSorting. Its elements stay in
// walk order and never mix with another layer's.
struct Layer {
  bool overlay;
  int sortingOrder;
  uint64_t canvasOrder;
  int seq;
  Canvas* canvas;
  std::vector<UIElement> elements;
};

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Disjoint inputs give an empty rectangle: 0..10 and 20..30 make x0 = 20, x1 = 10 and a width of
  // 0, not -10.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

class Collector {
 public:
  explicit Collector(const WorldToScreenFn& project) : project_(project) {}

  void Root(Canvas* c) {
    layers_.push_back(NewLayer(c, c->sortingOrder));
    WalkState s;
    s.layer = static_cast<int>(layers_.size()) - 1;
    Walk(c->transform(), c->transform(), s);
  }

  void Flatten(std::vector<UIElement>& out) {
    std::stable_sort(layers_.begin(), layers_.end(), [](const Layer& a, const Layer& b) {
      // false sorts before true, so overlay layers come last and end up on top; seq, the order of
      // creation, settles the remaining ties.
      return std::tie(a.overlay, a.sortingOrder, a.canvasOrder, a.seq) <
             std::tie(b.overlay, b.sortingOrder, b.canvasOrder, b.seq);
    });
    for (auto& l : layers_)
      for (auto& e : l.elements) out.push_back(e);
  }

 private:
  Layer NewLayer(Canvas* c, int sortingOrder) {
    Canvas* root = c->rootCanvas();
    return Layer{root->renderMode() == RenderMode::ScreenSpaceOverlay, sortingOrder, root->enableOrder(),
                 static_cast<int>(layers_.size()), c, {}};
  }

  void Walk(Transform* t, Transform* rootT, WalkState s) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    if (t != rootT) {
      if (auto* c = go->GetComponent<Canvas>()) {
        if (!c->enabled()) return;
        if (c->overrideSorting) {
          layers_.push_back(NewLayer(c, c->sortingOrder));
          s.layer = static_cast<int>(layers_.size()) - 1;
        }
      }
    }
    for (auto* g : go->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      // The reset comes before the group's own values: under a parent of alpha 0.5, a group of 0.8
      // yields 0.8 with the flag and 0.4 without.
      if (g->ignoreParentGroups) {
        s.alpha = 1.0f;
        s.raycasts = true;
      }
      s.alpha *= Mathf::Clamp01(g->alpha);
      s.raycasts = s.raycasts && g->blocksRaycasts;
    }
    if (auto* m = go->GetComponent<RectMask2D>(); m && m->enabled()) {
      Rect r;
      if (RectTransformUtility::GetScreenRect(RectTransform::Ensure(go), r, project_)) {
        s.clip = s.clipped ? Intersect(s.clip, r) : r;
        s.clipped = true;
      }
    }
    // An object's graphics are added before its children are walked, so children land in front of
    // their parent within a layer.
    for (auto* g : go->GetComponents<Graphic>()) {
      if (!g->enabled()) continue;
      UIElement e;
      e.graphic = g;
      e.canvas = layers_[static_cast<size_t>(s.layer)].canvas;
      RectTransform* rt = g->rectTransform();
      rt->GetWorldCorners(e.worldCorners);
      e.onScreen = RectTransformUtility::GetScreenCorners(rt, e.screenCorners, project_);
      e.clipped = s.clipped;
      e.clip = s.clip;
      e.alpha = s.alpha * g->canvasRendererAlpha;
      e.blocksRaycasts = s.raycasts;
      e.overlay = layers_[static_cast<size_t>(s.layer)].overlay;
      e.sortingOrder = layers_[static_cast<size_t>(s.layer)].sortingOrder;
      layers_[static_cast<size_t>(s.layer)].elements.push_back(e);
    }
    // Children may be reordered by handlers later; the walk itself does not call out.
    for (Transform* c : t->children()) Walk(c, rootT, s);
  }

  const WorldToScreenFn& project_;
  std::vector<Layer> layers_;
};

}  // namespace

UISystem& UISystem::Get() {
  static UISystem* s = [] {
    Input::touchCount();  // the input system first, so it is never added in the middle of a frame
    auto* p = new UISystem();
    Engine::Get().AddSystem(p);
    return p;
  }();
  return *s;
}

namespace {
// Registered before main: a system added while the engine walks its systems would upset the walk.
[[maybe_unused]] const bool kUIRegistered = (UISystem::Get(), true);
}  // namespace

void UISystem::OnReset() {
  pointers_.clear();
  lastClickObject_.reset();
  lastClickTime_ = -100.0f;
  lastClickCount_ = 0;
  warnedNoEventSystem_ = false;
}

void UISystem::RefreshCanvases() {
  for (Canvas* c : std::vector<Canvas*>(Canvas::enabledCanvases())) c->Refresh();
}

void UISystem::PreUpdate() {
  RefreshCanvases();
  ProcessInput();
}

void UISystem::PostLateUpdate() { RefreshCanvases(); }

void UISystem::CollectElements(std::vector<UIElement>& out) {
  out.clear();
  // Only roots start a walk: Walk reaches nested canvases from their root, and starting there too
  // would list them twice. The roots are gathered before any Refresh runs, so the live list is not
  // being walked then.
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvas::enabledCanvases())
    if (c->isActiveAndEnabled() && !c->gameObject()->isTemplate() && c->isRootCanvas()) roots.push_back(c);
  Collector col(worldToScreen_);
  for (Canvas* c : roots) {
    c->Refresh();
    col.Root(c);
  }
  col.Flatten(out);
}

void UISystem::Raycast(const Vector2& screen, std::vector<RaycastResult>& out) {
  out.clear();
  std::vector<UIElement> all;
  CollectElements(all);
  // Read from the end, so hits.front() is the topmost graphic; depth is the index in the collected
  // list.
  for (int i = static_cast<int>(all.size()) - 1; i >= 0; --i) {
    const UIElement& e = all[static_cast<size_t>(i)];
    // Alpha is not tested: a fully transparent graphic with raycastTarget set is still hit.
    if (!e.graphic->raycastTarget || !e.blocksRaycasts || !e.onScreen) continue;
    if (e.clipped && !e.clip.Contains(screen)) continue;
    if (!RectTransformUtility::PointInQuad(e.screenCorners, screen)) continue;
    RaycastResult r;
    r.gameObject = e.graphic->gameObject();
    r.graphic = e.graphic;
    r.screenPosition = screen;
    r.sortingOrder = e.sortingOrder;
    r.depth = i;
    out.push_back(r);
  }
}

GameObject* UISystem::ObjectAt(const Vector2& screen) {
  std::vector<RaycastResult> hits;
  Raycast(screen, hits);
  return hits.empty() ? nullptr : hits.front().gameObject.get();
}

bool UISystem::IsPointerOverUI(int pointerId) {
  Vector2 pos;
  bool found = false;
  if (pointerId == kMousePointerId) {
    Vector3 m = Input::mousePosition();
    pos = {m.x, m.y};
    found = true;
  } else {
    for (const Touch& t : Input::touches())
      if (t.fingerId == pointerId) {
        pos = t.position;
        found = true;
      }
    if (!found) {
      if (auto it = pointers_.find(pointerId); it != pointers_.end()) {
        pos = it->second.position;
        found = true;
      }
    }
  }
  return found && ObjectAt(pos) != nullptr;
}

const PointerEventData* UISystem::pointer(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second;
}

int UISystem::DragThreshold() const {
  EventSystem* es = EventSystem::current();
  return es ? es->pixelDragThreshold : 10;
}

void UISystem::PointerDown(int id, const Vector2& pos, InputButton button) {
  // A second down without an up first ends the old press, so its object gets its up event before
  // the record is overwritten.
  if (pointers_.count(id)) PointerUp(id, pos);
  PointerEventData& d = pointers_[id];
  d = PointerEventData{};
  d.pointerId = id;
  d.button = button;
  d.position = pos;
  d.pressPosition = pos;
  d.eligibleForClick = true;
  d.useDragThreshold = true;
  std::vector<RaycastResult> hits;
  Raycast(pos, hits);
  if (!hits.empty()) d.pointerCurrentRaycast = hits.front();
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  // Every handler below may destroy the object hit: read it through the handle.
  const Handle<GameObject> over = d.pointerCurrentRaycast.gameObject;
  d.pointerEnter = over;

  // A press elsewhere takes the selection (and a text field's focus) away.
  if (EventSystem* es = EventSystem::current()) {
    // Compares the selectable ancestor of the hit, so pressing a button's label keeps the button
    // selected. This runs before the down handlers, whose Select call then sets the new selection.
    GameObject* selectable = HandlerObject<Selectable>(over.get());
    if (selectable != es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr);
  }
  if (InputField* f = InputField::focused(); f && f->gameObject() != HandlerObject<Selectable>(over.get()))
    f->DeactivateInputField();

  Handle<GameObject> pressed = ExecuteHierarchy<IPointerDownHandler>(
      over.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(pointers_[id]); });
  // Looked up again, since a handler may have come back in and erased the record that d refers to.
  PointerEventData& dd = pointers_[id];
  // An object that handles clicks but not downs must still become the press, or PointerUp would
  // find nothing to click.
  if (!pressed) pressed = HandlerObject<IPointerClickHandler>(over.get());
  float now = Time::unscaledTime();
  // The time runs from press to press, as lastClickTime_ keeps the clickTime set here. After a
  // first click pressed at 9.8, a press at 10.0 on the same object counts 2, one at 10.4 counts 1.
  if (pressed && pressed == lastClickObject_ && now - lastClickTime_ < kDoubleClickSeconds) {
    dd.clickCount = lastClickCount_ + 1;
  } else {
    dd.clickCount = 1;
  }
  dd.clickTime = now;
  dd.pointerPress = pressed;
  dd.rawPointerPress = over;
  dd.pointerDrag = HandlerObject<IDragHandler>(over.get());
  if (GameObject* drag = dd.pointerDrag.get())
    Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
      h.OnInitializePotentialDrag(pointers_[id]);
    });
}

void UISystem::PointerMove(int id, const Vector2& pos) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  PointerEventData& d = it->second;
  d.delta = pos - d.position;
  d.position = pos;
  std::vector<RaycastResult> hits;
  Raycast(pos, hits);
  d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  d.pointerEnter = d.pointerCurrentRaycast.gameObject;
  GameObject* drag = d.pointerDrag.get();
  if (!drag) return;
  if (!d.dragging) {
    float t = static_cast<float>(DragThreshold());
    // Compares squares: with a threshold of 10, a move of (6, 8) gives 36 + 64 = 100 and starts
    // the drag.
    if (!d.useDragThreshold || (pos - d.pressPosition).sqrMagnitude() >= t * t) {
      Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointers_[id]); });
      // Set after the calls, so OnBeginDrag still sees dragging as false; the first OnDrag follows
      // in this same move.
      pointers_[id].dragging = true;
    }
  }
  PointerEventData& dd = pointers_[id];
  if (!dd.dragging) return;
  // Another object took the drag (a list scrolling): the press no longer clicks.
  if (GameObject* press = dd.pointerPress.get(); press && press != drag) {
    // Clearing pointerPress below keeps this from repeating on the next move and spares the object
    // a second OnPointerUp on release. A slider that is both press and drag object does not come
    // here.
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointers_[id]); });
    pointers_[id].eligibleForClick = false;
    pointers_[id].pointerPress.reset();
    pointers_[id].rawPointerPress.reset();
  }
  if (GameObject* dr = pointers_[id].pointerDrag.get())
    Execute<IDragHandler>(dr, [&](IDragHandler& h) { h.OnDrag(pointers_[id]); });
}

void UISystem::PointerUp(int id, const Vector2& pos) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // A release at a new place first counts as a move, so the drag reaches its final position and a
  // late drag can still cancel the click.
  if (!(it->second.position == pos)) PointerMove(id, pos);
  // A copy, so what the handlers are handed stays valid even if they change pointers_.
  PointerEventData d = pointers_[id];
  d.delta = {};
  std::vector<RaycastResult> hits;
  Raycast(pos, hits);
  d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  // Handlers may destroy what they were handed: objects are read through the handles.
  if (GameObject* press = d.pointerPress.get())
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  // Resolved to the click handler's object, so a press on a button's label released on its
  // background still clicks, and one released over another button does not.
  GameObject* clickTarget = HandlerObject<IPointerClickHandler>(d.pointerCurrentRaycast.gameObject.get());
  GameObject* press = d.pointerPress.get();
  if (press && press == clickTarget && d.eligibleForClick) {
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    lastClickObject_ = d.pointerPress;
    lastClickTime_ = d.clickTime;
    lastClickCount_ = d.clickCount;
  }
  if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
    Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  // Erased last, so pointer(id) still finds the record while the handlers run.
  pointers_.erase(id);
}

void UISystem::Scroll(const Vector2& pos, const Vector2& delta) {
  PointerEventData d;
  d.pointerId = kMousePointerId;
  d.position = pos;
  d.scrollDelta = delta;
  std::vector<RaycastResult> hits;
  Raycast(pos, hits);
  if (hits.empty()) return;
  d.pointerCurrentRaycast = hits.front();
  ExecuteHierarchy<IScrollHandler>(hits.front().gameObject.get(), [&](IScrollHandler& h) { h.OnScroll(d); });
}

void UISystem::ProcessInput() {
  if (!processInput) return;
  const std::vector<Touch> touches = Input::touches();
  bool mouseActive = Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0) || pointers_.count(kMousePointerId) ||
                     !(Input::mouseScrollDelta() == Vector2{});
  if (!EventSystem::current()) {
    if ((!touches.empty() || mouseActive) && !Canvas::enabledCanvases().empty() && !warnedNoEventSystem_) {
      warnedNoEventSystem_ = true;
      Debug::LogWarning("UI: pointer input ignored, the scene has no enabled EventSystem");
    }
    // Fingers down when the event system went away must not leave widgets held.
    std::vector<int> ids;
    // The ids are copied because PointerUp erases from pointers_, and its handlers may remove
    // others, hence the find for each.
    for (auto& [id, d] : pointers_) ids.push_back(id);
    for (int id : ids) {
      auto it = pointers_.find(id);
      if (it == pointers_.end()) continue;
      it->second.eligibleForClick = false;  // a cancel, not a click
      PointerUp(id, it->second.position);
    }
    pointers_.clear();
    return;
  }
  if (!touches.empty()) {
    // A phone: fingers only (the mouse then merely mirrors the first finger).
    for (const Touch& t : touches) {
      switch (t.phase) {
        case TouchPhase::Began:
          PointerDown(t.fingerId, t.position);
          break;
        case TouchPhase::Moved:
          PointerMove(t.fingerId, t.position);
          break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
          PointerUp(t.fingerId, t.position);
          break;
        case TouchPhase::Stationary:
          break;
      }
    }
  } else {
    Vector3 m3 = Input::mousePosition();
    Vector2 m{m3.x, m3.y};
    // Down is tested before up, so a press and release in one frame still make a click.
    if (Input::GetMouseButtonDown(0)) {
      PointerDown(kMousePointerId, m);
    } else if (pointers_.count(kMousePointerId) && !(Input::mouseDelta() == Vector2{})) {
      PointerMove(kMousePointerId, m);
    }
    if (Input::GetMouseButtonUp(0)) PointerUp(kMousePointerId, m);
    Vector2 wheel = Input::mouseScrollDelta();
    if (!(wheel == Vector2{})) Scroll(m, wheel);
  }
  // The focused field is read after the pointer events, so a press that moved the focus this frame
  // decides who gets the typed text.
  if (InputField* f = InputField::focused(); f && !Input::inputString().empty()) f->ProcessTyped(Input::inputString());
}

}  // namespace engine
