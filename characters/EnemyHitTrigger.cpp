/*
 * Keeps a packed list of the bodies touching a trigger volume, held in three parallel arrays that
 * share one index. Entering bodies are stored at slot hits; leaving or vanished ones go through
 * DeleteHitEnemy, which closes the gap and recounts. A slot counts as occupied by its stored tag,
 * not by its handle, so a body that has been destroyed can still be recognised and dropped.
 * Contacts are handled only on an object tagged "Player".
 */
#include "characters/EnemyHitTrigger.h"

#include "characters/CharacterStatus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace game {

// Without a volume of its own the body gets one on a child that ray casts pass
// through (the talk probe and the guns must not stop at it). Its contacts
// reach this component through the body's rigid body.
void EnemyHitTrigger::Awake() {
  for (auto* c : gameObject()->GetComponents<engine::Collider>())
    if (c->isTrigger()) return;
  // The loop above looks at colliders on this object alone, so a child volume that already exists
  // has to be found by name.
  if (transform()->Find("EnemyHitVolume")) return;
  engine::GameObject* child = engine::GameObject::Create("EnemyHitVolume");
  child->transform()->SetParent(transform(), false);
  const int ignoreRaycast = engine::LayerMask::NameToLayer("Ignore Raycast");
  // A negative index means the layer is not defined; the child then keeps the layer it was created
  // with.
  if (ignoreRaycast >= 0) child->SetLayer(ignoreRaycast);
  auto* volume = child->AddComponent<engine::SphereCollider>();
  volume->SetIsTrigger(true);
  volume->SetRadius(m_Radius);
  volume->SetCenter({0, 1, 0});
}

bool EnemyHitTrigger::Listable(const engine::Collider* other) {
  return other && (other->CompareTag("Character 1") || other->CompareTag("Character 2") || other->CompareTag("Enemy"));
}

// The status component is tried first, so colliders on different limbs resolve to one body and the
// duplicate check in OnTriggerEnter can work.
engine::GameObject* EnemyHitTrigger::BodyOf(engine::Collider* other) {
  if (auto* st = other->GetComponentInParent<CharacterStatus>()) return st->gameObject();
  if (engine::Rigidbody* rb = other->attachedRigidbody()) return rb->gameObject();
  return other->gameObject();
}

void EnemyHitTrigger::Recount() {
  hits = 0;
  for (const auto& t : EnemyTag)
    if (!t.empty()) ++hits;
  if (hits == 0) Enter = false;
}

void EnemyHitTrigger::Prune() {
  // The index stays put after a removal because the next slot has moved into it. With slots 1 and
  // 2 both gone, deleting 1 brings the second one to index 1.
  for (int i = 0; i < kSlots;)
    if (!Enemy[static_cast<size_t>(i)] && !EnemyTag[static_cast<size_t>(i)].empty())
      DeleteHitEnemy(i);
    else
      ++i;
  Recount();
}

void EnemyHitTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!gameObject()->CompareTag("Player") || !Listable(other)) return;
  // Pruning first makes hits the index of the first free slot.
  Prune();
  engine::GameObject* body = BodyOf(other);
  Enter = true;
  // A body with several tagged colliders is listed once.
  for (int i = 0; i < hits; ++i)
    if (Enemy[static_cast<size_t>(i)].get() == body) return;
  if (hits >= kSlots) return;
  const size_t slot = static_cast<size_t>(hits);
  Enemy[slot] = body;
  const auto* st = body->GetComponent<CharacterStatus>();
  EnemyName[slot] = st ? st->Name : std::string();
  EnemyTag[slot] = body->tag();
  hits += 1;
  const bool enemy = body->CompareTag("Enemy");
  // Runs after the new body is stored, so the enemy moves down too: with friends in 0 and 1 and
  // the enemy in 2, it ends in slot 0 and hits is 1.
  if (FriendTarget && enemy) DeleteFriendNum();
  if (!enemy) FriendTarget = true;
  Enter = hits > 0;
}

void EnemyHitTrigger::OnTriggerExit(engine::Collider* other) {
  if (!gameObject()->CompareTag("Player") || !Listable(other)) return;
  engine::GameObject* body = BodyOf(other);
  for (int i = 0; i < hits; ++i)
    if (Enemy[static_cast<size_t>(i)].get() == body) {
      DeleteHitEnemy(i);
      break;
    }
  Prune();
}

void EnemyHitTrigger::DeleteHitEnemy(int i) {
  if (i < 0 || i >= kSlots) return;
  for (int k = i; k + 1 < kSlots; ++k) {
    Enemy[static_cast<size_t>(k)] = Enemy[static_cast<size_t>(k + 1)];
    EnemyName[static_cast<size_t>(k)] = EnemyName[static_cast<size_t>(k + 1)];
    EnemyTag[static_cast<size_t>(k)] = EnemyTag[static_cast<size_t>(k + 1)];
  }
  // The last slot has just been copied down; left filled, it would be counted twice.
  Enemy[kSlots - 1].reset();
  EnemyName[kSlots - 1].clear();
  EnemyTag[kSlots - 1].clear();
  // The count is what the slots hold: removing an empty slot takes nothing.
  Recount();
}

void EnemyHitTrigger::DeleteFriendNum() {
  for (int i = 0; i < kSlots;) {
    const bool occupied = !EnemyTag[static_cast<size_t>(i)].empty();
    if (occupied && EnemyTag[static_cast<size_t>(i)] != "Enemy")
      DeleteHitEnemy(i);
    else
      ++i;
  }
}

void EnemyHitTrigger::DeleteAll() {
  for (int i = 0; i < kSlots; ++i) {
    Enemy[static_cast<size_t>(i)].reset();
    EnemyName[static_cast<size_t>(i)].clear();
    EnemyTag[static_cast<size_t>(i)].clear();
  }
  FriendTarget = false;
  hits = 0;
  Enter = false;
}

}  // namespace game
