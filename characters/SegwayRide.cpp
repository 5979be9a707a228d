/*
 * Lets a character mount and leave a segway. Entering the segway's volume records it and arms the
 * ability; starting and stopping both run through SwitchControllers, which hands control to the
 * segway or back to the character. The recorded segway outlives the trigger flag, because the
 * dismount still needs it. While someone rides, collisions between the layers "Vehicle" and
 * "Player" are off as a whole, so each path that ends a ride has to restore them.
 */
#include "characters/SegwayRide.h"

#include "characters/CharacterStatus.h"
#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/CharacterIK.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "places/SyogaibutuManager.h"
#include "vehicles/SegwayController.h"
#include "engine/core/Debug.h"

namespace game {

using engine::Collider;
using engine::Transform;
using engine::Vector3;

namespace {

// The switch covers the layer pair, not just this rider. NameToLayer gives a negative number for
// an unknown name, and then nothing is changed.
void VehiclePlayerCollisions(bool ignore) {
  const int vehicle = engine::LayerMask::NameToLayer("Vehicle");
  const int player = engine::LayerMask::NameToLayer("Player");
  if (vehicle >= 0 && player >= 0) engine::Physics::IgnoreLayerCollision(vehicle, player, ignore);
}

}  // namespace

SegwayRide::SegwayRide() {
  m_InputName = "Action";
  m_StartType = packages::controller::AbilityStartType::ButtonDown;
  m_StopType = packages::controller::AbilityStopType::ButtonToggle;
}

void SegwayRide::RegisterMethods(engine::MethodTable& m) {
  // The name must match the one AbilityStopped passes to Invoke.
  m.Add("AllowAbilityStart", &SegwayRide::AllowAbilityStart);
}

void SegwayRide::OnDestroy() {
  if (m_Active) VehiclePlayerCollisions(false);
  Ability::OnDestroy();
}

void SegwayRide::Awake() {
  Ability::Awake();
  if (m_VehicleLayer == 0) {
    const int layer = engine::LayerMask::NameToLayer("Vehicle");
    // A mask has one bit per layer: layer 8 gives 256. With no such layer the mask stays 0 and
    // OnVehicleLayer refuses every collider.
    if (layer >= 0) m_VehicleLayer = 1 << layer;
  }
}

bool SegwayRide::OnVehicleLayer(const Collider* other) const {
  return other && (m_VehicleLayer & (1 << other->gameObject()->layer())) != 0;
}

void SegwayRide::OnTriggerEnter(Collider* other) {
  if (!OnVehicleLayer(other)) return;
  if (auto* segway = other->GetComponentInParent<SegwayController>(true)) {
    m_SegwayController = segway;
    m_TriggerEnter = true;
  }
}

void SegwayRide::OnTriggerExit(Collider* other) {
  // Only the segway's own volume disarms it.
  if (!OnVehicleLayer(other)) return;
  // Leaving another segway's volume keeps this one armed. The recorded segway is not cleared,
  // since a ride may still be using it.
  if (auto* segway = other->GetComponentInParent<SegwayController>(true); segway && segway == m_SegwayController.get())
    m_TriggerEnter = false;
}

bool SegwayRide::CanStartAbility() {
  auto* cc = controller();
  return m_CanStartAbility && m_TriggerEnter && cc && cc->grounded() && m_SegwayController;
}

void SegwayRide::ChangeIndicator(bool show) {
  if (engine::GameObject* hint = m_TextIndicator.get()) hint->SetActive(show);
}

void SegwayRide::AbilityStarted() {
  Ability::AbilityStarted();
  SwitchControllers(false);
}

void SegwayRide::AbilityStopped() {
  engine::Debug::Log("AbilityStopped");
  Ability::AbilityStopped();
  SwitchControllers(true);
  // Still standing in the segway's volume: armed again (after the block below).
  m_TriggerEnter = false;
  // The volume is looked up afresh because the capsule was off during the ride, so trigger events
  // cannot tell where the body stands now. The sphere sits 0.9 above the feet, and only a trigger
  // of the same segway arms the ability again.
  if (SegwayController* segway = m_SegwayController.get())
    for (Collider* c : engine::Physics::OverlapSphere(transform()->position() + Vector3{0, 0.9f, 0}, 0.5f,
                                                      m_VehicleLayer, engine::QueryTriggerInteraction::Collide))
      if (c->isTrigger() && c->GetComponentInParent<SegwayController>(true) == segway) m_TriggerEnter = true;
  // A press in the next 0.1 s does not get straight back on.
  m_CanStartAbility = false;
  Invoke("AllowAbilityStart", 0.1f);
}

std::string SegwayRide::GetDestinationState(int layer) { return layer == 0 || layer == 1 ? "Segway" : ""; }

// Mounting and dismounting are the two branches of one switch, so whatever one side turns off has
// to be considered in the other. A missing segway is tolerated: the character's own parts are
// still switched.
void SegwayRide::SwitchControllers(bool characterActive) {
  engine::Debug::Log("SwitchControllers characterActive=" + std::string(characterActive ? "True" : "False"));
  SegwayController* segway = m_SegwayController.get();
  if (segway) {
    segway->SetEnabled(!characterActive);
    segway->RidingCharacter = characterActive ? nullptr : gameObject();
  }
  if (auto* ik = GetComponent<packages::controller::CharacterIK>()) ik->SetEnabled(characterActive);
  if (SyogaibutuManager* course = SyogaibutuManager::Instance.get()) course->SegwayRide(!characterActive);
  Transform* me = transform();
  auto* capsule = GetComponent<engine::CapsuleCollider>();
  auto* rb = GetComponent<engine::Rigidbody>();
  if (characterActive) {
    if (capsule) capsule->SetEnabled(true);
    me->SetParent(nullptr, true);
    // Only the heading is kept, so a segway leaning at the dismount does not leave the character
    // tilted.
    me->SetRotation(engine::Quaternion::Euler(0, me->eulerAngles().y, 0));
    VehiclePlayerCollisions(false);
  } else {
    VehiclePlayerCollisions(true);
    if (auto* status = GetComponent<CharacterStatus>())
      if (Transform* hand = status->HandRtrm.get())
        if (auto* sphere = hand->GetComponentInChildren<engine::SphereCollider>(true)) sphere->SetEnabled(false);
    if (capsule) capsule->SetEnabled(false);
    // A segway without a ride point carries the rider at its own origin.
    Transform* point = segway ? (segway->RidePoint ? segway->RidePoint.get() : segway->transform()) : nullptr;
    if (point) me->SetRotation(point->rotation());
    // Leftover speed is cleared while the body is still dynamic; it turns kinematic only at the
    // end.
    if (rb) {
      rb->SetVelocity(Vector3::zero());
      rb->SetAngularVelocity(Vector3::zero());
    }
    if (auto* mon = animatorMonitor()) mon->DetermineStates(true);
    if (point) {
      // Placed first, then parented with the world pose kept, so the rider starts exactly on the
      // point and then moves with it.
      me->SetPosition(point->position());
      me->SetParent(point, true);
    }
  }
  if (rb) rb->SetIsKinematic(!characterActive);
}

}  // namespace game
