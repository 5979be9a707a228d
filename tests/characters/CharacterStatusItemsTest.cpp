/*
 * Checks what a character record carries and for how long: the bag of items, the timed charms and
 * the barrier, the school bag that can be put down, and the hand-over of an item. Charm times are
 * seconds on the town clock: a start stores the end time, and a later check compares it with
 * sm->GameTime. Tests therefore set GameTime by hand and then call a check, or let a frame do it.
 * Results show up in the record's fields, in notices, in the message lines of sm and in the list
 * of saves.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "places/ItemGetTrigger.h"
#include "places/Kaban.h"
#include "tests/characters/StatusFixture.h"

using namespace status_test;
using Charm = game::CharacterStatus::CharmType;

namespace {

class ItemsTest : public StatusTest {
 protected:
  void SetUp() override {
    StatusTest::SetUp();
    // Collects the notices in the order they are raised, which the tests on charm endings compare
    // entry by entry.
    Links::ShowEventNotice = [this](const std::string& s) { notices.push_back(s); };
  }
  static int C(Charm c) { return static_cast<int>(c); }
  std::vector<std::string> notices;
};

}  // namespace

TEST_F(ItemsTest, TheBagHoldsTenAndThePlayerHearsWhenItIsFull) {
  CharacterStatus* player = MakeBody({.name = "Player", .id = 0, .tag = "Player"});
  CharacterStatus* npc = MakeBody({.name = "Npc"});
  game::ItemSub* bread = MakeItem("Bread");
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(player->AddItem(bread)) << i;
    EXPECT_TRUE(npc->AddItem(bread)) << i;
  }
  EXPECT_FALSE(player->AddItem(bread));
  EXPECT_FALSE(npc->AddItem(bread));
  EXPECT_EQ(player->items.size(), 10u);
  ASSERT_EQ(sm->messtr.size(), 1u);  // only the player is told
  EXPECT_EQ(sm->messtr[0], "Itembox is full.");
  // Ten accepted items for each of two bodies make 20 saves, so the two refused ones queued
  // nothing.
  EXPECT_EQ(saved.size(), 20u);
  // Each entry is an inactive copy; the shelf item stays where it was.
  EXPECT_NE(player->items[0].get(), bread);
  EXPECT_FALSE(player->items[0]->gameObject()->activeSelf());
  EXPECT_TRUE(bread->gameObject()->activeSelf());
}

TEST_F(ItemsTest, ACharmEndsOnTheFirstCheckOnCounterSevenAfterItsTime) {
  CharacterStatus* st = MakeBody();
  // The fraction is dropped when the end is stored: 36000 + 18000 = 54000.
  sm->GameTime = 36000.7f;  // 10:00, bought at the shop
  st->TimeCharmStart(C(Charm::RecoverUp), 18000);
  EXPECT_EQ(st->TimeCharmRecoverUp, 54000);
  EXPECT_TRUE(st->TimeCharmON);

  // The end is passed only when the whole second is greater: 54000.9 counts as 54000 and the charm
  // still runs, while 54001 is past it. Even then the charm ends only on counter value 7.
  struct Step {
    float time;
    int frameCnt;
    bool running;
  } steps[] = {
      {54000.9f, 7, true},   // the end second itself has not passed
      {54001.0f, 6, true},   // passed, but not the check's counter value
      {54001.0f, 8, true},
      {54001.0f, 7, false},
  };
  for (const Step& s : steps) {
    sm->GameTime = s.time;
    st->CheckTimeCharm(s.frameCnt);
    EXPECT_EQ(st->TimeCharmRecoverUp != 0, s.running) << s.time << " on " << s.frameCnt;
  }
  EXPECT_FALSE(st->TimeCharmON);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "お守り(回復量増加)\nの効果が切れた！");
}

TEST_F(ItemsTest, ACharmBoughtLateAtNightEndsTheNextMorning) {
  CharacterStatus* st = MakeBody();
  sm->GameTime = 79200;  // 22:00
  // 79200 + 18000 = 97200, which is 10800 s beyond the 86400 of a full day. After midnight the
  // clock starts again from 0, so the end must not be taken as passed or pushed a day too far.
  st->TimeCharmStart(C(Charm::DamageDown), 18000);
  // Through midnight on the town clock: 22:00 + 5 h = 03:00 of the next day.
  sm->ClockStep(2 * 3600 / sm->GameTimeSpeed + 1);
  ASSERT_EQ(sm->day, 1);
  st->CheckTimeCharm(7);
  EXPECT_GT(st->TimeCharmDamageDown, 0);  // 00:00 of day 2 is before the end
  sm->GameTime = 3 * 3600 - 1;
  st->CheckTimeCharm(7);
  EXPECT_GT(st->TimeCharmDamageDown, 0);
  sm->GameTime = 3 * 3600 + 1;
  st->CheckTimeCharm(7);
  EXPECT_EQ(st->TimeCharmDamageDown, 0);
  EXPECT_FALSE(st->TimeCharmON);
}

TEST_F(ItemsTest, CharmsEndingTogetherAreAnnouncedInOrderAndTheFlagWaitsForTheLast) {
  CharacterStatus* st = MakeBody();
  sm->GameTime = 1000;
  // Started in the reverse of the order expected below, so the notices must follow a fixed order
  // and not the order of starting. These three end at 1010, the barrier at 6000.
  st->TimeCharmStart(C(Charm::LikabilityUp), 10);
  st->TimeCharmStart(C(Charm::DamageDown), 10);
  st->TimeCharmStart(C(Charm::RecoverUp), 10);
  st->TimeCharmStart(C(Charm::Barrier), 5000);
  sm->GameTime = 2000;
  // Takes no counter value, so it ends whatever is due at once.
  st->TimeMinusCharm();
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[0], "お守り(回復量増加)\nの効果が切れた！");
  EXPECT_EQ(notices[1], "お守り(ダメージ減)\nの効果が切れた！");
  EXPECT_EQ(notices[2], "お守り(好感度増加)\nの効果が切れた！");
  EXPECT_TRUE(st->TimeCharmON);  // the barrier still runs
  sm->GameTime = 7000;
  st->TimeMinusCharm();
  EXPECT_EQ(notices.back(), "バリア\nの効果が切れた！");
  EXPECT_FALSE(st->TimeCharmON);
}

TEST_F(ItemsTest, TheRecordChecksItsCharmsInItsOwnFrameOnlyWhileOneRuns) {
  CharacterStatus* st = MakeBody();
  int effects = 0;
  Links::MakeParticle = [&](GameObject* body, int type, bool) {
    EXPECT_EQ(body, st->gameObject());
    EXPECT_EQ(type, CharacterStatus::kParticleCharm);
    ++effects;
  };
  Step();
  // With no charm running the record switches itself off after a frame, and TimeCharmStart has to
  // switch it on again or its own check would never run.
  EXPECT_FALSE(st->enabled());
  sm->GameTime = 500;
  st->TimeCharmStart(C(Charm::RecoverUp), 20);
  EXPECT_EQ(effects, 1);
  EXPECT_TRUE(st->enabled());
  sm->GameTime = 600;
  // The charm ended at 520 and the clock reads 600, so only the counter value 3 holds the check
  // back.
  game::SystemManager::FrameCnt = 3;
  Step();
  EXPECT_NE(st->TimeCharmRecoverUp, 0);
  game::SystemManager::FrameCnt = 7;
  Step();
  EXPECT_EQ(st->TimeCharmRecoverUp, 0);
  Step();
  EXPECT_FALSE(st->enabled());
}

TEST_F(ItemsTest, TheBarrierStartsOncePerDay) {
  CharacterStatus* st = MakeBody();
  sm->GameTime = 100;
  st->TimeBarrierStart();
  EXPECT_EQ(st->TimeCharmBarrier, 18100);
  EXPECT_TRUE(sm->SaisenNG);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "バリア");
  sm->GameTime = 200;
  // A second start would have moved the end to 200 + 18000 = 18200. The unchanged 18100 shows that
  // it was refused.
  st->TimeBarrierStart();
  EXPECT_EQ(st->TimeCharmBarrier, 18100);
  EXPECT_EQ(notices.size(), 1u);
}

TEST_F(ItemsTest, ThePrayerAnimationGrantsTheBarrier) {
  CharacterStatus* st = MakeBody({.name = "Player", .id = 0, .tag = "Player"});
  auto* anim = st->GetComponent<engine::Animator>();
  auto humanoid = engine::AnimatorController::Find("Humanoid");
  ASSERT_NE(humanoid, nullptr);
  anim->SetRuntimeAnimatorController(humanoid);
  sm->GameTime = 100;
  anim->Play("jinja_omairi_otoko", anim->GetLayerIndex("Base Layer"), 0.0f);
  RunFor(3.5f);
  EXPECT_NE(st->TimeCharmBarrier, 0);
  EXPECT_TRUE(sm->SaisenNG);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "バリア");
}

TEST_F(ItemsTest, PutSetsTheSchoolBagDownInFrontOfTheBody) {
  CharacterStatus* st = MakeBody({.name = "Player", .id = 0, .tag = "Player"});
  Step();
  GameObject* bag = GameObject::Create("KabanGirl");
  bag->transform()->SetParent(st->transform(), false);
  bag->AddComponent<game::Kaban>();
  auto* sphere = bag->AddComponent<engine::SphereCollider>();
  // While worn, the bag has its collider off and counts as taken. Putting it down must reverse
  // both, or it could not be picked up again.
  sphere->SetEnabled(false);
  bag->AddComponent<game::ItemGetTrigger>()->Got = true;
  st->transform()->SetPosition({10, 0, 5});
  st->EquipSubItemShoulderR = game::DeskObjManager::Type::KabanGirl;
  sm->CF2_ButtonPut = GameObject::Create("ButtonPut");
  EXPECT_TRUE(st->HasEquipSubItem());

  st->Put();
  EXPECT_EQ(bag->transform()->parent(), nullptr);
  engine::Vector3 p = bag->transform()->position();
  EXPECT_NEAR(p.x, 10, 1e-4f);
  // The body stands at z 5 and faces along +z, so the bag lands one unit ahead of it.
  EXPECT_NEAR(p.z, 6, 1e-4f);
  EXPECT_TRUE(sphere->enabled());
  EXPECT_FALSE(bag->GetComponent<game::ItemGetTrigger>()->Got);
  EXPECT_NE(bag->GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_NE(bag->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_EQ(st->EquipSubItemShoulderR, game::DeskObjManager::Type::None);
  EXPECT_FALSE(sm->CF2_ButtonPut->activeSelf());
  EXPECT_FALSE(st->HasEquipSubItem());
}

TEST_F(ItemsTest, AHandOverShowsOnlyTheCopyJustGiven) {
  CharacterStatus* giver = MakeBody({.name = "Player", .id = 0, .tag = "Player"});
  CharacterStatus* taker = MakeBody({.name = "Friend", .id = 9});
  Transform* hand = taker->HandRtrm.get();
  ASSERT_NE(hand, nullptr);
  game::ItemSub* cake = MakeItem("Cake");
  giver->GiveChara = taker->gameObject();
  giver->GiveItem = cake;

  // The item must be in the taker's bag before GiveEnd, which shows the copy at the back of that
  // bag and makes the giver's GiveItem point to it.
  ASSERT_TRUE(taker->AddItem(cake));
  giver->GiveEnd();
  game::ItemSub* held = taker->items.back().get();
  EXPECT_EQ(giver->GiveItem.get(), held);
  EXPECT_TRUE(held->gameObject()->activeSelf());
  EXPECT_EQ(held->transform()->parent(), hand);
  EXPECT_NEAR(held->transform()->localPosition().x, 0.047f, 1e-5f);

  // A full bag takes nothing, so nothing comes out of it into the hand.
  while (taker->items.size() < 10) ASSERT_TRUE(taker->AddItem(MakeItem("Stone")));
  game::ItemSub* last = taker->items.back().get();
  // The first hand-over left GiveItem pointing at the held copy, so it is set to the shelf item
  // again. After a refused AddItem, GiveEnd must leave both it and the taker's last item as they
  // are.
  giver->GiveItem = cake;
  EXPECT_FALSE(taker->AddItem(cake));
  giver->GiveEnd();
  EXPECT_FALSE(last->gameObject()->activeSelf());
  EXPECT_EQ(giver->GiveItem.get(), cake);
}
