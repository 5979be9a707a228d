/*
 * Drives on-screen buttons, sticks and pads both from script calls and from fed touches, and
 * checks what game code reads from TouchControls. A test sets the input between frames, then Step
 * runs a frame in which the probe records its button, or a one-off check runs inside Update. The
 * order matters: a press or release made before a Step is what that Step's Update sees, and down
 * and up each show for one frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/UI.h"
#include "packages/touch/TouchButton.h"
#include "packages/touch/TouchControls.h"
#include "packages/touch/TouchPad.h"
#include "packages/touch/TouchStick.h"
#include "tests/support/Support.h"

using namespace engine;
using packages::touch::TouchButton;
using packages::touch::TouchControls;
using packages::touch::TouchPad;
using packages::touch::TouchStick;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

// What the town manager's frame routine sees of one button in each Update.
class ButtonProbe : public Behaviour {
 public:
  std::string name = "Jump";
  // One entry per frame: D for down, H for held, U for up, in that order; an empty string is a
  // frame in which none was true. A press thus starts as "DH", and the list also shows when a
  // state lasted too long or came twice.
  std::vector<std::string> seen;
  void Update() override {
    std::string s;
    if (TouchControls::GetButtonDown(name)) s += "D";
    if (TouchControls::GetButton(name)) s += "H";
    if (TouchControls::GetButtonUp(name)) s += "U";
    seen.push_back(s);
  }
};

// Runs a function inside one Update, so that a check reads the controls at the point in the frame
// where game code would. The function is dropped after its run; later frames do nothing until
// another is set.
class DuringUpdate : public Behaviour {
 public:
  std::function<void()> fn;
  void Update() override {
    if (fn) fn();
    fn = nullptr;
  }
};

class TouchControlsTest : public EngineTest {
 protected:
  Canvas* canvas = nullptr;
  ButtonProbe* probe = nullptr;
  DuringUpdate* during = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1280, 720, false);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    canvas = GameObject::Create("CF2Canvas")->AddComponent<Canvas>();
    GameObject* p = GameObject::Create("probe");
    probe = p->AddComponent<ButtonProbe>();
    during = p->AddComponent<DuringUpdate>();
  }
  template <class T>
  T* Control(const std::string& objectName, const std::string& controlName, const Vector2& centre,
             const Vector2& size = {100, 100}) {
    GameObject* go = GameObject::Create(objectName);
    go->transform()->SetParent(canvas->transform(), false);
    // With both anchors at the corner and a centred pivot, centre is in screen pixels: a control
    // at {200, 200} reads a touch at {240, 200} as 40 pixels to the right. The depth of 25 is part
    // of the home position the tests compare.
    RectTransform::Ensure(go)->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, size, {centre.x, centre.y, 25});
    go->AddComponent<Image>();
    T* t = go->AddComponent<T>();
    t->controlName = controlName;
    return t;
  }
  void Frame(std::function<void()> check) {
    during->fn = std::move(check);
    Step();
  }
};

TEST_F(TouchControlsTest, ButtonDownHeldUpAcrossFrames) {
  Control<TouchButton>("CF2_ButtonJump", "Jump", {1100, 100});
  EXPECT_TRUE(TouchControls::Press("Jump"));
  Step(3);
  EXPECT_TRUE(TouchControls::Release("Jump"));
  Step(2);
  // A tap is down in one frame and up in the next.
  TouchControls::Tap("Jump");
  Step(3);
  // Three held frames, a release frame and an idle one, then the tap's two frames and an idle one.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"DH", "H", "H", "U", "", "DH", "U", ""}));
}

TEST_F(TouchControlsTest, HoldReleasesAfterItsTime) {
  Control<TouchButton>("CF2_ButtonJump", "Jump", {1100, 100});
  TouchControls::Hold("Jump", 0.5f);
  Step(7, 0.1f);
  // Five frames of 0.1 s use up the 0.5 s, so the sixth reports the release.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"DH", "H", "H", "H", "H", "U", ""}));
}

TEST_F(TouchControlsTest, FingerOnTheWidgetPressesIt) {
  TouchButton* b = Control<TouchButton>("CF2_ButtonJump", "Jump", {1100, 100});
  Vector2 at;
  ASSERT_TRUE(RectTransformUtility::ScreenCenter(b->gameObject(), at));
  InputFeed::TouchBegin(0, at);
  Step(2);
  // Sliding off the button keeps it held until the finger lifts.
  InputFeed::TouchMove(0, {600, 400});
  Step();
  InputFeed::TouchEnd(0);
  Step(2);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"DH", "H", "H", "U", ""}));
}

TEST_F(TouchControlsTest, HidingAHeldButtonReleasesIt) {
  Control<TouchButton>("CF2_ButtonJump", "Jump", {1100, 100});
  TouchControls::Press("Jump");
  Step(2);
  // Drops the two frames of the press, so the list compared at the end starts with the frame after
  // hiding.
  probe->seen.clear();
  EXPECT_TRUE(TouchControls::SetVisible("Jump", false));
  Step(2);
  EXPECT_FALSE(TouchControls::IsVisible("CF2_ButtonJump"));
  LogCapture log;
  EXPECT_FALSE(TouchControls::Press("Jump"));  // nobody can press a hidden button
  EXPECT_TRUE(log.Contains("hidden"));
  Step();
  TouchControls::ShowAll();
  Step();
  // The release shows once, as when a finger lifts.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"U", "", "", ""}));
  EXPECT_TRUE(TouchControls::IsVisible("Jump"));
}

TEST_F(TouchControlsTest, AFingerHeldWhenTheEventSystemGoesAwayLetsGo) {
  TouchButton* b = Control<TouchButton>("CF2_ButtonJump", "Jump", {1100, 100});
  Vector2 at;
  ASSERT_TRUE(RectTransformUtility::ScreenCenter(b->gameObject(), at));
  InputFeed::TouchBegin(0, at);
  Step();
  // The finger is never lifted in this test, so the release has to come from the event system
  // being switched off.
  EventSystem::current()->SetEnabled(false);
  Step(2);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"DH", "U", ""}));
}

TEST_F(TouchControlsTest, StickAxesFromTheScriptAndFromAFinger) {
  TouchStick* stick = Control<TouchStick>("CF2_MoveJoyStick", "", {200, 200}, {200, 200});
  stick->radius = 80;
  EXPECT_TRUE(TouchControls::SetStick("CF2_MoveJoyStick", 0.6f, -0.8f));
  Frame([] {
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 0.6f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), -0.8f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("CF2_MoveJoyStick", 1), -0.8f);
  });
  // Longer than 1 is cut to length 1.
  TouchControls::SetStick("CF2_MoveJoyStick", 3, 4);
  // {3, 4} has length 5, so both parts are divided by 5 and the direction is kept.
  EXPECT_EQ(TouchControls::GetStick("CF2_MoveJoyStick"), Vector2(0.6f, 0.8f));
  TouchControls::Release("CF2_MoveJoyStick");
  EXPECT_EQ(TouchControls::GetStick("CF2_MoveJoyStick"), Vector2(0, 0));

  // A finger 40 pixels right of the centre is half way; past the radius is full.
  InputFeed::TouchBegin(2, {240, 200});
  Frame([] { EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), 0.5f, 1e-4f); });
  InputFeed::TouchMove(2, {200, 400});
  Frame([] {
    EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), 0.0f, 1e-4f);
    EXPECT_NEAR(TouchControls::GetAxis("Vertical"), 1.0f, 1e-4f);
  });
  InputFeed::TouchEnd(2);
  Frame([] { EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), 0.0f); });
}

TEST_F(TouchControlsTest, LookPadFeedsMouseAxesWithTheirScale) {
  TouchPad* pad = Control<TouchPad>("CF2_LookTrackpad", "", {900, 400}, {600, 500});
  pad->sensitivity = 0.1f;
  TouchControls::SetAxisScale("Mouse X", 0.14f);
  InputFeed::TouchBegin(1, {900, 400});
  // This frame takes the touch at its starting point, so that the move below counts as 50 by 10
  // pixels from there.
  Step();
  InputFeed::TouchMove(1, {950, 410});
  Frame([] {
    EXPECT_NEAR(TouchControls::GetAxis("Mouse X"), 50 * 0.1f * 0.14f, 1e-5f);
    EXPECT_NEAR(TouchControls::GetAxis("Mouse Y"), 10 * 0.1f, 1e-5f);
  });
  // A still finger turns nothing.
  Frame([] { EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f); });
  // Hidden, it reads zero even with a scripted movement.
  TouchControls::SetStick("CF2_LookTrackpad", 1, 0);
  // 1 times the axis scale of 0.14: a scripted movement is not multiplied by the pad's sensitivity
  // of 0.1, unlike a finger's.
  Frame([] { EXPECT_NEAR(TouchControls::GetAxis("Mouse X"), 0.14f, 1e-6f); });
  TouchControls::SetVisible("CF2_LookTrackpad", false);
  Frame([] { EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f); });
}

TEST_F(TouchControlsTest, UnknownNamesAreLoggedOnce) {
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(TouchControls::GetButton("Teleport"));
    EXPECT_FALSE(TouchControls::GetButtonDown("Teleport"));
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Teleport"), 0.0f);
  }
  EXPECT_EQ(log.Count("'Teleport'"), 2);  // once as a control, once as an axis
  // Press shares the once-only record with the queries: a name already logged as a control is not
  // logged again.
  EXPECT_FALSE(TouchControls::Press("Teleport"));
  EXPECT_EQ(log.Count("'Teleport'"), 2);
}

TEST_F(TouchControlsTest, HomePositionsPutControlsBack) {
  TouchButton* fire = Control<TouchButton>("CF2_ButtonFire", "Fire", {1000, 150});
  RectTransform* rt = fire->GetComponent<RectTransform>();
  EXPECT_EQ(fire->home(), Vector3(1000, 150, 25));  // where it started
  rt->SetAnchoredPosition3D({10, 10, 0});
  TouchControls::ResetAllToHome();
  EXPECT_EQ(rt->anchoredPosition3D(), Vector3(1000, 150, 25));
  EXPECT_TRUE(TouchControls::SetHome("CF2_ButtonFire", {-142, 152, 25}));
  // The home is set by object name and used by control name; both reach the same button.
  EXPECT_TRUE(TouchControls::ResetToHome("Fire"));
  EXPECT_EQ(rt->anchoredPosition3D(), Vector3(-142, 152, 25));
}

TEST_F(TouchControlsTest, ToggleButtonsFlipPerPress) {
  TouchButton* zoom = Control<TouchButton>("CF2_ButtonZoom", "Zoom", {1000, 500});
  zoom->SetToggle(true);
  probe->name = "Zoom";
  TouchControls::Tap("Zoom");
  Step(2);
  TouchControls::Tap("Zoom");
  Step(2);
  TouchControls::Tap("Zoom");
  Step();
  // Leaving toggle mode lets go of a zoom that is on.
  zoom->SetToggle(false);
  Step(2);
  // The first tap turns zoom on, and it stays held after the tap's own release. The second turns
  // it off, and the third turns it on again, which SetToggle(false) then ends with a U.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"DH", "H", "U", "", "DH", "U", ""}));
}

TEST_F(TouchControlsTest, DisabledControlsReadNothing) {
  Control<TouchButton>("CF2_ButtonJump", "Jump", {1100, 100});
  TouchControls::Press("Jump");
  TouchControls::SetEnabled(false);
  Step();
  TouchControls::SetEnabled(true);
  Step();
  // The down frame passes while the controls are disabled and is not made up for: once they are
  // enabled again, the button reads as held without a D.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"", "H"}));
}

TEST_F(TouchControlsTest, ObjectNameAndControlNameBothFindAControl) {
  TouchButton* b = Control<TouchButton>("CF2_ButtonTalk", "Talk", {100, 100});
  EXPECT_EQ(TouchControls::Find("Talk"), b);
  EXPECT_EQ(TouchControls::Find("CF2_ButtonTalk"), b);
  EXPECT_EQ(TouchControls::Find("Radar"), nullptr);
  // A clone starts released and answers to the same names; the shown one is preferred.
  TouchControls::Press("Talk");
  GameObject* copy = Instantiate(b->gameObject(), canvas->transform());
  EXPECT_FALSE(copy->GetComponent<TouchButton>()->pressed());
  b->gameObject()->SetActive(false);
  EXPECT_EQ(TouchControls::Find("Talk"), copy->GetComponent<TouchButton>());
}

}  // namespace
