/*
 * Turns an input vector into rigid body velocity once per physics step and decides which abilities
 * may run together. FixedUpdate drives the work: CheckGround settles the grounded flag, normal and
 * gap, ComputeDesiredVelocity derives a speed from input or root motion, and the movement, turn
 * and friction steps read those results, so their order matters. Active abilities can veto stages
 * through hooks that return false. Some state is carried from one step to the next: the speed last
 * given shows whether something blocked the body, and a countdown keeps it standing on a step it
 * has just climbed.
 */
#include "packages/controller/RigidbodyCharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/TransformEpoch.h"
#include "engine/physics/Collider.h"
#include "engine/math/Mathf.h"
#include "packages/controller/Fall.h"
#include "packages/controller/Fly.h"
#include "packages/controller/Generic.h"
#include "packages/controller/GenericAnimeAbility.h"

namespace packages::controller {

using engine::Mathf;
using engine::PhysicMaterial;
using engine::PhysicMaterialCombine;
using engine::PhysicMaterialPtr;
using engine::Physics;
using engine::Quaternion;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

namespace {

// Static and dynamic friction get the same value, so a body resists starting to slide as much as
// sliding on.
PhysicMaterialPtr MakeMaterial(const char* name, float friction, PhysicMaterialCombine combine) {
  auto m = std::make_shared<PhysicMaterial>(name);
  m->staticFriction = friction;
  m->dynamicFriction = friction;
  m->frictionCombine = combine;
  return m;
}

// The yaw part of a rotation: bodies stand upright.
Quaternion YawOf(const Quaternion& q) {
  Vector3 f = q * Vector3::forward();
  f.y = 0;
  // Looking straight up or down leaves no horizontal forward to normalise, so the yaw falls back
  // to identity.
  if (f.sqrMagnitude() < 1e-6f) return Quaternion::identity();
  return Quaternion::LookRotation(f.normalized());
}

// Equal to the last bit (operator== on vectors allows a small difference).
bool SameBits(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

constexpr float kCastLift = 0.05f;  // the ground cast starts this far above the bottom sphere centre

}  // namespace

// Grip pairs friction 1 with Maximum and slip pairs 0 with Minimum, so the combine mode favours
// the body's own value over the surface it touches.
RigidbodyCharacterController::RigidbodyCharacterController()
    : m_GroundedIdleFrictionMaterial(MakeMaterial("GroundedIdle", 1.0f, PhysicMaterialCombine::Maximum)),
      m_GroundedMovingFrictionMaterial(MakeMaterial("GroundedMoving", 0.0f, PhysicMaterialCombine::Minimum)),
      m_AirFrictionMaterial(MakeMaterial("Air", 0.0f, PhysicMaterialCombine::Minimum)),
      m_MaxFrictionMaterial(MakeMaterial("MaxFriction", 1.0f, PhysicMaterialCombine::Maximum)) {}

RigidbodyCharacterController::~RigidbodyCharacterController() {
  // The list holds plain pointers and the abilities may live longer than the controller, so each
  // loses its way back here.
  for (Ability* a : m_Abilities) a->m_Controller.reset();
}

// Runs from Awake and again from FixedUpdate whenever either handle is empty, so a body or capsule
// that went away is found again or replaced.
void RigidbodyCharacterController::CacheBody() {
  m_Rigidbody = GetComponent<engine::Rigidbody>();
  if (!m_Rigidbody) {
    // A body needs both; defaults for a person of about 1.8 m.
    auto* rb = gameObject()->AddComponent<engine::Rigidbody>();
    rb->SetMass(60.0f);
    m_Rigidbody = rb;
  }
  // The controller turns the body itself.
  m_Rigidbody->SetFreezeRotation(true);
  m_Capsule = GetComponent<engine::CapsuleCollider>();
  if (!m_Capsule) {
    auto* c = gameObject()->AddComponent<engine::CapsuleCollider>();
    c->SetRadius(0.3f);
    c->SetHeight(1.8f);
    // Half of the 1.8 m height, which puts the capsule's lowest point at the origin, the feet.
    c->SetCenter({0, 0.9f, 0});
    m_Capsule = c;
  }
}

void RigidbodyCharacterController::Awake() {
  CacheBody();
  m_LookRotation = YawOf(transform()->rotation());
  // Component order becomes priority order; an ability that is already listed keeps its place.
  for (Ability* a : GetComponents<Ability>()) RegisterAbility(a);
}

// Clears the stored input so that a body enabled again does not walk off on old input. The rigid
// body's own velocity is left alone.
void RigidbodyCharacterController::OnDisable() {
  m_InputVector = Vector3::zero();
  m_DesiredVelocity = Vector3::zero();
  m_Moving = false;
}

// ---------------------------------------------------------------- ability list

void RigidbodyCharacterController::RegisterAbility(Ability* ability) {
  // Null and repeated registrations are ignored, so an ability has one entry and one index.
  if (!ability || std::find(m_Abilities.begin(), m_Abilities.end(), ability) != m_Abilities.end()) return;
  m_Abilities.push_back(ability);
  ability->m_Controller = this;
  if (!m_Fly)
    if (auto* f = dynamic_cast<Fly*>(ability)) m_Fly = f;
  if (!m_Fall)
    if (auto* f = dynamic_cast<Fall*>(ability)) m_Fall = f;
  Reindex();
}

void RigidbodyCharacterController::UnregisterAbility(Ability* ability) {
  auto it = std::find(m_Abilities.begin(), m_Abilities.end(), ability);
  if (it == m_Abilities.end()) return;
  // The list does not own its abilities: an ability has to leave it before it is destroyed, or the
  // loops here would follow a dead pointer.
  m_Abilities.erase(it);
  if (static_cast<Ability*>(m_Fly.get()) == ability) m_Fly.reset();
  if (static_cast<Ability*>(m_Fall.get()) == ability) m_Fall.reset();
  Reindex();
}

// Keeps m_Index equal to the list position after each change; TryStartAbility compares it with
// positions, and the lower number has priority.
void RigidbodyCharacterController::Reindex() {
  for (size_t i = 0; i < m_Abilities.size(); ++i) m_Abilities[i]->m_Index = static_cast<int>(i);
}

bool RigidbodyCharacterController::TryStartAbility(Ability* ability, bool ignorePriority) {
  // These conditions hold even when priority is ignored: that flag skips only the contest with the
  // running abilities.
  if (!ability || ability->IsActive() || !ability->enabled() || !ability->CanStartAbility()) return false;
  if (!ignorePriority) {
    if (!ability->IsConcurrentAbility()) {
      // A starter at index 3 is refused by an exclusive ability running at index 1, while one
      // running at index 5 is asked and, if it agrees, force-stopped. When both ignore priority,
      // the index no longer decides and only the running ability's answer counts.
      for (size_t p = 0; p < m_Abilities.size(); ++p) {
        Ability* a = m_Abilities[p];
        if (a == ability || !a->IsActive()) continue;
        const bool bothIgnore = a->ShouldIgnorePriority() && ability->ShouldIgnorePriority();
        if (!a->IsConcurrentAbility()) {
          // A running ability of higher priority keeps the body.
          if (!bothIgnore && static_cast<int>(p) < ability->m_Index) return false;
          if (!a->CanStartAbility(ability)) return false;
          // Told before it is stopped, so the outgoing ability can still react to its successor
          // while active.
          a->AbilityWillStart(ability);
          a->StopAbility(true);
        } else {
          // A concurrent ability keeps running beside the newcomer. It has a say only from a
          // higher priority, or when both ignore priority.
          if (!bothIgnore && static_cast<int>(p) >= ability->m_Index) continue;
          if (!a->CanStartAbility(ability)) return false;
        }
      }
    } else {
      // A concurrent starter stops nothing, but each running ability may refuse it, whatever its
      // priority.
      for (Ability* a : m_Abilities) {
        if (a == ability || !a->IsActive()) continue;
        if (!a->CanStartAbility(ability)) return false;
      }
    }
  }
  if ((Aim || ForceAim || AlwaysAim) && !ability->CanInteractItem()) {
    if (AlwaysAim) {
      // Remembers that AlwaysAim was on, because AbilityStopped turns it back on only when this
      // flag is set.
      m_AlwaysAimSuspended = true;
      AlwaysAim = false;
    }
    StopAiming();
  }
  ability->StartAbility();
  return true;
}

bool RigidbodyCharacterController::TryStopAbility(Ability* ability, bool force) {
  if (!ability || !ability->IsActive()) return false;
  return ability->StopAbility(force);
}

void RigidbodyCharacterController::TryStopAllAbilities(bool force) {
  // Runs backwards and checks the bound again, since stopping one ability can shrink the list: if
  // the list drops from five entries to two, indices 3 and 2 are passed over.
  for (size_t i = m_Abilities.size(); i-- > 0;) {
    if (i < m_Abilities.size()) TryStopAbility(m_Abilities[i], force);
  }
}

bool RigidbodyCharacterController::AnyActiveCannotInteractItem() const {
  for (Ability* a : m_Abilities)
    if (a->IsActive() && !a->CanInteractItem()) return true;
  return false;
}

void RigidbodyCharacterController::AbilityStopped(Ability*) {
  // Another active ability may still bar item use, so the aim returns only when the last such
  // ability has ended. The caller must already count as inactive here, or it would hold back its
  // own restore.
  if (m_AlwaysAimSuspended && !AnyActiveCannotInteractItem()) {
    m_AlwaysAimSuspended = false;
    AlwaysAim = true;
  }
}

void RigidbodyCharacterController::StopAiming() { Aim = false; }

// ------------------------------------------------------------ named animations

void RigidbodyCharacterController::TryStartGenericAnime(const std::string& BaseAnimeName,
                                                        const std::string& UpperAnimeName, bool CanHaveItem,
                                                        bool canMove, bool AutoStop) {
  if (auto* fall = m_Fall.get()) fall->StopAbility();
  if (auto* anime = GetAbility<GenericAnimeAbility>())
    anime->SetAnimeStart(BaseAnimeName, UpperAnimeName, CanHaveItem, canMove, AutoStop);
}

void RigidbodyCharacterController::TryStopGenericAnime() {
  if (auto* anime = GetAbility<GenericAnimeAbility>()) anime->StopGenericAnime();
}

bool RigidbodyCharacterController::TryStartGeneric(const std::string& genericName) {
  // Only the first match is tried: if it refuses to start, a second Generic of the same name gets
  // no turn.
  for (Generic* g : GetAbilities<Generic>())
    if (g->GenericName == genericName) return TryStartAbility(g, false);
  return false;
}

void RigidbodyCharacterController::TryStopGeneric(const std::string& genericName) {
  // GetAbilities returns a separate vector, so a stop that alters m_Abilities does not disturb
  // this loop. Unlike the start, it reaches every Generic with the name.
  for (Generic* g : GetAbilities<Generic>())
    if (g->GenericName == genericName) TryStopAbility(g, false);
}

void RigidbodyCharacterController::TryStopAllGeneric() {
  for (Generic* g : GetAbilities<Generic>()) TryStopAbility(g, false);
}

// ------------------------------------------------------------------------ input

void RigidbodyCharacterController::Move(float horizontalMovement, float forwardMovement,
                                        const Quaternion& lookRotation) {
  SetInputVector({horizontalMovement, 0, forwardMovement});
  m_LookRotation = lookRotation;
}

void RigidbodyCharacterController::SetInputVector(const Vector3& input) {
  // Height is dropped and the length capped while the direction stays: with the default cap of 2,
  // input (3, 0, 4) of length 5 becomes (1.2, 0, 1.6).
  m_InputVector = Vector3::ClampMagnitude({input.x, 0, input.z}, MaxInputMagnitude);
}

Vector3 RigidbodyCharacterController::RelativeInputVector() const {
  // No input turns into no input whatever the turns.
  if (m_InputVector.x == 0 && m_InputVector.y == 0 && m_InputVector.z == 0) return Vector3::zero();
  // Goes out to the world by the look yaw and back by the body's yaw. Looking along +x while the
  // body faces +z, forward input (0, 0, 1) comes out as (1, 0, 0), a sidestep.
  const Vector3 world = YawOf(m_LookRotation) * m_InputVector;
  Vector3 rel = Quaternion::Inverse(YawOf(transform()->rotation())) * world;
  rel.y = 0;
  return rel;
}

Vector3 RigidbodyCharacterController::InputDirection() const {
  Vector3 world = YawOf(m_LookRotation) * m_InputVector;
  world.y = 0;
  return world;
}

Vector3 RigidbodyCharacterController::Velocity() const {
  return m_Rigidbody ? m_Rigidbody->velocity() : Vector3::zero();
}

void RigidbodyCharacterController::SetVelocity(const Vector3& v) {
  // A kinematic or inactive body ignores the call.
  if (rigidbodyIsDynamic()) m_Rigidbody->SetVelocity(v);
}

bool RigidbodyCharacterController::rigidbodyIsDynamic() const {
  return m_Rigidbody && !m_Rigidbody->isKinematic() && m_Rigidbody->isActiveAndEnabled();
}

// -------------------------------------------------------------------- placement

void RigidbodyCharacterController::SetPosition(const Vector3& p) {
  if (m_Rigidbody)
    m_Rigidbody->SetPosition(p);
  else
    transform()->SetPosition(p);
}

void RigidbodyCharacterController::SetRotation(const Quaternion& q) {
  if (m_Rigidbody)
    m_Rigidbody->SetRotation(q);
  else
    transform()->SetRotation(q);
}

void RigidbodyCharacterController::MoveRotation(const Quaternion& q) {
  // Without an active rigid body no physics step would carry out the turn, so the transform is
  // turned at once.
  if (m_Rigidbody && m_Rigidbody->isActiveAndEnabled())
    m_Rigidbody->MoveRotation(q);
  else
    transform()->SetRotation(q);
}

void RigidbodyCharacterController::StopMovement() {
  m_InputVector = Vector3::zero();
  m_DesiredVelocity = Vector3::zero();
  // Root motion must go too, or the next step could still move the body by what the animation had
  // left here.
  m_RootMotionForce = Vector3::zero();
  m_Moving = false;
  if (rigidbodyIsDynamic()) {
    m_Rigidbody->SetVelocity(Vector3::zero());
    m_Rigidbody->SetAngularVelocity(Vector3::zero());
  }
}

// -------------------------------------------------------------------- stepping

void RigidbodyCharacterController::Update() {
  const double now = engine::Time::time();
  for (size_t i = 0; i < m_Abilities.size(); ++i) {
    Ability* a = m_Abilities[i];
    // An ability waiting for its item to be put away is active but not yet started; this limits
    // that wait to UnequipTimeout seconds.
    if (a->IsActive() && a->isWaitingForUnequip() && now - a->runtime_->unequipSince > UnequipTimeout) {
      // No unequip event came (an animator that is off plays no clip): start anyway.
      engine::Debug::LogWarning("Ability on " + gameObject()->name + " started without the unequip event");
      a->AbilityStarted();
    }
    // AbilityStarted may have changed the list, so the update runs only if the same ability still
    // sits at this index.
    if (i < m_Abilities.size() && m_Abilities[i] == a) a->UpdateAbility();
  }
}

// Starts come before stops, so an ability stopped here can start automatically again in the next
// step at the earliest. Both loops go by index because starting or stopping may change the list.
void RigidbodyCharacterController::UpdateAutoAbilities() {
  for (size_t i = 0; i < m_Abilities.size(); ++i) {
    Ability* a = m_Abilities[i];
    if (!a->IsActive() && a->m_StartType == AbilityStartType::Automatic && a->enabled()) TryStartAbility(a, false);
  }
  for (size_t i = 0; i < m_Abilities.size(); ++i) {
    Ability* a = m_Abilities[i];
    if (a->IsActive() && a->m_StopType == AbilityStopType::Automatic && a->CanStopAbility()) TryStopAbility(a, false);
  }
}

void RigidbodyCharacterController::FixedUpdate() {
  const float dt = engine::Time::deltaTime();
  // Later stages divide by dt, so a zero step must not get through.
  if (dt <= 0.0f) return;
  if (!m_Rigidbody || !m_Capsule) CacheBody();

  UpdateAutoAbilities();

  // Each hook is asked of every active ability (they count steps in them).
  auto all = [this](auto&& ask) {
    bool result = true;
    for (size_t i = 0; i < m_Abilities.size(); ++i) {
      Ability* a = m_Abilities[i];
      if (a->IsActive() && !ask(a)) result = false;
    }
    return result;
  };

  if (all([](Ability* a) { return a->CheckGround(); })) {
    CheckGround(dt);
  } else {
    // With the check vetoed the body counts as airborne. The probe is cleared as well, or the next
    // real check could trust an old result and skip its rays.
    m_GroundProbe.value = {};
    m_Grounded = false;
    m_GroundNormal = Vector3::up();
  }
  // A false answer here blocks input-driven speed and the turn, yet root motion still moves the
  // body, because ComputeDesiredVelocity takes it before looking at this flag.
  const bool move = all([](Ability* a) { return a->Move(); });
  // While an ability walks the body to a target, the usual movement and turn are left out so that
  // the two do not compete.
  if (!StepMoveTargets(dt)) {
    ComputeDesiredVelocity(dt, move);
    if (all([](Ability* a) { return a->UpdateMovement(); })) UpdateMovement(dt);
    if (all([](Ability* a) { return a->UpdateRotation(); }) && move) UpdateRotation(dt);
  }
  if (all([](Ability* a) { return a->CheckMovement(); }))
    UpdateMovingState();
  else
    m_Moving = false;
  if (all([](Ability* a) { return a->SetPhysicMaterial(); })) PickPhysicMaterial();
  // Root motion is a displacement for one step; kept, it would be applied again in the next.
  m_RootMotionForce = Vector3::zero();
}

bool RigidbodyCharacterController::StepMoveTargets(float dt) {
  bool walking = false;
  for (size_t i = 0; i < m_Abilities.size(); ++i) {
    Ability* a = m_Abilities[i];
    if (a->IsActive() && a->StepMoveToTarget(dt)) walking = true;
  }
  // ComputeDesiredVelocity is skipped during a walk, so the value of an earlier step would
  // otherwise linger.
  if (walking) m_DesiredVelocity = Vector3::zero();
  return walking;
}

void RigidbodyCharacterController::CapsuleEnds(Vector3& bottom, float& radius, float& height) const {
  const engine::CapsuleCollider* c = m_Capsule.get();
  const Vector3 scale = transform()->lossyScale();
  if (!c) {
    bottom = transform()->position();
    radius = 0.3f;
    height = 1.8f;
    return;
  }
  // A capsule has one radius, so the wider horizontal scale wins. It cannot be shorter than its
  // own diameter either: radius 0.3 with height 0.4 is treated as 0.6 high.
  radius = c->radius() * std::max(std::fabs(scale.x), std::fabs(scale.z));
  height = std::max(c->height() * std::fabs(scale.y), radius * 2.0f);
  // Half the height below the centre is the lowest point of the capsule, not the centre of its
  // bottom sphere.
  bottom = transform()->TransformPoint(c->center()) - Vector3::up() * (height * 0.5f);
}

// Captures what the ground rays depend on. A new input to CastGround belongs here and in SameRays
// too, or a sleeping body could skip a cast whose result would differ.
RigidbodyCharacterController::GroundProbe RigidbodyCharacterController::SleepingProbe(
    const Vector3& bottom, float r, float h, float vy, float dt, const engine::Collider* ground) const {
  GroundProbe p;
  p.bottom = bottom;
  p.radius = r;
  p.height = h;
  p.vy = vy;
  p.groundHeight = PrevGroundHeight;
  p.layers = GroundLayers;
  p.dt = dt;
  p.groundVelocityY = m_GroundVelocityY;
  p.slopeLimit = SlopeLimit;
  p.skinWidth = SkinWidth;
  p.snapDistance = GroundSnapDistance;
  p.shapeEpoch = engine::ShapeEpoch();
  NoteGround(p, ground);
  return p;
}

// With no ground, the ground fields stay as they were in the probe.
void RigidbodyCharacterController::NoteGround(GroundProbe& p, const engine::Collider* ground) {
  p.ground = const_cast<engine::Collider*>(ground);
  if (ground) {
    p.registered = ground->isRegistered();
    p.trigger = ground->isTrigger();
    p.groundLayer = ground->gameObject()->layer();
    p.groundStamp = ground->transform()->changeStamp();
    p.groundBounds = ground->bounds();
  }
}

// Compares exactly: a tolerance would let slow drift pass as no change, step after step.
bool RigidbodyCharacterController::SameRays(const GroundProbe& a, const GroundProbe& b) {
  return SameBits(a.bottom, b.bottom) && a.radius == b.radius && a.height == b.height && a.vy == b.vy &&
         a.dt == b.dt && a.groundVelocityY == b.groundVelocityY && a.groundHeight == b.groundHeight &&
         a.layers == b.layers && a.slopeLimit == b.slopeLimit && a.skinWidth == b.skinWidth &&
         a.snapDistance == b.snapDistance && a.shapeEpoch == b.shapeEpoch && a.ground == b.ground &&
         a.registered == b.registered && a.trigger == b.trigger && a.groundLayer == b.groundLayer &&
         a.groundStamp == b.groundStamp && SameBits(a.groundBounds.center, b.groundBounds.center) &&
         SameBits(a.groundBounds.extents, b.groundBounds.extents);
}

void RigidbodyCharacterController::CheckGround(float dt) {
  // A kinematic body neither falls nor is pushed: unmoved since rays that
  // settled (grounded before and after alike), it stands where they left it.
  Vector3 bottom;
  float r, h;
  CapsuleEnds(bottom, r, h);
  const float vy = m_Rigidbody ? m_Rigidbody->velocity().y : 0.0f;
  // While a step hold is running the cast may not be skipped, because CastGround counts the hold
  // down.
  const bool kinematic = m_Rigidbody && m_Rigidbody->isKinematic() && m_StepHold == 0;
  GroundProbe& probe = m_GroundProbe.value;
  if (kinematic && probe.valid && probe.bottom == bottom && probe.radius == r && probe.height == h && probe.vy == vy)
    return;
  // A dynamic body asleep squarely on its ground: when two casts a step apart
  // (the step brings the world the queries see up to date) had the same rays
  // and the same ground, and nothing of either changed since, the rays would
  // find that ground again.
  const bool sleeping = !kinematic && m_Rigidbody && m_StepHold == 0 && !m_Rigidbody->isKinematic() &&
                        m_Rigidbody->IsSleeping();
  const engine::Collider* lastGround = probe.squarely ? probe.ground.get() : nullptr;
  // Three sleeping steps show the path: the first cast records the ground, the second finds the
  // same and confirms it, and the third returns here without rays. Any difference starts this
  // over.
  if (sleeping && lastGround && probe.confirmed && m_Grounded &&
      SameRays(probe, SleepingProbe(bottom, r, h, vy, dt, lastGround)))
    return;
  const bool wasGrounded = m_Grounded;
  GroundProbe before;
  if (sleeping) before = SleepingProbe(bottom, r, h, vy, dt, nullptr);
  const engine::Collider* square = CastGround(dt);
  // The ray's reach depends on whether the body was grounded before, so a result that changed that
  // flag says nothing about what a repeated cast would find.
  const bool settled = wasGrounded == m_Grounded && m_StepHold == 0;
  GroundProbe next;
  if (sleeping && settled && square && m_Grounded) {
    // The rays' inputs as they were, the ground as the rays found it.
    next = before;
    next.groundHeight = PrevGroundHeight;
    NoteGround(next, square);
    next.squarely = true;
    next.confirmed = probe.squarely && SameRays(probe, next);
  }
  // Serves the kinematic shortcut only; a sleeping body relies on squarely and confirmed instead.
  next.valid = kinematic && settled;
  next.bottom = bottom;
  next.radius = r;
  next.height = h;
  next.vy = vy;
  probe = next;
}

// Sets the grounded flag, normal, gap and last ground height. A null result does not mean
// airborne: it is also returned when a rim ray or a step hold keeps the body up.
const engine::Collider* RigidbodyCharacterController::CastGround(float dt) {
  Vector3 bottom;
  float r, h;
  CapsuleEnds(bottom, r, h);
  const bool wasGrounded = m_Grounded;
  // Compared with the climb speed given last time: a body sent up a ramp at 2 m/s counts as rising
  // only above 3 m/s, an airborne one above 1 m/s.
  const float vy = m_Rigidbody ? m_Rigidbody->velocity().y : 0.0f;
  // Rising clear of the ground (a jump, a push): not standing whatever is below.
  const bool rising = vy > (wasGrounded ? m_GroundVelocityY.value : 0.0f) + 1.0f;
  // Starts from airborne so that each early return leaves a consistent state. PrevGroundHeight is
  // kept, as it records the last ground stood on.
  m_Grounded = false;
  m_GroundNormal = Vector3::up();
  m_GroundGap = 0.0f;
  if (rising) return nullptr;

  // Rays down from inside the capsule: the middle one first, then around the
  // rim for a body standing on an edge. They start inside the body's own
  // capsule, which rays do not hit.
  const float reach = wasGrounded ? GroundSnapDistance : SkinWidth;
  const float fall = vy < 0 ? -vy * dt : 0.0f;
  // With default settings, a body falling at 10 m/s in a 0.02 s step casts 0.05 + 0.05 + 0.2 = 0.3
  // m. The final gap test still allows only reach: 0.05 m to land, 0.35 m to stay grounded, which
  // stops the flag flickering on small drops.
  const float length = kCastLift + reach + fall;
  const Vector3 start = bottom + Vector3::up() * kCastLift;
  // For a radius of 0.3 the rim rays stand 0.21 m out, along the world axes whichever way the body
  // faces.
  const float rim = r * 0.7f;
  const Vector3 offsets[5] = {Vector3::zero(), {rim, 0, 0}, {-rim, 0, 0}, {0, 0, rim}, {0, 0, -rim}};
  RaycastHit best;
  bool found = false;
  const engine::Collider* square = nullptr;
  for (const Vector3& o : offsets) {
    RaycastHit hit;
    // The half degree of slack keeps ground right at the slope limit from flickering in and out
    // through rounding. Of the hits accepted, the nearest one wins.
    if (Physics::Raycast(start + o, Vector3::down(), hit, length, GroundLayers, QueryTriggerInteraction::Ignore) &&
        Vector3::Angle(hit.normal, Vector3::up()) <= SlopeLimit + 0.5f && (!found || hit.distance < best.distance)) {
      best = hit;
      found = true;
    }
    // Standing squarely on what the middle ray found: the rim rays add nothing.
    if (o == Vector3::zero() && found && best.distance - kCastLift <= SkinWidth) {
      square = best.collider;
      break;
    }
  }
  // Just lifted onto a step whose edge is still ahead of the rays: stand on its top.
  if (m_StepHold > 0) {
    --m_StepHold;
    // Height of the feet above the climbed step; TryStepUp leaves about 0.01 m.
    const float stepGap = bottom.y - m_StepTop;
    // Ground more than 2 cm below the step's top is the old floor, so the hold carries the body.
    // It ends early when the feet are beyond reach above the top or over 0.1 m below it.
    if (!found || best.distance - kCastLift > stepGap + 0.02f) {
      if (stepGap > reach || stepGap < -0.1f) {
        m_StepHold = 0;
      } else {
        m_Grounded = true;
        m_GroundGap = std::max(stepGap, 0.0f);
        PrevGroundHeight = m_StepTop;
        return nullptr;
      }
    } else {
      // The rays now find ground level with the step or higher, so the hold is no longer needed.
      m_StepHold = 0;
    }
  }
  if (!found) return nullptr;
  // On a slope the capsule's round bottom touches the ground uphill of the ray.
  const float slope = Vector3::Angle(best.normal, Vector3::up()) * Mathf::Deg2Rad;
  // With radius 0.3 on a 45 degree slope this is 0.3 * (1.414 - 1), about 0.124 m, which the
  // middle ray measures even though the capsule is touching. Left in, it would read as a gap and
  // pull the body into the slope.
  const float rest = r * (1.0f / std::cos(slope) - 1.0f);
  const float gap = best.distance - kCastLift - rest;
  if (gap > reach) return nullptr;
  m_Grounded = true;
  m_GroundNormal = best.normal;
  m_GroundGap = gap;
  PrevGroundHeight = best.point.y;
  return square;
}

// Linear: at the default 4 m/s, input 0.5 asks for 2 m/s and input 2 for 8 m/s.
float RigidbodyCharacterController::InputSpeed(float magnitude) const { return magnitude * MoveSpeed; }

void RigidbodyCharacterController::ComputeDesiredVelocity(float dt, bool allowInput) {
  // Multipliers of active abilities combine by product, so 0.5 and 0.8 leave 0.4 of the speed.
  // Root motion is not scaled by them.
  float speedMultiplier = 1.0f;
  for (Ability* a : m_Abilities)
    if (a->IsActive()) speedMultiplier *= a->m_SpeedMultiplier;
  Vector3 desired;
  m_RootRise = 0.0f;
  if (ForceRootMotion) {
    // Displacement over the step becomes speed: 0.02 m in 0.02 s is 1 m/s. The vertical part is
    // kept apart because m_DesiredVelocity stays horizontal.
    desired = Vector3(m_RootMotionForce.x, 0, m_RootMotionForce.z) / dt;
    m_RootRise = m_RootMotionForce.y / dt;
  } else if (allowInput) {
    const float magnitude = m_InputVector.magnitude();
    if (magnitude > 1e-3f) desired = InputDirection().normalized() * (InputSpeed(magnitude) * speedMultiplier);
  }
  m_DesiredVelocity = desired;
}

void RigidbodyCharacterController::UpdateMovement(float dt) {
  engine::Rigidbody* rb = m_Rigidbody.get();
  if (!rb) return;
  const Vector3 desired = m_DesiredVelocity;
  const float rootRise = m_RootRise;
  const float pushed = m_PushedSpeed;
  // Cleared before any return, so a step that pushes nothing cannot make the next one think the
  // body was blocked.
  m_PushedSpeed = 0.0f;
  if (!rigidbodyIsDynamic()) {
    // A kinematic body is placed, not pushed.
    if (desired.sqrMagnitude() > 1e-8f) rb->MovePosition(transform()->position() + desired * dt);
    return;
  }

  // This is what the physics step left of the speed given last time: a body sent at 4 m/s that now
  // moves below 3.6 m/s was held back and looks for a step to climb.
  const Vector3 v = rb->velocity();
  Vector3 horizontal(v.x, 0, v.z);
  if (m_Grounded) {
    // Look for a step only when something held the body back in the last step.
    if (desired.sqrMagnitude() > 1e-4f && pushed > 0.05f && horizontal.magnitude() < pushed * 0.9f)
      TryStepUp(desired.normalized(), dt);
    // At the default 24 m/s^2 and a 0.02 s step the speed changes by at most 0.48 m/s, so reaching
    // 4 m/s from rest takes nine steps. With no input the same rate brakes the body.
    horizontal = Vector3::MoveTowards(horizontal, desired, Acceleration * dt);
    Vector3 along = horizontal;
    if (Vector3::Angle(m_GroundNormal, Vector3::up()) > 0.5f && horizontal.sqrMagnitude() > 1e-8f) {
      // Follow the slope at the same speed instead of pushing into or off it.
      const float speed = horizontal.magnitude();
      // Projection shortens the vector, so the speed is put back: 4 m/s up a 30 degree ramp
      // becomes about 3.46 m/s forward and 2 m/s up.
      along = Vector3::ProjectOnPlane(horizontal, m_GroundNormal).normalized() * speed;
    }
    // Saved below before the pull to the ground is added, since CastGround needs the slope's own
    // rise to tell a jump from a climb.
    float vy = along.y + rootRise;
    // What a body following the ground rises at; faster is a jump or a push.
    m_GroundVelocityY = vy;
    // Keep the feet on the ground walking down slopes and small steps.
    if (m_GroundGap > 0.005f) vy -= m_GroundGap / dt;
    // The pull closes the gap within one step: 0.01 m in 0.02 s adds 0.5 m/s downwards.
    rb->SetVelocity({along.x, vy, along.z});
    // Only the horizontal part is kept, measured after the slope projection, to match the
    // horizontal speed it is compared with in the next step.
    m_PushedSpeed = Vector3(along.x, 0, along.z).magnitude();
  } else {
    // Without input an airborne body keeps its horizontal speed, and its vertical speed is carried
    // over so that gravity goes on acting.
    if (desired.sqrMagnitude() > 1e-4f) horizontal = Vector3::MoveTowards(horizontal, desired, AirAcceleration * dt);
    rb->SetVelocity({horizontal.x, v.y + rootRise, horizontal.z});
    m_GroundVelocityY = 0.0f;
    m_PushedSpeed = 0.0f;
  }
}

// Finds the face ahead with a ray at ankle height, then the top with a ray straight down behind
// that face, and lifts the body only if both fit the limits.
bool RigidbodyCharacterController::TryStepUp(const Vector3& direction, float dt) {
  Vector3 bottom;
  float r, h;
  CapsuleEnds(bottom, r, h);
  const Vector3 ankle = bottom + Vector3::up() * 0.05f;
  // At 4 m/s with radius 0.3 and a 0.02 s step this is 0.3 + 0.1 + 0.08 = 0.48 m from the body's
  // axis.
  const float reach = r + 0.1f + m_DesiredVelocity.magnitude() * dt;
  RaycastHit wall;
  if (!Physics::Raycast(ankle, direction, wall, reach, GroundLayers, QueryTriggerInteraction::Ignore)) return false;
  // Walkable ramps are walked; only faces steeper than the slope limit are steps.
  if (Vector3::Angle(wall.normal, Vector3::up()) <= SlopeLimit) return false;
  // Goes 5 cm past the face to land on the tread rather than its edge. The ray starts 5 cm above
  // the highest allowed step and is just long enough to end at foot level.
  Vector3 above = wall.point + direction * 0.05f;
  above.y = bottom.y + MaxStepHeight + 0.05f;
  RaycastHit top;
  // From inside a taller wall the ray finds nothing: too high to step.
  if (!Physics::Raycast(above, Vector3::down(), top, MaxStepHeight + 0.05f, GroundLayers,
                        QueryTriggerInteraction::Ignore))
    return false;
  const float rise = top.point.y - bottom.y;
  if (rise <= 0.02f || rise > MaxStepHeight) return false;
  if (Vector3::Angle(top.normal, Vector3::up()) > SlopeLimit) return false;
  // Room for the body above the step.
  const Vector3 head = bottom + Vector3::up() * (h - r);
  if (Physics::Raycast(head, Vector3::up(), rise + 0.02f, GroundLayers, QueryTriggerInteraction::Ignore)) return false;
  m_Rigidbody->MovePosition(transform()->position() + Vector3::up() * (rise + 0.01f));
  // The lift is straight up, so the rays may still see the lower floor behind the edge. CastGround
  // uses this height for up to 15 physics steps while the body moves onto the step.
  m_StepTop = top.point.y;
  m_StepHold = 15;
  return true;
}

void RigidbodyCharacterController::UpdateRotation(float dt) {
  Quaternion target;
  // An aiming body turns to the look yaw even when standing still; otherwise it needs a desired
  // speed above 0.1 m/s and keeps its facing without one.
  if (Aim || ForceAim || AlwaysAim) {
    target = YawOf(m_LookRotation);
  } else if (m_DesiredVelocity.sqrMagnitude() > 0.01f) {
    target = Quaternion::LookRotation(m_DesiredVelocity.normalized());
  } else {
    return;
  }
  // Each step covers a share of what remains: at the default 10 and 0.02 s that is a fifth, so a
  // 90 degree turn has 72 degrees left, then 57.6. The share is clamped to 1, so a long step
  // cannot overshoot.
  const Quaternion current = transform()->rotation();
  if (Quaternion::Angle(current, target) < 0.01f) return;
  // Turned at the step: moving the body now would make every later query this
  // step refresh the world's list of moving bodies.
  MoveRotation(Quaternion::Slerp(current, target, Mathf::Clamp01(RotationSpeed * dt)));
}

void RigidbodyCharacterController::UpdateMovingState() {
  Vector3 v = Velocity();
  v.y = 0;
  // Either real or wanted motion counts, so a body pressing against a wall is still moving and
  // keeps the slippery material.
  m_Moving = v.sqrMagnitude() > 0.01f || m_DesiredVelocity.sqrMagnitude() > 1e-4f;
}

void RigidbodyCharacterController::ApplyMaterial(const PhysicMaterialPtr& material) {
  // Assigns only on a real change, as this runs on most steps with the same material.
  if (auto* c = m_Capsule.get(); c && c->sharedMaterial != material) c->sharedMaterial = material;
}

// Zero friction in the air and while moving lets the velocity set by UpdateMovement act without
// drag from walls or floor; an idle body grips, so it does not creep down a slope.
void RigidbodyCharacterController::PickPhysicMaterial() {
  if (!m_Grounded) {
    ApplyMaterial(m_AirFrictionMaterial.ptr);
  } else if (m_Moving) {
    ApplyMaterial(m_GroundedMovingFrictionMaterial.ptr);
  } else {
    const bool level = Vector3::Angle(m_GroundNormal, Vector3::up()) < 1.0f;
    // A hovering jet pack keeps what it has rather than gripping the ground.
    if (level && m_Fly && m_Fly->IsActive()) return;
    ApplyMaterial(m_GroundedIdleFrictionMaterial.ptr);
  }
}

// An active ability that wants this to last has to return false from its SetPhysicMaterial hook,
// or PickPhysicMaterial may replace the material at the end of the step.
void RigidbodyCharacterController::SetPhysicMaterialMaxFriction() { ApplyMaterial(m_MaxFrictionMaterial.ptr); }

}  // namespace packages::controller
