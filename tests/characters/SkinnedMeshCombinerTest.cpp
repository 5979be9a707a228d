// Merging a model's skinned meshes: the merged mesh draws the parts' vertices
// where they stood, weights point at the same bones in the merged list, the
// expression shapes are carried with zeros where a part lacks them, and the
// sources go.
#include <gtest/gtest.h>

#include "characters/SkinnedMeshCombiner.h"
#include "engine/Engine.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/Support.h"

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::SkinnedMeshRenderer;
using engine::Transform;
using engine::Vector3;
using game::SkinnedMeshCombiner;

class CombinerTest : public testing_support::EngineTest {
 protected:
  GameObject* model = nullptr;

  // A part: a skinned mesh of `verts` vertices on bones `bones`, every vertex
  // weighted to bone `onBone`, at local position `at` under the model.
  SkinnedMeshRenderer* Part(const std::string& name, const std::vector<Vector3>& verts, std::vector<Transform*> bones,
                            int onBone, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(model->transform(), false);
    go->transform()->SetLocalPosition(at);
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(verts);
    std::vector<int> tris;
    for (int i = 0; i + 2 < static_cast<int>(verts.size()); ++i) tris.insert(tris.end(), {0, i + 1, i + 2});
    mesh->SetTriangles(tris);
    mesh->SetBoneWeights(std::vector<engine::BoneWeight>(verts.size(), {onBone, 0, 0, 0, 1, 0, 0, 0}));
    mesh->SetBindposes(std::vector<engine::Matrix4x4>(bones.size(), engine::Matrix4x4(1.0f)));
    auto* r = go->AddComponent<SkinnedMeshRenderer>();
    r->SetSharedMesh(mesh);
    for (Transform* b : bones) r->bones.emplace_back(b);
    return r;
  }
  static Transform* Bone(const std::string& name, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    return go->transform();
  }
  // Expression shapes s0..s(n-1) on a mesh, shape i moving every vertex by (i, 0, 0).
  static void Shapes(SkinnedMeshRenderer* r, int n) {
    const size_t v = static_cast<size_t>(r->sharedMesh()->vertexCount());
    for (int i = 0; i < n; ++i)
      r->sharedMesh()->AddBlendShapeFrame("s" + std::to_string(i), 100,
                                          std::vector<Vector3>(v, Vector3{static_cast<float>(i), 0, 0}));
  }

  void SetUp() override {
    EngineTest::SetUp();
    model = GameObject::Create("Model");
    model->SetActive(false);
    model->transform()->SetPosition({3, 0, 0});
  }
  SkinnedMeshCombiner* Merge(const std::function<void(SkinnedMeshCombiner&)>& set = {}) {
    auto* c = model->AddComponent<SkinnedMeshCombiner>();
    if (set) set(*c);
    model->SetActive(true);
    Step(1);
    return c;
  }
};

TEST_F(CombinerTest, TheMergedMeshDrawsThePartsVerticesWeightsAndShapes) {
  Transform* a0 = Bone("A0");
  Transform* a1 = Bone("A1");
  const std::vector<Vector3> bodyVerts{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const std::vector<Vector3> hairVerts{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
  SkinnedMeshRenderer* body = Part("Body", bodyVerts, {a0, a1}, 1, {0.5f, 0, 0});
  std::vector<Transform*> hairBones{Bone("H0"), Bone("H1"), Bone("H2"), Bone("H3")};
  SkinnedMeshRenderer* hair = Part("Hair", hairVerts, hairBones, 3, {0, 1, 0});
  Shapes(body, 50);
  hair->sharedMesh()->AddBlendShapeFrame("s7", 100, std::vector<Vector3>(4, Vector3{0, 7, 0}));
  engine::Handle<GameObject> bodyObj(body->gameObject()), hairObj(hair->gameObject());

  Merge();
  auto* merged = model->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(merged, nullptr);
  const Mesh& m = *merged->sharedMesh();
  // The parts' vertices, each where its renderer stood (the model moved to the origin).
  std::vector<Vector3> want;
  for (const Vector3& v : bodyVerts) want.push_back(v + Vector3{0.5f, 0, 0});
  for (const Vector3& v : hairVerts) want.push_back(v + Vector3{0, 1, 0});
  ASSERT_EQ(m.vertexCount(), 7);
  for (size_t i = 0; i < want.size(); ++i) EXPECT_LT(Vector3::Distance(m.vertices()[i], want[i]), 1e-5f) << i;
  EXPECT_EQ(m.subMeshCount(), 1);
  EXPECT_EQ(m.triangles().size(), 3u * (1 + 2));
  // Weights on the merged bone list: the hair's bone 3 follows the body's two bones.
  ASSERT_EQ(merged->bones.size(), 6u);
  EXPECT_EQ(m.boneWeights()[0].boneIndex0, 1);
  EXPECT_EQ(m.boneWeights()[3].boneIndex0, 5);
  EXPECT_EQ(merged->bones[5].get(), hairBones[3]);
  EXPECT_EQ(m.bindposes().size(), 6u);
  // Fifty shapes by the face's names; the hair adds its own deltas to its namesake, zeros elsewhere.
  ASSERT_EQ(m.blendShapeCount(), 50);
  EXPECT_EQ(m.GetBlendShapeName(0), "Facial_Blends.Blink_Left");
  EXPECT_EQ(m.GetBlendShapeName(49), "Facial_Blends.UpperLipUp_Right");
  std::vector<Vector3> dv, dn, dt;
  ASSERT_TRUE(m.GetBlendShapeFrameVertices(7, 0, dv, dn, dt));
  EXPECT_EQ(dv[0], (Vector3{7, 0, 0}));
  EXPECT_EQ(dv[4], (Vector3{0, 7, 0}));
  ASSERT_TRUE(m.GetBlendShapeFrameVertices(8, 0, dv, dn, dt));
  EXPECT_EQ(dv[2], (Vector3{8, 0, 0}));
  EXPECT_EQ(dv[5], (Vector3{0, 0, 0}));
  EXPECT_FALSE(bodyObj) << "the sources are destroyed";
  EXPECT_FALSE(hairObj);
  EXPECT_EQ(model->transform()->position(), (Vector3{0, 0, 0}));
}

TEST_F(CombinerTest, ByNameUnderTheRootBoneWithoutShapesAndOnlyActiveParts) {
  Transform* hips = Bone("Hips");
  hips->SetParent(model->transform(), false);
  Transform* spine = Bone("Spine", hips);
  Bone("Head", spine);
  // The parts' own skeleton copies, matched by name.
  Transform* otherHead = Bone("Head");
  Transform* otherSpine = Bone("Spine");
  SkinnedMeshRenderer* body = Part("Body", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {otherSpine, otherHead}, 1, {});
  Shapes(body, 50);
  SkinnedMeshRenderer* off = Part("Off", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {otherSpine}, 0, {});
  off->gameObject()->SetActive(false);
  engine::Handle<GameObject> offObj(off->gameObject());
  Merge([&](SkinnedMeshCombiner& c) {
    c.smRenderers = {body, off};
    c.rootBoneCombine = hips;
    c.ignoreBlendshapes = true;
  });
  const Mesh& m = *model->GetComponent<SkinnedMeshRenderer>()->sharedMesh();
  EXPECT_EQ(m.vertexCount(), 3) << "the inactive part is not merged";
  EXPECT_FALSE(offObj) << "a listed inactive part is destroyed";
  EXPECT_EQ(m.blendShapeCount(), 0);
  const auto& bones = model->GetComponent<SkinnedMeshRenderer>()->bones;
  ASSERT_EQ(bones.size(), 3u);  // Hips, Spine, Head: depth first from the root
  EXPECT_EQ(bones[2]->gameObject()->name, "Head");
  EXPECT_EQ(m.boneWeights()[0].boneIndex0, 2) << "the part's Head is the root's Head";
}

TEST_F(CombinerTest, RestoreBindPosePutsBonesBackFromTheirBindPoses) {
  Transform* hips = Bone("Hips");
  hips->SetParent(model->transform(), false);
  Transform* spine = Bone("Spine", hips);
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetParent(model->transform(), false);
  auto* r = holder->AddComponent<SkinnedMeshRenderer>();
  auto mesh = std::make_shared<Mesh>("m");
  mesh->SetVertices({{0, 0, 0}});
  // Hips at (0, 1, 0), Spine 0.5 above it turned 90 degrees about y.
  const engine::Matrix4x4 hipsWorld = glm::translate(engine::Matrix4x4(1.0f), glm::vec3(0, 1, 0));
  const engine::Matrix4x4 spineWorld = hipsWorld * glm::translate(engine::Matrix4x4(1.0f), glm::vec3(0, 0.5f, 0)) *
                                       glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  mesh->SetBindposes({glm::inverse(hipsWorld), glm::inverse(spineWorld)});
  r->SetSharedMesh(mesh);
  r->bones = {hips, spine};
  spine->SetLocalPosition({3, 3, 3});
  auto* c = holder->AddComponent<SkinnedMeshCombiner>();
  c->RestoreBindPose();
  EXPECT_LT(Vector3::Distance(hips->localPosition(), {0, 1, 0}), 1e-5f);
  EXPECT_LT(Vector3::Distance(spine->localPosition(), {0, 0.5f, 0}), 1e-5f);
  EXPECT_NEAR(spine->localEulerAngles().y, 90, 1e-3);
}

}  // namespace
