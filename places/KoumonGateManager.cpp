/*
 * Moves the two gate leaves a step per frame toward the state in Open. Start records the closed
 * pose, and Update keeps one travel value on the chosen axis and places both leaves from it, in
 * opposite directions. KoumonGateHours drives Open from the game clock.
 */
#include "places/KoumonGateManager.h"

#include <algorithm>

#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"

namespace game {

void KoumonGateManager::Start() {
  if (engine::GameObject* l = DoorL.get()) {
    DoorLTrm = l->transform();
    PosOriginalL = l->transform()->localPosition();
    RotateOriginalL = l->transform()->localRotation();
  }
  if (engine::GameObject* r = DoorR.get()) {
    DoorRTrm = r->transform();
    PosOriginalR = r->transform()->localPosition();
    RotateOriginalR = r->transform()->localRotation();
  }
}

void KoumonGateManager::Update() {
  const size_t a = static_cast<size_t>(moveXYZ);
  const float dt = engine::Time::deltaTime();
  auto toVec = [](const std::array<float, 3>& v) { return engine::Vector3(v[0], v[1], v[2]); };
  if (openType == DoorOpen::OpenType::Slide) {
    if (Open) {
      isClose = false;
      // At the default speed of 1.6 a second the full slide of 1 takes 0.625 seconds; the clamp
      // keeps a long frame from overshooting.
      Slide[a] += dt * Speed;
      if (Slide[a] >= SlideLimit) {
        Slide[a] = SlideLimit;
        isOpen = true;
      }
    } else {
      isOpen = false;
      Slide[a] -= dt * Speed;
      if (Slide[a] <= 0) {
        Slide[a] = 0;
        isClose = true;
      }
    }
    // The offset is added to the recorded closed position, not the current one, so steps do not
    // pile up errors.
    if (engine::Transform* l = DoorLTrm.get()) l->SetLocalPosition(PosOriginalL + toVec(Slide));
    if (engine::Transform* r = DoorRTrm.get()) r->SetLocalPosition(PosOriginalR - toVec(Slide));
  } else {
    if (Open) {
      if (Rotate[a] < RotateLimit) {
        // The factor 200 turns the speed into degrees: 1.6 gives 320 a second, so 95 degrees take
        // about 0.3 seconds.
        Rotate[a] = std::min(RotateLimit, Rotate[a] + dt * Speed * 200.0f);
        if (Rotate[a] >= RotateLimit) isOpen = true;
      }
    } else {
      isOpen = false;
      Rotate[a] -= dt * Speed * 200.0f;
      if (Rotate[a] <= 0) {
        Rotate[a] = 0;
        isClose = true;
      }
    }
    if (engine::Transform* l = DoorLTrm.get()) l->SetLocalEulerAngles(RotateOriginalL.eulerAngles() + toVec(Rotate));
    if (engine::Transform* r = DoorRTrm.get()) r->SetLocalEulerAngles(RotateOriginalR.eulerAngles() - toVec(Rotate));
  }
}

void KoumonGateHours::Update() {
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  KoumonGateManager* gate = engine::Required(KoumonGateManager::Instance, "KoumonGateManager");
  if (!sm || !gate) return;
  // Written every frame, so a value set elsewhere lasts only until the next update. By default the
  // gate opens at 25200 and is shut from 66600 on.
  gate->Open = OpenAt(sm->GameTime, OpenTime, CloseTime);
}

}  // namespace game
