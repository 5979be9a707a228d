/*
 * Switches the shop between open and closed by toggling the door collider and the closed sign
 * together with the Open flag.
 */
#include "places/SusiyaManager.h"

#include "engine/physics/Collider.h"
#include "places/EventNotice.h"

namespace game {

namespace {
constexpr int kTrophySushi = 16;
}

void SusiyaManager::OpenShop() {
  if (auto* door = DoorTrigger.get()) door->SetEnabled(true);
  if (auto* chef = OrvekObj.get()) chef->SetActive(true);
  if (auto* plate = ClosedPlate.get()) plate->SetActive(false);
  Open = true;
  // The opening notice appears only until the sushi trophy has been cleared.
  if (!eventnotice::TrophyCleared(kTrophySushi)) eventnotice::Show("寿司屋開店！", "\n9:00-21:00");
}

void SusiyaManager::CloseShop() {
  if (auto* door = DoorTrigger.get()) door->SetEnabled(false);
  Open = false;
  if (auto* plate = ClosedPlate.get()) plate->SetActive(true);
}

}  // namespace game
