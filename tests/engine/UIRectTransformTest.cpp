/*
 * Checks the arithmetic that turns anchors, pivots, sizes and offsets into screen rectangles, and
 * the conversions back from screen or world points. A test lays out children under a scaled HUD
 * canvas, changes one input such as the resolution, the parent's size or a position, and compares
 * the result with numbers worked out by hand. Positions start at the bottom-left corner with y
 * upwards. World points reach the screen through a projection function that the test passes in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class UIRectTransformTest : public EngineTest {
 protected:
  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1280, 720, false);
    GameObject* go = GameObject::Create("HUD");
    canvas = go->AddComponent<Canvas>();
    scaler = go->AddComponent<CanvasScaler>();
  }
  void TearDown() override {
    // The resolution is set through static calls and one test leaves it at 2560 x 1440, so it is
    // put back before the base class tears down.
    Screen::SetResolution(1280, 720, false);
    EngineTest::TearDown();
  }
  RectTransform* Child(Transform* parent, const Vector2& aMin, const Vector2& aMax, const Vector2& pivot,
                       const Vector2& size, const Vector3& pos) {
    GameObject* go = GameObject::Create("Child");
    go->transform()->SetParent(parent, false);
    RectTransform* r = RectTransform::Ensure(go);
    r->SetLayout(aMin, aMax, pivot, size, pos);
    return r;
  }
  // A failed conversion is recorded as a test failure, but the run goes on with the default
  // rectangle.
  static Rect ScreenRect(const RectTransform* r) {
    Rect out;
    EXPECT_TRUE(RectTransformUtility::GetScreenRect(r, out));
    return out;
  }
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(UIRectTransformTest, CornerAnchoredButtonKeepsItsCornerWhenTheScreenGrows) {
  // A button hung from the top-right corner, 100 x 40, 100 in and 50 down.
  RectTransform* b = Child(canvas->transform(), {1, 1}, {1, 1}, {1, 1}, {100, 40}, {-100, -50, 25});
  // The right edge is 1280 - 100 = 1180 and the top 720 - 50 = 670; taking off the 100 x 40 size
  // gives the corner 1080, 630.
  ExpectRect(ScreenRect(b), 1080, 630, 100, 40);
  // The pivot is the top-right corner, so the position is that corner and not the centre.
  EXPECT_EQ(b->transform()->position(), Vector3(1180, 670, 25 * 1.0f));

  Screen::SetResolution(2560, 1440, false);
  Step();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  // At scale 2 the insets and the size double: 2560 - 200 - 200 = 2160 across and 1440 - 100 - 80
  // = 1260 up. The anchored position, in canvas units, stays as it was.
  ExpectRect(ScreenRect(b), 2160, 1260, 200, 80);
  EXPECT_EQ(b->anchoredPosition3D(), Vector3(-100, -50, 25));
}

TEST_F(UIRectTransformTest, ScaleFactorMatchesWidthHeightOrABlend) {
  struct Case {
    int w, h;
    float match, expected;
  };
  // For 2400 x 1080 the width ratio is 2400 / 1280 = 1.875 and the height ratio 1080 / 720 = 1.5.
  // Halfway is their geometric mean, about 1.677; a plain average of 1.6875 would miss the
  // tolerance.
  const Case cases[] = {
      {1280, 720, 0, 1},   {2400, 1080, 0, 1.875f}, {2400, 1080, 1, 1.5f},
      {2400, 1080, 0.5f, std::sqrt(1.875f * 1.5f)}, {640, 360, 1, 0.5f},
  };
  for (const auto& c : cases) {
    scaler->matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler->ComputeScaleFactor({float(c.w), float(c.h)}), c.expected, 1e-4f) << c.w << "x" << c.h;
  }
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({2400, 1080}), 1.5f);
}

TEST_F(UIRectTransformTest, StretchedChildFollowsItsParentsSize) {
  RectTransform* panel = Child(canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {});
  RectTransform* inner = Child(panel->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {});
  // With stretched anchors the size is added to the parent's: 400 - 20 = 380 and 200 - 20 = 180,
  // leaving 10 on each side.
  ExpectRect(inner->rect(), -190, -90, 380, 180);
  EXPECT_EQ(inner->offsetMin(), Vector2(10, 10));
  EXPECT_EQ(inner->offsetMax(), Vector2(-10, -10));
  panel->SetSizeDelta({600, 200});
  ExpectRect(ScreenRect(inner), 640 - 290, 360 - 90, 580, 180);
  // Moves only the left and bottom edges onto the panel's. The 10 inset at the right and top
  // remains, so the size becomes 590 x 190.
  inner->SetOffsetMin({0, 0});
  ExpectRect(ScreenRect(inner), 640 - 300, 360 - 100, 590, 190);
}

TEST_F(UIRectTransformTest, MovingTheTransformDirectlyMovesTheAnchoredPosition) {
  RectTransform* r = Child(canvas->transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50}, {10, 20, 0});
  // Bottom-left anchors: the reference point is the canvas corner (-640, -360) in its space.
  EXPECT_EQ(r->transform()->localPosition(), Vector3(-630, -340, 0));
  // The canvas centre, seen from the bottom-left anchor, is 640 across and 360 up.
  r->transform()->SetLocalPosition({0, 0, 0});
  EXPECT_EQ(r->anchoredPosition(), Vector2(640, 360));
  // Off screen as the bubbles hide themselves.
  r->transform()->SetPosition({-6000, -2000, 0});
  EXPECT_EQ(r->anchoredPosition(), Vector2(-6000, -2000));
}

TEST_F(UIRectTransformTest, ScreenPointToLocalPointHonoursRotation) {
  RectTransform* wheel = Child(canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {});
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(wheel, {690, 360}, local));
  EXPECT_EQ(local, Vector2(50, 0));
  // A quarter turn moves the 50 from the local x axis to the y axis; only its size is checked, not
  // its sign.
  wheel->transform()->SetLocalEulerAngles({0, 0, 90});
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(wheel, {690, 360}, local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(std::fabs(local.y), 50, 1e-3f);
  // The point is 95 from the centre on both axes, inside the half size of 100. The next one is 105
  // to the right, and the turned square has the same outline.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(wheel, {735, 455}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(wheel, {745, 360}));
}

TEST_F(UIRectTransformTest, WorldPointProjectsToAnAnchoredPosition) {
  // A stand-in camera: one world unit is 100 pixels, centred on the screen, looking down +z.
  WorldToScreenFn project = [](const Vector3& w) { return Vector3(640 + w.x * 100, 360 + w.y * 100, w.z); };
  RectTransform* label = Child(canvas->transform(), {0, 0}, {0, 0}, {0.5f, 0}, {120, 30}, {});
  Vector2 anchored;
  ASSERT_TRUE(RectTransformUtility::WorldToAnchoredPosition(label, {1, 2, 5}, project, anchored));
  // 640 + 1 * 100 = 740 and 360 + 2 * 100 = 560; the bottom-left anchors make this the anchored
  // position unchanged.
  EXPECT_EQ(anchored, Vector2(740, 560));
  label->SetAnchoredPosition(anchored);
  EXPECT_EQ(label->transform()->position(), Vector3(740, 560, 0));
  // Behind the camera: no placement.
  EXPECT_FALSE(RectTransformUtility::WorldToAnchoredPosition(label, {1, 2, -5}, project, anchored));
  // The output keeps its earlier value when the call fails, so callers have to look at the return
  // value.
  EXPECT_EQ(anchored, Vector2(740, 560));

  // On a half-scale canvas the same screen point is twice as far in canvas units.
  canvas->GetComponent<CanvasScaler>()->SetEnabled(false);
  // The scaler is switched off first because it would otherwise drive this factor itself. Then 740
  // / 0.5 = 1480 and 560 / 0.5 = 1120.
  canvas->SetScaleFactor(0.5f);
  ASSERT_TRUE(RectTransformUtility::WorldToAnchoredPosition(label, {1, 2, 5}, project, anchored));
  EXPECT_EQ(anchored, Vector2(1480, 1120));
}

TEST_F(UIRectTransformTest, WorldSpaceCanvasNeedsAProjection) {
  GameObject* go = GameObject::Create("Sign");
  Canvas* world = go->AddComponent<Canvas>();
  world->SetRenderMode(RenderMode::WorldSpace);
  RectTransform* rt = RectTransform::Ensure(go);
  rt->SetSizeDelta({2, 1});
  go->transform()->SetPosition({0, 0, 10});
  Rect r;
  EXPECT_FALSE(RectTransformUtility::GetScreenRect(rt, r));
  WorldToScreenFn project = [](const Vector3& w) { return Vector3(640 + w.x * 100, 360 + w.y * 100, w.z); };
  ASSERT_TRUE(RectTransformUtility::GetScreenRect(rt, r, project));
  // The 2 x 1 sign is centred on the origin, so x from -1 to 1 gives 540 to 740 and y from -0.5 to
  // 0.5 gives 310 to 410.
  ExpectRect(r, 540, 310, 200, 100);
}

}  // namespace
