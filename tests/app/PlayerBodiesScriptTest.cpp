// The headless game from the maker to the town and back: the girl's new hair,
// hair colour and name are worn by the body built in town, both after leaving
// the maker and after continuing the saved game from the title; the boy, left
// alone, is built as he was.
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

constexpr int kHair = 3;
constexpr int kHairColor = 23;

class PlayerBodiesScriptTest : public testing_support::EngineTest {
 protected:
  fs::path dir;

  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    dir = fs::temp_directory_path() / ("quillmere-bodies-script-" + std::to_string(::getpid()));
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

  // One headless run of the script; the JSON lines it printed and its errors.
  std::vector<nlohmann::json> Play(const std::string& script, std::string& err) {
    const fs::path file = dir / "script.txt";
    std::ofstream(file) << script;
    app::Options opts;
    opts.headless = true;
    opts.dt = 1.0f / 30;
    opts.script = file.string();
    opts.dataDir = (dir / "data").string();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = app::Runner(opts).Run();
    std::istringstream out(testing::internal::GetCapturedStdout());
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0) << err;
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(out, line);) {
      if (line.empty() || line[0] != '{') continue;
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.contains("bodies")) lines.push_back(j);
    }
    return lines;
  }

  static nlohmann::json Rgb(int paletteIndex) {
    const engine::Color c = game::CharaMakeManager::GetChangeColor(paletteIndex);
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
  }
};

TEST_F(PlayerBodiesScriptTest, TheMadeGirlIsBuiltInTownAndAgainAfterLoadingTheSave) {
  const std::string script =
      "frames 2\n"
      "title_avatar\n"
      "wait 1\n"
      "maker_set 1 hair " + std::to_string(kHair) + "\n"
      "maker_set 1 hair_color " + std::to_string(kHairColor) + "\n"
      "maker_set 1 name Mina Sato\n"
      "maker_start\n"
      "wait 4\n"
      "dump\n"
      "save\n"
      "wait 1\n"
      "menu_title\n"
      "wait 2\n"
      "title_load\n"
      "wait 5\n"
      "dump\n";
  std::string err;
  std::vector<nlohmann::json> dumps = Play(script, err);
  EXPECT_EQ(err.find("script line"), std::string::npos) << err;
  ASSERT_EQ(dumps.size(), 2u) << "a town dump before the save and one after loading it";

  for (const nlohmann::json& d : dumps) {
    SCOPED_TRACE(d.dump());
    EXPECT_EQ(d["scene"], "quillworld");
    ASSERT_TRUE(d.contains("player_body"));
    const nlohmann::json& girl = d["player_body"];
    EXPECT_EQ(girl["model"], "kuribaraItokoBody(Player");
    EXPECT_EQ(girl["name"], "Mina Sato");
    EXPECT_EQ(girl["hair"], "HairGirl0" + std::to_string(kHair));
    ASSERT_TRUE(girl.contains("hair_colors"));
    ASSERT_FALSE(girl["hair_colors"].empty());
    EXPECT_EQ(girl["hair_colors"][0], Rgb(kHairColor));
    EXPECT_EQ(d["bodies"]["1"], girl) << "the played body is switchable body 1";

    const nlohmann::json& boy = d["bodies"]["0"];
    EXPECT_EQ(boy["model"], "Boku(Player");
    EXPECT_EQ(boy["name"], "Daichi Okabe");
    EXPECT_EQ(boy["hair"], "HairBoy00");
  }
  // The boy was never edited: the save wrote his look back unchanged.
  EXPECT_EQ(dumps[0]["bodies"]["0"], dumps[1]["bodies"]["0"]);
  EXPECT_EQ(dumps[0]["player_body"], dumps[1]["player_body"]);
  EXPECT_FALSE(dumps[1].contains("maker")) << "the maker went after building both bodies";
}

}  // namespace
