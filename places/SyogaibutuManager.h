#pragma once
// The segway obstacle course on the field by the school: barriers, contact
// mines and a chain of checkpoints, bombs popping up behind the rider. The
// field is set up while the player is inside it and cleared when the player
// leaves; the current checkpoint shows while riding.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/math/Vector.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

// The field both course games are played on: inside at the edges.
struct SegwayField {
  static constexpr float kMinX = 15, kMaxX = 232, kMinZ = 207, kMaxZ = 335;
  static bool Inside(const engine::Vector3& p) { return p.x >= kMinX && p.x <= kMaxX && p.z >= kMinZ && p.z <= kMaxZ; }
  // The player's body, or null.
  static engine::GameObject* PlayerBody();
  // The player's body or the segway it rides stands behind the collider.
  static bool IsPlayer(engine::Collider* other);
  // The player's body on foot stands behind the collider (a start line is
  // walked into: the line-up would pull a rider off its segway).
  static bool IsPlayerOnFoot(engine::Collider* other);
  // Puts grade c class r at start points 1.. and the player at point 0.
  static void CharacterSet(int c, int r, const std::vector<engine::Handle<engine::GameObject>>& startPoint);
};

class SyogaibutuManager : public engine::Behaviour {
 public:
  static inline engine::Handle<SyogaibutuManager> Instance;
  static constexpr float kVolleyWait = 3.0f;

  engine::Handle<engine::GameObject> StartTrigger;
  std::vector<engine::Handle<engine::GameObject>> StartPoint;
  std::vector<engine::Handle<engine::GameObject>> Baria;
  std::vector<engine::Handle<engine::GameObject>> Jirai;
  engine::Handle<engine::GameObject> Bomb;
  std::vector<engine::Handle<engine::GameObject>> CheckPoint;
  std::vector<engine::Handle<engine::Transform>> BombPoint;
  // -1: field idle; 0..n: checkpoints passed.
  int Checked = -1;
  bool Goaled = false;
  float bTimer = 0;
  // Bombs popped so far, for the field's dump.
  int BombsFired = 0;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void OnDestroy() override { engine::ReleaseInstance(this, Instance); }
  void Update() override;

  void GameStart();
  void CheckAdd();
  void SegwayRide(bool bl);
  void Refresh();
  void ResetObj();
  void Hide();
  void End();
  void Goal() { Goaled = true; }
  void CharacterSet(int c, int r) { SegwayField::CharacterSet(c, r, StartPoint); }
  // The field watch for one frame with the player's body at `p`.
  void Watch(const engine::Vector3& p, float dt);
  // The bomb points one volley fires after `checked` checkpoints, [first, last].
  static std::pair<int, int> VolleyRange(int checked, int points);
  void BombVolley();
};

class SyogaibutuCheckPoint : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};

class SegwayStartTrigger : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
