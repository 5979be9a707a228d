/*
 * Answers trouble with police: living officers of the roster are set on the attacker, or a wave of
 * patrol cars and officers is sent. PoliceReport tries officers near the player first and falls
 * back to PoliceDie, which spends one wave from PoliceCnt, sends the parked cars and reuses
 * knocked-down officers before making new ones. The wave's places are chosen once by ChoosePoints
 * and shared by cars and officers. Officers made here are kept in PoliceObjs, where ClearPolice
 * removes the dead ones far from the player. PoliceRunawayKobanTrigger starts a report when
 * somebody flees from the player into its volume.
 */
#include "vehicles/PoliceManager.h"

#include "characters/CharacterRespawner.h"
#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/controller/Health.h"
#include "packages/vehicle/VehicleDamage.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "people/StudentManager.h"
#include "vehicles/AICarDriver.h"
#include "vehicles/AgentController.h"
#include "vehicles/AgentPolice.h"
#include "vehicles/CarAttack.h"
#include "vehicles/CarHealth.h"
#include "vehicles/VehicleController.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"

namespace game {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// A missing body or one without Health yields 0, so the callers treat it as dead.
float HealthOf(const GameObject* body) {
  const auto* h = body ? body->GetComponent<packages::controller::Health>() : nullptr;
  return h ? h->currentHealth() : 0.0f;
}

constexpr const char* kChaseLine = "平和を乱すやつは許さないよ！";
constexpr const char* kReinforcedLine = "警察の増援が来た！注意！";
constexpr const char* kReportedLine = "警察に通報された！注意！";
constexpr float kChaseLineDistance = 20.0f;

// Falls back to the key itself as the text when there is no Localize instance.
std::string Key(const char* key) { return Localize::Instance ? Localize::Instance->FindKey(key) : std::string(key); }

// Null for an index past the end as well as for an empty handle, so the spawn lists may be shorter
// than four.
Transform* At(const std::vector<engine::Handle<Transform>>& points, size_t i) {
  return i < points.size() ? points[i].get() : nullptr;
}

// Sets an officer's brain on the attacker.
void SendOfficer(GameObject* officer, GameObject* attacker) {
  auto* ai = officer->GetComponent<CharacterAI>();
  if (!ai) return;
  ai->SetEnabled(true);
  ai->ChangeMoveMode(CharacterAI::MoveMode::Attack);
  ai->AttackerAdd(attacker);
  ai->ShootableWeaponFlag = true;
}

template <typename T>
void Enable(GameObject* go) {
  if (auto* c = go->GetComponent<T>()) c->SetEnabled(true);
}

}  // namespace

// Fills the two live-officer handles from the roster, taking the first match for each. A handle
// that is already set is kept.
void PoliceManager::Start() {
  // Away from the town (no roster) there is nobody to take.
  StudentManager* roster = StudentManager::Instance.get();
  if (!roster) return;
  for (auto& h : roster->Polices) {
    const auto* status = h ? h->GetComponent<CharacterStatus>() : nullptr;
    if (!status) continue;
    auto& live = status->Sex == 1 ? PoliceWomanLive : PoliceManLive;
    if (!live) live = h.get();
  }
}

// Also clears the report flag, so the next report may refill the wave count again.
void PoliceManager::ResetPoliceMaxCnt() {
  PoliceCnt = PoliceCntMax;
  ReportRefilled = false;
}

// Drops handles of destroyed officers and destroys dead ones beyond the clear distance. A dead
// officer close to the player stays until a later call finds him far enough away.
void PoliceManager::ClearPolice() {
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  for (auto it = PoliceObjs.begin(); it != PoliceObjs.end();) {
    GameObject* officer = it->get();
    if (!officer) {
      // erase returns the next element, so the iterator advances by itself here and must not be
      // incremented as well.
      it = PoliceObjs.erase(it);
      continue;
    }
    if (HealthOf(officer) <= 0.0f && sm->GetDistancePlayer(officer->transform()->position()) > ClearDistanceSq) {
      engine::Destroy(officer);
      it = PoliceObjs.erase(it);
    } else {
      ++it;
    }
  }
}

// Sets the roster's living officers on the attacker, with near limiting it to those close to the
// player. The distance is measured to the player, not to the attacker, and the limit falls away
// when there is no SystemManager.
bool PoliceManager::KeikanChase(bool near, GameObject* attacker) {
  StudentManager* roster = engine::Required(StudentManager::Instance, "StudentManager");
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!roster) return false;
  bool went = false;
  for (auto& h : roster->Polices) {
    GameObject* officer = h.get();
    if (!officer || HealthOf(officer) <= 0.0f) continue;
    if (near && sm && sm->GetDistancePlayer(officer->transform()->position()) > NearDistanceSq) continue;
    ChangeChaseMode(officer, attacker);
    went = true;
  }
  return went;
}

// Does nothing for a null, dead or brainless officer. One with a ChatEvent also speaks the chase
// line at once, unlike ChatSet, which merely stores it.
void PoliceManager::ChangeChaseMode(GameObject* obj, GameObject* attacker) {
  auto* ai = obj ? obj->GetComponent<CharacterAI>() : nullptr;
  if (!ai || HealthOf(obj) <= 0.0f) return;
  ai->AttackerAdd(attacker);
  ai->ChangeMoveMode(CharacterAI::MoveMode::Attack);
  if (auto* chat = obj->GetComponent<ChatEvent>()) {
    chat->str_Aisatu = Localize::Instance ? Localize::Instance->FindChat(kChaseLine) : kChaseLine;
    chat->Chat(chat->str_Aisatu, kChaseLineDistance);
  }
}

// Selects the spawn list by where the player is and copies positions and rotations out of it. The
// has flags tell which places were found; a place without its flag must not be used.
PoliceManager::WavePoints PoliceManager::ChoosePoints() const {
  using Place = SystemManager::PlaceID;
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  // Without a SystemManager the place is None and the coordinates are 0.
  const Place place = sm ? sm->m_CharaPlace : Place::None;
  const float x = sm ? sm->Mx : 0.0f, z = sm ? sm->Mz : 0.0f;
  const bool school = place == Place::SchoolIn || place == Place::SchoolGym || place == Place::SchoolGround;
  // School wins over the koban rectangle, whose edges themselves lie outside.
  const bool koban = !school && x > KobanMinX && x < KobanMaxX && z > KobanMinZ && z < KobanMaxZ;
  // In all three lists slots 0 and 1 are for cars. The school and koban lists hold the man in slot
  // 2 and the woman in slot 3.
  const auto& cars = school ? SpawnPointSchool : koban ? SpawnPointKoban : SpawnPoint;
  WavePoints w;
  for (size_t i = 0; i < 2; ++i)
    if (Transform* t = At(cars, i)) {
      w.car[i] = t->position();
      w.carRot[i] = t->rotation();
      w.hasCar[i] = true;
    }
  if (school || koban) {
    if (Transform* t = At(cars, 2)) {
      w.man = t->position();
      w.manRot = t->rotation();
      w.hasMan = true;
    }
    if (Transform* t = At(cars, 3)) {
      w.woman = t->position();
      w.womanRot = t->rotation();
      w.hasWoman = true;
    }
  } else {
    // In the open town the officers get out beside the cars, not at the school.
    for (size_t i = 0; i < 2; ++i) {
      Transform* t = At(cars, i);
      if (!t) continue;
      // Beside the car along its own right axis, so the offset turns with the car; the man goes
      // with car 0 and the woman with car 1.
      const Vector3 at = t->position() + t->right() * OpenTownOfficerSide;
      (i == 0 ? w.man : w.woman) = at;
      (i == 0 ? w.manRot : w.womanRot) = t->rotation();
      (i == 0 ? w.hasMan : w.hasWoman) = true;
    }
  }
  return w;
}

// Spends one wave and sends it if any are left. The count drops before the test, so a count of 3
// allows two waves (2, then 1) and the third call stops at 0.
void PoliceManager::PoliceDie(GameObject* attacker) {
  const WavePoints points = ChoosePoints();
  PoliceCnt -= 1;
  if (PoliceCnt < 1) return;
  // Kept in the member because OfficerMake reads it later, from the coroutine.
  Attacker = attacker;
  PatoCarMake(attacker, points);

  int reused = 0;
  for (auto& h : PoliceObjs) {
    if (reused >= 2) break;
    GameObject* officer = h.get();
    const auto* ragdoll = officer ? officer->GetComponent<RagdollGenerater>() : nullptr;
    // Only officers who have been knocked down often enough are taken back into service; those
    // without a ragdoll script are passed over.
    if (!ragdoll || ragdoll->RagdollCount < ReuseRagdollCount) continue;
    // The first reused officer takes the man's place and the second the woman's, whoever they are.
    // Without a place the officer is sent from where he is.
    const bool man = reused == 0;
    if (man ? points.hasMan : points.hasWoman)
      if (auto* respawner = officer->GetComponent<CharacterRespawner>())
        respawner->SpawnLocal(man ? points.man : points.woman, man ? points.manRot : points.womanRot);
    SendOfficer(officer, Attacker.get());
    ChatSet(officer);
    ++reused;
  }
  bool made = false;
  if (reused == 0) {
    // Counts each wave that found nobody to reuse, even when no officer is made. Starting from 0
    // with a PoolMax of 3, the first two such waves may make officers and the third may not.
    PolicePoolCnt += 1;
    if (PolicePoolCnt < PoolMax && (PoliceMan || PoliceWoman)) {
      // The points are passed by value, so they outlive this call while the routine waits.
      StartCoroutine(OfficerRoutine(points));
      made = true;
    }
  }
  // The message depends on officers alone: a wave of nothing but cars is not announced.
  if (reused > 0 || made)
    if (auto* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->MessageAdd(Key(kReinforcedLine));
}

// The first report refills the wave count, and later ones do not until ResetPoliceMaxCnt. A new
// wave is spent only when no officer near the player could be sent.
void PoliceManager::PoliceReport(GameObject* attacker) {
  if (!ReportRefilled) {
    PoliceCnt = PoliceCntMax;
    ReportRefilled = true;
  }
  if (KeikanChase(true, attacker)) {
    if (auto* sm = engine::Required(SystemManager::Instance, "SystemManager")) sm->MessageAdd(Key(kReportedLine));
  } else {
    PoliceDie(attacker);
  }
}

// Sends every patrol car that is switched off and leaves those already out alone. The first two
// take the wave's places and any further ones start where they stand. True when at least one was
// sent.
bool PoliceManager::PatoCarMake(GameObject* attacker, const WavePoints& points) {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  int sent = 0;
  for (auto& h : PatoCars) {
    // A car removed from the town (the mini-van on small devices) is skipped.
    GameObject* car = h.get();
    if (!car || car->activeSelf()) continue;
    // The test on sent also keeps the index inside the two car places.
    if (sent < 2 && points.hasCar[sent])
      car->transform()->SetPositionAndRotation(points.car[sent], points.carRot[sent]);
    // A null attacker clears the target of both scripts.
    engine::Transform* target = attacker ? attacker->transform() : nullptr;
    if (auto* agent = car->GetComponent<AgentController>()) agent->SetNewTarget(target);
    // Policing while it chases: its lamp flares flash.
    if (auto* police = car->GetComponent<AgentPolice>()) police->currentSpeeder = target;
    car->SetActive(true);
    if (sm) sm->BattleCntAdd(car, true);
    // A car that was wrecked on its last outing is restored now; one with health left keeps its
    // damage.
    if (auto* health = car->GetComponent<CarHealth>(); health && health->currentHealth() <= 0.0f) RepairPatoCar(car);
    ++sent;
  }
  return sent > 0;
}

// Mends body, health, physics and scripts, but does not move the car: its place is set by the
// caller.
void PoliceManager::RepairPatoCar(GameObject* cobj) {
  if (!cobj) return;
  if (auto* damage = cobj->GetComponent<packages::vehicle::VehicleDamage>()) damage->Repair();
  if (auto* health = cobj->GetComponent<CarHealth>()) health->Heal(health->m_MaxHealth);
  if (auto* rb = cobj->GetComponent<engine::Rigidbody>()) {
    // Made dynamic before the speeds are cleared, so that the body takes part in the simulation
    // again.
    rb->SetIsKinematic(false);
    rb->SetVelocity(Vector3::zero());
    rb->SetAngularVelocity(Vector3::zero());
    rb->ResetInertiaTensor();
  }
  Enable<VehicleController>(cobj);
  Enable<CarAttack>(cobj);
  Enable<AgentController>(cobj);
  Enable<AICarDriver>(cobj);
  if (auto* police = cobj->GetComponent<AgentPolice>()) {
    police->PlaySiren();
    police->SetEnabled(true);
  }
}

// Brings the man at once and the woman after WomanDelay, each only if the wave has a place for
// them.
engine::Routine PoliceManager::OfficerRoutine(WavePoints points) {
  if (points.hasMan) PoliceManMake(points.man);
  co_await engine::WaitForSeconds{WomanDelay};
  if (points.hasWoman) PoliceWomanMake(points.woman);
}

// Copies a template into the world as an attacking officer and records it for the clean-up and the
// count. Null, with a warning, when the template is missing.
GameObject* PoliceManager::OfficerMake(GameObject* tmpl, const Vector3& at, bool man) {
  if (!tmpl) {
    engine::Debug::LogWarning(std::string("PoliceManager: no ") + (man ? "PoliceMan" : "PoliceWoman") + " template");
    return nullptr;
  }
  // Switched on for the copy, since a copy takes over the active state, and switched off again
  // below so that the template itself does not appear in the town.
  tmpl->SetActive(true);
  GameObject* officer = engine::Instantiate(tmpl, at, Quaternion::identity());
  if (auto* ai = officer->GetComponent<CharacterAI>()) {
    ai->ChangeMoveMode(CharacterAI::MoveMode::Attack);
    // Reads the member when the officer is made, so if another wave has changed it during the
    // delay, the woman goes after the newer attacker.
    ai->AttackerAdd(Attacker.get());
    ai->ShootableWeaponFlag = true;
    // A policewoman keeps the template's wake-up flag; the handles of the
    // wake-up list let go of her if the clean-up destroys her.
    if (man) ai->WakeupON = false;
  }
  // The true keeps the world position, so the parent's own place does not shift the officer.
  if (GameObject* parent = PoliceParent.get()) officer->transform()->SetParent(parent->transform(), true);
  ChatSet(officer);
  tmpl->SetActive(false);
  PoliceObjs.emplace_back(officer);
  return officer;
}

GameObject* PoliceManager::PoliceManMake(const Vector3& at) { return OfficerMake(PoliceMan.get(), at, true); }
GameObject* PoliceManager::PoliceWomanMake(const Vector3& at) { return OfficerMake(PoliceWoman.get(), at, false); }

void PoliceManager::ChatSet(GameObject* obj) {
  if (auto* chat = obj ? obj->GetComponent<ChatEvent>() : nullptr) chat->str_Aisatu = kChaseLine;
}

// Counts cars that are really active in the scene, so one under a switched-off parent is left out.
int PoliceManager::PatrolCarsOut() const {
  int n = 0;
  for (const auto& h : PatoCars)
    if (const GameObject* car = h.get(); car && car->activeInHierarchy()) ++n;
  return n;
}

// Covers the officers made by this manager, not those of the roster; the dead and the hidden are
// left out.
int PoliceManager::OfficersOut() const {
  int n = 0;
  for (const auto& h : PoliceObjs)
    if (const GameObject* o = h.get(); o && o->activeInHierarchy() && HealthOf(o) > 0.0f) ++n;
  return n;
}

// Reports the player when a character who is running away from him enters. The trigger ignores
// other trigger volumes, so the body itself must touch it.
void PoliceRunawayKobanTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->isTrigger()) return;
  GameObject* body = other->gameObject();
  if (!body->CompareTag("Character 1")) return;
  const float now = engine::Time::time();
  // The wait must be exceeded, not just reached, before another report is accepted.
  if (now - cnttime <= Debounce) return;
  auto* ai = body->GetComponent<CharacterAI>();
  if (!ai || ai->isMoveMode != CharacterAI::MoveMode::Runaway) return;
  GameObject* attacker = ai->GetAttacker();
  // Flight from anybody but the player is not reported.
  if (!attacker || !attacker->CompareTag("Player")) return;
  if (auto* police = engine::Required(PoliceManager::Instance, "PoliceManager")) police->PoliceReport(attacker);
  // Set at the end, so entries turned away above do not start the wait.
  cnttime = now;
}

}  // namespace game
