/*
 * Hands out the places of a seat object and keeps two flags per place: Sitting once a point has
 * been given to a body, SittingON once that body has claimed it. Awake sizes the flags and, with
 * two or more chairs, saves the rest positions and height offsets that GetSitPosition and
 * PosAdjust add together. A place goes from GetSitPosition to ClaimSeat or GetSittingNum, and
 * ResetSittingNum frees it again.
 */
#include "characters/SitObject.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace game {

using engine::Transform;
using engine::Vector3;

void SitObject::Awake() {
  if (SitPoints.size() > 1) HowManyChair = static_cast<int>(SitPoints.size());
  if (HowManyChair < 1) HowManyChair = 1;
  if (HowManyChair >= 2) {
    // The rest positions are saved because handing out a point moves it; offsets are added to the
    // saved value, so they don't pile up from one body to the next.
    SitPointsBU.clear();
    for (auto& p : SitPoints) SitPointsBU.push_back(p ? p->localPosition() : Vector3{});
    Pos.assign(kHeightClasses, Vector3{});
    const Vector3 base = SitPosition ? SitPosition->localPosition() : Vector3{};
    // With SitPosition at height 0.5 and a class position at 0.6, that class gets an offset of
    // 0.1. A class without a transform keeps zero.
    for (int h = 0; h < kHeightClasses; ++h)
      if (Transform* t = PositionByHeight[static_cast<size_t>(h)].get()) Pos[static_cast<size_t>(h)] = t->localPosition() - base;
  }
  Sitting.assign(static_cast<size_t>(HowManyChair), false);
  SittingON.assign(static_cast<size_t>(HowManyChair), false);
  // The driver's seat of a car is never offered.
  if (DrivePassengerSeatPose) Sitting[0] = SittingON[0] = true;
}

void SitObject::SetSitPoints(const std::vector<Transform*>& points) {
  SitPoints.assign(points.begin(), points.end());
  // Back to one first, because Awake raises the count but would keep an old, larger one if the new
  // list has fewer than two points.
  HowManyChair = 1;
  Awake();
}

void SitObject::EnsureSeats() {
  if (Sitting.size() < static_cast<size_t>(HowManyChair)) Sitting.resize(static_cast<size_t>(HowManyChair), false);
  if (SittingON.size() < static_cast<size_t>(HowManyChair)) SittingON.resize(static_cast<size_t>(HowManyChair), false);
}

Transform* SitObject::GetSitPosition(int height, bool pickFree, int seat, int* reserved) {
  EnsureSeats();
  // Set before the early returns, so a caller that gets null also reads -1 and has nothing to give
  // back.
  if (reserved) *reserved = -1;
  if (!SitPosition) {
    // The seat object itself is the seat: still reserve it, or two bodies share it.
    if (HowManyChair == 1) {
      if (Sitting[0]) return nullptr;
      Sitting[0] = true;
      if (reserved) *reserved = 0;
    }
    return transform();
  }
  if (HowManyChair == 1) {
    // Taken already (a seat handed over by its volume while someone sits there).
    if (Sitting[0]) return nullptr;
    Sitting[0] = true;
    if (reserved) *reserved = 0;
    if (height >= 0 && height < kHeightClasses)
      if (Transform* t = PositionByHeight[static_cast<size_t>(height)].get()) return t;
    // Height 6 borrows the position of height 5 before falling back to the common seat point.
    if (height == 6)
      if (Transform* t = PositionByHeight[5].get()) return t;
    return SitPosition.get();
  }
  int index = seat;
  if (pickFree) {
    int free = -1;
    for (int i = 0; i < HowManyChair; ++i)
      if (!Sitting[static_cast<size_t>(i)]) {
        free = i;
        break;
      }
    // A full seat object has no seat to give.
    if (free < 0) return nullptr;
    // With seat 0 and the first of three places taken, free is 1 and the second point is given.
    index = seat + free;
  }
  if (index < 0 || index >= HowManyChair || index >= static_cast<int>(SitPoints.size())) return nullptr;
  Transform* point = SitPoints[static_cast<size_t>(index)].get();
  if (!point) return nullptr;
  Sitting[static_cast<size_t>(index)] = true;
  if (reserved) *reserved = index;
  const int h = (height >= 0 && height < kHeightClasses) ? height : 2;
  const Vector3 bu = static_cast<size_t>(index) < SitPointsBU.size() ? SitPointsBU[static_cast<size_t>(index)] : point->localPosition();
  const Vector3 off = static_cast<size_t>(h) < Pos.size() ? Pos[static_cast<size_t>(h)] : Vector3{};
  point->SetLocalPosition(bu + off);
  return point;
}

// Moves a point for another height without touching its flags, so a seated body keeps its
// reservation.
Transform* SitObject::PosAdjust(int height, int seat) {
  if (seat < 0 || seat >= static_cast<int>(SitPoints.size())) return nullptr;
  Transform* point = SitPoints[static_cast<size_t>(seat)].get();
  if (!point) return nullptr;
  const int h = (height >= 0 && height < kHeightClasses) ? height : 2;
  const Vector3 bu = static_cast<size_t>(seat) < SitPointsBU.size() ? SitPointsBU[static_cast<size_t>(seat)] : point->localPosition();
  const Vector3 off = static_cast<size_t>(h) < Pos.size() ? Pos[static_cast<size_t>(h)] : Vector3{};
  point->SetLocalPosition(bu + off);
  return point;
}

bool SitObject::CanSit() const {
  for (int i = 0; i < HowManyChair && i < static_cast<int>(Sitting.size()); ++i)
    if (!Sitting[static_cast<size_t>(i)]) return true;
  // Places the flag list doesn't reach yet count as free, since EnsureSeats would add them as
  // false.
  return static_cast<int>(Sitting.size()) < HowManyChair;
}

bool SitObject::isSitting() const {
  for (int i = 0; i < HowManyChair && i < static_cast<int>(Sitting.size()); ++i)
    if (Sitting[static_cast<size_t>(i)]) return true;
  return false;
}

void SitObject::ClaimSeat(int seat) {
  EnsureSeats();
  if (seat < 0 || seat >= HowManyChair) return;
  Sitting[static_cast<size_t>(seat)] = SittingON[static_cast<size_t>(seat)] = true;
}

int SitObject::GetSittingNum() {
  EnsureSeats();
  // Goes by index, not by who asks: with 0 and 1 both reserved and unclaimed, the first call
  // returns 0 and the next 1.
  for (int i = 0; i < HowManyChair; ++i)
    if (Sitting[static_cast<size_t>(i)] && !SittingON[static_cast<size_t>(i)]) {
      SittingON[static_cast<size_t>(i)] = true;
      return i;
    }
  return -1;
}

void SitObject::ResetSittingNum(int seat) {
  // An index of -1, meaning nothing was reserved, is ignored here.
  if (seat < 0 || seat >= static_cast<int>(Sitting.size())) return;
  Sitting[static_cast<size_t>(seat)] = false;
  if (static_cast<size_t>(seat) < SittingON.size()) SittingON[static_cast<size_t>(seat)] = false;
}

void SitObject::SitEventStart() {
  if (m_Event) m_Event(0);
}

}  // namespace game
