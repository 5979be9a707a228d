/*
 * Hands out a bed's lying points and keeps the record of which places are taken. Awake sizes that
 * record and saves the poses' starting positions, CanSleep reads it, GetSitPosition marks places
 * and tells the caller its index, and ReleasePlace clears that index when the body gets up. Single
 * beds pick a point by height class, while larger ones walk the poses in order.
 */
#include "characters/SleepObject.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

#include <string>

namespace game {

using engine::Transform;

void SleepObject::Awake() {
  if (HowManyBed < 1) HowManyBed = 1;
  Sleeping.assign(static_cast<size_t>(HowManyBed), false);
  Pos.assign(kHeightClasses, engine::Vector3{});
  if (HowManyBed > 1)
    for (int h = 0; h < kHeightClasses; ++h)
      if (Transform* t = PositionByHeight[static_cast<size_t>(h)].get()) Pos[static_cast<size_t>(h)] = t->localPosition();
}

void SleepObject::EnsurePlaces() {
  if (Sleeping.size() < static_cast<size_t>(HowManyBed)) Sleeping.resize(static_cast<size_t>(HowManyBed), false);
  if (Pos.size() < static_cast<size_t>(kHeightClasses)) Pos.resize(kHeightClasses);
}

bool SleepObject::CanSleep() const {
  // An index past the end of Sleeping counts as free, so a bed asked before Awake still answers
  // true.
  for (int i = 0; i < HowManyBed; ++i)
    if (static_cast<size_t>(i) >= Sleeping.size() || !Sleeping[static_cast<size_t>(i)]) {
      engine::Debug::Log("CanSleep " + std::to_string(i));
      return true;
    }
  return false;
}

Transform* SleepObject::GetSitPosition(const engine::Vector3& /*position*/, int height, int* place) {
  EnsurePlaces();
  if (place) *place = -1;
  if (!SleepPosition) {
    // The bed itself is the lying point: still one body at a time.
    Sleeping[0] = true;
    if (place) *place = 0;
    return transform();
  }
  Sleeping[0] = true;
  if (HowManyBed == 1) {
    if (place) *place = 0;
    if (height >= 0 && height < kHeightClasses)
      if (Transform* t = PositionByHeight[static_cast<size_t>(height)].get()) return t;
    // Height class 6 borrows the pose of class 5 when it has none of its own; the common point
    // comes last.
    if (height == 6)
      if (Transform* t = PositionByHeight[5].get()) return t;
    return SleepPosition.get();
  }
  int k = 0;
  for (int h = 0; h < kHeightClasses; ++h) {
    Transform* pose = PositionByHeight[static_cast<size_t>(h)].get();
    if (!pose) continue;
    if (h == height) {
      // Undoes any move of the pose since Awake saved its local position.
      pose->SetLocalPosition(Pos[static_cast<size_t>(h)]);
      if (place) *place = k;
      return pose;
    }
    if (h == kHeightClasses - 1) break;
    if (k < HowManyBed) Sleeping[static_cast<size_t>(k)] = true;
    ++k;
  }
  if (PositionByHeight[kHeightClasses - 1] && k < HowManyBed) Sleeping[static_cast<size_t>(k)] = true;
  return transform();
}

void SleepObject::PosAdjust(int height, Transform* trm) {
  if (!trm || height < 0 || height >= kHeightClasses || static_cast<size_t>(height) >= Pos.size()) return;
  trm->SetLocalPosition(Pos[static_cast<size_t>(height)]);
}

// The -1 that means no place is ignored here, so callers can pass it unchecked.
void SleepObject::ReleasePlace(int place) {
  if (place >= 0 && static_cast<size_t>(place) < Sleeping.size()) Sleeping[static_cast<size_t>(place)] = false;
}

}  // namespace game
