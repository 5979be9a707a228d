/*
 * Puts a Health component on a bare body, hits it through Damage, and checks the amounts left and
 * the order of the events raised. The fixture subscribes to the body's events and appends them to
 * one string log, so a test clears the log just before the action it measures. Tests move time on
 * with RunFor or Step, which lets them look on both sides of a window or delay. Respawner and
 * HealthMonitor are added only where a test needs them.
 */
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Health.h"
#include "packages/controller/HealthMonitor.h"
#include "packages/controller/Respawner.h"
#include "tests/support/Support.h"

using namespace packages::controller;
using engine::GameObject;
using engine::Vector3;

namespace {

// A body with health and a log of the events it raised.
class HealthTest : public testing_support::EngineTest {
 protected:
  // The maxima are set first and OnRespawn is then called by hand, so the current amounts start at
  // 100 health and 0 shield. The handlers go on after that, so this first reset leaves nothing in
  // the log.
  void SetUp() override {
    EngineTest::SetUp();
    body = GameObject::Create("Body");
    health = body->AddComponent<Health>();
    health->m_MaxHealth = 100;
    health->m_MaxShield = 0;
    health->OnRespawn();  // take the maxima set above
    EventHandler::RegisterEvent<float>(body, "OnHealthAmountChange",
                                       [this](float v) { events.push_back("health " + Num(v)); });
    EventHandler::RegisterEvent<float>(body, "OnHealthShieldAmountChange",
                                       [this](float v) { events.push_back("shield " + Num(v)); });
    // Only the amount goes into the log. The two vectors and the attacker are dropped so that a
    // test can compare the whole log as plain strings.
    EventHandler::RegisterEvent<float, Vector3, Vector3, GameObject*>(
        body, "OnHealthDamageDetails", [this](float amount, Vector3, Vector3, GameObject*) {
          events.push_back("details " + Num(amount));
        });
    EventHandler::RegisterEvent(body, "OnDeath", [this] { events.push_back("death"); });
    // The hit's vectors and attacker are kept in fields, because the log could not show them
    // exactly. The force comes before the position here, while Damage takes the position first.
    EventHandler::RegisterEvent<Vector3, Vector3, GameObject*>(
        body, "OnDeathDetails", [this](Vector3 force, Vector3 pos, GameObject* attacker) {
          deathForce = force;
          deathPosition = pos;
          deathAttacker = attacker;
          events.push_back("deathDetails");
        });
    events.clear();
  }
  // Adds a half and cuts off the fraction, so 79.9999 is logged as 80. This rounds correctly only
  // for amounts that are not negative.
  static std::string Num(float v) { return std::to_string(static_cast<int>(v + 0.5f)); }
  // A hit with no force and no hit object, so neither a push nor a damage multiplier plays a part
  // in the result.
  void Hit(float amount, GameObject* attacker = nullptr) { health->Damage(amount, {1, 1, 1}, {}, attacker, nullptr); }

  GameObject* body = nullptr;
  Health* health = nullptr;
  std::vector<std::string> events;
  // Clearing the log does not reset these; they keep the details of the last death.
  Vector3 deathForce, deathPosition;
  GameObject* deathAttacker = nullptr;
};

// Each row differs from the plain hit in one condition, so a wrong result points at that one
// guard.
TEST_F(HealthTest, GuardedEntryIgnoresHitsWhileProtected) {
  struct Case {
    const char* name;
    bool invincible;
    float afterSpawnWindow;
    float startHealth;
    float expected;
  };
  const Case cases[] = {
      {"plain hit", false, 0.0f, 100, 70},
      {"invincible", true, 0.0f, 100, 100},
      {"within the after-spawn window", false, 5.0f, 100, 100},
      {"already dead", false, 0.0f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    health->m_Invincible = c.invincible;
    // No time passes in this test, so a window of 5 seconds is still open at the hit and a window
    // of 0 is already over.
    health->m_TimeInvincibleAfterSpawn = c.afterSpawnWindow;
    health->SetCurrentHealth(c.startHealth);
    // Cleared after the amount is set, so that a change event from the setup is not taken for one
    // from the hit.
    events.clear();
    Hit(30);
    EXPECT_FLOAT_EQ(health->currentHealth(), c.expected);
    // In these rows the hit was refused. It must also be silent: listeners get neither an amount
    // change nor damage details.
    if (c.expected == c.startHealth) {
      EXPECT_TRUE(events.empty());
    }
  }
}

TEST_F(HealthTest, AfterSpawnWindowEndsAndStartsAgainOnRespawn) {
  health->m_TimeInvincibleAfterSpawn = 1.0f;
  Hit(10);
  EXPECT_FLOAT_EQ(health->currentHealth(), 100);
  // Just past the 1 second window, so the same hit now counts: 100 - 10 = 90.
  RunFor(1.1f);
  Hit(10);
  EXPECT_FLOAT_EQ(health->currentHealth(), 90);
  // Raised as an event on the body, which Health has to be listening for. The respawn refills 90
  // to 100 and opens a new window; if it only refilled, the next hit would leave 90.
  EventHandler::ExecuteEvent(body, "OnRespawn");
  Hit(10);
  EXPECT_FLOAT_EQ(health->currentHealth(), 100);
}

TEST_F(HealthTest, ShieldTakesTheHitFirst) {
  health->m_MaxShield = 50;
  health->SetCurrentShield(50);
  events.clear();
  // The shield takes 50 of the 70 and the other 20 reach health: 100 - 20 = 80.
  Hit(70);
  EXPECT_FLOAT_EQ(health->currentShield(), 0);
  EXPECT_FLOAT_EQ(health->currentHealth(), 80);
  // The details carry what got past the shield.
  EXPECT_EQ(events, (std::vector<std::string>{"shield 0", "health 80", "details 20"}));
  // The shield is empty now, so the whole 30 comes off health.
  Hit(30);
  EXPECT_FLOAT_EQ(health->currentHealth(), 50);
}

TEST_F(HealthTest, ZeroHealthRaisesDeathEventsWithTheHitDetails) {
  auto* attacker = GameObject::Create("Attacker");
  health->Damage(150, {1, 2, 3}, {0, 0, 4}, attacker, nullptr);
  EXPECT_FLOAT_EQ(health->currentHealth(), 0);
  EXPECT_FALSE(health->IsAlive());
  // The details carry the full 150 although only 100 health was left. Listeners can rely on the
  // order: the amount first, then the details, and the death events last.
  EXPECT_EQ(events, (std::vector<std::string>{"health 0", "details 150", "death", "deathDetails"}));
  EXPECT_EQ(deathForce, Vector3(0, 0, 4));
  EXPECT_EQ(deathPosition, Vector3(1, 2, 3));
  EXPECT_EQ(deathAttacker, attacker);
  events.clear();
  Hit(10);  // a corpse takes no more hits
  EXPECT_TRUE(events.empty());
}

TEST_F(HealthTest, RespawnerRestoresHealthAndShieldAndPlacesTheBody) {
  health->m_MaxShield = 20;
  auto* respawner = body->AddComponent<Respawner>();
  // With the automatic respawn off, only the call to SpawnStartPosition below can bring the body
  // back.
  respawner->m_RespawnOnDeath = false;
  respawner->SetStartPose({5, 0, 5}, engine::Quaternion::identity());
  int respawns = 0;
  EventHandler::RegisterEvent(body, "OnRespawn", [&] { ++respawns; });
  Hit(500);
  ASSERT_FALSE(health->IsAlive());
  // Moved away first, so the position check cannot pass just because the body never left its
  // start.
  body->transform()->SetPosition({50, 0, 0});
  respawner->SpawnStartPosition();
  EXPECT_EQ(respawns, 1);
  EXPECT_FLOAT_EQ(health->currentHealth(), 100);
  // The shield stood at 0 before the hit, so 20 shows that a respawn fills up to the maximum and
  // does not put back an earlier amount.
  EXPECT_FLOAT_EQ(health->currentShield(), 20);
  EXPECT_EQ(body->transform()->position(), Vector3(5, 0, 5));
}

TEST_F(HealthTest, RespawnsOnDeathAfterTheDelayEvenWhenDeactivated) {
  health->m_DeactivateOnDeath = true;
  health->m_DeactivateOnDeathDelay = 0.5f;
  auto* respawner = body->AddComponent<Respawner>();
  // Equal bounds fix the delay at 2 seconds. After the hit the test looks at 0.3 s (still active),
  // 0.7 s (switched off at 0.5 s) and 2.2 s (back again).
  respawner->m_MinRespawnTime = respawner->m_MaxRespawnTime = 2.0f;
  Hit(500);
  RunFor(0.3f);
  EXPECT_TRUE(body->activeSelf());
  RunFor(0.4f);
  EXPECT_FALSE(body->activeSelf());
  // The wait must go on while the body is inactive; a timer that stopped with its object would
  // never bring the body back.
  EXPECT_TRUE(respawner->respawnPending());
  RunFor(1.5f);
  EXPECT_TRUE(body->activeSelf());
  EXPECT_TRUE(health->IsAlive());
  EXPECT_FLOAT_EQ(health->currentHealth(), 100);
}

TEST_F(HealthTest, DisabledRespawnerLeavesTheBodyDead) {
  auto* respawner = body->AddComponent<Respawner>();
  respawner->m_MinRespawnTime = respawner->m_MaxRespawnTime = 0.5f;
  respawner->SetEnabled(false);
  Hit(500);
  // Twice the respawn delay, so a respawn that had been scheduled would have happened by now.
  RunFor(1.0f);
  EXPECT_FALSE(health->IsAlive());
  EXPECT_FALSE(respawner->respawnPending());
}

TEST_F(HealthTest, ShieldRegeneratesAfterItsWaitAndAHitRestartsTheWait) {
  health->m_MaxShield = 10;
  health->m_ShieldRegenerativeInitialWait = 2.0f;
  health->m_ShieldRegenerativeAmount = 2.0f;
  health->m_ShieldRegenerativeWait = 0.1f;
  health->SetCurrentShield(10);
  Hit(10);
  ASSERT_FLOAT_EQ(health->currentShield(), 0);
  RunFor(1.5f);
  EXPECT_FLOAT_EQ(health->currentShield(), 0);
  // The shield is empty, so this point comes off health, which explains the 99 at the end.
  Hit(1);  // the wait starts over
  // By now 3 s have passed since the first hit but only 1.5 s since the second. A wait of 2 s
  // counted from the first hit would already have refilled some shield.
  RunFor(1.5f);
  EXPECT_FLOAT_EQ(health->currentShield(), 0);
  RunFor(0.6f);
  EXPECT_GT(health->currentShield(), 0);
  // Filling 10 points at 2 every 0.1 s takes about half a second, so this leaves room to spare.
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(health->currentShield(), 10);
  EXPECT_FALSE(health->isRegeneratingShield());
  EXPECT_FLOAT_EQ(health->currentHealth(), 99);  // health itself never regenerates
}

TEST_F(HealthTest, HitObjectMultiplierAppliesOnlyToDirectHits) {
  auto* head = GameObject::Create("Head");
  head->transform()->SetParent(body->transform());
  health->m_DamageMultipliers.push_back({head, 2.0f});
  // The head doubles the damage: 10 * 2 = 20, so 100 drops to 80.
  health->Damage(10, {}, {}, nullptr, head);
  EXPECT_FLOAT_EQ(health->currentHealth(), 80);
  health->Damage(10, {}, {}, 3.0f, nullptr, head);  // splash: no multiplier
  EXPECT_FLOAT_EQ(health->currentHealth(), 70);
}

TEST_F(HealthTest, DeathLayerHoldsUntilRespawn) {
  // Set after Health was added; this is the layer that has to come back after the respawn.
  body->SetLayer(8);
  health->m_DeathLayer = 9;
  Hit(500);
  EXPECT_EQ(body->layer(), 9);
  EventHandler::ExecuteEvent(body, "OnRespawn");
  EXPECT_EQ(body->layer(), 8);
}

TEST_F(HealthTest, HitPushesADynamicBodyOnly) {
  auto* rb = body->AddComponent<engine::Rigidbody>();
  rb->SetUseGravity(false);
  body->AddComponent<engine::SphereCollider>();
  health->Damage(1, body->transform()->position(), {0, 0, 3}, nullptr, nullptr);
  // The push shows in the velocity only after a physics step.
  Step(1, 0.02f);
  EXPECT_GT(rb->velocity().z, 0.5f);
  // The speed left from the first push is removed, so that any speed seen after the second hit
  // would come from that hit.
  rb->SetVelocity({});
  rb->SetIsKinematic(true);
  health->Damage(1, body->transform()->position(), {0, 0, 3}, nullptr, nullptr);
  Step(1, 0.02f);
  EXPECT_FLOAT_EQ(rb->velocity().z, 0.0f);
}

TEST_F(HealthTest, HealStopsAtTheMaximum) {
  Hit(50);
  health->Heal(20);
  EXPECT_FLOAT_EQ(health->currentHealth(), 70);
  // 70 + 100 would be 170; the amount is held at 100.
  health->Heal(100);
  EXPECT_FLOAT_EQ(health->currentHealth(), 100);
}

TEST_F(HealthTest, MonitorFollowsTheAttachedBodyOnly) {
  auto* hud = GameObject::Create("HUD");
  hud->AddComponent<engine::Canvas>();
  auto widget = [&](const char* name) {
    auto* go = GameObject::Create(name);
    go->transform()->SetParent(hud->transform(), false);
    return go;
  };
  auto* slider = widget("Bar")->AddComponent<engine::Slider>();
  auto* image = widget("Fill")->AddComponent<engine::Image>();
  auto* monitor = hud->AddComponent<HealthMonitor>();
  monitor->m_HealthSlider = slider;
  monitor->m_HealthImage = image;
  monitor->Attach(body);
  Hit(25);
  // The slider works in health points with its maximum set to match, while the image takes the
  // fraction 75 / 100.
  EXPECT_FLOAT_EQ(slider->value(), 75);
  EXPECT_FLOAT_EQ(slider->maxValue(), 100);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.75f);

  auto* other = GameObject::Create("Other");
  auto* otherHealth = other->AddComponent<Health>();
  monitor->Attach(other);
  // The new body's amount shows as soon as it is attached, without waiting for it to be hit.
  EXPECT_FLOAT_EQ(slider->value(), 100);
  Hit(25);  // the old body no longer shows
  EXPECT_FLOAT_EQ(slider->value(), 100);
  otherHealth->Damage(40, {}, {}, nullptr, nullptr);
  // The new body is down to 60 of 100.
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.6f);
}

}  // namespace
