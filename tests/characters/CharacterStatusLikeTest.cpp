/*
 * Checks how a character record changes its feelings and stats, and what follows from a change.
 * AddLike is the centre: it applies the liking charm, keeps the value between -999 and 999, queues
 * a save, shows an arrow over the head, and may make the body's CharacterAI start or drop a fight.
 * AddMood, AddHungry and the strength calls are smaller relatives with limits or marks of their
 * own. Most tests run a table of cases on one body, so each pass first sets the values that the
 * previous one changed. LikeSet is the exception that writes a liking directly, past the limits
 * and the save queue.
 */
#include <gtest/gtest.h>

#include "characters/LikeSet.h"
#include "core/SaveGameManager.h"
#include "tests/characters/StatusFixture.h"

using namespace status_test;
using game::CharacterAI;
using MoveMode = game::CharacterAI::MoveMode;
using testing_support::LogCapture;

namespace {

class LikeTest : public StatusTest {};

}  // namespace

TEST_F(LikeTest, GainsAndLossesWithAndWithoutTheLikingCharm) {
  // With the charm a gain is doubled first: 64 gives 128 and stays, 65 gives 130 and is cut to
  // 100. A loss is halved with the fraction dropped, so -5 becomes -2 and -1 becomes 0. The limits
  // come last: 950 + 60 = 1010 ends at 999.
  struct Case {
    int start, like;
    bool charm;
    int expect;
  } cases[] = {
      {990, 20, false, 999},    // upper bound
      {-990, -20, false, -999}, // lower bound
      {0, 65, false, 65},
      {10, -5, false, 5},
      {0, 3, true, 6},          // a gain doubles
      {0, 64, true, 128},
      {0, 65, true, 100},       // a doubled gain above 128 becomes 100
      {0, 400, true, 100},
      {10, -5, true, 8},        // a loss halves toward zero
      {10, -3, true, 9},
      {10, -1, true, 10},
      {950, 30, true, 999},     // doubled, then bounded
      {-998, -9, true, -999},
  };
  CharacterStatus* st = MakeBody();
  for (const Case& c : cases) {
    st->Likability[7] = static_cast<int16_t>(c.start);
    st->TimeCharmON = c.charm;
    // Both the common flag and this charm's own end time must be set for the rule to apply. The
    // check after the loop has the flag alone.
    st->TimeCharmLikabilityUp = c.charm ? 50000 : 0;
    st->AddLike(7, c.like);
    EXPECT_EQ(st->Likability[7], c.expect) << c.start << " + " << c.like << (c.charm ? " with the charm" : "");
  }
  // Another charm running does not change the liking.
  st->Likability[7] = 0;
  st->TimeCharmON = true;
  st->TimeCharmLikabilityUp = 0;
  st->TimeCharmRecoverUp = 50000;
  st->AddLike(7, 64);
  EXPECT_EQ(st->Likability[7], 64);
}

TEST_F(LikeTest, ChangesQueueTheRecordForSavingOnlyWhenNumbered) {
  CharacterStatus* numbered = MakeBody();
  numbered->AddLike(3, 1);
  numbered->AddMood(1);
  numbered->AddHungry(5);
  numbered->AddLegStrength(0.1f, false);
  // One save for each of the four changes above, whether or not a message line was asked for.
  EXPECT_EQ(saved.size(), 4u);
  saved.clear();
  CharacterStatus* nobody = MakeBody({.name = "Extra", .id = -1});
  nobody->AddLike(3, 4);
  EXPECT_EQ(nobody->Likability[3], 4);  // applied, never saved
  EXPECT_TRUE(saved.empty());
}

TEST_F(LikeTest, IgnoredForUnnumberedTargetsEnemiesBodiesWithoutBrainAndUnknownNumbers) {
  CharacterStatus* st = MakeBody();
  CharacterStatus* enemy = MakeBody({.name = "Thug", .tag = "Enemy"});
  CharacterStatus* mute = MakeBody({.name = "Statue", .brain = false});
  st->AddLike(-1, 10);
  enemy->AddLike(2, 10);
  mute->AddLike(2, 10);
  EXPECT_EQ(enemy->Likability[2], 0);
  EXPECT_EQ(mute->Likability[2], 0);
  // The capture begins after the calls above, so the count of 2 covers the numbers 150 and -2
  // only.
  LogCapture log;
  st->AddLike(150, 10);
  st->AddLike(-2, 10);
  EXPECT_EQ(log.Count("no character number"), 2);
  EXPECT_TRUE(saved.empty());
}

TEST_F(LikeTest, RelationshipLabelAtEachThresholdEdge) {
  // Each range is tried at its edges, for example 30 and 49 for one label and 50 for the next. 0
  // has a label of its own between -1 and 1.
  struct Case {
    int like;
    const char* key;
  } cases[] = {
      {-999, "消したい"}, {-21, "消したい"}, {-20, "殺したい"}, {-11, "殺したい"},
      {-10, "ボコボコにしたい"}, {-1, "ボコボコにしたい"}, {0, "他人"}, {1, "知り合い"},
      {29, "知り合い"}, {30, "友人"}, {49, "友人"}, {50, "親友"},
      {69, "親友"}, {70, "恋人"}, {999, "恋人"},
  };
  for (const Case& c : cases) EXPECT_EQ(CharacterStatus::LikeLabelKey(c.like), c.key) << c.like;
}

TEST_F(LikeTest, RevengeAttacksOnlyWithFriendlyFireAndAFoundBody) {
  auto* save = GameObject::Create("SaveGameManager")->AddComponent<game::SaveGameManager>();
  CharacterStatus* player = MakeBody({.name = "Player", .id = 0, .tag = "Player"});
  CharacterStatus* st = MakeBody();
  st->Revenge = true;
  CharacterAI* ai = st->m_CharacterAI.get();
  ASSERT_NE(ai, nullptr);

  // A fight needs a loss, a low enough result, friendly fire and a body for the number. -5 - 7 =
  // -12 is low enough and -3 - 5 = -8 is not, while -30 + 5 = -25 is low but was reached by a
  // gain.
  struct Case {
    bool friendlyFire;
    bool bodyFound;
    int start, like;
    bool attacks;
  } cases[] = {
      {true, true, -5, -7, true},    // -12
      {false, true, -5, -7, false},  // friendly fire off
      {true, false, -5, -7, false},  // no body for the number
      {true, true, -3, -5, false},   // -8 is not enough
      {true, true, -20, -2, true},   // a further put-down aims again
      {true, true, -30, 5, false},   // a gain never starts a fight
  };
  for (const Case& c : cases) {
    save->FriendlyFire = c.friendlyFire;
    // The town manager's switchable bodies are where the number is looked up.
    sm->ChangeCharacter.clear();
    if (c.bodyFound) sm->ChangeCharacter.emplace_back(player->gameObject());
    // Mode and target are cleared on each pass, or an attack from an earlier case would count for
    // this one.
    ai->ChangeMoveMode(MoveMode::Idle);
    ai->Agent_Target.reset();
    st->Likability[0] = static_cast<int16_t>(c.start);
    st->AddLike(0, c.like);
    EXPECT_EQ(ai->isMoveMode == MoveMode::Attack, c.attacks) << c.start << " + " << c.like;
    EXPECT_EQ(ai->Agent_Target.get() == player->transform(), c.attacks) << c.start << " + " << c.like;
  }
}

TEST_F(LikeTest, ForgivenessWhenTheControlledCharacterIsLikedAgain) {
  CharacterStatus* player = MakeBody({.name = "Player", .id = 0, .tag = "Player"});
  sm->m_CharacterStatus = player;
  CharacterStatus* st = MakeBody();
  CharacterAI* ai = st->m_CharacterAI.get();

  // The liking has to climb back to at least 0: -3 + 3 = 0 forgives, -3 + 2 = -1 does not.
  // Forgiving puts the body in Idle and forgets the attacker.
  struct Case {
    MoveMode mode;
    int start, like;
    bool forgives;
  } cases[] = {
      {MoveMode::Attack, -3, 3, true},
      {MoveMode::Chase, -3, 5, true},
      {MoveMode::Attack, -3, 2, false},  // -1: still angry
      {MoveMode::Goto, -3, 3, false},    // not fighting
  };
  for (const Case& c : cases) {
    // A case that does not forgive leaves its attacker behind, so the list is emptied before the
    // player is added again.
    ai->AttackerReset();
    ai->AttackerAdd(player->gameObject());
    ai->ChangeMoveMode(c.mode);
    st->Likability[0] = static_cast<int16_t>(c.start);
    st->AddLike(0, c.like);
    EXPECT_EQ(ai->isMoveMode == MoveMode::Idle, c.forgives) << c.start << " + " << c.like;
    EXPECT_EQ(ai->GetAttacker() == nullptr, c.forgives) << c.start << " + " << c.like;
  }
  EXPECT_TRUE(sm->PopularityCalcFlag);  // the popularity tally starts over
}

TEST_F(LikeTest, ArrowOverTheHeadForTwoSecondsOnlyWhileSeen) {
  CharacterStatus* st = MakeBody();
  Step();
  Transform* head = st->gameObject()->GetComponent<engine::Animator>()->GetBoneTransform(engine::HumanBodyBones::Head);
  bool seen = false;
  // The hook reads the local flag by reference, so changing the flag later moves the body on or
  // off screen without a new hook.
  Links::IsBodyRendered = [&](const CharacterStatus&) { return seen; };
  st->AddLike(1, 5);
  EXPECT_FALSE(st->m_ParticleArrowUp);  // off screen: no mark

  seen = true;
  GameObject* tmpl = GameObject::Create("ArrowUpEffect");
  // Only the up arrow has a template, so it appears as a clone of it. The down arrow is made
  // without one and carries its plain name.
  Links::ParticleTemplate = [&](const std::string& name) { return name == "ArrowUp" ? tmpl : nullptr; };
  st->AddLike(1, 5);
  ASSERT_TRUE(st->m_ParticleArrowUp);
  EXPECT_EQ(st->m_ParticleArrowUp->name, "ArrowUpEffect(Clone)");
  EXPECT_EQ(st->m_ParticleArrowUp->transform()->parent(), head);
  st->AddLike(1, 0);  // no change shows the down arrow
  ASSERT_TRUE(st->m_ParticleArrowDown);
  EXPECT_EQ(st->m_ParticleArrowDown->name, "ArrowDown");
  RunFor(2.1f);
  EXPECT_FALSE(st->m_ParticleArrowUp);
  EXPECT_FALSE(st->m_ParticleArrowDown);

  st->m_Health->SetCurrentHealth(0);  // a dead body shows nothing
  st->AddLike(1, 5);
  EXPECT_FALSE(st->m_ParticleArrowUp);
}

TEST_F(LikeTest, MoodMarksAndAngryBrows) {
  CharacterStatus* st = MakeBody({.faceShapes = {"EyeBrowAnger", "MouthSmile"}});
  Step();
  Links::IsBodyRendered = [](const CharacterStatus&) { return true; };
  auto* face = st->m_SkinnedMeshRendererFace.get();
  ASSERT_NE(face, nullptr);
  // Starting at -1, +2 gives 1 and the smile mark, then -3 gives -2, which brings the angry mark
  // and the brows at 100.
  st->isMood = -1;
  st->AddMood(2);
  EXPECT_EQ(st->isMood, 1);
  EXPECT_TRUE(st->m_ParticleMarkFaceSmile);
  EXPECT_FALSE(st->m_ParticleMarkFaceAngry);
  EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(st->ShapeKey_EyeBrowAnger), 0);
  st->AddMood(-3);
  EXPECT_EQ(st->isMood, -2);
  EXPECT_TRUE(st->m_ParticleMarkFaceAngry);
  EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(st->ShapeKey_EyeBrowAnger), 100);
  // No timed reset: the brows stay angry.
  RunFor(3.0f);
  EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(st->ShapeKey_EyeBrowAnger), 100);

  st->m_Health->SetCurrentHealth(0);
  st->AddMood(5);
  EXPECT_EQ(st->isMood, -2);  // the dead do not cheer up
}

TEST_F(LikeTest, HungerStaysWithinZeroToHundred) {
  CharacterStatus* st = MakeBody();
  struct Case {
    // The sum is cut to the range: 10 - 30 = -20 becomes 0 and 80 + 50 = 130 becomes 100.
    int start, add, expect;
  } cases[] = {{10, -30, 0}, {80, 50, 100}, {50, 10, 60}, {0, 0, 0}, {100, -100, 0}};
  for (const Case& c : cases) {
    st->Hungry = c.start;
    st->AddHungry(c.add);
    EXPECT_EQ(st->Hungry, c.expect) << c.start << " + " << c.add;
  }
}

TEST_F(LikeTest, StatChangesAddUpAndShowTheirMessageLine) {
  CharacterStatus* st = MakeBody();
  // The stats start at 1, so the three results are 1 + 0.1, 1 - 0.5 and 1 + 2. The second argument
  // asks for the message line, which is why the leg change leaves none.
  st->AddIntelligence(0.1f, true);
  st->AddArmStrength(-0.5f, true);
  st->AddLegStrength(2.0f, false);
  EXPECT_FLOAT_EQ(st->Intelligence, 1.1f);
  EXPECT_FLOAT_EQ(st->ArmStrength, 0.5f);
  EXPECT_FLOAT_EQ(st->LegStrength, 3.0f);
  ASSERT_EQ(sm->messtr.size(), 2u);
  EXPECT_EQ(sm->messtr[0], "Intelligence0.1 UP!!");
  EXPECT_EQ(sm->messtr[1], "Arm strength-0.5 DOWN!!");
}

TEST_F(LikeTest, LikeSetWritesTheSceneValueUnbounded) {
  CharacterStatus* st = nullptr;
  {
    engine::DeferredAwakeScope scope;  // the scene sets the values before the body wakes
    GameObject* go = GameObject::Create("Teacher");
    st = go->AddComponent<CharacterStatus>();
    auto* set = go->AddComponent<game::LikeSet>();
    set->TargetID = 3;
    set->Like = 1500;
  }
  // The value stays at 1500 although AddLike would stop at 999.
  EXPECT_EQ(st->Likability[3], 1500);
  // A record added after the set-up value still gets it, once the value starts.
  GameObject* late = nullptr;
  {
    engine::DeferredAwakeScope scope;
    late = GameObject::Create("Janitor");
    auto* set = late->AddComponent<game::LikeSet>();
    set->TargetID = 4;
    set->Like = -40;
  }
  auto* lateSt = late->AddComponent<CharacterStatus>();
  // On waking, LikeSet found no record on this object. The value arrives with the next step, when
  // the record is there.
  EXPECT_EQ(lateSt->Likability[4], 0);
  Step();
  EXPECT_EQ(lateSt->Likability[4], -40);
  EXPECT_TRUE(saved.empty());
}
