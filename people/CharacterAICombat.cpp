// How a brain meets violence: the attackers it keeps, fighting back with what
// its inventory holds, fleeing to its home or a refuge, warning the people
// around it, and the fights started by contact.
#include <algorithm>
#include <array>
#include <span>

#include "characters/BoneScriptAnimation.h"
#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "characters/Sit.h"
#include "characters/Sleep.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Hook.h"
#include "packages/controller/CharacterIK.h"
#include "packages/controller/Fall.h"
#include "packages/controller/Health.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/Item.h"
#include "packages/controller/MeleeWeapon.h"
#include "packages/controller/NavMeshAgentBridge.h"
#include "packages/controller/PlayerInput.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/ik/LookAtIK.h"
#include "packages/spline/SplineMove.h"
#include "people/AI_MovePointManager.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "vehicles/PoliceManager.h"
#include "visibility/IsRendered.h"
#include "engine/core/Layers.h"
#include "engine/math/Random.h"
#include "engine/core/Time.h"

namespace game {

using engine::Collider;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using packages::controller::Health;
using packages::controller::Inventory;

namespace {

// Upper bound on the colliders one overlap query can report; any beyond the hundredth are not
// delivered.
constexpr int kColliderBuffer = 100;
// The layer a body is put on for the length of its own query, so that it does not find itself.
constexpr int kIgnoreRaycastLayer = 2;
// Squared ranges of the fight: hands, guns, a sniper's gun.
constexpr float kMeleeRangeSq = 1.8f;
// All of these are compared with squared lengths, which spares a square root: 500 is about 22
// units, 3000 about 55.
constexpr float kGunRangeSq = 500.0f;
constexpr float kSniperRangeSq = 3000.0f;
// Beyond this a melee fighter takes out its next item; below kGunTooCloseSq a gunman with a melee weapon does.
constexpr float kMeleeSwitchSq = 20.0f;
constexpr float kGunTooCloseSq = 2.0f;
constexpr float kArriveSq = 2.0f;
// Unlike the ranges above, the three chat distances are plain lengths, handed to Chat as they are.
constexpr float kShoutDistance = 5.0f;
constexpr float kStartleDistance = 10.0f;
constexpr float kGarbleDistance = 30.0f;
// Liking above which an alerted character with a reason to fight still does not attack.
constexpr int kAlertForgive = 10;
// A hit from someone liked is let pass only while health is above this.
constexpr float kForgiveHealth = 85.0f;

bool Contains(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// A missing body, or one without a Health component, counts as not dead.
bool BodyDead(const GameObject* body) {
  const Health* h = body ? body->GetComponent<Health>() : nullptr;
  return h && h->currentHealth() <= 0.0f;
}

std::string Chat(const std::string& key) { return Localize::Instance ? Localize::Instance->FindChat(key) : key; }

// This brain's liking for `other`'s character, or `fallback` without a numbered record.
int LikingFor(const CharacterStatus* mine, const GameObject* other, int fallback) {
  const CharacterStatus* theirs = other ? other->GetComponent<CharacterStatus>() : nullptr;
  // The other character's ID is the index into this brain's own table, so a negative ID or one
  // past the end must be caught before the cast to size_t.
  if (!mine || !theirs || theirs->ID < 0 || theirs->ID >= static_cast<int>(mine->Likability.size())) return fallback;
  return mine->Likability[static_cast<size_t>(theirs->ID)];
}

// Gives null for a body without an Animator or with a non-humanoid rig; callers then leave their
// look target as it was.
engine::Transform* BoneOf(GameObject* body, engine::HumanBodyBones bone) {
  engine::Animator* a = body ? body->GetComponent<engine::Animator>() : nullptr;
  if (!a || !a->isHuman()) return nullptr;
  return a->GetBoneTransform(bone);
}

// Goes by parts of the item type's name, with case counting. An item type that matches none of
// these words is fought with at melee range, so a new gun needs one of them in its name.
bool IsGun(const packages::controller::ItemType* t) {
  if (!t) return false;
  return Contains(t->name, "Pistol") || Contains(t->name, "Rifle") || Contains(t->name, "Shot") ||
         Contains(t->name, "Rocket");
}

}  // namespace

// ---- the attacker list

GameObject* CharacterAI::GetAttacker() const { return m_Attacker.empty() ? nullptr : m_Attacker.front().get(); }

// The list has a fixed length with the newest attacker in front: adding C to [A, B, empty] gives
// [C, A, B], and the entry in the last slot drops off. The same body may be entered more than
// once. The check against itself is by name, so a body sharing this one's name is refused too.
void CharacterAI::AttackerAdd(GameObject* attacker) {
  if (!attacker || attacker->name == gameObject()->name) return;
  if (m_Attacker.size() != AttackerSlots) m_Attacker.resize(AttackerSlots);
  m_Attacker.pop_back();
  m_Attacker.insert(m_Attacker.begin(), engine::Handle<GameObject>(attacker));
}

// Fills each gone or dead slot with a copy of the one behind it. With three slots, [gone, B, C]
// becomes [B, B, C]. Attack runs this before it reads the front slot.
void CharacterAI::AttackerCheck() {
  if (m_Attacker.size() != AttackerSlots) m_Attacker.resize(AttackerSlots);
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  for (size_t i = 0; i < m_Attacker.size(); ++i) {
    GameObject* a = m_Attacker[i].get();
    // A body removed from the scene leaves its slot as a dead one does, so the
    // living attackers behind it are still fought.
    const bool gone = !a;
    // A dead body that carries PlayerInput keeps its slot; other dead bodies lose theirs.
    const bool dead = a && BodyDead(a) && !a->GetComponent<packages::controller::PlayerInput>();
    if (!gone && !dead) continue;
    // A dead enemy leaving the list also takes this body out of the battle count.
    if (dead && a->CompareTag("Enemy") && sm) sm->BattleCntAdd(gameObject(), false);
    // The next slot keeps its entry: the same body may stand in both.
    m_Attacker[i] = i + 1 < m_Attacker.size() ? m_Attacker[i + 1] : engine::Handle<GameObject>();
  }
  // A sniper with nobody in front falls back on the player's character, so it does not drop out of
  // the fight for want of an attacker.
  if (isSniper && !m_Attacker[0] && sm) m_Attacker[0] = sm->m_Character;
}

// Empties the slots but keeps their number, then reports this body as out of the battle.
void CharacterAI::AttackerReset() {
  for (auto& a : m_Attacker) a.reset();
  if (auto* systemManager = engine::Required(SystemManager::Instance, "SystemManager"))
    systemManager->BattleCntAdd(gameObject(), false);
}

// Overwrites the front slot without moving the others back, and keeps the navigation target in
// step with it. A null argument clears both.
void CharacterAI::SetAttacker0(GameObject* gobj) {
  if (m_Attacker.size() != AttackerSlots) m_Attacker.resize(AttackerSlots);
  m_Attacker[0] = gobj;
  Agent_Target = gobj ? gobj->transform() : nullptr;
}

// ---- weapons

void CharacterAI::HasWeaponCheck() {
  // Must run before RevengeCheck, which only reads the HasWeapon flag left here; OnDamage and
  // AlertReceive both keep that order. Anything in hand or available in the inventory counts as a
  // weapon.
  Inventory* inv = GetComponent<Inventory>();
  const CharacterStatus* st = m_CharacterStatus.get();
  MeleeWeaponFlag = st && st->m_MeleeWeapon;
  if (inv && inv->HasEquippedItem()) {
    HasWeapon = true;
  } else {
    HasWeapon = inv && !inv->GetAvailableItems().empty();
  }
  HasWeaponChecked = true;
}

bool CharacterAI::RevengeCheck() const {
  const CharacterStatus* st = m_CharacterStatus.get();
  if (!HasWeapon || !st) return false;
  // One of the three reasons is enough, but only together with a weapon: an angry character with
  // empty hands flees.
  return st->isPersonality == CharacterStatus::Personality::Kougeki || st->isMood < 0 || st->Revenge;
}

// ---- the fight step

void CharacterAI::Attack() {
  // One step of the fight: wait, tidy the attacker list, face the attacker, see to the item in
  // hand, then either chase or use the item. The exits that set waitcnt to zero start a new wait.
  const float dt = engine::Time::fixedDeltaTime();
  // The wait must be exceeded, not just reached. With AttackWait at 0.5 and a step of 0.02
  // seconds, that is about 26 steps between uses. A dead body also ends here and only counts time.
  if (waitcnt <= AttackWait || Dead()) {
    AttackTime += dt;
    waitcnt += dt;
    return;
  }
  // waitcnt is left alone here, so the fight goes on at the first step after the ragdoll ends.
  if (IsRagdoll()) return;
  AttackerCheck();
  GameObject* attacker = GetAttacker();
  if (!attacker) {
    // A mode stored in nextMoveMode is used once and then cleared; without one the brain goes back
    // to Goto.
    if (nextMoveMode != MoveMode::None) {
      ChangeMoveMode(nextMoveMode);
      nextMoveMode = MoveMode::None;
    } else {
      ChangeMoveMode(MoveMode::Goto);
    }
    waitcnt = 0;
    return;
  }
  Transform* t = transform();
  const Vector3 at = attacker->transform()->position();
  // The turn comes before the sniper's ray below, which is cast along the body's forward
  // direction.
  FaceFlat(at);
  if (attacker->GetComponent<engine::Animator>()) {
    if (auto* ik = m_LookAtIK.get()) {
      if (Transform* head = BoneOf(attacker, engine::HumanBodyBones::Head)) ik->solver.target = head;
      ik->SetEnabled(true);
    }
    if (auto* cik = GetComponent<packages::controller::CharacterIK>()) cik->SetEnabled(true);
  }
  Inventory* inv = GetComponent<Inventory>();
  const std::vector<packages::controller::ItemType*> listed =
      inv ? inv->GetAvailableItems() : std::vector<packages::controller::ItemType*>{};
  // With empty hands it takes the first available item, provided the two counts together show at
  // least one.
  if (inv && !inv->HasEquippedItem() && !listed.empty()) {
    packages::controller::ItemType* first = listed.front();
    if (inv->GetItemCount(first, true) + inv->GetItemCount(first, false) > 0) inv->EquipItem(first);
  }
  // Read after the equip above, so that an item just taken in hand is the one judged.
  packages::controller::ItemType* held = inv ? inv->GetCurrentItemType(true) : nullptr;
  ShootableWeaponFlag = IsGun(held);
  // Without an inventory held is null and IsGun is false, so inv is only used here when it exists.
  const float ammo = ShootableWeaponFlag ? inv->GetItemCount(held, true) + inv->GetItemCount(held, false) : 0.0f;
  const float d2 = (at - t->position()).sqrMagnitude();
  if (listed.size() > 1) {
    // A melee fighter at a squared distance of 25 is past 20 and tries its next item. A gunman
    // changes at 1.5, below 2, or when out of ammunition, but only if MeleeWeaponFlag is set;
    // otherwise the gun stays in hand.
    const bool next = (!ShootableWeaponFlag && d2 > kMeleeSwitchSq) ||
                      (ShootableWeaponFlag && MeleeWeaponFlag && (ammo <= 0.0f || d2 < kGunTooCloseSq));
    if (next) {
      const std::vector<packages::controller::ItemType*> primaries = inv->PrimaryItemTypes();
      if (!primaries.empty()) {
        const int idx = inv->GetCurrentPrimaryIndex();
        // Steps through the primary items in a ring: with three of them, index 2 is followed by 0.
        inv->EquipItem((idx + 1) % static_cast<int>(primaries.size()));
      }
    }
  }
  if (isSniper) {
    const int mask = engine::LayerMask::GetMask({"Default"});
    // Something on the Default layer within 3 units ahead, at a height of 1, blocks the shot, and
    // the sniper waits instead of firing. Triggers do not block.
    if (engine::Physics::Raycast(t->position() + Vector3{0, 1, 0}, t->forward(), 3.0f, mask,
                                 engine::QueryTriggerInteraction::Ignore)) {
      waitcnt = 0;
      return;
    }
  }
  // ShootableWeaponFlag was set before any change of item above, so the new item's range counts
  // from the next step on.
  const float range = !ShootableWeaponFlag ? kMeleeRangeSq : (isSniper ? kSniperRangeSq : kGunRangeSq);
  // At 25 units the squared distance is 625: a gunman gives chase, while a sniper, with 3000
  // allowed, uses the gun from there.
  if (d2 > range) {
    Agent_Target = attacker->transform();
    ChangeMoveMode(MoveMode::Chase);
    waitcnt = 0;
    return;
  }
  if (packages::controller::Item* item = inv ? inv->GetCurrentItem(true) : nullptr) {
    item->SetEnabled(true);
    // Only a successful use sets the pause; a failed one is tried again after the wait already in
    // force.
    if (item->TryUse()) AttackWait = 0.5f;
  }
  waitcnt = 0;
}

// OnDamage starts this by name through Invoke, so a rename must change that string as well.
void CharacterAI::AttackerStart() {
  isPurposeMode = PurposeMode::Attacker;
  AttackTime = 0;
  // While SitDisableColFlag is set, OnTriggerEnter turns the collision off. Both are undone here,
  // or the next trigger would switch it off again.
  if (SitDisableColFlag) {
    ActiveCol(true);
    SitDisableColFlag = false;
  }
}

void CharacterAI::BattleBGMCheck() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  const Transform* target = Agent_Target.get();
  const GameObject* player = sm ? sm->m_Character.get() : nullptr;
  // Counts this body into the battle only while it lives and its target is the player's character,
  // matched by name.
  if (!target || !player || target->gameObject()->name != player->name || Dead()) return;
  sm->BattleCntAdd(gameObject(), true);
}

// ---- being hit

void CharacterAI::OnDamage(GameObject* attacker) {
  // The order matters: events fire first, then come the friendly-fire and liking filters, and only
  // a hit that passes both leads to a fight, a flight or an alarm.
  if (!attacker) return;
  const bool dead = Dead();
  if (!dead && EventOnDamage) m_Event.Invoke(0);
  if (dead && EventOnDeath) m_EventDeath.Invoke(0);
  // The events above have already fired, so a hit between enemies still raises them even when it
  // is otherwise ignored.
  if (!FriendlyFire && CompareTag("Enemy") && attacker->CompareTag("Enemy")) return;
  HasWeaponCheck();
  const bool revenge = RevengeCheck();
  if (!dead) {
    const float health = m_Health ? m_Health->currentHealth() : 0.0f;
    // With a liking of 3, a hit that leaves health at 90 is ignored, and one that leaves 80 is
    // answered. Returning here also skips the police and the alarm. Without a Health component the
    // value is 0, so nothing is forgiven.
    if (LikingFor(m_CharacterStatus.get(), attacker, 0) > 0 && health > kForgiveHealth) return;
    AttackerAdd(attacker);
    if (revenge) Agent_Target = attacker->transform();
  }
  // A body in ragdoll gets longer before the delayed start, 4 seconds instead of 1.
  const float delay = IsRagdoll() ? 4.0f : 1.0f;
  // The body the player plays has its brain off: it neither runs nor fights back
  // (a delayed start would still fire and end what the player is doing).
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  const bool played = sm && sm->m_Character.get() == gameObject();
  if (!dead && !played) {
    if (revenge) {
      // The move mode changes at once; the purpose and the collision follow when AttackerStart
      // fires.
      ChangeMoveMode(MoveMode::Attack);
      Invoke("AttackerStart", delay);
    } else {
      Patrol = false;
      Invoke("RunawayStart", delay);
    }
  }
  // Goes by the name of the body that was hit, and also runs when that body is dead.
  if (Contains(gameObject()->name, "Keikan"))
    if (auto* police = engine::Required(PoliceManager::Instance, "PoliceManager")) police->KeikanChase(true, attacker);
  // The alarm also goes out for a dead body, so those nearby can still react.
  Invoke("AlertColInvoke", 0.2f);
}

// ---- fleeing

void CharacterAI::RunawayStart() {
  // A flight walks by the navigation agent: a body without one would stand in
  // the mode for good, its timetable stopped.
  if (!m_NavMeshAgent) return;
  ChangeMoveMode(MoveMode::Runaway);
  WalkStop = false;
  if (SitDisableColFlag) {
    ActiveCol(true);
    SitDisableColFlag = false;
  }
  LoopControl = false;
  LoopControlBai = 1;
  // Raises a slow walker to 3 and leaves a faster one as it is.
  Speed = std::max(Speed, 3.0f);
}

void CharacterAI::Runaway() {
  engine::NavMeshAgent* agent = m_NavMeshAgent.get();
  if (!agent) return;
  agent->speed = 3.0f;
  Transform* t = transform();
  // The first step chooses the destination and starts the run; later steps only watch for arrival.
  // The flag tells them apart and is cleared on arrival, so that the next flight chooses afresh.
  if (!RunawayStartFlag) {
    RunawayStartFlag = true;
    if (auto* cc = m_RigidbodyCC.get()) cc->TryStopAllAbilities();
    Patrol = false;
    isActionMode = ActionMode::None;
    const CharacterStatus* st = m_CharacterStatus.get();
    Transform* home = st ? st->HomePoint.get() : nullptr;
    // Homes whose object name contains either of these words are not fled to; such a character
    // looks for a refuge instead.
    const bool homeUsable =
        home && !Contains(home->gameObject()->name, "N_BiruBigGenkan") && !Contains(home->gameObject()->name, "Apart");
    // The upper bound is exclusive, so the draw is 0 to 3 and a usable home is chosen three times
    // in four.
    if (homeUsable && engine::Random::Range(0, 4) <= 2) {
      NavMeshStart(home);
      nextMoveMode = MoveMode::Action;
      nextActionMode = ActionMode::SleepDiss;
    } else {
      nextActionMode = ActionMode::Ducking;
      AI_MovePointManager* mp = engine::Required(AI_MovePointManager::Instance, "AI_MovePointManager");
      // The second argument is true one time in three.
      Transform* refuge = mp ? mp->PickRefuge(t->position(), engine::Random::Range(0, 3) == 0) : nullptr;
      if (!refuge) {
        // Nowhere to run: it ducks where it stands.
        LogOnce("no refuge point");
        ChangeMoveMode(MoveMode::None);
        CheckComplite();
        return;
      }
      NavMeshStart(refuge);
    }
    if (ChatEvent* chat = m_ChatEvent.get()) {
      chat->Chat(Chat("Heeelp!!"), kShoutDistance);
      chat->str_Aisatu = Chat(st && st->Sex == 1 ? "What's!?" : "Nooooo!!");
      Speed = 3.0f;
    }
    if (auto* cc = m_RigidbodyCC.get()) cc->TryStartGenericAnime("Ducking", "Ducking", true, true, false);
    // Lets the arrival test below schedule the end of the crouch.
    isDucking = true;
    return;
  }
  // The remaining distance means nothing until the path has been worked out, hence the tests
  // before it. IsInvoking keeps each further step from scheduling DuckingOFF again.
  if (isDucking && !agent->pathPending() && agent->hasPath() && agent->remainingDistance() <= agent->stoppingDistance &&
      !IsInvoking("DuckingOFF"))
    Invoke("DuckingOFF", 1.0f);
  if (!agent->enabled()) NavMeshSwitch();
  Transform* target = Agent_Target.get();
  // Arrival is a squared distance below 2, about 1.4 units. Without a target the body stays in
  // this mode.
  if (!target || (target->position() - t->position()).sqrMagnitude() >= kArriveSq) return;
  GameObject* first = GetAttacker();
  // Reaching a target with this word in its name reports the player, but only if the player is the
  // front attacker.
  if (Contains(target->gameObject()->name, "Kouban") && first && first->CompareTag("Player")) {
    if (auto* police = engine::Required(PoliceManager::Instance, "PoliceManager")) {
      // A true result shows the player the message; a false one leads to PoliceDie.
      if (police->KeikanChase(false, first)) {
        if (auto* sm = engine::Required(SystemManager::Instance, "SystemManager"))
          sm->MessageAdd(Localize::Instance ? Localize::Instance->FindKey("警察に通報された！注意！")
                                            : std::string("警察に通報された！注意！"));
      } else {
        police->PoliceDie(first);
      }
    }
  }
  isMoveMode = MoveMode::None;
  // These flags must be reset before CheckComplite, so that whatever follows does not find the
  // state of the finished flight.
  RunawayStartFlag = false;
  SitFlag = false;
  SitDisableColFlag = false;
  GotoCnt = 0;
  CheckComplite();
}

// Started by name from Runaway one second after arrival.
void CharacterAI::DuckingOFF() {
  if (auto* cc = m_RigidbodyCC.get()) cc->TryStopGenericAnime();
  isDucking = false;
}

void CharacterAI::StopAbilities() {
  auto* cc = m_RigidbodyCC.get();
  if (!cc) return;
  engine::Animator* animator = m_Animator.get();
  // A disabled Animator is switched on just while the abilities are stopped, then put back as it
  // was found.
  const bool wasOff = animator && !animator->enabled();
  if (wasOff) animator->SetEnabled(true);
  cc->TryStopGenericAnime();
  cc->TryStopAllGeneric();
  if (auto* fall = m_Fall.get()) cc->TryStopAbility(fall);
  if (wasOff) animator->SetEnabled(false);
  if (Sleep* sleep = GetComponent<Sleep>(); sleep && sleep->IsActive()) sleep->StopAbility();
}

// ---- alerts

void CharacterAI::AlertColInvoke() { AlertCol(25.0f, "Player"); }

// Fills the first n entries of the shared Colbuffer and returns n. Entries from n on are left from
// earlier queries and must not be read, and the next call overwrites the rest.
int CharacterAI::OverlapWithoutSelf(const Vector3& center, float radius, const std::string& LayerName) {
  if (Colbuffer.size() < kColliderBuffer) Colbuffer.assign(kColliderBuffer, nullptr);
  GameObject* go = gameObject();
  const int layer = go->layer();
  go->SetLayer(kIgnoreRaycastLayer);
  const int n = engine::Physics::OverlapSphereNonAlloc(center, radius, std::span<Collider*>(Colbuffer),
                                                       engine::LayerMask::GetMask({LayerName}));
  // The old layer is put back straight after the query, before the caller does anything with the
  // result.
  go->SetLayer(layer);
  return n;
}

void CharacterAI::AlertCol(float radius, const std::string& LayerName) {
  const int n = OverlapWithoutSelf(transform()->position() + Vector3{0, 1.8f, 0}, radius, LayerName);
  // Brains, not colliders: a body with several colliders on the layer hears it once.
  std::vector<engine::Handle<CharacterAI>> heard;
  for (int i = 0; i < n; ++i) {
    Collider* c = Colbuffer[static_cast<size_t>(i)];
    // The query is usually made on the layer named Player, where other characters are found too;
    // this tag test drops the player.
    if (!c || c->CompareTag("Player")) continue;
    CharacterAI* other = c->GetComponentInParent<CharacterAI>();
    if (!other || other == this) continue;
    if (std::any_of(heard.begin(), heard.end(), [&](const auto& h) { return h.get() == other; })) continue;
    heard.emplace_back(other);
  }
  GameObject* attacker = GetAttacker();
  for (auto& h : heard)
    if (CharacterAI* other = h.get()) other->AlertReceive(attacker, gameObject());
}

void CharacterAI::AlertReceive(GameObject* Attacker, GameObject* Sender) {
  // AlertCol passes its front attacker even when there is none; such an alarm ends here.
  if (!Attacker || !Sender) return;
  // A body lying dead hears nothing.
  if (Dead()) return;
  const bool enemy = CompareTag("Enemy");
  if (enemy && Attacker->CompareTag("Enemy")) return;
  // An enemy's alarm counts only when another enemy attacked it; about a non-enemy it is ignored
  // by every receiver, fellow enemies included.
  if (Sender->CompareTag("Enemy") && !Attacker->CompareTag("Enemy")) return;
  if (Contains(gameObject()->name, "Keikan") && Contains(Attacker->name, "Keikan")) return;
  // The one calling for help is the one this brain is fighting, so it gets none.
  if (const GameObject* first = GetAttacker(); first && first->name == Sender->name) return;
  HasWeaponCheck();
  const CharacterStatus* st = m_CharacterStatus.get();
  const bool girl = st && st->Sex == 1;
  if (RevengeCheck()) {
    AttackerAdd(Attacker);
    if (Sit* sit = GetComponent<Sit>(); sit && sit->IsActive()) {
      sit->StopAbility();
      if (auto* cc = m_RigidbodyCC.get()) cc->TryStopAllAbilities();
    }
    // An attacker without a numbered record counts as -1 and is attacked. A liking of 10 still
    // attacks, 11 does not, though the attacker is listed and the shout is made either way.
    if (LikingFor(st, Attacker, -1) <= kAlertForgive) {
      isPurposeMode = PurposeMode::Attacker;
      ChangeMoveMode(MoveMode::Attack);
    }
    if (ChatEvent* chat = m_ChatEvent.get()) {
      chat->Chat(Chat("Cut it out!"), kShoutDistance);
      chat->str_Aisatu = Chat(girl ? "How dare you!" : "Oh, you wanna go!?");
    }
    Speed = 1.0f;
    if (auto* agent = m_NavMeshAgent.get()) agent->speed = 3.0f;
    return;
  }
  // Without an agent it cannot flee, and a flight already under way is not started again.
  if (!m_NavMeshAgent || isMoveMode == MoveMode::Runaway) return;
  if (ChatEvent* chat = m_ChatEvent.get()) {
    chat->Chat("！？", kStartleDistance);
    chat->str_Aisatu = Chat("！？");
  }
  AttackerAdd(Attacker);
  // The flight starts without RunawayStart's delay; Runaway picks the destination on its first
  // step.
  ChangeMoveMode(MoveMode::Runaway);
  WalkStop = false;
  Speed = 1.0f;
}

// ---- confusion

void CharacterAI::ConfusionStartInvoke(float t) { Invoke("ConfusionStartInvokeFalse", t); }

void CharacterAI::ConfusionStartInvoke() { ConfusionStartInvoke(true); }

// The argument's type picks the overload: a float is a delay, a bool says whether the confusion
// also breaks off a fight.
void CharacterAI::ConfusionStartInvoke(bool isAION) {
  isConfuse = true;
  if (auto* cc = m_RigidbodyCC.get()) {
    if (engine::Random::Range(0, 2) == 0)
      cc->TryStartGenericAnime("walk_poison", "walk_poison", true, true, false);
    else
      cc->TryStartGenericAnime("", "HakutyouAttack_loop", true, true, false);
  }
  static const std::array<const char*, 4> kGarble = {"くぇぽあぴぷしゅじこ▽！？", "×◎ぷげひこ！？",
                                                     "ぷぇひっ？！ぷあうぇぴっぴ！！", "ふじこっ！？"};
  // The draw gives 0 to 3, so its bound must follow the size of kGarble.
  const std::string line = Chat(kGarble[static_cast<size_t>(engine::Random::Range(0, 4))]);
  if (ChatEvent* chat = m_ChatEvent.get()) chat->Chat(line, kGarbleDistance);
  // With false the character babbles but fights on. With true the attackers are cleared too, so
  // the list holds nobody to go back to.
  if (isAION && (isMoveMode == MoveMode::Chase || isMoveMode == MoveMode::Attack)) {
    ChangeMoveMode(MoveMode::Idle);
    AttackerReset();
  }
}

// ---- contact

void CharacterAI::OnTriggerEnter(Collider* other) {
  if (!other) return;
  // Runs before the tests below, so WalkStop is judged by the mode the contact has just set.
  OnTriggerEnterSmall(other);
  GameObject* o = other->gameObject();
  if (o->layer() == engine::LayerMask::NameToLayer("Sit"))
    if (Sit* sit = GetComponent<Sit>()) sit->SetEnabled(true);
  // While the flag is set, touching any trigger turns off a capsule that is still on.
  if (SitDisableColFlag)
    if (auto* cap = m_CapsuleCollider.get(); cap && cap->enabled()) ActiveCol(false);
  // A character that is fighting, chasing or fleeing runs through these zones without stopping.
  if (o->CompareTag("WalkStop") && isMoveMode != MoveMode::Chase && isMoveMode != MoveMode::Attack &&
      isMoveMode != MoveMode::Runaway && isMoveMode != MoveMode::Pannic)
    WalkStop = true;
}

void CharacterAI::OnTriggerExit(Collider* other) {
  if (!other || !enabled()) return;
  OnTriggerExitSmall(other);
  if (other->gameObject()->CompareTag("WalkStop")) WalkStop = false;
}

void CharacterAI::OnTriggerEnterSmall(Collider* col) {
  if (!col) return;
  GameObject* other = col->gameObject();
  // A hit on a limb's collider is traced to the object holding the rigidbody, which carries the
  // tag and the brain.
  GameObject* body = col->attachedRigidbody() ? col->attachedRigidbody()->gameObject() : other;
  // The player's body hands the contact on to the character it touched. This stands before the
  // enabled test, so it works while the player's own brain is off. The receiver is not tagged
  // Player, so it does not hand it back.
  if (CompareTag("Player") &&
      (body->CompareTag("Enemy") || body->CompareTag("Character 1") || body->CompareTag("Character 2"))) {
    if (CharacterAI* ai = body->GetComponent<CharacterAI>(); ai && ai != this)
      if (m_CapsuleCollider) ai->OnTriggerEnterSmall(m_CapsuleCollider.get());
  }
  if (col->isTrigger() || !enabled()) return;
  const tagID tag = GetTagID(body->tag());
  if (tag == tagID::None) return;
  if (tag == tagID::Player) CheckMoodParticle();
  // Compares the enum by number, so the order of PurposeMode matters here and in the similar tests
  // below.
  const bool fighting = static_cast<int>(isPurposeMode) < 2;
  if (!fighting && isMoveMode != MoveMode::Defend && isMoveMode != MoveMode::Attack) return;
  if (fighting && isMoveMode == MoveMode::Return && tag == tagID::Point) {
    // The positions must be exactly equal, which holds for the very point being returned to, not
    // for one close by.
    if (const Transform* target = Agent_Target.get(); target && target->position() == body->transform()->position())
      NavReturned = true;
  }
  // Only opposite sides fight: enemy against enemy gives true == true and stops, enemy against
  // player gives true == false and goes on. Points are never attacked.
  if (CompareTag("Enemy") == (tag == tagID::Enemy) || tag == tagID::Point) return;
  AttackerAdd(body);
  ChangeMoveMode(MoveMode::Attack);
  AttackTime = 0;
  Agent_Target = body->transform();
  NavMeshSwitch();
  if (auto* agent = m_NavMeshAgent.get(); agent && agent->isActiveAndEnabled()) agent->ResetPath();
  // Leaves a frozen body free to move while it still cannot tip over.
  if (isFrozen())
    if (auto* rb = m_Rigidbody.get()) rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
}

void CharacterAI::ChaseTriggerEnter(Collider* col) {
  if (!col || !enabled()) return;
  GameObject* body = col->attachedRigidbody() ? col->attachedRigidbody()->gameObject() : col->gameObject();
  const tagID tag = GetTagID(body->tag());
  if (tag == tagID::None || tag == tagID::Point || Dead() || BodyDead(body)) return;
  // Wakes the full character view only if the body is being rendered, and tells the caller whether
  // it did.
  auto wakeIfSeen = [&] {
    const IsRendered* seen = m_IsRendered.get();
    if (!seen || !seen->isRendered) return false;
    CharaView(true);
    return true;
  };
  if (static_cast<int>(isPurposeMode) < 3) {
    if (!CompareTag("Enemy")) {
      // A non-enemy takes notice only of enemies and does not change its mode here; it goes on to
      // the waking and the look target below.
      if (tag != tagID::Enemy || isMoveMode == MoveMode::Attack || isMoveMode == MoveMode::Defend) return;
    } else {
      if (tag != tagID::Player && tag != tagID::Character1) return;
      if (auto* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->BattleCntAdd(gameObject(), true);
      Agent_Target = body->transform();
      ChangeMoveMode(MoveMode::Attack);
      Patrol = false;
    }
    if (wakeIfSeen()) {
      if (auto* agent = m_NavMeshAgent.get()) {
        agent->SetEnabled(true);
        // Read back after switching it on, as the bridge should run only with an agent that is
        // really enabled.
        if (agent->enabled())
          if (auto* bridge = m_AgentBridge.get()) bridge->SetEnabled(true);
      }
      if (auto* bone = GetComponent<BoneScriptAnimation>()) bone->SetEnabled(false);
    }
  } else if (wakeIfSeen()) {
    if (auto* bone = GetComponent<BoneScriptAnimation>()) bone->SetEnabled(false);
  }
  if (auto* spline = m_splineMove.get()) spline->Stop();
  if (auto* ik = m_LookAtIK.get()) {
    if (Transform* head = BoneOf(body, engine::HumanBodyBones::Head)) ik->solver.target = head;
    ik->SetEnabled(true);
  }
  if (auto* chat = m_ChatEvent.get()) chat->SetEnabled(true);
}

void CharacterAI::OnTriggerExitSmall(Collider* col) {
  if (!col) return;
  GameObject* body = col->attachedRigidbody() ? col->attachedRigidbody()->gameObject() : col->gameObject();
  // Mirrors the entry: a non-enemy tells the enemy it has parted from, even with its own brain
  // off. The receiver is an enemy, so it does not pass the call back.
  if (!CompareTag("Enemy") && body->CompareTag("Enemy"))
    if (CharacterAI* ai = body->GetComponent<CharacterAI>(); ai && ai != this && m_CapsuleCollider)
      ai->OnTriggerExitSmall(m_CapsuleCollider.get());
  if (col->isTrigger() || !enabled()) return;
  // Only stores the chase; Attack takes it up when its attacker list has run empty.
  if (static_cast<int>(isPurposeMode) < 2 && isMoveMode == MoveMode::Attack && GetAttacker() == body &&
      !BodyDead(body))
    nextMoveMode = MoveMode::Chase;
}

void CharacterAI::OnTriggerExitMiddle(Collider* col) {
  if (!col) return;
  GameObject* body = col->attachedRigidbody() ? col->attachedRigidbody()->gameObject() : col->gameObject();
  // Matters only when guarding a person, and only when that very body leaves.
  if (isPurposeMode == PurposeMode::Defender && DefendHuman && DefendCharacter.get() == body) DefendReturned = false;
}

void CharacterAI::OnTriggerExitBig(Collider* col) {
  TriggerExit(col);
  if (const CharacterStatus* st = m_CharacterStatus.get(); st && st->ActiveOnVisible)
    SystemManager::CharacterUnVisible(gameObject());
}

void CharacterAI::TriggerExit(Collider* col) {
  if (!col || col->isTrigger() || !enabled()) return;
  GameObject* body = col->attachedRigidbody() ? col->attachedRigidbody()->gameObject() : col->gameObject();
  const tagID tag = GetTagID(body->tag());
  if (tag == tagID::None || tag == tagID::Point) return;
  if (!Dead() && tag == tagID::Player && m_splineMove) {
    // A guard on a path goes back to its post when the player leaves, unless it is in the middle
    // of a path motion.
    if (isPurposeMode == PurposeMode::Defender && isMoveMode != MoveMode::PathMotion)
      ChangeMoveMode(MoveMode::Return);
  } else if (tag == tagID::Enemy) {
    // The enemy moving out of range takes this body out of the battle count.
    if (auto* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->BattleCntAdd(gameObject(), false);
  }
  // Chat goes off when any tagged body other than a point leaves, and ChaseTriggerEnter turns it
  // on again.
  if (auto* chat = m_ChatEvent.get()) chat->SetEnabled(false);
}

}  // namespace game
