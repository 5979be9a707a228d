/*
 * Runs everyday actions such as eating, training, reading and sleeping as one controller ability,
 * chosen by type. A table gives each kind its animator states and hint; CanStartAbility copies the
 * states into the members, and AbilityStarted branches on both the type and the upper state name.
 * AbilityStopped reads the same state name to undo the effects, then clears type, states and prop,
 * so a type has to be set again before the next use.
 */
#include "characters/GenericAction.h"
#include "engine/animation/Animator.h"

#include "characters/CharacterStatus.h"
#include "characters/GenericAnime.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "core/Localize.h"
#include "core/SoundManager.h"
#include "engine/ui/Text.h"
#include "packages/controller/Health.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "places/ItemSub.h"
#include "visibility/DeskObjManager.h"
#include "engine/core/Hook.h"
#include "engine/core/Debug.h"

namespace game {

using Type = GenericAction::Type;

namespace {

// One kind of action: base and upper are the animator states for layers 0 and 1. With keepStates
// the row's names are ignored and the members keep the names they already hold.
struct KindRow {
  Type type;
  const char* name;
  const char* base;
  const char* upper;
  const char* hint;
  bool keepStates;
};

constexpr KindRow kKinds[] = {
    {Type::PC, "pc", "", "pc01", "Action:PC", false},
    {Type::Eat, "eat", "", "eat01", "Action:Eat", false},
    {Type::EatHand, "eathand", "", "eat01", "Action:Eat", false},
    {Type::EatFork, "eatfork", "", "eat01", "Action:Eat", false},
    {Type::EatSpoon, "eatspoon", "", "eat01", "Action:Eat", false},
    {Type::EatKnifeFork, "eatknifefork", "", "eat02", "Action:Eat", false},
    {Type::EatSushi, "eatsushi", "", "Eat", "Action:Eat", false},
    {Type::EatHasi, "eathasi", "", "", "Action:Eat", true},
    {Type::Drink, "drink", "", "drink 03", "Action:Drink", false},
    {Type::DrinkCup, "drinkcup", "", "drink 04", "Action:Drink", false},
    {Type::Piano02, "piano", "", "piano02", "Action:Piano", false},
    {Type::Sleep, "sleep", "bed_01", "bed_01", "Action:Sleep", false},
    {Type::Danberu, "dumbbell", "", "danbel", "Action:Dumbbell", false},
    {Type::ReadBook, "read", "", "ReadBook", "Action:Read a book", false},
    {Type::Squat, "squat", "squat_otoko", "squat_otoko", "Action: Squat", false},
    {Type::Write, "write", "", "", "", true},
};

// Null for a type without a row, such as None, so callers have to check the result.
const KindRow* Row(Type t) {
  for (const KindRow& r : kKinds)
    if (r.type == t) return &r;
  return nullptr;
}

// Input up to this size to either side or backward does not end an action.
constexpr float kStopInput = 0.1f;
// Daily use count from which training costs health.
constexpr int kTiredFrom = 8;

}  // namespace

std::string GenericAction::TypeName(Type t) {
  const KindRow* r = Row(t);
  return r ? r->name : "";
}

std::string GenericAction::HintKey(Type t) {
  const KindRow* r = Row(t);
  return r ? r->hint : "";
}

GenericAction::GenericAction() {
  m_InputName = "Action";
  m_StartType = packages::controller::AbilityStartType::ButtonDown;
  // Manual leaves ending the action to explicit StopAbility calls, such as the one in Move.
  m_StopType = packages::controller::AbilityStopType::Manual;
  m_TransitionDuration = 0.2f;
}

void GenericAction::Awake() {
  Ability::Awake();
  CacheParts();
}

// Fills only the handles that are still empty. It is called again from the later entry points, so
// a part or hint that appears after Awake is still picked up.
void GenericAction::CacheParts() {
  if (!m_GenericAnime) m_GenericAnime = GetComponent<GenericAnime>();
  if (!m_CharacterStatus) m_CharacterStatus = GetComponent<CharacterStatus>();
  if (!m_text)
    if (engine::GameObject* hint = m_TextIndicator.get()) m_text = hint->GetComponentInChildren<engine::Text>(true);
}

void GenericAction::SetStates() {
  const KindRow* r = Row(type);
  if (!r || r->keepStates) return;
  m_BaseStateName = r->base;
  m_UpperBodyStateName = r->upper;
}

bool GenericAction::CanStartAbility() {
  CacheParts();
  if (!enabled()) return false;
  if (GenericAnime* anime = m_GenericAnime.get(); anime && anime->IsActive()) return false;
  if (type == Type::None) return false;
  // The names have to be in place before AbilityStarted and GetDestinationState read them.
  // Changing type after this point would leave the names of the previous kind.
  SetStates();
  return true;
}

void GenericAction::ChangeIndicator(bool show) {
  CacheParts();
  engine::GameObject* hint = m_TextIndicator.get();
  if (!hint) return;
  hint->SetActive(show);
  if (!show || type == Type::None || type == Type::Write) return;
  if (engine::Text* text = m_text.get()) {
    const std::string key = HintKey(type);
    text->text = Localize::Instance ? Localize::Instance->FindKey(key) : key;
  }
}

void GenericAction::ChatTired() {
  CharacterStatus* st = m_CharacterStatus.get();
  // The chat linked in the status is used when there is a status; the body's own component is
  // looked up only without one.
  ChatEvent* chat = st ? st->m_ChatEvent.get() : GetComponent<ChatEvent>();
  if (!chat) return;
  const std::string line = Localize::Instance ? Localize::Instance->FindChat("疲れた！！") : "疲れた！！";
  if (!line.empty()) chat->Chat(line, 10);
}

// Works out one training use: c is the use count and is raised here, newHealth is written only
// when health is taken, and tired reports that. At 100 health with c at 8, the cost is 20,
// newHealth becomes 80, c becomes 9 and the gain is 11 * 0.125 = 1.375, cut to 1.
int GenericAction::TrainingStep(int& c, float h, float& newHealth, bool& tired) {
  tired = false;
  int cost = 20;
  bool mayCost = true;
  if (h - 20 <= 1) {
    cost = static_cast<int>(21 - h);
    // The cast drops the fraction, so health above 20 and up to 21 gives 0. The cost is then set
    // to 1 for the gain formula only, and no health is taken.
    if (cost <= 0) {
      cost = 1;
      mayCost = false;
    }
  }
  // A dead body is not brought back by a training use.
  if (mayCost && c >= kTiredFrom && h > 0) {
    newHealth = h - static_cast<float>(cost);
    // Training alone cannot kill: the result stops at 1.
    if (newHealth < 1) newHealth = 1;
    tired = true;
  }
  // Raised before the gain is computed, so the first use already counts as 1. At a cost of 20,
  // counts 1 to 4 give 2 points, 5 to 12 give 1, and from 13 on nothing.
  ++c;
  const int gain = static_cast<int>((cost - c) * 0.125f);
  return gain > 0 ? gain : 0;
}

// The counter is passed by reference so the increment stays in the caller's member, and add
// selects the strength that grows. Without a Health component h is 0, which rules out any health
// cost.
void GenericAction::Train(int& count, void (CharacterStatus::*add)(float, bool)) {
  auto* health = GetComponent<packages::controller::Health>();
  const float h = health ? health->currentHealth() : 0.0f;
  float newHealth = h;
  bool tired = false;
  const int gain = TrainingStep(count, h, newHealth, tired);
  if (tired && health) {
    health->SetCurrentHealth(newHealth);
    ChatTired();
  }
  if (gain > 0)
    if (CharacterStatus* st = m_CharacterStatus.get()) (st->*add)(static_cast<float>(gain), true);
}

void GenericAction::AbilityStarted() {
  CacheParts();
  // AbilityStopped may have switched the animator off for a body that was not rendered.
  if (engine::Animator* anim = m_Animator.get(); anim && !anim->enabled()) anim->SetEnabled(true);
  if (Sit) {
    StopOnMove = true;
    // The member Sit hides the class of that name, hence the qualified game::Sit.
    if (auto* sit = GetComponent<game::Sit>(); sit && !sit->IsActive() && sit->m_SitObject) sit->StartAbility();
  }
  auto* cc = controller();
  if (cc) cc->StopMovement();
  // Cleared before the switches below, which set it for props that are to be destroyed at the end.
  ObjectDeleteOnEnd = false;
  auto* ai = GetComponent<CharacterAI>();
  engine::GameObject* prop = DisableObject.get();
  ItemSub* item = prop ? prop->GetComponent<ItemSub>() : nullptr;
  switch (type) {
    case Type::Eat: case Type::Drink: case Type::EatHand: case Type::EatKnifeFork:
    case Type::EatFork: case Type::EatSpoon: case Type::DrinkCup:
      if (item)
        if (auto* health = GetComponent<packages::controller::Health>()) health->Heal(static_cast<float>(item->Recovery));
      break;
    default: break;
  }
  switch (type) {
    case Type::EatSpoon: if (ai) ai->EatSpoonStart(false); break;
    case Type::EatFork: if (ai) ai->EatForkStart(false); break;
    case Type::EatKnifeFork: if (ai) ai->EatKnifeForkStart(false); break;
    default: break;
  }
  switch (type) {
    case Type::EatSpoon: case Type::EatFork: case Type::EatKnifeFork: case Type::EatHand:
      StopOnMove = true;
      ObjectDeleteOnEnd = true;
      break;
    case Type::Drink: case Type::DrinkCup:
      StopOnMove = true;
      if (ai) ai->Drink1Start(DeskObjManager::GetObjType(prop), false);
      // A drink with a cover is destroyed when the action ends; one without is only hidden,
      // further down.
      if (item && item->CoverObj) {
        item->RemoveNoneCover();
        ObjectDeleteOnEnd = true;
      }
      break;
    default: break;
  }
  // From here on the state name decides, not the type, so a keepStates kind whose member holds one
  // of these names is treated the same way.
  if (m_UpperBodyStateName == "piano02") {
    if (SoundManager* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlaySeLoop(kPianoLoop);
  } else if (m_UpperBodyStateName == "pc01") {
    if (ai) ai->PCTrophyCheck();
  }
  if (m_UpperBodyStateName == "danbel") {
    if (ai) ai->DanberuStart(false);
    if (DeskObjManager* desk = engine::Required(DeskObjManager::Instance, "DeskObjManager")) desk->ShowDanbel(false);
    Train(LifeArmCnt, &CharacterStatus::AddArmStrength);
  } else if (m_UpperBodyStateName == "squat_otoko") {
    Train(LifeLegCnt, &CharacterStatus::AddLegStrength);
  } else if (m_UpperBodyStateName == "ReadBook") {
    if (ai) ai->ReadBookStart(false);
    Train(LifeInteliCnt, &CharacterStatus::AddIntelligence);
  }
  // A prop due for destruction stays active during the action and loses only its collider; any
  // other prop is hidden right away.
  if (prop) {
    if (!ObjectDeleteOnEnd)
      prop->SetActive(false);
    else if (auto* col = prop->GetComponent<engine::Collider>())
      col->SetEnabled(false);
  }
  Ability::AbilityStarted();
}

std::string GenericAction::GetDestinationState(int layer) {
  if (layer == 0) return m_BaseStateName;
  if (layer == 1) return m_UpperBodyStateName;
  return "";
}

bool GenericAction::CanUseIK(int layer) {
  if (layer == 0) return m_UseLowerBodyIK;
  if (layer == 1) return m_UseUpperBodyIK;
  return false;
}

bool GenericAction::Move() {
  if (!StopOnMove) return true;
  if (auto* cc = controller()) {
    const engine::Vector3 in = cc->RelativeInputVector();
    // Input straight forward does not end the action: z = 1 goes on, while z = -0.2 or x = 0.2
    // stops it.
    if (in.z < -kStopInput || in.x < -kStopInput || in.x > kStopInput) StopAbility();
  }
  return true;
}

void GenericAction::AbilityStopped() {
  engine::Debug::Log("AbilityStopped() (Generic) " + gameObject()->name);
  CharacterStatus* st = m_CharacterStatus.get();
  // Without a status or an installed hook the body counts as rendered, so its animator stays on.
  const bool rendered = !st || !CharacterStatus::Links::IsBodyRendered || CharacterStatus::Links::IsBodyRendered(*st);
  if (!rendered)
    if (engine::Animator* anim = m_Animator.get()) anim->SetEnabled(false);
  Ability::AbilityStopped();
  auto* ai = GetComponent<CharacterAI>();
  if (m_UpperBodyStateName == "piano02") {
    // Only the piano loop stops: other effects keep playing.
    if (SoundManager* sound = engine::Required(SoundManager::Instance, "SoundManager")) {
      // The loop may be playing on any of the sources, so it is found by comparing clips. A
      // negative index means there is no such clip to look for.
      const int i = sound->GetSeIndex(kPianoLoop);
      if (i >= 0)
        for (auto& h : sound->seSources)
          if (engine::AudioSource* s = h.get(); s && s->clip() == sound->seClips[static_cast<size_t>(i)]) {
            s->loop = false;
            s->Stop();
          }
    }
  } else if (m_UpperBodyStateName == "danbel") {
    if (ai) ai->WillDestroyObjReset();
    if (DeskObjManager* desk = engine::Required(DeskObjManager::Instance, "DeskObjManager")) desk->ShowDanbel(true);
  } else if (m_UpperBodyStateName == "ReadBook") {
    if (ai) ai->WillDestroyObjReset();
  }
  if (ai) ai->WillDestroyObjReset();
  if (ObjectDeleteOnEnd)
    if (engine::GameObject* prop = DisableObject.get()) {
      // Hidden first, so the prop is out of view whenever the destruction itself takes effect.
      prop->SetActive(false);
      engine::Destroy(prop);
    }
  // Cleared last because the branches above still read the state name and the prop. With type back
  // at None, CanStartAbility refuses until a new kind is set.
  m_BaseStateName.clear();
  m_UpperBodyStateName.clear();
  type = Type::None;
  DisableObject.reset();
  StopOnMove = false;
}

}  // namespace game
