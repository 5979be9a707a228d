/*
 * Runs a CameraController against a body tagged as the player and checks where the camera ends up,
 * which way it faces and which state is in force. The expected positions come from the state: the
 * anchor offset is added to the followed point, then the look offset, turned with the character,
 * so a body at the origin puts the camera at (0, 1.5, -4). The character arrives through
 * SetCharacter or is found by its tag in the first frame. The controller announces it by an event
 * and listens to the body for death and respawn. A CameraHandler on the same object turns input
 * into yaw.
 */
#include "engine/input/InputFeed.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/CameraHandler.h"
#include "packages/controller/EventHandler.h"
#include "tests/support/Support.h"

using namespace packages::controller;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

class CameraControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    body = GameObject::Create("Body");
    body->SetTag("Player");
    cameraObject = GameObject::Create("Main Camera");
    cameraObject->AddComponent<engine::Camera>();
    controller = cameraObject->AddComponent<CameraController>();
    // The first state is the default one and exists as soon as the component is added. Without
    // smoothing and pitch, positions are exact and can be compared after a single frame.
    CameraState& def = controller->m_CameraStates.front();
    def.m_AnchorOffset = {0, 1.5f, 0};
    def.m_LookOffset = {0, 0, -4};
    def.m_InitialPitch = 0;
    def.m_MoveSmoothing = 0;
  }
  Vector3 CameraPosition() const { return cameraObject->transform()->position(); }

  GameObject* body = nullptr;
  GameObject* cameraObject = nullptr;
  CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, SettingTheCharacterRaisesTheAttachEvent) {
  GameObject* onCamera = nullptr;
  GameObject* global = nullptr;
  int calls = 0;
  EventHandler::RegisterEvent<GameObject*>(cameraObject, "OnCameraAttachCharacter", [&](GameObject* c) {
    onCamera = c;
    ++calls;
  });
  EventHandler::RegisterEvent<GameObject*>(nullptr, "OnCameraAttachCharacter", [&](GameObject* c) { global = c; });
  // No Step follows, so both events, the one on the camera object and the global one, have to be
  // sent within this call.
  controller->SetCharacter(body);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(onCamera, body);
  EXPECT_EQ(global, body);
  EXPECT_EQ(controller->character(), body);
  // With no anchor given, the body's own transform is followed.
  EXPECT_EQ(controller->anchor(), body->transform());
}

TEST_F(CameraControllerTest, StartTakesThePlayerWhenNoCharacterIsSet) {
  Step(1);
  EXPECT_EQ(controller->character(), body);
}

TEST_F(CameraControllerTest, StartWithoutAPlayerSwitchesTheHandlerOff) {
  // SetUp tagged the body as the player; without the tag the search in the first frame finds
  // nobody.
  body->SetTag("Untagged");
  auto* handler = cameraObject->AddComponent<CameraHandler>();
  testing_support::LogCapture log;
  Step(1);
  EXPECT_EQ(controller->character(), nullptr);
  EXPECT_FALSE(handler->enabled());
  EXPECT_TRUE(log.Contains("CameraController"));
}

TEST_F(CameraControllerTest, FollowsTheAnchorFromBehind) {
  body->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
  controller->SetCharacter(body);
  // Turned by 90 degrees, the look offset (0, 0, -4) becomes (-4, 0, 0), and the anchor offset
  // adds the height of 1.5. SetCharacter places the camera at once, before any frame.
  EXPECT_EQ(CameraPosition(), Vector3(-4, 1.5f, 0));
  body->transform()->SetPosition({10, 0, 5});
  Step(1);
  EXPECT_EQ(CameraPosition(), Vector3(6, 1.5f, 5));
  // It looks at the followed point.
  EXPECT_EQ(cameraObject->transform()->forward(), Vector3(1, 0, 0));
}

TEST_F(CameraControllerTest, SmoothingLagsThenCatchesUp) {
  controller->m_CameraStates.front().m_MoveSmoothing = 0.2f;
  controller->SetCharacter(body);
  body->transform()->SetPosition({0, 0, 10});
  Step(1);
  // The camera starts at z = -4 and its goal is 10 - 4 = 6. After one frame it must still be more
  // than 0.5 short; three seconds later it is within 0.01.
  EXPECT_LT(CameraPosition().z, 6.0f - 0.5f);
  RunFor(3.0f);
  EXPECT_NEAR(CameraPosition().z, 6.0f, 0.01f);
}

TEST_F(CameraControllerTest, WallBetweenPullsTheCameraInFront) {
  controller->SetCharacter(body);
  auto* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition({0, 1.5f, -2.5f});
  // Centred at z = -2.5 and 0.2 thick, the wall reaches from -2.6 to -2.4, between the body and
  // the camera's place at -4.
  wall->AddComponent<engine::BoxCollider>()->SetSize({10, 10, 0.2f});
  // The body's own collider never blocks the view.
  body->AddComponent<engine::CapsuleCollider>();
  Step(1);
  const Vector3 p = CameraPosition();
  // The camera has to be on the body's side of the near face at -2.4, yet not pulled in closer
  // than -1.5.
  EXPECT_GT(p.z, -2.4f);
  EXPECT_LT(p.z, -1.5f);
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  // Removed immediately, so that the next frame no longer meets the collider and the camera
  // returns to its full distance.
  engine::DestroyImmediate(wall);
  Step(1);
  EXPECT_NEAR(CameraPosition().z, -4.0f, 1e-4f);
}

TEST_F(CameraControllerTest, DeathFollowsTheDeathAnchorUntilRespawn) {
  auto* head = GameObject::Create("Head");
  head->transform()->SetParent(body->transform(), false);
  head->transform()->SetLocalPosition({0, 0.3f, 2});
  controller->SetCharacter(body);
  controller->SetDeathAnchor(head->transform());
  EventHandler::ExecuteEvent(body, "OnDeath");
  Step(1);
  EXPECT_TRUE(controller->m_CharacterDied);
  // The head is at (0, 0.3, 2) and the look offset takes 4 from z. The height stays 0.3, so the
  // anchor offset of 1.5 is not added to the death anchor.
  EXPECT_EQ(CameraPosition(), Vector3(0, 0.3f, -2));
  EventHandler::ExecuteEvent(body, "OnRespawn");
  Step(1);
  EXPECT_EQ(CameraPosition(), Vector3(0, 1.5f, -4));

  // Deactivated, the camera no longer hears the character die.
  controller->Deactivate();
  EventHandler::ExecuteEvent(body, "OnDeath");
  EXPECT_FALSE(controller->m_CharacterDied);
}

TEST_F(CameraControllerTest, NamedStatesStackAndDefaultResets) {
  CameraState child;
  child.name = "Default_Child";
  child.m_LookOffset = {0, 0, -2};
  CameraState freeFall;
  freeFall.name = "FreeFall";
  freeFall.m_LookOffset = {0, 0, -8};
  freeFall.m_FieldOfView = 80;
  freeFall.m_InitialPitch = 0;
  freeFall.m_MoveSmoothing = 0;
  controller->m_CameraStates.push_back(child);
  controller->m_CameraStates.push_back(freeFall);

  EXPECT_TRUE(controller->ChangeState("Default_Child", true));
  EXPECT_TRUE(controller->ChangeState("FreeFall", true));
  // The state switched on last is in force. Switching it off uncovers the one below, here
  // Default_Child.
  EXPECT_EQ(controller->currentState().name, "FreeFall");
  EXPECT_TRUE(controller->ChangeState("FreeFall", false));
  EXPECT_EQ(controller->currentState().name, "Default_Child");
  EXPECT_TRUE(controller->ChangeState("FreeFall", true));
  EXPECT_TRUE(controller->ChangeState("Default", true));
  EXPECT_EQ(controller->currentState().name, "Default");
  // Default_Child was still on the stack below FreeFall, so Default clears the whole stack and not
  // just its top.
  EXPECT_FALSE(controller->IsStateActive("Default_Child"));

  testing_support::LogCapture log;
  EXPECT_FALSE(controller->ChangeState("NoSuchView", true));
  EXPECT_TRUE(log.Contains("NoSuchView"));

  // Chosen before there is a character, the state still applies once one is set: its look offset
  // gives z = -8 and its field of view reaches the camera.
  controller->ChangeState("FreeFall", true);
  controller->SetCharacter(body);
  Step(1);
  EXPECT_NEAR(CameraPosition().z, -8.0f, 1e-4f);
  EXPECT_FLOAT_EQ(cameraObject->GetComponent<engine::Camera>()->fieldOfView, 80);
}

TEST_F(CameraControllerTest, PitchStaysWithinTheStateLimits) {
  controller->SetCharacter(body);
  // 500 is far past the upper limit, so pitch stops there while yaw takes its 30 unchanged. The
  // -1000 below runs from that limit to the lower one.
  controller->Rotate(30, 500);
  EXPECT_FLOAT_EQ(controller->pitch(), controller->currentState().m_MaxPitchLimit);
  EXPECT_FLOAT_EQ(controller->yaw(), 30);
  controller->Rotate(0, -1000);
  EXPECT_FLOAT_EQ(controller->pitch(), controller->currentState().m_MinPitchLimit);
}

TEST_F(CameraControllerTest, HandlerTurnsTheViewBySpeedAndStopsWhenOff) {
  controller->SetCharacter(body);
  auto* handler = cameraObject->AddComponent<CameraHandler>();
  handler->m_LookXInputName = "Horizontal";  // arrow keys stand in for the look pad
  handler->CameraSpeedX = 5;
  engine::InputFeed::SetAxis("Horizontal", 1.0f);
  Step(2);
  // An axis of 1 times a speed of 5 over two frames gives 10 degrees, so the turn is counted per
  // frame and not scaled by time. One more frame at speed 1 gives 11.
  EXPECT_FLOAT_EQ(controller->yaw(), 10);
  handler->CameraSpeedX = 1;
  Step(1);
  EXPECT_FLOAT_EQ(controller->yaw(), 11);
  handler->SetEnabled(false);
  // The axis is still held at 1, so an unchanged yaw shows that the switched-off handler passes
  // nothing on.
  Step(3);
  EXPECT_FLOAT_EQ(controller->yaw(), 11);
  // The axis was set through a static call and does not belong to an object of this test, so it is
  // released here to keep it out of later tests.
  engine::InputFeed::ClearAxis("Horizontal");
}

}  // namespace
