#pragma once
// Merges the skinned meshes of a character model (body, eyes, lashes, hair,
// clothing) into one skinned mesh on its own object, so the character draws
// as one renderer: vertices and sub-meshes merged, bone weights re-indexed
// onto one bone list, bind poses rebuilt and the face's expression shapes
// carried as "Facial_Blends." + name. The source meshes are destroyed.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace engine {
class LODGroup;
class Material;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

class SkinnedMeshCombiner : public engine::Behaviour {
 public:
  struct BlendShapeFrame {
    std::string name;
    float weight = 0;
    std::vector<engine::Vector3> deltaVertices, deltaNormals, deltaTangents;
  };
  static constexpr int BlendShapeCount = 50;

  // The meshes to merge; empty: every active skinned mesh at or below the object.
  std::vector<engine::Handle<engine::SkinnedMeshRenderer>> smRenderers;
  engine::Handle<engine::LODGroup> lod;
  int bakeToLOD = 0;
  // When set, the merged mesh is bound to the transforms under it by bone name.
  engine::Handle<engine::Transform> rootBoneCombine;
  bool runAtCreationInstead = true;
  bool ignoreBlendshapes = false;
  std::vector<std::shared_ptr<engine::Material>> randomMaterials;
  bool doRestoreBindPose = false;

  // Shared by every combiner; each merge clears it first.
  static std::vector<std::vector<BlendShapeFrame>> blendFrames;
  static const std::vector<std::string> blendshapeNames;
  static std::vector<engine::BoneWeight> boneWeights;
  static std::vector<engine::CombineInstance> combineInstances;

  void Awake() override;
  void Start() override;
  void Combine();
  void RestoreBindPose();
};

}  // namespace game
