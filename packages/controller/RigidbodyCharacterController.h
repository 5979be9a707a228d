#pragma once
// Moves a character body: a capsule on a dynamic rigid body that walks, runs,
// turns, climbs small steps, stands on slopes, jumps and falls, driven by an
// input vector (the player's stick or keys, or an NPC brain through the
// navigation bridge), and runs the body's ordered list of abilities.
//
// The body's origin is at its feet; the capsule stands along the body's up axis.
// Every physics step, in this order: automatic starts and stops of abilities,
// the ground check, the move-to-target walks, the movement and the turn (each
// unless an active ability takes it over), then the friction material.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "packages/controller/Ability.h"

namespace packages::controller {

class Fly;
class Fall;
class Generic;
class GenericAnimeAbility;

class RigidbodyCharacterController : public engine::Behaviour {
 public:
  RigidbodyCharacterController();
  ~RigidbodyCharacterController() override;

  void Awake() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;

  // ---- movement settings
  float MoveSpeed = 4.0f;            // m/s at input magnitude 1 (walking below 0.5, running above)
  float MaxInputMagnitude = 2.0f;    // NPC brains may ask for more than full input
  float Acceleration = 24.0f;        // m/s^2 on the ground
  float AirAcceleration = 3.0f;      // m/s^2 of steering while airborne
  float RotationSpeed = 10.0f;       // turn rate: share of the remaining turn per second
  float SlopeLimit = 45.0f;          // degrees; steeper ground does not hold the body
  float MaxStepHeight = 0.4f;        // steps up to this height are climbed
  float SkinWidth = 0.05f;           // gap below the feet that still counts as standing
  float GroundSnapDistance = 0.35f;  // a standing body follows the ground down this far
  int GroundLayers = engine::kDefaultRaycastLayers;

  // While on, the animation's root motion (RootMotionForce) moves the body.
  bool ForceRootMotion = false;
  // Aiming: the body faces the look direction instead of its way.
  bool Aim = false;
  bool AlwaysAim = false;
  bool ForceAim = false;
  // Height of the ground the body last stood on (flight records its height here).
  engine::detail::Fresh<float> PrevGroundHeight = 0.0f;

  // ---- input
  // Horizontal and forward input, relative to the look rotation, for the next steps.
  void Move(float horizontalMovement, float forwardMovement, const engine::Quaternion& lookRotation);
  const engine::Vector3& InputVector() const { return m_InputVector; }
  void SetInputVector(const engine::Vector3& input);
  const engine::Quaternion& LookRotation() const { return m_LookRotation; }
  void SetLookRotation(const engine::Quaternion& q) { m_LookRotation = q; }
  // The input relative to the body: x sideways, z forward.
  engine::Vector3 RelativeInputVector() const;
  // The input turned into the world by the look rotation's yaw (length: input magnitude).
  engine::Vector3 InputDirection() const;

  // ---- state
  bool grounded() const { return m_Grounded; }
  bool isMoving() const { return m_Moving; }
  // Normal of the ground below the feet (up when airborne).
  const engine::Vector3& groundNormal() const { return m_GroundNormal; }
  engine::Vector3 Velocity() const;
  void SetVelocity(const engine::Vector3& v);
  const engine::Vector3& RootMotionForce() const { return m_RootMotionForce; }
  void SetRootMotionForce(const engine::Vector3& v) { m_RootMotionForce = v; }
  engine::CapsuleCollider* CapsuleCollider() const { return m_Capsule.get(); }
  engine::Rigidbody* rigidbody() const { return m_Rigidbody.get(); }

  // ---- friction
  const engine::PhysicMaterialPtr& GroundedIdleFrictionMaterial() const { return m_GroundedIdleFrictionMaterial.ptr; }
  const engine::PhysicMaterialPtr& GroundedMovingFrictionMaterial() const { return m_GroundedMovingFrictionMaterial.ptr; }
  const engine::PhysicMaterialPtr& AirFrictionMaterial() const { return m_AirFrictionMaterial.ptr; }
  const engine::PhysicMaterialPtr& MaxFrictionMaterial() const { return m_MaxFrictionMaterial.ptr; }
  void SetPhysicMaterialMaxFriction();

  // ---- placement
  void SetPosition(const engine::Vector3& p);
  void SetRotation(const engine::Quaternion& q);
  // Turns the body as the next physics step begins (queries before then see the old pose).
  void MoveRotation(const engine::Quaternion& q);
  // Zeroes the body's movement and input.
  void StopMovement();
  void StopAiming();

  // ---- abilities, in priority order
  engine::detail::Fresh<std::vector<Ability*>> m_Abilities;
  engine::detail::Fresh<engine::Handle<Fly>> m_Fly;
  engine::detail::Fresh<engine::Handle<Fall>> m_Fall;

  template <class T>
  T* GetAbility() const {
    for (Ability* a : m_Abilities)
      if (auto* t = dynamic_cast<T*>(a)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAbilities() const {
    std::vector<T*> out;
    for (Ability* a : m_Abilities)
      if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
    return out;
  }
  // The guarded start: priority and concurrency rules, then StartAbility.
  bool TryStartAbility(Ability* ability) { return TryStartAbility(ability, false); }
  bool TryStartAbility(Ability* ability, bool ignorePriority);
  bool TryStopAbility(Ability* ability) { return TryStopAbility(ability, false); }
  bool TryStopAbility(Ability* ability, bool force);
  // From the last ability in the list to the first.
  void TryStopAllAbilities() { TryStopAllAbilities(false); }
  void TryStopAllAbilities(bool force);
  // Called by an ability when it has stopped.
  void AbilityStopped(Ability* ability);

  // ---- named animations
  // Stops the fall ability, then hands the states to the body's named-animation
  // ability when it has one.
  void TryStartGenericAnime(const std::string& BaseAnimeName, const std::string& UpperAnimeName, bool CanHaveItem,
                            bool canMove, bool AutoStop);
  void TryStopGenericAnime();
  // The first Generic of that name, through TryStartAbility; false when none has it.
  bool TryStartGeneric(const std::string& genericName);
  void TryStopGeneric(const std::string& genericName);
  void TryStopAllGeneric();

  // ---- abilities join and leave the list
  void RegisterAbility(Ability* ability);
  void UnregisterAbility(Ability* ability);

  // Seconds an ability waits for its item to be put away before starting anyway
  // (an animator that is off sends no event).
  float UnequipTimeout = 1.0f;

 private:
  void CacheBody();
  void Reindex();
  void UpdateAutoAbilities();
  void CheckGround(float dt);
  // The rays; returns the middle ray's hit when it alone put the body on the ground.
  const engine::Collider* CastGround(float dt);
  bool StepMoveTargets(float dt);
  void ComputeDesiredVelocity(float dt, bool allowInput);
  void UpdateMovement(float dt);
  bool TryStepUp(const engine::Vector3& direction, float dt);
  void UpdateRotation(float dt);
  void UpdateMovingState();
  void PickPhysicMaterial();
  void ApplyMaterial(const engine::PhysicMaterialPtr& material);
  // The capsule's bottom point and scaled radius in world space.
  void CapsuleEnds(engine::Vector3& bottom, float& radius, float& height) const;
  float InputSpeed(float magnitude) const;
  bool AnyActiveCannotInteractItem() const;
  bool rigidbodyIsDynamic() const;

  engine::detail::Fresh<engine::Handle<engine::Rigidbody>> m_Rigidbody;
  engine::detail::Fresh<engine::Handle<engine::CapsuleCollider>> m_Capsule;

  engine::detail::Fresh<engine::Vector3> m_InputVector;
  engine::detail::Fresh<engine::Quaternion> m_LookRotation = engine::Quaternion::identity();
  engine::detail::Fresh<engine::Vector3> m_RootMotionForce;
  engine::detail::Fresh<engine::Vector3> m_GroundNormal = engine::Vector3::up();
  engine::detail::Fresh<engine::Vector3> m_DesiredVelocity;  // horizontal, from input or root motion
  engine::detail::Fresh<float> m_RootRise = 0.0f;            // vertical root motion this step, m/s
  engine::detail::Fresh<float> m_GroundGap = 0.0f;           // feet above the ground found below
  engine::detail::Fresh<float> m_GroundVelocityY = 0.0f;     // vertical speed we gave the body while standing
  engine::detail::Fresh<float> m_PushedSpeed = 0.0f;         // horizontal speed given to a standing body last step
  engine::detail::Fresh<float> m_StepTop = 0.0f;             // top of the step last climbed
  engine::detail::Fresh<int> m_StepHold = 0;                 // steps to keep standing on it before the rays reach it
  engine::detail::Fresh<bool> m_Grounded = false;
  engine::detail::Fresh<bool> m_Moving = false;
  engine::detail::Fresh<bool> m_AlwaysAimSuspended = false;
  // What the ground rays last saw from a kinematic body (seated, hidden): held
  // still there with the same capsule, it stands on the same ground.
  struct GroundProbe {
    bool valid = false;
    engine::Vector3 bottom;
    float radius = 0, height = 0, vy = 0;
    // What a sleeping dynamic body's rays started from and found when the
    // middle ray alone put it on the ground: the rays' inputs, and the ground's
    // state. `confirmed`: the cast before had the same.
    bool squarely = false, confirmed = false;
    engine::Handle<engine::Collider> ground;
    bool registered = false, trigger = false;
    uint64_t groundStamp = 0, shapeEpoch = 0;
    engine::Bounds groundBounds;
    int groundLayer = 0, layers = 0;
    float groundHeight = 0, dt = 0, groundVelocityY = 0, slopeLimit = 0, skinWidth = 0, snapDistance = 0;
  };
  GroundProbe SleepingProbe(const engine::Vector3& bottom, float radius, float height, float vy, float dt,
                            const engine::Collider* ground) const;
  // The ground's part of a probe: which collider, and its state now.
  static void NoteGround(GroundProbe& p, const engine::Collider* ground);
  static bool SameRays(const GroundProbe& a, const GroundProbe& b);
  engine::detail::Fresh<GroundProbe> m_GroundProbe;

  // A friction material of this body's own: a copy gets its own copy of it.
  struct OwnMaterial {
    engine::PhysicMaterialPtr ptr;
    OwnMaterial(engine::PhysicMaterialPtr p) : ptr(std::move(p)) {}
    OwnMaterial(const OwnMaterial& o) : ptr(o.ptr ? std::make_shared<engine::PhysicMaterial>(*o.ptr) : nullptr) {}
    OwnMaterial& operator=(const OwnMaterial& o) {
      ptr = OwnMaterial(o).ptr;
      return *this;
    }
  };
  OwnMaterial m_GroundedIdleFrictionMaterial;
  OwnMaterial m_GroundedMovingFrictionMaterial;
  OwnMaterial m_AirFrictionMaterial;
  OwnMaterial m_MaxFrictionMaterial;
};

}  // namespace packages::controller
