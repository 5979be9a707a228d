// Desk and table actions and named animations: the training arithmetic, what
// eating and drinking at a spot do, the piano's sound, and the named
// animation's settling guard and restart.
#include <gtest/gtest.h>

#include "characters/GenericAction.h"
#include "characters/GenericAnime.h"
#include "characters/Sleep.h"
#include "characters/SleepObject.h"
#include "core/SoundManager.h"
#include "places/ItemSub.h"
#include "tests/characters/FightFixture.h"
#include "visibility/DeskObjManager.h"

namespace {

using engine::GameObject;
using fight_test::Body;
using game::GenericAction;
using game::GenericAnime;
using Type = GenericAction::Type;

// Adds an item helper to the shared fight fixture. The tests set an action's kind, and for food
// its item, by hand and then start it through the controller, because the start reads both and
// applies the effects at once.
class GenericActionTest : public fight_test::FightTest {
 protected:
  // Makes an active item that restores the given amount of health. The collider is part of the
  // setup because the eating test checks that it gets switched off.
  static GameObject* Food(const std::string& name, int recovery) {
    GameObject* go = GameObject::Create(name);
    auto* item = go->AddComponent<game::ItemSub>();
    item->Recovery = recovery;
    go->AddComponent<engine::BoxCollider>();
    return go;
  }
};

// The count goes up by one in every row, free or not, and tired tells whether health was taken.
// The body of 21 health shows why the two are separate: its use is past the free ones, yet it is
// not tired.
TEST(TrainingStep, CostsAndGainsFollowTheDailyCountAndHealth) {
  struct Case {
    int count;
    float health;
    int gain;
    bool tired;
    float after;  // health after, when tired
    int countAfter;
  };
  // The gains in the rows fit (cost - new count) / 8 in whole numbers, not below 0. Health 100
  // costs 20, so count 8 gives (20 - 9) / 8 = 1 and count 12 gives (20 - 13) / 8 = 0. Health 15
  // costs 6, so (6 - 9) / 8 gives 0, and health 0 costs 21, so (21 - 9) / 8 = 1.
  const Case cases[] = {
      {5, 100, 1, false, 100, 6},  // the first uses of a day are free
      {7, 100, 1, false, 100, 8},
      {8, 100, 1, true, 80, 9},    // the fourth use costs 20
      {11, 100, 1, true, 80, 12},  // the seventh still gains: (20 - 12) / 8 = 1
      {12, 100, 0, true, 80, 13},  // the eighth gains nothing
      {8, 21, 0, false, 21, 9},    // 21 health: cost 21 - 21 = 0 -> 1, no cost path
      {8, 15, 0, true, 9, 9},      // cost 21 - 15 = 6
      {8, 0, 1, false, 0, 9},      // a dead body is not brought back (cost 21 still counts for the gain)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " uses, health " + std::to_string(c.health));
    // TrainingStep writes its results into count, health and tired, so each row works on its own
    // copies.
    int count = c.count;
    float health = c.health;
    bool tired = false;
    EXPECT_EQ(GenericAction::TrainingStep(count, c.health, health, tired), c.gain);
    EXPECT_EQ(tired, c.tired);
    EXPECT_EQ(count, c.countAfter);
    EXPECT_FLOAT_EQ(health, c.after);
  }
  int count = 8;
  float health = 15;
  bool tired = false;
  GenericAction::TrainingStep(count, 15, health, tired);
  EXPECT_FLOAT_EQ(health, 9) << "cost 21 - 15 = 6";
  count = 8;
  // The health passed in is 2 while the variable still holds 9 from the call above. Taking 19 from
  // either ends below the floor, so 1 is expected both ways.
  GenericAction::TrainingStep(count, 2, health, tired);
  EXPECT_FLOAT_EQ(health, 1) << "cost 19 from 2 stops at 1";
}

TEST_F(GenericActionTest, DumbbellUsesRaiseArmStrengthAndTireTheBodyAfterThree) {
  Body a = MakeBody({.chat = true});
  auto* action = a.go->GetComponent<GenericAction>();
  const float arm = a.status->ArmStrength;
  for (int use = 0; use < 4; ++use) {
    // Stopping puts the kind back to None, and a start without a kind is refused, so each round
    // has to offer the dumbbell again.
    action->type = Type::Danberu;
    ASSERT_TRUE(a.controller->TryStartAbility(action));
    EXPECT_EQ(action->GetDestinationState(1), "danbel");
    action->StopGenericAction();
    EXPECT_EQ(action->type, Type::None);
  }
  // All four uses gain 1, the tiring one too: its count becomes 9 and (20 - 9) / 8 = 1.
  EXPECT_FLOAT_EQ(a.status->ArmStrength, arm + 4);
  EXPECT_FLOAT_EQ(a.health->currentHealth(), 80) << "only the fourth use of the day cost health";
  // The day's count starts at 5, not 0, so four uses leave 9 and a reset goes back to 5.
  EXPECT_EQ(action->LifeArmCnt, 9);
  action->ResetTired();
  EXPECT_EQ(action->LifeArmCnt, 5);
}

TEST_F(GenericActionTest, EatingHealsByTheFoodAndTheBrainTakesTheHunger) {
  Body a = MakeBody({.brain = true});
  Steps(2);
  auto* action = a.go->GetComponent<GenericAction>();
  a.health->SetCurrentHealth(50);
  a.status->Hungry = 60;
  GameObject* food = Food("Oden", 25);
  action->type = Type::EatSpoon;
  action->DisableObject = food;
  ASSERT_TRUE(a.controller->TryStartAbility(action));
  // No step has run since the start, so the healing (50 + 25) and the drop in hunger (60 - 20)
  // belong to the start itself and not to the end of the meal.
  EXPECT_FLOAT_EQ(a.health->currentHealth(), 75);
  EXPECT_EQ(a.status->Hungry, 40) << "eating with a spoon: hunger -20";
  EXPECT_TRUE(action->StopOnMove);
  EXPECT_TRUE(food->activeSelf()) << "the food stays in view while it is eaten";
  EXPECT_FALSE(food->GetComponent<engine::Collider>()->enabled());
  a.controller->Move(0, -1, engine::Quaternion::identity());
  Steps(2);
  EXPECT_FALSE(action->IsActive()) << "stepping back stops eating";
  // The food is looked up one step after the action has ended, which leaves time for its removal
  // to take effect.
  Steps(1);
  EXPECT_EQ(engine::GameObject::Find("Oden"), nullptr) << "eaten up";
}

TEST_F(GenericActionTest, ADrinkWithoutALidIsPutAwayAndNoActionStartsWithoutAKind) {
  Body a = MakeBody({});
  auto* action = a.go->GetComponent<GenericAction>();
  EXPECT_FALSE(a.controller->TryStartAbility(action)) << "no kind offered";
  GameObject* tea = Food("Greentea", 5);
  a.health->SetCurrentHealth(50);
  action->type = Type::Drink;
  action->DisableObject = tea;
  ASSERT_TRUE(a.controller->TryStartAbility(action));
  EXPECT_EQ(action->GetDestinationState(1), "drink 03");
  EXPECT_FLOAT_EQ(a.health->currentHealth(), 55);
  EXPECT_FALSE(tea->activeSelf());
  // The handle turns false when its object is destroyed, which a plain pointer could not show. The
  // step after the stop gives a pending destruction time to happen before the check.
  engine::Handle<GameObject> kept = tea;
  action->StopGenericAction();
  Steps(1);
  EXPECT_TRUE(kept) << "a drink without a lid is not destroyed";
  EXPECT_EQ(action->DisableObject.get(), nullptr);
}

TEST_F(GenericActionTest, NoActionStartsWhileANamedAnimationPlays) {
  Body a = MakeBody({});
  auto* action = a.go->GetComponent<GenericAction>();
  auto* anime = a.go->GetComponent<GenericAnime>();
  a.controller->TryStartGenericAnime("", "Fist.HeadButt", true, false, true);
  ASSERT_TRUE(anime->IsActive());
  action->type = Type::ReadBook;
  EXPECT_FALSE(a.controller->TryStartAbility(action));
  anime->StopGenericAnime();
  // The kind is not set again here: the refused start above left ReadBook on offer, and ending the
  // named animation is enough to let it through.
  EXPECT_TRUE(a.controller->TryStartAbility(action));
  EXPECT_EQ(action->GetDestinationState(1), "ReadBook");
}

TEST_F(GenericActionTest, TheNamedAnimationWaitsThirtyStepsBeforeItMayEndAndRestartsWithNewStates) {
  Body a = MakeBody({});
  auto* anime = a.go->GetComponent<GenericAnime>();
  // A clip of 0.1 s has played out long before the guard ends.
  a.controller->TryStartGenericAnime("", "eat01", true, false, true);
  anime->SetAnimeStart("jinja_omairi_otoko", "jinja_omairi_otoko", false, false, true);
  EXPECT_EQ(anime->GetBaseState(), "jinja_omairi_otoko") << "a running animation restarts with the new states";
  EXPECT_TRUE(anime->IsActive());
  // The restart sets the settling count back to 0, so steps already waited for the earlier
  // animation do not shorten the guard of the new one.
  EXPECT_EQ(anime->m_WaitForTransition, 0);
  // Move is called directly rather than through engine steps, so the guard sees exactly
  // kSettleSteps calls. The 0.1 s clip is long over by then, and only the guard keeps the
  // animation active.
  for (int i = 0; i < GenericAnime::kSettleSteps; ++i) anime->Move();
  EXPECT_TRUE(anime->IsActive()) << "never before thirty steps";
  anime->SetAnimeStart("", "Fist.HeadButt", true, true, false);
  for (int i = 0; i < 200; ++i) anime->Move();
  EXPECT_TRUE(anime->IsActive()) << "without automatic stop it plays on";
  EXPECT_TRUE(anime->Move()) << "and lets the body move when asked";
}

TEST_F(GenericActionTest, ThePianoStopsOnlyItsOwnLoop) {
  Body a = MakeBody({});
  auto* sound = GameObject::Create("SoundManager")->AddComponent<game::SoundManager>();
  // Both clips last 30 s, so neither runs out during the test and a silent source means that it
  // was stopped. BuildIndexes follows because the clips were put in after the manager was made.
  sound->seClips = {engine::AudioClip::Create(GenericAction::kPianoLoop, 30.0f), engine::AudioClip::Create("Splash", 30.0f)};
  sound->BuildIndexes();
  sound->PlaySeLoop("Splash");
  auto* action = a.go->GetComponent<GenericAction>();
  action->type = Type::Piano02;
  ASSERT_TRUE(a.controller->TryStartAbility(action));
  // Looks for a source that is playing the named clip now. A source may be gone, idle or without a
  // clip, so each is checked before the name is read.
  auto playing = [&](const std::string& name) {
    for (auto& h : sound->seSources)
      if (auto* s = h.get(); s && s->isPlaying() && s->clip() && s->clip()->name == name) return true;
    return false;
  };
  EXPECT_TRUE(playing(GenericAction::kPianoLoop));
  action->StopGenericAction();
  EXPECT_FALSE(playing(GenericAction::kPianoLoop));
  EXPECT_TRUE(playing("Splash")) << "other effects keep playing";
}

TEST_F(GenericActionTest, TheHintShowsTheKindsLocalisedName) {
  Body a = MakeBody({});
  auto* action = a.go->GetComponent<GenericAction>();
  GameObject* hint = GameObject::Create("Hint");
  GameObject* label = GameObject::Create("Label");
  label->transform()->SetParent(hint->transform(), false);
  auto* text = label->AddComponent<engine::Text>();
  action->m_TextIndicator = hint;
  action->type = Type::Squat;
  action->ChangeIndicator(true);
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_EQ(text->text, "Action: Squat");
  action->type = Type::Write;
  // Write leaves the label alone. The marker text proves this, since the old squat text could not
  // be told from a label written again.
  text->text = "kept";
  action->ChangeIndicator(true);
  EXPECT_EQ(text->text, "kept");
  action->ChangeIndicator(false);
  EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
