// The lines the player can say in a talk, and how the partner answers them.

#include "engine/core/Hook.h"
#include <algorithm>

#include "characters/CharacterStatus.h"
#include "characters/Sit.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/ik/LookAtIK.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "people/SentakuManager.h"
#include "people/TalkManager.h"
#include "engine/math/Random.h"
#include "engine/core/Debug.h"

namespace game {

namespace {

using Personality = CharacterStatus::Personality;

constexpr float kAnswerDistance = 5;
// These two keys are both list entries and branch tests in TalkAnswer; sharing the constant keeps
// the two spellings equal.
const char* const kGivemeMoney = "お金ちょうだい。";
const char* const kGoAway = "あっち行けよ。";

// Without a Localize instance the key itself, which is readable text, serves as the line.
std::string Chat(const std::string& key) { return Localize::Instance ? Localize::Instance->FindChat(key) : key; }

// The next index, or 0 past the table's end.
int Wrap(int i, size_t size) { return i + 1 >= static_cast<int>(size) ? 0 : i + 1; }

// Takes the body's own height for the target point, so it turns without tilting. A point
// practically at the body gives no direction and is skipped.
void FaceLevel(engine::GameObject* who, const engine::Vector3& at) {
  engine::Transform* t = who->transform();
  engine::Vector3 p = at;
  p.y = t->position().y;
  if ((p - t->position()).sqrMagnitude() > 1e-8f) t->LookAt(p);
}

void Play(CharacterStatus& who, const std::string& upper) {
  if (auto* cc = who.m_RigidbodyCC.get()) cc->TryStartGenericAnime("", upper, false, false, true);
}

// False for a body without a Sit component too, so callers leave such a body's facing alone.
bool SitIdle(engine::GameObject* body) {
  auto* sit = body->GetComponent<Sit>();
  return sit && !sit->IsActive();
}

void Angry(CharacterStatus& s) {
  s.SetShapeReset();
  s.SetShapeAnger(0);
}

}  // namespace

// The entries are lookup keys as well as text: Talk offers them and TalkAnswer finds its branch by
// comparing them, so translation must happen on the way to the screen, not here.
TalkManager::TalkManager()
    : TalkCompliment{"綺麗だね。", "頭いいよね。", "センスいいね。", "今日の髪型良いね。", "思いやりがあるよね。"},
      TalkComplimentReply{"ありがとう・・・", "ありがとう！", "冗談はほどほどにね。"},
      TalkBelittle{"お前バカだろ。", "ブサイクだね。", "デブだね。", "気持ち悪いよ。", kGoAway},
      TalkBelittleReply{"お前が言うな。", "意地悪だな！", "お前があっち行け！"},
      TalkGivemeMoney{kGivemeMoney},
      TalkGivemeMoneyReply{"はい、どうぞ。", "ほらよ。", "は？"},
      TalkConfess{"好き。"},
      TalkConfessReply{"大好き♪"} {}

// Offers five lines: two compliments, then with even odds the money request or another compliment,
// then two insults. TalkListKeys and TalkList are filled in the same order, so the number picked
// on screen also finds the untranslated key in TalkAnswer.
void TalkManager::Talk() {
  TalkList.clear();
  TalkListKeys.clear();
  const size_t nc = TalkCompliment.size(), nb = TalkBelittle.size();
  const int m = engine::Random::Range(0, 2);
  const int b = engine::Random::Range(0, 5);
  TalkListKeys.push_back(TalkCompliment[b % nc]);
  int c = engine::Random::Range(0, 5);
  // A repeated draw moves on to the next entry: 1 and 1 become 1 and 2, while 4 and 4 become 4 and
  // 0.
  if (c == b) c = Wrap(b, nc);
  TalkListKeys.push_back(TalkCompliment[c % nc]);
  if (m == 1) {
    TalkListKeys.push_back(TalkGivemeMoney[0]);
  } else {
    int e = engine::Random::Range(0, 5);
    if (e == b) e = Wrap(b, nc);
    if (e == c) e = Wrap(c, nc);
    TalkListKeys.push_back(TalkCompliment[e % nc]);
  }
  const int f = engine::Random::Range(0, 5);
  TalkListKeys.push_back(TalkBelittle[f % nb]);
  int g = engine::Random::Range(0, 5);
  if (g == f) g = Wrap(f, nb);
  TalkListKeys.push_back(TalkBelittle[g % nb]);
  for (const std::string& key : TalkListKeys) TalkList.push_back(Chat(key));
  if (auto* choice = engine::Required(SentakuManager::Instance, "SentakuManager"))
    choice->ShowSentaku(SentakuManager::Sentaku::Talk1, Chat(""), TalkList, g_chara.get());
  // The choice window takes over from the canvas. NextSentaku keeps Update from restoring camera
  // and controls behind it.
  gameObject()->SetActive(false);
  NextSentaku = true;
}

// Divides the purse by the rounded-down quotient of purse and goodwill, which yields at least the
// goodwill sum but no more than the purse. Money 1000 with mood 20 and liking 30 gives 1000 / 50 =
// 20, then 1000 / 20 = 50.
int TalkManager::GivemeMoneyAmount(int money, int mood, int like) {
  // An empty or negative purse is reckoned as 100; TalkAnswer caps the result by the real purse,
  // so nothing is paid then.
  const int64_t M = money > 0 ? money : 100;
  // Mood and liking are bounded far below the 32-bit range, but the sum is taken wide anyway.
  int64_t divisor = static_cast<int64_t>(mood) + like;
  if (divisor == 0) divisor = 1;
  int64_t q = M / divisor;
  // Goodwill above the purse makes the quotient 0. Using 1 avoids dividing by zero and hands over
  // everything: money 30 with a sum of 50 gives 30.
  if (q == 0) q = 1;
  return static_cast<int>(M / q);
}

// Answers line c, counted from 1, of the list Talk built last. The branch picks reply, face and
// animation and leaves the change in liking in d, which is applied once at the end.
void TalkManager::TalkAnswer(CharacterStatus& p, CharacterStatus& s, int c) {
  if (c < 1 || static_cast<size_t>(c) > TalkListKeys.size()) {
    engine::Debug::LogWarning("TalkManager: line " + std::to_string(c) + " was not offered");
    return;
  }
  // The player's ID indexes the partner's Likability table, so it is checked before L is read.
  if (p.ID < 0 || static_cast<size_t>(p.ID) >= s.Likability.size()) {
    engine::Debug::LogWarning("TalkManager: the player's body has no character number; no answer");
    return;
  }
  const std::string& key = TalkListKeys[static_cast<size_t>(c) - 1];
  engine::GameObject* target = s.gameObject();
  engine::GameObject* player = p.gameObject();
  const int L = s.Likability[static_cast<size_t>(p.ID)];
  // LastReply is set even when the partner has no ChatEvent to show it.
  auto say = [&](const std::string& k) {
    LastReply = Chat(k);
    if (auto* chat = target->GetComponent<ChatEvent>()) chat->Chat(LastReply, kAnswerDistance);
  };
  if (SitIdle(target)) FaceLevel(target, player->transform()->position());
  if (auto* ik = s.lookatIK.get()) ik->SetEnabled(true);
  int d = 0;
  const bool compliment = std::find(TalkCompliment.begin(), TalkCompliment.end(), key) != TalkCompliment.end();
  if (compliment) {
    s.SetShapeSmile(30);
    const Personality pers = s.isPersonality;
    // A hostile or ill-humoured partner takes a compliment badly, but d stays 0, so no liking is
    // lost.
    if (pers == Personality::Kougeki || s.isMood < 0) {
      static const char* kRude[] = {"は？バカにしてんの？", "当たり前。", "だから？"};
      say(kRude[engine::Random::Range(0, 3)]);
      Angry(s);
    } else {
      if (pers == Personality::Futu) {
        say(engine::Random::Range(0, 2) == 0 ? "冗談はほどほどにね。" : "ありがとう！");
      } else if (pers == Personality::Akarui || pers == Personality::Kappatu) {
        const int r = engine::Random::Range(0, 3);
        if (r == 0) {
          if (s.Sex == 0) say("おう！ありがとな。");
          if (s.Sex == 1) say("ありがとう。優しいね。");
        } else {
          say(r == 1 ? "冗談はほどほどにね。" : "ありがとう！");
        }
      } else {
        say("ありがとう・・・");
      }
      s.SetShapeSmile(30);
      d = 2;
    }
  } else if (key == kGivemeMoney) {
    // Refusal comes first, so the paying branch sees a mood of at least 0 and a liking of at least
    // 10. The last branch is left with liking exactly 10 and mood 0 to 10.
    if (s.isMood < 0 || s.isPersonality == Personality::Kougeki || L < 10) {
      if (engine::Random::Range(0, 2) == 1) {
        say("頭おかしい？");
        Play(s, "talk_kurukuru");
      } else {
        say("は？");
      }
      s.SetShapeReset();
      d = -1;
    } else if (s.isMood > 10 || L > 10) {
      say(s.Sex == 1 ? "はい、どうぞ。" : "ほらよ。");
      Play(s, "Give01");
      SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
      s.GiveChara = sm ? sm->m_Character.get() : nullptr;
      FaceLevel(player, target->transform()->position());
      if (SitIdle(target)) FaceLevel(target, player->transform()->position());
      if (auto* brain = target->GetComponent<CharacterAI>()) brain->StopTalkWait = 3;
      // The money comes out of the partner's own purse: it gives what it has, at most.
      const int amount = std::min(GivemeMoneyAmount(s.Money, s.isMood, L), std::max(s.Money, 0));
      // With nothing to pay, the kind reply and the gesture still play but no transfer is booked.
      if (sm && amount > 0) {
        sm->MoneyAddPay(-amount, false, target);
        sm->MoneyAddPay(amount, true, player);
      }
      // Being asked costs goodwill even when the partner pays, though a mood of 0 is not pushed
      // below zero here.
      if (s.isMood >= 1) s.AddMood(-1);
      d = -1;
    } else {
      say("When we are close...");
    }
  } else if (key == kGoAway) {
    Angry(s);
    say("お前があっち行け！");
    d = -3;
  } else if (std::find(TalkBelittle.begin(), TalkBelittle.end(), key) != TalkBelittle.end()) {
    Angry(s);
    static const char* kRetorts[] = {"はいはい、そうですね。", "お前が言うな。", "お前は能無しだろ？",
                                     "意地悪だな！",          "訴えてやる！",   "お前サイアクだな。"};
    const int r = engine::Random::Range(0, 6);
    say(kRetorts[r]);
    if (r == 2) Play(s, "talk_kurukuru");
    d = -3;
  }
  if (d == 0) return;
  // A gain goes both ways and grows with the player's intelligence: 35 adds 3 to the base 2,
  // making 5. A loss skips this block and touches the partner's side alone.
  if (d > 0) {
    if (p.Intelligence > 0) d += static_cast<int>(p.Intelligence / 10);
    p.AddLike(s.ID, d);
  }
  s.AddLike(p.ID, d);
}

}  // namespace game
