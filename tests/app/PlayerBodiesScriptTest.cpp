// The headless game from the maker to the town and back: the girl's new hair,
// hair colour and name are worn by the body built in town, both after leaving
// the maker and after continuing the saved game from the title; the boy, left
// alone, is built as he was.

#include <cmath>

#include "characters/CharaMakeManager.h"
#include "tests/app/ScriptRun.h"

namespace {

constexpr int kHair = 3;
constexpr int kHairColor = 23;

class PlayerBodiesScriptTest : public testing_support::ScriptRunTest {
 protected:
  // One run of the script; the dump lines that show the bodies, and its errors.
  std::vector<nlohmann::json> Play(const std::string& script, std::string& err) {
    const Result r = ScriptRunTest::Play(script);
    EXPECT_EQ(r.code, 0) << r.err;
    err = r.err;
    return With(r, "bodies");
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
