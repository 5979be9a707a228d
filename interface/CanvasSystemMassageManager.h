#pragma once
// The system-message panel ("saving..."): hides itself after a time counted in
// real seconds, so it also goes away while the game is paused.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace engine {
class Text;
}

namespace game {

class CanvasSystemMassageManager : public engine::Behaviour {
 public:
  static inline engine::Handle<CanvasSystemMassageManager> Instance;

  engine::Handle<engine::GameObject> Panel;
  engine::Handle<engine::Text> MessageText;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void Update() override;
  void Show(const std::string& mes, float time);
  // Hides the panel now; a pending timed hide is dropped.
  void Hide();
  bool isShowing() const { return hideAt_ >= 0.0f; }

 private:
  engine::GameObject* panel() { return Panel ? Panel.get() : gameObject(); }

  float hideAt_ = -1.0f;
};

}  // namespace game
