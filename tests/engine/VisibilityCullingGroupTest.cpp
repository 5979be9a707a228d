/*
 * Checks how a CullingGroup tracks spheres against one camera: whether each is in view, and which
 * distance band it falls in. The fixture builds the camera and the group and collects the group's
 * events. A test then edits spheres, camera or group, calls Step() so that the group evaluates,
 * and reads the events or asks the group directly. Nothing is evaluated between steps, so a change
 * shows up only after the next one. Tests clear the event list before the step they care about,
 * because it otherwise keeps growing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/render/Render.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class VisibilityCullingGroupTest : public EngineTest {
 protected:
  // The base SetUp has to run first, since the objects made here live in the engine it prepares.
  // Five limits give bands 0 to 4, and band 5 for whatever lies beyond 100.
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1280, 720, false);
    GameObject* go = GameObject::Create("Camera");
    go->SetTag("MainCamera");
    cam = go->AddComponent<Camera>();
    cam->farClipPlane = 500.0f;
    group = std::make_unique<CullingGroup>(cam);
    group->SetDistanceReferencePoint(cam->transform());
    group->SetBoundingDistances({1, 5, 10, 30, 100});
    group->onStateChanged = [this](const CullingGroupEvent& e) { events.push_back(e); };
  }
  void TearDown() override {
    // Fixture members are destroyed only after TearDown, so without this the group would outlive
    // the base teardown while still tied to a camera from that engine.
    group.reset();
    EngineTest::TearDown();
  }
  Camera* cam = nullptr;
  std::unique_ptr<CullingGroup> group;
  std::vector<CullingGroupEvent> events;
};

TEST_F(VisibilityCullingGroupTest, FirstEvaluationReportsEverySphere) {
  // Bands are measured to the surface: 9 - 1.5 = 7.5 is under 10, so band 2, and 50 - 1.5 = 48.5
  // is under 100, so band 4. The sphere at -9 shares band 2 because direction plays no part in
  // distance.
  std::vector<BoundingSphere> spheres{{{0, 0, 9}, 1.5f}, {{0, 0, -9}, 1.5f}, {{0, 0, 50}, 1.5f}};
  group->SetBoundingSpheres(spheres);
  Step();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].index, 0);
  EXPECT_TRUE(events[0].isVisible);
  EXPECT_TRUE(events[0].hasBecomeVisible);
  EXPECT_FALSE(events[0].wasVisible);
  EXPECT_EQ(events[0].currentDistance, 2);
  EXPECT_EQ(events[1].index, 1) << "reported although it starts and stays hidden";
  EXPECT_FALSE(events[1].isVisible);
  EXPECT_FALSE(events[1].hasBecomeInvisible);
  EXPECT_EQ(events[1].currentDistance, 2);
  EXPECT_EQ(events[2].currentDistance, 4);

  events.clear();
  Step(3);
  EXPECT_TRUE(events.empty()) << "nothing changed";
}

TEST_F(VisibilityCullingGroupTest, ReportsOnlyChanges) {
  // The second sphere's centre is about 9.49 away, so its surface is at 7.99 in band 2. Behind the
  // camera it comes to 7.5, still band 2, which leaves visibility as the only change.
  group->SetBoundingSpheres(std::vector<BoundingSphere>{{{0, 0, 9}, 1.5f}, {{3, 0, 9}, 1.5f}});
  Step();
  events.clear();

  // boundingSpheres() gives access to the group's own array, so an edit in place counts without
  // another SetBoundingSpheres.
  group->boundingSpheres()[1].position = {0, 0, -9};  // same band, now behind
  Step();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].index, 1);
  EXPECT_TRUE(events[0].wasVisible);
  EXPECT_FALSE(events[0].isVisible);
  EXPECT_TRUE(events[0].hasBecomeInvisible);
  EXPECT_EQ(events[0].currentDistance, events[0].previousDistance);
  EXPECT_TRUE(group->IsVisible(0));
  EXPECT_FALSE(group->IsVisible(1));

  events.clear();
  // The surface moves from 7.5 to 10.5 and passes the limit at 10. A band change alone is enough
  // for an event, even with visibility unchanged.
  group->boundingSpheres()[0].position = {0, 0, 12};  // still seen, one band further
  Step();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].previousDistance, 2);
  EXPECT_EQ(events[0].currentDistance, 3);
  EXPECT_FALSE(events[0].hasBecomeVisible);
  EXPECT_EQ(group->GetDistance(0), 3);
}

struct BandCase {
  float distance;  // sphere centre from the camera; radius 1.5
  int band;
};

// Deriving from the fixture reuses its camera, limits and radius convention, while
// WithParamInterface supplies one BandCase per run.
class VisibilityCullingBandTest : public VisibilityCullingGroupTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(VisibilityCullingBandTest, BandIsTheFirstLimitTheSurfaceIsUnder) {
  group->SetBoundingSpheres(std::vector<BoundingSphere>{{{0, 0, GetParam().distance}, 1.5f}});
  Step();
  EXPECT_EQ(group->GetDistance(0), GetParam().band);
}

// The rows sit on both sides of the limits. Inside the sphere the surface distance is negative (0
// - 1.5), which still lands in band 0, and 102 - 1.5 = 100.5 passes the last limit.
INSTANTIATE_TEST_SUITE_P(VisibilityBands, VisibilityCullingBandTest,
                         ::testing::Values(BandCase{0.0f, 0},     // inside the sphere
                                           BandCase{2.4f, 0},     // surface at 0.9
                                           BandCase{2.5f, 1},     // surface at 1.0: not under the limit
                                           BandCase{9.0f, 2},     // shown by the band-3 rule
                                           BandCase{11.4f, 2},    // 9.9
                                           BandCase{12.0f, 3},    // hidden by it
                                           BandCase{101.0f, 4},   // 99.5
                                           BandCase{102.0f, 5}));  // beyond the last limit

TEST_F(VisibilityCullingGroupTest, ReferencePointFollowsItsTransform) {
  // A zero radius makes the surface distance equal the centre distance: 40 gives band 4. With the
  // camera at 35 it is exactly 5, which is not under 5, so band 2.
  group->SetBoundingSpheres(std::vector<BoundingSphere>{{{0, 0, 40}, 0.0f}});
  Step();
  EXPECT_EQ(group->GetDistance(0), 4);
  cam->transform()->SetPosition({0, 0, 35});
  Step();
  EXPECT_EQ(group->GetDistance(0), 2);

  // A fixed point replaces the transform. It sits on the sphere, so the distance is 0, while the
  // camera left at 35 would still give band 2.
  group->SetDistanceReferencePoint(Vector3(0, 0, 40));
  Step();
  EXPECT_EQ(group->GetDistance(0), 0);
}

TEST_F(VisibilityCullingGroupTest, SphereCountLimitsTheEvaluation) {
  group->SetBoundingSpheres(std::vector<BoundingSphere>{{{0, 0, 5}, 1}, {{0, 0, 6}, 1}, {{0, 0, 7}, 1}});
  group->SetBoundingSphereCount(2);
  Step();
  EXPECT_EQ(events.size(), 2u);
  events.clear();
  // The first two spheres were already reported and have not changed, so only index 2 may raise an
  // event.
  group->SetBoundingSphereCount(3);
  Step();
  ASSERT_EQ(events.size(), 1u) << "a sphere taken in later gets its first report";
  EXPECT_EQ(events[0].index, 2);

  LogCapture log;
  // A count above the array's three spheres is cut back to three and logged, so the capture must
  // exist before this call.
  group->SetBoundingSphereCount(10);
  EXPECT_EQ(group->boundingSphereCount(), 3);
  EXPECT_TRUE(log.Contains("sphere count"));
}

TEST_F(VisibilityCullingGroupTest, ArrayShrunkInPlaceIsNotReadPastItsEnd) {
  group->SetBoundingSpheres(std::vector<BoundingSphere>(64, BoundingSphere({0, 0, 5}, 1)));
  Step();
  // Shrinking the vector directly bypasses the group's own setters, so its count and per-sphere
  // state still come from 64 spheres. shrink_to_fit asks for the spare memory to be given up as
  // well, so that a stale index would not land in storage the vector still owns.
  group->boundingSpheres().resize(2);
  group->boundingSpheres().shrink_to_fit();
  events.clear();
  Step();
  EXPECT_TRUE(events.empty());
  std::vector<int> seen;
  EXPECT_EQ(group->QueryIndices(true, seen), 2) << "only the spheres still in the array count";
}

TEST_F(VisibilityCullingGroupTest, WithoutALiveCameraEverySphereIsHidden) {
  group->SetBoundingSpheres(std::vector<BoundingSphere>{{{0, 0, 5}, 1}});
  Step();
  ASSERT_TRUE(group->IsVisible(0));
  cam->SetEnabled(false);
  Step();
  EXPECT_FALSE(group->IsVisible(0));
  cam->SetEnabled(true);
  Step();
  EXPECT_TRUE(group->IsVisible(0));
  // Destroying the camera also removes the transform used as reference point. The band must still
  // come out: 5 - 1 = 4 is under 5, so band 1.
  Destroy(cam->gameObject());
  Step(2);
  EXPECT_FALSE(group->IsVisible(0));
  EXPECT_EQ(group->GetDistance(0), 1) << "bands keep the last reference position";
}

TEST_F(VisibilityCullingGroupTest, DisposeFromTheCallbackStopsEvents) {
  // Both spheres are due a first report in the same evaluation, so a count of one proves that the
  // second was dropped midway. The second step shows that later frames stay silent too.
  group->SetBoundingSpheres(std::vector<BoundingSphere>{{{0, 0, 5}, 1}, {{0, 0, 6}, 1}});
  int calls = 0;
  group->onStateChanged = [&](const CullingGroupEvent&) {
    ++calls;
    group->Dispose();
  };
  Step(2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(group->disposed());

  // Destroying the group from its own callback is safe too.
  auto other = std::make_unique<CullingGroup>(cam);
  // The fixture's group is disposed by now, so only this one can raise the shared counter.
  other->SetBoundingSpheres(std::vector<BoundingSphere>{{{0, 0, 5}, 1}, {{0, 0, 6}, 1}});
  calls = 0;
  other->onStateChanged = [&](const CullingGroupEvent&) {
    ++calls;
    other.reset();
  };
  Step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(other, nullptr);
}

TEST_F(VisibilityCullingGroupTest, DisabledGroupHoldsItsState) {
  group->SetBoundingSpheres(std::vector<BoundingSphere>{{{0, 0, 5}, 1}});
  // The first report is held back, not lost: it arrives on the first step after the group is
  // enabled again.
  group->enabled = false;
  Step();
  EXPECT_TRUE(events.empty());
  group->enabled = true;
  Step();
  EXPECT_EQ(events.size(), 1u);
}

}  // namespace
