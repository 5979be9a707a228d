#pragma once
// The scene's move points: the teachers' platforms in front of each classroom
// (centre, left, right and the point that gives the facing), the refuges
// fleeing characters run to, and chains of linked points.
//
// The town builds it from data/town: points of kind "kyodan" fill the platform
// arrays by their array ("KyodanPosC", "KyodanPosL", "KyodanPosR",
// "KyodanPosRotate") and index (11 ... 32: grade, class), points of kind
// "refuge" fill RunawayPoint, chains of kind "move" the chains.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class AI_MovePointManager : public engine::Behaviour {
 public:
  static inline engine::Handle<AI_MovePointManager> Instance;

  using PointRef = engine::Handle<engine::Transform>;

  struct MovePoints {
    std::vector<PointRef> MovePoint;
  };
  // Platform points of one grade, indexed by class in grade (index 0 unused).
  struct Kyodan {
    std::vector<PointRef> trm;
  };

  std::vector<std::vector<engine::Vector3>> Pointlink;
  std::vector<MovePoints> m_movePoints;
  int layerMask = 0;
  int cnt = 0, pi = 0;
  std::vector<PointRef> RunawayPoint;
  // [grade].trm[class in grade], grade 1..3, class 1..2; index 0 unused at both levels.
  std::vector<Kyodan> KyodanPosC, KyodanPosL, KyodanPosR, KyodanPosRotate;

  AI_MovePointManager();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Puts a platform point at [grade][classInGrade] of one of the four arrays
  // ("KyodanPosC" ...); false for another array name or index.
  bool SetKyodan(const std::string& array, int grade, int classInGrade, const PointRef& point);
  // The platform point of class number num (11 ... 32) in array arr; null otherwise.
  static engine::Transform* KyodanAt(const std::vector<Kyodan>& arr, int num);
  // Fills Pointlink from the chains (done at start; again after chains change).
  void LinkChains();
  // The chain that starts at begin and the first chain that ends at end.
  std::vector<std::vector<PointRef>> SearchWayPoint(const engine::Vector3& begin, const engine::Vector3& end) const;
  // The refuge nearest to `from`, null without one.
  engine::Transform* NearestRefuge(const engine::Vector3& from) const;
  // A fleeing body's refuge: point 0 when `first` (one chance in three), else
  // point 1; the other one when the chosen one is within squared distance 20 of
  // `from`. With one refuge, that one; null without any.
  engine::Transform* PickRefuge(const engine::Vector3& from, bool first) const;
};

}  // namespace game
