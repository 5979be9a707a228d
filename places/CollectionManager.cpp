/*
 * Fills whichever text fields are set and activates the panel only if it is inactive, so Show can
 * be repeated to update it; 3 of 10 reads "3" and "/10".
 */
#include "places/CollectionManager.h"

namespace game {

void CollectionManager::Show(const std::string& title, int num, int max) {
  if (auto* t = titletxt.get()) t->text = title;
  if (auto* t = Numtxt.get()) t->text = std::to_string(num);
  if (auto* t = Maxtxt.get()) t->text = "/" + std::to_string(max);
  if (engine::GameObject* panel = CollectionObj.get(); panel && !panel->activeSelf()) panel->SetActive(true);
}

void CollectionManager::Hide() {
  if (engine::GameObject* panel = CollectionObj.get()) panel->SetActive(false);
}

}  // namespace game
