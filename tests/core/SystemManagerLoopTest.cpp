// The town manager's per-frame work: its order, what runs while paused, the
// forward probe, far-clip easing and the frame-rate back-off.
#include <gtest/gtest.h>

#include <vector>

#include "characters/CharacterStatus.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/Health.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/touch/TouchButton.h"
#include "packages/touch/TouchControls.h"
#include "people/TalkManager.h"
#include "places/DoorOpen.h"
#include "tests/support/Support.h"

using engine::GameObject;
using engine::Vector3;
using game::CharacterStatus;
using game::SystemManager;
using packages::touch::TouchControls;
using testing_support::EngineTest;

namespace {

class SystemManagerLoopTest : public EngineTest {
 protected:
  SystemManager* sm = nullptr;
  GameObject* player = nullptr;
  CharacterStatus* status = nullptr;
  engine::Camera* cam = nullptr;
  GameObject* talk = nullptr;
  engine::Text* clock = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    content::TownLayers::Name();
    // The measured frame rate the loop reads.
    SystemManager::NowFPS = 30;

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    cam = camObj->AddComponent<engine::Camera>();
    cam->farClipPlane = 140;
    camObj->AddComponent<packages::controller::CameraController>();

    // The played body: the probes look out from it along +x.
    player = GameObject::Create("PlayerGirl");
    player->SetTag("Player");
    player->transform()->SetPositionAndRotation({200, 0, 250}, engine::Quaternion::Euler(0, 90, 0));
    player->AddComponent<packages::controller::Health>();
    status = player->AddComponent<CharacterStatus>();
    status->ID = 8;

    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* canvas = GameObject::Create("CanvasUserController");
    canvas->AddComponent<engine::Canvas>();
    talk = Button(canvas, "CF2_ButtonTalk", "Talk");
    talk->SetActive(false);
    // The talk menu the Talk button opens.
    GameObject::Create("TalkManager")->AddComponent<game::TalkManager>();
    Button(canvas, "CF2_ButtonTimePlus", "TimePlus");
    clock = GameObject::Create("TimeText")->AddComponent<engine::Text>();

    sm = GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    sm->m_Character = player;
    sm->ChangeCharacter = {nullptr, player};
    sm->CF2_ButtonTalk = talk;
    sm->m_CanvasUserController = canvas;
    sm->m_CanvasTimeText = clock;
    for (int i = 0; i < 6; ++i) sm->BattleObj.emplace_back();
  }

  static GameObject* Button(GameObject* canvas, const std::string& object, const std::string& control) {
    GameObject* go = GameObject::Create(object);
    go->transform()->SetParent(canvas->transform(), false);
    engine::RectTransform::Ensure(go);
    go->AddComponent<packages::touch::TouchButton>()->controlName = control;
    return go;
  }

  // A body on the character layer, standing at `feet`; health < 0 gives it no health at all.
  static GameObject* Body(const std::string& name, const Vector3& feet, float health) {
    GameObject* go = GameObject::Create(name);
    go->SetTag("Character 1");
    go->SetLayer(content::TownLayers::Player);
    go->transform()->SetPosition(feet);
    auto* c = go->AddComponent<engine::CapsuleCollider>();
    c->SetRadius(0.3f);
    c->SetHeight(1.6f);
    c->SetCenter({0, 0.8f, 0});
    if (health >= 0) go->AddComponent<packages::controller::Health>()->SetCurrentHealth(health);
    return go;
  }

  // Runs frames until the counter holds `value` at the start of the next frame.
  void StepUntilCounter(int value) {
    for (int i = 0; i < 40 && SystemManager::FrameCnt != value; ++i) Step();
    ASSERT_EQ(SystemManager::FrameCnt, value);
  }
};

TEST_F(SystemManagerLoopTest, ProbeRunsOnlyOnItsSixCounterValues) {
  GameObject* friendBody = Body("Friend", {201, 0, 250}, 100);
  Step();  // start, first frame (counter 0): found by the ray
  EXPECT_EQ(status->GiveChara.get(), friendBody);
  EXPECT_TRUE(talk->activeSelf());
  // Over a whole cycle the probe's ray/sphere switch moves only on 0, 5, 10, 15, 20, 25.
  std::vector<int> probed;
  for (int i = 0; i < 31; ++i) {
    const int counter = SystemManager::FrameCnt;
    const float before = sm->TalkSphereSize;
    Step();
    if (sm->TalkSphereSize != before) probed.push_back(counter);
  }
  EXPECT_EQ(probed, (std::vector<int>{5, 10, 15, 20, 25, 0}));
}

TEST_F(SystemManagerLoopTest, ProbeAlternatesRayAndSphere) {
  // Half a metre to the side: the thin ray passes it, the 0.3 sphere touches it.
  GameObject* side = Body("Side", {201, 0, 250.5f}, 100);
  Step();  // counter 0: ray
  EXPECT_FLOAT_EQ(sm->TalkSphereSize, 0.05f);
  EXPECT_EQ(status->GiveChara.get(), nullptr);
  EXPECT_FALSE(talk->activeSelf());
  StepUntilCounter(5);
  Step();  // counter 5: sphere
  EXPECT_FLOAT_EQ(sm->TalkSphereSize, 0.3f);
  EXPECT_EQ(status->GiveChara.get(), side);
  EXPECT_TRUE(talk->activeSelf());
  EXPECT_FLOAT_EQ(sm->TalkCnt, 0.1f);
  // The next ray misses: the partner is held while TalkCnt lasts, then let go.
  for (int i = 0; i < 31 * 4; ++i) Step();
  side->SetActive(false);
  for (int i = 0; i < 31 * 2; ++i) Step();
  EXPECT_EQ(status->GiveChara.get(), nullptr);
  EXPECT_FALSE(talk->activeSelf());
}

TEST_F(SystemManagerLoopTest, NoProbeWhileAChoiceListWaits) {
  Body("Friend", {201, 0, 250}, 100);
  sm->isWaitingSentaku = true;
  Step();
  EXPECT_EQ(status->GiveChara.get(), nullptr);
  EXPECT_FLOAT_EQ(sm->TalkSphereSize, 0.3f);
}

TEST_F(SystemManagerLoopTest, FacingADeadBodyOrOneWithoutHealthDoesNotStopTheFrame) {
  struct Case {
    const char* name;
    float health;
  } cases[] = {{"Dead", 0}, {"Statue", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* body = Body(c.name, {201, 0, 250}, c.health);
    GameObject* old = Body("OldPartner", {0, 0, 0}, 100);
    SystemManager::FrameCnt = 0;
    sm->TalkSphereSize = 0.3f;
    status->GiveChara = old;
    talk->SetActive(true);
    const float t0 = sm->GameTime;
    Step(1, 1.0f / 30);
    // The body is nobody to talk to...
    EXPECT_EQ(status->GiveChara.get(), nullptr);
    EXPECT_FALSE(talk->activeSelf());
    // ...and the clock and the counter went on.
    EXPECT_NEAR(sm->GameTime, t0 + 0.5f, 1e-3);
    EXPECT_EQ(SystemManager::FrameCnt, 1);
    // For as long as the player keeps facing it.
    Step(31 * 3, 1.0f / 30);
    EXPECT_NEAR(sm->GameTime, t0 + 0.5f * 94, 1e-2);
    EXPECT_EQ(SystemManager::FrameCnt, 94 % 31);
    engine::DestroyImmediate(body);
    engine::DestroyImmediate(old);
  }
}

TEST_F(SystemManagerLoopTest, WhilePausedTheCounterProbeButtonsAndHudRunButNotTheClockOrEvents) {
  GameObject* friendBody = Body("Friend", {201, 0, 250}, 100);
  Step();
  StepUntilCounter(4);
  engine::Time::SetTimeScale(0);
  sm->week = 2;  // a new day since the town was loaded
  sm->weekb = 1;
  sm->PopCalcBegin();
  status->GiveChara.reset();
  const float t0 = sm->GameTime;
  // Counter 4 .. 8: the event check would see 5 .. 9, the daily reset on 8.
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(SystemManager::FrameCnt, 9);
  EXPECT_FLOAT_EQ(sm->GameTime, t0);
  EXPECT_EQ(sm->weekb, 1) << "event checks stand still";
  EXPECT_EQ(sm->PopCalcCnt, 0) << "the tally stands still";
  EXPECT_EQ(status->GiveChara.get(), friendBody) << "the probe ran on 5";
  // The line is rebuilt every paused frame, so a money change shows at once.
  status->Money = 1234;
  Step();
  EXPECT_NE(clock->text.find("￥ 1234"), std::string::npos) << clock->text;
  // Buttons still work: TimePlus adds 59 s and restarts the counter.
  TouchControls::Press("TimePlus");
  Step();
  TouchControls::Release("TimePlus");
  Step();
  EXPECT_FLOAT_EQ(sm->GameTime, t0 + 59);
  EXPECT_EQ(SystemManager::FrameCnt, 0);
  EXPECT_TRUE(sm->AItimeUpdate[0] && sm->AItimeUpdate[149]);
  EXPECT_FLOAT_EQ(sm->mesProcessTime, 3);
  // Resumed: the clock moves and the event check runs on the value after the advance.
  engine::Time::SetTimeScale(1);
  StepUntilCounter(7);
  EXPECT_EQ(sm->weekb, 1);
  Step();
  EXPECT_EQ(SystemManager::FrameCnt, 8);
  EXPECT_EQ(sm->weekb, 2) << "the daily reset ran after the counter reached 8";
  EXPECT_GT(sm->GameTime, t0 + 59);
  EXPECT_GT(sm->PopCalcCnt, 0);
}

TEST_F(SystemManagerLoopTest, ClockLineIsRebuiltOnCounterZeroAfterTheClockStep) {
  sm->GameTime = 8 * 3600 + 29 * 60 + 59.9f;  // 08:29:59.9
  SystemManager::FrameCnt = 0;
  Step(1, 1.0f / 30);  // +0.5 game seconds: 08:30
  EXPECT_EQ(clock->text, "Day 1 - 08:30 ￥ 500");
  EXPECT_EQ(sm->chimeFlag, 0) << "the 08:30 chime rang";
  // Between rebuilds the line keeps its text while the clock runs on.
  sm->GameTime = 9 * 3600;
  Step(1, 1.0f / 30);
  EXPECT_EQ(clock->text, "Day 1 - 08:30 ￥ 500");
}

TEST_F(SystemManagerLoopTest, FarClipEasesTowardSeventyInsideTheSchoolsLowerFloors) {
  struct Case {
    Vector3 at;
    float display, startClip;
    int frames;
    float expect;
  } cases[] = {
      {{80, 0, 95}, 140, 140, 1, 138},    // SchoolIn below 10.68: down by 2
      {{80, 0, 95}, 140, 140, 60, 70},    // and not below 70
      {{80, 10.6f, 95}, 140, 100, 5, 90},
      {{80, 10.68f, 95}, 140, 100, 5, 100},  // at 10.68 and above it holds
      {{80, 12, 95}, 140, 100, 5, 100},
      {{80, 0, 95}, 70, 100, 5, 100},     // a short display distance is left alone
      {{200, 0, 250}, 140, 100, 1, 102},  // outside: back up by 2
      {{200, 0, 250}, 140, 100, 40, 140},
      {{200, 0, 250}, 140, 139, 5, 141},  // overshoots by the last step only
      {{200, 0, 250}, 140, 150, 5, 150},  // never pulled down outside
  };
  for (const Case& c : cases) {
    player->transform()->SetPosition(c.at);
    SystemManager::DisplayDistance = c.display;
    cam->farClipPlane = c.startClip;
    Step(c.frames);
    EXPECT_FLOAT_EQ(cam->farClipPlane, c.expect) << c.at.x << "," << c.at.y << " from " << c.startClip;
  }
}

TEST_F(SystemManagerLoopTest, FrameRateBackOffHoldsBetweenTenAndEleven) {
  struct Case {
    double fps;
    int start, frames, expect;
  } cases[] = {
      {10.5, 0, 10, 0},   {10.5, -7, 10, -7}, {10, -4, 5, -4},  {10.99, -4, 5, -4},
      {9, 0, 1, -1},      {9, 0, 60, -20},    {9, -20, 5, -20}, {9.99, -19, 3, -20},
      {11, -3, 2, -1},    {11, -3, 10, 0},    {30, 0, 5, 0},
  };
  for (const Case& c : cases) {
    SystemManager::NowFPS = c.fps;
    SystemManager::FpsMinusDistance = c.start;
    Step(c.frames);
    EXPECT_EQ(SystemManager::FpsMinusDistance, c.expect) << c.fps << " from " << c.start;
  }
}

TEST_F(SystemManagerLoopTest, DoorsAreSteppedFromTheFrontUpToTheFirstGap) {
  auto door = [](const char* name) {
    auto* d = GameObject::Create(name)->AddComponent<game::DoorOpen>();
    d->Open = true;
    return d;
  };
  game::DoorOpen* a = door("A");
  game::DoorOpen* b = door("B");
  game::DoorOpen* c = door("C");
  Step();
  for (auto* d : {a, b, c}) sm->DoorAnimeObjSet(d);
  sm->DoorAnimeObjDestory(a);  // B, gap, C
  Step();
  EXPECT_GT(b->Slide[0], 0.0f);
  EXPECT_FLOAT_EQ(c->Slide[0], 0.0f) << "behind the gap";
  // B closes and comes to rest: it leaves the list and C moves to the front.
  b->Open = false;
  b->Slide = {0, 0, 0};
  Step();
  EXPECT_EQ(sm->DoorAnimeObj[0].get(), c);
  Step();
  EXPECT_GT(c->Slide[0], 0.0f);
}

TEST_F(SystemManagerLoopTest, RagdollInFrontIsFoundOnTheFrameTheBodyStops) {
  engine::Physics::SetGravity({0, -9.81f, 0});
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({200, -0.5f, 250});
  ground->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});
  GameObject* body = content::MakeCharacterBody("Walker", {200, 0, 250}, 90, 8, 1, engine::Color::white(), "Player");
  auto* walkerStatus = body->GetComponent<CharacterStatus>();
  auto* controller = body->GetComponent<packages::controller::RigidbodyCharacterController>();
  sm->m_Character = body;
  auto limpBody = [](const char* name, float x) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(content::TownLayers::Ragdoll);
    go->transform()->SetPosition({x, 0.25f, 250});
    go->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 1.6f});
    return go;
  };
  GameObject* near = limpBody("Near", 201.2f);
  Step(10, 0.02f);
  EXPECT_EQ(walkerStatus->RagdollChara.get(), near) << "the first standing frame probes";
  near->SetActive(false);
  controller->Move(0, 1, engine::Quaternion::Euler(0, 90, 0));
  Step(10, 0.02f);
  ASSERT_TRUE(controller->isMoving());
  EXPECT_EQ(walkerStatus->RagdollChara.get(), nullptr) << "walking forgets it";
  // One lying ahead of where the walker comes to a stop.
  GameObject* ahead = limpBody("Ahead", body->transform()->position().x + 1.4f);
  controller->Move(0, 0, engine::Quaternion::Euler(0, 90, 0));
  for (int i = 0; i < 100 && controller->isMoving(); ++i) Step(1, 0.02f);
  ASSERT_FALSE(controller->isMoving());
  Step(1, 0.02f);
  EXPECT_EQ(walkerStatus->RagdollChara.get(), ahead);
  // Standing on, it does not look again: a body that lies down later is not found.
  walkerStatus->RagdollChara.reset();
  Step(5, 0.02f);
  EXPECT_EQ(walkerStatus->RagdollChara.get(), nullptr);
  EXPECT_FALSE(sm->isMovingB);
}

TEST_F(SystemManagerLoopTest, PlayerPositionAndPlaceAreCopiedEveryFrame) {
  Step();
  EXPECT_EQ(sm->m_CharaPlace, SystemManager::PlaceID::SchoolGround);
  player->transform()->SetPosition({300, 1, 100});
  Step();
  EXPECT_EQ(sm->m_CharaPlace, SystemManager::PlaceID::Yuhodo);
  EXPECT_FLOAT_EQ(sm->Mx, 300);
  EXPECT_FLOAT_EQ(sm->My, 1);
  EXPECT_FLOAT_EQ(sm->Mz, 100);
  EXPECT_EQ(sm->cPos, (Vector3{300, 1, 100}));
}

}  // namespace
