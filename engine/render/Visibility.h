#pragma once
// Per-renderer visibility against the main camera, evaluated once a frame
// after LateUpdate (also at time scale 0). A renderer is visible when it is
// enabled, its object is active, no level-of-detail group culls it, its layer
// is in the camera's culling mask and its world bounds meet the camera's
// frustum within the far clip and within its layer's cull distance (when that
// is above 0, measured from the camera position to the nearest point of the
// bounds). A change calls OnBecameVisible / OnBecameInvisible on every
// component of the renderer's object, disabled ones included. Deactivating the
// object of a visible renderer, destroying it (when the destroy is carried
// out) or disabling the renderer delivers OnBecameInvisible right then, not
// at the next evaluation. With no main camera nothing is visible.
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Systems.h"
#include "engine/math/Geometry.h"
#include "engine/render/Frustum.h"

namespace engine {

class Camera;
class GameObject;
class LODGroup;
class Renderer;
class Transform;

class Visibility final : public EngineSystem {
 public:
  static Visibility& Get();

  int order() const override { return 100; }
  void PostLateUpdate() override { Evaluate(); }
  void OnActiveChanged(GameObject* go, bool active) override;
  void OnDestroying(GameObject* go) override;
  void OnReset() override;

  // Runs one evaluation now (the frame runs it after LateUpdate).
  void Evaluate();

  // Test hooks. Per object: true / false override the camera for the
  // renderers of that object, nullopt goes back to the camera. For all: the
  // same for every renderer without a per-object override.
  static void ForceVisible(GameObject* go, std::optional<bool> visible);
  static void ForceAll(std::optional<bool> visible);

  // Enabled renderers on active objects (the front end draws from this).
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  // The frustum of the last evaluation (valid when a main camera was found).
  const Frustum& frustum() const { return frustum_; }
  uint64_t evaluations() const { return evaluations_; }

 private:
  friend class Renderer;
  friend class LODGroup;
  Visibility() = default;

  void Add(Renderer* r);
  void Remove(Renderer* r, bool deliver);
  void Add(LODGroup* g);
  void Remove(LODGroup* g);
  void SetVisible(Renderer* r, bool visible);
  static void Deliver(GameObject* go, bool visible);
  void EvaluateLODs(const Camera* cam);
  std::optional<bool> Forced(const GameObject* go) const;

  // What the last look at a renderer found, kept beside the list so that a
  // renderer whose bounds cannot have changed is judged without reading it:
  // good until its bounds' space moves (a move watch), a mesh, layer or
  // component set changes anywhere (ShapeEpoch), or, for a skinned one, its
  // root bone is another.
  enum class Kind : uint8_t { Plain, Skinned, Recheck };
  struct Entry {
    Bounds world;
    const Transform* space = nullptr;  // where it is listed in watchers_
    const Transform* rootBone = nullptr;
    int layer = 0;
    Kind kind = Kind::Recheck;
    bool valid = false;
    bool visible = false;  // the renderer's state, mirrored
    bool seen = false;     // what the last quick evaluation found
    uint64_t lookedAt = 0;  // the evaluation that last looked at it
  };
  static Kind KindOf(const Renderer* r);
  void ForgetEntries();
  void Refresh(Renderer* r, Entry& e);
  void Unwatch(Renderer* r, Entry& e);
  void Judge(size_t i, bool quick, bool sameView, const Camera* cam);
  bool Sees(const Bounds& b, int goLayer) const;

  std::vector<Renderer*> renderers_;
  std::vector<Entry> entries_;  // one per renderer, same order
  std::unordered_map<const Transform*, std::vector<Renderer*>> watchers_;
  uint64_t shapeSeen_ = 0;
  // The view the last quick evaluation judged against: while it stays the
  // same, a kept entry's last finding stands.
  struct View {
    Frustum frustum;
    Vector3 position;
    int32_t mask = 0;
    std::array<float, 32> sqrCull{};
    bool operator==(const View& o) const;
  };
  View view_;  // this evaluation's
  std::optional<View> lastView_;
  // With the view unchanged only some entries need a look: those of kinds
  // judged every time (found by the last pass over all) and those whose
  // bounds' space moved. Any change of the list or of a renderer's state
  // brings a pass over all.
  bool passAll_ = true;
  std::vector<uint32_t> everyTime_;
  std::vector<uint32_t> movedEntries_;
  std::vector<LODGroup*> lodGroups_;
  std::unordered_map<uint64_t, bool> forcedObjects_;
  std::optional<bool> forcedAll_;
  Frustum frustum_;
  uint64_t evaluations_ = 0;
  std::vector<Renderer*> changed_;
};

}  // namespace engine
