// The message box's panel time, the queued event banners and the ten shared
// speech bubbles (which one a speaker gets, and how a bubble follows it).
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "characters/CharacterStatus.h"
#include "characters/ChatHP_UI.h"
#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "core/TSVReader.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "tests/support/Support.h"

using engine::GameObject;
using engine::Vector3;
using game::CharacterStatus;
using game::ChatHP_UI;
using game::SystemManager;

namespace {

// Checks SystemManager's message panel timer, its queue of event banners and its pool of speech
// bubbles by calling the manager directly and then stepping frames. This fixture wires in just the
// banner and its text; a test that needs the panel, a save manager or a name table makes its own.
// BubbleTest builds on it with a camera, a player and the bubble objects, so its SetUp must run
// this one first to have a manager to fill. Expected times follow from the step sizes, so a
// changed step also changes the tolerances.
class MessageTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  // Its active flag is what the tests read as "a banner is showing", so it has to start inactive.
  GameObject* banner = nullptr;
  engine::Text* bannerText = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    sm = GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    banner = GameObject::Create("CanvasEventNotice");
    bannerText = GameObject::Create("EventNoticeText")->AddComponent<engine::Text>();
    bannerText->transform()->SetParent(banner->transform(), false);
    banner->SetActive(false);
    sm->m_CanvasEventNotice = banner;
    sm->m_EventNoticeText = bannerText;
  }
  // The speaker hook and the name table are static and outlive the scene. Without these resets a
  // lambda or table set by one test would still answer in the next.
  void TearDown() override {
    ChatHP_UI::SpeakerRendered = {};
    game::TSVReader::Clear();
    EngineTest::TearDown();
  }
  // Seconds until the banner goes, in frames of 0.05 s.
  float BannerTime() {
    // Stops at 30 s, so a banner that never goes fails the comparison instead of hanging the run.
    // The result is a multiple of the 0.05 s step, which is why callers allow 0.06 s. It also
    // leaves the banner off, ready for the next text to show at once.
    float t = 0;
    while (banner->activeSelf() && t < 30) {
      Step(1, 0.05f);
      t += 0.05f;
    }
    return t;
  }
};

TEST_F(MessageTest, EachAddExtendsThePanelOnlyWhileBelowTenSeconds) {
  // An add is worth 3 s, and the ten-second limit is tested before adding, not applied to the sum:
  // 9.9 becomes 12.9, while exactly 10 stays. A negative rest counts as it is, so -0.5 gives 2.5.
  struct Case {
    float before, after;
  } cases[] = {{0, 3}, {-0.5f, 2.5f}, {9.9f, 12.9f}, {10, 10}, {11.5f, 11.5f}};
  for (const Case& c : cases) {
    sm->mesTime = c.before;
    sm->MessageAdd("line");
    EXPECT_FLOAT_EQ(sm->mesTime, c.after) << c.before;
  }
  // Five lines were added above, but the list keeps the latest four.
  EXPECT_EQ(sm->messtr.size(), 4u);
  // The two-argument form adds only when asked with a time above the panel's.
  sm->mesTime = 4;
  // The first argument is compared with the panel's time and the second is what gets added: 3 is
  // not above 4, so nothing changes, while 5 is, giving 4 + 5 = 9.
  sm->MessageTimePlus(3, 5);
  EXPECT_FLOAT_EQ(sm->mesTime, 4);
  sm->MessageTimePlus(5, 5);
  EXPECT_FLOAT_EQ(sm->mesTime, 9);
}

TEST_F(MessageTest, HiddenLinesComeBackWithTheNextAdd) {
  GameObject* panel = GameObject::Create("Message");
  auto* text = GameObject::Create("MessageText")->AddComponent<engine::Text>();
  sm->m_Message = panel;
  sm->m_MessageText = text;
  // From an empty timer the first four adds give 3, 6, 9 and 12 s; the fifth finds 12 and adds
  // nothing. One step of 12 s therefore uses it all up and hides the panel.
  for (const char* line : {"a", "b", "c", "d", "e"}) sm->MessageAdd(line);
  sm->MessageTimerStep(12);
  EXPECT_FALSE(panel->activeSelf());
  sm->MessageAdd("f");
  // Hiding does not clear the lines: "f" pushes out only the oldest of the four kept. The text is
  // rebuilt by the add itself, while the panel is checked after the next timer step.
  EXPECT_EQ(text->text, "c\nd\ne\nf\n");
  sm->MessageTimerStep(0.01f);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(MessageTest, BannerTimeIsTheLengthInCharactersOverFivePlusTwo) {
  // The division drops the remainder: 4 characters give 0 + 2 s, 5 give 1 + 2, and 23 give 4 + 2.
  // Counting bytes would give the ten-character Japanese text 30 / 5 + 2 = 8 s instead of 4.
  struct Case {
    const char* text;
    float seconds;
  } cases[] = {
      {"", 2},
      {"abcd", 2},
      {"abcde", 3},
      {"Swans are on the pond!!", 6},  // 23 characters
      {"花火大会が始まります", 4},      // ten characters, thirty bytes
      {"寿司屋が開いた", 3},
      {"🎆🎆🎆🎆🎆", 4},  // each counts twice, as outside the basic plane
  };
  for (const Case& c : cases) {
    // The previous case must have run out by now, or this text would wait in the queue and the
    // next checks would see the old one.
    sm->ShowEventNotice(c.text);
    ASSERT_TRUE(banner->activeSelf()) << c.text;
    EXPECT_EQ(bannerText->text, c.text);
    EXPECT_NEAR(BannerTime(), c.seconds, 0.06f) << c.text;
  }
}

TEST_F(MessageTest, QueuedBannersFollowOneAnotherWithoutBlinking) {
  const std::string japanese = "花火大会が始まります";           // 10 characters: 4 s
  const std::string english = "The fireworks start at the beach!";  // 33 characters: 8 s
  sm->ShowEventNotice(japanese);
  sm->ShowEventNotice(english);
  EXPECT_EQ(bannerText->text, japanese);
  // A text leaves the queue when it is shown, so only the waiting one is listed.
  EXPECT_EQ(sm->EventNoticeTxt, std::vector<std::string>{english});
  float switched = -1, gone = -1;
  // 300 frames are 15 s, enough for both banners (4 + 8 = 12 s) with some to spare.
  for (int frame = 1; frame <= 300 && gone < 0; ++frame) {
    Step(1, 0.05f);
    const float t = frame * 0.05f;
    if (switched < 0 && bannerText->text == english) switched = t;
    if (!banner->activeSelf()) gone = t;
    // Checked on every frame before the switch, since a single frame with the banner off would be
    // the blink.
    if (switched < 0) ASSERT_TRUE(banner->activeSelf()) << "off between the two at " << t;
  }
  EXPECT_NEAR(switched, 4, 0.06f);
  EXPECT_NEAR(gone, 12, 0.06f);
  EXPECT_TRUE(sm->EventNoticeTxt.empty());
}

TEST_F(MessageTest, NoticesOffDropsTheTextAndPausedOnesWaitForTheGame) {
  auto* save = GameObject::Create("SaveGameManager")->AddComponent<game::SaveGameManager>();
  save->EventNotice = false;
  // With notices off the text is thrown away, not queued, so turning them on again does not bring
  // it up.
  sm->ShowEventNotice("dropped");
  EXPECT_TRUE(sm->EventNoticeTxt.empty());
  EXPECT_FALSE(banner->activeSelf());

  save->EventNotice = true;
  engine::Time::SetTimeScale(0);
  sm->ShowEventNotice("later");
  EXPECT_FALSE(banner->activeSelf());
  // Covers both ways time could reach the banner while paused: ordinary frames, and a direct timer
  // step.
  Step(20, 0.05f);
  sm->MessageTimerStep(0);
  EXPECT_FALSE(banner->activeSelf()) << "still paused";
  engine::Time::SetTimeScale(1);
  sm->MessageTimerStep(0.05f);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(bannerText->text, "later");
  // "later" has five characters, so its 3 s are counted from when it appears, not from when it was
  // asked for.
  EXPECT_NEAR(BannerTime(), 3, 0.06f);
}

// Ten bubbles on a screen canvas, a camera looking down +z and the player.
class BubbleTest : public MessageTest {
 protected:
  GameObject* player = nullptr;
  GameObject* canvas = nullptr;
  engine::Camera* cam = nullptr;

  void SetUp() override {
    MessageTest::SetUp();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 1.6f, -10});
    cam = camObj->AddComponent<engine::Camera>();
    player = GameObject::Create("PlayerGirl");
    player->transform()->SetPosition({0, 0, -3});
    sm->m_Character = player;
    canvas = GameObject::Create("CanvasEnemyUI");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform::Ensure(canvas);
    // Each bubble is left inactive with empty texts, which is the free state the manager looks
    // for. Its place in chatUI is the index the tests expect.
    for (int i = 0; i < SystemManager::kChatBubbles; ++i) {
      GameObject* b = GameObject::Create("Bubble" + std::to_string(i));
      b->transform()->SetParent(canvas->transform(), false);
      engine::RectTransform::Ensure(b);
      auto* ui = b->AddComponent<ChatHP_UI>();
      ui->NameText = Text(b, "Name");
      ui->ChatText = Text(b, "ChatText");
      b->SetActive(false);
      sm->chatUI.emplace_back(b);
    }
  }
  static engine::Text* Text(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    engine::RectTransform::Ensure(go);
    return go->AddComponent<engine::Text>();
  }
  // The defaults put a speaker 3 m from the player. NameChange is set so that the given name is
  // the one shown; the name test clears it to reach the table.
  GameObject* Speaker(const std::string& name, const Vector3& at = {0, 0, 0}) {
    GameObject* go = GameObject::Create("Body_" + name);
    go->transform()->SetPosition(at);
    auto* s = go->AddComponent<CharacterStatus>();
    s->ID = 20;
    s->Name = name;
    s->NameChange = true;
    return go;
  }
  ChatHP_UI* Bubble(int i) const { return sm->chatUI[static_cast<size_t>(i)]->GetComponent<ChatHP_UI>(); }
  // The bubble that shows the speaker, or -1.
  int BubbleOf(GameObject* speaker) const {
    // The name has to be checked as well as the body, because an empty name is what marks a bubble
    // as free. A body can hold several bubbles under different names; the lowest index is
    // returned.
    for (int i = 0; i < SystemManager::kChatBubbles; ++i)
      if (Bubble(i)->m_Character.get() == speaker && !Bubble(i)->NameText->text.empty()) return i;
    return -1;
  }
  // The 2 is the height in metres above the followed point. Without `at`, a speaker with no
  // animator is followed at its own transform.
  void Say(GameObject* speaker, const std::string& line, float time = 5, float distance = 20,
           engine::Transform* at = nullptr) {
    sm->ChatNewText(speaker, line, 2, distance, time, at);
  }
};

TEST_F(BubbleTest, OwnBubbleElseTheLastFreeOneElseBubbleZero) {
  GameObject* aoi = Speaker("Aoi");
  GameObject* ken = Speaker("Ken");
  Say(aoi, "hello");
  EXPECT_EQ(BubbleOf(aoi), 9);
  Say(aoi, "again");
  EXPECT_EQ(BubbleOf(aoi), 9);
  EXPECT_EQ(Bubble(9)->ChatText->text, "again");
  Say(ken, "hi");
  EXPECT_EQ(BubbleOf(ken), 8);
  // Another body of the same name does not take over Aoi's line.
  GameObject* otherAoi = Speaker("Aoi");
  // A bubble is a speaker's own only if both name and body match, so this body gets the next free
  // one, 7.
  Say(otherAoi, "me too");
  EXPECT_EQ(BubbleOf(otherAoi), 7);
  EXPECT_EQ(Bubble(9)->ChatText->text, "again");
  // Seven more fill the bubbles; the eleventh speaker takes over bubble 0.
  std::vector<GameObject*> more;
  // Free bubbles are handed out from the end: 9, 8 and 7 are taken, so these get 6 down to 0. No
  // frame is stepped in this test, so none runs out meanwhile.
  for (int i = 0; i < 7; ++i) {
    more.push_back(Speaker("S" + std::to_string(i)));
    Say(more.back(), "line");
    EXPECT_EQ(BubbleOf(more.back()), 6 - i);
  }
  GameObject* late = Speaker("Late");
  Say(late, "excuse me");
  EXPECT_EQ(BubbleOf(late), 0);
  EXPECT_EQ(Bubble(0)->NameText->text, "Late");
  // The speaker pushed out of bubble 0 has no bubble left; its line is not moved elsewhere.
  EXPECT_EQ(BubbleOf(more.back()), -1);
  // A speaker whose bubbles are switched off shows nothing.
  GameObject* quiet = Speaker("Quiet");
  quiet->GetComponent<CharacterStatus>()->FukidashiON = false;
  Say(quiet, "...");
  EXPECT_EQ(BubbleOf(quiet), -1);
  EXPECT_EQ(Bubble(0)->NameText->text, "Late");
}

TEST_F(BubbleTest, ASpentBubbleIsFreedAndReused) {
  GameObject* aoi = Speaker("Aoi");
  GameObject* ken = Speaker("Ken");
  Say(aoi, "short", 1);
  Say(ken, "long", 10);
  ASSERT_EQ(BubbleOf(aoi), 9);
  // The checks stand on either side of the 1 s line: still there at 0.9 s, gone by 1.2 s.
  RunFor(0.9f, 0.1f);
  EXPECT_EQ(Bubble(9)->NameText->text, "Aoi");
  RunFor(0.3f, 0.1f);
  EXPECT_EQ(Bubble(9)->NameText->text, "") << "freed when its time ran out";
  EXPECT_FALSE(Bubble(9)->enabled());
  EXPECT_FLOAT_EQ(Bubble(9)->transform()->localPosition().x, ChatHP_UI::kHiddenX);
  // Free again: the next new speaker gets it before Ken's busy one.
  GameObject* mio = Speaker("Mio");
  Say(mio, "my turn");
  EXPECT_EQ(BubbleOf(mio), 9);
  EXPECT_EQ(BubbleOf(ken), 8);
}

TEST_F(BubbleTest, TheNameComesFromTheTableTheRecordOrTheBody) {
  game::TSVReader::tsvDatas = {{"Aoi", "葵"}, {"Ken", "健"}, {"Mio", "美緒"}};
  GameObject* numbered = Speaker("ignored");
  auto* s = numbered->GetComponent<CharacterStatus>();
  // Rows count from 1, so number 3 reads the third row. Without a Localize object the first column
  // is used; with Japanese chosen, the second.
  s->NameChange = false;
  s->ID = 3;
  Say(numbered, "a");
  EXPECT_EQ(Bubble(9)->NameText->text, "Mio") << "character 3 is the table's third row";
  auto* loc = GameObject::Create("Localize")->AddComponent<game::Localize>();
  loc->CurrentLanguage = "Japanese";
  Say(numbered, "b");
  EXPECT_EQ(Bubble(8)->NameText->text, "美緒") << "a new name is a new speaker's bubble";
  // Unnumbered: the name table of the localisation, else the record's name.
  s->ID = -1;
  s->Name = "店員";
  Say(numbered, "c");
  EXPECT_EQ(Bubble(7)->NameText->text, "店員");
  // No row for the number: the record's name, with a warning, rather than an unnamed bubble.
  testing_support::LogCapture log;
  s->ID = 0;
  s->Name = "Zero";
  Say(numbered, "d");
  EXPECT_EQ(Bubble(6)->NameText->text, "Zero");
  EXPECT_TRUE(log.Contains("no name for character 0"));
}

TEST_F(BubbleTest, TheBubbleFollowsItsSpeakerWithinItsDistance) {
  GameObject* aoi = Speaker("Aoi", {0, 0, 0});
  Say(aoi, "look", 5, 8);
  ChatHP_UI* ui = Bubble(9);
  EXPECT_TRUE(ui->gameObject()->activeSelf());
  EXPECT_EQ(ui->TargetPosition.get(), aoi->transform()) << "no animator: the body itself";
  EXPECT_FLOAT_EQ(ui->offset.y, 2);
  Step(1, 0.05f);
  Vector3 screen = cam->WorldToScreenPoint({0, 2, 0});
  EXPECT_NEAR(ui->transform()->position().x, screen.x, 0.5f);
  EXPECT_NEAR(ui->transform()->position().y, screen.y, 0.5f);
  EXPECT_TRUE(ui->_isVisible);
  // Walks away beyond the 8 m: off the screen but still its line.
  aoi->transform()->SetPosition({4, 0, 6});
  Step(1, 0.05f);
  EXPECT_FALSE(ui->_isVisible);
  EXPECT_FLOAT_EQ(ui->transform()->localPosition().x, ChatHP_UI::kHiddenX);
  EXPECT_EQ(ui->NameText->text, "Aoi");
  // Comes back near, and follows a given point instead of the body.
  GameObject* hand = GameObject::Create("Hand");
  hand->transform()->SetParent(aoi->transform(), false);
  hand->transform()->SetLocalPosition({1, 1, 0});
  aoi->transform()->SetPosition({0, 0, 0});
  Say(aoi, "here", 5, 8, hand->transform());
  Step(1, 0.05f);
  // The hand is at {1, 1, 0} in the world once its parent is back at the origin, and the 2 m
  // height is added to that.
  screen = cam->WorldToScreenPoint({1, 3, 0});
  EXPECT_NEAR(ui->transform()->position().x, screen.x, 0.5f);
  EXPECT_NEAR(ui->transform()->position().y, screen.y, 0.5f);
  // A speaker that is gone frees its bubble on the next step.
  engine::DestroyImmediate(aoi);
  Step(1, 0.05f);
  EXPECT_EQ(ui->NameText->text, "");
  EXPECT_FALSE(ui->enabled());
}

TEST_F(BubbleTest, ANewSpeakerWithoutARigDoesNotFollowTheLastOnesPoint) {
  GameObject* aoi = Speaker("Aoi", {0, 0, 0});
  GameObject* ken = Speaker("Ken", {2, 0, 0});
  Say(aoi, "a", 0.5f);
  RunFor(0.6f, 0.1f);
  ASSERT_EQ(Bubble(9)->NameText->text, "");
  Say(ken, "b");
  EXPECT_EQ(BubbleOf(ken), 9);
  // Bubble 9 last followed Aoi, so the target must be set anew for each speaker, also when there
  // is no animator to take a point from.
  EXPECT_EQ(Bubble(9)->TargetPosition.get(), ken->transform());
}

TEST_F(BubbleTest, ANearSpeakerOutOfSightGetsTheSubtitleForNineTenthsOfFifteenSeconds) {
  GameObject* subtitle = GameObject::Create("Jimaku");
  subtitle->transform()->SetParent(canvas->transform(), false);
  subtitle->transform()->SetLocalPosition({0, 120, 0});
  auto* subtitleText = subtitle->AddComponent<engine::Text>();
  // All bubbles share one subtitle object, so each must leave it alone while another is using it.
  for (int i = 0; i < SystemManager::kChatBubbles; ++i) Bubble(i)->Jimaku = subtitle;
  // This hook decides who counts as seen. Aoi's spot at z = -7 lies ahead of the camera at z =
  // -10, so it is the false returned here that makes her unseen.
  ChatHP_UI::SpeakerRendered = [](GameObject*) -> std::optional<bool> { return false; };

  // 4 m behind the player, out of the camera's view.
  GameObject* aoi = Speaker("Aoi", {0, 0, -7});
  Say(aoi, "behind you", 15, 20);
  // Nine tenths of 15 s is 13.5 s: 13.4 s is just before it and 13.7 s just after, with the line
  // itself still running.
  RunFor(13.4f, 0.1f);
  EXPECT_TRUE(Bubble(9)->JimakuON);
  EXPECT_EQ(subtitleText->text, "behind you");
  EXPECT_FLOAT_EQ(subtitle->transform()->localPosition().y, 120);
  EXPECT_FLOAT_EQ(Bubble(9)->transform()->localPosition().x, ChatHP_UI::kHiddenX);
  RunFor(0.3f, 0.1f);
  EXPECT_FALSE(Bubble(9)->JimakuON) << "the last tenth of the time has no subtitle";
  EXPECT_FLOAT_EQ(subtitle->transform()->localPosition().y, ChatHP_UI::kSubtitleHiddenY);

  // 6 m away: no subtitle at all.
  GameObject* ken = Speaker("Ken", {0, 0, -9});
  Say(ken, "far", 15, 20);
  Step(1, 0.1f);
  EXPECT_FALSE(Bubble(BubbleOf(ken))->JimakuON);
  EXPECT_FLOAT_EQ(subtitle->transform()->localPosition().y, ChatHP_UI::kSubtitleHiddenY);
}

TEST_F(BubbleTest, ASubtitleIsNotTakenAwayByAnotherBubbleShownAtItsSpeaker) {
  GameObject* subtitle = GameObject::Create("Jimaku");
  subtitle->transform()->SetParent(canvas->transform(), false);
  subtitle->transform()->SetLocalPosition({0, 120, 0});
  auto* subtitleText = subtitle->AddComponent<engine::Text>();
  for (int i = 0; i < SystemManager::kChatBubbles; ++i) Bubble(i)->Jimaku = subtitle;
  GameObject* aoi = Speaker("Aoi", {0, 0, -7});  // behind the player, out of sight
  GameObject* ken = Speaker("Ken", {0, 0, 2});   // in front, seen
  ChatHP_UI::SpeakerRendered = [ken](GameObject* s) -> std::optional<bool> { return s == ken; };
  // Either order of the two bubbles.
  for (bool kenFirst : {true, false}) {
    SCOPED_TRACE(kenFirst ? "Ken speaks first" : "Aoi speaks first");
    if (kenFirst) {
      Say(ken, "hello", 15, 20);
      Say(aoi, "behind you", 15, 20);
    } else {
      Say(aoi, "behind you", 15, 20);
      Say(ken, "hello", 15, 20);
    }
    RunFor(1.0f, 0.1f);
    EXPECT_TRUE(Bubble(BubbleOf(aoi))->JimakuON);
    EXPECT_FALSE(Bubble(BubbleOf(ken))->JimakuON);
    EXPECT_EQ(subtitleText->text, "behind you");
    EXPECT_FLOAT_EQ(subtitle->transform()->localPosition().y, 120);
    // Aoi's line ends: the subtitle goes with it.
    RunFor(14.5f, 0.1f);
    EXPECT_FLOAT_EQ(subtitle->transform()->localPosition().y, ChatHP_UI::kSubtitleHiddenY);
  }
}

}  // namespace
