#pragma once
// Geometry for the renderers: vertex channels, sub-meshes, skinning data and
// blend shapes. Shared between renderers through shared_ptr.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

namespace engine {

enum class PrimitiveType { None = -1, Sphere = 0, Capsule = 1, Cylinder = 2, Box = 3, Cube = Box, Plane = 4, Quad = 5 };
const char* PrimitiveName(PrimitiveType type);
// The bounds of the unit primitive (a box and a sphere 1 across, capsule and
// cylinder 2 high, a 10 x 10 plane, a 1 x 1 quad), centred on the origin.
Bounds PrimitiveBounds(PrimitiveType type);

// Up to four bones per vertex.
struct BoneWeight {
  int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
  float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
  bool operator==(const BoneWeight&) const = default;
};

class Mesh;

// One source of Mesh::CombineMeshes: a mesh, which of its sub-meshes (-1 for
// all of them) and where it goes.
struct CombineInstance {
  std::shared_ptr<const Mesh> mesh;
  int subMeshIndex = 0;
  Matrix4x4 transform{1.0f};
};

class Mesh {
 public:
  Mesh();
  explicit Mesh(std::string name);
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  std::string name;

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  const std::vector<Vector3>& vertices() const { return vertices_; }
  // A new vertex count resizes the other vertex channels that are in use.
  void SetVertices(std::vector<Vector3> v);
  const std::vector<Vector3>& normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> n);
  const std::vector<Vector4>& tangents() const { return tangents_; }
  void SetTangents(std::vector<Vector4> t);
  const std::vector<Vector2>& uv() const { return uv_; }
  void SetUV(std::vector<Vector2> uv);
  const std::vector<Vector2>& uv2() const { return uv2_; }
  void SetUV2(std::vector<Vector2> uv);
  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::vector<Color> c);

  // Every sub-mesh's triangles, one after the other.
  std::vector<int> triangles() const;
  // Replaces all sub-meshes with one.
  void SetTriangles(std::vector<int> tris);
  void SetTriangles(std::vector<int> tris, int subMesh, bool calculateBounds = true);
  const std::vector<int>& GetTriangles(int subMesh) const;
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void SetSubMeshCount(int count);

  const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
  void SetBoneWeights(std::vector<BoneWeight> w);
  const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
  void SetBindposes(std::vector<Matrix4x4> b) { bindposes_ = std::move(b); }

  // Blend shapes: named, each with frames at increasing weights; a frame holds
  // one delta per vertex (normal and tangent deltas may be left empty).
  int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
  void AddBlendShapeFrame(const std::string& shapeName, float frameWeight, const std::vector<Vector3>& deltaVertices,
                          const std::vector<Vector3>& deltaNormals = {},
                          const std::vector<Vector3>& deltaTangents = {});
  std::string GetBlendShapeName(int shapeIndex) const;
  // -1 when there is none of that name.
  int GetBlendShapeIndex(const std::string& shapeName) const;
  int GetBlendShapeFrameCount(int shapeIndex) const;
  float GetBlendShapeFrameWeight(int shapeIndex, int frameIndex) const;
  // Fills the three arrays (vertex count each); false for a bad index.
  bool GetBlendShapeFrameVertices(int shapeIndex, int frameIndex, std::vector<Vector3>& deltaVertices,
                                  std::vector<Vector3>& deltaNormals, std::vector<Vector3>& deltaTangents) const;
  void ClearBlendShapes();

  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& b);
  void RecalculateBounds();
  // Area-weighted vertex normals from the triangles of every sub-mesh.
  void RecalculateNormals();
  void Clear();

  // Replaces this mesh with the union of the sources: vertices placed by
  // their matrices (when useMatrices), triangles into one sub-mesh or one
  // per source. Blend shapes are not carried; skinning data is kept when
  // every source has it.
  void CombineMeshes(const std::vector<CombineInstance>& sources, bool mergeSubMeshes = true,
                     bool useMatrices = true);

  // Changes whenever geometry or bounds change (never repeats between meshes).
  uint64_t version() const { return version_; }

  // The shared unit mesh of a primitive (null for None).
  static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
  // Builds a fresh copy of a primitive mesh.
  static std::shared_ptr<Mesh> CreatePrimitiveMesh(PrimitiveType type);
  // Drops the shared primitive meshes (engine reset).
  static void ResetPrimitives();

 private:
  struct BlendShapeFrame {
    float weight = 0;
    std::vector<Vector3> deltaVertices, deltaNormals, deltaTangents;
  };
  struct BlendShape {
    std::string name;
    std::vector<BlendShapeFrame> frames;
  };
  void Touch();
  bool CheckChannel(const char* channel, size_t size) const;
  template <class T>
  void ResizeChannel(std::vector<T>& channel, size_t n, const T& fill) {
    if (!channel.empty()) channel.resize(n, fill);
  }

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Vector2> uv_, uv2_;
  std::vector<Color> colors_;
  std::vector<std::vector<int>> subMeshes_;
  std::vector<BoneWeight> boneWeights_;
  std::vector<Matrix4x4> bindposes_;
  std::vector<BlendShape> blendShapes_;
  Bounds bounds_;
  uint64_t version_ = 0;
};

}  // namespace engine
