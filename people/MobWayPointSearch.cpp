/*
 * Starts a one-way run along the named path when NextWayPoint is called, directly or by its
 * registered name.
 */
#include "people/MobWayPointSearch.h"

#include "packages/spline/PathContainer.h"
#include "packages/spline/SplineMove.h"
#include "people/CharacterAI.h"
#include "engine/core/Debug.h"

namespace game {

void MobWayPointSearch::Awake() {
  // Handles already set are kept; only empty ones are looked up on this object.
  if (!m_Character) m_Character = GetComponent<CharacterAI>();
  if (!m_splineMove) m_splineMove = GetComponent<packages::spline::SplineMove>();
}

void MobWayPointSearch::NextWayPoint() {
  auto* mover = m_splineMove.get();
  auto* path = packages::spline::PathContainer::Find(PathName);
  if (!mover || !path) {
    engine::Debug::LogWarning("MobWayPointSearch: " + gameObject()->name + (mover ? " finds no path " : " has no path mover for ") +
                              PathName);
    return;
  }
  // Path, loop type and speed are all set before StartMove, so the run starts with them.
  mover->SetPath(path);
  mover->loopType = packages::spline::SplineMove::LoopType::None;
  mover->moveToPath = true;
  mover->speed = PathSpeed;
  mover->StartMove();
}

}  // namespace game
