// One hit from the weapon to the body: the friendly-fire rule, the charms, the
// invulnerability, the knock-down threshold, the lying ragdoll, the heal under
// the recover charm, the maxima and the speech of bodies without a brain.

#include "tests/characters/FightFixture.h"

namespace fight_test {
namespace {

// Adds nothing to the fixture. The tests make bodies from a plan and hit them with Punch, which
// takes the victim, the attacker or null, the damage and an optional push.
class CharacterHealthTest : public FightTest {};

TEST_F(CharacterHealthTest, FriendlyFireOffSparesTownspeopleFromThePlayerOnly) {
  Body player = MakePlayer();
  struct Case {
    bool friendlyFire;
    std::string victimTag;
    bool byPlayer;
    int sex;
    float expectHealth;
    std::string complaint;  // "" = none
  };
  // A victim is spared only when three things hold together: friendly fire is off, the tag is a
  // townsperson's and the attacker is the player. The last three rows each break one of them, and
  // the hit of 30 then takes 100 down to 70.
  const Case cases[] = {
      {false, "Character 1", true, 0, 100, "おい、危ないだろ！やめろよ！"},
      {false, "Character 1", true, 1, 100, "ちょっと、危ないでしょ！"},
      {true, "Character 1", true, 0, 70, ""},
      {false, "Enemy", true, 0, 70, ""},
      {false, "Character 1", false, 0, 70, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    save->FriendlyFire = c.friendlyFire;
    BodyPlan plan;
    plan.name = "Victim" + std::to_string(n);
    // Victims are numbered from 20 and other attackers from 60, so no two bodies share a number,
    // and each pair stands five units from the next.
    plan.id = 20 + n;
    plan.tag = c.victimTag;
    plan.sex = c.sex;
    plan.chat = true;
    plan.feet = {static_cast<float>(n) * 5, 0, 3};
    Body v = MakeBody(plan);
    // One bubble serves all bodies, so the line from the row before must be wiped first.
    bubble->ChatText->text.clear();
    Body other;
    GameObject* attacker = player.go;
    if (!c.byPlayer) {
      BodyPlan o;
      o.name = "Other" + std::to_string(n);
      o.id = 60 + n;
      o.feet = {static_cast<float>(n) * 5, 0, 6};
      attacker = MakeBody(o).go;
    }
    Punch(v, attacker, 30);
    EXPECT_FLOAT_EQ(v.health->currentHealth(), c.expectHealth);
    // The text is compared only where the victim is spared; a wounded body may say a damage line
    // of its own.
    if (!c.complaint.empty()) EXPECT_EQ(bubble->ChatText->text, c.complaint);
    ++n;
  }
}

TEST_F(CharacterHealthTest, InvulnerableBodyTakesNothingButIsPushedAndReacts) {
  Body v = MakeBody({});
  Steps(5);
  // The status record's switch is turned off so that only the flag on the health itself can stop
  // the damage.
  v.status->SetMuteki(false);
  v.health->Muteki(true);
  int details = 0;
  float reported = -1;
  packages::controller::EventHandler::RegisterEvent(
      v.go, "OnHealthDamageDetails", [&](float amount, Vector3, Vector3, GameObject*) {
        ++details;
        reported = amount;
      });
  Punch(v, nullptr, 40, {3, 0, 0});
  EXPECT_FLOAT_EQ(v.health->currentHealth(), 100);
  EXPECT_EQ(details, 1);
  // The event is still raised, with an amount of 0. The start value of -1 tells a reported zero
  // from no report at all.
  EXPECT_FLOAT_EQ(reported, 0);
  EXPECT_GT(v.go->GetComponent<engine::Rigidbody>()->velocity().x, 0.01f);
  EXPECT_TRUE(v.go->GetComponent<packages::controller::DamageVisualization>()->IsActive());
}

TEST_F(CharacterHealthTest, StatusRecordSwitchesTheHealthsInvulnerabilityInTheTown) {
  // SetMuteki on the record reaches the health only through these links. With them the first hit
  // leaves 100 and the second, once the switch is off, 60.
  content::ConnectFightingLinks();  // as the town does
  Body v = MakeBody({});
  v.status->SetMuteki(true);
  Punch(v, nullptr, 40);
  EXPECT_FLOAT_EQ(v.health->currentHealth(), 100);
  v.status->SetMuteki(false);
  Punch(v, nullptr, 40);
  EXPECT_FLOAT_EQ(v.health->currentHealth(), 60);
}

TEST_F(CharacterHealthTest, AForceJustOverTheThresholdKnocksDownJustUnderPushes) {
  // The longest push whose squared length is still the threshold itself.
  float atThreshold = std::sqrt(CharacterHealth::kKnockDownForceSqr);
  // The square of a rounded root can land just above the threshold. Stepping down one float at a
  // time finds the longest push that does not exceed it, and that push must not knock down, so the
  // rule is "greater than" and not "at least".
  while (atThreshold * atThreshold > CharacterHealth::kKnockDownForceSqr)
    atThreshold = std::nextafter(atThreshold, 0.0f);
  struct Case {
    float length;
    bool knockedDown;
  };
  // The lengths are roots because the rule compares squares: the second and third rows have
  // squared lengths of 59.5 and 60.5, which puts the limit between them.
  const Case cases[] = {{atThreshold, false}, {std::sqrt(59.5f), false}, {std::sqrt(60.5f), true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    BodyPlan plan;
    plan.name = "Npc" + std::to_string(n);
    plan.feet = {static_cast<float>(n) * 6, 0, 0};
    Body v = MakeBody(plan);
    Steps(3);
    Punch(v, nullptr, 5, {c.length, 0, 0});
    EXPECT_EQ(v.ragdoll->isRagDoll, c.knockedDown);
    // The damage of 5 counts whether the body falls or is only pushed.
    EXPECT_FLOAT_EQ(v.health->currentHealth(), 95);
    if (c.knockedDown) {
      EXPECT_EQ(v.ragdoll->m_CharacterJoints.size(), 10u);
      EXPECT_FALSE(v.controller->enabled());
      // Lying as a ragdoll: further hits take nothing.
      Punch(v, nullptr, 50, {1, 0, 0});
      EXPECT_FLOAT_EQ(v.health->currentHealth(), 95);
      EXPECT_FALSE(v.go->GetComponent<engine::Animator>()->enabled());
      // Stands up again after its time.
      RunFor(CharacterHealth::kKnockDownTime + 0.2f, 0.02f);
      // The run lasts 0.2 s longer than the knock-down time, ten steps of 0.02 s, so the body has
      // had time to rise and get its controller back.
      EXPECT_FALSE(v.ragdoll->isRagDoll);
      EXPECT_TRUE(v.controller->enabled());
    } else {
      EXPECT_GT(v.go->GetComponent<engine::Rigidbody>()->velocity().sqrMagnitude(), 0.0f);
    }
    ++n;
  }
}

TEST_F(CharacterHealthTest, BarrierCostsTimeByWholePointsAndLeavesATenth) {
  struct Case {
    bool damageDown;
    float amount;
    int barrierCost;
  };
  // The damage is cut to whole points and each costs the barrier 200: 7.9 counts as 7, so 1400.
  // Damage-down divides by three before that: 9 becomes 3, so 600, while 2.9 becomes about 0.97
  // and costs nothing.
  const Case cases[] = {{false, 7.9f, 1400}, {true, 9.0f, 600}, {false, 0.9f, 0}, {true, 2.9f, 0}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    BodyPlan plan;
    plan.name = "Npc" + std::to_string(n);
    plan.feet = {static_cast<float>(n) * 6, 0, 0};
    Body v = MakeBody(plan);
    v.status->TimeCharmON = true;
    v.status->TimeCharmBarrier = 50000;
    v.status->TimeCharmDamageDown = c.damageDown ? 50000 : 0;
    Punch(v, nullptr, c.amount);
    // The field holds the time at which the barrier ends, so a hit brings the end nearer: 50000
    // becomes 48600 in the first row.
    EXPECT_EQ(v.status->TimeCharmBarrier, 50000 - c.barrierCost);
    // The same small loss is expected from every row, even from those that cost the barrier no
    // time.
    EXPECT_NEAR(v.health->currentHealth(), 100 - CharacterHealth::kBarrierDamage, 1e-4f);
    ++n;
  }
  // Damage-down alone divides by three.
  Body v = MakeBody({.name = "Alone", .id = 40, .feet = {0, 0, 20}});
  v.status->TimeCharmON = true;
  v.status->TimeCharmDamageDown = 50000;
  Punch(v, nullptr, 9);
  EXPECT_FLOAT_EQ(v.health->currentHealth(), 97);
}

TEST_F(CharacterHealthTest, RecoverCharmDoublesTheHealAndOnlyTheHurtPlayerHearsIt) {
  Body player = MakePlayer();
  Body npc = MakeBody({});
  auto* sound = GameObject::Create("SoundManager")->AddComponent<game::SoundManager>();
  sound->seClips = {engine::AudioClip::Create("se_heal", 1.0f)};
  sound->BuildIndexes();
  struct Case {
    Body* body;
    bool charm;
    float from;
    float expect;
    bool heard;
  };
  // A heal of 10 gives 60 from 50, or 70 with the charm. The sound needs both the player's body
  // and a real gain, so the townsperson is silent, and so is the player who is already at 100.
  const Case cases[] = {{&npc, true, 50, 70, false},
                        {&player, true, 50, 70, true},
                        {&player, false, 50, 60, true},
                        {&player, true, 100, 100, false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n++);
    sound->ClearAllSeRequest();
    c.body->health->SetCurrentHealth(c.from);
    c.body->status->TimeCharmON = c.charm;
    c.body->status->TimeCharmRecoverUp = c.charm ? 50000 : 0;
    c.body->health->Heal(10);
    EXPECT_FLOAT_EQ(c.body->health->currentHealth(), c.expect);
    EXPECT_EQ(sound->seRequestQueue.size(), c.heard ? 1u : 0u);
  }
}

// The record holds whole numbers and drops the fraction, while the health keeps it: 40 plus 2.5 is
// 42.5 in the health and 42 in the record. Each of the three calls queues the record once.
TEST_F(CharacterHealthTest, MaximaGoIntoTheStatusRecordAndQueueIt) {
  Body v = MakeBody({});
  v.health->SetMaxHealth(150.7f);
  v.health->SetMaxShield(40);
  v.health->AddMaxShield(2.5f);
  EXPECT_EQ(v.status->HPMax, 150);
  EXPECT_EQ(v.status->SieldMax, 42);
  EXPECT_FLOAT_EQ(v.health->m_MaxShield, 42.5f);
  EXPECT_EQ(queued.size(), 3u);
}

TEST_F(CharacterHealthTest, ABodyWithoutBrainSpeaksOncePerHit) {
  Body player = MakePlayer();
  Body v = MakeBody({.chat = true});
  // Starting at 0 makes the total readable: a second reaction to the same hit would lower the mood
  // again, below -10.
  v.status->isMood = 0;
  Punch(v, player.go, 10);
  EXPECT_EQ(v.status->isMood, -10) << "one damage line and one mood drop";
}

TEST_F(CharacterHealthTest, AHurtSittingCharacterStandsUpAndABodyWithoutSeatIsFine) {
  Body v = MakeBody({});
  std::vector<GameObject*> stood;
  // The StandUp hook is still empty at this point, and a hit must get through without it.
  Punch(v, nullptr, 10);  // no sit ability known: nothing to stop
  // The hook is static and writes to a local list by reference, so it may be called only while
  // this test is running.
  CharacterHealth::Links::StandUp = [&](GameObject* g) { stood.push_back(g); };
  Punch(v, nullptr, 10);
  ASSERT_EQ(stood.size(), 1u);
  EXPECT_EQ(stood[0], v.go);
}

TEST_F(CharacterHealthTest, NoReactionToOrFromACar) {
  Body car = MakeBody({.name = "Car", .id = 70, .tag = "Car", .feet = {5, 0, 0}});
  // The body is able to speak, so the empty bubble below is due to the car and not to a missing
  // chat. The damage itself still counts.
  Body v = MakeBody({.chat = true});
  v.status->isMood = 0;
  bubble->ChatText->text.clear();
  Punch(v, car.go, 10);
  EXPECT_FALSE(v.go->GetComponent<packages::controller::DamageVisualization>()->IsActive());
  EXPECT_FLOAT_EQ(v.health->currentHealth(), 90);
  EXPECT_EQ(v.status->isMood, 0) << "no damage line";
  EXPECT_EQ(bubble->ChatText->text, "");
}

}  // namespace
}  // namespace fight_test
