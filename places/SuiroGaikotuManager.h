#pragma once
// The silver and gold skeletons of the sewer: they rise once per town load when
// the player walks into the sewer (hostile characters on); killing both clears
// the sewer trophy, and each is then removed once no camera sees it.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "places/TimedEventManager.h"

namespace game {

class IsRendered;

class SuiroGaikotuManager : public TimedEventManager {
 public:
  static inline engine::Handle<SuiroGaikotuManager> Instance;

  std::array<std::string, 2> HoneoName = {"Enemy/Gaikotu_FBX 1 (Silver)", "Enemy/Gaikotu_FBX 1 (Gold)"};
  // Handed to each skeleton's ragdoll generator.
  engine::Handle<engine::GameObject> Ragdoll;
  std::vector<engine::Handle<IsRendered>> m_EnemyRendered;
  engine::Handle<engine::Transform> ParentTrm;

  const char* EventName() const override { return "SuiroGaikotuManager"; }
  void Awake() override { engine::ClaimInstance(this, Instance); }
  void Update() override;
  void CharacterBeginCheck() override;
  void CharacterShow();
  // Nothing in the town hides the sewer's skeletons.
  void CharacterHide() override {}

 private:
  engine::Routine CharacterShowRoutine();
};

}  // namespace game
