// The fighting helpers: the player's target list, the melee lock-on, swing
// delay and strength damage, kicks that hit once per window, the armour
// pickup, contact damage, guns and the weapon pickups recorded for the save.

#include "characters/DestructableS.h"
#include "characters/Enemy1.h"
#include "characters/EnemyHitTrigger.h"
#include "characters/ItemPickup.h"
#include "characters/KickAttack.h"
#include "characters/MeleeWeapon.h"
#include "characters/ShieldUpTrigger.h"
#include "characters/ShootableWeapon.h"
#include "characters/WeaponManager.h"
#include "core/SettingManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/ui/Text.h"
#include "packages/controller/ConsumableItemType.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/ItemPickup.h"
#include "packages/controller/ObjectPool.h"
#include "packages/controller/PrimaryItemType.h"
#include "packages/controller/SurfaceEffects.h"
#include "people/StudentManager.h"
#include "places/PickupItemActiveManager.h"
#include "tests/characters/FightFixture.h"

namespace fight_test {
namespace {

using packages::controller::Inventory;

// The helpers deliver hits by hand: a test builds a contact and passes it to the weapon, so the
// moment of a hit and the number of hits do not depend on the physics step.
class CombatTest : public FightTest {
 protected:
  // A contact of `weapon` with the body's capsule, facing the weapon.
  static engine::Collision Contact(const Body& v, const Vector3& from) {
    engine::Collision c;
    c.collider = v.go->GetComponent<engine::CapsuleCollider>();
    engine::ContactPoint p;
    p.point = v.go->transform()->position() + Vector3{0, 1, 0};
    // The normal points from the touched body toward the attacker. The point lies one unit above
    // the body's origin, so the normal also tilts when the attacker's position is given at ground
    // level.
    p.normal = (from - p.point).normalized();
    p.otherCollider = c.collider;
    c.contacts.push_back(p);
    return c;
  }
  // A fist in a hand held at the height of the bodies' origins, so distances
  // to them are horizontal.
  game::MeleeWeapon* Fist(Body& b) {
    GameObject* hand = GameObject::Create("HandR");
    hand->transform()->SetParent(b.go->transform(), false);
    hand->transform()->SetLocalPosition({0.2f, 0, 0.2f});
    GameObject* fist = GameObject::Create("Fist");
    // The hand must be the direct parent of the fist, because the lock-on test takes it from there
    // and measures its distances from it.
    fist->transform()->SetParent(hand->transform(), false);
    auto* w = fist->AddComponent<game::MeleeWeapon>();
    // The record has to know its weapon as well. Adding the component to the fist object does not
    // by itself show that the body holds it.
    b.status->m_MeleeWeapon = w;
    return w;
  }
};

TEST_F(CombatTest, TargetListKeepsSixEnemiesPushOutFriendsAndLeaversMoveUp) {
  Body player = MakePlayer();
  auto* list = player.go->AddComponent<game::EnemyHitTrigger>();
  std::vector<Body> people;
  for (int i = 0; i < 7; ++i)
    people.push_back(MakeBody({.name = "P" + std::to_string(i), .id = 20 + i, .feet = {2.0f * i, 0, 3}}));
  // The trigger callback is called directly, so the order of entry is the order of this loop and
  // the seventh person is the one left out.
  for (Body& p : people) list->OnTriggerEnter(p.go->GetComponent<engine::CapsuleCollider>());
  EXPECT_EQ(list->hits, 6);
  EXPECT_TRUE(list->Enter);
  EXPECT_EQ(list->Enemy[5].get(), people[5].go) << "the seventh is not listed";
  // An enemy pushes the townspeople out and heads the list.
  Body enemy = MakeBody({.name = "E", .id = 40, .tag = "Enemy", .feet = {0, 0, 8}});
  // Emptied so that one townsperson and then the enemy enter a fresh list. A count of 1 afterwards
  // means that the enemy replaced the townsperson and was not added behind.
  list->DeleteAll();
  list->OnTriggerEnter(people[0].go->GetComponent<engine::CapsuleCollider>());
  list->OnTriggerEnter(enemy.go->GetComponent<engine::CapsuleCollider>());
  EXPECT_EQ(list->hits, 1);
  EXPECT_EQ(list->Enemy[0].get(), enemy.go);
  // Two enemies after a friend: the count is what the list holds.
  Body enemy2 = MakeBody({.name = "E2", .id = 41, .tag = "Enemy", .feet = {3, 0, 8}});
  // This townsperson must not hold a place once the second enemy has entered: the list ends as E,
  // E2.
  list->OnTriggerEnter(people[1].go->GetComponent<engine::CapsuleCollider>());
  list->OnTriggerEnter(enemy2.go->GetComponent<engine::CapsuleCollider>());
  EXPECT_EQ(list->hits, 2);
  EXPECT_EQ(list->Enemy[1].get(), enemy2.go);
  // A second collider of a listed body lists nothing new.
  list->OnTriggerEnter(enemy2.go->GetComponent<engine::CapsuleCollider>());
  EXPECT_EQ(list->hits, 2);
  // When the first entry leaves, the one behind it moves to index 0, so readers can take Enemy[0]
  // as the current target as long as hits is above 0.
  list->OnTriggerExit(enemy.go->GetComponent<engine::CapsuleCollider>());
  EXPECT_EQ(list->Enemy[0].get(), enemy2.go);
  list->OnTriggerExit(enemy2.go->GetComponent<engine::CapsuleCollider>());
  EXPECT_EQ(list->hits, 0);
  EXPECT_FALSE(list->Enter);
}

TEST_F(CombatTest, BodiesWalkingIntoThePlayersReachAreListedAndRayCastsPassIt) {
  Body player = MakePlayer({0, 0, 0});
  auto* list = player.go->AddComponent<game::EnemyHitTrigger>();
  Body enemy = MakeBody({.name = "E", .id = 40, .tag = "Enemy", .feet = {8, 0, 0}});
  // Here the physics itself must report entering and leaving, so a few steps run after each move.
  // 8 units is out of reach and 1.2 is inside it.
  Steps(3);
  EXPECT_EQ(list->hits, 0);
  enemy.controller->SetPosition({1.2f, 0, 0});
  Steps(3);
  ASSERT_EQ(list->hits, 1);
  EXPECT_EQ(list->Enemy[0].get(), enemy.go);
  enemy.controller->SetPosition({8, 0, 0});
  Steps(3);
  EXPECT_EQ(list->hits, 0);
  engine::RaycastHit hit;
  // The ray starts 5 units ahead and runs back to the player. If it could see the wider reach
  // volume it would stop there, before the capsule, and shots and sight checks would end short of
  // the body.
  ASSERT_TRUE(engine::Physics::Raycast({0, 1, 5}, {0, 0, -1}, hit, 10));
  EXPECT_EQ(hit.collider, player.go->GetComponent<engine::CapsuleCollider>()) << "not the reach volume";
}

TEST_F(CombatTest, LockOnTurnsStepsInOrDropsByDistance) {
  struct Case {
    float distance;
    bool faces, stepsIn, dropped;
  };
  // Measured from the hand: at 1.5 turning is enough, at 1.8 the body also steps in, and at 2.1
  // the target is taken off the list and the body does not turn.
  const Case cases[] = {{1.8f, true, true, false}, {1.5f, true, false, false}, {2.1f, false, false, true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // Bodies of earlier cases stay in the scene, so each case is set 20 units further along x,
    // away from their reach.
    const float x0 = 20.0f * n++;
    Body player = MakePlayer({x0, 0, 0});
    auto* fist = Fist(player);
    auto* list = player.go->AddComponent<game::EnemyHitTrigger>();
    // The target stands to the side: facing it turns the body by 90 degrees.
    Body target = MakeBody({.name = "T" + std::to_string(n), .id = 30 + n, .tag = "Enemy", .feet = {x0, 0, 0}});
    engine::Transform* hand = fist->transform()->parent();
    // Placed from the hand's own position at the same height and depth, so the distance is exactly
    // the one of the case and lies along x alone.
    target.controller->SetPosition({hand->position().x + c.distance, 0, hand->position().z});
    Steps(1);
    list->OnTriggerEnter(target.go->GetComponent<engine::CapsuleCollider>());
    const Vector3 before = player.go->transform()->position();
    ASSERT_TRUE(fist->TryUse());
    Steps(1);
    const Vector3 fwd = player.go->transform()->forward();
    // The body begins facing +z, where forward.x is 0, so a value near 1 means that it turned to
    // the target on its +x side.
    EXPECT_EQ(fwd.x > 0.9f, c.faces);
    const float moved = Vector3::Distance(before, player.go->transform()->position());
    EXPECT_EQ(moved > 0.3f, c.stepsIn) << moved;
    // Empty exactly in the case where the target was too far. Otherwise the target must still be
    // listed after the swing.
    EXPECT_EQ(list->hits == 0, c.dropped);
  }
}

TEST_F(CombatTest, SwingsWaitTheirDelayAndDamageGrowsWithStrength) {
  Body player = MakePlayer({0, 0, 0});
  auto* fist = Fist(player);
  fist->m_DamageAmount = 10;
  fist->m_AttackDelay = 0.5f;
  // A third of the strength is added to the weapon's damage. The arm value gives 10 + 5 = 15 and
  // the leg value 10 + 10 = 20, so a mix-up of the two would show in the health left.
  player.status->ArmStrength = 15;
  player.status->LegStrength = 30;
  Body dead = MakeBody({.name = "Dead", .id = 20, .tag = "Enemy", .feet = {0, 0, 1}});
  Body v = MakeBody({.name = "V", .id = 21, .tag = "Enemy", .feet = {1, 0, 1}});
  Steps(1);
  auto* list = player.go->AddComponent<game::EnemyHitTrigger>();
  dead.health->SetCurrentHealth(0);
  // The dead body enters first on purpose. The swing has to remove it from the head of the list,
  // or the lock-on would aim at a corpse while a living enemy stands beside it.
  list->OnTriggerEnter(dead.go->GetComponent<engine::CapsuleCollider>());
  list->OnTriggerEnter(v.go->GetComponent<engine::CapsuleCollider>());
  ASSERT_TRUE(fist->TryUse());
  EXPECT_EQ(list->Enemy[0].get(), v.go) << "the dead first entry is dropped";
  EXPECT_FALSE(fist->TryUse()) << "within the delay";
  fist->HitboxCollision(Contact(v, player.go->transform()->position()));
  // The same contact again during one swing: the victim is already hit, so 100 - 15 = 85 stays.
  fist->HitboxCollision(Contact(v, player.go->transform()->position()));
  EXPECT_FLOAT_EQ(v.health->currentHealth(), 85) << "10 + 15 / 3, once per swing";

  // A kick: the legs' strength, one hit per window.
  RunFor(0.6f, 0.02f);
  Body w = MakeBody({.name = "W", .id = 22, .tag = "Enemy", .feet = {-1, 0, 1}});
  Body x = MakeBody({.name = "X", .id = 23, .tag = "Enemy", .feet = {-2, 0, 1}});
  GameObject* foot = GameObject::Create("FootR");
  foot->transform()->SetParent(player.go->transform(), false);
  foot->AddComponent<engine::CapsuleCollider>()->SetIsTrigger(true);
  auto* kick = foot->AddComponent<game::KickAttackHitCollider>();
  // Adding the component is enough to register the foot's collider with the body's record. The
  // collider must be on the foot before the component is added, as it is here.
  EXPECT_EQ(player.status->KickColliderR.get(), foot->GetComponent<engine::CapsuleCollider>());
  ASSERT_TRUE(fist->TryUse());
  kick->OnCollisionEnter(Contact(w, foot->transform()->position()));
  EXPECT_FLOAT_EQ(w.health->currentHealth(), 100) << "outside the kick's active frames";
  // Opens the window in which the foot can hurt. Starting the attack with TryUse does not open it,
  // as the contact just before shows.
  player.status->OnKickAttackStart();
  kick->OnCollisionEnter(Contact(w, foot->transform()->position()));
  // The first hit uses up the window for everybody, so a second victim touched by the same kick
  // keeps full health.
  kick->OnCollisionEnter(Contact(x, foot->transform()->position()));
  EXPECT_FLOAT_EQ(w.health->currentHealth(), 80) << "10 + 30 / 3";
  EXPECT_FLOAT_EQ(x.health->currentHealth(), 100) << "one hit per kick window";
  // After the end call the foot is harmless again, even to a body that this kick has not hurt.
  player.status->OnKickAttackEnd();
  kick->OnCollisionEnter(Contact(x, foot->transform()->position()));
  EXPECT_FLOAT_EQ(x.health->currentHealth(), 100);
}

TEST_F(CombatTest, LeavingTheKickStateClearsTheFlagsEveryTime) {
  Body player = MakePlayer();
  // One object serves all three passes, so it must not remember that it has already cleared the
  // flags. A flag left set would let the next kick begin as active or as already used up.
  game::KickAttackStartEnd exit;
  engine::AnimatorStateInfo info;
  auto* animator = player.go->GetComponent<engine::Animator>();
  for (int i = 0; i < 3; ++i) {
    player.status->isKickAttack = player.status->isKickHit = true;
    exit.OnStateExit(*animator, info, 0);
    EXPECT_FALSE(player.status->isKickAttack);
    EXPECT_FALSE(player.status->isKickHit);
  }
}

TEST_F(CombatTest, FriendlyFireOffAKatanaHitOnATownspersonRaisesNoDamageEvent) {
  save->FriendlyFire = false;
  Body player = MakePlayer();
  auto* katana = Fist(player);
  katana->m_DamageEvent = "OnKatanaHit";
  // Made without the Enemy tag, so the friendly fire setting decides whether the hit counts.
  Body v = MakeBody({.feet = {0, 0, 1}});
  int events = 0;
  packages::controller::EventHandler::RegisterEvent(v.go, "OnKatanaHit",
                                                    [&](float, Vector3, Vector3, GameObject*) { ++events; });
  ASSERT_TRUE(katana->TryUse());
  katana->HitboxCollision(Contact(v, player.go->transform()->position()));
  EXPECT_FLOAT_EQ(v.health->currentHealth(), 100);
  EXPECT_EQ(events, 0);
  // Tells a refused hit from a missed one: the contact did reach the victim's health, and it was
  // the setting that stopped both the damage and the event.
  ASSERT_EQ(katana->m_HitList.size(), 1u) << "the health entry was reached";
  save->FriendlyFire = true;
  // Lets the swing delay pass. The new swing must also be able to hit the same victim again,
  // although the last swing had listed it.
  RunFor(1, 0.05f);
  ASSERT_TRUE(katana->TryUse());
  katana->HitboxCollision(Contact(v, player.go->transform()->position()));
  EXPECT_LT(v.health->currentHealth(), 100);
  EXPECT_EQ(events, 1);
}

TEST_F(CombatTest, ArmourGivesAFullShieldOnceAndWaitsForABodyThatCanWearIt) {
  Body player = MakePlayer();
  GameObject* armour = GameObject::Create("Armour");
  // Kept as a handle because the object is destroyed later in the test, and a plain pointer could
  // not be asked afterwards whether it is still alive.
  const engine::Handle<GameObject> armourHandle = armour;
  auto* pickup = armour->AddComponent<game::ShieldUpTrigger>();
  GameObject* crate = GameObject::Create("Crate");
  // Carries the player's tag but has no health component, so the tag alone must not use up the
  // armour.
  crate->SetTag("Player");
  pickup->OnTriggerEnter(crate->AddComponent<engine::BoxCollider>());
  // Destruction takes effect only as the frame goes on, so a step has to run before the object can
  // be said to have survived.
  Steps(1);
  ASSERT_TRUE(engine::IsAlive(armourHandle)) << "no health to wear it";
  pickup->OnTriggerEnter(player.go->GetComponent<engine::CapsuleCollider>());
  // The current shield is set to 100 with a maximum of 101, and the record's SieldMax takes the
  // same maximum. The three values belong together.
  EXPECT_FLOAT_EQ(player.health->currentShield(), 100);
  EXPECT_FLOAT_EQ(player.health->m_MaxShield, 101);
  EXPECT_EQ(player.status->SieldMax, 101);
  Steps(1);
  EXPECT_FALSE(engine::IsAlive(armourHandle));
  // The shield takes the next hit first.
  Punch(player, nullptr, 30);
  EXPECT_FLOAT_EQ(player.health->currentShield(), 70);
  EXPECT_FLOAT_EQ(player.health->currentHealth(), 100);
}

TEST_F(CombatTest, ContactDamageHurtsTheLivingPushesTheDeadAndStaysActive) {
  GameObject* car = GameObject::Create("CarAttack");
  auto* ram = car->AddComponent<game::DestructableS>();
  Body alive = MakeBody({.feet = {0, 0, 2}});
  Body dead = MakeBody({.name = "Dead", .id = 6, .feet = {4, 0, 2}});
  Steps(2);
  // The last argument asks for the object to be destroyed after the contact. The ram keeps it
  // active, so it can hurt again on the next contact.
  ram->Collide(nullptr, alive.go->transform(), {0, 1, 2}, {0, 0, -1}, true);
  EXPECT_FLOAT_EQ(alive.health->currentHealth(), 50);
  EXPECT_TRUE(car->activeSelf() && ram->enabled()) << "the destroy flag is ignored";
  dead.health->SetCurrentHealth(0);
  auto* rb = dead.go->GetComponent<engine::Rigidbody>();
  // The dead body takes no damage, but its rigidbody must pick up speed. Its health is set to 0
  // only after the settling steps above, so the push is what is measured.
  ram->Collide(nullptr, dead.go->transform(), {4, 1, 2}, {0, 0, -1}, false);
  EXPECT_FLOAT_EQ(dead.health->currentHealth(), 0);
  EXPECT_GT(rb->velocity().sqrMagnitude(), 0.0f) << "pushed";
  // With an explosion: no direct damage, still dust.
  GameObject* boomTmpl = GameObject::Create("Boom");
  boomTmpl->AddComponent<game::KillableObject>();
  // Templates are kept inactive so that they do not act in the scene themselves. Only their copies
  // should count.
  boomTmpl->SetActive(false);
  GameObject* dustTmpl = GameObject::Create("Dust");
  dustTmpl->AddComponent<game::KillableObject>();
  dustTmpl->SetActive(false);
  ram->m_Explosion = boomTmpl;
  ram->m_DefaultDust = dustTmpl;
  ram->Collide(nullptr, alive.go->transform(), {0, 1, 2}, {0, 0, -1}, false);
  // Still 50 from the first contact: once an explosion is set, Collide leaves the damage to it.
  EXPECT_FLOAT_EQ(alive.health->currentHealth(), 50);
  int dust = 0, boom = 0;
  // The search includes inactive objects, so the templates are found too and have to be left out
  // by pointer. The copies are matched by the beginning of their name because cloning adds to its
  // end.
  for (auto* k : engine::FindObjectsOfType<game::KillableObject>(true)) {
    GameObject* g = k->gameObject();
    dust += g != dustTmpl && g->name.rfind("Dust", 0) == 0;
    boom += g != boomTmpl && g->name.rfind("Boom", 0) == 0;
  }
  EXPECT_EQ(dust, 1);
  EXPECT_EQ(boom, 1);
}

TEST_F(CombatTest, GunsHitWhatTheyAimAtAndMakeNoDustInMemorySave) {
  EXPECT_FLOAT_EQ(game::ShootableWeapon::ImpactVolume(-80), 0);
  // The scale runs from silence at -80 to full at 0: (-40 + 80) / 80 = 0.5. A value of 10 would
  // give 1.125 and is cut to 1.
  EXPECT_FLOAT_EQ(game::ShootableWeapon::ImpactVolume(-40), 0.5f);
  EXPECT_FLOAT_EQ(game::ShootableWeapon::ImpactVolume(10), 1) << "never above full";
  auto* settings = GameObject::Create("SettingManager")->AddComponent<game::SettingManager>();
  // Set before the gun is created, because the gun's DustON is already read right after the
  // component is added, with no frame in between.
  settings->MemorySave = true;
  Body player = MakePlayer({0, 0, 0});
  GameObject* gunObj = GameObject::Create("Pistol");
  gunObj->transform()->SetParent(player.go->transform(), false);
  gunObj->transform()->SetLocalPosition({0, 1.2f, 0.4f});
  auto* gun = gunObj->AddComponent<game::ShootableWeapon>();
  EXPECT_FALSE(gun->DustON);
  int sparks = 0;
  CharacterStatus::Links::MakeParticleAt = [&](const Vector3&, const engine::Quaternion&, int type) {
    sparks += type == game::ShootableWeapon::kSparkSmoke1;
  };
  Body v = MakeBody({.feet = {0, 0, 5}});
  Steps(2);
  // Fired straight along +z from a height of 1.2, which meets the body standing 5 units ahead. One
  // shot takes 10 and makes one spark.
  gun->Fire({0, 0, 1});
  EXPECT_FLOAT_EQ(v.health->currentHealth(), 90);
  EXPECT_EQ(sparks, 1);
  EXPECT_EQ(gun->shellsEjected(), 0);
  // The hook is static and refers to the local counter, so it is emptied before the counter goes
  // out of scope.
  CharacterStatus::Links::MakeParticleAt = {};
}

TEST_F(CombatTest, AWeaponPickupIsRecordedTakenSavedAndLoadedStaysTaken) {
  packages::controller::PrimaryItemType katana(2, "Katana");
  Body player = MakePlayer({0, 0, 0});
  // The player is the first switchable body, and the record of the katana is checked in slot 0
  // further down.
  sm->ChangeCharacter = {player.go};
  auto* ability = player.go->AddComponent<packages::controller::ItemPickup>();
  Body npc = MakeBody({.feet = {6, 0, 0}});
  // The component is there but switched off, so the pickup has to look at its enabled state and
  // not only at its presence.
  npc.go->AddComponent<packages::controller::ItemPickup>()->SetEnabled(false);
  auto make = [&](const std::string& name) {
    GameObject* go = GameObject::Create(name);
    auto* p = go->AddComponent<game::ItemPickup>();
    // The entry keeps a pointer to the item type, which therefore has to outlive every pickup made
    // here.
    p->m_ItemList.push_back({&katana, 1, true});
    return p;
  };
  game::ItemPickup* pickup = make("KatanaPickup");
  auto* items = GameObject::Create("PickupItems")->AddComponent<game::PickupItemActiveManager>();
  // A pickup is recognised later by its place in this list, so saving and loading need the same
  // order.
  items->Items = {pickup->gameObject()};
  Steps(1);
  // An NPC that cannot take items is refused in silence.
  pickup->OnTriggerEnter(npc.go->GetComponent<engine::CapsuleCollider>());
  EXPECT_TRUE(pickup->gameObject()->activeSelf());
  EXPECT_TRUE(sm->messtr.empty());
  // The player who cannot is told.
  ability->SetEnabled(false);
  pickup->OnTriggerEnter(player.go->GetComponent<engine::CapsuleCollider>());
  EXPECT_TRUE(pickup->gameObject()->activeSelf());
  ASSERT_FALSE(sm->messtr.empty());
  // The refusals before this point must have left the pickup active and unrecorded, otherwise the
  // same object could not be taken now.
  ability->SetEnabled(true);
  pickup->OnTriggerEnter(player.go->GetComponent<engine::CapsuleCollider>());
  EXPECT_FALSE(pickup->gameObject()->activeSelf());
  EXPECT_TRUE(player.go->GetComponent<Inventory>()->HasItem(&katana));
  EXPECT_EQ(save->HasKatana[0], 1) << "recorded for the save";

  items->Save();
  // The next town: a fresh pickup at the same place in the list, loaded.
  engine::Destroy(items->gameObject());
  engine::Destroy(pickup->gameObject());
  // Lets the destruction finish, so that the new manager and pickup do not meet the old ones of
  // the same name.
  Steps(1);
  game::ItemPickup* again = make("KatanaPickup");
  auto* loaded = GameObject::Create("PickupItems")->AddComponent<game::PickupItemActiveManager>();
  loaded->Items = {again->gameObject()};
  // Load only brings back the record. CheckItemVisible then applies it to the objects, so it has
  // to come second.
  ASSERT_TRUE(loaded->Load());
  loaded->CheckItemVisible();
  EXPECT_FALSE(again->gameObject()->activeSelf()) << "taken before the save, still taken";
}

TEST_F(CombatTest, TheFirstGunBroughtInAnnouncesTheMerchantOnceAndTheKatanaDoesNot) {
  packages::controller::ConsumableItemType bullets(101, "PistolBullet");
  packages::controller::PrimaryItemType pistol(1, "Pistol");
  // This link to its bullets is what sets the pistol apart from the katana, which has no
  // consumable item.
  pistol.m_ConsumableItem = &bullets;
  packages::controller::PrimaryItemType katana(2, "Katana");
  Body player = MakePlayer({0, 0, 0});
  sm->ChangeCharacter = {player.go};
  player.go->AddComponent<packages::controller::ItemPickup>();
  auto* students = GameObject::Create("StudentManager")->AddComponent<game::StudentManager>();
  for (int i = 0; i < 5; ++i) {
    GameObject* clerk = GameObject::Create("Clerk" + std::to_string(i));
    // The clerks begin inactive, so the shop can count as visible only after a gun has been picked
    // up.
    clerk->SetActive(false);
    students->Clerks.emplace_back(clerk);
  }
  Steps(1);
  auto give = [&](packages::controller::ItemType* type) {
    auto* p = GameObject::Create("Pickup")->AddComponent<game::ItemPickup>();
    p->m_ItemList.push_back({type, 1, true});
    p->OnTriggerEnter(player.go->GetComponent<engine::CapsuleCollider>());
  };
  GameObject* banner = GameObject::Create("CanvasEventNotice");
  banner->SetActive(false);
  // The banner and its text must be known to the manager before the first pickup, because an
  // announcement is shown through them at once.
  sm->m_CanvasEventNotice = banner;
  sm->m_EventNoticeText = GameObject::Create("EventNoticeText")->AddComponent<engine::Text>();
  give(&katana);
  EXPECT_EQ(save->HasKatana[0], 1);
  EXPECT_FALSE(students->isVisibleWeaponShop());
  EXPECT_FALSE(banner->activeSelf()) << "the merchant needs a gun";
  give(&pistol);
  EXPECT_TRUE(students->isVisibleWeaponShop());
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(sm->m_EventNoticeText->text, game::ItemPickup::kMerchantKey);
  give(&pistol);
  // Nothing is waiting to be shown after the second pistol, so it raised no new notice.
  EXPECT_TRUE(sm->EventNoticeTxt.empty()) << "announced once";
}

TEST_F(CombatTest, TheWeaponTestObjectShowsOnlyForTheDebugName) {
  for (const std::string name : {std::string("Nao"), game::WeaponManager::DebugName}) {
    SCOPED_TRACE(name);
    Body player = MakePlayer({0, 0, 0});
    player.status->Name = name;
    auto* weapons = GameObject::Create("WeaponManager")->AddComponent<game::WeaponManager>();
    GameObject* test = GameObject::Create("WeaponTest");
    test->SetActive(false);
    weapons->WeaponTest = test;
    // The decision is not made on the first frame, so the test lets a little over 3 s pass before
    // it looks at the object.
    RunFor(3.2f, 0.05f);
    EXPECT_EQ(test->activeSelf(), name == game::WeaponManager::DebugName);
    // Removed together with the player so that the second name does not run against the first
    // manager or the first body. The step lets the destruction finish.
    engine::Destroy(weapons->gameObject());
    engine::Destroy(player.go);
    Steps(1);
  }
}

TEST_F(CombatTest, TheSimpleEnemyHeadsForItsGoalAndFollowsItOnItsCounterValues) {
  for (auto* ground : engine::FindObjectsOfType<engine::BoxCollider>(false))
    if (ground->gameObject()->name == "Ground") ground->gameObject()->AddComponent<engine::NavMeshModifier>();
  // Built before the agent is created, since an agent needs a mesh to stand on before it can take
  // a destination. The modifier just added marks the ground as a source for it.
  engine::NavMesh::BuildNow(engine::NavMesh::CollectSources());
  ASSERT_TRUE(engine::NavMesh::hasMesh());
  GameObject* goal = GameObject::Create("Goal");
  goal->transform()->SetPosition({10, 0, 0});
  GameObject* go = GameObject::Create("Enemy1");
  auto* agent = go->AddComponent<engine::NavMeshAgent>();
  auto* enemy = go->AddComponent<game::Enemy1>();
  enemy->goal = goal->transform();
  Steps(1);
  // The goal is taken up in the first step. The small tolerance allows for the destination being
  // moved onto the mesh.
  EXPECT_LT(Vector3::Distance(agent->destination(), {10, 0, 0}), 0.2f);
  goal->transform()->SetPosition({-10, 0, 5});
  game::SystemManager::FrameCnt = 3;
  // Update is called directly, so the counter value set just before is the one it sees.
  enemy->Update();
  EXPECT_LT(Vector3::Distance(agent->destination(), {10, 0, 0}), 0.2f) << "not on counter value 3";
  game::SystemManager::FrameCnt = 7;
  enemy->Update();
  // On value 7 the moved goal is read again. Between two such values the agent keeps walking to
  // the old place.
  EXPECT_LT(Vector3::Distance(agent->destination(), {-10, 0, 5}), 0.2f);
}

}  // namespace
}  // namespace fight_test
