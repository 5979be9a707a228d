/*
 * Exercises a character's brain by building bodies in an empty scene, stepping the engine so that
 * they start, then calling the brain or letting time pass and reading its public fields. The first
 * fixture supplies what the reactions look up: a system manager and a controlled player whose ID
 * selects the liking value. A second fixture derives from it and adds physics parts, health and a
 * save manager for showing and hiding a body. Reaction tests step once before the first call, so a
 * start mode or greeting has to be set before that step. The last two fixtures cover the marks
 * dummy bodies ask for at start and which health a copied brain keeps.
 */
#include <gtest/gtest.h>

#include "characters/CharacterStatus.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/Health.h"
#include "people/AI_MovePointManager.h"
#include "people/CharaMove.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "tests/support/Support.h"

using game::CharacterAI;
using game::CharacterStatus;
using game::ChatEvent;
using game::SystemManager;
using Mode = CharacterAI::MoveMode;

namespace {

class CharacterAITest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  engine::GameObject* player = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    sm = engine::GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    sm->BattleObj.resize(6);
    player = engine::GameObject::Create("Player");
    player->SetTag("Player");
    auto* ps = player->AddComponent<CharacterStatus>();
    // This ID is also the key into each character's Likability: the tests set Likability[1] to say
    // how much someone likes the player.
    ps->ID = 1;
    sm->m_Character = player;
    sm->m_CharacterStatus = ps;
  }
  // Builds a body with the brain added last, so the other components are already there when it is
  // created. The start mode is written before the caller's first Step, because the brain remembers
  // the mode it finds at start and ResetAI returns to it.
  CharacterAI* MakeBody(const std::string& name, Mode startMode = Mode::None, bool withHealth = false,
                       bool withAgent = false) {
    auto* go = engine::GameObject::Create(name);
    if (withHealth) go->AddComponent<packages::controller::Health>();
    // A disabled agent is enough for the flee test: what counts there is whether the body has one
    // at all.
    if (withAgent) go->AddComponent<engine::NavMeshAgent>()->SetEnabled(false);
    go->AddComponent<CharacterStatus>()->ID = 20;
    go->AddComponent<ChatEvent>();
    auto* ai = go->AddComponent<CharacterAI>();
    ai->isMoveMode = startMode;
    return ai;
  }
};

// Pins the limits of the reaction. Liking above 70 gives the heart and makes the character defend
// the player, and from 90 the greeting gets warmer. From 0 to 70 the sign of the mood decides, and
// a negative liking gives anger even at mood 20.
TEST_F(CharacterAITest, MoodMarksByLikingAndMood) {
  struct Case {
    int like, mood;
    bool anger, fun, heart, defends;
    const char* line;  // greeting afterwards
  } cases[] = {
      {70, 5, false, true, false, false, ""},  // at 70 still only fun or anger
      {70, -5, true, false, false, false, ""},      {70, 0, false, false, false, false, ""},
      {-5, 20, true, false, false, false, ""},  // disliked: anger whatever the mood
      {71, 0, false, false, true, true, "好き。"},  {89, 0, false, false, true, true, "好き。"},
      {90, 0, false, false, true, true, "大好き♪"}, {99, -3, false, false, true, true, "大好き♪"},
  };
  int n = 0;
  // Each case gets a new body, since marks, mode and greeting stay on the brain and the heart
  // branch runs only once for each.
  for (const Case& c : cases) {
    CharacterAI* ai = MakeBody("Npc" + std::to_string(n++));
    Step(1);
    ai->CheckMoodParticle(c.like, c.mood, 1);
    SCOPED_TRACE(c.like);
    // A mark counts as shown when its object has been made, so an empty handle means that branch
    // was not taken.
    EXPECT_EQ(static_cast<bool>(ai->m_ParticleAnger), c.anger);
    EXPECT_EQ(static_cast<bool>(ai->m_ParticleFun), c.fun);
    EXPECT_EQ(static_cast<bool>(ai->m_ParticleHeart), c.heart);
    EXPECT_EQ(ai->isMoveMode == Mode::Defend, c.defends);
    EXPECT_EQ(ai->GetComponent<ChatEvent>()->str_Aisatu, c.line);
    // Defending is more than a mode: the person to protect, the navigation target and the purpose
    // must all point at the player together.
    if (c.defends) {
      EXPECT_EQ(ai->DefendCharacter.get(), player);
      EXPECT_EQ(ai->Agent_Target.get(), player->transform());
      EXPECT_EQ(ai->isPurposeMode, CharacterAI::PurposeMode::Defender);
      EXPECT_TRUE(ai->DefendHuman);
    }
  }
}

// A liking of 95 would normally bring the warmest greeting, but a character already in Defend gets
// the heart and the player to defend without a new line.
TEST_F(CharacterAITest, HeartOnlyOnceAndNoLineWhileDefendingAtNinety) {
  CharacterAI* ai = MakeBody("Friend");
  Step(1);
  ai->isMoveMode = Mode::Defend;
  ai->CheckMoodParticle(95, 0, 0);
  EXPECT_TRUE(ai->m_ParticleHeart);
  EXPECT_EQ(ai->GetComponent<ChatEvent>()->str_Aisatu, "");
  EXPECT_EQ(ai->DefendCharacter.get(), player);
  // The heart branch runs once per brain: no second line later.
  ai->isMoveMode = Mode::None;
  // 80 is still above 70, so a second heart would bring a line and Defend again; neither happens
  // because the first call used the branch up.
  ai->CheckMoodParticle(80, 0, 0);
  EXPECT_EQ(ai->GetComponent<ChatEvent>()->str_Aisatu, "");
  EXPECT_EQ(ai->isMoveMode, Mode::None);
}

TEST_F(CharacterAITest, MarksHideAfterTenSecondsAndFightingHidesFunAndHeart) {
  CharacterAI* ai = MakeBody("Npc");
  Step(1);
  ai->CheckMoodParticle(10, 5, 0);
  ASSERT_TRUE(ai->m_ParticleFun);
  EXPECT_TRUE(ai->m_ParticleFun->activeSelf());
  // The mark is still up at 9.5 seconds; the next 0.6 brings the total to 10.1, just past the
  // limit of ten.
  RunFor(9.5f);
  EXPECT_TRUE(ai->m_ParticleFun->activeSelf());
  RunFor(0.6f);
  EXPECT_FALSE(ai->m_ParticleFun->activeSelf());

  CharacterAI* b = MakeBody("Npc2");
  Step(1);
  b->CheckMoodParticle(-10, 0, 0);
  // The mode changes only after the anger mark exists, so the next call shows both halves of the
  // rule: a liking of 80 brings no heart, and the old mark stays active.
  b->isMoveMode = Mode::Attack;
  b->CheckMoodParticle(80, 0, 0);  // fighting: nothing new, the anger stays
  EXPECT_FALSE(b->m_ParticleHeart);
  EXPECT_TRUE(b->m_ParticleAnger->activeSelf());
}

// The call without arguments must find the liking by itself. Key 1 belongs to the controlled
// player and holds 75, while key 2 holds -50, so reading the wrong entry would give anger instead
// of the heart.
TEST_F(CharacterAITest, MoodReadsTheLikingForTheControlledCharacter) {
  CharacterAI* ai = MakeBody("Npc");
  Step(1);
  ai->GetComponent<CharacterStatus>()->Likability[1] = 75;
  ai->GetComponent<CharacterStatus>()->Likability[2] = -50;
  ai->CheckMoodParticle();
  EXPECT_TRUE(ai->m_ParticleHeart);
  EXPECT_FALSE(ai->m_ParticleAnger);
}

TEST_F(CharacterAITest, MoodComesFromTheStatusRecord) {
  CharacterAI* ai = MakeBody("Npc");
  Step(1);
  auto* st = ai->GetComponent<CharacterStatus>();
  // 20 lies in the middle band where liking decides nothing, so the anger can only come from the
  // mood of -3.
  st->Likability[1] = 20;
  st->isMood = -3;
  ai->CheckMoodParticle();
  EXPECT_TRUE(ai->m_ParticleAnger);
  EXPECT_FALSE(ai->m_ParticleFun);
}

TEST_F(CharacterAITest, ALoveDrinkRaisesTheLikingAndReactsAtOnce) {
  CharacterAI* ai = MakeBody("Npc");
  Step(1);
  auto* st = ai->GetComponent<CharacterStatus>();
  st->Likability[1] = 5;
  // The drink adds 70, taking 5 to 75. That passes the heart limit but stays under 90, hence the
  // plainer greeting, and no Step follows because the reaction has to come within the call.
  ai->LoveUpInstantInvoke();
  EXPECT_EQ(st->Likability[1], 75);
  EXPECT_TRUE(ai->m_ParticleHeart);
  EXPECT_EQ(ai->isMoveMode, Mode::Defend);
  EXPECT_EQ(ai->GetComponent<ChatEvent>()->str_Aisatu, "好き。");
}

// Every field is first moved away from its reset value, so a field that ResetAI forgets shows up.
// The mode must return to Goto, which was set before the first Step, and not stay at the Attack
// set later.
TEST_F(CharacterAITest, ResetAIGoesBackToTheModeAtStart) {
  CharacterAI* ai = MakeBody("Npc", Mode::Goto);
  engine::GameObject* enemy = engine::GameObject::Create("Enemy");
  Step(1);
  ai->ChangeMoveMode(Mode::Attack);
  ai->AttackerAdd(enemy);
  ai->isDucking = ai->RunawayStartFlag = ai->RunawayEndFlag = ai->SitFlag = ai->isDied = true;
  ai->isSleepDiss = ai->PatrolEnd = ai->MoveComplite = true;
  ai->isPatroled = 3;
  ai->ResetAI();
  EXPECT_EQ(ai->isMoveMode, Mode::Goto);
  EXPECT_EQ(ai->GetAttacker(), nullptr);
  // Resetting empties the slots but keeps all four, so the list has the same size as before.
  EXPECT_EQ(ai->m_Attacker.size(), 4u);
  EXPECT_FALSE(ai->isDucking || ai->RunawayStartFlag || ai->RunawayEndFlag || ai->SitFlag || ai->isDied ||
               ai->isSleepDiss || ai->PatrolEnd || ai->MoveComplite);
  // -1 is the reset value of the patrol index; 0 would already be a valid position in a patrol
  // list.
  EXPECT_EQ(ai->isPatroled, -1);
}

TEST_F(CharacterAITest, AttackersAreNewestFirstAndKeepFourSlots) {
  CharacterAI* ai = MakeBody("Npc");
  Step(1);
  std::vector<engine::GameObject*> a;
  for (int k = 0; k < 5; ++k) a.push_back(engine::GameObject::Create("A" + std::to_string(k)));
  // Five attackers go into four slots. Each new one enters at the front and pushes the rest back,
  // leaving A4, A3, A2, A1 and dropping A0.
  for (auto* g : a) ai->AttackerAdd(g);
  ai->AttackerAdd(ai->gameObject());  // its own name: ignored
  ai->AttackerAdd(nullptr);
  ASSERT_EQ(ai->m_Attacker.size(), 4u);
  EXPECT_EQ(ai->m_Attacker[0].get(), a[4]);
  EXPECT_EQ(ai->m_Attacker[3].get(), a[1]);  // the oldest dropped out
  EXPECT_EQ(ai->GetAttacker(), a[4]);
  // With no slots left, GetAttacker must return null instead of reading the first element, and
  // SetAttacker0 must make room before it writes.
  ai->m_Attacker.clear();
  EXPECT_EQ(ai->GetAttacker(), nullptr);
  ai->SetAttacker0(a[2]);
  EXPECT_EQ(ai->GetAttacker(), a[2]);
  // Setting the first attacker also turns navigation towards it, so the two do not have to be set
  // separately.
  EXPECT_EQ(ai->Agent_Target.get(), a[2]->transform());
}

TEST_F(CharacterAITest, StopMoveStillsTheBody) {
  CharacterAI* ai = MakeBody("Npc");
  auto* rb = ai->gameObject()->AddComponent<engine::Rigidbody>();
  Step(1);
  // Assigned by hand, so the check does not depend on the brain finding a body that was added
  // after it.
  ai->m_Rigidbody = rb;
  rb->SetVelocity({1, 2, 3});
  rb->SetAngularVelocity({0, 4, 0});
  ai->StopMove(true);
  EXPECT_EQ(rb->velocity(), engine::Vector3::zero());
  EXPECT_EQ(rb->angularVelocity(), engine::Vector3::zero());
}

// Adds a body with every part that CharaView switches: rigidbody, capsule, speech and health. They
// go on before the brain, and the save manager exists before the first Step because its SkipAI
// flag decides whether a hidden brain is throttled.
class CharaViewTest : public CharacterAITest {
 protected:
  CharacterAI* ai = nullptr;
  engine::Rigidbody* rb = nullptr;
  engine::CapsuleCollider* capsule = nullptr;
  packages::controller::Health* health = nullptr;
  game::SaveGameManager* save = nullptr;

  void SetUp() override {
    CharacterAITest::SetUp();
    save = engine::GameObject::Create("Save")->AddComponent<game::SaveGameManager>();
    auto* go = engine::GameObject::Create("Body");
    rb = go->AddComponent<engine::Rigidbody>();
    capsule = go->AddComponent<engine::CapsuleCollider>();
    health = go->AddComponent<packages::controller::Health>();
    go->AddComponent<ChatEvent>();
    ai = go->AddComponent<CharacterAI>();
    Step(1);
  }
};

TEST_F(CharaViewTest, HidingFreezesAndShowingWakes) {
  // SkipAI and a quiet mode such as Idle are both needed for the throttle checked below; the
  // physics part of hiding is checked in the same pass.
  save->SkipAI = true;
  ai->isMoveMode = Mode::Idle;
  ai->CharaView(false);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_FALSE(rb->useGravity());
  EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::FreezeAll);
  EXPECT_FALSE(capsule->enabled());
  EXPECT_FALSE(ai->GetComponent<ChatEvent>()->enabled());
  EXPECT_TRUE(ai->LoopControl);
  // Hiding raises the loop factor to its maximum, and showing must bring it back to 1, or the
  // brain would keep running at the reduced rate in view.
  EXPECT_EQ(ai->LoopControlBai, CharacterAI::LoopControlMax);

  // Set while hidden, so that showing has to make the capsule solid again and not merely enable
  // it.
  capsule->SetIsTrigger(true);
  ai->CharaView(true);
  EXPECT_FALSE(rb->isKinematic());
  EXPECT_TRUE(rb->useGravity());
  EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::FreezeRotation);
  EXPECT_TRUE(capsule->enabled());
  EXPECT_FALSE(capsule->isTrigger());
  EXPECT_TRUE(ai->GetComponent<ChatEvent>()->enabled());
  EXPECT_FALSE(ai->LoopControl);
  EXPECT_EQ(ai->LoopControlBai, 1);
}

// A hidden brain slows down only when SkipAI is on and the mode is a quiet one. Chase, Attack,
// Defend and Runaway keep full speed out of sight, while Idle and Goto may be slowed.
TEST_F(CharaViewTest, ThrottleOnlyWithSkipAIAndOutsideTheBusyModes) {
  struct Case {
    bool skip;
    Mode mode;
    bool throttled;
  } cases[] = {{true, Mode::Idle, true},    {false, Mode::Idle, false},  {true, Mode::Chase, false},
               {true, Mode::Attack, false}, {true, Mode::Defend, false}, {true, Mode::Runaway, false},
               {true, Mode::Goto, true}};
  for (const Case& c : cases) {
    // Showing first clears the throttle left by the previous case, since all cases share one
    // brain.
    ai->CharaView(true);
    save->SkipAI = c.skip;
    ai->isMoveMode = c.mode;
    ai->CharaView(false);
    EXPECT_EQ(ai->LoopControl, c.throttled) << static_cast<int>(c.mode) << " skip " << c.skip;
  }
}

TEST_F(CharaViewTest, ADeadBodyIsNotWoken) {
  ai->CharaView(false);
  // Health drops to zero while the body is hidden, so the later show must check for death first
  // and leave it kinematic, frozen and without collision.
  health->SetCurrentHealth(0);
  ai->CharaView(true);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_FALSE(capsule->enabled());
  EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints::FreezeAll);
}

TEST_F(CharacterAITest, AHitMakesAnUnarmedCharacterFleeAfterASecond) {
  CharacterAI* ai = MakeBody("Npc", Mode::Goto, true, true);
  // Without a navigation agent a flight could never end: that body stays as it is.
  CharacterAI* stuck = MakeBody("NoAgent", Mode::Goto, true);
  engine::GameObject* attacker = engine::GameObject::Create("Thug");
  auto* refuges = engine::GameObject::Create("MovePoints")->AddComponent<game::AI_MovePointManager>();
  // Two refuges on opposite sides give the flight somewhere to go.
  for (float x : {50.0f, -50.0f}) {
    engine::GameObject* p = engine::GameObject::Create("Refuge");
    p->transform()->SetPosition({x, 0, 0});
    refuges->RunawayPoint.emplace_back(p->transform());
  }
  Step(1);
  ai->OnDamage(nullptr);  // no attacker: nothing
  EXPECT_EQ(ai->GetAttacker(), nullptr);
  ai->OnDamage(attacker);
  // Both bodies take the same hit and both remember the attacker; the missing agent only stops the
  // change of mode.
  stuck->OnDamage(attacker);
  EXPECT_EQ(ai->GetAttacker(), attacker);
  // The flight starts about a second after the hit: at 0.9 seconds the mode is still Goto, at 1.1
  // it is Runaway.
  RunFor(0.9f);
  EXPECT_EQ(ai->isMoveMode, Mode::Goto);
  RunFor(0.2f);
  EXPECT_EQ(ai->isMoveMode, Mode::Runaway);
  EXPECT_GE(ai->Speed, 3.0f);
  EXPECT_EQ(stuck->isMoveMode, Mode::Goto);
  EXPECT_EQ(stuck->GetAttacker(), attacker);
}

TEST_F(CharacterAITest, ALikedAttackerIsForgivenWhileHealthy) {
  CharacterAI* ai = MakeBody("Npc", Mode::Goto, true);
  Step(1);
  // The liking is stored under the player's ID, and the player is the attacker here, so the hit is
  // not even entered in the attacker list.
  ai->GetComponent<CharacterStatus>()->Likability[1] = 10;
  ai->OnDamage(player);
  EXPECT_EQ(ai->GetAttacker(), nullptr);
  // Longer than the one-second delay before a flight, so a flight started by mistake would show.
  RunFor(1.5f);
  EXPECT_EQ(ai->isMoveMode, Mode::Goto);
}

// Ids map to small sideways and forward shifts in steps of 0.3. Ids 0, 16 and -1 all give no
// shift, so the edges of the range and a negative id stay harmless.
TEST_F(CharacterAITest, StaggerOffsets) {
  struct Case {
    int id;
    float x, z;
  } cases[] = {{0, 0, 0}, {1, 0.3f, 0}, {8, -0.3f, 0.3f}, {9, 0.6f, 0}, {15, 0.6f, -0.3f}, {16, 0, 0}, {-1, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(CharacterAI::StaggerOffset(c.id), engine::Vector3(c.x, 0, c.z)) << c.id;
}

TEST_F(CharacterAITest, DeepCopyCarriesTheBrain) {
  CharacterAI* from = MakeBody("From");
  CharacterAI* to = MakeBody("To");
  engine::GameObject* target = engine::GameObject::Create("Target");
  Step(1);
  from->AItitle = "Teach";
  from->isMoveMode = Mode::Goto;
  from->Agent_Target = target->transform();
  from->PatrolPoint = {target->transform()};
  from->isPatroled = 2;
  from->idSpeed = 7;
  from->isPlayerChara = true;
  from->AttackerAdd(target);
  // The copy takes over references as they are: both brains then point at the same target, patrol
  // point and attacker, and no new objects are made.
  to->DeepCopy(from);
  EXPECT_EQ(to->AItitle, "Teach");
  EXPECT_EQ(to->isMoveMode, Mode::Goto);
  EXPECT_EQ(to->Agent_Target.get(), target->transform());
  EXPECT_EQ(to->PatrolPoint.size(), 1u);
  EXPECT_EQ(to->isPatroled, 2);
  EXPECT_EQ(to->idSpeed, 7);
  EXPECT_TRUE(to->isPlayerChara);
  EXPECT_EQ(to->GetAttacker(), target);
}

}  // namespace

namespace {

class CharaMoveTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    // The hook is static and captures a local of the test by reference, so it must be cleared
    // before another test's bodies can call it.
    CharacterStatus::Links::MakeParticle = nullptr;
    EngineTest::TearDown();
  }
};

TEST_F(CharaMoveTest, DummyBodiesAskForTheirMarksAtStart) {
  std::vector<std::pair<int, bool>> made;
  CharacterStatus::Links::MakeParticle = [&](engine::GameObject*, int type, bool remover) {
    made.emplace_back(type, remover);
  };
  auto* sleeper = engine::GameObject::Create("Sleeper")->AddComponent<game::CharaMove>();
  sleeper->ParticleZZZ = true;
  auto* both = engine::GameObject::Create("Both")->AddComponent<game::CharaMove>();
  both->ParticleZZZ = both->ParticleFun = true;
  engine::GameObject::Create("Plain")->AddComponent<game::CharaMove>();
  Step(1);
  // The sleeper gives one 7, and the body with both flags gives 7 and then 2, where only the 2
  // asks for a remover. The body without flags adds nothing.
  EXPECT_EQ(made, (std::vector<std::pair<int, bool>>{{7, false}, {7, false}, {2, true}}));
}

}  // namespace

namespace {

class DeepCopyHealthTest : public testing_support::EngineTest {};

TEST_F(DeepCopyHealthTest, ABodyKeepsItsOwnHealth) {
  auto* a = engine::GameObject::Create("Template");
  auto* ha = a->AddComponent<packages::controller::Health>();
  auto* aiA = a->AddComponent<CharacterAI>();
  auto* b = engine::GameObject::Create("Mob");
  auto* hb = b->AddComponent<packages::controller::Health>();
  auto* aiB = b->AddComponent<CharacterAI>();
  auto* c = engine::GameObject::Create("Bare");
  auto* aiC = c->AddComponent<CharacterAI>();
  // Assigned directly because no Step runs here, so nothing depends on the brains having started.
  aiA->m_Health = ha;
  aiB->m_Health = hb;
  // If the copy took the template's health as well, this body would react to another body's
  // wounds.
  aiB->DeepCopy(aiA);
  EXPECT_EQ(aiB->m_Health.get(), hb);
  aiC->DeepCopy(aiA);  // a body without one takes the other's
  EXPECT_EQ(aiC->m_Health.get(), ha);
}

}  // namespace
