#pragma once
// Sitting: walks or snaps a body onto a seat point, plays the seat's pose, pins
// the body there and on standing up restores everything. The player sits by
// pressing Action in front of a seat or inside its volume; NPC code hands a
// seat over (SitDownOn).
#include <string>
#include <vector>

#include "packages/controller/Ability.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class SitObject;
class CharacterStatus;
class GenericAction;

// The trophy seat-area check run when the player sits down on a seat marked for
// it (seat) or lies down on such a bed (null).
void TrophySitAreaCheck(SitObject* seat);

class Sit : public packages::controller::Ability {
 public:
  enum class CharacterHeightTypeID : int {
    Big1 = 0, Big2 = 1, Middle1 = 2, Middle2 = 3, Middle3 = 4, Small1 = 5, Small2 = 6, CatButler = 7
  };
  enum class RideID : int { None = 0, Mount = 1, Ride = 2, Dismount = 3 };

  Sit();
  ~Sit() override;

  int m_SitLayer = 0;  // mask; 0: the layer "Sit"
  float m_MountDistance = 2.0f;
  float m_MinMoveToTargetSpeed = 0.5f;
  CharacterHeightTypeID CharacterHeightType = CharacterHeightTypeID::Middle1;
  RideID m_RideID = RideID::None;
  engine::Handle<SitObject> m_SitObject;
  engine::Handle<SitObject> m_SitEventObject;
  bool FallON = true;
  bool CIK_ON = false;
  bool SatOnFlag = false;
  bool isSat = false;
  int Sitting = -1;
  engine::Handle<engine::Transform> ParentBU;
  engine::Handle<engine::GameObject> DisableObject;
  engine::Vector3 Cscale{1, 1, 1};
  bool Kitten = false;

  // The player's sitting flags (the HUD and the town manager read them).
  static inline bool isCharacterSitting = false;
  static inline bool isCharacterSat = false;

  static void RegisterMethods(engine::MethodTable& m);
  void Awake() override;

  // Every seat ability that has woken and is not destroyed, in waking order
  // (the seated bodies are among them): cheaper to walk than the scene.
  static const std::vector<Sit*>& Awoken() { return s_Awoken; }

  void SetSitObject(SitObject* seat);
  CharacterHeightTypeID GetHeight() const { return CharacterHeightType; }
  void SetHeight(CharacterHeightTypeID h) { CharacterHeightType = h; }
  void InPosition();
  void isSatON();
  void isSatON_Mob();
  void SetParentNull();
  void AddTorque(float torque);
  // For NPC code: hands the seat over and sits down at once; false when the
  // seat has no free place or the body is already seated.
  bool SitDownOn(SitObject* seat);

  void ChangeIndicator(bool show) override;
  bool CanStartAbility() override;
  bool CanStopAbility() override { return true; }
  void AbilityStarted() override;
  std::string GetDestinationState(int layer) override;
  void AbilityStopped() override;
  bool Move() override;
  bool UpdateMovement() override;
  bool UpdateRotation() override { return false; }

  // Where the body is pinned while seated (the seat point plus body offsets).
  engine::Vector3 PinPosition();

 private:
  void CacheParts();
  engine::Transform* SeatPoint();

  engine::Handle<engine::Rigidbody> m_Rigidbody;
  std::vector<engine::Handle<engine::Collider>> m_Colliders;
  engine::Handle<CharacterStatus> m_CharacterStatus;
  engine::Handle<GenericAction> m_GenericAction;
  engine::Handle<engine::Transform> m_SeatPoint;
  engine::Vector3 m_KittenOffset;
  bool m_FallWasOff = false;
  bool m_HairWasOff = false;
  static inline std::vector<Sit*> s_Awoken;
};

}  // namespace game
