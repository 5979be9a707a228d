// The maker through the headless script: the girl's hair, hair colour and
// name changed, the town entered and saved; a later run that loads the game
// builds her body with the new looks and the boy's as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Runner.h"
#include "characters/CharaMakeManager.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/storage/SaveStore.h"
#include "tests/support/Support.h"

namespace fs = std::filesystem;

namespace {

class MakerScriptTest : public testing_support::EngineTest {
 protected:
  fs::path dir;

  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    dir = fs::temp_directory_path() / ("quillmere-maker-script-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  void TearDown() override {
    EngineTest::TearDown();
    game::SystemManager::FrameCnt = 0;
    engine::SaveStore::UseMemoryDefault();
    engine::NavMesh::SetBuildOnSceneLoad(true);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  struct Result {
    int code = -1;
    std::vector<nlohmann::json> lines;
    std::string err;
  };
  Result Play(const std::string& script) {
    const fs::path file = dir / "script.txt";
    std::ofstream(file) << script;
    app::Options opts;
    opts.headless = true;
    opts.dt = 1.0f / 30;
    opts.script = file.string();
    opts.dataDir = (dir / "data").string();
    Result r;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    r.code = app::Runner(opts).Run();
    const std::string out = testing::internal::GetCapturedStdout();
    r.err = testing::internal::GetCapturedStderr();
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] != '{') continue;
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.contains("scene")) r.lines.push_back(j);
    }
    // The next run is a new process in the real game: nothing carries over but the store file.
    engine::Engine::Get().Reset();
    game::SystemManager::FrameCnt = 0;
    return r;
  }
  static nlohmann::json Rgb(int palette) {
    const engine::Color c = game::CharaMakeManager::GetChangeColor(palette);
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
  }
};

TEST_F(MakerScriptTest, TheGirlsNewLooksComeBackInTheTownAndTheBoyKeepsHis) {
  const Result made = Play(R"(wait 1
title_avatar
wait 2
maker_set 0 glasses 2
maker_set 1 hair 3
maker_set 1 hair_color 63
maker_set 1 name Mio Sato
maker_set 1 nose 1
maker_set 2 hair 1
dump
maker_start
wait 6
save
wait 1
menu_title
wait 3
quit
)");
  ASSERT_EQ(made.code, 0) << made.err;
  EXPECT_NE(made.err.find("unknown field nose"), std::string::npos) << made.err;
  EXPECT_NE(made.err.find("needs the character 0 or 1"), std::string::npos) << made.err;
  ASSERT_GE(made.lines.size(), 1u);
  const nlohmann::json& maker = made.lines[0]["maker"];
  EXPECT_EQ(maker["1"]["hair"], 3);
  EXPECT_EQ(maker["1"]["hair_color"], 63);
  EXPECT_EQ(maker["1"]["name"], "Mio Sato");
  EXPECT_EQ(maker["0"]["glasses"], 2);
  EXPECT_EQ(maker["editing"], 1) << "each line switches to its character";

  const Result loaded = Play(R"(wait 1
title_load
wait 8
dump
quit
)");
  ASSERT_EQ(loaded.code, 0) << loaded.err;
  ASSERT_FALSE(loaded.lines.empty());
  const nlohmann::json& d = loaded.lines.back();
  ASSERT_EQ(d["scene"], "quillworld") << d.dump();
  const nlohmann::json& girl = d["player_body"];
  EXPECT_EQ(girl["model"], "kuribaraItokoBody(Player");
  EXPECT_EQ(girl["name"], "Mio Sato");
  EXPECT_EQ(girl["hair"], "HairGirl03");
  EXPECT_EQ(girl["hair_colors"][0], Rgb(63));
  const nlohmann::json& boy = d["bodies"]["0"];
  EXPECT_EQ(boy["model"], "Boku(Player");
  EXPECT_EQ(boy["name"], "Daichi Okabe");
  EXPECT_EQ(boy["hair"], "HairBoy00");
  EXPECT_EQ(boy["hair_colors"][0], Rgb(1)) << "his hair in its start colour";
  EXPECT_EQ(boy["glasses"], "Glasses02");
}

}  // namespace
