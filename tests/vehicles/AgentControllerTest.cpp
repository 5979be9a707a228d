// The steering agent's sums: sensor priorities against walls and parked
// bodies, nearest approach, separation, unaligned avoidance and the reversing
// toggle, each on a bare scene with the agent at the origin facing +z.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "tests/support/Support.h"
#include "vehicles/AgentController.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::AgentController;

constexpr int kWallLayer = 8;

class AgentControllerTest : public testing_support::EngineTest {
 protected:
  AgentController* Agent(const Vector3& pos, float yaw = 0) {
    GameObject* go = GameObject::Create("Agent");
    go->transform()->SetPositionAndRotation(pos, Quaternion::Euler(0, yaw, 0));
    auto* a = go->AddComponent<AgentController>();
    a->lastPos = pos;
    a->whatIsaWall = 1 << kWallLayer;
    return a;
  }
  // A ray of `length` metres along the agent's heading turned by `yaw`.
  void Sensor(AgentController* a, float yaw, float length) {
    GameObject* s = GameObject::Create("Sensor");
    s->transform()->SetParent(a->transform(), false);
    s->transform()->SetLocalRotation(Quaternion::Euler(0, yaw, 0));
    s->transform()->SetLocalScale({1, 1, length / a->limitersAndInfluencers.detectionLength});
    a->sensors.emplace_back(s->transform());
  }
  GameObject* Box(const Vector3& center, const Vector3& size, int layer) {
    GameObject* go = GameObject::Create("Box");
    go->SetLayer(layer);
    go->transform()->SetPosition(center);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
  }
  // One steering frame toward a target far ahead, nothing else moving.
  void Steer(AgentController* a) {
    if (!a->target.get()) {
      GameObject* t = GameObject::Create("Target");
      t->transform()->SetPosition(a->transform()->position() + Vector3{0, 0, 200});
      a->target = t->transform();
    }
    a->initialized = true;
    a->allAgents = {a};
    a->Step(0.1f);
  }
};

void ExpectNear(const Vector3& got, const Vector3& want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

TEST_F(AgentControllerTest, WallsWithinContainmentRangeTurnTheWishAway) {
  struct Case {
    const char* name;
    float wallAt;  // near face, metres ahead
    Vector3 want;  // the combined vector
  };
  const Case cases[] = {
      {"inside the range", 24.95f, {0, 0, -1}},  // forward + normal x 10, normalised
      {"past the range", 26, {0, 0, 1}},         // a hit that matches no rule: the forward wish
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AgentController* a = Agent({0, 1, 0});
    Sensor(a, 0, 30);
    GameObject* wall = Box({0, 1, c.wallAt + 0.5f}, {40, 4, 1}, kWallLayer);
    Steer(a);
    ExpectNear(a->lastMag, c.want);
    EXPECT_TRUE(a->didHit);
    engine::DestroyImmediate(a->gameObject());
    engine::DestroyImmediate(wall);
  }
}

TEST_F(AgentControllerTest, RaysCastEverySoManyFramesSteerByTheirHeldHitsBetween) {
  const Vector3 avoid{0, 0, -1}, ahead{0, 0, 1};
  struct Case {
    const char* name;
    int sensorFrames;
    bool wallFirst;  // the wall stands from the first frame on
    int changeAt;    // frame after which the wall comes (or goes); -1 never
    // What each of the frames from changeAt + 1 on must show, given the frame
    // the first ray after the change was cast (1..sensorFrames frames later).
  };
  const Case cases[] = {
      {"a wall held in every frame", 3, true, -1},
      {"a wall that goes is dropped at once", 3, true, 0},
      {"a wall that comes is seen within the frames", 3, false, 0},
      {"every frame casting", 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AgentController* a = Agent({0, 1, 0});
    a->sensorFrames = c.sensorFrames;
    Sensor(a, 0, 30);
    GameObject* wall = c.wallFirst ? Box({0, 1, 10.5f}, {40, 4, 1}, kWallLayer) : nullptr;
    const int frames = 4 * c.sensorFrames + 2;
    int seenFrom = -1;
    for (int f = 0; f < frames; ++f) {
      Steer(a);
      const bool wallNow = wall != nullptr;
      if (f == 0 || c.changeAt < 0) {
        ExpectNear(a->lastMag, wallNow ? avoid : ahead);
      } else if (!c.wallFirst) {
        // Seen by the next cast at the latest, and from then on.
        if (seenFrom < 0 && (a->lastMag - avoid).magnitude() < 1e-3f) seenFrom = f;
        if (seenFrom >= 0) ExpectNear(a->lastMag, avoid);
      } else {
        ExpectNear(a->lastMag, ahead);  // nothing is held of a destroyed wall
      }
      if (f == c.changeAt) {
        if (wall) {
          engine::DestroyImmediate(wall);
          wall = nullptr;
        } else {
          wall = Box({0, 1, 10.5f}, {40, 4, 1}, kWallLayer);
        }
      }
    }
    if (!c.wallFirst) {
      EXPECT_GE(seenFrom, c.changeAt + 1);
      EXPECT_LE(seenFrom, c.changeAt + c.sensorFrames);
    }
    engine::DestroyImmediate(a->gameObject());
    if (wall) engine::DestroyImmediate(wall);
  }
}

TEST_F(AgentControllerTest, AMoreFrontalSensorNeedsAStrictlyHigherCode) {
  // First sensor 60 degrees right sees a wall on the right (normal -x); the
  // second, straight ahead, sees a wall ahead (normal -z) and does not win.
  AgentController* a = Agent({0, 1, 0});
  Sensor(a, 60, 20);
  Sensor(a, 0, 20);
  Box({8.5f, 1, 0}, {1, 4, 12}, kWallLayer);
  Box({0, 1, 12.5f}, {4, 4, 1}, kWallLayer);
  Steer(a);
  ExpectNear(a->lastMag, Vector3{-10, 0, 1}.normalized());
}

TEST_F(AgentControllerTest, AParkedBodyIsAnObstacleOnlyWithoutAnAgent) {
  struct Case {
    const char* name;
    bool hasAgent;
    Vector3 want;
  };
  // The box's middle is 2 m behind the hit point and 1 m above it: forward +
  // (0, -1, -2), normalised, with the avoid weight 1.
  const Case cases[] = {
      {"parked car", false, Vector3{0, -1, -1}.normalized()},
      {"another agent", true, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AgentController* a = Agent({0, 1, 0});
    Sensor(a, 0, 20);
    GameObject* car = Box({0, 2, 12}, {4, 4, 4}, 0);
    car->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    if (c.hasAgent) car->AddComponent<AgentController>();
    Steer(a);
    ExpectNear(a->lastMag, c.want);
    engine::DestroyImmediate(a->gameObject());
    engine::DestroyImmediate(car);
  }
}

TEST_F(AgentControllerTest, NearestApproachTime) {
  struct Case {
    Vector3 selfVel, otherPos, otherVel;
    float want;
  };
  const Case cases[] = {
      {{0, 0, 10}, {0, 0, 20}, {0, 0, 0}, 2},     // closing on a standing car
      {{0, 0, 10}, {0, 0, 20}, {0, 0, -10}, 1},   // head on
      {{0, 0, 10}, {0, 0, 20}, {0, 0, 20}, -2},   // it pulls away: in the past
      {{0, 0, 10}, {0, 0, 20}, {0, 0, 10}, 0},    // same velocity
      {{10, 0, 0}, {10, 0, 10}, {0, 0, -10}, 1},  // crossing
  };
  AgentController* self = Agent({0, 0, 0});
  AgentController* other = Agent({0, 0, 0});
  for (const Case& c : cases) {
    self->velocity = c.selfVel;
    other->transform()->SetPosition(c.otherPos);
    other->velocity = c.otherVel;
    EXPECT_FLOAT_EQ(AgentController::GetNearestApproach(*self, *other), c.want);
  }
}

TEST_F(AgentControllerTest, SeparationAveragesTheNeighboursInsideBothRadii) {
  // Radii 8 x 0.25 each: neighbours within 4 m count.
  struct Case {
    const char* name;
    std::vector<Vector3> others;
    Vector3 want;
  };
  const Case cases[] = {
      {"one ahead", {{0, 0, 3}}, {0, 0, -1}},
      {"one just out of reach", {{0, 0, 4.1f}}, {}},
      {"ahead and right", {{0, 0, 3}, {3, 0, 0}}, {-0.5f, 0, -0.5f}},
      {"either side", {{3, 0, 0}, {-3, 0, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AgentController* self = Agent({0, 0, 0});
    std::vector<engine::Handle<AgentController>> all{self};
    for (const Vector3& p : c.others) all.emplace_back(Agent(p));
    ExpectNear(self->SeperationLogic(all), c.want);
    for (auto& h : all) engine::DestroyImmediate(h->gameObject());
  }
}

TEST_F(AgentControllerTest, UnalignedAvoidanceSteersAwayFromTheSoonestThreat) {
  struct Case {
    const char* name;
    Vector3 otherPos;
    float otherYaw;
    Vector3 otherVel;
    Vector3 want;  // right x side x (8 + 8 x 0.25)
  };
  const Case cases[] = {
      {"head on, dead ahead: to the right", {0, 0, 15}, 180, {0, 0, -10}, {10, 0, 0}},
      {"slower car ahead on the right: to the left", {1, 0, 5}, 0, {0, 0, 2}, {-10, 0, 0}},
      {"slower car ahead on the left: to the right", {-1, 0, 5}, 0, {0, 0, 2}, {10, 0, 0}},
      {"passing apart in time: nothing", {30, 0, 0}, 0, {0, 0, 10}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AgentController* self = Agent({0, 0, 0});
    self->velocity = {0, 0, 10};
    self->desiredCurrSepration = 2;
    AgentController* other = Agent(c.otherPos, c.otherYaw);
    other->velocity = c.otherVel;
    ExpectNear(self->UnAllignedCollisionAvoidence({self, other}), c.want);
    engine::DestroyImmediate(self->gameObject());
    engine::DestroyImmediate(other->gameObject());
  }
}

TEST_F(AgentControllerTest, QueuingBrakesBehindANeighbourAhead) {
  AgentController* self = Agent({0, 0, 0});
  self->velocity = {0, 0, 10};
  self->desiredCurrSepration = 2;
  AgentController* other = Agent({0, 0, 4.5f});
  self->allAgents = {self, other};
  // The point 1 m ahead is within 4 m of it.
  ExpectNear(self->CheckForQueuing(), {0, 0, -1});
  other->transform()->SetPosition({0, 0, 5.5f});
  ExpectNear(self->CheckForQueuing(), {});
}

TEST_F(AgentControllerTest, AStuckAgentTogglesReversingEveryQuarterSecond) {
  struct Case {
    bool canReverse;
    std::vector<bool> reversing;  // after each 0.1 s frame
  };
  const Case cases[] = {
      {true, {false, false, true, true, true, false}},
      {false, {false, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    AgentController* a = Agent({0, 1, 0});
    a->reverseControl.canReverse = c.canReverse;
    Sensor(a, 0, 10);
    GameObject* wall = Box({0, 1, 1.5f}, {4, 4, 1}, kWallLayer);
    for (size_t i = 0; i < c.reversing.size(); ++i) {
      Steer(a);
      EXPECT_EQ(a->reverseControl.reversing, c.reversing[i]) << "frame " << i;
    }
    engine::DestroyImmediate(a->gameObject());
    engine::DestroyImmediate(wall);
  }
}

TEST_F(AgentControllerTest, AFrameWithoutTimeKeepsTheMeasuredVelocity) {
  AgentController* a = Agent({0, 1, 0});
  Steer(a);
  a->transform()->SetPosition({0, 1, 1});
  a->Step(0.5f);
  ExpectNear(a->velocity, {0, 0, 2});
  a->transform()->SetPosition({0, 1, 2});
  a->Step(0);
  ExpectNear(a->velocity, {0, 0, 2});
  EXPECT_TRUE(std::isfinite(a->steerVector.z));
}

}  // namespace
