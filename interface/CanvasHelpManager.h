#pragma once
// The help panel, one page at a time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace engine {
class Text;
}

namespace game {

class CanvasHelpManager : public engine::Behaviour {
 public:
  static inline engine::Handle<CanvasHelpManager> Instance;

  engine::Handle<engine::GameObject> Panel;
  std::vector<engine::Handle<engine::GameObject>> Pages;
  engine::Handle<engine::Text> PageText;
  int nowPage = 0;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void Show();
};

}  // namespace game
