/*
 * One call with the answer either closes the offer, clearing the counters and giving the controls
 * back, or starts the course; another answer is only stored in isEventSentaku.
 */
#include "places/SegwaySentakuStart.h"

#include "core/SystemManager.h"
#include "engine/core/Hook.h"
#include "places/SyogaibutuManager.h"

namespace game {

void SegwaySentakuStart::EventSentakuSet(int Sentaku) {
  isEventSentaku = Sentaku;
  if (Sentaku == kClose) {
    frame = 0;
    isEventSentaku = 0;
    EventFrame = 0;
    if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->SousaCanvasActive(true);
  } else if (Sentaku == kStart) {
    if (SyogaibutuManager* course = engine::Required(SyogaibutuManager::Instance, "SyogaibutuManager"))
      course->GameStart();
  }
}

}  // namespace game
