/*
 * Stores the scene's points and answers which one a character should use. SetKyodan fills the four
 * platform tables and KyodanAt reads them by a two-digit class number, both with the same grade
 * and class limits. LinkChains copies the two end positions of each chain into Pointlink, and
 * SearchWayPoint compares against those copies, so LinkChains must run before a search and again
 * after chains change. NearestRefuge and PickRefuge choose from RunawayPoint by squared distance.
 */
#include "people/AI_MovePointManager.h"
#include "engine/core/Instance.h"

#include <limits>

#include <algorithm>
#include "engine/core/Layers.h"

namespace game {

using engine::Transform;
using engine::Vector3;

namespace {

// Four by three, because grade and class count from 1 and slot 0 stays empty. SetKyodan indexes
// without checking the size, so the arrays must keep at least this shape.
void Size(std::vector<AI_MovePointManager::Kyodan>& arr) {
  arr.resize(4);
  for (auto& k : arr) k.trm.resize(3);
}

}  // namespace

AI_MovePointManager::AI_MovePointManager() {
  Size(KyodanPosC);
  Size(KyodanPosL);
  Size(KyodanPosR);
  Size(KyodanPosRotate);
}

void AI_MovePointManager::Awake() { engine::ClaimInstance(this, Instance); }

void AI_MovePointManager::OnDestroy() {
  // Clears Instance only when this object holds it, so destroying another copy leaves the claim in
  // place.
  if (Instance.get() == this) Instance.reset();
}

void AI_MovePointManager::Start() {
  layerMask = engine::LayerMask::GetMask({"MovePoint"});
  LinkChains();
}

bool AI_MovePointManager::SetKyodan(const std::string& array, int grade, int classInGrade, const PointRef& point) {
  std::vector<Kyodan>* arr = array == "KyodanPosC"        ? &KyodanPosC
                             : array == "KyodanPosL"      ? &KyodanPosL
                             : array == "KyodanPosR"      ? &KyodanPosR
                             : array == "KyodanPosRotate" ? &KyodanPosRotate
                                                          : nullptr;
  if (!arr || grade < 1 || grade > 3 || classInGrade < 1 || classInGrade > 2) return false;
  (*arr)[static_cast<size_t>(grade)].trm[static_cast<size_t>(classInGrade)] = point;
  return true;
}

Transform* AI_MovePointManager::KyodanAt(const std::vector<Kyodan>& arr, int num) {
  // Number 21 splits into grade 2 and class 1; 30 gives class 0 and so null.
  const int grade = num / 10, cls = num % 10;
  if (grade < 1 || grade > 3 || cls < 1 || cls > 2) return nullptr;
  if (static_cast<size_t>(grade) >= arr.size()) return nullptr;
  const auto& trm = arr[static_cast<size_t>(grade)].trm;
  return static_cast<size_t>(cls) < trm.size() ? trm[static_cast<size_t>(cls)].get() : nullptr;
}

void AI_MovePointManager::LinkChains() {
  Pointlink.assign(m_movePoints.size(), {});
  for (size_t i = 0; i < m_movePoints.size(); ++i) {
    const auto& pts = m_movePoints[i].MovePoint;
    std::vector<Vector3>& link = Pointlink[i];
    // Both ends start at zero, which stays for an empty chain or an end point that is gone.
    link.assign(2, Vector3::zero());
    if (!pts.empty() && pts.front()) link[0] = pts.front()->position();
    if (!pts.empty() && pts.back()) link[1] = pts.back()->position();
  }
}

std::vector<std::vector<AI_MovePointManager::PointRef>> AI_MovePointManager::SearchWayPoint(const Vector3& begin,
                                                                                            const Vector3& end) const {
  std::vector<std::vector<PointRef>> out;
  bool begun = false;
  // Chains added since the last LinkChains have no entry in Pointlink and are left out.
  const size_t n = std::min(Pointlink.size(), m_movePoints.size());
  for (size_t i = 0; i < n; ++i) {
    if (Pointlink[i].size() < 2) continue;
    if (!begun && Pointlink[i][0] == begin) {
      out.push_back(m_movePoints[i].MovePoint);
      begun = true;
    }
    if (Pointlink[i][1] == end) {
      out.push_back(m_movePoints[i].MovePoint);
      return out;
    }
  }
  return out;
}

Transform* AI_MovePointManager::NearestRefuge(const Vector3& from) const {
  Transform* best = nullptr;
  float bestD = std::numeric_limits<float>::max();
  for (const PointRef& p : RunawayPoint) {
    Transform* t = p.get();
    if (!t) continue;
    const float d = (t->position() - from).sqrMagnitude();
    if (d < bestD) {
      bestD = d;
      best = t;
    }
  }
  return best;
}

}  // namespace game

namespace game {

Transform* AI_MovePointManager::PickRefuge(const Vector3& from, bool first) const {
  Transform* a = RunawayPoint.size() > 0 ? RunawayPoint[0].get() : nullptr;
  Transform* b = RunawayPoint.size() > 1 ? RunawayPoint[1].get() : nullptr;
  if (!a || !b) return a ? a : b;
  Transform* pick = first ? a : b;
  Transform* other = first ? b : a;
  // Squared 20 is a distance of about 4.5. Only the chosen point is tested; the other is returned
  // however near it is.
  return (pick->position() - from).sqrMagnitude() < 20.0f ? other : pick;
}

}  // namespace game
