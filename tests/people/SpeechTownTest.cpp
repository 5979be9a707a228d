// Speech on the real town: greetings through the greeting volume, cries of a
// hurt or killed body, classmates chatting with the shared cool-down, and the
// heart and following once liking passes 70.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <string>
#include <vector>

#include "characters/CharacterStatus.h"
#include "characters/ChatHP_UI.h"
#include "content/Content.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "packages/controller/Health.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"
#include "people/ChatEvent.h"
#include "people/ChatTables.h"
#include "tests/support/Support.h"

using game::CharacterAI;
using game::ChatEvent;
using game::Localize;
using game::SystemManager;
using Mode = CharacterAI::MoveMode;

namespace {

// At 30 frames a second, Step(3) covers 0.1 s and Step(120) covers 4 s; the waits in the tests are
// worked out from this step.
constexpr float kFrame = 1.0f / 30;

class SpeechTownTest : public testing_support::EngineTest {
 protected:
  // The content is registered before the scene that uses it is loaded, and the navigation mesh is
  // waited for before a body is placed. A failed ASSERT here only leaves SetUp, but GoogleTest
  // then skips the test body, so the tests may use sm and loc unchecked.
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(1, kFrame);
    engine::NavMesh::WaitForPendingWork();
    Step(2, kFrame);
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    loc = Localize::Instance.get();
    ASSERT_NE(loc, nullptr);
    ASSERT_TRUE(sm->m_CharacterStatus);
    player = sm->m_CharacterStatus->ID;
    home = sm->m_Character->transform()->position();
    // The chat cool-down is a static of the brain class, so it outlives the scene. Without this
    // reset a count left by one test would swallow the first chat of the next.
    CharacterAI::ZatudanCnt = 0;
  }
  // Movement is stopped before the jump so that no old motion carries the body on from its new
  // place. The controller is used unchecked, so the body has to carry one.
  static void Place(engine::GameObject* body, const engine::Vector3& p) {
    auto* c = body->GetComponent<packages::controller::RigidbodyCharacterController>();
    c->StopMovement();
    c->SetPosition(p);
  }
  // Character `num`, woken and still, standing at `offset` from where the player started.
  CharacterAI* Bring(int num, const engine::Vector3& offset) {
    engine::GameObject* body = nullptr;
    // Inactive bodies are searched too, because the character may not be awake yet. The loop does
    // not stop at a hit, so with two bodies of the same number the last one found is used; a
    // status without a brain is skipped.
    for (game::CharacterStatus* st : engine::FindObjectsOfType<game::CharacterStatus>(true))
      if (st->ID == num && st->GetComponent<CharacterAI>()) body = st->gameObject();
    // Returned when no body with a brain has this number; the tests assert on it before they touch
    // the brain.
    if (!body) return nullptr;
    body->SetActive(true);
    // The body gets one frame with its brain and timetable running before both are held, so that
    // their start-up is done by then.
    Step(1, kFrame);
    auto* ai = body->GetComponent<CharacterAI>();
    ai->CharaView(true);
    ai->ChangeMoveMode(Mode::Idle);
    ai->SetEnabled(false);  // stands where it is put, its timetable held
    if (auto* tt = body->GetComponent<game::CharacterAI_Time>()) tt->SetEnabled(false);
    // Placed last, after the frame above in which the body could still move. The offset counts
    // from home, which is fixed in SetUp, and not from where the player stands now.
    Place(body, home + offset);
    return ai;
  }
  // The text of the bubble that follows `body`, empty when none does.
  std::string Bubble(const engine::GameObject* body) const {
    // A slot of chatUI may be empty and a bubble may have no text object; both read as no text.
    // The first bubble whose owner is this body decides.
    for (const auto& h : sm->chatUI)
      if (const auto* ui = h ? h->GetComponent<game::ChatHP_UI>() : nullptr; ui && ui->m_Character.get() == body)
        return ui->ChatText ? ui->ChatText->text : "";
    return "";
  }
  const game::ChatHP_UI* BubbleOf(const engine::GameObject* body) const {
    for (const auto& h : sm->chatUI)
      if (const auto* ui = h ? h->GetComponent<game::ChatHP_UI>() : nullptr; ui && ui->m_Character.get() == body)
        return ui;
    return nullptr;
  }
  float BubbleTime(const engine::GameObject* body) const {
    const game::ChatHP_UI* ui = BubbleOf(body);
    // -1 tells a missing bubble from one whose time has run down to 0.
    return ui ? ui->ChatVisibleTime : -1;
  }
  // Within how many metres the bubble shows, and its height offset.
  std::pair<float, float> BubbleReach(const engine::GameObject* body) const {
    const game::ChatHP_UI* ui = BubbleOf(body);
    return ui ? std::pair{ui->distance, ui->offset.y} : std::pair{-1.0f, -1.0f};
  }
  // Owner and text are both wiped, so whatever Bubble finds afterwards was put up after this call
  // and is not left over from an earlier step.
  void ClearBubbles() {
    for (const auto& h : sm->chatUI)
      if (auto* ui = h ? h->GetComponent<game::ChatHP_UI>() : nullptr) {
        ui->m_Character = nullptr;
        if (ui->ChatText) ui->ChatText->text.clear();
      }
  }
  // Sets what the character feels for the player, not the other way round. The player's ID is the
  // index, so it must not be negative: the cast would turn -1 into a huge index.
  void SetLike(CharacterAI* ai, int like) { ai->m_CharacterStatus->Likability[static_cast<size_t>(player)] = like; }
  std::string English(const std::vector<Localize::Word>& table, const std::string& key) {
    for (const auto& w : table)
      if (w.Key == key) return w.English;
    return "(no row " + key + ")";
  }
  // Handed straight to AisatuEnter, this stands for the player walking into the greeting volume,
  // without any real movement.
  engine::Collider* PlayerCollider() const { return sm->m_Character->GetComponent<engine::Collider>(); }

  SystemManager* sm = nullptr;
  Localize* loc = nullptr;
  int player = -1;
  engine::Vector3 home;
};

// The student stands 6 m from home. With the player at home the gap is 6 m and nothing is said; at
// 4.5 m along the same line the gap is 1.5 m and the greeting volume is entered.
TEST_F(SpeechTownTest, AStudentGreetsThePlayerWhoComesNearInTheCurrentLanguage) {
  loc->CurrentLanguage = "English";
  CharacterAI* ai = Bring(4, {6, 0, 0});
  ASSERT_NE(ai, nullptr);
  ChatEvent* chat = ai->m_ChatEvent.get();
  ASSERT_TRUE(chat->ComeNearTalk) << "the speech table lets every townsperson greet";
  ASSERT_EQ(chat->str_Aisatu, "ごきげんよう。") << "student 4's own greeting";
  SetLike(ai, 10);
  Step(3, kFrame);
  EXPECT_EQ(Bubble(ai->gameObject()), "");

  Place(sm->m_Character.get(), home + engine::Vector3{4.5f, 0, 0});
  Step(3, kFrame);
  EXPECT_EQ(Bubble(ai->gameObject()), "Good day to you.");
  // "Good day to you." has 16 characters, one second for each. The tolerance covers the frames
  // that have already run off the time since the bubble came up.
  EXPECT_NEAR(BubbleTime(ai->gameObject()), 16.0f, 0.2f) << "as long as the shown line has characters";
  EXPECT_EQ(BubbleReach(ai->gameObject()), std::pair(4.0f, chat->ChatOffsetY));
  EXPECT_TRUE(chat->isSaw);

  // Out and back within 9 s: no second greeting.
  ClearBubbles();
  Place(sm->m_Character.get(), home);
  Step(3, kFrame);
  // Leaving clears the seen flag, so the silence on the second visit can only come from the
  // cool-down.
  EXPECT_FALSE(chat->isSaw);
  Step(120, kFrame);
  Place(sm->m_Character.get(), home + engine::Vector3{4.5f, 0, 0});
  Step(3, kFrame);
  EXPECT_EQ(Bubble(ai->gameObject()), "");

  // Past 10 s of the clock it greets again, now in Japanese.
  Place(sm->m_Character.get(), home);
  // 200 frames are about 6.7 s. With the 4 s waited before, more than 10 s have passed since the
  // first greeting.
  Step(200, kFrame);
  loc->CurrentLanguage = "Japanese";
  Place(ai->gameObject(), home + engine::Vector3{6, 0, 0});  // the roster may have sent it off meanwhile
  Step(1, kFrame);
  Place(sm->m_Character.get(), home + engine::Vector3{4.5f, 0, 0});
  Step(3, kFrame);
  EXPECT_EQ(Bubble(ai->gameObject()), "ごきげんよう。");
}

// The student is 30 m away, out of reach of the real greeting volume, so the direct calls of
// AisatuEnter are what makes it speak.
TEST_F(SpeechTownTest, GreetingGates) {
  loc->CurrentLanguage = "English";
  CharacterAI* ai = Bring(9, {30, 0, 0});
  ASSERT_NE(ai, nullptr);
  ChatEvent* chat = ai->m_ChatEvent.get();
  // Below 0 the hate line comes even when the player was already seen, and it stays 15 s whatever
  // its length. At liking 0 an empty key gives silence, while at 1 it gives the default greeting,
  // whose 13 characters make 13 s. A set seen flag silences a friendly greeting.
  struct Case {
    int like;
    bool like1Over, seen;
    const char* key;  // the greeting set before
    const char* shown;
    float seconds;
  } cases[] = {
      {-1, false, true, "やあ！", "Get away!", 15},  // the hate line ignores the visit
      {0, true, false, "やあ！", "", 0},
      {0, false, false, "", "", 0},
      {1, false, false, "", "Good morning.", 13},
      {5, false, true, "やあ！", "", 0},
      {5, false, false, "やあ！", "Hey!", 4},
  };
  for (const Case& c : cases) {
    ClearBubbles();
    SetLike(ai, c.like);
    chat->Like1OverAisatu = c.like1Over;
    chat->isSaw = c.seen;
    chat->str_Aisatu = c.key;
    // 0 means that no greeting is cooling. Without it a case could stay silent because of the
    // greeting spoken in the case before.
    chat->AisatuWait = 0;
    chat->AisatuEnter(PlayerCollider());
    EXPECT_EQ(Bubble(ai->gameObject()), c.shown) << "like " << c.like;
    // Silent cases have no bubble, so BubbleTime would return -1 and not the 0 in the table.
    if (*c.shown) EXPECT_FLOAT_EQ(BubbleTime(ai->gameObject()), c.seconds) << c.shown;
  }
  // In Japanese the default greeting is up for its five characters.
  loc->CurrentLanguage = "Japanese";
  ClearBubbles();
  chat->str_Aisatu.clear();
  chat->isSaw = false;
  chat->AisatuWait = 0;
  SetLike(ai, 1);
  chat->AisatuEnter(PlayerCollider());
  EXPECT_EQ(Bubble(ai->gameObject()), "おはよう。");
  // The time counts characters, not bytes: the five characters take 15 bytes in UTF-8 but are
  // shown for 5 s.
  EXPECT_FLOAT_EQ(BubbleTime(ai->gameObject()), 5);
  loc->CurrentLanguage = "English";
  SetLike(ai, 5);
  chat->str_Aisatu = "やあ！";

  // A cooling greeting says nothing.
  ClearBubbles();
  chat->isSaw = false;
  chat->AisatuWait = 5;
  chat->AisatuEnter(PlayerCollider());
  EXPECT_EQ(Bubble(ai->gameObject()), "");
  // A wait of 0 or above 10 lets the greeting through and 5 holds it back, so the value is the
  // time since the last greeting and not the time that remains.
  chat->AisatuWait = 10.5f;
  chat->AisatuEnter(PlayerCollider());
  EXPECT_EQ(Bubble(ai->gameObject()), "Hey!");
}

// One hit of 5 takes 5 from the liking for the attacker (20 to 15) and 10 from the mood; the
// second hit is far larger and kills.
TEST_F(SpeechTownTest, AHurtBodyCriesAndAKilledOneDies) {
  engine::GameObject* attacker = sm->m_Character.get();
  struct Case {
    const char* language;
  } cases[] = {{"English"}, {"Japanese"}};
  int num = 10;
  for (const Case& c : cases) {
    loc->CurrentLanguage = c.language;
    // Each language gets its own body, number 10 and then 11, because the first one has already
    // been killed when the second round starts.
    CharacterAI* ai = Bring(num++, {3, 0, 3});
    ASSERT_NE(ai, nullptr);
    ChatEvent* chat = ai->m_ChatEvent.get();
    auto* health = ai->GetComponent<packages::controller::Health>();
    ASSERT_NE(health, nullptr);
    SetLike(ai, 20);
    // Read before the hit, since the expected mood is relative to whatever the character started
    // with.
    const int mood = ai->m_CharacterStatus->isMood;
    ClearBubbles();
    health->Damage(5, ai->transform()->position(), {}, 0, attacker, ai->gameObject());
    std::set<std::string> cries;
    // The last entry of str_Damage is left out, so a merely hurt body that cried it would fail the
    // test. Writing i + 1 < size() also keeps an empty list from wrapping below zero.
    for (size_t i = 0; i + 1 < chat->str_Damage.size(); ++i) cries.insert(loc->FindDamage(chat->str_Damage[i]));
    const std::string cry = Bubble(ai->gameObject());
    EXPECT_TRUE(cries.count(cry)) << c.language << ": \"" << cry << "\"";
    EXPECT_EQ(BubbleReach(ai->gameObject()).first, 4.0f);
    EXPECT_EQ(chat->str_Aisatu, cry) << "the cry is its greeting until it is reset";
    EXPECT_EQ(ai->m_CharacterStatus->Likability[static_cast<size_t>(player)], 15);
    EXPECT_EQ(ai->m_CharacterStatus->isMood, mood - 10);

    ClearBubbles();
    health->Damage(10000, ai->transform()->position(), {}, 0, attacker, ai->gameObject());
    Step(1, kFrame);
    EXPECT_TRUE(chat->isDied);
    EXPECT_EQ(Bubble(ai->gameObject()), std::string(c.language) == "English" ? "Ahhhhhhhh!" : "うわあああああ！");
    // Reset puts back the greeting saved in str_AisatuBU, which the cries had overwritten, and
    // clears the death flag.
    chat->Reset();
    EXPECT_FALSE(chat->isDied);
    EXPECT_EQ(chat->str_Aisatu, chat->str_AisatuBU);
  }
}

// Students 9 and 10 are both in class 1-1 and stand 0.8 m apart, while 17 is in the next class and
// waits 20 m from home.
TEST_F(SpeechTownTest, ClassmatesStandingTogetherChatAndTheCoolDownHolds) {
  loc->CurrentLanguage = "English";
  CharacterAI* a = Bring(9, {2, 0, 0});
  CharacterAI* b = Bring(10, {2.8f, 0, 0});
  CharacterAI* other = Bring(17, {20, 0, 0});  // class 1-2
  ASSERT_TRUE(a && b && other);
  a->Patrol = b->Patrol = other->Patrol = true;
  SetLike(a, 0);
  // Index 10 is the partner's number: this is what the first student feels for the second.
  a->m_CharacterStatus->Likability[10] = 0;
  Step(2, kFrame);

  // Opener and reply are kept as pairs, so a reply that belongs to another topic fails even though
  // both lines exist.
  std::set<std::pair<std::string, std::string>> topics;
  for (int t = 0; t < ChatEvent::GetChatZatudanMax(); ++t)
    topics.emplace(ChatEvent::GetChatZatudan(t, 0), ChatEvent::GetChatZatudan(t, 1));
  ClearBubbles();
  a->ZatudanStart();
  EXPECT_EQ(CharacterAI::ZatudanCnt, 5);
  const std::string opener = Bubble(a->gameObject()), reply = Bubble(b->gameObject());
  EXPECT_TRUE(topics.count({opener, reply})) << "\"" << opener << "\" / \"" << reply << "\"";
  // Chat lines have fixed times and do not go by their length; the reply stays one second longer
  // than the opener.
  EXPECT_FLOAT_EQ(BubbleTime(a->gameObject()), 7);
  EXPECT_FLOAT_EQ(BubbleTime(b->gameObject()), 8);
  EXPECT_EQ(BubbleReach(a->gameObject()), std::pair(10.0f, a->m_ChatEvent->ChatOffsetY + 0.3f)) << "the opener stands higher";
  EXPECT_EQ(BubbleReach(b->gameObject()), std::pair(10.0f, b->m_ChatEvent->ChatOffsetY));

  // Every call while the count runs uses one up and says nothing.
  ClearBubbles();
  // The count falls 4, 3, 2, 1, 0, and the call that brings it to 0 is still silent. Only the call
  // after that may talk again.
  for (int left = 4; left >= 0; --left) {
    a->ZatudanStart();
    EXPECT_EQ(CharacterAI::ZatudanCnt, left);
  }
  EXPECT_EQ(Bubble(a->gameObject()), "");
  EXPECT_EQ(Bubble(b->gameObject()), "");

  // A classmate of another class is no partner: a monologue's cool-down.
  Place(b->gameObject(), home + engine::Vector3{40, 0, 0});
  Place(other->gameObject(), home + engine::Vector3{2.8f, 0, 0});
  Step(2, kFrame);
  ClearBubbles();
  a->ZatudanStart();
  // 2 marks a monologue, where a chat with a partner would have left 5.
  EXPECT_EQ(CharacterAI::ZatudanCnt, 2);
  EXPECT_EQ(Bubble(other->gameObject()), "");

  // The player 8 m away: no talk and no cool-down.
  CharacterAI::ZatudanCnt = 0;
  // The count was cleared first: at 2 the next call would only have lowered it to 1, and the
  // distance would not have been tested.
  Place(sm->m_Character.get(), a->transform()->position() + engine::Vector3{0, 0, 8});
  Step(2, kFrame);
  a->ZatudanStart();
  EXPECT_EQ(CharacterAI::ZatudanCnt, 0);
}

TEST_F(SpeechTownTest, AHeartAboveSeventyAndFollowingStartOncePerBrain) {
  loc->CurrentLanguage = "English";
  CharacterAI* ai = Bring(11, {2, 0, 2});
  ASSERT_NE(ai, nullptr);
  // Bring leaves the brain switched off, but here it has to run to show the mood and start
  // following.
  ai->SetEnabled(true);
  game::CharacterStatus* st = ai->m_CharacterStatus.get();
  SetLike(ai, 70);
  st->isMood = 5;
  // A change of 0 sends the liking of exactly 70 through the same call as the later rise, so the
  // two halves differ by a single point.
  st->AddLike(player, 0);
  RunFor(4.2f, kFrame);
  EXPECT_EQ(ai->MoodName(), "fun") << "70 is no heart";
  EXPECT_NE(ai->isMoveMode, Mode::Defend);

  ClearBubbles();
  st->AddLike(player, 1);
  // The same 4.2 s as in the first half, so that the silence at 70 was not just a shorter wait.
  RunFor(4.2f, kFrame);
  EXPECT_EQ(ai->MoodName(), "heart");
  EXPECT_EQ(ai->isMoveMode, Mode::Defend);
  EXPECT_EQ(ai->DefendCharacter.get(), sm->m_Character.get());
  EXPECT_EQ(ai->isPurposeMode, CharacterAI::PurposeMode::Defender);
  EXPECT_EQ(Bubble(ai->gameObject()), "I like you.");
  EXPECT_EQ(BubbleReach(ai->gameObject()).first, 10.0f);

  // Later rises find the heart made: no line and no second start.
  ai->ChangeMoveMode(Mode::Idle);
  // The first start left the purpose at Defender. With mode and purpose both put back, a second
  // start would show up as Defend again.
  ai->isPurposeMode = ai->PurposeModeOriginal;
  ClearBubbles();
  // From 71 to 96, well above the limit, so only the heart already made can hold the line back.
  st->AddLike(player, 25);
  RunFor(4.2f, kFrame);
  EXPECT_NE(ai->isMoveMode, Mode::Defend);
  EXPECT_EQ(Bubble(ai->gameObject()), "");
  RunFor(10.5f, kFrame);
  EXPECT_EQ(ai->MoodName(), "none") << "hidden 10 s after it was shown";
}

}  // namespace
