// What the characters' animations call by name at marked frames (eating,
// drinking, handing over, kissing, the sushi-shop reactions, the ends of named
// animations and actions), and what a death switches off.
#include "characters/CharacterStatus.h"
#include "characters/BoneScriptAnimation.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/Health.h"
#include "packages/controller/ObjectPool.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/ik/LookAtIK.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "places/ItemSub.h"
#include "engine/core/Hook.h"
#include "engine/core/Debug.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using SusiType = SusiEatTrigger::Type;

namespace {
constexpr float kSayDistance = 4.0f;
// The handed-over item in the receiver's right hand.
const engine::Vector3 kGivenItemPosition{0.047f, -0.073f, -0.0317f};
const engine::Vector3 kGivenItemRotation{0, 0, -12.1f};

// The town manager's spark template; none without a town manager.
GameObject* AttackSparkTemplate() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  return sm ? sm->Particle_AttackSpark1.get() : nullptr;
}

// Case-sensitive substring match on either the object's name or the item's Name, so extra text
// around the name does not stop a match. The item may be null, and then only the object's name
// counts.
bool NameHas(const GameObject* held, const ItemSub* item, const char* part) {
  return held->name.find(part) != std::string::npos || (item && item->Name.find(part) != std::string::npos);
}
}  // namespace

// Looks the chat component up on first use and keeps the handle. A body without one says nothing.
// The key is itself readable text, so it is shown as it is when no Localize instance exists.
void CharacterStatus::Say(const std::string& key, float dist) {
  if (!m_ChatEvent) m_ChatEvent = GetComponent<ChatEvent>();
  ChatEvent* chat = m_ChatEvent.get();
  if (!chat) return;
  chat->Chat(Localize::Instance ? Localize::Instance->FindChat(key) : key, dist);
}

void CharacterStatus::StopGenericAnimeAndAction() {
  if (auto* cc = m_RigidbodyCC.get()) cc->TryStopGenericAnime();
  Links::StopGenericAction(gameObject());
}

void CharacterStatus::Heal(float amount) {
  if (!m_Health) m_Health = GetComponent<packages::controller::Health>();
  if (auto* h = m_Health.get()) h->Heal(amount);
}

// Takes the eyes first, then the head, then the body's own position, so a body with neither part
// set still yields a point for the spark.
engine::Vector3 CharacterStatus::SparkPosition() const {
  if (eyes) return eyes->position();
  if (Headtrm) return Headtrm->position();
  return transform()->position();
}

// Switches off what would go on steering or posing the body: its AI, agent, bone script and
// look-at. Each part is optional, and this method turns none of them back on. A null attacker only
// changes the log line.
void CharacterStatus::OnDeathDetails(GameObject* attacker) {
  const std::string& me = gameObject()->name;
  if (attacker)
    engine::Debug::Log(attacker->name + " killed " + me);
  else
    engine::Debug::Log(me + "has kicked the bucket.");
  if (CharacterAI* ai = m_CharacterAI.get()) ai->SetEnabled(false);
  if (auto* agent = m_NavMeshAgent.get()) agent->SetEnabled(false);
  if (auto* pose = GetComponent<BoneScriptAnimation>()) pose->SetEnabled(false);
  if (auto* ik = lookatIK.get()) ik->SetEnabled(false);
  // A death in the middle of a kick would otherwise leave the attack flag set, since the animation
  // may never reach its end event.
  isKickAttack = false;
}

// ---- eating and drinking

void CharacterStatus::OnEatChat() {
  // The flag lets the line through once, however often the animation repeats the event, until
  // EatDrinkChatFlagReset clears it.
  if (EatChatEnd) return;
  Say("Munch munch... Delicious!", kSayDistance);
  SetShapeSmile(3);
  EatChatEnd = true;
}

void CharacterStatus::OnDrinkChat() {
  if (DrinkChatEnd) return;
  Say("Gulp gulp...Delicious!", kSayDistance);
  SetShapeSmile(3);
  DrinkChatEnd = true;
}

void CharacterStatus::EatDrinkChatFlagReset() {
  EatChatEnd = false;
  DrinkChatEnd = false;
}

// Detaches and hides the held object without destroying it, then clears the handle, so a second
// call finds nothing and returns.
void CharacterStatus::EatEnd() {
  GameObject* held = DeleteItem.get();
  if (!held) return;
  held->transform()->SetParent(nullptr, true);
  held->SetActive(false);
  DeleteItem.reset();
}

// Applies a medicine's effect and then leaves the removal to EatEnd. Any other drink is only
// removed.
void CharacterStatus::DrinkEnd() {
  GameObject* held = DeleteItem.get();
  if (!held) return;
  ItemSub* item = held->GetComponent<ItemSub>();
  if (item && item->type == ItemSub::Type::Medicine) {
    if (NameHas(held, item, "Confusion medicine")) {
      if (CharacterAI* ai = Brain()) ai->ConfusionStartInvoke(0.5f);
    } else if (NameHas(held, item, "Love Potion")) {
      SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
      // Tells whether this body is the one being played; without a town manager the Player tag
      // decides. The played body only says a line, while other bodies pass the effect to their AI.
      const bool controlled = sm ? sm->m_Character.get() == gameObject() : CompareTag("Player");
      if (controlled)
        Say("I love myself!!", kSayDistance);
      else if (CharacterAI* ai = Brain())
        ai->LoveUpInstantInvoke();
      SetShapeSmile(20);
    }
  }
  // Must come last: it clears DeleteItem and hides the object whose name and type the checks above
  // read.
  EatEnd();
}

// ---- handing over, kissing

void CharacterStatus::GiveEnd() {
  GameObject* receiver = GiveChara.get();
  if (!receiver) return;
  auto* cc = receiver->GetComponent<packages::controller::RigidbodyCharacterController>();
  const bool seated = Links::IsSitting(receiver);
  if (cc) cc->TryStartGenericAnime(seated ? "" : "Get01", "Get01", true, false, true);
  if (!GiveItem) return;
  auto* rs = receiver->GetComponent<CharacterStatus>();
  if (!rs || rs->items.empty()) return;
  // Only the copy the receiver took just now: when its bag was full nothing was
  // added, and an older item must not come out of the bag.
  ItemSub* given = rs->items.back().get();
  if (!given || given != rs->lastAddedItem_.get()) return;
  // Clearing the mark makes each added copy count for one hand-over, so a repeated event stops at
  // the check above.
  rs->lastAddedItem_.reset();
  // From here GiveItem refers to the receiver's copy, no longer to the object the giver offered.
  GiveItem = given;
  GameObject* go = given->gameObject();
  for (auto* col : go->GetComponents<engine::Collider>()) col->SetEnabled(false);
  Transform* hand = rs->HandRtrm.get();
  if (!hand) {
    if (auto* anim = receiver->GetComponent<engine::Animator>()) hand = anim->GetBoneTransform(RightHandBone);
  }
  go->transform()->SetParent(hand ? hand : receiver->transform(), false);
  go->transform()->SetLocalPositionAndRotation(kGivenItemPosition, engine::Quaternion::Euler(kGivenItemRotation));
  // Bag copies are inactive, so this one is switched on last, once its colliders are off and it
  // sits in the hand.
  go->SetActive(true);
}

void CharacterStatus::KissEnd() {
  AddMood(1);
  if (auto* cc = m_RigidbodyCC.get()) cc->TryStopGenericAnime();
  engine::Rigidbody* rb = m_Rigidbody.get();
  if (!rb) return;
  // Three cases: true leaves the body kinematic on its seat, false only lifts the kinematic state,
  // and empty (no freezing seat) also freezes rotation so physics cannot tip the body over.
  std::optional<bool> seat = Links::FreezingSeatKinematic(gameObject());
  if (seat) {
    if (!*seat) rb->SetIsKinematic(false);
  } else {
    rb->SetIsKinematic(false);
    rb->SetFreezeRotation(true);
  }
}

// ---- sushi-shop reactions

void CharacterStatus::OnAnimeEat() {
  auto* cc = m_RigidbodyCC.get();
  switch (Event_EatType) {
    case SusiType::Tokujou:
    case SusiType::Jou:
    case SusiType::Nami: {
      // The three plain grades finish here at once. The wasabi and fish-bone cases only start an
      // animation, and their healing and mood change come from that animation's own later events.
      StopGenericAnimeAndAction();
      const bool best = Event_EatType == SusiType::Tokujou, good = Event_EatType == SusiType::Jou;
      Heal(best ? 100.0f : good ? 80.0f : 60.0f);
      AddMood(best ? 10 : good ? 6 : 3);
      Say("Delicious!", kSayDistance);
      break;
    }
    case SusiType::WasabiYamamori:
    case SusiType::WasabiGunkan:
      if (cc) cc->TryStartGenericAnime("", "Fist.HeadButt", true, false, false);
      break;
    case SusiType::SakanaHone:
      if (cc) cc->TryStartGenericAnime("", "Agony", true, false, false);
      break;
  }
}

void CharacterStatus::OnAnimeAttackEffect_HeadButt() {
  SoundPlaySE("hit1");
  if (GameObject* spark = AttackSparkTemplate())
    packages::controller::ObjectPool::Spawn(spark, SparkPosition(), spark->transform()->rotation());
  // The count runs on through both animations: hits 1 to 3 are head butts, and the third switches
  // to TukueBanban, whose hits bring it from 4 to 6. The equality test makes the switch happen
  // once.
  if (++Event_SusiyaZutuki == 3) {
    StopGenericAnimeAndAction();
    if (auto* cc = m_RigidbodyCC.get()) cc->TryStartGenericAnime("", "TukueBanban", true, false, false);
  }
}

void CharacterStatus::OnAnimeAttackEffect_TukueBanban() {
  SoundPlaySE("hit1");
  Links::MakeParticleAt(SparkPosition(), engine::Quaternion::identity(), kParticleAttackSpark);
  if (++Event_SusiyaZutuki < 6) return;
  if (Event_EatType == SusiType::WasabiYamamori) {
    Heal(10);
    AddMood(-3);
  } else if (Event_EatType == SusiType::WasabiGunkan) {
    Heal(7);
    AddMood(-2);
  }
  Say("Wow!", kSayDistance);
  if (auto* cc = m_RigidbodyCC.get()) cc->TryStopGenericAnime();
  // The next meal has to count from 0; left at 6, the next head butt would make 7 and the switch
  // at 3 would never come.
  Event_SusiyaZutuki = 0;
}

void CharacterStatus::OnAnimeAgonyEnd() {
  Heal(10);
  AddMood(-4);
  Say("Whew!", kSayDistance);
  StopGenericAnimeAndAction();
  Event_SusiyaZutuki = 0;
}

// ---- ends of named animations and actions

void CharacterStatus::OnGenericAnimeEnd(int Move) {
  auto* cc = m_RigidbodyCC.get();
  if (Move == 1) {
    if (engine::NavMeshAgent* agent = m_NavMeshAgent.get()) {
      // Off and back on: the agent takes up the body's new place.
      const bool was = agent->enabled();
      // An agent that was already off stays off, because its earlier state is what gets restored.
      agent->SetEnabled(false);
      agent->SetEnabled(was);
    }
    if (cc) cc->TryStopGenericAnime();
    if (engine::Rigidbody* rb = m_Rigidbody.get()) rb->SetUseGravity(true);
  } else if (cc) {
    cc->TryStopGenericAnime();
  }
}

void CharacterStatus::OnGenericActionEnd(int Move) {
  if (Move == 1) {
    engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    const bool was = agent && agent->enabled();
    // The agent is off while the position is written, so it cannot pull the body back to its old
    // place. It returns to its earlier state only after the move.
    if (agent) agent->SetEnabled(false);
    // The action moved the body in the animation only: the body follows its
    // hips over the ground, keeping its feet where they are.
    if (engine::Animator* anim = m_Animator.get())
      if (Transform* hips = anim->GetBoneTransform(engine::HumanBodyBones::Hips)) {
        const engine::Vector3 h = hips->position();
        // With the body at (2, 0, 5) and the hips at (3, 0.9, 6), the body goes to (3, 0, 6).
        transform()->SetPosition({h.x, transform()->position().y, h.z});
      }
    if (engine::Rigidbody* rb = m_Rigidbody.get()) rb->SetUseGravity(true);
    if (agent) agent->SetEnabled(was);
  }
  Links::StopGenericAction(gameObject());
}

}  // namespace game
