/*
 * Turns a VehicleKind into a car object. Build makes the object and its body box, lets Fit add the
 * physics, then attaches the remaining components. Fit looks for the rigid body, controller and
 * wheels before creating them, so it can run again on the same car to apply other numbers without
 * doubling parts. The controller's wheel list is rebuilt on each run from the kind's axles.
 */
#include "packages/vehicle/VehicleBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "packages/vehicle/VehicleAudio.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleDamage.h"
#include "packages/vehicle/VehicleStandardInput.h"
#include "packages/vehicle/VehicleTireEffects.h"
#include "packages/vehicle/VehicleTuning.h"

namespace packages::vehicle {

using engine::GameObject;
using engine::Vector3;

engine::GameObject* VehicleBuilder::Build(const VehicleKind& kind, const std::string& name) {
  GameObject* car = GameObject::Create(name);
  auto* box = car->AddComponent<engine::BoxCollider>();
  box->SetSize(kind.bodySize);
  box->SetCenter(kind.bodyCenter);
  // Runs before the components below are added, so the rigid body and controller are already
  // there.
  Fit(car, kind);
  car->AddComponent<VehicleDamage>();
  car->AddComponent<VehicleTireEffects>();
  car->AddComponent<VehicleAudio>();
  car->AddComponent<VehicleStandardInput>()->SetEnabled(false);
  return car;
}

void VehicleBuilder::Fit(engine::GameObject* car, const VehicleKind& kind) {
  auto* rb = car->GetComponent<engine::Rigidbody>();
  if (!rb) rb = car->AddComponent<engine::Rigidbody>();
  rb->SetMass(kind.mass);
  rb->SetCenterOfMass(kind.centerOfMass);
  auto* ctl = car->GetComponent<VehicleController>();
  if (!ctl) ctl = car->AddComponent<VehicleController>();
  ctl->Configure(kind);
  // Without this a second Fit would list the same wheels twice.
  ctl->wheels.clear();
  for (size_t a = 0; a < kind.axles.size(); ++a) {
    const AxleTuning& axle = kind.axles[a];
    for (int side = 0; side < 2; ++side) {
      // The name is the key by which a later Fit finds the wheel: axle 0 gives Wheel0L and
      // Wheel0R. A renamed wheel is not found, and a new one is made beside it.
      const std::string wname = "Wheel" + std::to_string(a) + (side == 0 ? "L" : "R");
      GameObject* w = nullptr;
      if (engine::Transform* found = car->transform()->Find(wname)) w = found->gameObject();
      if (!w) {
        w = GameObject::Create(wname);
        // Only a new wheel takes the car's layer; one that was found keeps its own.
        w->SetLayer(car->layer());
        w->transform()->SetParent(car->transform(), false);
      }
      // The top of the wheel's travel, in the car's frame.
      w->transform()->SetLocalPosition({side == 0 ? -axle.halfTrack : axle.halfTrack, axle.y, axle.z});
      auto* wc = w->GetComponent<engine::WheelCollider>();
      if (!wc) wc = w->AddComponent<engine::WheelCollider>();
      wc->radius = kind.wheelRadius;
      wc->mass = kind.wheelMass;
      wc->suspensionDistance = kind.suspensionDistance;
      wc->suspensionSpring.spring = kind.spring;
      wc->suspensionSpring.damper = kind.damper;
      wc->suspensionSpring.targetPosition = kind.suspensionTarget;
      // Road tyres: full grip at 0.4 m/s of slip, four fifths of it sliding.
      wc->forwardFriction = {0.4f, 1.0f, 0.8f, 0.8f, kind.forwardStiffness};
      // Only the stiffness is set here; the rest of the sideways curve stays as the collider has
      // it, unlike the forward curve, which is replaced whole.
      wc->sidewaysFriction.stiffness = kind.sidewaysStiffness;
      VehicleController::Wheel wheel;
      wheel.collider = wc;
      wheel.steer = axle.steer;
      wheel.drive = axle.drive;
      wheel.handbrake = axle.handbrake;
      wheel.axle = static_cast<int>(a);
      // Left comes before right within an axle, so a wheel's index is twice its axle plus its
      // side: the right wheel of axle 1 is at 3.
      ctl->wheels.push_back(wheel);
    }
  }
}

}  // namespace packages::vehicle
