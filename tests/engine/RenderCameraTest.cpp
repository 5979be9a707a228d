/*
 * Checks the camera's arithmetic and bookkeeping through the API alone: conversions between world,
 * viewport and screen space, rays, matrices, the view frustum, aspect, the choice of main camera,
 * cloning and the fog formula. Tests build cameras with Make on the 1280 by 720 screen chosen in
 * SetUp, and expected pixels such as the centre (640, 360) follow from that size. Screen and
 * RenderSettings are reached through static members, so a value set there stays in force until it
 * is set again or the engine is reset.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "engine/Engine.h"
#include "engine/render/Render.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class RenderCameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1280, 720, false);
  }
  // The default tag makes the camera a candidate for Camera::main(); pass another tag to keep it
  // out of that choice.
  Camera* Make(const std::string& name, const std::string& tag = "MainCamera") {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    return go->AddComponent<Camera>();
  }
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(RenderCameraTest, WorldToScreenPoint) {
  Camera* cam = Make("cam");
  cam->transform()->SetPosition({10, 2, 0});
  cam->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +x

  // The point lies 30 - 10 = 20 units straight ahead, so it lands on the screen centre. The z of a
  // screen point is the depth in world units, not a 0 to 1 value.
  ExpectNear(cam->WorldToScreenPoint({30, 2, 0}), {640, 360, 20});
  Vector3 right = cam->WorldToScreenPoint({30, 2, -5});  // the camera's right is -z
  EXPECT_GT(right.x, 640.0f);
  EXPECT_NEAR(right.y, 360.0f, 1e-3f);
  Vector3 above = cam->WorldToScreenPoint({30, 4, 0});
  EXPECT_NEAR(above.x, 640.0f, 1e-3f);
  EXPECT_GT(above.y, 360.0f) << "screen y runs up";

  // The top edge of the view at distance d is d * tan(30) above the axis.
  ExpectNear(cam->WorldToViewportPoint({30, 2 + 20 * std::tan(30 * Mathf::Deg2Rad), 0}), {0.5f, 1.0f, 20});
  EXPECT_LT(cam->WorldToScreenPoint({0, 2, 0}).z, 0.0f) << "behind the camera";
}

TEST_F(RenderCameraTest, ViewportAndScreenRoundTrips) {
  Camera* cam = Make("cam");
  cam->transform()->SetPosition({1, 2, 3});
  cam->transform()->SetRotation(Quaternion::Euler(20, -35, 5));
  for (bool ortho : {false, true}) {
    cam->orthographic = ortho;
    // These are camera-space points with positive z, so they stay in front of the camera however
    // it is turned. The depth kept in z is what lets the way back find the same world point.
    for (Vector3 p : {Vector3(0, 0, 10), Vector3(4, -2, 7), Vector3(-3, 5, 20)}) {
      Vector3 world = cam->transform()->TransformPoint(p);
      ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world);
      ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world)), world);
    }
  }
  cam->orthographic = true;
  // The orthographic size is half the view height: a point 4 above the axis sits on the top edge,
  // whatever its depth.
  cam->orthographicSize = 4;
  ExpectNear(cam->WorldToViewportPoint(cam->transform()->TransformPoint({0, 4, 9})), {0.5f, 1.0f, 9});
}

TEST_F(RenderCameraTest, RaysGoThroughThePoint) {
  Camera* cam = Make("cam");
  cam->transform()->SetPosition({0, 1, -5});
  cam->transform()->SetRotation(Quaternion::Euler(10, 30, 0));
  Ray centre = cam->ViewportPointToRay({0.5f, 0.5f, 0});
  ExpectNear(centre.direction, cam->transform()->forward());
  // Rays start on the near plane, not at the camera itself.
  EXPECT_NEAR(Vector3::Distance(centre.origin, cam->transform()->position()), cam->nearClipPlane, 1e-4f);

  Vector3 target(3, 0, 8);
  Ray r = cam->ScreenPointToRay(cam->WorldToScreenPoint(target));
  // Walking the ray by the distance from its own origin ends on the target only if the ray really
  // points at it.
  Vector3 along = r.GetPoint(Vector3::Distance(r.origin, target));
  ExpectNear(along, target);
}

TEST_F(RenderCameraTest, MatricesAgreeWithTheConversions) {
  Camera* cam = Make("cam");
  cam->transform()->SetPosition({2, 3, 4});
  cam->transform()->SetRotation(Quaternion::Euler(-15, 60, 0));
  Vector3 world = cam->transform()->TransformPoint({1, -1, 12});
  // Column vectors: the view matrix applies first, then the projection.
  glm::vec4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * glm::vec4(world.x, world.y, world.z, 1);
  Vector3 vp = cam->WorldToViewportPoint(world);
  // After the divide by w, clip coordinates run from -1 to 1 and viewport ones from 0 to 1, so 0
  // maps to 0.5.
  EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f, vp.x, 1e-4f);
  EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f, vp.y, 1e-4f);
  EXPECT_NEAR(clip.w, 12.0f, 1e-3f) << "clip w is the depth";
  ExpectNear(MultiplyPoint(cam->cameraToWorldMatrix() * cam->worldToCameraMatrix(), world), world);
}

TEST_F(RenderCameraTest, FrustumEndsAtTheClipPlanes) {
  Camera* cam = Make("cam");
  cam->farClipPlane = 50;
  Frustum f = cam->frustum();
  EXPECT_TRUE(f.Contains({0, 0, 10}));
  EXPECT_FALSE(f.Contains({0, 0, 0.1f}));
  EXPECT_FALSE(f.Contains({0, 0, 51}));
  EXPECT_FALSE(f.Contains({0, 0, -10}));
  // The box is centred past the far plane at 50 but reaches back across it. The first sphere below
  // stops short at 53 - 2.5 = 50.5, the second crosses at 52 - 2.5 = 49.5.
  EXPECT_TRUE(f.Intersects(Bounds({0, 0, 51}, {4, 4, 4})));
  EXPECT_FALSE(f.Intersects(Vector3(0, 0, 53), 2.5f));
  EXPECT_TRUE(f.Intersects(Vector3(0, 0, 52), 2.5f));
}

TEST_F(RenderCameraTest, AspectComesFromTheScreenUnlessSet) {
  Camera* cam = Make("cam");
  EXPECT_NEAR(cam->aspect(), 1280.0f / 720.0f, 1e-6f);
  Screen::SetResolution(800, 800, false);
  EXPECT_NEAR(cam->aspect(), 1.0f, 1e-6f);
  cam->SetAspect(2.0f);
  EXPECT_NEAR(cam->aspect(), 2.0f, 1e-6f);
  // Back to following the screen, which is still square here.
  cam->ResetAspect();
  EXPECT_NEAR(cam->aspect(), 1.0f, 1e-6f);
  Screen::SetResolution(1280, 720, false);
}

TEST_F(RenderCameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
  EXPECT_EQ(Camera::main(), nullptr);
  // Created first but untagged, so it is counted among the cameras and yet never chosen until its
  // tag changes below.
  Camera* map = Make("map", "Untagged");
  Camera* first = Make("first");
  Camera* second = Make("second");
  EXPECT_EQ(Camera::main(), first);
  EXPECT_EQ(Camera::allCamerasCount(), 3);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first) << "creation order, not enabling order";
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetTag("Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  map->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), map);
  DestroyImmediate(map->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderCameraTest, CopiesKeepSettings) {
  Camera* cam = Make("cam");
  cam->farClipPlane = 70;
  cam->layerCullDistances[22] = 25;
  cam->targetTexture = "MapTexture";
  GameObject* clone = Instantiate(cam->gameObject());
  auto* c = clone->GetComponent<Camera>();
  EXPECT_EQ(c->farClipPlane, 70);
  EXPECT_EQ(c->layerCullDistances[22], 25);
  EXPECT_EQ(c->targetTexture, "MapTexture");
  EXPECT_EQ(Camera::allCamerasCount(), 2);
  // The copy comes later in creation order, so the original stays main even if both carry the tag.
  EXPECT_EQ(Camera::main(), cam);
}

TEST_F(RenderCameraTest, FogFactorFollowsTheMode) {
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Linear;
  RenderSettings::fogStartDistance = 10;
  RenderSettings::fogEndDistance = 70;
  // Linear fog is (end - distance) / (end - start), clamped to 0 and 1: at 40 it is (70 - 40) / 60
  // = 0.5, while 5 and 80 fall outside the range.
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(5), 1.0f);
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(40), 0.5f);
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(80), 0.0f);
  RenderSettings::fogMode = FogMode::Exponential;
  RenderSettings::fogDensity = 0.1f;
  // Exponential fog is exp(-density * distance), here exp(-0.1 * 10).
  EXPECT_NEAR(RenderSettings::FogFactor(10), std::exp(-1.0f), 1e-6f);
  RenderSettings::fog = false;
  EXPECT_FLOAT_EQ(RenderSettings::FogFactor(1000), 1.0f);

  // Fog, mode and skybox all differ from their defaults at this point, so the checks after Reset
  // show that it restored them.
  RenderSettings::fog = true;
  RenderSettings::skybox = Material::Create("Skybox/6 Sided");
  Engine::Get().Reset();
  EXPECT_FALSE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogMode, FogMode::ExponentialSquared);
  EXPECT_EQ(RenderSettings::skybox, nullptr);
}

}  // namespace
