// Changing rooms in the town: walking in swaps the played body for the room's
// costume, once until leaving; a restoring room gives the built body back;
// guards and fighters follow the new body; leaving hands over to the next room.
#include <gtest/gtest.h>

#include "characters/Carry.h"
#include "characters/ChangeClothTrigger.h"
#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "characters/RagdollManager.h"
#include "content/CharacterRig.h"
#include "content/TownScene.h"
#include "engine/animation/Animator.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "content/ChangingRooms.h"
#include "content/CharacterModels.h"
#include "content/Content.h"
#include "content/PlayerBodies.h"
#include "core/RuntimeInitializer.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "people/CharacterAI.h"
#include "tests/support/Support.h"

using engine::GameObject;
using game::ChangeClothTrigger;
using game::SystemManager;

namespace {

// Loads the town and changes the played body in changing rooms, partly by calling Enter and Leave
// directly and partly by moving the body into a room and out again. The shared state is the system
// manager: its m_Character is the played body, and a change replaces it, so the tests read it
// again after a room has been entered. The number 1 is the played character here and also the
// index into per-character lists such as ObjFileName, Changed and BattleObj. Content is registered
// and the runtime initialised before the scene loads, and a few frames pass before a test begins.
constexpr int kGirl = 1;

class ChangeClothTriggerTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    // This setting is static and outlives the test, so TearDown turns it on again for whatever
    // runs next.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    content::RegisterPlayerBodies();
    game::RuntimeInitializer::InitializeBeforeSceneLoad();
    engine::SceneManager::LoadSceneNow("quillworld");
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    Step(3);
    ASSERT_EQ(sm->m_CharaNum, kGirl);
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  static std::string GirlBody(int cloth) {
    return content::PlayerModelPath(content::CharacterModels().clothing[kGirl][static_cast<size_t>(cloth)].path);
  }
  // The room is inactive while its fields are set, so it starts with its costume already named.
  // Slot 0 stays empty, which means such a room has a costume for character 1 alone.
  ChangeClothTrigger* Room(const std::string& girlPath, bool restore = false) {
    GameObject* go = GameObject::Create("ChangeClothTrigger");
    go->SetActive(false);
    auto* t = go->AddComponent<ChangeClothTrigger>();
    t->ObjFileName = {"", girlPath};
    t->Restore = restore;
    go->SetActive(true);
    return t;
  }
};

TEST(ChangeClothNames, TheStemIsWhatFollowsTheFirstSlash) {
  EXPECT_EQ(ChangeClothTrigger::NameStem("CharaPlayerGirl/Girl_Gym(Player"), "Girl_Gym(Player");
  // The split is at the first slash, not the last, so deeper folders stay in the stem. Without a
  // slash the whole text is the stem.
  EXPECT_EQ(ChangeClothTrigger::NameStem("a/b/c"), "b/c");
  EXPECT_EQ(ChangeClothTrigger::NameStem("Suit"), "Suit");
  EXPECT_EQ(ChangeClothTrigger::NameStem(""), "");
}

TEST_F(ChangeClothTriggerTest, ARoomSwapsInItsCostumeOnceAndTheRestoringRoomGivesTheOwnBodyBack) {
  GameObject* own = sm->m_Character.get();
  ASSERT_NE(own, nullptr);
  // A guard of the player and an enemy fighting her.
  GameObject* guard = GameObject::Create("Guard");
  auto* guardAI = guard->AddComponent<game::CharacterAI>();
  guardAI->DefendCharacter = own;
  guardAI->isMoveMode = game::CharacterAI::MoveMode::Defend;
  // Guard and player know each other from both sides: the guard's DefendCharacter and the player's
  // DefenderChara list. The swap has to find the guard from the old body and point it at the new
  // one.
  own->GetComponent<game::CharacterStatus>()->DefenderChara.emplace_back(guard);
  GameObject* enemy = GameObject::Create("Enemy");
  enemy->AddComponent<game::CharacterAI>();
  // The list of fighters is indexed by character number, so it needs at least two entries before
  // index 1 can be used.
  if (sm->BattleObj.size() <= static_cast<size_t>(kGirl)) sm->BattleObj.resize(kGirl + 1);
  sm->BattleObj[kGirl].List.emplace_back(enemy);

  ChangeClothTrigger* room = Room(GirlBody(1));
  GameObject* next = GameObject::Create("NextRoom");
  next->SetActive(false);
  room->NextTrigger.emplace_back(next);
  room->Enter(own);
  GameObject* costume = sm->m_Character.get();
  auto* enemyAI = enemy->GetComponent<game::CharacterAI>();
  // Checked before any frame runs: Enter itself must tell the enemy about the new body.
  ASSERT_FALSE(enemyAI->m_Attacker.empty());
  EXPECT_EQ(enemyAI->m_Attacker[0].get(), costume) << "the enemy turns to the new body";
  Step(1);
  ASSERT_NE(costume, nullptr);
  ASSERT_NE(costume, own);
  EXPECT_NE(costume->name.find(ChangeClothTrigger::NameStem(GirlBody(1))), std::string::npos) << costume->name;
  EXPECT_TRUE(room->Changed[kGirl]);
  EXPECT_EQ(guardAI->DefendCharacter.get(), costume);
  EXPECT_EQ(guardAI->Agent_Target.get(), costume->transform());

  // Inside still: nothing more.
  room->Enter(costume);
  Step(1);
  EXPECT_EQ(sm->m_Character.get(), costume);

  // Leaving clears the mark, hides this room and wakes the rooms in NextTrigger, so one room at a
  // time is on offer.
  room->Leave();
  EXPECT_FALSE(room->gameObject()->activeSelf());
  EXPECT_FALSE(room->Changed[kGirl]);
  EXPECT_TRUE(next->activeSelf());

  // The restoring room: the body named by the town's record of the built body.
  sm->m_CharacterFileName.resize(2);
  sm->m_CharacterFileName[kGirl] = ChangeClothTrigger::NameStem(GirlBody(0));
  // The room is given no path. It builds one from the folder and the recorded stem and stores it
  // in its own ObjFileName, which is checked at the end.
  ChangeClothTrigger* back = Room("", true);
  back->Enter(costume);
  Step(1);
  GameObject* restored = sm->m_Character.get();
  ASSERT_NE(restored, nullptr);
  EXPECT_NE(restored, costume);
  EXPECT_NE(restored->name.find(sm->m_CharacterFileName[kGirl]), std::string::npos) << restored->name;
  EXPECT_EQ(back->ObjFileName[kGirl], std::string("CharaPlayerGirl/") + sm->m_CharacterFileName[kGirl]);
}

TEST_F(ChangeClothTriggerTest, AnEmptyRestoringRoomChangesNothingAndAboveCharacterOneLeavingChangesNothing) {
  GameObject* own = sm->m_Character.get();
  // Restore is on but this test records no built body, so Enter has nothing to load and must keep
  // the present one.
  ChangeClothTrigger* room = Room("", true);
  room->Enter(own);
  Step(1);
  EXPECT_EQ(sm->m_Character.get(), own);
  // Leave acts for characters 0 and 1. With 2 it must return without hiding the room, and the
  // number is put back before the scene is torn down.
  sm->m_CharaNum = 2;
  room->Leave();
  EXPECT_TRUE(room->gameObject()->activeSelf());
  sm->m_CharaNum = kGirl;
}

}  // namespace

namespace {

TEST_F(ChangeClothTriggerTest, TheClothesShopsCubicleChangesThePlayerByWalkingInAndGivesTheRestoringRoomNext) {
  GameObject* gymRoom = GameObject::Find(content::kChangingRoom);
  ASSERT_NE(gymRoom, nullptr);
  auto* gym = gymRoom->GetComponent<ChangeClothTrigger>();
  ASSERT_EQ(gym->NextTrigger.size(), 1u);
  GameObject* restoreRoom = gym->NextTrigger[0].get();
  ASSERT_NE(restoreRoom, nullptr);
  EXPECT_EQ(restoreRoom->name, content::kChangingRoomRestore);
  EXPECT_TRUE(restoreRoom->GetComponent<ChangeClothTrigger>()->Restore);
  EXPECT_TRUE(gymRoom->activeSelf());
  EXPECT_FALSE(restoreRoom->activeSelf());
  GameObject* own = sm->m_Character.get();
  // Enter is not called here: the body is moved into the room and ten steps of 0.02 s give the
  // trigger time to notice it.
  own->transform()->SetPosition(gymRoom->transform()->position());
  Step(10, 0.02f);
  GameObject* now = sm->m_Character.get();
  ASSERT_NE(now, nullptr);
  EXPECT_NE(now, own) << "walking in changes the body";
  EXPECT_NE(now->name.find(ChangeClothTrigger::NameStem(GirlBody(1))), std::string::npos) << now->name;
  // The new body has to walk out, since the old one is no longer the played character.
  now->transform()->SetPosition(gymRoom->transform()->position() + engine::Vector3(0, 0, 10));
  Step(10, 0.02f);
  EXPECT_FALSE(gymRoom->activeSelf());
  EXPECT_TRUE(restoreRoom->activeSelf());
}

TEST_F(ChangeClothTriggerTest, APersonCarriedIntoTheRoomIsPutDownAndNotLostWithTheOldBody) {
  GameObject* own = sm->m_Character.get();
  ASSERT_NE(own, nullptr);
  const engine::Vector3 at = own->transform()->position() + own->transform()->forward();
  GameObject* limp = content::MakeCharacterBody("Limp", at, 0, 70, 0, engine::Color::gray(), "Character 1");
  content::BuildRig(limp, content::RigKind::Plain, 1.0f);
  // The rig's bones have just been built, so the animator is bound again before the ragdoll is set
  // up from its template and switched on.
  limp->GetComponent<engine::Animator>()->Rebind();
  auto* rag = limp->GetComponent<game::RagdollGenerater>();
  rag->RagdollSet(game::RagdollManager::Instance->Template(0, false));
  Step(1);
  rag->RagdollON(0);
  own->GetComponent<game::CharacterStatus>()->RagdollChara = limp;
  auto* carry = own->GetComponent<game::Carry>();
  ASSERT_TRUE(own->GetComponent<packages::controller::RigidbodyCharacterController>()->TryStartAbility(carry));
  // The limp body now sits inside the old body's hierarchy, so destroying the old body would take
  // it along unless the change puts it down first.
  ASSERT_TRUE(limp->transform()->IsChildOf(own->transform()));
  // A handle turns false once its object is destroyed, which a raw pointer cannot show.
  engine::Handle<GameObject> kept(limp);
  Room(GirlBody(1))->Enter(own);
  Step(2);
  ASSERT_NE(sm->m_Character.get(), own) << "changed";
  ASSERT_TRUE(kept) << "the carried person is not destroyed with the old body";
  EXPECT_EQ(kept->transform()->parent(), nullptr);
  EXPECT_TRUE(rag->isRagDoll) << "put down limp";
}

}  // namespace
