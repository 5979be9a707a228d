/*
 * Each frame this works out where the follow camera sits from a yaw and pitch, a smoothed pivot
 * and the current view state, then fades the character by its distance from the camera.
 * InitializeCharacter sets the anchors and event tokens that the rest relies on, and
 * ImmediatePosition snaps the view behind the body. Rotate and ChangeState only alter angles and
 * the list of active states; the result shows at the next Place. A fade keeps the materials' own
 * alphas in m_Runtime, so EndFade has to run before the character or fade point is swapped.
 */
#include "packages/controller/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "packages/controller/CameraHandler.h"

namespace packages::controller {
namespace {

// Keeps the camera this far off the surface it was pulled in front of.
constexpr float kWallGap = 0.05f;

}  // namespace

CameraController::~CameraController() { std::erase(s_Awoken, this); }

void CameraController::Awake() {
  // The search keeps a second Awake from listing the camera twice; the destructor takes it out
  // again.
  if (std::find(s_Awoken.begin(), s_Awoken.end(), this) == s_Awoken.end()) s_Awoken.push_back(this);
  if (!FindState(m_DefaultState)) {
    CameraState s;
    s.name = m_DefaultState;
    m_CameraStates.insert(m_CameraStates.begin(), s);
  }
}

void CameraController::Start() {
  if (character()) return;
  if (!m_InitCharacterOnStart) return;
  engine::GameObject* player = engine::GameObject::FindWithTag("Player");
  if (!player) {
    engine::Debug::LogWarning("CameraController: no character assigned and none tagged \"Player\"; the camera handler is switched off");
    if (auto* handler = GetComponent<CameraHandler>()) handler->SetEnabled(false);
    return;
  }
  InitializeCharacter(player);
}

// A disabled camera gets no more LateUpdate calls, so a fade left running would keep the character
// half transparent.
void CameraController::OnDisable() { EndFade(); }

void CameraController::OnDestroy() {
  DropCharacterEvents();
  EndFade();
}

// Events and fade of the previous character are released first, because SetFade gathers materials
// only while its list is empty and would otherwise go on fading the old body. Null is accepted:
// the anchors stay empty, LateUpdate then does nothing, and both attach events are still raised
// with null.
void CameraController::InitializeCharacter(engine::GameObject* c) {
  DropCharacterEvents();
  EndFade();
  m_Character = c;
  m_CharacterDied = false;
  m_Anchor = nullptr;
  m_DeathAnchor = nullptr;
  m_FadeTransform = nullptr;
  if (c) {
    m_Anchor = c->transform();
    auto* animator = c->GetComponentInChildren<engine::Animator>(true);
    if (animator && animator->isHuman()) {
      m_DeathAnchor = animator->GetBoneTransform(engine::HumanBodyBones::Head);
      m_FadeTransform = animator->GetBoneTransform(engine::HumanBodyBones::Chest);
    }
    RegisterCharacterEvents();
    ImmediatePosition();
  }
  EventHandler::ExecuteEvent<engine::GameObject*>(gameObject(), "OnCameraAttachCharacter", c);
  EventHandler::ExecuteEvent<engine::GameObject*>(nullptr, "OnCameraAttachCharacter", c);
}

void CameraController::SetFadeTransform(engine::Transform* t) {
  if (m_FadeTransform.get() != t) EndFade();
  m_FadeTransform = t;
}

void CameraController::RegisterCharacterEvents() {
  engine::GameObject* c = m_Character.get();
  if (!c) return;
  m_Runtime->deathToken = EventHandler::RegisterEvent(c, "OnDeath", [this] { OnCharacterDeath(); });
  m_Runtime->respawnToken = EventHandler::RegisterEvent(c, "OnRespawn", [this] { OnCharacterRespawn(); });
}

void CameraController::DropCharacterEvents() {
  EventHandler::UnregisterEvent(m_Runtime->deathToken);
  EventHandler::UnregisterEvent(m_Runtime->respawnToken);
  m_Runtime->deathToken = 0;
  m_Runtime->respawnToken = 0;
}

void CameraController::OnCharacterDeath() {
  // The flag is set even without a death state, so the switch to the death anchor does not depend
  // on one.
  m_CharacterDied = true;
  if (FindState(m_DeathState)) ChangeState(m_DeathState, true);
}

void CameraController::OnCharacterRespawn() {
  m_CharacterDied = false;
  if (FindState(m_DeathState)) ChangeState(m_DeathState, false);
}

void CameraController::Deactivate() {
  EndFade();
  DropCharacterEvents();
}

const CameraState* CameraController::FindState(const std::string& name) const {
  for (const CameraState& s : m_CameraStates)
    if (s.name == name) return &s;
  return nullptr;
}

bool CameraController::ChangeState(const std::string& name, bool on) {
  if (!FindState(name)) {
    engine::Debug::LogWarning("CameraController: no camera state named '" + name + "'");
    return false;
  }
  // Removing the name first means it is never listed twice, and switching on an active state moves
  // it to the end: Zoom, Death becomes Death, Zoom. The default state is never stored; an empty
  // list stands for it.
  m_ActiveStates.erase(std::remove(m_ActiveStates.begin(), m_ActiveStates.end(), name), m_ActiveStates.end());
  if (on) {
    if (name == m_DefaultState)
      m_ActiveStates.clear();
    else
      m_ActiveStates.push_back(name);
  }
  const CameraState& s = currentState();
  // The state now showing may have tighter limits than the one before: a pitch of 80 under a
  // maximum of 60 becomes 60 here.
  m_Pitch = engine::Mathf::Clamp(m_Pitch, s.m_MinPitchLimit, s.m_MaxPitchLimit);
  return true;
}

bool CameraController::IsStateActive(const std::string& name) const {
  if (name == m_DefaultState) return m_ActiveStates.empty();
  return std::find(m_ActiveStates.begin(), m_ActiveStates.end(), name) != m_ActiveStates.end();
}

// Searches from the latest name back and skips names that no longer have a state. The reference
// usually points into m_CameraStates, so it must not be held across a change to that vector.
const CameraState& CameraController::currentState() const {
  for (auto it = m_ActiveStates.rbegin(); it != m_ActiveStates.rend(); ++it)
    if (const CameraState* s = FindState(*it)) return *s;
  if (const CameraState* s = FindState(m_DefaultState)) return *s;
  static const CameraState kFallback;
  return m_CameraStates.empty() ? kFallback : m_CameraStates.front();
}

void CameraController::Zoom(bool on) {
  // Without this return, repeated calls with true would keep moving the zoom state ahead of states
  // switched on later.
  if (m_Zoom == on) return;
  m_Zoom = on;
  if (FindState(m_ZoomState)) ChangeState(m_ZoomState, on);
}

void CameraController::Rotate(float yawDelta, float pitchDelta) {
  const CameraState& s = currentState();
  // fmod keeps the sign, so the yaw stays between -360 and 360 and can be negative: 350 plus 20
  // gives 10, -350 minus 20 gives -10.
  m_Yaw = std::fmod(m_Yaw + yawDelta, 360.0f);
  m_Pitch = engine::Mathf::Clamp(m_Pitch + pitchDelta, s.m_MinPitchLimit, s.m_MaxPitchLimit);
}

engine::Quaternion CameraController::lookYaw() const { return engine::Quaternion::Euler(0.0f, m_Yaw, 0.0f); }

engine::Transform* CameraController::FollowedTransform() const {
  if (m_CharacterDied)
    if (engine::Transform* d = m_DeathAnchor.get()) return d;
  return m_Anchor.get();
}

engine::Vector3 CameraController::FollowedPoint() const {
  engine::Transform* t = FollowedTransform();
  if (!t) return transform()->position();
  // The death anchor is a bone: followed as it is.
  if (m_CharacterDied && t == m_DeathAnchor.get()) return t->position();
  return t->position() + currentState().m_AnchorOffset;
}

void CameraController::ImmediatePosition() {
  engine::Transform* a = m_Anchor.get();
  if (!a) return;
  const CameraState& s = currentState();
  m_Yaw = a->rotation().eulerAngles().y;
  m_Pitch = engine::Mathf::Clamp(s.m_InitialPitch, s.m_MinPitchLimit, s.m_MaxPitchLimit);
  Place(true);
}

void CameraController::LateUpdate() {
  if (!FollowedTransform()) return;
  Place(false);
  UpdateFade();
}

// Looks at all hits rather than the first, since the sphere may start inside or touch the
// character's own colliders, which are skipped. The nearest other hit less the wall gap wins: with
// a distance of 3 and a hit at 1.5 the result is 1.45, and a hit at 0.03 gives 0, not a negative
// distance.
float CameraController::ClearDistance(const engine::Vector3& from, const engine::Vector3& dir, float distance,
                                      float radius) const {
  if (distance <= 0.0f) return 0.0f;
  engine::Transform* body = m_Character.get() ? m_Character.get()->transform() : nullptr;
  float best = distance;
  const auto hits = engine::Physics::SphereCastAll(from, radius, dir, distance, m_CollisionLayers,
                                                   engine::QueryTriggerInteraction::Ignore);
  for (const engine::RaycastHit& h : hits) {
    if (!h.collider) continue;
    engine::Transform* t = h.collider->transform();
    if (body && (t == body || t->IsChildOf(body))) continue;
    best = std::min(best, std::max(0.0f, h.distance - kWallGap));
  }
  return best;
}

void CameraController::Place(bool immediate) {
  const CameraState& s = currentState();
  const engine::Vector3 target = FollowedPoint();
  const float dt = engine::Time::deltaTime();
  if (immediate || !m_PivotValid || s.m_MoveSmoothing <= 0.0f) {
    m_Pivot = target;
  } else {
    // The exponential makes the lag independent of frame rate: with a smoothing of 0.1, one step
    // of 0.1 s covers about 63% of the gap, and so do two steps of 0.05 s. The test above also
    // keeps a zero smoothing from being divided by.
    m_Pivot = engine::Vector3::Lerp(m_Pivot, target, 1.0f - std::exp(-dt / s.m_MoveSmoothing));
  }
  m_PivotValid = true;

  const engine::Quaternion view = engine::Quaternion::Euler(m_Pitch, m_Yaw, 0.0f);
  // The camera looks at the point beside the pivot that the offset's x and y name.
  const engine::Vector3 lookPoint = m_Pivot + view * engine::Vector3(s.m_LookOffset.x, s.m_LookOffset.y, 0.0f);
  const engine::Vector3 wanted = m_Pivot + view * s.m_LookOffset;
  engine::Vector3 out = wanted - m_Pivot;
  const float length = out.magnitude();
  engine::Vector3 position = m_Pivot;
  // An offset of nearly zero has no direction to normalise, so the camera stays on the pivot and
  // the rotation below falls back to the plain view.
  if (length > 1e-5f) {
    const engine::Vector3 dir = out / length;
    position = m_Pivot + dir * ClearDistance(m_Pivot, dir, length, s.m_CollisionRadius);
  }
  transform()->SetPosition(position);
  // At full distance this equals the view direction. Pulled in, the camera slides along the line
  // to the pivot, so the aim tilts: with offset (0, 0.3, -3) and half the distance it looks about
  // 6 degrees higher.
  const engine::Vector3 look = lookPoint - position;
  transform()->SetRotation(look.sqrMagnitude() > 1e-6f ? engine::Quaternion::LookRotation(look) : view);
  if (auto* cam = GetComponent<engine::Camera>()) cam->fieldOfView = s.m_FieldOfView;
}

void CameraController::UpdateFade() {
  engine::Transform* f = m_FadeTransform.get();
  if (!f || !m_Character.get() || m_FadeStartDistance <= m_FadeEndDistance) {
    EndFade();
    return;
  }
  const float d = engine::Vector3::Distance(transform()->position(), f->position());
  // With the default distances 0.8 and 0.3, a camera 0.55 away gives 0.5. Equal or reversed
  // distances never get here, as they leave no range to interpolate over.
  const float alpha = engine::Mathf::InverseLerp(m_FadeEndDistance, m_FadeStartDistance, d);
  if (alpha >= 1.0f)
    EndFade();
  else
    SetFade(alpha);
}

// Alphas are recorded once, when a fade begins, and each call scales the recorded value instead of
// the current one. A material of alpha 0.8 at fade 0.5 is thus set to 0.4 every frame rather than
// shrinking further. Renderers added during a fade are not picked up until the next one.
void CameraController::SetFade(float alpha) {
  auto& rt = m_Runtime.value;
  if (rt.faded.empty()) {
    engine::GameObject* c = m_Character.get();
    if (!c) return;
    for (engine::Renderer* r : c->GetComponentsInChildren<engine::Renderer>())
      for (auto& m : r->materials())
        if (m) rt.faded.push_back({m, m->color().a});
  }
  for (auto& f : rt.faded)
    if (auto m = f.material.lock()) {
      engine::Color col = m->color();
      col.a = f.alpha * alpha;
      m->SetColor(col);
    }
  rt.fade = alpha;
}

// Can be called at any time, since with nothing faded it only resets the factor. Clearing the list
// is what lets the next SetFade record alphas afresh.
void CameraController::EndFade() {
  auto& rt = m_Runtime.value;
  for (auto& f : rt.faded)
    if (auto m = f.material.lock()) {
      engine::Color col = m->color();
      col.a = f.alpha;
      m->SetColor(col);
    }
  rt.faded.clear();
  rt.fade = 1.0f;
}

}  // namespace packages::controller
