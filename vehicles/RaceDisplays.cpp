/*
 * Turns race data into screen state. The head-up display and the billboard each work behind their
 * own m_Running flag: EnableHUD or GiveCam raises it, and a missing race manager or camera drops
 * it, after which that call is needed again. The standings row has no per-frame work and changes
 * when its methods are called.
 */
#include "vehicles/RaceDisplays.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vehicles/AICarDriver.h"
#include "vehicles/AgentRaceManager.h"

namespace game {

using engine::Mathf;

std::string RaceNumberText(float v) {
  char buf[32];
  // 3.0 gives "3" and 2.5 gives "2.5"; from ten million up the text turns to exponent form, such
  // as "1e+07".
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

void AgentHUDInfo::Start() {
  if (!myRaceManager.get()) myRaceManager = GetComponent<AgentRaceManager>();
}

void AgentHUDInfo::EnableHUD() {
  // Looked up here too, since EnableHUD may run before Start and GetDriver below needs the
  // manager.
  if (!myRaceManager.get()) myRaceManager = GetComponent<AgentRaceManager>();
  if (engine::Text* t = positionDisplay.get()) t->SetEnabled(true);
  if (engine::Text* t = lapDisplay.get()) t->SetEnabled(true);
  GetDriver();
  m_Running = true;
  // Makes the next HudStep restart its clock, so time spent hidden does not count as one huge
  // needle step.
  m_First = true;
}

void AgentHUDInfo::DisableHUD() {
  if (engine::Text* t = positionDisplay.get()) t->SetEnabled(false);
  if (engine::Text* t = lapDisplay.get()) t->SetEnabled(false);
  if (engine::Text* t = speedOMeter.digitalDisplay.get(); t && speedOMeter.myDriver.get()) t->SetEnabled(false);
  m_Running = false;
}

void AgentHUDInfo::GetDriver() {
  speedOMeter.myDriver = myRaceManager.get() ? myRaceManager->GetTheDriver(agentID) : nullptr;
}

void AgentHUDInfo::Update() {
  if (m_Running) HudStep();
}

void AgentHUDInfo::HudStep() {
  if (m_First) {
    m_First = false;
    m_LastTime = engine::Time::time();
    m_StepTime = 0;
  }
  AgentRaceManager* race = myRaceManager.get();
  if (!race) {
    m_Running = false;
    return;
  }
  if (engine::Text* t = lapDisplay.get())
    t->text = "LAP - " + RaceNumberText(race->GetTheLapNumber(agentID)) + "/" + std::to_string(race->HowManyLaps());
  if (engine::Text* t = positionDisplay.get())
    t->text = "POSITION - " + std::to_string(race->GetPositionInRaceHierarchy(agentID)) + "/" +
              std::to_string(race->HowManyRacing());
  if (AICarDriver* driver = speedOMeter.myDriver.get()) {
    const float v = driver->GetClampedVelocity();
    const float wanted = Mathf::Lerp(speedOMeter.minAngle, speedOMeter.maxAngle, v);
    if (engine::Image* needle = speedOMeter.needle.get()) {
      engine::Transform* t = needle->transform();
      // The step time was measured at the end of the previous step: 0.02 s moves the needle a
      // tenth of the remaining angle. Right after enabling it is 0 and the needle holds still.
      const float z = Mathf::LerpAngle(t->localEulerAngles().z, wanted, m_StepTime * 5);
      t->SetLocalRotation(engine::Quaternion::Euler(0, 0, z));
    }
    if (engine::Text* digits = speedOMeter.digitalDisplay.get())
      digits->text = RaceNumberText(v * driver->maxSpeed) + " KM/h";
  }
  const float now = engine::Time::time();
  m_StepTime = now - m_LastTime;
  m_LastTime = now;
}

void AgentProgressTab::GiveName(const std::string& newName) {
  if (engine::Text* t = myName.get()) t->text = newName;
}

void AgentProgressTab::UpdateProgress(int posInHierarchy, bool isFinished) {
  if (engine::Text* t = myPos.get()) t->text = std::to_string(posInHierarchy + 1);
  // Progress may be updated again after the finish; hasFinished keeps the suffix from being
  // appended twice.
  if (isFinished && myName.get() && !hasFinished) {
    myName->text += " - Finished";
    hasFinished = true;
  }
  // The place counts from zero: the leader, 0, reads "1" and becomes the first row.
  transform()->SetSiblingIndex(posInHierarchy);
}

void BillboardController::GiveCam(engine::Transform* suppCam) {
  cam = suppCam;
  if (auto* group = gameObject()->GetComponentInChildren<engine::CanvasGroup>(true)) myGroup = group;
  m_Running = true;
}

float BillboardController::AlphaAt(float d) const {
  // With the defaults 5 and 10, d = 4 gives 1.25, d = 8 gives 0.625 and d = 10 gives 0.5; just
  // beyond that the label drops straight to 0.
  if (d > maxfadeDist) return 0;
  // At the camera itself the label is simply opaque.
  return d > 1e-4f ? minFadeDist / d : 1.0f;
}

void BillboardController::LateUpdate() {
  if (!m_Running) return;
  engine::Transform* c = cam.get();
  if (!c) {
    m_Running = false;
    return;
  }
  // Faces the camera: its front toward the viewer, as a sign is read.
  const engine::Vector3 away = transform()->position() - c->position();
  // A zero vector has no direction, so with the camera on the label the old rotation stays.
  if (away.sqrMagnitude() > 1e-8f) transform()->SetRotation(engine::Quaternion::LookRotation(away.normalized()));
  if (engine::CanvasGroup* group = myGroup.get()) group->alpha = AlphaAt(away.magnitude());
}

}  // namespace game
