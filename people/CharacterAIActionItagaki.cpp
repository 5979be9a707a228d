// The teacher's blackboard walk: point to point along the board, the writing
// group of each stop put at the anchor the stop's place names, shown a second
// after the teacher arrives.
#include "characters/Sit.h"
#include "core/TrophyManager.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Hook.h"
#include "packages/controller/Generic.h"
#include "packages/controller/NavMeshAgentBridge.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/ik/LookAtIK.h"
#include "people/CharacterAI.h"
#include "people/SchoolItagakiManager.h"
#include "visibility/IsRendered.h"
#include "engine/core/Time.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Compared with a squared distance, so the stop counts as reached within about 0.71 units, the
// square root of 0.5.
constexpr float kBoardArrive = 0.5f;

}  // namespace

// Turns a stop's local position into an index for ItagakiPos, 0 to 5, or -1 for none. For example
// x -12 with y 4 is left and mid and gives 2; x -3 with y 8 gives 5; x -7 gives -1 at any height.
// The limits themselves belong to no band.
int CharacterAI::ItagakiAnchor(const Vector3& p) {
  // A later band wins; places between the bands (-10..-5 across, 2..3 and 6..7
  // up) name no anchor and leave the writing where it is.
  int anchor = -1;
  const bool left = p.x < -10.0f, right = p.x > -5.0f;
  const bool low = p.y < 2.0f, mid = p.y > 3.0f && p.y < 6.0f, high = p.y > 7.0f;
  if (left && low) anchor = 0;
  if (right && low) anchor = 1;
  if (left && mid) anchor = 2;
  if (right && mid) anchor = 3;
  if (left && high) anchor = 4;
  if (right && high) anchor = 5;
  return anchor;
}

// One active Generic ability is enough. A body without a controller counts as not playing, so the
// walk is not held up for it.
bool CharacterAI::GenericPlaying() const {
  const auto* cc = m_RigidbodyCC.get();
  if (!cc) return false;
  for (const auto* g : cc->GetAbilities<packages::controller::Generic>())
    if (g->IsActive()) return true;
  return false;
}

// The walk pauses while the gesture started at a stop is still playing. The result stays true
// until the last stop has set PatrolEnd.
bool CharacterAI::ItagakiStep() {
  if (!GenericPlaying()) Itagaki(nullptr, nullptr);
  return !PatrolEnd;
}

// Both parameters are ignored: the stops come from PatrolPoint and the writing from GameObjects,
// matched by index.
void CharacterAI::Itagaki(const std::vector<engine::Handle<Transform>>* /*PointTrms*/,
                          const std::vector<engine::Handle<GameObject>>* /*Objs*/) {
  if (!Patrol) return;
  auto* cc = m_RigidbodyCC.get();
  const bool ccOn = cc && cc->enabled();
  // Closes the walk once the last stop is done and no gesture plays. Patrol is cleared before the
  // completion, so a further call leaves at the first line and does not complete a second time,
  // unless something starts a new patrol.
  if (PatrolEnd && !GenericPlaying()) {
    if (ccOn) {
      StopMove(false);
      if (TrophyManager* trophies = engine::Required(TrophyManager::Instance, "TrophyManager"))
        trophies->SitAreaCheckAll(nullptr);
    }
    MoveComplite = true;
    Patrol = false;
    CheckComplite();
  }
  if (PatrolPoint.empty() || Dead() || PatrolEnd) return;
  // The value -1 means the walk has not begun. This setup happens once: it gets the teacher out of
  // a seat, aims at the first point and saves the walking speed, which the stops later set to
  // zero.
  if (isPatroled == -1) {
    if (Sit* sit = SitAbility(); sit && sit->IsActive()) sit->StopAbility(true);
    isPatroled = 0;
    Agent_Target = PatrolPoint[0];
    if (IsRendered* r = m_IsRendered.get()) r->isNavMesh = false;
    Speedtmp = Speed;
    if (auto* ik = m_LookAtIK.get()) ik->SetEnabled(false);
  }
  if (isPatrolMode != PatrolMode::Point) return;
  const float dt = engine::Time::fixedDeltaTime();
  // The body is moved by this method itself, so the navigation agent and its bridge are switched
  // off on each step to keep them from steering it as well.
  if (auto* agent = m_NavMeshAgent.get()) agent->SetEnabled(false);
  if (auto* bridge = m_AgentBridge.get()) bridge->SetEnabled(false);
  if (m_Animator) m_Animator->SetEnabled(ccOn);
  Transform* target = Agent_Target.get();
  if (!target) return;
  Transform* t = transform();
  distance = (target->position() - t->position()).sqrMagnitude();
  if (distance > kBoardArrive) {
    // Each stop leaves Speed at 0, and it climbs back by 0.1 per call until it reaches the saved
    // value, so the teacher sets off gradually.
    if (Speed < Speedtmp) Speed += 0.1f;
    engine::Rigidbody* rb = m_Rigidbody.get();
    engine::CapsuleCollider* cap = m_CapsuleCollider.get();
    if (ccOn) {
      // The direction is taken in the body's own space, because Move gets it together with the
      // body's rotation. Height is dropped, and the length is capped at 1 so that a distant point
      // does not raise the speed.
      Vector3 dir = t->InverseTransformPoint(target->position());
      dir.y = 0;
      if (dir.magnitude() > 1.0f) dir = dir.normalized();
      // Blends along the arrival curve over the last stretch. A squared distance of 0.75 gives x =
      // 0.25, a quarter of the way from the first curve value to the second; since arrival is at
      // 0.5, x stays below 0.5.
      if (distance < 1.0f) {
        const float x = 1.0f - distance;
        dir = dir * (m_ArriveRampDownCurve[0] + (m_ArriveRampDownCurve[1] - m_ArriveRampDownCurve[0]) * x);
      }
      if (rb) rb->SetIsKinematic(false);
      if (cap) cap->SetEnabled(true);
      cc->Move(dir.x * Speed, dir.z * Speed, t->rotation());
    } else {
      // With the controller off, the body is turned and slid straight to the point. It is made
      // kinematic and its collider is disabled, so that physics does not interfere; the branch
      // above undoes both.
      FaceFlat(target->position());
      if (rb) rb->SetIsKinematic(true);
      if (cap) cap->SetEnabled(false);
      MoveTowardsFlat(target->position(), dt * Speed * 4.0f * static_cast<float>(LoopControlBai));
    }
    return;
  }
  // At the stop.
  if (Speed > 0) Speedtmp = Speed;
  Speed = 0;
  const int n = static_cast<int>(PatrolPoint.size());
  // There may be fewer writings than points; the surplus stops are walked to without showing
  // anything.
  if (isPatroled < static_cast<int>(GameObjects.size())) {
    GameObject* writing = GameObjects[static_cast<size_t>(isPatroled)].get();
    Transform* parent = writing ? writing->transform()->parent() : nullptr;
    Transform* group = parent ? parent->parent() : nullptr;
    const int anchor = ItagakiAnchor(target->localPosition());
    SchoolItagakiManager* boards = engine::Required(SchoolItagakiManager::Instance, "SchoolItagakiManager");
    Transform* at = boards && anchor >= 0 ? boards->ItagakiPos[static_cast<size_t>(anchor)].get() : nullptr;
    if (!group) LogOnce("blackboard writing without a group");
    if (group && at) group->SetLocalPosition(at->localPosition());
    // The delayed call takes no argument, so the index travels in this field. It cannot read
    // isPatroled instead, because that is advanced a few lines below, before the second is over.
    ItagakiNum = isPatroled;
    Invoke("ItagakiInvoke", 1.0f);
  }
  t->SetRotation(engine::Quaternion::Euler(0, target->localEulerAngles().y, 0));
  ++isPatroled;
  // Tested after the increment, so the gesture starts just when another stop follows. With three
  // points it plays at the first two and not at the third.
  if (isPatroled < n && cc) {
    cc->TryStopAllAbilities();
    cc->TryStartGeneric("Itagaki");
  }
  if (auto* ik = m_LookAtIK.get()) ik->SetEnabled(false);
  // The route ends after its last point or in front of an empty one. A looping patrol then begins
  // again at index 0; otherwise PatrolEnd is set and Agent_Target is left as it is.
  if (isPatroled >= n || !PatrolPoint[static_cast<size_t>(isPatroled)]) {
    if (PatrolLoop)
      isPatroled = 0;
    else
      PatrolEnd = true;
  }
  if (!PatrolEnd) Agent_Target = PatrolPoint[static_cast<size_t>(isPatroled)];
}

void CharacterAI::ItagakiInvoke() {
  // Checked again on firing, since the entry's object list may have changed during the second of
  // delay.
  if (ItagakiNum < 0 || ItagakiNum >= static_cast<int>(GameObjects.size())) return;
  if (GameObject* g = GameObjects[static_cast<size_t>(ItagakiNum)].get()) g->SetActive(true);
}

}  // namespace game
