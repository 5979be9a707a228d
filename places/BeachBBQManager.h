#pragma once
// The beach party. It has its resources and its party lines, yet brings no
// guests: its begin check and its show do nothing, and with nobody tracked its
// clear check never awards the party trophy.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Instance.h"
#include "engine/math/Vector.h"
#include "places/TimedEventManager.h"

namespace game {

class BeachBBQManager : public TimedEventManager {
 public:
  static inline engine::Handle<BeachBBQManager> Instance;

  std::vector<engine::Handle<engine::GameObject>> Human;
  std::vector<engine::Handle<engine::Transform>> HumanTrm;
  std::string ManTankFilePath = "Enemy/mob_tanktop(Beach)";
  std::string ManLightFilePath = "Enemy/MobBoyLight_1(Beach)";
  std::string WomanFilePath = "Enemy/2_sifuku_yellow_onepi (Beach)";
  std::vector<engine::Handle<engine::GameObject>> KusiSet;
  std::vector<engine::Vector3> KusiSetPos;
  std::vector<engine::Vector3> KusiSetRotate;
  std::array<std::string, 4> srfTxt{"あはは、楽しぃー！", "あへへ、楽しぃー！", "あひょひぇ！たのひぃー！",
                                    "ぶひゃひゃっ！たのひぃー！"};
  bool EventBegined = false;

  const char* EventName() const override { return "BeachBBQManager"; }
  void Awake() override { engine::ClaimInstance(this, Instance); }
  // The party trophy once every tracked guest is down; never with nobody tracked.
  void Update() override;
  void CharacterBeginCheck() override {}
  void CharacterShow();
  void CharacterHide() override {}
  engine::Routine CharacterShowRoutine();
};

}  // namespace game
