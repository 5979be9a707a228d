/*
 * Checks how a RigidbodyCharacterController starts, refuses, replaces and stops the abilities in
 * its list. The fixture puts three probe abilities on one body; a test sets the answers a probe
 * will give, such as canStart, canStop or concurrent, then asks the controller or runs physics
 * steps and reads back the probe's counters. The place in the list is also the priority, and the
 * lower index wins. A table of cases pits one running ability against one that asks to start. The
 * tests after it cover automatic starts, the wait for an equipped item to be put away, the hold on
 * aiming and the on-screen indicator. Tests with an Inventory run a frame before handing it an
 * item.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packages/controller/EventHandler.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/Item.h"
#include "packages/controller/PrimaryItemType.h"
#include "tests/packages/ControllerFixture.h"

using namespace controller_test;
using packages::controller::EventHandler;
using packages::controller::Inventory;
using packages::controller::Item;
using packages::controller::PrimaryItemType;

namespace {

// Gives each test a body on the ground with three probes. The pointers in abilities refer to
// components on that body, in list order, so abilities[0] has the highest priority and
// abilities[2] the lowest.
class AbilityStartStopTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    Ground();
    controller = Body("Body", {0, 0, 0});
    for (int i = 0; i < 3; ++i) abilities.push_back(controller->gameObject()->AddComponent<ProbeAbility>());
  }
  RigidbodyCharacterController* controller = nullptr;
  std::vector<ProbeAbility*> abilities;
};

TEST_F(AbilityStartStopTest, AbilitiesJoinTheListInTheOrderAdded) {
  ASSERT_EQ(controller->m_Abilities.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(controller->m_Abilities[i], abilities[i]);
    EXPECT_EQ(abilities[i]->m_Index, i);
    EXPECT_EQ(abilities[i]->m_Controller.get(), controller);
  }
  // With several abilities of the same type, the single lookup gives the first in the list.
  EXPECT_EQ(controller->GetAbility<ProbeAbility>(), abilities[0]);
  EXPECT_EQ(controller->GetAbilities<ProbeAbility>().size(), 3u);
}

TEST_F(AbilityStartStopTest, ACloneRunsItsOwnAbilities) {
  // The name is changed before cloning, so that a copied setting can be told from a default one.
  abilities[1]->m_InputName = "Action";
  // The ability is running while the body is cloned, so the copy would show it if the active state
  // were carried over.
  ASSERT_TRUE(controller->TryStartAbility(abilities[1]));
  GameObject* copy = Instantiate(controller->gameObject());
  auto* c2 = copy->GetComponent<RigidbodyCharacterController>();
  ASSERT_NE(c2, nullptr);
  ASSERT_EQ(c2->m_Abilities.size(), 3u);
  for (Ability* a : c2->m_Abilities) {
    // Each copied ability has to point at the copy and its controller. A pointer left on the
    // source body would make the clone drive the wrong character.
    EXPECT_EQ(a->gameObject(), copy);
    EXPECT_EQ(a->m_Controller.get(), c2);
    EXPECT_FALSE(a->IsActive()) << "a copy starts idle";
  }
  EXPECT_EQ(c2->m_Abilities[1]->m_InputName, "Action");
  EXPECT_EQ(controller->m_Abilities.size(), 3u);
  EXPECT_TRUE(abilities[1]->IsActive());
  // Index 0 outranks index 1, so if the two bodies shared one list this start would replace the
  // ability running on the first body.
  ASSERT_TRUE(c2->TryStartAbility(c2->m_Abilities[0]));
  EXPECT_TRUE(abilities[1]->IsActive()) << "the original is not touched";
}

// One ability runs when another asks to start; what happens to both.
struct PriorityCase {
  const char* name;
  int running;  // list position of the running ability
  bool runningConcurrent;
  int starting;  // list position of the one asking
  bool startingConcurrent;
  // Set on both probes. List order then no longer decides, but the running ability is still asked
  // whether it allows the other.
  bool bothIgnorePriority;
  bool runningAllows;  // running->CanStartAbility(starting)
  bool runningCanStop;
  // When true, the start skips both the comparison and the question, and the running ability is
  // left alone.
  bool ignorePriority;  // the TryStartAbility argument
  bool expectStarted;
  // True when the start is refused and also when the two run side by side; false only when the
  // running one is replaced.
  bool expectRunningActive;
};

// Reuses the fixture, so each case gets a new body and three fresh probes, with no flags or
// counters left from the case before.
class PriorityMatrix : public AbilityStartStopTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(PriorityMatrix, StartRefusesOrReplaces) {
  const PriorityCase& c = GetParam();
  ProbeAbility* running = abilities[c.running];
  ProbeAbility* starting = abilities[c.starting];
  running->concurrent = c.runningConcurrent;
  starting->concurrent = c.startingConcurrent;
  running->ignorePriority = starting->ignorePriority = c.bothIgnorePriority;
  running->allowOthers = c.runningAllows;
  running->canStop = c.runningCanStop;
  // Nothing else is active yet, so this start succeeds whatever the concurrency and priority flags
  // say. Only the next start is under test.
  ASSERT_TRUE(controller->TryStartAbility(running));

  EXPECT_EQ(controller->TryStartAbility(starting, c.ignorePriority), c.expectStarted);
  EXPECT_EQ(starting->IsActive(), c.expectStarted);
  EXPECT_EQ(starting->started, c.expectStarted ? 1 : 0);
  EXPECT_EQ(running->IsActive(), c.expectRunningActive);
  // Replaced abilities are told first, then stopped forced.
  const bool replaced = !c.expectRunningActive;
  // In LowerPriorityRunnerIsReplaced, index 1 runs and index 0 asks, so the runner ends with
  // willStart 1 and stopped 1. On a refusal or a side by side start both stay 0.
  EXPECT_EQ(running->willStart, replaced ? 1 : 0);
  EXPECT_EQ(running->stopped, replaced ? 1 : 0);
}

// Between two abilities that are not concurrent, the lower index wins, provided a lower-ranked
// runner allows it. That runner's canStop is not consulted, since replacement is forced. A
// concurrent runner of lower rank is not asked at all: in LowerConcurrentIsPassedOver the start
// succeeds although allows is false. One of higher rank is asked, and so is any runner when the
// starter is concurrent, even a lower one, as ConcurrentRefusedEvenByLower shows. Each case name
// becomes part of the test name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PriorityMatrix,
    ::testing::Values(
        // name, running, runConc, starting, startConc, bothIgnore, allows, canStop, ignorePrio, started, runActive
        PriorityCase{"HigherPriorityRunnerKeepsTheBody", 0, false, 1, false, false, true, true, false, false, true},
        PriorityCase{"LowerPriorityRunnerIsReplaced", 1, false, 0, false, false, true, true, false, true, false},
        PriorityCase{"ReplacedEvenWhenItCannotStop", 2, false, 0, false, false, true, false, false, true, false},
        PriorityCase{"LowerPriorityRunnerMayRefuse", 1, false, 0, false, false, false, true, false, false, true},
        PriorityCase{"BothIgnorePriorityReplaces", 0, false, 1, false, true, true, true, false, true, false},
        PriorityCase{"BothIgnorePriorityStillAsks", 0, false, 1, false, true, false, true, false, false, true},
        PriorityCase{"LowerConcurrentIsPassedOver", 1, true, 0, false, false, false, true, false, true, true},
        PriorityCase{"HigherConcurrentAllows", 0, true, 1, false, false, true, true, false, true, true},
        PriorityCase{"HigherConcurrentRefuses", 0, true, 2, false, false, false, true, false, false, true},
        PriorityCase{"ConcurrentStartsBesideHigher", 0, false, 1, true, false, true, true, false, true, true},
        PriorityCase{"ConcurrentRefusedEvenByLower", 2, false, 0, true, false, false, true, false, false, true},
        PriorityCase{"IgnorePrioritySkipsTheRules", 0, false, 1, false, false, false, true, true, true, true}),
    [](const ::testing::TestParamInfo<PriorityCase>& info) { return std::string(info.param.name); });

TEST_F(AbilityStartStopTest, StartRefusedWhenActiveSwitchedOffOrUnable) {
  ProbeAbility* a = abilities[1];
  // Each obstacle is set alone and removed before the next, so every refusal has a single cause.
  a->canStart = false;
  EXPECT_FALSE(controller->TryStartAbility(a));
  a->canStart = true;
  a->SetEnabled(false);
  EXPECT_FALSE(controller->TryStartAbility(a));
  a->SetEnabled(true);
  EXPECT_TRUE(controller->TryStartAbility(a));
  EXPECT_FALSE(controller->TryStartAbility(a)) << "already running";
  // Four calls were made and one succeeded; refused starts do not touch the counter.
  EXPECT_EQ(a->started, 1);
}

TEST_F(AbilityStartStopTest, DirectStartSkipsEveryGuard) {
  ProbeAbility* a = abilities[2];
  a->canStart = false;
  ASSERT_TRUE(controller->TryStartAbility(abilities[0]));
  // Called on the ability and not through the controller, so neither canStart nor the
  // higher-ranked ability at index 0 is consulted, and that one is not replaced either.
  a->StartAbility();
  EXPECT_TRUE(a->IsActive());
  EXPECT_TRUE(abilities[0]->IsActive());
}

TEST_F(AbilityStartStopTest, OnAbilityStartIsSentWithTheAbility) {
  std::vector<Ability*> seen;
  // Registered on the body, so the handler hears this character's abilities. The ability itself is
  // the argument, which lets one listener tell them apart.
  EventHandler::RegisterEvent(controller->gameObject(), "OnAbilityStart", [&](Ability* a) { seen.push_back(a); });
  controller->TryStartAbility(abilities[1]);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], abilities[1]);
}

TEST_F(AbilityStartStopTest, UnforcedStopRefusedByCanStopAbility) {
  ProbeAbility* a = abilities[0];
  ASSERT_TRUE(controller->TryStartAbility(a));
  a->canStop = false;
  // Both ways of asking, on the ability and through the controller, respect canStop and leave the
  // counter at 0.
  EXPECT_FALSE(a->StopAbility());
  EXPECT_FALSE(controller->TryStopAbility(a));
  EXPECT_TRUE(a->IsActive());
  EXPECT_EQ(a->stopped, 0);
  EXPECT_TRUE(a->StopAbility(true));
  EXPECT_FALSE(a->IsActive());
  EXPECT_EQ(a->stopped, 1);
  EXPECT_FALSE(a->StopAbility(true)) << "an inactive ability does not stop again";
}

TEST_F(AbilityStartStopTest, StopThatDoesNotProceedReportsSuccessAndKeepsRunning) {
  ProbeAbility* a = abilities[0];
  ASSERT_TRUE(controller->TryStartAbility(a));
  a->proceedWithStop = false;
  // The result is true although the ability goes on running, so a caller that needs to know
  // whether it has ended must check IsActive.
  EXPECT_TRUE(a->StopAbility());
  EXPECT_TRUE(a->IsActive());
  EXPECT_EQ(a->stopped, 0);
  EXPECT_TRUE(a->StopAbility(true)) << "a forced stop does not ask";
  EXPECT_FALSE(a->IsActive());
}

TEST_F(AbilityStartStopTest, StopAllGoesFromLastToFirst) {
  std::vector<std::string> order;
  for (ProbeAbility* a : abilities) {
    // Without this only one of the three could be active: the second start would be refused while
    // index 0 runs.
    a->concurrent = true;
    a->stopLog = &order;
    ASSERT_TRUE(controller->TryStartAbility(a));
  }
  abilities[1]->canStop = false;
  controller->TryStopAllAbilities();
  // The log entries carry the body's name and the list index. Index 1 refuses and is passed over,
  // and the loop still goes on to index 0.
  EXPECT_EQ(order, (std::vector<std::string>{"Body#2", "Body#0"}));
  EXPECT_TRUE(abilities[1]->IsActive());
  controller->TryStopAllAbilities(true);
  EXPECT_FALSE(abilities[1]->IsActive());
}

TEST_F(AbilityStartStopTest, AutomaticAbilitiesStartAndStopEachPhysicsStep) {
  ProbeAbility* a = abilities[1];
  a->m_StartType = AbilityStartType::Automatic;
  a->m_StopType = AbilityStopType::Automatic;
  // Both answers start as no, so the first three steps show that an automatic start still asks
  // canStart.
  a->canStart = false;
  a->canStop = false;
  Steps(3);
  EXPECT_FALSE(a->IsActive());
  a->canStart = true;
  Steps(1);
  EXPECT_TRUE(a->IsActive());
  EXPECT_EQ(a->started, 1);
  Steps(3);
  EXPECT_TRUE(a->IsActive()) << "held while it cannot stop";
  a->canStop = true;
  // Switched off together with allowing the stop; otherwise the ability could start again
  // automatically and hide that it had stopped.
  a->canStart = false;
  Steps(1);
  EXPECT_FALSE(a->IsActive());
  EXPECT_EQ(a->stopped, 1);

  // Not while switched off, nor while the controller is.
  a->canStart = true;
  a->SetEnabled(false);
  Steps(2);
  EXPECT_FALSE(a->IsActive());
  a->SetEnabled(true);
  // Keeps the ability running once it starts, so the last check does not depend on whether a stop
  // follows at once.
  a->canStop = false;
  controller->SetEnabled(false);
  Steps(2);
  EXPECT_FALSE(a->IsActive());
  controller->SetEnabled(true);
  Steps(1);
  EXPECT_TRUE(a->IsActive());
}

TEST_F(AbilityStartStopTest, AutomaticStartFollowsThePriorityRules) {
  ProbeAbility* high = abilities[0];
  ProbeAbility* automatic = abilities[2];
  automatic->m_StartType = AbilityStartType::Automatic;
  high->canStart = true;
  ASSERT_TRUE(controller->TryStartAbility(high));
  // Index 0 outranks index 2, so the automatic start is refused in every one of these steps. It is
  // tried again each step, which is why a single step is enough once the higher one has stopped.
  Steps(3);
  EXPECT_FALSE(automatic->IsActive());
  high->StopAbility();
  Steps(1);
  EXPECT_TRUE(automatic->IsActive());
}

TEST_F(AbilityStartStopTest, ItemIsPutAwayBeforeTheAbilityStarts) {
  PrimaryItemType pistol(9001, "Pistol");
  auto* inventory = controller->gameObject()->AddComponent<Inventory>();
  GameObject* gun = GameObject::Create("Pistol");
  gun->transform()->SetParent(controller->transform(), false);
  gun->AddComponent<Item>()->m_ItemType = &pistol;
  // One frame lets the inventory and the item set themselves up before the pickup.
  Step(1);
  ASSERT_TRUE(inventory->PickupItemType(&pistol, 1, true, true));
  // The test needs an item in hand; with nothing to put away the ability would not have to wait.
  ASSERT_TRUE(inventory->HasEquippedItem());

  // -1 means the event has not been heard. The handler reads frame by reference and so records the
  // step in which the item was put away.
  int unequippedAt = -1, frame = 0;
  EventHandler::RegisterEvent(controller->gameObject(), "OnAnimatorItemUnequipped", [&] { unequippedAt = frame; });
  ProbeAbility* a = abilities[1];
  a->canHaveItem = false;
  ASSERT_TRUE(controller->TryStartAbility(a));
  // The ability already counts as active while it waits, so it holds its place against others, but
  // its own start has not run yet.
  EXPECT_TRUE(a->IsActive());
  EXPECT_TRUE(a->m_EquipItem);
  EXPECT_EQ(a->started, 0) << "waits for the item to be put away";
  // The limit of 100 steps ends the loop if the event never comes; the check after it then fails
  // instead of the test hanging.
  while (unequippedAt < 0 && frame < 100) {
    ++frame;
    Steps(1);
    // Checked only until the event arrives, because the ability may start within the same step.
    if (unequippedAt < 0) EXPECT_EQ(a->started, 0) << "frame " << frame;
  }
  ASSERT_GE(unequippedAt, 1) << "the inventory put the item away";
  EXPECT_EQ(a->started, 1);
  EXPECT_FALSE(a->isWaitingForUnequip());
  EXPECT_FALSE(inventory->HasEquippedItem());

  // The item comes back when the ability ends; a later unequip does not restart it.
  a->StopAbility();
  // The flag marks that an item is owed back; it is set when the ability sends the item away and
  // cleared when the ability ends.
  EXPECT_FALSE(a->m_EquipItem);
  Steps(20);
  EXPECT_TRUE(inventory->HasEquippedItem());
  // Sent by hand after the ability has ended. A handler still waiting for it would raise the
  // counter to 2.
  EventHandler::ExecuteEvent(controller->gameObject(), "OnAnimatorItemUnequipped");
  EXPECT_EQ(a->started, 1);
}

TEST_F(AbilityStartStopTest, AbilityStartsAnywayWhenTheUnequipNeverComes) {
  PrimaryItemType pistol(9003, "Pistol");
  auto* inventory = controller->gameObject()->AddComponent<Inventory>();
  inventory->m_UnequipDuration = 30.0f;  // as good as never
  Step(1);
  ASSERT_TRUE(inventory->PickupItemType(&pistol, 1, true, true));
  testing_support::LogCapture log;
  ProbeAbility* a = abilities[0];
  a->canHaveItem = false;
  ASSERT_TRUE(controller->TryStartAbility(a));
  // The two waits add up to 1.2 times the timeout: at 0.8 the ability must still be waiting, at
  // 1.2 it must have started. The margins keep frame length from mattering, and the unequip
  // duration has to stay well above the total.
  RunFor(controller->UnequipTimeout * 0.8f);
  EXPECT_EQ(a->started, 0);
  RunFor(controller->UnequipTimeout * 0.4f);
  EXPECT_EQ(a->started, 1);
  EXPECT_TRUE(log.Contains("without the unequip event"));
}

TEST_F(AbilityStartStopTest, AbilityThatKeepsTheItemStartsAtOnce) {
  PrimaryItemType pistol(9002, "Pistol");
  auto* inventory = controller->gameObject()->AddComponent<Inventory>();
  Step(1);
  ASSERT_TRUE(inventory->PickupItemType(&pistol, 1, true, true));
  ASSERT_TRUE(controller->TryStartAbility(abilities[0]));
  EXPECT_EQ(abilities[0]->started, 1);
  // Nothing was put away, so nothing is marked to be equipped again later.
  EXPECT_FALSE(abilities[0]->m_EquipItem);
  EXPECT_TRUE(inventory->HasEquippedItem());
}

TEST_F(AbilityStartStopTest, AbilityThatCannotInteractSuspendsAlwaysAim) {
  controller->AlwaysAim = true;
  controller->Aim = true;
  abilities[1]->canInteractItem = false;
  // Both have to be concurrent, so that they are active together and the hold on AlwaysAim has two
  // holders.
  abilities[1]->concurrent = true;
  abilities[2]->canInteractItem = false;
  abilities[2]->concurrent = true;
  ASSERT_TRUE(controller->TryStartAbility(abilities[1]));
  ASSERT_TRUE(controller->TryStartAbility(abilities[2]));
  EXPECT_FALSE(controller->AlwaysAim);
  EXPECT_FALSE(controller->Aim);
  abilities[1]->StopAbility();
  EXPECT_FALSE(controller->AlwaysAim) << "another ability still cannot interact";
  abilities[2]->StopAbility();
  // The setting comes back only when the last ability that blocks interaction ends, and it returns
  // to the value it had before the first one started.
  EXPECT_TRUE(controller->AlwaysAim);
}

TEST_F(AbilityStartStopTest, IndicatorOnlyForThePlayersButtonAbilitiesWithASprite) {
  std::vector<std::string> sprites;
  EventHandler::RegisterEvent(controller->gameObject(), "OnControllerAbilityChange",
                              [&](const std::string& s) { sprites.push_back(s); });
  // Each of the other two probes lacks one condition: noSprite has the button start but no sprite,
  // and manual has a sprite but no button start.
  ProbeAbility* button = abilities[0];
  button->m_StartType = AbilityStartType::ButtonDown;
  button->m_Indicator = "icon_sit";
  ProbeAbility* noSprite = abilities[1];
  noSprite->m_StartType = AbilityStartType::ButtonDown;
  ProbeAbility* manual = abilities[2];
  manual->m_Indicator = "icon_other";

  Step(2);
  EXPECT_EQ(button->indicatorChanges, 0) << "an NPC body shows no indicator";
  controller->gameObject()->SetTag("Player");
  Step(2);
  // Two frames give one change, so the indicator is reported when it changes and not once per
  // frame.
  EXPECT_EQ(button->indicatorChanges, 1);
  EXPECT_TRUE(button->lastIndicator);
  EXPECT_TRUE(button->m_ShowIndicator);
  EXPECT_EQ(noSprite->indicatorChanges, 0);
  EXPECT_EQ(manual->indicatorChanges, 0);
  // The indicator shows only while the ability could start, so this hides it, and listeners get an
  // empty sprite name.
  button->canStart = false;
  Step(1);
  EXPECT_EQ(button->indicatorChanges, 2);
  EXPECT_FALSE(button->lastIndicator);
  EXPECT_EQ(sprites, (std::vector<std::string>{"icon_sit", ""}));
}

}  // namespace
