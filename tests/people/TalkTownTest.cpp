// The talk menu and its choice lists on the real town: the lines offered, the
// partner's answer by personality, mood and liking, the money request, and the
// menu's extra command with the lists it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "characters/CharacterStatus.h"
#include "content/Content.h"
#include "content/TownScene.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "packages/controller/Health.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "packages/controller/ControllerHandler.h"
#include "engine/physics/Rigidbody.h"
#include "people/SentakuManager.h"
#include "people/TalkAreaTrigger.h"
#include "engine/physics/BoxCollider.h"
#include "people/TalkManager.h"
#include "tests/support/Support.h"

using game::CharacterStatus;
using game::SentakuManager;
using game::SystemManager;
using game::TalkManager;
using Personality = CharacterStatus::Personality;

namespace {

constexpr float kFrame = 1.0f / 30;
// Also the index of the partner in the player's own liking table.
constexpr int kPartnerId = 120;

class TalkTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Switched off before the scene is loaded, since loading would otherwise build the mesh. The
    // switch is global and outlives the test, so TearDown turns it back on.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(2, kFrame);
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    talk = TalkManager::Instance.get();
    ASSERT_NE(talk, nullptr);
    game::Localize::Instance->ChangeLanguage("English");
    p = sm->m_CharacterStatus.get();
    ASSERT_NE(p, nullptr);
    ASSERT_GE(p->ID, 0);
    engine::Transform* pt = sm->m_Character->transform();
    // The partner stands 1.5 m straight ahead of the player and has a number outside the school
    // classes.
    engine::GameObject* body = content::MakeCharacterBody("Partner", pt->position() + pt->forward() * 1.5f, 180,
                                                          kPartnerId, 0, engine::Color::gray(), "Character 1");
    s = body->GetComponent<CharacterStatus>();
    ASSERT_NE(s, nullptr);
    chat = body->GetComponent<game::ChatEvent>();
    // The tests set the partner's special topic through its speech component, so one is added if
    // the body came without it.
    if (!chat) chat = body->AddComponent<game::ChatEvent>();
    // GiveChara is the character that the talk commands apply to.
    p->GiveChara = body;
    p->Money = 5000;
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // What the partner feels for the player; PlayerLike is the other direction. Both return
  // references, so a test can set the value as well as read it.
  int16_t& Like() { return s->Likability[static_cast<size_t>(p->ID)]; }
  int16_t& PlayerLike() { return p->Likability[kPartnerId]; }
  // Talk pressed, then command n; one frame for the command.
  void Command(int n) {
    // The menu is opened with time stopped. ExpectClosed later wants the scale back at 1, so
    // closing the menu has to start time again.
    engine::Time::SetTimeScale(0);
    sm->ShowTalk();
    ASSERT_TRUE(sm->m_CanvasTalk->activeSelf());
    // The choice is only stored here; the frame that follows reads it and carries it out.
    sm->ChoiceSentakusi = n;
    Step(1, kFrame);
  }
  // Option n of the open list, and the frame that resolves it.
  void Choose(int n) {
    // A failed ASSERT in a helper ends the helper but not the test, so later checks may then fail
    // as well.
    ASSERT_TRUE(sm->isWaitingSentaku);
    sm->ChoiceSentakusi = n;
    Step(1, kFrame);
  }
  // The full state after a talk: no list waiting, all menus gone, time running and the controls
  // back. Nearly every path through the menu has to end here, including refusals.
  void ExpectClosed() {
    EXPECT_FALSE(sm->isWaitingSentaku);
    EXPECT_FALSE(sm->m_CanvasCommand->activeSelf());
    EXPECT_FALSE(sm->m_CanvasTalk->activeSelf());
    EXPECT_FALSE(SentakuManager::Instance->enabled());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(sm->m_CanvasUserController->activeSelf()) << "the controls are back";
  }
  SystemManager* sm = nullptr;
  TalkManager* talk = nullptr;
  CharacterStatus* p = nullptr;
  CharacterStatus* s = nullptr;
  game::ChatEvent* chat = nullptr;
};

bool In(const std::vector<std::string>& table, const std::string& key) {
  return std::find(table.begin(), table.end(), key) != table.end();
}

TEST_F(TalkTownTest, TheLinesAreTwoComplimentsAThirdOrTheMoneyRequestAndTwoDifferentPutDowns) {
  bool money = false, third = false;
  // The third line is drawn at random. Sixty fixed seeds make both kinds come up and give the same
  // result in every run.
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    engine::Random::InitState(seed);
    Command(6);
    const auto& keys = talk->TalkListKeys;
    ASSERT_EQ(keys.size(), 5u);
    ASSERT_EQ(talk->TalkList.size(), 5u);
    EXPECT_TRUE(In(talk->TalkCompliment, keys[0]) && In(talk->TalkCompliment, keys[1]));
    EXPECT_NE(keys[0], keys[1]);
    if (keys[2] == "お金ちょうだい。")
      money = true;
    else
      third = third || In(talk->TalkCompliment, keys[2]);
    EXPECT_TRUE(In(talk->TalkBelittle, keys[3]) && In(talk->TalkBelittle, keys[4]));
    // Two put-downs drawn without a check could be the same line, as could the two compliments
    // above.
    EXPECT_NE(keys[3], keys[4]);
    // The shown lines and their keys run side by side; the answer goes by the key, so the two
    // lists must not drift apart.
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(talk->TalkList[i], game::Localize::Instance->FindChat(keys[i]));
    EXPECT_EQ(SentakuManager::Instance->sentaku, SentakuManager::Sentaku::Talk1);
    EXPECT_FALSE(sm->m_CanvasTalk->activeSelf()) << "the lines replace the menu";
    // The list has to be closed before the next seed opens the menu again.
    Choose(5);
    ExpectClosed();
  }
  EXPECT_TRUE(money && third) << "both kinds of third line come up";
}

// The replies are a set because the partner picks one of several; any of them will do.
struct ComplimentCase {
  Personality personality;
  int mood;
  float intelligence;
  int gain;  // both sides
  std::set<std::string> replies;
};

TEST_F(TalkTownTest, AComplimentIsAnsweredByPersonalityAndMood) {
  const std::set<std::string> rude = {"Huh? Are you making fun of me?", "Obviously.", "So what?"};
  // An ordinary partner gains 2, or 4 when the player's intelligence is 25. A Kougeki partner even
  // in a good mood, and a Kappatu partner in a bad one, gain nothing despite the same 25 and
  // answer rudely.
  const std::vector<ComplimentCase> cases = {
      {Personality::Futu, 0, 1, 2, {"Don't overdo the jokes.", "Thank you!"}},
      {Personality::Futu, 0, 25, 4, {"Don't overdo the jokes.", "Thank you!"}},
      {Personality::Kurai, 3, 1, 2, {"Thank you..."}},
      {Personality::Otonasii, 0, 1, 2, {"Thank you..."}},
      {Personality::Akarui, 0, 1, 2, {"Hey! Thanks, man.", "Don't overdo the jokes.", "Thank you!"}},
      {Personality::Kougeki, 5, 25, 0, rude},
      {Personality::Kappatu, -1, 25, 0, rude},
  };
  for (const ComplimentCase& c : cases) {
    SCOPED_TRACE("personality " + std::to_string(static_cast<int>(c.personality)) + " mood " +
                 std::to_string(c.mood));
    s->isPersonality = c.personality;
    s->isMood = c.mood;
    p->Intelligence = c.intelligence;
    // Both likings are set again in each round, because the compliment before has changed them.
    Like() = 20;
    PlayerLike() = 5;
    Command(6);
    Choose(1);  // the first line is always a compliment
    EXPECT_EQ(Like(), 20 + c.gain);
    EXPECT_EQ(PlayerLike(), 5 + c.gain);
    EXPECT_TRUE(c.replies.count(talk->LastReply)) << talk->LastReply;
    ExpectClosed();
  }
}

struct MoneyCase {
  int money, mood, like;
  Personality personality;
  int paid;        // what the player gains and the partner loses
  int likeAfter;   // the partner's liking
  int moodAfter;
  std::set<std::string> replies;
};

TEST_F(TalkTownTest, TheMoneyRequestPaysFromThePartnersOwnMoney) {
  const std::set<std::string> pays = {"Here, take it."};
  const std::set<std::string> refuses = {"Huh?", "Are you out of your mind?"};
  // Liking has to be above 10: 11 pays, exactly 10 gets the soft answer and costs nothing, and 9
  // is refused. A payment takes one point of liking and one of mood, a refusal only the point of
  // liking. A bad mood or a Kougeki partner refuses even at 50.
  const std::vector<MoneyCase> cases = {
      {1000, 20, 15, Personality::Futu, 35, 14, 19, pays},  // 1000 / (1000 / 35)
      {30, 5, 40, Personality::Futu, 30, 39, 4, pays},      // 30 / 45 is 0: all of it
      {500, 0, 11, Personality::Akarui, 11, 10, 0, pays},
      {0, 5, 20, Personality::Futu, 0, 19, 4, pays},  // the purse is empty: nothing moves
      {500, 10, 10, Personality::Futu, 0, 10, 10, {"When we are close..."}},
      {500, -1, 50, Personality::Futu, 0, 49, -1, refuses},
      {500, 20, 50, Personality::Kougeki, 0, 49, 20, refuses},
      {500, 5, 9, Personality::Futu, 0, 8, 5, refuses},
  };
  for (const MoneyCase& c : cases) {
    SCOPED_TRACE("money " + std::to_string(c.money) + " mood " + std::to_string(c.mood) + " like " +
                 std::to_string(c.like));
    s->Money = c.money;
    s->isMood = c.mood;
    s->isPersonality = c.personality;
    Like() = static_cast<int16_t>(c.like);
    PlayerLike() = 7;
    p->Money = 100;
    // The list is filled by hand with only this request, so option 1 is certain to be it.
    // TalkAnswer is called directly, without the menu and its random lines.
    talk->TalkListKeys = {"お金ちょうだい。"};
    talk->TalkAnswer(*p, *s, 1);
    EXPECT_EQ(p->Money, 100 + c.paid);
    EXPECT_EQ(s->Money, c.money - c.paid) << "the money leaves the partner's purse";
    EXPECT_EQ(Like(), c.likeAfter);
    // In contrast to a compliment, which raises both sides.
    EXPECT_EQ(PlayerLike(), 7) << "the request never touches the player's side";
    EXPECT_EQ(s->isMood, c.moodAfter);
    EXPECT_TRUE(c.replies.count(talk->LastReply)) << talk->LastReply;
  }
}

TEST_F(TalkTownTest, TheAmountAndTheKissDistanceFollowTheirTables) {
  struct Amount {
    int money, mood, like, amount;
  };
  // Mood and liking are added up: 20 + 15 = 35. A sum of 0, as in -5 + 5, still asks for 1. With
  // an empty or negative purse the sum itself comes back, so the limit to what the partner owns is
  // applied when paying, not here.
  for (const Amount& a : {Amount{1000, 20, 15, 35}, Amount{0, 5, 20, 25}, Amount{30, 5, 40, 30},
                          Amount{100, -5, 5, 1}, Amount{-20, 11, 0, 11}})
    EXPECT_EQ(TalkManager::GivemeMoneyAmount(a.money, a.mood, a.like), a.amount)
        << a.money << " " << a.mood << " " << a.like;
  struct Distance {
    int target, player;
    float a;
  };
  // Two of 1 stand closest, two of 0 farthest apart, and every mixed pair takes 0.39 whichever
  // side is which; a value of 2 against 0 counts as mixed.
  for (const Distance& d : {Distance{1, 1, 0.34f}, Distance{1, 0, 0.39f}, Distance{0, 0, 0.45f},
                            Distance{0, 1, 0.39f}, Distance{2, 0, 0.39f}})
    EXPECT_FLOAT_EQ(TalkManager::KissDistance(d.target, d.player), d.a) << d.target << " " << d.player;
}

TEST_F(TalkTownTest, ThePartTimeJobPaysAtOnceAndAPlainListAfterwardsRepeatsNothing) {
  // A job offer opened about nobody pays nothing and still closes.
  sm->ShowSentakusi("", {"OK"}, nullptr, nullptr, 1);
  // There is no partner to hire the player here, so the purse stays at 5000, but the list must not
  // hang open.
  Choose(1);
  EXPECT_EQ(p->Money, 5000);
  ExpectClosed();
  // The partner's special topic decides what command 9 does, so the later tests change this text
  // to reach other offers.
  chat->TalkOther = "アルバイト";
  Command(9);
  ASSERT_TRUE(sm->isWaitingSentaku) << "the job offer is open";
  EXPECT_EQ(SentakuManager::Instance->sentaku, SentakuManager::Sentaku::CarPartTimeJob);
  Choose(1);
  // The job adds 1500 to the 5000 the player starts with.
  EXPECT_EQ(p->Money, 6500);
  EXPECT_EQ(talk->LastReply, "Sure!");
  ExpectClosed();
  // Turning it down pays nothing.
  Command(9);
  Choose(2);
  EXPECT_EQ(p->Money, 6500);
  EXPECT_EQ(talk->LastReply, "Oh well, too bad.");
  ExpectClosed();
  // A plain list (a shop's order) answered next does not pay again.
  sm->ShowSentakusi("", {"Tea"}, nullptr, nullptr, 0);
  Choose(1);
  // If the kind of the last list were remembered, option 1 would count as taking the job again and
  // the purse would show 8000.
  EXPECT_EQ(p->Money, 6500);
  ExpectClosed();
}

TEST_F(TalkTownTest, HealingAndRevivalChargeOnlyWhatTheyCanAndRefuseWithoutMoney) {
  auto* health = sm->m_Character->GetComponent<packages::controller::Health>();
  ASSERT_NE(health, nullptr);
  // Healing for 3000 with too little money: a message, no healing.
  chat->TalkOther = "回復3000";
  // A low value, so that any healing is easy to see.
  health->SetCurrentHealth(10);
  // One yen short of the price, which is read from the digits in the label.
  p->Money = 2999;
  Command(9);
  EXPECT_EQ(p->Money, 2999);
  EXPECT_FLOAT_EQ(health->currentHealth(), 10);
  ExpectClosed();
  // Exactly the price is enough and leaves the purse at 0.
  p->Money = 3000;
  Command(9);
  EXPECT_EQ(p->Money, 0);
  EXPECT_FLOAT_EQ(health->currentHealth(), health->m_MaxHealth);
  // A heal label without a price is free.
  chat->TalkOther = "回復";
  // Hurt again with an empty purse, so a heal label that charged anything would be turned down
  // here.
  health->SetCurrentHealth(10);
  Command(9);
  EXPECT_EQ(p->Money, 0);
  EXPECT_FLOAT_EQ(health->currentHealth(), health->m_MaxHealth);
  // Revival with nobody fallen: an answer, no list.
  chat->TalkOther = "復活";
  Command(9);
  EXPECT_EQ(talk->LastReply, "There's nobody to bring back.");
  ExpectClosed();
  // With a fallen body and 4999 yen: refused; the list still closes.
  engine::GameObject* fallen = nullptr;
  // Takes the last body in the list that is not the player's own; empty slots are skipped.
  for (const auto& b : sm->ChangeCharacter)
    if (b && b.get() != sm->m_Character.get()) fallen = b.get();
  ASSERT_NE(fallen, nullptr);
  auto* fallenHealth = fallen->GetComponent<packages::controller::Health>();
  // Health 0 is what makes this body count as fallen, and the offer then opens a list where before
  // there was only an answer.
  fallenHealth->SetCurrentHealth(0);
  p->Money = 4999;
  Command(9);
  EXPECT_EQ(SentakuManager::Instance->sentaku, SentakuManager::Sentaku::NekogamiFukkatu);
  Choose(1);
  // One more frame, so that a late charge would also be noticed.
  Step(1, kFrame);
  EXPECT_EQ(p->Money, 4999);
  ExpectClosed();
  // Exactly 5000: paid to the last yen.
  p->Money = 5000;
  Command(9);
  Choose(1);
  EXPECT_EQ(p->Money, 0);
  EXPECT_EQ(talk->LastReply, "Sure!");
  ExpectClosed();
  EXPECT_LE(fallenHealth->currentHealth(), 0) << "the revival waits half a second";
  // 20 frames are about 0.67 s, just past the half second.
  Step(20, kFrame);
  EXPECT_GT(fallenHealth->currentHealth(), 0);
}

TEST_F(TalkTownTest, CommandsMoveTheBrainAsTheLikingAllows) {
  using Mode = game::CharacterAI::MoveMode;
  auto* brain = s->GetComponent<game::CharacterAI>();
  ASSERT_NE(brain, nullptr);
  // speedGain is what the brain gets on top of a speed of 1. Coming along adds whole steps only:
  // (24 - 10) / 15 is 0, (25 - 10) / 15 is 1 and (55 - 10) / 15 is 3.
  struct Case {
    int command, like;
    Mode before;
    bool defendHuman;
    float speedGain;
    Mode after;
    bool defendHumanAfter;
  };
  const std::vector<Case> cases = {
      {2, 24, Mode::Idle, false, 0, Mode::Defend, true},  // Comeon: (L - 10) / 15 in whole steps
      {2, 25, Mode::Idle, false, 1, Mode::Defend, true},
      {2, 55, Mode::Idle, false, 3, Mode::Defend, true},
      {2, 55, Mode::Defend, true, 0, Mode::Defend, true},  // already following: no faster
      {2, 9, Mode::Idle, false, 0, Mode::Idle, false},
      {5, 10, Mode::Goto, true, 0, Mode::Idle, false},  // Wait
      {5, 9, Mode::Goto, true, 0, Mode::Goto, true},
      {4, -5, Mode::Chase, false, 0, Mode::Idle, false},  // Apologize: -5 + 10 is above 0
      {4, -10, Mode::Attack, false, 0, Mode::Attack, false},  // 0 is not
  };
  Step(5, kFrame);  // the brain takes its first timetable entry (and its speed)
  for (const Case& c : cases) {
    SCOPED_TRACE("command " + std::to_string(c.command) + " at " + std::to_string(c.like));
    // Liking, mode and speed are all set again in each round, so no command builds on the one
    // before.
    Like() = static_cast<int16_t>(c.like);
    brain->isMoveMode = c.before;
    brain->DefendHuman = c.defendHuman;
    brain->Speed = 1;
    Command(c.command);
    EXPECT_FLOAT_EQ(brain->Speed, 1 + c.speedGain);
    // Where coming along is accepted, the mode is not compared; DefendHuman below shows that the
    // partner follows.
    if (c.command != 2 || c.like < 10) EXPECT_EQ(brain->isMoveMode, c.after);
    EXPECT_EQ(brain->DefendHuman, c.defendHumanAfter);
    ExpectClosed();
  }
}

TEST_F(TalkTownTest, AGreetingHoldsThePlayerThreeSecondsAndAKissPutsThePartnerCloseAndStill) {
  auto* handler = sm->m_Character->GetComponent<packages::controller::ControllerHandler>();
  ASSERT_NE(handler, nullptr);
  auto* brain = s->GetComponent<game::CharacterAI>();
  Like() = 10;
  Command(1);
  // The greeting raises both sides by one: the partner's from 10 to 11, the player's from 0 to 1.
  EXPECT_EQ(Like(), 11);
  EXPECT_EQ(PlayerLike(), 1);
  EXPECT_FLOAT_EQ(brain->StopTalkWait, 3);
  EXPECT_FALSE(handler->enabled()) << "the greeting holds the player";
  // 80 frames are about 2.7 s, still inside the 3 s; the 15 that follow bring it to about 3.2 s.
  Step(80, kFrame);
  EXPECT_FALSE(handler->enabled());
  Step(15, kFrame);
  EXPECT_TRUE(handler->enabled()) << "and lets go after 3 s";
  // The kiss: the partner stands 0.45 m in front of the boy, both held still.
  p->Sex = 0;
  s->Sex = 0;
  Like() = 70;
  Command(7);
  // The kiss counts for the partner only, from 70 to 71.
  EXPECT_EQ(Like(), 71);
  EXPECT_EQ(PlayerLike(), 1) << "one side only";
  const engine::Vector3 gap = s->transform()->position() - sm->m_Character->transform()->position();
  EXPECT_NEAR(gap.magnitude(), 0.45f, 1e-3f);
  for (CharacterStatus* body : {p, s}) {
    ASSERT_NE(body->m_Rigidbody.get(), nullptr);
    // Both bodies are frozen, so physics cannot push them apart while they stand less than half a
    // metre from each other.
    EXPECT_TRUE(body->m_Rigidbody->isKinematic());
    EXPECT_EQ(body->m_Rigidbody->constraints(), engine::RigidbodyConstraints::FreezeAll);
  }
  // Longer than the 3 s of a greeting.
  EXPECT_FLOAT_EQ(brain->StopTalkWait, 5);
  EXPECT_EQ(talk->LastReply, "OK.");
}

// The steps of Command are written out here because the partner has to fall between opening the
// menu and the frame that reads the choice.
TEST_F(TalkTownTest, APartnerThatFallsWhileTheMenuIsOpenTakesNoCommand) {
  Like() = 10;
  engine::Time::SetTimeScale(0);
  sm->ShowTalk();
  s->GetComponent<packages::controller::Health>()->SetCurrentHealth(0);
  sm->ChoiceSentakusi = 1;
  Step(1, kFrame);
  EXPECT_EQ(Like(), 10);
  EXPECT_EQ(PlayerLike(), 0);
  EXPECT_EQ(talk->LastReply, "");
  // Even a command that is dropped must close the menu and start time again, or the player would
  // be stuck.
  ExpectClosed();
}

TEST_F(TalkTownTest, ATalkZoneMakesItsCharacterThePartnerOfThePlayerOnly) {
  auto* zone = engine::GameObject::Create("TalkZone")->AddComponent<game::TalkAreaTrigger>();
  zone->TCharacter = s->gameObject();
  auto* playerCollider = sm->m_Character->GetComponent<engine::Collider>();
  ASSERT_NE(playerCollider, nullptr);
  engine::GameObject* probe = engine::GameObject::Create("Probe");
  auto* box = probe->AddComponent<engine::BoxCollider>();
  struct Case {
    const char* tag;
    bool trigger;
    bool takes;
  };
  // The first probe has the player's tag but is itself a trigger, the second is solid but has
  // another tag. Both have to fail, so the zone asks for both conditions.
  for (const Case& c : {Case{"Player", true, false}, Case{"Character 1", false, false}}) {
    probe->SetTag(c.tag);
    box->SetIsTrigger(c.trigger);
    // SetUp has already made this character the partner, so it is cleared first; otherwise the
    // check could not tell who set it.
    p->GiveChara.reset();
    zone->OnTriggerEnter(box);
    EXPECT_EQ(p->GiveChara.get(), nullptr) << c.tag << " " << c.trigger;
  }
  zone->OnTriggerEnter(playerCollider);
  EXPECT_EQ(p->GiveChara.get(), s->gameObject());
  EXPECT_TRUE(sm->CF2_ButtonTalk->activeSelf());
  EXPECT_FLOAT_EQ(sm->TalkCnt, 20);
  // Leaving undoes everything that entering did: the partner, the talk button and the counter.
  zone->OnTriggerExit(playerCollider);
  EXPECT_EQ(p->GiveChara.get(), nullptr);
  EXPECT_FALSE(sm->CF2_ButtonTalk->activeSelf());
  EXPECT_FLOAT_EQ(sm->TalkCnt, 0);
}

}  // namespace
