// The timed events' shared rules on small scenes: the clear walk, a hide while
// the show is still placing bodies, the UFO's flight decisions, turret tiers
// and fall, the wedding couple's side and its deferred hide, and the bell.
#include <gtest/gtest.h>

#include "characters/CharacterStatus.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/Health.h"
#include "packages/controller/SimpleTurret.h"
#include "places/ChapelEventManager.h"
#include "places/SentaiManager.h"
#include "places/UFOManager.h"
#include "places/UFO_AI.h"
#include "tests/support/Support.h"
#include "visibility/IsRendered.h"

using game::SystemManager;
using game::TimedEventManager;
using game::UFO_AI;
using packages::controller::Health;
using Mode = game::UFO_AI::MoveMode;

namespace {

// The maximum goes in before the current value. At 2000 it lies above the values the tests pass,
// of which 50 is the highest, and zero or negative values are passed on as they are.
Health* MakeHealth(const std::string& name, float value) {
  auto* h = engine::GameObject::Create(name)->AddComponent<Health>();
  h->m_MaxHealth = 2000;
  h->SetCurrentHealth(value);
  return h;
}

// No town is loaded here: a test starts with a new SystemManager, a bare player object and no
// events, and builds by hand the managers, markers and bodies it needs. What the managers read
// about clock, player position and hostile group is therefore whatever the test wrote into sm.
class TimedEventsTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    sm = engine::GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    sm->m_Character = engine::GameObject::Create("Player");
    // Six empty handles are added up front, so indices 0 to 5 exist before an event runs.
    for (int i = 0; i < 6; ++i) sm->BattleObj.emplace_back();
  }
  // A registered body template: health, a status record seen or not.
  static void BodyTemplate(const std::string& path) {
    // The path is captured by value because the registered factory runs after this call has
    // returned; a captured reference to the argument would dangle by then.
    engine::Resources::Register(path, [path] {
      // The object is named after what follows the first slash, so "Test/villain" gives "villain".
      // Without a slash the full path is kept, because npos + 1 wraps round to 0.
      auto* go = engine::GameObject::Create(path.substr(path.find('/') + 1));
      go->AddComponent<Health>()->m_MaxHealth = 100;
      auto* st = go->AddComponent<game::CharacterStatus>();
      // The status points at the IsRendered on the same object, so a test can flip isRendered
      // there to play a body coming into sight or leaving it.
      st->m_IsRendered = go->AddComponent<game::IsRendered>();
      return go;
    });
  }
};

TEST_F(TimedEventsTest, TheClearWalkNeedsEveryTrackedBodyDead) {
  struct Case {
    std::vector<float> health;
    bool destroyFirst;
    bool clears;
  } cases[] = {
      {{}, false, false},           // an empty list never clears
      {{0, 10}, false, false},      // one alive
      {{10, 0}, false, false},
      {{0, -5}, false, true},       // at or below 0
      {{50, 0}, true, true},        // a destroyed body counts as gone
  };
  for (const Case& c : cases) {
    TimedEventManager::HealthList list;
    for (float v : c.health) list.emplace_back(MakeHealth("Body", v));
    // The body goes at once, with no step in between, so the list holds a handle to a destroyed
    // body when AllDead walks it. That body had 50 health, so the case clears only because a lost
    // body counts as dead.
    if (c.destroyFirst) engine::DestroyImmediate(list[0]->gameObject());
    EXPECT_EQ(TimedEventManager::AllDead(list), c.clears) << c.health.size();
  }
}

TEST_F(TimedEventsTest, AHideDuringTheShowStopsItAndLeavesNoBody) {
  BodyTemplate("Test/villain");
  auto* show = engine::GameObject::Create("Sentai")->AddComponent<game::SentaiManager>();
  show->EnemyFilePath = "Test/villain";
  // Five markers at x 0 to 4 give the show five places to fill, which is the upper bound the check
  // on the running show relies on.
  for (int i = 0; i < 5; ++i) {
    auto* m = engine::GameObject::Create("Marker");
    m->transform()->SetPosition({static_cast<float>(i), 0, 0});
    show->EnemyTrms.emplace_back(m->transform());
  }
  // One step lets the new components start before the show is asked for.
  Step(1);
  show->CharacterShow();
  RunFor(0.35f);  // two waits before the first body, then one body per 0.1 s
  // The count has to lie strictly between 0 and 5. At 0 or 5 the hide would come before or after
  // the placing, and the test would no longer cover a hide in the middle of it.
  const int placed = show->SpawnedCount();
  EXPECT_GT(placed, 0);
  EXPECT_LT(placed, 5);
  show->CharacterHide();
  // Five bodies at 0.1 s apart need about half a second, so a full second is long enough for a
  // show that was not stopped to place the rest and be noticed.
  RunFor(1.0f);
  EXPECT_EQ(show->SpawnedCount(), 0);
  EXPECT_TRUE(engine::FindObjectsOfType<Health>(true).empty()) << "every villain destroyed";
  // Showed outlives the hide, unlike Active, and that difference is what keeps the show from being
  // started a second time.
  EXPECT_TRUE(show->Showed) << "once per town load";
  EXPECT_FALSE(show->Active());
}

TEST_F(TimedEventsTest, TheUFODecidesByItsModeAndTheDraw) {
  auto* manager = engine::GameObject::Create("UFOManager")->AddComponent<game::UFOManager>();
  auto* point = engine::GameObject::Create("Sky");
  // With a single sky point the choice of a new target has one possible result, so no random draw
  // can upset the checks.
  manager->UFO_RandomPoint = {point->transform()};
  auto* ai = engine::GameObject::Create("UFO")->AddComponent<UFO_AI>();
  // The draw is passed in, so the table fixes the outcome. From Fly, 0 and 3 land, 1 climbs and 2
  // flies on to a new target. Stop is left on a 1 alone, while TakeOff and Landing ride out the
  // draws tried here. In the rows below, None starts flying and Die ends in Stop.
  struct Case {
    Mode from;
    int r;
    Mode to;
    bool retargets;
  } cases[] = {
      {Mode::Stop, 0, Mode::Stop, false},        {Mode::Stop, 1, Mode::TakeOff, true},
      {Mode::Stop, 2, Mode::Stop, false},        {Mode::Stop, 3, Mode::Stop, false},
      {Mode::Fly, 0, Mode::Landing, true},       {Mode::Fly, 1, Mode::TakeOff, true},
      {Mode::Fly, 2, Mode::Fly, true},           {Mode::Fly, 3, Mode::Landing, true},
      {Mode::TakeOff, 2, Mode::TakeOff, false},  {Mode::Landing, 0, Mode::Landing, false},
      {Mode::None, 2, Mode::Fly, true},          {Mode::Die, 0, Mode::Stop, false},
  };
  for (const Case& c : cases) {
    ai->isMoveMode = c.from;
    // The target is emptied before the decision, so a target found afterwards must have been
    // picked by this call and not left by the row before.
    ai->GotoPos = nullptr;
    ai->Decide(c.r);
    EXPECT_EQ(ai->isMoveMode, c.to) << static_cast<int>(c.from) << " r " << c.r;
    EXPECT_EQ(ai->GotoPos.get() != nullptr, c.retargets) << static_cast<int>(c.from) << " r " << c.r;
    EXPECT_EQ(ai->NewMoveMode, Mode::None);
  }
  // Without sky points the target stays.
  manager->UFO_RandomPoint.clear();
  // Fly with a draw of 2 picked a new target in the table above, so keeping the old one here comes
  // from the empty list and not from the draw.
  ai->isMoveMode = Mode::Fly;
  ai->GotoPos = point->transform();
  ai->Decide(2);
  EXPECT_EQ(ai->GotoPos.get(), point->transform());
}

TEST_F(TimedEventsTest, TheUFOStaysAwayWhileHostileCharactersAreOff) {
  auto* group = engine::GameObject::Create("CharacterEnemy");
  sm->CharacterEnemy = group;
  auto* manager = engine::GameObject::Create("UFOManager")->AddComponent<game::UFOManager>();
  auto* ufo = engine::GameObject::Create("UFO");
  ufo->AddComponent<Health>()->m_MaxHealth = 1500;
  ufo->SetActive(false);
  manager->UFOObj = ufo;
  auto* point = engine::GameObject::Create("Sky");
  point->transform()->SetPosition({10, 60, 10});
  manager->UFO_RandomPoint = {point->transform()};
  Step(1);
  // 73000 s is 20:16:40, within the UFO's night hours, so the hostile group is the one thing that
  // can hold the show back.
  sm->GameTime = 73000;
  group->SetActive(false);
  // The check still moves the hidden UFO to the sky point although it does not show it, so the
  // position changes while Showed stays false.
  manager->CharacterBeginCheck();
  EXPECT_FALSE(manager->Showed);
  EXPECT_FALSE(ufo->activeSelf());
  EXPECT_EQ(ufo->transform()->position(), engine::Vector3(10, 60, 10)) << "moved while hidden";
  group->SetActive(true);
  // The time is the same as in the first check; switching the group on is the only change, and it
  // is enough to start the show.
  manager->CharacterBeginCheck();
  EXPECT_TRUE(manager->Showed);
  EXPECT_TRUE(ufo->activeSelf());
  EXPECT_FALSE(manager->enabled()) << "the clear check waits for the show's step";
  // The manager switches itself back on after a short delay and has by then gathered the UFO's one
  // Health. Reading m_Health before that would be too early, which is why the clear check is held
  // off.
  RunFor(0.15f);
  EXPECT_TRUE(manager->enabled());
  EXPECT_EQ(manager->m_Health.size(), 1u);
}

TEST_F(TimedEventsTest, TheUFOTiersStepUpEvenWhenHurtPastSeveralAtOnce) {
  // A row gives the healths in the order the UFO passes through them and the state expected after
  // the last. Taking {1200, 450}: the first call leaves tier 0, the second goes straight to tier 2
  // with speed 5 and turn 40, and the turret has the target that tier 1 brings.
  struct Case {
    std::vector<float> health;  // one frame each
    int tier;
    float speed, turn;
  } cases[] = {
      {{1200}, 0, 1, 20},
      {{1200, 900}, 1, 1, 20},
      {{1200, 900, 450, 150, 50}, 4, 12, 100},
      {{1200, 450}, 2, 5, 40},  // past two thresholds in one frame: the turret still starts
      {{1200, 150}, 3, 8, 60},
  };
  for (const Case& c : cases) {
    auto* go = engine::GameObject::Create("UFO");
    auto* turret = go->AddComponent<packages::controller::SimpleTurret>();
    auto* ai = go->AddComponent<UFO_AI>();
    // ApplyTier is called directly, one call for one frame, so no movement or decision runs
    // between the healths.
    for (float h : c.health) ai->ApplyTier(h);
    EXPECT_EQ(ai->isAttackMode, c.tier) << c.health.back();
    EXPECT_FLOAT_EQ(ai->speed, c.speed) << c.health.back();
    EXPECT_FLOAT_EQ(turret->rotationSpeed, c.turn) << c.health.back();
    EXPECT_EQ(turret->target() != nullptr, c.tier >= 1) << c.health.back();
  }
}

TEST_F(TimedEventsTest, TheUFOReDecidesEveryTenMinusItsOffsetSeconds) {
  // The wait is 10 minus the offset, so the three offsets give waits of 1, 5 and 10 seconds, and
  // 30, 6 and 3 decisions are expected.
  for (float offset : {9.0f, 5.0f, 0.0f}) {
    auto* ai = engine::GameObject::Create("UFO")->AddComponent<UFO_AI>();
    ai->TimeOri = offset;
    ai->m_Health = ai->gameObject()->AddComponent<Health>();
    // Full health keeps the UFO from being shot down, which would disable the AI and stop its
    // counter.
    ai->m_Health->SetCurrentHealth(ai->m_Health->m_MaxHealth);
    int decisions = 0;
    float last = 0;
    // A wait overshoots by up to a frame, so a 1 s wait takes about 61 frames and 1860 frames hold
    // 30 of them. The extra second makes room for that overshoot without letting another decision
    // in.
    for (int f = 0; f < 60 * 31; ++f) {  // 31 s: the wait ends on the first frame past it
      Step(1);
      // The decision itself is not visible from here; a counter lower than in the frame before
      // shows that it was reset.
      if (ai->CntTime < last) ++decisions;
      last = ai->CntTime;
    }
    EXPECT_EQ(decisions, static_cast<int>(30 / (10 - offset))) << offset;
    // Switched off so that this UFO does not go on flying while the next offset is measured.
    ai->gameObject()->SetActive(false);
  }
}

TEST_F(TimedEventsTest, TheUFOLandsStopsAndFallsWhenShotDown) {
  auto* go = engine::GameObject::Create("UFO");
  auto* body = go->AddComponent<engine::Rigidbody>();
  // The body starts out hovering: kinematic, without gravity and fully frozen. The fall has to
  // undo all three, and the end of the test checks them one by one.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  auto* health = go->AddComponent<Health>();
  health->m_MaxHealth = 1500;
  auto* turret = go->AddComponent<packages::controller::SimpleTurret>();
  auto* ai = go->AddComponent<UFO_AI>();
  // An offset of 0 gives the longest wait used here, ten seconds, so no new decision cuts into the
  // one-second landing.
  ai->TimeOri = 0;
  Step(1);
  health->SetCurrentHealth(1500);
  auto* target = engine::GameObject::Create("Landing");
  target->transform()->SetPosition({0, 0, 2});
  ai->GotoPos = target->transform();
  ai->isMoveMode = Mode::Landing;
  ai->speed = 4;
  RunFor(1.0f);
  EXPECT_EQ(ai->isMoveMode, Mode::Stop);
  // The limit is on the squared distance, so 0.05 allows about 0.22 units from the landing point.
  EXPECT_LT((go->transform()->position() - target->transform()->position()).sqrMagnitude(), 0.05f);

  // Death comes in two stages. The next step disables the AI and the turret, while the body stays
  // kinematic until the delayed release, so the checks must be made on both sides of that half
  // second.
  health->SetCurrentHealth(0);
  Step(1);
  EXPECT_TRUE(ai->isDie);
  EXPECT_FALSE(ai->enabled());
  EXPECT_FALSE(turret->enabled());
  EXPECT_TRUE(body->isKinematic()) << "the fall comes half a second later";
  RunFor(0.6f);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(body->useGravity());
  EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::None);
}

TEST_F(TimedEventsTest, TheCoupleSidesWithFriendlyFireAndStaysWhileSeen) {
  BodyTemplate("Test/bride");
  BodyTemplate("Test/groom");
  auto* save = engine::GameObject::Create("SaveGameManager")->AddComponent<game::SaveGameManager>();
  // Friendly fire decides the couple's side: off, they are tagged as enemies, on, as townspeople,
  // and the layer changes with the tag.
  struct Case {
    bool friendlyFire;
    const char* tag;
    int layer;
  } cases[] = {{false, "Enemy", 30}, {true, "Character 1", 31}};
  for (const Case& c : cases) {
    save->FriendlyFire = c.friendlyFire;
    auto* chapel = engine::GameObject::Create("Chapel")->AddComponent<game::ChapelEventManager>();
    chapel->HanayomeFilePath = "Test/bride";
    chapel->HanamukoFilePath = "Test/groom";
    // Both guest paths name a resource this test never registers, so the couple are the only
    // bodies and the health count below can be exactly 2.
    chapel->SanretuManfilePath = chapel->SanretuWomanFilePath = "Test/none";
    // 65000 s is 18:03:20, within the chapel's hours, and the player is put inside its area; both
    // are needed for the couple to appear.
    sm->GameTime = 65000;
    sm->Mx = 280, sm->My = 9, sm->Mz = -195;
    chapel->CharacterBeginCheck();
    RunFor(0.1f);
    ASSERT_TRUE(chapel->Hanayome && chapel->Hanamuko);
    EXPECT_EQ(chapel->Hanayome->tag(), c.tag);
    EXPECT_EQ(chapel->Hanamuko->layer(), c.layer);
    EXPECT_EQ(chapel->m_EnemyHealth.size(), 2u);

    // In sight at the end of the hours: the hide waits.
    auto* seen = chapel->Hanamuko->GetComponent<game::IsRendered>();
    // The groom alone is marked as seen, so one visible partner is enough to hold back the hide
    // for both.
    seen->isRendered = true;
    // 76000 s is 21:06:40, past the hours, so the first check already wants to hide the couple and
    // the second differs from it only in nobody being seen.
    sm->GameTime = 76000;
    chapel->CharacterBeginCheck();
    EXPECT_TRUE(chapel->Showed);
    seen->isRendered = false;
    chapel->CharacterBeginCheck();
    EXPECT_FALSE(chapel->Showed);
    EXPECT_FALSE(chapel->Hanayome);
    // The handles are empty right after the hide, but the spawned count is read only after two
    // more steps.
    Step(2);
    EXPECT_EQ(chapel->SpawnedCount(), 0);
    chapel->ResetCharacter();  // no couple after a hide: nothing to reset
    // The finished chapel is switched off so that it takes no part in the next case.
    chapel->gameObject()->SetActive(false);
  }
}

TEST_F(TimedEventsTest, TheBellFallsOnlyWhenShotDown) {
  // The bell has 30 health: 29.5 damage leaves 0.5 and it hangs, exactly 30 brings it to 0 and it
  // falls, and 80 shows that overshooting makes no difference.
  struct Case {
    float damage;
    bool falls;
  } cases[] = {{10, false}, {29.5f, false}, {30, true}, {80, true}};
  for (const Case& c : cases) {
    auto* go = engine::GameObject::Create("Bell");
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    auto* bell = go->AddComponent<game::ChapelBellFallTriger>();
    bell->m_MaxHealth = 30;
    Step(1);
    bell->SetCurrentHealth(30);
    // The handler is called by hand with an empty Collision, so it has to cope with a contact that
    // names no other object.
    bell->OnCollisionEnter(engine::Collision{});  // a touch while whole: only its sound
    EXPECT_FALSE(bell->Fall);
    bell->Damage(c.damage, go->transform()->position(), {0, 0, 0}, nullptr, nullptr);
    EXPECT_EQ(bell->Fall, c.falls) << c.damage;
    // The frozen constraints must be released exactly when the bell falls; a bell that survives
    // has to stay fixed.
    EXPECT_EQ(body->constraints() == engine::RigidbodyConstraints::None, c.falls) << c.damage;
    go->SetActive(false);
  }
}

}  // namespace
