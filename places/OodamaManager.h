#pragma once
// The giant-ball game on the segway field: two goals, a score for each side
// shown on the score panel, and class 2-2 lined up with the player after
// every goal.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/math/Vector.h"

namespace engine {
class Collider;
}

namespace game {

class OodamaManager : public engine::Behaviour {
 public:
  static inline engine::Handle<OodamaManager> Instance;
  // After a goal the next one counts once the kick-off line-up has settled.
  static constexpr float kGoalLatch = 1.0f;

  engine::Handle<engine::GameObject> StartTrigger;
  std::vector<engine::Handle<engine::GameObject>> StartPoint;
  int scoreA = 0, scoreB = 0;
  int Checked = -1;
  bool Goaled = false;
  float GoalWait = 0;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void OnDestroy() override { engine::ReleaseInstance(this, Instance); }
  void Update() override;

  void GameStart();
  // ab 0: side A scores, 1: side B.
  void Goal(int ab);
  void Refresh();
  void RestartAfterGoal();
  void ResetObj();
  void Hide() { ResetObj(); }
  void End();
  void CharacterSet(int c, int r);
  void Watch(const engine::Vector3& p, float dt);
};

class SoccerGoalTrigger : public engine::Behaviour {
 public:
  enum class GoalAB : int { A = 0, B = 1 };
  GoalAB goal = GoalAB::A;
  void OnTriggerEnter(engine::Collider* other) override;
};

class OodamaStartTrigger : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
