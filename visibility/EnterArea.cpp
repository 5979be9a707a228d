/*
 * Turns trigger crossings into the visibility flags of SystemManager. Volumes of one area share a
 * counter in Counts, and a flag is on while its counter is above zero. Each volume also remembers
 * its own share in `inside_`, so that it can give it back when destroyed.
 */
#include "visibility/EnterArea.h"

#include <map>

#include "core/SystemManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace game {

namespace {

// Per flag: how many volumes hold their body now.
std::map<std::string, int>& Counts() {
  static std::map<std::string, int> counts;
  return counts;
}

// Entering A, then B, then leaving A counts 1, 2, 1, so the flag stays on until B is left too.
void Count(const std::string& key, int delta, const std::function<void(bool)>& set) {
  int& n = Counts()[key];
  n += delta;
  // After ResetCounts a volume may still report an exit for an entry that was wiped; the count
  // then stays at 0.
  if (n < 0) n = 0;
  set(n > 0);
}

bool PlayerSolid(const engine::Collider* other) { return other && !other->isTrigger() && other->CompareTag("Player"); }

// Null for other numbers, which makes such a volume ignore all crossings.
bool* ConveniFlag(int num) {
  if (num == 1) return &SystemManager::Visible_ConvenienceSyohinCollHit1;
  if (num == 2) return &SystemManager::Visible_ConvenienceSyohinCollHit2;
  return nullptr;
}

}  // namespace

void EnterArea::ResetCounts() { Counts().clear(); }

void EnterArea::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag("MainCamera")) return;
  ++inside_;
  // The prefix keeps an area's name from clashing with the gym and store keys.
  Count("area:" + AreaName, 1, [&](bool on) { SystemManager::VisibleArea(AreaName, num, on); });
}

void EnterArea::OnTriggerExit(engine::Collider* other) {
  // An exit without a counted entry must not take away another volume's share.
  if (!other || !other->CompareTag("MainCamera") || inside_ == 0) return;
  --inside_;
  Count("area:" + AreaName, -1, [&](bool on) { SystemManager::VisibleArea(AreaName, num, on); });
}

void EnterArea::OnDestroy() {
  // Returns the volume's share but writes no flag, as the setter is empty.
  for (; inside_ > 0; --inside_) Count("area:" + AreaName, -1, [](bool) {});
}

void EnterAreaGymDoor::OnTriggerEnter(engine::Collider* other) {
  // Trigger colliders of the player count here, unlike at the store.
  if (!other || !other->CompareTag("Player")) return;
  ++inside_;
  engine::Debug::Log("体育館付近");
  Count("gymdoor", 1, [](bool on) { SystemManager::Visible_GymDoor = on; });
}

void EnterAreaGymDoor::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->CompareTag("Player") || inside_ == 0) return;
  --inside_;
  Count("gymdoor", -1, [](bool on) { SystemManager::Visible_GymDoor = on; });
}

void EnterAreaGymDoor::OnDestroy() {
  for (; inside_ > 0; --inside_) Count("gymdoor", -1, [](bool) {});
}

void EnterAreaConvenienceHitColliders::OnTriggerEnter(engine::Collider* other) {
  bool* flag = ConveniFlag(num);
  if (!flag || !PlayerSolid(other)) return;
  ++inside_;
  Count("conveni" + std::to_string(num), 1, [flag](bool on) { *flag = on; });
}

void EnterAreaConvenienceHitColliders::OnTriggerExit(engine::Collider* other) {
  bool* flag = ConveniFlag(num);
  if (!flag || !PlayerSolid(other) || inside_ == 0) return;
  --inside_;
  Count("conveni" + std::to_string(num), -1, [flag](bool on) { *flag = on; });
}

void EnterAreaConvenienceHitColliders::OnDestroy() {
  for (; inside_ > 0; --inside_) Count("conveni" + std::to_string(num), -1, [](bool) {});
}

}  // namespace game
