#pragma once
// The brain on every character body: role, movement mode, one-shot action,
// patrol route, attackers, whom it defends, and the flags that let a hidden
// body be frozen and throttled.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "people/ActionMode.h"
#include "people/EventSelect.h"
#include "visibility/DeskObjManager.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Collider;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace packages::controller {
class AnimatorMonitor;
class Fall;
class Health;
class NavMeshAgentBridge;
class RideableObject;
class RigidbodyCharacterController;
}  // namespace packages::controller

namespace packages::ik {
class LookAtIK;
}

namespace packages::spline {
class SplineMove;
}

namespace game {

// Collaborators of other folders; only handles to them are kept here.
class CharacterStatus;
class CharacterAI_Time;
class IsRendered;
class RagdollGenerater;
class Sit;
class SitObject;
class SleepObject;

class ChatEvent;
class SystemManager;

class CharacterAI : public engine::Behaviour {
 public:
  enum class MoveMode : int {
    None = 0,
    Idle = 1,
    Sleep = 2,
    Die = 3,
    Seach = 4,
    Chase = 5,
    Attack = 6,
    Goto = 7,
    Defend = 8,
    Guard = 9,
    PathMotion = 10,
    Return = 11,
    Action = 12,
    Itagaki = 13,
    Goumon_Kousoku = 14,
    SitMySeat = 15,
    Runaway = 16,
    GotoSeatAuto = 17,
    Pannic = 18,
    Stop = 19,
    GotoHome = 20,
    GotoClub = 21,
    SitClubSeat = 22,
  };
  enum class PurposeMode : int {
    Defender = 0,
    Attacker = 1,
    Catcher = 2,
    ShopMember = 3,
    Teacher = 4,
    Student = 5,
    People = 6,
    Patroller = 7,
    None = 8,
    Police = 9,
  };
  enum class PatrolMode : int { Point = 0, NavMesh = 1, Path = 2, PointRandom = 3, NavMeshRandom = 4 };
  enum class Room : int {
    None = 0,
    Class1_1,
    Class1_2,
    Class2_1,
    Class2_2,
    Class3_1,
    Class3_2,
    Ongaku,
    Bijutsu,
    Rika,
    Kateika,
    PC,
    Tosyo,
    Ground,
    Takkyu,
    TaiikuKan,
    Tennis,
    Pool,
    Classroom,
  };
  enum class Place : int { None = 0, Kyositu1_1, Kyositu1_2, Kyositu2_1, Kyositu2_2, Kyositu3_1, Kyositu3_2 };
  enum class tagID : int { None = 0, Player = 1, Character1 = 2, Character2 = 3, Enemy = 4, Point = 5 };
  // Timetable data stores these numbers (people/ActionMode.h).
  using ActionMode = ::game::ActionMode;

  // Off-screen throttle length and the movement multiplier of a throttled brain.
  static constexpr int LoopControlMax = 150;
  // Shared chit-chat cool-down.
  static int ZatudanCnt;
  // Attacker slots per brain, newest first.
  static constexpr int AttackerSlots = 4;

  CharacterAI();
  CharacterAI(const CharacterAI&) = default;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // The brain's whole work, once per physics step.
  void FixedUpdate() override;

  // ---- role and mode
  PurposeMode isPurposeMode = PurposeMode::Student;
  PurposeMode PurposeModeOriginal = PurposeMode::None;
  PurposeMode nextPurposeMode = PurposeMode::None;
  MoveMode isMoveMode = MoveMode::None;
  MoveMode nextMoveMode = MoveMode::None;
  MoveMode MoveModeOriginal = MoveMode::None;
  ActionMode isActionMode = ActionMode::None;
  ActionMode nextActionMode = ActionMode::None;
  ActionMode isActionModeBU = ActionMode::None;
  bool SitFlagBU = false;
  std::string AItitle;
  Room isRoom = Room::None;
  Place NowPlace = Place::None;
  engine::Handle<engine::Transform> nextTarget;

  // ---- target and steering
  engine::Handle<engine::Transform> Agent_Target;
  engine::Vector3 Agent_TargetPosOld;
  float distance = 0.0f;
  float Speed = 0.5f;
  float Speedtmp = 0.5f;
  int idSpeed = 0;
  bool NavMeshFlag = false;
  bool NavReturned = false;
  int GotoCnt = 0;
  bool WalkStop = false;
  engine::Vector3 pos;
  float TimePositionSame = 0.0f;
  engine::Vector3 PositionSame;

  // ---- patrol
  bool Patrol = false;
  bool PatrolLoop = true;
  PatrolMode isPatrolMode = PatrolMode::NavMesh;
  std::vector<engine::Handle<engine::Transform>> PatrolPoint;
  int isPatroled = -1;
  bool PatrolEnd = false;
  bool MoveComplite = false;
  float PatrolCnt = 0.0f;
  float PatrolWait = 0.0f;
  bool CompliteNext = true;

  // ---- combat and fleeing
  std::vector<engine::Handle<engine::GameObject>> m_Attacker;
  float AttackWait = 0.3f;
  float waitcnt = 0.0f;
  float AttackTime = 0.0f;
  float AttackOnMovingCnt = 0.0f;
  bool isSniper = false;
  bool FriendlyFire = true;
  bool HasWeapon = false;
  bool HasWeaponChecked = false;
  bool ShootableWeaponFlag = false;
  bool MeleeWeaponFlag = false;
  bool isDucking = false;
  bool RunawayStartFlag = false;
  bool RunawayEndFlag = false;
  bool isConfuse = false;

  // ---- defending
  bool DefendHuman = false;
  engine::Handle<engine::GameObject> DefendCharacter;
  engine::Handle<engine::Transform> DefendPoint;
  bool DefendReturned = false;
  bool isDefendCharaDrive = false;
  bool isDefendCharaSit = false;
  bool isDefendCharaSleep = false;
  bool isDefendCharaOrder = false;

  // ---- visibility and throttle
  bool VisibleAlways = false;
  bool LoopControl = false;
  int LoopControlNum = 150;
  int LoopControlBai = 150;
  int frameCnt = 0;
  int m_MaxCharacter = 150;
  int loopWait = 0;
  float StopTalkWait = 0.0f;
  bool isDied = false;
  bool isCarDrive = false;
  bool Disabled = false;
  bool ColliderOFF_Freeze = false;
  bool UseGravity = true;
  bool isPlayerChara = false;
  // Culling distance of the last step (half-width of the square around the player).
  float m_CullDistance = 45.0f;

  // ---- seats, props and outfits
  engine::Handle<SitObject> SitEventObj;
  engine::Handle<SleepObject> SleepEventObj;
  engine::Handle<SitObject> m_MySeat;
  engine::Handle<SitObject> m_SittingSeat;
  bool SitFlag = false;
  bool SitDisableColFlag = false;
  std::vector<engine::Handle<engine::GameObject>> WillDestoryObj;
  engine::Handle<engine::GameObject> RestoreCloth;
  bool isClothChanged = false;
  engine::Handle<engine::Transform> KabanTrm;
  bool EatFlag = false;
  int ItagakiNum = 0;
  std::vector<engine::Handle<engine::GameObject>> GameObjects;

  // ---- wake-up
  float WakeupTime = 0.0f;
  engine::Vector3 WakeupPos;
  bool WakeupON = false;
  int WakeupDay = 0;
  bool isSleepDiss = false;

  // ---- events, talk
  EventSelect m_Event;
  EventSelect m_EventDeath;
  bool EventOnDamage = false;
  bool EventOnDeath = false;
  int ComeNearTalk_Original = -1;
  int ChatCnt = 0;
  float ChatWait = 0.0f;
  bool MobAItimeLoad = false;
  bool SkipStart = true;
  std::vector<std::string> chatstr;
  float chatDistance = 4.0f;
  float StopAnimatorCnt = 0.0f;
  bool Initialized = false;

  // ---- mood effects (each made once, then only shown or hidden)
  engine::Handle<engine::GameObject> m_ParticleHeart;
  engine::Handle<engine::GameObject> m_ParticleAnger;
  engine::Handle<engine::GameObject> m_ParticleFun;

  // ---- held for the brain's life: the point a walk sent by code goes to
  engine::Handle<engine::GameObject> tmptrm;

  // ---- objects found at start
  engine::Handle<engine::GameObject> Mesh_;
  engine::Handle<engine::GameObject> Root;
  engine::Handle<engine::Transform> CharacterChestT;

  // ---- body components, cached at creation
  engine::Handle<packages::controller::RigidbodyCharacterController> m_RigidbodyCC;
  engine::Handle<engine::Rigidbody> m_Rigidbody;
  engine::Handle<packages::controller::AnimatorMonitor> m_AnimatorMonitor;
  engine::Handle<packages::controller::Fall> m_Fall;
  engine::Handle<packages::controller::Health> m_Health;
  engine::Handle<packages::controller::NavMeshAgentBridge> m_AgentBridge;
  engine::Handle<engine::NavMeshAgent> m_NavMeshAgent;
  engine::Handle<engine::Animator> m_Animator;
  engine::Handle<engine::CapsuleCollider> m_CapsuleCollider;
  engine::Handle<packages::ik::LookAtIK> m_LookAtIK;
  engine::Handle<packages::spline::SplineMove> m_splineMove;
  engine::Handle<ChatEvent> m_ChatEvent;
  engine::Handle<CharacterStatus> m_CharacterStatus;
  engine::Handle<CharacterAI_Time> m_AI_time;
  engine::Handle<IsRendered> m_IsRendered;
  engine::Handle<RagdollGenerater> m_RagdollGenerater;
  engine::Handle<Sit> m_Sit;

  // ---- operations
  // One-time lookups of the body's mesh, root and bones; again when a body
  // comes into view with no Root yet.
  void StartMethod();
  void ResetAI();
  void DeepCopy(const CharacterAI* cai);
  void BackUpAI();
  void RestoreAI();
  static tagID GetTagID(const std::string& tag);

  void VisibleMesh(bool bl);
  void CharaView(bool cVisible);
  void SetAISkip();
  void IsRenderedCheck();
  void AnimeOFF_NoRender();
  // AnimeOFF_NoRender for a body still seated; one that stood up stays live.
  void SitAnimeOFFonNoRender();
  void LoopControlRangeEnterCheck(float cDistance);
  // Half-width of the square around the player within which a body in
  // `brain` is shown while the player is in `player` (before the frame-rate
  // back-off); 0 hides it.
  static float CullingDistance(int brainPlace, int playerPlace, float heightDifference, bool sniper, float farClip);
  // The character number, -1 without a status record.
  int CharacterNum() const;

  void ChangeMoveMode(MoveMode mode);
  bool CheckComplite();
  void StopMove(bool Play);
  void NavMeshOFF();
  void NavMeshStart(engine::Transform* trm);
  void NavMeshSwitch(bool SW = true, bool AnimatorSW = true);
  void SetSpeed(float spd);
  void ActiveCol(bool bl);
  void ResetPatrol();
  void AllMove();
  void Goto();
  void SamePositionCheck();
  // A route of scene points by name, walked as a timetable entry would send it.
  // A name that finds no object is logged once per brain and the brain waits
  // where it stands; false then.
  bool SetPatrolRoute(const std::vector<std::string>& pointNames, PatrolMode mode, bool loop);
  // Sends the brain to a point by navigation mesh (the brain's own marker).
  void GotoPosition(const engine::Vector3& p);
  // Whether the body is frozen (all rigid-body motion stopped).
  bool isFrozen() const;
  // Stagger offset by idSpeed so bodies sent to one point do not overlap.
  void TrmHosei();
  static engine::Vector3 StaggerOffset(int idSpeed);

  bool isAttacker() const { return isMoveMode == MoveMode::Chase || isMoveMode == MoveMode::Attack; }
  engine::GameObject* GetAttacker() const;
  void AttackerAdd(engine::GameObject* attacker);
  void AttackerReset();
  void SetAttacker0(engine::GameObject* gobj);
  void RunawayStart();
  void OnDamage(engine::GameObject* attacker);
  void ConfusionStartInvoke(float t);
  void ConfusionStartInvoke(bool invoke);
  void ConfusionStartInvokeFalse() { ConfusionStartInvoke(false); }

  // Liking shown over the head; the status record supplies liking, mood and sex.
  void CheckMoodParticle();
  void CheckMoodParticle(int like, int mood, int sex);
  void HideParticle();
  void DefendStart(engine::GameObject* gobj);
  void LoveUpInstantInvoke();
  void ZatudanStart();
  // A classmate near `trm` on layer `LayerName` to chat with: patrolling, in
  // this character's class and not disliked; null without one.
  engine::GameObject* SearchFriendMob(engine::Transform* trm, float radius, const std::string& LayerName);
  // The effect shown now: "heart", "anger", "fun" or "none".
  std::string MoodName() const;
  // The small-talk topic a character of `sex` says for the drawn `topic`.
  static int ZatudanTopicFor(int topic, int sex);
  // Whether monologue `line` may be said at `gameTime` (seconds of the day).
  static bool HitorigotoAllowed(int line, float gameTime, float intelligence, int hungry);

  void KabanOku();
  void KabanOku(SitObject* myseat, engine::Transform* kabantrm);
  void SitRestore();
  void WillDestroyObjReset();
  void EatSpoonStart(bool AnimeON);
  void EatForkStart(bool AnimeON);
  void EatKnifeForkStart(bool AnimeON);
  void Drink1Start(DeskObjManager::Type ObjType, bool AnimeON);
  // Eating or drinking the bag's first item, held in the right hand.
  void Eat();
  void Drink();
  void itemsubResetAndVisible(int choice);
  void EatOrDrink(bool drink);
  void DanberuStart(bool AnimeON);
  void ReadBookStart(bool AnimeON);
  void PCTrophyCheck();

  // ---- one-shot actions (CharacterAIAction*.cpp)
  // One step of action `amode`; with Reset an action that has started clears
  // isActionMode.
  void ActionCheck(ActionMode amode, bool Reset);
  // Degrees of yaw a turning action adds per step.
  float RotateAdd = -4.0f;
  // Instance number of the dance volume the body last entered.
  uint64_t DanceTriggerID = 0;
  // Seats the character by the room its titles name; walks there unless Instant.
  void SitSeatAuto(bool Instant);
  // The room a title names (a later word overrides an earlier one); also sets
  // isRoom. Without a match isRoom is left as it is and returned.
  Room GetRoomFromAITitle(const std::string& str);
  static Room RoomFromTitle(const std::string& str, Room current);
  // The room named by the first route point carrying a room word; `current` without one.
  Room RoomFromRoute(Room current) const;
  void KabanToru();
  void ResetCloth();
  engine::GameObject* GetWillDestroyObj() const;
  // The blackboard walk; both parameters are unused (the route and GameObjects are).
  void Itagaki(const std::vector<engine::Handle<engine::Transform>>* PointTrms,
               const std::vector<engine::Handle<engine::GameObject>>* Objs);
  void ItagakiInvoke();
  // The blackboard walk's part of the step; true when the step ends there.
  bool ItagakiStep();
  bool GenericPlaying() const;
  // Anchor index for a route point's local position; -1 where no band matches.
  static int ItagakiAnchor(const engine::Vector3& local);
  void SetDanceTriggerID(uint64_t gid) { DanceTriggerID = gid; }
  void DanceRotateRestartInvoke();
  void DanceRotateRestart();
  void DanceEnd_AIActive();
  void CheckEatKateikaOFF_Invoke();
  // Completion after `t` s of the timetable entry current now: a later entry is
  // not completed by it (CheckComplite by name).
  void CheckCompliteAfter(float t);
  void CheckCompliteDelayed();
  // Arrival ramp of the blackboard walk, linear from `[0]` at 0 to `[1]` at 1.
  float m_ArriveRampDownCurve[2] = {1.0f, 0.2f};
  // Finds a free horse for the riding club; unset until the club exists.
  static inline std::function<packages::controller::RideableObject*()> HorseSearch;
  static void RegisterActionMethods(engine::MethodTable& m);

 private:
  struct PendingCompletion {
    double due = 0;
    // The timetable entry current when it was asked for (its runner's ticket).
    bool timed = false;
    int entry = -1;
    std::uint64_t generation = 0;
  };
  CharacterAI_Time* Runner();
  std::vector<PendingCompletion> m_PendingCompletions;
  Sit* SitAbility();
  void ActionDone(bool Reset);
  void PoseAction(ActionMode amode, bool Reset);
  void SitAction(bool Reset);
  void SitOn(SitObject* seat);
  SitObject* RoomSeat(Room room);
  void PutBagOnDesk();
  void DeskAction(ActionMode amode, bool Reset);
  void TalkAction(ActionMode amode);
  void TurnAction(ActionMode amode, bool Reset);
  void TurnToTarget(bool Reset);
  void TurnToTargetRotation(bool Reset);
  void ClothAction(ActionMode amode, bool Reset);
  void SleepAction(bool Reset);
  void SleepDissAction(bool Reset);
  void TimetableAction(ActionMode amode, bool Reset);
  bool HorseAction(ActionMode amode, bool Reset);
  void TrophyAction(bool Reset);
  engine::GameObject* PlaceProp(engine::Transform* at, DeskObjManager::Type type, bool parent, bool sexed);

 public:
  // Targets of delayed calls by name.
  void AttackerStart();
  void RunawayStartInvoke() { RunawayStart(); }
  void AlertColInvoke();
  void HasWeaponCheck();
  bool RevengeCheck() const;

  static void RegisterMethods(engine::MethodTable& m);

  // ---- fighting, fleeing, alerts and contact volumes (CharacterAICombat.cpp)
  void Attack();
  void Runaway();
  void AttackerCheck();
  void DuckingOFF();
  void StopAbilities();
  void BattleBGMCheck();
  void AlertCol(float radius, const std::string& LayerName);
  void AlertReceive(engine::GameObject* Attacker, engine::GameObject* Sender);
  void ConfusionStartInvoke();
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnTriggerEnterSmall(engine::Collider* col);
  void ChaseTriggerEnter(engine::Collider* col);
  void OnTriggerEnterMiddle(engine::Collider* col) { ChaseTriggerEnter(col); }
  void OnTriggerExitSmall(engine::Collider* col);
  void OnTriggerExitMiddle(engine::Collider* col);
  void OnTriggerExitBig(engine::Collider* col);
  void TriggerExit(engine::Collider* col);
  // Query buffer of the alerts, seat and friend searches (100 colliders, made on first use).
  std::vector<engine::Collider*> Colbuffer;
  // ---- defending a character (CharacterAIDefend.cpp)
  void Defend();
  SitObject* SitSearchCol(engine::Transform* trm, float radius, const std::string& LayerName);
  SleepObject* SleepSearchCol(engine::Transform* trm, float radius, const std::string& LayerName);

 private:
  // Colliders of `LayerName` within `radius` of `center`, found with this body
  // out of the queries; the count written to Colbuffer.
  int OverlapWithoutSelf(const engine::Vector3& center, float radius, const std::string& LayerName);
  // A seated defender orders a café prop at its table and eats or drinks it.
  void OrderAtTable(Sit* sit);
  // The agent's avoidance while the body is shown.
  engine::ObstacleAvoidanceType m_ShownAvoidance = engine::ObstacleAvoidanceType::HighQualityObstacleAvoidance;
  bool CullingStep();
  void CullByDistance(SystemManager& sm);
  void OwnSlotStep();
  void PutBackOnGround(const engine::Vector3& at);
  void PreHandlers();
  void PendingModeStep();
  void PatrolStep();
  void PointSteer(float dt);
  void SeatWalk(engine::Transform* seat);
  void HomeWalk();
  void FaceFlat(const engine::Vector3& target);
  void MoveTowardsFlat(const engine::Vector3& target, float maxStep);
  bool Dead() const;
  bool IsRagdoll() const;
  void LogOnce(const std::string& what);
  std::vector<std::string> m_LoggedNames;
  engine::Transform* HeadBone() const;
  engine::GameObject* MakeMoodMark(engine::Handle<engine::GameObject>& slot, const char* name);
  void SayNear(const std::string& key, float dist);
  void Nourish(int hungry, int mood);
};

}  // namespace game
