// The game's bodies posed by their clips and drawn by the window's skinned
// renderer (against Xvfb with Mesa's software renderer in CI): mid-stride,
// seated, lying. Each shot is checked against the bones' pose and against the
// body's rest-pose silhouette.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/window/WindowFrontEnd.h"
#include "content/CharacterModels.h"
#include "engine/Engine.h"
#include "engine/animation/Animation.h"
#include "engine/render/Render.h"
#include "tests/support/WindowTest.h"
#include "tests/support/Support.h"

using namespace engine;
using app::Image8;
using window_test::Distance;
using window_test::Pixel;
using window_test::Rgb;

// The GL driver and SDL load libraries of their own and unload them at exit;
// kept loaded, the leak checker can still see what their globals hold.

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 360;
// The camera clears to this colour, and both Measure and DrawnAt take whatever differs from it as
// the body.
const Rgb kBackground{60, 170, 70};  // unlike any clothes or skin

// One server and one window serve the whole suite. A null g_window tells SetUp to skip each test,
// with g_skip as the reason.
window_test::XServer* g_server = nullptr;
app::WindowFrontEnd* g_window = nullptr;
std::string g_skip;

// The box starts inside out so that the first pixel found sets all four edges. The edges are
// inclusive, so columns 10 to 12 give a width of 2. With no pixels found, width and height are
// negative.
struct Silhouette {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, pixels = 0;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};

// Takes in everything that is not background, so any other object in view would stretch the box,
// and a single stray pixel is enough to do it.
Silhouette Measure(const Image8& img) {
  Silhouette s;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (Distance(Pixel(img, x, y), kBackground) > 30) {
        s.x0 = std::min(s.x0, x);
        s.x1 = std::max(s.x1, x);
        s.y0 = std::min(s.y0, y);
        s.y1 = std::max(s.y1, y);
        ++s.pixels;
      }
  return s;
}

class WindowMotionTest : public testing_support::EngineTest {
 public:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    g_server = new window_test::XServer();
    std::string why;
    // The server has to be up before the window opens. Returning here leaves g_window null, which
    // skips the tests.
    if (!g_server->Ensure(why)) {
      g_skip = "no X server could be started: " + why;
      return;
    }
    app::WindowSettings ws;
    ws.width = kWidth;
    ws.height = kHeight;
    ws.hidden = true;
    g_window = new app::WindowFrontEnd(app::Options{}, ws);
    if (!g_window->Open()) {
      g_skip = "the X server gives no OpenGL 3.3 core context";
      // A window that did not open is dropped at once, since SetUp tests only whether the pointer
      // is set.
      delete g_window;
      g_window = nullptr;
    }
    content::RegisterCharacterModels();
  }
  static void TearDownTestSuite() {
    // The window goes before the server it is shown on. Deleting a null pointer does nothing, so
    // this also works after a failed start.
    if (g_window) g_window->Close();
    delete g_window;
    g_window = nullptr;
    delete g_server;
    g_server = nullptr;
  }

 protected:
  void SetUp() override {
    if (!g_window) GTEST_SKIP() << g_skip;
    EngineTest::SetUp();
    content::RegisterCharacterModels();
    // The same size as the window, so that the points WorldToScreenPoint gives in DrawnAt are
    // pixels of the captured image.
    Screen::SetResolution(kWidth, kHeight, false);
    RenderSettings::ResetToDefaults();
    // No lamp is placed in the scene, so flat white ambient light is what shows the body's colours
    // against the background.
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::SetAmbientLight(Color::white());
    // From the body's left side, the whole body in view.
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    // From x = -4 the camera looks along +x, so world z runs across the picture. That is why
    // strides and knees measured in z show up as a wider silhouette.
    go->transform()->SetPosition({-4.0f, 0.9f, 0});
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    cam_ = go->AddComponent<Camera>();
    cam_->clearFlags = CameraClearFlags::SolidColor;
    cam_->backgroundColor = Color::FromRGB255(kBackground.r, kBackground.g, kBackground.b);
    body_ = Instantiate(Resources::Load("CharaPlayerBoy/Boku(Player"));
    anim_ = body_->GetComponent<Animator>();
    ASSERT_NE(anim_, nullptr);
    // The reference shot and hip height are taken after two frames and before any test calls Play.
    // Tests compare against both, so nothing may pose the body earlier.
    Frames(2);
    rest_ = g_window->Capture();
    MaybeSave(rest_, "rest");
    restHips_ = Bone(HumanBodyBones::Hips)->position();
  }

  // Each step is a thirtieth of a second, so 30 frames make one second of animation. The engine
  // ticks between BeginFrame and EndFrame, and a Capture after this call shows the pose of the
  // last tick.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(g_window->BeginFrame());
      Engine::Get().Tick(1.0f / 30.0f);
      g_window->EndFrame();
    }
  }
  // Starts the state from its beginning on layers 0 and 1. Callers run Frames before they read a
  // bone or take a shot, so that the new pose has been applied and drawn.
  void Play(const std::string& state) {
    anim_->Play(state, 0, 0.0f);
    anim_->Play(state, 1, 0.0f);
  }
  Transform* Bone(HumanBodyBones b) { return anim_->GetBoneTransform(b); }
  // The body is drawn where a bone is (not the background there).
  bool DrawnAt(const Image8& img, const Vector3& world) {
    // Screen y is turned into an image row: y = 90 in the 360 high picture is row 270. The point
    // must lie in view, as it is not clamped here. A true result says that something is drawn
    // there, not which part of the body.
    Vector3 p = cam_->WorldToScreenPoint(world);
    return Distance(Pixel(img, static_cast<int>(p.x), kHeight - static_cast<int>(p.y)), kBackground) > 30;
  }
  static void MaybeSave(const Image8& img, const std::string& name) {
    if (const char* dir = std::getenv("QM_WINDOW_TEST_SHOTS")) {
      std::string err;
      app::Screenshot::WritePng(img, std::string(dir) + "/" + name + ".png", err);
    }
  }

  // Plain pointers to objects of the scene, which this fixture never deletes itself. A test that
  // destroys the body must replace body_ and anim_ or stop using them.
  Camera* cam_ = nullptr;
  GameObject* body_ = nullptr;
  Animator* anim_ = nullptr;
  Image8 rest_;
  Vector3 restHips_;
};

TEST_F(WindowMotionTest, MidStrideTheLegsSpreadAlongTheWalk) {
  Play("Movement");
  anim_->SetFloat("ForwardMovement", 0.5f);
  // On to a moment with the feet far apart.
  float spread = 0;
  // Stops at the first frame with the feet 0.55 apart, within at most one second of walking. The
  // later checks and the shot all use that same frame, so no further Frames call may come between
  // them.
  for (int i = 0; i < 30 && spread < 0.55f; ++i) {
    Frames(1);
    spread = std::abs(Bone(HumanBodyBones::LeftFoot)->position().z - Bone(HumanBodyBones::RightFoot)->position().z);
  }
  EXPECT_GT(spread, 0.55f) << "at rest the feet are side by side";
  // Legs spread apart reach less far down, so the hips have to sink by more than 0.03 from the
  // resting height.
  EXPECT_LT(Bone(HumanBodyBones::Hips)->position().y, restHips_.y - 0.03f) << "the hips lower than standing straight";
  Image8 img = g_window->Capture();
  MaybeSave(img, "walk");
  const Silhouette rest = Measure(rest_), walk = Measure(img);
  EXPECT_GT(walk.width(), rest.width() + 40) << "seen from the side the stride widens the body";
  EXPECT_TRUE(DrawnAt(img, Bone(HumanBodyBones::LeftFoot)->position()));
  EXPECT_TRUE(DrawnAt(img, Bone(HumanBodyBones::RightFoot)->position()));
}

TEST_F(WindowMotionTest, SeatedTheBodyFoldsAtTheHipsAndKnees) {
  Play("Sit.Movement");
  Frames(3);
  const Vector3 hips = Bone(HumanBodyBones::Hips)->position();
  const Vector3 knee = Bone(HumanBodyBones::LeftLowerLeg)->position();
  EXPECT_LT(hips.y, restHips_.y - 0.3f);
  // The body faces +z, so a seated thigh puts the knee ahead of the hips in z.
  EXPECT_GT(knee.z - hips.z, 0.3f);
  Image8 img = g_window->Capture();
  MaybeSave(img, "seated");
  const Silhouette rest = Measure(rest_), sit = Measure(img);
  // y0 is the topmost row of the body and rows count downward, so a larger value means a lower
  // top.
  EXPECT_GT(sit.y0, rest.y0 + 20) << "the shoulders lower";
  EXPECT_GT(sit.width(), rest.width() + 30) << "the thighs reach forward";
  EXPECT_TRUE(DrawnAt(img, knee));
}

TEST_F(WindowMotionTest, LyingTheBodyStretchesOutLevel) {
  Play("bed_01");
  Frames(3);
  const Vector3 head = Bone(HumanBodyBones::Head)->position();
  const Vector3 hips = Bone(HumanBodyBones::Hips)->position();
  // Head and hips at nearly the same height mean that the trunk is level, whichever way the body
  // points.
  EXPECT_LT(std::abs(head.y - hips.y), 0.2f);
  Image8 img = g_window->Capture();
  MaybeSave(img, "lying");
  const Silhouette rest = Measure(rest_), lie = Measure(img);
  EXPECT_GT(lie.width(), 2 * lie.height()) << "longer than high";
  EXPECT_LT(lie.height(), rest.height() / 2);
  // The point half way between head and hips falls in the trunk, which is thick enough to be hit
  // even if the bones sit a little off the surface.
  EXPECT_TRUE(DrawnAt(img, (head + hips) * 0.5f));
}

// Standing in the idle, seen from the front: the arms hang at the sides, even
// when a script lowered them before the body's first frame (the town's bodies
// do as they wake): the body is drawn narrow, the hands by the hips.
TEST_F(WindowMotionTest, StandingTheArmsHangAtTheSides) {
  // Now the camera looks along -z and world x runs across the picture, so arms held out would
  // widen the silhouette. The side-view rest_ shot is no use for comparison here.
  cam_->transform()->SetPosition({0, 0.9f, 4.0f});
  cam_->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
  // A new body, its arms lowered before its first frame.
  Destroy(body_);
  // Both pointers are replaced together, so Bone and Play act on the new body from here on.
  body_ = Instantiate(Resources::Load("CharaPlayerBoy/Boku(Player"));
  anim_ = body_->GetComponent<Animator>();
  Bone(HumanBodyBones::LeftUpperArm)->SetLocalEulerAngles({0, 0, 80});
  Bone(HumanBodyBones::RightUpperArm)->SetLocalEulerAngles({0, 0, -80});
  Play("Idle");
  Frames(3);
  Image8 img = g_window->Capture();
  MaybeSave(img, "standing");
  const Silhouette s = Measure(img);
  // Makes sure that a body is in the picture before its proportions are judged.
  ASSERT_GT(s.height(), 100);
  // Integer arithmetic: a body 200 pixels high must be less than 96 wide.
  EXPECT_LT(s.width(), s.height() * 48 / 100) << "arms held out widen the body (to over half its height)";
  for (HumanBodyBones side : {HumanBodyBones::LeftUpperArm, HumanBodyBones::RightUpperArm}) {
    Transform* arm = Bone(side);
    const Vector3 hand = Bone(side == HumanBodyBones::LeftUpperArm ? HumanBodyBones::LeftHand
                                                                  : HumanBodyBones::RightHand)->position();
    EXPECT_GT(arm->position().y - hand.y, 0.38f) << "the hand well below the shoulder";
    EXPECT_NEAR(hand.y, Bone(HumanBodyBones::Hips)->position().y, 0.15f) << "by the hips";
    EXPECT_TRUE(DrawnAt(img, hand)) << "the hand drawn where its bone is";
  }
}

// Weights blended over two bones skin in the vertex shader: a box held half by
// each of two bones sits half way between them.
TEST_F(WindowMotionTest, BlendedWeightsFollowBothBones) {
  // The pointers body_ and anim_ now belong to the destroyed body, so nothing below calls Bone or
  // Play.
  Destroy(body_);
  auto mesh = Mesh::CreatePrimitiveMesh(PrimitiveType::Box);
  std::vector<BoneWeight> weights(static_cast<size_t>(mesh->vertexCount()));
  for (auto& w : weights) {
    w.boneIndex0 = 0;
    w.weight0 = 0.5f;
    w.boneIndex1 = 1;
    w.weight1 = 0.5f;
  }
  mesh->SetBoneWeights(weights);
  // With identity bind poses a vertex v goes to 0.5 * (v + (0, 1, -1)) + 0.5 * (v + (0, 1, 1)) = v
  // + (0, 1, 0). Following one bone alone would put the box at z = -1 or z = 1 instead.
  mesh->SetBindposes({Matrix4x4(1.0f), Matrix4x4(1.0f)});
  GameObject* go = GameObject::Create("Blob");
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  a->transform()->SetParent(go->transform(), false);
  b->transform()->SetParent(go->transform(), false);
  a->transform()->SetLocalPosition({0, 1.0f, -1.0f});
  b->transform()->SetLocalPosition({0, 1.0f, 1.0f});
  auto* smr = go->AddComponent<SkinnedMeshRenderer>();
  smr->SetSharedMesh(mesh);
  // The order matters: boneIndex0 and boneIndex1 in the weights refer to positions in this list,
  // as do the bind poses.
  smr->bones = {a->transform(), b->transform()};
  // Wide enough to hold the box at either bone, so that a wrong position shows up in the picture
  // rather than being culled.
  smr->SetLocalBounds(Bounds({0, 0, 0}, {6, 6, 6}));
  auto mat = Material::Create("Standard", "Blob");
  mat->SetColor(Color{0.9f, 0.6f, 0.1f, 1});
  smr->SetSharedMaterial(mat);
  Frames(2);
  Image8 img = g_window->Capture();
  EXPECT_TRUE(DrawnAt(img, {0, 1.0f, 0})) << "between the bones";
  EXPECT_FALSE(DrawnAt(img, {0, 1.0f, -1.0f})) << "not at either bone";
  EXPECT_FALSE(DrawnAt(img, {0, 1.0f, 1.0f}));
  // Exactly one skinned draw: the box took the skinned path, and the destroyed player is no longer
  // drawn.
  EXPECT_EQ(g_window->scene().stats().skinned, 1);
}

// A skinned body with a shape key set still shows the shape (drawn on the CPU).
TEST_F(WindowMotionTest, ShapeKeysOnSkinnedMeshesShow) {
  Destroy(body_);
  auto mesh = Mesh::CreatePrimitiveMesh(PrimitiveType::Box);
  std::vector<BoneWeight> weights(static_cast<size_t>(mesh->vertexCount()));
  for (auto& w : weights) w.weight0 = 1;
  mesh->SetBoneWeights(weights);
  mesh->SetBindposes({Matrix4x4(1.0f)});
  // Every vertex gets the same offset, so the shape key moves the box as a whole, from z = 0 to z
  // = 1.5, without changing its form.
  std::vector<Vector3> up(static_cast<size_t>(mesh->vertexCount()), Vector3{0, 0, 1.5f});
  mesh->AddBlendShapeFrame("Slide", 100.0f, up);
  GameObject* go = GameObject::Create("Box");
  GameObject* bone = GameObject::Create("Bone");
  bone->transform()->SetParent(go->transform(), false);
  bone->transform()->SetLocalPosition({0, 1.0f, 0});
  auto* smr = go->AddComponent<SkinnedMeshRenderer>();
  smr->SetSharedMesh(mesh);
  smr->bones = {bone->transform()};
  smr->SetLocalBounds(Bounds({0, 0, 0}, {8, 8, 8}));
  auto mat = Material::Create("Standard", "Box");
  mat->SetColor(Color{0.9f, 0.6f, 0.1f, 1});
  smr->SetSharedMaterial(mat);
  Frames(2);
  Image8 plain = g_window->Capture();
  // The same two points are tested before and after the key is set, and the answers must swap.
  // This shows that the shape moved the box and that it was not there already.
  EXPECT_TRUE(DrawnAt(plain, {0, 1.0f, 0}));
  EXPECT_FALSE(DrawnAt(plain, {0, 1.0f, 1.5f}));
  // Index 0 is the only shape added, and 100 is the weight its frame was given, so the full offset
  // applies.
  smr->SetBlendShapeWeight(0, 100.0f);
  Frames(2);
  Image8 shaped = g_window->Capture();
  EXPECT_FALSE(DrawnAt(shaped, {0, 1.0f, 0})) << "moved by its shape key";
  EXPECT_TRUE(DrawnAt(shaped, {0, 1.0f, 1.5f}));
}

}  // namespace
