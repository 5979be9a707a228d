// The town's per-frame work, in its fixed order.
#include "characters/CharacterStatus.h"
#include "characters/RagdollGenerater.h"
#include "core/CanvasTrophyManager.h"
#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SettingManager.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "interface/CanvasHelpManager.h"
#include "interface/CanvasSystemMassageManager.h"
#include "interface/MapCamera.h"
#include "interface/TavrinSdk.h"
#include "packages/controller/Fly.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/touch/TouchControls.h"
#include "people/MobPeopleManager.h"
#include "people/TalkManager.h"
#include "packages/vehicle/VehicleCameraController.h"
#include "places/DoorOpen.h"
#include "places/ItemListManager.h"
#include "places/ShoppingTrigger.h"
#include "vehicles/CarManager.h"
#include "places/ImpulseTrigger.h"
#include "vehicles/VehicleTireEffects.h"
#include "engine/core/Hook.h"
#include "engine/core/Time.h"
#include "engine/core/Resources.h"

namespace game {

using engine::GameObject;
using packages::touch::TouchControls;

namespace {

// Runs one frame of the town: Update calls its steps in a fixed order, and later steps use what
// earlier ones wrote. The player's position is read near the start, for the clip plane, the room
// light and the event checks; the clock moves before the time line, chime, music and light bands
// look at it. FrameCnt spreads the slower work over a cycle and is stepped in the middle, so the
// steps before and after it see different values in the same frame. The probes leave what they
// find in the character's status, and the button step turns presses into screens and pauses.
bool Shown(const engine::Handle<GameObject>& h) { return h && h->activeSelf(); }
void Show(const engine::Handle<GameObject>& h, bool on) {
  if (GameObject* go = h.get())
    if (go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void SystemManager::Update() {
  const float dt = engine::Time::deltaTime();
  // 1.
  if (!Initialize) FirstFrame();
  // 2.
  FpsBackOff();
  // 3.
  UpdatePlayerPlace();
  // 4.
  FarClipEasing();
  // 5. The crowd follows the player's area.
  if (FrameCnt == 3)
    if (auto* crowd = engine::Required(MobPeopleManager::Instance, "MobPeopleManager")) crowd->Check();
  // 6.
  CarSpeedStep();
  // 7.
  TalkProbe();
  // 8.
  RagdollProbe();
  // 9. The clock; the line is rebuilt once a cycle, and every frame while paused.
  ClockStep(dt);
  // Redrawing on each paused frame lets a change of clock or money show at once, without waiting
  // for the counter to come round.
  if (FrameCnt == 0 || engine::Time::timeScale() != 1) {
    TimeTextRedraw();
    ChimeCheck();
    if (Sound_BGM_MainID != BGM_MainID::Yuenchi && Sound_BGM_MainID != BGM_MainID::Battle1 &&
        Sound_BGM_MainID != BGM_MainID::BattleUFO)
      Play_BGM_Main();
    LightBandCheck();
  }
  // 10.
  if (GameTime < 25200 || GameTime > 57600) RoomLight();
  // 11.
  if (++FrameCnt > 30) FrameCnt = 0;
  // 12.
  EventShowCheck();
  // 13.
  LightFadeStep(dt);
  // 14.
  SwimCancelStep();
  // 15.
  ButtonStep();
  // 16.
  SaisenStep();
  // 17. The opener reads the answer on its next frame.
  if (isWaitingSentaku && ChoiceSentakusi >= 0) {
    // Zero is a valid answer; a negative ChoiceSentakusi means nothing has been chosen yet. The
    // value is left in place for the opener to read.
    isWaitingSentaku = false;
    HideSentakusi();
  }
  // 18.
  AreaSwitchStep();
  // 19.
  DoorStep();
  // 20.
  MessageTimerStep(dt);
  // 21.
  if (m_Character && engine::Time::timeScale() != 0) PopCalc();
}

// Initialize is set first, so Update calls this once. After unused assets are released, a low-spec
// device or the MemorySave setting, either one, makes the car manager drop its Miniban objects. A
// missing settings manager counts as the setting being off.
void SystemManager::FirstFrame() {
  Initialize = true;
  engine::Resources::UnloadUnusedAssets();
  SettingManager* settings = engine::Required(SettingManager::Instance, "SettingManager");
  const bool memorySave = settings && settings->MemorySave;
  if (SaveGameManager::isLowSpec() || memorySave)
    if (auto* cars = engine::Required(CarManager::Instance, "CarManager")) cars->DestroyMinibanObj(false);
}

// Moves FpsMinusDistance one step a frame between 0 and -20: at -19 the test still passes and
// takes it to -20, where it stops.
void SystemManager::FpsBackOff() {
  // Between 10 and 11 it holds, so a rate near 10 does not flicker the distances.
  if (NowFPS < 10 && FpsMinusDistance >= -19) --FpsMinusDistance;
  // Recovery is as slow as the way down: from -20 it takes 20 frames at 11 or more to get back to
  // 0.
  if (NowFPS >= 11 && FpsMinusDistance < 0) ++FpsMinusDistance;
}

// Without a body the last position and place stay, and the later steps go on using them.
void SystemManager::UpdatePlayerPlace() {
  GameObject* body = m_Character.get();
  if (!body) return;
  cPos = body->transform()->position();
  m_CharaPlace = NowPlace(cPos);
  Mx = cPos.x;
  My = cPos.y;
  Mz = cPos.z;
}

// Moves the clip plane by 2 a frame, so a new distance comes in gradually. Inside the school's
// lower floors it shrinks until it is no longer above 70, which can end just under it: 71 becomes
// 69.
void SystemManager::FarClipEasing() {
  engine::Camera* cam = engine::Camera::main();
  if (m_CharaPlace == PlaceID::SchoolIn) {
    // The school's lower floors hide the town: draw less there.
    if (cam && DisplayDistance > 70 && cam->farClipPlane > 70 && My < 10.68f) cam->farClipPlane -= 2;
    // Returns even when nothing shrank, so on the school's upper floors the plane holds its value
    // instead of growing back.
    return;
  }
  // Only grows. It can pass the target by less than 2: with a distance of 300, 299 becomes 301 and
  // then stays.
  if (cam && DisplayDistance > cam->farClipPlane) cam->farClipPlane += 2;
}

void SystemManager::CarSpeedStep() {
  GameObject* vehicle = m_Vehicle.get();
  if (DriveModeNow && vehicle) {
    // The vehicle package reports the same speed from the body's velocity.
    auto* rb = vehicle->GetComponent<engine::Rigidbody>();
    // A vehicle without a rigidbody reads as standing still.
    CarSpeed = rb ? rb->velocity().magnitude() : 0.0f;
    // Metres per second to km/h, cut to a whole number: 64 gives 230.4 and so 230, which passes
    // the trophy test below, while 63.8 gives 229 and does not.
    CarSpeedInt = static_cast<int>(CarSpeed * 3.6f);
    if (auto* text = m_CanvasCarSpeedText.get()) text->text = std::to_string(CarSpeedInt);
    if (!TrophyCar230Clear && isSportsCar && CarSpeedInt > 229) {
      // Keeps the trophy from being reported again on each frame above the mark.
      TrophyCar230Clear = true;
      if (auto* trophyManager = engine::Required(TrophyManager::Instance, "TrophyManager"))
        trophyManager->MissionClear(17);  // Car230kmh
    }
  }
  if (TouchControls::GetButtonDown("CarCameraChange"))
    if (GameObject* rig = m_VehicleCameracontroller.get())
      if (auto* carCam = rig->GetComponent<packages::vehicle::VehicleCameraController>()) carCam->NextCameraMode();
  if (TouchControls::GetButtonDown("CarLight"))
    if (auto* cars = engine::Required(CarManager::Instance, "CarManager"))
      if (GameObject* lamp = cars->SpotLight.get()) lamp->SetActive(!lamp->activeSelf());
}

void SystemManager::TalkProbe() {
  // Probes on counts 0, 5, 10, 15, 20 and 25. Count 30 is left out because 0 follows it on the
  // next frame. While a choice is waiting the probe rests, so the talk target stays as it was.
  if (isWaitingSentaku || FrameCnt % 5 != 0 || FrameCnt > 25) return;
  GameObject* body = m_Character.get();
  CharacterStatus* status = m_CharacterStatus.get();
  if (!body || !status) return;
  engine::Transform* t = body->transform();
  const engine::Vector3 origin = t->position() + t->up() * 0.3f;
  const engine::Vector3 dir = t->forward();
  bool hit;
  // Ray and sphere take turns, so both thin and wide targets are found.
  if (TalkSphereSize == 0.3f) {
    // TalkSphereSize is only the marker of whose turn it is: the ray has no radius, so 0.05 is
    // never used as one. The exact comparison with 0.3 works because that same constant is stored
    // below.
    TalkSphereSize = 0.05f;
    hit = engine::Physics::Raycast(origin, dir, m_RaycastHit, 1.5f, m_PlayerLayer,
                                   engine::QueryTriggerInteraction::Ignore);
  } else {
    TalkSphereSize = 0.3f;
    hit = engine::Physics::SphereCast(origin, 0.3f, dir, m_RaycastHit, 1.5f, m_PlayerLayer,
                                      engine::QueryTriggerInteraction::Ignore);
  }
  if (hit) {
    GameObject* target = m_RaycastHit.transform() ? m_RaycastHit.transform()->gameObject() : nullptr;
    // Cleared once the target has been read, so the shared hit record does not carry an old hit
    // into the next probe.
    m_RaycastHit = {};
    float health = 0;
    if (!target || !BodyHealth(target, health) || health <= 0) {
      // Nobody to talk to. The frame goes on: stopping it here would freeze the
      // clock, the counter and every button for as long as the player faces the body.
      status->GiveChara.reset();
      // No grace time here: a target without health loses the button at once, unlike a target that
      // is merely missed.
      TalkCnt = 0;
      Show(CF2_ButtonTalk, false);
      return;
    }
    status->GiveChara = target;
    // Without the talk menu's commands there is nothing for the button to open.
    if (!Shown(CF2_ButtonTalk) && target->tag() != "Untagged" && TalkManager::Instance) Show(CF2_ButtonTalk, true);
    TalkCnt = 0.1f;
    return;
  }
  m_RaycastHit = {};
  // A miss does not drop the target at once, because a target found by the sphere may be missed by
  // the ray on the next turn, and the button would flicker. Only probing frames count the time
  // down, each by its own length: at 50 frames a second (0.02 s) the 0.1 lasts about five misses,
  // or half a second.
  if (TalkCnt > 0) {
    TalkCnt -= engine::Time::deltaTime();
  } else {
    status->GiveChara.reset();
    if (Shown(CF2_ButtonTalk)) Show(CF2_ButtonTalk, false);
  }
}

void SystemManager::RagdollProbe() {
  GameObject* body = m_Character.get();
  CharacterStatus* status = m_CharacterStatus.get();
  if (!body || !status) return;
  auto* controller = m_CharacterController.get();
  const bool moving = controller && controller->isMoving();
  // Goes on only in the frame where the body has just stopped, that is, still now but moving the
  // frame before. Moving forgets the ragdoll found earlier; standing still returns without
  // touching it, so a find lasts until the next step.
  if (moving || !isMovingB) {
    isMovingB = moving;
    if (moving) status->RagdollChara.reset();
    return;
  }
  // The frame the body stops: look for a ragdoll in front of it.
  isMovingB = false;
  engine::Transform* t = body->transform();
  // The cast starts only 0.05 above the body's position, low enough to meet a ragdoll lying on the
  // ground.
  if (engine::Physics::SphereCast(t->position() + t->up() * 0.05f, 0.3f, t->forward(), m_RaycastHit, 1.5f,
                                  m_RagdollLayer, engine::QueryTriggerInteraction::Ignore)) {
    engine::Transform* ht = m_RaycastHit.transform();
    status->RagdollChara = ht ? ht->gameObject() : nullptr;
  }
  m_RaycastHit = {};
}

// The request is used up in this frame either way. If the body is swimming or diving again by now,
// the buttons stay as they are.
void SystemManager::SwimCancelStep() {
  if (!SwimModeCancel) return;
  if (!SwimModeNow && !DiveModeNow) CF2_ChangeButtonVisible_Adventure();
  SwimModeCancel = false;
}

// The steps are separate tests, not a chain, so several presses in one frame are all handled, from
// top to bottom.
void SystemManager::ButtonStep() {
  float health = 0;
  // A body whose health cannot be read counts as not alive. Talk, Radar, Buy and Item need a
  // living player; the other buttons do not ask.
  const bool alive = BodyHealth(m_Character.get(), health) && health > 0;
  auto interstitial = [] {
    if (auto* tavrinSdk = engine::Required(TavrinSdk::Instance, "TavrinSdk")) tavrinSdk->ShowInterstitial();
  };
  auto bigNative = [] {
    TavrinSdk* sdk = engine::Required(TavrinSdk::Instance, "TavrinSdk");
    if (!sdk) return;
    // The banner is closed before the large ad is shown, so the two are not up together.
    sdk->CloseBanner();
    sdk->ShowBigNativeBottomRight();
  };
  auto hideSystemMessage = [] {
    if (auto* canvasSystemMassageManager =
            engine::Required(CanvasSystemMassageManager::Instance, "CanvasSystemMassageManager"))
      canvasSystemMassageManager->gameObject()->SetActive(false);
  };

  if (TouchControls::GetButtonDown("Setting")) {
    interstitial();
    ShowGameSetting();
  }
  // A waiting choice blocks the talk menu, which would otherwise open over the question.
  if (TouchControls::GetButtonDown("Talk") && alive && !isWaitingSentaku) {
    bigNative();
    engine::Time::SetTimeScale(0);
    ShowTalk();
  }
  if (TouchControls::GetButtonDown("Radar") && alive && !isWaitingSentaku) {
    BattleCntAdd(nullptr, true);
    PopCalcDelete();
    engine::Time::SetTimeScale(0);
    if (auto* mapCamera = engine::Required(MapCamera::Instance, "MapCamera")) mapCamera->Show(true);
    // The fog state has to be stored before the next line switches fog off for the map, or it
    // would be lost.
    FogBU = engine::RenderSettings::fog;
    engine::RenderSettings::fog = false;
  }
  if (TouchControls::GetButtonDown("Help")) {
    interstitial();
    // Time is stopped here because hiding the controls further down does not do it.
    engine::Time::SetTimeScale(0);
    if (auto* canvasHelpManager = engine::Required(CanvasHelpManager::Instance, "CanvasHelpManager"))
      canvasHelpManager->Show();
    SousaCanvasActive(false);
    hideSystemMessage();
  }
  // Trophy and TimePlus act when the button is let go, the other one-shot buttons when it goes
  // down.
  if (TouchControls::GetButtonUp("Trophy")) {
    interstitial();
    engine::Time::SetTimeScale(0);
    // Hiding the controls leaves this value alone, so 25 holds until SousaCanvasActive(true) puts
    // 5 back.
    SetDragThreshold(25);
    if (auto* canvasTrophyManager = engine::Required(CanvasTrophyManager::Instance, "CanvasTrophyManager"))
      canvasTrophyManager->Show();
    SousaCanvasActive(false);
    hideSystemMessage();
  }
  // TimePlus sets the counter to 0 after this frame's time line is done, so the next frame redraws
  // it with the new time.
  if (TouchControls::GetButtonUp("TimePlus")) TimePlus();
  if (TouchControls::GetButtonDown("Siren"))
    if (GameObject* vehicle = m_Vehicle.get())
      if (auto* tyres = vehicle->GetComponent<VehicleTireEffects>()) tyres->SireONOFF();
  if (TouchControls::GetButtonDown("WaterJet"))
    if (GameObject* vehicle = m_Vehicle.get())
      if (auto* jet = vehicle->GetComponentInChildren<ImpulseTrigger>(true)) {
        // The jet was looked up with inactive objects included; otherwise, once switched off, it
        // could not be found to be switched on again. The sound plays only on switching on.
        const bool on = !jet->gameObject()->activeSelf();
        jet->gameObject()->SetActive(on);
        if (on)
          if (auto* sound = engine::Required(SoundManager::Instance, "SoundManager")) sound->PlaySe("Water (2)");
      }
  if (auto* fly = m_Fly.get(); fly && fly->IsActive()) {
    // Read as held, not as pressed, so an active flight gets either Jump or JumpOFF on every
    // frame.
    if (TouchControls::GetButton("Jump"))
      fly->Jump();
    else
      fly->JumpOFF();
  }
  if (TouchControls::GetButtonDown("Buy") && alive && m_ShoppingTrigger) {
    m_ShoppingTrigger->ShoppingCanvasShow();
    bigNative();
  }
  if (TouchControls::GetButtonDown("Camera")) {
    if (auto* soundManager = engine::Required(SoundManager::Instance, "SoundManager"))
      soundManager->PlaySe("camerashutterm");
    // The controls go first and the picture starts half a second later, so they are already down
    // when it is taken.
    SousaCanvasActive(false);
    Invoke("StartScreenShot", 0.5f);
  }
  if (TouchControls::GetButtonDown("Item") && !DriveModeNow && alive)
    if (auto* items = engine::Required(ItemListManager::Instance, "ItemListManager"))
      items->ShowCharacterItem(ItemListManager::ItemAction::Use);
  if (TouchControls::GetButtonDown("Save")) {
    engine::Time::SetTimeScale(0);
    if (auto* soundManager = engine::Required(SoundManager::Instance, "SoundManager"))
      soundManager->PlaySe("se_button_enter");
    if (auto* saveGameManager = engine::Required(SaveGameManager::Instance, "SaveGameManager"))
      saveGameManager->Save(true);
  }
  if (TouchControls::GetButtonDown("Put")) {
    if (m_CharacterStatus) m_CharacterStatus->Put();
    Show(CF2_ButtonPut, false);
  }
}

// Works only while Action_SaisenON is set and clears it after one offering, so each offering needs
// the flag set again. Exactly 100 is enough, both for the hint and for the payment.
void SystemManager::SaisenStep() {
  if (!Action_SaisenON) return;
  CharacterStatus* status = m_CharacterStatus.get();
  if (!status) return;
  GameObject* hint = AbilityIndicatorShare.get();
  // The text is built only when the hint is about to appear, not on each frame it is up.
  if (status->Money > 99 && hint && !hint->activeSelf()) {
    if (auto* text = hint->GetComponent<engine::Text>()) text->text = "Action:\n" + Tr("賽銭を入れる");
    hint->SetActive(true);
  }
  if (!TouchControls::GetButtonDown("Action")) return;
  GameObject* body = m_Character.get();
  auto* ragdoll = body ? body->GetComponent<RagdollGenerater>() : nullptr;
  // A body in ragdoll cannot play the prayer, so nothing is paid and the flag stays set for a
  // later press.
  if (ragdoll && ragdoll->isRagDoll) return;
  // The box arms the offering on entry; money spent inside since then must not go negative.
  if (status->Money < 100) return;
  MoneyAddPay(-100, false);
  // The body is turned to a fixed heading before the animation starts, whichever way the player
  // came up.
  if (body) body->transform()->SetRotation(engine::Quaternion::Euler(0, -90, 0));
  if (auto* c = m_CharacterController.get())
    c->TryStartGenericAnime("jinja_omairi_otoko", "jinja_omairi_otoko", false, false, true);
  if (hint) hint->SetActive(false);
  Action_SaisenON = false;
}

}  // namespace game
