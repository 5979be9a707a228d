/*
 * Lets a character take over a car, drive it and get out again. Trigger contacts maintain
 * entries_, the cars within reach, and Arm stores the newest of them in m_VehicleController, which
 * CanStartAbility then checks. AbilityStarted puts out any other driver and calls
 * SwitchControllers(false); AbilityStopped calls SwitchControllers(true), forgets the car and lets
 * Recount build the list anew. While the ability is active, Arm leaves the stored car alone,
 * because getting out must undo the handover on the same car that getting in made it on.
 */
#include "characters/DriveOrmVehicle.h"

#include <algorithm>

#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/CameraHandler.h"
#include "packages/controller/CharacterIK.h"
#include "packages/controller/Fly.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/ItemType.h"
#include "packages/controller/MeleeWeapon.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/vehicle/VehicleAudio.h"
#include "packages/vehicle/VehicleCameraController.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleStandardInput.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "vehicles/CarAttack.h"
#include "vehicles/CarManager.h"
#include "vehicles/CarSitPoint.h"
#include "places/ImpulseTrigger.h"
#include "vehicles/PoliceManager.h"
#include "vehicles/USR_AICar.h"
#include "vehicles/VehicleTireEffects.h"
#include "engine/core/Hook.h"
#include "engine/core/Debug.h"

namespace game {

using engine::Collider;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using packages::vehicle::VehicleAudio;
using packages::vehicle::VehicleCameraController;
using packages::vehicle::VehicleController;
using packages::vehicle::VehicleStandardInput;

namespace {

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Tolerates a null object and a missing component, so the result of a lookup can be passed
// straight in.
template <class T>
void EnableIf(GameObject* go, bool on) {
  if (!go) return;
  if (auto* c = go->GetComponent<T>()) c->SetEnabled(on);
}

// The town manager's camera takes precedence; the engine's main camera serves while there is no
// manager or it has no camera set.
engine::Camera* MainCamera() {
  SystemManager* sm = SystemManager::Instance.get();
  if (sm && sm->m_Camera) return sm->m_Camera.get();
  return engine::Camera::main();
}

// Keeps only the yaw of the body's rotation.
void Upright(Transform* t) { t->SetRotation(engine::Quaternion::Euler(0, t->eulerAngles().y, 0)); }

// The setting belongs to the two layers as a whole, not to this body and car, so every switch to
// ignoring needs one back. NameToLayer gives -1 for an unknown layer, which is no valid index.
void VehiclePlayerCollisions(bool ignore) {
  const int vehicle = engine::LayerMask::NameToLayer("Vehicle");
  const int player = engine::LayerMask::NameToLayer("Player");
  if (vehicle >= 0 && player >= 0) engine::Physics::IgnoreLayerCollision(vehicle, player, ignore);
}

}  // namespace

DriveOrmVehicle::DriveOrmVehicle() {
  m_InputName = "Action";
  m_StartType = packages::controller::AbilityStartType::ButtonDown;
  m_StopType = packages::controller::AbilityStopType::ButtonToggle;
}

// AbilityStarted invokes WeaponUnVisibleInvoke by this name, so the two strings must match.
void DriveOrmVehicle::RegisterMethods(engine::MethodTable& m) {
  m.Add("WeaponUnVisibleInvoke", &DriveOrmVehicle::WeaponUnVisibleInvoke);
  m.Add("AllowAbilityStart", &DriveOrmVehicle::AllowAbilityStart);
}

// The layer setting outlives this component: a driver destroyed at the wheel has to undo it, or
// players and vehicles would go on passing through each other.
void DriveOrmVehicle::OnDestroy() {
  if (m_Active) VehiclePlayerCollisions(false);
  Ability::OnDestroy();
}

void DriveOrmVehicle::Awake() {
  Ability::Awake();
  const int layer = engine::LayerMask::NameToLayer("Vehicle");
  // Turns the layer's number into a mask: layer 9 gives 512. An unknown layer gives 0, which
  // matches nothing.
  m_VehicleLayer = layer >= 0 ? 1 << layer : 0;
  if (engine::Camera* cam = MainCamera())
    m_VehicleCamera = cam->GetComponentInParent<VehicleCameraController>(true);
}

// Keeps one entry per car, with the volumes of it that the body is in. With two overlapping
// volumes A and B, entering both makes one entry of two; leaving A shortens it to one, and the car
// stays on offer until B is left as well.
void DriveOrmVehicle::Arm(VehicleController* car, Collider* volume, bool inside) {
  auto& list = entries_.value;
  auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.car.get() == car; });
  if (inside) {
    Entry e;
    if (it != list.end()) {
      // Copied out before the erase, which invalidates the iterator; appending the copy again
      // moves the car to the newest place with its volumes kept.
      e = *it;
      list.erase(it);
    }
    e.car = car;
    if (std::none_of(e.volumes.begin(), e.volumes.end(), [&](const auto& v) { return v.get() == volume; }))
      e.volumes.emplace_back(volume);
    list.push_back(e);  // the newest volume entered is the car offered
  } else if (it != list.end()) {
    // Destroyed volumes go in the same pass, as they would otherwise keep the entry from ever
    // becoming empty.
    std::erase_if(it->volumes, [&](const auto& v) { return !v || v.get() == volume; });
    if (it->volumes.empty()) list.erase(it);
  }
  // Entries of destroyed cars must go before back() is read, so that the count belongs to a car
  // that still exists.
  std::erase_if(list, [](const Entry& e) { return !e.car; });
  TriggerCnt = list.empty() ? 0 : static_cast<int>(list.back().volumes.size());
  if (m_Active) return;  // the car driven stays the stored one
  VehicleController* armed = ArmedCar();
  m_VehicleController = armed;
  m_VehicleAudio = armed ? armed->GetComponent<VehicleAudio>() : nullptr;
}

// Searches from the newest entry backwards and skips cars destroyed since the list was last
// cleaned.
VehicleController* DriveOrmVehicle::ArmedCar() const {
  for (auto it = entries_.value.rbegin(); it != entries_.value.rend(); ++it)
    if (VehicleController* car = it->car.get()) return car;
  return nullptr;
}

void DriveOrmVehicle::OnTriggerEnter(Collider* other) {
  if (!other || !gameObject()->CompareTag("Player") || !other->gameObject()->CompareTag("Car")) return;
  if (auto* car = other->GetComponentInParent<VehicleController>(true)) Arm(car, other, true);
}

void DriveOrmVehicle::OnTriggerExit(Collider* other) {
  if (!other || !gameObject()->CompareTag("Player") || !other->gameObject()->CompareTag("Car")) return;
  // Any of the body's colliders leaving reports here (a fist put away, say):
  // the volume is let go only once the body itself is out of it.
  if (StillInside(other)) return;
  if (auto* car = other->GetComponentInParent<VehicleController>(true)) Arm(car, other, false);
}

// With the pivot at height 0 the sphere spans heights 0.6 to 1.2, so an outstretched hand or foot
// does not count as the body. Triggers are asked for explicitly, since the volume sought may be
// one.
bool DriveOrmVehicle::StillInside(const Collider* volume) const {
  // The body's own girth at its middle.
  const Vector3 at = transform()->position() + Vector3{0, 0.9f, 0};
  for (Collider* c : engine::Physics::OverlapSphere(at, 0.3f, engine::kAllLayers, engine::QueryTriggerInteraction::Collide))
    if (c == volume) return true;
  return false;
}

// Rebuilds the list from what overlaps now, because the colliders switched off for driving make
// the earlier enter and exit events no reliable record. The sphere is wider than in StillInside,
// 0.5 against 0.3.
void DriveOrmVehicle::Recount() {
  entries_->clear();
  TriggerCnt = 0;
  Vector3 at = transform()->position() + Vector3{0, 0.9f, 0};
  for (Collider* c : engine::Physics::OverlapSphere(at, 0.5f, engine::kAllLayers,
                                                    engine::QueryTriggerInteraction::Collide)) {
    if (!c->isTrigger() || !c->gameObject()->CompareTag("Car")) continue;
    if (auto* car = c->GetComponentInParent<VehicleController>(true)) Arm(car, c, true);
  }
  // Needed besides Arm's own update: with no volume around, Arm is not called at all and the old
  // car would stay stored.
  m_VehicleController = ArmedCar();
  m_VehicleAudio = m_VehicleController ? m_VehicleController->GetComponent<VehicleAudio>() : nullptr;
}

// A stored car is what stands for being within reach, so no distance is measured here.
bool DriveOrmVehicle::CanStartAbility() {
  if (!m_CanStartAbility) {
    engine::Debug::Log("Dvehicle !m_CanStartAbility " + gameObject()->name);
    return false;
  }
  if (auto* ragdoll = GetComponent<RagdollGenerater>(); ragdoll && ragdoll->isRagDoll) return false;
  VehicleController* car = m_VehicleController.get();
  if (!car) return false;
  if (car->BrokenFlag) {
    engine::Debug::Log("Dvehicle BrokenFlag " + gameObject()->name);
    return false;
  }
  return true;
}

void DriveOrmVehicle::ChangeIndicator(bool show) {
  if (GameObject* hint = m_TextIndicator.get()) hint->SetActive(show);
}

void DriveOrmVehicle::AbilityStarted() {
  Ability::AbilityStarted();
  SystemManager* sm = SystemManager::Instance.get();
  VehicleController* car = m_VehicleController.get();
  if (!car) return;
  GameObject* carObj = car->gameObject();
  if (auto* fly = GetComponent<packages::controller::Fly>(); fly && fly->IsActive()) fly->StopAbility(true);

  // Car theft: an NPC at the wheel is pulled out and runs off.
  if (auto* attack = carObj->GetComponent<CarAttack>()) {
    GameObject* driver = attack->GetAttacker();
    // The car itself may be registered as its attacker, which AbilityStopped does when a driver
    // leaves; the tag test keeps it from being treated as a driver to throw out.
    if (driver && driver != gameObject() && !driver->CompareTag("Car")) {
      // The world pose is kept, so the driver comes free where they sat. Colliders are switched on
      // before the rigidbody turns dynamic again, or the driver could drop through the ground.
      driver->transform()->SetParent(nullptr, true);
      Upright(driver->transform());
      EnableIf<engine::Animator>(driver, true);
      for (Collider* c : driver->GetComponents<Collider>()) c->SetEnabled(true);
      EnableIf<packages::controller::RigidbodyCharacterController>(driver, true);
      if (auto* rb = driver->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(false);
      if (auto* chat = driver->GetComponent<ChatEvent>()) {
        Localize* loc = Localize::Instance.get();
        chat->Chat(loc ? loc->FindChat("I had my car robbed!") : std::string("I had my car robbed!"), 4);
      }
      if (auto* ai = driver->GetComponent<CharacterAI>()) {
        ai->SetEnabled(true);
        ai->AttackerAdd(gameObject());
        ai->RunawayStart();
      }
      if (auto* status = driver->GetComponent<CharacterStatus>()) status->SetShapeEyeSmall(0);
      if (auto* anim = driver->GetComponentInChildren<engine::Animator>())
        anim->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
    }
    attack->isPlayer = true;
  }

  // Must follow the eviction: SwitchControllers registers this body as the car's attacker, after
  // which GetAttacker would no longer name the old driver.
  SwitchControllers(false);

  if (sm) {
    sm->ShowCarSpeed(true);
    sm->m_Vehicle = carObj;
  }
  // AbilityStopped sets the walking value again.
  if (engine::Camera* cam = MainCamera()) cam->fieldOfView = kDriveFov;
  const std::string& name = carObj->name;
  if (sm) {
    if (Has(name, "Sports")) {
      sm->isSportsCar = true;
    } else {
      // Only a sports car counts for the top-speed trophy.
      sm->isSportsCar = false;
      if (Has(name, "PatoCar"))
        if (auto* police = engine::Required(PoliceManager::Instance, "PoliceManager"))
          police->KeikanChase(true, gameObject());
    }
    if (Has(name, "Syoubou"))
      if (GameObject* jet = sm->CF2_WaterJet.get()) jet->SetActive(true);
  }
  if (CarManager* cars = CarManager::Instance.get())
    if (GameObject* lamp = cars->SpotLight.get()) {
      lamp->transform()->SetParent(carObj->transform(), false);
      Vector3 pos = cars->SpotLightPos;
      // Changes the local copy only, so the manager's position stays as it is for the next car: a
      // stored z of 2 becomes 2.18 on a sedan.
      if (Has(name, "sedan") || Has(name, "Sedan")) pos += Vector3{0, 0, 0.18f};
      lamp->transform()->SetLocalPosition(pos);
      lamp->transform()->SetLocalRotation(cars->SpotLightRotate);
    }
  if (sm) {
    if (sm->isMidnight())
      if (GameObject* light = sm->CF2_CarLight.get()) light->SetActive(true);
    sm->CF2_ChangeButtonVisible_Car();
  }
  Invoke("WeaponUnVisibleInvoke", 0.5f);
}

void DriveOrmVehicle::WeaponUnVisibleInvoke() {
  // The driver may have got out within the half second; the panel is then left as it is.
  if (!IsActive()) return;
  if (SystemManager* sm = SystemManager::Instance.get())
    if (GameObject* panel = sm->TPCCanvas_RightHandWeapon.get()) panel->SetActive(false);
}

// Child colliders are switched off even on inactive objects. On the body's own object only the
// capsule is, since the loop passes over everything else there.
void DriveOrmVehicle::ColliderOFF() {
  if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
  for (Collider* c : GetComponentsInChildren<Collider>(true))
    if (c->gameObject() != gameObject()) c->SetEnabled(false);
}

// Both directions of the handover: false gives control to the car, true gives it back to the
// character. Steps shared by both take the flag or its opposite, so a step added for one direction
// usually needs its counterpart. The stored car must still be set when this runs.
void DriveOrmVehicle::SwitchControllers(bool characterActive) {
  engine::Debug::Log("SwitchControllers characterActive=" + std::string(characterActive ? "True" : "False"));
  VehicleController* car = m_VehicleController.get();
  GameObject* carObj = car ? car->gameObject() : nullptr;
  auto* status = GetComponent<CharacterStatus>();
  if (status)
    for (auto& h : status->DefenderChara)
      if (GameObject* d = h.get())
        if (auto* ai = d->GetComponent<CharacterAI>()) ai->isDefendCharaDrive = !characterActive;

  if (carObj) {
    // A car left behind becomes kinematic, so forces and collisions no longer move it; the driven
    // one is released to the physics.
    if (auto* rb = carObj->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(characterActive);
    EnableIf<VehicleStandardInput>(carObj, !characterActive);
    if (auto* attack = carObj->GetComponent<CarAttack>()) {
      attack->SetAttacker(gameObject());
      attack->AttackSwitch(!characterActive, true);
      attack->SetEnabled(true);
    }
    if (auto* traffic = carObj->GetComponent<USR_AICar>()) {
      if (!characterActive) traffic->ResetSpeed();
      traffic->SetEnabled(characterActive);
    }
  }
  engine::Camera* cam = MainCamera();
  GameObject* camObj = cam ? cam->gameObject() : nullptr;
  EnableIf<packages::controller::CameraController>(camObj, characterActive);
  EnableIf<packages::controller::CameraHandler>(camObj, characterActive);
  // Looked up ahead of the branch because both directions need it: getting in for the driver's
  // place, getting out for the passenger's.
  m_CarSitPoint = carObj ? carObj->GetComponent<CarSitPoint>() : nullptr;

  SystemManager* sm = SystemManager::Instance.get();
  if (sm)
    if (GameObject* blob = sm->BlobShadow.get()) {
      engine::Light* sun = sm->m_light.get();
      // The blob is switched only while the sun casts no shadows or there is no sun; with real
      // shadows it is left as it was.
      if (!sun || !sun->castsShadows()) blob->SetActive(characterActive);
    }
  // As a trigger the weapon's sphere makes no solid contact, so it cannot push against the car
  // from inside.
  if (status)
    if (auto* melee = status->m_MeleeWeapon.get())
      if (auto* sphere = melee->GetComponent<engine::SphereCollider>()) sphere->SetIsTrigger(!characterActive);

  auto* rb = GetComponent<engine::Rigidbody>();
  Transform* me = transform();
  if (characterActive) {
    // Out on the seat's side, upright, yaw kept.
    if (me->parent()) me->SetLocalPosition(me->localPosition() + Vector3{1, 0, 0});
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(true);
    // The step aside had to come before this: in the seat's space it leads from (0,0,0) to
    // (1,0,0), beside the seat however the car is turned, while after detaching it would follow
    // the world's x axis. The car's tilt is taken out last.
    me->SetParent(nullptr, true);
    Upright(me);
    if (VehicleCameraController* vcam = m_VehicleCamera.get()) {
      vcam->transform()->SetLocalPosition(Vector3::zero());
      vcam->transform()->SetLocalRotation(engine::Quaternion::identity());
    }
    if (camObj)
      if (auto* follow = camObj->GetComponent<packages::controller::CameraController>()) follow->ImmediatePosition();
    for (Collider* c : GetComponentsInChildren<Collider>(true)) c->SetEnabled(true);
    // The item put away on getting in comes out again.
    if (auto* inv = GetComponent<packages::controller::Inventory>(); inv && m_HeldItemID >= 0) {
      // The item may have been lost during the drive, so it is equipped only if the inventory
      // still holds it.
      packages::controller::ItemType* item = packages::controller::ItemType::FindByID(m_HeldItemID);
      engine::Debug::Log("mitem=" + (item ? item->name : std::string("none")));
      if (item && inv->HasItem(item)) inv->EquipItem(item);
    }
    // Forgotten once handled, so that a later exit cannot bring out an item from an earlier ride.
    m_HeldItemID = -1;
    // A passenger on the car's seat gets out with the driver.
    if (CarSitPoint* seats = m_CarSitPoint.get())
      if (Transform* anchor = seats->m_SitPosL.get())
        if (auto* seat = anchor->GetComponent<SitObject>()) {
          // Only sitters on this very seat object are stopped; the driver's own Sit is passed
          // over.
          for (auto* sit : engine::FindObjectsOfType<Sit>())
            if (sit->m_SitObject.get() == seat && sit->gameObject() != gameObject() && sit->IsActive())
              sit->StopAbility(true);
          if (carObj)
            if (auto* attack = carObj->GetComponent<CarAttack>()) attack->ChatOFF();
        }
    VehiclePlayerCollisions(false);
  } else {
    // Comes before the body is moved into the seat, where it overlaps the car and the physics
    // would push the two apart.
    VehiclePlayerCollisions(true);
    ColliderOFF();
    m_HeldItemID = -1;
    if (auto* inv = GetComponent<packages::controller::Inventory>(); inv && inv->GetCurrentPrimaryIndex() != -1) {
      // Read before the unequip, after which there is no current item left to ask. An index of -1
      // means empty hands, and the ID then stays -1.
      m_HeldItemID = inv->GetCurrentItemType()->m_ID;
      inv->UnequipCurrentItemLocal();
    }
    if (rb) {
      // Done while the rigidbody is still dynamic, as it turns kinematic further down; speed from
      // walking must not survive into the drive.
      rb->SetVelocity(Vector3::zero());
      rb->SetAngularVelocity(Vector3::zero());
    }
    Transform* seat = nullptr;
    if (CarSitPoint* seats = m_CarSitPoint.get()) {
      auto height = Sit::CharacterHeightTypeID::Middle1;
      if (auto* sit = GetComponent<Sit>()) height = sit->GetHeight();
      // Picks the seat anchor by body height; Middle1, the value used without a Sit component, has
      // no case of its own.
      switch (height) {
        case Sit::CharacterHeightTypeID::CatButler: seat = seats->m_SitPosR_CatButler.get(); break;
        case Sit::CharacterHeightTypeID::Small1: seat = seats->m_SitPosR_Child.get(); break;
        case Sit::CharacterHeightTypeID::Middle2: seat = seats->m_SitPosR_Girl.get(); break;
        default: break;
      }
      // Falls back in steps: an unset special anchor gives way to the common one, and a car
      // without any anchor seats the driver at its own origin.
      if (!seat) seat = seats->m_SitPosR.get();
    }
    if (!seat && carObj) seat = carObj->transform();
    if (seat) {
      me->SetParent(seat, true);
      me->SetLocalPosition(Vector3::zero());
      me->SetLocalRotation(engine::Quaternion::identity());
    }
    if (auto* mon = animatorMonitor()) mon->DetermineStates(true);
    if (VehicleCameraController* vcam = m_VehicleCamera.get()) {
      // The camera is centred only when it hangs directly under the vehicle camera's object; under
      // another parent, zeroing its local pose would move it somewhere unrelated.
      if (camObj && camObj->transform()->parent() == vcam->transform()) {
        camObj->transform()->SetLocalPosition(Vector3::zero());
        camObj->transform()->SetLocalRotation(engine::Quaternion::identity());
      }
      vcam->target = carObj ? carObj->transform() : nullptr;
    }
  }
  // While driving, the body is kinematic and simply follows the seat it is parented to; on getting
  // out it answers to forces again, its colliders being back by now.
  if (rb) rb->SetIsKinematic(!characterActive);
  EnableIf<packages::controller::CharacterIK>(gameObject(), characterActive);
  if (VehicleCameraController* vcam = m_VehicleCamera.get()) {
    vcam->SetEnabled(!characterActive);
    // Comes after the target was set above, so the view is reset for the new car and not the
    // previous one.
    if (!characterActive) vcam->ResetView();
  }
  if (car) car->SetEnabled(!characterActive);
  if (VehicleAudio* audio = m_VehicleAudio.get()) audio->SetEnabled(!characterActive);
  SystemManager::HairPhysicsONOFF(characterActive);
}

void DriveOrmVehicle::AbilityStopped() {
  engine::Debug::Log("DriveOrmVehicle AbilityStopped " + gameObject()->name);
  Ability::AbilityStopped();
  VehicleController* car = m_VehicleController.get();
  GameObject* carObj = car ? car->gameObject() : nullptr;
  // Needs the car that is reset further down: with the handle already empty, the car's input,
  // motion and attack state would not be switched back.
  SwitchControllers(true);
  SystemManager* sm = SystemManager::Instance.get();
  if (sm) {
    sm->CF2_ChangeButtonVisible_Adventure();
    sm->ShowCarSpeed(false);
    sm->m_Vehicle.reset();
  }
  if (carObj) {
    if (auto* tyres = carObj->GetComponent<VehicleTireEffects>()) tyres->SirenOFF();
    // Its button goes with the driver: a jet left on could not be switched off.
    if (auto* jet = carObj->GetComponentInChildren<ImpulseTrigger>(true)) jet->gameObject()->SetActive(false);
    if (auto* attack = carObj->GetComponent<CarAttack>()) {
      // Replaces the body that SwitchControllers has just registered, so this must come after it.
      // The car as its own attacker means that nobody is at the wheel.
      attack->SetAttacker(carObj);
      attack->isPlayer = false;
    }
  }
  if (auto* inv = GetComponent<packages::controller::Inventory>()) inv->SetEnabled(true);
  if (engine::Camera* cam = MainCamera()) cam->fieldOfView = kWalkFov;
  // Cleared before Recount, which may store the same car again as a fresh offer.
  m_VehicleController.reset();
  m_VehicleAudio.reset();
  if (gameObject()->CompareTag("Player")) {
    const int player = engine::LayerMask::NameToLayer("Player");
    if (player >= 0) gameObject()->SetLayer(player);
  }
  // Still standing in the car's volume: offered again at once.
  Recount();
}

// The driving pose follows the car's seat type or, failing that, its name, and the first match
// wins: a name with both "Miniban" and "Sports" in it gives the kyukyu pose.
std::string DriveOrmVehicle::GetDestinationState(int layer) {
  if (layer != 0 && layer != 1) return "";
  VehicleController* car = m_VehicleController.get();
  auto* tyres = car ? car->GetComponent<VehicleTireEffects>() : nullptr;
  const std::string& me = gameObject()->name;
  // Bodies with these names use the general pose in every car. The test also guards the lines
  // below: tyres can only be set when the car is, so car is not null after it.
  if (!tyres || Has(me, "nekoS") || Has(me, "Child")) return "Drive.Movement";
  const std::string& name = car->gameObject()->name;
  using ST = VehicleTireEffects::SeatType;
  if (tyres->seatType == ST::Keitora || Has(name, "Keitora")) return "Drive.drive_keitora";
  if (tyres->seatType == ST::Miniban || Has(name, "Miniban")) return "Drive.drive_kyukyu";
  if (tyres->seatType == ST::Sports || Has(name, "Sports")) return "Drive.drive_sports";
  return "Drive.Movement";
}

}  // namespace game
