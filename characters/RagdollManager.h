#pragma once
// The town's four template ragdolls: posed humanoids whose bones carry the
// colliders, rigid bodies and joints a body copies when it falls.
#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class RagdollManager : public engine::Behaviour {
 public:
  static inline engine::Handle<RagdollManager> Instance;

  engine::Handle<engine::GameObject> RagdollGirl, RagdollBoy, RagdollGirlMixamo, RagdollBoyMixamo;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void OnDestroy() override { engine::ReleaseInstance(this, Instance); }

  // The template for a body of that sex (0 boy, 1 girl) and model family.
  engine::GameObject* Template(int sex, bool mixamo) const {
    if (mixamo) return (sex == 1 ? RagdollGirlMixamo : RagdollBoyMixamo).get();
    return (sex == 1 ? RagdollGirl : RagdollBoy).get();
  }
};

}  // namespace game
