/*
 * Makes the player a child of the touched object during contact, so it follows that object's
 * movement.
 */
#include "places/OnCollisionParent.h"

#include "characters/CharacterStatus.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"

namespace game {

void OnCollisionParent::OnCollisionEnter(const engine::Collision& c) {
  engine::GameObject* body = c.gameObject();
  if (!body || !body->CompareTag("Player")) return;
  body->transform()->SetParent(transform(), true);
}

void OnCollisionParent::OnCollisionExit(const engine::Collision& c) {
  engine::GameObject* body = c.gameObject();
  // Only a body still parented here is released; one given another parent during the contact keeps
  // it.
  if (!body || !body->CompareTag("Player") || body->transform()->parent() != transform()) return;
  auto* status = body->GetComponent<CharacterStatus>();
  body->transform()->SetParent(status ? status->DefaultParent.get() : nullptr, true);
}

}  // namespace game
