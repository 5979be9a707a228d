// Distance hiding, the camera's culling bands and the fog volumes.
#include <gtest/gtest.h>

#include "core/SystemManager.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/Support.h"
#include "visibility/CullingGroupSample.h"
#include "visibility/DistanceCheckUnvisible.h"
#include "visibility/FogTrigger.h"

using engine::GameObject;
using engine::Vector3;
using game::SystemManager;

namespace {

// Checks three ways the scene is thinned out or veiled: hiding by distance from the player,
// showing targets by camera view and range, and switching fog through volumes. The fixture's
// manager is disabled and serves as a holder of state, such as the player position, frame counter,
// vehicle and midnight mark, which the tests write before stepping or calling a handler. Fog lives
// in the static render settings, so it is switched off both before and after each test.
class DistanceCullingFogTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    sm = GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    sm->SetEnabled(false);
    engine::RenderSettings::fog = false;
  }
  void TearDown() override {
    engine::RenderSettings::fog = false;
    EngineTest::TearDown();
  }
};

}  // namespace

TEST_F(DistanceCullingFogTest, FarObjectsGoAtCounterValueTwoAndStayGone) {
  GameObject* near = GameObject::Create("Near");
  // The two objects sit on either side of the limit: 22 squared is 484 and stays, 23 squared is
  // 529 and goes.
  near->transform()->SetPosition({22, 0, 0});
  near->AddComponent<game::DistanceCheckUnvisible>();
  GameObject* far = GameObject::Create("Far");
  far->transform()->SetPosition({23, 0, 0});
  far->AddComponent<game::DistanceCheckUnvisible>();
  sm->cPos = {0, 0, 0};
  SystemManager::FrameCnt = 1;
  Step(1);
  EXPECT_TRUE(far->activeSelf());  // only counter value 2 checks
  SystemManager::FrameCnt = 2;
  Step(1);
  EXPECT_TRUE(near->activeSelf());   // 484
  EXPECT_FALSE(far->activeSelf());   // 529
  // The player now stands on the hidden object and the counter is still at 2, yet it does not
  // return: this check hides and never shows.
  sm->cPos = {23, 0, 0};
  Step(1);
  EXPECT_FALSE(far->activeSelf());
}

TEST_F(DistanceCullingFogTest, CullingTargetsShowOnlyInViewAndWithinTen) {
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<engine::Camera>();
  // Far enough to take in the target at 50, so the ones at 12 and 50 are hidden by the range of
  // ten and not by the clip plane.
  cam->farClipPlane = 200;
  struct Case {
    Vector3 at;
    bool shown;
  };
  // With the camera at the origin looking along +z, 9 and 4 pass both conditions, 12 and 50 are in
  // view but too far, and -5 is near enough but behind.
  const Case cases[] = {
      {{0, 0, 9}, true}, {{0, 0, 12}, false}, {{0, 0, -5}, false}, {{0, 0, 4}, true}, {{0, 0, 50}, false}};
  // Runs parallel to the cases by index, so objs[1] is the target at 12 and objs[3] the one at 4.
  std::vector<GameObject*> objs;
  auto* sample = GameObject::Create("Culling")->AddComponent<game::CullingGroupSample>();
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("Target");
    go->transform()->SetPosition(c.at);
    objs.push_back(go);
    sample->targets.emplace_back(go->transform());
  }
  GameObject* removed = GameObject::Create("Removed");
  sample->targets.emplace_back(removed->transform());
  // Its entry stays in the target list with the object gone before the first step, so the sample
  // has to pass over dead entries.
  engine::DestroyImmediate(removed);
  Step(2);
  for (size_t i = 0; i < objs.size(); ++i) EXPECT_EQ(objs[i]->activeSelf(), cases[i].shown) << i;
  // The camera walks up to the one at 12: it shows; the one now behind goes.
  camObj->transform()->SetPosition({0, 0, 6});
  Step(2);
  EXPECT_TRUE(objs[1]->activeSelf());
  EXPECT_FALSE(objs[3]->activeSelf());
  // Removes the sample while its targets still exist, and the step lets that removal run to its
  // end.
  engine::Destroy(sample->gameObject());
  Step(1);
}

TEST_F(DistanceCullingFogTest, FogVolumesSwitchForThePlayerOnFootOrDrivingOnly) {
  auto* fogOn = GameObject::Create("FogOn")->AddComponent<game::FogTrigger>();
  fogOn->FogON = true;
  auto* fogOff = GameObject::Create("FogOff")->AddComponent<game::FogTrigger>();
  // Returns the collider and not the object, because the fog handlers judge the collider that
  // enters.
  auto body = [](const char* name, const char* tag, bool trigger) {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    auto* c = go->AddComponent<engine::SphereCollider>();
    c->SetIsTrigger(trigger);
    return c;
  };
  auto* walker = body("Player", "Player", false);
  auto* sensor = body("PlayerSensor", "Player", true);
  auto* other = body("Townsperson", "Untagged", false);
  // Has the same tag as the car driven later. What sets that one apart is being the manager's
  // vehicle while drive mode is on, not its tag or name.
  auto* aiCar = body("Taxi", "Car", false);
  auto* myCar = body("Segway", "Car", false);

  fogOn->OnTriggerEnter(sensor);
  fogOn->OnTriggerEnter(other);
  fogOn->OnTriggerEnter(aiCar);
  EXPECT_FALSE(engine::RenderSettings::fog);
  fogOn->OnTriggerEnter(walker);
  EXPECT_TRUE(engine::RenderSettings::fog);
  // Switching on also sets the fog's mode and end distance, not just the flag.
  EXPECT_EQ(engine::RenderSettings::fogMode, engine::FogMode::Linear);
  EXPECT_EQ(engine::RenderSettings::fogEndDistance, 70);
  // Fog is on by now, so a car that wrongly counted would be seen to clear it.
  fogOff->OnTriggerEnter(aiCar);
  EXPECT_TRUE(engine::RenderSettings::fog);
  // The car being driven counts as the player, whatever kind of car it is.
  sm->DriveModeNow = true;
  sm->m_Vehicle = myCar->gameObject();
  fogOff->OnTriggerEnter(myCar);
  EXPECT_FALSE(engine::RenderSettings::fog);
  fogOn->OnTriggerEnter(myCar);
  EXPECT_TRUE(engine::RenderSettings::fog);
  // The midnight fog is kept by a volume that would clear it.
  sm->isMidnightOn = true;
  fogOff->OnTriggerEnter(walker);
  EXPECT_TRUE(engine::RenderSettings::fog);
}
