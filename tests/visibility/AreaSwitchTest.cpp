// The interiors switched by the area volumes' flags: edge-triggered groups, the
// store's clerk, moths and steam, the sushi shop's chef, and the volumes' counts.
#include <gtest/gtest.h>

#include "core/SystemManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "places/SusiyaManager.h"
#include "tests/support/Support.h"
#include "visibility/EnterArea.h"
#include "visibility/EnterVisibleTrigger.h"

using engine::GameObject;
using game::SystemManager;

namespace {

// Drives SystemManager's area switching by hand and checks which scene groups end up active.
// Volume handlers or VisibleArea write static flags, AreaSwitchStep acts on flags that changed
// since its last run, and the player position in cPos decides whether a person may vanish when an
// area is left. The manager is disabled, so its groups change only when a test runs the step. The
// flags belong to the class and outlive each manager, so TearDown clears them before the next
// test. The last tests call the volumes' enter and exit handlers directly with colliders they
// build.
class AreaSwitchTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  GameObject *hall, *sushi, *chef, *clerk, *steam, *moths, *desks;

  GameObject* Group(const char* name, engine::Vector3 at = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go;
  }
  void SetUp() override {
    EngineTest::SetUp();
    sm = GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    sm->SetEnabled(false);  // only the switching step runs, by hand
    // Each chained assignment gives the manager's field and the fixture's pointer the same object,
    // so a test sees exactly what the step switches.
    sm->Mesh_SusiyaNaka = hall = Group("Mesh_SusiyaNaka");
    sm->Mesh_SusiSet = sushi = Group("SusiSet");
    // The two people stand at x 100 and -100. A player at the origin is at squared distance 10000
    // from both, far past the 800 within which they stay, so neither is kept by nearness unless a
    // test moves the player.
    sm->Human_Susiya1 = chef = Group("Human_Susiya1", {100, 0, 0});
    sm->Human_Conveni1 = clerk = Group("Human_Conveni1", {-100, 0, 0});
    sm->ConvenienceOdenYuge = steam = Group("Oden");
    sm->GaParentObj = moths = Group("GaParentObj");
    sm->Mesh_SchlTukueIsuSet1_1 = desks = Group("Desks");
  }
  void TearDown() override {
    SystemManager::ResetAreaFlags();
    EngineTest::TearDown();
  }
  // Writes the position the step measures from, so no player object has to exist.
  void PlayerAt(engine::Vector3 p) { sm->cPos = p; }
};

}  // namespace

TEST_F(AreaSwitchTest, TheFirstStepHidesEveryGroupAndLaterStepsOnlyFollowChanges) {
  PlayerAt({0, 0, 0});
  // All flags are still false, so no flag has changed, yet the groups were created active. The
  // first step therefore has to apply the flags as they stand instead of waiting for a change.
  sm->AreaSwitchStep();
  for (GameObject* g : {hall, sushi, chef, clerk, steam, moths, desks}) EXPECT_FALSE(g->activeSelf()) << g->name;
  // Someone else shows the desks: no flag changed, so the step leaves them.
  desks->SetActive(true);
  sm->AreaSwitchStep();
  EXPECT_TRUE(desks->activeSelf());
  // Entering and leaving before the step switches nothing.
  SystemManager::VisibleArea("SchlTukueIsuSet1_1", 0, true);
  SystemManager::VisibleArea("SchlTukueIsuSet1_1", 0, false);
  // Hidden by hand first: the desks were still showing from above, so a step that wrongly acted on
  // the brief entry could not be told from one that did nothing.
  desks->SetActive(false);
  sm->AreaSwitchStep();
  EXPECT_FALSE(desks->activeSelf());
  // The second argument is 7 here and 0 above, and the flag is raised all the same.
  SystemManager::VisibleArea("SchlTukueIsuSet1_1", 7, true);
  sm->AreaSwitchStep();
  EXPECT_TRUE(desks->activeSelf());
}

TEST_F(AreaSwitchTest, UnknownAreaNamesChangeNoFlag) {
  // Names must match whole and in case: a shortened name and a lower-case one are both refused.
  // The last two have flags of their own, but those are set by other volumes and not through
  // VisibleArea.
  for (const char* name : {"", "Susiya", "schltukueisuset1_1", "GymDoor", "ConvenienceSyohinCollHit2"})
    SystemManager::VisibleArea(name, 0, true);
  for (bool f : {SystemManager::Visible_SusiyaNaka, SystemManager::Visible_SchlTukueIsuSet1_1,
                 SystemManager::Visible_GymDoor, SystemManager::Visible_ConvenienceSyohinCollHit2})
    EXPECT_FALSE(f);
  // A listed name does raise its flag, so the refusals above are not just a call that never works.
  SystemManager::VisibleArea("HomeBokuKagu", 0, true);
  EXPECT_TRUE(SystemManager::Visible_HomeBokuKagu);
}

TEST_F(AreaSwitchTest, TheClerkStaysWhenThePlayerLeavesTheStoreStandingNearby) {
  struct Case {
    engine::Vector3 player;
    bool fled;
    // Whether the clerk is still active after the step that follows leaving.
    bool clerkAfter;
  };
  // The comparison is on squared distance, so the limit lies at about 28.28 units: 28.2 squared is
  // 795.24 and 28.4 squared is 806.56. The rows run in order on one manager, each starting from
  // the state the previous one left.
  const Case cases[] = {
      {{-100, 0, 20}, false, true},   // 400: next to the clerk
      {{-100, 0, 28.2f}, false, true},   // 795: still within 800
      {{-100, 0, 28.4f}, false, false},  // 807: beyond
      {{-100, 0, 40}, false, false},
      {{-100, 0, 40}, true, true},    // a clerk that has fled is left alone
  };
  for (const Case& c : cases) {
    // Raised and stepped first, so that lowering it later is a real change. This also brings back
    // a clerk hidden by the row before, even in the last row, where the clerk already counts as
    // fled; that mark matters only on leaving.
    SystemManager::Visible_ConvenienceSyohinCollHit2 = true;
    // Held false so that steam and moths depend on the other volume alone; this flag by itself
    // would keep the moths showing.
    SystemManager::Visible_ConvenienceSyohinCollHit1 = false;
    sm->HumanConveniRunaway = c.fled;
    sm->AreaSwitchStep();
    EXPECT_TRUE(clerk->activeSelf());
    EXPECT_TRUE(steam->activeSelf());
    EXPECT_TRUE(moths->activeSelf());
    PlayerAt(c.player);
    SystemManager::Visible_ConvenienceSyohinCollHit2 = false;
    sm->AreaSwitchStep();
    EXPECT_EQ(clerk->activeSelf(), c.clerkAfter) << c.player.z << (c.fled ? " fled" : "");
    EXPECT_FALSE(steam->activeSelf());
    EXPECT_FALSE(moths->activeSelf());
    EXPECT_FALSE(sm->GaVisible);
  }
}

TEST_F(AreaSwitchTest, ThePorchVolumeAloneBringsTheMothsButNotTheClerk) {
  PlayerAt({0, 0, 0});
  // Uses up the initial hiding, so whatever shows after the next step comes from the one flag
  // raised in between.
  sm->AreaSwitchStep();
  SystemManager::Visible_ConvenienceSyohinCollHit1 = true;
  sm->AreaSwitchStep();
  EXPECT_TRUE(moths->activeSelf());
  EXPECT_TRUE(sm->GaVisible);
  EXPECT_FALSE(clerk->activeSelf());
}

TEST_F(AreaSwitchTest, AClosedSushiShopShowsItsHallButNotItsChef) {
  auto* shop = GameObject::Create("Susiya")->AddComponent<game::SusiyaManager>();
  // The instance is assigned by hand here and reset at the end. It is static, so it would
  // otherwise carry this test's shop into later tests.
  game::SusiyaManager::Instance = shop;
  PlayerAt({0, 0, 0});
  sm->AreaSwitchStep();  // all hidden
  shop->Open = false;
  SystemManager::Visible_SusiyaNaka = true;
  sm->AreaSwitchStep();
  EXPECT_TRUE(hall->activeSelf());
  EXPECT_TRUE(sushi->activeSelf());
  EXPECT_FALSE(chef->activeSelf());
  // Leaving hides the hall; the chef was never there.
  SystemManager::Visible_SusiyaNaka = false;
  sm->AreaSwitchStep();
  EXPECT_FALSE(hall->activeSelf());
  // Open: the chef comes with the hall, and stays while the player is within 800.
  shop->Open = true;
  SystemManager::Visible_SusiyaNaka = true;
  sm->AreaSwitchStep();
  EXPECT_TRUE(chef->activeSelf());
  // Ten units from the chef gives 100, within 800, so the chef outlasts the hall. The hall has no
  // such distance condition and goes at once.
  PlayerAt({100, 0, 10});
  SystemManager::Visible_SusiyaNaka = false;
  sm->AreaSwitchStep();
  EXPECT_TRUE(chef->activeSelf());
  EXPECT_FALSE(hall->activeSelf());
  // Raised again because the step acts on changes: the flag is already down, and only a new fall
  // makes it measure the distance again. At 40 units that is 1600, and the chef goes.
  SystemManager::Visible_SusiyaNaka = true;
  sm->AreaSwitchStep();
  PlayerAt({100, 0, 40});
  SystemManager::Visible_SusiyaNaka = false;
  sm->AreaSwitchStep();
  EXPECT_FALSE(chef->activeSelf());
  game::SusiyaManager::Instance.reset();
}

// The count belongs to the area, not to one volume. Entering both makes it 2, leaving the first
// makes it 1 and keeps the flag, and leaving the second makes it 0 and clears it. Were it kept per
// volume, the first exit would hide the hall while the camera was still inside the other.
TEST_F(AreaSwitchTest, TwoVolumesOfOneAreaKeepTheFlagWhileEitherHoldsTheCamera) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto* body = cam->AddComponent<engine::SphereCollider>();
  GameObject* other = GameObject::Create("Someone");
  // Has no MainCamera tag, so its entry must not be counted.
  auto* stranger = other->AddComponent<engine::SphereCollider>();
  auto* a = GameObject::Create("A")->AddComponent<game::EnterArea>();
  auto* b = GameObject::Create("B")->AddComponent<game::EnterArea>();
  a->AreaName = b->AreaName = "SusiyaNaka";
  a->OnTriggerEnter(stranger);
  EXPECT_FALSE(SystemManager::Visible_SusiyaNaka);
  a->OnTriggerEnter(body);
  EXPECT_TRUE(SystemManager::Visible_SusiyaNaka);
  b->OnTriggerEnter(body);
  a->OnTriggerExit(body);
  EXPECT_TRUE(SystemManager::Visible_SusiyaNaka);
  b->OnTriggerExit(body);
  EXPECT_FALSE(SystemManager::Visible_SusiyaNaka);
  b->OnTriggerExit(body);  // an unmatched exit leaves the count at none
  // If the extra exit had taken the count to -1, this entry would only bring it to 0 and the flag
  // would stay down.
  a->OnTriggerEnter(body);
  EXPECT_TRUE(SystemManager::Visible_SusiyaNaka);
}

TEST_F(AreaSwitchTest, StoreVolumesTakeOnlyThePlayersSolidBody) {
  GameObject* p = GameObject::Create("Player");
  p->SetTag("Player");
  auto* solid = p->AddComponent<engine::SphereCollider>();
  GameObject* t = GameObject::Create("PlayerTrigger");
  t->SetTag("Player");
  // Carries the same tag as the solid body and differs only in being a trigger, so the refusal
  // below rests on that alone.
  auto* sensor = t->AddComponent<engine::SphereCollider>();
  sensor->SetIsTrigger(true);
  auto* inStore = GameObject::Create("In")->AddComponent<game::EnterAreaConvenienceHitColliders>();
  // Picks which of the numbered store flags the volume writes: 2 raises the second and leaves the
  // first untouched.
  inStore->num = 2;
  inStore->OnTriggerEnter(sensor);
  EXPECT_FALSE(SystemManager::Visible_ConvenienceSyohinCollHit2);
  inStore->OnTriggerEnter(solid);
  EXPECT_TRUE(SystemManager::Visible_ConvenienceSyohinCollHit2);
  EXPECT_FALSE(SystemManager::Visible_ConvenienceSyohinCollHit1);
  inStore->OnTriggerExit(solid);
  EXPECT_FALSE(SystemManager::Visible_ConvenienceSyohinCollHit2);
  auto* gym = GameObject::Create("Gym")->AddComponent<game::EnterAreaGymDoor>();
  gym->OnTriggerEnter(sensor);  // any collider of the player
  EXPECT_TRUE(SystemManager::Visible_GymDoor);
  gym->OnTriggerExit(sensor);
  EXPECT_FALSE(SystemManager::Visible_GymDoor);
}

TEST_F(AreaSwitchTest, GenericVolumesSwitchTheirObjects) {
  GameObject* p = GameObject::Create("Player");
  p->SetTag("Player");
  auto* solid = p->AddComponent<engine::SphereCollider>();
  GameObject* lamp = GameObject::Create("Lamp");
  auto* onOff = GameObject::Create("T1")->AddComponent<game::EnterTriggerObjActive>();
  onOff->obj = lamp;
  // The state given to the object on entering, so this volume switches the lamp off inside and on
  // again outside.
  onOff->In_Active = false;
  onOff->OnTriggerEnter(solid);
  EXPECT_FALSE(lamp->activeSelf());
  onOff->OnTriggerExit(solid);
  EXPECT_TRUE(lamp->activeSelf());

  GameObject* sign = GameObject::Create("Sign");
  GameObject* v = GameObject::Create("T2");
  auto* shown = v->AddComponent<game::EnterVisibleTrigger>();
  shown->Obj = sign;
  // Lets the component start, which hides its object before anyone has entered.
  Step(1);
  EXPECT_FALSE(sign->activeSelf());
  shown->OnTriggerEnter(solid);
  EXPECT_TRUE(sign->activeSelf());
  shown->OnTriggerExit(solid);
  EXPECT_FALSE(sign->activeSelf());

  GameObject* x = GameObject::Create("X");
  GameObject* y = GameObject::Create("Y");
  auto* many = GameObject::Create("T3")->AddComponent<game::EnterVisibleTriggerS>();
  many->Objs = {x, y};
  many->OnStartVisible = true;
  // With both start options set, hiding wins and the component then disables itself. Its enter
  // handler still shows the objects when called on the disabled component.
  many->OnStartUnVisible = true;
  Step(1);
  EXPECT_FALSE(x->activeSelf());
  EXPECT_FALSE(y->activeSelf());
  EXPECT_FALSE(many->enabled());
  many->OnTriggerEnter(solid);
  EXPECT_TRUE(x->activeSelf() && y->activeSelf());
}
