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
  // Screen labels placed over bodies (names, speech, health bars) would land on
  // the map: they are off while it is open and come back as they were.
  std::vector<engine::Handle<engine::GameObject>> HideWhileOpen;

  void Awake() override;
  void Show(bool bl);
  void CameraPosRefresh();
  void EnemyPosMake();
  void LoverPosMake();

 private:
  engine::GameObject* cameraObject() const;
  void HideLabels(bool hide);
  void PlaceMarks(const std::vector<engine::Handle<engine::GameObject>>& bodies,
                  std::vector<engine::Handle<engine::GameObject>>& pool, engine::GameObject* markTemplate);

  std::vector<engine::Handle<engine::GameObject>> hiddenLabels_;
};

}  // namespace game
