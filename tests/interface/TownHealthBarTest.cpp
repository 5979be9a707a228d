// The played character's health bar in the town: it follows the body the
// camera follows, through switches, shows its health and hides when its body
// is behind the camera.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/PlayerBodies.h"
#include "content/PlayerHealthBar.h"
#include "core/RuntimeInitializer.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UI.h"
#include "interface/UIController.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/Health.h"
#include "tests/support/Support.h"

using engine::GameObject;
using game::SystemManager;
using game::UIController;

namespace {

// A bar that belongs to the played character is tested in the loaded town, with the real bodies
// and the real camera. Set-up registers the content and the player bodies, loads the scene, and
// then keeps the SystemManager and the bar's UIController. The tests change health, switch
// characters or move the camera, step some frames, and compare the slider and screen position with
// the body that SystemManager names as current. Drawn sums up whether the bar can be seen at all.
class TownHealthBarTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  UIController* bar = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    content::RegisterPlayerBodies();
    // Bodies and runtime set-up have to be in place before the scene loads, and the bar is looked
    // up only after ten frames have run.
    game::RuntimeInitializer::InitializeBeforeSceneLoad();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(10, 1.0f / 30);
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    GameObject* go = GameObject::Find(content::kPlayerHealthBar);
    ASSERT_NE(go, nullptr);
    bar = go->GetComponent<UIController>();
    ASSERT_NE(bar, nullptr);
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  static packages::controller::Health* HealthOf(GameObject* go) {
    return go->GetComponent<packages::controller::Health>();
  }
  bool Drawn() const {
    auto* group = bar->GetComponent<engine::CanvasGroup>();
    // The bar can be hidden in several ways: an inactive object, a disabled renderer or an alpha
    // of 0. One of them is enough, so the tests do not depend on which is used.
    return bar->gameObject()->activeInHierarchy() && bar->UIRenderer->enabled() && group && group->alpha > 0;
  }
};

TEST_F(TownHealthBarTest, TheBarFollowsThePlayedBodyAndOnlyIt) {
  GameObject* girl = sm->m_Character.get();
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(bar->m_Character.get(), girl) << "the camera's character from the start";
  ASSERT_NE(bar->m_Slider.get(), nullptr);
  EXPECT_FLOAT_EQ(bar->m_Slider->maxValue(), HealthOf(girl)->m_MaxHealth);
  // A quarter is clearly different from the full bar, so a slider that never updates would be
  // noticed.
  HealthOf(girl)->SetCurrentHealth(HealthOf(girl)->m_MaxHealth * 0.25f);
  Step(1, 1.0f / 30);
  EXPECT_FLOAT_EQ(bar->m_Slider->value(), HealthOf(girl)->m_MaxHealth * 0.25f);
  EXPECT_TRUE(Drawn()) << "over the played body in front of the camera";

  sm->ChangeSelectCharacter(0);
  Step(10, 1.0f / 30);
  GameObject* boy = sm->m_Character.get();
  // If the switch had kept the same body, the checks below would prove nothing.
  ASSERT_NE(boy, girl);
  EXPECT_EQ(bar->m_Character.get(), boy) << "the bar goes with the camera to the new body";
  EXPECT_FLOAT_EQ(bar->m_Slider->value(), HealthOf(boy)->currentHealth());
  // The body left behind no longer moves the bar.
  HealthOf(girl)->SetCurrentHealth(1);
  // Were the bar still tied to the old body, the slider would now show 1.
  Step(1, 1.0f / 30);
  EXPECT_FLOAT_EQ(bar->m_Slider->value(), HealthOf(boy)->currentHealth());
}

TEST_F(TownHealthBarTest, TheBarSitsOverTheHeadOnScreenAndHidesBehindTheCamera) {
  GameObject* girl = sm->m_Character.get();
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  Step(2, 1.0f / 30);
  const engine::Vector3 head = girl->transform()->position() + bar->offset;
  const engine::Vector3 screen = cam->WorldToScreenPoint(head);
  // A positive depth means the point lies in front of the camera; only then do its screen x and y
  // tell where the bar belongs.
  ASSERT_GT(screen.z, 0);
  EXPECT_NEAR(bar->transform()->position().x, screen.x, 1.0f);
  EXPECT_NEAR(bar->transform()->position().y, screen.y, 1.0f);
  EXPECT_TRUE(Drawn());
  // The follow camera off and turned away: the body is behind it.
  sm->CameraOFF();
  // The camera goes 5 units past the head along z and, unrotated, looks further along z, which
  // leaves the head 5 units behind it. The follow camera has to be off first, or it could move the
  // view back during the next frame.
  cam->transform()->SetPositionAndRotation(head + engine::Vector3(0, 0, 5), engine::Quaternion::Euler(0, 0, 0));
  Step(1, 1.0f / 30);
  EXPECT_FALSE(Drawn());
  sm->CameraReset();
}

}  // namespace
