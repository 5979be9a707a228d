#pragma once
// Draws what the main camera sees: every renderer the visibility pass found
// visible, as its mesh or primitive shape in its material's colour, lit by the
// sun, the ambient light and the nearest lamps that are on, fogged, over the
// sky. Renderers sharing a mesh go out in one instanced draw. Skinned bodies
// are posed on the GPU: a body whose parts each follow one bone goes out as
// those parts, instanced with their bone matrices; one with blended weights
// is skinned in the vertex shader from its bone matrices in a texture buffer.
// Lines, and the rare body with a shape key set, are built on the CPU in one
// world-space buffer.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "app/window/GlProgram.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace engine {
class Camera;
class Light;
class LineRenderer;
class Material;
class Mesh;
class Renderer;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace app {

struct SceneStats {
  int visible = 0;     // renderers drawn
  int instances = 0;   // instanced shapes (a body drawn by its bones counts each limb)
  int drawCalls = 0;
  int skinned = 0;     // skinned bodies drawn (on the GPU, or on the CPU with shape keys set)
  int pointLights = 0;
  bool sun = false;
};

class SceneRenderer {
 public:
  // Lamps lit per pixel, nearest first; as many as a phone's forward renderer
  // lights per pixel by default.
  static constexpr int kMaxPointLights = 4;

  // A clear sky seen through a neutral tint (0.5 grey): the sky shows
  // base x tint x 2 x exposure, as a tinted skybox does.
  static engine::Color SkyBase();
  // What the camera clears to: the tinted sky, its solid colour, or black.
  static engine::Color Background(const engine::Camera* camera);
  // A material's "_Color", shifted by "_Hue" (degrees), "_Sat" and "_Val" when
  // set, and tinted by the "_MainTex" offset (texture variants show as colours).
  static engine::Color SurfaceColor(const engine::Material* material);

  SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  // Needs a current GL context; false with the reason.
  bool Init(std::string& error);
  void Shutdown();
  // Clears and draws the frame into the window's framebuffer. The game picks
  // its render resolution (Screen::SetResolution, as on a phone); when that
  // differs from the window, the scene is drawn at it and scaled to the window.
  void Draw(int renderWidth, int renderHeight, int windowWidth, int windowHeight);
  const SceneStats& stats() const { return stats_; }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    std::vector<std::pair<int, int>> subMeshes;  // first index, index count
    uint64_t version = 0;
    uint64_t lastUsed = 0;
  };
  struct Instance {
    float model[16];
    float color[4];
    float normal[9];  // inverse transpose of the model matrix's 3x3, by columns
  };
  struct Batch {
    GpuMesh* mesh = nullptr;
    int subMesh = 0;
    std::vector<Instance> instances;
    std::vector<float> distances;  // squared, from the camera, for the draw order
  };
  struct WorldVertex {
    float pos[3];
    float normal[3];
    float color[4];
  };
  // Geometry already in world space (posed bodies, lines).
  struct WorldBatch {
    std::vector<WorldVertex> vertices;
    std::vector<uint32_t> indices;
    void Clear() {
      vertices.clear();
      indices.clear();
    }
  };
  struct PointLight {
    engine::Vector3 position;
    engine::Vector3 direction;
    engine::Color color;
    float range = 10;
    float cosCone = -2;  // below -1: all round
    float score = 0;
  };
  // Blend shape frames copied once per mesh version.
  struct ShapeCache {
    uint64_t version = 0;
    uint64_t lastUsed = 0;
    std::vector<std::vector<float>> frameWeights;                      // per shape
    std::vector<std::vector<std::vector<engine::Vector3>>> frameDeltas;  // per shape, per frame
  };

  // True when the slot already holds this version of the mesh; else the slot
  // exists, is stamped with the version and is to be filled.
  bool FreshSlot(std::unique_ptr<GpuMesh>& slot, const engine::Mesh& mesh);
  static std::vector<engine::Vector3> NormalsOf(const engine::Mesh& mesh);
  // Fills boneScratch_ with the renderer's bone x bind-pose matrices.
  void SkinMatrices(const engine::SkinnedMeshRenderer* r, const engine::Mesh& mesh);
  GpuMesh* Upload(const engine::Mesh* mesh);
  static void CompactSubMeshes(const engine::Mesh& mesh, GpuMesh& g, std::vector<uint32_t>& indices,
                               std::vector<uint32_t>& order);
  // The unit shape to draw for an instance (round ones coarser far away).
  GpuMesh* Shape(engine::PrimitiveType type, const engine::Matrix4x4& model) const;
  void Collect(const engine::Camera* camera);
  void AddInstance(GpuMesh* mesh, int subMesh, const engine::Matrix4x4& model, const engine::Color& color);
  void AddRenderer(engine::Renderer* r, const engine::Vector3& cameraPos);
  void AddSkinned(engine::SkinnedMeshRenderer* r, const std::vector<engine::Color>& colors);
  static bool ShapesActive(const engine::SkinnedMeshRenderer* r);
  GpuMesh* UploadSkinned(const engine::Mesh* mesh);
  // A skinned mesh split into parts by sub-mesh and bone; null when a vertex
  // or a triangle follows more than one bone.
  GpuMesh* UploadRigid(const engine::Mesh* mesh);
  bool AddRigid(engine::SkinnedMeshRenderer* r, const std::vector<engine::Color>& colors);
  // The far version of a mesh (its sub-meshes merged on a coarse grid).
  GpuMesh* CoarseOf(const engine::Mesh* mesh);
  bool Far(const engine::Mesh* mesh, const engine::Vector3& at, float below) const;
  void AddGpuSkinned(engine::SkinnedMeshRenderer* r, const std::vector<engine::Color>& colors);
  void UploadBones();
  void DrawSkinned(bool transparent);
  void SetFrameUniforms(const engine::Camera* camera, GlProgram& program);
  void AddBoneFigure(engine::SkinnedMeshRenderer* r, const engine::Color& color);
  void AddLine(engine::LineRenderer* r, const engine::Color& color, const engine::Vector3& cameraPos);
  void AddLimb(const engine::Vector3& a, const engine::Vector3& b, float radius, const engine::Color& color);
  void GatherLights(const engine::Camera* camera);
  void SetFrameUniforms(const engine::Camera* camera);
  void DrawBatches(bool transparent);
  void DrawWorld(WorldBatch& batch);
  const std::vector<engine::Color>& ColorsOf(const engine::Renderer* r);
  void Prune();
  void DrawScene(int width, int height);
  bool EnsureTarget(int width, int height);
  void DropTarget();

  GlProgram programs_[kMaxPointLights + 1];  // by lamp count
  GlProgram skinPrograms_[kMaxPointLights + 1];
  struct SkinInstance {
    float color[4];
    float boneBase;   // first bone matrix of the body
    float boneCount;  // its bones; the matrix after them is its own transform
  };
  struct SkinBatch {
    GpuMesh* mesh = nullptr;
    int subMesh = 0;
    bool transparent = false;
    std::vector<SkinInstance> instances;
    std::vector<float> distances;
  };
  unsigned skinInstanceBuffer_ = 0, boneBuffer_ = 0, boneTexture_ = 0;
  std::unordered_map<const engine::Mesh*, std::unique_ptr<GpuMesh>> skinMeshes_;
  struct RigidMesh {
    uint64_t version = 0;
    std::unique_ptr<GpuMesh> gpu;  // null: not rigid
    std::unique_ptr<GpuMesh> coarse;  // the same parts far away
    std::vector<int> groupBone, groupSub;
  };
  std::unordered_map<const engine::Mesh*, RigidMesh> rigidMeshes_;
  struct FarMesh {
    uint64_t version = 0;
    std::unique_ptr<GpuMesh> gpu;
  };
  std::unordered_map<const engine::Mesh*, FarMesh> farMeshes_;
  std::vector<SkinBatch> skinBatches_;
  std::map<std::tuple<GpuMesh*, int, bool>, size_t> skinBatchIndex_;
  std::vector<SkinInstance> skinSortScratch_;
  std::vector<float> boneRows_;  // three rows of four per matrix
  unsigned instanceBuffer_ = 0;
  unsigned worldVao_ = 0, worldVbo_ = 0, worldIbo_ = 0;
  std::unique_ptr<GpuMesh> primitives_[6];
  std::unique_ptr<GpuMesh> coarse_[6];  // far versions of the round shapes
  std::unordered_map<const engine::Mesh*, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<const engine::Mesh*, ShapeCache> shapes_;
  std::vector<Batch> batches_;
  std::map<std::tuple<GpuMesh*, int, bool>, size_t> batchIndex_;
  std::vector<bool> batchTransparent_;
  std::unordered_map<const engine::Material*, engine::Color> colorCache_;
  std::vector<engine::Color> colorScratch_;
  WorldBatch worldOpaque_, worldTransparent_;  // posed bodies
  WorldBatch linesOpaque_, linesTransparent_;
  std::vector<engine::Vector3> skinScratch_;
  std::vector<uint32_t> orderScratch_;
  std::vector<Instance> allInstances_;  // a pass's instances, batch after batch
  std::vector<size_t> batchStart_;      // each batch's first instance in it
  size_t queuedTriangles_ = 0;          // drawn since the last flush
  engine::Vector3 eye_;
  std::vector<engine::Matrix4x4> boneScratch_;
  std::vector<engine::Handle<engine::Light>> lights_;
  std::vector<PointLight> points_;
  engine::Vector3 sunDirection_{0, -1, 0};
  engine::Color sunColor_{0, 0, 0, 1};
  unsigned targetFbo_ = 0, targetColor_ = 0, targetDepth_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0;
  int refusedWidth_ = 0, refusedHeight_ = 0;  // the last offscreen size the driver refused
  uint64_t frame_ = 0;
  uint64_t lightsFrame_ = 0;
  bool initialised_ = false;
  SceneStats stats_;
};

}  // namespace app
