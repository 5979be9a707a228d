#pragma once
// The town's small effects on characters and objects: sleep and fun marks,
// blushes, steam over food, the rising charm halo, one sphere effect and the
// spark smoke of hits. Each pooled kind grows to its cap, then reuses its
// entries oldest first, in turn.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace game {

class ParticleManager : public engine::Behaviour {
 public:
  enum class Ptype : int {
    Heart = 0,
    Anger = 1,
    Fun = 2,
    ArrowUp = 3,
    ArrowDown = 4,
    FaceSmile = 5,
    FaceAngry = 6,
    ZZZ = 7,
    Fire = 8,
    Blush = 9,
    Yuge = 10,
    Charm = 11,
    AttackSpark = 12,
    Sphere1 = 13,
    SparkSmoke1 = 14,
  };

  static inline engine::Handle<ParticleManager> Instance;

  engine::Handle<engine::GameObject> Fun, ZZZ, Blush, Yuge, SparkSmoke1, EffectCharm, SphereEffect;
  engine::Handle<engine::GameObject> SphereEffectObj;
  // The marks a status record copies over its head.
  engine::Handle<engine::GameObject> ArrowUp, ArrowDown, MarkFaceSmile, MarkFaceAngry;
  std::vector<engine::Handle<engine::GameObject>> Pool_ZZZ, Pool_Fun, Pool_Yuge, Pool_Blush, Pool_SparkSmoke1;
  int Max = 10;
  int MaxBlush = 20;
  int MaxSparkSmoke1 = 20;
  int cntZZZ = 0, cntFun = 0, cntYuge = 0, cntBlush = 0, cntSparkSmoke1 = 0;

  void Awake() override;
  void OnDestroy() override;

  void MakeParticle(engine::GameObject* chara, Ptype type, bool RemoverFlag);
  void MakeParticle(const engine::Vector3& position, const engine::Quaternion& rotation, Ptype type);
  // The mark template of that name ("ArrowUp", "ArrowDown", "MarkFaceSmile",
  // "MarkFaceAngry"); null for another name or an unset template.
  engine::GameObject* MarkTemplate(const std::string& name) const;
  static engine::Vector3 GetBlushPos(const std::string& cname);
  static engine::Vector3 GetBlushScale(const std::string& cname);

 private:
  // One pool step: a new entry under `parent` while below `cap`, else entry
  // `counter` moved there. Entries destroyed with their holders are dropped
  // first. Returns the entry placed (not yet active), or null without a template.
  engine::GameObject* Take(std::vector<engine::Handle<engine::GameObject>>& pool, int cap, int& counter,
                           const engine::Handle<engine::GameObject>& tmpl, engine::Transform* parent, bool& reused);
};

}  // namespace game
