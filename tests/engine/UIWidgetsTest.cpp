/*
 * Exercises the widgets through their own methods, without pointer input: clicks, value changes,
 * typed text, and the events these raise. Most tests hang a widget under the fixture's canvas,
 * attach listeners that record what they receive, call the setters and compare the record, so a
 * repeated or unwanted notification fails as surely as a lost one. Handler is the target for calls
 * bound by method name, which are treated differently from lambda listeners when an object is
 * cloned or listeners are removed. The last test covers the UTF-8 helpers directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// A scene handler of the kind the widgets' bound calls reach by method name.
class Handler : public Behaviour {
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void Take(int v) { calls.push_back("Take" + std::to_string(v)); }
  void Volume(float v) { calls.push_back("Volume" + std::to_string(v)); }
  // AddCall names its method by string, so the names given here must match the ones used in the
  // tests exactly.
  static void RegisterMethods(MethodTable& m) {
    m.Add("Ping", &Handler::Ping);
    m.Add("Take", &Handler::Take);
    m.Add("Volume", &Handler::Volume);
  }
};

class UIWidgetsTest : public EngineTest {
 protected:
  GameObject* canvas = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  // The Image is added before the widget itself, so that the widget has a graphic on its own
  // object. Without a parent argument the widget goes under the fixture's canvas.
  template <class T>
  T* Widget(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent((parent ? parent : canvas)->transform(), false);
    go->AddComponent<Image>();
    return go->AddComponent<T>();
  }
};

TEST_F(UIWidgetsTest, ButtonClickReachesListenersOnlyWhenUsable) {
  Button* b = Widget<Button>("OK");
  std::vector<int> order;
  b->onClick.AddListener([&] { order.push_back(1); });
  // The returned id is the handle for RemoveListener; a lambda could not be found again by
  // comparison.
  int second = b->onClick.AddListener([&] { order.push_back(2); });
  EXPECT_TRUE(b->Click());
  EXPECT_EQ(order, (std::vector<int>{1, 2}));

  b->onClick.RemoveListener(second);
  order.clear();
  b->SetInteractable(false);
  EXPECT_FALSE(b->Click());
  b->SetInteractable(true);
  b->gameObject()->SetActive(false);
  EXPECT_FALSE(b->Click());
  b->gameObject()->SetActive(true);
  b->SetEnabled(false);
  EXPECT_FALSE(b->Click());
  b->SetEnabled(true);
  // A canvas group above switches interaction off for its whole subtree.
  CanvasGroup* group = canvas->AddComponent<CanvasGroup>();
  group->interactable = false;
  EXPECT_FALSE(b->Click());
  EXPECT_EQ(b->currentSelectionState(), SelectionState::Disabled);
  group->interactable = true;
  EXPECT_TRUE(b->Click());
  // The record was cleared and the second listener removed. The four refused clicks added nothing,
  // so only the last click shows, through the first listener.
  EXPECT_EQ(order, (std::vector<int>{1}));
}

TEST_F(UIWidgetsTest, DisabledButtonShowsItsDisabledSprite) {
  Button* b = Widget<Button>("Lang");
  b->image()->sprite = "flag_en";
  b->transition = Selectable::Transition::SpriteSwap;
  b->spriteState.disabledSprite = "flag_en_grey";
  // The sprite swap takes effect only in a state that calls for it; a usable button shows the
  // image's own sprite.
  EXPECT_EQ(b->currentSprite(), "flag_en");
  b->SetInteractable(false);
  EXPECT_EQ(b->currentSprite(), "flag_en_grey");
}

TEST_F(UIWidgetsTest, BoundCallsFollowAClonedHandlerRuntimeListenersDoNot) {
  Button* b = Widget<Button>("Warp");
  // The handler sits on the button's own object, so cloning the button clones the call's target as
  // well.
  Handler* h = b->gameObject()->AddComponent<Handler>();
  b->onClick.AddCall(h, "Take", 7);
  int runtime = 0;
  b->onClick.AddListener([&] { ++runtime; });
  b->onClick.RemoveAllListeners();  // runtime only: the scene's wiring stays
  // The bound call is the one left. The listener added next is the only lambda, so a final count
  // of 1 also proves that the removed one never ran.
  EXPECT_EQ(b->onClick.GetListenerCount(), 1);
  b->onClick.AddListener([&] { ++runtime; });

  GameObject* copy = Instantiate(b->gameObject(), canvas->transform());
  copy->GetComponent<Button>()->Click();
  // The clone's call was redirected to the clone's own handler, with the stored argument 7; the
  // original handler hears nothing.
  EXPECT_TRUE(h->calls.empty());
  EXPECT_EQ(copy->GetComponent<Handler>()->calls, (std::vector<std::string>{"Take7"}));
  EXPECT_EQ(runtime, 1);  // the copied lambda still points at this test's counter

  // A call whose target was destroyed is skipped.
  Button* other = Widget<Button>("Other");
  GameObject* holder = GameObject::Create("Holder");
  other->onClick.AddCall(holder->AddComponent<Handler>(), "Ping");
  Destroy(holder);
  Step();
  // The click itself still succeeds although its only call has no living target.
  EXPECT_TRUE(other->Click());
  EXPECT_TRUE(h->calls.empty());
}

struct SliderCase {
  float min, max;
  bool whole;
  float input, expected;
};

TEST_F(UIWidgetsTest, SliderClampsAndRounds) {
  const SliderCase cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1.0f},  {0, 1, false, -3, 0},
      {-80, 20, false, -100, -80}, {0, 10, true, 3.4f, 3},     {0, 10, true, 2.5f, 2},  // half to even
      {0, 10, true, 3.5f, 4},      {0, 10, true, 12.6f, 10},   {5, 5, false, 9, 5},
  };
  for (const auto& c : cases) {
    Slider* s = Widget<Slider>("S");
    // The maximum is set first so that the minimum never passes it on the way: in the 5..5 case, a
    // minimum of 5 would otherwise meet a maximum still below it.
    s->SetMaxValue(c.max);
    s->SetMinValue(c.min);
    s->SetWholeNumbers(c.whole);
    s->SetValue(c.input);
    // In the whole-number case 12.6, rounding gives 13 and the range brings it to 10. An empty
    // range such as 5..5 leaves a single possible value.
    EXPECT_FLOAT_EQ(s->value(), c.expected) << c.min << ".." << c.max << " whole " << c.whole << " in " << c.input;
  }
}

TEST_F(UIWidgetsTest, SliderNotifiesOnlyRealChanges) {
  Slider* s = Widget<Slider>("Volume");
  Handler* h = s->gameObject()->AddComponent<Handler>();
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->onValueChanged.AddCall(h, "Volume");
  // Widening the range leaves the value where it was, so nothing is reported.
  s->SetMaxValue(100);
  s->SetValue(80);
  // Setting the same value again and the silent set to 90 both leave no entry in seen.
  s->SetValue(80);
  s->SetValueWithoutNotify(90);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.9f);
  // Shrinking the range under the value pulls it in, and says so.
  s->SetMaxValue(50);
  EXPECT_FLOAT_EQ(s->value(), 50);
  // Half of the new 0..50 range is 25, the third and last notification.
  s->SetNormalizedValue(0.5f);
  EXPECT_EQ(seen, (std::vector<float>{80, 50, 25}));
  // The call was bound without an argument, so it receives the live value of the event, once for
  // each notification.
  ASSERT_EQ(h->calls.size(), 3u);
  EXPECT_EQ(h->calls[0], "Volume" + std::to_string(80.0f));
}

TEST_F(UIWidgetsTest, SliderFillFollowsTheValue) {
  Slider* s = Widget<Slider>("HP");
  GameObject* fill = GameObject::Create("Fill");
  fill->transform()->SetParent(s->transform(), false);
  s->fillRect = RectTransform::Ensure(fill);
  s->SetMaxValue(200);
  s->SetValue(50);
  // 50 / 200 = 0.25 becomes the right anchor, so the fill's share of its parent's width is set by
  // anchors and not by a size.
  EXPECT_FLOAT_EQ(s->fillRect->anchorMax().x, 0.25f);
  EXPECT_FLOAT_EQ(s->fillRect->anchorMin().x, 0.0f);
}

TEST_F(UIWidgetsTest, ToggleNotifiesOnChangeAndShowsItsCheckMark) {
  Toggle* t = Widget<Toggle>("Fog");
  GameObject* mark = GameObject::Create("Checkmark");
  mark->transform()->SetParent(t->transform(), false);
  t->graphic = mark->AddComponent<Image>();
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
  EXPECT_TRUE(t->isOn());
  t->SetIsOn(true);  // no change, no event
  t->SetIsOn(false);
  // The check mark is hidden through its alpha; the object itself is not deactivated.
  EXPECT_FLOAT_EQ(t->graphic->canvasRendererAlpha, 0.0f);
  // A silent change still updates the check mark; only the event is left out.
  t->SetIsOnWithoutNotify(true);
  EXPECT_FLOAT_EQ(t->graphic->canvasRendererAlpha, 1.0f);
  EXPECT_TRUE(t->Click());
  EXPECT_FALSE(t->isOn());
  t->SetInteractable(false);
  EXPECT_FALSE(t->Click());
  EXPECT_FALSE(t->isOn());
  // One false comes from SetIsOn(false), the other from the click that turned the silently
  // restored toggle off. The refused click adds none.
  EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}

TEST_F(UIWidgetsTest, InputFieldLimitCountsJapaneseCharacters) {
  InputField* f = Widget<InputField>("Name");
  GameObject* label = GameObject::Create("Text");
  label->transform()->SetParent(f->transform(), false);
  f->textComponent = label->AddComponent<Text>();
  f->SetCharacterLimit(5);
  std::vector<std::string> changes, ends;
  f->onValueChanged.AddListener([&](std::string s) { changes.push_back(s); });
  f->onEndEdit.AddListener([&](std::string s) { ends.push_back(s); });

  // Eight characters are cut to 5 before the change is reported, so listeners and the label see
  // only the cut text.
  f->SetText("山田花子さんです");
  EXPECT_EQ(f->text(), "山田花子さ");
  EXPECT_EQ(Utf8::Length(f->text()), 5u);
  EXPECT_EQ(f->textComponent->text, "山田花子さ");

  f->ActivateInputField();
  ASSERT_TRUE(f->isFocused());
  f->ProcessTyped("ん");  // full: refused
  EXPECT_EQ(f->text(), "山田花子さ");
  // The two backspaces remove two whole characters, not bytes, which makes room for "AB" within
  // the limit of 5. The whole call gives one change event.
  f->ProcessTyped("\b\bAB");
  EXPECT_EQ(f->text(), "山田花AB");
  // The newline ends the edit and is not added to the text.
  f->ProcessTyped("\n");
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(changes, (std::vector<std::string>{"山田花子さ", "山田花AB"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"山田花AB"}));

  // Typing needs focus; read-only fields take none.
  f->ProcessTyped("x");
  f->readOnly = true;
  f->ActivateInputField();
  f->ProcessTyped("x");
  EXPECT_EQ(f->text(), "山田花AB");
}

TEST_F(UIWidgetsTest, InputFieldContentTypesFilter) {
  InputField* f = Widget<InputField>("Count");
  f->SetContentType(InputField::ContentType::IntegerNumber);
  // The letter is dropped, and a minus sign is kept only at the front, so the trailing one goes
  // too.
  f->SetText("-12a3-");
  EXPECT_EQ(f->text(), "-123");
  f->SetContentType(InputField::ContentType::DecimalNumber);
  // The second decimal point is dropped but the digit after it stays.
  f->SetText("1.5.2");
  EXPECT_EQ(f->text(), "1.52");
  f->SetContentType(InputField::ContentType::Alphanumeric);
  // The underscore and the Japanese character are both filtered out; only the Latin letters and
  // the digit remain.
  f->SetText("ab_c9名");
  EXPECT_EQ(f->text(), "abc9");
}

TEST_F(UIWidgetsTest, InputFieldLosingFocusEndsTheEdit) {
  InputField* a = Widget<InputField>("A");
  InputField* b = Widget<InputField>("B");
  int endsA = 0;
  a->onEndEdit.AddListener([&](std::string) { ++endsA; });
  a->ActivateInputField();
  // Only one field can hold the focus, so activating B ends A's edit, and does so once.
  b->ActivateInputField();
  EXPECT_EQ(endsA, 1);
  EXPECT_EQ(InputField::focused(), b);
  b->gameObject()->SetActive(false);
  EXPECT_EQ(InputField::focused(), nullptr);
}

TEST_F(UIWidgetsTest, DropdownClampsAndNotifies) {
  Dropdown* d = Widget<Dropdown>("FarClip");
  GameObject* cap = GameObject::Create("Label");
  cap->transform()->SetParent(d->transform(), false);
  d->captionText = cap->AddComponent<Text>();
  std::vector<int> seen;
  d->onValueChanged.AddListener([&](int v) { seen.push_back(v); });
  d->SetValue(3);  // no options yet: nothing
  EXPECT_EQ(d->value(), 0);
  d->AddOptions({"50", "70", "100", "140", "210", "-"});
  // Adding options refreshes the caption for the current index 0 without any call to SetValue.
  EXPECT_EQ(d->captionText->text, "50");
  // There are six options, so 9 is clamped to the last index, 5.
  d->SetValue(9);
  EXPECT_EQ(d->value(), 5);
  EXPECT_EQ(d->captionText->text, "-");
  // Neither this repeat nor the silent change to 1 is reported.
  d->SetValue(5);
  d->SetValueWithoutNotify(1);
  d->Show();
  EXPECT_TRUE(d->expanded());
  // Picking an option closes the list, and since 2 differs from the current 1 it is reported.
  d->SelectOption(2);
  EXPECT_FALSE(d->expanded());
  EXPECT_EQ(seen, (std::vector<int>{5, 2}));
}

TEST_F(UIWidgetsTest, ImageFillAmountStaysInRange) {
  Image* img = Widget<Image>("Gauge");
  img->SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
  img->SetFillAmount(-0.1f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.0f);
}

TEST(Utf8Test, CountsAndCutsByCharacter) {
  EXPECT_EQ(Utf8::Length(""), 0u);
  EXPECT_EQ(Utf8::Length("abc"), 3u);
  EXPECT_EQ(Utf8::Length("こんにちは"), 5u);
  EXPECT_EQ(Utf8::Truncate("こんにちは", 2), "こん");
  EXPECT_EQ(Utf8::Truncate("ab", 5), "ab");
  // The last character takes three bytes, and all of them have to go together.
  EXPECT_EQ(Utf8::DropLast("aこ"), "a");
  // A broken sequence counts byte by byte instead of swallowing what follows.
  std::string broken = std::string("\xE3\x81") + "a";
  // The two bytes open a three-byte sequence that never ends, so they count as two and the letter
  // as one. The letter is joined on separately because C++ would read it as a further hex digit of
  // the escape.
  EXPECT_EQ(Utf8::Length(broken), 3u);
  // The emoji takes four bytes but forms one piece.
  EXPECT_EQ(Utf8::Split("a😀b").size(), 3u);
}

}  // namespace
