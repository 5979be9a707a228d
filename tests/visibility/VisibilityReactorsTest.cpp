// Props that react to being seen or to their creation.
#include <gtest/gtest.h>

#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "packages/controller/Health.h"
#include "tests/support/Support.h"
#include "visibility/AnimeRotate.h"
#include "visibility/VisibilityReactors.h"

using engine::GameObject;

namespace {

class VisibilityReactorsTest : public testing_support::EngineTest {};

TEST_F(VisibilityReactorsTest, ASpinnerRunsOnlyWhileSeenAndAWarpTargetFollowsItsDummyOutOfView) {
  GameObject* fan = GameObject::Create("Fan");
  auto* spin = fan->AddComponent<game::AnimeRotate>();
  auto* react = fan->AddComponent<game::IsRenderEnableON>();
  react->mAnimeRotate = spin;
  // The tests call the visibility callbacks by hand, so they need no camera and choose the order
  // of events themselves.
  react->OnBecameInvisible();
  EXPECT_FALSE(spin->enabled());
  react->OnBecameVisible();
  EXPECT_TRUE(spin->enabled());
  react->mAnimeRotate = nullptr;
  react->OnBecameInvisible();  // without its spinner: nothing to do

  GameObject* dummy = GameObject::Create("Dummy");
  // Three different coordinates let a swapped or dropped axis show. The test never places the
  // prop, so a match must come from the callback.
  dummy->transform()->SetPosition({3, 1, -2});
  GameObject* prop = GameObject::Create("Prop");
  auto* warp = dummy->AddComponent<game::WarpObjOnVisibleDummy>();
  warp->WarpObj = prop;
  warp->OnBecameInvisible();
  const engine::Vector3 p = prop->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.y, 1);
  EXPECT_FLOAT_EQ(p.z, -2);
}

TEST_F(VisibilityReactorsTest, HiddenAtCreationOrOnTheFirstFrame) {
  GameObject* a = GameObject::Create("AtCreation");
  a->AddComponent<game::OnAwakeUnVisible>();
  // No Step comes before this check: the object has to be inactive as soon as AddComponent
  // returns.
  EXPECT_FALSE(a->activeSelf());
  GameObject* b = GameObject::Create("FirstFrame");
  auto* later = b->AddComponent<game::OnUpdateUnVisible>();
  EXPECT_TRUE(b->activeSelf());
  Step(1);
  EXPECT_FALSE(b->activeSelf());
  // A component left enabled could hide the object again after a later activation, hence this
  // second check.
  EXPECT_FALSE(later->enabled());
}

TEST_F(VisibilityReactorsTest, ATeddyAnimatesOnlyWhileSeenAndAliveOnes) {
  GameObject* teddy = GameObject::Create("Teddy");
  auto* animator = teddy->AddComponent<engine::Animator>();
  auto* health = teddy->AddComponent<packages::controller::Health>();
  GameObject* mesh = GameObject::Create("Mesh");
  // Animator and Health sit on the parent, the reactor on the child. The test passes neither to
  // the reactor, so it has to reach them through this link, which is made before the component is
  // added.
  mesh->transform()->SetParent(teddy->transform(), false);
  auto* dance = mesh->AddComponent<game::TestTeddyDanceGenericStart>();
  Step(1);
  dance->OnBecameInvisible();
  EXPECT_FALSE(animator->enabled());
  dance->OnBecameVisible();
  EXPECT_TRUE(animator->enabled());
  // Hiding first leaves the animator off, so the last check can tell a refused restart from an
  // animator that simply kept running.
  dance->OnBecameInvisible();
  health->SetCurrentHealth(0);
  dance->OnBecameVisible();
  EXPECT_FALSE(animator->enabled()) << "a dead teddy stays still";
}

TEST_F(VisibilityReactorsTest, ALauncherPropGoesWhenSeenOnceThePlayedBodyOwnsOne) {
  auto* save = GameObject::Create("Save")->AddComponent<game::SaveGameManager>();
  auto* sm = GameObject::Create("SystemManager")->AddComponent<game::SystemManager>();
  game::SaveGameManager::Instance = save;
  game::SystemManager::Instance = sm;
  GameObject* prop = GameObject::Create("Launcher");
  auto* react = prop->AddComponent<game::IsRenderedWeaponDelete>();
  sm->m_CharaNum = 0;
  // Each slot gets -1 and slot 1 then gets 3: number 0 reads -1, number 1 reads 3, and 99 has no
  // slot to read.
  save->HasRocketLauncher.fill(-1);
  save->HasRocketLauncher[1] = 3;
  react->OnBecameVisible();
  EXPECT_TRUE(prop->activeSelf()) << "another body owns it";
  sm->m_CharaNum = 99;
  react->OnBecameVisible();
  EXPECT_TRUE(prop->activeSelf()) << "a number past the table owns nothing";
  sm->m_CharaNum = 1;
  react->OnBecameVisible();
  EXPECT_FALSE(prop->activeSelf());
}

}  // namespace
