// The controls are looked up by name and by axis through an index; it must follow
// controls that come, go, or are renamed between and within frames.
#include <gtest/gtest.h>

#include "engine/Engine.h"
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

namespace {

class TouchLookupTest : public testing_support::EngineTest {
 protected:
  template <class T>
  T* Make(const std::string& object, const std::string& control) {
    GameObject* go = GameObject::Create(object);
    RectTransform::Ensure(go);
    auto* c = go->AddComponent<T>();
    c->controlName = control;
    return c;
  }
};

TEST_F(TouchLookupTest, ControlsThatComeAndGoAreFoundOrForgotten) {
  EXPECT_FALSE(TouchControls::Any());
  auto* jump = Make<TouchButton>("CF2_ButtonJump", "Jump");
  EXPECT_TRUE(TouchControls::Any());
  EXPECT_EQ(TouchControls::Find("Jump"), jump);
  EXPECT_EQ(TouchControls::Find("CF2_ButtonJump"), jump);
  // Added after the first lookup, in the same frame.
  auto* fire = Make<TouchButton>("CF2_ButtonFire", "Fire");
  EXPECT_EQ(TouchControls::Find("Fire"), fire);
  // A shown control of the name wins over a hidden one made earlier.
  jump->gameObject()->SetActive(false);
  auto* jump2 = Make<TouchButton>("CF2_ButtonJump2", "Jump");
  EXPECT_EQ(TouchControls::Find("Jump"), jump2);
  DestroyImmediate(jump2->gameObject());
  EXPECT_EQ(TouchControls::Find("Jump"), jump) << "the hidden one is still found";
  DestroyImmediate(fire->gameObject());
  EXPECT_EQ(TouchControls::Find("Fire"), nullptr);
  // A template is no control of the scene.
  Resources::Register("Test/BuyButton", [] {
    GameObject* go = GameObject::Create("BuyButton");
    go->AddComponent<TouchButton>()->controlName = "Buy";
    return go;
  });
  ASSERT_NE(Resources::Load("Test/BuyButton"), nullptr);
  EXPECT_EQ(TouchControls::Find("Buy"), nullptr);
  GameObject* clone = Instantiate(Resources::Load("Test/BuyButton"));
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(TouchControls::Find("Buy"), clone->GetComponent<TouchButton>());
}

TEST_F(TouchLookupTest, RenamedControlsAnswerToTheirNewNamesAtOnce) {
  auto* b = Make<TouchButton>("ButtonA", "Talk");
  ASSERT_EQ(TouchControls::Find("Talk"), b);
  b->controlName = "Buy";
  EXPECT_EQ(TouchControls::Find("Talk"), nullptr);
  EXPECT_EQ(TouchControls::Find("Buy"), b);
  b->gameObject()->name = "ButtonB";
  EXPECT_EQ(TouchControls::Find("ButtonA"), nullptr);
  EXPECT_EQ(TouchControls::Find("ButtonB"), b);
  Step();
  EXPECT_EQ(TouchControls::Find("Buy"), b);
}

TEST_F(TouchLookupTest, AxesFollowTheSticksAndPadsThatFeedThem) {
  auto* move = Make<TouchStick>("CF2_MoveJoyStick", "Move");
  auto* pad = Make<TouchPad>("CF2_LookTrackpad", "LookPad");
  pad->sensitivity = 1;
  ASSERT_TRUE(TouchControls::SetStick("Move", 0.5f, -0.25f));
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Vertical"), -0.25f);
  // A second stick on the same axis adds to it; hidden, it is left out.
  auto* second = Make<TouchStick>("Second", "Second");
  ASSERT_TRUE(TouchControls::SetStick("Second", 0.25f, 0));
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 0.75f);
  second->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 0.5f);
  // The stick moved to other axes: the old ones read nothing, the new ones it.
  move->horizontalAxis = "Steer";
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Steer"), 0.5f);
  // One axis on both of a stick's directions takes both.
  move->verticalAxis = "Steer";
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Steer"), 0.25f);
  ASSERT_TRUE(TouchControls::SetStick("LookPad", 3, 4));
  TouchControls::SetAxisScale("Mouse X", 2);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), 6.0f);
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse Y"), 4.0f);
  DestroyImmediate(pad->gameObject());
  EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse Y"), 0.0f);
}

// Button queries answer for buttons only, whatever else shares or took over the name.
TEST_F(TouchLookupTest, ButtonQueriesAnswerForButtonsOnly) {
  Make<TouchButton>("ButtonA", "Fire");
  Make<TouchStick>("StickA", "Move");
  Make<TouchPad>("PadA", "Look");
  TouchStick* jumpStick = Make<TouchStick>("StickB", "Jump");
  struct Case {
    const char* name;
    bool button;
  } cases[] = {{"Fire", true}, {"ButtonA", true}, {"Move", false}, {"StickA", false}, {"Look", false},
               {"Jump", false}};
  auto check = [](const Case& c) {
    testing_support::LogCapture log;
    EXPECT_EQ(TouchControls::Press(c.name), c.button) << c.name;
    EXPECT_EQ(TouchControls::GetButton(c.name), c.button) << c.name;
    EXPECT_EQ(TouchControls::GetButtonDown(c.name), c.button) << c.name;
    EXPECT_FALSE(TouchControls::GetButtonUp(c.name)) << c.name;
    EXPECT_EQ(log.Contains("'" + std::string(c.name) + "' is not a button"), !c.button) << c.name;
    // Found once, a button reads the same through its pointer.
    TouchButton* b = TouchControls::FindButton(c.name);
    EXPECT_EQ(b != nullptr, c.button) << c.name;
    if (b) {
      EXPECT_EQ(static_cast<packages::touch::TouchControl*>(b), TouchControls::Find(c.name));
    }
    EXPECT_EQ(TouchControls::ButtonHeld(b), c.button) << c.name;
    EXPECT_EQ(TouchControls::ButtonDown(b), c.button) << c.name;
    EXPECT_FALSE(TouchControls::ButtonUp(b)) << c.name;
    TouchControls::Release(c.name);
  };
  for (const Case& c : cases) check(c);
  {
    testing_support::LogCapture log;
    EXPECT_EQ(TouchControls::FindButton("NoSuchControl"), nullptr);
    EXPECT_FALSE(log.Contains("NoSuchControl")) << "finding logs nothing";
  }
  // The stick's name goes to a button made in the same frame.
  DestroyImmediate(jumpStick->gameObject());
  Make<TouchButton>("ButtonB", "Jump");
  check({"Jump", true});
}

}  // namespace
