#pragma once
// Objects that outlive their scene but must go when the title next opens: the
// town manager and the two player bodies queued on the way back to the title.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class DestroyManager : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::GameObject>> DestroyObj;
  static inline engine::Handle<DestroyManager> Instance;

  void Awake() override;
  void AddDestroyObj(engine::GameObject* obj);
  // Destroys every queued object that still exists, then empties the list.
  void DestoryAll();
};

}  // namespace game
