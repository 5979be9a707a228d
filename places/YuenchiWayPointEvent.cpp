/*
 * Runs the coaster's return to the station. OnJetCoasterStop zeroes the counter and invokes
 * JetCoasterReset, which halts the movers and raises JetBoatPositionResetMove; Update then pins
 * the cars to the poses saved in Start until the counter is full, and JetCoasterPlay follows after
 * PlayDelay.
 */
#include "places/YuenchiWayPointEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Transform.h"
#include "packages/spline/SplineMove.h"

namespace game {

using packages::spline::SplineMove;

namespace {
SplineMove* Mover(engine::GameObject* car) { return car ? car->GetComponent<SplineMove>() : nullptr; }
}  // namespace

void YuenchiWayPointEvent::Start() {
  cars_ = 0;
  for (const auto& h : JetBoat) {
    engine::GameObject* car = h.get();
    // Stopping at the first gap keeps indices 0 to cars_ - 1 matched with saved poses.
    if (!car) break;
    m_JetPos[cars_] = car->transform()->localPosition();
    m_JetRotate[cars_] = car->transform()->localRotation();
    ++cars_;
  }
}

void YuenchiWayPointEvent::Update() {
  if (!JetBoatPositionResetMove) return;
  for (int i = 0; i < cars_; ++i) {
    if (engine::GameObject* car = JetBoat[i].get())
      car->transform()->SetLocalPositionAndRotation(m_JetPos[i], m_JetRotate[i]);
    // Counts cars, not frames: six cars reach 102 after 17 updates, two need 50.
    ++JetBoatPositionReadyCnt;
  }
  if (JetBoatPositionReadyCnt >= ReadyCount || cars_ == 0) {
    JetBoatPositionResetMove = false;
    if (cars_ > 0) Invoke("JetCoasterPlay", PlayDelay);
  }
}

void YuenchiWayPointEvent::OnJetCoasterStop() {
  JetBoatPositionReadyCnt = 0;
  Invoke("JetCoasterReset", 0.0f);
}

void YuenchiWayPointEvent::JetCoasterReset() {
  if (cars_ == 0) return;
  JetBoatPositionResetMove = true;
  for (int i = 0; i < cars_; ++i)
    if (SplineMove* m = Mover(JetBoat[i].get())) {
      m->Stop();
      // Disabled too, so that the mover does not work against the pose Update keeps setting.
      m->SetEnabled(false);
    }
}

void YuenchiWayPointEvent::JetCoasterPlay() {
  for (int i = 0; i < cars_; ++i)
    if (SplineMove* m = Mover(JetBoat[i].get())) {
      // Undoes the disabling done by the reset before the run starts.
      m->SetEnabled(true);
      m->moveToPath = true;
      m->StartMove();
    }
}

bool YuenchiWayPointEvent::Running() const {
  for (int i = 0; i < cars_; ++i)
    if (SplineMove* m = Mover(JetBoat[i].get()); m && m->enabled() && m->isMoving()) return true;
  return false;
}

void JetCoasterReset::JReset(int) {
  if (YuenchiWayPointEvent* coaster = m_YuenchiWayPointEvent.get()) coaster->JetCoasterReset();
}

void YuenchiManager::Start() { engine::ClaimInstance(this, Instance); }

}  // namespace game
