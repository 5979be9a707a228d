/*
 * Checks that spoken lines reach the chat bubble and change the speaker, and that answer options
 * show or hide with their texts. The speech tests share a fixture holding a SystemManager whose
 * chatUI list has one inactive bubble; a test calls a ChatEvent method, then reads the bubble, the
 * speaker's last line in str_Aisatu, or the status numbers. The option tests build their buttons
 * and labels by hand, without a SystemManager, and check what SetText leaves visible.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/CharacterStatus.h"
#include "characters/ChatHP_UI.h"
#include "core/SystemManager.h"
#include "engine/ui/Text.h"
#include "packages/controller/Health.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "people/SentakusiCommandManager.h"
#include "people/TalkManager.h"
#include "tests/support/Support.h"

using game::ChatEvent;
using game::SystemManager;

namespace {

class ChatEventTest : public testing_support::EngineTest {
 protected:
  SystemManager* sm = nullptr;
  game::ChatHP_UI* bubble = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    sm = engine::GameObject::Create("SystemManager")->AddComponent<SystemManager>();
    auto* b = engine::GameObject::Create("Bubble");
    bubble = b->AddComponent<game::ChatHP_UI>();
    bubble->NameText = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
    bubble->ChatText = engine::GameObject::Create("ChatText")->AddComponent<engine::Text>();
    // Inactive at the start, so a bubble found active later can only have been switched on by a
    // spoken line.
    b->SetActive(false);
    sm->chatUI = {b};
  }
};

TEST_F(ChatEventTest, AnEmptyLineShowsNothing) {
  auto* chat = engine::GameObject::Create("Npc")->AddComponent<ChatEvent>();
  chat->Chat("", 5);
  EXPECT_FALSE(bubble->gameObject()->activeSelf());
  EXPECT_EQ(bubble->m_Character.get(), nullptr);
  EXPECT_EQ(bubble->ChatText->text, "");

  // The same speaker talks again, which shows that the empty line left nothing behind that blocks
  // the next one.
  chat->Chat("こんにちは", 5);
  EXPECT_TRUE(bubble->gameObject()->activeSelf());
  EXPECT_EQ(bubble->m_Character.get(), chat->gameObject());
  EXPECT_EQ(bubble->ChatText->text, "こんにちは");
  // The time on screen is compared with the class constant, not with the 5 handed to Chat.
  EXPECT_FLOAT_EQ(bubble->ChatVisibleTime, ChatEvent::ChatShowTime);
}

TEST_F(ChatEventTest, DeepCopyTakesTheSpeechSettings) {
  auto* a = engine::GameObject::Create("A")->AddComponent<ChatEvent>();
  auto* b = engine::GameObject::Create("B")->AddComponent<ChatEvent>();
  a->str_Aisatu = "Hi";
  a->str_Die = {"Ugh"};
  a->ComeNearTalk = true;
  a->ChatOffsetY = 0.5f;
  a->AisatuWait = 2;
  a->TalkOther = "情報";  // not part of the speech settings
  // The receiver is the one that changes: b takes its values from a.
  b->DeepCopy(a);
  EXPECT_EQ(b->str_Aisatu, "Hi");
  EXPECT_EQ(b->str_Die, std::vector<std::string>{"Ugh"});
  EXPECT_TRUE(b->ComeNearTalk);
  EXPECT_FLOAT_EQ(b->ChatOffsetY, 0.5f);
  EXPECT_FLOAT_EQ(b->AisatuWait, 2);
  // b keeps its own empty default although a holds a text, so a copy of every member would fail
  // here.
  EXPECT_EQ(b->TalkOther, "");
}

TEST_F(ChatEventTest, ADyingCryMarksTheSpeakerDead) {
  auto* chat = engine::GameObject::Create("Npc")->AddComponent<ChatEvent>();
  // A death without a known killer is valid input: the null must neither stop the cry nor keep the
  // flag from being set.
  chat->OnDie(nullptr);
  EXPECT_TRUE(chat->isDied);
  EXPECT_EQ(bubble->ChatText->text, "Ahhhhhhhh!");
}

TEST_F(ChatEventTest, APlayerHitCostsLikingForTheControlledCharacter) {
  auto* controlled = engine::GameObject::Create("Girl");
  auto* cs = controlled->AddComponent<game::CharacterStatus>();
  cs->ID = 1;
  sm->m_CharacterStatus = cs;
  auto* body = engine::GameObject::Create("OtherBody");  // the player's hands, another record
  body->SetTag("Player");
  body->AddComponent<game::CharacterStatus>()->ID = 0;
  auto* npc = engine::GameObject::Create("Npc");
  npc->AddComponent<packages::controller::Health>();
  auto* st = npc->AddComponent<game::CharacterStatus>();
  auto* chat = npc->AddComponent<ChatEvent>();
  npc->AddComponent<game::CharacterAI>();
  Step(1);
  // Set after the step, so that start-up work in that frame cannot replace the starting value.
  st->Likability[1] = 50;
  chat->OnDamage(body, 30, packages::controller::DamageVisualization::DamageType::Front);
  // The loss equals the damage: 50 - 30 = 20. It lands on index 1, the ID of the controlled
  // character, although the body that struck has ID 0.
  EXPECT_EQ(st->Likability[1], 20);
  EXPECT_EQ(st->Likability[0], 0);
  EXPECT_EQ(st->isMood, -10);
  // The cry is drawn at random, so the test asks only that it is one of the list.
  const std::vector<std::string>& cries = chat->str_Damage;
  EXPECT_NE(std::find(cries.begin(), cries.end(), chat->str_Aisatu), cries.end());
}

TEST_F(ChatEventTest, ABurnCryIsTheLastHotLine) {
  auto* chat = engine::GameObject::Create("Npc")->AddComponent<ChatEvent>();
  chat->OnDamage(nullptr, 10, packages::controller::DamageVisualization::DamageType::Fire);
  // One fixed text is expected: fire does not draw from the ordinary cries.
  EXPECT_EQ(chat->str_Aisatu, "ふひっ、燃えてるぅ！");
  auto* car = engine::GameObject::Create("Car");
  // The tag alone makes the difference here: a hit car says nothing and its last line stays empty.
  car->SetTag("Car");
  auto* carChat = car->AddComponent<ChatEvent>();
  carChat->OnDamage(nullptr, 10, packages::controller::DamageVisualization::DamageType::Front);
  EXPECT_EQ(carChat->str_Aisatu, "");
}

class ChoiceListTest : public testing_support::EngineTest {};

TEST_F(ChoiceListTest, OptionsWithoutTextAreHidden) {
  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->SetActive(false);  // scene fields first, as a scene sets them
  auto* list = canvas->AddComponent<game::SentakusiCommandManager>();
  list->TitleObj = engine::GameObject::Create("TitleStrip");
  list->Title = list->TitleObj->AddComponent<engine::Text>();
  for (int k = 0; k < 4; ++k) {
    auto* button = engine::GameObject::Create("Option" + std::to_string(k));
    auto* label = engine::GameObject::Create("Label");
    // A leftover text in each label proves that hidden options are blanked as well as switched
    // off.
    label->AddComponent<engine::Text>()->text = "stale";
    label->transform()->SetParent(button->transform(), false);
    list->Sentakusi.emplace_back(button);
  }
  canvas->SetActive(true);
  // Nothing here fills SentakuStr by hand; activating the canvas must have collected one label per
  // button, and the loops below index by that.
  ASSERT_EQ(list->SentakuStr.size(), 4u);
  // Three texts for four buttons: index 1 is hidden because its text is empty, index 3 because it
  // has no text at all.
  list->SetText("どうする？", {"はい", "", "いいえ"});
  EXPECT_EQ(list->Title->text, "どうする？");
  const bool shown[] = {true, false, true, false};
  const char* texts[] = {"はい", "", "いいえ", ""};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(list->Sentakusi[k]->activeSelf(), shown[k]) << k;
    EXPECT_EQ(list->SentakuStr[k]->text, texts[k]) << k;
  }
  list->HideTitleCheck();
  EXPECT_TRUE(list->TitleObj->activeSelf());
  // A shorter list after a longer one: option 2 was visible with the earlier texts and must now
  // go, while option 0 stays.
  list->SetText("", {"OK"});
  list->HideTitleCheck();
  EXPECT_FALSE(list->TitleObj->activeSelf());
  EXPECT_TRUE(list->Sentakusi[0]->activeSelf());
  EXPECT_FALSE(list->Sentakusi[2]->activeSelf());
}

TEST_F(ChoiceListTest, TheExtraTalkCommand) {
  auto* talk = engine::GameObject::Create("Talk")->AddComponent<game::TalkManager>();
  talk->OtherButton = engine::GameObject::Create("Other");
  talk->OtherText = talk->OtherButton->AddComponent<engine::Text>();
  talk->OtherButton->SetActive(false);
  talk->SetOther("回復");
  EXPECT_TRUE(talk->OtherButton->activeSelf());
  EXPECT_EQ(talk->OtherText->text, "回復");
  // Hiding also clears the word, so the old command is gone from the label too.
  talk->HideOther();
  EXPECT_FALSE(talk->OtherButton->activeSelf());
  EXPECT_EQ(talk->OtherText->text, "");
}

}  // namespace
