// The game menu's character buttons with their "down" marks, the video marks
// of unlocked characters, and the revival: the player back on its feet and the
// own cars back in service. On the town as the game builds it.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UI.h"
#include "interface/CanvasGameSettingManager.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/Health.h"
#include "tests/support/Support.h"
#include "vehicles/CarManager.h"

using engine::GameObject;
using game::CanvasGameSettingManager;
using game::SystemManager;

namespace {

// Runs against the whole game scene, not a hand-built one: each test loads the town, steps three
// frames so its managers have started, and reaches the rest through the SystemManager instance.
// The tests change health, menu state or unlock flags directly, then step frames or open the menu
// and look at what the game shows. The frame counter, the nav mesh switch and the time scale
// outlive a single test, so SetUp and TearDown work as a pair around them.
class ReviveMenuTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    frameCnt_ = SystemManager::FrameCnt;
    // Must come before the scene load, which would otherwise build the nav mesh; TearDown switches
    // it on again for the tests that follow.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(3, 1.0f / 30);
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
  }
  void TearDown() override {
    // An open menu holds the time scale at 0, and a failed ASSERT leaves a test before its
    // SettingBack call, so the scale is put back here.
    engine::Time::SetTimeScale(1);
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
    SystemManager::FrameCnt = frameCnt_;
  }
  static packages::controller::Health* HealthOf(GameObject* body) {
    return body->GetComponent<packages::controller::Health>();
  }
  static void Kill(GameObject* body) {
    HealthOf(body)->SetCurrentHealth(0);
    HealthOf(body)->SetCurrentShield(0);
  }
  // Index 0 is the boy and 1 the girl, the same order as ChangeCharacter. Returns null when the
  // button is not found by name, so tests assert on it before use.
  static engine::Button* CharaButton(int c) {
    GameObject* go = GameObject::Find(c == 0 ? "ButtonCharaBoy" : "ButtonCharaGirl");
    return go ? go->GetComponent<engine::Button>() : nullptr;
  }
  int frameCnt_ = 0;
};

TEST_F(ReviveMenuTest, ADeadBodysButtonShowsItsDownMarkAndCannotBePressed) {
  CanvasGameSettingManager* menu = CanvasGameSettingManager::Instance.get();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->MarkDown.size(), 2u);
  ASSERT_GE(sm->ChangeCharacter.size(), 2u);
  GameObject* boy = sm->ChangeCharacter[0].get();
  Kill(boy);
  Step(2, 1.0f / 30);
  sm->ShowGameSetting();
  EXPECT_TRUE(menu->MarkDown[0]->activeSelf());
  EXPECT_FALSE(menu->MarkDown[1]->activeSelf());
  ASSERT_NE(CharaButton(0), nullptr);
  EXPECT_FALSE(CharaButton(0)->interactable());
  EXPECT_TRUE(CharaButton(1)->interactable());
  // Alive again, the next opening of the menu clears the mark.
  sm->SettingBack();
  // Only health is given back; the shield stays at 0, so health alone has to be enough to clear
  // the mark.
  HealthOf(boy)->SetCurrentHealth(HealthOf(boy)->m_MaxHealth);
  Step(2, 1.0f / 30);
  sm->ShowGameSetting();
  EXPECT_FALSE(menu->MarkDown[0]->activeSelf());
  EXPECT_TRUE(CharaButton(0)->interactable());
  sm->SettingBack();
}

TEST_F(ReviveMenuTest, TheCharacterButtonsSwitchBodiesWithTheMenuStillPaused) {
  GameObject* girl = sm->m_Character.get();
  sm->ShowGameSetting();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  ASSERT_NE(CharaButton(0), nullptr);
  CharaButton(0)->onClick.Invoke();
  // Ten frames pass while scaled time stands still, so the switch must not wait on scaled time.
  Step(10, 1.0f / 30);
  EXPECT_EQ(sm->m_Character.get(), sm->ChangeCharacter[0].get());
  EXPECT_NE(sm->m_Character.get(), girl);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the menu stays open over the paused game";
  CharaButton(1)->onClick.Invoke();
  Step(10, 1.0f / 30);
  EXPECT_EQ(sm->m_Character.get(), girl);
  sm->SettingBack();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ReviveMenuTest, ARevivedPlayerStandsWithFullHealthAndTheOnFootControls) {
  GameObject* girl = sm->m_Character.get();
  Kill(girl);
  Step(2, 1.0f / 30);
  sm->CF2_HideButtonOnDie();
  // The state after a death is set up by hand, camera flag and hidden buttons included, so that
  // RespawnPlayer has something to undo.
  sm->m_CameraController->m_CharacterDied = true;
  ASSERT_FALSE(HealthOf(girl)->IsAlive());
  sm->RespawnPlayer();
  Step(2, 1.0f / 30);
  EXPECT_TRUE(HealthOf(girl)->IsAlive());
  EXPECT_FLOAT_EQ(HealthOf(girl)->currentHealth(), HealthOf(girl)->m_MaxHealth);
  EXPECT_FALSE(sm->m_CameraController->m_CharacterDied);
  EXPECT_EQ(sm->HudMode(), "Adventure");
  auto* anim = girl->GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->enabled());
}

TEST_F(ReviveMenuTest, CarRepairParksThePlayersOwnCars) {
  auto* cars = GameObject::Create("CarManager")->AddComponent<game::CarManager>();
  GameObject* car = GameObject::Create("Car_SportsCar1");
  car->AddComponent<engine::Rigidbody>();
  cars->MyCars = {car};
  Step(1, 1.0f / 30);
  // Moved far from its place first, so that finding it on the parking spot shows that CarRepair
  // moved it.
  car->transform()->SetPosition({-500, 9, 9});
  sm->CarRepair();
  engine::Vector3 spot;
  float yaw = 0;
  // The spot is looked up by the car's name, so the name given above must be one the manager
  // knows.
  ASSERT_TRUE(game::CarManager::ParkingSpot(car->name, spot, yaw));
  EXPECT_EQ(car->transform()->position(), spot);
}

TEST_F(ReviveMenuTest, UnlockedCharactersLoseTheirVideoMarks) {
  CanvasGameSettingManager* menu = CanvasGameSettingManager::Instance.get();
  game::SaveGameManager* save = game::SaveGameManager::Instance.get();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(save, nullptr);
  std::vector<GameObject*> marks;
  menu->PlayMarks.clear();
  for (int i = 0; i < 6; ++i) {
    marks.push_back(GameObject::Create("PlayMark" + std::to_string(i)));
    menu->PlayMarks.emplace_back(marks.back());
  }
  marks[2]->SetActive(false);  // a mark hidden stays hidden even when locked
  save->Unlock_Chara = {true, true, false, true, true, false};
  menu->UnlockRedraw();
  // Only mark 4 changes: 0, 1 and 3 are unlocked but keep their marks, 5 is locked, and 2 is
  // locked but was hidden beforehand.
  const bool expected[6] = {true, true, false, true, false, true};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(marks[static_cast<size_t>(i)]->activeSelf(), expected[i]) << i;
  save->Unlock_Chara[2] = true;
  // Shown again by hand, so that its vanishing below comes from the unlock and not from the
  // earlier hiding.
  marks[2]->SetActive(true);
  menu->UnlockRedraw();
  EXPECT_FALSE(marks[2]->activeSelf()) << "the child's mark goes once unlocked";
}

}  // namespace
