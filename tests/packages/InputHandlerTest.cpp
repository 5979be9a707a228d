// The player's input handlers on a body: move input, ability buttons, item buttons.
#include <memory>
#include <vector>

#include "engine/input/InputFeed.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/ControllerHandler.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/InventoryHandler.h"
#include "packages/controller/Item.h"
#include "packages/controller/PlayerInput.h"
#include "packages/controller/PrimaryItemType.h"
#include "tests/packages/ControllerFixture.h"

namespace {

using namespace controller_test;
using packages::controller::CameraController;
using packages::controller::ControllerHandler;
using packages::controller::EventHandler;
using packages::controller::Inventory;
using packages::controller::InventoryHandler;
using packages::controller::Item;
using packages::controller::PlayerInput;
using packages::controller::PrimaryItemType;

// Stands a character on the ground with PlayerInput and ControllerHandler beside its controller.
// Tests set axes and keys through InputFeed, advance some steps, and then look at the controller
// or its abilities, so the whole way from button to body is covered.
class InputHandlerTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerTest::SetUp();
    Ground();
    controller = Body("Player", {0, 0, 0});
    body = controller->gameObject();
    body->AddComponent<PlayerInput>();
    handler = body->AddComponent<ControllerHandler>();
    // Gives the body a few steps to settle on the ground before any input arrives.
    Steps(5);
  }
  void TearDown() override {
    // The feed is shared by all tests, and several of them end with a key or axis still held.
    // Without this the next test would start with that input.
    InputFeed::ReleaseAll();
    ControllerTest::TearDown();
  }

  RigidbodyCharacterController* controller = nullptr;
  GameObject* body = nullptr;
  ControllerHandler* handler = nullptr;
};

TEST_F(InputHandlerTest, StickMovesTheBodyAlongTheCameraView) {
  auto* cam = GameObject::Create("Camera")->AddComponent<CameraController>();
  cam->SetCharacter(body);
  // With the view turned by 90 degrees, pushing the stick forward has to mean +x. A body that
  // ignored the camera would move along z, which the second check rules out.
  cam->Rotate(90, 0);  // looking along +x
  InputFeed::SetAxis("Vertical", 1.0f);
  Seconds(1.0f);
  const Vector3 p = body->transform()->position();
  EXPECT_GT(p.x, 1.0f);
  EXPECT_NEAR(p.z, 0.0f, 0.2f);
}

TEST_F(InputHandlerTest, StickFollowsWhicheverCameraFollowsTheBodyNow) {
  auto* first = GameObject::Create("Camera A")->AddComponent<CameraController>();
  auto* second = GameObject::Create("Camera B")->AddComponent<CameraController>();
  first->SetCharacter(body);
  first->Rotate(90, 0);  // looking along +x
  // The stick stays like this to the end of the test, so each change of direction below comes from
  // the cameras alone.
  InputFeed::SetAxis("Vertical", 1.0f);
  Steps(1);
  EXPECT_GT(controller->InputDirection().x, 0.9f);
  // The first camera is switched off and the second, looking along -x, follows the body.
  first->SetEnabled(false);
  second->SetCharacter(body);
  // Rotate adds to the present yaw, so that yaw is taken off first to end at exactly -90. From a
  // yaw of 30, for instance, it turns by -120.
  second->Rotate(-90.0f - second->yaw(), 0);
  Steps(1);
  EXPECT_LT(controller->InputDirection().x, -0.9f);
  // The second lets go; the first is back on.
  second->SetCharacter(nullptr);
  // The first camera was never given the body again; it has to remember its character while it is
  // switched off.
  first->SetEnabled(true);
  Steps(1);
  EXPECT_GT(controller->InputDirection().x, 0.9f);
}

TEST_F(InputHandlerTest, ACameraWokenLaterIsFollowedAndADestroyedOneIsNot) {
  // Made on an object that is off: it follows the body once the object is on.
  GameObject* rig = GameObject::Create("Late camera");
  rig->SetActive(false);
  auto* late = rig->AddComponent<CameraController>();
  // The character is set while the object is inactive. The link must be kept and take effect once
  // the object wakes.
  late->SetCharacter(body);
  late->Rotate(90.0f - late->yaw(), 0);  // looking along +x
  InputFeed::SetAxis("Vertical", 1.0f);
  Steps(1);
  EXPECT_LT(controller->InputDirection().x, 0.5f) << "a camera that is off is not followed";
  rig->SetActive(true);
  Steps(1);
  EXPECT_GT(controller->InputDirection().x, 0.9f);
  // Gone: the next one that follows the body takes over.
  auto* other = GameObject::Create("Other camera")->AddComponent<CameraController>();
  // From here two cameras follow the body. Destroying the older one must leave this one in charge,
  // with no use of the camera that is gone.
  other->SetCharacter(body);
  other->Rotate(-90.0f - other->yaw(), 0);
  engine::DestroyImmediate(rig);
  Steps(1);
  EXPECT_LT(controller->InputDirection().x, -0.9f);
}

TEST_F(InputHandlerTest, GameplayInputOffStillsTheBody) {
  InputFeed::SetAxis("Vertical", 1.0f);
  Steps(2);
  EXPECT_GT(controller->InputVector().magnitude(), 0.5f);
  EventHandler::ExecuteEvent<bool>(body, "OnAllowGameplayInput", false);
  // No step has run since the event, so the input must be cleared by the event itself and not by
  // the next reading.
  EXPECT_FLOAT_EQ(controller->InputVector().magnitude(), 0.0f);
  // The stick is still pushed forward; further steps must not let it through again.
  Steps(2);
  EXPECT_FLOAT_EQ(controller->InputVector().magnitude(), 0.0f);
  EXPECT_FALSE(handler->allowGameplayInput());
  EventHandler::ExecuteEvent<bool>(body, "OnAllowGameplayInput", true);
  Steps(1);
  EXPECT_GT(controller->InputVector().magnitude(), 0.5f);
  // Switching the handler off has to clear the input at once as well. Otherwise the body would
  // keep walking on the last value.
  handler->SetEnabled(false);
  EXPECT_FLOAT_EQ(controller->InputVector().magnitude(), 0.0f);
}

// Covers the two ways a button can end an ability it started: by its release, or by the next
// press.
TEST_F(InputHandlerTest, AbilityButtonsFollowStartAndStopTypes) {
  auto* hold = body->AddComponent<ProbeAbility>();
  hold->m_InputName = "Jump";  // space
  hold->m_StartType = AbilityStartType::ButtonDown;
  hold->m_StopType = AbilityStopType::ButtonUp;
  hold->concurrent = true;
  auto* toggle = body->AddComponent<ProbeAbility>();
  toggle->m_InputName = "Fire1";  // left ctrl
  toggle->m_StartType = AbilityStartType::ButtonDown;
  toggle->m_StopType = AbilityStopType::ButtonToggle;
  toggle->concurrent = true;

  InputFeed::SetKey(KeyCode::Space, true);
  Steps(1);
  EXPECT_TRUE(hold->IsActive());
  // The key stays down here, and a held key must neither end nor toggle the ability.
  Steps(2);
  EXPECT_TRUE(hold->IsActive());
  InputFeed::SetKey(KeyCode::Space, false);
  Steps(1);
  EXPECT_FALSE(hold->IsActive());

  // The press that starts a toggled ability does not stop it again.
  InputFeed::SetKey(KeyCode::LeftControl, true);
  Steps(1);
  EXPECT_TRUE(toggle->IsActive());
  // The release means nothing to a toggled ability; only the next press ends it.
  InputFeed::SetKey(KeyCode::LeftControl, false);
  Steps(1);
  EXPECT_TRUE(toggle->IsActive());
  InputFeed::SetKey(KeyCode::LeftControl, true);
  Steps(1);
  EXPECT_FALSE(toggle->IsActive());
}

// Buttons shared by many abilities, more than a body usually has: every one
// of them answers to its own button's press.
TEST_F(InputHandlerTest, EveryAbilityOnAButtonStartsWithItsPressHoweverMany) {
  std::vector<ProbeAbility*> abilities;
  for (int i = 0; i < 20; ++i) {
    auto* a = body->AddComponent<ProbeAbility>();
    // Odd indexes answer to Jump and even ones to Fire1, which gives ten abilities on each button.
    a->m_InputName = i % 2 ? "Jump" : "Fire1";
    a->m_StartType = AbilityStartType::ButtonDown;
    a->m_StopType = AbilityStopType::ButtonUp;
    a->concurrent = true;
    abilities.push_back(a);
  }
  // Adding an ability component is enough to enter it in the controller's list; the test never
  // registers one itself.
  ASSERT_EQ(controller->m_Abilities.size(), 20u);
  // Counts the active abilities whose index is odd (1) or even (0), that is, those on one button.
  auto active = [&](int parity) {
    int n = 0;
    for (int i = 0; i < 20; ++i) n += (i % 2 == parity) && abilities[static_cast<size_t>(i)]->IsActive();
    return n;
  };
  InputFeed::SetKey(KeyCode::Space, true);
  Steps(1);
  EXPECT_EQ(active(1), 10);
  EXPECT_EQ(active(0), 0);
  // The release of one button and the press of the other fall in the same step, and both groups
  // have to react in it.
  InputFeed::SetKey(KeyCode::Space, false);
  InputFeed::SetKey(KeyCode::LeftControl, true);
  Steps(1);
  EXPECT_EQ(active(1), 0) << "released with the button";
  EXPECT_EQ(active(0), 10);
}

TEST_F(InputHandlerTest, DoublePressStartsOnlyWithinItsTime) {
  auto* dash = body->AddComponent<ProbeAbility>();
  dash->m_InputName = "Jump";
  dash->m_StartType = AbilityStartType::DoublePress;
  // One press and release, each seen by its own step. The presses of two taps in a row are
  // therefore two steps, or 0.04 s, apart.
  auto tap = [&] {
    InputFeed::SetKey(KeyCode::Space, true);
    Steps(1);
    InputFeed::SetKey(KeyCode::Space, false);
    Steps(1);
  };
  tap();
  Steps(30);  // 0.6 s later: too slow
  // Too late to pair with the first tap, but it counts as the first press of a new pair, which the
  // next tap completes.
  tap();
  EXPECT_FALSE(dash->IsActive());
  tap();
  // The key is already up again at this point, so the dash must also outlast the release.
  EXPECT_TRUE(dash->IsActive());
}

TEST_F(InputHandlerTest, SwitchedOffPlayerInputReadsNothing) {
  // Only the source of the input is switched off. The handler is still on, so the zero shows that
  // it gets nothing to pass along.
  body->GetComponent<PlayerInput>()->SetEnabled(false);
  InputFeed::SetAxis("Vertical", 1.0f);
  Steps(2);
  EXPECT_FLOAT_EQ(controller->InputVector().magnitude(), 0.0f);
}

TEST_F(InputHandlerTest, ItemButtonUsesTheHeldItem) {
  // A local object whose address the item and the inventory use, so it has to outlive the body.
  PrimaryItemType sword(77, "Katana");
  auto* inventory = body->AddComponent<Inventory>();
  auto* itemObject = GameObject::Create("Katana");
  itemObject->transform()->SetParent(body->transform(), false);
  auto* item = itemObject->AddComponent<Item>();
  item->m_ItemType = &sword;
  auto* items = body->AddComponent<InventoryHandler>();
  // One step lets the components just added start before the inventory is used.
  Steps(1);
  // Picked up and equipped in one call, because the button acts on the item in hand.
  inventory->PickupItemType(&sword, 1, true, true);
  int uses = 0;
  EventHandler::RegisterEvent(body, "OnItemUse", [&] { ++uses; });

  // Left ctrl is Fire1, the button that uses the item here.
  InputFeed::SetKey(KeyCode::LeftControl, true);
  Steps(1);
  EXPECT_EQ(uses, 1);
  EXPECT_TRUE(item->InUse());
  InputFeed::SetKey(KeyCode::LeftControl, false);
  Steps(1);
  EXPECT_FALSE(item->InUse());

  items->SetEnabled(false);
  // The item is still held and the press is a new one, so the count can stay at 1 only because the
  // handler is off.
  InputFeed::SetKey(KeyCode::LeftControl, true);
  Steps(1);
  EXPECT_EQ(uses, 1);
  engine::DestroyImmediate(body);  // before the item type goes
}

}  // namespace
