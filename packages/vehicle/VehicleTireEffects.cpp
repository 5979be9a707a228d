/*
 * Finds the sliding wheels each frame and records marks, smoke and squeal for them. The per-wheel
 * flags are rebuilt first, then one combined answer, whether any wheel slides, switches the shared
 * smoke and sound on or off. Disabling stops both but keeps the marks.
 */
#include "packages/vehicle/VehicleTireEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "packages/vehicle/VehicleController.h"

namespace packages::vehicle {

VehicleController* VehicleTireEffects::controller() const { return GetComponent<VehicleController>(); }

bool VehicleTireEffects::anySkidding() const {
  return std::any_of(skidding_.value.begin(), skidding_.value.end(), [](bool b) { return b; });
}

void VehicleTireEffects::Update() {
  const VehicleController* car = controller();
  if (!car || !car->enabled() || car->paused) return;
  UpdateTireMarksAndSmoke();
}

void VehicleTireEffects::UpdateTireMarksAndSmoke() {
  const VehicleController* car = controller();
  if (!car) return;
  auto& skid = skidding_.value;
  skid.assign(car->wheels.size(), false);
  auto& marks = marks_.value;
  for (size_t i = 0; i < car->wheels.size(); ++i) {
    const engine::WheelCollider* w = car->wheels[i].collider.get();
    engine::WheelHit hit;
    if (!w || !w->GetGroundHit(hit)) continue;
    // Forward and sideways slip combine as one length: 2 and 2 give 2.83, under a threshold of 3,
    // while 3 and 4 give 5.
    const float slip = std::hypot(hit.forwardSlip, hit.sidewaysSlip);
    if (!(slip > slipThreshold)) continue;
    skid[i] = true;
    marks.push_back({hit.point, static_cast<int>(i)});
  }
  const size_t cap = static_cast<size_t>(std::max(maxMarks, 0));
  // New marks join at the back, so trimming the front drops the oldest: 260 marks with a cap of
  // 256 lose the first 4.
  if (marks.size() > cap) marks.erase(marks.begin(), marks.end() - static_cast<std::ptrdiff_t>(cap));

  const bool on = anySkidding();
  if (engine::ParticleSystem* smoke = tireSmoke.get()) {
    // Acting only on a change keeps a playing effect from being restarted every frame.
    if (on && !smoke->isPlaying()) smoke->Play();
    if (!on && smoke->isPlaying()) smoke->Stop();
  }
  if (engine::AudioSource* squeal = skidSound.get()) {
    if (on && squeal->clip() && !squeal->isPlaying()) {
      // Looped so that the squeal lasts as long as the slide, until the Stop below.
      squeal->loop = true;
      squeal->Play();
    }
    if (!on && squeal->isPlaying()) squeal->Stop();
  }
}

void VehicleTireEffects::StopEffects() {
  skidding_.value.assign(skidding_.value.size(), false);
  if (engine::ParticleSystem* smoke = tireSmoke.get(); smoke && smoke->isPlaying()) smoke->Stop();
  if (engine::AudioSource* squeal = skidSound.get(); squeal && squeal->isPlaying()) squeal->Stop();
}

void VehicleTireEffects::OnDisable() { StopEffects(); }

}  // namespace packages::vehicle
