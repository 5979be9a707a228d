#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/ui/Text.h"

namespace game {

// The quest's progress panel: a title and "n" over "/max".
class CollectionManager : public engine::Behaviour {
 public:
  static inline engine::Handle<CollectionManager> Instance;

  engine::Handle<engine::GameObject> CollectionObj;
  engine::Handle<engine::Text> titletxt, Numtxt, Maxtxt;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void OnDestroy() override { engine::ReleaseInstance(this, Instance); }
  void Show(const std::string& title, int num, int max);
  void Hide();
};

}  // namespace game
