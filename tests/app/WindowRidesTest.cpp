// The jet coaster in the window: the player seated in the front car, the train
// under way along the track, the red cars in the picture and the view moving
// with them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Runner.h"
#include "app/window/WindowFrontEnd.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "core/SystemManager.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "engine/Engine.h"
#include "places/YuenchiWayPointEvent.h"
#include "tests/support/GameWindow.h"
#include "tests/support/WindowTest.h"

namespace {

using window_test::Pixel;
using window_test::Rgb;

// Pixels of the cars' red (lit or shaded).
int RedPixels(const app::Image8& img) {
  // Only every second pixel in each direction is looked at, a quarter of the image, so a count of
  // 300 stands for roughly 1200 red pixels.
  int n = 0;
  for (int y = 0; y < img.height; y += 2)
    for (int x = 0; x < img.width; x += 2) {
      const Rgb p = Pixel(img, x, y);
      // Red must be more than twice green and twice blue, which holds across light and shade:
      // (120, 50, 40) counts, while the orange (200, 120, 40) does not.
      n += p.r > 90 && p.r > 2 * p.g && p.r > 2 * p.b;
    }
  return n;
}

void Save(const app::Image8& img, const std::string& name) {
  std::string err;
  if (const char* dir = std::getenv("QM_WINDOW_TEST_SHOTS")) app::Screenshot::WritePng(img, std::string(dir) + "/" + name, err);
}

class WindowRidesTest : public window_test::WindowSuite {
 public:
  static void SetUpTestSuite() { StartSuite("quillmere-rides-"); }
  static void TearDownTestSuite() { StopSuite(); }
};

TEST_F(WindowRidesTest, TheJetCoasterRunsWithThePlayerAboard) {
  window_test::GameWindow game(dir_);
  if (!game.Open()) GTEST_SKIP() << "the X server gives no OpenGL 3.3 core context";
  window_test::RunScript(game.runner, "scene quillworld\nframes 3\ntime 11:00\n");
  auto* sm = game::SystemManager::Instance.get();
  // Each pointer in this chain is asserted before the next step goes through it, so a missing
  // object ends the test with its own message.
  ASSERT_NE(sm, nullptr);
  auto* park = game::YuenchiManager::Instance.get();
  ASSERT_NE(park, nullptr);
  game::YuenchiWayPointEvent* coaster = park->m_YuenchiWayPointEvent.get();
  ASSERT_NE(coaster, nullptr);
  auto* cc = sm->m_Character->GetComponent<packages::controller::RigidbodyCharacterController>();
  ASSERT_NE(cc, nullptr);
  game::Sit* sit = cc->GetAbility<game::Sit>();
  ASSERT_NE(sit, nullptr);
  // Put down on the station's floor beside the front car's seat (a drop from above leaves her falling a while).
  window_test::RunScript(game.runner, "warp -238 8.05 -14\nframes 10\nact sit\nframes 10\n");
  ASSERT_TRUE(sit->IsActive()) << "seated in the front car";
  ASSERT_TRUE(sit->m_SitObject);
  // Being seated is not enough: another seat within reach would also make the ability active, so
  // the seat's name is checked too.
  EXPECT_EQ(sit->m_SitObject->gameObject()->name, "JetcoasterSeat_0");
  const app::Image8 station = game.window.Capture();
  Save(station, "coaster-station.png");
  EXPECT_GT(RedPixels(station), 300) << "the cars wait at the station";

  window_test::RunScript(game.runner, "wait 8\n");
  // Asserted before the positions are compared, so a train that has not left is reported as such
  // and not as a short distance.
  ASSERT_TRUE(coaster->Running());
  // Position and shot are taken as a pair with no frames run between them, and again half a second
  // later, so the distance and the picture change describe the same stretch of the ride.
  const engine::Vector3 a = sm->m_Character->transform()->position();
  const app::Image8 first = game.window.Capture();
  window_test::RunScript(game.runner, "wait 0.5\n");
  const engine::Vector3 b = sm->m_Character->transform()->position();
  const app::Image8 second = game.window.Capture();
  Save(first, "coaster-running-1.png");
  Save(second, "coaster-running-2.png");
  // More than 4 units in half a second means over 8 units a second, well beyond small shifts in
  // the seat.
  EXPECT_GT((b - a).magnitude(), 4.0f) << "the train is under way with the player aboard";
  // The player was put down at height 8.05, so this asks for a climb of about one and a half
  // units.
  EXPECT_GT(a.y, 9.5f) << "up on the track";
  EXPECT_GT(RedPixels(first), 300) << "the cars are in the picture";
  EXPECT_GT(RedPixels(second), 300);
  // At least a twentieth of the picture must change, which is 46080 pixels at 1280 x 720. Cars
  // moving in a still view could stay below that.
  const int changed = window_test::CountChanged(first, second, 0, 0, first.width, first.height, 24);
  EXPECT_GT(changed, first.width * first.height / 20) << "the view moves along with the ride";
}

}  // namespace
