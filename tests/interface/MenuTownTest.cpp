// The menu in the real town: every warp handler puts the player on its warp
// point and closes the menu, the language button redraws the HUD and the
// screens in Japanese, the help button opens the pages, and skipping unseen
// people freezes only those the camera does not see.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/ui/UI.h"
#include "interface/ButtonSetting.h"
#include "interface/CanvasHelpManager.h"
#include "packages/touch/TouchButton.h"
#include "people/CharacterAI.h"
#include "people/StudentManager.h"
#include "tests/support/Support.h"
#include "visibility/IsRendered.h"

using engine::GameObject;
using game::ButtonSetting;
using game::SystemManager;

namespace {

// Each test starts from a freshly loaded quillworld scene and works through the SystemManager that
// the scene publishes. Buttons and captions are looked up by object name, hidden ones included,
// because most of the menu is inactive while the player walks about. A test presses a handler,
// directly or through its button, and then reads the result from the managers, the active flags
// and the time scale. Time scale, language and the nav mesh switch outlive a single test, so
// TearDown puts them back.
class MenuTownTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  void SetUp() override {
    // The base set-up comes first, and the content must be registered before the scene is loaded
    // by name. The manager is read only after three frames, and a missing one ends the test here
    // instead of at the first use of sm.
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(3, 1.0f / 30);
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
  }
  void TearDown() override {
    // An open menu holds time at 0, and a failed ASSERT can leave a test with the menu still open,
    // so the scale is restored here and not in the tests.
    engine::Time::SetTimeScale(1);
    if (game::Localize::Instance) game::Localize::Instance->CurrentLanguage = "English";
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }

  // The handler component of the menu button `name`.
  ButtonSetting* Handler(const std::string& name) {
    // An object with the right name but no ButtonSetting is passed over and the search goes on, so
    // a label or panel sharing the name does not hide the button.
    for (GameObject* go : engine::Engine::Get().Objects(true))
      if (go->name == name)
        if (auto* b = go->GetComponent<ButtonSetting>()) return b;
    return nullptr;
  }

  // The first text of the object `object`, shown or not.
  std::string Caption(const std::string& object) {
    // Unlike Handler, this settles on the first object with the name even if it holds no text. The
    // two marker strings tell a missing object from one without a caption when a check fails.
    GameObject* go = nullptr;
    for (GameObject* o : engine::Engine::Get().Objects(true))
      if (o->name == object) {
        go = o;
        break;
      }
    if (!go) return "<none>";
    auto* t = go->GetComponentInChildren<engine::Text>(true);
    return t ? t->text : "<no text>";
  }
};

TEST_F(MenuTownTest, EveryWarpPutsThePlayerOnItsPointAndClosesTheMenu) {
  engine::MethodTable methods;
  ButtonSetting::RegisterMethods(methods);
  int warps = 0;
  // One place name builds three others: the scene object WarpPoint+place, the button
  // ButtonWarpPoint+place and the method OnClickWarp+place. Renaming a place means renaming all
  // three.
  for (const char* place : ButtonSetting::kWarps) {
    GameObject* point = GameObject::Find(std::string("WarpPoint") + place);
    ASSERT_NE(point, nullptr) << place;
    // The menu is opened again for each place because the handler before it closed the menu and
    // restarted time. Seeing 0 here is what gives the later check for 1 its meaning.
    sm->ShowGameSetting();
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);
    ButtonSetting* button = Handler(std::string("ButtonWarpPoint") + place);
    ASSERT_NE(button, nullptr) << place << " has a menu button";
    const auto* handler = methods.Find(std::string("OnClickWarp") + place);
    ASSERT_NE(handler, nullptr) << place;
    (*handler)(button, {});
    const engine::Vector3 at = point->transform()->position();
    // The stored coordinates and the body itself are compared separately, both before the next
    // frame runs, so the handler must have set them at once.
    EXPECT_NEAR(sm->Mx, at.x, 0.01f) << place;
    EXPECT_NEAR(sm->My, at.y, 0.01f) << place;
    EXPECT_NEAR(sm->Mz, at.z, 0.01f) << place;
    EXPECT_NEAR((sm->m_Character->transform()->position() - at).magnitude(), 0, 0.01f) << place;
    EXPECT_FALSE(sm->m_CanvasGameSetting->activeSelf()) << place;
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << place;
    Step(1, 1.0f / 30);
    ++warps;
  }
  // Fails when a place is added to or dropped from kWarps without a change here, and also if the
  // list were empty and the loop checked nothing.
  EXPECT_EQ(warps, 26);
}

TEST_F(MenuTownTest, TheLanguageButtonRedrawsTheHudAndTheScreensInJapanese) {
  ASSERT_EQ(game::Localize::Instance->CurrentLanguage, "English");
  EXPECT_EQ(Caption("CF2_Setting"), "Menu");
  EXPECT_EQ(Caption("CF2_ButtonTalk"), "Talk");
  sm->ShowGameSetting();
  sm->ShowSystemSetting();
  ButtonSetting* language = Handler("ButtonLanguage");
  ASSERT_NE(language, nullptr);
  language->ButtonChangeLanguage();
  EXPECT_EQ(game::Localize::Instance->CurrentLanguage, "Japanese");
  EXPECT_EQ(Caption("ButtonLanguage"), "Language:Japanese");
  // The HUD's buttons, the open screen's captions and the hidden menu's.
  EXPECT_EQ(Caption("CF2_Setting"), "メニュー");
  EXPECT_EQ(Caption("CF2_ButtonTalk"), "トーク");
  EXPECT_EQ(Caption("SystemTitle"), "設定");
  EXPECT_EQ(Caption("ToggleFriendlyFire"), "同士討ち");
  EXPECT_EQ(Caption("ButtonStatus"), "ステータス");
  EXPECT_TRUE(sm->m_CanvasSystemSetting->activeSelf()) << "the screen stays open";
  // A second press goes back to English, which shows that the redraw works in both directions.
  language->ButtonChangeLanguage();
  EXPECT_EQ(Caption("CF2_Setting"), "Menu");
  EXPECT_EQ(Caption("SystemTitle"), "Settings");
}

TEST_F(MenuTownTest, TheHelpButtonPausesAndOpensThePagesAndCloseResumes) {
  ButtonSetting* help = Handler("ButtonHelpMenu");
  ASSERT_NE(help, nullptr);
  sm->ShowGameSetting();
  // Clicking the button, instead of calling its handler, also covers the wiring between the two.
  ASSERT_TRUE(help->GetComponent<engine::Button>()->Click());
  EXPECT_FALSE(sm->m_CanvasGameSetting->activeSelf()) << "the pages take the menu's place";
  game::CanvasHelpManager* pages = game::CanvasHelpManager::Instance.get();
  ASSERT_NE(pages, nullptr);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(pages->Panel->activeInHierarchy());
  EXPECT_FALSE(sm->m_CanvasUserController->activeSelf()) << "the controls are hidden";
  // Page 1 is indexed below, so fewer than two pages must stop the test here.
  ASSERT_GE(pages->Pages.size(), 2u);
  EXPECT_TRUE(pages->Pages[0]->activeSelf());
  Handler("ButtonHelpNext")->Help_NextPage();
  EXPECT_TRUE(pages->Pages[1]->activeSelf());
  EXPECT_FALSE(pages->Pages[0]->activeSelf());
  Handler("ButtonHelpClose")->CloseThisWindow_AndShowTPC();
  EXPECT_FALSE(pages->Panel->activeInHierarchy());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(sm->m_CanvasUserController->activeSelf());
}

TEST_F(MenuTownTest, SkippingUnseenPeopleFreezesOnlyThoseNotSeen) {
  game::StudentManager* roster = game::StudentManager::Instance.get();
  ASSERT_NE(roster, nullptr);
  // The classes come out one after another at the start.
  RunFor(10, 1.0f / 30);
  // People are dealt out in turn, starting with seen: sizes 0 and 0 give seen, 1 and 0 give
  // unseen, 1 and 1 give seen again. Two people are enough to fill both lists.
  std::vector<game::CharacterAI*> seen, unseen;
  for (int c : {1, 2, 3})
    for (int r : {1, 2})
      for (const auto& h : *roster->GetStudentsObj(c, r))
    if (GameObject* body = h.get(); body && body->activeInHierarchy())
      if (auto* ai = body->GetComponent<game::CharacterAI>(); ai && ai->m_IsRendered) {
        // Everyone starts unfrozen. Anyone still frozen after this call is left out, since they
        // would fail the seen check and pass the unseen one whatever SetAISkip did.
        ai->CharaView(true);
        if (ai->isFrozen()) continue;  // held by its seat
        (seen.size() <= unseen.size() ? seen : unseen).push_back(ai);
      }
  ASSERT_FALSE(seen.empty());
  ASSERT_FALSE(unseen.empty());
  // The flags are set by hand and SetAISkip follows with no frame in between, so nothing the
  // camera really sees can change them first.
  for (auto* ai : seen) ai->m_IsRendered->isRendered = true;
  for (auto* ai : unseen) ai->m_IsRendered->isRendered = false;
  roster->SetAISkip();
  for (auto* ai : seen) EXPECT_FALSE(ai->isFrozen()) << ai->gameObject()->name;
  for (auto* ai : unseen) EXPECT_TRUE(ai->isFrozen()) << ai->gameObject()->name;
}

}  // namespace
