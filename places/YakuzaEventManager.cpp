/*
 * Runs the yakuza raid by copying one hidden template into a fixed table of bodies and sending the
 * copies to attack. The manager's own trigger fills the hall; the area triggers fill the other
 * rooms, turn the hall's yakuza on the player, and hide or re-arm things on the way out. MakeMob
 * wakes the template, makes the copies with short waits between them and puts the template back to
 * sleep. ObjCnt and DestroyObj belong together and go back to empty only in DestroyMob, while the
 * two Enter flags keep a room from being filled again.
 */
#include "places/YakuzaEventManager.h"

#include <string>

#include "characters/CharacterHealth.h"
#include "characters/CharacterRespawner.h"
#include "characters/CharacterStatus.h"
#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "people/CharacterAI.h"
#include "visibility/IsRendered.h"

namespace game {

namespace {

using engine::GameObject;
using MoveMode = CharacterAI::MoveMode;

constexpr float kSpawnStep = 0.05f;
constexpr float kAttackStep = 0.05f;
constexpr float kWeaponStep = 0.1f;

bool HostileOn() {
  const SystemManager* sm = SystemManager::Instance.get();
  const GameObject* group = sm ? sm->CharacterEnemy.get() : nullptr;
  return group && group->activeSelf();
}

GameObject* PlayerBody() {
  const SystemManager* sm = SystemManager::Instance.get();
  return sm ? sm->m_Character.get() : nullptr;
}

bool PlayerOrCar(const engine::Collider* other) {
  if (!other) return false;
  const GameObject* go = other->gameObject();
  return go->CompareTag("Player") || go->CompareTag("Car");
}

// A body whose health cannot be read counts as not dead.
bool Dead(const GameObject* body) {
  float health = 0;
  return SystemManager::BodyHealth(body, health) && health <= 0;
}

// The search takes in inactive children, because Attack calls this before it activates the body.
void EnableVisibility(GameObject* body) {
  if (auto* seen = body->GetComponentInChildren<IsRendered>(true)) seen->SetEnabled(true);
}

}  // namespace

void YakuzaEventManager::RegisterMethods(engine::MethodTable& m) {
  m.Add("MakeYakuzaPatrol", &YakuzaEventManager::MakeYakuzaPatrol);
  m.Add("YakuzaAIChangeToAttackerStart", &YakuzaEventManager::YakuzaAIChangeToAttackerStart);
  m.Add("WeaponYakuzaRespawn", &YakuzaEventManager::WeaponYakuzaRespawn);
}

// The boss, the YakuzaObj_Rouya group and the template all start hidden. The patrol comes 2
// seconds later, through the method name registered above.
void YakuzaEventManager::Start() {
  if (GameObject* boss = KumityouObj.get()) {
    if (!YakuzaParent) YakuzaParent = boss->transform()->parent();
    m_HealthKumityo = boss->GetComponent<CharacterHealth>();
    boss->SetActive(false);
  }
  YakuzaRouya_SetActive(false);
  if (GameObject* t = YakuzaObj.get()) t->SetActive(false);
  Invoke("MakeYakuzaPatrol", 2.0f);
}

// Makes two patrolling copies, one at the template's position and one 2 along x and 4 along z from
// it. The template's status name is localised first, so the copies only have to add their number,
// 1 or 2. They are not entered in DestroyObj: they take no raid slot, and DestroyMob does not
// remove them.
void YakuzaEventManager::MakeYakuzaPatrol() {
  GameObject* t = YakuzaObj.get();
  if (!t) return;
  const engine::Vector3 p = t->transform()->position();
  t->SetActive(true);
  if (auto* ai = t->GetComponent<CharacterAI>()) ai->NavMeshSwitch(true, true);
  auto* status = t->GetComponent<CharacterStatus>();
  if (status && Localize::Instance) status->Name = Localize::Instance->FindName(status->Name);
  const engine::Vector3 at[2] = {p, p + engine::Vector3(2, 0, 4)};
  for (int i = 0; i < 2; ++i) {
    GameObject* copy = engine::Instantiate(t, at[i], engine::Quaternion::identity(), YakuzaParent.get());
    const std::string n = std::to_string(i + 1);
    copy->name = t->name + n;
    if (auto* s = copy->GetComponent<CharacterStatus>()) s->Name += n;
  }
  t->SetActive(false);
}

void YakuzaEventManager::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  // One hall raid until DestroyMob. ObjCnt stays above zero even after the first yakuza has been
  // removed, so walking out and in again does not refill the hall.
  if (DestroyObj[0] || ObjCnt > 0) return;
  engine::Debug::Log("広間の手前Trigger：敵作成 ObjCnt=" + std::to_string(ObjCnt));
  if (GameObject* t = YakuzaObj.get())
    if (auto* ai = t->GetComponent<CharacterAI>()) {
      // Changed on the template, before any copy is made from it; MakeMob sets patrolling back on
      // when it ends.
      ai->Patrol = false;
      ai->isMoveMode = MoveMode::Defend;
      ai->NavMeshSwitch(true, true);
    }
  StartCoroutine(MakeMob(Place::Hiroma));
}

void YakuzaEventManager::Yakuza_SetActive(Place place) {
  if (GameObject* t = YakuzaObj.get())
    if (auto* ai = t->GetComponent<CharacterAI>()) ai->Patrol = false;
  StartCoroutine(MakeMob(place));
}

void YakuzaEventManager::YakuzaRouya_SetActive(bool on) {
  for (auto& h : YakuzaObj_Rouya)
    if (GameObject* g = h.get()) g->SetActive(on);
}

// ObjCnt is the next free slot and only grows between calls of DestroyMob, so a dead yakuza keeps
// its slot. Null means no template or a full table, and callers stop spawning on it.
GameObject* YakuzaEventManager::MakeOne(const engine::Vector3& at) {
  GameObject* t = YakuzaObj.get();
  if (!t) return nullptr;
  if (ObjCnt >= kMaxRaidYakuza) {
    engine::Debug::LogWarning("YakuzaEventManager: the raid table is full, no more yakuza today");
    return nullptr;
  }
  GameObject* copy = engine::Instantiate(t, at, engine::Quaternion::identity(), YakuzaParent.get());
  DestroyObj[ObjCnt] = copy;
  ++ObjCnt;
  return copy;
}

void YakuzaEventManager::Attack(GameObject* yakuza, bool targetPlayer) {
  EnableVisibility(yakuza);
  yakuza->SetActive(true);
  if (auto* ai = yakuza->GetComponent<CharacterAI>()) {
    // The target is set before the mode changes to Attack. The hall passes false and leaves the
    // target as it is; its yakuza are pointed at the player later, by YakuzaAIChangeToAttacker.
    if (targetPlayer)
      if (GameObject* player = PlayerBody()) ai->Agent_Target = player->transform();
    ai->ChangeMoveMode(MoveMode::Attack);
    ai->SetEnabled(true);
  }
}

engine::Routine YakuzaEventManager::MakeMob(Place place) {
  if (GameObject* t = YakuzaObj.get()) t->SetActive(true);
  const SystemManager* sm = SystemManager::Instance.get();
  const bool firstDay = sm && sm->day == 0;
  bool full = false;
  if (place == Place::Hiroma) {
    for (size_t i = 0; i < SpawnPointHiroma.size() && !full; ++i) {
      engine::Transform* point = SpawnPointHiroma[i].get();
      // The hostile switch is read again for each point, as the waits below let it change while
      // the hall is filling.
      if (!point || !HostileOn()) continue;
      engine::Vector3 at = point->position();
      for (int k = 0; k < 5; ++k) {
        // On the first day the hall's back points stay empty.
        if (firstDay && (i == 2 || i == 3)) continue;
        // Each pass moves one step further, so the five stand in a row 2 apart: from x = 10,
        // points 0 and 2 give 8, 6, 4, 2, 0 and points 1 and 3 give 12 to 20.
        if (i == 0 || i == 2) at.x -= 2;
        if (i == 1 || i == 3) at.x += 2;
        GameObject* y = MakeOne(at);
        if (!y) {
          // The break leaves only the inner loop; this flag ends the walk over the points as well.
          full = true;
          break;
        }
        Attack(y, false);
        co_await engine::WaitForSeconds{kSpawnStep};
      }
    }
  } else if (place == Place::Jimusyo) {
    if (!EnterJimusyo && HostileOn()) {
      // Set before the first wait, so a second entry during the spawning adds nothing. With the
      // hostile switch off it stays false, and a later entry can still fill the room.
      EnterJimusyo = true;
      for (auto& h : SpawnPointJimusyo) {
        engine::Transform* point = h.get();
        if (!point) continue;
        GameObject* y = MakeOne(point->position());
        if (!y) break;
        Attack(y, true);
        co_await engine::WaitForSeconds{kSpawnStep};
      }
    }
    // Runs on each entry, even when the room was filled before.
    WeaponYakuzaRespawn();
  } else if (place == Place::Kumityo) {
    if (!EnterKumityoShitsu) {
      EnterKumityoShitsu = true;
      if (GameObject* boss = KumityouObj.get()) {
        auto* health = m_HealthKumityo.get();
        // The boss is a single body, not a copy, so one killed earlier goes through its respawner
        // before it is activated again.
        if (health && health->currentHealth() <= 0)
          if (auto* respawner = boss->GetComponent<CharacterRespawner>()) respawner->SpawnStartPosition();
        boss->SetActive(true);
        if (auto* ai = boss->GetComponent<CharacterAI>()) {
          if (GameObject* player = PlayerBody()) ai->Agent_Target = player->transform();
          ai->ChangeMoveMode(MoveMode::Attack);
          ai->NavMeshSwitch(true, true);
        }
      }
      for (auto& h : SpawnPointKumityouShitsu) {
        engine::Transform* point = h.get();
        if (!point) continue;
        GameObject* y = MakeOne(point->position());
        if (!y) break;
        Attack(y, true);
        co_await engine::WaitForSeconds{kSpawnStep};
      }
    }
  }
  // Reached for each place, also when the table ran full, so the template goes back to patrolling
  // and sleeps until the next use.
  if (GameObject* t = YakuzaObj.get()) {
    if (auto* ai = t->GetComponent<CharacterAI>()) {
      ai->Patrol = true;
      ai->ChangeMoveMode(MoveMode::Goto);
    }
    t->SetActive(false);
  }
}

void YakuzaEventManager::YakuzaAIChangeToAttackerStart() { StartCoroutine(YakuzaAIChangeToAttacker()); }

// Every living raid yakuza not already chasing turns on the player; a dead,
// chasing or removed one is passed over rather than ending the pass.
engine::Routine YakuzaEventManager::YakuzaAIChangeToAttacker() {
  // ObjCnt is read again after each wait: yakuza added meanwhile are included, and a DestroyMob,
  // which sets it to 0, ends the pass.
  for (int i = 0; i < ObjCnt && i < kMaxRaidYakuza; ++i) {
    GameObject* y = DestroyObj[i].get();
    if (y && !Dead(y))
      if (auto* ai = y->GetComponent<CharacterAI>(); ai && ai->isMoveMode != MoveMode::Chase) {
        if (GameObject* player = PlayerBody()) ai->Agent_Target = player->transform();
        ai->ChangeMoveMode(MoveMode::Attack);
        ai->NavMeshSwitch(true, true);
      }
    co_await engine::WaitForSeconds{kAttackStep};
  }
}

void YakuzaEventManager::WeaponYakuzaRespawn() {
  // One pass at a time; the routine raises the flag at its start and lowers it after the last
  // weapon.
  if (WeaponRespawnBegin) return;
  StartCoroutine(WeaponYakuzaRespawnStart());
}

engine::Routine YakuzaEventManager::WeaponYakuzaRespawnStart() {
  WeaponRespawnBegin = true;
  for (size_t i = 0; i < YakuzaWeapons.size(); ++i) {
    if (GameObject* pickup = YakuzaWeapons[i].get()) {
      const SystemManager* sm = SystemManager::Instance.get();
      const SaveGameManager* save = SaveGameManager::Instance.get();
      // Without a SystemManager this is -1, which fails the range test below and leaves the
      // pickups as they are.
      const int c = sm ? sm->m_CharaNum : -1;
      if (save && c >= 0 && c < SaveGameManager::kBodies) {
        const std::pair<const char*, const std::array<int, SaveGameManager::kBodies>*> kinds[] = {
            {"Katana", &save->HasKatana},     {"Pistol", &save->HasPistol},
            {"Rocket", &save->HasRocketLauncher}, {"Shotgun", &save->HasShotGun},
            {"Assault", &save->HasAssaultRifle}, {"Sniper", &save->HasSniperRifle}};
        bool owned = false, missing = false;
        // The pickup's kind is found by a word in its object name. The save value for the current
        // character then decides: 0 or more is owned, below 0 is missing. A name with none of the
        // words sets neither flag, and the pickup is left alone.
        for (const auto& [word, has] : kinds) {
          if (pickup->name.find(word) == std::string::npos) continue;
          ((*has)[c] >= 0 ? owned : missing) = true;
        }
        // A visible pickup of an owned weapon is hidden and a hidden one of a missing weapon comes
        // back. With a pistol value of -1, a hidden "Pistol" pickup reappears; with 0, a visible
        // one goes away.
        if (pickup->activeSelf() && owned) {
          pickup->SetActive(false);
        } else if (!pickup->activeSelf() && missing) {
          if (auto* respawner = pickup->GetComponent<packages::controller::Respawner>())
            respawner->Spawn();
          else
            pickup->SetActive(true);
        }
      }
    }
    co_await engine::WaitForSeconds{kWeaponStep};
  }
  WeaponRespawnBegin = false;
}

// Lets both rooms be filled again. The raid yakuza and their slots stay until DestroyMob.
void YakuzaEventManager::Reset() {
  EnterKumityoShitsu = false;
  EnterJimusyo = false;
  if (GameObject* boss = KumityouObj.get()) boss->SetActive(false);
}

void YakuzaEventManager::DestroyMob() {
  // The count and the handles must be cleared together, since OnTriggerEnter starts a new raid
  // only when both are empty.
  ObjCnt = 0;
  for (auto& h : DestroyObj) {
    if (GameObject* g = h.get()) {
      g->SetActive(false);
      engine::Destroy(g);
    }
    h = nullptr;
  }
}

// Freezes every raid yakuza still there (a removed one does not hide the later ones).
void YakuzaEventManager::DestroyAI() {
  // The bodies keep their slots, so DestroyMob can still remove them afterwards.
  for (auto& h : DestroyObj) {
    GameObject* y = h.get();
    if (!y) continue;
    if (auto* ai = y->GetComponent<CharacterAI>()) ai->loopWait = 5000;
    if (auto* animator = y->GetComponent<engine::Animator>()) animator->SetEnabled(false);
    for (auto* sphere : y->GetComponentsInChildren<engine::SphereCollider>(true)) sphere->SetEnabled(false);
  }
}

// Counts bodies still there, unlike ObjCnt, which counts slots used: after 10 were made and 3
// removed this gives 7 while ObjCnt is 10.
int YakuzaEventManager::RaidCount() const {
  int n = 0;
  for (const auto& h : DestroyObj)
    if (h) ++n;
  return n;
}

void YakuzaEventAreaTrigger::OnTriggerEnter(engine::Collider* other) {
  // A volume answers either entering or leaving, by its triggerType. Cars count here, whereas the
  // manager's own trigger takes only the player.
  if (!PlayerOrCar(other) || triggerType != TriggerType::Enter) return;
  YakuzaEventManager* m = engine::Required(YakuzaEventManager::Instance, "YakuzaEventManager");
  if (!m) return;
  using Place = YakuzaEventManager::Place;
  switch (Area) {
    case Place::Hiroma:
      // Nothing is spawned here: the hall's yakuza come from the manager's own trigger, and this
      // volume only turns them on the player.
      m->YakuzaAIChangeToAttackerStart();
      break;
    case Place::Jimusyo:
    case Place::Kumityo:
      engine::Debug::Log("入った！" + std::to_string(static_cast<int>(Area)));
      m->Yakuza_SetActive(Area);
      break;
    case Place::Rouya:
      engine::Debug::Log("入った！" + std::to_string(static_cast<int>(Area)));
      m->YakuzaRouya_SetActive(true);
      break;
    default:
      break;
  }
}

void YakuzaEventAreaTrigger::OnTriggerExit(engine::Collider* other) {
  if (!PlayerOrCar(other) || triggerType != TriggerType::Exit) return;
  YakuzaEventManager* m = engine::Required(YakuzaEventManager::Instance, "YakuzaEventManager");
  if (!m) return;
  using Place = YakuzaEventManager::Place;
  if (Area == Place::Out) {
    GameObject* boss = m->KumityouObj.get();
    const SystemManager* sm = SystemManager::Instance.get();
    // The boss is hidden only beyond 50 units and while his room is not marked as entered, so he
    // does not vanish in the middle of his fight.
    if (boss && sm && sm->GetDistancePlayer(boss->transform()->position()) > 50 && !m->EnterKumityoShitsu)
      boss->SetActive(false);
  } else if (Area == Place::Hiroma) {
    m->YakuzaRouya_SetActive(false);
    // Re-arms the boss room: the next entry brings the boss out and spawns more yakuza into the
    // same table, and until then the distance test above may hide him.
    m->EnterKumityoShitsu = false;
  }
}

}  // namespace game
