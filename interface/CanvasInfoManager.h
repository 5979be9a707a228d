#pragma once
// The HUD information panel: enemy and kill counters, frame rate, popularity,
// and the "processing" indicator. Each counter gets a short label in the current
// language at its left; the frame rate is shown only while its option is on.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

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

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void Start() override;
  void Update() override;
  void MessageProcessingShow(bool bl);

  // The localisation key of each counter's label, in the order enemies, kills,
  // popularity, friends, lovers, frame rate.
  static const char* const kLabelKeys[6];

 private:
  void RedrawLabels();
  std::vector<engine::Handle<engine::Text>> labels_;
  std::string language_;
};

}  // namespace game
