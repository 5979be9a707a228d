/*
 * Each frame, sets the engine source's pitch from the car's engine load and its volume from the
 * size of the throttle, so negative throttle is as loud as positive; impacts are one-shots on the
 * same source.
 */
#include "packages/vehicle/VehicleAudio.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "packages/vehicle/VehicleController.h"

namespace packages::vehicle {

using engine::Mathf;

void VehicleAudio::Update() {
  engine::AudioSource* src = engineSource.get();
  const VehicleController* car = GetComponent<VehicleController>();
  if (!src || !car) return;
  // The engine runs while this is on, also with a source given after it was switched on.
  if (src->clip() && !src->isPlaying()) OnEnable();
  src->pitch = Mathf::Lerp(minPitch, maxPitch, car->engineLoad());
  src->volume = Mathf::Lerp(idleVolume, 1.0f, std::fabs(car->appliedThrottle()));
}

void VehicleAudio::OnEnable() {
  engine::AudioSource* src = engineSource.get();
  if (src && src->clip() && !src->isPlaying()) {
    src->loop = true;
    src->Play();
  }
}

void VehicleAudio::OnDisable() {
  if (engine::AudioSource* src = engineSource.get()) src->Stop();
}

void VehicleAudio::PlayImpact(float speed) {
  engine::AudioSource* src = engineSource.get();
  // Written as a negated test so that a NaN speed is turned away too.
  if (!src || !impactClip || !(speed > 0)) return;
  // With full speed at 20, a 10 m/s hit plays at 0.5. The floor avoids dividing by zero.
  src->PlayOneShot(impactClip, Mathf::Clamp01(speed / std::max(impactFullSpeed, 1e-3f)));
}

}  // namespace packages::vehicle
