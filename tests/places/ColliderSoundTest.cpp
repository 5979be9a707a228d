#include <gtest/gtest.h>

#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "places/ColliderSound.h"
#include "tests/support/Support.h"

namespace {

// Frames of a third of a second, the longest the engine takes.
constexpr float kStep = 1.0f / 3;
int Frames(float seconds) { return static_cast<int>(seconds / kStep + 0.5f); }

class ColliderSoundTest : public testing_support::EngineTest {};

TEST_F(ColliderSoundTest, AStruckPropIsClearedAwayLongAfterItsLastLoudHit) {
  auto* sm = engine::GameObject::Create("SystemManager")->AddComponent<game::SystemManager>();
  sm->m_Character = engine::GameObject::Create("Player");
  engine::GameObject* can = engine::GameObject::Create("Can");
  can->transform()->SetPosition({3, 0, 0});
  auto* clatter = can->AddComponent<game::ColliderSound>();
  clatter->soundfile.clear();  // an empty effect plays none
  engine::Collision loud, soft;
  loud.relativeVelocity = {0, 5, 0};
  soft.relativeVelocity = {0, 4.4f, 0};  // 19.36: below the threshold
  clatter->OnCollisionEnter(loud);
  Step(Frames(30), kStep);
  clatter->OnCollisionEnter(loud);  // the wait starts again
  clatter->OnCollisionEnter(soft);  // and a soft knock does not touch it
  Step(Frames(175), kStep);
  EXPECT_TRUE(can->activeSelf()) << "175 s after the last loud hit";
  Step(Frames(10), kStep);
  EXPECT_FALSE(can->activeSelf()) << "185 s after it";
}

}  // namespace
