// The tea cups' platforms: body slots shared by every platform, per-level
// counters, riding with the highest level touched, and the reset surfaces
// that let a body go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/TownRides.h"
#include "engine/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "places/CupDodaiColls.h"
#include "tests/support/BadEdits.h"
#include "tests/support/Support.h"

namespace {

using engine::GameObject;
using Cups = game::CupDodaiColls;

class TeaCupsTest : public testing_support::EngineTest {
 protected:
  // Builds three levels, each a platform under a parent of its own. Riders are attached to that
  // parent, not to the platform, so the tests compare against the parents list.
  void SetUp() override {
    EngineTest::SetUp();
    for (int s = 0; s < 3; ++s) {
      GameObject* parent = GameObject::Create("Level" + std::to_string(s));
      GameObject* go = GameObject::Create("Platform" + std::to_string(s));
      go->transform()->SetParent(parent->transform(), false);
      auto* level = go->AddComponent<Cups>();
      // Stage is both the level's height in the ranking and its column in the shared Hits table.
      level->Stage = s;
      levels.push_back(level);
      parents.push_back(parent->transform());
    }
    // One frame lets the platforms start and take their parents, so the parenting above must be
    // done by then.
    Step(1, 0.02f);
  }
  // Makes a body with the tag that decides whether it may ride. It is kinematic from the start, so
  // a reset that turns it dynamic can be seen.
  GameObject* Body(const std::string& name, const char* tag = "Character 1") {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    go->AddComponent<engine::CapsuleCollider>();
    return go;
  }
  // Fills in only the collider and the rigidbody, and the handlers are then called directly, so
  // the order of contacts is exactly the one a test writes.
  static engine::Collision Touch(GameObject* body) {
    engine::Collision c;
    c.collider = body->GetComponent<engine::Collider>();
    c.rigidbody = body->GetComponent<engine::Rigidbody>();
    return c;
  }
  void Enter(int level, GameObject* body) { levels[static_cast<size_t>(level)]->OnCollisionEnter(Touch(body)); }
  void Exit(int level, GameObject* body) { levels[static_cast<size_t>(level)]->OnCollisionExit(Touch(body)); }
  engine::Transform* ParentOf(GameObject* body) { return body->transform()->parent(); }
  std::vector<Cups*> levels;
  std::vector<engine::Transform*> parents;
};

TEST_F(TeaCupsTest, ARiderGoesWithTheHighestLevelItTouchesUntilItLeavesThem) {
  EXPECT_EQ(levels[1]->m_parent.get(), parents[1]) << "the platform's parent, taken at start";
  struct Move {
    bool enter;
    int level;
    // The level whose parent the body must have after this move, checked after every move and not
    // just at the end.
    int parent;  // -1: none
  };
  struct Case {
    const char* name;
    std::vector<Move> moves;
  };
  // Hits counts contacts per level, and the rider follows the highest level whose count is above
  // zero. With two contacts on level 2 the first exit brings the count from 2 to 1 and it stays;
  // the second brings it to 0 and frees it. In the last case, leaving 2 drops it to 1, then to 0,
  // then to none.
  const Case cases[] = {
      {"floor, then a cup, leaving the floor first",
       {{true, 0, 0}, {true, 1, 1}, {false, 0, 1}, {false, 1, -1}}},
      {"a cup, then the floor under it", {{true, 1, 1}, {true, 0, 1}, {false, 0, 1}, {false, 1, -1}}},
      {"two contacts with one level", {{true, 2, 2}, {true, 2, 2}, {false, 2, 2}, {false, 2, -1}}},
      // Off the cup but still on the floor: it goes on with the floor.
      {"floor, then a cup, leaving the cup first", {{true, 0, 0}, {true, 1, 1}, {false, 1, 0}, {false, 0, -1}}},
      {"three levels", {{true, 0, 0}, {true, 2, 2}, {true, 1, 2}, {false, 2, 1}, {false, 1, 0}, {false, 0, -1}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new body for each case, because leaving doesn't give the slot back: the five riders end up
    // holding slots 0 to 4.
    GameObject* body = Body("Rider" + std::to_string(n++));
    for (const Move& m : c.moves) {
      if (m.enter)
        Enter(m.level, body);
      else
        Exit(m.level, body);
      EXPECT_EQ(ParentOf(body), m.parent < 0 ? nullptr : parents[static_cast<size_t>(m.parent)])
          << (m.enter ? "on " : "off ") << m.level;
    }
  }
  // Each rider keeps its own slot after leaving (only a reset frees it), its counts back to nothing.
  EXPECT_EQ(Cups::CheckChara(GameObject::Find("Rider0"), false), 0);
  // With false CheckChara only looks the body up; with true it may also take a slot for it. Either
  // way a body that already has one gets the same number.
  EXPECT_EQ(Cups::CheckChara(GameObject::Find("Rider4"), false), 4);
  EXPECT_EQ(Cups::CheckChara(GameObject::Find("Rider4"), true), 4) << "no second slot";
  for (int s = 0; s < Cups::StageMax; ++s) EXPECT_EQ(Cups::Hits[4][static_cast<size_t>(s)], 0) << s;
  // Counting while on: two levels touched.
  GameObject* body = Body("Counted");
  Enter(0, body);
  Enter(2, body);
  const int slot = Cups::CheckChara(body, false);
  // Slots 0 to 4 are still held by the earlier riders, so the sixth body gets 5, and the rows of
  // Hits below are read by that number.
  ASSERT_EQ(slot, 5);
  EXPECT_EQ(Cups::Hits[5][0], 1);
  EXPECT_EQ(Cups::Hits[5][1], 0);
  EXPECT_EQ(Cups::Hits[5][2], 1);
}

TEST_F(TeaCupsTest, OnlyCharactersRide) {
  GameObject* prop = Body("Crate", "Untagged");
  Enter(0, prop);
  EXPECT_EQ(ParentOf(prop), nullptr);
  // Besides not riding, the crate must not use up one of the shared slots.
  EXPECT_EQ(Cups::CheckChara(prop, false), -1);
  for (const char* tag : {"Player", "Enemy"}) {
    GameObject* body = Body(std::string("Tagged") + tag, tag);
    Enter(0, body);
    EXPECT_EQ(ParentOf(body), parents[0]) << tag;
  }
}

TEST_F(TeaCupsTest, AnEleventhBodyFindsNoSlotAndAResetFreesOne) {
  std::vector<GameObject*> bodies;
  // Fills the whole table from level 1; the slots are handed out in order, so bodies[4] holds slot
  // 4.
  for (int i = 0; i < Cups::SlotMax; ++i) {
    bodies.push_back(Body("Rider" + std::to_string(i)));
    Enter(1, bodies.back());
  }
  GameObject* late = Body("Late");
  Enter(1, late);
  EXPECT_EQ(ParentOf(late), nullptr) << "every slot is taken";
  // Even when asked to take a slot, a full table answers -1 and pushes nobody out.
  EXPECT_EQ(Cups::CheckChara(late, true), -1);

  // A reset surface lets the body go, dynamic again, and empties its slot.
  GameObject* freed = bodies[4];
  // Touching the floor as well gives the body counts on two levels, so the reset has more than one
  // counter to clear. It still rides with level 1, the higher.
  Enter(0, freed);
  ASSERT_EQ(ParentOf(freed), parents[1]);
  GameObject* surface = GameObject::Create("Exit");
  auto* reset = surface->AddComponent<game::CupDodaiColReset>();
  reset->OnCollisionEnter(Touch(freed));
  EXPECT_EQ(ParentOf(freed), nullptr);
  EXPECT_FALSE(freed->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_EQ(Cups::CheckChara(freed, false), -1);
  for (int s = 0; s < Cups::StageMax; ++s) EXPECT_EQ(Cups::Hits[4][static_cast<size_t>(s)], 0) << s;
  // Resetting a body with no slot changes nothing.
  reset->OnCollisionEnter(Touch(late));
  EXPECT_TRUE(late->GetComponent<engine::Rigidbody>()->isKinematic()) << "untouched";

  // The freed slot goes to the next body, its counters starting from nothing.
  Enter(2, late);
  // Slot 4 is the only empty one, so the late body gets it. A count left there by the last holder
  // would keep this one attached after it had stepped off.
  EXPECT_EQ(Cups::CheckChara(late, false), 4);
  EXPECT_EQ(ParentOf(late), parents[2]);
  EXPECT_EQ(Cups::Hits[4][0], 0);
  EXPECT_EQ(Cups::Hits[4][2], 1);
  // Stepping off the cup it boarded on, it goes free; leaving a level it never touched does nothing.
  Exit(0, late);
  EXPECT_EQ(ParentOf(late), parents[2]);
  Exit(2, late);
  EXPECT_EQ(ParentOf(late), nullptr);
  EXPECT_EQ(Cups::Hits[4][2], 0);
}

TEST_F(TeaCupsTest, TheSlotsStartEmptyInEveryRun) {
  // Tables shared by the whole park are back to nothing after a reset of the engine.
  GameObject* body = Body("Rider");
  Enter(0, body);
  ASSERT_EQ(Cups::CheckChara(body, false), 0);
  // The slots and counts are static, so without this they would carry over from one run to the
  // next. The body made above isn't used again after the reset.
  engine::Engine::Get().Reset();
  for (const auto& h : Cups::hitChara) EXPECT_FALSE(h);
  for (const auto& row : Cups::Hits)
    for (int v : row) EXPECT_EQ(v, 0);
}

TEST_F(TeaCupsTest, TheRideTableReadsTheCupsStrictly) {
  // A complete valid table, and the base of the edits further down: they look for pieces of this
  // text, so a change in its wording or spacing must be made there too.
  const std::string good = R"({"coaster": {"route": "R", "seats": "S", "speed": 10, "car": [1, 1, 2], "color": [1, 2, 3]},
    "balloon": {"route": "R", "seats": "S", "at": "P", "burner": "P", "speed": 1},
    "rolling": {"at": "P", "size": [9, 2, 9], "speed": 0.7},
    "swans": {"boats": "B", "seats": "S"},
    "freefall": {"seats": "S"},
    "spinners": [{"name": "Cups", "seats": "S", "center": [0, 0, 0], "speed": 0}],
    "teacups": [{"spinner": "Cups", "floor": [11, 0.04, 11], "base": 16, "cup": 2.4, "spin": 1.5, "exit": 2}],
    "switches": [], "cheers": [],
    "show": {"spotlight": [0, 5, 0], "teddies": "Teddy", "health": 30}})";
  const content::RideTable t = content::RideTable::Parse(good, "rides.json", nullptr);
  ASSERT_EQ(t.teacups.size(), 1u);
  // A set of cups refers to its spinner by name, which must be in the spinners list of the same
  // file.
  EXPECT_EQ(t.teacups[0].spinner, "Cups");
  EXPECT_FLOAT_EQ(t.teacups[0].floor.x, 11);
  EXPECT_FLOAT_EQ(t.teacups[0].base, 16);
  EXPECT_FLOAT_EQ(t.teacups[0].cup, 2.4f);
  EXPECT_FLOAT_EQ(t.teacups[0].spin, 1.5f);
  EXPECT_FLOAT_EQ(t.teacups[0].exit, 2);
  // Each row gives the text to find, its replacement and what the error must say, with one thing
  // wrong at a time: an unknown spinner, a cup of 0, a negative spin, an extra field, a missing
  // base, a floor with two numbers, and a second set on the same spinner.
  testing_support::ExpectEveryEditRefused<content::RideTableError>(
      good,
      {
        {"\"spinner\": \"Cups\"", "\"spinner\": \"Wheel\"", "rides.json teacups 0: no spinner \"Wheel\""},
        {"\"cup\": 2.4", "\"cup\": 0", "rides.json teacups 0 \"cup\""},
        {"\"spin\": 1.5", "\"spin\": -1", "rides.json teacups 0 \"spin\""},
        {"\"exit\": 2", "\"exit\": 2, \"lid\": 1", "rides.json teacups 0: unknown field \"lid\""},
        {"\"base\": 16, ", "", "rides.json teacups 0"},
        {"\"floor\": [11, 0.04, 11]", "\"floor\": [11, 11]", "rides.json teacups 0 \"floor\""},
        {"\"exit\": 2}]", "\"exit\": 2}, {\"spinner\": \"Cups\", \"floor\": [1, 1, 1], \"base\": 2, \"cup\": 1, \"spin\": 1, \"exit\": 1}]",
         "rides.json teacups 1: a second set of cups on \"Cups\""},
      },
      [](const std::string& text) { content::RideTable::Parse(text, "rides.json", nullptr); });
}

}  // namespace
