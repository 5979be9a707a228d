// Fighting and following on the real town: a hit townsperson's neighbours hear
// the alarm, a defender follows the player from one area into another, sits
// down near the player when the player sits and lies down by her bed, and a
// body that cannot be defended is given up with a log line.
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterStatus.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "characters/Sleep.h"
#include "characters/SleepObject.h"
#include "content/Content.h"
#include "content/TownFightKit.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "packages/controller/Health.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "tests/support/Support.h"

using game::CharacterAI;
using game::SystemManager;
using Mode = CharacterAI::MoveMode;
using engine::Vector3;

namespace {

// Loops below count frames of this length: 45 steps are 1.5 s of game time and 400 steps about
// 13.3 s.
constexpr float kFrame = 1.0f / 30;

// Loads the town afresh for each test and hands out the helpers that place bodies and step time.
// sm and player are plain pointers borrowed from the loaded scene, so they must not be kept past
// the test.
class DefendTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(1, kFrame);
    // Waiting here, between two frames, keeps the mesh check below from depending on how quickly
    // the pending navigation work finishes.
    engine::NavMesh::WaitForPendingWork();
    Step(1, kFrame);
    ASSERT_TRUE(engine::NavMesh::hasMesh());
    sm = SystemManager::Instance.get();
    // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use sm and
    // player without checking them again.
    ASSERT_NE(sm, nullptr);
    player = sm->m_Character.get();
    ASSERT_NE(player, nullptr);
  }
  void PutPlayer(const Vector3& p) {
    auto* c = player->GetComponent<packages::controller::RigidbodyCharacterController>();
    // Movement is stopped first so that nothing left over from an earlier walk carries the player
    // off the new spot.
    c->StopMovement();
    c->SetPosition(p);
  }
  // A townsperson with fists and the volumes that sense the player.
  CharacterAI* Npc(const std::string& name, int id, const Vector3& at) {
    // Bodies that share a test are each given their own id.
    engine::GameObject* body = content::MakeCharacterBody(name, at, 0, id, 0, engine::Color::gray(), "Character 1");
    content::AddTownFightKit(body);
    auto* ai = body->GetComponent<CharacterAI>();
    // Kept awake whatever the headless camera sees.
    ai->VisibleAlways = true;
    return ai;
  }
  // Height is dropped before measuring, so a step or a seat does not count as distance: an offset
  // of (3, 2, 4) gives 5.
  float FlatDistance(const CharacterAI* ai) const {
    Vector3 d = ai->transform()->position() - player->transform()->position();
    d.y = 0;
    return d.magnitude();
  }
  // Steps until the brain is within `near` metres of the player or the time is up.
  bool FollowUntilNear(CharacterAI* ai, float near, float seconds) {
    // Each pass steps before it measures, so at least one frame runs even when the brain is
    // already near. The limit is game time, not real time: 90 s is about 2700 frames.
    for (float t = 0; t < seconds; t += kFrame) {
      Step(1, kFrame);
      if (FlatDistance(ai) < near) return true;
    }
    return false;
  }
  static engine::GameObject* FindInTown(const std::string& name) {
    engine::GameObject* town = engine::GameObject::Find("Town");
    if (!town) return nullptr;
    // Passing true takes in inactive objects as well, which matters for rooms that are hidden
    // until entered. With duplicate names the first match wins.
    for (engine::Transform* t : town->GetComponentsInChildren<engine::Transform>(true))
      if (t->gameObject()->name == name) return t->gameObject();
    return nullptr;
  }
  SystemManager* sm = nullptr;
  engine::GameObject* player = nullptr;
};

TEST_F(DefendTownTest, AHitCharactersNeighboursHearTheAlarm) {
  // The spacing decides who hears: from the victim the neighbour is about 8 m away, the hothead
  // about 11 m and the last one 38 m, which is 40 m from the player.
  PutPlayer({120, 0.1f, 250});
  CharacterAI* victim = Npc("Victim", 30, {121, 0.1f, 252});
  CharacterAI* calm = Npc("Neighbour", 31, {128, 0.1f, 256});
  CharacterAI* hothead = Npc("Hothead", 32, {112, 0.1f, 258});
  CharacterAI* far = Npc("FarAway", 33, {120, 0.1f, 290});
  // Temper and mood are set before the blow, because the reactions checked below follow from them.
  hothead->m_CharacterStatus->isPersonality = game::CharacterStatus::Personality::Kougeki;
  victim->m_CharacterStatus->isMood = 20;  // cheerful: it runs
  Step(3, kFrame);
  // The player is passed as the one who struck, and the neighbours must end up with that same
  // object as their attacker although nobody touched them.
  victim->GetComponent<packages::controller::Health>()->Damage(10, victim->transform()->position(), {}, 0, player,
                                                                victim->gameObject());
  for (int i = 0; i < 45; ++i) Step(1, kFrame);
  EXPECT_EQ(victim->isMoveMode, Mode::Runaway);
  EXPECT_EQ(calm->isMoveMode, Mode::Runaway) << "an unarmed-tempered neighbour flees";
  EXPECT_EQ(calm->GetAttacker(), player);
  EXPECT_TRUE(hothead->isAttacker()) << "a hothead goes for the player";
  EXPECT_EQ(hothead->GetAttacker(), player);
  EXPECT_EQ(far->GetAttacker(), nullptr) << "40 m off nobody hears it";
}

TEST_F(DefendTownTest, ADefenderFollowsThePlayerIntoAnotherAreaAndSitsDownNearHer) {
  // From the school ground across to the shopping street and into its café.
  PutPlayer({215, 0.1f, 290});
  CharacterAI* ai = Npc("Friend", 30, {218, 0.1f, 292});
  Step(3, kFrame);
  // Liked enough, the heart it shows makes it the player's defender.
  ai->m_CharacterStatus->Likability[static_cast<size_t>(sm->m_CharacterStatus->ID)] = 80;
  // Called by hand with no frame in between, so the two assertions below test this call and not
  // the brain's own updates.
  ai->CheckMoodParticle();
  ASSERT_TRUE(ai->DefendHuman);
  ASSERT_EQ(ai->DefendCharacter.get(), player);
  auto placeOf = [&](const engine::GameObject* g) {
    return SystemManager::PlaceName(sm->NowPlace(g->transform()->position()));
  };
  // Taken before the player moves; the later check that the area changed needs this earlier value.
  const std::string start = placeOf(ai->gameObject());
  PutPlayer({262, 0.1f, 290});
  // The player is now about 44 m from the defender, who must walk some 41 m of that to pass.
  ASSERT_TRUE(FollowUntilNear(ai, 3.0f, 90)) << "still " << FlatDistance(ai) << " m away";
  EXPECT_EQ(placeOf(ai->gameObject()), placeOf(player));
  EXPECT_NE(placeOf(ai->gameObject()), start) << "another area";
  // The player sits at a café table; the defender takes the seat behind hers.
  engine::GameObject* chair = engine::GameObject::Find("CafeSeat_4");
  ASSERT_NE(chair, nullptr);
  auto* seat = chair->GetComponent<game::SitObject>();
  auto* sit = player->GetComponent<game::Sit>();
  ASSERT_TRUE(seat && sit);
  PutPlayer(chair->transform()->position() + Vector3{0, 0.1f, -0.8f});
  // The defender has to be close before the player sits, since the seat it takes is expected
  // within 3.5 m of hers.
  ASSERT_TRUE(FollowUntilNear(ai, 2.0f, 60)) << "still " << FlatDistance(ai) << " m away";
  sit->SetSitObject(seat);
  sit->StartAbility();
  ASSERT_TRUE(sit->IsActive());
  // No frame runs after StartAbility, so the defender must learn of the sitting within that call.
  EXPECT_TRUE(ai->isDefendCharaSit);
  auto* theirSit = ai->GetComponent<game::Sit>();
  bool seated = false;
  for (int i = 0; i < 400 && !seated; ++i) {
    Step(1, kFrame);
    seated = theirSit->IsActive();
  }
  ASSERT_TRUE(seated) << FlatDistance(ai) << " m from the player";
  const game::SitObject* taken = theirSit->m_SitObject.get();
  ASSERT_NE(taken, nullptr);
  EXPECT_NE(taken, seat) << "the player's chair takes one";
  EXPECT_LT((taken->transform()->position() - seat->transform()->position()).magnitude(), 3.5f);
  EXPECT_TRUE(ai->DefendHuman) << "still her defender";
}

TEST_F(DefendTownTest, ADefenderLiesDownOnTheNextBedWhenThePlayerSleeps) {
  // Inside the house, its rooms shown as its door volume would show them.
  engine::GameObject* bedObj = FindInTown("Bed_HomeChildren");
  engine::GameObject* otherBed = FindInTown("Bed_HomeChildren2");
  ASSERT_TRUE(bedObj && otherBed);
  // An object shows only while all its parents are active, so the whole chain from the bed to the
  // root is switched on.
  for (engine::Transform* t = bedObj->transform(); t; t = t->parent()) t->gameObject()->SetActive(true);
  const Vector3 at = bedObj->transform()->position();
  // Player and guard start under a metre apart beside the bed, so no following is needed first.
  PutPlayer(at + Vector3{0.8f, 0.1f, 0});
  CharacterAI* ai = Npc("Guard", 30, at + Vector3{1.6f, 0.1f, 0.5f});
  Step(3, kFrame);
  ai->m_CharacterStatus->Likability[static_cast<size_t>(sm->m_CharacterStatus->ID)] = 80;
  ai->CheckMoodParticle();
  ASSERT_TRUE(ai->DefendHuman);
  auto* sleep = player->GetComponent<game::Sleep>();
  auto* bed = bedObj->GetComponent<game::SleepObject>();
  ASSERT_TRUE(sleep && bed);
  sleep->SetSleepObject(bed);
  sleep->StartAbility();
  ASSERT_TRUE(sleep->IsActive());
  EXPECT_TRUE(ai->isDefendCharaSleep);
  auto* theirs = ai->GetComponent<game::Sleep>();
  bool lying = false;
  for (int i = 0; i < 400 && !lying; ++i) {
    Step(1, kFrame);
    lying = theirs->IsActive();
  }
  ASSERT_TRUE(lying) << FlatDistance(ai) << " m from the player";
  // Stricter than the café test: this exact bed is expected, not just one nearby.
  EXPECT_EQ(theirs->m_SleepObject.get(), otherBed->GetComponent<game::SleepObject>());
}

TEST_F(DefendTownTest, NobodyOrADeadBodyIsNotDefended) {
  engine::GameObject* corpse =
      content::MakeCharacterBody("Corpse", {130, 0.1f, 250}, 0, 40, 0, engine::Color::gray(), "Character 1");
  PutPlayer({120, 0.1f, 250});
  CharacterAI* a = Npc("Loyal", 30, {122, 0.1f, 250});
  CharacterAI* b = Npc("Mourner", 31, {124, 0.1f, 250});
  Step(3, kFrame);
  // Health drops to zero before DefendStart is called, so the refusal concerns a body already
  // dead.
  corpse->GetComponent<packages::controller::Health>()->SetCurrentHealth(0);
  // Must exist before the two calls below, so that their log lines fall within its lifetime.
  testing_support::LogCapture log;
  a->DefendStart(nullptr);
  b->DefendStart(corpse);
  Step(3, kFrame);
  for (CharacterAI* ai : {a, b}) {
    EXPECT_FALSE(ai->DefendHuman) << ai->gameObject()->name;
    EXPECT_NE(ai->isMoveMode, Mode::Defend);
    EXPECT_EQ(ai->isPurposeMode, CharacterAI::PurposeMode::Student);
  }
  EXPECT_TRUE(log.Contains("Loyal: will not defend: nobody to defend"));
  EXPECT_TRUE(log.Contains("Mourner: will not defend Corpse: dead"));
  // The played body comes back after dying: its defender waits for it.
  CharacterAI* c = Npc("Faithful", 32, {126, 0.1f, 250});
  Step(2, kFrame);
  c->DefendStart(player);
  auto* health = player->GetComponent<packages::controller::Health>();
  // Here the order is reversed: defence begins while the player lives and death comes afterwards,
  // which must not end it.
  health->SetCurrentHealth(0);
  Step(3, kFrame);
  EXPECT_TRUE(c->DefendHuman);
  EXPECT_EQ(c->DefendCharacter.get(), player);
  health->SetCurrentHealth(100);
}

}  // namespace
