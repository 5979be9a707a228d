/*
 * Extends the base health with effects and a one-time wreck. Damage lets the base class lower the
 * health, then compares the result with the thresholds and with the health before the hit to
 * decide on effects and the wreck. The wreck switches off the driving parts, throws out the driver
 * known to CarAttack and schedules the hiding by name. Heal works the other way, stopping effects
 * and cancelling a pending hide.
 */
#include "vehicles/CarHealth.h"

#include "characters/DriveOrmVehicle.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/vehicle/VehicleAudio.h"
#include "packages/vehicle/VehicleStandardInput.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "vehicles/AICarDriver.h"
#include "vehicles/AgentController.h"
#include "vehicles/AgentPolice.h"
#include "vehicles/CarAttack.h"
#include "vehicles/IsMyCar.h"
#include "vehicles/USR_AICar.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehicleTireEffects.h"
#include "visibility/IsRendered.h"

namespace game {

using engine::GameObject;
using engine::ParticleSystem;

namespace {

// Shows an effect when it is not already playing and the condition holds.
void StartEffect(ParticleSystem* fx, bool when) {
  if (!fx || fx->isPlaying() || !when) return;
  // An effect on an inactive object would not play, so the object is switched on first.
  if (!fx->gameObject()->activeSelf()) fx->gameObject()->SetActive(true);
  fx->Play();
}

void StopEffect(ParticleSystem* fx, bool when) {
  // Clearing also removes particles already in the air, so the effect vanishes at once.
  if (fx && fx->isPlaying() && when) fx->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

}  // namespace

// These names are the strings given to Invoke and CancelInvoke and have to match them.
void CarHealth::RegisterMethods(engine::MethodTable& m) {
  m.Add("HideCar", &CarHealth::HideCar);
  m.Add("HideAIPatoCar", &CarHealth::HideAIPatoCar);
}

void CarHealth::Awake() {
  Health::Awake();
  if (!m_AgentController) m_AgentController = GetComponent<AgentController>();
  if (!m_IsRender) m_IsRender = GetComponentInChildren<IsRendered>(true);
}

bool CarHealth::OnScreen() const {
  const IsRendered* seen = m_IsRender.get();
  return !seen || seen->isRendered;
}

void CarHealth::Damage(float amount, const engine::Vector3& position, const engine::Vector3& force, float radius,
                       GameObject* attacker, GameObject* hitGameObject) {
  // Returns before the base class runs, so an unseen car loses no health and a patrol car gets no
  // new target.
  if (!OnScreen()) return;
  // Has to be read before the base call changes the health; it is what limits Wreck to the hit
  // that crosses zero.
  const bool wasWrecked = currentHealth() <= 0.0f;
  Health::Damage(amount, position, force, radius, attacker, hitGameObject);
  if (!DamagedEffectON) return;
  // With a maximum of 90, smoke starts below 30 and fire below 9. One heavy hit can start both.
  StartEffect(DamagedSmoke.get(), currentHealth() < m_MaxHealth / 3);
  StartEffect(DamagedFire.get(), currentHealth() < m_MaxHealth / 10);
  // A wreck happens once; more damage to a burning car changes nothing.
  if (currentHealth() <= 0.0f && !wasWrecked) Wreck(attacker);
  // A patrol car turns on the player who hurts it.
  if (AgentController* agent = m_AgentController.get(); agent && attacker && attacker->CompareTag("Player")) {
    agent->SetNewTarget(attacker->transform());
    // If this hit wrecked the car, Wreck has disabled the police part and cleared its speeder; the
    // enabled test keeps it cleared.
    if (auto* police = GetComponent<AgentPolice>(); police && police->enabled()) police->currentSpeeder = attacker->transform();
  }
}

void CarHealth::Wreck(GameObject* /*attacker*/) {
  if (ParticleSystem* fire = BrokenFire.get()) {
    fire->gameObject()->SetActive(true);
    fire->Play();
  }
  CarAttack* attack = GetComponent<CarAttack>();
  // Without a CarAttack the wreck is only the fire: nothing is switched off and no hide is
  // scheduled.
  if (!attack) return;
  if (auto* ctl = GetComponent<VehicleController>()) {
    ctl->SetEnabled(false);
    ctl->BrokenFlag = true;
  }
  ThrowOutDriver(attack->m_Originator.get());
  if (AgentController* agent = m_AgentController.get()) {
    agent->SetEnabled(false);
    if (auto* driver = GetComponent<AICarDriver>()) driver->SetEnabled(false);
    if (auto* police = GetComponent<AgentPolice>()) {
      police->SetEnabled(false);
      police->StopSiren();
      police->currentSpeeder.reset();
    }
    // Cancelling first leaves a single pending hide, timed from this wreck.
    CancelInvoke("HideAIPatoCar");
    Invoke("HideAIPatoCar", kPatrolHideDelay);
  } else if (!GetComponent<IsMyCar>()) {
    CancelInvoke("HideCar");
    Invoke("HideCar", kCarHideDelay);
  }
  if (auto* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->BattleCntAdd(gameObject(), false);
  if (auto* brain = GetComponent<USR_AICar>()) brain->SetEnabled(false);
  attack->SetEnabled(false);
  if (auto* input = GetComponent<packages::vehicle::VehicleStandardInput>()) input->SetEnabled(false);
  if (auto* audio = GetComponent<packages::vehicle::VehicleAudio>()) audio->SetEnabled(false);
  if (auto* tyres = GetComponent<packages::vehicle::VehicleTireEffects>()) tyres->SetEnabled(false);
  // A kinematic body no longer reacts to forces, so the wreck stays put when hit.
  if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(true);
}

void CarHealth::ThrowOutDriver(GameObject* driver) {
  // A parked car is its own originator: nobody to throw out.
  if (!driver || driver == gameObject() || driver->CompareTag("Car")) return;
  // A body driving with the driving ability gets out by stopping it; the
  // player is done then, an NPC goes on to complain and run.
  if (auto* drive = driver->GetComponent<DriveOrmVehicle>(); drive && drive->IsActive()) {
    drive->StopAbility(true);
    // Only the player stops here. An NPC falls through to the steps below, as does a driver
    // without the active ability.
    if (driver->CompareTag("Player")) return;
  }
  // Children go inactive with their parent, so a driver left attached would vanish when the car is
  // hidden.
  driver->transform()->SetParent(nullptr);
  auto* health = driver->GetComponent<packages::controller::Health>();
  // A driver without a health component counts as alive. A dead one is detached, but its
  // components are left as they are and it doesn't run.
  const bool alive = !health || health->currentHealth() > 0.0f;
  if (alive) {
    if (auto* anim = driver->GetComponent<engine::Animator>()) anim->SetEnabled(true);
    if (auto* col = driver->GetComponent<engine::Collider>()) col->SetEnabled(true);
    if (auto* cc = driver->GetComponent<packages::controller::RigidbodyCharacterController>()) cc->SetEnabled(true);
    if (auto* rb = driver->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(false);
  }
  if (auto* chat = driver->GetComponent<ChatEvent>()) {
    const Localize* loc = Localize::Instance.get();
    chat->Chat(loc ? loc->FindChat("Oh!My car was broken!") : "Oh!My car was broken!", 4);
  }
  if (alive)
    if (auto* ai = driver->GetComponent<CharacterAI>()) ai->RunawayStart();
}

void CarHealth::Heal(float amount) {
  Health::Heal(amount);
  if (DamagedEffectON) {
    // Mirrors the limits in Damage with strict tests on both sides: at exactly 30 of 90, smoke
    // neither starts nor stops.
    StopEffect(DamagedSmoke.get(), currentHealth() > m_MaxHealth / 3);
    StopEffect(DamagedFire.get(), currentHealth() > m_MaxHealth / 10);
    StopEffect(BrokenFire.get(), true);
  }
  // A repaired car is no longer due to be hidden.
  if (currentHealth() > 0.0f) {
    CancelInvoke("HideCar");
    CancelInvoke("HideAIPatoCar");
  }
  auto* ctl = GetComponent<VehicleController>();
  if (ctl) ctl->BrokenFlag = false;
  // Sound returns only with an enabled controller. Wreck disables it, so repairing a wreck doesn't
  // bring the sound back by itself.
  if (auto* audio = GetComponent<packages::vehicle::VehicleAudio>(); audio && ctl && ctl->enabled())
    audio->SetEnabled(true);
  if (auto* tyres = GetComponent<packages::vehicle::VehicleTireEffects>()) tyres->SetEnabled(true);
}

// Searches upwards, so a hit on a child part such as a wheel finds the car's health.
CarHealth* CarHealth::LivingOf(GameObject* part) {
  CarHealth* health = part ? part->GetComponentInParent<CarHealth>() : nullptr;
  return health && health->currentHealth() > 0.0f ? health : nullptr;
}

// The object is deactivated, not destroyed, so it keeps its state and can be shown again.
void CarHealth::HideCar() { gameObject()->SetActive(false); }
void CarHealth::HideAIPatoCar() { gameObject()->SetActive(false); }

}  // namespace game
