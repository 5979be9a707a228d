// The controls' layouts, switching the played body and the camera modes, on
// the town as the game builds it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "characters/CharacterStatus.h"
#include "characters/ChatHP_UI.h"
#include "content/Content.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/Fly.h"
#include "packages/controller/Health.h"
#include "packages/touch/TouchControls.h"
#include "tests/support/Support.h"
#include "visibility/IsRendered.h"

using engine::GameObject;
using game::CharacterStatus;
using game::SystemManager;

namespace {

// Drives the town's SystemManager through its control layouts, camera modes, body switches, flight
// and chat bubbles, and reads the results from mode names, active objects and component values.
// SetUp loads the scene and steps three frames, leaving the girl played on foot. Calls that take
// effect over time are followed by Step, while layout and camera calls are checked at once.
// TearDown restores the time scale, which the menu test changes, and the navigation setting
// switched off for the load.
class HudModesTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(3, 1.0f / 30);
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // The names of the layout's controls that are shown (the menu row and the
  // partner/shop buttons are not part of any layout).
  std::set<std::string> Shown() const {
    static const std::set<std::string> layoutControls = {
        "CF2_MoveJoyStick", "CF2_LookJoyStick", "CF2_LookTrackpad", "CF2_ButtonFire", "CF2_ButtonZoom",
        "CF2_ButtonJump", "CF2_ButtonAction", "CF2_ButtonCrouch", "CF2_ButtonThrow", "CF2_ButtonReload",
        "CF2_ButtonJetPack", "CF2_ButtonDive", "CF2_ButtonWeaponR", "CF2_WheelControll", "CF2_ButtonGasPedal",
        "CF2_ButtonBrakePedal", "CF2_CarCameraChange", "CF2_ButtonSiren", "CF2_CarLight", "CF2_WaterJet",
        "TPCCanvas_RightHandWeapon"};
    std::set<std::string> out;
    // Looks at direct children and their own active flag only, so hiding the canvas above them
    // does not change the result; the hidden canvas is therefore checked through HudMode.
    for (engine::Transform* t : sm->m_CanvasUserController->transform()->children())
      if (t->gameObject()->activeSelf() && layoutControls.count(t->gameObject()->name)) out.insert(t->gameObject()->name);
    return out;
  }
};

}  // namespace

TEST_F(HudModesTest, EachLayoutShowsExactlyItsControls) {
  using Set = std::set<std::string>;
  const Set adventure = {"CF2_MoveJoyStick", "CF2_LookTrackpad", "CF2_ButtonFire",    "CF2_ButtonZoom",
                         "CF2_ButtonJump",   "CF2_ButtonAction", "CF2_ButtonJetPack", "CF2_ButtonWeaponR",
                         "TPCCanvas_RightHandWeapon"};
  EXPECT_EQ(Shown(), adventure) << "on foot at the start";
  EXPECT_EQ(sm->HudMode(), "Adventure");

  sm->CF2_ChangeButtonVisible_Car();
  EXPECT_EQ(Shown(), (Set{"CF2_LookTrackpad", "CF2_ButtonAction", "CF2_WheelControll", "CF2_ButtonGasPedal",
                          "CF2_ButtonBrakePedal", "CF2_CarCameraChange", "CF2_ButtonSiren"}));
  EXPECT_EQ(sm->HudMode(), "Car");

  // Going back to the first layout shows that the car layout's extra controls are taken away again
  // and the hidden ones return.
  sm->CF2_ChangeButtonVisible_Adventure();
  EXPECT_EQ(Shown(), adventure);
  sm->CF2_ChangeButtonVisible_Swim();
  const Set swim = {"CF2_MoveJoyStick", "CF2_LookTrackpad", "CF2_ButtonAction", "CF2_ButtonDive",
                    "TPCCanvas_RightHandWeapon"};
  EXPECT_EQ(Shown(), swim);
  EXPECT_EQ(sm->HudMode(), "Swim");
  sm->CF2_ChangeButtonVisible_Swim();
  EXPECT_EQ(Shown(), swim) << "twice is as once";
  sm->CF2_ChangeButtonVisible_Dive();
  // The swim layout less the dive button: five controls become four.
  EXPECT_EQ(Shown(), (Set{"CF2_MoveJoyStick", "CF2_LookTrackpad", "CF2_ButtonAction", "TPCCanvas_RightHandWeapon"}));
  EXPECT_EQ(sm->HudMode(), "Dive");

  sm->CF2_HideButtonOnDie();
  EXPECT_EQ(Shown(), Set{});
  EXPECT_EQ(sm->HudMode(), "Dead");

  // With the look stick chosen, the layouts show the stick instead of the pad.
  sm->CF2_LookJoySickONOFF(true);
  sm->CF2_ChangeButtonVisible_Adventure();
  Set withStick = adventure;
  withStick.erase("CF2_LookTrackpad");
  withStick.insert("CF2_LookJoyStick");
  EXPECT_EQ(Shown(), withStick);
  sm->CF2_LookJoySickONOFF(false);

  sm->ShowCF2Canvas(false);
  EXPECT_EQ(sm->HudMode(), "Hidden");
}

TEST_F(HudModesTest, SwitchingBodiesKeepsEachStatusAndADeadBodyGetsTheDeathLayout) {
  ASSERT_GE(sm->ChangeCharacter.size(), 2u);
  GameObject* girl = sm->m_Character.get();
  CharacterStatus* girlStatus = sm->m_CharacterStatus.get();
  ASSERT_NE(girlStatus, nullptr);
  // A marker value: finding 7 again later proves that the girl's own component came back, and not
  // finding it on the boy proves that the status is not shared.
  girlStatus->Intelligence = 7;
  sm->ChangeSelectCharacter(0);
  Step(10, 1.0f / 30);
  GameObject* boy = sm->m_Character.get();
  ASSERT_NE(boy, girl);
  EXPECT_EQ(boy->tag(), "Player");
  // The "Player" tag belongs to the played body alone, so the switch has to retag the body it
  // leaves as well as the one it takes.
  EXPECT_EQ(girl->tag(), "Character 1");
  EXPECT_EQ(sm->m_CharacterStatus.get(), boy->GetComponent<CharacterStatus>());
  EXPECT_NE(sm->m_CharacterStatus->Intelligence, 7);
  sm->ChangeSelectCharacter(1);
  Step(10, 1.0f / 30);
  EXPECT_EQ(sm->m_Character.get(), girl);
  EXPECT_EQ(sm->m_CharacterStatus.get(), girlStatus);
  EXPECT_FLOAT_EQ(girlStatus->Intelligence, 7) << "the status goes along with its body";
  EXPECT_EQ(sm->HudMode(), "Adventure");

  // A dead body is watched: the controls of the dead.
  auto* health = boy->GetComponent<packages::controller::Health>();
  ASSERT_NE(health, nullptr);
  // Health and shield are both emptied, so no shield is left to keep the body alive.
  health->SetCurrentHealth(0);
  health->SetCurrentShield(0);
  Step(2, 1.0f / 30);
  sm->ChangeSelectCharacter(0);
  Step(1, 1.0f / 30);
  EXPECT_EQ(sm->HudMode(), "Dead");
}

TEST_F(HudModesTest, CameraModesAndTheBehindViewComingBackWithItsBody) {
  EXPECT_EQ(sm->CameraModeName(), "Default");
  sm->CameraChangeFreeFall();
  EXPECT_EQ(sm->CameraModeName(), "FreeFall");
  sm->CameraStateReset();
  EXPECT_EQ(sm->CameraModeName(), "Default");

  GameObject* target = GameObject::Create("Target");
  sm->CameraChangeLookatTarget(target->transform(), 3.0f, 9.0f);
  EXPECT_EQ(sm->CameraModeName(), "LookAt");
  // CameraReset leads back to the default view from both the look-at and the off mode; free fall
  // was left through CameraStateReset.
  sm->CameraReset();
  EXPECT_EQ(sm->CameraModeName(), "Default");
  sm->CameraOFF();
  EXPECT_EQ(sm->CameraModeName(), "Off");
  sm->CameraReset();

  GameObject* girl = sm->m_Character.get();
  sm->CameraChangeBehind(true);
  EXPECT_EQ(sm->CameraModeName(), "Behind");
  // The two cameras trade tags, so code that looks up "MainCamera" finds the one in use. A switch
  // away from this view must trade them back, as checked below.
  EXPECT_EQ(sm->m_CameraBehind->tag(), "MainCamera");
  EXPECT_EQ(sm->m_Camera->gameObject()->tag(), "SubCamera");
  // The behind camera is a child of the girl and moves with her.
  EXPECT_EQ(sm->m_CameraBehind->transform()->parent(), girl->transform());

  sm->ChangeSelectCharacter(0);
  Step(10, 1.0f / 30);
  EXPECT_EQ(sm->CameraModeName(), "Default") << "the other body has the follow camera";
  EXPECT_EQ(sm->m_Camera->gameObject()->tag(), "MainCamera");
  sm->ChangeSelectCharacter(1);
  Step(10, 1.0f / 30);
  // The view is remembered per body in the CharacterStatus, which is why the boy got the follow
  // camera in between.
  EXPECT_EQ(sm->CameraModeName(), "Behind") << "taken again, the body gets its behind view back";
  sm->CameraResetFromBehind();
  EXPECT_EQ(sm->CameraModeName(), "Default");
  // The stored mode must go back to Main too, or the next switch to this body would bring the
  // behind view back.
  EXPECT_EQ(sm->m_CharacterStatus->m_CameraMode, CharacterStatus::CameraMode::Main);
}

TEST_F(HudModesTest, TheJetPackButtonStartsFlightAndHoldingJumpRises) {
  GameObject* body = sm->m_Character.get();
  auto* fly = body->GetComponent<packages::controller::Fly>();
  ASSERT_NE(fly, nullptr);
  Step(20, 1.0f / 30);  // standing on the ground
  ASSERT_TRUE(packages::touch::TouchControls::Tap("JetPack"));
  Step(3, 1.0f / 30);
  ASSERT_TRUE(fly->IsActive()) << "the JetPack button starts the flight";
  EXPECT_EQ(sm->m_Fly.get(), fly);
  // Height at the start of the climb; the later bounds are measured from here. With 10 at this
  // point, the body must pass 10.5 after one second of Jump. If it then reads 10.8 after the
  // release, it must end the next second below 11.0 and above 10.3.
  const float before = body->transform()->position().y;
  // Press holds the button until Release, unlike the Tap above.
  ASSERT_TRUE(packages::touch::TouchControls::Press("Jump"));
  Step(30, 1.0f / 30);
  EXPECT_TRUE(fly->JumpON);
  EXPECT_GT(body->transform()->position().y, before + 0.5f) << "holding Jump lifts the body";
  ASSERT_TRUE(packages::touch::TouchControls::Release("Jump"));
  // The release reaches JumpON through the frame update, so the height is read again only after
  // these steps.
  Step(2, 1.0f / 30);
  EXPECT_FALSE(fly->JumpON);
  const float released = body->transform()->position().y;
  Step(30, 1.0f / 30);
  EXPECT_LT(body->transform()->position().y, released + 0.2f) << "without Jump it no longer climbs";
  EXPECT_GT(body->transform()->position().y, before + 0.3f) << "and does not drop back under gravity";
}

TEST_F(HudModesTest, AChatLineOverABodyShowsItsNameAndHealthBar) {
  // The bubble shows over a speaker on screen: the played body the camera follows.
  GameObject* speaker = sm->m_Character.get();
  ASSERT_NE(speaker, nullptr);
  auto* health = speaker->GetComponent<packages::controller::Health>();
  ASSERT_NE(health, nullptr);
  // With a maximum of 100 this is 40. The bar carries the raw health over a range up to the
  // maximum, not a fraction from 0 to 1.
  health->SetCurrentHealth(health->m_MaxHealth * 0.4f);
  sm->ChatNewText(speaker, "Hello", 2.0f, 50.0f, 15.0f, nullptr);
  Step(3, 1.0f / 30);
  game::ChatHP_UI* used = nullptr;
  // The bubbles sit in one shared list, so the one in use is found by its speaker and a filled-in
  // name; if several match, the last one is taken.
  for (auto& b : sm->chatUI)
    if (auto* ui = b->GetComponent<game::ChatHP_UI>(); ui && ui->m_Character.get() == speaker && !ui->NameText->text.empty())
      used = ui;
  ASSERT_NE(used, nullptr) << "a bubble speaks for the played body";
  EXPECT_EQ(used->ChatText->text, "Hello");
  ASSERT_NE(used->m_Slider.get(), nullptr) << "the bubble has a health bar";
  EXPECT_FLOAT_EQ(used->m_Slider->maxValue(), health->m_MaxHealth);
  EXPECT_FLOAT_EQ(used->m_Slider->value(), health->m_MaxHealth * 0.4f);
  ASSERT_NE(used->Jimaku.get(), nullptr) << "the subtitle line is there for a speaker out of sight";
}

TEST_F(HudModesTest, AChatLineOfABodyOffScreenShowsNoBubble) {
  // The other main body stands out of the camera's view.
  GameObject* boy = sm->ChangeCharacter[0].get();
  ASSERT_NE(boy, nullptr);
  ASSERT_NE(boy, sm->m_Character.get());
  // True also searches inactive children.
  auto* seen = boy->GetComponentInChildren<game::IsRendered>(true);
  ASSERT_NE(seen, nullptr);
  // Without this precondition the test would prove nothing about unseen speakers.
  ASSERT_FALSE(seen->isRendered);
  sm->ChatNewText(boy, "Hello", 2.0f, 50.0f, 15.0f, nullptr);
  Step(3, 1.0f / 30);
  game::ChatHP_UI* used = nullptr;
  for (auto& b : sm->chatUI)
    if (auto* ui = b->GetComponent<game::ChatHP_UI>(); ui && ui->m_Character.get() == boy && !ui->NameText->text.empty())
      used = ui;
  ASSERT_NE(used, nullptr) << "a bubble speaks for the boy";
  // The line still takes a bubble for the unseen speaker. It is hidden by moving it to kHiddenX,
  // so its place has to be checked along with the flag.
  EXPECT_FALSE(used->_isVisible) << "an unseen speaker's bubble stays hidden";
  EXPECT_FLOAT_EQ(used->transform()->localPosition().x, game::ChatHP_UI::kHiddenX);
}

TEST_F(HudModesTest, HidingTheOtherMainNeverHidesThePlayedBodyAndASwitchFromTheMenuStaysPaused) {
  Step(20, 1.0f / 30);  // the made bodies have taken their stand-ins' places
  GameObject* boy = sm->ChangeCharacter[0].get();
  ASSERT_NE(boy, nullptr);
  ASSERT_NE(boy, sm->m_Character.get());
  sm->CharaOff_OtherMain();
  EXPECT_FALSE(boy->activeSelf()) << "the boy is the other main while the girl is played";
  // The call above switched the boy off; he is shown again before being taken, so the next check
  // concerns only CharaOff_OtherMain.
  boy->SetActive(true);
  sm->ChangeSelectCharacter(0);
  Step(2, 1.0f / 30);
  ASSERT_EQ(sm->m_Character.get(), sm->ChangeCharacter[0].get());
  ASSERT_TRUE(sm->m_Character->activeSelf());
  // The same call now meets the boy as the played body, so "other" has to be worked out from who
  // is played and not from a fixed slot.
  sm->CharaOff_OtherMain();
  EXPECT_TRUE(sm->m_Character->activeSelf()) << "the played body stays";

  // Switching bodies while the game menu is open: after the second pass the game is paused again.
  sm->ShowGameSetting();
  // The open menu holds the time scale at 0. The switch sets it to 1 at once so that its later
  // stage can run on game time, and that stage pauses again within the ten steps below.
  sm->ChangeSelectCharacter(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  Step(10, 1.0f / 30);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  // Closing the menu is what finally lets time run, showing that the pause after the switch still
  // belongs to the menu.
  sm->SettingBack();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}
