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
  // The chef.
  engine::Handle<engine::GameObject> OrvekObj;
  engine::Handle<engine::GameObject> ClosedPlate;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  // The shop begins closed; the town manager opens it in its hours.
  void Start() override { CloseShop(); }
  void OpenShop();
  void CloseShop();
};

}  // namespace game
