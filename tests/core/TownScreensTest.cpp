// The real town's menu buttons lead only to screens that are built, and input
// given while a screen is open does not reach the game behind it.
#include <gtest/gtest.h>

#include "characters/CharacterStatus.h"
#include "content/Content.h"
#include "content/Widgets.h"
#include "core/CanvasTrophyManager.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/input/InputFeed.h"
#include "engine/navigation/NavMesh.h"
#include "engine/ui/UI.h"
#include "interface/CanvasPlayVideoAd.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/Health.h"
#include "packages/controller/PlayerInput.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/touch/TouchControls.h"
#include "tests/support/Support.h"

using engine::GameObject;
using game::SystemManager;
using packages::touch::TouchControls;

namespace {

// Loads the whole town for each test, so screens, buttons and bodies are wired together as in play
// and are reached through sm. Building the navigation mesh on scene load is switched off before
// the load; that switch is global, so TearDown turns it on again for other tests.
class TownScreensTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(3, 1.0f / 30);
    // Fetched after three frames. If there is no manager, the fatal assert in SetUp makes gtest
    // skip the test body, so the tests use sm without checking it again.
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
  }
  void TearDown() override {
    // A test may end with a menu still holding the time scale at 0, as the drag test does, and the
    // scale would otherwise carry over.
    engine::Time::SetTimeScale(1);
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
};

// Looks at the buttons right after loading, with no screen opened by the test, because open
// screens hide the touch controls.
TEST_F(TownScreensTest, TheButtonsOfBuiltScreensShow) {
  // The map, the screenshot for sharing and the help pages are built: their buttons show.
  for (const char* name : {"Radar", "Camera", "Help"}) EXPECT_TRUE(TouchControls::IsVisible(name)) << name;
  // The buttons that work stay.
  for (const char* name : {"Save", "TimePlus", "Jump", "Action", "Item"})
    EXPECT_TRUE(TouchControls::IsVisible(name)) << name;
  // The trophy pages are built: their button shows.
  EXPECT_TRUE(TouchControls::IsVisible("Trophy"));

  // The settings menus are built: their button shows.
  EXPECT_TRUE(TouchControls::IsVisible("Setting"));
}

TEST_F(TownScreensTest, ADragOverAnOpenMenuDoesNotTurnTheCamera) {
  auto* cam = sm->m_CameraController.get();
  ASSERT_NE(cam, nullptr);
  sm->ShowGameSetting();
  Step(1, 1.0f / 30);
  // Taken one frame after the menu opened, so whatever opening it does to the camera is already in
  // the baseline.
  const float yaw = cam->yaw(), pitch = cam->pitch();
  // A finger dragged across the middle of the screen, over the menu.
  engine::InputFeed::TouchBegin(0, {640, 360});
  Step(1, 1.0f / 30);
  // Ten moves of 30 across and 5 along the other axis, ending at (940, 410). Each gets its own
  // frame, so the input is seen as a continuing drag and not as one jump.
  for (int i = 1; i <= 10; ++i) {
    engine::InputFeed::TouchMove(0, {640.0f + 30.0f * static_cast<float>(i), 360.0f + 5.0f * static_cast<float>(i)});
    Step(1, 1.0f / 30);
  }
  engine::InputFeed::TouchEnd(0);
  Step(1, 1.0f / 30);
  EXPECT_FLOAT_EQ(cam->yaw(), yaw);
  EXPECT_FLOAT_EQ(cam->pitch(), pitch);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the menu holds the clock";
}

// Here the partner is found by the running game, unlike the next test, which sets GiveChara
// itself.
TEST_F(TownScreensTest, FacingTheOtherBodyShowsTheTalkButton) {
  GameObject* boy = sm->ChangeCharacter[0].get();
  ASSERT_NE(boy, nullptr);
  auto* controller = sm->m_Character->GetComponent<packages::controller::RigidbodyCharacterController>();
  ASSERT_NE(controller, nullptr);
  // One metre in front of the boy, facing him.
  const engine::Vector3 at = boy->transform()->position() + engine::Vector3{0, 0, -1.0f};
  // The body is stopped before it is placed, so that earlier motion does not carry it away from
  // the spot. The identity rotation looks along +z, towards the boy, as the spot is 1 m from him
  // on the -z side.
  controller->StopMovement();
  controller->SetPosition(at);
  controller->SetRotation(engine::Quaternion::identity());
  // 40 frames at 1/30 s are about 1.3 s, time for the probe to find him and for the button to
  // follow.
  Step(40, 1.0f / 30);
  EXPECT_EQ(sm->m_CharacterStatus->GiveChara.get(), boy) << "the probe sees him";
  EXPECT_TRUE(TouchControls::IsVisible("Talk"));
}

TEST_F(TownScreensTest, TalkingOpensTheMenuAndACommandGivesTheGameBack) {
  GameObject* boy = sm->ChangeCharacter[0].get();
  ASSERT_NE(boy, nullptr);
  // Set by hand with no frame before ShowTalk, so the probe cannot replace it. Without a partner
  // ShowTalk would undo the pause and open nothing.
  sm->m_CharacterStatus->GiveChara = boy;
  engine::Time::SetTimeScale(0);  // as the Talk press does
  sm->ShowTalk();
  EXPECT_TRUE(sm->m_CanvasTalk->activeSelf());
  EXPECT_TRUE(sm->isWaitingSentaku);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FALSE(sm->m_CanvasUserController->activeSelf());
  sm->ChoiceSentakusi = 1;  // Hello
  // The answer takes effect in the main loop, not on assignment, so a frame has to run before the
  // canvas closes and the clock and controls return.
  Step(1, 1.0f / 30);
  EXPECT_FALSE(sm->m_CanvasTalk->activeSelf());
  EXPECT_FALSE(sm->isWaitingSentaku);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(sm->m_CanvasUserController->activeSelf());
}

// A message added while the menu is up waits in messtrAfter. SettingBack moves it to the message
// text and empties the store, so that it is not shown a second time.
TEST_F(TownScreensTest, BackFromTheSettingsResumesPlayAndShowsTheHeldMessage) {
  auto* input = sm->m_Character->GetComponent<packages::controller::PlayerInput>();
  ASSERT_NE(input, nullptr);
  sm->ShowGameSetting();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FALSE(input->reading());
  EXPECT_FALSE(sm->m_CanvasUserController->activeSelf());
  sm->MessageAdd("while the menu was up");
  EXPECT_EQ(sm->m_MessageText->text.find("while the menu"), std::string::npos) << "held back";
  sm->SettingBack();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(input->reading());
  EXPECT_TRUE(sm->m_CanvasUserController->activeSelf());
  EXPECT_FALSE(sm->m_CanvasGameSetting->activeSelf());
  EXPECT_FALSE(sm->m_CanvasSystemSetting->activeSelf());
  EXPECT_NE(sm->m_MessageText->text.find("while the menu was up"), std::string::npos);
  EXPECT_TRUE(sm->messtrAfter.empty());
}

// Covers both outcomes of SettingBack at zero health: the controls return if no revive panel
// exists, otherwise the panel opens and they stay hidden. No frame is stepped after the health is
// set, so the result comes from SettingBack and not from the main loop noticing the death.
TEST_F(TownScreensTest, BackFromTheSettingsWhileDeadOpensTheRevivePanelWhenThereIsOne) {
  auto* health = sm->m_Character->GetComponent<packages::controller::Health>();
  ASSERT_NE(health, nullptr);
  health->SetCurrentHealth(0);
  // Without a revive panel the controls stay, not a screen with no way out.
  if (game::CanvasPlayVideoAd* town = game::CanvasPlayVideoAd::Instance.get()) engine::DestroyImmediate(town->gameObject());
  sm->ShowGameSetting();
  sm->SettingBack();
  EXPECT_TRUE(sm->m_CanvasUserController->activeSelf());
  GameObject* revive = GameObject::Create("CanvasPlayVideoAd");
  revive->AddComponent<game::CanvasPlayVideoAd>();
  // Hidden again before the settings open, so that finding it active afterwards is the work of
  // SettingBack. Its Instance stays set while it is inactive.
  revive->SetActive(false);
  ASSERT_NE(game::CanvasPlayVideoAd::Instance.get(), nullptr) << "made while active: Awake ran";
  sm->ShowGameSetting();
  sm->SettingBack();
  EXPECT_TRUE(revive->activeSelf());
  EXPECT_FALSE(sm->m_CanvasUserController->activeSelf());
}

}  // namespace

// Opens the page by its touch button and leaves it by its own close button, so the wiring of both
// is tested along with the list.
TEST_F(TownScreensTest, TheTrophyPageListsEveryTrophyPausesAndClosesBackToPlay) {
  ASSERT_TRUE(game::TrophyManager::Instance);
  ASSERT_EQ(game::TrophyManager::Instance->trophys.size(), static_cast<size_t>(game::Trophy::kCount));
  ASSERT_TRUE(TouchControls::Tap("Trophy"));
  Step(2, 1.0f / 30);
  game::CanvasTrophyManager* page = game::CanvasTrophyManager::Instance.get();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->Panel->activeInHierarchy());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  ASSERT_EQ(page->MissionNameGetScripts.size(), static_cast<size_t>(game::Trophy::kCount));
  int secret = 0, titled = 0;
  // A row counts as secret when it shows the placeholder and as titled when it shows other text.
  // An empty row counts as neither, so the sum below reaches kCount only if no row is blank.
  for (auto& h : page->MissionNameGetScripts) {
    const std::string& t = h->GetComponent<engine::Text>()->text;
    secret += t == " ? ? ? ";
    titled += !t.empty() && t != " ? ? ? ";
  }
  EXPECT_GT(secret, 0);
  EXPECT_EQ(secret + titled, game::Trophy::kCount);

  engine::Button* close = nullptr;
  // The button is found by object name. If it is renamed, close stays null and the assert below
  // ends the test before the click.
  for (auto* b : page->Panel->GetComponentsInChildren<engine::Button>())
    if (b->gameObject()->name == "CloseButton") close = b;
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(close->Click());
  Step(1, 1.0f / 30);
  EXPECT_FALSE(page->Panel->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(TouchControls::IsVisible("Jump"));
}

TEST_F(TownScreensTest, TheHideOptionsSwitchTheirGroupsAndShowItOnTheirLabels) {
  GameObject* boys = sm->CharacterBoys.get();
  ASSERT_NE(boys, nullptr);
  GameObject* member = GameObject::Create("Student");
  member->transform()->SetParent(boys->transform(), false);
  sm->ShowGameSetting();
  sm->ShowSystemSetting();
  EXPECT_FALSE(sm->m_CanvasGameSetting->activeSelf());
  ASSERT_TRUE(sm->m_CanvasSystemSetting->activeSelf());
  auto find = [&](const std::string& name) -> engine::Button* {
    for (auto* b : sm->m_CanvasSystemSetting->GetComponentsInChildren<engine::Button>(true))
      if (b->gameObject()->name == name) return b;
    return nullptr;
  };
  engine::Button* boyButton = find("ButtonONOFF_Boy");
  engine::Button* carButton = find("ButtonONOFF_Car");
  ASSERT_NE(boyButton, nullptr);
  ASSERT_NE(carButton, nullptr);
  // Reads the text anew at each call and returns a copy, so the checks after a click see the
  // redrawn label.
  auto label = [](engine::Button* b) { return b->GetComponentInChildren<engine::Text>(true)->text; };
  // The label names its group before the state.
  EXPECT_EQ(label(boyButton), game::Tr("Boy") + ": ON");
  ASSERT_TRUE(boyButton->Click());
  EXPECT_FALSE(boys->activeSelf());
  EXPECT_FALSE(member->activeInHierarchy());
  EXPECT_EQ(label(boyButton), game::Tr("Boy") + ": OFF");
  EXPECT_EQ(label(carButton), game::Tr("Car") + ": ON") << "each label shows its own group";
  ASSERT_TRUE(carButton->Click());
  EXPECT_FALSE(sm->CarObjs->activeSelf());
  ASSERT_TRUE(boyButton->Click());
  EXPECT_TRUE(member->activeInHierarchy());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "still paused";
  // Leaves from the second settings screen straight to play, without passing through the first one
  // again.
  sm->SettingBack();
  EXPECT_FALSE(sm->m_CanvasSystemSetting->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

// The shop is two boxes, not one: x = 106 is inside at z = -25 but outside at z = -28, although
// the hall's corner at z = -30.54 still counts. Unlike the edges in NowPlace, these belong to the
// area: x = 93.57 is in and 93.5 is out.
TEST_F(TownScreensTest, InsideTheSushiShopIsTheHallOrTheCounterBoundsIncluded) {
  struct Case {
    float x, y, z;
    bool in;
  } cases[] = {{100, 1, -25, true},        {93.57f, 0, -30.54f, true}, {104.27f, 3.35f, -21.15f, true},
               {106, 1, -25, true},        {106, 1, -28, false},       {93.5f, 1, -25, false},
               {100, 3.4f, -25, false},    {107.2f, 1, -25, false}};
  for (const Case& c : cases) {
    // InSusiya takes no argument, so the position goes into these fields first. No frame runs
    // before the call, which keeps the main loop from changing them.
    sm->Mx = c.x;
    sm->My = c.y;
    sm->Mz = c.z;
    EXPECT_EQ(sm->InSusiya(), c.in) << c.x << " " << c.y << " " << c.z;
  }
}
