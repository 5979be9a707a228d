#pragma once
// A car's ramming damage and its driver: who is at the wheel, whose speech the
// car uses, and whether its colliders are on.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class ChatEvent;

class CarAttack : public engine::Behaviour {
 public:
  bool ON = true;
  bool AlwaysON = false;
  // The player drives this car.
  bool isPlayer = false;
  bool isAIPatocar = false;
  // The damage originator: the driver while someone drives, else the car.
  engine::Handle<engine::GameObject> m_Originator;
  std::vector<engine::Handle<engine::Collider>> m_Colliders;
  engine::Handle<ChatEvent> m_ChatEvent;
  engine::Handle<ChatEvent> Passenger_ChatEvent;
  float PassengerChatOffsetYBU = 0.0f;

  void Start() override;

  engine::GameObject* GetAttacker() const;
  void SetAttacker(engine::GameObject* gobj);
  void AttackSwitch(bool m_on, bool col_on);
  void ChatOFF();
};

}  // namespace game
