#pragma once
// Base of every ability the character controller runs: one component per
// ability on the body, kept in the controller's ordered list (a lower position
// is a higher priority). The virtual operations below are in the order every
// derived ability relies on; overrides call the base where it says so.
#include <functional>
#include <string>

#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "packages/controller/AbilityStartType.h"
#include "packages/controller/AbilityStopType.h"
#include "packages/controller/EventHandler.h"

namespace engine {
class Animator;
}

namespace packages::controller {

class RigidbodyCharacterController;
class AnimatorMonitor;

class Ability : public engine::Behaviour {
 public:
  Ability() = default;
  // A copy takes the settings, starts inactive and registers itself when it wakes.
  ~Ability() override;

  // ---- settings (per body)
  // Position in the controller's list, kept by the controller.
  int m_Index = 0;
  std::string m_InputName;
  AbilityStartType m_StartType = AbilityStartType::Automatic;
  AbilityStopType m_StopType = AbilityStopType::Manual;
  float m_TransitionDuration = 0.2f;
  float m_SpeedMultiplier = 1.0f;
  // Sprite name of the icon shown while the ability could start; empty: none.
  std::string m_Indicator;
  // On-screen hint object some abilities show with the indicator.
  engine::Handle<engine::GameObject> m_TextIndicator;

  // ---- state
  engine::detail::Fresh<bool> m_Active = false;
  engine::detail::Fresh<bool> m_ShowIndicator = false;
  // The ability put the held item away when it started.
  engine::detail::Fresh<bool> m_EquipItem = false;

  // ---- body references, cached at creation
  engine::detail::Fresh<engine::Transform*> m_Transform = nullptr;
  engine::detail::Fresh<engine::Handle<engine::Animator>> m_Animator;
  engine::detail::Fresh<engine::Handle<RigidbodyCharacterController>> m_Controller;
  engine::detail::Fresh<engine::Handle<AnimatorMonitor>> m_AnimatorMonitor;

  // ---- virtual operations, in order
  void Awake() override;
  void Start() override;
  virtual bool IsConcurrentAbility();
  virtual bool ShouldIgnorePriority();
  virtual void UpdateAbility();
  virtual void ChangeIndicator(bool show);
  virtual bool CanStartAbility();
  // May `startingAbility` start while this one runs?
  virtual bool CanStartAbility(Ability* startingAbility);
  virtual void AbilityWillStart(Ability* startingAbility);
  virtual bool CanStopAbility();
  virtual void AbilityStarted();
  // The animator state to play on the layer; empty: none.
  virtual std::string GetDestinationState(int layer);
  virtual float GetTransitionDuration();
  // Where the destination state starts (0..1); below 0: where it is.
  virtual float GetNormalizedTime();
  virtual bool CanReplayAnimationStates();
  virtual bool ShouldProceedWithStop();
  virtual void AbilityStopped();
  // True: the controller moves the body this step.
  virtual bool Move();
  // True: the controller checks the ground itself.
  virtual bool CheckGround();
  virtual bool CheckForExternalForces(float xPercent, float zPercent);
  // True: the controller works out whether the body moves.
  virtual bool CheckMovement();
  // True: the controller picks the body's friction material.
  virtual bool SetPhysicMaterial();
  // True: the controller runs its own movement update.
  virtual bool UpdateMovement();
  // True: the controller turns the body.
  virtual bool UpdateRotation();
  // True: the controller feeds its inputs to the animator.
  virtual bool UpdateAnimator();
  // True: the controller applies the animation's root motion.
  virtual bool AnimatorMove();
  virtual bool ForceUpperBodySynchronization();
  // Whether starting and stopping re-evaluates the animator states.
  virtual bool HasAnimatorControl();
  virtual bool AllowStateTransitions(int layer);
  virtual bool OverrideItemState(int layer);
  // False: the body puts its item away before the ability starts.
  virtual bool CanHaveItemEquipped();
  virtual bool CanInteractItem();
  virtual bool CanUseItem();
  // Layer 0 lower body, 1 upper body.
  virtual bool CanUseIK(int layer);
  virtual bool UseLocalMovement();
  virtual bool AllowItemCollisions();
  virtual float GetColliderHeightAdjustment();

  // ---- operations every ability shares
  // Starts without any guard (NPC code calls this directly).
  void StartAbility();
  // Unforced: refused when CanStopAbility is false; a false ShouldProceedWithStop
  // reports success but leaves the ability to stop itself later.
  bool StopAbility() { return StopAbility(false); }
  bool StopAbility(bool force);
  bool IsActive() const { return m_Active; }
  // Walks the body to the pose, at least `minSpeed` m/s, then calls `onArrive`.
  // Stepped by the controller; stopping the ability cancels it.
  void MoveToTarget(const engine::Vector3& position, const engine::Quaternion& rotation, float minSpeed,
                    std::function<void()> onArrive);
  bool isMovingToTarget() const { return move_->active; }
  // Still waiting for the held item to be put away.
  bool isWaitingForUnequip() const { return runtime_->unequipToken != 0; }

  void OnDestroy() override;

 protected:
  // The body's object, owner of its events.
  engine::GameObject* body() const { return gameObject(); }
  RigidbodyCharacterController* controller() const;
  AnimatorMonitor* animatorMonitor() const;

 private:
  friend class RigidbodyCharacterController;

  struct MoveTarget {
    bool active = false;
    engine::Vector3 position;
    engine::Quaternion rotation;
    float minSpeed = 0;
    float timeLeft = 0;
    std::function<void()> onArrive;
  };
  struct Runtime {
    EventHandler::Token unequipToken = 0;
    double unequipSince = 0;
  };

  // One physics step of the move-to-target walk; true while it still runs.
  bool StepMoveToTarget(float dt);
  void CancelMoveToTarget();
  void CacheReferences();
  void DropUnequipHook();
  // Whether the body carries an item in its hands now.
  bool BodyHoldsItem() const;

  engine::detail::Fresh<MoveTarget> move_;
  engine::detail::Fresh<Runtime> runtime_;
};

}  // namespace packages::controller
