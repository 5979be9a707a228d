/*
 * Sets up the town at load and holds the state that its other parts read. Awake claims the
 * instance and resets what an earlier town may have left behind; Start then finds the camera, the
 * player's components, the speech bubbles and the cars, and starts the morning music. The
 * class-wide statics outlive a town load and return to their starting values through
 * Engine::Reset. The short methods at the end switch panels, lights and counters, each passing
 * over objects the scene does not have.
 */
#include "core/SystemManager.h"

#include "characters/CharacterStatus.h"
#include "characters/ChatHP_UI.h"
#include "characters/Sit.h"
#include "core/SoundManager.h"
#include "core/TSVReader.h"
#include "core/UniFPSCounter.h"
#include "engine/core/Statics.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"
#include "engine/core/Instance.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/CameraHandler.h"
#include "packages/controller/Fly.h"
#include "packages/controller/Health.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/vehicle/VehicleController.h"
#include "interface/CanvasInfoManager.h"
#include "people/CharacterAI.h"
#include "vehicles/CarManager.h"
#include "vehicles/PoliceManager.h"
#include "engine/core/Hook.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Debug.h"
#include "engine/core/Application.h"

namespace game {

using engine::GameObject;
using engine::Handle;

// ---- statics: set once, when the class is first used, and kept across town loads
Handle<SystemManager> SystemManager::Instance;
bool SystemManager::ButtonJumpVisible = true;
bool SystemManager::ButtonCrouchVisible = false;
bool SystemManager::ButtonZoomVisible = true;
bool SystemManager::Shadow = false;
bool SystemManager::Shade = true;
bool SystemManager::ShadowCircle = false;
// These lists outlive a town, so an entry whose component has been destroyed reads null and must
// be checked before use.
std::vector<Handle<engine::Component>> SystemManager::YureManagers;
std::vector<Handle<engine::Component>> SystemManager::SpringManagers;
// Changing the limit has no effect by itself; ChangeFPS hands it to the application.
int SystemManager::FPS_Limit = 30;
double SystemManager::NowFPS = 10;
int SystemManager::FpsDownCnt = 0;
int SystemManager::FpsMinusDistance = 0;
float SystemManager::DisplayDistance = 140;
bool SystemManager::CameraForDriveSet = true;
int SystemManager::HeightNow = 0;
int SystemManager::SchlAreaNow = 0;
int SystemManager::SchlGymAreaNow = 0;
bool SystemManager::Visible_SchlTukueIsuSet3_2 = false;
bool SystemManager::Visible_SchlTukueIsuSet3_1 = false;
bool SystemManager::Visible_SchlTukueIsuSet2_2 = false;
bool SystemManager::Visible_SchlTukueIsuSet2_1 = false;
bool SystemManager::Visible_SchlTukueIsuSet1_2 = false;
bool SystemManager::Visible_SchlTukueIsuSet1_1 = false;
bool SystemManager::Visible_SchlTukueIsuSetLOD1 = false;
bool SystemManager::Visible_GymDoor = false;
bool SystemManager::Visible_SchlPoolCaustic = false;
bool SystemManager::Visible_ConvenienceSyohinCollHit1 = false;
bool SystemManager::Visible_ConvenienceSyohinCollHit2 = false;
bool SystemManager::Visible_HomeAoiKagu = false;
bool SystemManager::Visible_HomeBokuKagu = false;
bool SystemManager::Visible_HomeChildrenKagu = false;
bool SystemManager::Visible_SusiyaNaka = false;
bool SystemManager::Visible_BeachWave = true;
bool SystemManager::Visible_BeachCaustic = true;
bool SystemManager::Flag_BeachFar = false;
std::array<bool, 3> SystemManager::Visible_SchlTyurinCollHits{};
int SystemManager::FrameCnt = 0;
int SystemManager::FrameUnvisibleCnt = 0;
int SystemManager::FrameUnvisibleCntKonbiniA = 0;
int SystemManager::FrameUnvisibleCntKonbiniB = 0;
bool SystemManager::SwimModeNow = false;
bool SystemManager::DiveModeNow = false;
bool SystemManager::SwimModeCancel = false;
// Lower bounds of the relationship steps, which StatusManager::RelationshipKey tests from the
// highest down. They must stay in ascending order: 30 to 49 is one step, 50 to 69 the next.
// LikeLover also decides whether the status panel names a most liked character.
int SystemManager::LikeAcquaintance = 1;
int SystemManager::LikeFriend = 30;
int SystemManager::LikeCloseFriend = 50;
int SystemManager::LikeLover = 70;

namespace {
// Engine::Reset puts the class-wide state of the town back as the run started
// it (with the player's sitting flags and the chat pause of the brains).
using SM = SystemManager;
// The constant exists only for its initializer, which registers the variables while statics are
// being set up. It stands below their definitions because statics in one source file are
// initialized in order. A new class-wide variable has to be added to this list to be reset with
// the others.
[[maybe_unused]] const bool kStaticsReset = engine::ResetWithEngine(
    SM::Instance, SM::ButtonJumpVisible, SM::ButtonCrouchVisible, SM::ButtonZoomVisible, SM::Shadow, SM::Shade,
    SM::ShadowCircle, SM::YureManagers, SM::SpringManagers, SM::FPS_Limit, SM::NowFPS, SM::FpsDownCnt,
    SM::FpsMinusDistance, SM::DisplayDistance, SM::CameraForDriveSet, SM::HeightNow, SM::SchlAreaNow,
    SM::SchlGymAreaNow, SM::Visible_SchlTukueIsuSet3_2, SM::Visible_SchlTukueIsuSet3_1,
    SM::Visible_SchlTukueIsuSet2_2, SM::Visible_SchlTukueIsuSet2_1, SM::Visible_SchlTukueIsuSet1_2,
    SM::Visible_SchlTukueIsuSet1_1, SM::Visible_SchlTukueIsuSetLOD1, SM::Visible_GymDoor,
    SM::Visible_SchlPoolCaustic, SM::Visible_ConvenienceSyohinCollHit1, SM::Visible_ConvenienceSyohinCollHit2,
    SM::Visible_HomeAoiKagu, SM::Visible_HomeBokuKagu, SM::Visible_HomeChildrenKagu, SM::Visible_SusiyaNaka,
    SM::Visible_BeachWave, SM::Visible_BeachCaustic, SM::Flag_BeachFar, SM::Visible_SchlTyurinCollHits,
    SM::FrameCnt, SM::FrameUnvisibleCnt, SM::FrameUnvisibleCntKonbiniA, SM::FrameUnvisibleCntKonbiniB,
    SM::SwimModeNow, SM::DiveModeNow, SM::SwimModeCancel, SM::LikeAcquaintance, SM::LikeFriend,
    SM::LikeCloseFriend, SM::LikeLover, Sit::isCharacterSitting, Sit::isCharacterSat, CharacterAI::ZatudanCnt);
}  // namespace

// The switch has no default, so a value outside the enum reaches the last return and also reads
// "None".
const char* SystemManager::PlaceName(PlaceID id) {
  switch (id) {
    case PlaceID::None: return "None";
    case PlaceID::SchoolOut: return "SchoolOut";
    case PlaceID::SchoolIn: return "SchoolIn";
    case PlaceID::SchoolGym: return "SchoolGym";
    case PlaceID::SchoolClub: return "SchoolClub";
    case PlaceID::SchoolGround: return "SchoolGround";
    case PlaceID::SchoolBaseBall: return "SchoolBaseBall";
    case PlaceID::Yuhodo: return "Yuhodo";
    case PlaceID::Jutaku: return "Jutaku";
    case PlaceID::Yuenchi: return "Yuenchi";
  }
  return "None";
}

SystemManager::SystemManager()
    : m_CharacterFileName(6),
      m_CharacterFaceNum(6),
      m_CharacterFacePos(6),
      Obj_SchlKyukeijoMoto(3),
      m_SkinnedMeshRenderers(20),
      DoorAnimeObj(kDoorSlots) {
  // Room only: the scene provides one entry per player character number.
  BattleObj.reserve(6);
  // Reserving leaves the size at 0, so an index is valid only after entries have been added.
  LoverObj.reserve(6);
}

SystemManager::~SystemManager() {
  // Covers an object that goes away without OnDestroy. After OnDestroy the id is 0, so the
  // listener is not removed twice.
  if (lowMemoryListener_) engine::Application::RemoveLowMemoryListener(lowMemoryListener_);
}

// The strings are the names by which these methods are looked up, so renaming a method in C++ does
// not change its key here.
void SystemManager::RegisterMethods(engine::MethodTable& m) {
  m.Add("StartScreenShot", &SystemManager::StartScreenShot);
  m.Add("OnLowMemory", &SystemManager::OnLowMemory);
  m.Add("ShowEventNoticeInvoke", &SystemManager::ShowEventNoticeInvoke);
  m.Add("HideEventNoticeInvoke", &SystemManager::HideEventNoticeInvoke);
  m.Add("ReShowSystemSetting2", &SystemManager::ReShowSystemSetting2);
  m.Add("LookAtIKOFFInvoke", &SystemManager::LookAtIKOFFInvoke);
  m.Add("AnimatorNormalInvoke", &SystemManager::AnimatorNormalInvoke);
  m.Add("AnimatorPhisicsInvoke", &SystemManager::AnimatorPhisicsInvoke);
  m.Add("TriggerDummyMove", &SystemManager::TriggerDummyMove);
  m.Add("TriggerDummyDisable", &SystemManager::TriggerDummyDisable);
}

// At creation, before any start.
void SystemManager::Awake() {
  // The manager's object survives scene changes (the frame-rate monitor keeps it);
  // one left from an earlier town load would run its frame work a second time.
  engine::ClaimInstance(this, Instance, engine::Claim::ReplaceOlder);
  // The status records' charm banners go to this town's notice queue.
  CharacterStatus::Links::ShowEventNotice = [](const std::string& str) {
    // The instance is looked up at each call instead of being captured, so a banner raised after
    // this town is gone is dropped, and one raised in a later town goes to that town's manager.
    if (SystemManager* sm = Instance.get()) sm->ShowEventNotice(str);
  };
  // The beach's visibility component is bound here once the town has a beach.
  m_PlayerLayer = engine::LayerMask::GetMask({"Player"});
  m_RagdollLayer = engine::LayerMask::GetMask({"Ragdoll"});
  // The time scale belongs to the engine, not to the town. The status panel sets it to 0 while
  // open, so a town left in that state would otherwise hand a frozen clock to the next one.
  engine::Time::SetTimeScale(1);
  // The area flags are class-wide: a new town starts with every interior unseen.
  ResetAreaFlags();
}

void SystemManager::OnDestroy() {
  if (lowMemoryListener_) {
    engine::Application::RemoveLowMemoryListener(lowMemoryListener_);
    // Zero means not registered, which the destructor and Start both test.
    lowMemoryListener_ = 0;
  }
  engine::ReleaseInstance(this, Instance);
}

void SystemManager::Start() {
  // 1. The platform's low-memory notice.
  Handle<SystemManager> self(this);
  // The listener is added before the camera check, so a manager that goes idle still notes low
  // memory. The guard prevents a second registration.
  if (!lowMemoryListener_)
    lowMemoryListener_ = engine::Application::AddLowMemoryListener([self] {
      // The callback holds a weak handle, not a pointer, so a notice that arrives after the
      // manager is destroyed does nothing.
      if (self) self->OnLowMemory();
    });
  // 2.
  weekb = week;
  // 3. Without a follow camera there is nothing to run the town with.
  engine::Camera* mainCamera = engine::Camera::main();
  auto* cam = mainCamera ? mainCamera->GetComponent<packages::controller::CameraController>() : nullptr;
  if (!cam) {
    engine::Debug::LogWarning("SystemManager: the main camera has no follow camera; the town manager stays idle");
    // Disables the manager and skips everything below: no player components, bubbles, cars, name
    // list or music.
    SetEnabled(false);
    return;
  }
  m_CameraController = cam;
  m_CameraHandler = mainCamera->GetComponent<packages::controller::CameraHandler>();
  // A camera assigned beforehand is kept; the main camera only fills an empty field.
  if (!m_Camera) m_Camera = mainCamera;
  // 4. The body's parts, and the camera follows it.
  if (GameObject* body = m_Character.get()) {
    // Looked up once and kept in handles. A component the body lacks leaves its handle null, so
    // users have to check.
    m_CharacterController = body->GetComponent<packages::controller::RigidbodyCharacterController>();
    m_CharacterInventory = body->GetComponent<packages::controller::Inventory>();
    m_CharacterAnimatorMonitor = body->GetComponent<packages::controller::AnimatorMonitor>();
    cam->InitializeCharacter(body);
  }
  // 5.
  for (GameObject* canvas : {m_CanvasGameSetting.get(), m_CanvasSystemSetting.get(), m_CanvasCommand.get(),
                             m_CanvasTalk.get(), m_CanvasCarSpeed.get()})
    if (canvas) canvas->SetActive(false);
  CF2_HideButtonsWithoutScreen();
  // 6.
  if (GameObject* body = m_Character.get()) {
    // The status panel takes the player's ID from this record; while it is null, the panel leaves
    // out the relationship line.
    m_CharacterStatus = body->GetComponent<CharacterStatus>();
    m_Fly = body->GetComponent<packages::controller::Fly>();
  }
  // 7.
  if (skyboxMaterial_Morning) skyboxMaterial_Morning->SetColor("_Tint", SkyboxColor0700);
  // 8. The shared speech bubbles.
  chatUI.clear();
  if (GameObject* base = ChatFukidasiBase.get()) {
    GameObject* parent = GameObject::Find("CanvasEnemyUI");
    for (int i = 0; i < kChatBubbles; ++i) {
      GameObject* copy = engine::Instantiate(base);
      if (!copy) continue;
      // The texts are found by child path, so renaming "Name" or "Fukidashi/ChatText" in the
      // bubble object breaks the link. Texts already assigned are left alone.
      if (auto* ui = copy->GetComponent<ChatHP_UI>()) {
        if (!ui->NameText)
          if (auto* t = copy->transform()->Find("Name")) ui->NameText = t->gameObject()->GetComponent<engine::Text>();
        if (!ui->ChatText)
          if (auto* t = copy->transform()->Find("Fukidashi/ChatText"))
            ui->ChatText = t->gameObject()->GetComponent<engine::Text>();
      }
      // Without the canvas the copies stay where they were created and are still listed.
      if (parent) copy->transform()->SetParent(parent->transform(), false);
      // A failed copy is skipped, so the list can be shorter than kChatBubbles; loop over its
      // size, not the constant.
      chatUI.emplace_back(copy);
    }
  }
  // 9. Far-away small things disappear early.
  std::array<float, 32> distances{};
  // The index is the layer number and the value its distance: layer 18 gets 70, layer 22 gets 25
  // and layer 25 gets 15. The other 29 entries stay 0.
  distances[18] = 70;
  distances[22] = 25;
  distances[25] = 15;
  // The whole array is assigned, so distances set on the camera earlier are replaced.
  mainCamera->layerCullDistances = distances;
  // 10. The player's cars.
  Cars.clear();
  // Without the parent object the list stays empty. Each entry is the object that carries the
  // vehicle controller, not the controller itself.
  if (GameObject* parent = CarObjs.get())
    for (auto* car : parent->GetComponentsInChildren<packages::vehicle::VehicleController>(true))
      Cars.emplace_back(car->gameObject());
  GetSkinnedMeshRenderer();
  // 11.
  TSVReader::TsvRead("Text/CharacterNameList");
  // 12.
  Play_BGM_Morning();
  // 13.
  PopCalcBegin();
}

// NowPlace and its boxes live in SystemManagerAreas.cpp, read from the town data.

float SystemManager::GetDistancePlayer(const engine::Vector3& position) const {
  // The result is the squared distance from cPos, which saves a square root. An offset of (3, 0,
  // 4) gives 25, not 5, so callers must compare with a squared limit: 100 for a range of 10.
  return (position - cPos).sqrMagnitude();
}

// More than a display switch: it also sets DriveModeNow, even when the panel or its text is
// missing.
void SystemManager::ShowCarSpeed(bool shown) {
  if (GameObject* panel = m_CanvasCarSpeed.get()) panel->SetActive(shown);
  // Reset on showing and on hiding, so the panel never opens with the speed of the last drive.
  if (auto* text = m_CanvasCarSpeedText.get()) text->text = "0";
  DriveModeNow = shown;
}

// The lamp and the button are handled separately, so the button appears even when there is no car
// manager or lamp.
void SystemManager::CarLightON() {
  if (auto* carManager = engine::Required(CarManager::Instance, "CarManager"))
    if (GameObject* lamp = carManager->SpotLight.get()) lamp->SetActive(true);
  if (GameObject* button = CF2_CarLight.get()) button->SetActive(true);
}

void SystemManager::ChangeFPS() { engine::Application::SetTargetFrameRate(FPS_Limit); }

void SystemManager::FPS_Visible(bool shown) {
  // The counter is looked up on this manager's own object. It is switched together with the
  // display, so it does not keep running while hidden.
  if (auto* counter = GetComponent<UniFPSCounter>()) counter->SetEnabled(shown);
  if (auto* canvasInfoManager = engine::Required(CanvasInfoManager::Instance, "CanvasInfoManager"))
    if (GameObject* fps = canvasInfoManager->FPS.get()) fps->SetActive(shown);
}

// Clears the police and touches nothing else, so other town state survives this call.
void SystemManager::ResetAll() {
  if (auto* policeManager = engine::Required(PoliceManager::Instance, "PoliceManager")) policeManager->ClearPolice();
}

// Only raises the flag; the callback itself frees nothing.
void SystemManager::OnLowMemory() { isLowMemory = true; }

// Returns false for a null body or one without a health component and leaves the output untouched,
// so the caller must test the result or set a value first.
bool SystemManager::BodyHealth(const GameObject* body, float& health) {
  auto* h = body ? body->GetComponent<packages::controller::Health>() : nullptr;
  if (!h) return false;
  health = h->currentHealth();
  return true;
}

}  // namespace game
