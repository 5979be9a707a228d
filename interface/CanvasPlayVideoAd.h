#pragma once
// The watch-a-video panel: on the title and in the maker `num` says what
// follows the video (0 new game, 1 load the saved game, 2 the town from the
// maker); in the town it is the revival panel.
#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "interface/TavrinSdk.h"

namespace game {

class CanvasPlayVideoAd : public engine::Behaviour {
 public:
  static inline engine::Handle<CanvasPlayVideoAd> Instance;
  int num = 0;

  void Awake() override {
    engine::ClaimInstance(this, Instance);
    gameObject()->SetActive(false);
  }
  // A video asked for from this panel pays nothing once it has closed.
  void OnDisable() override { TavrinSdk::DropRequestOf(gameObject()); }
  void SetInt(int i) { num = i; }
  int GetInt() const { return num; }
};

}  // namespace game
