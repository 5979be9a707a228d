/*
 * Hides the parts around an item's cover and shows them again; both calls leave an item without a
 * cover as it is.
 */
#include "engine/core/GameObject.h"
#include "places/ItemSub.h"

namespace game {

void ItemSub::RemoveNoneCover() {
  engine::GameObject* cover = CoverObj.get();
  if (!cover) return;
  for (engine::Transform* child : transform()->children())
    if (child->gameObject() != cover) child->gameObject()->SetActive(false);
}

void ItemSub::ResetCover() {
  if (!CoverObj) return;
  for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(true);
}

}  // namespace game
