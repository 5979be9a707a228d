#pragma once
// Generic player volumes that switch scene objects directly.
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace game {

// Entering sets `obj` active to `In_Active` (when `In`); leaving to the opposite (when `Exit`).
class EnterTriggerObjActive : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> obj;
  bool In = true, Exit = true, In_Active = true;

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

// `Obj` hidden at start unless `OnStartVisible`; shown inside (hidden with `UnVisible`).
class EnterVisibleTrigger : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> Obj;
  bool OnStartVisible = false, UnVisible = false;

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

// The same for several objects, for solid player bodies only; `OnStartUnVisible`
// hides them all again on its first frame, after which it disables itself.
class EnterVisibleTriggerS : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::GameObject>> Objs;
  bool OnStartVisible = false, OnStartUnVisible = false, UnVisible = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void SetAll(bool on);
};

}  // namespace game
