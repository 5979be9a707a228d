/*
 * Feeds raw keys, mouse, touches, text and tilt through InputFeed and checks what gameplay code
 * then reads through Input. Feeding comes first and a frame second: edges such as key down, touch
 * phases and pointer movement are judged per frame, so most checks run inside an Update by way of
 * Frame. KeyProbe instead keeps a short string per frame, which lets a test compare a whole run of
 * frames at once. Held state and axis overrides can also be read between frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

// Records what gameplay code sees of one key in each Update.
class KeyProbe : public Behaviour {
 public:
  KeyCode key = KeyCode::Space;
  std::vector<std::string> seen;
  void Update() override {
    std::string s;
    if (Input::GetKeyDown(key)) s += "D";
    if (Input::GetKey(key)) s += "H";
    if (Input::GetKeyUp(key)) s += "U";
    // A frame with nothing to report adds an empty string, so the index in the list is the frame
    // number.
    seen.push_back(s);
  }
};

// Runs a check inside the next frame's Update, where gameplay code reads input.
class DuringUpdate : public Behaviour {
 public:
  std::function<void()> fn;
  void Update() override {
    if (fn) fn();
    // Cleared after one run, so a later plain Step does not repeat an old check whose expectations
    // no longer hold.
    fn = nullptr;
  }
};

class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    probe = GameObject::Create("probe")->AddComponent<KeyProbe>();
    during = probe->gameObject()->AddComponent<DuringUpdate>();
  }
  // One frame, with `check` run in its Update.
  void Frame(std::function<void()> check, float dt = 1.0f / 60.0f) {
    // The check has to be in place before Step, since the Update that runs it happens inside that
    // call.
    during->fn = std::move(check);
    Step(1, dt);
  }
  KeyProbe* probe = nullptr;
  DuringUpdate* during = nullptr;
};

TEST_F(InputTest, KeyDownAndUpLastExactlyOneFrame) {
  InputFeed::SetKey(KeyCode::Space, true);
  Step(2);
  InputFeed::SetKey(KeyCode::Space, false);
  Step(2);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"DH", "H", "U", ""}));
}

TEST_F(InputTest, PressAndReleaseBeforeOneFrameStillShowsBoth) {
  InputFeed::SetKey(KeyCode::Space, true);
  InputFeed::SetKey(KeyCode::Space, false);
  Step(3);
  // The release is held back a frame. The first Update still sees the key down and held although
  // it was already let go, so a fast press is not lost.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"DH", "U", ""}));
}

TEST_F(InputTest, KeysByNameAndUnknownNameLoggedOnce) {
  LogCapture log;
  // Names match whatever their case: fed as "Left Shift", read below as "left shift".
  EXPECT_TRUE(InputFeed::SetKey("Left Shift", true));
  Step();
  // Held keys stay held between frames; only the one-frame flags roll.
  EXPECT_TRUE(Input::GetKey("left shift"));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::GetKey("hyperspace"));
  EXPECT_FALSE(Input::GetKeyDown("hyperspace"));
  EXPECT_FALSE(InputFeed::SetKey("hyperspace", true));
  // Three uses of the unknown name, two reads and one feed, give a single log line.
  EXPECT_EQ(log.Count("hyperspace"), 1);
  EXPECT_EQ(KeyCodeName(KeyCode::Alpha3), "3");
  KeyCode k{};
  ASSERT_TRUE(KeyCodeFromName("page up", k));
  EXPECT_EQ(k, KeyCode::PageUp);
}

TEST_F(InputTest, MouseButtonsShareTheOneFrameRule) {
  InputFeed::SetMouse({100, 50});
  InputFeed::SetMouseButton(0, true);
  Frame([] {
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // "Fire1" follows mouse button 0 here, with no key pressed.
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 50, 0));
  });
  Frame([] {
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
  });
  InputFeed::SetMouseButton(0, false);
  Frame([] {
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
  });
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
  // With mirroring off, finger 3 must not press mouse button 0; the end of the test checks that.
  Input::SetSimulateMouseWithTouches(false);
  InputFeed::TouchBegin(3, {10, 10});
  Frame([] {
    // An ASSERT in a lambda leaves just the lambda, so it guards the GetTouch calls after it but
    // does not stop the test.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  });
  Frame([] { EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary); });
  // Two moves before one frame merge: the delta runs from the last frame's (10, 10) to the final
  // (20, 10), giving (10, 0), and the stop at (14, 13) is not seen.
  InputFeed::TouchMove(3, {14, 13});
  InputFeed::TouchMove(3, {20, 10});
  Frame([] {
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, Vector2(10, 0));
    EXPECT_EQ(t.position, Vector2(20, 10));
  });
  Frame([] {
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
  });
  InputFeed::TouchEnd(3, {20, 10});
  // An ended touch is still listed for one frame so that code can see the Ended phase; it drops
  // out of the count on the next.
  Frame([] { EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended); });
  Frame([] { EXPECT_EQ(Input::touchCount(), 0); });
  EXPECT_FALSE(Input::GetMouseButton(0));  // not mirrored while switched off
  // Switched on again, as the tap test below expects the first finger to drive the mouse.
  Input::SetSimulateMouseWithTouches(true);
}

TEST_F(InputTest, QuickTapIsSeenAsBeganThenEnded) {
  // Begin and end are fed in one call yet spread over two frames, as with a key pressed and
  // released between frames.
  int id = InputFeed::Tap({5, 5});
  Frame([id] {
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, id);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the first finger drives the mouse
  });
  Frame([] {
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
  });
  Frame([] { EXPECT_EQ(Input::touchCount(), 0); });
}

TEST_F(InputTest, BadTouchFeedsAreRefusedAndSecondFingerNeedsMultiTouch) {
  LogCapture log;
  EXPECT_FALSE(InputFeed::TouchMove(9, {0, 0}));
  EXPECT_TRUE(InputFeed::TouchBegin(1, {0, 0}));
  EXPECT_FALSE(InputFeed::TouchBegin(1, {0, 0}));
  // One line for moving a finger that is not down, one for putting down a finger that already is.
  EXPECT_EQ(log.Count("finger"), 2);
  Input::SetMultiTouchEnabled(false);
  EXPECT_FALSE(InputFeed::TouchBegin(2, {50, 50}));
  Input::SetMultiTouchEnabled(true);
  EXPECT_TRUE(InputFeed::TouchBegin(2, {50, 50}));
  Frame([] { EXPECT_EQ(Input::touchCount(), 2); });
  Touch none = Input::GetTouch(5);
  // An index past the touch count gives an empty touch marked by finger id -1.
  EXPECT_EQ(none.fingerId, -1);
}

TEST_F(InputTest, AxesFromKeysPointerAndOverrides) {
  InputFeed::SetKey(KeyCode::D, true);
  Frame(
      [] {
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
        // Eases in at three units a second.
        EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
      },
      0.1f);
  // At 0.3 a frame the axis would pass 1 in the fourth frame; it stops at 1 and stays there.
  Step(5, 0.1f);
  Frame([] { EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f); }, 0.1f);
  // Flipping direction passes through zero at once.
  InputFeed::SetKey(KeyCode::D, false);
  InputFeed::SetKey(KeyCode::LeftArrow, true);
  // Easing from 1 towards -1 would give 0.7 after this frame. Dropping to zero first and then
  // easing 0.3 the other way gives -0.3.
  Frame([] { EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f); }, 0.1f);

  InputFeed::SetMouse({100, 100});
  // Lets the pointer settle at (100, 100), so the next frame measures movement from there.
  Step();
  InputFeed::SetMouse({130, 90});
  Frame([] {
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);  // 30 px at the default 0.1
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1.0f, 1e-5f);
    // The scale applies when the axis is read: the same 30 px become 15 within this frame. It is
    // set back to 0.1 straight away.
    Input::SetAxisScale("Mouse X", 0.5f);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 15.0f, 1e-5f);
    Input::SetAxisScale("Mouse X", 0.1f);
  });
  Frame([] { EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f); });

  // A fed axis value can be read at once, without a frame or easing; clearing it hands the axis
  // back to the keys, and none is held.
  InputFeed::SetAxis("Vertical", -0.25f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.25f);
  InputFeed::ClearAxis("Vertical");
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);

  LogCapture log;
  EXPECT_FLOAT_EQ(Input::GetAxis("Warp"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Warp"), 0.0f);
  EXPECT_EQ(log.Count("Warp"), 1);
}

TEST_F(InputTest, TypedTextAndTiltLastAsFed) {
  InputFeed::TypeText("あい");
  InputFeed::SetAcceleration({0.8f, 0, -0.6f});
  Frame([] { EXPECT_EQ(Input::inputString(), "あい"); });
  // Typed text lasts one frame, while the tilt below keeps its value until another is fed.
  Frame([] { EXPECT_EQ(Input::inputString(), ""); });
  EXPECT_FLOAT_EQ(Input::acceleration().x, 0.8f);
}

TEST_F(InputTest, ResetDropsHeldInput) {
  InputFeed::SetKey(KeyCode::W, true);
  InputFeed::TouchBegin(0, {1, 1});
  // The frame makes the key and the touch current input, so Reset has something to drop.
  Step();
  Engine::Get().Reset();
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
