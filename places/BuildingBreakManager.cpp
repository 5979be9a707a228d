/*
 * Spawns hostile people and runs the gang attack as a chain of delayed calls. MakeMob is the one
 * place where bodies are made; it files workers in SagyoinObj, which a repeating sweep empties,
 * and members and bosses in DestroyObj, which DestroyMob empties. MomogumiVisible starts the
 * attack, and KumityoObj, set when the boss is made, then decides whether reinforcements go on.
 */
#include "places/BuildingBreakManager.h"

#include "characters/Die.h"
#include "characters/RagdollGenerater.h"
#include "characters/RagdollManager.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Resources.h"
#include "packages/controller/Health.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"

namespace game {

using engine::GameObject;

// Each name here is the string given to Invoke below; a renamed method needs both changed.
void BuildingBreakManager::RegisterMethods(engine::MethodTable& m) {
  m.Add("DestroySagyoinInvoke", &BuildingBreakManager::DestroySagyoinInvoke);
  m.Add("MessageBossInvoke", &BuildingBreakManager::MessageBossInvoke);
  m.Add("MomogumiAddInvoke", &BuildingBreakManager::MomogumiAddInvoke);
  m.Add("KumityouVisibleInvoke", &BuildingBreakManager::KumityouVisibleInvoke);
}

void BuildingBreakManager::Start() {
  for (const auto& t : CharaObj)
    if (GameObject* go = t.get()) go->SetActive(false);
  // The member template's parent becomes the parent of every body MakeMob spawns, workers
  // included.
  if (GameObject* member = CharaObj[Member].get()) YakuzaParent = member->transform()->parent();
}

bool BuildingBreakManager::BossDead() const {
  const GameObject* boss = KumityoObj.get();
  const auto* health = boss ? boss->GetComponent<packages::controller::Health>() : nullptr;
  // A boss not yet made, or one without a Health component, counts as not dead, so Active() holds
  // from the start of the attack, before he appears.
  return health && health->currentHealth() <= 0;
}

void BuildingBreakManager::StartEvent(GameObject* attacker, engine::Transform* point, bool sniper, int kind) {
  // MakeMob does not test the hostile setting itself, so the test has to be made before calling
  // it.
  if (HostileOn()) MakeMob(attacker, point, sniper, kind);
}

GameObject* BuildingBreakManager::MakeMob(GameObject* /*attacker*/, engine::Transform* point, bool sniper, int kind) {
  if (!point || kind < Worker || kind > Boss) return nullptr;
  GameObject* body = nullptr;
  if (kind == Worker) {
    // Only an empty list starts the sweep. It re-arms itself while workers remain, so a second
    // worker does not schedule another one.
    if (SagyoinObj.empty()) Invoke("DestroySagyoinInvoke", kWorkerSweep);
    body = SpawnBody(LoadTemplate(SagyoinFilePath), YakuzaParent.get(), point, -1);
    if (!body) return nullptr;
    // Workers stay out of DestroyObj, so DestroyMob leaves them to the sweep.
    SagyoinObj.emplace_back(body);
    if (auto* ragdoll = body->GetComponent<RagdollGenerater>())
      if (const RagdollManager* rm = RagdollManager::Instance.get()) ragdoll->RagdollCopy = rm->Template(0, false);
  } else {
    const GameObject* tmpl = CharaObj[kind].get();
    if (!tmpl) {
      engine::Debug::LogWarning("BuildingBreakManager: no body template of kind " + std::to_string(kind));
      return nullptr;
    }
    body = SpawnBody(tmpl, YakuzaParent.get(), point, -1);
    if (!body) return nullptr;
    DestroyObj.emplace_back(body);
  }
  // Replaces any rotation the body was spawned with; only the place is taken from the point.
  body->transform()->SetRotation(engine::Quaternion::identity());
  const SystemManager* sm = SystemManager::Instance.get();
  if (auto* ai = body->GetComponent<CharacterAI>()) {
    if (sm) ai->AttackerAdd(sm->m_Character.get());
    ai->ChangeMoveMode(CharacterAI::MoveMode::Attack);
    ai->isSniper = sniper;
  }
  if (auto* chat = body->GetComponent<ChatEvent>()) {
    const Localize* loc = Localize::Instance.get();
    chat->Chat(loc ? loc->FindChat("このクズめ！") : "このクズめ！", kShoutDistance, kShoutSeconds);
  }
  if (kind == Member) {
    // Only members count towards MomogumiMax; workers and the boss do not.
    ++MomogumiCnt;
    if (auto* die = body->GetComponent<Die>()) die->SetCharaType(Die::CharaType::YakuzaMomo);
  } else if (kind == Boss) {
    // BossDead and MomogumiAddInvoke follow the boss through this handle, so it has to point at
    // the spawned body and not at the template.
    KumityoObj = body;
  }
  return body;
}

void BuildingBreakManager::MomogumiVisible() {
  // The flag lets the attack start once. It is set only after the hostile check, so a call made
  // while hostiles are off does not use it up.
  if (!HostileOn() || MomogumiShowed) return;
  MomogumiShowed = true;
  Showed = true;
  // An unset marker gives a null point, for which MakeMob returns without spawning.
  for (const auto& p : MomogumiPoints) MakeMob(nullptr, p.get(), true, Member);
  // Counted from the start of the attack, the boss comes at 2 seconds, his message at 6 and the
  // first reinforcement check at 22 (2 + 20).
  Invoke("KumityouVisibleInvoke", 2.0f);
  if (auto* sm = engine::Required(SystemManager::Instance, "SystemManager")) {
    const Localize* loc = Localize::Instance.get();
    const std::string key = "注意！ロケランがいっぱい！ 止まると当たるよ！";
    sm->MessageAdd(loc ? loc->FindKey(key) : key);
  }
  Invoke("MessageBossInvoke", 6.0f);
}

void BuildingBreakManager::MessageBossInvoke() {
  if (auto* sm = engine::Required(SystemManager::Instance, "SystemManager")) {
    const Localize* loc = Localize::Instance.get();
    const std::string key = "ボスが塔の上にいる！";
    sm->MessageAdd(loc ? loc->FindKey(key) : key);
  }
}

void BuildingBreakManager::KumityouVisibleInvoke() {
  MakeMob(nullptr, KumityouMomoPoints.get(), true, Boss);
  Invoke("MomogumiAddInvoke", 20.0f);
}

void BuildingBreakManager::MomogumiAddInvoke() {
  // Without a boss (his template missing or his body gone) the reinforcements end too.
  if (!HostileOn() || BossDead() || !KumityoObj) return;
  const SystemManager* sm = SystemManager::Instance.get();
  // Without a SystemManager the distance becomes 22001, just over the limit, so nobody is spawned
  // and the check repeats in 15 seconds.
  const float d = sm ? sm->GetDistancePlayer(KumityoObj->transform()->position()) : kBossNearSqr + 1;
  if (d <= kBossNearSqr) {
    // The cap is looked at once: a set is made whole.
    if (MomogumiCnt < MomogumiMax)
      for (const auto& p : MomogumiAddPoints) MakeMob(nullptr, p.get(), true, Member);
    Invoke("MomogumiAddInvoke", 10.0f);
  } else {
    Invoke("MomogumiAddInvoke", 15.0f);
  }
}

void BuildingBreakManager::DestroySagyoinInvoke() {
  // Workers knocked down are cleared away here, so they do not pile up with every break.
  std::vector<engine::Handle<GameObject>> kept;
  for (const auto& h : SagyoinObj) {
    GameObject* worker = h.get();
    // A handle whose body is already gone is dropped by not being copied to the kept list.
    if (!worker) continue;
    const auto* health = worker->GetComponent<packages::controller::Health>();
    if (health && health->currentHealth() <= 0) {
      // Untracking comes before the destroy, while the pointer is still good. A worker without
      // Health is never taken for knocked down and stays listed.
      Untrack(worker);
      engine::Destroy(worker);
      continue;
    }
    kept.push_back(h);
  }
  SagyoinObj = std::move(kept);
  if (!SagyoinObj.empty()) {
    Invoke("DestroySagyoinInvoke", kWorkerSweep);
    return;
  }
  // Reached only when no worker is left. The sweep stops here, and the next worker made starts it
  // again.
  engine::Resources::UnloadUnusedAssets();
}

void BuildingBreakManager::DestroyMob() {
  for (const auto& h : DestroyObj)
    if (GameObject* go = h.get()) {
      Untrack(go);
      engine::Destroy(go);
    }
  DestroyObj.clear();
  engine::Resources::UnloadUnusedAssets();
}

void Event_MomogumiAtackStart::RegisterMethods(engine::MethodTable& m) {
  m.Add("AttackStart", &Event_MomogumiAtackStart::AttackStart);
}

void Event_MomogumiAtackStart::AttackStart(int) {
  // The scene hook only forwards; the checks for hostiles and for a repeated start are in
  // MomogumiVisible.
  if (BuildingBreakManager* bbm = engine::Required(BuildingBreakManager::Instance, "BuildingBreakManager"))
    bbm->MomogumiVisible();
}

}  // namespace game
