/*
 * Tracks which event system is current and which object is selected. Enabled systems form a stack
 * whose last entry is current, so disabling it hands over to the one enabled before. Pointer tests
 * and raycasts are passed on to the shared UISystem.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
std::vector<EventSystem*>& Enabled() {
  static std::vector<EventSystem*> v;
  return v;
}
}  // namespace

EventSystem::~EventSystem() { std::erase(Enabled(), this); }

EventSystem* EventSystem::current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void EventSystem::OnEnable() {
  UISystem::Get();
  // Erasing first prevents duplicates and moves the system to the end, making it current.
  std::erase(Enabled(), this);
  Enabled().push_back(this);
}

void EventSystem::OnDisable() { std::erase(Enabled(), this); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
  // Blocks OnSelect and OnDeselect handlers from changing the selection recursively.
  if (selecting_) {
    Debug::LogWarning("EventSystem: selection changed while a selection change was under way; ignored");
    return;
  }
  GameObject* old = selected_.get();
  if (old == go) return;
  selecting_ = true;
  if (old) {
    auto list = old->GetComponents<Selectable>();
    // Handles let the loop skip a component destroyed by an earlier callback.
    std::vector<Handle<Selectable>> s(list.begin(), list.end());
    for (auto& h : s)
      if (h) h->OnDeselect();
  }
  // Set after the deselect calls, so those handlers still see the old object as selected.
  selected_ = go;
  if (go) {
    auto list = go->GetComponents<Selectable>();
    std::vector<Handle<Selectable>> s(list.begin(), list.end());
    for (auto& h : s)
      if (h && h->isActiveAndEnabled()) h->OnSelect();
  }
  selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const { return UISystem::Get().IsPointerOverUI(pointerId); }

void EventSystem::RaycastAll(const Vector2& screen, std::vector<RaycastResult>& out) const {
  UISystem::Get().Raycast(screen, out);
}

}  // namespace engine
