#pragma once
// On the watched character: the player staying close to her while she is on
// screen clears the "Jet run with Aoi" trophy. Checked three times in each of
// the town manager's 31-frame cycles.
#include "engine/core/Component.h"

namespace game {

class CharacterStatus;

class JetAoiTrophyTrigger : public engine::Behaviour {
 public:
  // Squared distance to the player below which a check counts.
  static constexpr float kNearSqr = 7;

  int SecMac = 3;
  int SecCnt = 0;
  bool TrophyCheckedOnStart = false;
  engine::Handle<CharacterStatus> m_CharacterStatus;

  void Awake() override;
  void Update() override;
  // One check of the cycle: the player's squared distance and whether she is seen.
  void Check(float sqrDistance, bool seen);
  // The cycle's counter values that check.
  static bool IsCheckFrame(int frameCnt) { return frameCnt == 1 || frameCnt == 10 || frameCnt == 20; }
};

}  // namespace game
