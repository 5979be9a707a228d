#pragma once
// The scene's UI event system: the drag threshold, the selected object and the
// "is this finger over the UI" test. Pointer input reaches the widgets only while one
// is enabled; the newest enabled one is current().
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;

class EventSystem : public Behaviour {
 public:
  EventSystem() = default;
  ~EventSystem() override;

  static EventSystem* current();

  // Pixels a pointer must move before a press becomes a drag (which cancels a click
  // when something else takes the drag, such as a scrolling list).
  int pixelDragThreshold = 10;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // Deselects the old object and selects the new one (nullptr clears).
  void SetSelectedGameObject(GameObject* go);

  // Whether pointer `pointerId` (a finger id, or -1 for the mouse) is over a raycast-target
  // graphic on an enabled canvas.
  bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
  // Graphics under a screen point, front first.
  void RaycastAll(const Vector2& screen, std::vector<RaycastResult>& out) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  detail::Fresh<Handle<GameObject>> selected_;
  detail::Fresh<bool> selecting_ = false;
};

}  // namespace engine
