#pragma once
// The HUD information panel: enemy and kill counters, frame rate, popularity,
// and the "processing" indicator.
#include "engine/Engine.h"

namespace engine {
class Text;
}

namespace game {

class CanvasInfoManager : public engine::Behaviour {
 public:
  static inline engine::Handle<CanvasInfoManager> Instance;

  engine::Handle<engine::Text> Text_Enemy;
  engine::Handle<engine::Text> Text_Dead;
  engine::Handle<engine::GameObject> ImageDead;
  engine::Handle<engine::GameObject> FPS;
  engine::Handle<engine::Text> Text_Pop;
  engine::Handle<engine::Text> Text_Friend;
  engine::Handle<engine::Text> Text_Lover;
  engine::Handle<engine::GameObject> MessageProcessing;

  void Awake() override { Instance = this; }
  void MessageProcessingShow(bool bl);
};

}  // namespace game
