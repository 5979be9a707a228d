#include "places/HoneoManager.h"

#include "core/SystemManager.h"
#include "places/EventNotice.h"

namespace game {

namespace {
constexpr int kTrophyEventGaikotu = 8;
constexpr int kTrophyEventZou = 26;
}  // namespace

void HoneoManager::CharacterBeginCheck() {
  const float t = eventnotice::GameTime();
  if (t > BeginTime && t < EndTime) {
    if (!EventNoticeShowed &&
        !(eventnotice::TrophyCleared(kTrophyEventGaikotu) && eventnotice::TrophyCleared(kTrophyEventZou))) {
      EventNoticeShowed = true;
      eventnotice::Show("学校でガイコツと像が目を覚ました！", "\n19:00-0:00");
    }
    const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
    if (!Showed && sm && sm->m_CharaPlace == SystemManager::PlaceID::SchoolIn) CharacterShow();
  }
  if ((Showed && t < BeginTime) || t > EndTime) CharacterHide();
}

void HoneoManager::CharacterShow() { StartCoroutine(CharacterShowRoutine()); }

engine::Routine HoneoManager::CharacterShowRoutine() {
  Showed = true;
  co_return;
}

void HoneoManager::CharacterHide() { Showed = false; }

}  // namespace game
