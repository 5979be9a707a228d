// One moth of the store's swarm: the wing flap's ping-pong, landing on a wall
// point's tilt, the decision period, and the fall half a second after death.
#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "packages/controller/Health.h"
#include "places/GaAI_Conveni.h"
#include "places/GaAI_GotoPoints.h"
#include "tests/support/Support.h"

using game::GaAI_Conveni;
using Mode = GaAI_Conveni::MoveMode;

namespace {

// Builds one moth by hand from the components it works with, plus a points holder whose lists a
// test fills itself. No store scene is loaded, so what a test sees comes from these few objects.
class MothFlightTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    points = engine::GameObject::Create("GaAI_GotoPoints")->AddComponent<game::GaAI_GotoPoints>();
    // Switched off so that it does no work of its own each frame; the tests need it just for its
    // point lists.
    points->SetEnabled(false);
    engine::GameObject* go = engine::GameObject::Create("Ga");
    go->AddComponent<engine::Rigidbody>();
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.15f);
    go->AddComponent<packages::controller::Health>()->m_MaxHealth = 10;
    moth = go->AddComponent<GaAI_Conveni>();
    // Reset comes last because it refills the health from m_MaxHealth, which has to be 10 by then.
    moth->Reset();
  }
  engine::Transform* Point(const engine::Vector3& at, const engine::Vector3& euler) {
    engine::GameObject* p = engine::GameObject::Create("Point");
    p->transform()->SetPositionAndRotation(at, engine::Quaternion::Euler(euler.x, euler.y, euler.z));
    return p->transform();
  }
  game::GaAI_GotoPoints* points = nullptr;
  GaAI_Conveni* moth = nullptr;
};

// The weight moves by rate times dt and is held within 0 to 100. From 90, adding 500 * 0.1 would
// give 140, so it stops at 100 and the direction flips; from 10 downward it would reach -40, so it
// stops at 0 and opens again. A move that stays inside, such as 50 - 25 = 25, keeps its direction.
TEST_F(MothFlightTest, TheWingsSwingBetweenClosedAndOpen) {
  struct Case {
    float from;
    bool opening;
    float rate, dt;
    float weight;
    bool openingAfter;
  } cases[] = {
      {0, true, 500, 0.1f, 50, true},     {90, true, 500, 0.1f, 100, false},  // past the top: held there, now closing
      {50, false, 500, 0.05f, 25, false}, {10, false, 500, 0.1f, 0, true},    // past the bottom: rising again
      {0, true, 2000, 0.02f, 40, true},
  };
  for (const Case& c : cases) {
    moth->WingAnime = c.from;
    moth->WingAnimeOpen = c.opening;
    moth->WingFlap(c.rate, c.dt);
    EXPECT_FLOAT_EQ(moth->WingAnime, c.weight) << c.from;
    EXPECT_EQ(moth->WingAnimeOpen, c.openingAfter) << c.from;
  }
}

TEST_F(MothFlightTest, ALandingMothTakesTheWallsTiltOrARandomOneWhenTheWallHasNone) {
  // The wall's x angle alone decides: the second wall is rolled by 15 but has no x tilt, so it
  // still gets a random one.
  struct Case {
    float wallX, wallZ;
    bool random;
  } cases[] = {{30, 0, false}, {0, 15, true}, {0, 0, true}};
  for (const Case& c : cases) {
    engine::Transform* wall = Point({1, 2, 3}, {c.wallX, 90, c.wallZ});
    points->PosKabe1 = points->PosKabe2 = points->PosKabe3 = {wall};
    // The moth hangs 0.1 in front of the wall on the +z side, so facing the point means yaw 180.
    // Its starting yaw of 40 and the wall's 90 both differ from that, so neither can pass for the
    // turn.
    moth->transform()->SetPositionAndRotation({1, 2, 3.1f}, engine::Quaternion::Euler(0, 40, 0));
    moth->isMoveMode = Mode::Landing;
    moth->GotoPos = wall;
    moth->CntTime = -100;  // no new decision in this frame
    Step(1, 1.0f / 30);
    EXPECT_EQ(moth->isMoveMode, Mode::Stop) << c.wallX;
    // It kept the yaw it flew in with (facing the point, toward -z) and took
    // the wall's roll; its tilt is the wall's, or a whole angle 0..179.
    const engine::Quaternion q = moth->transform()->rotation();
    int tilt = -1;
    // Compares whole rotations, since one rotation can be written as several Euler triples.
    // Candidates lie one degree apart and must fit within half a degree, so at most one does;
    // without a match tilt stays -1 and either check below fails.
    for (int r = 0; r < 180 && tilt < 0; ++r)
      if (engine::Quaternion::Angle(q, engine::Quaternion::Euler(static_cast<float>(r), 180, c.wallZ)) < 0.5f) tilt = r;
    if (c.random)
      EXPECT_GE(tilt, 0) << "a whole tilt below 180";
    else
      EXPECT_EQ(tilt, static_cast<int>(c.wallX));
  }
}

TEST_F(MothFlightTest, EveryMothWaitsBetweenDecisionsAndNoneDecidesEachFrame) {
  for (int seed = 0; seed < 20; ++seed) {
    // Fixed seeds make the random draw repeatable, while twenty of them sample its range.
    engine::Random::InitState(seed);
    auto* m = engine::Instantiate(moth);
    EXPECT_GE(m->TimeOri, 0.0f);
    EXPECT_LE(m->TimeOri, GaAI_Conveni::kDecisionPeriod - 1) << "at least a second between decisions";
  }
}

TEST_F(MothFlightTest, ADeadMothSpinsAndFallsHalfASecondLater) {
  auto* rb = moth->GetComponent<engine::Rigidbody>();
  moth->GetComponent<packages::controller::Health>()->SetCurrentHealth(0);
  Step(1, 1.0f / 30);
  EXPECT_TRUE(moth->isDie);
  EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::FreezeAll) << "not yet";
  // One frame plus 0.6 s lies past the half-second delay with a little to spare.
  RunFor(0.6f, 1.0f / 30);
  EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::None);
  EXPECT_FALSE(rb->isKinematic());
  moth->Reset();
  EXPECT_FALSE(moth->isDie);
  EXPECT_EQ(moth->GetComponent<packages::controller::Health>()->currentHealth(), 10.0f) << "healed for the next swarm";
}

}  // namespace
