#pragma once
// The maker's name field: hands what was typed to the maker.
#include "engine/core/Component.h"

namespace engine {
class InputField;
}

namespace game {

class InputManager : public engine::Behaviour {
 public:
  static inline engine::Handle<InputManager> Instance;
  engine::Handle<engine::InputField> inputField;

  void Awake() override;
  // Bound by the scene to the field's end of editing.
  void InputName();

  static void RegisterMethods(engine::MethodTable& m);
};

}  // namespace game
