/*
 * Holds a mesh's vertex channels, sub-meshes and blend shapes, and generates the primitive shapes.
 * Vertices come first: the other channels and the triangle indices are checked against the current
 * vertex count, and bad input is logged and ignored. A successful edit ends in Touch, which gives
 * the mesh a new version number, so an observer can compare versions instead of contents. The
 * primitive makers collect their geometry in a Builder, whose Finish feeds it through the same
 * public setters. Primitive hands out shared cached meshes, while CreatePrimitiveMesh builds a
 * separate one on each call.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Debug.h"
#include "engine/core/TransformEpoch.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// One counter serves all meshes, so two different meshes do not share a version. It starts at 1,
// leaving 0 free.
uint64_t NextVersion() {
  static uint64_t v = 0;
  return ++v;
}

// GetTriangles returns a reference, so its failure path needs an empty list that outlives the
// call.
const std::vector<int>& EmptyTriangles() {
  static const std::vector<int> empty;
  return empty;
}

// Collects vertices and triangles; each triangle is wound so that
// Cross(b - a, c - a) points along its vertices' normals (the front face).
struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> tris;

  // Returns the new vertex's index, for use in Tri and QuadTris. The three lists grow together and
  // so keep equal lengths.
  int Add(const Vector3& p, const Vector3& normal, const Vector2& t) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(t);
    return static_cast<int>(v.size()) - 1;
  }
  void Tri(int a, int b, int c) {
    // The cross product's length is twice the triangle's area, so a near-zero value means two
    // corners coincide or all three lie on a line. Its direction is the face normal for the order
    // a, b, c; if that opposes the summed vertex normals, swapping b and c flips it. Callers can
    // therefore pass corners in either winding, but must have added the right normals first.
    Vector3 cross = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    if (cross.sqrMagnitude() < 1e-14f) return;  // the poles of a sphere
    if (Vector3::Dot(cross, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
    tris.insert(tris.end(), {a, b, c});
  }
  // Both triangles share the diagonal b-c. Corners in perimeter order would give overlapping
  // triangles instead of a quad.
  void QuadTris(int a, int b, int c, int d) {  // a b / c d in grid order
    Tri(a, b, c);
    Tri(c, b, d);
  }
  // Vertices must be set first, since SetNormals, SetUV and SetTriangles check against their
  // count. The lists are moved out, so a builder is good for one mesh.
  std::shared_ptr<Mesh> Finish(const std::string& name) {
    auto m = std::make_shared<Mesh>(name);
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUV(std::move(uv));
    m->SetTriangles(std::move(tris));
    return m;
  }
};

constexpr int kSegments = 24;
constexpr int kRings = 16;

// Each face gets four vertices of its own, 24 in all, because the normals differ at the shared
// corners and the edges must stay sharp.
std::shared_ptr<Mesh> MakeBox() {
  Builder b;
  const std::array<Vector3, 6> normals{Vector3::right(), Vector3::left(), Vector3::up(),
                                       Vector3::down(),  Vector3::forward(), Vector3::back()};
  for (const Vector3& nrm : normals) {
    // Picks a helper axis that is not parallel to the normal, otherwise the cross product below
    // would be zero. For the right face, u is up, w is (0, 0, 1) and c is (0.5, 0, 0), so the
    // first corner is (0.5, -0.5, -0.5).
    Vector3 u = std::fabs(nrm.y) > 0.5f ? Vector3::right() : Vector3::up();
    Vector3 w = Vector3::Cross(nrm, u);
    Vector3 c = nrm * 0.5f;
    int i0 = b.Add(c - u * 0.5f - w * 0.5f, nrm, {0, 0});
    int i1 = b.Add(c + u * 0.5f - w * 0.5f, nrm, {1, 0});
    int i2 = b.Add(c - u * 0.5f + w * 0.5f, nrm, {0, 1});
    int i3 = b.Add(c + u * 0.5f + w * 0.5f, nrm, {1, 1});
    b.QuadTris(i0, i1, i2, i3);
  }
  return b.Finish("Cube");
}

// Latitude rings from the top; `offsetY(ring)` lifts each ring (capsules).
template <class Offset>
void LatLong(Builder& b, int rings, float radius, Offset offsetY, float vScale) {
  // Indices are counted from here, so the rings can be appended to a builder that already has
  // vertices.
  int first = static_cast<int>(b.v.size());
  for (int i = 0; i <= rings; ++i) {
    float theta = Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
    // Runs to kSegments inclusive: the last column repeats the first one's position but has u = 1,
    // so the texture does not run backwards across the seam.
    for (int j = 0; j <= kSegments; ++j) {
      float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(kSegments);
      Vector3 nrm(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      Vector3 p = nrm * radius + Vector3(0, offsetY(i), 0);
      b.Add(p, nrm, {static_cast<float>(j) / kSegments, 1.0f - static_cast<float>(i) / rings * vScale});
    }
  }
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < kSegments; ++j) {
      // A ring holds kSegments + 1 = 25 vertices, so the vertex below is 25 further on. With first
      // = 0, i = 1 and j = 2, the quad is 27, 28, 52, 53. In the first and last rows one triangle
      // of each quad collapses at the pole and Tri drops it.
      int a = first + i * (kSegments + 1) + j;
      int c = a + kSegments + 1;
      b.QuadTris(a, a + 1, c, c + 1);
    }
  }
}

std::shared_ptr<Mesh> MakeSphere() {
  Builder b;
  // Gives 17 rings of 25 vertices, 425 in total, and 720 triangles once the 48 collapsed ones at
  // the poles are left out.
  LatLong(b, kRings, 0.5f, [](int) { return 0.0f; }, 1.0f);
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> MakeCapsule() {
  Builder b;
  // Two hemispheres on a cylinder 1 high; the equator ring appears twice.
  const int half = kRings / 2;
  int first = static_cast<int>(b.v.size());
  for (int k = 0; k <= kRings + 1; ++k) {
    // Rows 0 to 8 use rings 0 to 8 lifted by 0.5; rows 9 to 17 use rings 8 to 16 lowered by 0.5.
    // Ring 8, the equator, thus appears at y = 0.5 and at y = -0.5, and the band between the two
    // is the straight side.
    int i = k <= half ? k : k - 1;
    float yOff = k <= half ? 0.5f : -0.5f;
    float theta = Mathf::PI * static_cast<float>(i) / static_cast<float>(kRings);
    for (int j = 0; j <= kSegments; ++j) {
      float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(kSegments);
      Vector3 nrm(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      Vector3 p = nrm * 0.5f + Vector3(0, yOff, 0);
      // v follows the height, not the ring number: the top at y = 1 gets 1, the upper equator at
      // 0.5 gets 0.75 and the bottom gets 0. This keeps the texture even along the straight side.
      b.Add(p, nrm, {static_cast<float>(j) / kSegments, (p.y + 1.0f) * 0.5f});
    }
  }
  // There are kRings + 2 rows of vertices, hence kRings + 1 bands, one more than on the sphere.
  for (int k = 0; k <= kRings; ++k) {
    for (int j = 0; j < kSegments; ++j) {
      int a = first + k * (kSegments + 1) + j;
      int c = a + kSegments + 1;
      b.QuadTris(a, a + 1, c, c + 1);
    }
  }
  return b.Finish("Capsule");
}

std::shared_ptr<Mesh> MakeCylinder() {
  Builder b;
  // Side.
  int first = static_cast<int>(b.v.size());
  // Two rings at y = 1 and y = -1 make the side 2 high. Its normals are horizontal, so the caps
  // below cannot reuse these vertices.
  for (int ring = 0; ring < 2; ++ring) {
    float y = ring == 0 ? 1.0f : -1.0f;
    for (int j = 0; j <= kSegments; ++j) {
      float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(kSegments);
      Vector3 nrm(std::cos(phi), 0, std::sin(phi));
      b.Add(nrm * 0.5f + Vector3(0, y, 0), nrm, {static_cast<float>(j) / kSegments, ring == 0 ? 1.0f : 0.0f});
    }
  }
  for (int j = 0; j < kSegments; ++j) {
    int a = first + j;
    int c = a + kSegments + 1;
    b.QuadTris(a, a + 1, c, c + 1);
  }
  // Caps.
  for (int cap = 0; cap < 2; ++cap) {
    Vector3 nrm = cap == 0 ? Vector3::up() : Vector3::down();
    // The cap's centre is at y = 1 or -1, so the unit normal doubles as its position.
    int centre = b.Add(nrm, nrm, {0.5f, 0.5f});
    int ring = static_cast<int>(b.v.size());
    for (int j = 0; j < kSegments; ++j) {
      float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(kSegments);
      Vector3 r(std::cos(phi), 0, std::sin(phi));
      b.Add(r * 0.5f + nrm, nrm, {0.5f + r.x * 0.5f, 0.5f + r.z * 0.5f});
    }
    // The rim has no repeated seam vertex, so the modulo closes the fan: j = 23 joins ring + 23 to
    // ring + 0. Tri turns the bottom cap's triangles to face down.
    for (int j = 0; j < kSegments; ++j) b.Tri(centre, ring + j, ring + (j + 1) % kSegments);
  }
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MakePlane() {
  Builder b;
  const int cells = 10;
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      // Grid steps 0 to 10 become -5 to 5, centring a 10 by 10 plane on the origin.
      b.Add({static_cast<float>(x) - 5.0f, 0, static_cast<float>(z) - 5.0f}, Vector3::up(),
            {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
    }
  }
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      // Rows are 11 vertices long: the cell at z = 2, x = 3 starts at 25 and uses 25, 26, 36 and
      // 37.
      int a = z * (cells + 1) + x;
      b.QuadTris(a, a + 1, a + cells + 1, a + cells + 2);
    }
  }
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> MakeQuad() {
  Builder b;
  // The normals point back, so Tri winds the quad to be seen from the negative z side.
  int i0 = b.Add({-0.5f, -0.5f, 0}, Vector3::back(), {0, 0});
  int i1 = b.Add({0.5f, -0.5f, 0}, Vector3::back(), {1, 0});
  int i2 = b.Add({-0.5f, 0.5f, 0}, Vector3::back(), {0, 1});
  int i3 = b.Add({0.5f, 0.5f, 0}, Vector3::back(), {1, 1});
  b.QuadTris(i0, i1, i2, i3);
  return b.Finish("Quad");
}

// Filled lazily by Primitive. Its size must agree with the limit checked there.
std::array<std::shared_ptr<Mesh>, 6>& PrimitiveCache() {
  static std::array<std::shared_ptr<Mesh>, 6> cache;
  return cache;
}

}  // namespace

// The names equal those the makers give their meshes; Box is therefore "Cube" here too.
const char* PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Box: return "Cube";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Quad: return "Quad";
    case PrimitiveType::None: break;
  }
  return "None";
}

// Centre and size written out by hand so that no mesh has to be built. They must be kept in step
// with the makers above: the capsule, for example, reaches y = 1 and -1, hence the height of 2.
Bounds PrimitiveBounds(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere:
    case PrimitiveType::Box: return Bounds({0, 0, 0}, {1, 1, 1});
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder: return Bounds({0, 0, 0}, {1, 2, 1});
    case PrimitiveType::Plane: return Bounds({0, 0, 0}, {10, 0, 10});
    case PrimitiveType::Quad: return Bounds({0, 0, 0}, {1, 1, 0});
    case PrimitiveType::None: break;
  }
  return Bounds();
}

Mesh::Mesh() : version_(NextVersion()) {}
Mesh::Mesh(std::string n) : name(std::move(n)), version_(NextVersion()) {}

// Copies all the data but takes a new version, as the copy can change independently. A member
// added to the class must also be listed here and in operator=.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      vertices_(o.vertices_),
      normals_(o.normals_),
      tangents_(o.tangents_),
      uv_(o.uv_),
      uv2_(o.uv2_),
      colors_(o.colors_),
      subMeshes_(o.subMeshes_),
      boneWeights_(o.boneWeights_),
      bindposes_(o.bindposes_),
      blendShapes_(o.blendShapes_),
      bounds_(o.bounds_),
      version_(NextVersion()) {}

Mesh& Mesh::operator=(const Mesh& o) {
  // Self-assignment changes nothing, so the version stays as it was.
  if (this == &o) return *this;
  name = o.name;
  vertices_ = o.vertices_;
  normals_ = o.normals_;
  tangents_ = o.tangents_;
  uv_ = o.uv_;
  uv2_ = o.uv2_;
  colors_ = o.colors_;
  subMeshes_ = o.subMeshes_;
  boneWeights_ = o.boneWeights_;
  bindposes_ = o.bindposes_;
  blendShapes_ = o.blendShapes_;
  bounds_ = o.bounds_;
  Touch();
  return *this;
}

// Call after changing the data, so that the new version is not seen with old contents.
void Mesh::Touch() {
  version_ = NextVersion();
  ShapeChanged();
}

// An empty list passes whatever the vertex count: that is how a channel is removed.
bool Mesh::CheckChannel(const char* channel, size_t size) const {
  if (size == 0 || size == vertices_.size()) return true;
  Debug::LogError("Mesh " + name + ": " + channel + " has " + std::to_string(size) + " entries for " +
                  std::to_string(vertices_.size()) + " vertices; ignored");
  return false;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
  // Read the size before v is moved from below; it is needed again for the index check.
  size_t n = v.size();
  // With an unchanged count, for example when vertices are only animated, the other channels are
  // left alone.
  if (n != vertices_.size()) {
    ResizeChannel(normals_, n, Vector3{});
    ResizeChannel(tangents_, n, Vector4{});
    ResizeChannel(uv_, n, Vector2{});
    ResizeChannel(uv2_, n, Vector2{});
    ResizeChannel(colors_, n, Color::white());
    ResizeChannel(boneWeights_, n, BoneWeight{});
    for (auto& s : blendShapes_) {
      for (auto& f : s.frames) {
        // Keeps each frame as long as the vertex list, the rule AddBlendShapeFrame sets up.
        f.deltaVertices.resize(n);
        f.deltaNormals.resize(n);
        f.deltaTangents.resize(n);
      }
    }
  }
  vertices_ = std::move(v);
  for (size_t s = 0; s < subMeshes_.size(); ++s) {
    for (int i : subMeshes_[s]) {
      // One index past the end empties the whole sub-mesh, yet its slot stays so that later
      // sub-meshes keep their numbers. Going from 8 vertices to 4, a sub-mesh using index 4 is
      // emptied, while one using 0 to 3 survives.
      if (i >= static_cast<int>(n)) {
        Debug::LogWarning("Mesh " + name + ": sub-mesh " + std::to_string(s) + " pointed past the new " +
                          std::to_string(n) + " vertices; its triangles were dropped");
        subMeshes_[s].clear();
        // Must leave the loop at once: clear() has just invalidated the list it iterates over.
        break;
      }
    }
  }
  // Also calls Touch, so none is needed here.
  RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
  if (!CheckChannel("normals", n.size())) return;
  normals_ = std::move(n);
  Touch();
}

void Mesh::SetTangents(std::vector<Vector4> t) {
  if (!CheckChannel("tangents", t.size())) return;
  tangents_ = std::move(t);
  Touch();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
  if (!CheckChannel("uv", uv.size())) return;
  uv_ = std::move(uv);
  Touch();
}

void Mesh::SetUV2(std::vector<Vector2> uv) {
  if (!CheckChannel("uv2", uv.size())) return;
  uv2_ = std::move(uv);
  Touch();
}

void Mesh::SetColors(std::vector<Color> c) {
  if (!CheckChannel("colors", c.size())) return;
  colors_ = std::move(c);
  Touch();
}

// Builds a new joined list on every call; GetTriangles gives one sub-mesh without copying.
std::vector<int> Mesh::triangles() const {
  std::vector<int> all;
  for (auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
  return all;
}

void Mesh::SetTriangles(std::vector<int> tris) {
  // Sub-meshes above 0 are discarded before the list is checked, so they are gone even if it is
  // then refused.
  SetSubMeshCount(1);
  SetTriangles(std::move(tris), 0, true);
}

void Mesh::SetTriangles(std::vector<int> tris, int subMesh, bool calculateBounds) {
  if (subMesh < 0 || subMesh >= subMeshCount()) {
    Debug::LogError("Mesh " + name + ": sub-mesh " + std::to_string(subMesh) + " out of range (" +
                    std::to_string(subMeshCount()) + " sub-meshes); triangles ignored");
    return;
  }
  if (tris.size() % 3 != 0) {
    Debug::LogError("Mesh " + name + ": triangle list of " + std::to_string(tris.size()) +
                    " indices is not a multiple of 3; ignored");
    return;
  }
  // The whole list is checked before any of it is stored, so a bad index leaves the old triangles
  // in place. RecalculateNormals indexes the vertices unchecked and relies on this.
  for (int i : tris) {
    if (i < 0 || i >= vertexCount()) {
      Debug::LogError("Mesh " + name + ": triangle index " + std::to_string(i) + " outside " +
                      std::to_string(vertexCount()) + " vertices; ignored");
      return;
    }
  }
  subMeshes_[static_cast<size_t>(subMesh)] = std::move(tris);
  if (calculateBounds) RecalculateBounds();
  // Needed for the case where the bounds are not recalculated; otherwise the version simply moves
  // on twice.
  Touch();
}

// The reference points into the mesh, so changing the sub-meshes can invalidate it.
const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount()) {
    Debug::LogError("Mesh " + name + ": no sub-mesh " + std::to_string(subMesh));
    return EmptyTriangles();
  }
  return subMeshes_[static_cast<size_t>(subMesh)];
}

// Existing sub-meshes below the new count keep their triangles, and added ones start empty.
void Mesh::SetSubMeshCount(int count) {
  if (count < 0) count = 0;
  subMeshes_.resize(static_cast<size_t>(count));
  Touch();
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> w) {
  if (!CheckChannel("boneWeights", w.size())) return;
  boneWeights_ = std::move(w);
  Touch();
}

void Mesh::AddBlendShapeFrame(const std::string& shapeName, float frameWeight,
                              const std::vector<Vector3>& deltaVertices, const std::vector<Vector3>& deltaNormals,
                              const std::vector<Vector3>& deltaTangents) {
  size_t n = vertices_.size();
  // Checked before the shape is looked up or added, so a mismatched frame does not leave an empty
  // shape behind. Normals and tangents may be empty, but vertex deltas must match the count.
  if (deltaVertices.size() != n || (!deltaNormals.empty() && deltaNormals.size() != n) ||
      (!deltaTangents.empty() && deltaTangents.size() != n)) {
    Debug::LogError("Mesh " + name + ": blend shape frame " + shapeName + " does not match the " +
                    std::to_string(n) + " vertices; ignored");
    return;
  }
  BlendShape* shape = nullptr;
  for (auto& s : blendShapes_)
    if (s.name == shapeName) shape = &s;
  if (!shape) {
    blendShapes_.push_back({shapeName, {}});
    // Take the address after push_back, which may move the whole array.
    shape = &blendShapes_.back();
  } else if (!shape->frames.empty() && frameWeight <= shape->frames.back().weight) {
    Debug::LogError("Mesh " + name + ": blend shape " + shapeName + " frame weight " + std::to_string(frameWeight) +
                    " must be above the previous frame's; ignored");
    return;
  }
  BlendShapeFrame f;
  f.weight = frameWeight;
  f.deltaVertices = deltaVertices;
  // Omitted normals and tangents are filled out to n entries, so all three lists of a stored frame
  // have the same length.
  f.deltaNormals = deltaNormals.empty() ? std::vector<Vector3>(n) : deltaNormals;
  f.deltaTangents = deltaTangents.empty() ? std::vector<Vector3>(n) : deltaTangents;
  shape->frames.push_back(std::move(f));
  Touch();
}

std::string Mesh::GetBlendShapeName(int shapeIndex) const {
  if (shapeIndex < 0 || shapeIndex >= blendShapeCount()) {
    Debug::LogError("Mesh " + name + ": no blend shape " + std::to_string(shapeIndex));
    return {};
  }
  return blendShapes_[static_cast<size_t>(shapeIndex)].name;
}

// Returns -1 for an unknown name without logging, so it can be used to test whether a shape
// exists.
int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
  for (size_t i = 0; i < blendShapes_.size(); ++i)
    if (blendShapes_[i].name == shapeName) return static_cast<int>(i);
  return -1;
}

int Mesh::GetBlendShapeFrameCount(int shapeIndex) const {
  if (shapeIndex < 0 || shapeIndex >= blendShapeCount()) {
    Debug::LogError("Mesh " + name + ": no blend shape " + std::to_string(shapeIndex));
    return 0;
  }
  return static_cast<int>(blendShapes_[static_cast<size_t>(shapeIndex)].frames.size());
}

float Mesh::GetBlendShapeFrameWeight(int shapeIndex, int frameIndex) const {
  // A bad shape index yields a frame count of 0, so this one test also catches it before the
  // arrays are indexed. In that case both messages are logged.
  if (frameIndex < 0 || frameIndex >= GetBlendShapeFrameCount(shapeIndex)) {
    Debug::LogError("Mesh " + name + ": no frame " + std::to_string(frameIndex) + " in blend shape " +
                    std::to_string(shapeIndex));
    return 0.0f;
  }
  return blendShapes_[static_cast<size_t>(shapeIndex)].frames[static_cast<size_t>(frameIndex)].weight;
}

bool Mesh::GetBlendShapeFrameVertices(int shapeIndex, int frameIndex, std::vector<Vector3>& deltaVertices,
                                      std::vector<Vector3>& deltaNormals,
                                      std::vector<Vector3>& deltaTangents) const {
  // On failure the three output lists are left untouched.
  if (frameIndex < 0 || frameIndex >= GetBlendShapeFrameCount(shapeIndex)) {
    Debug::LogError("Mesh " + name + ": no frame " + std::to_string(frameIndex) + " in blend shape " +
                    std::to_string(shapeIndex));
    return false;
  }
  const BlendShapeFrame& f = blendShapes_[static_cast<size_t>(shapeIndex)].frames[static_cast<size_t>(frameIndex)];
  deltaVertices = f.deltaVertices;
  deltaNormals = f.deltaNormals;
  deltaTangents = f.deltaTangents;
  return true;
}

void Mesh::ClearBlendShapes() {
  blendShapes_.clear();
  Touch();
}

// The given box holds until something recalculates it, such as SetVertices or SetTriangles with
// its default sub-mesh.
void Mesh::SetBounds(const Bounds& b) {
  bounds_ = b;
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
  } else {
    Vector3 mn = vertices_[0], mx = vertices_[0];
    // Every vertex counts, whether or not a triangle uses it; blend shape deltas do not.
    for (const Vector3& v : vertices_) {
      mn = Vector3::Min(mn, v);
      mx = Vector3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
  }
  Touch();
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size());
  for (auto& s : subMeshes_) {
    for (size_t t = 0; t + 2 < s.size(); t += 3) {
      int a = s[t], b = s[t + 1], c = s[t + 2];
      // Left unnormalised on purpose of weighting: its length is twice the face's area, so a face
      // of area 2 pulls a shared normal twice as hard as one of area 1. Only vertices shared by
      // index are smoothed; duplicates at the same position keep separate normals.
      Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      n[a] += face;
      n[b] += face;
      n[c] += face;
    }
  }
  for (auto& v : n) v = v.normalized();
  normals_ = std::move(n);
  Touch();
}

// Empties everything but the name.
void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  uv_.clear();
  uv2_.clear();
  colors_.clear();
  subMeshes_.clear();
  boneWeights_.clear();
  bindposes_.clear();
  blendShapes_.clear();
  bounds_ = Bounds();
  Touch();
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& sources, bool mergeSubMeshes, bool useMatrices) {
  // A channel is written if at least one source has it, with defaults filled in for the others, so
  // it always matches the vertex count. Bone weights are different: they are kept only if every
  // source that has a mesh is fully weighted.
  bool anyNormals = false, anyTangents = false, anyUv = false, anyUv2 = false, anyColors = false;
  bool allWeights = !sources.empty();
  for (auto& s : sources) {
    if (!s.mesh) continue;
    anyNormals |= !s.mesh->normals_.empty();
    anyTangents |= !s.mesh->tangents_.empty();
    anyUv |= !s.mesh->uv_.empty();
    anyUv2 |= !s.mesh->uv2_.empty();
    anyColors |= !s.mesh->colors_.empty();
    allWeights &= s.mesh->boneWeights_.size() == s.mesh->vertices_.size() && !s.mesh->vertices_.empty();
  }

  // The result is built apart and assigned at the end, so this mesh may itself be among the
  // sources. Its earlier contents are replaced, not extended.
  Mesh out(name);
  std::vector<int> merged;
  for (size_t si = 0; si < sources.size(); ++si) {
    const CombineInstance& s = sources[si];
    if (!s.mesh) {
      Debug::LogWarning("Mesh " + name + ": CombineMeshes source " + std::to_string(si) + " has no mesh; skipped");
      continue;
    }
    const Mesh& m = *s.mesh;
    if (s.subMeshIndex >= m.subMeshCount() || s.subMeshIndex < -1) {
      Debug::LogError("Mesh " + name + ": CombineMeshes source " + m.name + " has no sub-mesh " +
                      std::to_string(s.subMeshIndex) + "; skipped");
      continue;
    }
    // Number of vertices before this source. With 24 already there, its index 3 becomes 27.
    const int base = static_cast<int>(out.vertices_.size());
    const size_t n = m.vertices_.size();
    glm::mat3 linear(s.transform);
    // Normals need the inverse transpose to stay perpendicular under uneven scale: with x scaled
    // by 2, (1, 1, 0) becomes (0.5, 1, 0) before normalising. Tangents lie along the surface and
    // use the plain linear part.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // All vertices are copied even when one sub-mesh is chosen, so its indices need only the shift
    // by base.
    for (size_t i = 0; i < n; ++i) {
      out.vertices_.push_back(useMatrices ? MultiplyPoint(s.transform, m.vertices_[i]) : m.vertices_[i]);
      if (anyNormals) {
        Vector3 nv = i < m.normals_.size() ? m.normals_[i] : Vector3{};
        out.normals_.push_back(useMatrices ? Vector3(normalMatrix * glm::vec3(nv)).normalized() : nv);
      }
      if (anyTangents) {
        Vector4 t = i < m.tangents_.size() ? m.tangents_[i] : Vector4{};
        if (useMatrices) {
          Vector3 d = Vector3(linear * glm::vec3(t.x, t.y, t.z)).normalized();
          // w is carried over unchanged; only the direction is transformed.
          t = Vector4(d.x, d.y, d.z, t.w);
        }
        out.tangents_.push_back(t);
      }
      if (anyUv) out.uv_.push_back(i < m.uv_.size() ? m.uv_[i] : Vector2{});
      if (anyUv2) out.uv2_.push_back(i < m.uv2_.size() ? m.uv2_[i] : Vector2{});
      if (anyColors) out.colors_.push_back(i < m.colors_.size() ? m.colors_[i] : Color::white());
      if (allWeights) out.boneWeights_.push_back(m.boneWeights_[i]);
    }
    auto append = [&](const std::vector<int>& tris) {
      std::vector<int> shifted;
      shifted.reserve(tris.size());
      for (int t : tris) shifted.push_back(t + base);
      if (mergeSubMeshes) {
        merged.insert(merged.end(), shifted.begin(), shifted.end());
      } else {
        out.subMeshes_.push_back(std::move(shifted));
      }
    };
    // -1 takes every sub-mesh of the source.
    if (s.subMeshIndex < 0) {
      for (auto& sub : m.subMeshes_) append(sub);
    } else {
      append(m.subMeshes_[static_cast<size_t>(s.subMeshIndex)]);
    }
  }
  // Merging yields exactly one sub-mesh, which is empty if no source was usable. Without merging,
  // each appended sub-mesh keeps its own slot, in source order.
  if (mergeSubMeshes) out.subMeshes_.push_back(std::move(merged));
  out.RecalculateBounds();
  *this = out;
}

std::shared_ptr<Mesh> Mesh::CreatePrimitiveMesh(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere: return MakeSphere();
    case PrimitiveType::Capsule: return MakeCapsule();
    case PrimitiveType::Cylinder: return MakeCylinder();
    case PrimitiveType::Box: return MakeBox();
    case PrimitiveType::Plane: return MakePlane();
    case PrimitiveType::Quad: return MakeQuad();
    case PrimitiveType::None: break;
  }
  return nullptr;
}

// Holders share the cached mesh, so editing it changes it for all of them; use CreatePrimitiveMesh
// for one to modify. Types outside the cache give null.
std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
  int i = static_cast<int>(type);
  if (i < 0 || i >= 6) return nullptr;
  auto& slot = PrimitiveCache()[static_cast<size_t>(i)];
  if (!slot) slot = CreatePrimitiveMesh(type);
  return slot;
}

// Meshes still held elsewhere stay alive; later calls to Primitive build new ones.
void Mesh::ResetPrimitives() {
  for (auto& m : PrimitiveCache()) m.reset();
}

}  // namespace engine
