// The town's map opened from the HUD's Radar button: the player's mark where
// the player is, seen at the middle of the map, and again after a walk; marks
// for the fighters and the lovers; closing gives the controls back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "people/CharacterAI.h"
#include "engine/render/Camera.h"
#include "interface/MapCamera.h"
#include "tests/app/ScriptRun.h"

namespace {

using game::SystemManager;
using testing_support::RunJsonLines;
using testing_support::RunLines;

// Checks the town map against live game objects. One Runner stays booted through a test, so script
// commands can be mixed with direct changes to the town. The fixture runs ten frames before it
// looks up the town's singletons; a test then presses the radar button, reads the map command's
// JSON through Map and compares its points with transforms. Opening the map stops the clock, so it
// has to be closed again before the town can move on.
engine::Vector3 Vec(const nlohmann::json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

// Compares the distance, so small errors on the three axes add up: 0.006 off on each gives about
// 0.0104 and fails.
void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, const char* what) {
  EXPECT_LT((a - b).magnitude(), 0.01f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

class MapViewScriptTest : public testing_support::ScriptRunTest {
 protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    app::Options opts;
    opts.dt = 1.0f / 30;
    opts.dataDir = (dir / "data").string();
    opts.scene = "quillworld";
    runner = std::make_unique<app::Runner>(opts);
    runner->Boot();
    engine::Debug::SetConsole(false);
    // The singletons read below belong to the town, so its first frames have to run before them.
    RunLines(*runner, "frames 10\n");
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    ASSERT_NE(game::MapCamera::Instance.get(), nullptr) << "the town has its map";
  }
  void TearDown() override {
    // The runner goes before the base fixture is taken down. After this sm points at nothing
    // usable, as it never owned the manager.
    runner.reset();
    ScriptRunTest::TearDown();
  }

  // Townspeople, not the played bodies.
  std::vector<engine::GameObject*> Townspeople(size_t n) {
    std::vector<engine::GameObject*> out;
    for (game::CharacterStatus* s : engine::FindObjectsOfType<game::CharacterStatus>()) {
      engine::GameObject* go = s->gameObject();
      if (go->CompareTag("Player") || !go->activeInHierarchy()) continue;
      // Played bodies are also looked up in the list, which catches one that the tag test lets
      // through.
      if (std::find(sm->ChangeCharacter.begin(), sm->ChangeCharacter.end(), engine::Handle<engine::GameObject>(go)) !=
          sm->ChangeCharacter.end())
        continue;
      out.push_back(go);
      // The count is tested after the push, so an n of 0 would return everyone found. A town with
      // too few gives a shorter list, which the caller has to check.
      if (out.size() == n) break;
    }
    return out;
  }

  nlohmann::json Map() {
    auto lines = RunJsonLines(*runner, "map\n");
    // EXPECT and not ASSERT, because ASSERT returns without a value. With no output the caller
    // gets a null JSON.
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? nlohmann::json() : lines[0];
  }

  std::unique_ptr<app::Runner> runner;
  SystemManager* sm = nullptr;
};

TEST_F(MapViewScriptTest, ThePlayersMarkIsWhereThePlayerIsAndMovesWithThePlayer) {
  nlohmann::json closed = Map();
  EXPECT_FALSE(closed["open"].get<bool>());
  for (const engine::Vector3 at : {engine::Vector3{0, 0, 0}, engine::Vector3{40, 0, -30}}) {
    SCOPED_TRACE(at.x);
    RunLines(*runner, "warp " + std::to_string(at.x) + " 1 " + std::to_string(at.z) + "\nframes 5\npress CF2_ButtonRadar\n");
    nlohmann::json j = Map();
    ASSERT_TRUE(j["open"].get<bool>()) << j.dump();
    const engine::Vector3 body = Vec(j["body"]);
    EXPECT_NEAR(body.x, at.x, 1.0f);
    EXPECT_NEAR(body.z, at.z, 1.0f);
    // Heights are measured from the reported body, not from the warp's y of 1. With the body at
    // (40, 0, -30) the mark belongs at (40, 90, -30) and the camera 10 above it.
    ExpectNear(Vec(j["player"]), body + engine::Vector3{0, 90, 0}, "the player's mark");
    ExpectNear(Vec(j["camera"]), body + engine::Vector3{0, 100, 0}, "the map camera");
    // The map camera is the one drawn, and the mark sits at its middle.
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject(), game::MapCamera::Instance->CameraObj.get());
    const engine::Vector3 seen = cam->WorldToScreenPoint(Vec(j["player"]));
    EXPECT_NEAR(seen.x, engine::Screen::width() / 2.0f, 1.0f);
    EXPECT_NEAR(seen.y, engine::Screen::height() / 2.0f, 1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the town waits while the map is open";
    EXPECT_FALSE(sm->m_CanvasUserController->activeSelf()) << "the controls are hidden";

    // The next pass warps and presses the radar button again, so it has to start with the map
    // closed and the clock running.
    RunLines(*runner, "press ButtonCloseRadar\n");
    EXPECT_FALSE(Map()["open"].get<bool>());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(sm->m_CanvasUserController->activeSelf());
    EXPECT_NE(engine::Camera::main()->gameObject(), game::MapCamera::Instance->CameraObj.get()) << "the follow camera again";
  }
}

TEST_F(MapViewScriptTest, FightersAndLoversHaveTheirMarksAndADeadLoverNone) {
  std::vector<engine::GameObject*> people = Townspeople(4);
  ASSERT_EQ(people.size(), 4u);
  const int playerId = sm->m_CharacterStatus->ID;
  // Two who chase the player, as a fight makes them.
  for (size_t i = 0; i < 2; ++i) {
    auto* brain = people[i]->GetComponent<game::CharacterAI>();
    ASSERT_NE(brain, nullptr);
    brain->AttackerAdd(sm->m_Character.get());
    brain->ChangeMoveMode(game::CharacterAI::MoveMode::Chase);
    sm->BattleCntAdd(people[i], true);
  }
  // Two different indexes: the list of lovers goes by m_CharaNum, the liking by the player's
  // status ID.
  auto& lovers = sm->LoverObj[static_cast<size_t>(sm->m_CharaNum)].List;
  for (size_t i = 2; i < 4; ++i) {
    people[i]->GetComponent<game::CharacterStatus>()->Likability[static_cast<size_t>(playerId)] =
        SystemManager::LikeLover;
    lovers.emplace_back(people[i]);
  }
  RunLines(*runner, "press CF2_ButtonRadar\n");
  nlohmann::json j = Map();
  ASSERT_EQ(j["enemies"].size(), 2u) << j.dump();
  ASSERT_EQ(j["lovers"].size(), 2u) << j.dump();
  for (size_t i = 0; i < 2; ++i) {
    // Compared by index, so the marks must be listed in the order the people were added. The clock
    // is stopped, so nobody has walked since the dump.
    ExpectNear(Vec(j["enemies"][i]), people[i]->transform()->position() + engine::Vector3{0, 50, 0}, "a fighter");
    ExpectNear(Vec(j["lovers"][i]), people[i + 2]->transform()->position() + engine::Vector3{0, 50, 0}, "a lover");
  }
  RunLines(*runner, "press ButtonCloseRadar\n");

  // A lover gone from the town since: the mark goes with it.
  engine::DestroyImmediate(people[3]);
  // The test leaves the lovers list alone, so the map has to notice by itself that the second
  // entry's object is gone.
  RunLines(*runner, "frames 2\npress CF2_ButtonRadar\n");
  j = Map();
  EXPECT_EQ(j["lovers"].size(), 1u) << j.dump();
  EXPECT_EQ(game::MapCamera::Instance->MarkLovers.size(), 1u);
}

}  // namespace
