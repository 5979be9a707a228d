#pragma once
// Levels of detail: each level lists renderers and the screen height (a
// fraction of the view height) down to which it is used. The visibility pass
// picks the level from the main camera each frame and culls the renderers of
// the other levels; below the last level the whole group is culled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

class Camera;
class Renderer;

struct LOD {
  float screenRelativeTransitionHeight = 0.0f;
  float fadeTransitionWidth = 0.0f;
  std::vector<Handle<Renderer>> renderers;
  LOD() = default;
  LOD(float height, std::vector<Handle<Renderer>> r) : screenRelativeTransitionHeight(height), renderers(std::move(r)) {}
};

enum class LODFadeMode { None = 0, CrossFade = 1, SpeedTree = 2 };

class LODGroup : public Component {
 public:
  LODGroup() = default;
  ~LODGroup() override;

  void OnEnable() override;
  void OnDisable() override;

  std::vector<LOD> GetLODs() const { return lods_; }
  void SetLODs(std::vector<LOD> lods);
  int lodCount() const { return static_cast<int>(lods_.size()); }
  // A level to use whatever the distance; -1 goes back to choosing.
  void ForceLOD(int index);
  int forcedLOD() const { return forced_; }
  // Fits the reference point and size around every level's renderers.
  void RecalculateBounds();

  Vector3 localReferencePoint;
  float size = 1.0f;  // in local units
  LODFadeMode fadeMode = LODFadeMode::None;
  bool animateCrossFading = false;

  // The level chosen at the last evaluation; -1 when all are culled.
  int currentLOD() const { return current_; }
  // The level this group shows for a camera (forced or by screen height).
  int SelectLOD(const Camera& cam) const;
  // Fraction of the camera's view height the group covers.
  float RelativeHeight(const Camera& cam) const;

 private:
  friend class Visibility;
  std::vector<LOD> lods_;
  int forced_ = -1;
  detail::Fresh<int> current_ = -1;
  detail::Fresh<bool> listed_ = false;
};

}  // namespace engine
