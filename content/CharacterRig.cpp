/*
 * Lays out a humanoid skeleton from a fixed rest-pose table and builds low-polygon meshes that can
 * be skinned to it. BuildRig walks the table once and creates an object per bone, while
 * MeshBuilder gathers placed shapes into parallel vertex lists with a triangle list per sub-mesh,
 * which Build copies into a mesh. The two meet in the bone numbers: the bone given to Add indexes
 * the bindposes handed to Build, so both must use the same bone order. AddRegionShape needs a mesh
 * that already has its vertices, because it measures them.
 */
#include "content/CharacterRig.h"
#include "engine/core/GameObject.h"
#include "engine/math/Geometry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

namespace content {

using engine::Matrix4x4;
using engine::Vector3;

namespace {

struct BoneInfo {
  const char* plain;
  const char* mixamo;
  RigBone parent;
  Vector3 rest;  // metres from the parent bone at stature 1
};

// A T-posed body about 1.73 m to the top of the head: the face (hung on the
// head bone) makes the head itself.
const std::array<BoneInfo, kRigBones>& Bones() {
  using B = RigBone;
  // Rows must stand in RigBone order, since Info indexes them by the enum value. Left is negative
  // x. Offsets add up along a chain: a foot rests at 0.95 - 0.06 - 0.42 - 0.39 = 0.08 above the
  // ground, the head bone at 1.52.
  static const std::array<BoneInfo, kRigBones> bones{{
      {"Hips", "mixamorig:Hips", B::Hips, {0, 0.95f, 0}},
      {"Spine", "mixamorig:Spine", B::Hips, {0, 0.1f, 0}},
      {"Chest", "mixamorig:Spine1", B::Spine, {0, 0.12f, 0}},
      {"UpperChest", "mixamorig:Spine2", B::Chest, {0, 0.12f, 0}},
      {"Neck", "mixamorig:Neck", B::UpperChest, {0, 0.15f, 0}},
      {"Head", "mixamorig:Head", B::Neck, {0, 0.08f, 0}},
      {"LeftShoulder", "mixamorig:LeftShoulder", B::UpperChest, {-0.05f, 0.11f, 0}},
      {"LeftUpperArm", "mixamorig:LeftArm", B::LeftShoulder, {-0.1f, 0, 0}},
      {"LeftLowerArm", "mixamorig:LeftForeArm", B::LeftUpperArm, {-0.27f, 0, 0}},
      {"LeftHand", "mixamorig:LeftHand", B::LeftLowerArm, {-0.25f, 0, 0}},
      {"RightShoulder", "mixamorig:RightShoulder", B::UpperChest, {0.05f, 0.11f, 0}},
      {"RightUpperArm", "mixamorig:RightArm", B::RightShoulder, {0.1f, 0, 0}},
      {"RightLowerArm", "mixamorig:RightForeArm", B::RightUpperArm, {0.27f, 0, 0}},
      {"RightHand", "mixamorig:RightHand", B::RightLowerArm, {0.25f, 0, 0}},
      {"LeftUpperLeg", "mixamorig:LeftUpLeg", B::Hips, {-0.09f, -0.06f, 0}},
      {"LeftLowerLeg", "mixamorig:LeftLeg", B::LeftUpperLeg, {0, -0.42f, 0}},
      {"LeftFoot", "mixamorig:LeftFoot", B::LeftLowerLeg, {0, -0.39f, 0}},
      {"LeftToes", "mixamorig:LeftToeBase", B::LeftFoot, {0, -0.06f, 0.12f}},
      {"RightUpperLeg", "mixamorig:RightUpLeg", B::Hips, {0.09f, -0.06f, 0}},
      {"RightLowerLeg", "mixamorig:RightLeg", B::RightUpperLeg, {0, -0.42f, 0}},
      {"RightFoot", "mixamorig:RightFoot", B::RightLowerLeg, {0, -0.39f, 0}},
      {"RightToes", "mixamorig:RightToeBase", B::RightFoot, {0, -0.06f, 0.12f}},
  }};
  return bones;
}

// There is no range check here: Count would read past the table, so the public lookups test for it
// first.
const BoneInfo& Info(RigBone b) { return Bones()[static_cast<size_t>(b)]; }

// Round body parts with fewer facets than the engine's shared shapes: a town
// draws a hundred and more bodies, and their limbs are a few pixels across.
// Parts this long (metres) or more get the finer shape.
constexpr float kFinePartSize = 0.18f;

// Collects one unit shape in parallel lists: index i names the same vertex in v, n and uv. Rings
// and Cylinder count their side indices from zero, so each needs an empty builder; PartShape makes
// a new one per shape.
struct ShapeBuilder {
  int kLimbSegments = 8, kLimbRings = 6;
  ShapeBuilder(int segments, int rings) : kLimbSegments(segments), kLimbRings(rings) {}
  std::vector<Vector3> v, n;
  std::vector<engine::Vector2> uv;
  std::vector<int> tris;
  int Add(const Vector3& p, const Vector3& normal, const engine::Vector2& t) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(t);
    return static_cast<int>(v.size()) - 1;
  }
  // Wound as the engine's shapes: the front face along the normals.
  void Tri(int a, int b, int c) {
    Vector3 cross = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    // At a pole a whole ring falls on one point, so one triangle of each quad there has no area
    // and is dropped.
    if (cross.sqrMagnitude() < 1e-14f) return;
    // Callers need not care about winding: a triangle facing against the sum of its normals has
    // two corners swapped.
    if (Vector3::Dot(cross, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
    tris.insert(tris.end(), {a, b, c});
  }
  void Quad(int a, int b, int c, int d) {
    Tri(a, b, c);
    Tri(c, b, d);
  }
  // Rings of a sphere of radius 0.5 from the top; capsules split at the equator.
  void Rings(bool capsule) {
    const float pi = 3.14159265f;
    const int half = kLimbRings / 2;
    const int rows = capsule ? kLimbRings + 1 : kLimbRings;
    for (int k = 0; k <= rows; ++k) {
      // A capsule has the equator ring twice, and the quads between the copies form its straight
      // side. With 6 rings, k = 3 and k = 4 both give i = 3, at y 0.5 and -0.5, which makes the
      // capsule 2 units tall.
      int i = capsule && k > half ? k - 1 : k;
      float y = capsule ? (k <= half ? 0.5f : -0.5f) : 0.0f;
      float theta = pi * static_cast<float>(i) / kLimbRings;
      // The last column repeats the first one's position with u = 1 instead of 0, so the texture
      // does not run backwards across the seam; 8 segments give 9 vertices per ring.
      for (int j = 0; j <= kLimbSegments; ++j) {
        float phi = 2.0f * pi * static_cast<float>(j) / kLimbSegments;
        Vector3 nrm(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        Add(nrm * 0.5f + Vector3(0, y, 0), nrm, {static_cast<float>(j) / kLimbSegments, 1.0f - static_cast<float>(k) / rows});
      }
    }
    for (int k = 0; k < rows; ++k)
      for (int j = 0; j < kLimbSegments; ++j) {
        int a = k * (kLimbSegments + 1) + j, c = a + kLimbSegments + 1;
        Quad(a, a + 1, c, c + 1);
      }
  }
  void Cylinder() {
    const float pi = 3.14159265f;
    for (int ring = 0; ring < 2; ++ring)
      for (int j = 0; j <= kLimbSegments; ++j) {
        float phi = 2.0f * pi * static_cast<float>(j) / kLimbSegments;
        Vector3 nrm(std::cos(phi), 0, std::sin(phi));
        Add(nrm * 0.5f + Vector3(0, ring == 0 ? 1.0f : -1.0f, 0), nrm,
            {static_cast<float>(j) / kLimbSegments, ring == 0 ? 1.0f : 0.0f});
      }
    for (int j = 0; j < kLimbSegments; ++j) Quad(j, j + 1, j + kLimbSegments + 1, j + kLimbSegments + 2);
    // The caps have vertices of their own because their normals point along y; sharing the side's
    // vertices would shade the rim as if it were rounded.
    for (int cap = 0; cap < 2; ++cap) {
      Vector3 nrm = cap == 0 ? Vector3::up() : Vector3::down();
      int centre = Add(nrm, nrm, {0.5f, 0.5f});
      int ring = static_cast<int>(v.size());
      for (int j = 0; j < kLimbSegments; ++j) {
        float phi = 2.0f * pi * static_cast<float>(j) / kLimbSegments;
        Vector3 r(std::cos(phi), 0, std::sin(phi));
        Add(r * 0.5f + nrm, nrm, {0.5f + r.x * 0.5f, 0.5f + r.z * 0.5f});
      }
      // The rim has no repeated vertex, so the last triangle wraps round: with 8 segments it joins
      // rim vertices 7 and 0.
      for (int j = 0; j < kLimbSegments; ++j) Tri(centre, ring + j, ring + (j + 1) % kLimbSegments);
    }
  }
  std::shared_ptr<engine::Mesh> Finish(const char* name) {
    auto m = std::make_shared<engine::Mesh>(name);
    m->SetVertices(v);
    m->SetNormals(n);
    m->SetUV(uv);
    m->SetTriangles(tris);
    return m;
  }
};

// The unit shape a body part is made of: small parts (eyes, forearms) coarser.
std::shared_ptr<engine::Mesh> PartShape(engine::PrimitiveType type, bool fine) {
  using P = engine::PrimitiveType;
  auto make = [](P t, int segments, int rings) {
    ShapeBuilder b(segments, rings);
    if (t == P::Cylinder) {
      b.Cylinder();
    } else {
      b.Rings(t == P::Capsule);
    }
    return b.Finish(t == P::Sphere ? "PartSphere" : t == P::Capsule ? "PartCapsule" : "PartCylinder");
  };
  // Built on the first call and shared by all later ones, so callers must only read the meshes.
  // The first index is the fine flag, the second the shape.
  static const std::shared_ptr<engine::Mesh> shapes[2][3] = {
      {make(P::Sphere, 6, 4), make(P::Capsule, 6, 4), make(P::Cylinder, 6, 4)},
      {make(P::Sphere, 8, 6), make(P::Capsule, 8, 6), make(P::Cylinder, 8, 6)}};
  switch (type) {
    case P::Sphere: return shapes[fine][0];
    case P::Capsule: return shapes[fine][1];
    case P::Cylinder: return shapes[fine][2];
    // Other types use the engine's own mesh, whatever the fine flag says.
    default: return engine::Mesh::Primitive(type);
  }
}

}  // namespace

const char* BoneName(RigKind kind, RigBone bone) {
  if (bone == RigBone::Count) return "";
  return kind == RigKind::Mixamo ? Info(bone).mixamo : Info(bone).plain;
}

Vector3 BoneRestPosition(RigBone bone) { return bone == RigBone::Count ? Vector3{} : Info(bone).rest; }
RigBone BoneParent(RigBone bone) { return bone == RigBone::Count ? RigBone::Hips : Info(bone).parent; }

std::vector<engine::Transform*> BuildRig(engine::GameObject* body, RigKind kind, float stature, float headLift) {
  std::vector<engine::Transform*> out(kRigBones, nullptr);
  engine::Transform* top = body->transform();
  if (kind == RigKind::Plain) {
    engine::GameObject* root = engine::GameObject::Create("root");
    root->transform()->SetParent(top, false);
    top = root->transform();
  }
  // Parents come before their children in the table.
  for (int i = 0; i < kRigBones; ++i) {
    auto b = static_cast<RigBone>(i);
    engine::GameObject* go = engine::GameObject::Create(BoneName(kind, b));
    // The hips name themselves as parent in the table, and their slot is still null at this point,
    // so they are hung on the top object instead.
    engine::Transform* parent = b == RigBone::Hips ? top : out[static_cast<size_t>(BoneParent(b))];
    go->transform()->SetParent(parent, false);
    // Stature scales the rest offset but not the head lift: at 0.95 the hips sit at 0.9025, and
    // the head at 0.076 plus headLift above the neck.
    go->transform()->SetLocalPosition(Info(b).rest * stature + Vector3{0, b == RigBone::Head ? headLift : 0, 0});
    out[static_cast<size_t>(i)] = go->transform();
  }
  return out;
}

Matrix4x4 Place(const Vector3& centre, const Vector3& size, const Vector3& euler) {
  return engine::TRS(centre, engine::Quaternion::Euler(euler), size);
}

void MeshBuilder::Add(engine::PrimitiveType type, const Matrix4x4& m, int subMesh, int bone) {
  // The longest side after placement, read from the lengths of the matrix columns. Height counts
  // double except for spheres, as the unit capsule and cylinder are 2 tall: a capsule scaled to
  // 0.08, 0.1, 0.08 measures 0.2 and gets the finer shape.
  const float size = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])) *
                                                                 (type == engine::PrimitiveType::Sphere ? 1.0f : 2.0f),
                                glm::length(glm::vec3(m[2]))});
  std::shared_ptr<engine::Mesh> unit = PartShape(type, size >= kFinePartSize);
  if (!unit) return;
  // Taken before any vertex is appended, because the unit's triangle indices start at 0 and are
  // shifted by this amount below.
  const int base = vertexCount();
  // The inverse transpose keeps normals perpendicular to the surface when a shape is stretched
  // unevenly; the matrix itself would tilt them.
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(m));
  const auto& v = unit->vertices();
  const auto& n = unit->normals();
  const auto& uv = unit->uv();
  for (size_t i = 0; i < v.size(); ++i) {
    vertices_.push_back(engine::MultiplyPoint(m, v[i]));
    Vector3 nn = i < n.size() ? Vector3(normalMatrix * glm::vec3(n[i])) : Vector3{0, 1, 0};
    normals_.push_back(nn.normalized());
    uv_.push_back(i < uv.size() ? uv[i] : engine::Vector2{0, 0});
    engine::BoneWeight w;
    // A shape without a bone still gets an entry, with index 0 and weight 0, so that weights_
    // stays as long as vertices_.
    w.boneIndex0 = std::max(bone, 0);
    w.weight0 = bone >= 0 ? 1.0f : 0.0f;
    weights_.push_back(w);
  }
  std::vector<int>& tris = subMeshes_[subMesh];
  for (int t : unit->triangles()) tris.push_back(base + t);
}

std::shared_ptr<engine::Mesh> MeshBuilder::Build(const std::vector<Matrix4x4>& bindposes) const {
  auto mesh = std::make_shared<engine::Mesh>(name_);
  mesh->SetVertices(vertices_);
  mesh->SetNormals(normals_);
  mesh->SetUV(uv_);
  // The map is sorted, so its last key is the highest sub-mesh number: shapes in 0 and 2 give a
  // count of 3, with 1 left empty.
  const int count = subMeshes_.empty() ? 1 : subMeshes_.rbegin()->first + 1;
  mesh->SetSubMeshCount(count);
  for (const auto& [sub, tris] : subMeshes_)
    if (sub >= 0) mesh->SetTriangles(tris, sub, false);
  if (!bindposes.empty()) {
    mesh->SetBoneWeights(weights_);
    mesh->SetBindposes(bindposes);
  }
  mesh->RecalculateBounds();
  return mesh;
}

void AddRegionShape(engine::Mesh& mesh, const std::string& name, const Vector3& centre, float radius,
                    const Vector3& offset) {
  std::vector<Vector3> deltas(static_cast<size_t>(mesh.vertexCount()));
  const auto& v = mesh.vertices();
  for (size_t i = 0; i < v.size(); ++i) {
    float d = Vector3::Distance(v[i], centre);
    // The shift fades linearly: with radius 0.2, a vertex 0.05 away moves by 0.75 of the offset.
    // The strict comparison also keeps a zero radius from ever reaching the division.
    if (d < radius) deltas[i] = offset * (1.0f - d / radius);
  }
  mesh.AddBlendShapeFrame(name, 100.0f, deltas);
}

}  // namespace content
