/*
 * Equips a town body for combat by adding its ragdoll, damage, death and respawn components, after
 * making sure the shared links are in place. Those links are global rather than per body: one
 * camera handler serves the whole town and is renewed each time a body is equipped.
 */
#include "content/FightingParts.h"

#include "characters/CharacterRespawner.h"
#include "characters/CharacterStatus.h"
#include "characters/DamageVisualization.h"
#include "characters/Die.h"
#include "characters/KickAttack.h"
#include "characters/RagdollGenerater.h"
#include "characters/RagdollManager.h"
#include "core/SystemManager.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Health.h"

namespace content {

void ConnectFightingLinks() {
  engine::StateMachineBehaviour::Register<game::KickAttackStartEnd>("KickAttackStartEnd");
  // The body the follow camera is bound to is the one the town manager controls.
  static packages::controller::EventHandler::Token cameraToken = 0;
  // Drops the handler of the previous call, since this runs again for each body and handlers would
  // otherwise pile up.
  packages::controller::EventHandler::UnregisterEvent(cameraToken);
  cameraToken = packages::controller::EventHandler::RegisterEvent(
      nullptr, "OnCameraAttachCharacter", [](engine::GameObject* character) {
        // Looked up when the event fires, not captured, so the manager of that moment is used. The
        // character may be null, which clears m_Character.
        if (game::SystemManager* sm = game::SystemManager::Instance.get()) {
          sm->m_Character = character;
          engine::Debug::Log("Camera character " + (character ? character->name + " " + character->tag() : "none"));
        }
      });
}

void AddFightingParts(engine::GameObject* body, int sex) {
  ConnectFightingLinks();
  auto* ragdoll = body->AddComponent<game::RagdollGenerater>();
  // The template is assigned only if the ragdoll manager already exists; nothing here fills it in
  // later.
  if (game::RagdollManager* m = game::RagdollManager::Instance.get()) ragdoll->RagdollCopy = m->Template(sex, false);
  body->AddComponent<game::DamageVisualization>();
  body->AddComponent<game::Die>();
  auto* respawner = body->AddComponent<game::CharacterRespawner>();
  // Equal bounds leave no spread in the delay.
  respawner->m_MinRespawnTime = respawner->m_MaxRespawnTime = kTownRespawnDelay;
}

}  // namespace content
