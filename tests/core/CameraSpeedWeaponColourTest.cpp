// The look speeds from the settings, the save and the first-start joystick choice
// reach the look axes and turn the view; weapons given back take the pink-weapon setting.
#include <gtest/gtest.h>

#include "characters/CharacterStatus.h"
#include "characters/MaterialManager.h"
#include "core/SaveGameManager.h"
#include "core/SettingManager.h"
#include "core/SystemManager.h"
#include "core/SystemSettingManager.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/UI.h"
#include "interface/ToggleSetting.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/CameraHandler.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/PrimaryItemType.h"
#include "packages/controller/ShootableWeapon.h"
#include "packages/touch/TouchControls.h"
#include "packages/touch/TouchPad.h"
#include "packages/touch/TouchStick.h"
#include "tests/support/Support.h"

using engine::GameObject;
using game::SaveGameManager;
using game::SystemManager;
using packages::touch::TouchControls;

namespace {

// Builds by hand the few objects the look settings pass through: the manager, a stick and a pad
// under one canvas, and the settings screen with its two texts. The tests add the save manager
// themselves, because what it loads depends on what is stored before it starts.
class LookSpeedTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  game::SystemSettingManager* screen = nullptr;
  GameObject* stick = nullptr;
  GameObject* pad = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    // A store in memory takes the default's place before anything is created, so the tests neither
    // read nor change saves on disk.
    engine::SaveStore::UseMemoryDefault();
    sm = GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    GameObject* controls = GameObject::Create("CanvasUserController");
    controls->AddComponent<engine::Canvas>();
    stick = Control<packages::touch::TouchStick>(controls, "CF2_LookJoyStick");
    pad = Control<packages::touch::TouchPad>(controls, "CF2_LookTrackpad");
    sm->m_CanvasUserController = controls;
    sm->CF2_LookJoyStick = stick;
    sm->CF2_LookTrackpad = pad;
    screen = GameObject::Create("SystemSetting")->AddComponent<game::SystemSettingManager>();
    screen->CameraSpeedX = GameObject::Create("SpeedX")->AddComponent<engine::Text>();
    screen->CameraSpeedY = GameObject::Create("SpeedY")->AddComponent<engine::Text>();
  }
  template <class T>
  static GameObject* Control(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    engine::RectTransform::Ensure(go);
    auto* c = go->AddComponent<T>();
    // Stick and pad drive the same two axes, so one scale per axis governs whichever of them is
    // active.
    c->horizontalAxis = "Mouse X";
    c->verticalAxis = "Mouse Y";
    return go;
  }
  // The step lets the new manager start, and that is when it reads the store and applies the
  // speeds. Stored values and settings must therefore be in place before this call.
  SaveGameManager* StartSave() {
    auto* save = GameObject::Create("SaveGameManager")->AddComponent<SaveGameManager>();
    Step(1);
    return save;
  }
};

TEST_F(LookSpeedTest, ASpeedReachesTheAxesTheSaveManagerAndTheScreen) {
  // Created without a step, so nothing has been loaded yet and the values checked next come from
  // CameraSpeedSet.
  auto* save = GameObject::Create("SaveGameManager")->AddComponent<SaveGameManager>();
  sm->CameraSpeedSet(0.3f, 0.25f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxisScale("Mouse X"), 0.3f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxisScale("Mouse Y"), 0.25f);
  EXPECT_FLOAT_EQ(save->CameraSpeedX, 0.3f);
  EXPECT_FLOAT_EQ(save->CameraSpeedY, 0.25f);
  EXPECT_EQ(screen->CameraSpeedX->text, "0.3");
  EXPECT_EQ(screen->CameraSpeedY->text, "0.25");

  // The stick and the pad each come with their own speeds.
  sm->CF2_LookJoySickONOFF(true);
  EXPECT_TRUE(sm->CF2_LookJoyStickON);
  EXPECT_TRUE(stick->activeSelf());
  EXPECT_FALSE(pad->activeSelf());
  EXPECT_FLOAT_EQ(TouchControls::GetAxisScale("Mouse X"), 0.1f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxisScale("Mouse Y"), 0.05f);
  sm->CF2_LookJoySickONOFF(false);
  EXPECT_FALSE(stick->activeSelf());
  EXPECT_TRUE(pad->activeSelf());
  EXPECT_FLOAT_EQ(save->CameraSpeedX, 0.14f);
  EXPECT_FLOAT_EQ(save->CameraSpeedY, 0.1f);
}

TEST_F(LookSpeedTest, TheSettingsToggleSwitchesStickAndPadWithTheirSpeeds) {
  GameObject* go = GameObject::Create("LookJoyStickToggle");
  auto* toggle = go->AddComponent<engine::Toggle>();
  auto* handler = go->AddComponent<game::ToggleSetting>();
  // The handler takes its choice from the toggle's state, so the state is set before the handler
  // is called.
  toggle->SetIsOn(true);
  handler->OnToggleViewJoyStickON();
  EXPECT_TRUE(stick->activeSelf());
  EXPECT_FLOAT_EQ(TouchControls::GetAxisScale("Mouse Y"), 0.05f);
  toggle->SetIsOn(false);
  handler->OnToggleViewJoyStickON();
  EXPECT_TRUE(pad->activeSelf());
  EXPECT_FLOAT_EQ(TouchControls::GetAxisScale("Mouse Y"), 0.1f);
}

TEST_F(LookSpeedTest, TheJoystickChosenAtTheFirstStartLooksAtTheSticksSpeeds) {
  auto* settings = GameObject::Create("SettingManager")->AddComponent<game::SettingManager>();
  // JoystickSetFlag marks that a choice was made and JoystickON holds the choice. The save manager
  // picks them up when it starts, with no speeds in the store.
  settings->JoystickSetFlag = true;
  settings->JoystickON = true;
  StartSave();
  EXPECT_TRUE(sm->CF2_LookJoyStickON);
  EXPECT_FLOAT_EQ(TouchControls::GetAxisScale("Mouse X"), 0.1f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxisScale("Mouse Y"), 0.05f);
}

TEST_F(LookSpeedTest, StoredSpeedsTurnTheViewAndDamagedOnesFallBack) {
  struct Case {
    // Speeds are accepted or refused as a pair: 1e30 for x also discards the good 0.2 for y, and
    // -1 for y discards the good 0.3 for x. Both cases end at the pad's 0.14 and 0.1.
    float x, y, expectX, expectY;
  } cases[] = {{0.3f, 0.2f, 0.3f, 0.2f}, {1e30f, 0.2f, 0.14f, 0.1f}, {0.3f, -1, 0.14f, 0.1f}};
  for (const Case& c : cases) {
    engine::SaveStore::Default().Save("CameraSpeedX_Slot0", c.x);
    engine::SaveStore::Default().Save("CameraSpeedY_Slot0", c.y);
    auto* save = StartSave();
    EXPECT_FLOAT_EQ(TouchControls::GetAxisScale("Mouse X"), c.expectX) << c.x;
    EXPECT_FLOAT_EQ(TouchControls::GetAxisScale("Mouse Y"), c.expectY) << c.y;
    EXPECT_FLOAT_EQ(save->CameraSpeedX, c.expectX);
    // The manager goes before the next turn, because the next pair is read by a new one as it
    // starts.
    engine::DestroyImmediate(save->gameObject());
  }
  // A pad drag turns the view by the stored speed.
  engine::SaveStore::Default().Save("CameraSpeedX_Slot0", 0.5f);
  engine::SaveStore::Default().Save("CameraSpeedY_Slot0", 0.5f);
  StartSave();
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->AddComponent<engine::Camera>();
  auto* cam = camObj->AddComponent<packages::controller::CameraController>();
  cam->SetCharacter(GameObject::Create("Body"));
  auto* handler = camObj->AddComponent<packages::controller::CameraHandler>();
  Step(1);
  // The yaw is taken after the camera's first frame, so only the drag's turn is measured.
  const float yaw = cam->yaw();
  ASSERT_TRUE(TouchControls::SetStick("CF2_LookTrackpad", 1, 0));
  Step(1);
  // A full push to the right is 1, scaled by the stored 0.5 and then by the handler's own speed;
  // if that were 2, the view would turn by 1 degree in the frame.
  EXPECT_NEAR(cam->yaw() - yaw, 0.5f * handler->CameraSpeedX, 1e-3f);
}

TEST_F(LookSpeedTest, WeaponsGivenBackTakeTheirOwnColours) {
  packages::controller::PrimaryItemType pistolType{7201, "Pistol"};
  auto pink = engine::Material::Create("Standard", "WeaponPink");
  auto pistolColour = engine::Material::Create("Standard", "WeaponPistol");
  auto* materials = GameObject::Create("MaterialManager")->AddComponent<game::MaterialManager>();
  // Gun and pickup both start pink, so seeing the pistol's material later proves that they were
  // repainted.
  materials->WeaponPink = pink;
  materials->WeaponPistol = pistolColour;
  GameObject* girl = GameObject::Create("Girl");
  girl->AddComponent<packages::controller::Inventory>();
  auto* status = girl->AddComponent<game::CharacterStatus>();
  GameObject* hand = GameObject::Create("Hand_R");
  hand->transform()->SetParent(girl->transform(), false);
  // The gun hangs under this hand, and the status's link to it is set by hand here since no
  // character builder runs.
  status->HandRtrm = hand->transform();
  GameObject* gun = GameObject::Create("Pistol");
  gun->transform()->SetParent(hand->transform(), false);
  gun->AddComponent<packages::controller::ShootableWeapon>();
  auto* gunLook = gun->AddComponent<engine::MeshRenderer>();
  gunLook->SetSharedMaterial(pink);
  gun->SetActive(false);  // held away: still recoloured
  GameObject* pickup = GameObject::Create("PickupPistol");
  auto* pickupLook = pickup->AddComponent<engine::MeshRenderer>();
  pickupLook->SetSharedMaterial(pink);
  materials->PickupWeapons = {pickup};
  // The girl sits at index 1 to agree with Chara1 in the stored key and with the 1 passed to
  // LoadHasWeapon. Slot 0 is left empty, so the code has to cope with a missing body.
  sm->ChangeCharacter = {nullptr, girl};
  sm->m_Character = girl;
  sm->m_CharacterStatus = status;
  engine::SaveStore::Default().Save("HasPistol_Chara1_Slot0", 1);

  auto* save = StartSave();
  // With nothing stored for it the setting is on, which means weapons wear their own colours; off
  // means pink.
  ASSERT_TRUE(save->WeaponColorChange);
  save->LoadHasWeapon(1);
  EXPECT_EQ(gunLook->sharedMaterial(), pistolColour);
  EXPECT_EQ(pickupLook->sharedMaterial(), pistolColour);
  // The pink setting (offered on the iPhone) paints them all.
  screen->SetWeaponColorMaterial(false);
  EXPECT_EQ(gunLook->sharedMaterial(), pink);
  EXPECT_EQ(pickupLook->sharedMaterial(), pink);
  // Writing the field alone repaints nothing. WeaponReflect then applies it to character 1, and
  // the gun leaves pink for its own material.
  save->WeaponColorChange = true;
  save->WeaponReflect(1);
  EXPECT_EQ(gunLook->sharedMaterial(), pistolColour);
}

}  // namespace
