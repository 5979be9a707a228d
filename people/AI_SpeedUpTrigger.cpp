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
  // A volume carried by a brain's own body speeds up that brain; a volume
  // standing on its own speeds up whoever walks in.
  CharacterAI* ai = GetComponent<CharacterAI>();
  if (!ai) ai = body->GetComponent<CharacterAI>();
  if (ai) ai->SetSpeed(speed);
}

}  // namespace game
