/*
 * Makes a fixed character the player's talk partner while the player stands in the zone. Entering
 * stores it in the player's GiveChara and shows the talk button; leaving empties GiveChara and
 * hides the button.
 */
#include "people/TalkAreaTrigger.h"

#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/physics/Collider.h"

namespace game {

namespace {

// The town manager, when `other` is the player's own (non-trigger) collider.
SystemManager* PlayerEntered(engine::Collider* other) {
  // Trigger colliders are ignored even when tagged Player, so a sensor volume on the body does not
  // open the talk.
  if (!other || other->isTrigger() || !other->CompareTag("Player")) return nullptr;
  return engine::Required(SystemManager::Instance, "SystemManager");
}

void ShowTalkButton(SystemManager& sm, bool on) {
  // Skips SetActive when the button already has the wanted state.
  if (engine::GameObject* button = sm.CF2_ButtonTalk.get(); button && button->activeSelf() != on)
    button->SetActive(on);
}

}  // namespace

void TalkAreaTrigger::OnTriggerEnter(engine::Collider* other) {
  SystemManager* sm = PlayerEntered(other);
  if (!sm) return;
  if (CharacterStatus* player = sm->m_CharacterStatus.get()) player->GiveChara = TCharacter.get();
  ShowTalkButton(*sm, true);
  sm->SetTalkCnt(20);
}

void TalkAreaTrigger::OnTriggerExit(engine::Collider* other) {
  SystemManager* sm = PlayerEntered(other);
  if (!sm) return;
  if (CharacterStatus* player = sm->m_CharacterStatus.get()) player->GiveChara.reset();
  ShowTalkButton(*sm, false);
  sm->SetTalkCnt(0);
}

}  // namespace game
