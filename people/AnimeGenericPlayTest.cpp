/*
 * Starts the generic state GenericName through the body's character controller, which Start looks
 * up and Update uses again for replays.
 */
#include "people/AnimeGenericPlayTest.h"

#include "packages/controller/RigidbodyCharacterController.h"
#include "engine/core/Debug.h"

namespace game {

void AnimeGenericPlayTest::Start() {
  m_RigidbodyCC = GetComponent<packages::controller::RigidbodyCharacterController>();
  auto* cc = m_RigidbodyCC.get();
  if (!cc) {
    engine::Debug::LogWarning("AnimeGenericPlayTest: " + gameObject()->name + " has no character controller");
    return;
  }
  if (!cc->TryStartGeneric(GenericName))
    engine::Debug::LogWarning("AnimeGenericPlayTest: " + gameObject()->name + " has no generic state " + GenericName);
}

void AnimeGenericPlayTest::Update() {
  if (!ReplayON) return;
  // Cleared before the attempt, so one request gives one try even when the state does not start.
  ReplayON = false;
  if (auto* cc = m_RigidbodyCC.get()) cc->TryStartGeneric(GenericName);
}

}  // namespace game
