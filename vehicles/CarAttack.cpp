#include "vehicles/CarAttack.h"

#include "engine/physics/Collider.h"
#include "people/ChatEvent.h"

namespace game {

void CarAttack::Start() {
  m_Colliders.clear();
  for (auto* c : GetComponentsInChildren<engine::Collider>(true)) m_Colliders.emplace_back(c);
  isAIPatocar = gameObject()->name.find("Car(AI)") != std::string::npos;
}

engine::GameObject* CarAttack::GetAttacker() const {
  // A parked car is its own originator.
  return m_Originator ? m_Originator.get() : gameObject();
}

void CarAttack::SetAttacker(engine::GameObject* gobj) {
  m_Originator = gobj;
  if (gobj) m_ChatEvent = gobj->GetComponent<ChatEvent>();
}

void CarAttack::AttackSwitch(bool m_on, bool col_on) {
  ON = m_on;
  for (auto& c : m_Colliders)
    if (engine::Collider* col = c.get()) col->SetEnabled(col_on);
}

void CarAttack::ChatOFF() {
  if (ChatEvent* passenger = Passenger_ChatEvent.get()) passenger->ChatOffsetY = PassengerChatOffsetYBU;
  Passenger_ChatEvent.reset();
  m_ChatEvent.reset();
}

}  // namespace game
