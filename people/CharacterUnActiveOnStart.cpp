/*
 * Started keeps a later enabling from hiding the object again.
 */
#include "people/CharacterUnActiveOnStart.h"

namespace game {

void CharacterUnActiveOnStart::Update() {
  SetEnabled(false);
  if (Started) return;
  Started = true;
  gameObject()->SetActive(false);
}

}  // namespace game
