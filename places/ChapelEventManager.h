#pragma once
// The wedding at the chapel, 18:00 to 21:00: the couple at the altar, guests in
// the pews; killing both of the couple clears the wedding trophy. The bell
// falls when it is shot down.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterHealth.h"
#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/math/Vector.h"
#include "places/TimedEventManager.h"

namespace engine {
class Material;
}

namespace game {

class SitObject;

class ChapelEventManager : public TimedEventManager {
 public:
  static inline engine::Handle<ChapelEventManager> Instance;

  // At creation the scene's couple (their places are remembered); from the
  // first show the couple made for it.
  engine::Handle<engine::GameObject> Hanayome, Hanamuko;
  engine::Vector3 PosMuko, PosYome;
  std::vector<engine::Handle<engine::GameObject>> Man;
  std::vector<engine::Handle<engine::Transform>> PosMan;
  std::vector<engine::Handle<engine::GameObject>> Woman;
  std::vector<engine::Handle<engine::Transform>> PosWoman;
  std::string HanayomeFilePath = "Enemy/MobGirl_Weding2";
  std::string HanamukoFilePath = "Enemy/taxido_white";
  std::string SanretuWomanFilePath = "Character/2_sifuku_yellow_onepi (Chapel)";
  std::string SanretuManfilePath = "Character/Yakuza2_FBX_LOD3MNeckTieWhiteBody (Chapel)";
  // Greetings of the guests by marker index ("" keeps the template's).
  std::array<std::string, 10> SanretuWomanTxt{"", "", "", "", "", "", "いつまでやってるのかな。", "おなかすいた･･･。",
                                              "絶対結婚してやる！！", "ブーケトスまだかな。"};
  std::array<std::string, 8> SanretuManTxt{"", "", "すぐ別れるほうに1万円かける。", "", "", "", "", ""};
  std::vector<engine::Handle<SitObject>> SitObjWoman, SitObjMan;
  // Dress materials handed out to the female guests in turn.
  std::vector<std::shared_ptr<engine::Material>> SanretuWomanMate;
  bool EventBegined = false;

  void Awake() override;
  void OnDestroy() override { engine::ReleaseInstance(this, Instance); }
  void Update() override;

  const char* EventName() const override { return "ChapelEventManager"; }

  void CharacterBeginCheck() override;
  void CharacterShow();
  void CharacterHide() override;
  engine::Routine CharacterShowRoutine();
  // The couple back at their places with new greetings (for the scene).
  void ResetCharacter();

 private:
  // Tag and layer by the friendly-fire option.
  static void SetCoupleSide(engine::GameObject* body);
  void SeatGuest(engine::GameObject* guest, SitObject* seat);
};

// The chapel's bell: shot down to 0 health it falls; any contact rings it.
class ChapelBellFallTriger : public CharacterHealth {
 public:
  bool Fall = false;

  using Health::Damage;
  void Damage(float amount, const engine::Vector3& position, const engine::Vector3& force, float radius,
              engine::GameObject* attacker, engine::GameObject* hitGameObject) override;
  void FallStart();
  void OnCollisionEnter(const engine::Collision& c) override;
};

}  // namespace game
