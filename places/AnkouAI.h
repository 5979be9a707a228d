#pragma once
// An anglerfish of the home-economics lesson: it wakes when a living body
// comes near, crawls after it, jumps at its head and latches on; beaten, it
// rolls belly-up. It only moves while the player is inside the school.
#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Component.h"

namespace engine {
class Animator;
class BoxCollider;
class CapsuleCollider;
class Collider;
class Rigidbody;
class SphereCollider;
class Transform;
}  // namespace engine
namespace packages::controller {
class Health;
}

namespace game {

class AnkouAI : public engine::Behaviour {
 public:
  enum class Mode : int {
    None = 0, Idle = 1, Sleep = 2, Die = 3, Seach = 4, Chase = 5, Attack = 6, Goto = 7,
    Defend = 8, Guard = 9, Runaway = 10, Rotate = 11, JumpReady = 12, Jumping = 13, EatHead = 14,
  };
  enum class Anime : int { Idle = 0, Walk = 1, JumpReady = 2, Jump = 3, EatHead = 4, Eat = 5 };

  engine::Handle<engine::GameObject> Target;
  Mode isMode = Mode::None;
  Anime isAnime = Anime::Idle;
  float Speed = 0.2f;
  engine::Handle<engine::Animator> m_Animator;
  engine::Handle<engine::Rigidbody> m_Rigidbody;
  engine::Handle<engine::BoxCollider> m_BoxCollider;
  engine::Handle<engine::SphereCollider> m_SphereCollider;
  engine::Handle<engine::CapsuleCollider> m_CapsuleCollider;
  engine::Handle<packages::controller::Health> m_Health;
  engine::HumanBodyBones HeadBone = engine::HumanBodyBones::Head;
  engine::Handle<engine::Transform> Head_T;
  bool isDie = false;
  float DieAnimeCnt = 0;
  engine::Handle<engine::Transform> ParentTrm;
  float TargetChangeWait = 0;
  bool Started = false;
  // The jump clip's events: take-off and landing, seconds into the clip.
  float JumpTakeOffTime = 0.4f;
  float JumpLandTime = 0.5f;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void AnimeSet(Anime a);
  void RigidbodyON();
  void CheckCanAttackDistance();
  void EatHeadCheck(bool fallback);
  // Jump clip events.
  void Jumping();
  void EatHeadCheckT() { EatHeadCheck(true); }
  void ResetDeath();

 private:
  engine::Transform* Aim() const;
  bool Dead() const;
  void StepClip(float dt);
  float clipTime_ = 0;
};

}  // namespace game
