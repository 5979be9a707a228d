// The choice list protocol through the running main loop, the talk canvas and
// money with its cap, till sound and message line.
#include <gtest/gtest.h>

#include "characters/CharacterStatus.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/Health.h"
#include "people/ChatEvent.h"
#include "people/SentakuManager.h"
#include "people/SentakusiCommandManager.h"
#include "people/TalkManager.h"
#include "tests/support/Support.h"

using engine::GameObject;
using game::CharacterStatus;
using game::SentakuManager;
using game::SystemManager;

namespace {

// A running town manager (it needs the follow camera) with the played body,
// the list canvas with five options and the talk canvas.
class TalkTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  GameObject* player = nullptr;
  CharacterStatus* status = nullptr;
  GameObject* command = nullptr;
  GameObject* talkCanvas = nullptr;
  game::SentakusiCommandManager* list = nullptr;
  SentakuManager* choice = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<engine::Camera>();
    camObj->AddComponent<packages::controller::CameraController>();
    player = GameObject::Create("PlayerGirl");
    player->SetTag("Player");
    player->AddComponent<packages::controller::Health>();
    status = player->AddComponent<CharacterStatus>();

    command = GameObject::Create("CanvasCommand");
    command->AddComponent<engine::Canvas>();
    GameObject* title = Child(command, "Title");
    list = command->AddComponent<game::SentakusiCommandManager>();
    list->TitleObj = title;
    list->Title = title->AddComponent<engine::Text>();
    for (int n = 1; n <= 5; ++n) {
      GameObject* option = Child(command, "Sentakusi" + std::to_string(n));
      Child(option, "Text")->AddComponent<engine::Text>();
      option->AddComponent<engine::Button>()->onClick.AddListener([n] {
        if (SystemManager::Instance) SystemManager::Instance->ChoiceSentakusi = n;
      });
      list->Sentakusi.emplace_back(option);
    }
    talkCanvas = GameObject::Create("CanvasTalk");
    choice = GameObject::Create("SentakuManager")->AddComponent<SentakuManager>();

    sm = GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    sm->m_Character = player;
    sm->ChangeCharacter = {nullptr, player};
    sm->m_CanvasCommand = command;
    sm->m_CanvasTalk = talkCanvas;
    for (int i = 0; i < 6; ++i) sm->BattleObj.emplace_back();
    Step();  // the manager starts and hides both canvases
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    EngineTest::TearDown();
  }
  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    engine::RectTransform::Ensure(go);
    return go;
  }
  std::vector<std::string> ShownOptions() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < list->Sentakusi.size(); ++i)
      if (list->Sentakusi[i]->activeSelf()) out.push_back(list->SentakuStr[i]->text);
    return out;
  }
};

// Stands for a conversation's code: opens a list, then acts on the answer it
// finds on a later frame.
class Opener : public engine::Behaviour {
 public:
  int seenAnswer = -1;
  int framesWaited = 0;
  bool asked = false;
  bool listStillOpenWhenRead = false;
  void Update() override {
    SystemManager* sm = SystemManager::Instance.get();
    if (!asked) {
      sm->ShowSentakusi("Buy a crepe?", {"Yes", "No"}, nullptr, nullptr, 2);
      asked = true;
      return;
    }
    if (seenAnswer >= 0) return;
    if (sm->isWaitingSentaku) {
      ++framesWaited;
      return;
    }
    seenAnswer = sm->ChoiceSentakusi;
    listStillOpenWhenRead = sm->m_CanvasCommand->activeSelf();
  }
};

TEST_F(TalkTest, AnAnswerPressedOnOneFrameIsReadOnTheNext) {
  auto* opener = GameObject::Create("Crepe shop")->AddComponent<Opener>();
  Step();
  ASSERT_TRUE(opener->asked);
  EXPECT_TRUE(sm->isWaitingSentaku);
  EXPECT_TRUE(command->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(ShownOptions(), (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(choice->sentaku, SentakuManager::Sentaku::Talk1);
  // Paused: frames go by, the list waits.
  const float clock = sm->GameTime;
  Step(5);
  EXPECT_EQ(opener->seenAnswer, -1);
  EXPECT_FLOAT_EQ(sm->GameTime, clock);
  // The press, between frames.
  ASSERT_TRUE(list->Sentakusi[1]->GetComponent<engine::Button>()->Click());
  EXPECT_EQ(sm->ChoiceSentakusi, 2);
  EXPECT_TRUE(sm->isWaitingSentaku) << "the main loop closes the list, not the press";
  // The next frame: the main loop (first in the frame) closes the list, then the opener reads it.
  Step();
  EXPECT_FALSE(sm->isWaitingSentaku);
  EXPECT_FALSE(command->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(opener->seenAnswer, 2);
  EXPECT_FALSE(opener->listStillOpenWhenRead);
  EXPECT_EQ(opener->framesWaited, 5);
  // The answer stays until the next list opens.
  Step(3);
  EXPECT_EQ(sm->ChoiceSentakusi, 2);
  sm->ShowSentakusi("", {"OK"}, nullptr, nullptr, 0);
  EXPECT_EQ(sm->ChoiceSentakusi, -1);
}

TEST_F(TalkTest, AListShowsOnlyItsOptionsAndKeepsItsObjectsButNotTheKindWhenNoneIsGiven) {
  GameObject* npc = GameObject::Create("Clerk");
  GameObject* shop = GameObject::Create("Shop");
  sm->ShowSentakusi("Menu", {"Tea", "Cake", "Pizza"}, npc, shop, 3);
  EXPECT_EQ(ShownOptions(), (std::vector<std::string>{"Tea", "Cake", "Pizza"}));
  EXPECT_TRUE(list->TitleObj->activeSelf());
  EXPECT_EQ(choice->EventChara.get(), npc);
  EXPECT_EQ(choice->EventObj.get(), shop);
  EXPECT_EQ(choice->sentaku, SentakuManager::Sentaku::SpeedUpDown);
  sm->ChoiceSentakusi = 1;
  Step();
  // No title, no objects and kind 0: the title hides, the manager keeps its
  // objects, and the kind becomes None so the earlier list's effect is not repeated.
  sm->ShowSentakusi("", {"OK"}, nullptr, nullptr, 0);
  EXPECT_FALSE(list->TitleObj->activeSelf());
  EXPECT_EQ(ShownOptions(), std::vector<std::string>{"OK"});
  EXPECT_EQ(choice->EventChara.get(), npc);
  EXPECT_EQ(choice->EventObj.get(), shop);
  EXPECT_EQ(choice->sentaku, SentakuManager::Sentaku::None);
  EXPECT_TRUE(choice->enabled());
}

TEST_F(TalkTest, TalkCanvasOpensOnlyWithAPartner) {
  auto* talk = GameObject::Create("TalkManager")->AddComponent<game::TalkManager>();
  GameObject* other = GameObject::Create("OtherButton");
  talk->OtherButton = other;
  talk->OtherText = other->AddComponent<engine::Text>();
  // Nobody in front: the Talk press's pause is undone and nothing opens.
  engine::Time::SetTimeScale(0);
  sm->ShowTalk();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(talkCanvas->activeSelf());
  EXPECT_FALSE(sm->isWaitingSentaku);

  GameObject* partner = GameObject::Create("Student");
  partner->AddComponent<game::ChatEvent>()->TalkOther = "情報";
  status->GiveChara = partner;
  sm->ChoiceSentakusi = 4;
  sm->ShowTalk();
  EXPECT_TRUE(talkCanvas->activeSelf());
  EXPECT_TRUE(sm->isWaitingSentaku);
  EXPECT_EQ(sm->ChoiceSentakusi, -1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FALSE(choice->enabled()) << "the talk commands are read by the talk menu";
  EXPECT_TRUE(other->activeSelf());
  EXPECT_EQ(talk->OtherText->text, "情報");
  // A command press closes the waiting state through the main loop too.
  sm->ChoiceSentakusi = 1;
  Step();
  EXPECT_FALSE(sm->isWaitingSentaku);
  sm->HideTalk();
  EXPECT_FALSE(talkCanvas->activeSelf());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(TalkTest, MoneyHasACapNoFloorAndAMessageOnlyForThePlayersBody) {
  auto* sound = GameObject::Create("SoundManager")->AddComponent<game::SoundManager>();
  sound->seClips = {engine::AudioClip::Create("rejiopnm", 1.0f)};
  sound->BuildIndexes();
  GameObject* npc = GameObject::Create("Clerk");
  auto* npcStatus = npc->AddComponent<CharacterStatus>();
  struct Case {
    int start, amount;
    bool se;
    GameObject* body;
    int expect;
    size_t messages;  // lines after the call
    bool till;
  } cases[] = {
      {999999998, 5, false, player, 999999999, 0, false},
      {999999999, 1, true, nullptr, 999999999, 0, true},  // no body given: no line
      {50, -100, true, player, -50, 1, true},
      {-50, -1000000, true, player, -1000050, 2, true},
      {0, 2147483647, false, player, 999999999, 2, false},
      {10, 300, true, npc, 310, 2, true},  // someone else's money: no line
  };
  for (const Case& c : cases) {
    CharacterStatus* target = c.body == npc ? npcStatus : status;
    target->Money = c.start;
    sound->seRequestQueue.clear();
    sm->MoneyAddPay(c.amount, c.se, c.body);
    EXPECT_EQ(target->Money, c.expect) << c.start << " + " << c.amount;
    EXPECT_EQ(sm->messtr.size(), c.messages) << c.start << " + " << c.amount;
    EXPECT_EQ(sound->seRequestQueue.size(), c.till ? 1u : 0u) << c.start << " + " << c.amount;
  }
  EXPECT_EQ(sm->messtr[0], " - ￥100");
  EXPECT_EQ(sm->messtr[1], " - ￥1000000");
}

}  // namespace
