// Liking shown over the head, following the player once liking is high, and
// the small talk of classmates walking their routes.
#include <algorithm>
#include <array>

#include "characters/CharacterStatus.h"
#include "characters/LoveFaceHot.h"
#include "characters/Sit.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/core/Hook.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/ik/LookAtIK.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "people/StudentManager.h"
#include "visibility/ParticleManager.h"
#include "engine/core/Layers.h"
#include "engine/math/Random.h"

namespace game {

using engine::GameObject;
using engine::Handle;
using engine::Transform;
using engine::Vector3;

namespace {

// Liking above this shows a heart and makes the character follow the player.
constexpr int kLikeLover = 70;
constexpr float kMarkTime = 10.0f;
// Handed to SayNear as the chat distance, not compared in this file.
constexpr float kLoveLineDistance = 10.0f;

// Small talk.
constexpr float kZatudanPlayerSqr = 60.0f;
constexpr float kFriendRadius = 1.2f;
// Counted in calls of ZatudanStart, not in seconds: after a pair talk the next five calls only
// count down and the sixth may speak.
constexpr int kZatudanPairCool = 5;
constexpr int kZatudanAloneCool = 2;
// Extra values added to the monologue roll that stand for saying nothing. With 10 monologues the
// roll covers 15 values, and 5 of them stay silent.
constexpr int kSilentMonologues = 5;
constexpr float kZatudanDistance = 10.0f;
constexpr float kOpenerTime = 7.0f;
constexpr float kReplyTime = 8.0f;
constexpr float kOpenerRaise = 0.3f;
// The engine's built-in Ignore Raycast layer, where a body is parked while it queries its own
// layer.
constexpr int kIgnoreRaycastLayer = 2;

// An unknown status or an id outside the list reads as 0, neutral liking, which still passes the
// "not disliked" test in SearchFriendMob.
int LikeOf(const CharacterStatus* st, int id) {
  if (!st || id < 0 || id >= static_cast<int>(st->Likability.size())) return 0;
  return st->Likability[static_cast<size_t>(id)];
}

// Does nothing when the brain, its LookAtIK or the target is missing, leaving the earlier gaze as
// it was. The IK is switched on here and not off again.
void LookAt(CharacterAI* ai, Transform* target) {
  packages::ik::LookAtIK* ik = ai ? ai->m_LookAtIK.get() : nullptr;
  if (!ik || !target) return;
  ik->solver.target = target;
  ik->SetEnabled(true);
}

// Falls back to the body's own transform, so null comes back only for a null brain.
Transform* HeadOf(const CharacterAI* ai) {
  const CharacterStatus* st = ai ? ai->m_CharacterStatus.get() : nullptr;
  if (st && st->Headtrm) return st->Headtrm.get();
  return ai ? ai->transform() : nullptr;
}

}  // namespace

// Tries the status's head, then the head bone of a humanoid rig, then the body's own transform, so
// marks have a parent even on a model without a known head.
Transform* CharacterAI::HeadBone() const {
  if (const CharacterStatus* st = m_CharacterStatus.get())
    if (Transform* head = st->Headtrm.get()) return head;
  if (m_Animator && m_Animator->isHuman())
    if (Transform* head = m_Animator->GetBoneTransform(engine::HumanBodyBones::Head)) return head;
  return transform();
}

GameObject* CharacterAI::MakeMoodMark(Handle<GameObject>& slot, const char* name) {
  // The mark's look comes from the effect templates; the object carries its place
  // over the head and is hidden after 10 s.
  GameObject* mark = GameObject::Create(name);
  mark->transform()->SetParent(HeadBone(), false);
  mark->transform()->SetLocalPosition(Vector3::zero());
  slot = mark;
  // The method is found by its name as text, so renaming HideParticle must change this string too.
  // The call hides whichever marks are showing, not just the new one.
  Invoke("HideParticle", kMarkTime);
  return mark;
}

// Marks are switched off, not destroyed, and their slots stay filled. CheckMoodParticle relies on
// that: a filled slot stops it from making the same mark again.
void CharacterAI::HideParticle() {
  for (Handle<GameObject>* p : {&m_ParticleAnger, &m_ParticleFun, &m_ParticleHeart})
    if (GameObject* g = p->get(); g && g->activeSelf()) g->SetActive(false);
}

// Reports the first mark showing in the order heart, anger, fun, so a heart hides the others from
// the answer.
std::string CharacterAI::MoodName() const {
  const std::pair<const Handle<GameObject>*, const char*> marks[] = {
      {&m_ParticleHeart, "heart"}, {&m_ParticleAnger, "anger"}, {&m_ParticleFun, "fun"}};
  for (const auto& [slot, name] : marks)
    if (const GameObject* g = slot->get(); g && g->activeSelf()) return name;
  return "none";
}

// Without a Localize instance the key itself is spoken. The line is also stored in str_Aisatu,
// replacing the earlier greeting.
void CharacterAI::SayNear(const std::string& key, float dist) {
  if (!m_ChatEvent) return;
  const std::string line = Localize::Instance ? Localize::Instance->FindChat(key) : key;
  m_ChatEvent->str_Aisatu = line;
  m_ChatEvent->Chat(line, dist);
}

void CharacterAI::CheckMoodParticle() {
  // In a fight only the fun and heart marks go; an anger mark may stay. Running away hides all
  // three.
  if (isMoveMode == MoveMode::Chase || isMoveMode == MoveMode::Attack) {
    for (Handle<GameObject>* p : {&m_ParticleFun, &m_ParticleHeart})
      if (GameObject* g = p->get()) g->SetActive(false);
    return;
  }
  if (isMoveMode == MoveMode::Runaway) {
    HideParticle();
    return;
  }
  const CharacterStatus* status = m_CharacterStatus.get();
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!status || !sm || !sm->m_CharacterStatus) return;
  const int playerId = sm->m_CharacterStatus->ID;
  // The player's ID indexes this character's liking list, so an ID outside it ends the check
  // before the read below.
  if (playerId < 0 || playerId >= static_cast<int>(status->Likability.size())) return;
  CheckMoodParticle(status->Likability[playerId], status->isMood, status->Sex);
}

void CharacterAI::CheckMoodParticle(int like, int mood, int sex) {
  // Handing over to the version without arguments cannot loop: in these three modes it returns
  // before it would call back here.
  if (isMoveMode == MoveMode::Chase || isMoveMode == MoveMode::Attack || isMoveMode == MoveMode::Runaway) {
    CheckMoodParticle();
    return;
  }
  Transform* head = HeadBone();
  LoveFaceHot* loveFace = head ? head->gameObject()->GetComponentInChildren<LoveFaceHot>(true) : nullptr;
  // Liking of 70 itself still belongs to this branch; 71 is the first value to go on to the heart.
  // Negative liking outranks mood: liking -5 with mood 1 gives anger, liking 20 with mood 1 gives
  // fun, and liking 20 with mood 0 makes no mark.
  if (like <= kLikeLover) {
    // Once liking has dropped to the limit or below, the hot face goes, so a later rise has to
    // make it again.
    if (loveFace) engine::Destroy(loveFace->gameObject());
    if (like < 0) {
      if (!m_ParticleAnger) MakeMoodMark(m_ParticleAnger, "Anger");
    } else if (mood > 0) {
      if (!m_ParticleFun) MakeMoodMark(m_ParticleFun, "Fun");
    } else if (mood < 0) {
      if (!m_ParticleAnger) MakeMoodMark(m_ParticleAnger, "Anger");
    }
    return;
  }
  // The heart, the lines and the start of following come once per brain; later
  // recruiting goes through the talk menu's come-on command.
  if (m_ParticleHeart) return;
  // Filling this slot is what makes the rest one-time, as the test above returns from then on,
  // even after the mark is hidden.
  MakeMoodMark(m_ParticleHeart, "Heart");
  if (!loveFace)
    if (auto* pm = engine::Required(ParticleManager::Instance, "ParticleManager"))
      pm->MakeParticle(gameObject(), ParticleManager::Ptype::Blush, true);
  // A defender keeps its greeting and says nothing: the whole line, the random
  // choice included, is skipped.
  const bool defending = isMoveMode == MoveMode::Defend;
  if (like >= 100) {
    if (!defending) {
      std::string key = sex == 1 ? "あなたが好きでたまらない" : "お前のすべてが欲しい";
      // Roll 0 replaces the line for either sex, roll 1 only when sex is 1, and roll 2 keeps the
      // line chosen by sex.
      const int roll = engine::Random::Range(0, 3);
      if (roll == 1 && sex == 1) key = "私は あなたのものです";
      if (roll == 0) key = "好きすぎて狂いそう";
      SayNear(key, kLoveLineDistance);
    }
    // Outside the defending test, so a defender at 100 still plays the reaction without speaking.
    if (auto* cc = m_RigidbodyCC.get()) {
      if (const Sit* sit = m_Sit.get(); sit && sit->Kitten)
        cc->TryStartGenericAnime("Caress_idle", "", true, true, true);
      else
        cc->TryStartGenericAnime("", "talk_surprise02", true, true, false);
    }
  } else if (like >= 90) {
    if (!defending) SayNear("大好き♪", kLoveLineDistance);
  } else {
    SayNear("好き。", kLoveLineDistance);
  }
  if (CharacterStatus* st = m_CharacterStatus.get()) st->SetShapeMouthSmile(0);
  // Comes last, since it changes the mode to Defend, which the lines above read to decide whether
  // to speak.
  if (auto* sm = engine::Required(SystemManager::Instance, "SystemManager")) DefendStart(sm->m_Character.get());
}

// Turns the brain into a defender of the given body. A null body is accepted: the mode change then
// finds no target, and the next Defend step gives the duty up and restores the purpose.
void CharacterAI::DefendStart(GameObject* gobj) {
  PatrolEnd = false;
  isPatroled = -1;
  MoveComplite = false;
  WillDestroyObjReset();
  // Saved before being overwritten; Defend and the Runaway mode put it back when the defending
  // ends.
  PurposeModeOriginal = isPurposeMode;
  isPurposeMode = PurposeMode::Defender;
  SetEnabled(true);
  // Must precede ChangeMoveMode, which takes the defended body from this target and registers the
  // defender with its CharacterStatus.
  Agent_Target = gobj ? gobj->transform() : nullptr;
  ChangeMoveMode(MoveMode::Defend);
  DefendHuman = true;
  DefendCharacter = gobj;
  // Makes PatrolStep start its next route on the navigation mesh; it is read only while isPatroled
  // is -1, as set above.
  NavMeshFlag = true;
  // ChangeMoveMode stops abilities only when a ragdoll component exists and is at rest, so an
  // active seat is left explicitly.
  if (Sit* sit = m_Sit ? m_Sit.get() : GetComponent<Sit>(); sit && sit->IsActive()) sit->StopAbility();
}

void CharacterAI::LoveUpInstantInvoke() {
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (CharacterStatus* st = m_CharacterStatus.get(); st && sm && sm->m_CharacterStatus)
    st->AddLike(sm->m_CharacterStatus->ID, 70);
  // Runs even if no liking could be added, and may start the following at once if liking is now
  // above the limit.
  CheckMoodParticle();
}

int CharacterAI::ZatudanTopicFor(int topic, int sex) {
  // Girls' topics: a boy takes the one before.
  if (sex == 1) return topic;
  // Goes back two, because 29 is itself a replaced topic. The others go back one, for example 33
  // to 32.
  if (topic == 30) return 28;
  if (topic == 4 || topic == 29 || topic == 33 || topic == 46) return topic - 1;
  return topic;
}

bool CharacterAI::HitorigotoAllowed(int line, float gameTime, float intelligence, int hungry) {
  switch (line) {
    case 0: return gameTime >= 31200.0f;
    case 1: return gameTime >= 31200.0f && gameTime <= 54000.0f;
    case 2: return intelligence >= 20.0f && gameTime >= 31200.0f;
    case 3: return hungry >= 10;
    case 7: return gameTime <= 45000.0f;
    default: return true;
  }
}

void CharacterAI::ZatudanStart() {
  if (!Patrol) return;
  // The countdown runs only while patrolling, but before the class and distance tests, so it goes
  // on while the player is far away.
  if (ZatudanCnt != 0) {
    --ZatudanCnt;
    return;
  }
  const CharacterStatus* st = m_CharacterStatus.get();
  if (!st || StudentManager::GetClassroomFromID(st->ID) <= 0) return;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm || sm->GetDistancePlayer(transform()->position()) >= kZatudanPlayerSqr) return;
  ChatEvent* chat = m_ChatEvent.get();
  if (GameObject* partner = SearchFriendMob(transform(), kFriendRadius, "Player")) {
    // The counter is zero here, so adding sets it to five. Only this speaker is charged; the
    // partner's own counter is untouched.
    ZatudanCnt += kZatudanPairCool;
    CharacterAI* other = partner->GetComponent<CharacterAI>();
    LookAt(this, HeadOf(other));
    LookAt(other, HeadOf(this));
    // One topic number serves both sides, 0 being the opener and 1 the reply, and the speaker's
    // sex alone decides the replacement.
    const int topic = ZatudanTopicFor(engine::Random::Range(0, ChatEvent::GetChatZatudanMax()), st->Sex);
    if (chat) chat->Chat(ChatEvent::GetChatZatudan(topic, 0), kZatudanDistance, kOpenerTime, kOpenerRaise);
    if (ChatEvent* reply = partner->GetComponent<ChatEvent>())
      reply->Chat(ChatEvent::GetChatZatudan(topic, 1), kZatudanDistance, kReplyTime);
    return;
  }
  // Charged before the roll, so a silent roll or a line that is not allowed also uses up the two
  // calls.
  ZatudanCnt += kZatudanAloneCool;
  const int line = engine::Random::Range(0, ChatEvent::GetChatHitorigotoMax() + kSilentMonologues);
  if (line >= ChatEvent::GetChatHitorigotoMax()) return;
  if (!HitorigotoAllowed(line, sm->GameTime, st->Intelligence, st->Hungry)) return;
  if (chat) chat->Chat(ChatEvent::GetChatHitorigoto(line), kZatudanDistance, ChatEvent::ChatShowTime);
}

// Returns the first suitable classmate in the order the physics query reports, not the nearest.
// Null comes back for no transform, an unknown layer, a missing status or no match.
GameObject* CharacterAI::SearchFriendMob(Transform* trm, float radius, const std::string& LayerName) {
  if (!trm) return nullptr;
  // The query writes only as many hits as the buffer holds, so an empty buffer would find nobody.
  // More than 100 hits are cut off.
  if (Colbuffer.empty()) Colbuffer.resize(100, nullptr);
  const int layer = engine::LayerMask::NameToLayer(LayerName);
  // An unknown layer name gives -1, which cannot be used for the shift that builds the mask.
  if (layer < 0) return nullptr;
  // Out of the query while it runs, so the body does not find itself.
  GameObject* self = gameObject();
  const int ownLayer = self->layer();
  self->SetLayer(kIgnoreRaycastLayer);
  const int found = engine::Physics::OverlapSphereNonAlloc(trm->position() + Vector3{0, 1, 0}, radius, Colbuffer,
                                                           1 << layer);
  // Put back right after the query, before the first return that could leave the body on the wrong
  // layer.
  self->SetLayer(ownLayer);
  const CharacterStatus* mine = m_CharacterStatus.get();
  if (!mine) return nullptr;
  const int myClass = StudentManager::GetClassroomFromID(mine->ID);
  GameObject* friendBody = nullptr;
  for (int i = 0; i < found && !friendBody; ++i) {
    engine::Collider* c = Colbuffer[static_cast<size_t>(i)];
    if (!c || c->gameObject() == self || c->CompareTag("Player")) continue;
    const CharacterStatus* theirs = c->GetComponent<CharacterStatus>();
    if (!theirs) continue;
    const int theirClass = StudentManager::GetClassroomFromID(theirs->ID);
    const CharacterAI* ai = c->GetComponent<CharacterAI>();
    // Both must share a real class, as 0 or less means none. Liking is checked one way only, mine
    // towards theirs, and the other must be walking a route too.
    if (theirClass > 0 && theirClass == myClass && LikeOf(mine, theirs->ID) >= 0 && ai && ai->Patrol)
      friendBody = c->gameObject();
  }
  // The buffer holds nothing past the query.
  std::fill(Colbuffer.begin(), Colbuffer.end(), nullptr);
  return friendBody;
}

}  // namespace game
