/*
 * Switches linked scene objects on and off as a collider tagged Player crosses a volume. Every
 * switch ends in one helper that skips a handle whose object is gone. Two of the three types also
 * hide their objects in Start unless told otherwise.
 */
#include "engine/core/GameObject.h"
#include "visibility/EnterVisibleTrigger.h"

namespace game {

namespace {

bool IsPlayer(const engine::Collider* other) { return other && other->CompareTag("Player"); }

void Set(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* go = h.get()) go->SetActive(on);
}

}  // namespace

void EnterTriggerObjActive::OnTriggerEnter(engine::Collider* other) {
  if (IsPlayer(other) && In) Set(obj, In_Active);
}

void EnterTriggerObjActive::OnTriggerExit(engine::Collider* other) {
  if (IsPlayer(other) && Exit) Set(obj, !In_Active);
}

void EnterVisibleTrigger::Start() {
  if (!OnStartVisible) Set(Obj, false);
}

void EnterVisibleTrigger::OnTriggerEnter(engine::Collider* other) {
  if (IsPlayer(other)) Set(Obj, !UnVisible);
}

void EnterVisibleTrigger::OnTriggerExit(engine::Collider* other) {
  // Leaving writes a fixed state and restores nothing: with UnVisible false, an object shown from
  // the start by OnStartVisible is hidden after the first exit.
  if (IsPlayer(other)) Set(Obj, UnVisible);
}

void EnterVisibleTriggerS::SetAll(bool on) {
  for (const auto& o : Objs) Set(o, on);
}

void EnterVisibleTriggerS::Start() {
  if (!OnStartVisible) SetAll(false);
}

void EnterVisibleTriggerS::Update() {
  // Runs after Start, so this wins when OnStartVisible is set as well.
  if (OnStartUnVisible) SetAll(false);
  SetEnabled(false);
}

void EnterVisibleTriggerS::OnTriggerEnter(engine::Collider* other) {
  if (IsPlayer(other) && !other->isTrigger()) SetAll(!UnVisible);
}

void EnterVisibleTriggerS::OnTriggerExit(engine::Collider* other) {
  if (IsPlayer(other) && !other->isTrigger()) SetAll(UnVisible);
}

}  // namespace game
