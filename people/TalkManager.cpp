/*
 * Runs the talk menu while its canvas is shown. Update takes the picked command from
 * SystemManager, stores the player's record and the partner from its GiveChara in members, and
 * passes control to one handler. Most handlers choose a reply by the partner's liking of the
 * player; some add animations, a change of move mode or a follow-up window. NextSentaku marks that
 * another window took over; without it, Update ends by restoring camera and controls through
 * SentakuClose. A greeting or kiss also suspends the player's input and returns it by a delayed
 * call.
 */
#include "people/TalkManager.h"

#include "engine/core/Instance.h"

#include "characters/CharacterStatus.h"
#include "characters/Sit.h"
#include "core/Localize.h"
#include "core/SoundManager.h"
#include "core/StatusManager.h"
#include "core/SystemManager.h"
#include "engine/ui/Text.h"
#include "engine/core/Hook.h"
#include "packages/controller/CharacterIK.h"
#include "packages/controller/ControllerHandler.h"
#include "packages/controller/EventHandler.h"
#include "packages/controller/Health.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/Ride.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/ik/LookAtIK.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "people/SentakuManager.h"
#include "places/ItemListManager.h"
#include "visibility/IsRendered.h"
#include "engine/math/Random.h"
#include "engine/core/Debug.h"

namespace game {

namespace {

namespace pc = packages::controller;
using engine::GameObject;

constexpr float kMenuDistance = 4;

std::string Chat(const std::string& key) { return Localize::Instance ? Localize::Instance->FindChat(key) : key; }

// By the body's health, else the record's own.
bool Dead(const CharacterStatus& s) {
  // A Health component overrules the record, so HP counts just for bodies without one.
  if (auto* health = s.GetComponent<packages::controller::Health>()) return health->currentHealth() <= 0;
  return s.HP <= 0;
}

bool Contains(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// Turns `who` to face `at`, at its own height.
void FaceLevel(GameObject* who, const engine::Vector3& at) {
  engine::Transform* t = who->transform();
  engine::Vector3 p = at;
  // Levelling the point keeps the body upright; a point at the body itself would give LookAt no
  // direction.
  p.y = t->position().y;
  if ((p - t->position()).sqrMagnitude() > 1e-8f) t->LookAt(p);
}

// A one-shot stops by itself; the kiss waits for its clip's end event instead.
void PlayGeneric(CharacterStatus* who, const std::string& base, const std::string& upper, bool autoStop = true) {
  if (auto* cc = who->m_RigidbodyCC.get()) cc->TryStartGenericAnime(base, upper, false, false, autoStop);
}

bool SitIdle(GameObject* body) {
  auto* sit = body->GetComponent<Sit>();
  return sit && !sit->IsActive();
}

void StopSit(GameObject* body) {
  if (auto* sit = body->GetComponent<Sit>(); sit && sit->IsActive()) sit->StopAbility(true);
}

engine::Transform* Head(CharacterStatus* s) {
  // Characters without a head transform are looked at by their root instead.
  return s->Headtrm ? s->Headtrm.get() : s->transform();
}

// Both look at each other's heads.
void LookAtEachOther(CharacterStatus* a, CharacterStatus* b) {
  a->SetLookAtTarget(Head(b));
  b->SetLookAtTarget(Head(a));
  // The targets are set before the IK is enabled, so it does not start on an earlier target.
  for (CharacterStatus* s : {a, b})
    if (auto* ik = s->lookatIK.get()) ik->SetEnabled(true);
}

// Kinematic and fully constrained, the body cannot be pushed out of place by physics during the
// kiss.
void FreezeBody(CharacterStatus* s) {
  if (auto* rb = s->m_Rigidbody.get()) {
    rb->SetIsKinematic(true);
    rb->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  }
}

}  // namespace

// Commands count from 1: 1 gives Hello and 9 gives Other. Anything outside gives an empty string,
// so Update can log any number.
const char* TalkManager::CommandName(int command) {
  static const char* kNames[] = {"Hello", "Comeon", "Give", "Apologize", "Wait", "Talk", "Kiss", "Status", "Other"};
  return command >= 1 && command <= 9 ? kNames[command - 1] : "";
}

void TalkManager::Awake() { engine::ClaimInstance(this, Instance); }

void TalkManager::RegisterMethods(engine::MethodTable& m) {
  // SuspendPlayerInput invokes the method by this name, so both strings must stay equal.
  m.Add("OnAllowGameplayInputTPC", &TalkManager::OnAllowGameplayInputTPC);
}

// The label is more than display: Other reads it back to decide which sub-commands to run.
void TalkManager::SetOther(const std::string& str) {
  if (auto* t = OtherText.get()) t->text = str;
  if (auto* b = OtherButton.get()) b->SetActive(true);
}

void TalkManager::HideOther() {
  // Emptied along with hiding the button, so Other cannot act on the previous partner's label.
  if (auto* t = OtherText.get()) t->text.clear();
  if (auto* b = OtherButton.get()) b->SetActive(false);
}

void TalkManager::Update() {
  // Runs while the talk canvas (this object) is shown.
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  // Cleared before the command runs; a handler that opens another window sets it again.
  NextSentaku = false;
  if (sm->ChoiceSentakusi > 0) {
    // Player and partner are looked up afresh for each command, and the handlers rely on both
    // being non-null after the checks below.
    m_CharacterStatus = sm->m_CharacterStatus.get();
    g_chara = m_CharacterStatus ? m_CharacterStatus->GiveChara.get() : nullptr;
    g_Status = g_chara ? g_chara->GetComponent<CharacterStatus>() : nullptr;
    const int command = sm->ChoiceSentakusi;
    CharacterStatus* partner = g_Status.get();
    if (!m_CharacterStatus || !partner) {
      engine::Debug::LogWarning("TalkManager: command " + std::string(CommandName(command)) +
                                " has nobody to talk to; the menu closes");
    } else if (Dead(*partner)) {
      // A partner that fell while the menu was open takes no command.
      engine::Debug::LogWarning("TalkManager: command " + std::string(CommandName(command)) + " refused: " +
                                g_chara->name + " is dead");
    } else {
      RunCommand(command);
    }
  }
  // While a choice is still awaited the canvas stays up and this runs again next frame.
  if (sm->isWaitingSentaku) return;
  gameObject()->SetActive(false);
  if (!NextSentaku) SentakuClose();
}

void TalkManager::SentakuClose() {
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager")) {
    sm->CameraReset();
    sm->SousaCanvasActive(true);
  }
}

void TalkManager::RunCommand(int command) {
  CharacterStatus* p = m_CharacterStatus.get();
  CharacterStatus* s = g_Status.get();
  // The partner's liking of the player. A player ID outside the partner's table counts as 0, which
  // the handlers treat as a stranger.
  const int like = p->ID >= 0 && static_cast<size_t>(p->ID) < s->Likability.size() ? s->Likability[p->ID] : 0;
  LastReply.clear();
  switch (static_cast<Command>(command)) {
    case Command::Hello: Hello(like); break;
    case Command::Comeon: Comeon(like); break;
    case Command::Give:
      gameObject()->SetActive(false);
      if (auto* bag = engine::Required(ItemListManager::Instance, "ItemListManager"))
        bag->ShowCharacterItem(ItemListManager::ItemAction::Give);
      break;
    case Command::Apologize: Apologize(like); break;
    case Command::Wait: Wait(like); break;
    case Command::Talk: Talk(); break;
    case Command::Kiss: Kiss(like); break;
    case Command::Status:
      gameObject()->SetActive(false);
      if (auto* status = engine::Required(StatusManager::Instance, "StatusManager")) status->ShowStatus(g_chara.get());
      NextSentaku = true;
      break;
    case Command::Other: Other(); break;
  }
}

// Takes an untranslated key. LastReply records the partner's words only, so the player's own line
// in Greeting does not overwrite it.
void TalkManager::Say(CharacterStatus* who, const std::string& key, float distance) {
  const std::string text = Chat(key);
  if (who == g_Status.get()) LastReply = text;
  if (auto* chat = who->GetComponent<ChatEvent>()) chat->Chat(text, distance);
}

void TalkManager::LookAtIKOn(CharacterStatus* who) {
  if (auto* ik = who->lookatIK.get()) ik->SetEnabled(true);
}

std::string TalkManager::ChatRandomKidding() {
  static const char* kLines[] = {"Are you kidding?", "Stop joking!", "Hey! Stop messing around."};
  return kLines[engine::Random::Range(0, 3)];
}

// Liking of 10 or more leads to the full greeting and a negative one to a rebuff; 0 to 9 draws one
// of three short replies, two of which are politer for a clerk.
void TalkManager::Hello(int like) {
  CharacterStatus* s = g_Status.get();
  if (like >= 10) return Greeting();
  if (like < 0) return Say(s, "Huh? Who?", kMenuDistance);
  auto* chat = s->GetComponent<ChatEvent>();
  // A shop member with "Weapon" in its body's name does not get the polite clerk lines.
  const bool clerk = chat && chat->ShopMember && !Contains(g_chara->name, "Weapon");
  switch (engine::Random::Range(0, 3)) {
    case 0: Say(s, "Hi.", kMenuDistance); break;
    case 1: Say(s, clerk ? "何かご用ですか？" : "何か用？", kMenuDistance); break;
    default: Say(s, clerk ? "何かお困りですか？" : "･･･？何？", kMenuDistance); break;
  }
}

// Calls off any hostility first, then lets both sides greet, face each other and gain 1 liking.
// The player's input is suspended for the same 3 that the partner's brain is told to wait.
void TalkManager::Greeting() {
  CharacterStatus* p = m_CharacterStatus.get();
  CharacterStatus* s = g_Status.get();
  GameObject* target = g_chara.get();
  GameObject* player = p->gameObject();
  if (auto* brain = target->GetComponent<CharacterAI>()) {
    brain->AttackerReset();
    // A partner that was following goes back to following, since the reset concerns its attacker
    // and not its companion.
    if (brain->DefendHuman) brain->ChangeMoveMode(CharacterAI::MoveMode::Defend);
    if (auto* inventory = target->GetComponent<pc::Inventory>()) inventory->UnequipCurrentItem();
    if (auto* cc = s->m_RigidbodyCC.get()) cc->Aim = false;
    if (auto* ik = target->GetComponent<pc::CharacterIK>()) ik->SetEnabled(false);
  }
  PlayGeneric(p, "greet_02", "greet_02");
  Say(p, "Hello!", kMenuDistance);
  Say(s, "Hello!", kMenuDistance);
  if (Contains(target->name, "Kitten")) {
    if (auto* cc = s->m_RigidbodyCC.get()) cc->TryStartGenericAnime("Caress_idle", "", false, false, true);
    if (auto* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlayVoice("nekonyaakawaii");
  } else {
    PlayGeneric(s, "greet_02", "greet_02");
  }
  if (auto* cc = s->m_RigidbodyCC.get()) cc->StopMovement();
  auto* sit = target->GetComponent<Sit>();
  auto* ride = target->GetComponent<pc::Ride>();
  // A partner that is sitting or riding is not turned, as that would twist it against its seat.
  // One lacking either component is not turned either.
  if (sit && ride && !sit->IsActive() && !ride->IsActive()) FaceLevel(target, player->transform()->position());
  LookAtEachOther(s, p);
  FaceLevel(player, target->transform()->position());
  if (auto* brain = target->GetComponent<CharacterAI>()) brain->StopTalkWait = 3;
  p->AddLike(s->ID, 1);
  s->AddLike(p->ID, 1);
  SuspendPlayerInput(3);
}

// Blocks input in three places: the gameplay event, the controller handler and the brain's
// movement. OnAllowGameplayInputTPC undoes the first two after the delay, so a new block added
// here needs its counterpart there.
void TalkManager::SuspendPlayerInput(float seconds) {
  GameObject* player = m_CharacterStatus->gameObject();
  pc::EventHandler::ExecuteEvent<bool>(player, "OnAllowGameplayInput", false);
  if (auto* handler = player->GetComponent<pc::ControllerHandler>()) handler->SetEnabled(false);
  if (auto* brain = player->GetComponent<CharacterAI>()) brain->StopMove(true);
  Invoke("OnAllowGameplayInputTPC", seconds);
}

void TalkManager::OnAllowGameplayInputTPC() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // Reads the current player body from SystemManager instead of the stored record, so control goes
  // to whichever body is being played when the delay ends.
  GameObject* player = sm ? sm->m_Character.get() : nullptr;
  if (!player) return;
  if (auto* status = player->GetComponent<CharacterStatus>())
    if (auto* ik = status->lookatIK.get()) ik->SetEnabled(false);
  if (auto* brain = player->GetComponent<CharacterAI>()) brain->StopMove(true);
  pc::EventHandler::ExecuteEvent<bool>(player, "OnAllowGameplayInput", true);
  if (auto* handler = player->GetComponent<pc::ControllerHandler>()) handler->SetEnabled(true);
}

void TalkManager::Comeon(int like) {
  CharacterStatus* s = g_Status.get();
  LookAtIKOn(s);
  if (like < 10) return Say(s, like <= 0 ? "Huh? Why?" : "Sorry,I'm busy now.", kMenuDistance);
  Say(s, "OK.", kMenuDistance);
  // A seated partner has to leave its seat before it is told to follow.
  StopSit(g_chara.get());
  if (auto* brain = g_chara->GetComponent<CharacterAI>()) {
    GameObject* player = m_CharacterStatus->gameObject();
    // Asking one who already follows again does not make it faster each time.
    const bool following = brain->DefendHuman && brain->DefendCharacter.get() == player;
    brain->DefendStart(player);
    // Integer division gives the bonus in steps: liking 10 to 24 adds nothing, 25 adds 1 and 100
    // adds 6.
    if (!following) brain->Speed += static_cast<float>((like - 10) / 15);
  }
  // This hero keeps being drawn while it follows.
  if (Contains(g_chara->name, "2_sentaiWhite (Mob)"))
    for (IsRendered* rendered : g_chara->GetComponentsInChildren<IsRendered>(true)) rendered->SetEnabled(false);
}

// An apology raises liking only when it is negative; from 0 upward it just draws a reply.
void TalkManager::Apologize(int like) {
  CharacterStatus* p = m_CharacterStatus.get();
  CharacterStatus* s = g_Status.get();
  LookAtIKOn(s);
  if (like < 0) {
    s->AddLike(p->ID, 10);
    Say(s, "...?", kMenuDistance);
  } else {
    Say(s, like <= 9 ? "Huh!?" : "...?", kMenuDistance);
  }
  auto* brain = g_chara->GetComponent<CharacterAI>();
  // Liking is read again because AddLike may have changed it. If the 10 is applied in full, -5
  // becomes 5 and the attack ends, while -20 becomes -10 and the partner fights on.
  if (brain && brain->isAttacker() && s->Likability[p->ID] > 0) brain->ChangeMoveMode(CharacterAI::MoveMode::Idle);
}

// Liking of 10 or more makes the partner stop following. Below that it refuses: 2 to 9 is busy, 0
// and 1 ask why, and a negative value draws a mocking line.
void TalkManager::Wait(int like) {
  CharacterStatus* s = g_Status.get();
  LookAtIKOn(s);
  if (like >= 10) {
    Say(s, "OK.", kMenuDistance);
    if (auto* brain = g_chara->GetComponent<CharacterAI>()) {
      // Cleared as well as the mode, because Greeting puts a partner with this flag back into
      // Defend.
      brain->DefendHuman = false;
      brain->ChangeMoveMode(CharacterAI::MoveMode::Idle);
    }
    return;
  }
  if (like > 1) return Say(s, "Sorry,I'm busy now.", kMenuDistance);
  if (like < 0) return Say(s, ChatRandomKidding(), kMenuDistance);
  Say(s, "Huh? Why?", kMenuDistance);
}

// The thresholds run from the top: 70 and up starts the kiss, 21 to 69 puts it off, 1 to 20
// declines politely, and 0 or less mocks the request.
void TalkManager::Kiss(int like) {
  CharacterStatus* s = g_Status.get();
  if (like >= 70) return KissStart();
  if (like > 20) return Say(s, "When we are close...", kMenuDistance);
  if (like <= 0) return Say(s, ChatRandomKidding(), kMenuDistance);
  Say(s, "No, Thank you.", kMenuDistance);
}

// The gap between the two bodies, depending on their sexes: 0.34 for two of sex 1, 0.45 for two of
// sex 0, and 0.39 for a mixed pair in either order or an unknown value.
float TalkManager::KissDistance(int targetSex, int playerSex) {
  if (targetSex == 1) return playerSex == 1 ? 0.34f : 0.39f;
  if (targetSex == 0) return playerSex == 0 ? 0.45f : 0.39f;
  return 0.39f;
}

// Starts both clips, holds both bodies still and then sets the partner in front of the player.
// Input and the partner's brain are both paused for 5.
void TalkManager::KissStart() {
  CharacterStatus* p = m_CharacterStatus.get();
  CharacterStatus* s = g_Status.get();
  GameObject* target = g_chara.get();
  GameObject* player = p->gameObject();
  // Speaks to ChatEvent directly because Say cannot pass the third argument, and therefore records
  // LastReply itself.
  if (auto* chat = target->GetComponent<ChatEvent>()) {
    LastReply = Chat("OK.");
    chat->Chat(LastReply, kMenuDistance, 1.2f);
  }
  // Clip names of the player's kiss; the girl's take the "f02_" prefix.
  const std::string playerKiss = p->Sex == 1 ? "f02_kiss_001" : "kiss_001";
  const std::string targetKiss = s->Sex == 1 ? "f02_kiss_001" : "kiss_001";
  PlayGeneric(p, playerKiss, playerKiss, false);
  // Done before the partner's clip starts and its body is frozen, so it is not held in the sitting
  // state.
  StopSit(target);
  LookAtEachOther(s, p);
  FreezeBody(p);
  SuspendPlayerInput(5);
  PlayGeneric(s, targetKiss, targetKiss, false);
  if (auto* cc = s->m_RigidbodyCC.get()) cc->StopMovement();
  FreezeBody(s);
  FaceLevel(target, player->transform()->position());
  FaceLevel(player, target->transform()->position());
  engine::Transform* t = target->transform();
  // Needs the turn above, since forward must already point at the player. With the player at z 0
  // and the partner facing it from z 3, forward is -1 and a gap of 0.39 puts the partner at z
  // 0.39, also at the player's height.
  t->SetPosition(player->transform()->position() - t->forward() * KissDistance(s->Sex, p->Sex));
  if (auto* brain = target->GetComponent<CharacterAI>()) brain->StopTalkWait = 5;
  s->AddLike(p->ID, 1);
}

// Runs the partner's special offer, recognised by words in the button label or in its TalkOther
// key. The tests are separate ifs, so a text holding several of the words runs several offers in
// turn.
void TalkManager::Other() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  CharacterStatus* p = m_CharacterStatus.get();
  CharacterStatus* s = g_Status.get();
  const std::string label = OtherText ? OtherText->text : std::string();
  const std::string key = [&] {
    auto* chat = s->GetComponent<ChatEvent>();
    // A partner without a ChatEvent has no key, leaving the label alone to decide.
    return chat ? chat->TalkOther : std::string();
  }();
  // The sub-commands are read from the key as well as the label: a translated
  // label without the words (or without the price) still does what the key says.
  const auto has = [&](const char* a, const char* b) {
    return Contains(label, a) || Contains(label, b) || Contains(key, a) || Contains(key, b);
  };
  if (has("HEAL", "回復")) {
    // The price comes from the text itself: 3000 where the label or key mentions it, otherwise the
    // healing is free.
    const int price = Contains(label, "3000") || Contains(key, "3000") ? 3000 : 0;
    // Checked before anything is booked, so a player who is short keeps both money and wounds.
    if (p->Money < price) {
      sm->MessageAdd(Tr("You dont have enough money"));
      if (auto* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlaySe("buis");
      sm->ChoiceSentakusi = 0;
    } else {
      // Free healing plays the register sound without a " - ￥0" line.
      if (price > 0)
        sm->MoneyAddPay(-price, true, sm->m_Character.get());
      else if (auto* sound = engine::Required(SoundManager::Instance, "SoundManager"))
        sound->PlaySe("rejiopnm");
      if (GameObject* body = sm->m_Character.get())
        if (auto* health = body->GetComponent<pc::Health>())
          health->Heal(health->m_MaxHealth - health->currentHealth());
    }
  }
  if (has("Revival", "復活")) {
    // Looks for at least one playable body at zero health; those without a Health component do not
    // count.
    bool fallen = false;
    for (const auto& body : sm->ChangeCharacter)
      if (GameObject* b = body.get())
        if (auto* health = b->GetComponent<pc::Health>(); health && health->currentHealth() <= 0) fallen = true;
    if (fallen) {
      // This just opens the offer; no money is taken and nobody is revived in this branch.
      if (auto* choice = engine::Required(SentakuManager::Instance, "SentakuManager"))
        choice->ShowSentaku(SentakuManager::Sentaku::NekogamiFukkatu, Chat("倒れたやつを5000円で復活させてやろう！"),
                            {"OK", "Cancel"}, g_chara.get());
      gameObject()->SetActive(false);
      NextSentaku = true;
    } else {
      Say(s, "復活させるやつがいないぞ。", kMenuDistance);
    }
  }
  if (has("Information", "情報")) {
    auto* chat = s->GetComponent<ChatEvent>();
    // Of the partner's information lines the first is spoken; an empty list leaves it silent.
    if (chat && !chat->str_Info.empty()) Say(s, chat->str_Info[0], kMenuDistance);
  }
  // A partner with an offer list of its own (the classmate's course offer) opens it.
  if (auto* chat = s->GetComponent<ChatEvent>(); chat && !chat->ShopMember && chat->m_EventSentaku &&
                                                 !sm->isWaitingSentaku && chat->ShowOwnSentaku()) {
    // Reached once the partner's own list has opened, so the canvas gives way and NextSentaku
    // holds back SentakuClose.
    gameObject()->SetActive(false);
    NextSentaku = true;
  }
  if (has("Part time job", "アルバイト")) {
    if (auto* choice = engine::Required(SentakuManager::Instance, "SentakuManager"))
      choice->ShowSentaku(SentakuManager::Sentaku::CarPartTimeJob,
                          Chat("店番頼んでいい？テレビ見てていいから。（広告表示）"), {"OK", "Cancel"}, g_chara.get());
    gameObject()->SetActive(false);
    NextSentaku = true;
  }
}

// Shows g_CharaStatus handing something to the player, without moving any item or money itself.
// Either record being null makes it a no-op.
void TalkManager::GiveAnime(CharacterStatus* m_CharaStatus, CharacterStatus* g_CharaStatus) {
  if (!m_CharaStatus || !g_CharaStatus) return;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  PlayGeneric(g_CharaStatus, "", "Give01");
  g_CharaStatus->GiveChara = sm ? sm->m_Character.get() : nullptr;
  // The receiving side turns unconditionally, whereas the giver turns only if it can sit and is
  // not sitting.
  FaceLevel(m_CharaStatus->gameObject(), g_CharaStatus->transform()->position());
  if (SitIdle(g_CharaStatus->gameObject()) && sm && sm->m_Character)
    FaceLevel(g_CharaStatus->gameObject(), sm->m_Character->transform()->position());
  if (auto* brain = g_CharaStatus->GetComponent<CharacterAI>()) brain->StopTalkWait = 3;
}

}  // namespace game
