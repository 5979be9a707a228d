// The brain's fighting on small scenes: the attacker list, who has a reason to
// fight, the ranges of the fight step, the choices of a hit and of an alert, the
// refuge a flight runs to, the contact volumes and a defender's counter-attack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterStatus.h"
#include "characters/SitObject.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "packages/controller/Health.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/Item.h"
#include "packages/controller/PlayerInput.h"
#include "packages/controller/PrimaryItemType.h"
#include "people/AI_MovePointManager.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_SubTrigger.h"
#include "people/ChatEvent.h"
#include "people/StudentManager.h"
#include "vehicles/PoliceManager.h"
#include "tests/support/Support.h"

using game::CharacterAI;
using game::CharacterStatus;
using game::SystemManager;
using Mode = CharacterAI::MoveMode;
using Role = CharacterAI::PurposeMode;
using Personality = CharacterStatus::Personality;
using engine::GameObject;
using engine::Vector3;

namespace {

// An item that counts its uses.
class CountingItem : public packages::controller::Item {
 public:
  int uses = 0;
  // Reports success, so the caller treats the blow as struck and the counter shows how often the
  // brain really used its weapon.
  bool TryUse() override {
    ++uses;
    return true;
  }
};

constexpr int kPlayerLayer = 8;

// Fixture for small fights: one SystemManager, a player with ID 1 at the origin, and helpers that
// build bodies. There is no floor and no walkable mesh, so tests set the positions and mostly call
// the brain's steps directly instead of letting it walk.
class CombatTest : public testing_support::EngineTest {
 protected:
  // Two refuges far apart on either side of the origin.
  game::AI_MovePointManager* Refuges() {
    // Not part of SetUp, because having no refuge is a case of its own. Tests in which somebody
    // runs away call this first.
    auto* mp = GameObject::Create("MovePoints")->AddComponent<game::AI_MovePointManager>();
    for (float x : {30.0f, -30.0f}) {
      GameObject* p = GameObject::Create(x > 0 ? "Refuge_A" : "Refuge_B");
      p->transform()->SetPosition({x, 0, 0});
      mp->RunawayPoint.emplace_back(p->transform());
    }
    return mp;
  }
  SystemManager* sm = nullptr;
  GameObject* player = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    // Layer names outlive a single test, so the name is given only when it is not there yet. Body
    // looks the layer up by name and needs this done before the player is built.
    if (engine::LayerMask::NameToLayer("Player") < 0) engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
    sm = GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    sm->BattleObj.resize(6);
    player = Body("Player", 1, {0, 0, 0}, "Player");
    player->AddComponent<packages::controller::PlayerInput>();
    sm->m_Character = player;
    sm->m_CharacterStatus = player->GetComponent<CharacterStatus>();
  }

  struct BodyOpts {
    bool agent = true;
    bool armed = false;
  };
  // A body on the player layer with health, status, speech and a brain.
  GameObject* Body(const std::string& name, int id, const Vector3& at, const std::string& tag = "Character 1",
                   BodyOpts o = {true, false}) {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    go->SetLayer(engine::LayerMask::NameToLayer("Player"));
    go->transform()->SetPosition(at);
    // Kinematic, so gravity does not pull the bodies down: nothing lies under them.
    go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* cap = go->AddComponent<engine::CapsuleCollider>();
    cap->SetRadius(0.3f);
    cap->SetHeight(1.6f);
    cap->SetCenter({0, 0.8f, 0});
    go->AddComponent<packages::controller::Health>();
    // The agent is there for the brain to find but stays off, as these scenes have no mesh to
    // place it on.
    if (o.agent) go->AddComponent<engine::NavMeshAgent>()->SetEnabled(false);
    auto* inv = go->AddComponent<packages::controller::Inventory>();
    if (o.armed) Arm(go, inv, "Fist");
    auto* st = go->AddComponent<CharacterStatus>();
    st->ID = id;
    // The brain and its speech find each other as a cloned town body's do.
    auto* ai = tag != "Player" ? go->AddComponent<CharacterAI>() : nullptr;
    auto* chat = go->AddComponent<game::ChatEvent>();
    if (ai) ai->m_ChatEvent = chat;
    return go;
  }
  CountingItem* Arm(GameObject* body, packages::controller::Inventory* inv, const std::string& kind) {
    // The fixture owns the item types, and inventories and items keep plain pointers to them. Each
    // type sits in its own allocation, so those pointers stay valid when the vector grows. The
    // size gives each type its own number: 7000, then 7001.
    types.push_back(std::make_unique<packages::controller::PrimaryItemType>(7000 + static_cast<int>(types.size()), kind));
    GameObject* held = GameObject::Create(kind);
    held->transform()->SetParent(body->transform(), false);
    auto* item = held->AddComponent<CountingItem>();
    item->m_ItemType = types.back().get();
    inv->PickupItemType(types.back().get(), 1, false, true);
    return item;
  }
  static CharacterAI* Brain(GameObject* g) { return g->GetComponent<CharacterAI>(); }
  static CharacterStatus* Status(GameObject* g) { return g->GetComponent<CharacterStatus>(); }
  // Takes the health to 0 directly, without a hit, so no attacker is named. A test that needs one
  // passes it to OnDie itself.
  static void Kill(GameObject* g) { g->GetComponent<packages::controller::Health>()->SetCurrentHealth(0); }
  std::vector<std::unique_ptr<packages::controller::PrimaryItemType>> types;
};

TEST_F(CombatTest, TheAttackerListPushesFrontAndACheckDropsTheDeadOneSlotAtATime) {
  GameObject* me = Body("Me", 20, {0, 0, 5});
  GameObject* a = Body("A", 21, {2, 0, 5});
  GameObject* b = Body("B", 22, {4, 0, 5});
  CharacterAI* ai = Brain(me);
  Step(1);
  // Another, then the same attacker twice: no duplicate check.
  ai->AttackerAdd(b);
  ai->AttackerAdd(a);
  ai->AttackerAdd(a);
  ai->AttackerAdd(me);  // its own name: ignored
  // New names go in front: after b, a, a the slots read a, a, b, and the brain's own body has left
  // no trace.
  ASSERT_EQ(ai->m_Attacker[0].get(), a);
  EXPECT_EQ(ai->m_Attacker[1].get(), a);
  EXPECT_EQ(ai->m_Attacker[2].get(), b);
  Kill(a);
  // Slot 0 takes slot 1 (a again) and slot 1 slot 2: a still heads the list after one check.
  ai->AttackerCheck();
  EXPECT_EQ(ai->m_Attacker[0].get(), a);
  EXPECT_EQ(ai->m_Attacker[1].get(), b);
  // The second check removes the other entry of a, and b moves up to the head.
  ai->AttackerCheck();
  EXPECT_EQ(ai->GetAttacker(), b);
  Kill(b);
  // One check moves the list by a single slot, so several are needed before none of the dead is
  // left.
  for (int i = 0; i < 3; ++i) ai->AttackerCheck();
  EXPECT_EQ(ai->GetAttacker(), nullptr);
  // A dead player body stays: the player respawns.
  Kill(player);
  ai->AttackerAdd(player);
  ai->AttackerCheck();
  EXPECT_EQ(ai->GetAttacker(), player);
  // A removed body does not hide the living one behind it.
  GameObject* c = Body("C", 23, {6, 0, 5});
  ai->AttackerReset();
  ai->AttackerAdd(c);
  ai->AttackerAdd(a);
  // The list is now a, then c. The destroyed a leaves an empty first slot, and a single check must
  // bring c forward instead of reporting nobody.
  engine::DestroyImmediate(a);
  ai->AttackerCheck();
  EXPECT_EQ(ai->GetAttacker(), c);
  // A sniper with nobody to fight takes the played body.
  ai->AttackerReset();
  // The list is empty here, so the player can only come from the sniper rule.
  ai->isSniper = true;
  ai->AttackerCheck();
  EXPECT_EQ(ai->GetAttacker(), player);
}

TEST_F(CombatTest, RevengeNeedsAWeaponAndATemperOrAGrudge) {
  // The unarmed row has the temper, a bad mood and a grudge, and still gets no revenge. With a
  // weapon one reason is enough: Kougeki even in a mood of 10, a mood below zero (-1 counts, 0
  // does not), or the grudge flag even in a mood of 5.
  struct Case {
    bool armed;
    Personality p;
    int mood;
    bool grudge;
    bool revenge;
  } cases[] = {
      {false, Personality::Kougeki, -20, true, false}, {true, Personality::Kougeki, 10, false, true},
      {true, Personality::Futu, 0, false, false},      {true, Personality::Futu, -1, false, true},
      {true, Personality::Akarui, 5, true, true},      {true, Personality::Otonasii, 0, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    GameObject* g = Body("R" + std::to_string(n), 30 + n, {0, 0, 10.0f + 2 * n}, "Character 1", {true, c.armed});
    ++n;
    CharacterStatus* st = Status(g);
    st->isPersonality = c.p;
    st->isMood = c.mood;
    st->Revenge = c.grudge;
    CharacterAI* ai = Brain(g);
    // Called first so that the brain has noted what it carries before the question of revenge is
    // put.
    ai->HasWeaponCheck();
    // The counter has already moved on, so a failure names the row counted from 1.
    EXPECT_EQ(ai->RevengeCheck(), c.revenge) << n;
  }
}

TEST_F(CombatTest, TheFightStepStrikesInReachAndChasesBeyondIt) {
  struct Case {
    const char* weapon;
    bool sniper;
    float distance;
    bool strikes;
  } cases[] = {
      {"Fist", false, 1.3f, true},         {"Fist", false, 1.4f, false},  // squared 1.69 / 1.96 against 1.8
      {"Pistol", false, 22.0f, true},      {"Pistol", false, 23.0f, false},
      {"SniperRifle", true, 54.0f, true},  {"SniperRifle", true, 55.5f, false},
      {"ShotGun", false, 20.0f, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each pair stands 200 m from the next, far beyond the longest range tried, so the cases
    // cannot disturb each other.
    const float z = 200.0f * static_cast<float>(n);
    // Built without a weapon, because Body could only hand out a fist; the weapon of the row
    // follows through Arm.
    GameObject* me = Body("F" + std::to_string(n), 40 + n, {0, 0, z}, "Character 1", {true, false});
    GameObject* foe = Body("Foe" + std::to_string(n), 60 + n, {c.distance, 0, z});
    ++n;
    CountingItem* item = Arm(me, me->GetComponent<packages::controller::Inventory>(), c.weapon);
    CharacterAI* ai = Brain(me);
    ai->isSniper = c.sniper;
    Step(1);
    ai->AttackerAdd(foe);
    ai->ChangeMoveMode(Mode::Attack);
    // Just past the wait, so this one call acts instead of only counting time.
    ai->waitcnt = ai->AttackWait + 0.1f;
    ai->Attack();
    SCOPED_TRACE(std::string(c.weapon) + " at " + std::to_string(c.distance));
    EXPECT_EQ(item->uses, c.strikes ? 1 : 0);
    // Out of reach the step uses nothing and switches to the chase. The limits lie between the
    // paired rows: 22 to 23 m for the pistol, 54 to 55.5 m for the sniper's rifle.
    EXPECT_EQ(ai->isMoveMode, c.strikes ? Mode::Attack : Mode::Chase);
    // The counter starts again after a strike and after a switch to the chase alike.
    EXPECT_EQ(ai->waitcnt, 0.0f);
    if (c.strikes) EXPECT_EQ(ai->AttackWait, 0.5f);
    EXPECT_EQ(ai->ShootableWeaponFlag, std::string(c.weapon) != "Fist");
  }
}

TEST_F(CombatTest, WithNobodyLeftTheFightStepTakesTheQueuedModeOrWalksOn) {
  GameObject* me = Body("Me", 20, {0, 0, 0});
  GameObject* foe = Body("Foe", 21, {1, 0, 0});
  CharacterAI* ai = Brain(me);
  Step(1);
  for (Mode queued : {Mode::Defend, Mode::None}) {
    ai->AttackerAdd(foe);
    ai->ChangeMoveMode(Mode::Attack);
    ai->nextMoveMode = queued;
    // The only attacker dies after the fight has begun, so the step itself has to notice that
    // nobody is left.
    Kill(foe);
    ai->waitcnt = 1.0f;
    ai->Attack();
    EXPECT_EQ(ai->isMoveMode, queued == Mode::None ? Mode::Goto : queued);
    // The queued mode is used up, so it cannot come back after a later fight.
    EXPECT_EQ(ai->nextMoveMode, Mode::None);
    // Revived for the second round, which needs a living foe at its start.
    foe->GetComponent<packages::controller::Health>()->SetCurrentHealth(100);
  }
  // Before its wait is over the step only counts.
  ai->AttackerAdd(foe);
  ai->ChangeMoveMode(Mode::Attack);
  // With the counter at 0 the step returns early: the mode stays and only the counter grows,
  // although the foe is alive and within reach.
  ai->waitcnt = 0.0f;
  ai->Attack();
  EXPECT_EQ(ai->isMoveMode, Mode::Attack);
  EXPECT_GT(ai->waitcnt, 0.0f);
}

TEST_F(CombatTest, AHitIsForgivenFoughtOrFledAndOnlyAnUnforgivenOneRaisesTheAlarm) {
  // Rows 1 and 2 differ only in health: with a liking of 5 a hit is forgiven at 90 and not at 85.
  // Rows 3 and 4 show that a weapon alone does not lead to a fight; without the temper the armed
  // one runs too.
  struct Case {
    int like;
    float health;
    bool armed, temper;
    bool forgiven;
    Mode after;
  } cases[] = {
      {5, 90, false, false, true, Mode::Goto},    // a friend, still healthy
      {5, 85, false, false, false, Mode::Runaway},  // hurt enough to mind
      {0, 100, true, true, false, Mode::Attack},
      {-3, 100, true, false, false, Mode::Runaway},  // armed but calm
  };
  // Needed for the rows that flee: without a refuge the flight would end at once in ducking and
  // the mode would no longer be Runaway.
  Refuges();
  int n = 0;
  for (const Case& c : cases) {
    GameObject* g = Body("H" + std::to_string(n), 30 + n, {0, 0, 10.0f * n}, "Character 1", {true, c.armed});
    ++n;
    CharacterStatus* st = Status(g);
    st->Likability[1] = c.like;
    if (c.temper) st->isPersonality = Personality::Kougeki;
    g->GetComponent<packages::controller::Health>()->SetCurrentHealth(c.health);
    CharacterAI* ai = Brain(g);
    ai->isMoveMode = Mode::Goto;
    Step(1);
    ai->OnDamage(player);
    SCOPED_TRACE(n);
    // Checked before time passes: the attacker is noted during the hit, while the alarm is only
    // scheduled as a delayed call. A forgiven hit does neither.
    EXPECT_EQ(ai->GetAttacker(), c.forgiven ? nullptr : player);
    EXPECT_EQ(ai->IsInvoking("AlertColInvoke"), !c.forgiven);
    // Long enough for the delayed reaction to have taken place.
    RunFor(1.2f);
    // Chase counts as attack. The fighting body stands 20 m from the player, beyond the reach of a
    // fist, so it may already have gone after it.
    EXPECT_EQ(ai->isMoveMode == Mode::Chase ? Mode::Attack : ai->isMoveMode, c.after);
    if (c.after == Mode::Attack) EXPECT_EQ(ai->isPurposeMode, Role::Attacker);
  }
}

TEST_F(CombatTest, BetweenTwoEnemiesWithoutFriendlyFireAHitOnlyFiresTheSceneEvents) {
  GameObject* a = Body("Thug1", 70, {0, 0, 0}, "Enemy");
  GameObject* b = Body("Thug2", 71, {1, 0, 0}, "Enemy");
  CharacterAI* ai = Brain(a);
  // Both bodies carry the Enemy tag. With friendly fire off, the hit must not add an attacker,
  // raise the alarm or start a flight.
  ai->FriendlyFire = false;
  // Lets a hit fire the listeners, so the count shows that the event comes before the reaction is
  // cut off.
  ai->EventOnDamage = true;
  int fired = 0;
  ai->m_Event.AddListener([&](int) { ++fired; });
  Step(1);
  ai->OnDamage(b);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(ai->GetAttacker(), nullptr);
  EXPECT_FALSE(ai->IsInvoking("AlertColInvoke"));
  EXPECT_FALSE(ai->IsInvoking("RunawayStart"));
}

TEST_F(CombatTest, AnAlertIsHeardByTheBrainsAroundAsTheirTempersAndLikingsSay) {
  GameObject* victim = Body("Victim", 20, {0, 0, 0});
  GameObject* thug = Body("Thug", 70, {2, 0, 0}, "Enemy");
  // Apart from distance, the temper and the liking for the player decide. A liking of 11 holds an
  // armed hothead back while 10 does not, so the limit lies just above 10. The one at 40 m is
  // outside the radius of 25 and hears nothing.
  struct Case {
    const char* name;
    const char* tag;
    float x;
    bool armed, temper;
    int like;  // for the player
    Mode after;
    bool added;
  } cases[] = {
      {"Calm", "Character 1", 5, false, false, 0, Mode::Runaway, true},
      {"Hothead", "Character 1", 8, true, true, 0, Mode::Attack, true},
      {"Fond", "Character 1", 11, true, true, 11, Mode::Goto, true},  // speaks up, does not attack
      {"Fan", "Character 1", 14, true, true, 10, Mode::Attack, true},
      {"Far", "Character 1", 40, false, false, 0, Mode::Goto, false},
      {"Keikan_A", "Character 1", -5, false, false, 0, Mode::Runaway, true},
  };
  std::vector<CharacterAI*> brains;
  int n = 0;
  for (const Case& c : cases) {
    GameObject* g = Body(c.name, 30 + n++, {c.x, 0, 0}, c.tag, {true, c.armed});
    CharacterStatus* st = Status(g);
    if (c.temper) st->isPersonality = Personality::Kougeki;
    // Index 1 is the player's ID, and the player is the one the alarm is about.
    st->Likability[1] = c.like;
    Brain(g)->isMoveMode = Mode::Goto;
    brains.push_back(Brain(g));
  }
  Step(2);
  CharacterAI* ai = Brain(victim);
  ai->AttackerAdd(player);
  // The name selects the layer searched for listeners. Body puts everybody on it, so distance is
  // what leaves somebody out.
  ai->AlertCol(25, "Player");
  for (size_t i = 0; i < brains.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(brains[i]->isMoveMode, cases[i].after);
    // The fond one also has the player on its list: it knows who did it and speaks up, yet keeps
    // walking.
    EXPECT_EQ(brains[i]->GetAttacker() == player, cases[i].added);
  }
  EXPECT_EQ(brains[2]->GetComponent<game::ChatEvent>()->str_Aisatu, "Oh, you wanna go!?");
  EXPECT_EQ(brains[0]->GetComponent<game::ChatEvent>()->str_Aisatu, "！？");
  EXPECT_EQ(Brain(thug)->GetAttacker(), player) << "an enemy hears a townsperson's alarm about the player";
  EXPECT_EQ(ai->gameObject()->layer(), victim->layer());
}

TEST_F(CombatTest, AnAlertIsIgnoredForTheseSendersAndAttackers) {
  GameObject* me = Body("Keikan_Me", 20, {0, 0, 0});
  GameObject* enemy = Body("Enemy", 70, {3, 0, 0}, "Enemy");
  GameObject* officer = Body("Keikan_B", 21, {6, 0, 0});
  GameObject* sender = Body("Sender", 22, {9, 0, 0});
  CharacterAI* ai = Brain(me);
  Step(1);
  // The receiver is a townsperson whose name starts with Keikan, as does the attacker in the last
  // row; that pair is what makes it ignore the alarm there.
  struct Case {
    const char* why;
    GameObject* attacker;
    GameObject* sender;
  } cases[] = {
      {"no attacker", nullptr, sender},
      {"an enemy's alarm about a townsperson", player, enemy},
      {"two officers", officer, sender},
  };
  for (const Case& c : cases) {
    ai->AlertReceive(c.attacker, c.sender);
    // None is the mode the brain started with, so an ignored alarm leaves both mode and list
    // untouched.
    EXPECT_EQ(ai->isMoveMode, Mode::None) << c.why;
    EXPECT_EQ(ai->GetAttacker(), nullptr) << c.why;
  }
  // Already fighting the sender: its alarm is not news.
  ai->AttackerAdd(sender);
  ai->AlertReceive(player, sender);
  EXPECT_EQ(ai->GetAttacker(), sender);
  // An emptied first slot is no reason to ignore it.
  ai->AttackerReset();
  ai->AlertReceive(player, sender);
  EXPECT_EQ(ai->GetAttacker(), player);
  // The receiver has no weapon, so an alarm it does accept makes it run.
  EXPECT_EQ(ai->isMoveMode, Mode::Runaway);
  // A body lying dead hears nothing.
  GameObject* dead = Body("Dead", 23, {12, 0, 0});
  Kill(dead);
  Brain(dead)->AlertReceive(player, sender);
  EXPECT_EQ(Brain(dead)->GetAttacker(), nullptr);
}

TEST_F(CombatTest, AFlightGoesHomeOrToARefugeAndEndsOnArrival) {
  game::AI_MovePointManager* mp = Refuges();
  // The two homes differ only in their names and the side they lie on, yet a flight may end at the
  // first and not at the second.
  GameObject* home = GameObject::Create("HomePoint_House");
  home->transform()->SetPosition({0, 0, 40});
  GameObject* flat = GameObject::Create("HomePoint_Apart3");
  flat->transform()->SetPosition({0, 0, -40});
  struct Case {
    GameObject* home;
    bool canGoHome;
  } cases[] = {{home, true}, {flat, false}, {nullptr, false}};
  int n = 0;
  for (const Case& c : cases) {
    int wentHome = 0, refuge = 0;
    // The destination is drawn at random. Fixed seeds make the 24 runs repeatable, and enough of
    // them show both outcomes where both are possible.
    for (int seed = 0; seed < 24; ++seed) {
      engine::Random::InitState(static_cast<uint64_t>(seed));
      GameObject* g = Body("Fleer" + std::to_string(n++), 30, {0, 0, 0});
      Status(g)->HomePoint = c.home ? c.home->transform() : nullptr;
      CharacterAI* ai = Brain(g);
      Step(1);
      // Starting the flight only sets it up; the following Runaway call picks the destination and
      // the action to take there.
      ai->RunawayStart();
      ai->Runaway();
      const engine::Transform* to = ai->Agent_Target.get();
      // For the case without a home this compares with null, so a flight that found no target
      // would count as having gone home and fail the check after the loop.
      if (to == (c.home ? c.home->transform() : nullptr)) {
        ++wentHome;
        EXPECT_EQ(ai->nextActionMode, game::ActionMode::SleepDiss);
      } else {
        ++refuge;
        EXPECT_TRUE(to == mp->RunawayPoint[0].get() || to == mp->RunawayPoint[1].get());
        EXPECT_EQ(ai->nextActionMode, game::ActionMode::Ducking);
      }
      EXPECT_TRUE(ai->isDucking);
      EXPECT_EQ(g->GetComponent<game::ChatEvent>()->str_Aisatu, "Nooooo!!");
      // Removed at once, so the fleers of earlier seeds are not standing around for the next one.
      engine::DestroyImmediate(g);
    }
    EXPECT_EQ(wentHome > 0, c.canGoHome);
    // Even with a usable home some of the flights must choose a refuge.
    EXPECT_GT(refuge, 0);
  }
  // Arrival: the flight is over and the queued action is taken.
  GameObject* g = Body("Arriver", 31, {0, 0, 0});
  CharacterAI* ai = Brain(g);
  Step(1);
  ai->RunawayStart();
  ai->Runaway();
  ASSERT_TRUE(ai->Agent_Target);
  // Moves the body straight onto its target in place of a walk; the next step then sees that it
  // has arrived.
  g->transform()->SetPosition(ai->Agent_Target->position());
  ai->Runaway();
  EXPECT_EQ(ai->isMoveMode, Mode::Action);
  EXPECT_EQ(ai->isActionMode, game::ActionMode::Ducking);
  EXPECT_FALSE(ai->RunawayStartFlag);
  // The duck of the flight ends by its delayed call.
  ai->isDucking = true;
  ai->Invoke("DuckingOFF", 0.5f);
  RunFor(0.6f);
  EXPECT_FALSE(ai->isDucking);
}

TEST_F(CombatTest, AFlightWithNoRefugeEndsInDuckingWhereItStands) {
  // Refuges() is left out on purpose, and the body has no home point either, so the flight finds
  // nowhere to go.
  GameObject* g = Body("Lost", 30, {0, 0, 0});
  CharacterAI* ai = Brain(g);
  Step(1);
  ai->RunawayStart();
  ASSERT_EQ(ai->isMoveMode, Mode::Runaway);
  ai->Runaway();
  // It cowers where it stands.
  EXPECT_NE(ai->isMoveMode, Mode::Runaway);
  EXPECT_EQ(ai->isActionMode, game::ActionMode::Ducking);
}

TEST_F(CombatTest, WalkStopVolumesHoldACalmWalkerUntilItLeaves) {
  GameObject* volume = GameObject::Create("WalkStop_Test");
  volume->SetTag("WalkStop");
  // The box is 4 m wide and centred at z = 20, where each walker is built. The enter and exit
  // calls are made directly, so no physics step is needed.
  volume->transform()->SetPosition({0, 1, 20});
  auto* box = volume->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({4, 2, 4});
  struct Case {
    Mode mode;
    bool stops;
  } cases[] = {{Mode::Goto, true}, {Mode::None, true}, {Mode::Runaway, false}, {Mode::Attack, false}};
  for (const Case& c : cases) {
    GameObject* g = Body("Walker", 30, {0, 0, 20});
    CharacterAI* ai = Brain(g);
    ai->isMoveMode = c.mode;
    ai->OnTriggerEnter(box);
    // Only a calm walker is held. One that flees or fights must not be stopped in the middle of
    // it.
    EXPECT_EQ(ai->WalkStop, c.stops) << static_cast<int>(c.mode);
    ai->OnTriggerExit(box);
    // Leaving clears the flag for each mode, also where entering did not set it.
    EXPECT_FALSE(ai->WalkStop);
    engine::DestroyImmediate(g);
  }
}

TEST_F(CombatTest, SenseVolumesReportThePlayerOnceAndIgnoreOthers) {
  GameObject* g = Body("Sensed", 30, {0, 0, 0});
  using Sub = game::CharacterAI_SubTrigger;
  // Two volumes on one body: the middle one reaches 3 m, the small one 0.6 m.
  Sub* near = Sub::Add(g, Sub::TriggerType::Middle, 3.0f);
  Sub* close = Sub::Add(g, Sub::TriggerType::Small, 0.6f);
  GameObject* other = Body("Passer", 31, {10, 0, 0});
  Step(1);
  // They live on a layer the alerts' and seat searches' queries never see.
  for (engine::Collider* c : engine::Physics::OverlapSphere({0, 0.8f, 0}, 2.0f, engine::LayerMask::GetMask({"Player"})))
    EXPECT_EQ(c->GetComponent<Sub>(), nullptr);
  auto* otherCap = other->GetComponent<engine::CapsuleCollider>();
  near->OnTriggerEnter(otherCap);  // not the player: nothing
  // The neighbouring sense volume is itself a trigger. If triggers counted, a body's own volumes
  // would set each other off.
  close->OnTriggerEnter(near->GetComponent<engine::SphereCollider>());  // a trigger: nothing
  EXPECT_TRUE(near->gameObject()->activeSelf());
  EXPECT_TRUE(close->gameObject()->activeSelf());
  auto* playerCap = player->GetComponent<engine::CapsuleCollider>();
  near->OnTriggerEnter(playerCap);
  close->OnTriggerEnter(playerCap);
  // A volume switches itself off after it has met the player, which is what limits it to one
  // report.
  EXPECT_FALSE(near->gameObject()->activeSelf());
  EXPECT_FALSE(close->gameObject()->activeSelf());
}

TEST_F(CombatTest, EnemiesStartAFightOnContactAndOnlyFightingRolesOrDefendersJoin) {
  GameObject* thug = Body("Thug", 70, {0, 0, 0}, "Enemy");
  // Either the role or the mode is enough: a student joins in while defending but not while
  // walking, and an attacker joins in even while walking.
  struct Case {
    Role role;
    Mode mode;
    bool fights;
  } cases[] = {{Role::Defender, Mode::Defend, true},
               {Role::Student, Mode::Goto, false},
               {Role::Student, Mode::Defend, true},
               {Role::Attacker, Mode::Goto, true}};
  int n = 0;
  for (const Case& c : cases) {
    GameObject* g = Body("Guard" + std::to_string(n++), 30, {1, 0, 0});
    CharacterAI* ai = Brain(g);
    ai->isPurposeMode = c.role;
    ai->isMoveMode = c.mode;
    ai->OnTriggerEnterSmall(thug->GetComponent<engine::CapsuleCollider>());
    EXPECT_EQ(ai->isMoveMode == Mode::Attack, c.fights) << n;
    EXPECT_EQ(ai->GetAttacker() == thug, c.fights) << n;
    // Two townspeople never fight by contact.
    ai->AttackerReset();
    ai->isMoveMode = c.mode;
    ai->OnTriggerEnterSmall(Brain(Body("Mate", 32, {2, 0, 0}))->GetComponent<engine::CapsuleCollider>());
    EXPECT_EQ(ai->GetAttacker(), nullptr);
  }
}

TEST_F(CombatTest, ADefenderTurnsOnItsCharactersAttackerOnlyWhenReturned) {
  // Without the returned flag the foe is left alone even at 1 m. With it, 1.5 m leads to a strike
  // and 2 m to a chase, so the limit lies between them, wider than the reach of a fist in the
  // fight step (1.5 squared is 2.25, above 1.8).
  struct Case {
    bool returned;
    float distance;
    Mode after;
  } cases[] = {{false, 1.0f, Mode::Defend}, {true, 1.5f, Mode::Attack}, {true, 2.0f, Mode::Chase}};
  int n = 0;
  for (const Case& c : cases) {
    const float z = 50.0f * n;
    GameObject* g = Body("Defender" + std::to_string(n), 30 + n, {0, 0, z});
    GameObject* foe = Body("Foe" + std::to_string(n), 40 + n, {c.distance, 0, z}, "Enemy");
    ++n;
    CharacterAI* ai = Brain(g);
    Step(1);
    ai->DefendStart(player);
    // Set after DefendStart, so that starting the defence cannot undo the value of the row.
    ai->DefendReturned = c.returned;
    ai->AttackerAdd(foe);
    ai->Defend();
    EXPECT_EQ(ai->isMoveMode, c.after) << n;
    if (c.returned) EXPECT_EQ(ai->Agent_Target.get(), foe->transform());
  }
}

TEST_F(CombatTest, ASeatSearchTakesTheFreeSeatNearestThePlayerAndTheFirstOnATie) {
  // The layer needs its name before any mask is asked for it; the seats are put on the same number
  // below.
  engine::LayerMask::SetLayerName(11, "Sit");
  GameObject* me = Body("Seeker", 30, {0, 0, 0});
  CharacterAI* ai = Brain(me);
  struct Seat {
    Vector3 at;
    bool taken;
  } seats[] = {{{2, 0, 0}, false}, {{-2, 0, 0}, false}, {{0, 0, 1}, true}, {{0, 0, 2.5f}, false}};
  std::vector<game::SitObject*> made;
  for (const Seat& s : seats) {
    GameObject* g = GameObject::Create("Seat");
    g->transform()->SetPosition(s.at);
    g->SetLayer(11);
    auto* sphere = g->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(0.3f);
    auto* seat = g->AddComponent<game::SitObject>();
    // One taken place fills this seat, which makes it the nearest but unusable one in the last
    // case.
    if (s.taken) seat->Sitting = {true};
    made.push_back(seat);
  }
  Step(1);
  // In the last case the taken seat is 0.2 m from the player and the free one behind it 1.3 m,
  // while the two at the sides are about 2.3 m away. The free one at index 3 wins.
  struct Case {
    Vector3 player;
    int want;  // index into made
  } cases[] = {
      {{3, 0, 0}, 0}, {{-3, 0, 0}, 1}, {{0, 0, 1.2f}, 3},  // the taken seat is passed over
  };
  for (const Case& c : cases) {
    player->transform()->SetPosition(c.player);
    // The manager's stored player position is set along with the body, as no step runs here to
    // bring it up to date.
    sm->cPos = c.player;
    EXPECT_EQ(ai->SitSearchCol(me->transform(), 3, "Sit"), made[static_cast<size_t>(c.want)])
        << c.player.x << "," << c.player.z;
  }
  // Seats 0 and 1 are as near the player: the one the query finds first wins.
  player->transform()->SetPosition({0, 0, -5});
  sm->cPos = {0, 0, -5};
  game::SitObject* first = nullptr;
  // Asks the engine with a sphere 1 m above the seeker which of the two it lists first, instead of
  // assuming an order that belongs to the physics code.
  for (engine::Collider* c : engine::Physics::OverlapSphere({0, 1, 0}, 3, engine::LayerMask::GetMask({"Sit"}))) {
    auto* seat = c->GetComponent<game::SitObject>();
    if (seat == made[0] || seat == made[1]) {
      first = seat;
      break;
    }
  }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ai->SitSearchCol(me->transform(), 3, "Sit"), first);
  EXPECT_EQ(ai->SitSearchCol(me->transform(), 0.5f, "Sit"), nullptr) << "none within half a metre";
}

TEST_F(CombatTest, AFlightToThePoliceBoxReportsThePlayerWhenAnOfficerCanGo) {
  GameObject* box = GameObject::Create("Refuge_Kouban");
  box->transform()->SetPosition({10, 0, 0});
  auto* roster = GameObject::Create("StudentManager")->AddComponent<game::StudentManager>();
  GameObject::Create("PoliceManager")->AddComponent<game::PoliceManager>();
  GameObject* officer = Body("Keikan_0", 120, {40, 0, 0});
  // A report needs both an officer on the roster and the player as attacker; the other two rows
  // each lack one of them.
  struct Case {
    bool officerOnDuty;
    GameObject* attacker;
    bool reported;
  } cases[] = {{true, player, true}, {false, player, false}, {true, nullptr, false}};
  int n = 0;
  for (const Case& c : cases) {
    roster->Polices.clear();
    if (c.officerOnDuty) roster->Polices.emplace_back(officer);
    // The officer is shared by all rows, so the attacker and the message of the row before are
    // cleared first.
    Brain(officer)->AttackerReset();
    sm->messtr.clear();
    // Half a metre from the box, close enough for the first Runaway call to count as the arrival.
    GameObject* g = Body("Witness" + std::to_string(n++), 30, {10, 0, 0.5f});
    CharacterAI* ai = Brain(g);
    if (c.attacker) ai->AttackerAdd(c.attacker);
    ai->isMoveMode = Mode::Runaway;
    // Without this flag the step would choose a destination of its own and replace the target set
    // below.
    ai->RunawayStartFlag = true;  // on its way already
    ai->Agent_Target = box->transform();
    ai->Runaway();
    SCOPED_TRACE(n);
    EXPECT_EQ(ai->isMoveMode == Mode::Runaway, false) << "arrived";
    // The list is tested for being empty first, because reading its last entry would otherwise be
    // undefined.
    EXPECT_EQ(!sm->messtr.empty() && sm->messtr.back() == "警察に通報された！注意！", c.reported);
    EXPECT_EQ(Brain(officer)->GetAttacker() == player, c.reported);
  }
}

TEST_F(CombatTest, ADeathIsHeardWithinFifteenMetres) {
  // The one who hears the death runs, and needs somewhere to run to in order to stay in that mode.
  Refuges();
  GameObject* victim = Body("Victim", 20, {0, 0, 0});
  // The listeners stand at 12 and 20 m, on either side of the 15 m limit.
  GameObject* near = Body("Near", 21, {12, 0, 0});
  GameObject* far = Body("Far", 22, {20, 0, 0});
  for (GameObject* g : {near, far}) Brain(g)->isMoveMode = Mode::Goto;
  Step(2);
  Kill(victim);
  // Called by hand with the player as killer, since Kill names nobody; this is how the listeners
  // learn whom to fear.
  victim->GetComponent<game::ChatEvent>()->OnDie(player);
  EXPECT_EQ(Brain(near)->GetAttacker(), player);
  EXPECT_EQ(Brain(near)->isMoveMode, Mode::Runaway);
  EXPECT_EQ(Brain(far)->GetAttacker(), nullptr);
  EXPECT_EQ(Brain(far)->isMoveMode, Mode::Goto);
}

}  // namespace
