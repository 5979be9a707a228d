#include "vehicles/PoliceManager.h"

#include "core/Localize.h"
#include "core/SystemManager.h"
#include "packages/controller/Health.h"
#include "people/CharacterAI.h"
#include "people/ChatEvent.h"
#include "people/StudentManager.h"

namespace game {

using engine::GameObject;

namespace {

float HealthOf(const GameObject* body) {
  const auto* h = body ? body->GetComponent<packages::controller::Health>() : nullptr;
  return h ? h->currentHealth() : 0.0f;
}

constexpr const char* kChaseLine = "平和を乱すやつは許さないよ！";
constexpr float kChaseLineDistance = 20.0f;

}  // namespace

void PoliceManager::ClearPolice() {
  const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  for (auto it = PoliceObjs.begin(); it != PoliceObjs.end();) {
    GameObject* officer = it->get();
    if (!officer) {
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

}  // namespace game
