/*
 * Checks how the abilities' wishes reach the animator. An active ability names a state for each
 * layer, the AnimatorMonitor chooses among them and falls back to default states, and the tests
 * read what the animator then plays. The fixture builds one body on the ground whose animator has
 * a base, an upper body and an additive layer. Time has to run between a start and its check,
 * because states change through transitions. Other tests cover the turning input, stops by name
 * and reactions to damage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/Animation.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/DamageVisualization.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Fall.h"
#include "packages/controller/Generic.h"
#include "packages/controller/GenericAnimeAbility.h"
#include "tests/packages/ControllerFixture.h"

using namespace controller_test;
using packages::controller::AnimatorMonitor;
using packages::controller::DamageVisualization;
using packages::controller::EventHandler;
using packages::controller::Fall;
using packages::controller::Generic;
using packages::controller::GenericAnimeAbility;

namespace {

// The game's named-animation ability, as far as the controller sees it.
class NamedAnime : public GenericAnimeAbility {
 public:
  NamedAnime() { m_StartType = AbilityStartType::Manual; }
  std::string base, upper;
  bool canMove = true;
  bool IsConcurrentAbility() override { return true; }
  // The names are stored before the start, so whoever asks for the destination state from then on
  // gets the new ones.
  void SetAnimeStart(const std::string& b, const std::string& u, bool, bool move, bool) override {
    base = b;
    upper = u;
    canMove = move;
    // A second call while the ability runs ends the first run, so the new names are played from a
    // fresh start.
    if (m_Active) StopAbility(true);
    StartAbility();
  }
  // Layer 0 is the base and layer 1 the upper body. An empty string asks for nothing and leaves
  // the layer to its default state.
  std::string GetDestinationState(int layer) override { return layer == 0 ? base : layer == 1 ? upper : std::string(); }
  bool Move() override { return canMove; }
};

// Holds the movement inputs while it runs.
class HoldsInputs : public Ability {
 public:
  HoldsInputs() { m_StartType = AbilityStartType::Manual; }
  bool UpdateAnimator() override { return false; }
};

class ControllerAnimatorTest : public ControllerTest {
 protected:
  // The order matters: the clips exist before the states that name them, and the animator has its
  // controller before the monitor is added.
  void SetUp() override {
    ControllerTest::SetUp();
    AnimationClip::Create("t_idle", 2.0f, true);
    AnimationClip::Create("t_move", 1.0f, true);
    AnimationClip::Create("t_eat", 3.0f, true);
    AnimationClip::Create("t_drink", 3.0f, true);
    AnimationClip::Create("t_board", 2.0f, true);
    AnimationClip::Create("t_empty", 0.1f, false);
    // The event sits at 0.5 s, the very end of the clip, and is what ends the hit reaction in the
    // tests below.
    AnimationClip::Create("t_hit", 0.5f, false)->AddEvent(0.5f, "OnAnimatorDamageVisualizationComplete");
    auto ctrl = AnimatorController::Create("t_character");
    ctrl->AddParameter("ForwardMovement", AnimatorControllerParameterType::Float);
    ctrl->AddParameter("Moving", AnimatorControllerParameterType::Bool);
    ctrl->AddParameter("AbilityIndex", AnimatorControllerParameterType::Int);
    ctrl->AddParameter("Yaw", AnimatorControllerParameterType::Float);
    // Both layers get the same states, so a test can play a different one on each or the same on
    // both.
    for (const char* name : {"Base Layer", "Upper Body"}) {
      const int l = ctrl->AddLayer(name);
      ctrl->AddState(l, "Idle", "t_idle");
      ctrl->AddState(l, "Movement", "t_move");
      ctrl->AddState(l, "eat01", "t_eat");
      ctrl->AddState(l, "drink 03", "t_drink");
      ctrl->AddState(l, "Itagaki", "t_board");
    }
    // Added third, so its index is 2, the number the hit reaction test uses.
    const int additive = ctrl->AddLayer("Additive");
    ctrl->AddState(additive, "Empty", "t_empty");
    ctrl->AddState(additive, "Front Damage", "t_hit");
    ctrl->AddState(additive, "Back Damage", "t_hit");

    Ground();
    controller = Body("Body", {0, 0, 0});
    animator = controller->gameObject()->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(ctrl);
    monitor = controller->gameObject()->AddComponent<AnimatorMonitor>();
  }

  // During a transition the current state is still the one being left, so its name alone is not
  // enough: the transition must be over too.
  bool Playing(int layer, const std::string& state) const {
    return animator->GetCurrentAnimatorStateInfo(layer).IsName(state) && !animator->IsInTransition(layer);
  }

  RigidbodyCharacterController* controller = nullptr;
  Animator* animator = nullptr;
  AnimatorMonitor* monitor = nullptr;
};

TEST_F(ControllerAnimatorTest, GenericAnimeStartAndStopPlayTheNamedStates) {
  auto* anime = controller->gameObject()->AddComponent<NamedAnime>();
  RunFor(0.2f);
  controller->TryStartGenericAnime("eat01", "drink 03", true, false, false);
  EXPECT_TRUE(anime->IsActive());
  RunFor(0.5f);
  EXPECT_TRUE(Playing(0, "eat01"));
  EXPECT_TRUE(Playing(1, "drink 03"));
  EXPECT_EQ(monitor->destinationState(0), "eat01");

  // The ability is still running, so this goes through the stop and restart in SetAnimeStart.
  controller->TryStartGenericAnime("Itagaki", "", true, true, false);
  RunFor(0.5f);
  EXPECT_TRUE(Playing(0, "Itagaki"));
  EXPECT_TRUE(Playing(1, "Idle")) << "no upper state: the default";

  controller->TryStopGenericAnime();
  EXPECT_FALSE(anime->IsActive());
  RunFor(0.5f);
  EXPECT_TRUE(Playing(0, "Idle"));
  EXPECT_TRUE(Playing(1, "Idle"));
}

TEST_F(ControllerAnimatorTest, YawReadsOnlyTurnsMadeFromFrameToFrame) {
  // Placed facing sideways before its first frame: standing, not turning.
  controller->SetRotation(Quaternion::Euler(0, 90, 0));
  // The first step has no earlier frame to compare with; the 90 degrees must not be taken for a
  // turn.
  Steps(1);
  EXPECT_NEAR(animator->GetFloat("Yaw"), 0.0f, 1e-4f);
  Steps(5);
  EXPECT_NEAR(animator->GetFloat("Yaw"), 0.0f, 1e-4f);

  // Turned while an ability holds the inputs: not read as a turn once it lets go.
  auto* hold = controller->gameObject()->AddComponent<HoldsInputs>();
  hold->StartAbility();
  Steps(1);
  // From 90 to 200 degrees while the inputs are held. The first step after the release would show
  // a jump of 110 degrees if the last heading were remembered from before the hold.
  controller->SetRotation(Quaternion::Euler(0, 200, 0));
  Steps(3);
  hold->StopAbility();
  Steps(1);
  EXPECT_NEAR(animator->GetFloat("Yaw"), 0.0f, 1e-4f);

  // Turned while the animator is off: not read as a turn once it is back on;
  // a turn from frame to frame after that is.
  animator->SetEnabled(false);
  Steps(1);
  controller->SetRotation(Quaternion::Euler(0, 300, 0));
  Steps(2);
  animator->SetEnabled(true);
  Steps(1);
  EXPECT_NEAR(animator->GetFloat("Yaw"), 0.0f, 1e-4f);
  // Ten degrees between two neighbouring steps is a real turn and has to show in the very next
  // step.
  controller->SetRotation(Quaternion::Euler(0, 310, 0));
  Steps(1);
  EXPECT_GT(animator->GetFloat("Yaw"), 0.05f);
}

TEST_F(ControllerAnimatorTest, GenericAnimeWithoutTheAbilityStillStopsTheFall) {
  auto* fall = controller->gameObject()->AddComponent<Fall>();
  // Dropped from 4 m, so the fall starts by itself within the three steps.
  controller->SetPosition({0, 4, 0});
  Steps(3);
  ASSERT_TRUE(fall->IsActive());
  // No NamedAnime was added, so there is nothing to play; the call still has to clear the fall and
  // must leave no ability running.
  controller->TryStartGenericAnime("eat01", "", true, true, true);
  EXPECT_FALSE(fall->IsActive());
  for (Ability* a : controller->m_Abilities) EXPECT_FALSE(a->IsActive());
}

TEST_F(ControllerAnimatorTest, GenericByNameStartsTheFirstOfThatName) {
  auto make = [&](const std::string& name, const std::string& state) {
    auto* g = controller->gameObject()->AddComponent<Generic>();
    g->GenericName = name;
    g->m_BaseStateName = state;
    g->m_UpperBodyStateName = state;
    return g;
  };
  Generic* board = make("Itagaki", "Itagaki");
  // Shares the name but not the state, so the states played below also tell which of the two was
  // started.
  Generic* sameName = make("Itagaki", "eat01");
  Generic* drink = make("Drink", "drink 03");
  // Concurrent, so it can start beside the running board ability and go on after that one is
  // stopped by name.
  drink->m_Concurrent = true;

  EXPECT_FALSE(controller->TryStartGeneric("Nope"));
  EXPECT_TRUE(controller->TryStartGeneric("Itagaki"));
  EXPECT_TRUE(board->IsActive());
  EXPECT_FALSE(sameName->IsActive());
  RunFor(0.5f);
  EXPECT_TRUE(Playing(0, "Itagaki"));
  EXPECT_TRUE(Playing(1, "Itagaki"));

  EXPECT_TRUE(controller->TryStartGeneric("Drink"));
  controller->TryStopGeneric("Itagaki");
  EXPECT_FALSE(board->IsActive());
  EXPECT_TRUE(drink->IsActive());
  RunFor(0.5f);
  // With the first ability gone, the base layer passes to the one that is left.
  EXPECT_TRUE(Playing(0, "drink 03"));

  controller->TryStopAllGeneric();
  EXPECT_FALSE(drink->IsActive());
  RunFor(0.5f);
  EXPECT_TRUE(Playing(0, "Idle"));
}

TEST_F(ControllerAnimatorTest, GenericStopsItselfWhenItsStatePlayedOut) {
  auto* g = controller->gameObject()->AddComponent<Generic>();
  g->GenericName = "Wave";
  g->m_BaseStateName = "Itagaki";  // 2 s
  g->m_StopOnStateComplete = true;
  ASSERT_TRUE(controller->TryStartGeneric("Wave"));
  // Checks on both sides of the 2 s clip: still active at 1.5 s, stopped by itself at 2.5 s.
  RunFor(1.5f);
  EXPECT_TRUE(g->IsActive());
  RunFor(1.0f);
  EXPECT_FALSE(g->IsActive());
}

TEST_F(ControllerAnimatorTest, DefaultStatesFollowWalking) {
  RunFor(0.3f);
  EXPECT_TRUE(Playing(0, "Idle"));
  // No ability is running, so both layers show the defaults, which follow the movement input.
  controller->Move(0, 1, Quaternion::identity());
  RunFor(0.5f);
  EXPECT_TRUE(Playing(0, "Movement"));
  EXPECT_TRUE(Playing(1, "Movement"));
  EXPECT_GT(animator->GetFloat("ForwardMovement"), 0.5f);
  EXPECT_TRUE(animator->GetBool("Moving"));
  controller->StopMovement();
  RunFor(0.5f);
  EXPECT_TRUE(Playing(0, "Idle"));
}

TEST_F(ControllerAnimatorTest, MissingStateKeepsTheDefaultAndWarnsOnce) {
  // Set up before the ability starts, so that the first warning is caught too.
  testing_support::LogCapture log;
  auto* a = controller->gameObject()->AddComponent<ProbeAbility>();
  a->baseState = "Nowhere";
  a->concurrent = true;
  ASSERT_TRUE(controller->TryStartAbility(a));
  // Chooses the states a second time with the missing one still wanted; a warning on each choice
  // would bring the count to 2.
  monitor->DetermineStates();
  RunFor(0.5f);
  EXPECT_TRUE(Playing(0, "Idle"));
  EXPECT_EQ(log.Count("Nowhere"), 1);
}

TEST_F(ControllerAnimatorTest, HitReactionPlaysByDirectionAndEndsWithItsClip) {
  auto* hits = controller->gameObject()->AddComponent<DamageVisualization>();
  hits->m_TransitionDuration = 0.05f;
  RunFor(0.2f);
  // The hit comes from z = -1 while the body at the origin faces +z, so it counts as a hit from
  // behind; the later one at z = 1 counts as one from the front.
  EventHandler::ExecuteEvent<float, Vector3, Vector3, GameObject*>(controller->gameObject(), "OnHealthDamageDetails",
                                                                   10.0f, Vector3(0, 1, -1), Vector3::zero(), nullptr);
  EXPECT_TRUE(hits->IsActive());
  EXPECT_EQ(hits->m_DamageType, DamageVisualization::DamageType::Back);
  // Past the 0.05 s transition but well before the clip ends at 0.5 s. The further 0.6 s below
  // then go beyond that end.
  RunFor(0.15f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(2).IsName("Back Damage"));
  EXPECT_TRUE(Playing(0, "Idle")) << "the reaction plays over the body's own state";
  RunFor(0.6f);
  EXPECT_FALSE(hits->IsActive()) << "the clip's end event stopped it";
  EXPECT_EQ(hits->m_DamageType, DamageVisualization::DamageType::None);

  EventHandler::ExecuteEvent<float, Vector3, Vector3, GameObject*>(controller->gameObject(), "OnHealthDamageDetails",
                                                                   10.0f, Vector3(0, 1, 1), Vector3::zero(), nullptr);
  EXPECT_EQ(hits->m_DamageType, DamageVisualization::DamageType::Front);
  RunFor(0.15f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(2).IsName("Front Damage"));
}

// A burning body stops its other abilities once the states are chosen, not
// from inside the choice (each stop chooses the states again).
TEST_F(ControllerAnimatorTest, FireReactionStopsTheOthersAfterTheStatesAreChosen) {
  auto* hits = controller->gameObject()->AddComponent<DamageVisualization>();
  auto* walk = controller->gameObject()->AddComponent<ProbeAbility>();
  walk->concurrent = true;
  walk->baseState = "Idle";
  RunFor(0.1f);
  ASSERT_TRUE(controller->TryStartAbility(walk));
  // Set by hand, since no damage event is sent here that would choose the type.
  hits->m_DamageType = DamageVisualization::DamageType::Fire;
  ASSERT_TRUE(controller->TryStartAbility(hits));
  EXPECT_FALSE(walk->IsActive());
  // Exactly one stop: choosing the states again must not stop it a second time.
  EXPECT_EQ(walk->stopped, 1);
  EXPECT_TRUE(hits->IsActive());
  EXPECT_EQ(hits->GetDestinationState(0), "Fire Damage");
  // A replay while burning stops what started since, on the next step.
  ASSERT_TRUE(controller->TryStartAbility(walk));
  // The choice alone leaves the other ability running; the stop waits for the next step, which
  // RunFor supplies.
  monitor->DetermineStates();
  EXPECT_TRUE(walk->IsActive());
  RunFor(0.05f);
  EXPECT_FALSE(walk->IsActive());
}

}  // namespace
