/*
 * Speaks a character's lines and remembers what has passed between it and the player. Update
 * measures the greeting area, calls AisatuEnter or AisatuExit when the player crosses its edge,
 * runs the greeting clock, and reacts to shop visits, sitting down and answered order lists. Most
 * lines are stored as keys, translated just before Chat hands them to SystemManager. isSaw,
 * isOrdered and isCharacterSitSaw describe the current visit and gate what may be said next.
 * OnDamage and OnDie add cries and faces, and pass the event on to liking, police and bystanders.
 */
#include "people/ChatEvent.h"
#include "places/ShopEnterTrigger.h"

#include "characters/CharacterStatus.h"
#include "characters/Sit.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/physics/Collider.h"
#include "engine/core/Hook.h"
#include "packages/ik/LookAtIK.h"
#include "people/CharacterAI.h"
#include "people/ChatChange.h"
#include "people/ChatManager.h"
#include "people/ChatTables.h"
#include "people/StudentManager.h"
#include "engine/math/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"
#include "vehicles/PoliceManager.h"

namespace game {

namespace {
constexpr float kAisatuDistance = 4.0f;
// The greeting clock runs from 1 after a greeting; past 10 a new one may come,
// past 15 it rests at 0.
constexpr float kAisatuAgain = 10.0f;
constexpr float kAisatuRest = 15.0f;
constexpr float kEyeSmallTime = 30.0f;

const Localize* Loc() { return engine::Required(Localize::Instance, "Localize"); }
// Without Localize the key itself is shown.
std::string TrChat(const std::string& k) { return Loc() ? Loc()->FindChat(k) : k; }
std::string TrAisatu(const std::string& k) { return Loc() ? Loc()->FindAisatu(k) : k; }

// Characters as shown: one per code point.
int ShownLength(const std::string& s) {
  // In UTF-8 the bytes after the first of a character have the form 10xxxxxx and are not counted,
  // so a three-byte kana adds 1.
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The controlled character's number, -1 without one.
int PlayerNumber() {
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  return sm && sm->m_CharacterStatus ? sm->m_CharacterStatus->ID : -1;
}

// An unknown number, including the -1 from PlayerNumber, counts as a neutral 0: neither hated nor
// liked.
int LikeOf(const CharacterStatus* st, int id) {
  if (!st || id < 0 || id >= static_cast<int>(st->Likability.size())) return 0;
  return st->Likability[static_cast<size_t>(id)];
}

bool IsPlayerBody(const engine::Collider* col) {
  return col && !col->isTrigger() && col->gameObject()->CompareTag("Player");
}
}  // namespace

void ChatEvent::Awake() {
  m_CharacterStatus = GetComponent<CharacterStatus>();
  m_LookAtIK = GetComponent<packages::ik::LookAtIK>();
  m_CharacterAI = GetComponent<CharacterAI>();
  m_ChatChange = GetComponent<ChatChange>();
  str_AisatuBU = str_Aisatu;
}

// ApplySpeech may replace the greeting, so the backup that Reset restores is taken again after it.
void ChatEvent::Start() {
  ApplySpeech();
  str_AisatuBU = str_Aisatu;
}

void ChatEvent::AisatuAreaStep() {
  // The greeting area is a sphere around the body that only the controlled
  // body can enter; measured here rather than by a physics volume, which would
  // overlap every wall and passer-by of the town all day.
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  engine::GameObject* pc = sm ? sm->m_Character.get() : nullptr;
  // When the player switches bodies, the old one is made to leave first. Clearing the inside flag
  // then lets the new body enter afresh, even if it already stands in range.
  if (pc != aisatuBody_.get()) {
    if (aisatuInside_)
      if (engine::GameObject* old = aisatuBody_.get()) AisatuExit(old->GetComponent<engine::Collider>());
    aisatuInside_ = false;
    aisatuBody_ = pc;
  }
  engine::Collider* col = pc ? pc->GetComponent<engine::Collider>() : nullptr;
  const bool inside = col && col->enabled() && pc->activeInHierarchy() && pc != gameObject() &&
                      (pc->transform()->position() - transform()->position()).sqrMagnitude() <=
                          AisatuRadius * AisatuRadius;
  // Only a crossing goes further, so standing inside the area does not greet again every frame.
  if (inside == aisatuInside_) return;
  aisatuInside_ = inside;
  if (inside)
    AisatuEnter(col);
  else
    AisatuExit(col);
}

void ChatEvent::ApplySpeech() {
  const CharacterStatus* st = m_CharacterStatus.get();
  if (!st || st->ID < 0 || CompareTag("Player")) return;
  if (const CharacterAI* ai = m_CharacterAI.get(); ai && ai->isPlayerChara) return;
  // Only the fields that the table sets for this ID are replaced; the others keep their present
  // values.
  const ChatTables::Speech s = ChatTables::SpeechFor(ChatTables::TownSpeech(), st->ID);
  if (s.greeting) str_Aisatu = *s.greeting;
  if (s.hate) str_HatePlayer = *s.hate;
  if (s.talkOther) TalkOther = *s.talkOther;
  if (s.info) str_Info = *s.info;
  if (s.comeNearTalk) ComeNearTalk = *s.comeNearTalk;
  if (s.like1Over) Like1OverAisatu = *s.like1Over;
}

void ChatEvent::Update() {
  AisatuAreaStep();
  const float dt = engine::Time::deltaTime();
  // At 0 the clock stands still. AisatuEnter starts it at 1, and it runs past 15 before it drops
  // back to 0: an approach at 8 gets no line, one at 11 may.
  if (AisatuWait > 0.0f) {
    if (AisatuWait <= kAisatuRest) AisatuWait += dt;
    if (AisatuWait > kAisatuRest) AisatuWait = 0.0f;
  }
  // The entrance raises Enter and this step consumes it, so one passage starts one new visit. The
  // flags are cleared before the callback runs, so it already sees the new visit.
  if (ShopEnterTrigger* entrance = ShopEnterINPoint.get(); entrance && entrance->Enter) {
    isSaw = false;
    isOrdered = false;
    isCharacterSitSaw = false;
    entrance->Enter = false;
    if (m_EventExitShop) m_EventExitShop();
  }
  // The sit-down prompt needs an earlier greeting (isSaw) and comes once per sitting; standing up
  // clears the mark for the next time.
  if (SitNearTalk) {
    if (!Sit::isCharacterSat) {
      isCharacterSitSaw = false;
    } else if (isSaw && !isCharacterSitSaw) {
      isCharacterSitSaw = true;
      OnSitNear();
    }
  }
  if (isWaitSentaku) {
    SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
    // A negative value means that no answer has been given yet.
    if (sm && sm->ChoiceSentakusi >= 0) {
      // Cleared before the callback, so that a callback which opens another list keeps the wait
      // flag it sets. Answer 0 is reported too but does not count as an order.
      isWaitSentaku = false;
      const int answer = sm->ChoiceSentakusi;
      if (m_EventSentaku) m_EventSentaku(answer);
      if (answer > 0) isOrdered = true;
    }
  }
}

void ChatEvent::Chat(const std::string& str, float dist) {
  if (str.empty()) return;
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager"))
    sm->ChatNewText(gameObject(), str, ChatOffsetY, dist, ChatShowTime, nullptr);
}

void ChatEvent::Chat(const std::string& str, float dist, float time) { Chat(str, dist, time, 0.0f); }

// Unlike the two-argument form, this one passes ChatTrm along and raises the text by yadd. An
// empty line shows nothing in either.
void ChatEvent::Chat(const std::string& str, float dist, float time, float yadd) {
  if (str.empty()) return;
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager"))
    sm->ChatNewText(gameObject(), str, ChatOffsetY + yadd, dist, time, ChatTrm.get());
}

void ChatEvent::LookAtPlayer(bool bl) {
  packages::ik::LookAtIK* ik = m_LookAtIK.get();
  if (!ik || !ik->hasHeadBone()) return;
  if (bl) {
    const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
    // Without a controlled character the previous target stays in place; the look-at itself is
    // still switched as asked.
    if (const CharacterStatus* player = sm ? sm->m_CharacterStatus.get() : nullptr)
      ik->solver.target = player->Headtrm.get();
  }
  ik->SetEnabled(bl);
}

// Lines are tried in order: dislike, a ChatChange replacement, then the ordinary greeting. The
// head turns to the player even when the clock holds the line back.
void ChatEvent::AisatuEnter(engine::Collider* col) {
  if (!ComeNearTalk || isDied || !IsPlayerBody(col) || !col->GetComponentInParent<CharacterStatus>()) return;
  LookAtPlayer(true);
  if (AisatuWait != 0.0f && AisatuWait <= kAisatuAgain) return;
  // Restarted before a line is chosen, so the pause applies even if nothing is said below.
  AisatuWait = 1.0f;
  CharacterStatus* mine = m_CharacterStatus.get();
  const int like = LikeOf(mine, PlayerNumber());
  // This path and the replacement below leave isSaw unset, so they can speak again within the
  // visit once the clock allows, and they do not open the way to the sit-down prompt.
  if (like < 0) {
    Chat(TrChat(str_HatePlayer), kAisatuDistance, ChatShowTime);
    if (mine) mine->SetShapeEyeSmall(0);
    return;
  }
  if (const ChatChange* change = m_ChatChange.get())
    if (auto key = change->CheckChange(col); key && !key->empty()) {
      Chat(TrAisatu(*key), kAisatuDistance, ChatShowTime);
      return;
    }
  // Like1OverAisatu reserves the greeting for a liking of 1 or more; isSaw limits it to once per
  // visit.
  if ((like <= 0 && Like1OverAisatu) || isSaw) return;
  // A character with no greeting of its own stays silent at a liking of 0. At 1 or more it takes
  // the default and keeps it in str_Aisatu for later visits.
  if (str_Aisatu.empty()) {
    if (like <= 0) return;
    str_Aisatu = ChatTables::DefaultGreeting;
  }
  const std::string& bodyName = col->GetComponentInParent<CharacterStatus>()->gameObject()->name;
  const int sex = mine ? mine->Sex : 0;
  const auto personality = mine ? mine->isPersonality : CharacterStatus::Personality::Futu;
  const int mood = mine ? mine->isMood : 0;
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (ForCatAtSchool && bodyName.find("nekoS") != std::string::npos) {
    if (const ChatManager* cm = engine::Required(ChatManager::Instance, "ChatManager"))
      Chat(TrAisatu(cm->GetAisatuCat(sex, personality, mood, like)), kAisatuDistance, ChatShowTime);
  } else if (ForChildAtSchool && bodyName.find("Child") != std::string::npos && sm &&
             const_cast<SystemManager*>(sm)->NowPlace(transform()->position()) != SystemManager::PlaceID::None) {
    if (const ChatManager* cm = engine::Required(ChatManager::Instance, "ChatManager"))
      Chat(TrAisatu(cm->GetAisatuChild(sex, personality, mood, like)), kAisatuDistance, ChatShowTime);
  } else {
    // Up for as long as the shown line has characters, in either language.
    const std::string line = TrChat(str_Aisatu);
    // A line of four shown characters is passed a time of 4.
    Chat(line, kAisatuDistance, static_cast<float>(ShownLength(line)));
  }
  if (mine) mine->SetShapeReset();
  // Besides ending the greeting for this visit, this lets Update offer the sit-down prompt.
  isSaw = true;
}

void ChatEvent::AisatuExit(engine::Collider* col) {
  // A clerk with a shop entrance keeps its visit flags until the player passes it.
  if (!IsPlayerBody(col) || ShopEnterINPoint) return;
  isCharacterSitSaw = false;
  isSaw = false;
  LookAtPlayer(false);
}

void ChatEvent::OnSitNear() {
  // After an order the clerk stays quiet at further sit-downs unless AllowAddOrder is set.
  if (!ShopMember || !SitNearTalk || isDied || (isOrdered && !AllowAddOrder)) return;
  LookAtPlayer(true);
  Chat(TrChat(str_SitNearTalk), kAisatuDistance, ChatShowTime);
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!SitNearOrder || !sm || !sm->InSusiya()) return;
  // One order list at a time: a second clerk seeing the same sit-down waits.
  if (sm->isWaitingSentaku) return;
  ShowOwnSentaku();
}

bool ChatEvent::ShowOwnSentaku() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm || str_Sentaku.empty()) return false;
  std::vector<std::string> options;
  for (const std::string& k : str_Sentaku) options.push_back(Tr(k));
  sm->ShowSentakusi(TrChat(str_SentakuTitie), options, gameObject(), nullptr, 0);
  // Update watches for the answer only while this is set. Returning false means that no list was
  // opened.
  isWaitSentaku = true;
  return true;
}

void ChatEvent::Reset() {
  isSaw = false;
  isOrdered = false;
  isCharacterSitSaw = false;
  isWaitSentaku = false;
  isDamaged = false;
  isDied = false;
  // The default greeting and the cry from OnDamage both overwrite str_Aisatu; this brings back the
  // one saved in Start.
  str_Aisatu = str_AisatuBU;
}

// Carries over lines, settings and the state of the current visit, including the greeting clock.
// str_AisatuBU is not copied, so Reset on the receiver goes back to the receiver's own greeting.
void ChatEvent::DeepCopy(const ChatEvent* ce) {
  if (!ce) return;
  Like1OverAisatu = ce->Like1OverAisatu;
  ForCatAtSchool = ce->ForCatAtSchool;
  ForChildAtSchool = ce->ForChildAtSchool;
  ForCat = ce->ForCat;
  ForChild = ce->ForChild;
  ForTime = ce->ForTime;
  str_Aisatu = ce->str_Aisatu;
  str_Thankyou = ce->str_Thankyou;
  str_SitNearTalk = ce->str_SitNearTalk;
  str_NGPlaceNear = ce->str_NGPlaceNear;
  str_HatePlayer = ce->str_HatePlayer;
  str_Damage = ce->str_Damage;
  str_DamageHot = ce->str_DamageHot;
  str_Attack = ce->str_Attack;
  str_Die = ce->str_Die;
  ShopMember = ce->ShopMember;
  ComeNearTalk = ce->ComeNearTalk;
  SitNearTalk = ce->SitNearTalk;
  SitNearOrder = ce->SitNearOrder;
  isCharacterSitSaw = ce->isCharacterSitSaw;
  isWaitSentaku = ce->isWaitSentaku;
  isDamaged = ce->isDamaged;
  isDied = ce->isDied;
  isSaw = ce->isSaw;
  isOrdered = ce->isOrdered;
  AllowAddOrder = ce->AllowAddOrder;
  ChatOffsetY = ce->ChatOffsetY;
  distance = ce->distance;
  AisatuWait = ce->AisatuWait;
}

// An empty list also gives 0, so callers must check for lines before they index with the result.
int ChatEvent::DamageCryIndex(int count) {
  if (count <= 1) return 0;
  return engine::Random::Range(0, count - 1);
}

void ChatEvent::OnDamage(engine::GameObject* attacker, float amount,
                         packages::controller::DamageVisualization::DamageType type) {
  if (CompareTag("Car")) return;
  CharacterStatus* mine = m_CharacterStatus.get();
  if (attacker) {
    engine::Debug::Log("is Damaged name=" + attacker->name);
    if (mine) {
      // A hit by the player counts against the character the player controls;
      // the change is clamped like every other change of liking.
      int id = -1;
      // The Player tag is tested first, so such a hit is booked under the controlled character's
      // number and not read from the attacker's record.
      if (attacker->CompareTag("Player"))
        id = PlayerNumber();
      else if (const CharacterStatus* theirs = attacker->GetComponent<CharacterStatus>())
        id = theirs->ID;
      // The damage is cut to whole points: 7.9 costs 7 liking. An attacker without a number
      // changes no liking, but the mood still drops by 10.
      if (id >= 0) mine->AddLike(id, -static_cast<int>(amount));
      // A plain drop: the mood marks are the liking's to show.
      mine->isMood -= 10;
    }
  }
  const bool fire = type == packages::controller::DamageVisualization::DamageType::Fire;
  const std::vector<std::string>& lines = fire ? str_DamageHot : str_Damage;
  if (!lines.empty()) {
    // Fire takes the last line of its own list, other damage a random one from str_Damage.
    const std::string& key =
        fire ? lines.back() : lines[static_cast<size_t>(DamageCryIndex(static_cast<int>(lines.size())))];
    const std::string line = Loc() ? Loc()->FindDamage(key) : key;
    Chat(line, kAisatuDistance, ChatShowTime);
    // From here on the cry also serves as the greeting, until Reset.
    str_Aisatu = line;
  }
  if (mine) mine->SetShapeEyeSmall(kEyeSmallTime);
}

void ChatEvent::OnDie(engine::GameObject* attacker) {
  // AisatuEnter and OnSitNear test this flag, so no greeting or order prompt follows the death.
  isDied = true;
  if (!str_Die.empty()) {
    const std::string& key = str_Die[static_cast<size_t>(DamageCryIndex(static_cast<int>(str_Die.size())))];
    Chat(Loc() ? Loc()->FindDie(key) : key, kAisatuDistance, ChatShowTime);
  }
  if (CharacterStatus* mine = m_CharacterStatus.get()) {
    // One of two faces is chosen at random: eyes closed or eyes white.
    if (engine::Random::Range(0, 2) == 1)
      mine->SetShapeEyeClose();
    else
      mine->SetShapeEyeWhite(true);
  }
  // A dead officer calls up the next police wave.
  if (gameObject()->name.find("Keikan") != std::string::npos)
    if (auto* police = engine::Required(PoliceManager::Instance, "PoliceManager")) police->PoliceDie(attacker);
  // A fallen townsperson comes back at its wake-up time.
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // Both player tests are needed to keep the controlled body off the wake-up list: one reads the
  // brain's flag, the other compares with the body now under control.
  if (CharacterAI* ai = m_CharacterAI.get(); ai && ai->WakeupON && !ai->isPlayerChara &&
                                             !(sm && sm->m_Character.get() == gameObject()))
    if (StudentManager* roster = engine::Required(StudentManager::Instance, "StudentManager")) roster->AddWakeUpObj(ai);
  if (attacker && m_CharacterAI) m_CharacterAI->AttackerAdd(attacker);
  // The people around hear the death.
  if (CharacterAI* ai = m_CharacterAI.get()) ai->AlertCol(15.0f, "Player");
}

std::string ChatEvent::GetChatZatudan(int syurui, int num) {
  // num picks the first or second line of a pair. A number out of range gives an empty string,
  // which Chat ignores.
  if (syurui < 0 || syurui >= ChatTables::ZatudanMax || num < 0 || num > 1) return {};
  return TrChat(ChatTables::Zatudan()[static_cast<size_t>(syurui)][static_cast<size_t>(num)]);
}

int ChatEvent::GetChatZatudanMax() { return ChatTables::ZatudanMax; }

std::string ChatEvent::GetChatHitorigoto(int syurui) {
  // Valid numbers run from 0 to HitorigotoMax - 1; others give an empty string.
  if (syurui < 0 || syurui >= ChatTables::HitorigotoMax) return {};
  return TrChat(ChatTables::Hitorigoto()[static_cast<size_t>(syurui)]);
}

int ChatEvent::GetChatHitorigotoMax() { return ChatTables::HitorigotoMax; }

}  // namespace game
