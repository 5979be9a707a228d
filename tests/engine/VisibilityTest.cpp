/*
 * Checks when a renderer counts as visible to the main camera and when its object hears
 * OnBecameVisible and OnBecameInvisible. Tests build a camera and labelled boxes, call Step() to
 * run an evaluation, then compare isVisible() with the callback counts kept per label. Callbacks
 * mark changes only, so the counts also show that nothing was reported twice. Later tests let
 * several quiet frames pass before one change, so that results kept from earlier frames would be
 * caught if they went stale. Forced visibility, level of detail and skinned bounds go through the
 * same steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "engine/Engine.h"
#include "engine/render/Render.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Counts visibility callbacks per name; survives the object.
std::map<std::string, int> g_seen, g_unseen;

// Writes to maps outside the object, so a callback sent while the object is being destroyed can
// still be counted afterwards.
class Watcher : public Behaviour {
 public:
  std::string label = "w";
  void OnBecameVisible() override { ++g_seen[label]; }
  void OnBecameInvisible() override { ++g_unseen[label]; }
};

class VisibilityTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The maps are shared by every test in the process, so counts from an earlier one would leak
    // in without this.
    g_seen.clear();
    g_unseen.clear();
    // The 16:9 shape sets the horizontal view: with 60 degrees vertically, half the width is tan
    // 30 * 16 / 9 = 1.03 per metre of depth, or about 45.7 degrees to each side.
    Screen::SetResolution(1280, 720, false);
  }

  // Only a camera tagged MainCamera drives visibility, so passing another tag gives a camera that
  // is ignored. The far clip is set to 100 because the expected distances below are worked out
  // from it.
  Camera* MakeCamera(const Vector3& pos = {}, const std::string& tag = "MainCamera") {
    GameObject* go = GameObject::Create("Camera");
    go->SetTag(tag);
    go->transform()->SetPosition(pos);
    auto* cam = go->AddComponent<Camera>();
    cam->farClipPlane = 100.0f;
    return cam;
  }

  // A 1 m box with an enabled and a disabled watcher.
  MeshRenderer* MakeBox(const std::string& label, const Vector3& pos, int layer = 0) {
    GameObject* go = CreatePrimitive(PrimitiveType::Box);
    go->name = label;
    go->SetLayer(layer);
    go->transform()->SetPosition(pos);
    go->AddComponent<Watcher>()->label = label;
    auto* off = go->AddComponent<Watcher>();
    // A label of its own keeps the disabled watcher's calls apart from those of the enabled one on
    // the same object.
    off->label = label + ".off";
    off->SetEnabled(false);
    return go->GetComponent<MeshRenderer>();
  }
};

TEST_F(VisibilityTest, FollowsTheCameraAsItTurnsAndMoves) {
  Camera* cam = MakeCamera();
  MeshRenderer* box = MakeBox("box", {0, 0, 10});
  Step();
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(g_seen["box"], 1);
  EXPECT_EQ(g_seen["box.off"], 1) << "disabled components hear it too";

  // Turning by 180 degrees puts the box directly behind, so both watchers must hear the change.
  cam->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
  Step();
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(g_unseen["box"], 1);
  EXPECT_EQ(g_unseen["box.off"], 1);

  // Turned 40 degrees: the box is still inside the 91 degree wide view.
  cam->transform()->SetRotation(Quaternion::Euler(0, 40, 0));
  Step();
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(g_seen["box"], 2);

  // Beyond the far clip (100): the nearest face is at 100.5.
  cam->transform()->SetRotation(Quaternion::identity());
  cam->transform()->SetPosition({0, 0, -91});
  Step();
  EXPECT_FALSE(box->isVisible());
  // From -89 the box spans 98.5 to 99.5 along the view, so it is back inside the far clip.
  cam->transform()->SetPosition({0, 0, -89});
  Step();
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(g_seen["box"], 3);
  EXPECT_EQ(g_unseen["box"], 2);

  // No change, no callback.
  Step(3);
  EXPECT_EQ(g_seen["box"], 3);
  EXPECT_EQ(g_unseen["box"], 2);
}

TEST_F(VisibilityTest, ObjectMovingIntoViewBecomesVisible) {
  MakeCamera();
  MeshRenderer* box = MakeBox("box", {0, 0, -5});
  Step();
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(g_unseen["box"], 0) << "starts invisible, so nothing to report";
  box->transform()->SetPosition({0, 0, 5});
  Step();
  EXPECT_TRUE(box->isVisible());
}

// One row for the layer distance test. The distance is measured to the box's nearest face, half a
// metre before boxZ.
struct CullCase {
  int layer;
  float cullDistance;  // for that layer
  float boxZ;
  bool visible;
};

class VisibilityLayerCullTest : public VisibilityTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(VisibilityLayerCullTest, HonoursTheLayerDistance) {
  const CullCase& c = GetParam();
  Camera* cam = MakeCamera();
  // The distance is set for layer 18 whatever layer the box is on, so the row with layer 0 shows
  // that other layers are unaffected.
  cam->layerCullDistances[18] = c.cullDistance;
  MeshRenderer* box = MakeBox("box", {0, 0, c.boxZ}, c.layer);
  Step();
  EXPECT_EQ(box->isVisible(), c.visible);
}

// The last row sets 300 for the layer, but the nearest face at 100.5 is past the camera's far clip
// of 100, so the smaller of the two limits decides.
INSTANTIATE_TEST_SUITE_P(VisibilityCull, VisibilityLayerCullTest,
                         ::testing::Values(CullCase{18, 25.0f, 25.4f, true},    // nearest face at 24.9
                                           CullCase{18, 25.0f, 25.6f, false},   // nearest face at 25.1
                                           CullCase{0, 25.0f, 60.0f, true},     // other layers keep the far clip
                                           CullCase{18, 0.0f, 60.0f, true},     // 0 means the far clip
                                           CullCase{18, 300.0f, 101.0f, false}  // the far clip still wins
                                           ));

TEST_F(VisibilityTest, CullingMaskHidesLayersTheCameraSkips) {
  Camera* cam = MakeCamera();
  // Clears bit 5 and leaves the other layers on. Both boxes stand inside the view, so only the
  // mask can tell them apart.
  cam->cullingMask = ~(1 << 5);
  MeshRenderer* hidden = MakeBox("hidden", {0, 0, 10}, 5);
  MeshRenderer* shown = MakeBox("shown", {1, 0, 10}, 6);
  Step();
  EXPECT_FALSE(hidden->isVisible());
  EXPECT_TRUE(shown->isVisible());
}

TEST_F(VisibilityTest, NothingIsVisibleWithoutAMainCamera) {
  Camera* cam = MakeCamera({}, "Untagged");
  MeshRenderer* box = MakeBox("box", {0, 0, 10});
  Step();
  EXPECT_FALSE(box->isVisible());
  // The tag is changed on a live camera, so the main camera has to be looked up again on later
  // frames rather than fixed when it is created.
  cam->gameObject()->SetTag("MainCamera");
  Step();
  EXPECT_TRUE(box->isVisible());
  cam->SetEnabled(false);
  Step();
  EXPECT_FALSE(box->isVisible());
  // One report, from disabling the camera. The first step gave none because the box had never been
  // visible.
  EXPECT_EQ(g_unseen["box"], 1);
}

TEST_F(VisibilityTest, DeactivatingAVisibleObjectDeliversInvisibleAtOnce) {
  MakeCamera();
  GameObject* parent = GameObject::Create("parent");
  MeshRenderer* box = MakeBox("box", {0, 0, 10});
  box->transform()->SetParent(parent->transform());
  Step();
  ASSERT_TRUE(box->isVisible());

  // The parent is switched off, not the box itself, and the checks come before any step.
  // Deactivation therefore has to reach child renderers and send the callback inside SetActive.
  parent->SetActive(false);
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(g_unseen["box"], 1);
  EXPECT_EQ(g_unseen["box.off"], 1);
  Step();
  EXPECT_EQ(g_unseen["box"], 1) << "delivered once";

  // Coming back is judged by the next evaluation, which counts as a fresh appearance and raises
  // the seen count to 2.
  parent->SetActive(true);
  Step();
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(g_seen["box"], 2);
}

TEST_F(VisibilityTest, DestroyingOrDisablingAVisibleRendererDeliversInvisible) {
  MakeCamera();
  MeshRenderer* a = MakeBox("a", {0, 0, 10});
  MeshRenderer* b = MakeBox("b", {1, 0, 10});
  Step();
  ASSERT_TRUE(a->isVisible() && b->isVisible());

  // Destroy is checked only after the step, whereas disabling b must deliver its callback straight
  // away.
  Destroy(a->gameObject());
  b->SetEnabled(false);
  EXPECT_EQ(g_unseen["b"], 1);
  EXPECT_FALSE(b->isVisible());
  Step();
  EXPECT_EQ(g_unseen["a"], 1);
  EXPECT_EQ(g_unseen["a.off"], 1);
  // The destroyed renderer and the disabled one have both left the list, so enabling b has to put
  // it back before it can be judged again.
  EXPECT_EQ(Visibility::Get().renderers().size(), 0u);

  b->SetEnabled(true);
  Step();
  EXPECT_TRUE(b->isVisible());
}

TEST_F(VisibilityTest, ForcedVisibilityOverridesTheCamera) {
  MeshRenderer* box = MakeBox("box", {0, 0, 10});
  MeshRenderer* other = MakeBox("other", {0, 0, -10});
  // The override has three states: true shows, false hides, and nullopt hands the decision back to
  // the camera or the global switch.
  Visibility::ForceVisible(box->gameObject(), true);
  Step();
  EXPECT_TRUE(box->isVisible()) << "forced even with no camera";
  EXPECT_FALSE(other->isVisible());

  MakeCamera();
  // A camera now sees the box, so hiding it proves that the override also works against a positive
  // result.
  Visibility::ForceVisible(box->gameObject(), false);
  Step();
  EXPECT_FALSE(box->isVisible());

  Visibility::ForceVisible(box->gameObject(), std::nullopt);
  Step();
  EXPECT_TRUE(box->isVisible());

  Visibility::ForceAll(true);
  Visibility::ForceVisible(box->gameObject(), false);
  Step();
  EXPECT_TRUE(other->isVisible()) << "behind the camera, forced by the global switch";
  EXPECT_FALSE(box->isVisible()) << "the per-object override comes first";

  // Both settings have to be cleared before the camera decides again. The box ahead is then seen
  // and the one behind is not.
  Visibility::ForceAll(std::nullopt);
  Visibility::ForceVisible(box->gameObject(), std::nullopt);
  Step();
  EXPECT_TRUE(box->isVisible());
  EXPECT_FALSE(other->isVisible());

  // A forced renderer still needs to be enabled on an active object.
  Visibility::ForceAll(true);
  // Forcing answers only the question of view. An inactive object stays hidden even under
  // ForceAll(true).
  other->gameObject()->SetActive(false);
  Step();
  EXPECT_FALSE(other->isVisible());
}

TEST_F(VisibilityTest, ResetClearsTheForcing) {
  Visibility::ForceAll(true);
  Engine::Get().Reset();
  // The box is made after the reset and there is no camera, so only a forcing that survived the
  // reset could make it visible.
  MeshRenderer* box = MakeBox("box", {0, 0, 10});
  Step();
  EXPECT_FALSE(box->isVisible());
}

// Changes the scene from inside a visibility callback, either by switching off another object or
// by destroying its own at once.
class Hider : public Behaviour {
 public:
  GameObject* target = nullptr;
  bool destroySelf = false;
  void OnBecameVisible() override {
    if (target) target->SetActive(false);
    if (destroySelf) DestroyImmediate(gameObject());
  }
};

TEST_F(VisibilityTest, CallbacksMayDeactivateOrDestroyRenderers) {
  MakeCamera();
  MeshRenderer* first = MakeBox("first", {0, 0, 10});
  MeshRenderer* second = MakeBox("second", {1, 0, 10});
  MeshRenderer* third = MakeBox("third", {2, 0, 10});
  // The three boxes become visible in the same evaluation, so second is switched off and third
  // destroyed while results are still being delivered.
  first->gameObject()->AddComponent<Hider>()->target = second->gameObject();
  third->gameObject()->AddComponent<Hider>()->destroySelf = true;
  Step();
  EXPECT_FALSE(second->isVisible());
  // The pointer to third dangles after the step, so it is checked through the global count and a
  // search by name instead.
  EXPECT_EQ(g_seen["third"], 1);
  EXPECT_EQ(GameObject::Find("third"), nullptr);
  // Another evaluation shows that the renderer list still works after objects were removed during
  // the callbacks.
  Step();
  EXPECT_TRUE(first->isVisible());
}

TEST_F(VisibilityTest, LevelOfDetailShowsOneLevelAtATime) {
  Camera* cam = MakeCamera();
  // Keeps the far clip well beyond the 40 m reached below, so any hiding comes from the LOD group.
  cam->farClipPlane = 1000.0f;
  GameObject* root = GameObject::Create("tree");
  root->transform()->SetPosition({0, 0, 10});
  MeshRenderer* near = MakeBox("near", {0, 0, 10});
  MeshRenderer* far = MakeBox("far", {0, 0, 10});
  near->transform()->SetParent(root->transform());
  far->transform()->SetParent(root->transform());
  auto* lod = root->AddComponent<LODGroup>();
  lod->size = 2.0f;
  // Each number is the smallest share of the view height at which its level is used. At 0.17 the
  // group is below 0.2 but above 0.05, so the second level shows.
  lod->SetLODs({LOD(0.2f, {near}), LOD(0.05f, {far})});

  // 2 m at 10 m fills 2 / (2 * 10 * tan 30) = 0.17 of the view.
  Step();
  EXPECT_EQ(lod->currentLOD(), 1);
  EXPECT_FALSE(near->isVisible());
  EXPECT_TRUE(far->isVisible());

  cam->transform()->SetPosition({0, 0, 5});  // 0.35
  Step();
  EXPECT_EQ(lod->currentLOD(), 0);
  EXPECT_TRUE(near->isVisible());
  EXPECT_FALSE(far->isVisible());

  // The distance is now 40, so 2 / (2 * 40 * tan 30) = 0.043 is under the last limit of 0.05. The
  // level becomes -1 and both renderers are hidden.
  cam->transform()->SetPosition({0, 0, -30});  // 0.043: past the last level
  Step();
  EXPECT_EQ(lod->currentLOD(), -1);
  EXPECT_FALSE(near->isVisible());
  EXPECT_FALSE(far->isVisible());

  // The camera has not moved, so near is visible only because the forced level takes the place of
  // the one computed from size.
  lod->ForceLOD(0);
  Step();
  EXPECT_TRUE(near->isVisible());

  // The force is taken off before the group is disabled, so it cannot be the reason that near is
  // seen. At this distance an enabled group would hide both boxes.
  lod->ForceLOD(-1);
  lod->SetEnabled(false);  // a disabled group culls nothing
  Step();
  EXPECT_TRUE(near->isVisible());
  EXPECT_TRUE(far->isVisible());
}

TEST_F(VisibilityTest, SkinnedBoundsFollowTheRootBone) {
  MakeCamera();
  GameObject* body = GameObject::Create("body");
  GameObject* hips = GameObject::Create("hips");
  hips->transform()->SetParent(body->transform());
  // The body stays at the origin and only the bone moves, so a result taken from the body's own
  // transform would give the wrong centre.
  hips->transform()->SetLocalPosition({0, 0, 10});
  auto* skin = body->AddComponent<SkinnedMeshRenderer>();
  skin->rootBone = hips->transform();
  skin->SetLocalBounds(Bounds({0, 0, 0}, {1, 2, 1}));
  Step();
  EXPECT_TRUE(skin->isVisible());
  EXPECT_EQ(skin->bounds().center, Vector3(0, 0, 10));

  hips->transform()->SetLocalPosition({0, 0, -10});  // the bone walks behind the camera
  Step();
  EXPECT_FALSE(skin->isVisible());
}

TEST_F(VisibilityTest, CachedBoundsFollowMeshAndPrimitiveChanges) {
  MakeCamera();
  MeshRenderer* box = MakeBox("box", {0, 0, 10});
  // Bounds are read here without any step, so each setter has to make the next read compute them
  // afresh.
  EXPECT_EQ(box->bounds().size(), Vector3(1, 1, 1));
  box->SetPrimitive(PrimitiveType::Box, {4, 1, 1});
  EXPECT_EQ(box->bounds().size(), Vector3(4, 1, 1));
  // Scale multiplies the primitive's size on each axis: (4, 1, 1) by (1, 3, 1) gives (4, 3, 1).
  box->transform()->SetLocalScale({1, 3, 1});
  EXPECT_EQ(box->bounds().size(), Vector3(4, 3, 1));

  // With no primitive the bounds come from the mesh filter, which the next lines edit.
  box->SetPrimitive(PrimitiveType::None);
  auto mesh = box->GetComponent<MeshFilter>()->mesh();  // own copy of the cube
  mesh->Clear();
  // The triangle spans 2 by 2 by 0. The object's scale of 3 on y still applies, which makes it (2,
  // 6, 0).
  mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
  EXPECT_EQ(box->bounds().size(), Vector3(2, 6, 0));
  // A box has 24 vertices, 4 for each of its 6 faces. Another count would mean that mesh() had
  // handed out the shared mesh.
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Box)->vertexCount(), 24) << "the shared cube is untouched";
}

// Each input of a renderer's bounds and layer, changed after quiet frames in
// which nothing moved: the change is seen at the next evaluation.
TEST_F(VisibilityTest, QuietFramesThenAnyChangeOfBoundsOrLayerIsSeen) {
  Camera* cam = MakeCamera();
  // Layer 5 is masked from the start, so the layer case can hide its box by moving it there.
  cam->cullingMask = ~(1 << 5);
  struct Case {
    const char* name;
    // Makes the renderer, in view (or not, when `seenAfter` is true), and returns the change.
    std::function<std::pair<Renderer*, std::function<void()>>()> make;
    // Visibility after the change. The loop expects the opposite beforehand, so each case has to
    // flip the result and cannot pass by standing still.
    bool seenAfter;
  };
  // Body at the origin with the root bone below it, so `bone` is also the bone's world position
  // until a case moves the body.
  auto skinned = [](const Vector3& bone) {
    GameObject* body = GameObject::Create("body");
    GameObject* hips = GameObject::Create("hips");
    hips->transform()->SetParent(body->transform());
    hips->transform()->SetLocalPosition(bone);
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->rootBone = hips->transform();
    skin->SetLocalBounds(Bounds({0, 0, 0}, {1, 1, 1}));
    return skin;
  };
  // Each `make` borrows the test's locals by reference, which is fine while the test runs. The
  // change it returns captures pointers by value, because it runs after the locals of `make` are
  // gone.
  const std::vector<Case> cases = {
      {"own move",
       [&] {
         MeshRenderer* r = MakeBox("a", {0, 0, 10});
         return std::pair<Renderer*, std::function<void()>>{
             r, [r] { r->transform()->SetPosition({0, 0, -10}); }};
       },
       false},
      {"grandparent turns",
       [&] {
         // The box hangs two levels below top. Turning top by 180 degrees carries it from z = 10
         // to z = -10, though neither its own transform nor its direct parent's was set.
         MeshRenderer* r = MakeBox("a", {0, 0, 10});
         GameObject* top = GameObject::Create("top");
         GameObject* mid = GameObject::Create("mid");
         mid->transform()->SetParent(top->transform());
         r->transform()->SetParent(mid->transform());
         return std::pair<Renderer*, std::function<void()>>{
             r, [top] { top->transform()->SetRotation(Quaternion::Euler(0, 180, 0)); }};
       },
       false},
      {"scale reaches into view",
       [&] {
         // The box starts at -2.5 to -1.5, fully behind the camera. Ten times as long, it spans -7
         // to 3 and reaches into view while its centre stays put.
         MeshRenderer* r = MakeBox("a", {0, 0, -2});
         return std::pair<Renderer*, std::function<void()>>{
             r, [r] { r->transform()->SetLocalScale({1, 1, 10}); }};
       },
       true},
      {"layer the camera skips",
       [&] {
         MeshRenderer* r = MakeBox("a", {0, 0, 10});
         return std::pair<Renderer*, std::function<void()>>{r, [r] { r->gameObject()->SetLayer(5); }};
       },
       false},
      {"primitive grows into view",
       [&] {
         // Reaches the same -7 to 3 span as the scale case, but through the primitive's size, with
         // the transform untouched.
         MeshRenderer* r = MakeBox("a", {0, 0, -2});
         return std::pair<Renderer*, std::function<void()>>{
             r, [r] { r->SetPrimitive(PrimitiveType::Box, {1, 1, 10}); }};
       },
       true},
      {"mesh edited",
       [&] {
         MeshRenderer* r = MakeBox("a", {0, 0, 10});
         // Without this the bounds would come from the primitive, and editing the mesh would
         // change nothing.
         r->SetPrimitive(PrimitiveType::None);
         auto mesh = r->GetComponent<MeshFilter>()->mesh();
         return std::pair<Renderer*, std::function<void()>>{
             r, [mesh] { mesh->SetVertices({{0, 0, -30}, {1, 0, -30}, {0, 1, -30}}); }};
       },
       false},
      {"other mesh",
       [&] {
         MeshRenderer* r = MakeBox("a", {0, 0, 10});
         r->SetPrimitive(PrimitiveType::None);
         // The lambda's copy of the shared_ptr keeps this mesh alive until it is assigned. Its
         // vertices at local z = -30 land at -20 in the world, behind the camera.
         auto behind = std::make_shared<Mesh>();
         behind->SetVertices({{0, 0, -30}, {1, 0, -30}, {0, 1, -30}});
         return std::pair<Renderer*, std::function<void()>>{
             r, [r, behind] { r->GetComponent<MeshFilter>()->SetSharedMesh(behind); }};
       },
       false},
      {"filter removed",
       [&] {
         MeshRenderer* r = MakeBox("a", {0, 0, 10});
         r->SetPrimitive(PrimitiveType::None);
         auto mesh = r->GetComponent<MeshFilter>()->mesh();
         // The mesh is moved to world z = -20 before the quiet frames, so the box begins hidden
         // although its object stands at 10.
         mesh->SetVertices({{0, 0, -30}, {1, 0, -30}, {0, 1, -30}});
         // Without a filter the bounds are an empty box at the object, in view.
         return std::pair<Renderer*, std::function<void()>>{
             r, [r] { DestroyImmediate(r->GetComponent<MeshFilter>()); }};
       },
       true},
      {"bone walks behind",
       [&] {
         SkinnedMeshRenderer* r = skinned({0, 0, 10});
         return std::pair<Renderer*, std::function<void()>>{
             r, [r] { r->rootBone->SetLocalPosition({0, 0, -10}); }};
       },
       false},
      {"another root bone",
       [&] {
         SkinnedMeshRenderer* r = skinned({0, 0, 10});
         GameObject* other = GameObject::Create("other");
         // The new bone is placed before the quiet frames. The change therefore only swaps the
         // pointer, and no transform moves in that frame.
         other->transform()->SetPosition({0, 0, -10});
         return std::pair<Renderer*, std::function<void()>>{r, [r, other] { r->rootBone = other->transform(); }};
       },
       false},
      {"root bone destroyed",
       [&] {
         SkinnedMeshRenderer* r = skinned({0, 0, 30});
         // The bone ends up at -20 + 30 = 10, in view, while the body is behind the camera. Once
         // the bone is gone, the renderer must no longer be seen at its old place.
         r->transform()->SetPosition({0, 0, -20});
         return std::pair<Renderer*, std::function<void()>>{
             r, [r] { DestroyImmediate(r->rootBone->gameObject()); }};
       },
       false},
      {"local bounds set",
       [&] {
         // The local centre of -20 is relative to the bone at 10, so the bounds move to world z =
         // -10.
         SkinnedMeshRenderer* r = skinned({0, 0, 10});
         return std::pair<Renderer*, std::function<void()>>{
             r, [r] { r->SetLocalBounds(Bounds({0, 0, -20}, {1, 1, 1})); }};
       },
       false},
  };
  for (const Case& c : cases) {
    auto [r, change] = c.make();
    // Taken before the change runs, so the clean-up does not have to go through the renderer.
    // Helper objects such as top stay behind, but they carry no renderer.
    Handle<GameObject> go(r->gameObject());
    // Several frames without changes let any kept result settle before the input is altered.
    Step(3);
    EXPECT_EQ(r->isVisible(), !c.seenAfter) << c.name;
    change();
    // Exactly one frame: a change noticed a frame late fails here. The two further frames then
    // check that the result holds.
    Step(1);
    EXPECT_EQ(r->isVisible(), c.seenAfter) << c.name;
    Step(2);
    EXPECT_EQ(r->isVisible(), c.seenAfter) << c.name;
    Destroy(go.get());
    // Lets the destruction take effect before the next case builds its objects.
    Step(1);
  }
}

// With every renderer at rest, any change of the view is judged afresh.
TEST_F(VisibilityTest, RestingRenderersFollowEveryChangeOfTheView) {
  struct Case {
    const char* name;
    Vector3 box;  // where the box sits; the camera looks down +z from the origin
    std::function<void(Camera*)> change;
    bool seenAfter;
  };
  // Each row changes only the view while the box rests. A box 5 m up at depth 10 fits under the
  // 5.8 m half height of a 60 degree view, but not under the 1.8 m of a 20 degree one. The
  // sideways row is a close call: the box's inner edge at 10.7 is just within the 10.78 half width
  // at its far face, and stepping aside by 1 m puts it at 11.7.
  const std::vector<Case> cases = {
      {"far clip pulled in", {0, 0, 50}, [](Camera* c) { c->farClipPlane = 40.0f; }, false},
      {"far clip pushed out", {0, 0, 150}, [](Camera* c) { c->farClipPlane = 200.0f; }, true},
      {"field of view narrowed", {0, 5, 10}, [](Camera* c) { c->fieldOfView = 20.0f; }, false},
      {"layer masked", {0, 0, 10}, [](Camera* c) { c->cullingMask = ~1; }, false},
      {"layer cull distance", {0, 0, 30}, [](Camera* c) { c->layerCullDistances[0] = 20.0f; }, false},
      {"turned away", {0, 0, 10},
       [](Camera* c) { c->transform()->SetRotation(Quaternion::Euler(0, 180, 0)); }, false},
      {"parent carries it past", {0, 0, 10},
       [](Camera* c) {
         // The rig starts at the origin, so attaching the camera does not move it. Only the
         // parent's move then carries it past the box.
         GameObject* rig = GameObject::Create("rig");
         c->transform()->SetParent(rig->transform());
         rig->transform()->SetPosition({0, 0, 20});
       },
       false},
      {"stepped aside until the box leaves the side", {11.2f, 0, 10},
       [](Camera* c) { c->transform()->SetPosition({-1.0f, 0, 0}); }, false},
      {"another main camera", {0, 0, 10},
       [](Camera* c) {
         // The old camera loses its tag before the new one is made, so there is never a choice
         // between two main cameras. The new one stands at the same spot but faces away.
         c->gameObject()->SetTag("Untagged");
         GameObject* go = GameObject::Create("Other");
         go->SetTag("MainCamera");
         go->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
         go->AddComponent<Camera>()->farClipPlane = 100.0f;
       },
       false},
  };
  for (const Case& c : cases) {
    // Cases alter the camera itself, so each one gets a new camera instead of sharing one.
    Camera* cam = MakeCamera();
    MeshRenderer* box = MakeBox("box", c.box);
    Step(3);
    EXPECT_EQ(box->isVisible(), !c.seenAfter) << c.name;
    c.change(cam);
    Step(1);
    EXPECT_EQ(box->isVisible(), c.seenAfter) << c.name;
    Step(2);
    EXPECT_EQ(box->isVisible(), c.seenAfter) << c.name;
    // Gathers everything before destroying anything, so the camera list is not changed while it is
    // being walked. Going by root covers the rig that may hold the camera, and the search keeps a
    // root from being listed twice.
    std::vector<GameObject*> roots{box->gameObject()};
    for (Camera* other : Camera::allCameras()) {
      GameObject* root = other->transform()->root()->gameObject();
      if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    for (GameObject* go : roots) Destroy(go);
    Step(1);
  }
}

// With the camera still for a while, renderers coming, going and coming back
// are judged on the frame they do, among others that stay as they are.
TEST_F(VisibilityTest, StillCameraSeesRenderersComeGoAndReturn) {
  MakeCamera();
  MeshRenderer* still = MakeBox("still", {2, 0, 10});
  MeshRenderer* behind = MakeBox("behind", {0, 0, -10});
  Step(3);
  ASSERT_TRUE(still->isVisible());
  ASSERT_FALSE(behind->isVisible());

  // Created after the frames at rest, so a new renderer must be judged even though neither the
  // camera nor the others changed.
  MeshRenderer* fresh = MakeBox("fresh", {0, 0, 12});
  Step(1);
  EXPECT_TRUE(fresh->isVisible()) << "created in view";
  EXPECT_EQ(g_seen["fresh"], 1);

  fresh->SetEnabled(false);
  // Two frames pass while it is disabled, yet the count stays at one because the report belongs to
  // the change.
  Step(2);
  EXPECT_FALSE(fresh->isVisible());
  EXPECT_EQ(g_unseen["fresh"], 1);
  fresh->SetEnabled(true);
  Step(1);
  EXPECT_TRUE(fresh->isVisible()) << "enabled again";
  EXPECT_EQ(g_seen["fresh"], 2);

  // The same round trip through the object's active state instead of the renderer's enabled flag.
  fresh->gameObject()->SetActive(false);
  Step(2);
  fresh->gameObject()->SetActive(true);
  Step(1);
  EXPECT_TRUE(fresh->isVisible()) << "active again";
  EXPECT_EQ(g_seen["fresh"], 3);

  // One renderer moves among still ones, several frames running.
  for (float z : {-5.0f, 8.0f, -3.0f}) {
    // From -10 the first move to -5 stays behind the camera, 8 brings the box into view and -3
    // takes it out again. Both kinds of answer are thus tested in consecutive frames.
    behind->transform()->SetPosition({0, 0, z});
    Step(1);
    EXPECT_EQ(behind->isVisible(), z > 0) << z;
  }
  EXPECT_TRUE(still->isVisible());
  // The resting box was seen once at the start. Higher counts would mean that the others' changes
  // had made it flicker.
  EXPECT_EQ(g_seen["still"], 1);
  EXPECT_EQ(g_unseen["still"], 0);
}

}  // namespace
