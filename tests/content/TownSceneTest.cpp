/*
 * Loads the town scene by name and checks what stands in it: the bodies, camera, HUD and chat
 * bubbles, then a second load, the navigation mesh and a damaged layout file. The fixture's Load
 * registers the content and loads the scene, after which the tests step frames so that components
 * can start before they are examined. Scene, manager instance, mesh switch and data root are
 * shared by the whole process, so whatever a test changes there has to be put back. The layout is
 * read from under the data root, which lets one test swap in a broken file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "characters/ChatHP_UI.h"
#include "content/Content.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/core/Resources.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "packages/controller/CameraController.h"
#include "packages/touch/TouchControls.h"
#include "tests/support/Support.h"

using game::SystemManager;
using packages::touch::TouchControls;
using testing_support::EngineTest;

namespace {

class TownSceneTest : public EngineTest {
 protected:
  // Only the navigation test pays for the navigation mesh.
  void Load(bool navigation) {
    // The switch has to be set before the scene loads, because the load is what starts the mesh
    // build.
    engine::NavMesh::SetBuildOnSceneLoad(navigation);
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
  }
  void TearDown() override {
    // The base teardown runs first, then the mesh switch returns to on for the tests that follow.
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
};

TEST_F(TownSceneTest, BuildsTheTownAroundThePlayedGirl) {
  Load(false);
  SystemManager* sm = SystemManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  Step(2);
  // The manager switches itself off when it lacks its camera, so being enabled after two frames
  // stands for a finished start.
  ASSERT_TRUE(sm->enabled()) << "the town manager found its follow camera";
  // Bodies: 0 the boy, 1 the girl, the girl played and followed.
  ASSERT_EQ(sm->ChangeCharacter.size(), 2u);
  engine::GameObject* girl = sm->ChangeCharacter[1].get();
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(sm->m_Character.get(), girl);
  EXPECT_EQ(girl->tag(), "Player");
  EXPECT_EQ(sm->ChangeCharacter[0]->tag(), "Character 1");
  EXPECT_EQ(girl->layer(), engine::LayerMask::NameToLayer("Player"));
  // NameToLayer gives -1 for a name that has no layer, so these two lines prove the names are
  // registered.
  EXPECT_NE(engine::LayerMask::NameToLayer("Ragdoll"), -1);
  EXPECT_NE(engine::LayerMask::NameToLayer("Vehicle"), -1);
  // A layer is an index while a mask is a bit set, which is why this compares with GetMask and not
  // with NameToLayer.
  EXPECT_EQ(sm->m_PlayerLayer, engine::LayerMask::GetMask({"Player"}));
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(sm->m_CameraController.get(), cam->GetComponent<packages::controller::CameraController>());
  EXPECT_EQ(sm->m_CameraController->character(), girl);
  // Distances are indexed by layer number, and 0 means the layer has no distance of its own and
  // uses the camera's far plane.
  EXPECT_FLOAT_EQ(cam->layerCullDistances[18], 70);
  EXPECT_FLOAT_EQ(cam->layerCullDistances[22], 25);
  EXPECT_FLOAT_EQ(cam->layerCullDistances[25], 15);
  EXPECT_FLOAT_EQ(cam->layerCullDistances[0], 0);
  // Place and HUD line.
  EXPECT_EQ(sm->m_CharaPlace, SystemManager::PlaceID::SchoolGround);
  ASSERT_NE(sm->m_CanvasTimeText.get(), nullptr);
  EXPECT_EQ(sm->m_CanvasTimeText->text, "Day 1 - 07:21 ￥ 500");
  // Menus start hidden, the on-foot buttons shown, Talk waits for a partner.
  EXPECT_FALSE(sm->m_CanvasGameSetting->activeSelf());
  EXPECT_FALSE(sm->m_CanvasTalk->activeSelf());
  EXPECT_FALSE(sm->m_CanvasCarSpeed->activeSelf());
  EXPECT_TRUE(TouchControls::IsVisible("Jump"));
  EXPECT_TRUE(TouchControls::IsVisible("Setting")) << "the settings menu is built";
  EXPECT_FALSE(TouchControls::IsVisible("Talk"));
  EXPECT_FALSE(TouchControls::IsVisible("Siren"));
  // Both names must lead to the same control, so code using either one shows or hides the same
  // button.
  EXPECT_EQ(TouchControls::Find("CF2_ButtonTalk"), TouchControls::Find("Talk"));
  // Ten bubbles copied from the template under CanvasEnemyUI, their texts bound.
  ASSERT_EQ(sm->chatUI.size(), 10u);
  engine::GameObject* enemyUI = engine::GameObject::Find("CanvasEnemyUI");
  ASSERT_NE(enemyUI, nullptr);
  for (auto& b : sm->chatUI) {
    ASSERT_TRUE(b);
    EXPECT_EQ(b->transform()->parent(), enemyUI->transform());
    auto* ui = b->GetComponent<game::ChatHP_UI>();
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui->NameText.get(), nullptr);
    EXPECT_NE(ui->ChatText.get(), nullptr);
    EXPECT_EQ(ui->ChatText->gameObject()->name, "ChatText");
  }
  // The ground holds the bodies up.
  const float y0 = girl->transform()->position().y;
  // Sixty frames of 1/30 s are two seconds, time enough for an unsupported body to fall many
  // metres, against a tolerance of 5 cm.
  Step(60, 1.0f / 30);
  EXPECT_NEAR(girl->transform()->position().y, y0, 0.05f);
}

TEST_F(TownSceneTest, LoadingTheTownAgainLeavesOneManagerAndOneCounter) {
  Load(false);
  Step(3);
  SystemManager* first = SystemManager::Instance.get();
  ASSERT_NE(first, nullptr);
  // The manager's object outlives scene changes; the next town's manager takes over.
  engine::SceneManager::LoadSceneNow("quillworld");
  SystemManager* second = SystemManager::Instance.get();
  ASSERT_NE(second, first);
  // The counter is static and runs from 0 to 30: 12 becomes 13, and 30 becomes 31 % 31 = 0. Two
  // live managers would advance it by 2 in the one frame and miss the expected value.
  const int counter = SystemManager::FrameCnt;
  Step(1);
  EXPECT_EQ(SystemManager::FrameCnt, (counter + 1) % 31) << "one manager counts per frame";
  EXPECT_EQ(engine::FindObjectsOfType<SystemManager>().size(), 1u);
  EXPECT_EQ(SystemManager::Instance.get(), second);
  EXPECT_EQ(second->m_CharaPlace, SystemManager::PlaceID::SchoolGround);
}

TEST_F(TownSceneTest, NavigationMeshIsBuiltOffTheMainThread) {
  Load(true);
  // The scene is up before its navigation mesh: loading does not wait for it.
  EXPECT_TRUE(engine::NavMesh::isBuilding() || !engine::NavMesh::hasMesh());
  Step(1);
  // The build runs on another thread, so the test waits for it and then steps a frame before
  // asking for the mesh.
  engine::NavMesh::WaitForPendingWork();
  Step(1);
  ASSERT_TRUE(engine::NavMesh::hasMesh());
  // Each sample accepts a walkable point within 1 m of the given one. The second lies at height
  // 12, so the ground below cannot satisfy it.
  engine::NavMeshHit hit;
  // The school ground and the school's roof are both walkable.
  EXPECT_TRUE(engine::NavMesh::SamplePosition({200, 0, 250}, hit, 1.0f, engine::NavMesh::AllAreas));
  EXPECT_TRUE(engine::NavMesh::SamplePosition({80, 12, 95}, hit, 1.0f, engine::NavMesh::AllAreas));
}

TEST_F(TownSceneTest, ABrokenTownFileKeepsThePlayerOutOfAHalfBuiltTown) {
  namespace fs = std::filesystem;
  // The process number in the name keeps test runs going on at the same time out of each other's
  // folder.
  const fs::path root = fs::temp_directory_path() / ("quillmere-broken-town-" + std::to_string(::getpid()));
  fs::create_directories(root / "town");
  // A number beyond any float: the load stops, naming the file and the entry.
  std::ofstream(root / "town" / "layout.json")
      << R"({"ground": {"name": "Ground", "center": [0, -0.5, 0], "size": [10, 1, 10]},)" "\n"
      << R"("spawns": [{"name": "PlayerGirl", "position": [1e39, 0, 0]}]})" "\n";
  // The old data root is kept and put back before the first assertion, since a failed ASSERT
  // leaves the test at once and would strand later tests on the broken folder.
  const std::string saved = engine::Resources::DataRoot();
  engine::Resources::SetDataRoot(root.string());
  testing_support::LogCapture log;
  Load(false);
  Step(2);
  engine::Resources::SetDataRoot(saved);
  EXPECT_EQ(SystemManager::Instance.get(), nullptr) << "no town manager in a town that is not there";
  EXPECT_EQ(engine::GameObject::Find("Town"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("PlayerGirl"), nullptr);
  EXPECT_EQ(content::CurrentTownLayout(), nullptr);
  engine::GameObject* text = engine::GameObject::Find("TownErrorText");
  ASSERT_NE(text, nullptr) << "the screen says why";
  const std::string shown = text->GetComponent<engine::Text>()->text;
  EXPECT_NE(shown.find("layout.json:2: spawns[0] \"PlayerGirl\": position"), std::string::npos) << shown;
  EXPECT_TRUE(log.Contains("the town is not built"));
  std::error_code ec;
  // The overload taking an error code does not throw, so a failed clean-up cannot fail the test.
  fs::remove_all(root, ec);
}

}  // namespace
