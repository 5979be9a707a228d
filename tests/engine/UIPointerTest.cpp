/*
 * Drives touches, mouse and typed text through InputFeed into a small UI scene and checks which
 * widget reacts. A test builds canvases and widgets, queues input, then calls Step so that the
 * engine handles it, and reads back clicks, slider values, focus or hit results. Press, move and
 * release are usually separated by a Step, because the state in between is part of what is
 * checked. The fixture supplies a 1280 x 720 screen and an EventSystem; the last cases cover
 * widgets destroyed inside their own callbacks, a scene without an EventSystem, and EventTrigger.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/UI.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class UIPointerTest : public EngineTest {
 protected:
  EventSystem* events = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    // No CanvasScaler is added in this fixture, so at this fixed size canvas units and screen
    // pixels coincide, and the tests can use one set of numbers for layout and for touches.
    Screen::SetResolution(1280, 720, false);
    events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
  Canvas* MakeCanvas(const std::string& name, int order) {
    GameObject* go = GameObject::Create(name);
    Canvas* c = go->AddComponent<Canvas>();
    c->sortingOrder = order;
    return c;
  }
  // A button centred at a screen point (canvas scale 1).
  Button* MakeButton(Transform* parent, const std::string& name, const Vector2& centre, const Vector2& size,
                     std::vector<std::string>* log) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    // Both anchors sit at the parent's bottom-left corner and the pivot is the middle, so on a
    // full-screen canvas the anchored position is the screen point of the centre. Centre {300,
    // 300} with size {200, 200} covers 200 to 400 on both axes.
    RectTransform::Ensure(go)->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, size, {centre.x, centre.y, 0});
    go->AddComponent<Image>();
    Button* b = go->AddComponent<Button>();
    // The log is held by pointer and must outlive every click; the name is copied, so the caller's
    // string may go.
    if (log) b->onClick.AddListener([log, name] { log->push_back(name); });
    return b;
  }
  // An empty string stands for "nothing hit", which lets tests compare names without a null check.
  std::string TopAt(const Vector2& p) {
    GameObject* go = UISystem::Get().ObjectAt(p);
    return go ? go->name : "";
  }
};

TEST_F(UIPointerTest, HitGoesToTheTopMostWidget) {
  Canvas* low = MakeCanvas("Low", 0);
  Canvas* high = MakeCanvas("High", 5);
  std::vector<std::string> clicks;
  Button* back = MakeButton(high->transform(), "Back", {300, 300}, {200, 200}, &clicks);
  MakeButton(low->transform(), "Under", {300, 300}, {200, 200}, &clicks);
  // Created first on the higher canvas, still in front.
  EXPECT_EQ(TopAt({300, 300}), "Back");
  // Within a canvas, the later sibling is drawn over the earlier one.
  MakeButton(high->transform(), "Front", {350, 300}, {100, 100}, &clicks);
  // Front covers x 300 to 400 and Back covers x 200 to 400, so 360 lies on both while 250 lies on
  // Back alone.
  EXPECT_EQ(TopAt({360, 300}), "Front");
  EXPECT_EQ(TopAt({250, 300}), "Back");
  // Hit order follows the current sibling order, not the order of creation: once Back is last it
  // covers Front.
  back->transform()->SetAsLastSibling();
  EXPECT_EQ(TopAt({360, 300}), "Back");

  // Graphics that are not raycast targets, and disabled canvases, let the pointer through.
  back->image()->raycastTarget = false;
  // x 250 is outside Front, so with Back letting the pointer through, the hit falls to the lower
  // canvas.
  EXPECT_EQ(TopAt({250, 300}), "Under");
  // At x 360 Front would still take the hit; disabling the canvas removes it along with Back.
  high->SetEnabled(false);
  EXPECT_EQ(TopAt({360, 300}), "Under");
  // A negative order only places the canvas further back; its widgets can still be hit.
  low->sortingOrder = -1;
  EXPECT_EQ(TopAt({360, 300}), "Under");
  EXPECT_EQ(TopAt({900, 600}), "");

  // The same through the input: a tap clicks only the front-most button.
  high->SetEnabled(true);
  // Back is still the last sibling, so once it is a raycast target again it wins over Front at x
  // 360.
  back->image()->raycastTarget = true;
  InputFeed::Tap({360, 300});
  Step(2);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Back"}));
}

TEST_F(UIPointerTest, DrawListIsBackToFrontWithGroupAlpha) {
  Canvas* hud = MakeCanvas("HUD", 0);
  Canvas* menu = MakeCanvas("Menu", 0);
  GameObject* label = GameObject::Create("Label");
  label->transform()->SetParent(menu->transform(), false);
  CanvasGroup* fade = label->AddComponent<CanvasGroup>();
  fade->alpha = 1.25f;  // a fade may overshoot; it is kept, and drawn as opaque
  label->AddComponent<Text>()->text = "LAP - 2/3";
  MakeButton(hud->transform(), "Jump", {100, 100}, {50, 50}, nullptr);
  std::vector<UIElement> list;
  UISystem::Get().CollectElements(list);
  // Only the label's text and the button's image are drawn; the canvases add no elements of their
  // own.
  ASSERT_EQ(list.size(), 2u);
  // Equal sorting orders draw in the order the canvases came.
  EXPECT_EQ(list[0].graphic->gameObject()->name, "Jump");
  EXPECT_EQ(list[1].graphic->gameObject()->name, "Label");
  EXPECT_FLOAT_EQ(fade->alpha, 1.25f);
  EXPECT_FLOAT_EQ(list[1].alpha, 1.0f);
  fade->alpha = 0.5f;
  // The same vector is passed again without being cleared. Index 1 must show the new alpha, so the
  // call has to replace the old contents; appending would leave the earlier 1.0 there.
  UISystem::Get().CollectElements(list);
  EXPECT_FLOAT_EQ(list[1].alpha, 0.5f);
  // Order 3 now beats the menu's 0, which moves Jump from the first place to the last, in front of
  // the label.
  hud->sortingOrder = 3;
  UISystem::Get().CollectElements(list);
  EXPECT_EQ(list[1].graphic->gameObject()->name, "Jump");
}

TEST_F(UIPointerTest, TapClicksOnReleaseOnce) {
  Canvas* c = MakeCanvas("HUD", 0);
  std::vector<std::string> clicks;
  Button* b = MakeButton(c->transform(), "Save", {100, 100}, {80, 40}, &clicks);
  Vector2 at;
  ASSERT_TRUE(RectTransformUtility::ScreenCenter(b->gameObject(), at));
  EXPECT_EQ(at, Vector2(100, 100));
  InputFeed::TouchBegin(0, at);
  // The frame between press and release makes the Pressed state observable and shows that a press
  // alone does not click.
  Step();
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(b->currentSelectionState(), SelectionState::Pressed);
  InputFeed::TouchEnd(0, at);
  // The extra frames would expose a click that is repeated after the release.
  Step(3);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Save"}));
  EXPECT_NE(b->currentSelectionState(), SelectionState::Pressed);

  // Released away from the button: no click.
  InputFeed::TouchBegin(0, at);
  Step();
  // The button covers x 60 to 140 and y 80 to 120, so this release lands well outside it.
  InputFeed::TouchEnd(0, {400, 400});
  Step();
  EXPECT_EQ(clicks.size(), 1u);

  // Mouse clicks work the same way when no finger is down.
  InputFeed::SetMouse(at);
  InputFeed::SetMouseButton(0, true);
  Step();
  InputFeed::SetMouseButton(0, false);
  Step();
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(UIPointerTest, IsPointerOverGameObjectByFingerAndMouse) {
  Canvas* c = MakeCanvas("Maker", 0);
  MakeButton(c->transform(), "Tab", {100, 600}, {100, 50}, nullptr);
  // Finger ids are arbitrary labels, not indices: 4 and 7 are used without any lower ids, and the
  // queries below look them up by id.
  InputFeed::TouchBegin(4, {100, 600});
  InputFeed::TouchBegin(7, {900, 300});
  Step();
  EXPECT_TRUE(events->IsPointerOverGameObject(4));
  EXPECT_FALSE(events->IsPointerOverGameObject(7));
  EXPECT_FALSE(events->IsPointerOverGameObject(12));  // no such finger
  // The mouse mirrors the first finger.
  EXPECT_TRUE(events->IsPointerOverGameObject());
  // A group that does not block raycasts hides its widgets from the pointer.
  c->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  // No Step runs after the flag changes, so the query must look at the current state of the group
  // and not at an answer stored during the last frame.
  EXPECT_FALSE(events->IsPointerOverGameObject(4));
}

// One scroll attempt: the drag threshold and the upward finger travel, both in pixels, and whether
// the row should still be clicked.
struct DragCase {
  int threshold;
  float move;
  bool clicks;
};

TEST_F(UIPointerTest, ScrollingAListCancelsTheButtonPress) {
  // Lists use a 25 pixel threshold so that a scroll does not press a row; play uses 5.
  const DragCase cases[] = {{25, 10, true}, {5, 10, false}, {25, 30, false}};
  for (const auto& dc : cases) {
    // Each case starts from a reset engine, so the event system is created again and the fixture's
    // pointer is moved to the new one before its threshold is set.
    Engine::Get().Reset();
    events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    events->pixelDragThreshold = dc.threshold;
    Canvas* c = MakeCanvas("List", 0);
    GameObject* view = GameObject::Create("View");
    view->transform()->SetParent(c->transform(), false);
    // The view covers x 490 to 790 and y 260 to 460 on the screen.
    RectTransform::Ensure(view)->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 200}, {640, 360, 0});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    ScrollRect* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = GameObject::Create("Content");
    content->transform()->SetParent(view->transform(), false);
    RectTransform* cr = RectTransform::Ensure(content);
    // The content hangs from the top edge and takes the view's width. At 600 high in a view of 200
    // it has 400 pixels to scroll, so the largest move here, 30, does not reach the end.
    cr->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, 600}, {});
    scroll->content = cr;
    std::vector<std::string> clicks;
    // Row 0 fills the top 100 pixels of the list.
    GameObject* row = GameObject::Create("Row0");
    row->transform()->SetParent(content->transform(), false);
    RectTransform::Ensure(row)->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {});
    row->AddComponent<Image>();
    row->AddComponent<Button>()->onClick.AddListener([&] { clicks.push_back("Row0"); });

    ASSERT_EQ(TopAt({640, 420}), "Row0");
    InputFeed::TouchBegin(0, {640, 420});
    Step();
    // The finger ends at y 430 or 450, still inside the row's original span of 360 to 460. A lost
    // click therefore comes from the drag and not from leaving the row: 10 stays under 25, while
    // 10 passes 5 and 30 passes 25.
    InputFeed::TouchMove(0, {640, 420 + dc.move});
    Step();
    InputFeed::TouchEnd(0, {640, 420 + dc.move});
    Step(2);
    EXPECT_EQ(!clicks.empty(), dc.clicks) << "threshold " << dc.threshold << " move " << dc.move;
    // The list travels the whole distance; the threshold is not subtracted, so a move of 30 gives
    // 30 and not 5.
    if (!dc.clicks) {
      // The list moved with the finger.
      EXPECT_NEAR(cr->anchoredPosition().y, dc.move, 1e-3f);
    }
  }
}

TEST_F(UIPointerTest, MaskedRowsCannotBeTapped) {
  Canvas* c = MakeCanvas("List", 0);
  GameObject* view = GameObject::Create("View");
  view->transform()->SetParent(c->transform(), false);
  // The view covers y 310 to 410. The button's centre is 50 below its bottom edge, at screen y
  // 260, so the button covers 210 to 310.
  RectTransform::Ensure(view)->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 100}, {640, 360, 0});
  view->AddComponent<RectMask2D>();
  MakeButton(view->transform(), "Hidden", {150, -50}, {300, 100}, nullptr);  // just below the view
  // y 290 is on the button but outside the mask. Hitting it after the mask is disabled proves that
  // the mask alone blocked it.
  EXPECT_EQ(TopAt({640, 290}), "");
  view->GetComponent<RectMask2D>()->SetEnabled(false);
  EXPECT_EQ(TopAt({640, 290}), "Hidden");
}

TEST_F(UIPointerTest, SliderFollowsTheFinger) {
  Canvas* c = MakeCanvas("Settings", 0);
  GameObject* go = GameObject::Create("BGM");
  go->transform()->SetParent(c->transform(), false);
  RectTransform::Ensure(go)->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 20}, {640, 360, 0});
  go->AddComponent<Image>();
  Slider* s = go->AddComponent<Slider>();
  // The slider covers x 540 to 740, so 590 is 50 / 200 = 0.25 along.
  InputFeed::TouchBegin(0, {590, 360});  // a quarter along
  Step();
  EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
  // (800 - 540) / 200 = 1.3, which is clamped to 1. The finger keeps hold of the slider after
  // leaving its rectangle.
  InputFeed::TouchMove(0, {800, 365});  // past the end
  Step();
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
  InputFeed::TouchEnd(0);
  Step();
  // A working slider would jump to 0.5 for the next touch at its centre, so an unchanged 1.0 shows
  // that the press was refused.
  s->SetInteractable(false);
  InputFeed::TouchBegin(1, {640, 360});
  Step();
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
}

TEST_F(UIPointerTest, TappingAnInputFieldFocusesItAndTypingFillsIt) {
  Canvas* c = MakeCanvas("Maker", 0);
  GameObject* go = GameObject::Create("NameField");
  go->transform()->SetParent(c->transform(), false);
  RectTransform::Ensure(go)->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 40}, {640, 100, 0});
  go->AddComponent<Image>();
  InputField* f = go->AddComponent<InputField>();
  f->SetCharacterLimit(4);
  std::string ended;
  f->onEndEdit.AddListener([&](std::string s) { ended = s; });
  InputFeed::Tap({640, 100});
  Step(2);
  ASSERT_TRUE(f->isFocused());
  // Five characters are typed against a limit of 4, so the last is dropped. The limit counts
  // characters: the four kept take 12 bytes in UTF-8.
  InputFeed::TypeText("さくらこ様");
  Step();
  EXPECT_EQ(f->text(), "さくらこ");
  // A tap elsewhere ends the edit.
  InputFeed::Tap({100, 600});
  Step(2);
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ended, "さくらこ");
}

// Handlers that destroy their own object at once, at each step of a tap.
struct GoneOnDown : Behaviour, IPointerDownHandler {
  // The object disappears while its press is still being dispatched, so the dispatcher cannot rely
  // on it after this call returns.
  void OnPointerDown(PointerEventData&) override { DestroyImmediate(gameObject()); }
};
// Accepts the press with an empty body so that the object survives until the release and is
// destroyed there.
struct GoneOnUp : Behaviour, IPointerDownHandler, IPointerUpHandler {
  void OnPointerDown(PointerEventData&) override {}
  void OnPointerUp(PointerEventData&) override { DestroyImmediate(gameObject()); }
};

TEST_F(UIPointerTest, HandlersMayDestroyTheWidgetTheyWereHanded) {
  Canvas* c = MakeCanvas("Shop", 0);
  std::vector<std::string> clicks;
  MakeButton(c->transform(), "Down", {100, 100}, {80, 40}, nullptr)->gameObject()->AddComponent<GoneOnDown>();
  MakeButton(c->transform(), "Up", {300, 100}, {80, 40}, nullptr)->gameObject()->AddComponent<GoneOnUp>();
  Button* buy = MakeButton(c->transform(), "Buy", {500, 100}, {80, 40}, &clicks);
  GameObject* buyObject = buy->gameObject();
  // Added after the logging listener, so "Buy" is recorded before the button is destroyed in the
  // middle of its own onClick. The object pointer is captured by value and does not depend on the
  // button.
  buy->onClick.AddListener([buyObject] { DestroyImmediate(buyObject); });
  // Tapped last, this button shows that input still works after the three others were destroyed
  // during theirs.
  MakeButton(c->transform(), "Close", {700, 100}, {80, 40}, &clicks);
  for (Vector2 p : {Vector2{100, 100}, Vector2{300, 100}, Vector2{500, 100}, Vector2{700, 100}}) {
    InputFeed::Tap(p);
    Step(2);
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{"Buy", "Close"}));
  for (const char* name : {"Down", "Up", "Buy"}) EXPECT_EQ(GameObject::Find(name), nullptr) << name;
}

TEST_F(UIPointerTest, AValueListenerMayDestroyTheFieldOnReturn) {
  GameObject* go = GameObject::Create("NameField");
  InputField* f = go->AddComponent<InputField>();
  std::vector<std::string> values;
  // The object is destroyed in the middle of ProcessTyped, while the newline still has to end the
  // edit.
  f->onValueChanged.AddListener([&values, go](std::string v) {
    values.push_back(v);
    DestroyImmediate(go);
  });
  f->ActivateInputField();
  // The characters are reported as one change, "Rin", and not letter by letter. No canvas or
  // pointer is needed, as the field is focused and fed directly.
  f->ProcessTyped("Rin\n");
  EXPECT_EQ(values, (std::vector<std::string>{"Rin"}));
  EXPECT_EQ(InputField::focused(), nullptr);
  EXPECT_EQ(GameObject::Find("NameField"), nullptr);
}

TEST_F(UIPointerTest, WithoutAnEventSystemPointersAreIgnoredWithOneWarning) {
  // Destroy takes effect with the following Step, so the event system is gone before the first
  // tap. The fixture's pointer must not be used after this.
  Destroy(events->gameObject());
  Step();
  Canvas* c = MakeCanvas("HUD", 0);
  std::vector<std::string> clicks;
  MakeButton(c->transform(), "Save", {100, 100}, {80, 40}, &clicks);
  LogCapture log;
  InputFeed::Tap({100, 100});
  Step(2);
  InputFeed::Tap({100, 100});
  Step(2);
  EXPECT_TRUE(clicks.empty());
  // Two taps over four frames must leave a single warning, so the message is not repeated for each
  // frame or tap.
  EXPECT_EQ(log.Count("no enabled EventSystem"), 1);
}

TEST_F(UIPointerTest, EventTriggerHandsPressDragAndRelease) {
  Canvas* c = MakeCanvas("Race", 0);
  GameObject* wheel = GameObject::Create("Wheel");
  wheel->transform()->SetParent(c->transform(), false);
  RectTransform::Ensure(wheel)->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {200, 200, 0});
  wheel->AddComponent<Image>();
  auto* trigger = wheel->AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  // The position checks run inside Step, when the event is delivered. A callback that never ran
  // would fail none of them, which is why the order in seen is compared at the end.
  trigger->AddListener(EventTriggerType::PointerDown, [&](PointerEventData& e) {
    seen.push_back("down");
    EXPECT_EQ(e.position, Vector2(200, 250));
  });
  trigger->AddListener(EventTriggerType::Drag, [&](PointerEventData& e) {
    seen.push_back("drag");
    EXPECT_EQ(e.position, Vector2(250, 200));
  });
  trigger->AddListener(EventTriggerType::PointerUp, [&](PointerEventData&) { seen.push_back("up"); });
  InputFeed::TouchBegin(0, {200, 250});
  Step();
  // The finger travels 50 on each axis, about 71 pixels, and stays on the wheel, which covers 100
  // to 300 both ways. One move gives one drag event.
  InputFeed::TouchMove(0, {250, 200});
  Step();
  InputFeed::TouchEnd(0);
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "drag", "up"}));
}

}  // namespace
