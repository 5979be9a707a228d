/*
 * Groups listeners by event kind. Adding uses the first entry of a kind, whereas firing runs every
 * matching entry, since the public list may hold several.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

int EventTrigger::AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn) {
  for (auto& e : triggers)
    if (e.eventID == type) return e.callback.AddListener(std::move(fn));
  triggers.push_back({type, {}});
  return triggers.back().callback.AddListener(std::move(fn));
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& e) {
  // Copied: a listener may add entries.
  std::vector<Entry> entries = triggers;
  for (auto& entry : entries)
    if (entry.eventID == type) entry.callback.Invoke(e);
}

}  // namespace engine
