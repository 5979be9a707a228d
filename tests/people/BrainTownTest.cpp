// Brains on the real town with its navigation mesh: walking a patrol route to
// its end, straight steering across the school ground, and bodies that freeze
// far from the player and wake when the player comes near.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/CharacterStatus.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "content/Content.h"
#include "content/TownLayout.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "tests/support/Support.h"
#include "visibility/IsRendered.h"

using game::CharacterAI;
using game::SystemManager;
using Patrol = CharacterAI::PatrolMode;
using Mode = CharacterAI::MoveMode;

namespace {

constexpr float kFrame = 1.0f / 30;

class BrainTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    ASSERT_TRUE(content::TownLayout::Load("town/layout", layout));
    Step(1, kFrame);
    // The mesh is read from the disk cache after the first build of this binary.
    engine::NavMesh::WaitForPendingWork();
    Step(1, kFrame);
    ASSERT_TRUE(engine::NavMesh::hasMesh());
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
  }
  void TearDown() override {
    EngineTest::TearDown();
  }
  void PutPlayer(const engine::Vector3& p) {
    auto* c = sm->m_Character->GetComponent<packages::controller::RigidbodyCharacterController>();
    c->StopMovement();
    c->SetPosition(p);
  }
  CharacterAI* Npc(const std::string& name, int id, const engine::Vector3& at) {
    engine::GameObject* body = content::MakeCharacterBody(name, at, 0, id, 0, engine::Color::gray(), "Character 1");
    return body->GetComponent<CharacterAI>();
  }
  std::vector<std::string> Route(const std::string& chain) {
    for (const auto& c : layout.chains)
      if (c.name == chain) return c.points;
    return {};
  }
  // Runs until the brain's route has ended or the time is up.
  bool WalkUntilEnd(CharacterAI* ai, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      Step(1, kFrame);
      if (ai->PatrolEnd) return true;
    }
    return false;
  }
  SystemManager* sm = nullptr;
  content::TownLayout layout;
};

TEST_F(BrainTownTest, APoliceRouteIsWalkedByNavigationMeshToItsLastPoint) {
  std::vector<std::string> route = Route("Patrol_KeikanTown");
  ASSERT_GE(route.size(), 3u);
  route.resize(3);
  const content::TownLayout::Point* first = layout.FindPoint(route[0]);
  const content::TownLayout::Point* last = layout.FindPoint(route.back());
  ASSERT_TRUE(first && last);
  PutPlayer({95, 0.1f, -100});
  CharacterAI* ai = Npc("Keikan_Walker", 120, first->position + engine::Vector3{2, 0.1f, 0});
  Step(2, kFrame);
  ASSERT_TRUE(ai->SetPatrolRoute(route, Patrol::NavMesh, false));
  ASSERT_TRUE(WalkUntilEnd(ai, 90)) << "still at point " << ai->isPatroled << " of " << route.size() << ", "
                                    << std::sqrt(ai->distance) << " m from it";
  EXPECT_TRUE(ai->MoveComplite);
  EXPECT_FALSE(ai->Patrol);
  EXPECT_EQ(ai->isMoveMode, Mode::None);
  const engine::Vector3 d = ai->transform()->position() - last->position;
  EXPECT_LT(d.x * d.x + d.z * d.z, 2.25f) << "within 1.5 m of the last point";
}

TEST_F(BrainTownTest, AStraightWalkerCrossesTheSchoolGroundAndALoopStartsAgain) {
  // The school ground: seen from 100 m, so the walker stays awake all the way.
  PutPlayer({120, 0.1f, 270});
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    names.push_back("GroundPoint_" + std::to_string(i));
    engine::GameObject::Create(names.back())->transform()->SetPosition({100.0f + 12.0f * i, 0, 250.0f + 6.0f * i});
  }
  CharacterAI* ai = Npc("Runner", 30, {96, 0.1f, 248});
  CharacterAI* looper = Npc("Looper", 31, {96, 0.1f, 244});
  Step(2, kFrame);
  ASSERT_TRUE(ai->SetPatrolRoute(names, Patrol::Point, false));
  ASSERT_TRUE(looper->SetPatrolRoute({names[0], names[1]}, Patrol::Point, true));
  ASSERT_TRUE(WalkUntilEnd(ai, 60)) << "still at point " << ai->isPatroled;
  const engine::Vector3 d = ai->transform()->position() - engine::GameObject::Find(names[2])->transform()->position();
  EXPECT_LE(d.x * d.x + d.z * d.z, 1.6f);
  EXPECT_TRUE(looper->Patrol) << "a looping route never ends";
  EXPECT_FALSE(looper->PatrolEnd);
}

TEST_F(BrainTownTest, AFarBodyFreezesAndWakesWhenThePlayerComesNear) {
  CharacterAI* ai = Npc("Stroller", 60, {100, 0.1f, -40});
  auto* rb = ai->GetComponent<engine::Rigidbody>();
  auto* capsule = ai->GetComponent<engine::CapsuleCollider>();
  // The player is on the school ground, some 290 m away.
  Step(5, kFrame);
  engine::GameObject* mesh = ai->Mesh_.get();
  ASSERT_NE(mesh, nullptr);
  EXPECT_FALSE(mesh->activeSelf());
  EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::FreezeAll);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_FALSE(capsule->enabled());

  PutPlayer({100, 0.1f, -30});
  Step(2, kFrame);
  EXPECT_TRUE(mesh->activeSelf());
  EXPECT_FALSE(rb->isKinematic());
  EXPECT_TRUE(capsule->enabled());
  EXPECT_FALSE(ai->LoopControl) << "a woken brain is no longer throttled";
  // A tenth of a second later it stays awake only if a camera sees it.
  Step(6, kFrame);
  const auto* seen = ai->m_IsRendered.get();
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(capsule->enabled(), seen->isRendered);

  // Back out of its square: frozen again.
  PutPlayer({100, 0.1f, 40});
  Step(3, kFrame);
  EXPECT_FALSE(mesh->activeSelf());
  EXPECT_FALSE(capsule->enabled());
}

// Sitting down hands the body back to the physics; out of sight the seated body
// is frozen again once settled, and the player coming near shows it, still
// seated, with its physics back.
TEST_F(BrainTownTest, ABodySeatedOutOfSightSettlesFrozenAndWakesSeated) {
  CharacterAI* ai = Npc("Sitter", 61, {100, 0.1f, -40});
  auto* rb = ai->GetComponent<engine::Rigidbody>();
  auto* capsule = ai->GetComponent<engine::CapsuleCollider>();
  Step(5, kFrame);
  ASSERT_FALSE(capsule->enabled()) << "hidden before it sits";
  engine::GameObject* chair = engine::GameObject::Create("Chair");
  chair->transform()->SetPosition({101, 0.1f, -40});
  ai->SitEventObj = chair->AddComponent<game::SitObject>();
  ai->isActionMode = game::ActionMode::Sit;
  ai->ActionCheck(game::ActionMode::Sit, true);
  auto* sit = ai->GetComponent<game::Sit>();
  ASSERT_TRUE(sit && sit->IsActive());
  Step(2, kFrame);
  EXPECT_FALSE(rb->isKinematic());

  Step(30 * 6, kFrame);
  EXPECT_TRUE(sit->IsActive());
  EXPECT_FALSE(capsule->enabled());
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::FreezeAll);

  PutPlayer({100, 0.1f, -30});
  Step(2, kFrame);
  EXPECT_TRUE(ai->Mesh_->activeSelf());
  EXPECT_TRUE(capsule->enabled());
  EXPECT_NE(rb->constraints(), engine::RigidbodyConstraints::FreezeAll);
  EXPECT_TRUE(sit->IsActive());
  EXPECT_TRUE(ai->SitFlag);
}

// A pose started on a seat out of sight switches the animator on again: the
// body's own slot settles it, while a seated body in sight keeps animating.
TEST_F(BrainTownTest, ASeatedBodyOutOfSightDoesNotKeepAnimating) {
  CharacterAI* hidden = Npc("HiddenSitter", 63, {100, 0.1f, -48});
  CharacterAI* near = Npc("NearSitter", 64, {0, 0.1f, 0});
  PutPlayer({0, 0.1f, 4});
  Step(5, kFrame);
  ASSERT_FALSE(hidden->Mesh_->activeSelf());
  ASSERT_TRUE(near->Mesh_->activeSelf());
  struct Case {
    CharacterAI* ai;
    engine::Vector3 chairAt;
    bool animating;
  };
  const Case cases[] = {{hidden, {101, 0.1f, -48}, false}, {near, {1, 0.1f, 0}, true}};
  for (const Case& c : cases) {
    engine::GameObject* chair = engine::GameObject::Create("Chair");
    chair->transform()->SetPosition(c.chairAt);
    c.ai->SitEventObj = chair->AddComponent<game::SitObject>();
    c.ai->isActionMode = game::ActionMode::Sit;
    c.ai->ActionCheck(game::ActionMode::Sit, true);
  }
  Step(30 * 7, kFrame);
  for (const Case& c : cases) {
    auto* sit = c.ai->GetComponent<game::Sit>();
    ASSERT_TRUE(sit && sit->IsActive() && sit->isSat) << c.ai->gameObject()->name;
    // A pose on the seat switches the animator on.
    c.ai->m_Animator->SetEnabled(true);
  }
  // Within one round of the own slots (about 3 s at 50 steps a second).
  Step(30 * 4, kFrame);
  for (const Case& c : cases) {
    EXPECT_EQ(c.ai->m_Animator->enabled(), c.animating) << c.ai->gameObject()->name;
    EXPECT_TRUE(c.ai->GetComponent<game::Sit>()->IsActive()) << "still seated: " << c.ai->gameObject()->name;
  }
  // Seen again, it animates seated.
  PutPlayer({100, 0.1f, -44});
  Step(3, kFrame);
  EXPECT_TRUE(hidden->Mesh_->activeSelf());
  EXPECT_TRUE(hidden->m_Animator->enabled());
  EXPECT_TRUE(hidden->GetComponent<game::Sit>()->IsActive());
}

TEST_F(BrainTownTest, ABodyThatStandsUpBeforeItSettlesIsNotFrozenAsSeated) {
  CharacterAI* ai = Npc("Riser", 62, {100, 0.1f, -44});
  auto* rb = ai->GetComponent<engine::Rigidbody>();
  Step(5, kFrame);
  engine::GameObject* chair = engine::GameObject::Create("Chair");
  chair->transform()->SetPosition({101, 0.1f, -44});
  ai->SitEventObj = chair->AddComponent<game::SitObject>();
  ai->isActionMode = game::ActionMode::Sit;
  ai->ActionCheck(game::ActionMode::Sit, true);
  auto* sit = ai->GetComponent<game::Sit>();
  ASSERT_TRUE(sit && sit->IsActive());
  Step(30 * 2, kFrame);
  sit->StopAbility(true);
  ASSERT_FALSE(sit->isSat);
  Step(30 * 5, kFrame);
  EXPECT_NE(rb->constraints(), engine::RigidbodyConstraints::FreezeAll) << "no longer seated";
}

// The agent lets go of a reached route's end (else walkers sharing a point
// press on for good), and an idle spell's stop does not outlast the next walk.
TEST_F(BrainTownTest, AnEndedRouteFreesTheAgentAndAWalkAfterAnIdleSpellMovesAgain) {
  std::vector<std::string> route = Route("Patrol_KeikanTown");
  ASSERT_GE(route.size(), 3u);
  route.resize(3);
  const content::TownLayout::Point* first = layout.FindPoint(route[0]);
  ASSERT_TRUE(first);
  PutPlayer({95, 0.1f, -100});
  CharacterAI* ai = Npc("Keikan_Idler", 121, first->position + engine::Vector3{2, 0.1f, 0});
  auto* agent = ai->GetComponent<engine::NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  Step(2, kFrame);
  ASSERT_TRUE(ai->SetPatrolRoute(route, Patrol::NavMesh, false));
  ASSERT_TRUE(WalkUntilEnd(ai, 90));
  EXPECT_FALSE(agent->hasPath()) << "the reached end is let go";

  // Sent back and stopped halfway by an idle spell.
  const std::vector<std::string> back(route.rbegin(), route.rend());
  ASSERT_TRUE(ai->SetPatrolRoute(back, Patrol::NavMesh, false));
  for (int i = 0; i < 60 && !agent->hasPath(); ++i) Step(1, kFrame);
  ASSERT_TRUE(agent->hasPath());
  ai->ChangeMoveMode(Mode::Idle);
  EXPECT_TRUE(agent->isStopped);
  Step(10, kFrame);
  ASSERT_TRUE(ai->SetPatrolRoute(back, Patrol::NavMesh, false));
  ASSERT_TRUE(WalkUntilEnd(ai, 90)) << "still at point " << ai->isPatroled << ", agent stopped " << agent->isStopped;
  const engine::Vector3 d = ai->transform()->position() - layout.FindPoint(back.back())->position;
  EXPECT_LT(d.x * d.x + d.z * d.z, 2.25f);
}

// Out of sight the walk to the own seat keeps the body frozen (no controller,
// capsule, animator or physics) all the way, and it sits down at the end.
TEST_F(BrainTownTest, AHiddenWalkToTheOwnSeatStaysFrozenAndSits) {
  CharacterAI* ai = Npc("SeatWalker", 63, {100, 0.1f, -48});
  auto* rb = ai->GetComponent<engine::Rigidbody>();
  auto* capsule = ai->GetComponent<engine::CapsuleCollider>();
  auto* cc = ai->GetComponent<packages::controller::RigidbodyCharacterController>();
  auto* anim = ai->GetComponent<engine::Animator>();
  ASSERT_TRUE(rb && capsule && cc && anim);
  Step(5, kFrame);
  ASSERT_FALSE(ai->Mesh_->activeSelf()) << "hidden before it walks";
  engine::GameObject* chair = engine::GameObject::Create("Chair");
  chair->transform()->SetPosition({106, 0.1f, -48});
  ai->m_MySeat = chair->AddComponent<game::SitObject>();
  // As a timetable entry leaves it: the walk ends at the seat.
  ai->PatrolLoop = false;
  ai->ChangeMoveMode(Mode::SitMySeat);
  auto* sit = ai->GetComponent<game::Sit>();
  ASSERT_NE(sit, nullptr);
  int awake = 0;
  for (int i = 0; i < 30 * 60 && !sit->IsActive(); ++i) {
    Step(1, kFrame);
    if (sit->IsActive()) break;
    awake += cc->enabled() || capsule->enabled() || anim->enabled() || !rb->isKinematic() ||
             rb->constraints() != engine::RigidbodyConstraints::FreezeAll;
  }
  EXPECT_EQ(awake, 0) << "frames of the hidden walk with the body awake";
  EXPECT_TRUE(sit->IsActive()) << "still " << std::sqrt(ai->distance) << " m from the seat";
}

// A hidden seated body that stands up to walk is frozen again for the walk.
TEST_F(BrainTownTest, AHiddenSeatedBodyStandingUpToWalkWalksFrozen) {
  CharacterAI* ai = Npc("Stander", 64, {100, 0.1f, -52});
  auto* rb = ai->GetComponent<engine::Rigidbody>();
  auto* capsule = ai->GetComponent<engine::CapsuleCollider>();
  auto* cc = ai->GetComponent<packages::controller::RigidbodyCharacterController>();
  Step(5, kFrame);
  ASSERT_FALSE(ai->Mesh_->activeSelf());
  engine::GameObject* chair = engine::GameObject::Create("Chair");
  chair->transform()->SetPosition({101, 0.1f, -52});
  ai->SitEventObj = chair->AddComponent<game::SitObject>();
  ai->isActionMode = game::ActionMode::Sit;
  ai->ActionCheck(game::ActionMode::Sit, true);
  auto* sit = ai->GetComponent<game::Sit>();
  ASSERT_TRUE(sit && sit->IsActive());
  Step(2, kFrame);
  ASSERT_FALSE(rb->isKinematic()) << "sitting hands the body to the physics";

  engine::GameObject::Create("StanderGoal")->transform()->SetPosition({108, 0.1f, -52});
  ASSERT_TRUE(ai->SetPatrolRoute({"StanderGoal"}, Patrol::NavMesh, false));
  EXPECT_FALSE(sit->IsActive());
  EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::FreezeAll);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_FALSE(cc->enabled());
  EXPECT_FALSE(capsule->enabled());
  EXPECT_TRUE(WalkUntilEnd(ai, 30)) << "the frozen walk still arrives";
}

}  // namespace
