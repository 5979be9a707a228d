#pragma once
// The sushi shop, open 09:00 to 21:00.
#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace engine {
class Collider;
}

namespace game {

class SusiyaManager : public engine::Behaviour {
 public:
  static inline engine::Handle<SusiyaManager> Instance;

  bool Open = false;
  engine::Handle<engine::Collider> DoorTrigger;
  engine::Handle<engine::GameObject> Chef;
  engine::Handle<engine::GameObject> ClosedPlate;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void OpenShop();
  void CloseShop();
};

}  // namespace game
