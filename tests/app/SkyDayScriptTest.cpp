// One game day in the town: the sun, fog and lamps in the dump line, and the
// twelve school chimes with their clip and time.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameCommands.h"
#include "app/Runner.h"
#include "content/Content.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "engine/audio/AudioPlayLog.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/RenderSettings.h"
#include "tests/app/ScriptRun.h"

using game::SystemManager;

namespace {

// SetUp here only builds the runner, so each test loads the town with its own scene line and must
// do so before it touches SystemManager. Sky values are read from the dump lines, the rest from
// the live managers.
class SkyDayScriptTest : public testing_support::EngineTest {
 protected:
  app::Options opts;
  std::unique_ptr<app::Runner> runner;

  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    opts.dt = 1.0f / 30;
    runner = std::make_unique<app::Runner>(opts);
  }
  void TearDown() override {
    runner.reset();
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
    // The fog setting is static, and a night test can leave it on for whatever test comes next.
    engine::RenderSettings::fog = false;
  }
  std::vector<nlohmann::json> Run(const std::string& script) {
    std::vector<nlohmann::json> dumps;
    // Only dump lines with a sky part are kept, in the order the script printed them.
    for (auto& j : testing_support::RunJsonLines(*runner, script))
      if (j.contains("sky")) dumps.push_back(std::move(j));
    return dumps;
  }
  static std::string Hm(int minute) {
    char buf[8];
    // Minute 510 becomes 08:30. The zero padding matters, because these strings are compared with
    // the list of expected times. Minutes up to 1439 fit the buffer with room for the end mark.
    std::snprintf(buf, sizeof buf, "%02d:%02d", minute / 60, minute % 60);
    return buf;
  }
};

}  // namespace

TEST_F(SkyDayScriptTest, NoonIsClearAndUnlitTheNightIsFoggedWithTheStreetLampsOn) {
  // Morning to dusk by clock jumps, then the dusk lamps light one per frame.
  const auto dumps = Run(
      "scene quillworld\n"
      "frames 5\n"
      "time 12:00\n"
      "frames 40\n"
      "dump\n"
      "time 18:30\n"
      "frames 400\n"
      "dump\n"
      "time 22:00\n"
      "frames 400\n"
      "dump\n");
  ASSERT_EQ(dumps.size(), 3u);
  SystemManager* sm = SystemManager::Instance.get();
  ASSERT_TRUE(sm);
  // With 60 street lamps the dusk count would be 61. The midnight lamps come on top of these, as
  // the dusk lamps stay lit into the night.
  const int dusk = static_cast<int>(sm->Lights_Night.size()) + 1;  // with the wheel lights
  const int all = dusk + static_cast<int>(sm->Lights_Midnight.size());
  // Guards the counts below, which would prove little if the town had loaded with hardly any
  // lamps.
  ASSERT_GT(sm->Lights_Night.size(), 50u);
  ASSERT_GT(sm->Lights_Midnight.size(), 50u);

  const auto& noon = dumps[0]["sky"];
  EXPECT_FALSE(noon["fog"].get<bool>());
  EXPECT_EQ(noon["lamps_on"], 0);
  EXPECT_EQ(noon["sun"], nlohmann::json::array({240, 233, 214}));

  const auto& evening = dumps[1]["sky"];
  EXPECT_FALSE(evening["fog"].get<bool>());
  // An exact count: the 400 frames must be enough to light every dusk lamp, and no midnight lamp
  // may be on yet.
  EXPECT_EQ(evening["lamps_on"], dusk);
  // Fading toward the 18:00 colour (120,120,120), well under way after 13 s.
  EXPECT_LT(evening["sun"][0].get<int>(), 240);
  // Both limits are strict, so the fade must have begun but not yet arrived.
  EXPECT_GT(evening["sun"][0].get<int>(), 120);

  const auto& night = dumps[2]["sky"];
  EXPECT_TRUE(night["fog"].get<bool>());
  EXPECT_EQ(night["lamps_on"], all);
  EXPECT_LT(night["sun"][2].get<int>(), evening["sun"][2].get<int>());
  EXPECT_TRUE(sm->isMidnightOn);
  EXPECT_EQ(engine::RenderSettings::fogEndDistance, 70);
  EXPECT_EQ(engine::RenderSettings::fogColor, engine::Color::black());

  // 04:00 is the morning reset: every lamp off, the fog gone.
  const auto morning = Run("time 04:10\nframes 5\ndump\n");
  // Lamps light one at a time but go out together: five frames are enough here.
  ASSERT_EQ(morning.size(), 1u);
  EXPECT_FALSE(morning[0]["sky"]["fog"].get<bool>());
  EXPECT_EQ(morning[0]["sky"]["lamps_on"], 0);
  EXPECT_FALSE(sm->isMidnightOn);
}

TEST_F(SkyDayScriptTest, WithoutTheMidnightFogOptionTheNightStaysClear) {
  Run("scene quillworld\nframes 5\n");
  ASSERT_TRUE(game::SaveGameManager::Instance);
  // Set after the scene has brought the manager in, and before the jump to 22:00 that would start
  // the fog.
  game::SaveGameManager::Instance->MidnightFog = false;
  const auto dumps = Run("time 22:00\nframes 300\ndump\n");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_FALSE(dumps[0]["sky"]["fog"].get<bool>());
  // Jumping past 18:00 skips the dusk band: no street lamp lights.
  EXPECT_EQ(dumps[0]["sky"]["lamps_on"], 0);
  // The flag follows the fog option and not merely the hour.
  EXPECT_FALSE(SystemManager::Instance->isMidnightOn);
}

TEST_F(SkyDayScriptTest, TheTwelveChimesRingOnceEachAtTheirTimesOverADay) {
  Run("scene quillworld\nframes 5\n");
  // Minute by minute from 05:00 to 23:59; each jump rebuilds the line on the next frame.
  struct Ring {
    std::string clip, time;
  };
  std::vector<Ring> rings;
  // The clock walks from minute 300 to 1439, with three frames at each stop.
  for (int minute = 5 * 60; minute < 24 * 60; ++minute) {
    const uint64_t before = engine::AudioPlayLog::totalCount();
    Run("time " + Hm(minute) + "\nframes 3\n");
    const auto& entries = engine::AudioPlayLog::entries();
    const uint64_t added = engine::AudioPlayLog::totalCount() - before;
    // The new entries are the last ones in the log. With 100 entries and 2 added, reading starts
    // at 98. The min keeps the unsigned subtraction from wrapping when more sounds were added than
    // the log still holds.
    for (size_t i = entries.size() - std::min<size_t>(added, entries.size()); i < entries.size(); ++i)
      if (entries[i].oneShot || entries[i].clip.find("chime") != std::string::npos)
        rings.push_back({entries[i].clip, Hm(minute)});
  }
  const std::vector<std::string> expected = {"08:30", "08:40", "09:40", "10:30", "10:40", "11:30",
                                             "11:40", "12:30", "13:10", "14:00", "14:10", "15:00"};
  std::vector<std::string> times;
  std::ostringstream listing;
  for (const Ring& r : rings) {
    EXPECT_EQ(r.clip, "chime_longs") << r.time;
    times.push_back(r.time);
    listing << r.clip << " " << r.time << "\n";
  }
  // Comparing the whole list in order catches a missing, doubled or misplaced chime alike.
  EXPECT_EQ(times, expected) << listing.str();
  EXPECT_EQ(SystemManager::Instance->chimeFlag, 11);
}

TEST_F(SkyDayScriptTest, InteriorsAreHiddenUntilTheCameraComesIn) {
  Run("scene quillworld\nframes 5\n");
  engine::GameObject* hall = SystemManager::Instance->Mesh_SusiyaNaka.get();
  // Both interiors start inactive, so they are reached through the manager's own fields rather
  // than by a search.
  engine::GameObject* desks = SystemManager::Instance->Mesh_SchlTukueIsuSet1_1.get();
  ASSERT_TRUE(hall && desks);
  EXPECT_FALSE(hall->activeSelf());
  EXPECT_FALSE(desks->activeSelf());
  engine::GameObject* cam = engine::GameObject::FindWithTag("MainCamera");
  ASSERT_TRUE(cam);
  Run("warp 100.4 0.1 -25.85\nframes 60\n");
  // The player is warped first and the camera then put at the same spot, 1.6 high, so the result
  // does not hang on where following had left it.
  cam->transform()->SetPosition({100.4f, 1.6f, -25.85f});
  Run("frames 3\n");
  const auto at = cam->transform()->position();
  EXPECT_TRUE(SystemManager::Visible_SusiyaNaka) << at.x << " " << at.y << " " << at.z << " player "
                                                 << SystemManager::Instance->Mx << " " << SystemManager::Instance->Mz;
  EXPECT_TRUE(hall->activeSelf());
  // Entering one interior must not reveal another.
  EXPECT_FALSE(desks->activeSelf());
}
