/*
 * Turns the separate pointer handler interfaces into one list of listeners keyed by event kind.
 * Each override only names its kind and passes the event to Fire, which invokes the matching
 * entries. By the routing rule in EventInterfaces.h, a trigger also takes kinds it has no entry
 * for, so handlers on parent objects don't receive them.
 */
#pragma once
// Pointer events of one UI object handed to listeners by kind (the steering wheel's
// press, drag and release).
#include <vector>

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A new kind needs its handler interface and a forwarding override in EventTrigger as well, or
// nothing fires it.
enum class EventTriggerType { PointerDown, PointerUp, PointerClick, InitializePotentialDrag, BeginDrag, Drag, EndDrag,
                              Scroll };

class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
 public:
  struct Entry {
    // An entry made without a kind listens for clicks.
    EventTriggerType eventID = EventTriggerType::PointerClick;
    // Listeners get the event by reference, so they share one object and see each other's changes
    // to it.
    UIEvent<PointerEventData&> callback;
  };
  // May be edited directly. Fire works on a copy, so an entry added by a listener first hears the
  // next event.
  std::vector<Entry> triggers;

  // Adds a listener to the entry of that kind (made when missing); returns its id.
  int AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn);

  void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Fire(EventTriggerType::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
  void OnScroll(PointerEventData& e) override { Fire(EventTriggerType::Scroll, e); }

 private:
  void Fire(EventTriggerType type, PointerEventData& e);
};

}  // namespace engine
