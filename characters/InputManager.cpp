/*
 * Copies the text of the name field into the character maker when InputName is called, and does
 * nothing if either is absent; Awake falls back to the field on its own object.
 */
#include "characters/InputManager.h"

#include "characters/CharaMakeManager.h"
#include "engine/ui/InputField.h"
#include "engine/core/Instance.h"

namespace game {

void InputManager::RegisterMethods(engine::MethodTable& m) { m.Add("InputName", &InputManager::InputName); }

void InputManager::Awake() {
  engine::ClaimInstance(this, Instance);
  if (!inputField) inputField = GetComponent<engine::InputField>();
}

void InputManager::InputName() {
  engine::InputField* field = inputField.get();
  CharaMakeManager* maker = CharaMakeManager::Instance.get();
  if (!field || !maker) return;
  maker->SetName(field->text());
}

}  // namespace game
