/*
 * Checks mesh data and the components that use it: built-in primitives, sub-meshes, blend shapes,
 * skinned weights, combining, and the filter and renderer on a primitive object. Small
 * hand-written meshes of three or four vertices keep the expected index lists easy to work out.
 * Bad input is expected to be logged and to leave the mesh unchanged, so several tests count log
 * lines; a new call placed inside such a stretch can change the count.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Render.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class RenderMeshTest : public EngineTest {};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Adds the shape parameter to the usual engine set-up, so the test below runs once for each type
// listed in the instantiation.
class RenderPrimitiveTest : public RenderMeshTest, public ::testing::WithParamInterface<PrimitiveType> {};

TEST_P(RenderPrimitiveTest, FitsItsUnitBoundsAndFacesOutward) {
  auto mesh = Mesh::Primitive(GetParam());
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->name, PrimitiveName(GetParam()));
  Bounds want = PrimitiveBounds(GetParam());
  ExpectNear(mesh->bounds().center, want.center);
  ExpectNear(mesh->bounds().size(), want.size());
  // These are asserts because the loop uses vertex indices on the normals and reads three indices
  // at a time; a mismatch would run past the end.
  ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
  ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
  auto tris = mesh->triangles();
  ASSERT_FALSE(tris.empty());
  ASSERT_EQ(tris.size() % 3, 0u);
  const auto& v = mesh->vertices();
  const auto& n = mesh->normals();
  for (size_t t = 0; t < tris.size(); t += 3) {
    int a = tris[t], b = tris[t + 1], c = tris[t + 2];
    // The winding order gives the face direction. It is left unnormalised since only the sign
    // matters, and a triangle with no area gives zero and fails too.
    Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    ASSERT_GT(Vector3::Dot(face, n[a] + n[b] + n[c]), 0.0f) << "triangle " << t / 3;
    // Closed shapes: the front face looks away from the centre.
    if (GetParam() != PrimitiveType::Plane && GetParam() != PrimitiveType::Quad) {
      // The corner sum is three times the triangle's centre, so it points outward for a convex
      // shape around the origin. A flat shape through the origin would give zero, hence the
      // exception.
      ASSERT_GT(Vector3::Dot(face, v[a] + v[b] + v[c]), 0.0f) << "triangle " << t / 3;
    }
  }
}

// A new primitive type is tested only once it is added to this list.
INSTANTIATE_TEST_SUITE_P(RenderPrimitives, RenderPrimitiveTest,
                         ::testing::Values(PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                           PrimitiveType::Cylinder, PrimitiveType::Plane, PrimitiveType::Quad));

TEST_F(RenderMeshTest, QuadFacesBackAndRecalculatedNormalsAgree) {
  auto quad = Mesh::CreatePrimitiveMesh(PrimitiveType::Quad);
  // Seen from a camera looking along +z, the quad shows its front.
  auto t = quad->triangles();
  const auto& v = quad->vertices();
  ExpectNear(Vector3::Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]).normalized(), Vector3::back());
  auto box = Mesh::CreatePrimitiveMesh(PrimitiveType::Box);
  // A copy, because RecalculateNormals overwrites the mesh's own list.
  std::vector<Vector3> stored = box->normals();
  box->RecalculateNormals();
  for (size_t i = 0; i < stored.size(); ++i) ExpectNear(box->normals()[i], stored[i]);
}

TEST_F(RenderMeshTest, SubMeshesAndTriangleChecks) {
  Mesh m("m");
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  m.SetSubMeshCount(2);
  m.SetTriangles({0, 1, 2}, 0);
  m.SetTriangles({2, 1, 3}, 1);
  // Without an index, triangles() joins the sub-meshes in order.
  EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2, 2, 1, 3}));
  EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{2, 1, 3}));

  LogCapture log;
  // Each call breaks one rule: index 9 with only four vertices, two indices that make no whole
  // triangle, and sub-mesh 5 of two. Each logs one line.
  m.SetTriangles({0, 1, 9}, 0);
  m.SetTriangles({0, 1}, 1);
  m.SetTriangles({0, 1, 2}, 5);
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(m.GetTriangles(0), (std::vector<int>{0, 1, 2})) << "bad lists leave the mesh as it was";
  EXPECT_TRUE(m.GetTriangles(7).empty());

  m.SetNormals({{0, 0, 1}});  // wrong length
  EXPECT_TRUE(m.normals().empty());
  // Setting triangles without a sub-mesh index drops the mesh back to a single sub-mesh.
  m.SetTriangles({0, 2, 1});
  EXPECT_EQ(m.subMeshCount(), 1);
}

TEST_F(RenderMeshTest, BlendShapesByNameWithFrames) {
  Mesh m("face");
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  std::vector<Vector3> up(3, Vector3(0, 0.1f, 0)), more(3, Vector3(0, 0.2f, 0));
  m.AddBlendShapeFrame("EyeClose", 50, up);
  // The same name adds a frame to the existing shape instead of a new shape, so MouthOpen gets
  // index 1.
  m.AddBlendShapeFrame("EyeClose", 100, more);
  m.AddBlendShapeFrame("MouthOpen", 100, up, up);
  EXPECT_EQ(m.blendShapeCount(), 2);
  EXPECT_EQ(m.GetBlendShapeIndex("MouthOpen"), 1);
  EXPECT_EQ(m.GetBlendShapeIndex("Nope"), -1);
  EXPECT_EQ(m.GetBlendShapeName(0), "EyeClose");
  EXPECT_EQ(m.GetBlendShapeFrameCount(0), 2);
  EXPECT_FLOAT_EQ(m.GetBlendShapeFrameWeight(0, 1), 100.0f);
  std::vector<Vector3> dv, dn, dt;
  ASSERT_TRUE(m.GetBlendShapeFrameVertices(0, 1, dv, dn, dt));
  EXPECT_EQ(dv, more);
  EXPECT_EQ(dn, std::vector<Vector3>(3)) << "missing normal deltas read as zero";

  LogCapture log;
  m.AddBlendShapeFrame("EyeClose", 80, up);          // weights must rise
  m.AddBlendShapeFrame("Short", 100, {{0, 0, 0}});  // one delta for three vertices
  EXPECT_EQ(m.blendShapeCount(), 2);
  EXPECT_EQ(m.GetBlendShapeFrameCount(0), 2);
  EXPECT_EQ(m.GetBlendShapeName(9), "");
  EXPECT_FALSE(m.GetBlendShapeFrameVertices(1, 3, dv, dn, dt));
  // Two rejected frames, the name of shape 9 and the missing frame 3 each log a line.
  EXPECT_EQ(log.lines().size(), 4u);
}

TEST_F(RenderMeshTest, SkinnedRendererWeightsFollowTheMeshShapes) {
  auto mesh = std::make_shared<Mesh>("skirt");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // The deltas play no part here; the test needs only two named shapes, giving the valid indices 0
  // and 1.
  mesh->AddBlendShapeFrame("SkirtLup", 100, std::vector<Vector3>(3));
  mesh->AddBlendShapeFrame("SkirtRup", 100, std::vector<Vector3>(3));
  auto* skin = GameObject::Create("Skirt")->AddComponent<SkinnedMeshRenderer>();
  skin->SetSharedMesh(mesh);
  int r = skin->sharedMesh()->GetBlendShapeIndex("SkirtRup");
  EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(r), 0.0f);
  skin->SetBlendShapeWeight(r, 75);
  EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(r), 75.0f);
  EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(0), 0.0f);

  LogCapture log;
  skin->SetBlendShapeWeight(-1, 100);
  skin->SetBlendShapeWeight(2, 100);
  EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(2), 0.0f);
  // Two writes and the read of index 2 just above each log once.
  EXPECT_EQ(log.Count("out of range"), 3);
}

TEST_F(RenderMeshTest, CombinePlacesEachMeshByItsMatrix) {
  auto a = std::make_shared<Mesh>("a");
  a->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  a->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  a->SetTriangles({0, 2, 1});
  // All of a follows bone 1 and all of b bone 3, so a merged weight shows which mesh it came from.
  a->SetBoneWeights(std::vector<BoneWeight>(3, BoneWeight{1, 0, 0, 0, 1, 0, 0, 0}));
  auto b = std::make_shared<Mesh>("b");
  b->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  b->SetSubMeshCount(2);
  b->SetTriangles({0, 2, 1}, 0);
  b->SetTriangles({1, 2, 3}, 1);
  b->SetBoneWeights(std::vector<BoneWeight>(4, BoneWeight{3, 0, 0, 0, 1, 0, 0, 0}));

  Mesh merged("merged");
  Matrix4x4 shift = TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // Sub-mesh -1 takes all of b's sub-meshes. With merging on by default, everything ends up in one
  // sub-mesh of 3 + 4 vertices.
  merged.CombineMeshes({{a, 0, Matrix4x4(1.0f)}, {b, -1, shift}});
  EXPECT_EQ(merged.vertexCount(), 7);
  EXPECT_EQ(merged.subMeshCount(), 1);
  // b's indices move up by a's three vertices: 0, 2, 1 becomes 3, 5, 4 and 1, 2, 3 becomes 4, 5,
  // 6.
  EXPECT_EQ(merged.triangles(), (std::vector<int>{0, 2, 1, 3, 5, 4, 4, 5, 6}));
  // The matrix scales, then turns, then moves: (1,0,0) becomes (2,0,0), then (0,0,-2), then
  // (10,0,-2).
  ExpectNear(merged.vertices()[4], {10, 0, -2});  // b's (1,0,0) turned and doubled
  ExpectNear(merged.normals()[0], {0, 0, -1});
  // Zeros fill the gap so that the normals still match the vertices one for one.
  EXPECT_EQ(merged.normals()[3], Vector3(0, 0, 0)) << "b had no normals";
  ASSERT_EQ(merged.boneWeights().size(), 7u);
  EXPECT_EQ(merged.boneWeights()[5].boneIndex0, 3) << "indices are kept for the caller to remap";
  ExpectNear(merged.bounds().max(), {10, 2, 0});

  Mesh split("split");
  // With merging off, each entry becomes its own sub-mesh. Only b's second one is taken, yet its
  // indices still shift by just 3, so b's unused first vertex keeps its place.
  split.CombineMeshes({{a, 0, Matrix4x4(1.0f)}, {b, 1, Matrix4x4(1.0f)}}, false);
  EXPECT_EQ(split.subMeshCount(), 2);
  EXPECT_EQ(split.GetTriangles(1), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(split.blendShapeCount(), 0);
}

TEST_F(RenderMeshTest, CreatePrimitiveMakesARenderableObject) {
  GameObject* go = CreatePrimitive(PrimitiveType::Capsule);
  EXPECT_EQ(go->name, "Capsule");
  auto* filter = go->GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->sharedMesh(), Mesh::Primitive(PrimitiveType::Capsule));
  auto* r = go->GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->primitive(), PrimitiveType::Capsule);
  EXPECT_EQ(r->sharedMaterial(), Material::Default());
  go->transform()->SetPosition({1, 2, 3});
  go->transform()->SetLocalScale({2, 1, 2});
  ExpectNear(r->bounds().center, {1, 2, 3});
  // The unscaled capsule is 1 by 2 by 1, so a scale of (2, 1, 2) gives 2 on each axis.
  ExpectNear(r->bounds().size(), {2, 2, 2});

  // A filter's own mesh is a copy; a clone starts sharing again.
  auto own = filter->mesh();
  EXPECT_NE(own, Mesh::Primitive(PrimitiveType::Capsule));
  EXPECT_EQ(own->name, "Capsule Instance");
  EXPECT_EQ(filter->mesh(), own);
  auto* cloneFilter = Instantiate(go)->GetComponent<MeshFilter>();
  EXPECT_EQ(cloneFilter->sharedMesh(), own);
  EXPECT_NE(cloneFilter->mesh(), own);
}

}  // namespace
