// The health bar that follows a character: its slider or heart row, its place
// on the screen, its switching off when far or behind the camera, and the
// global events it listens to.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UI.h"
#include "interface/UIController.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Health.h"
#include "tests/support/Support.h"

using engine::GameObject;
using engine::Vector3;
using game::UIController;
using packages::controller::EventHandler;
using packages::controller::Health;

namespace {

// A camera at (0, 1.6, -10) looking down +z and a screen canvas.
class UIControllerTest : public testing_support::EngineTest {
 protected:
  // SetUp fills both pointers again for every test, and Bar() needs the canvas to exist before it
  // is called.
  engine::Camera* cam = nullptr;
  GameObject* canvas = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    // No test hands this camera to a bar, so the controller has to find it by itself. The position
    // matters to the tests below: anything with z under -10 is behind the camera.
    camObj->transform()->SetPosition({0, 1.6f, -10});
    cam = camObj->AddComponent<engine::Camera>();
    canvas = GameObject::Create("CanvasEnemyUI");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform::Ensure(canvas);
  }
  GameObject* Body(const std::string& name, const Vector3& at, float maxHealth = 100) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    // The maximum is set before the current value and both get the same number, so each body
    // starts at full health.
    go->AddComponent<Health>()->m_MaxHealth = maxHealth;
    go->GetComponent<Health>()->SetCurrentHealth(maxHealth);
    return go;
  }
  // A bar with its own graphic; a slider child when `slider`, else a row of `images` hearts.
  UIController* Bar(GameObject* character, bool slider, int images = 0, bool activeOnStart = true) {
    GameObject* b = GameObject::Create("HPBar");
    b->transform()->SetParent(canvas->transform(), false);
    engine::RectTransform::Ensure(b);
    b->AddComponent<engine::Image>();
    auto* ui = b->AddComponent<UIController>();
    ui->ActiveOnStart = activeOnStart;
    ui->m_Character = character;
    // m_Slider is not assigned here. The first test checks that after one frame the controller has
    // found this child by itself.
    if (slider) {
      GameObject* s = GameObject::Create("Slider");
      s->transform()->SetParent(b->transform(), false);
      engine::RectTransform::Ensure(s);
      s->AddComponent<engine::Slider>();
    }
    // Hearts are appended in order, so index 0 is the first heart to fill and the last index the
    // first to go out.
    for (int i = 0; i < images; ++i) {
      GameObject* h = GameObject::Create("Heart" + std::to_string(i));
      h->transform()->SetParent(b->transform(), false);
      engine::RectTransform::Ensure(h);
      ui->m_Images.emplace_back(h->AddComponent<engine::Image>());
    }
    // Only the full sprite is set, for slider bars as well, so an empty heart sprite later proves
    // that the row was not touched. A test that wants half hearts adds that sprite before the
    // first Step.
    ui->m_FullImageSprite = "heart_full";
    return ui;
  }
  // Counts a bar with no renderer as not drawn. It looks at the graphic and not at the object, so
  // a bar can be active and still not drawn.
  bool Drawn(UIController* ui) const { return ui->UIRenderer && ui->UIRenderer->enabled(); }
};

TEST_F(UIControllerTest, TheSliderFollowsHealthAndTheBarFollowsItsCharacterOnScreen) {
  GameObject* aoi = Body("Aoi", {0, 0, 0}, 80);
  // The bar gets a slider and two hearts, to show that the slider wins when both are there.
  UIController* ui = Bar(aoi, true, 2);
  Step(1);
  ASSERT_TRUE(ui->m_Slider);
  EXPECT_FLOAT_EQ(ui->m_Slider->maxValue(), 80);
  EXPECT_FLOAT_EQ(ui->m_Slider->value(), 80);
  // No frame runs between this change and the check, so the slider has to follow the health change
  // at once and not by polling in the next Step.
  aoi->GetComponent<Health>()->SetCurrentHealth(30);
  EXPECT_FLOAT_EQ(ui->m_Slider->value(), 30);
  // With a slider the heart row is left as it was.
  EXPECT_EQ(ui->m_Images[0]->sprite, "");
  EXPECT_TRUE(ui->m_Images[1]->enabled());

  Step(1);
  // The bar belongs 2 units above the character's position: a body at the origin is compared with
  // the projection of (0, 2, 0), within half a pixel.
  Vector3 screen = cam->WorldToScreenPoint({0, 2, 0});
  EXPECT_TRUE(Drawn(ui));
  EXPECT_NEAR(ui->transform()->position().x, screen.x, 0.5f);
  EXPECT_NEAR(ui->transform()->position().y, screen.y, 0.5f);

  // Behind the camera, then far away: not drawn; back in front: drawn where it is.
  aoi->transform()->SetPosition({0, 0, -20});
  // With the camera at z = -10 looking along +z, z = -20 is 10 units behind it, and z = 2600 below
  // is 2610 units in front.
  Step(1);
  EXPECT_FALSE(Drawn(ui));
  aoi->transform()->SetPosition({0, 0, 2600});
  Step(1);
  EXPECT_FALSE(Drawn(ui));
  aoi->transform()->SetPosition({3, 0, 5});
  Step(1);
  EXPECT_TRUE(Drawn(ui));
  screen = cam->WorldToScreenPoint({3, 2, 5});
  EXPECT_NEAR(ui->transform()->position().x, screen.x, 0.5f);
}

TEST_F(UIControllerTest, TheHeartRowShowsWholeAndHalfHeartsAndASliverWhileAlive) {
  struct Case {
    bool halves;
    float health;
    const char* row;  // F full, H half, - off
  };
  // Five hearts share 100 health, so a heart is worth 20 and a half 10. With halves, 50 gives two
  // and a half, while 55 already fills the third heart. Without halves, part of a heart is
  // dropped, so 99 shows four, but 1 still lights the first heart because the character is alive.
  const Case cases[] = {
      {true, 100, "FFFFF"}, {true, 50, "FFH--"}, {true, 55, "FFF--"}, {true, 1, "H----"},
      {true, 0, "-----"},   {false, 55, "FF---"}, {false, 1, "F----"}, {false, 99, "FFFF-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.health) + (c.halves ? " halves" : " whole"));
    GameObject* body = Body("Body", {0, 0, 0});
    UIController* ui = Bar(body, false, 5);
    if (c.halves) ui->m_HalfImageSprite = "heart_half";
    Step(1);
    body->GetComponent<Health>()->SetCurrentHealth(c.health);
    // A disabled heart reads as off whatever its sprite is. An unexpected sprite becomes '?',
    // which matches no expected row.
    std::string row;
    for (auto& h : ui->m_Images)
      row += !h->enabled() ? '-' : h->sprite == "heart_full" ? 'F' : h->sprite == "heart_half" ? 'H' : '?';
    EXPECT_EQ(row, c.row);
    // Bar and body both go before the next case, so each case starts with a full body and a newly
    // built bar.
    engine::DestroyImmediate(ui->gameObject());
    engine::DestroyImmediate(body);
  }
}

TEST_F(UIControllerTest, ABarWithoutACharacterTakesTheCamerasAndObeysTheGlobalEvents) {
  GameObject* aoi = Body("Aoi", {0, 0, 0});
  GameObject* ren = Body("Ren", {2, 0, 0}, 50);
  UIController* ui = Bar(nullptr, true);
  Step(1);
  // The null target makes this a global event. The frame before it gives the bar time to register.
  EventHandler::ExecuteEvent<GameObject*>(nullptr, "OnCameraAttachCharacter", aoi);
  EXPECT_EQ(ui->m_Character.get(), aoi);
  EXPECT_EQ(ui->targetTfm.get(), aoi->transform());
  // A new character: the old one's changes no longer reach the bar.
  EventHandler::ExecuteEvent<GameObject*>(nullptr, "OnCameraAttachCharacter", ren);
  EXPECT_FLOAT_EQ(ui->m_Slider->maxValue(), 50);
  // Ren's maximum of 50 is now on the slider; it would drop to 10 here if the bar still listened
  // to Aoi.
  aoi->GetComponent<Health>()->SetCurrentHealth(10);
  EXPECT_FLOAT_EQ(ui->m_Slider->value(), 50);
  ren->GetComponent<Health>()->SetCurrentHealth(20);
  EXPECT_FLOAT_EQ(ui->m_Slider->value(), 20);

  EventHandler::ExecuteEvent<bool>(nullptr, "OnShowUI", false);
  EXPECT_FALSE(ui->gameObject()->activeSelf());
  // The bar is inactive at this point, so its registration has to outlast being switched off, or
  // nothing could show it again.
  EventHandler::ExecuteEvent<bool>(nullptr, "OnShowUI", true);
  EXPECT_TRUE(ui->gameObject()->activeSelf());
  // Cleared: the global events no longer reach it.
  EventHandler::ExecuteEvent(nullptr, "OnEventHandlerClear");
  EventHandler::ExecuteEvent<bool>(nullptr, "OnShowUI", false);
  EXPECT_TRUE(ui->gameObject()->activeSelf());
  EventHandler::ExecuteEvent<GameObject*>(nullptr, "OnCameraAttachCharacter", aoi);
  EXPECT_EQ(ui->m_Character.get(), ren);

  // Attached to nothing: hidden.
  ui->AttachCharacter(nullptr);
  EXPECT_FALSE(ui->gameObject()->activeSelf());
  EXPECT_FALSE(Drawn(ui));
}

TEST_F(UIControllerTest, ABarMadeAfterTheCameraTookItsCharacterFollowsThatCharacter) {
  GameObject* aoi = Body("Aoi", {0, 0, 0});
  auto* follow = cam->gameObject()->AddComponent<packages::controller::CameraController>();
  // The camera takes its character before the bar exists, so the bar cannot hear the attach event
  // and has to ask the camera's controller instead.
  follow->InitializeCharacter(aoi);
  Step(1);
  UIController* ui = Bar(nullptr, true);
  Step(1);
  EXPECT_EQ(ui->m_Character.get(), aoi);
}

TEST_F(UIControllerTest, ABarWithAGroupHidesItsSliderWithItsOwnGraphic) {
  GameObject* aoi = Body("Aoi", {0, 0, 0});
  UIController* ui = Bar(aoi, true);
  // The slider is a child with its own object, so disabling the bar's graphic does not hide it.
  // The group's alpha covers the children too.
  auto* group = ui->gameObject()->AddComponent<engine::CanvasGroup>();
  Step(1);
  EXPECT_TRUE(Drawn(ui));
  EXPECT_FLOAT_EQ(group->alpha, 1);
  aoi->transform()->SetPosition({0, 0, -20});  // behind the camera
  Step(1);
  EXPECT_FALSE(Drawn(ui));
  EXPECT_FLOAT_EQ(group->alpha, 0) << "the slider below is not left showing";
  aoi->transform()->SetPosition({0, 0, 0});
  Step(1);
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(UIControllerTest, AShieldBarListensToTheShieldOnly) {
  GameObject* aoi = Body("Aoi", {0, 0, 0});
  aoi->GetComponent<Health>()->m_MaxShield = 40;
  aoi->GetComponent<Health>()->SetCurrentShield(40);
  UIController* ui = Bar(aoi, true);
  // Set before the first Step, so that the bar binds to the shield from the start: the slider's
  // maximum is then 40 and not the health's 100.
  ui->m_MonitorHealth = false;
  Step(1);
  EXPECT_FLOAT_EQ(ui->m_Slider->maxValue(), 40);
  aoi->GetComponent<Health>()->SetCurrentHealth(10);
  EXPECT_FLOAT_EQ(ui->m_Slider->value(), 40);
  aoi->GetComponent<Health>()->SetCurrentShield(15);
  EXPECT_FLOAT_EQ(ui->m_Slider->value(), 15);
}

TEST_F(UIControllerTest, AnInactiveBarWithoutACharacterIgnoresAttaching) {
  GameObject* aoi = Body("Aoi", {0, 0, 0});
  UIController* ui = Bar(nullptr, true, 0, false);
  // No frame has run, and the bar has neither a character nor ActiveOnStart, so the call leaves
  // m_Character empty.
  ui->AttachCharacter(aoi);
  EXPECT_FALSE(ui->m_Character);
}

}  // namespace
