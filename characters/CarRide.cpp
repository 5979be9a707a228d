/*
 * Turns the player's body into a car's passenger and back. Trigger events on the vehicle layer
 * choose the car and set the armed flag, CanStartAbility reads both, and starting or stopping the
 * ability runs SwitchControllers, which does the whole hand-over in one of two directions. What is
 * switched off on the way in (the character camera, the capsule, free physics, collisions between
 * vehicles and players) has to come back on the way out. The stored car is kept after getting out,
 * so the stop can test whether the body still stands in that car's volume.
 */
#include "characters/CarRide.h"

#include "core/SystemManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/CameraHandler.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/vehicle/VehicleCameraController.h"
#include "vehicles/CarRideableObject.h"

namespace game {

using engine::Collider;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using packages::vehicle::VehicleCameraController;

namespace {

// Prefers the camera registered with the system manager and falls back to the engine's main
// camera. The result can be null, so callers test it.
engine::Camera* MainCamera() {
  SystemManager* sm = SystemManager::Instance.get();
  if (sm && sm->m_Camera) return sm->m_Camera.get();
  return engine::Camera::main();
}

// The setting belongs to the pair of layers, not to one car and one body: while it is on, every
// vehicle passes through every player. That is why OnDestroy also has to undo it. An unknown layer
// name gives a negative number and nothing is changed.
void VehiclePlayerCollisions(bool ignore) {
  const int vehicle = engine::LayerMask::NameToLayer("Vehicle");
  const int player = engine::LayerMask::NameToLayer("Player");
  if (vehicle >= 0 && player >= 0) engine::Physics::IgnoreLayerCollision(vehicle, player, ignore);
}

template <class T>
void EnableIf(GameObject* go, bool on) {
  if (!go) return;
  if (auto* c = go->GetComponent<T>()) c->SetEnabled(on);
}

}  // namespace

CarRide::CarRide() {
  m_InputName = "Action";
  m_StartType = packages::controller::AbilityStartType::ButtonDown;
  m_StopType = packages::controller::AbilityStopType::ButtonToggle;
}

// Invoke finds the method by this string, so it must stay equal to the one used in AbilityStopped.
void CarRide::RegisterMethods(engine::MethodTable& m) { m.Add("AllowAbilityStart", &CarRide::AllowAbilityStart); }

void CarRide::Awake() {
  Ability::Awake();
  // A mask that was already set is kept. Otherwise the layer number becomes one bit: layer 8 gives
  // 1 << 8 = 256.
  if (m_VehicleLayer == 0) {
    const int layer = engine::LayerMask::NameToLayer("Vehicle");
    if (layer >= 0) m_VehicleLayer = 1 << layer;
  }
  if (!m_CameraVehicle)
    if (engine::Camera* cam = MainCamera()) m_CameraVehicle = cam->GetComponentInParent<VehicleCameraController>(true);
}

void CarRide::OnDestroy() {
  if (m_Active) VehiclePlayerCollisions(false);
  Ability::OnDestroy();
}

bool CarRide::OnVehicleLayer(const Collider* other) const {
  // Tests the bit of the object's own layer: layer 8 passes a mask of 256 or 768, but not 512.
  return other && (m_VehicleLayer & (1 << other->gameObject()->layer())) != 0;
}

void CarRide::OnTriggerEnter(Collider* other) {
  if (!OnVehicleLayer(other) || !other->isTrigger()) return;
  if (auto* car = other->GetComponentInParent<CarRideableObject>(true)) {
    // The last volume entered wins. When two volumes overlap, leaving the first one afterwards
    // does not disarm, because the stored car is by then the second.
    m_CarRideableObject = car;
    m_TriggerEnter = true;
  }
}

void CarRide::OnTriggerExit(Collider* other) {
  // Only the stored car's own volume disarms it, not a neighbour's.
  if (!OnVehicleLayer(other) || !other->isTrigger()) return;
  if (auto* car = other->GetComponentInParent<CarRideableObject>(true); car && car == m_CarRideableObject.get())
    m_TriggerEnter = false;
}

// Needs an armed volume, a character on the ground and a car that still exists; the handle reads
// as empty once the car is gone.
bool CarRide::CanStartAbility() {
  auto* cc = controller();
  return m_CanStartAbility && m_TriggerEnter && cc && cc->grounded() && m_CarRideableObject;
}

void CarRide::AbilityStarted() {
  Ability::AbilityStarted();
  SwitchControllers(false);
  if (SystemManager* sm = SystemManager::Instance.get()) sm->CF2_ChangeButtonVisible_Car();
}

void CarRide::AbilityStopped() {
  Ability::AbilityStopped();
  // Runs before the probe below because it moves the body to the door, and the overlap must be
  // measured from there.
  SwitchControllers(true);
  // Still standing in the car's volume: armed again (after the block below).
  m_TriggerEnter = false;
  if (CarRideableObject* car = m_CarRideableObject.get())
    for (Collider* c : engine::Physics::OverlapSphere(transform()->position() + Vector3{0, 0.9f, 0}, 0.5f,
                                                      m_VehicleLayer, engine::QueryTriggerInteraction::Collide))
      if (c->isTrigger() && c->GetComponentInParent<CarRideableObject>(true) == car) m_TriggerEnter = true;
  // A press in the next 0.1 s does not get straight back in.
  m_CanStartAbility = false;
  // Turns m_CanStartAbility back on; until then CanStartAbility refuses.
  Invoke("AllowAbilityStart", 0.1f);
  if (SystemManager* sm = SystemManager::Instance.get()) sm->CF2_ChangeButtonVisible_Adventure();
}

std::string CarRide::GetDestinationState(int layer) { return layer == 0 || layer == 1 ? "Drive.Movement" : ""; }

void CarRide::SwitchControllers(bool characterActive) {
  engine::Debug::Log("SwitchControllers characterActive=" + std::string(characterActive ? "True" : "False"));
  CarRideableObject* car = m_CarRideableObject.get();
  if (car) car->InputON(!characterActive);
  engine::Camera* cam = MainCamera();
  GameObject* camObj = cam ? cam->gameObject() : nullptr;
  EnableIf<packages::controller::CameraController>(camObj, characterActive);
  EnableIf<packages::controller::CameraHandler>(camObj, characterActive);
  if (VehicleCameraController* vcam = m_CameraVehicle.get()) {
    vcam->SetEnabled(!characterActive);
    if (!characterActive) {
      // The target is set before ResetView, so the view is reset with the new car already in
      // place.
      vcam->target = car ? car->transform() : nullptr;
      vcam->ResetView();
    }
  }
  Transform* me = transform();
  auto* capsule = GetComponent<engine::CapsuleCollider>();
  auto* rb = GetComponent<engine::Rigidbody>();
  if (characterActive) {
    if (capsule) capsule->SetEnabled(true);
    // Out at the nearer door rather than inside the car's body.
    Transform* door = car ? car->GetClosestMount(me->position()) : nullptr;
    // Detached with its world position kept. The door was picked before this, measured from the
    // seat the body still occupied.
    me->SetParent(nullptr, true);
    if (door) me->SetPosition(door->position());
    // Keeps only the heading, so a tilted car does not leave the body leaning: (10, 90, 5) becomes
    // (0, 90, 0).
    me->SetRotation(engine::Quaternion::Euler(0, me->eulerAngles().y, 0));
    if (camObj)
      if (auto* follow = camObj->GetComponent<packages::controller::CameraController>()) follow->ImmediatePosition();
    // Comes after the move to the door. The capsule is already on by then, and the ignored layers
    // keep it from being pushed by the car while it is still at the seat.
    VehiclePlayerCollisions(false);
  } else {
    VehiclePlayerCollisions(true);
    if (capsule) capsule->SetEnabled(false);
    if (car) me->SetRotation(car->transform()->rotation());
    // Stops leftover motion while the body is still dynamic; it becomes kinematic only in the last
    // line.
    if (rb) {
      rb->SetVelocity(Vector3::zero());
      rb->SetAngularVelocity(Vector3::zero());
    }
    if (auto* mon = animatorMonitor()) mon->DetermineStates(true);
    // The seat is the car's mount parent, or the car itself when it has none. Placing the body
    // first and then parenting it with its world pose kept makes it ride along from exactly that
    // point.
    if (Transform* seat = car ? (car->MountParent() ? car->MountParent() : car->transform()) : nullptr) {
      me->SetPosition(seat->position());
      me->SetParent(seat, true);
    }
  }
  if (rb) rb->SetIsKinematic(!characterActive);
}

}  // namespace game
