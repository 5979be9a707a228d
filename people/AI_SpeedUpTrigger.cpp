#include "people/AI_SpeedUpTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "people/CharacterAI.h"

namespace game {

void AI_SpeedUpTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::GameObject* body = other->gameObject();
  if (engine::Rigidbody* rb = other->attachedRigidbody()) body = rb->gameObject();
  if (!body->CompareTag("Character 1")) return;
  // The volume speeds up the brain it is carried by; on its own it does nothing.
  if (CharacterAI* ai = GetComponent<CharacterAI>()) ai->SetSpeed(speed);
}

}  // namespace game
