// The special character going back to its computer: a sitting character stands
// up and sits down again 0.1 s later, working at it; nothing happens while it
// plays a generic animation, is dead or is not sitting.
#include <gtest/gtest.h>

#include <string>

#include "characters/GenericAnime.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "content/Content.h"
#include "content/TownScene.h"
#include "engine/physics/BoxCollider.h"
#include "packages/controller/Health.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "people/ChatLongSetting.h"
#include "tests/support/Support.h"

using engine::GameObject;
using testing_support::LogCapture;

namespace {

class ChatLongSitTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    GameObject* floor = GameObject::Create("Floor");
    // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height at which
    // bodies and chairs are placed.
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
  }
};

TEST_F(ChatLongSitTest, BackToTheComputerStandsUpAndSitsDownAgainAtWork) {
  enum class State { Sitting, Standing, Animating, Dead };
  const struct {
    const char* what;
    State state;
    bool roundTrip;
  } cases[] = {{"sitting", State::Sitting, true},
               {"standing", State::Standing, false},
               {"playing a generic animation", State::Animating, false},
               {"dead", State::Dead, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* body = content::MakeCharacterBody("Velour Ostrin", {0, 0, 0}, 0, 44, 1, engine::Color::gray(), "Character 1");
    auto* talk = body->AddComponent<game::ChatLongSetting>();
    GameObject* chair = GameObject::Create("PCChair");
    chair->transform()->SetPosition({0, 0, 0.5f});
    auto* seat = chair->AddComponent<game::SitObject>();
    Step(20, 0.02f);  // on its feet on the floor
    auto* sit = body->GetComponent<game::Sit>();
    auto* cc = body->GetComponent<packages::controller::RigidbodyCharacterController>();
    auto* ai = body->GetComponent<game::CharacterAI>();
    ASSERT_TRUE(sit && cc && ai);
    // The dead and the animating character are seated first too, so what stops them is their state
    // and not a missing seat.
    if (c.state != State::Standing) {
      // The seat is set before the ability starts, since it tells the character where to sit.
      sit->m_SitEventObject = seat;
      ASSERT_TRUE(cc->TryStartAbility(sit));
    }
    if (c.state == State::Animating) ASSERT_TRUE(cc->TryStartAbility(body->GetComponent<game::GenericAnime>()));
    if (c.state == State::Dead) body->GetComponent<packages::controller::Health>()->SetCurrentHealth(0);
    // Capturing starts only after the preparation, so sitting down the first time cannot supply
    // the messages looked for below.
    LogCapture log;
    // A delay of 0 still goes through the engine's delayed calls, so the step that follows is what
    // runs it.
    talk->Invoke("GenericAnimePCInvoke", 0);
    Step(1);
    EXPECT_EQ(log.Contains("SitInvoke1"), c.roundTrip);
    if (c.roundTrip) EXPECT_FALSE(sit->IsActive()) << "stood up";
    Step(10);  // past 0.1 s
    EXPECT_EQ(log.Contains("SitInvoke2"), c.roundTrip);
    // Only the standing case ends off the chair. The animating and the dead one keep their sitting
    // ability active because they were not made to stand up.
    EXPECT_EQ(sit->IsActive(), c.state != State::Standing) << "seated again, or as it was";
    EXPECT_EQ(ai->isActionMode == game::ActionMode::PC01, c.roundTrip);
    // Destroy takes effect with the next step, not at once; without that step the old body and
    // chair would still occupy the spot where the next case builds its own.
    engine::Destroy(body);
    engine::Destroy(chair);
    Step(1);
  }
}

}  // namespace
