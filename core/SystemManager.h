#pragma once
// The town manager: the one central manager of the town scene. It holds what
// every other part of the town reads instead of asking the scene (the player
// body, its place, the clock, the 31-frame check counter, lights, distances and
// the head-up display) and does the town's per-frame work in Update.
//
// The class spans several files by concern: SystemManager.cpp (record, start,
// small services), SystemManagerLoop.cpp (the per-frame work), and one file per
// service it offers (clock, light, music, events, messages, talk, HUD, menus,
// popularity, doors).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Hook.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"

namespace engine {
class Camera;
class Light;
class Text;
class NavMeshObstacle;
class SkinnedMeshRenderer;
}  // namespace engine

namespace packages::controller {
class RigidbodyCharacterController;
class Inventory;
class AnimatorMonitor;
class Fly;
class CameraController;
class CameraHandler;
class HealthMonitor;
}  // namespace packages::controller

namespace game {

class CharacterStatus;
class DoorOpen;
class ShoppingTrigger;

class SystemManager : public engine::Behaviour {
 public:
  // Before the bodies and the camera, so they see this frame's place and clock.
  static constexpr int ExecutionOrder = -50;

  // The map areas.
  enum class PlaceID {
    None = 0,
    SchoolOut = 1,
    SchoolIn = 2,
    SchoolGym = 3,
    SchoolClub = 4,
    SchoolGround = 5,
    SchoolBaseBall = 6,
    Yuhodo = 7,
    Jutaku = 8,
    Yuenchi = 9,
  };
  static const char* PlaceName(PlaceID id);

  // The music last chosen by the town manager.
  enum class BGM_MainID {
    None = 0,
    main_Morning = 1,
    main_Afternoon = 2,
    main_AfterShool = 3,
    main4 = 4,
    main5 = 5,
    Yuenchi = 6,
    Battle1 = 7,
    BattleUFO = 8,
  };

  // One list of scene objects, kept as given.
  struct ValueList {
    ValueList() = default;
    explicit ValueList(std::vector<engine::Handle<engine::GameObject>> list) : List(std::move(list)) {}
    std::vector<engine::Handle<engine::GameObject>> List;
  };

  static constexpr int kDoorSlots = 20;
  static constexpr int kChatBubbles = 10;
  static constexpr float kDayLength = 86400.0f;

  SystemManager();
  ~SystemManager() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void RegisterMethods(engine::MethodTable& m);

  // ===== Clock and calendar
  float GameTime = 26500;  // seconds since midnight (07:21:40)
  float GameTimeSpeed = 15;
  int week = 1;  // 0 = Sunday
  int weekb = 0;
  int day = 0;
  std::string TimeStr;
  std::string strb;  // builder of the clock line
  int chimeFlag = -1;

  // ===== Lighting
  int skyboxID = 0;
  std::shared_ptr<engine::Material> skyboxMaterial_Morning;
  std::shared_ptr<engine::Material> skyboxMaterial_1, skyboxMaterial_2, skyboxMaterial_3, skyboxMaterial_4,
      skyboxMaterial_5Night;
  engine::Handle<engine::Light> m_light;
  bool SkyBoxChange = false, SkyBoxChanged = false;
  engine::Color SkyBoxChangeColor;
  float SkyBoxChangeSpeed = 2;
  bool LightChange = false, LightChanged = false;
  engine::Color LightChangeColor;
  float LightChangeSpeed = 0;
  bool LightRoomON = false;
  bool isMidnightOn = false;
  bool FogBU = false;
  std::vector<engine::Handle<engine::GameObject>> Lights_Night, Lights_Midnight;
  engine::Handle<engine::GameObject> YuenchiKanranLight;
  // The teddy show's spotlight.
  engine::Handle<engine::GameObject> SpotLightShow;
  std::vector<engine::Handle<engine::NavMeshObstacle>> NavMeshObstacleAfterSchool;
  engine::Color SkyboxColor1900 = engine::Color::FromRGB255(28, 28, 49);
  engine::Color SkyboxColor1800 = engine::Color::FromRGB255(66, 40, 60);
  engine::Color SkyboxColor1700 = engine::Color::FromRGB255(127, 60, 70);
  engine::Color SkyboxColor1630 = engine::Color::FromRGB255(127, 80, 90);
  engine::Color SkyboxColor1600 = engine::Color::FromRGB255(127, 100, 110);
  engine::Color SkyboxColor0700 = engine::Color::FromRGB255(127, 131, 135);
  engine::Color ColorLight1900 = engine::Color::FromRGB255(85, 95, 104);
  engine::Color ColorLight1800 = engine::Color::FromRGB255(120, 120, 120);
  engine::Color ColorLight1700 = engine::Color::FromRGB255(200, 123, 124);
  engine::Color ColorLight1630 = engine::Color::FromRGB255(230, 153, 124);
  engine::Color ColorLight1600 = engine::Color::FromRGB255(240, 203, 184);
  engine::Color ColorLight0700 = engine::Color::FromRGB255(240, 233, 214);

  // ===== Player and camera
  engine::Handle<engine::GameObject> m_Character;
  std::vector<engine::Handle<engine::GameObject>> ChangeCharacter;
  int m_CharaNum = 1;  // 0 the boy, 1 the girl
  bool ChangeCharaAION = true;
  engine::Handle<CharacterStatus> m_CharacterStatus;
  engine::Handle<packages::controller::RigidbodyCharacterController> m_CharacterController;
  engine::Handle<packages::controller::Inventory> m_CharacterInventory;
  engine::Handle<packages::controller::AnimatorMonitor> m_CharacterAnimatorMonitor;
  engine::Handle<packages::controller::Fly> m_Fly;
  engine::Handle<packages::controller::CameraController> m_CameraController;
  engine::Handle<packages::controller::CameraHandler> m_CameraHandler;
  engine::Handle<engine::Camera> m_Camera;
  // The HUD health display of the played body.
  engine::Handle<packages::controller::HealthMonitor> m_HealthMonitor;
  // The player's blob shadow; it hangs under the played body's root bone.
  engine::Handle<engine::GameObject> BlobShadow;
  engine::Handle<engine::GameObject> Particle_AttackSpark1;  // the head-butt spark template
  // Ragdoll templates for bodies rigged with "mixamorig:" bone names.
  engine::Handle<engine::GameObject> MixamoRagdollBoy, MixamoRagdollGirl;
  // Parent of the ability hint labels.
  engine::Handle<engine::GameObject> m_AbilityIndicatorTexts;
  engine::Vector3 cPos;
  float Mx = 0, My = 0, Mz = 0;
  float mx = 0, my = 0, mz = 0;
  PlaceID m_CharaPlace = PlaceID::None;
  int32_t m_PlayerLayer = 0;
  int32_t m_RagdollLayer = 0;
  // Filled by both probes; cleared again within the frame (it holds a collider pointer).
  engine::RaycastHit m_RaycastHit;
  bool isMovingB = true;
  float TalkSphereSize = 0.3f;
  float TalkCnt = 0;
  float TalkTimeLimit = 20;
  bool isWaitingSentaku = false;
  int ChoiceSentakusi = -1;

  // ===== Vehicles and driving
  bool DriveModeNow = false;
  engine::Handle<engine::GameObject> m_Vehicle;  // the vehicle being driven
  engine::Handle<engine::GameObject> CarObjs;    // parent of the player's cars
  // The player's cars (those under CarObjs) and the car follow camera's object.
  std::vector<engine::Handle<engine::GameObject>> Cars;
  engine::Handle<engine::GameObject> m_VehicleCameracontroller;
  float CarSpeed = 0;
  int CarSpeedInt = 0;
  bool TrophyCar230Clear = false;
  bool isSportsCar = false;

  // ===== Battle, lovers and crowds
  int MaxCharacter = 150;
  std::array<bool, 150> AItimeUpdate{};
  std::array<int, 6> BattleCnt{};
  std::vector<ValueList> BattleObj;
  std::vector<ValueList> LoverObj;
  bool BattleMode = false;
  BGM_MainID Sound_BGM_MainID = BGM_MainID::None;

  // ===== Popularity tally
  bool PopularityCalcFlag = false;
  int PopCalcCnt = 0;
  float PopLike = 0;
  int FriendsCnt = 0;
  int LoversCnt = 0;

  // ===== Head-up display and panels
  engine::Handle<engine::Text> m_CanvasTimeText;
  engine::Handle<engine::GameObject> m_CanvasCarSpeed;
  engine::Handle<engine::Text> m_CanvasCarSpeedText;
  // The ball game's score panel and its "A - B" text.
  engine::Handle<engine::GameObject> m_CanvasScore;
  engine::Handle<engine::Text> m_CanvasScoreText;
  engine::Handle<engine::GameObject> m_Message;
  engine::Handle<engine::Text> m_MessageText;
  float mesTime = 0;
  std::vector<std::string> messtr;
  std::string messtrAfter;
  std::string capstr;
  std::vector<std::string> EventNoticeTxt;
  engine::Handle<engine::GameObject> m_CanvasEventNotice;
  engine::Handle<engine::Text> m_EventNoticeText;
  float mesProcessTime = 0;
  engine::Handle<engine::GameObject> m_CanvasGameSetting;
  engine::Handle<engine::GameObject> m_CanvasSystemSetting;
  engine::Handle<engine::GameObject> m_CanvasCommand;
  engine::Handle<engine::GameObject> m_CanvasTalk;
  engine::Handle<engine::GameObject> m_CanvasUserController;
  engine::Handle<engine::GameObject> m_CanvasHelp;
  // On-screen controls (objects carrying the touch controls).
  engine::Handle<engine::GameObject> CF2_MoveJoyStick, CF2_LookJoyStick, CF2_LookTrackpad;
  bool CF2_LookJoyStickON = false;
  engine::Handle<engine::GameObject> CF2_ButtonFire, CF2_ButtonZoom, CF2_ButtonJump, CF2_ButtonAction,
      CF2_ButtonCrouch, CF2_ButtonThrow, CF2_ButtonReload, CF2_ButtonJetPack, CF2_ButtonDive, CF2_ButtonWeaponR,
      CF2_WheelControll, CF2_ButtonGasPedal, CF2_ButtonBrakePedal, CF2_CarCameraChange, CF2_ButtonSiren,
      CF2_CarLight, CF2_WaterJet, CF2_ButtonCamera, CF2_ButtonBuy, CF2_ButtonTalk, CF2_ButtonTrophy,
      CF2_ButtonHelp, CF2_ButtonRadar, CF2_ButtonWeapon, CF2_Setting, CF2_ButtonPut, CF2_ButtonSave,
      CF2_ButtonItem, CF2_ButtonTimePlus;
  engine::Handle<engine::GameObject> TPCCanvas_RightHandWeapon;
  std::vector<engine::Handle<engine::GameObject>> chatUI;
  engine::Handle<engine::GameObject> ChatFukidasiBase;
  engine::Handle<engine::GameObject> AbilityIndicatorShare;
  bool Action_SaisenON = false;
  bool SaisenNG = false;
  engine::Handle<ShoppingTrigger> m_ShoppingTrigger;
  bool HumanConveniRunaway = false;

  // ===== Arrays made at creation
  std::vector<std::string> m_CharacterFileName;
  std::vector<int> m_CharacterFaceNum;
  std::vector<engine::Vector3> m_CharacterFacePos;
  std::vector<engine::Handle<engine::GameObject>> Obj_SchlKyukeijoMoto;
  std::vector<engine::Handle<engine::SkinnedMeshRenderer>> m_SkinnedMeshRenderers;
  std::vector<engine::Handle<DoorOpen>> DoorAnimeObj;

  // ===== Area groups and their applied states (edge-triggered switches)
  engine::Handle<engine::GameObject> Mesh_SchlTukueIsuSet3_2, Mesh_SchlTukueIsuSet3_1, Mesh_SchlTukueIsuSet2_2,
      Mesh_SchlTukueIsuSet2_1, Mesh_SchlTukueIsuSet1_2, Mesh_SchlTukueIsuSet1_1, Mesh_SchlTukueIsuSetLOD1,
      Mesh_GymDoor, Mesh_GymNaka1FKaguSyomei, SchlPoolCaustic, Mesh_HomeAoiKagu, Mesh_HomeBokuKagu,
      Mesh_HomeChildrenKagu;
  bool Mesh_SchlTukueIsuSet3_2_isActive = true, Mesh_SchlTukueIsuSet3_1_isActive = true,
       Mesh_SchlTukueIsuSet2_2_isActive = true, Mesh_SchlTukueIsuSet2_1_isActive = true,
       Mesh_SchlTukueIsuSet1_2_isActive = true, Mesh_SchlTukueIsuSet1_1_isActive = true,
       Mesh_SchlTukueIsuSetLOD1_isActive = true, Mesh_GymDoor_isActive = true, SchlPoolCaustic_isActive = true,
       Mesh_HomeAoiKagu_isActive = true, Mesh_HomeBokuKagu_isActive = true, Mesh_HomeChildrenKagu_isActive = true,
       Mesh_SusiyaNaka_isActive = true, Mesh_ConvenienceSyohinCollHit2_isActive = true;
  bool GaVisible = true;
  // The convenience store's moth group, clerk and hot-pot steam; the sushi
  // shop's interior, sushi set and chef.
  engine::Handle<engine::GameObject> GaParentObj, Human_Conveni1, ConvenienceOdenYuge, Mesh_SusiyaNaka, Mesh_SusiSet,
      Human_Susiya1;

  bool Initialize = false;  // the first-frame work is done
  bool AutoDistance = true;
  bool isLowMemory = false;

  // ===== Lesson notice flags
  bool Notice_Jugyou_PC = false, Notice_Jugyou_Kokugo = false, Notice_Jugyou_Kateika_Ankou = false,
       Notice_Jugyou_Eigo = false, Notice_Jugyou_Taiiku_Marathon = false, Notice_Jugyou_Taiiku_Ballet = false;

  // ===== Statics (class-wide, kept across town loads)
  static engine::Handle<SystemManager> Instance;
  static bool ButtonJumpVisible, ButtonCrouchVisible, ButtonZoomVisible;
  static bool Shadow, Shade, ShadowCircle;
  static std::vector<engine::Handle<engine::Component>> YureManagers, SpringManagers;
  // Lists a sway manager (a body's own set, or a spring-bone manager) once.
  static void RegisterSwayManager(engine::Component* m, bool spring);
  // The hair-physics option: on enables every listed sway manager; off stops
  // each one whose bone list is whole.
  static void HairPhysicsONOFF(bool b);
  static int FPS_Limit;
  static double NowFPS;
  static int FpsDownCnt;
  static int FpsMinusDistance;  // -20..0, added to the NPC visibility distances
  static float DisplayDistance;
  static bool CameraForDriveSet;
  static int HeightNow, SchlAreaNow, SchlGymAreaNow;
  static bool Visible_SchlTukueIsuSet3_2, Visible_SchlTukueIsuSet3_1, Visible_SchlTukueIsuSet2_2,
      Visible_SchlTukueIsuSet2_1, Visible_SchlTukueIsuSet1_2, Visible_SchlTukueIsuSet1_1,
      Visible_SchlTukueIsuSetLOD1, Visible_GymDoor, Visible_SchlPoolCaustic, Visible_ConvenienceSyohinCollHit1,
      Visible_ConvenienceSyohinCollHit2, Visible_HomeAoiKagu, Visible_HomeBokuKagu, Visible_HomeChildrenKagu,
      Visible_SusiyaNaka, Visible_BeachWave, Visible_BeachCaustic, Flag_BeachFar;
  static std::array<bool, 3> Visible_SchlTyurinCollHits;
  static int FrameCnt;  // the 31-frame counter 0..30
  static int FrameUnvisibleCnt, FrameUnvisibleCntKonbiniA, FrameUnvisibleCntKonbiniB;
  static bool SwimModeNow, DiveModeNow, SwimModeCancel;
  static int LikeAcquaintance, LikeFriend, LikeCloseFriend, LikeLover;

  // ===== Record services
  // The first area whose box (x and z only, bounds exclusive) holds the position.
  PlaceID NowPlace(const engine::Vector3& position);
  // The place boxes NowPlace tests, in order: the town data's areas. Until the
  // town sets them they are read from data/town/layout.json.
  struct PlaceBox {
    PlaceID id;
    float x0, x1, z0, z1;
  };
  static void SetPlaceBoxes(std::vector<PlaceBox> boxes);
  static const std::vector<PlaceBox>& PlaceBoxes();
  // The place boxes of a town layout text ("areas"); bad entries are logged and skipped.
  static std::vector<PlaceBox> ParsePlaceBoxes(const std::string& layoutText);
  // Squared distance from the position to this frame's player position.
  float GetDistancePlayer(const engine::Vector3& position) const;
  void DoorAnimeObjSet(DoorOpen* door);
  void DoorAnimeObjDestory(DoorOpen* door);
  void DoorAnimeObjNullCheck();
  void ShowCarSpeed(bool shown);
  void CarLightON();
  void ChangeFPS();
  void FPS_Visible(bool shown);
  void ResetAll();
  void OnLowMemory();

  // ===== Clock (SystemManagerClock.cpp)
  void ClockStep(float deltaTime);
  // Builds the clock and money line into TimeStr and the clock text.
  void TimeTextRedraw();
  void NextTime();
  void AItime_UpdateFlagON();
  void TimePlus();

  // ===== Sky, sun, lamps, fog (SystemManagerLight.cpp)
  engine::Color GetSkyboxTimeColor() const;
  engine::Color GetLightTimeColor() const;
  void LightBandCheck();
  void LightFadeStep(float deltaTime);
  void LightUpDown(const engine::Color& color, float speed);
  void LightReset(float speed);
  void NightFog(bool on);
  void FogOFF();
  bool isMidnight() const;
  void RoomLight();
  // Street lamps one per frame from dusk while the park's wheel lights are on.
  engine::Routine Lights_NightStart();
  // With the midnight-fog option: the midnight lamps one per frame, then the black fog.
  engine::Routine Lights_MidnightStart();
  // Lamps lit now: the dusk and midnight lamps and the wheel lights.
  int LampsOnCount() const;

  // ===== Chimes and music (SystemManagerMusic.cpp)
  void ChimeCheck();
  void Play_chime();
  void Play_BGM_Main();
  void Play_BGM_Morning();
  void Play_BGM_Afternoon();
  void Play_BGM_AfterSchool();
  void Play_BGM_Yuenchi();
  // The show's music; the main music on record stays as it is.
  void Play_BGM_TeddyShow();
  void Play_BGM_Battle1();
  void Play_BGM_BattleUFO();
  void PlayBGM_FromID(int id);
  void BattleCntAdd(engine::GameObject* body, bool add);
  void BattleCheckBGM() { BattleCntAdd(nullptr, true); }
  void PauseDanceBGM();
  void ResumeDanceBGM();

  // ===== Periodic events (SystemManagerEvents.cpp)
  void EventShowCheck();
  // The controlled character's lesson notice of the current window, once.
  void LessonNoticeCheck();
  // Resets a body's desk-action tiredness (GenericAction.ResetTired); the town
  // connects it, skipping bodies without one.
  static inline engine::Hook<void(engine::GameObject*)> ResetTired{"SystemManager.ResetTired"};

  // ===== Messages (SystemManagerMessage.cpp)
  void MessageAdd(const std::string& str);
  void MessageAddAfterSet(const std::string& str) { messtrAfter = str; }
  bool isSetMessageAfter() const { return !messtrAfter.empty(); }
  void MessageTimePlus(float mtime) { mesTime += mtime; }
  void MessageTimePlus(float now, float mtime);
  void MessageProcessTimePlus() { mesProcessTime = 3; }
  void MessageTimerStep(float deltaTime);
  // Queues an event banner; banners follow one another, each up for its
  // length / 5 + 2 seconds.
  void ShowEventNotice(const std::string& str);
  void ShowEventNoticeInvoke();
  void HideEventNoticeInvoke();
  // Shows `mes` in one of the shared bubbles over `chara`, with its name.
  void ChatNewText(engine::GameObject* chara, const std::string& mes, float offsetY, float distance,
                   float ChatVisibleTime, engine::Transform* Ctrm);

  // ===== Choices, talk and money (SystemManagerTalk.cpp)
  void ShowSentakusi(const std::string& title, const std::vector<std::string>& str, engine::GameObject* EventChara,
                     engine::GameObject* EventObj, int sentakutype);
  void HideSentakusi();
  void ShowTalk();
  void HideTalk();
  void SetTalkCnt(float flt) { TalkCnt = flt; }
  void MoneyAddPay(int amount, bool se, engine::GameObject* chara = nullptr);

  // ===== HUD buttons (SystemManagerHud.cpp)
  void CF2_ChangeButtonVisible_Adventure();
  void CF2_ChangeButtonVisible_Car();
  void CF2_ChangeButtonVisible_Swim();
  void CF2_ChangeButtonVisible_Dive();
  void CF2_HideButtonOnDie();
  void CF2_ChangeButtonVisible_Camera(bool bl);
  void CF2_ChangeButtonVisible_Buy(bool bl);
  // The layout in force, read from the shown controls: "Hidden", "Adventure",
  // "Car", "Swim", "Dive" or "Dead".
  std::string HudMode() const;
  void CF2_LookActive(bool bl);
  // The menu buttons whose screens are not built (nothing to show, nothing to close
  // them with) are hidden; each comes back once its screen has its widgets.
  void CF2_HideButtonsWithoutScreen();
  // Look with the stick (true) or the pad, at that control's look speeds.
  void CF2_LookJoySickONOFF(bool bl);
  // The look axes' speeds: onto the on-screen controls, the save manager and the settings screen.
  void CameraSpeedSet(float X, float Y);
  void ShowCF2Canvas(bool bl);
  void SousaCanvasActive(bool bl);
  void CF2_SousaBugReset();
  void SetDragThreshold(int num);
  void SetDragThreshold_Game() { SetDragThreshold(5); }
  void SetDragThreshold_ScrollView() { SetDragThreshold(25); }
  void ResetAbilityIndicatorShare();

  // ===== Menus (SystemManagerMenu.cpp)
  void ShowGameSetting();
  void HideGameSetting();
  // The settings' Back button (and every warp): back to play.
  void SettingBack();
  // The revive panel, after the settings close on a dead player.
  void ShowCanvasPlayVideoAd();
  // After a revival: the played body stands up again with the on-foot controls.
  void RespawnPlayer();
  // After a revival: the player's own cars are back in service.
  void CarRepair();
  // The menu's "down" marks: shown, and their character button locked, for dead bodies.
  void RedrawDownMarks();
  void Title();  // back to the title screen (SystemManagerTitle.cpp)
  void StartScreenShot();

  // ===== Character and camera (SystemManagerCharacter.cpp)
  void GetSkinnedMeshRenderer();
  // The collected meshes (up to the first missing one) update even off screen exactly when `visible`.
  void SkinnedMeshRendererVisible(bool visible);

  // ===== Switching the played body (SystemManagerSwitch.cpp)
  void ChangeSelectCharacter(int ci);
  void CharaChange(int ci);
  void CharaChangeInvoke();
  // Delayed steps of a switch (called by name).
  void LookAtIKOFFInvoke();
  void AnimatorNormalInvoke();
  void AnimatorPhisicsInvoke();
  void TriggerDummyMove();
  void TriggerDummyDisable();
  // The index in ChangeCharacter of the body with `obj`'s name; kNoPlayer when none.
  static constexpr int kNoPlayer = 5;
  int GetPlayerNum(const engine::GameObject* obj) const;
  int GetPlayerNum() const;
  static bool isCatButler(const engine::GameObject* obj);
  static bool isChild(const engine::GameObject* obj);
  static void CharacterUnVisible(engine::GameObject* obj);
  // Stands where the old body stood for a moment after a switch, so that
  // volumes see the player leave.
  engine::Handle<engine::GameObject> PlayerTriggerDummy;
  // The map's marks of the own classroom seat (the boy's, the girl's).
  std::vector<engine::Handle<engine::GameObject>> CanvasMark_MySeat;
  // The follow camera's view for the played character's age.
  void CameraStateReset();
  // ===== Warps, the system settings screen and its hide options (SystemManagerMenus.cpp)
  // Groups of characters the hide options switch (each character a child).
  engine::Handle<engine::GameObject> CharacterBoys, CharacterGirls, CharacterTeachers, CharacterClerks,
      CharacterPolices, CharacterEnemy, Chara_MobAll;
  void Warp(engine::Transform* WarpPoint);
  void ShowSystemSetting();
  void ReShowSystemSetting();
  void ReShowSystemSetting2();
  // The ON/OFF labels of the hide options show their groups' state.
  void RedrawHideLabels();
  void CharaOff_Boys(bool bl);
  void CharaOff_Girls(bool bl);
  void CharaOff_Clerks(bool bl);
  void CharaOff_Police(bool bl);
  void CharaOff_Teachers(bool bl);
  void CharaOff_Enemy(bool bl);
  void CharaOff_MobAll();
  void CharaOff_OtherMain();
  void CarOff(bool bl);
  bool InSusiya() const;
  engine::GameObject* GetCharacterObjFromID(int sID);
  // ===== Camera modes (SystemManagerSwitchCamera.cpp)
  engine::Handle<engine::GameObject> m_CameraBehind;  // the behind-view camera
  bool CameraBehindZrotate = false;                   // the behind view rolls with the body
  void CameraReset();
  void CameraChangeFreeFall();
  void CameraChangeBehind(bool Zrotate);
  void CameraResetFromBehind();
  void CameraChangeLookatTarget(engine::Transform* tfm, float speed, float zoomOffset);
  void CameraOFF();
  // "Behind", "LookAt", "Off" or the follow camera's state name.
  std::string CameraModeName() const;
  // The child "root", else the child "mixamorig:Hips"; null without either.
  static engine::Transform* GetRoot(engine::GameObject* obj);
  static bool isMixamoModel(engine::GameObject* obj);

  // ===== Popularity (SystemManagerPopularity.cpp)
  void PopCalcBegin();
  void PopCalc();
  void PopCalcDelete();
  int GetLoversCnt(bool Refresh);
  // The character the tally visits at walk index k, or null.
  engine::GameObject* PopCalcBody(int k) const;

  // ===== Area switches (SystemManagerAreas.cpp)
  void AreaSwitchStep();
  // Sets the area flag of that name ("SusiyaNaka", "SchlTukueIsuSet1_1" ...); `num` is not used.
  static void VisibleArea(const std::string& AreaName, int num, bool bl);
  // Every area flag false, as at a town load (the flags are class-wide).
  static void ResetAreaFlags();

  // The health of a body's controller; false without one.
  static bool BodyHealth(const engine::GameObject* body, float& health);

 private:
  // Per-frame steps (SystemManagerLoop.cpp). Each returns nothing; see Update for the order.
  void FirstFrame();
  void FpsBackOff();
  void UpdatePlayerPlace();
  void FarClipEasing();
  void CarSpeedStep();
  void TalkProbe();
  void RagdollProbe();
  void SwimCancelStep();
  void ButtonStep();
  void SaisenStep();
  void DoorStep();

  int lowMemoryListener_ = 0;
};

}  // namespace game
