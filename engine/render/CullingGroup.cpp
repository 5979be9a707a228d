/*
 * Tracks which spheres a camera sees and how far they are from a reference point, and reports
 * changes through a callback. Each group registers under an id with a shared engine system, which
 * evaluates the registered groups after the frame's updates. An evaluation compares every counted
 * sphere with its stored state, saves the new state, and only then sends the collected events. The
 * queries read those stored states, so they answer for the last evaluation and not for spheres
 * edited since.
 */
#include "engine/render/CullingGroup.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"

namespace engine {

namespace {

// Evaluates every live group once a frame, after the renderers.
class CullingGroups final : public EngineSystem {
 public:
  static CullingGroups& Get() {
    static CullingGroups* s = [] {
      auto* p = new CullingGroups();
      Engine::Get().AddSystem(p);
      return p;
    }();
    return *s;
  }
  int order() const override { return 110; }
  void PostLateUpdate() override {
    // Callbacks may make or dispose groups: walk a snapshot and skip the gone.
    std::vector<std::pair<uint64_t, CullingGroup*>> snapshot = groups;
    // Looking up by id and not by pointer matters: a new group could be allocated at the address
    // of a destroyed one, but ids are not handed out twice. Groups made during the walk wait for
    // the next pass.
    for (auto& [id, g] : snapshot) {
      if (CullingGroup* live = Find(id)) live->Evaluate();
    }
  }
  CullingGroup* Find(uint64_t id) const {
    for (auto& [gid, g] : groups)
      if (gid == id) return g;
    return nullptr;
  }
  void Remove(uint64_t id) {
    std::erase_if(groups, [id](const auto& e) { return e.first == id; });
  }
  std::vector<std::pair<uint64_t, CullingGroup*>> groups;
  uint64_t nextId = 1;
};

}  // namespace

CullingGroup::CullingGroup() {
  auto& sys = CullingGroups::Get();
  id_ = sys.nextId++;
  sys.groups.emplace_back(id_, this);
}

CullingGroup::CullingGroup(Camera* target) : CullingGroup() { targetCamera = target; }

CullingGroup::~CullingGroup() { Dispose(); }

void CullingGroup::Dispose() {
  // The destructor calls this too, so a second call has to do nothing.
  if (disposed_) return;
  disposed_ = true;
  CullingGroups::Get().Remove(id_);
  onStateChanged = nullptr;
  spheres_.clear();
  states_.clear();
  count_ = 0;
}

void CullingGroup::SetBoundingSpheres(std::span<const BoundingSphere> spheres) {
  spheres_.assign(spheres.begin(), spheres.end());
  count_ = static_cast<int>(spheres_.size());
}

void CullingGroup::SetBoundingSphereCount(int count) {
  if (count < 0 || count > static_cast<int>(spheres_.size())) {
    Debug::LogWarning("CullingGroup: sphere count " + std::to_string(count) + " outside the " +
                      std::to_string(spheres_.size()) + " spheres given; clamped");
    count = std::clamp(count, 0, static_cast<int>(spheres_.size()));
  }
  count_ = count;
}

void CullingGroup::SetDistanceReferencePoint(const Vector3& point) {
  // Without this reset, the next evaluation would overwrite the fixed point with the transform's
  // position.
  referenceTransform_.reset();
  referencePoint_ = point;
}

void CullingGroup::SetDistanceReferencePoint(Transform* t) {
  referenceTransform_ = t;
  // Evaluate refreshes this copy while the transform lives. Passing null keeps the point used so
  // far.
  if (t) referencePoint_ = t->position();
}

void CullingGroup::SetBoundingDistances(std::span<const float> limits) {
  limits_.assign(limits.begin(), limits.end());
  // Evaluate takes the first limit above the distance, which is the right band only when limits
  // ascend.
  if (!std::is_sorted(limits_.begin(), limits_.end())) {
    Debug::LogWarning("CullingGroup: band limits are not increasing; sorted");
    std::sort(limits_.begin(), limits_.end());
  }
}

bool CullingGroup::CheckIndex(int index, const char* what) const {
  // Both bounds are needed: spheres added since the last evaluation have no state yet, and a
  // lowered count leaves old states behind until the next one.
  if (index >= 0 && index < static_cast<int>(states_.size()) && index < count_) return true;
  Debug::LogWarning(std::string("CullingGroup::") + what + ": no evaluated sphere " + std::to_string(index));
  return false;
}

bool CullingGroup::IsVisible(int index) const {
  return CheckIndex(index, "IsVisible") && states_[static_cast<size_t>(index)].visible;
}

int CullingGroup::GetDistance(int index) const {
  return CheckIndex(index, "GetDistance") ? states_[static_cast<size_t>(index)].band : 0;
}

int CullingGroup::QueryIndices(bool visible, std::vector<int>& result) const {
  result.clear();
  int n = std::min(count_, static_cast<int>(states_.size()));
  for (int i = 0; i < n; ++i)
    if (states_[static_cast<size_t>(i)].reported && states_[static_cast<size_t>(i)].visible == visible)
      result.push_back(i);
  return static_cast<int>(result.size());
}

void CullingGroup::Evaluate() {
  if (disposed_ || !enabled) return;
  Camera* cam = targetCamera.get();
  // Without a usable camera the spheres count as hidden, yet their distance bands are still worked
  // out.
  const bool seeing = cam && cam->isActiveAndEnabled();
  Frustum frustum;
  if (seeing) frustum = cam->frustum();
  if (Transform* t = referenceTransform_.get()) referencePoint_ = t->position();

  // The array is handed out to be edited in place; it may have shrunk under the count.
  const size_t n = std::min(static_cast<size_t>(count_), spheres_.size());
  // Dropping states past the count means a sphere counted again later is reported as new.
  states_.resize(n);
  std::vector<CullingGroupEvent> events;
  for (size_t i = 0; i < n; ++i) {
    const BoundingSphere& s = spheres_[i];
    bool visible = seeing && frustum.Intersects(s.position, s.radius);
    // Distance is to the surface, and 0 inside the sphere. With limits 10 and 50, a centre 12 away
    // with radius 2 gives 10, which is not under 10, so the band is 1; from 50 on it is 2.
    float d = std::max(0.0f, Vector3::Distance(s.position, referencePoint_) - s.radius);
    int band = static_cast<int>(limits_.size());
    for (size_t b = 0; b < limits_.size(); ++b) {
      if (d < limits_[b]) {
        band = static_cast<int>(b);
        break;
      }
    }
    SphereState& st = states_[i];
    // A fresh state has reported unset, so a sphere's first evaluation gets through even when it
    // is hidden in band 0.
    if (st.reported && st.visible == visible && st.band == band) continue;
    CullingGroupEvent e;
    e.index = static_cast<int>(i);
    e.isVisible = visible;
    e.wasVisible = st.visible;
    e.hasBecomeVisible = visible && !st.visible;
    e.hasBecomeInvisible = !visible && st.visible;
    e.currentDistance = band;
    e.previousDistance = st.band;
    events.push_back(e);
    // Saved before any callback runs, so queries made inside a callback already see the whole new
    // result.
    st = {visible, band, true};
  }
  if (events.empty() || !onStateChanged) return;
  // The callback may dispose or destroy this group: hold a copy and stop
  // once the group is gone.
  auto callback = onStateChanged;
  const uint64_t id = id_;
  for (const CullingGroupEvent& e : events) {
    callback(e);
    // After a callback this object may be gone, so only locals are used until the id lookup proves
    // it is still registered. Disabling the group also ends the round.
    CullingGroup* live = CullingGroups::Get().Find(id);
    if (!live || !live->enabled) break;
  }
}

}  // namespace engine
