// Doors of the real town, stepped by the town manager's own frame: a walker
// opens the store's door and it shuts behind her, a car parked in a sliding
// door keeps it open through the occupancy recheck, and more doors moving than
// the list has slots all get their turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/OcclusionPortal.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "places/DoorOpen.h"
#include "tests/support/Support.h"

using game::DoorOpen;
using game::SystemManager;

namespace {

constexpr float kFrame = 1.0f / 30;

class DoorTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(1, kFrame);
    engine::NavMesh::WaitForPendingWork();
    Step(1, kFrame);
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
  }
  void PutPlayer(const engine::Vector3& p) {
    auto* c = sm->m_Character->GetComponent<packages::controller::RigidbodyCharacterController>();
    c->StopMovement();
    c->SetPosition(p);
  }
  DoorOpen* Door(const std::string& name) {
    for (DoorOpen* d : engine::FindObjectsOfType<DoorOpen>(true))
      if (d->gameObject()->name == name) return d;
    return nullptr;
  }
  int Listed(const DoorOpen* door) const {
    int n = 0;
    for (const auto& slot : sm->DoorAnimeObj) n += slot.get() == door;
    return n;
  }
  // A still body tagged `tag` standing in the door, on the default layer.
  engine::Collider* Parked(DoorOpen* door, const std::string& tag) {
    auto* go = engine::GameObject::Create("Parked" + tag);
    go->SetTag(tag);
    go->transform()->SetPosition(door->transform()->position() + engine::Vector3{0, 0.8f, 0});
    return go->AddComponent<engine::BoxCollider>();
  }
  SystemManager* sm = nullptr;
};

TEST_F(DoorTownTest, AWalkerOpensTheStoreDoorAndItShutsBehindHer) {
  DoorOpen* door = Door("ConveniDoor");
  ASSERT_NE(door, nullptr);
  ASSERT_EQ(door->openType, DoorOpen::OpenType::Slide);
  // The player stands west of the store; the camera behind her looks east
  // across the store to its door, so the walker is seen.
  PutPlayer({-26, 0.1f, -23});
  const char* route[] = {"DoorWalkOutside", "DoorWalkInside"};
  engine::GameObject::Create(route[0])->transform()->SetPosition({-7, 0, -23});
  engine::GameObject::Create(route[1])->transform()->SetPosition({-17, 0, -23});
  engine::GameObject* body =
      content::MakeCharacterBody("Shopper", {-4, 0.1f, -23}, -90, 70, 1, engine::Color::gray(), "Character 1");
  auto* ai = body->GetComponent<game::CharacterAI>();
  Step(30, kFrame);
  ASSERT_FALSE(door->Open);
  ASSERT_EQ(Listed(door), 0) << "a door at rest is not stepped";
  ASSERT_TRUE(ai->SetPatrolRoute({route[0], route[1]}, game::CharacterAI::PatrolMode::Point, false));
  auto* capsule = body->GetComponent<engine::CapsuleCollider>();
  ASSERT_TRUE(capsule && capsule->enabled()) << "the walker is in sight, awake and solid";
  float widest = 0;
  bool portalOpened = false;
  for (float t = 0; t < 30 && !ai->PatrolEnd; t += kFrame) {
    Step(1, kFrame);
    widest = std::max(widest, door->Slide[0]);
    portalOpened = portalOpened || (door->m_OcclusionPortal && door->m_OcclusionPortal->open);
  }
  ASSERT_TRUE(ai->PatrolEnd) << "the walker stopped at x " << body->transform()->position().x;
  EXPECT_LT(body->transform()->position().x, -14.0f) << "inside the store";
  EXPECT_FLOAT_EQ(widest, door->SlideLimit) << "the door opened all the way for her";
  if (door->m_OcclusionPortal) EXPECT_TRUE(portalOpened);
  Step(45, kFrame);  // 1.5 s: shut again
  EXPECT_EQ(door->HitCnt, 0);
  EXPECT_FALSE(door->Open);
  EXPECT_FLOAT_EQ(door->Slide[0], 0.0f);
  EXPECT_EQ(Listed(door), 0);
  if (door->m_OcclusionPortal) EXPECT_FALSE(door->m_OcclusionPortal->open);
}

TEST_F(DoorTownTest, TheRecheckKeepsADoorOpenForACarButNotForNobody) {
  PutPlayer({-2, 0.1f, -60});
  DoorOpen* door = Door("KoubanDoor");
  ASSERT_NE(door, nullptr);
  ASSERT_EQ(door->openType, DoorOpen::OpenType::Slide);
  struct Case {
    bool carStaysInside;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    engine::Collider* car = Parked(door, "Car");
    door->OnTriggerEnter(car);  // its leave is lost
    if (!c.carStaysInside) car->gameObject()->SetActive(false);
    Step(DoorOpen::OpenedWaitMax + 40, kFrame);  // past the first recheck
    EXPECT_EQ(door->Open, c.carStaysInside) << c.carStaysInside;
    EXPECT_EQ(door->HitCnt, c.carStaysInside ? 1 : 0) << c.carStaysInside;
    if (c.carStaysInside) {
      EXPECT_FLOAT_EQ(door->Slide[0], door->SlideLimit);
      door->OnTriggerExit(car);
    }
    engine::Destroy(car->gameObject());
    Step(60, kFrame);
    EXPECT_EQ(Listed(door), 0) << c.carStaysInside;
  }
}

TEST_F(DoorTownTest, DoorsBeyondTheListsSlotsMoveOnceASlotFrees) {
  PutPlayer({-2, 0.1f, -60});
  std::vector<DoorOpen*> doors;
  for (DoorOpen* d : engine::FindObjectsOfType<DoorOpen>(true))
    if (d->openType == DoorOpen::OpenType::Slide && d->gameObject()->activeInHierarchy()) doors.push_back(d);
  const size_t slots = sm->DoorAnimeObj.size();
  ASSERT_GT(doors.size(), slots) << "more sliding doors than slots";
  doors.resize(slots + 2);
  std::vector<engine::Collider*> walkers;
  for (DoorOpen* d : doors) {
    walkers.push_back(Parked(d, "Enemy"));
    walkers.back()->gameObject()->SetActive(false);  // only the calls below count
    d->OnTriggerEnter(walkers.back());
  }
  Step(30, kFrame);
  EXPECT_GT(doors[0]->Slide[0], 0.0f);
  EXPECT_FLOAT_EQ(doors[slots]->Slide[0], 0.0f) << "no slot for it yet";
  // The second and third leave: a gap opens in the middle of the list.
  for (size_t k : {1u, 2u}) doors[k]->OnTriggerExit(walkers[k]);
  Step(90, kFrame);
  for (size_t k = 0; k < doors.size(); ++k) {
    const bool open = k != 1 && k != 2;
    EXPECT_EQ(doors[k]->Slide[0], open ? doors[k]->SlideLimit : 0.0f) << doors[k]->gameObject()->name;
    EXPECT_EQ(Listed(doors[k]), open ? 1 : 0) << doors[k]->gameObject()->name;
  }
}

}  // namespace
