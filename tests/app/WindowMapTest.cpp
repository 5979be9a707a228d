// The map in the window at 1280 x 720: its frame's texts readable, the town's
// ground seen from above with the player's green mark in the middle; and the
// Camera button's picture written to image.png in the data folder.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/Runner.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UI.h"
#include "interface/MapCamera.h"
#include "interface/ScreenShotShare.h"
#include "tests/support/GameWindow.h"
#include "tests/support/WindowTest.h"

namespace {

using window_test::Pixel;
using window_test::Rgb;

// Pixels of a box that stand out from its most common colour: the text's ink.
int Ink(const app::Image8& img, int x0, int y0, int x1, int y1) {
  std::map<int, int> counts;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
      Rgb p = Pixel(img, x, y);
      ++counts[(p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16)];
    }
  int key = 0, best = -1;
  for (auto [k, n] : counts)
    if (n > best) best = n, key = k;
  const Rgb back{(key >> 8) * 16 + 8, ((key >> 4) & 15) * 16 + 8, (key & 15) * 16 + 8};
  return window_test::CountDifferent(img, x0, y0, x1, y1, back, 120);
}

// Strongly green pixels (the player's mark) in a box.
int Green(const app::Image8& img, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Rgb p = Pixel(img, x, y);
      n += p.g > 120 && p.g > p.r + 60 && p.g > p.b + 60;
    }
  return n;
}

// Width and height from a PNG file's header; 0 when it is not a PNG.
std::pair<int, int> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  auto be = [&](int at) { return h[at] << 24 | h[at + 1] << 16 | h[at + 2] << 8 | h[at + 3]; };
  return {be(16), be(20)};
}

class WindowMapTest : public window_test::WindowSuite {
 public:
  static void SetUpTestSuite() { StartSuite("quillmere-map-"); }
  static void TearDownTestSuite() { StopSuite(); }
};

TEST_F(WindowMapTest, TheMapIsReadableAndShowsTheTownAroundThePlayer) {
  {
    window_test::GameWindow game(dir_);
    if (!game.Open()) GTEST_SKIP() << "the X server gives no OpenGL 3.3 core context";
    window_test::RunScript(game.runner, "scene quillworld\nframes 20\npress CF2_ButtonRadar\nframes 3\n");
    game::MapCamera* map = game::MapCamera::Instance.get();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->MapCanvas->activeInHierarchy()) << "the map is open";
    app::Image8 shot = game.window.Capture();
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    std::string err;
    if (const char* shots = std::getenv("QM_WINDOW_TEST_SHOTS"))
      app::Screenshot::WritePng(shot, std::string(shots) + "/map.png", err);

    // Every text of the frame has ink in its box, and is not a filled box.
    int read = 0;
    for (engine::Text* t : map->MapCanvas->GetComponentsInChildren<engine::Text>(false)) {
      if (t->text.empty()) continue;
      engine::Vector2 c;
      ASSERT_TRUE(engine::RectTransformUtility::ScreenCenter(t->gameObject(), c));
      const engine::Vector2 size = t->GetComponent<engine::RectTransform>()->sizeDelta();
      const int x0 = static_cast<int>(c.x - size.x / 2), x1 = static_cast<int>(c.x + size.x / 2);
      const int y0 = 720 - static_cast<int>(c.y + size.y / 2), y1 = 720 - static_cast<int>(c.y - size.y / 2);
      const int ink = Ink(shot, x0, y0, x1, y1);
      EXPECT_GT(ink, 10) << t->text;
      EXPECT_LT(ink, (x1 - x0) * (y1 - y0) / 3) << t->text;
      ++read;
    }
    EXPECT_GE(read, 5) << "the caption, the key and the close button";

    // The town seen from above: streets, roofs and green, not one colour.
    app::Image8 ground = shot;
    EXPECT_GT(window_test::DistinctColours(ground), 40);
    const Rgb empty = window_test::ToRgb(engine::Color{0.18f, 0.3f, 0.2f, 1});
    const int away = window_test::CountDifferent(shot, 20, 70, 1260, 700, empty, 12);
    EXPECT_GT(away, (1240 * 630) / 2) << "most of the map shows the town, not the empty background";
    // The player's mark at the middle of the map.
    EXPECT_GT(Green(shot, 620, 340, 660, 380), 100);
    EXPECT_LT(Green(shot, 20, 70, 300, 300), 50) << "green only where the mark is";

    // Elsewhere in the town the map shows other ground.
    window_test::RunScript(game.runner, "press ButtonCloseRadar\nwarp 60 1 -60\nframes 5\npress CF2_ButtonRadar\nframes 3\n");
    app::Image8 other = game.window.Capture();
    if (const char* shots = std::getenv("QM_WINDOW_TEST_SHOTS"))
      app::Screenshot::WritePng(other, std::string(shots) + "/map-elsewhere.png", err);
    EXPECT_GT(window_test::CountChanged(shot, other, 20, 70, 1260, 700, 30), 20000);
    EXPECT_GT(Green(other, 620, 340, 660, 380), 100) << "the mark moved with the player";
    engine::Engine::Get().Reset();
  }
}

TEST_F(WindowMapTest, TheCameraButtonWritesTheScreenToImagePngInTheDataFolder) {
  {
    window_test::GameWindow game(dir_);
    if (!game.Open()) GTEST_SKIP() << "the X server gives no OpenGL 3.3 core context";
    const std::string image = dir_ + "/image.png";
    std::ofstream(image) << "old";
    window_test::RunScript(game.runner, "scene quillworld\nframes 20\npress CF2_ButtonCamera\nwait 1.5\n");
    game::ScreenShotShare* share = game::ScreenShotShare::Instance.get();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->Shares, 1);
    EXPECT_EQ(std::filesystem::path(share->imgPath), std::filesystem::path(image));
    EXPECT_EQ(share->tweetText, " #Quillmere ");
    const auto [w, h] = PngSize(image);
    EXPECT_EQ(w, 1280) << "the picture replaced the old file";
    EXPECT_EQ(h, 720);
    EXPECT_FALSE(std::filesystem::exists(image + ".part"));
    engine::Engine::Get().Reset();
  }
}

}  // namespace
