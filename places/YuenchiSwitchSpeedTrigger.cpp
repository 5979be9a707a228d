/*
 * Lets the player change a ride's speed in steps. Start reads the ride's current speed,
 * OnTriggerEnter offers the choices, and SpeedUp and SpeedDown move Speed within Min and Max
 * before SpeedEnter writes it to the rotator and each animator.
 */
#include "places/YuenchiSwitchSpeedTrigger.h"

#include <cmath>
#include <cstdio>

#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/physics/Collider.h"
#include "people/SentakuManager.h"
#include "places/PlaceTriggers.h"
#include "visibility/AnimeRotate.h"

namespace game {

namespace {

// Prints up to seven significant digits without trailing zeros: 5 stays 5.
std::string G7(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

// The steps land on round numbers; sums of floats only come near them.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

}  // namespace

void YuenchiSwitchSpeedTrigger::Start() {
  if (AnimeRotate* r = m_AnimeRotate.get()) Speed = r->spin.speed;
  // With both present, the first animator's speed wins over the rotator's.
  if (!Aclips.empty())
    if (engine::Animator* a = Aclips.front().get()) Speed = a->speed;
}

void YuenchiSwitchSpeedTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!placetriggers::IsPlayerBody(other)) return;
  if (SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager"))
    sm->ShowSentakusi(Title(), strs, nullptr, gameObject(), static_cast<int>(SentakuManager::Sentaku::SpeedUpDown));
}

std::string YuenchiSwitchSpeedTrigger::Title() const {
  return G7(Min) + "   /      [ SPEED  " + G7(Speed) + " ]     /   " + G7(Max);
}

void YuenchiSwitchSpeedTrigger::SpeedUp() {
  // A ride with Min 1 would step off the round numbers: 1 + 5 = 6 becomes 5, so the next step
  // gives 10. SpeedDown then returns through 5 and, held by Min, to 1.
  float s = Speed + Value;
  if (Near(s, 6) || Near(s, 11) || Near(s, 51))
    s -= 1;
  else if (Near(s, 5.3f))
    s = 5;
  Speed = std::min(s, Max);
  SpeedEnter();
}

void YuenchiSwitchSpeedTrigger::SpeedDown() {
  Speed = std::max(Speed - Value, Min);
  SpeedEnter();
}

void YuenchiSwitchSpeedTrigger::SpeedEnter() {
  if (AnimeRotate* r = m_AnimeRotate.get()) {
    r->spin.speed = Speed;
    // Standing still it has nothing to do each step.
    r->SetEnabled(Speed != 0);
  }
  for (const auto& h : Aclips)
    if (engine::Animator* a = h.get()) a->speed = Speed;
}

}  // namespace game
