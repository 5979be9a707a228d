// The headless script sits the player on a classroom chair, lays her in a bed
// and lets her eat at a food spot; dump shows the seat, bed or action.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/Runner.h"
#include "content/Content.h"
#include "characters/CharacterStatus.h"
#include "characters/Carry.h"
#include "characters/RagdollGenerater.h"
#include "characters/RagdollManager.h"
#include "characters/SeesawTorque.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "content/CharacterRig.h"
#include "content/TownScene.h"
#include "engine/animation/Animator.h"
#include "packages/controller/Health.h"
#include "characters/WaterVolume.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "packages/controller/Interact.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/physics/Physics.h"
#include "packages/controller/Dive.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "tests/app/ScriptRun.h"

namespace {

using engine::GameObject;

// Gives each test its own Runner stepping 1/30 s a frame, so "frames 30" in a script is one
// second. Successive Run calls in a test go to the same runner: the scene, the player's pose and
// her health carry over from one script to the next.
class ActionScriptTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The switch is static and outlives the test, so TearDown turns it back on for whatever runs
    // next.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    app::Options opts;
    opts.dt = 1.0f / 30;
    runner = std::make_unique<app::Runner>(opts);
  }
  void TearDown() override {
    // The runner goes first, while the engine set up by the base fixture still exists.
    runner.reset();
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // Runs the lines and returns the dump lines they printed.
  std::vector<nlohmann::json> Run(const std::string& script) {
    // Keeps only the JSON lines with a "scene" key, which are the dumps, in the order printed.
    // Tests therefore check the size before indexing: a script that fails early yields fewer
    // entries, and err tells why.
    std::vector<nlohmann::json> dumps;
    for (auto& j : testing_support::RunJsonLines(*runner, script, &err))
      if (j.contains("scene")) dumps.push_back(std::move(j));
    return dumps;
  }
  std::unique_ptr<app::Runner> runner;
  std::string err;
};

TEST_F(ActionScriptTest, ThePlayerWalksToAClassroomChairSitsAndStandsUp) {
  Run("scene quillworld\nframes 10\n");
  // The classroom's furniture is shown once the camera comes near.
  game::SystemManager::Visible_SchlTukueIsuSet1_1 = true;
  auto d = Run(
      "frames 2\n"
      "warp 33.5 4.1 92.0\n"
      "frames 5\n"
      "dump\n"
      "walk 33.5 94.4\n"
      "act sit\n"
      "frames 30\n"
      "dump\n"
      "stand\n"
      "frames 3\n"
      "dump\n");
  // One entry for each dump: before sitting, seated, and after standing up.
  ASSERT_EQ(d.size(), 3u) << err;
  EXPECT_TRUE(d[0]["action"].is_null());
  EXPECT_EQ(d[0]["swimming"], false);
  EXPECT_EQ(d[0]["diving"], false);
  EXPECT_EQ(d[1]["action"], "sit:ClassroomChair_0") << err;
  // The height tells sitting from standing beside the chair: she was warped in at 4.1 and must now
  // be near 4.45.
  EXPECT_NEAR(d[1]["My"].get<float>(), 4.45f, 0.05f) << "on the seat";
  // The walk aimed at z 94.4, so 93.6 shows that sitting moved her onto the chair instead of
  // leaving her where she walked.
  EXPECT_NEAR(d[1]["Mz"].get<float>(), 93.6f, 0.05f);
  EXPECT_TRUE(d[2]["action"].is_null());
  EXPECT_TRUE(err.empty()) << err;
}

TEST_F(ActionScriptTest, ASeatWithTheBehindViewTurnsTheCameraBehindThePlayerUntilSheStands) {
  Run("scene quillworld\nframes 10\n");
  game::SystemManager::Visible_SchlTukueIsuSet1_1 = true;
  game::SitObject* chair = nullptr;
  // The name picks out one chair among all seats of the scene, the same one the walk below leads
  // to.
  for (game::SitObject* s : engine::FindObjectsOfType<game::SitObject>(true))
    if (s->gameObject()->name == "ClassroomChair_0") chair = s;
  ASSERT_NE(chair, nullptr);
  // Set before she sits, so the first dump must still read Default: the flag acts through sitting,
  // not by itself.
  chair->CameraBehind = true;
  auto d = Run(
      "warp 33.5 4.1 92.0\n"
      "frames 5\n"
      "dump\n"
      "walk 33.5 94.4\n"
      "act sit\n"
      "frames 30\n"
      "dump\n"
      "stand\n"
      "frames 3\n"
      "dump\n");
  ASSERT_EQ(d.size(), 3u) << err;
  EXPECT_EQ(d[0]["camera"], "Default");
  EXPECT_EQ(d[1]["action"], "sit:ClassroomChair_0") << err;
  EXPECT_EQ(d[1]["camera"], "Behind");
  EXPECT_EQ(d[2]["camera"], "Default") << "the follow camera is back";
  game::SystemManager* sm = game::SystemManager::Instance.get();
  // The dump gives only the current camera's name; these two check the camera objects themselves,
  // the behind camera back to its secondary tag and the follow camera enabled.
  EXPECT_EQ(sm->m_CameraBehind->tag(), "SubCamera");
  EXPECT_TRUE(sm->m_Camera->enabled());
}

TEST_F(ActionScriptTest, ThePlayerRidesTheParkSeesawAndHerPushesTiltTheBoard) {
  Run("scene quillworld\nframes 10\n");
  GameObject* board = GameObject::Find("sisoita");
  ASSERT_NE(board, nullptr) << "the park's seesaw";
  // The torque component is kept for the whole test, as its Tilt is sampled between the scripts
  // below.
  auto* torque = board->GetComponent<game::SeesawTorque>();
  ASSERT_NE(torque, nullptr);
  auto d = Run(
      "warp -35 0.1 -114\n"
      "frames 5\n"
      "walk -35 -111\n"  // up to one end of the board
      "act sit\n"
      "frames 2\n"
      "dump\n");
  ASSERT_EQ(d.size(), 1u) << err;
  EXPECT_EQ(d[0]["action"], "sit:ParkSeesaw") << err;
  game::SystemManager* sm = game::SystemManager::Instance.get();
  auto* sit = sm->m_Character->GetComponent<game::Sit>();
  // The seesaw has more than one place, and the pose depends on which was taken: index 0 must map
  // to the state that pushes.
  EXPECT_EQ(sit->Sitting, 0) << "the first rider takes the pushing end";
  EXPECT_EQ(sit->GetDestinationState(0), "action_siso");
  // Both extremes start from the first seated height, so highest - lowest measures only movement
  // seen after she sat down.
  float lowest = d[0]["My"].get<float>(), highest = lowest, maxTilt = 0;
  // Twelve rounds of 10 frames cover 4 s. Sampling along the way is needed because the board
  // swings, and a single dump at the end could catch it level.
  for (int i = 0; i < 12; ++i) {
    auto step = Run("frames 10\ndump\n");
    ASSERT_EQ(step.size(), 1u);
    EXPECT_EQ(step[0]["action"], "sit:ParkSeesaw");
    lowest = std::min(lowest, step[0]["My"].get<float>());
    highest = std::max(highest, step[0]["My"].get<float>());
    // The board may tilt to either side, so the size of the angle counts and not its sign.
    maxTilt = std::max(maxTilt, std::fabs(torque->Tilt));
  }
  EXPECT_GT(maxTilt, 5.0f) << "the pose's pushes tilt the board";
  EXPECT_GT(highest - lowest, 0.1f) << "and the rider goes up and down with her end";
  d = Run("stand\nframes 3\ndump\n");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_TRUE(d[0]["action"].is_null());
  EXPECT_TRUE(err.empty()) << err;
}

// One seat of each park ride: sitting clears that ride's trophy and no other;
// the balloon has none.
TEST_F(ActionScriptTest, SittingOnAParkRideClearsThatRidesTrophyOnly) {
  using ID = game::Trophy::ID;
  // The place is kept as text because it goes straight into the script's warp line.
  struct Case {
    const char* seat;
    const char* at;
    ID trophy;
  };
  // Several rides appear with two of their seats, so a trophy volume that covers only part of a
  // ride is noticed.
  const Case cases[] = {{"CupSeat_0", "-106 8.5 -153", ID::Yuenchi_CoffeeCup},
                        {"CupSeat_3", "-116 8.5 -153", ID::Yuenchi_CoffeeCup},
                        {"KanranSyaSeat_6", "-142.5 12.1 -118.5", ID::Yuenchi_Kanransya},
                        {"FreeFallSeat_0", "-233 8.7 -185", ID::Yuenchi_FreeFall},
                        {"FreeFallSeat_3", "-227 8.7 -185", ID::Yuenchi_FreeFall},
                        {"JetcoasterSeat_0", "-238 8.7 -14", ID::Yuenchi_JetCoaster},
                        {"JetcoasterSeat_5", "-223 8.7 -14", ID::Yuenchi_JetCoaster},
                        {"TeddyHouseSeat_0", "-107.5 8.1 -73", ID::Yuenchi_Teddy},
                        {"TeddyHouseSeat_4", "-99.5 8.1 -73", ID::Yuenchi_Teddy},
                        {"KikyuSeat_0", "-86.5 9.3 -206", ID::None}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seat);
    // Loading the scene again for each case gives a player who is not still sitting on the
    // previous ride.
    Run("scene quillworld\nframes 3\n");
    auto* trophies = game::TrophyManager::Instance.get();
    ASSERT_NE(trophies, nullptr);
    // Trophies cleared earlier would add to the count below, so each case starts from none.
    for (game::Trophy& t : trophies->trophys) t.Clear = false;
    auto d = Run(std::string("warp ") + c.at + "\nframes 20\nact sit\nframes 30\ndump\n");
    ASSERT_EQ(d.size(), 1u) << err;
    // The balloon's seats stand close: the one in front may be taken.
    const std::string seat = c.seat, ride = seat.substr(0, seat.rfind('_') + 1);
    // A null action becomes an empty string, so a player who did not sit fails the comparison
    // below instead of raising a JSON type error.
    const std::string action = d[0]["action"].is_string() ? d[0]["action"].get<std::string>() : "";
    // For the balloon only the prefix is compared: "KikyuSeat_0" is cut to "KikyuSeat_", and rfind
    // from position 0 returns 0 just when the action begins with "sit:KikyuSeat_".
    if (c.trophy == ID::None)
      EXPECT_EQ(action.rfind("sit:" + ride, 0), 0u) << action << err;
    else
      EXPECT_EQ(action, "sit:" + seat) << err;
    // ID::None names no trophy, so MissionCheck is skipped for it and only the count of zero is
    // checked.
    const int expected = c.trophy == ID::None ? 0 : 1;
    if (expected) {
      EXPECT_TRUE(trophies->MissionCheck(static_cast<int>(c.trophy)));
    }
    EXPECT_EQ(trophies->ClearedCount(), expected) << "no other ride's box holds the seat";
    // The dump must report the same number as the manager.
    EXPECT_EQ(d[0]["trophies"], expected);
  }
}

// The four restraints in the yakuza office's jail: each seats the player in
// its own pose and clears its own trophy.
TEST_F(ActionScriptTest, EachRestraintInTheJailClearsItsOwnTrophy) {
  using ID = game::Trophy::ID;
  // Only x differs between the cases, as the script warps to the same y and z for all four.
  struct Case {
    const char* seat;
    float x;
    ID trophy;
  };
  const Case cases[] = {{"GoumonDenkiIsu", -42, ID::GoumonDenkiIsu},
                        {"GoumonHarituke", -39, ID::GoumonHarituke},
                        {"GoumonKousoku", -36, ID::GoumonKousoku},
                        {"GoumonSankakuMokuba", -33, ID::GoumonSankakuMokuba}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seat);
    Run("scene quillworld\nframes 3\n");
    auto* trophies = game::TrophyManager::Instance.get();
    ASSERT_NE(trophies, nullptr);
    // As with the rides, a clean start makes the count of 1 below prove that this seat cleared one
    // trophy and no neighbour's.
    for (game::Trophy& t : trophies->trophys) t.Clear = false;
    auto d = Run("warp " + std::to_string(c.x) + " 0.1 166.1\nframes 20\nact sit\nframes 30\ndump\n");
    ASSERT_EQ(d.size(), 1u) << err;
    EXPECT_EQ(d[0]["action"], std::string("sit:") + c.seat) << err;
    EXPECT_TRUE(trophies->MissionCheck(static_cast<int>(c.trophy)));
    EXPECT_EQ(trophies->ClearedCount(), 1);
  }
}

// The electric chair's switch: the Action button uses it in reach, and
// nothing more happens; out of reach the button does not reach it.
TEST_F(ActionScriptTest, TheElectricChairsSwitchIsUsedInReachAndChangesNothing) {
  Run("scene quillworld\nframes 3\n");
  GameObject* sw = GameObject::Find("DenkiIsuSwitch");
  ASSERT_NE(sw, nullptr);
  auto* interact = game::SystemManager::Instance->m_Character->GetComponent<packages::controller::Interact>();
  ASSERT_NE(interact, nullptr);
  // The places are worked out from the switch itself, so the test keeps its distances when the
  // switch is moved: 3 m away must be too far, 0.5 m near enough.
  const engine::Vector3 at = sw->transform()->position();
  auto d = Run("warp " + std::to_string(at.x + 3) + " 0.1 " + std::to_string(at.z) + "\nframes 10\nact\nframes 5\n");
  EXPECT_EQ(interact->uses(), 0) << "out of reach";
  d = Run("warp " + std::to_string(at.x + 0.5f) + " 0.1 " + std::to_string(at.z) + "\nframes 10\nact\nframes 5\ndump\n");
  ASSERT_EQ(d.size(), 1u) << err;
  // The counter went from 0 to 1, so just the second press was taken; without it a press that did
  // nothing would look the same as a use without effect.
  EXPECT_EQ(interact->uses(), 1);
  EXPECT_FALSE(interact->IsActive()) << "used at once";
  EXPECT_TRUE(d[0]["action"].is_null()) << "nothing else started: " << d[0]["action"];
}

TEST_F(ActionScriptTest, AWarpFromTheMenuStandsASeatedPlayerUpAndTakesHerThere) {
  Run("scene quillworld\nframes 10\n");
  game::SystemManager::Visible_SchlTukueIsuSet1_1 = true;
  auto d = Run("warp 33.5 4.1 92.0\nframes 5\nwalk 33.5 94.4\nact sit\nframes 30\ndump\n");
  ASSERT_EQ(d.size(), 1u) << err;
  // An assertion, not an expectation: unless she is really seated first, the warp below would
  // prove nothing.
  ASSERT_EQ(d[0]["action"], "sit:ClassroomChair_0") << err;
  GameObject* point = GameObject::Create("WarpHere");
  point->transform()->SetPosition({200, 0.1f, 246});
  // Calls the manager's Warp directly with a transform, the target being an object made for this
  // test, and not the script's warp command.
  game::SystemManager::Instance->Warp(point->transform());
  d = Run("frames 5\ndump\n");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_TRUE(d[0]["action"].is_null()) << "stood up";
  // The chair stands near x 33.5 and z 93.6, so a seat still holding her would pull her far
  // outside the 0.2 tolerance.
  EXPECT_NEAR(d[0]["Mx"].get<float>(), 200, 0.2f) << "and not held on the seat";
  EXPECT_NEAR(d[0]["Mz"].get<float>(), 246, 0.2f);
  // The flag is static, and standing up through a warp has to clear it just as the normal way
  // does.
  EXPECT_FALSE(game::Sit::isCharacterSitting);
}

TEST_F(ActionScriptTest, EnteringAClassroomShowsItsChairsAndOffersASeat) {
  Run("scene quillworld\nframes 10\n");
  // The tests above set this flag by hand; here the room must do it, so a flag already true would
  // make the check after the script worthless.
  ASSERT_FALSE(game::SystemManager::Visible_SchlTukueIsuSet1_1) << "the desk set starts hidden";
  // The room's area volume shows the furniture once the camera is inside.
  auto d = Run(
      "warp 33.5 4.1 93.4\n"
      "frames 5\n"
      "act sit\n"
      "frames 30\n"
      "dump\n");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_TRUE(game::SystemManager::Visible_SchlTukueIsuSet1_1);
  ASSERT_TRUE(d[0]["action"].is_string()) << err;
  // Which chair is offered depends on where she stands, so any classroom chair is accepted by its
  // prefix.
  EXPECT_EQ(d[0]["action"].get<std::string>().rfind("sit:ClassroomChair_", 0), 0u) << d[0]["action"];
}

TEST_F(ActionScriptTest, ThePlayerSleepsInABedAndGainsHealthOverTime) {
  auto d = Run(
      "scene quillworld\nframes 10\n"
      "warp 44.2 0.1 98.5\n"
      "frames 5\n"
      "hit 8 30\n"
      "dump\n"
      "act sleep\n"
      "frames 60\n"
      "dump\n"
      "frames 60\n"
      "dump\n"
      "stand\n"
      "dump\n");
  ASSERT_EQ(d.size(), 4u) << err;
  const float h0 = d[0]["health"].get<float>();
  // The hit of 30 leaves 70, which also leaves room for the gain in bed to show.
  EXPECT_FLOAT_EQ(h0, 70.0f);
  EXPECT_EQ(d[1]["action"], "sleep:Bed_Hokenshitsu1");
  // The rate is taken between the two dumps in bed, 60 frames or 2 s apart. The stretch from h0 to
  // h1 also contains lying down, so it is only required to rise.
  const float h1 = d[1]["health"].get<float>(), h2 = d[2]["health"].get<float>();
  // 0.02 every physics step of 0.02 s: one point a second.
  EXPECT_NEAR(h2 - h1, 2.0f, 0.1f);
  EXPECT_GT(h1, h0);
  // No frames run between the stand and this dump, so the sleep must end at once.
  EXPECT_TRUE(d[3]["action"].is_null());
}

TEST_F(ActionScriptTest, ThePlayerEatsAtAFoodSpotAndTheFoodIsGone) {
  Run("scene quillworld\nframes 10\n");
  game::SystemManager* sm = game::SystemManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  auto* status = sm->m_Character->GetComponent<game::CharacterStatus>();
  ASSERT_NE(status, nullptr);
  auto d = Run(
      "warp -14.5 0.1 -22\n"
      "frames 5\n"
      "hit 8 40\n"
      "dump\n");
  // Set after the hit and just before the meal, so that the drop to 30 is the meal's alone.
  status->Hungry = 50;
  const int mood = status->isMood;  // after the hit's own mood change
  auto eaten = Run(
      "act drink\n"
      "act eat\n"
      "frames 10\n"
      "dump\n");
  // Joins the two scripts' dumps, giving d[0] before the meal and d[1] during it.
  d.insert(d.end(), eaten.begin(), eaten.end());
  ASSERT_EQ(d.size(), 2u) << err;
  // The refused drink only leaves a message; the script goes on to the next line and eats.
  EXPECT_NE(err.find("act: the player is offered no drink here"), std::string::npos) << err;
  EXPECT_EQ(d[1]["action"], "eatspoon");
  // The hit of 40 beforehand leaves enough missing health for the full 20 to be gained.
  EXPECT_FLOAT_EQ(d[1]["health"].get<float>() - d[0]["health"].get<float>(), 20.0f) << "the food's recovery";
  EXPECT_EQ(status->Hungry, 30) << "eating with a spoon stills hunger by 20";
  EXPECT_EQ(status->isMood, mood + 10) << "and cheers the eater up";
  // The food stays in the scene while she is still eating and goes once she has stood up, as the
  // search after the next script shows.
  EXPECT_NE(engine::GameObject::Find("ConvenienceOdenYuge_Spot"), nullptr);
  d = Run("stand\nframes 2\ndump\nact eat\n");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_TRUE(d[0]["action"].is_null());
  EXPECT_EQ(engine::GameObject::Find("ConvenienceOdenYuge_Spot"), nullptr) << "eaten up";
  // With the food gone the spot offers nothing, so the second attempt at the same place is
  // refused.
  EXPECT_NE(err.find("act: the player is offered no eat here"), std::string::npos) << err;
}

// Uses the same bed as the test before, but without naming an action: the plain button press has
// to find the sleep offer by itself.
TEST_F(ActionScriptTest, ActAlonePressesActionAndLiesDownInTheBed) {
  auto d = Run(
      "scene quillworld\nframes 10\n"
      "warp 44.2 0.1 98.5\n"
      "frames 5\n"
      "act\n"
      "frames 5\n"
      "dump\n");
  ASSERT_EQ(d.size(), 1u) << err;
  EXPECT_EQ(d[0]["action"], "sleep:Bed_Hokenshitsu1");
}

TEST_F(ActionScriptTest, ThePlayerSwimsInThePoolAndDivesAndTheHudFlagsAndTrophyFollow) {
  Run("scene quillworld\nframes 10\n");
  game::SystemManager* sm = game::SystemManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  sm->m_Character->name = "PlayerGirl_Swim";  // in her swimsuit
  // The trophy is added uncleared, so the swim has an entry numbered 6 to clear.
  game::TrophyManager::Instance->trophys.push_back({6, false, false, false});
  auto d = Run(
      "warp 106 0.3 120.5\n"
      "frames 5\n"
      "dump\n"
      "walk 106 140\n"  // up the steps, over the rim and down into the water
      "frames 10\n"
      "dump\n");
  ASSERT_EQ(d.size(), 2u) << err;
  EXPECT_EQ(d[0]["swimming"], false);
  EXPECT_EQ(d[0]["hud"], "Adventure");
  EXPECT_EQ(d[1]["swimming"], true) << err;
  EXPECT_EQ(d[1]["diving"], false);
  // The buttons must follow the swimming state: Adventure on land, Swim on the surface, Dive below
  // it, as the later dumps go on to check.
  EXPECT_EQ(d[1]["hud"], "Swim") << "the swimming buttons";
  EXPECT_EQ(d[1]["place"], "SchoolOut");
  EXPECT_TRUE(game::SystemManager::SwimModeNow);
  EXPECT_TRUE(game::TrophyManager::Instance->MissionCheck(6)) << "the swimming lesson's trophy";
  auto* cc = sm->m_Character->GetComponent<packages::controller::RigidbodyCharacterController>();
  // Starts the dive on the controller itself; it must succeed, or the diving checks that follow
  // would have nothing to look at.
  ASSERT_TRUE(cc->TryStartAbility(cc->GetAbility<packages::controller::Dive>()));
  d = Run("frames 5\ndump\n");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["diving"], true);
  EXPECT_EQ(d[0]["hud"], "Dive") << "the diving buttons";
  EXPECT_TRUE(game::SystemManager::DiveModeNow);
  // Warps her out while she is diving, not merely swimming, so both states and both static flags
  // have to end together.
  d = Run("warp 97.5 0.3 125\nframes 20\ndump\n");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["swimming"], false) << "out of the water";
  EXPECT_EQ(d[0]["diving"], false);
  EXPECT_EQ(d[0]["hud"], "Adventure") << "back to the walking buttons";
  EXPECT_FALSE(game::SystemManager::SwimModeNow);
  EXPECT_FALSE(game::SystemManager::DiveModeNow);
}

TEST_F(ActionScriptTest, BadActArgumentsFailNamingTheLine) {
  auto d = Run("scene quillworld\nframes 3\nact fly\nstand\n");
  EXPECT_NE(err.find("act: unknown action fly"), std::string::npos) << err;
  // The second message shows that the unknown action did not stop the script: the stand line after
  // it still ran and was reported too.
  EXPECT_NE(err.find("stand: the player is not sitting, lying, acting or carrying"), std::string::npos) << err;
}

// Distance on the ground plane, leaving height out: points 3 apart in x and 4 in z are 5 apart
// whatever their y. The height of a dropped body is checked separately.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// A body of the test's own with a rig and its ragdoll template, standing at `feet`.
engine::GameObject* MakeTownBody(const std::string& name, int id, const engine::Vector3& feet) {
  GameObject* go = content::MakeCharacterBody(name, feet, 0, id, 0, engine::Color::gray(), "Character 1");
  content::BuildRig(go, content::RigKind::Plain, 1.0f);
  // Comes after BuildRig, so that the animator binds to the bones just made.
  go->GetComponent<engine::Animator>()->Rebind();
  auto* rag = go->GetComponent<game::RagdollGenerater>();
  // Takes its template from RagdollManager's instance, so the town scene must be loaded before
  // this helper is called.
  rag->RagdollSet(game::RagdollManager::Instance->Template(0, false));
  return go;
}

// The two ways a body can be limp: knocked down, from which it recovers, and dead, from which it
// does not. The words in `what` serve the failure message.
struct LimpCase {
  const char* what;
  bool dead;
};

class CarryTownTest : public ActionScriptTest, public testing::WithParamInterface<LimpCase> {};

TEST_P(CarryTownTest, ThePlayerShouldersALimpBodyWalksAndPutsItDownAsARagdoll) {
  const LimpCase c = GetParam();
  Run("scene quillworld\nframes 10\nwarp 200 0.1 246\nframes 5\n");
  // Placed 3 m in front of the player's warp point, with the id 70 that the script's hit line
  // names.
  GameObject* npc = MakeTownBody("Limp", 70, {200, 0.1f, 249});
  auto* rag = npc->GetComponent<game::RagdollGenerater>();
  auto* health = npc->GetComponent<packages::controller::Health>();
  Run("frames 5\n");
  if (c.dead) {
    Run("hit 70 500\n");
    // 150 frames are 5 s at this fixture's step.
    Run("frames 150\n");  // the dead body comes to rest and is frozen
    EXPECT_TRUE(rag->isRagDollDestroy) << "settled";
    EXPECT_TRUE(rag->m_Rigidbodies.empty()) << "frozen in its pose";
    EXPECT_NE(rag->Hip_T->GetComponent<engine::BoxCollider>(), nullptr) << "the hip's box is left to be found";
  } else {
    // A light blow with a push of 10 along z makes the living body go limp without killing it; the
    // 30 frames after it give it a second to fall.
    health->Damage(10, npc->transform()->position() + engine::Vector3{0, 1, 0}, {0, 0, 10}, 0, nullptr, npc);
    Run("frames 30\n");
  }
  ASSERT_TRUE(rag->isRagDoll) << c.what;
  // The bones move apart from the body's root while it is limp, so the hip says where the body
  // really lies, and the walk aims 0.3 m short of it.
  const engine::Vector3 hip = rag->Hip_T->position();
  // The probe looks once the player has come to a stop in front of the body.
  auto d = Run("walk " + std::to_string(hip.x) + " " + std::to_string(hip.z - 0.3f) +
               "\nframes 10\nact carry\nframes 5\ndump\n");
  ASSERT_EQ(d.size(), 1u) << err;
  EXPECT_EQ(d[0]["action"], "carry:Limp") << err;
  game::SystemManager* sm = game::SystemManager::Instance.get();
  // Being carried means being a child of the carrier's right shoulder bone, so the body follows
  // her without being moved by its own code.
  EXPECT_EQ(npc->transform()->parent(), sm->m_Character->GetComponent<game::RagdollGenerater>()->ShoulderR_T.get());
  // The 120 frames are 4 s of standing still, followed by a walk to x 205: the living body must
  // not wake up on the shoulder in that time.
  d = Run("frames 120\nwalk 205 246\nframes 2\ndump\nstand\nframes 60\ndump\n");
  ASSERT_EQ(d.size(), 2u) << err;
  EXPECT_EQ(d[0]["action"], "carry:Limp") << "still on the shoulder after the walk";
  EXPECT_TRUE(d[1]["action"].is_null());
  // Checked along with the action, because a body left under the shoulder would go on following
  // the player after the drop.
  EXPECT_EQ(npc->transform()->parent(), nullptr);
  EXPECT_TRUE(rag->isRagDoll) << "put down limp";
  const engine::Vector3 put = rag->Hip_T->position();
  // The body was picked up near x 200, so lying within 2.5 m of x 205 shows that it travelled with
  // her.
  EXPECT_LT(FlatDistance(put, {205, 0, 246}), 2.5f) << "where the player went";
  EXPECT_LT(put.y, 0.8f) << "fallen to the ground";
  Run("frames 60\n");  // 4 s after the drop
  // One line covers both cases: isRagDoll must be true for the dead body and false for the living
  // one, while the controller's enabled state is the opposite.
  EXPECT_EQ(rag->isRagDoll, c.dead) << "the dead stay down, the living get up";
  EXPECT_EQ(npc->GetComponent<packages::controller::RigidbodyCharacterController>()->enabled(), !c.dead);
  EXPECT_TRUE(err.empty()) << err;
}

// The suffix comes from `dead` and not from `what`, because test names may hold no spaces, as
// "knocked down" does.
INSTANTIATE_TEST_SUITE_P(Bodies, CarryTownTest,
                         testing::Values(LimpCase{"knocked down", false}, LimpCase{"dead", true}),
                         [](const auto& info) { return std::string(info.param.dead ? "Dead" : "KnockedDown"); });

}  // namespace
