/*
 * Writes the scene-wide fog settings when the player's body, or the car the player drives, enters
 * the volume. No exit is handled, so the fog stays as set until something else changes it.
 */
#include "visibility/FogTrigger.h"

#include "core/SystemManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"

namespace game {

namespace {

// The car the player drives: the town manager's vehicle, whatever kind of car it is.
bool PlayersCar(const engine::Collider* other) {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  engine::GameObject* driven = sm && sm->DriveModeNow ? sm->m_Vehicle.get() : nullptr;
  if (!driven) return false;
  // The collider may sit on a child of the car, so the search climbs from it through every parent
  // until it meets the driven object.
  for (engine::Transform* t = other->transform(); t; t = t->parent())
    if (t->gameObject() == driven) return true;
  return false;
}

}  // namespace

void FogTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  if (other->CompareTag("Car") && !PlayersCar(other)) {
    engine::Debug::Log("other" + other->gameObject()->name + " null ");
    return;
  }
  if (other->isTrigger() || !(other->CompareTag("Player") || other->CompareTag("Car"))) return;
  if (FogON) {
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = engine::Color::black();
    engine::RenderSettings::fogMode = engine::FogMode::Linear;
    engine::RenderSettings::fogEndDistance = 70;
    return;
  }
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // While isMidnightOn is set the current fog is kept; without a manager the fog is switched off.
  if (!(sm && sm->isMidnightOn)) engine::RenderSettings::fog = false;
}

}  // namespace game
