#pragma once
// The pieces the character models are made of: a humanoid rig of named bones
// and meshes put together from primitive shapes, skinned to those bones.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace content {

// Bone naming of a rig. Mixamo rigs hang "mixamorig:Hips" directly under the
// body; plain rigs hang a "root" with plain humanoid names ("Hips", "Head").
enum class RigKind { Plain, Mixamo };

// The bones of the rig, by their humanoid role. The names the rig gives them
// depend on its kind (BoneName).
enum class RigBone {
  Hips,
  Spine,
  Chest,
  UpperChest,
  Neck,
  Head,
  LeftShoulder,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightShoulder,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  LeftToes,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
  RightToes,
  Count
};
constexpr int kRigBones = static_cast<int>(RigBone::Count);

const char* BoneName(RigKind kind, RigBone bone);
// Rest position of a bone relative to its parent bone (the hips relative to the feet).
engine::Vector3 BoneRestPosition(RigBone bone);
RigBone BoneParent(RigBone bone);  // the hips are their own parent

// Builds the rig under `body` (scaled by `stature`, 1 = 1.7 m tall, the head
// bone raised by `headLift`) and returns the bones in RigBone order.
std::vector<engine::Transform*> BuildRig(engine::GameObject* body, RigKind kind, float stature, float headLift = 0);

// Collects primitive shapes into one mesh: each shape goes to a sub-mesh and,
// for skinned meshes, is bound wholly to one bone.
class MeshBuilder {
 public:
  explicit MeshBuilder(std::string name) : name_(std::move(name)) {}
  // A unit primitive placed by `m` (in the mesh's space) into sub-mesh `subMesh`.
  void Add(engine::PrimitiveType type, const engine::Matrix4x4& m, int subMesh, int bone = -1);
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  const std::vector<engine::Vector3>& vertices() const { return vertices_; }
  // The mesh; sub-meshes that got no shape stay empty. With bindposes the
  // mesh is skinned.
  std::shared_ptr<engine::Mesh> Build(const std::vector<engine::Matrix4x4>& bindposes = {}) const;

 private:
  std::string name_;
  std::vector<engine::Vector3> vertices_, normals_;
  std::vector<engine::Vector2> uv_;
  std::vector<engine::BoneWeight> weights_;
  std::map<int, std::vector<int>> subMeshes_;
};

// A shape key that moves the vertices near `centre` (within `radius`, fading
// out) by `offset`, as a single frame at weight 100.
void AddRegionShape(engine::Mesh& mesh, const std::string& name, const engine::Vector3& centre, float radius,
                    const engine::Vector3& offset);

// Matrix of a shape: centre, Euler degrees, size.
engine::Matrix4x4 Place(const engine::Vector3& centre, const engine::Vector3& size,
                        const engine::Vector3& euler = {0, 0, 0});

}  // namespace content
