// The maker through the headless script: the girl's hair, hair colour and
// name changed, the town entered and saved; a later run that loads the game
// builds her body with the new looks and the boy's as they were.

#include <cmath>

#include "characters/CharaMakeManager.h"
#include "tests/app/ScriptRun.h"

namespace {

class MakerScriptTest : public testing_support::ScriptRunTest {
 protected:
  // The dump lines: they carry the scene.
  Result Play(const std::string& script) {
    Result r = ScriptRunTest::Play(script);
    r.lines = With(r, "scene");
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
  EXPECT_EQ(made.code, 1) << "two lines failed";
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
