// The menu handlers' rules (switch labels, view distance steps, look speed,
// sun steps) and the small panels: help pages, language widgets, the address
// opener, the frame-count animation and the sorting and scroll helpers.
#include <gtest/gtest.h>

#include <functional>

#include "core/Localize.h"
#include "core/LocalizeUI.h"
#include "core/SettingManager.h"
#include "core/SystemManager.h"
#include "core/SystemSettingManager.h"
#include "engine/render/Camera.h"
#include "engine/storage/SaveStore.h"
#include "interface/ToggleSetting.h"
#include "engine/ui/UI.h"
#include "interface/ButtonSetting.h"
#include "interface/CanvasHelpManager.h"
#include "interface/CanvasSortNum.h"
#include "interface/CanvasSystemMassageManager.h"
#include "interface/CanvasUIRedrawManager.h"
#include "interface/ScrollBarReset.h"
#include "interface/UIAnimation.h"
#include "interface/URLManager.h"
#include "tests/support/Support.h"

using engine::GameObject;
using game::ButtonSetting;
using testing_support::LogCapture;

namespace {

// The menu rules and small panels are tried without the town: each test creates just the objects
// its component needs. Pure rules such as FarNear or LookSpeedStep run through tables of inputs
// and expected results, while panels are driven by their own calls and by stepping frames. Several
// tests touch global state, such as the time scale, the stored view distance, the URL opener and
// the texture limit. The fixture has no clean-up of its own, so those tests reset it in their last
// lines.
class MenuWidgetsTest : public testing_support::EngineTest {};

TEST_F(MenuWidgetsTest, SwitchLabelsFlipBetweenOnAndOff) {
  struct Case {
    const char* before;
    const char* after;
    bool shown;
  };
  // The returned flag is the new state, not the old one: "Boys: OFF" becomes "Boys: ON" and gives
  // true. In "Car ON ON" both words change, so every ON in a label is replaced, not just the
  // first.
  const Case cases[] = {
      {"Boys: ON", "Boys: OFF", false},
      {"Boys: OFF", "Boys: ON", true},
      // No "OFF" after the first character: taken as ON, so it goes (or stays) OFF.
      {"OFF", "OFF", false},
      {"ON", "OFF", false},
      {"Car ON ON", "Car OFF OFF", false},
  };
  for (const Case& c : cases) {
    GameObject* button = GameObject::Create("Switch");
    auto* handler = button->AddComponent<ButtonSetting>();
    GameObject* labelObj = GameObject::Create("Text");
    // The handler gets no pointer to its label, so the text has to sit below the button to be
    // found.
    labelObj->transform()->SetParent(button->transform(), false);
    auto* label = labelObj->AddComponent<engine::Text>();
    label->text = c.before;
    EXPECT_EQ(handler->ButtonTextReplaceONOFF(), c.shown) << c.before;
    EXPECT_EQ(label->text, c.after) << c.before;
  }
}

TEST_F(MenuWidgetsTest, ViewDistanceSteps) {
  struct Case {
    float far, nearer, farther;
  };
  // The usual distances are 50, 70, 100, 140, 210 and 280, and both functions move one place along
  // them: 140 goes to 100 or 210. Values in between are not treated alike in both directions: 90
  // drops to 50 but does not grow, 60 stays put either way, and 300 drops to 210. At the ends, 50
  // gets no nearer and 280 no farther.
  const Case cases[] = {{300, 210, 300}, {280, 210, 280}, {210, 140, 280}, {140, 100, 210}, {100, 70, 140},
                        {90, 50, 90},    {70, 50, 100},   {60, 60, 60},    {50, 50, 70}};
  for (const Case& c : cases) {
    EXPECT_EQ(ButtonSetting::FarNear(c.far), c.nearer) << c.far;
    EXPECT_EQ(ButtonSetting::FarAway(c.far), c.farther) << c.far;
  }
}

TEST_F(MenuWidgetsTest, LookSpeedStepsStayWithinRangeAndRoundToHundredths) {
  struct Case {
    float speed, step, result;  // a negative result: the step is ignored
  };
  // A step that would leave the range is refused, not clamped: 1.00 + 0.01 and 0.995 + 0.01 pass
  // 1, and 0.01 - 0.01 reaches 0, so all three give a negative result. 0.02 - 0.01 = 0.01 is still
  // accepted. 0.5 + 0.004 = 0.504 rounds back to 0.5, so a step that small has no effect.
  const Case cases[] = {{1.00f, 0.01f, -1},  {0.995f, 0.01f, -1}, {0.01f, -0.01f, -1}, {0.14f, 0.01f, 0.15f},
                        {0.14f, -0.01f, 0.13f}, {0.5f, 0.004f, 0.5f}, {0.02f, -0.01f, 0.01f}};
  for (const Case& c : cases) {
    const float v = ButtonSetting::LookSpeedStep(c.speed, c.step);
    // The -1 in the table is only a mark; any negative value counts as a refusal.
    if (c.result < 0)
      EXPECT_LT(v, 0) << c.speed << " + " << c.step;
    else
      EXPECT_FLOAT_EQ(v, c.result) << c.speed << " + " << c.step;
  }
}

TEST_F(MenuWidgetsTest, SunStepsWrapAndMoveTheLightWithoutATown) {
  // Steps run from 0 to 8 and then start over. Text that is above the range, negative or not a
  // number also leads to 0, so a spoiled label mends itself at the next press.
  const std::pair<const char*, int> cases[] = {{"0", 1}, {"3", 4}, {"7", 8}, {"8", 0}, {"12", 0}, {"-4", 0}, {"x", 0}};
  for (const auto& [text, next] : cases) EXPECT_EQ(ButtonSetting::NextSunStep(text), next) << text;
  auto* b = GameObject::Create("Sun")->AddComponent<ButtonSetting>();
  b->m_text = GameObject::Create("Step")->AddComponent<engine::Text>();
  // The label is where the current step is kept: ShadowAngle reads "8" from it and writes the next
  // step back. That must work even though this scene holds no light to turn.
  b->m_text->text = "8";
  b->ShadowAngle();
  EXPECT_EQ(b->m_text->text, "0");
  EXPECT_FLOAT_EQ(ButtonSetting::kSunYaw[0], -19.2f);
}

// A help panel of `pages` pages, made as the town makes it.
game::CanvasHelpManager* MakeHelp(int pages) {
  GameObject* go = GameObject::Create("CanvasHelp");
  // The object stays inactive while the pages and texts are attached, because Awake works out the
  // page count from them. Adding the component to an active object would run Awake on an empty
  // list. The panel is returned hidden, so callers have to call Show.
  go->SetActive(false);
  auto* help = go->AddComponent<game::CanvasHelpManager>();
  for (int i = 0; i < pages; ++i) help->Pages.emplace_back(GameObject::Create("Page" + std::to_string(i)));
  help->PageText = GameObject::Create("PageText")->AddComponent<engine::Text>();
  help->PageMax = GameObject::Create("PageMax")->AddComponent<engine::Text>();
  go->SetActive(true);  // Awake: publish and hide
  return help;
}

int ShownPage(const game::CanvasHelpManager* help) {
  // No page and several pages both give -1, so comparing with an index also proves that exactly
  // one page is visible.
  int shown = -1, count = 0;
  for (size_t i = 0; i < help->Pages.size(); ++i)
    if (help->Pages[i]->activeSelf()) {
      shown = static_cast<int>(i);
      ++count;
    }
  return count == 1 ? shown : -1;
}

TEST_F(MenuWidgetsTest, HelpPagesWrapAndKeepTheirPage) {
  game::CanvasHelpManager* help = MakeHelp(4);
  EXPECT_EQ(game::CanvasHelpManager::Instance.get(), help);
  EXPECT_FALSE(help->gameObject()->activeSelf()) << "starts hidden";
  // MaxPage is the last index, while the text beside it shows the count: four pages give 3 and "/
  // 4".
  EXPECT_EQ(help->MaxPage, 3);
  EXPECT_EQ(help->PageMax->text, "/ 4");
  help->Show();
  EXPECT_TRUE(help->gameObject()->activeSelf());
  EXPECT_EQ(ShownPage(help), 0);
  EXPECT_EQ(help->PageText->text, "1");
  help->PrevPage();
  EXPECT_EQ(ShownPage(help), 3) << "back from the first page wraps to the last";
  help->NextPage();
  EXPECT_EQ(ShownPage(help), 0) << "on from the last wraps to the first";
  // From index 0, two steps lead to index 2, shown as "3" because the text counts from 1.
  help->NextPage();
  help->NextPage();
  EXPECT_EQ(help->PageText->text, "3");
  // Hidden directly and then shown again: Show must keep the page index and not go back to the
  // first page.
  help->gameObject()->SetActive(false);
  help->Show();
  EXPECT_EQ(ShownPage(help), 2) << "opened again on page 3";
  EXPECT_EQ(help->PageText->text, "3");

  // With a single page the first is also the last, so wrapping in either direction must land on
  // index 0 and leave it shown.
  game::CanvasHelpManager* one = MakeHelp(1);
  one->Show();
  one->NextPage();
  EXPECT_EQ(ShownPage(one), 0);
  one->PrevPage();
  EXPECT_EQ(ShownPage(one), 0);
  EXPECT_EQ(one->PageText->text, "1");
}

TEST_F(MenuWidgetsTest, LanguageWidgetsApplyEachKindAndRedraw) {
  auto* loc = GameObject::Create("Localize")->AddComponent<game::Localize>();
  loc->CurrentLanguage = "English";
  auto* text = GameObject::Create("Caption")->AddComponent<engine::Text>();
  auto* textUi = text->gameObject()->AddComponent<game::LocalizeUI>();
  textUi->uiType = game::LocalizeUI::UiType::Text;
  textUi->mText = text;
  textUi->strEng = "Music";
  textUi->strJp = "音楽";
  auto* image = GameObject::Create("Badge")->AddComponent<engine::Image>();
  auto* imageUi = image->gameObject()->AddComponent<game::LocalizeUI>();
  imageUi->uiType = game::LocalizeUI::UiType::Image;
  imageUi->mImage = image;
  imageUi->imageEng = "badge_en";
  imageUi->imageJp = "badge_jp";
  GameObject* pair = GameObject::Create("Pair");
  auto* pairUi = pair->AddComponent<game::LocalizeUI>();
  pairUi->uiType = game::LocalizeUI::UiType::Object;
  pairUi->objEng = GameObject::Create("English");
  pairUi->objJp = GameObject::Create("Japanese");
  auto* redraw = GameObject::Create("Redraw")->AddComponent<game::CanvasUIRedrawManager>();
  // One widget of each kind is listed, so a single redraw has to set a text, swap a sprite and
  // switch a pair of objects.
  redraw->LocalizeUIs = {textUi, imageUi, pairUi};

  // French stands for a language with no strings of its own. Anything but Japanese is treated as
  // English, so it must give the English side of each widget.
  for (const char* language : {"Japanese", "English", "French"}) {
    loc->CurrentLanguage = language;
    redraw->RedrawUILocalize();
    const bool en = std::string(language) != "Japanese";
    EXPECT_EQ(game::LocalizeUI::IsEnglish(), en) << language;
    EXPECT_EQ(text->text, en ? "Music" : "音楽") << language;
    EXPECT_EQ(image->sprite, en ? "badge_en" : "badge_jp") << language;
    EXPECT_EQ(pairUi->objEng->activeSelf(), en) << language;
    EXPECT_EQ(pairUi->objJp->activeSelf(), !en) << language;
  }
  // Becoming active again applies the language by itself.
  loc->CurrentLanguage = "Japanese";
  text->gameObject()->SetActive(false);
  text->gameObject()->SetActive(true);
  EXPECT_EQ(text->text, "音楽");
}

TEST_F(MenuWidgetsTest, TheAddressOpenerKeepsOneCopyAndSaysWhenMissing) {
  {
    // The log is captured in a block of its own, so it holds only what the lookup says while no
    // URLManager exists.
    LogCapture log;
    EXPECT_EQ(game::URLManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("URLManager is nothing"));
  }
  auto* first = GameObject::Create("URLManager")->AddComponent<game::URLManager>();
  GameObject* second = GameObject::Create("URLManager2");
  second->AddComponent<game::URLManager>();
  // The second copy is looked for only after a frame has passed, which gives its removal time to
  // take effect. The first one must still be the instance.
  Step(1);
  EXPECT_EQ(game::URLManager::Instance(), first);
  EXPECT_EQ(GameObject::Find("URLManager2"), nullptr) << "the second copy removed itself";
  std::vector<std::string> opened;
  // The opener catches the address instead of handing it to the system. It refers to the local
  // list, so it has to be cleared before the test ends or a later call would write to a dead
  // object.
  engine::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  first->OpenURL("https://example.com/quillmere");
  engine::Application::SetUrlOpener(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/quillmere"}));
}

TEST_F(MenuWidgetsTest, SmallHelpersSortScrollAndCountFrames) {
  GameObject* canvasObj = GameObject::Create("Canvas");
  auto* canvas = canvasObj->AddComponent<engine::Canvas>();
  canvasObj->AddComponent<game::CanvasSortNum>()->sortnum = 7;
  GameObject* barObj = GameObject::Create("Bar");
  auto* bar = barObj->AddComponent<engine::Scrollbar>();
  // Starts away from 0, so that the 0 expected after the first frame can only come from the reset.
  bar->SetValueWithoutNotify(0.8f);
  barObj->AddComponent<game::ScrollBarReset>();
  auto* image = GameObject::Create("Flash")->AddComponent<engine::Image>();
  image->color = engine::Color{0.2f, 0.4f, 0.6f, 0.8f};
  auto* anim = image->gameObject()->AddComponent<game::UIAnimation>();
  anim->loop = 3;
  // The start call remembers the image's present colour, here 0.4 for green and 0.8 for alpha, and
  // not the 1s passed in. The loop count set above stays at 3 too.
  anim->ColorAnimeStart(1, 1, 1, 1, 5, 99);
  EXPECT_FLOAT_EQ(anim->gm, 0.4f);
  EXPECT_FLOAT_EQ(anim->am, 0.8f);
  EXPECT_EQ(anim->loop, 3) << "its arguments are not used";
  Step(1);
  EXPECT_EQ(canvas->sortingOrder, 7);
  EXPECT_FLOAT_EQ(bar->value(), 0);
  // Three frames take the loop count from 3 to 0. After the second the animation is still on; the
  // third ends it and disables the component.
  Step(1);
  EXPECT_TRUE(anim->ColorAnime);
  Step(1);
  EXPECT_FALSE(anim->ColorAnime) << "stops in the frame that counts down from 1";
  EXPECT_FALSE(anim->enabled());
  EXPECT_EQ(anim->loop, 0);
  EXPECT_FLOAT_EQ(image->color.g, 0.4f) << "no colour changes";
}

TEST_F(MenuWidgetsTest, AToastKeepsItsOwnTimeWhenAnotherWasShownBefore) {
  auto* msg = GameObject::Create("SystemMessage")->AddComponent<game::CanvasSystemMassageManager>();
  msg->Panel = GameObject::Create("Panel");
  msg->MessageText = msg->Panel->AddComponent<engine::Text>();
  // With time stopped a toast must still run out, since messages also appear while a menu pauses
  // the game. Its time therefore cannot be scaled time.
  engine::Time::SetTimeScale(0);
  // The ten-second toast is replaced after 0.5 s by a one-second one. That one is still up after
  // 0.9 s and gone after 1.1 s; had the first one's time counted, it would stay for several
  // seconds more.
  msg->Show("Saving", 10.0f);
  RunFor(0.5f);
  msg->Show("Saved", 1.0f);
  RunFor(0.9f);
  EXPECT_TRUE(msg->Panel->activeSelf());
  RunFor(0.2f);
  EXPECT_FALSE(msg->Panel->activeSelf()) << "the second goes after its own second";
  // A long one right after a short one is not cut short by the short one's time.
  msg->Show("short", 1.0f);
  // The short toast would end 0.5 s after the long one begins. At 1.0 s the long one must still be
  // up, and at 5.1 s it is past its five seconds.
  RunFor(0.5f);
  msg->Show("long", 5.0f);
  RunFor(1.0f);
  EXPECT_TRUE(msg->Panel->activeSelf());
  EXPECT_EQ(msg->MessageText->text, "long");
  RunFor(4.1f);
  EXPECT_FALSE(msg->Panel->activeSelf());
  engine::Time::SetTimeScale(1);
}

TEST_F(MenuWidgetsTest, TheViewDistanceControlsSetTheCameraAndTheStoredDistance) {
  GameObject* camObj = GameObject::Create("Main Camera");
  // The handlers are given no camera, so the tag is what lets them find this one.
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<engine::Camera>();
  auto* screen = GameObject::Create("SystemSetting")->AddComponent<game::SystemSettingManager>();
  screen->farCliptext = GameObject::Create("FarText")->AddComponent<engine::Text>();
  auto* b = GameObject::Create("Far")->AddComponent<ButtonSetting>();
  struct Case {
    const char* what;
    float before;
    std::function<void()> press;
    float after;
  };
  // Dropdown index 0 means 50 and index 4 means 210, while 5 lies past the choices and changes
  // nothing. The buttons follow FarNear and FarAway, so 280 goes to 210 and 210 back to 280, while
  // 60 and 90 stay as they are.
  const Case cases[] = {
      {"dropdown 0", 140, [b] { b->OnDropdownChanged_CameraFar(0); }, 50},
      {"dropdown 4", 140, [b] { b->OnDropdownChanged_CameraFar(4); }, 210},
      {"dropdown 5", 140, [b] { b->OnDropdownChanged_CameraFar(5); }, 140},
      {"nearer at 60", 60, [b] { b->OnClick_FarNear(); }, 60},
      {"nearer at 280", 280, [b] { b->OnClick_FarNear(); }, 210},
      {"farther at 90", 90, [b] { b->OnClick_FarAway(); }, 90},
      {"farther at 210", 210, [b] { b->OnClick_FarAway(); }, 280},
  };
  for (const Case& c : cases) {
    cam->farClipPlane = c.before;
    // Camera and stored distance start out equal, so a case does not depend on which of them the
    // handler reads. The label is emptied so that text from the case before cannot pass for this
    // one's.
    game::SystemManager::DisplayDistance = c.before;
    screen->farCliptext->text.clear();
    c.press();
    EXPECT_EQ(cam->farClipPlane, c.after) << c.what;
    // Kept as the town's distance too, so the town's easing does not undo a dropdown choice.
    if (std::string(c.what) != "dropdown 5") {
      // Even a button press that leaves the distance alone writes the label, as at 60 and 90. The
      // dropdown index past the end is left out because it need not write anything.
      EXPECT_EQ(game::SystemManager::DisplayDistance, c.after) << c.what;
      EXPECT_EQ(screen->farCliptext->text, game::SystemSettingManager::FloatText(c.after) + "m") << c.what;
    }
  }
  // The distance is static and would carry over into later tests.
  game::SystemManager::DisplayDistance = 140;
}

TEST_F(MenuWidgetsTest, MemorySaveWritesOnlyAChangeAndHalvesTexturesWhenOn) {
  // A store in memory keeps the test away from real saved settings. The key is deleted as well, so
  // finding it later means that the handler wrote it.
  engine::SaveStore::UseMemoryDefault();
  auto* settings = GameObject::Create("SettingManager")->AddComponent<game::SettingManager>();
  settings->MemorySave = false;
  engine::SaveStore::Default().DeleteKey("MemorySave");
  GameObject* toggleObj = GameObject::Create("MemorySaveToggle");
  auto* toggle = toggleObj->AddComponent<engine::Toggle>();
  toggle->SetIsOnWithoutNotify(false);
  auto* handler = toggleObj->AddComponent<game::ToggleSetting>();
  handler->m_Toggle = toggle;
  engine::QualitySettings::globalTextureMipmapLimit = 0;
  handler->MemorySave();
  EXPECT_FALSE(engine::SaveStore::Default().KeyExists("MemorySave")) << "unchanged: nothing written";
  toggle->SetIsOnWithoutNotify(true);
  handler->MemorySave();
  EXPECT_TRUE(settings->MemorySave);
  // The fallback is the opposite of the expected value, so a missing key fails the check. The
  // later load uses true for the same reason.
  EXPECT_TRUE(engine::SaveStore::Default().Load<bool>("MemorySave", false));
  // A limit of 1 skips the largest mipmap level, which halves a texture's width and height.
  EXPECT_EQ(engine::QualitySettings::globalTextureMipmapLimit, 1);
  toggle->SetIsOnWithoutNotify(false);
  handler->MemorySave();
  EXPECT_FALSE(engine::SaveStore::Default().Load<bool>("MemorySave", true));
  EXPECT_EQ(engine::QualitySettings::globalTextureMipmapLimit, 1) << "full textures come back at the next start";
  engine::QualitySettings::globalTextureMipmapLimit = 0;
}

}  // namespace
