// Greeting replacements by time and body, the cat and child greetings, the
// sit-near line and the order answer of the speech component.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "characters/ChatHP_UI.h"
#include "characters/Sit.h"
#include "core/SystemManager.h"
#include "engine/ui/Text.h"
#include "people/ChatChange.h"
#include "people/ChatEvent.h"
#include "people/ChatManager.h"
#include "tests/support/Support.h"

using game::ChatChange;
using game::ChatEvent;
using game::ChatManager;
using game::SystemManager;

namespace {

// Provides a system manager with a single speech bubble, so a spoken line can be read from its
// text. The bubble starts inactive.
class ChatChangeTest : public testing_support::EngineTest {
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
    b->SetActive(false);
    sm->chatUI = {b};
    // The flag is static and outlives the scene, so it is cleared before and after each test; a
    // sit-down left over would make the next speaker answer.
    game::Sit::isCharacterSat = false;
  }
  void TearDown() override {
    game::Sit::isCharacterSat = false;
    EngineTest::TearDown();
  }
};

// The order is time, then child, then cat. A passed time wins over the child key, so the child
// line appears only at 1000, before the first time. An empty result means the greeting stays as it
// is.
TEST_F(ChatChangeTest, TheLatestPassedTimeThenChildThenCat) {
  auto* change = engine::GameObject::Create("Clerk")->AddComponent<ChatChange>();
  change->ChangeTime = {30000, 43200, 60000};
  change->strChangeTimeAisatu = {"morning", "afternoon", "evening"};
  change->strAisatuForChild = "child";
  change->strAisatuForCat = "cat";
  struct Case {
    bool time, child, cat;
    const char* body;
    float clock;
    std::optional<std::string> key;
  } cases[] = {
      {true, false, false, "Boy", 29000, std::nullopt},
      {true, false, false, "Boy", 30001, "morning"},
      {true, false, false, "Boy", 43200, "morning"},  // not past it yet
      {true, false, false, "Boy", 50000, "afternoon"},
      {true, false, false, "Boy", 70000, "evening"},
      {true, true, false, "Child_01", 70000, "evening"},
      {true, true, false, "Child_01", 1000, "child"},
      {false, true, true, "nekoS_2", 70000, "cat"},
      {false, false, true, "Child_01", 70000, std::nullopt},
      {false, false, false, "nekoS_2", 70000, std::nullopt},
  };
  for (const Case& c : cases) {
    // All three switches are rewritten for each case because one component serves them all.
    change->ForTime = c.time;
    change->ForChild = c.child;
    change->ForCat = c.cat;
    EXPECT_EQ(change->CheckChange(c.body, c.clock), c.key) << c.body << " at " << c.clock;
  }
  // A time without its key is passed over.
  change->ForTime = true;
  // At 70000 all three times have passed but only the first has a key, so the search falls back to
  // "morning".
  change->strChangeTimeAisatu = {"morning"};
  EXPECT_EQ(change->CheckChange("Boy", 70000), std::optional<std::string>("morning"));
}

TEST_F(ChatChangeTest, CatAndChildGreetingsBySexAndTime) {
  auto* cm = engine::GameObject::Create("ChatManager")->AddComponent<ChatManager>();
  EXPECT_EQ(ChatManager::Instance.get(), cm);
  using P = game::CharacterStatus::Personality;
  struct Case {
    bool cat;
    int sex;
    float clock;
    std::set<std::string> lines;
  } cases[] = {
      {true, 1, 30000, {"何この猫？", "猫ちゃん、おはよう。"}},
      {true, 1, 50000, {"何この猫？", "猫ちゃん、元気？"}},
      {true, 0, 50000, {"何この猫？", "エサはやらんぞ。俺は犬派だ。"}},
      {false, 0, 30000, {"君、迷子かな？", "ここは子供が来るところじゃねえぞ。"}},
      {false, 1, 30000, {"君、迷子かな？", "何で子供が学校にいるの？"}},
  };
  for (const Case& c : cases) {
    sm->GameTime = c.clock;
    std::set<std::string> seen;
    // The line is drawn at random, so 200 draws are collected into a set. Comparing whole sets
    // shows both that each expected line turns up and that no other does.
    for (int i = 0; i < 200; ++i)
      seen.insert(c.cat ? cm->GetAisatuCat(c.sex, P::Futu, 0, 0) : cm->GetAisatuChild(c.sex, P::Futu, 0, 0));
    EXPECT_EQ(seen, c.lines) << (c.cat ? "cat" : "child") << " sex " << c.sex << " at " << c.clock;
  }
}

TEST_F(ChatChangeTest, ASitDownIsAnsweredOnceAndAnOrderAnswerReachesItsHandler) {
  auto* chat = engine::GameObject::Create("Clerk")->AddComponent<ChatEvent>();
  chat->ShopMember = true;
  chat->SitNearTalk = true;
  chat->str_SitNearTalk = "Take a seat!";
  Step(1);
  game::Sit::isCharacterSat = true;
  Step(1);
  EXPECT_EQ(bubble->ChatText->text, "") << "only a greeted player is answered";
  // Marks the player as greeted while the sit-down still lasts, so the waiting answer comes on the
  // next step.
  chat->isSaw = true;
  Step(1);
  EXPECT_EQ(bubble->ChatText->text, "Take a seat!");
  EXPECT_TRUE(chat->isCharacterSitSaw);
  // Cleared so that a repeated line would be seen while the player stays seated for three more
  // steps.
  bubble->ChatText->text.clear();
  Step(3);
  EXPECT_EQ(bubble->ChatText->text, "") << "one line for one sit-down";
  // Standing up clears the memory of the visit, which lets a later sit-down be answered again.
  game::Sit::isCharacterSat = false;
  Step(1);
  EXPECT_FALSE(chat->isCharacterSitSaw);

  std::vector<int> answers;
  chat->m_EventSentaku = [&answers](int a) { answers.push_back(a); };
  struct Case {
    int choice;
    bool ordered;
  } cases[] = {{-1, false}, {0, false}, {2, true}};
  // -1 means no choice yet, so the wait goes on. 0 ends the wait and reaches the handler but is no
  // order; 2 does both and counts as one.
  for (const Case& c : cases) {
    chat->isOrdered = false;
    chat->isWaitSentaku = true;
    sm->ChoiceSentakusi = c.choice;
    Step(1);
    EXPECT_EQ(chat->isWaitSentaku, c.choice < 0) << c.choice;
    EXPECT_EQ(chat->isOrdered, c.ordered) << c.choice;
  }
  EXPECT_EQ(answers, (std::vector<int>{0, 2}));

  // An order taken closes the sit-near line unless more orders are allowed.
  chat->isOrdered = true;
  chat->isSaw = true;
  bubble->ChatText->text.clear();
  // Standing up had cleared the seen flag, so only the order already taken can hold this line
  // back.
  game::Sit::isCharacterSat = true;
  Step(1);
  EXPECT_EQ(bubble->ChatText->text, "");
  chat->AllowAddOrder = true;
  // Called directly, so the line needs no new sit-down once further orders are allowed.
  chat->OnSitNear();
  EXPECT_EQ(bubble->ChatText->text, "Take a seat!");
}

TEST_F(ChatChangeTest, ResetRestoresTheSceneGreetingAndClearsTheVisit) {
  auto* chat = engine::GameObject::Create("Npc")->AddComponent<ChatEvent>();
  // Set before the first Step, which is when the component takes note of the greeting it has to
  // restore.
  chat->str_Aisatu = "やあ！";
  Step(1);
  // The hit replaces the greeting, so Reset has something to undo.
  chat->OnDamage(nullptr, 5, packages::controller::DamageVisualization::DamageType::Front);
  EXPECT_NE(chat->str_Aisatu, "やあ！");
  chat->OnDie(nullptr);
  // isDied is missing from this list because OnDie above is what sets it; Reset has to clear it
  // with the others.
  chat->isSaw = chat->isOrdered = chat->isCharacterSitSaw = chat->isWaitSentaku = chat->isDamaged = true;
  chat->Reset();
  EXPECT_EQ(chat->str_Aisatu, "やあ！");
  for (bool flag : {chat->isSaw, chat->isOrdered, chat->isCharacterSitSaw, chat->isWaitSentaku, chat->isDamaged,
                    chat->isDied})
    EXPECT_FALSE(flag);
}

}  // namespace
