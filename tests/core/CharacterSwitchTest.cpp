// Switching the played body on the town as the game builds it: the body left
// behind as an NPC (walking on or standing still), children's invulnerability,
// seated bodies, hidden groups, the stand-in for the trigger volumes and the
// animator's update steps.
#include <gtest/gtest.h>

#include "characters/CharacterStatus.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "content/Content.h"
#include "content/PlayerBodies.h"
#include "core/RuntimeInitializer.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "packages/controller/ControllerHandler.h"
#include "packages/controller/Health.h"
#include "packages/controller/PlayerInput.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "places/Event_TeddyShowBegin.h"
#include "places/Event_TeddyShowExitLightReset.h"
#include "places/YakuzaEventManager.h"
#include "tests/support/Support.h"

using engine::GameObject;
using game::Sit;
using game::SystemManager;

namespace {

// Loads the whole "quillworld" scene for each test and checks what ChangeSelectCharacter does to
// the body taken and the body left. SetUp leaves sm, boy (slot 0) and girl (slot 1) ready with the
// girl played, so the first real switch in a test goes to slot 0. A switch works on over later
// frames: SwitchTo steps the engine for it, while tests that look at the very moment of the switch
// call ChangeSelectCharacter directly. TearDown puts back the class-wide state that outlives a
// test.
class CharacterSwitchTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  GameObject* boy = nullptr;
  GameObject* girl = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    // FrameCnt is a static, so the value from before the test is kept and written back as the last
    // act of TearDown.
    frameCnt_ = SystemManager::FrameCnt;
    // Has to come before LoadSceneNow to count for this load. The setting outlives the fixture, so
    // TearDown turns it on again.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    content::RegisterPlayerBodies();
    game::RuntimeInitializer::InitializeBeforeSceneLoad();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(10, 1.0f / 30);  // the made bodies take their placeholders' places
    sm = SystemManager::Instance.get();
    // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so the tests
    // use sm, boy and girl without null checks.
    ASSERT_NE(sm, nullptr);
    ASSERT_GE(sm->ChangeCharacter.size(), 2u);
    // Read only after the ten steps: a pointer taken earlier could still be the placeholder and
    // not the made body.
    boy = sm->ChangeCharacter[0].get();
    girl = sm->ChangeCharacter[1].get();
    ASSERT_NE(boy, nullptr);
    ASSERT_NE(girl, nullptr);
    ASSERT_EQ(sm->m_Character.get(), girl);
    for (GameObject* b : {boy, girl}) {
      ASSERT_NE(b->GetComponent<packages::controller::PlayerInput>(), nullptr) << b->name;
      ASSERT_NE(b->GetComponent<packages::controller::ControllerHandler>(), nullptr) << b->name;
      ASSERT_NE(Brain(b), nullptr) << b->name;
    }
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    Sit::isCharacterSitting = Sit::isCharacterSat = false;
    SystemManager::SwimModeNow = false;
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
    SystemManager::FrameCnt = frameCnt_;
  }
  void SwitchTo(int ci) {
    sm->ChangeSelectCharacter(ci);
    Step(10, 1.0f / 30);
  }
  static game::CharacterAI* Brain(GameObject* go) { return go->GetComponent<game::CharacterAI>(); }
  // A chair just in front of the body, sat on at once.
  game::SitObject* Chair(GameObject* body) {
    GameObject* chair = GameObject::Create("Chair");
    // Kept inactive until SitPosition and MoveInstant are set, so the seat does not start up half
    // filled in.
    chair->SetActive(false);
    chair->transform()->SetPosition(body->transform()->position() + engine::Vector3(0, 0, 1));
    auto* seat = chair->AddComponent<game::SitObject>();
    GameObject* point = GameObject::Create("SitPosition");
    point->transform()->SetParent(chair->transform(), false);
    point->transform()->SetLocalPosition({0, 0.45f, 0});
    seat->SitPosition = point->transform();
    seat->MoveInstant = true;
    chair->SetActive(true);
    Step(1, 1.0f / 30);
    // Nobody sits yet; the caller hands the seat to SitDownOn.
    return seat;
  }
  int frameCnt_ = 0;
};

TEST_F(CharacterSwitchTest, TheBodyLeftBehindWalksOnOrStandsStillByTheOption) {
  ASSERT_NE(Brain(girl), nullptr);
  // The option is set before each switch because the switch acts on it for the body being left.
  // The girl is left with it on and the boy with it off, so both outcomes are seen.
  sm->ChangeCharaAION = true;
  SwitchTo(0);
  EXPECT_TRUE(Brain(girl)->enabled()) << "it keeps walking on its own";
  EXPECT_FALSE(Brain(boy)->enabled()) << "the played body has no brain running";
  EXPECT_FALSE(girl->GetComponent<packages::controller::PlayerInput>()->enabled());
  EXPECT_TRUE(boy->GetComponent<packages::controller::PlayerInput>()->enabled());
  sm->ChangeCharaAION = false;
  SwitchTo(1);
  EXPECT_FALSE(Brain(boy)->enabled()) << "left to stand where it is";
  EXPECT_TRUE(girl->GetComponent<packages::controller::ControllerHandler>()->enabled());
}

TEST_F(CharacterSwitchTest, AChildLeftBehindCannotBeHurtAndCanOnceTakenAgain) {
  // Whether a body counts as a child goes by its object name, so a rename is enough to change the
  // rule for the same body.
  girl->name = "Girl_Child(Player";
  auto* health = girl->GetComponent<packages::controller::Health>();
  ASSERT_NE(health, nullptr);
  SwitchTo(0);
  EXPECT_TRUE(health->m_Muteki);
  SwitchTo(1);
  EXPECT_FALSE(health->m_Muteki);
  // A grown body is left as hurtable as it was.
  SwitchTo(0);
  // The girl was left under the child name just above; from here on neither body is treated as a
  // child.
  girl->name = "Girl(Player";
  SwitchTo(1);
  SwitchTo(0);
  // The boy has been left twice by now, once for each SwitchTo(1).
  EXPECT_FALSE(boy->GetComponent<packages::controller::Health>()->m_Muteki);
}

TEST_F(CharacterSwitchTest, ABodyTakenWhileSeatedKeepsTheSeatAndTheOneLeftSeatedStaysPut) {
  auto* cc = boy->GetComponent<packages::controller::RigidbodyCharacterController>();
  ASSERT_NE(cc, nullptr);
  Sit* sit = cc->GetAbility<Sit>();
  ASSERT_NE(sit, nullptr);
  game::SitObject* seat = Chair(boy);
  ASSERT_TRUE(sit->SitDownOn(seat));
  Step(5, 1.0f / 30);
  ASSERT_TRUE(sit->IsActive());
  // The ability's IsActive belongs to one body, while the Sit flags are class-wide and speak only
  // for the played one. The boy sits while the girl is played, so the two differ here.
  EXPECT_FALSE(Sit::isCharacterSitting) << "an NPC's seat is not the player's";
  SwitchTo(0);
  EXPECT_TRUE(Sit::isCharacterSitting) << "taken while seated";
  EXPECT_TRUE(Sit::isCharacterSat);
  EXPECT_TRUE(sit->IsActive());
  // With this option a standing body would walk on, so the brain found off below is due to the
  // seat.
  sm->ChangeCharaAION = true;
  SwitchTo(1);
  EXPECT_FALSE(Sit::isCharacterSitting);
  EXPECT_FALSE(Brain(boy)->enabled()) << "left seated, its brain does not walk it away";
  EXPECT_TRUE(sit->IsActive());
}

TEST_F(CharacterSwitchTest, ABodyUnderHiddenGroupsIsShownWhenTaken) {
  GameObject* outer = GameObject::Create("OuterGroup");
  GameObject* inner = GameObject::Create("InnerGroup");
  inner->transform()->SetParent(outer->transform(), false);
  engine::Transform* old = boy->transform()->parent();
  // True keeps the boy's world position under the new parent.
  boy->transform()->SetParent(inner->transform(), true);
  // Both levels are hidden because activeInHierarchy needs every ancestor active: showing the
  // inner group alone would leave the boy hidden.
  outer->SetActive(false);
  inner->SetActive(false);
  Step(1, 1.0f / 30);
  ASSERT_FALSE(boy->activeInHierarchy());
  SwitchTo(0);
  EXPECT_TRUE(boy->activeInHierarchy()) << "both hidden groups are shown again";
  EXPECT_EQ(sm->m_Character.get(), boy);
  boy->transform()->SetParent(old, true);
}

TEST_F(CharacterSwitchTest, TheStandInWaitsWhereTheOldBodyStoodThenFollowsAndGoes) {
  GameObject* dummy = sm->PlayerTriggerDummy.get();
  ASSERT_NE(dummy, nullptr);
  EXPECT_FALSE(dummy->activeSelf());
  EXPECT_EQ(dummy->tag(), "Player");
  const engine::Vector3 stood = girl->transform()->position();
  sm->ChangeSelectCharacter(0);
  EXPECT_TRUE(dummy->activeSelf());
  EXPECT_EQ(dummy->transform()->position(), stood);
  auto* anim = boy->GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->updateMode, engine::AnimatorUpdateMode::AnimatePhysics);
  // The checks fall about 0.3, 0.65 and 1.25 s after the switch, clear of the changes at 0.2, 0.5
  // and 1.0 s, so a frame's rounding cannot tip them.
  RunFor(0.3f, 0.02f);
  EXPECT_EQ(anim->updateMode, engine::AnimatorUpdateMode::Normal) << "normal updates from 0.2 s";
  RunFor(0.35f, 0.02f);
  EXPECT_TRUE(dummy->activeSelf());
  EXPECT_LT((dummy->transform()->position() - boy->transform()->position()).magnitude(), 0.5f)
      << "moved to the new body after 0.5 s";
  EXPECT_EQ(anim->updateMode, engine::AnimatorUpdateMode::AnimatePhysics) << "physics steps from 0.5 s";
  RunFor(0.6f, 0.02f);
  EXPECT_FALSE(dummy->activeSelf()) << "gone half a second later";
}

TEST_F(CharacterSwitchTest, PlayerNumbersByNameAndFiveForOthers) {
  EXPECT_EQ(sm->GetPlayerNum(), 1);
  EXPECT_EQ(sm->GetPlayerNum(boy), 0);
  GameObject* other = GameObject::Create("Stranger");
  EXPECT_EQ(sm->GetPlayerNum(other), SystemManager::kNoPlayer);
  EXPECT_EQ(SystemManager::kNoPlayer, 5);
  // Null shares the number for strangers, so 5 must never be used as an index into two bodies.
  EXPECT_EQ(sm->GetPlayerNum(nullptr), 5);
  other->name = girl->name;
  EXPECT_EQ(sm->GetPlayerNum(other), 1) << "matched by name";
  EXPECT_TRUE(SystemManager::isCatButler(GameObject::Create("nekoS_butler")));
  EXPECT_FALSE(SystemManager::isCatButler(boy));
  EXPECT_TRUE(SystemManager::isChild(GameObject::Create("Boku_Child")));
  EXPECT_FALSE(SystemManager::isChild(nullptr));
}

TEST_F(CharacterSwitchTest, AWarpFromASeatStandsThePlayerUpFirst) {
  auto* cc = girl->GetComponent<packages::controller::RigidbodyCharacterController>();
  Sit* sit = cc->GetAbility<Sit>();
  ASSERT_NE(sit, nullptr);
  ASSERT_TRUE(sit->SitDownOn(Chair(girl)));
  Step(5, 1.0f / 30);
  ASSERT_TRUE(sit->IsActive());
  ASSERT_TRUE(Sit::isCharacterSitting);
  GameObject* point = GameObject::Find("WarpPointYuenchi");
  ASSERT_NE(point, nullptr);
  sm->Warp(point->transform());
  // Checked before any step: standing up happens inside Warp itself.
  EXPECT_FALSE(sit->IsActive());
  Step(5, 1.0f / 30);
  EXPECT_LT((girl->transform()->position() - point->transform()->position()).magnitude(), 1.0f);
}

TEST_F(CharacterSwitchTest, ASwitchAfterTheTeddyShowPutsTheLightBackAndInTheOfficeBringsItsWeapons) {
  auto* show = GameObject::Create("TeddyShow")->AddComponent<game::Event_TeddyShowBegin>();
  auto* exit = GameObject::Create("TeddyShowExit")->AddComponent<game::Event_TeddyShowExitLightReset>();
  GameObject* spot = GameObject::Create("ShowSpotLight");
  exit->ShowSpotLight = spot;
  auto* yakuza = GameObject::Create("YakuzaEventManager")->AddComponent<game::YakuzaEventManager>();
  yakuza->YakuzaWeapons = {GameObject::Create("Pickup Katana")};
  Step(1, 1.0f / 30);
  // Before the show has been seen, a changed light stays as it is.
  sm->LightChanged = true;
  SwitchTo(0);
  EXPECT_TRUE(spot->activeSelf());
  show->TeddyShowed = true;
  SwitchTo(1);
  EXPECT_FALSE(spot->activeSelf()) << "the show's light goes with the switch";
  EXPECT_FALSE(yakuza->WeaponRespawnBegin) << "outside the office";
  // Standing in the yakuza office.
  sm->Mx = -20;
  sm->My = 6;
  sm->Mz = 170;
  sm->ChangeSelectCharacter(0);
  EXPECT_TRUE(yakuza->WeaponRespawnBegin);
}

}  // namespace
