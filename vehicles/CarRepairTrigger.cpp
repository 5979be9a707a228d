/*
 * Repairs a car that enters the volume and charges the player for it. OnTriggerEnter finds the car
 * object above the touching collider and limits how often an entry counts, then Repair decides
 * whether there is work and money for it. The checks all come before the first change, so a
 * refusal leaves car and money alone.
 */
#include "vehicles/CarRepairTrigger.h"

#include "characters/CharacterStatus.h"
#include "core/Localize.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/physics/Collider.h"
#include "packages/vehicle/VehicleDamage.h"
#include "vehicles/CarHealth.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"

namespace game {

void CarRepairTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Car")) return;
  // The car is the object above the collider that carries the car's health or body.
  engine::GameObject* car = nullptr;
  // Stops at the nearest ancestor with either component, starting with the collider's own object.
  for (engine::Transform* t = other->transform(); t && !car; t = t->parent())
    if (t->gameObject()->GetComponent<CarHealth>() || t->gameObject()->GetComponent<packages::vehicle::VehicleDamage>())
      car = t->gameObject();
  if (!car) return;
  const float now = engine::Time::time();
  // An entry accepted at 10 s blocks one at 14 s but not one at 15 s. Ignored entries do not
  // extend the wait, and the starting value lets the first entry through even at time 0.
  if (now - LastTime < kEntryInterval) return;
  // Set before the repair, so a refused one starts the wait too and its message is not repeated by
  // the car's other colliders.
  LastTime = now;
  Repair(car);
}

bool CarRepairTrigger::Repair(engine::GameObject* car) {
  auto* health = car->GetComponent<CarHealth>();
  auto* body = car->GetComponent<packages::vehicle::VehicleDamage>();
  // Health decides when the car has it: at full health the car is turned away whatever its body
  // looks like. A car without health goes on if it has a body to mend.
  if (health && health->currentHealth() >= health->m_MaxHealth) return false;
  if (!health && !body) return false;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return false;
  const Localize* loc = Localize::Instance.get();
  const CharacterStatus* status = sm->m_CharacterStatus.get();
  // The money is checked before anything is mended: a refused car stays as it came.
  if (!status || status->Money < Price_CarRepair) {
    sm->MessageAdd(loc ? loc->FindKey("You dont have enough money") : "You dont have enough money");
    if (auto* se = engine::Required(SoundManager::Instance, "SoundManager")) se->PlaySe("buis");
    return false;
  }
  if (health && health->DamagedEffectON) health->Heal(health->m_MaxHealth);
  if (body) body->Repair();
  sm->MessageAdd((loc ? loc->FindKey("Car Repaired!") : std::string("Car Repaired!")) + "\n-￥" +
                 std::to_string(Price_CarRepair));
  // The price goes in as a negative amount because the call adds to the money.
  sm->MoneyAddPay(-Price_CarRepair, true);
  return true;
}

}  // namespace game
