#pragma once
// A car's ramming: a hard enough contact with a driven car hurts what it hits,
// credited to the driver, with an impact sound and the driver's and
// passenger's shouts. Also who is at the wheel and whether the colliders are on.
#include <memory>
#include <vector>

#include "characters/DestructableS.h"
#include "engine/core/GameObject.h"

namespace engine {
class AudioClip;
class Collider;
class Rigidbody;
}  // namespace engine

namespace packages::controller {
class RideableObject;
class RigidbodyCharacterController;
}  // namespace packages::controller

namespace packages::vehicle {
class VehicleController;
}

namespace game {

class AICarDriver;
class ChatEvent;
class IsRendered;

class CarAttack : public DestructableS {
 public:
  // Squared relative speed below which a contact does no damage.
  static constexpr float kMinDamage = 3.0f;
  // Throttle within this of zero is coasting: no damage.
  static constexpr float kCoastThrottle = 0.1f;
  // km/h below which an AI driver's car does no damage.
  static constexpr float kMinAISpeed = 10.0f;
  // Seconds between impact sounds.
  static constexpr float kSoundInterval = 0.5f;
  // Seconds a segway rider hit by a car lies as a ragdoll.
  static constexpr float kSegwayRagdollTime = 5.0f;

  int m_AttackLayer = ~0;
  bool ON = true;
  // Ram off screen too, without the speed and throttle tests.
  bool AlwaysON = false;
  bool m_DestroyOnCollision = false;
  std::shared_ptr<engine::AudioClip> m_DefaultImpactSound;
  // The damage originator: the driver while someone drives, else the car.
  engine::Handle<engine::GameObject> m_Originator;
  engine::Handle<packages::vehicle::VehicleController> m_VehicleController;
  // When set, the ramming test uses the AI driver's speed.
  engine::Handle<AICarDriver> m_AICarDriver;
  engine::Handle<packages::controller::RideableObject> m_RidableObject;
  engine::Handle<packages::controller::RigidbodyCharacterController> m_RigidbodyCC;
  engine::Handle<engine::Rigidbody> m_Rigidbody;
  std::vector<engine::Handle<engine::Collider>> m_Colliders;
  // Time of the last impact sound.
  float FrameCnt = 0.0f;
  engine::Handle<ChatEvent> m_ChatEvent;
  engine::Handle<ChatEvent> Passenger_ChatEvent;
  float PassengerChatOffsetYBU = 0.0f;
  engine::Handle<IsRendered> m_IsRender;
  // The player drives this car.
  bool isPlayer = false;
  // A patrol car driven by the AI driver.
  bool isAIPatocar = false;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& c) override;

  engine::GameObject* GetAttacker() const;
  void SetAttacker(engine::GameObject* gobj);
  void AttackSwitch(bool m_on, bool col_on);
  void ChatOFF();
  // The passenger's scream.
  void PassengerChat();

  // Whether a contact at this squared relative speed deals damage (the speed,
  // body, throttle and driver tests).
  bool DamageAllowed(float sqrSpeed) const;
  bool OnScreen() const;
  // The driver's line for a car hit, from the police, insult or apology table.
  std::string DriverLine() const;

  static void RegisterMethods(engine::MethodTable& m);
};

}  // namespace game
