#pragma once
// A starting liking of the character on this body for another character,
// written once into the status record beside it by the scene's set-up.
#include "engine/core/Component.h"

namespace game {

class LikeSet : public engine::Behaviour {
 public:
  int TargetID = 0;
  int Like = 0;

  void Awake() override;
  // The record may be added after this component; then its start writes the value.
  void Start() override;

 private:
  bool Apply();
  bool applied_ = false;
};

}  // namespace game
