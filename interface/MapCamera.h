#pragma once
// The overhead map view with marks for the player, its fighters and its lovers.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class MapCamera : public engine::Behaviour {
 public:
  static inline engine::Handle<MapCamera> Instance;

  // The camera's own object is switched; set it when the component sits elsewhere.
  engine::Handle<engine::GameObject> CameraObj;
  engine::Handle<engine::GameObject> MarkEnemy;
  engine::Handle<engine::GameObject> MarkGreen;
  engine::Handle<engine::GameObject> MarkHeart;
  engine::Handle<engine::Transform> MarkParent;
  engine::Handle<engine::GameObject> MapCanvas;
  std::vector<engine::Handle<engine::GameObject>> MarkEnemys;
  std::vector<engine::Handle<engine::GameObject>> MarkLovers;
  int MakeMax = 0;
  int Frame = 0;

  void Awake() override;
  void Show(bool bl);
  void CameraPosRefresh();
  void EnemyPosMake();
  void LoverPosMake();

 private:
  engine::GameObject* cameraObject() const;
  void PlaceMarks(const std::vector<engine::Handle<engine::GameObject>>& bodies,
                  std::vector<engine::Handle<engine::GameObject>>& pool, engine::GameObject* markTemplate);
};

}  // namespace game
