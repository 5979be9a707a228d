#pragma once
// The status record on every human body: who the character is, its stats,
// money, hunger, mood, liking for every numbered character, carried items,
// worn props, timed charms and the face shapes that make its expressions.
// Other code reads the fields directly and changes them through the Add and
// Set operations, which queue the record for the next save.
//
// The class spans several files by concern: CharacterStatus.cpp (record,
// creation, copy, small services), CharacterStatusLike.cpp (likability, mood,
// hunger, stats and the marks over the head), CharacterStatusItems.cpp (bag,
// worn bag, charms), CharacterStatusFace.cpp (face shapes and look-at) and
// CharacterStatusEvents.cpp (what the animations call by name, and death).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Component.h"
#include "engine/core/Hook.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision.h"
#include "engine/render/Fresh.h"
#include "places/SusiEatTrigger.h"
#include "visibility/DeskObjManager.h"

namespace engine {
class Animator;
class Collider;
class Mesh;
class NavMeshAgent;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace engine

namespace packages::controller {
class Health;
class MeleeWeapon;
class RigidbodyCharacterController;
}  // namespace packages::controller

namespace packages::ik {
class LookAtIK;
}

namespace game {

class CharacterAI;
class ChatEvent;
class IsRendered;
class ItemSub;
class SitObject;

class CharacterStatus : public engine::Behaviour {
 public:
  enum class CameraMode : int { Main = 0, Zoom = 1, Swim = 2, Dive = 3, Car = 4, JetCoaster = 5 };
  enum class Personality : int { Kurai = 0, Otonasii = 1, Futu = 2, Akarui = 3, Kappatu = 4, Kougeki = 5 };
  enum class Club : int {
    None = 0,
    Soccer = 1,
    Valley = 2,
    Tennis = 3,
    BaseBall = 4,
    Takkyu = 5,
    Rikujo = 6,
    Kendo = 7,
    KickBoxing = 8,
    Basket = 9,
    Swim = 10,
    Ride = 11,
    Book = 12,
    StudentCouncil = 13,
  };
  enum class CharmType : int { RecoverUp = 0, DamageDown = 1, LikabilityUp = 2, Barrier = 3 };

  static constexpr int kCharacterCount = 150;
  static constexpr int kLikeMax = 999;
  static constexpr int kItemMax = 10;
  static constexpr int kDaySeconds = 86400;
  // Kinds of the effect manager the record asks for.
  static constexpr int kParticleCharm = 11;
  static constexpr int kParticleAttackSpark = 12;

  // Services of other parts of the game that the record calls. The save,
  // town and particle managers connect theirs when they wake; the town
  // connects the rest when it is built (content/CharacterLinks.cpp). Calling
  // one that is not connected does nothing and logs its name once.
  struct Links {
    // The save manager's pending list (SaveGameManager.AddWaitSaveStatus).
    static inline engine::Hook<void(CharacterStatus*)> AddWaitSaveStatus{"CharacterStatus.AddWaitSaveStatus"};
    // A banner in the town manager's event-notice queue (SystemManager.ShowEventNotice).
    static inline engine::Hook<void(const std::string&)> ShowEventNotice{"CharacterStatus.ShowEventNotice"};
    // Whether the body's visibility state (m_IsRendered) says it is seen.
    static inline engine::Hook<bool(const CharacterStatus&)> IsBodyRendered{"CharacterStatus.IsBodyRendered"};
    // The effect manager's mark template by name ("ArrowUp", "ArrowDown",
    // "MarkFaceSmile", "MarkFaceAngry"); without one a plain marker object of
    // that name stands in.
    static inline engine::Hook<engine::GameObject*(const std::string&)> ParticleTemplate{
        "CharacterStatus.ParticleTemplate"};
    // ParticleManager.MakeParticle(object, type, RemoverFlag).
    static inline engine::Hook<void(engine::GameObject*, int, bool)> MakeParticle{"CharacterStatus.MakeParticle"};
    // ParticleManager.MakeParticle(position, rotation, type).
    static inline engine::Hook<void(const engine::Vector3&, const engine::Quaternion&, int)> MakeParticleAt{
        "CharacterStatus.MakeParticleAt"};
    // The body's sit ability is active.
    static inline engine::Hook<bool(engine::GameObject*)> IsSitting{"CharacterStatus.IsSitting"};
    // When the body sits on a seat that freezes whoever sits on it: whether
    // that seat keeps the body kinematic (IsKinematicON); empty otherwise.
    static inline engine::Hook<std::optional<bool>(engine::GameObject*)> FreezingSeatKinematic{
        "CharacterStatus.FreezingSeatKinematic"};
    // Stops the body's desk or table action (GenericAction.StopGenericAction).
    static inline engine::Hook<void(engine::GameObject*)> StopGenericAction{"CharacterStatus.StopGenericAction"};
  };

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void RegisterMethods(engine::MethodTable& m);

  // ===== Identity and figures
  CameraMode m_CameraMode = CameraMode::Main;
  int ID = -1;  // 0..149; -1 = unnumbered
  bool ActiveOnVisible = false;
  int Sex = 0;  // 0 boy, 1 girl
  int Age = 16;
  float Stature = 165;
  std::string Name;
  bool NameChange = false;
  int HPMax = 100, HP = 100;
  int Sield = 100, SieldMax = 100;
  int MP = 100, MPMax = 100;
  float ArmStrength = 1.0f, LegStrength = 1.0f, Intelligence = 1.0f;
  engine::Vector3 Position, Rotation;
  int State = 0, AnimeState = 0, Goto = 0;
  int Hungry = 0;  // 0..100
  int Condition = 0;
  int Money = 500;  // changed only through SystemManager.MoneyAddPay
  std::string WantEat;
  int WantGo = 0;
  bool Revenge = false;
  int isMood = 0;  // negative = sulking
  Personality isPersonality = Personality::Futu;
  int ClassRoom = 0;
  engine::Handle<SitObject> MySeat;
  Club JoinedClub = Club::None;
  bool LookAt = true, LookAt_HeadRotate = true, LookAt_EyeRotate = true;
  bool Muteki = false;
  int FaceShape = 0;

  // ===== Face renderers and shapes
  engine::Handle<engine::SkinnedMeshRenderer> m_SkinnedMeshRendererFace;
  std::shared_ptr<engine::Mesh> m_MeshFace;
  engine::Handle<engine::SkinnedMeshRenderer> m_SkinnedMeshRendererEyeBrow;
  std::shared_ptr<engine::Mesh> m_MeshEyeBrow;
  engine::Handle<engine::SkinnedMeshRenderer> m_SkinnedMeshRendererEyes;
  std::shared_ptr<engine::Mesh> m_MeshEyes;
  engine::Handle<engine::SkinnedMeshRenderer> m_SkinnedMeshBody;
  engine::Handle<engine::SkinnedMeshRenderer> m_SkinnedMeshSkirt;
  engine::Handle<IsRendered> m_IsRendered;
  // Blend-shape indices on the face mesh (the last four on the eyes mesh); -1 = none.
  int ShapeKey_EyeSmile = -1, ShapeKey_EyeClose = -1, ShapeKey_EyeBigOpen = -1, ShapeKey_Eyeanger = -1,
      ShapeKey_MouthSmile = -1, ShapeKey_MouthOpen = -1, ShapeKey_MouthClose = -1, ShapeKey_MouthAfraid = -1,
      ShapeKey_MouthGrin = -1, ShapeKey_EyeBrowAnger = -1, ShapeKey_EyeBrowDown = -1, ShapeKey_EyeBrowAfraid = -1,
      ShapeKey_EyeBrowAnger2 = -1, ShapeKey_EyeBrowFat = -1, ShapeKey_EyeSmall = -1, ShapeKey_EyeBig = -1,
      ShapeKey_EyeSlim = -1, ShapeKey_EyeFat = -1;
  // Weights read at start, restored by the face reset; -1 = not taken.
  float ShapeWeight_EyeSmileBU = -1, ShapeWeight_EyeCloseBU = -1, ShapeWeight_EyeBigOpenBU = -1,
        ShapeWeight_EyeangerBU = -1, ShapeWeight_MouthSmileBU = -1, ShapeWeight_MouthOpenBU = -1,
        ShapeWeight_MouthCloseBU = -1, ShapeWeight_MouthAfraidBU = -1, ShapeWeight_MouthGrinBU = -1,
        ShapeWeight_EyeBrowAngerBU = -1, ShapeWeight_EyeBrowDownBU = -1, ShapeWeight_EyeBrowAfraidBU = -1,
        ShapeWeight_EyeBrowAnger2BU = -1, ShapeWeight_EyeBrowFatBU = -1, ShapeWeight_EyeSmallBU = -1,
        ShapeWeight_EyeBigBU = -1, ShapeWeight_EyeSlimBU = -1, ShapeWeight_EyeFatBU = -1;
  int ShapeKey_SkirtL = -1, ShapeKey_SkirtR = -1;
  engine::Handle<engine::Transform> eyes, eyeR;
  engine::Handle<packages::ik::LookAtIK> lookatIK;

  // ===== Body parts and kick state
  engine::Handle<packages::controller::Health> m_Health;
  engine::Handle<engine::Collider> KickColliderL, KickColliderR;
  bool isKickAttack = false, isKickHit = false;
  // This kick window has hit: the hit box arms no second hit before the next kick.
  bool isKickSpent = false;
  // The contact of the last kick hit; its pointers are valid only during that hit.
  engine::Collision KickCol;
  engine::Handle<packages::controller::MeleeWeapon> m_MeleeWeapon;
  engine::Handle<CharacterAI> m_CharacterAI;
  float RagdollResetTime = 3;
  bool isDown = false, isSwim = false;
  engine::Handle<engine::NavMeshAgent> m_NavMeshAgent;
  bool AnimatorOFF_OnUnvisible = true, AnimatorCull_OnUnvisible = true;
  engine::Handle<engine::Transform> HomePoint;

  // ===== Items and partners
  // Carried items (at most 10): inactive copies owned by this record.
  std::vector<engine::Handle<ItemSub>> items;
  engine::Handle<engine::GameObject> GiveChara;  // talk or give partner
  engine::Handle<ItemSub> GiveItem;              // item being handed over
  engine::Handle<engine::GameObject> RagdollChara;
  int Event_SusiyaZutuki = 0;
  SusiEatTrigger::Type Event_EatType = SusiEatTrigger::Type::Tokujou;
  engine::HumanBodyBones HeadBone = engine::HumanBodyBones::Head;
  engine::HumanBodyBones RightHandBone = engine::HumanBodyBones::RightHand;
  engine::HumanBodyBones LeftHandBone = engine::HumanBodyBones::LeftHand;
  engine::Handle<engine::Transform> HandRtrm, HandLtrm;
  engine::Vector3 HeadPos;
  engine::Handle<engine::Transform> Headtrm;
  // Liking of this character for each character number, within -999..999.
  std::vector<int16_t> Likability = std::vector<int16_t>(kCharacterCount, 0);
  engine::Handle<engine::GameObject> DeleteItem;
  engine::Handle<packages::controller::RigidbodyCharacterController> m_RigidbodyCC;
  engine::Handle<engine::Rigidbody> m_Rigidbody;
  engine::Handle<ChatEvent> m_ChatEvent;
  engine::Handle<engine::Animator> m_Animator;
  std::vector<engine::Handle<engine::GameObject>> DefenderChara;
  engine::Vector3 PosH;
  engine::Handle<engine::GameObject> m_ParticleArrowUp, m_ParticleArrowDown, m_ParticleMarkFaceSmile,
      m_ParticleMarkFaceAngry;
  bool KutiOpenFlag = false;
  float Kutipaku = 0;
  bool EatChatEnd = false, DrinkChatEnd = false;
  engine::Handle<engine::Transform> DefaultParent;
  DeskObjManager::Type EquipSubItemShoulderL = DeskObjManager::Type::None;
  DeskObjManager::Type EquipSubItemShoulderR = DeskObjManager::Type::None;  // the school bag
  DeskObjManager::Type EquipSubItemHead = DeskObjManager::Type::None;
  DeskObjManager::Type EquipSubItemFace = DeskObjManager::Type::None;
  DeskObjManager::Type EquipSubItemBack = DeskObjManager::Type::None;
  bool FukidashiON = true;

  // ===== Charms
  bool TimeCharmON = false;
  // Game second at which each charm ends, counted from the first day's midnight
  // (see CharmGameSecond); 0 = not running.
  int TimeCharmRecoverUp = 0, TimeCharmDamageDown = 0, TimeCharmLikabilityUp = 0, TimeCharmBarrier = 0;
  engine::Handle<engine::SkinnedMeshRenderer> m_SkinnedMeshRendererSkirt;

  // ===== Record (CharacterStatus.cpp)
  // Copies `cst` into this record: the load of a save (LoadON), a body swap or a
  // re-dress (FaceCopyON also moves the face renderers and their shapes).
  void DeepCopy(const CharacterStatus* cst, bool FaceCopyON, bool LoadON);
  void SetPosH(float x, float y, float z);
  void PosHosei();
  // Stores the body's visibility state (a template so this header needs no visibility type).
  template <class R>
  void SetIsRendered(R* rendered) {
    m_IsRendered = rendered;
  }
  void SetMuteki(bool bl);
  void AddDefenderChara(engine::GameObject* gobj);
  void RemoveDefenderChara(engine::GameObject* gobj);
  int GetDefenderCharaNum();
  void SoundPlaySE(const std::string& name);
  void DebugLog(const std::string& message);
  void DebugLogError(const std::string& message);
  // Hands the record to the save manager's pending list.
  void QueueSave();

  // ===== Likability, mood and stats (CharacterStatusLike.cpp)
  void AddLike(int id, int like);
  void AddMood(int num);
  void AddHungry(int num);
  void AddIntelligence(float num, bool MessageON);
  void AddArmStrength(float num, bool MessageON);
  void AddLegStrength(float num, bool MessageON);
  void AddStatusMessage(const std::string& keyst, float num);
  void HideParticle();
  void CheckMoodParticleInvoke();
  // The change a like of `like` makes under the liking charm.
  static int CharmLike(int like);
  // The relationship label key the status panel shows for a liking.
  static std::string LikeLabelKey(int like);

  // ===== Items and charms (CharacterStatusItems.cpp)
  bool AddItem(ItemSub* itemsub);
  void Put();
  bool HasEquipSubItem() const;
  void SetDeleteItem(engine::GameObject* obj);
  void DeleteEquipItem();
  void TimeCharmStart(int type, int ctime);
  void TimeBarrierStart();
  void TimeMinusCharm();
  // The charm check of the counter value: ends charms on FrameCnt 7 only.
  void CheckTimeCharm(int frameCnt);
  // The town clock in whole seconds since the first day's midnight: a charm
  // end stays comparable across midnight, where GameTime starts again at 0.
  static int CharmGameSecond();

  // ===== Face and look-at (CharacterStatusFace.cpp)
  void GetShape();
  // Takes the weights the face has now as the ones the reset restores.
  void ShapeBackup();
  void SetShapeSmile(float ResetTime);
  void SetShapeMouthSmile(float ResetTime);
  void SetShapeAnger(float ResetTime);
  void SetShapeEyeSmall(float ResetTime);
  void SetShapeMouthOpen(float ResetTime);
  void SetShapeEyeClose();
  void SetShapeEyeWhite(bool bl);
  void SetShapeSkirtReset();
  void SetShapeReset();
  void SetLookAtHeadWeight(float w);
  void SetLookAtEyesWeight(float w);
  void SetLookAtTarget(engine::Transform* target);

  // ===== Animation events (CharacterStatusEvents.cpp)
  void OnEatChat();
  void OnDrinkChat();
  void EatDrinkChatFlagReset();
  void EatEnd();
  void DrinkEnd();
  void GiveEnd();
  void KissEnd();
  void OnAnimeEat();
  void OnAnimeAttackEffect_HeadButt();
  void OnAnimeAttackEffect_TukueBanban();
  void OnAnimeAgonyEnd();
  void OnGenericAnimeEnd(int Move);
  void OnGenericActionEnd(int Move);

  // ===== Kicks (CharacterStatusKick.cpp): the active frames of a kick.
  void OnKickAttackStart();
  void OnKickAttackEnd();
  // Hands the kick's contact to the melee weapon.
  void Kick();

 private:
  // Health above 0 (the record's own HP when the body has no health component).
  bool IsAlive();
  bool IsSeen() const;
  CharacterAI* Brain();
  engine::Transform* MarkParent();
  void ShowMark(engine::Handle<engine::GameObject>& slot, const char* templateName);
  void OnDeathDetails(engine::GameObject* attacker);
  void Say(const std::string& key, float dist);
  void StopGenericAnimeAndAction();
  void Heal(float amount);
  void SetFaceWeight(int index, float weight);
  void SetEyesWeight(int index, float weight);
  float FaceWeight(int index) const;
  engine::Vector3 SparkPosition() const;
  // An inactive copy of an item for a bag, under `owner`.
  static ItemSub* CarriedCopy(const ItemSub* src, engine::Transform* owner);

  // The copy this record added last, so a hand-over shows what was given.
  engine::Handle<ItemSub> lastAddedItem_;
  engine::detail::Fresh<uint64_t> deathToken_;
};

}  // namespace game
