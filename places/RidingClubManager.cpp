/*
 * Publishes the club and answers the townspeople's search for a free horse. Awake installs the
 * search callback and OnDestroy removes it, while the show and hide methods work on the same horse
 * list that the search walks.
 */
#include "places/RidingClubManager.h"

#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "packages/controller/RideableObject.h"
#include "people/CharacterAI.h"

namespace game {

using packages::controller::RideableObject;

void RidingClubManager::Awake() {
  engine::ClaimInstance(this, Instance);
  // The callback looks the club up on each call instead of capturing this, so it returns null when
  // no club is published.
  CharacterAI::HorseSearch = [] {
    const RidingClubManager* club = Instance.get();
    return club ? club->SearchHorse() : nullptr;
  };
}

void RidingClubManager::OnDestroy() {
  // Only the published club clears the shared handle and callback; another copy being destroyed
  // leaves them alone.
  if (Instance.get() == this) {
    Instance.reset();
    CharacterAI::HorseSearch = {};
  }
}

void RidingClubManager::CharacterBeginCheck() {
  const SystemManager* sm = SystemManager::Instance.get();
  if (!sm) return;
  if (sm->GameTime > 54000 && sm->GameTime < 68400 && sm->m_CharaPlace != SystemManager::PlaceID::SchoolOut &&
      !Showed) {
    CharacterShow();
  } else if (Showed) {
    CharacterHide();
  }
}

void RidingClubManager::CharacterShow() { StartShow(CharacterShowRoutine()); }

engine::Routine RidingClubManager::CharacterShowRoutine() { co_return; }

// Ridden horses survive. With three horses and one ridden, two are destroyed, one stays in the
// list and Showed remains true; it turns false once a call leaves the list empty.
void RidingClubManager::CharacterHide() {
  std::vector<engine::Handle<engine::GameObject>> kept;
  for (const auto& h : HorseS) {
    engine::GameObject* horse = h.get();
    if (!horse) continue;  // gone already
    const RideableObject* r = horse->GetComponent<RideableObject>();
    if (r && r->isRiding) {
      kept.push_back(h);
      continue;
    }
    horse->SetActive(false);
    engine::Destroy(horse);
  }
  HorseS = std::move(kept);
  if (HorseS.empty()) Showed = false;
}

RideableObject* RidingClubManager::SearchHorse() const {
  for (const auto& h : HorseS) {
    engine::GameObject* horse = h.get();
    RideableObject* r = horse ? horse->GetComponent<RideableObject>() : nullptr;
    if (r && !r->isRiding) return r;
  }
  return nullptr;
}

}  // namespace game
