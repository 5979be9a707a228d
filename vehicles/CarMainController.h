#pragma once
// Two minimal car controllers: a push along the body's forward from the stick
// and the front wheels turned by it. CarMainController reads the on-screen
// stick, Controller the keyboard axes.
#include "engine/core/GameObject.h"

namespace engine {
class Rigidbody;
}

namespace game {

class SimplePushController : public engine::Behaviour {
 public:
  engine::Handle<engine::Rigidbody> rb;
  engine::Handle<engine::Transform> FL, FR;  // front wheels
  float torque = 100.0f;                     // push per unit of stick
  float maxAngle = 30.0f;                    // degrees the front wheels turn at full stick

  void Start() override;
  void FixedUpdate() override;

 protected:
  // (vertical, horizontal) of this step.
  virtual engine::Vector2 Stick() const = 0;
  virtual void Read(float v) {}
};

class CarMainController : public SimplePushController {
 public:
  float BrakeInput = 0;  // 0..1: how far the stick is pulled back

 protected:
  engine::Vector2 Stick() const override;
  void Read(float v) override;
};

class Controller : public SimplePushController {
 protected:
  engine::Vector2 Stick() const override;
};

}  // namespace game
