/*
 * Builds the town scene in one pass: RegisterTownScene hands BuildTown to the scene manager, and
 * BuildTown makes the world, the town manager, the screens, the two player bodies and the cameras.
 * SystemManager is the shared hub: the HUD and control builders store what they make in its
 * fields, and later builders receive it as an argument, so it has to exist before them. The layout
 * read from town/layout is kept in one static object that the builders read and CurrentTownLayout
 * hands out. If it does not load, an error screen takes the town's place.
 */
#include "content/TownScene.h"
#include "content/TownWeapons.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "characters/CharacterHealth.h"
#include "characters/CharacterStatus.h"
#include "characters/ChatHP_UI.h"
#include "characters/CarRide.h"
#include "characters/DriveOrmVehicle.h"
#include "characters/SegwayRide.h"
#include "characters/TownUnderwaterEffect.h"
#include "content/ActionSpots.h"
#include "content/CharacterLinks.h"
#include "content/ChangingRooms.h"
#include "content/FightingParts.h"
#include "content/PlayerBodies.h"
#include "content/PlayerHealthBar.h"
#include "content/RagdollTemplates.h"
#include "content/Scenes.h"
#include "content/StatusPanel.h"
#include "content/TalkMenu.h"
#include "content/TownCars.h"
#include "content/TownLayout.h"
#include "content/TownMapView.h"
#include "content/TownCrowd.h"
#include "content/TownPeople.h"
#include "content/TownRides.h"
#include "content/TownRaidAndHaunts.h"
#include "content/TownTimetables.h"
#include "content/TownBreakEvents.h"
#include "content/TownItems.h"
#include "content/TownLessons.h"
#include "content/TownSaveObjects.h"
#include "content/TownSceneEffects.h"
#include "content/TownSceneLights.h"
#include "content/TownShowEvents.h"
#include "content/TownScenePlaces.h"
#include "content/TownSceneWorld.h"
#include "content/Widgets.h"
#include "core/CanvasTrophyManager.h"
#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SettingManager.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "content/AdPanels.h"
#include "content/SettingScreens.h"
#include "content/TrophyScreens.h"
#include "core/UniFPSCounter.h"
#include "engine/animation/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshModifier.h"
#include "packages/controller/NavMeshAgentBridge.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"
#include "visibility/IsRendered.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "interface/CanvasInfoManager.h"
#include "packages/controller/AnimatorMonitor.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/CameraHandler.h"
#include "packages/controller/CharacterIK.h"
#include "packages/controller/ControllerHandler.h"
#include "packages/controller/Fall.h"
#include "packages/controller/Fly.h"
#include "packages/controller/Health.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/PlayerInput.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "packages/touch/TouchButton.h"
#include "packages/touch/TouchControls.h"
#include "packages/touch/TouchPad.h"
#include "packages/touch/TouchStick.h"
#include "packages/vehicle/VehicleCameraController.h"
#include "people/ButtonSentakuSi.h"
#include "people/SentakusiCommandManager.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using game::SystemManager;

// Names the layers, then sets the collision rule for Sit: its pairs with the 31 layers other than
// RideCheer, itself included, are ignored. BuildTown calls this first, so the rule already stands
// when the first colliders are made.
void TownLayers::Name() {
  using engine::LayerMask;
  LayerMask::SetLayerName(Player, "Player");
  LayerMask::SetLayerName(Ragdoll, "Ragdoll");
  LayerMask::SetLayerName(Vehicle, "Vehicle");
  LayerMask::SetLayerName(Sit, "Sit");
  LayerMask::SetLayerName(Sleep, "Sleep");
  LayerMask::SetLayerName(MovePoint, "MovePoint");
  LayerMask::SetLayerName(AICollisionIgnored, "AICollisionIgnored");
  LayerMask::SetLayerName(RideCheer, "RideCheer");
  LayerMask::SetLayerName(FarProps, "FarProps");
  LayerMask::SetLayerName(SmallProps, "SmallProps");
  LayerMask::SetLayerName(TinyProps, "TinyProps");
  // The seats' search marks are found by queries and met only by the park's
  // cheer volumes: nothing else of the world pairs with them (not the town's
  // big place volumes either), which matters for the seats that ride moving cars.
  for (int other = 0; other < 32; ++other)
    if (other != RideCheer) engine::Physics::IgnoreLayerCollision(Sit, other, true);
}

namespace {

// A null parent leaves the object at the top of the scene. Passing false to SetParent keeps the
// local transform instead of the world one, so a fresh child sits at its parent's origin and
// follows its rotation and scale.
GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Gives an object a visible shape and nothing more: no collider is added here. The player bodies
// get theirs separately, in AddCharacterBodyParts.
void Paint(GameObject* go, engine::PrimitiveType shape, const Vector3& size, const Color& color) {
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(shape, size);
  r->material()->SetColor(color);
}

// ---- HUD pieces: screen-space pixels, anchored in a corner of the canvas
engine::RectTransform* Rect(GameObject* go, const Vector2& anchor, const Vector2& size, const Vector3& pos) {
  auto* rt = engine::RectTransform::Ensure(go);
  // The one anchor serves as both minimum and maximum, so the rectangle keeps its size instead of
  // stretching with the canvas. The pivot is the middle, so pos is where the centre lies from the
  // anchor: the move stick, 220 wide at 170 from the lower left corner, covers 60 to 280 on both
  // axes.
  rt->SetLayout(anchor, anchor, {0.5f, 0.5f}, size, pos);
  return rt;
}

engine::Text* Label(GameObject* parent, const std::string& name, const Vector2& anchor, const Vector2& size,
                    const Vector3& pos, const std::string& text, int fontSize = 22) {
  GameObject* go = Child(parent, name);
  Rect(go, anchor, size, pos);
  auto* t = go->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  // Labels lie over the panels and buttons they belong to. As a raycast target the text could take
  // the press meant for the control beneath it.
  t->raycastTarget = false;
  return t;
}

// Returns the object and not its Image, because callers go on to add touch controls or child
// labels to it.
GameObject* Panel(GameObject* parent, const std::string& name, const Vector2& anchor, const Vector2& size,
                  const Vector3& pos, const Color& color) {
  GameObject* go = Child(parent, name);
  Rect(go, anchor, size, pos);
  go->AddComponent<engine::Image>()->color = color;
  return go;
}

using widgets::Canvas;

// Makes a touch control that is read by its control name, unlike widgets::Button, which calls a
// listener through onClick. The two names are separate: objectName is the scene object's,
// controlName is what input code asks for.
GameObject* Button(GameObject* canvas, const std::string& objectName, const std::string& controlName,
                   const Vector2& anchor, const Vector3& pos, const std::string& caption, const Vector2& size) {
  GameObject* go = Panel(canvas, objectName, anchor, size, pos, Color{1, 1, 1, 0.35f});
  // This string has to match the reader's exactly. The jet pack, for example, works because
  // AddCharacterBodyParts sets Fly's m_InputName to "JetPack", the control name given in the table
  // below.
  go->AddComponent<packages::touch::TouchButton>()->controlName = controlName;
  // The caption shrinks to fit its button rather than breaking a word.
  engine::Text* label = Label(go, "Text", {0.5f, 0.5f}, size, {0, 0, 0}, caption, 16);
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->resizeTextForBestFit = true;
  // Fitting works between these two sizes, with 16 as the ceiling. A caption such as
  // CarCameraChange, 15 letters on a button 82 wide, is the kind that needs the room below it.
  label->resizeTextMinSize = 9;
  label->resizeTextMaxSize = 16;
  return go;
}

// Makes the touch controls and stores them in the manager's fields, through which they are shown
// and hidden later. The manager must not be null, and the visibility call near the end has to stay
// behind the code that fills those fields.
void BuildControls(SystemManager* sm) {
  GameObject* canvas = Canvas("CanvasUserController", 10);
  sm->m_CanvasUserController = canvas;
  const Vector2 lowLeft{0, 0}, lowRight{1, 0}, topLeft{0, 1}, topRight{1, 1};

  GameObject* move = Panel(canvas, "CF2_MoveJoyStick", lowLeft, {220, 220}, {170, 170, 25}, Color{1, 1, 1, 0.2f});
  move->AddComponent<packages::touch::TouchStick>()->controlName = "Move";
  sm->CF2_MoveJoyStick = move;
  // The steering wheel in the same place, shown while driving: across steers, up is the throttle.
  GameObject* wheel = Panel(canvas, "CF2_WheelControll", lowLeft, {220, 220}, {170, 170, 25}, Color{1, 1, 1, 0.2f});
  wheel->AddComponent<packages::touch::TouchStick>()->controlName = "Wheel";
  sm->CF2_WheelControll = wheel;
  GameObject* lookStick =
      Panel(canvas, "CF2_LookJoyStick", lowRight, {220, 220}, {-170, 170, 25}, Color{1, 1, 1, 0.2f});
  auto* ls = lookStick->AddComponent<packages::touch::TouchStick>();
  ls->controlName = "Look";
  // The stick reports on the two mouse axes, the same names whose scales are set below. A name
  // changed in one place and not the other would leave the stick's turning without its scale.
  ls->horizontalAxis = "Mouse X";
  ls->verticalAxis = "Mouse Y";
  sm->CF2_LookJoyStick = lookStick;
  // With its centre 320 right of the middle and a width of 640, the pad reaches from the middle to
  // 640 right of it: the right half of a canvas 1280 by 720. Alpha 0 keeps it out of sight.
  GameObject* pad = Panel(canvas, "CF2_LookTrackpad", {0.5f, 0.5f}, {640, 720}, {320, 0, 25}, Color{1, 1, 1, 0});
  pad->AddComponent<packages::touch::TouchPad>()->controlName = "LookPad";
  sm->CF2_LookTrackpad = pad;
  // The look axes start at the pad's speeds; stored speeds replace them at town start.
  packages::touch::TouchControls::SetAxisScale("Mouse X", 0.14f);
  packages::touch::TouchControls::SetAxisScale("Mouse Y", 0.1f);

  struct Def {
    // A pointer to the manager's member that receives the button, which lets a single loop fill
    // different fields. A new button takes a Handle member in SystemManager and a row in the
    // table.
    engine::Handle<GameObject> SystemManager::*field;
    const char* object;
    const char* control;
    Vector2 anchor;
    Vector3 pos;
  };
  // Home positions of the lower-right cluster and the top bar; the rest sit beside them.
  const Def defs[] = {
      {&SystemManager::CF2_ButtonFire, "CF2_ButtonFire", "Fire", lowRight, {-142, 152, 25}},
      {&SystemManager::CF2_ButtonZoom, "CF2_ButtonZoom", "Zoom", lowRight, {-254, 192, 25}},
      {&SystemManager::CF2_ButtonJump, "CF2_ButtonJump", "Jump", lowRight, {-171, 50, 25}},
      {&SystemManager::CF2_ButtonAction, "CF2_ButtonAction", "Action", lowRight, {-41.5f, 183.7f, 25}},
      {&SystemManager::CF2_ButtonCrouch, "CF2_ButtonCrouch", "Crouch", lowRight, {-60, 60, 25}},
      {&SystemManager::CF2_ButtonThrow, "CF2_ButtonThrow", "Throw", lowRight, {-260, 100, 25}},
      {&SystemManager::CF2_ButtonReload, "CF2_ButtonReload", "Reload", lowRight, {-260, 280, 25}},
      {&SystemManager::CF2_ButtonJetPack, "CF2_ButtonJetPack", "JetPack", lowRight, {-350, 60, 25}},
      {&SystemManager::CF2_ButtonDive, "CF2_ButtonDive", "Dive", lowRight, {-350, 150, 25}},
      {&SystemManager::CF2_ButtonWeaponR, "CF2_ButtonWeaponR", "WeaponR", lowRight, {-150, 340, 25}},
      {&SystemManager::CF2_ButtonGasPedal, "CF2_ButtonGasPedal", "GasPedal", lowRight, {-132.67f, 118.1f, 25}},
      {&SystemManager::CF2_ButtonBrakePedal, "CF2_ButtonBrakePedal", "BrakePedal", lowRight,
       {-228.7998f, 68.7f, 25}},
      {&SystemManager::CF2_CarCameraChange, "CF2_CarCameraChange", "CarCameraChange", topRight, {-60, -120, 25}},
      {&SystemManager::CF2_ButtonSiren, "CF2_ButtonSiren", "Siren", topRight, {-160, -120, 25}},
      {&SystemManager::CF2_CarLight, "CF2_CarLight", "CarLight", topRight, {-260, -120, 25}},
      {&SystemManager::CF2_WaterJet, "CF2_WaterJet", "WaterJet", topRight, {-360, -120, 25}},
      {&SystemManager::CF2_ButtonCamera, "CF2_ButtonCamera", "Camera", topRight, {-60, -200, 25}},
      {&SystemManager::CF2_ButtonBuy, "CF2_ButtonBuy", "Buy", lowRight, {-39.6f, 344, 25}},
      {&SystemManager::CF2_ButtonTalk, "CF2_ButtonTalk", "Talk", lowRight, {-39.59961f, 264.2f, 25}},
      {&SystemManager::CF2_ButtonTrophy, "CF2_ButtonTrophy", "Trophy", topLeft, {169, -49, 25}},
      {&SystemManager::CF2_ButtonHelp, "CF2_ButtonHelp", "Help", topLeft, {232.4f, -49, 25}},
      {&SystemManager::CF2_ButtonRadar, "CF2_ButtonRadar", "Radar", topLeft, {105, -49, 25}},
      {&SystemManager::CF2_ButtonWeapon, "CF2_ButtonWeapon", "Weapon", lowRight, {-75.7998f, 69.8f, 25}},
      {&SystemManager::CF2_Setting, "CF2_Setting", "Setting", topLeft, {30, -38.6f, 25}},
      {&SystemManager::CF2_ButtonPut, "CF2_ButtonPut", "Put", lowRight, {-150, 420, 25}},
      {&SystemManager::CF2_ButtonSave, "CF2_ButtonSave", "Save", topLeft, {296, -49, 25}},
      {&SystemManager::CF2_ButtonItem, "CF2_ButtonItem", "Item", topLeft, {360, -49, 25}},
      {&SystemManager::CF2_ButtonTimePlus, "CF2_ButtonTimePlus", "TimePlus", topLeft, {424, -49, 25}},
  };
  // The menu row along the top is packed tighter than the action buttons.
  for (const Def& d : defs) {
    // The centres in the top row stand about 64 apart (105, 169, 232.4, 296), so a width of 58
    // leaves a gap of about 6, where 82 would make them overlap. The exact comparison of floats
    // works because the rows copy the same topLeft constant.
    const Vector2 size = d.anchor == topLeft ? Vector2{58, 52} : Vector2{82, 56};
    // The control name is passed twice: once as the name input is read by and once as the caption
    // on the button. Rewording a caption through the table would therefore also rename its
    // control.
    sm->*d.field = Button(canvas, d.object, d.control, d.anchor, d.pos, d.control, size);
  }
  sm->TPCCanvas_RightHandWeapon = Panel(canvas, "TPCCanvas_RightHandWeapon", lowRight, {120, 60}, {-300, 400, 25},
                                        Color{0, 0, 0, 0.3f});
  // On foot at the start; the buttons that need a partner, a shop or a held bag wait hidden.
  sm->CF2_ChangeButtonVisible_Adventure();
  // Switched off after the call above, so these four start hidden whatever that call has shown.
  for (GameObject* hidden : {sm->CF2_ButtonTalk.get(), sm->CF2_ButtonBuy.get(), sm->CF2_ButtonPut.get(),
                             sm->CF2_ButtonCrouch.get()})
    hidden->SetActive(false);
}

// Builds the screens and stores their parts in the manager. It relies on two things done earlier
// in BuildTown: the frame-rate counter is already on the manager's object, and the trophies are
// loaded, since trophyRows is their number and sizes the trophy page.
void BuildHud(SystemManager* sm, int trophyRows) {
  // Presses reach the widgets through this object. BuildBrokenTown makes its own, because it runs
  // in place of this function and not beside it.
  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  const Vector2 topLeft{0, 1}, topRight{1, 1}, middle{0.5f, 0.5f}, top{0.5f, 1};

  GameObject* hud = Canvas("CanvasHUD", 0);
  sm->m_CanvasTimeText = Label(hud, "TimeText", topLeft, {420, 40}, {760, -30, 0}, "");
  GameObject* carSpeed = Panel(hud, "CanvasCarSpeed", topRight, {160, 60}, {-120, -260, 0}, Color{0, 0, 0, 0.4f});
  sm->m_CanvasCarSpeed = carSpeed;
  sm->m_CanvasCarSpeedText = Label(carSpeed, "CarSpeedText", middle, {160, 60}, {0, 0, 0}, "0", 30);
  GameObject* message = Panel(hud, "Message", topLeft, {520, 130}, {300, -150, 0}, Color{0, 0, 0, 0.45f});
  sm->m_Message = message;
  sm->m_MessageText = Label(message, "MessageText", middle, {500, 120}, {0, 0, 0}, "", 20);
  // The panel is switched off after its handles are stored, so the manager can bring it back
  // without searching the scene for it.
  message->SetActive(false);
  GameObject* hint = Child(hud, "AbilityIndicatorShare");
  Rect(hint, {1, 0}, {220, 60}, {-200, 240, 0});
  // The text is added directly and not through Label, so it keeps the component's own font size
  // and raycast setting. The manager holds the object itself, to switch the whole hint on and off.
  hint->AddComponent<engine::Text>()->text = "Action:";
  sm->AbilityIndicatorShare = hint;
  hint->SetActive(false);

  // The information panel: counters and the frame rate.
  GameObject* infoCanvas = Canvas("CanvasInfo", 1);
  auto* info = infoCanvas->AddComponent<game::CanvasInfoManager>();
  info->Text_Enemy = Label(infoCanvas, "Text_Enemy", topRight, {120, 30}, {-80, -30, 0}, "0");
  info->Text_Dead = Label(infoCanvas, "Text_Dead", topRight, {120, 30}, {-80, -60, 0}, "0");
  info->Text_Pop = Label(infoCanvas, "Text_Pop", topRight, {120, 30}, {-80, -90, 0}, "0");
  info->Text_Friend = Label(infoCanvas, "Text_Friend", topRight, {120, 30}, {-80, -120, 0}, "0");
  info->Text_Lover = Label(infoCanvas, "Text_Lover", topRight, {120, 30}, {-80, -150, 0}, "0");
  engine::Text* fps = Label(infoCanvas, "FPS", topRight, {120, 30}, {-80, -180, 0}, "");
  info->FPS = fps->gameObject();
  GameObject* processing = Child(infoCanvas, "MessageProcessing");
  Rect(processing, top, {200, 30}, {0, -80, 0});
  processing->AddComponent<engine::Text>()->text = "...";
  info->MessageProcessing = processing;
  processing->SetActive(false);
  // The counter is looked up on the manager's own object, where BuildTown adds it before calling
  // this function. If it were added later, this test would skip the hand-over without a message
  // and the label would not be connected.
  if (auto* counter = sm->GetComponent<game::UniFPSCounter>()) counter->m_text = fps;

  // Menus and dialogs; the town manager hides them at start.
  sm->m_CanvasGameSetting = Canvas("CanvasGameSetting", 20);
  sm->m_CanvasSystemSetting = Canvas("CanvasSystemSetting", 20);
  BuildSettingScreens(sm);
  BuildTownAdPanels();
  // The one choice list: a title strip and five options; a press stores the option's number.
  GameObject* command = Canvas("CanvasCommand", 30);
  sm->m_CanvasCommand = command;
  auto* list = command->AddComponent<game::SentakusiCommandManager>();
  list->TitleObj = Panel(command, "Title", middle, {640, 60}, {0, 190, 0}, Color{0, 0, 0, 0.7f});
  list->Title = Label(list->TitleObj.get(), "TitleText", middle, {620, 56}, {0, 0, 0}, "", 22);
  // Options count from 1, and option n is centred at 190 - 66n: 124, 58, -8, -74 and -140. At 56
  // high they stand 10 apart, and the first one's top edge, 152, clears the title's bottom edge at
  // 160.
  for (int n = 1; n <= 5; ++n) {
    engine::Button* option = widgets::Button(command, "Sentakusi" + std::to_string(n), middle, {520, 56},
                                             {0, 190.0f - 66.0f * static_cast<float>(n)}, "");
    auto* press = option->gameObject()->AddComponent<game::ButtonSentakuSi>();
    // The listener outlives this loop, so it captures the number and a handle by value; a
    // reference to n or press would dangle. The handle tests false once the component is gone, and
    // the press then does nothing.
    option->onClick.AddListener([press = engine::Handle<game::ButtonSentakuSi>(press), n] {
      if (press) press->OnSentakuPress(n);
    });
    // The list is indexed from 0 while options are numbered from 1, so option n is Sentakusi[n -
    // 1]. Adding them in loop order is what keeps the two in step.
    list->Sentakusi.emplace_back(option->gameObject());
  }
  sm->m_CanvasTalk = Canvas("CanvasTalk", 30);
  BuildTalkMenu(sm->m_CanvasTalk.get());
  GameObject* trophyCanvas = Canvas("CanvasTrophy", 25);
  auto* trophyPage = trophyCanvas->AddComponent<game::CanvasTrophyManager>();
  trophyPage->Panel = Panel(trophyCanvas, "TrophyPanel", middle, {900, 600}, {0, 0, 0}, Color{0, 0, 0, 0.85f});
  BuildTrophyPage(trophyCanvas, trophyPage->Panel.get(),
                  trophyRows);
  // The page is hidden by its panel, not its canvas: CanvasTrophyManager sits on the canvas and
  // stays active to open the panel again.
  trophyPage->Panel->SetActive(false);
  BuildTrophyBanner();

  // The event banner; the town manager's notice queue shows and hides it.
  GameObject* notice = Canvas("CanvasEventNotice", 15);
  Panel(notice, "Back", top, {720, 70}, {0, -120, 0}, Color{0, 0, 0, 0.6f});
  sm->m_EventNoticeText = Label(notice, "EventNoticeText", top, {700, 64}, {0, -120, 0}, "", 22);
  sm->m_CanvasEventNotice = notice;
  notice->SetActive(false);

  // The speech bubbles' parent and their template (copied ten times at start).
  GameObject* enemyUI = Canvas("CanvasEnemyUI", 5);
  GameObject* bubble = Child(enemyUI, "ChatFukidasiBase");
  Rect(bubble, middle, {260, 90}, {0, 0, 0});
  bubble->AddComponent<game::ChatHP_UI>();
  // The bubble's component is not handed its name, balloon, chat text or slider here; Jimaku is
  // the one part assigned below. Check how ChatHP_UI finds the others before renaming or moving
  // these children.
  Label(bubble, "Name", top, {240, 24}, {0, -12, 0}, "", 16);
  GameObject* balloon = Panel(bubble, "Fukidashi", middle, {260, 60}, {0, -10, 0}, Color{1, 1, 1, 0.9f});
  Label(balloon, "ChatText", middle, {240, 56}, {0, 0, 0}, "", 18);
  // The speaker's health under the name; the subtitle line for a speaker near but out of sight.
  engine::Slider* hp = widgets::Slider(bubble, "HPSlider", {0.5f, 1.0f}, {160, 8}, {0, -30});
  // The range is raised before the value is set. A slider that clamps to its range would cut 100
  // down to the old maximum if the two calls were swapped.
  hp->SetMaxValue(100);
  hp->SetValue(100);
  // The bar is for display: a touch on it must not drag the speaker's health.
  hp->SetInteractable(false);
  engine::Text* jimaku = Label(enemyUI, "Jimaku", {0.5f, 0.0f}, {900, 40}, {0, 120, 0}, "", 22);
  jimaku->alignment = engine::TextAnchor::MiddleCenter;
  jimaku->resizeTextForBestFit = true;
  jimaku->resizeTextMinSize = 12;
  jimaku->resizeTextMaxSize = 22;
  // The subtitle line hangs under the canvas and not under the bubble, so copying the bubble does
  // not copy the line, and switching a bubble off does not hide it.
  bubble->GetComponent<game::ChatHP_UI>()->Jimaku = jimaku->gameObject();
  // Switched off once its parts are in place, so the template itself is not seen among the
  // bubbles; a copy of it has to be switched on before it shows.
  bubble->SetActive(false);
  sm->ChatFukidasiBase = bubble;
  AddPlayerHealthBar(enemyUI);
}

// The managers that live for the whole run; normally made before the first scene.
void EnsurePersistentManagers() {
  // DontDestroyOnLoad carries these objects over into the next scene, so a later build of the town
  // finds the instances already there. Without the checks each build would add another set.
  if (!game::SoundManager::Instance) {
    GameObject* go = GameObject::Create("SoundManager");
    go->AddComponent<game::SoundManager>();
    engine::DontDestroyOnLoad(go);
  }
  if (!game::Localize::Instance) {
    GameObject* go = GameObject::Create("Localize");
    // The text tables are read in the same step, ahead of the screens and people that BuildTown
    // makes afterwards.
    go->AddComponent<game::Localize>()->LoadTables();
    engine::DontDestroyOnLoad(go);
  }
  if (!game::SettingManager::Instance) {
    GameObject* go = GameObject::Create("SettingManager");
    go->AddComponent<game::SettingManager>();
    engine::DontDestroyOnLoad(go);
  }
}

// The town data did not load: no town is built, and the screen says why.
void BuildBrokenTown() {
  const auto& errors = TownLayout::LastErrors();
  // The list may be empty even after a failed load, and front() on an empty vector is undefined,
  // so a general message stands in. With several errors, the first one is logged and shown.
  const std::string first = errors.empty() ? std::string("the town layout could not be read") : errors.front();
  engine::Debug::LogError("the town is not built: " + first);
  // The town's own camera is made near the end of BuildTown, which is not reached on this path, so
  // the message needs a camera here.
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->AddComponent<engine::Camera>();
  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  GameObject* canvas = Canvas("CanvasTownError", 0);
  Panel(canvas, "Back", {0.5f, 0.5f}, {1100, 300}, {0, 0, 0}, Color{0, 0, 0, 0.8f});
  Label(canvas, "TownErrorTitle", {0.5f, 0.5f}, {1060, 60}, {0, 90, 0}, "The town could not be loaded.", 30);
  Label(canvas, "TownErrorText", {0.5f, 0.5f}, {1060, 180}, {0, -20, 0}, first, 18);
}

// The layout the town was last built from; the scene's "Town" object says whether it is up.
TownLayout& BuiltLayout() {
  // A function-local static is made on the first call and lives until the program ends, so
  // references and pointers to it stay valid across scenes. Its contents do not: the next load
  // writes into the same object.
  static TownLayout layout;
  return layout;
}

// Runs when the scene is loaded. The order matters: layers and lasting managers first, then the
// layout and the world, then the town manager, the screens that fill its fields, the bodies, the
// people and cars, the cameras, and last the places, raids and rides that are wired to all of
// these.
void BuildTown() {
  TownLayers::Name();
  ConnectCharacterLinks();
  EnsurePersistentManagers();
  engine::Physics::SetGravity({0, -9.81f, 0});

  TownLayout& layout = BuiltLayout();
  // Loading writes straight into the shared static layout. On failure the function returns before
  // the world is built, so the rest of the town's builders are not run on a layout that did not
  // load.
  if (!TownLayout::Load("town/layout", layout)) {
    BuildBrokenTown();
    return;
  }
  BuildTownWorld(layout);
  WireTownActions(layout);
  BuildTownTimetables(layout);

  // The sun and the sky.
  GameObject* sunObj = GameObject::Create("Directional Light");
  sunObj->transform()->SetRotation(engine::Quaternion::Euler(50, -30, 0));
  auto* sun = sunObj->AddComponent<engine::Light>();
  sun->type = engine::LightType::Directional;
  sun->color = Color::FromRGB255(240, 233, 214);
  engine::RenderSettings::sun = sun;
  auto sky = engine::Material::Create("Skybox/6 Sided", "SkyMorning");
  engine::RenderSettings::skybox = sky;
  engine::RenderSettings::fog = false;

  // The town manager, with its frame-rate monitor.
  GameObject* managerObj = GameObject::Create("SystemManager");
  auto* sm = managerObj->AddComponent<SystemManager>();
  managerObj->AddComponent<game::UniFPSCounter>();
  ConnectTownWorld(layout, sm);
  ConnectTownLights(layout, sm);
  BuildParticleManager();
  // The manager gets the same light and sky material that were set in RenderSettings above, so
  // what it changes on them is what is drawn.
  sm->m_light = sun;
  sm->skyboxMaterial_Morning = sky;
  sm->CarObjs = GameObject::Create("CarObjs");
  // Puts six empty handles into both lists, so indexes 0 to 5 can be used from the start. Code
  // that reads a slot has to expect an empty one.
  for (int i = 0; i < 6; ++i) {
    sm->BattleObj.emplace_back();
    sm->LoverObj.emplace_back();
  }
  GameObject::Create("SaveGameManager")->AddComponent<game::SaveGameManager>();
  std::vector<game::Trophy> trophyList;
  // A failed load replaces the whole vector with the fallback, so entries read before the failure
  // are not kept. This comes before BuildHud, which is given the size: the page gets as many rows
  // as TrophyManager has trophies.
  if (!game::TrophyList::Load("trophies/list", trophyList)) trophyList = game::TrophyList::Fallback();
  GameObject::Create("TrophyManager")->AddComponent<game::TrophyManager>()->trophys = trophyList;

  BuildHud(sm, static_cast<int>(trophyList.size()));
  BuildStatusPanel();
  BuildControls(sm);
  BuildTownMapView(sm);
  BuildRagdollTemplates(sm);

  // The two player bodies: 0 the boy, 1 the girl (played at the start).
  auto spawn = [&](const char* name, const Vector3& fallback) {
    // FindSpawn gives null for a name the layout lacks; the body then stands at the fallback,
    // facing yaw 0. Without a "PlayerGirl" entry, for instance, the girl starts at (200, 0, 250).
    const TownLayout::Spawn* s = layout.FindSpawn(name);
    return std::pair<Vector3, float>{s ? s->position : fallback, s ? s->yaw : 0.0f};
  };
  auto [boyAt, boyYaw] = spawn("PlayerBoy", {196, 0, 246});
  auto [girlAt, girlYaw] = spawn("PlayerGirl", {200, 0, 250});
  // The boy gets a tag of his own, as the girl is the one played at the start. The tag has a
  // second effect in MakeCharacterBody: it decides whether the body's animation may stop while
  // unseen.
  GameObject* boy = MakeCharacterBody("PlayerBoy", boyAt, boyYaw, 48, 0, Color::FromRGB255(70, 110, 200),
                                      "Character 1");
  GameObject* girl =
      MakeCharacterBody("PlayerGirl", girlAt, girlYaw, 8, 1, Color::FromRGB255(230, 110, 150), "Player");
  // The played body takes the player's sticks, buttons and keys; the other
  // has them too, off until it is switched to.
  girl->AddComponent<packages::controller::PlayerInput>();
  girl->AddComponent<packages::controller::ControllerHandler>();
  boy->AddComponent<packages::controller::PlayerInput>()->SetEnabled(false);
  boy->AddComponent<packages::controller::ControllerHandler>()->SetEnabled(false);
  // These three lines must agree: m_CharaNum is the index into ChangeCharacter, so 1 picks the
  // girl, the same body as m_Character. The input components enabled above and the camera's
  // SetCharacter below follow the same choice.
  sm->ChangeCharacter = {boy, girl};
  sm->m_CharaNum = 1;
  sm->m_Character = girl;
  // In the first frame they swap in the bodies made in the character maker.
  MakePlayerPlaceholders(sm, boy, girl);
  AddPlayerWeapons(boy);
  AddPlayerWeapons(girl);
  AddPlayerActionAbilities(boy);
  AddPlayerActionAbilities(girl);
  BuildTownPeople(layout, sm);
  BuildTownCrowd(layout, sm);
  BuildTownCars(layout, sm);
  BuildTownShowEvents(layout);
  BuildTownLessons(layout, sm);
  BuildTownBreakEvents(sm);
  BuildLongSpeechPanel();

  // The main camera follows the played body.
  auto [camAt, camYaw] = spawn("Camera", girlAt + Vector3{-4, 3, 0});
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition(camAt);
  camObj->transform()->SetRotation(engine::Quaternion::Euler(10, camYaw, 0));
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->farClipPlane = SystemManager::DisplayDistance;
  camObj->AddComponent<engine::AudioListener>();
  camObj->AddComponent<packages::controller::CameraHandler>();
  camObj->AddComponent<game::TownUnderwaterEffect>();
  auto* follow = camObj->AddComponent<packages::controller::CameraController>();
  follow->SetCharacter(girl);
  // A child's view sits lower; a free fall looks down from farther off.
  packages::controller::CameraState child;
  child.name = "Default_Child";
  child.m_AnchorOffset = {0, 1.0f, 0};
  child.m_LookOffset = {0, 0.3f, -2.5f};
  packages::controller::CameraState fall;
  fall.name = "FreeFall";
  fall.m_LookOffset = {0, 1.5f, -5.0f};
  fall.m_InitialPitch = 35.0f;
  // push_back stores a copy, so a state has to be complete before this point; later changes to the
  // local variables would not reach the camera.
  follow->m_CameraStates.push_back(child);
  follow->m_CameraStates.push_back(fall);
  sm->m_Camera = cam;
  // The car's follow camera carries the main camera while someone drives; at
  // the origin and off while walking.
  GameObject* carCam = GameObject::Create("VehicleCamera");
  carCam->AddComponent<packages::vehicle::VehicleCameraController>()->SetEnabled(false);
  // Passing true keeps the camera where it is in the world while it changes parent. The carrier
  // stands unrotated at the origin, so the camera's local and world positions are equal until the
  // carrier moves.
  camObj->transform()->SetParent(carCam->transform(), true);
  sm->m_VehicleCameracontroller = carCam;
  // The fixed behind-the-back view, off until an event asks for it.
  GameObject* behind = GameObject::Create("CameraBehind");
  // A separate tag keeps this camera out of searches for MainCamera, and being inactive it does
  // not draw over the main view.
  behind->SetTag("SubCamera");
  behind->AddComponent<engine::Camera>()->farClipPlane = SystemManager::DisplayDistance;
  behind->SetActive(false);
  sm->m_CameraBehind = behind;
  // The stand-in a switch leaves where the old body stood, off until then.
  GameObject* dummy = GameObject::Create("PlayerTriggerDummy");
  dummy->SetTag("Player");
  dummy->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* dummyVolume = dummy->AddComponent<engine::SphereCollider>();
  dummyVolume->SetIsTrigger(true);
  dummyVolume->SetRadius(0.3f);
  dummy->SetActive(false);
  sm->PlayerTriggerDummy = dummy;
  // Has to come after ChangeCharacter is filled: it walks that list to give both bodies their
  // ItemPickup. On an empty list it would add none and report nothing.
  BuildTownSaveObjects(sm);
  BuildTownItems(sm);
  ConnectTownAreaTriggers(layout);
  WireTownPlaces(layout, sm);
  AddChangingRooms(layout);
  BuildTownRaidAndHaunts(layout, sm);
  BuildTownRides(layout, sm);
  FinishTownMenus(sm);
}

}  // namespace

// Adds the parts a character body works with, apart from its Animator, its ID and its visible
// mesh. MakeCharacterBody adds the Animator before calling this, so parts that look for one can
// find it; another caller should do the same.
void AddCharacterBodyParts(GameObject* go, int sex) {
  go->SetLayer(TownLayers::Player);
  go->AddComponent<engine::Rigidbody>()->SetMass(60.0f);
  auto* capsule = go->AddComponent<engine::CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.6f);
  // A height of 1.6 centred at 0.8 spans 0 to 1.6, which puts the object's origin at the feet.
  // Spawn positions can therefore be ground points; changing the height means changing the centre
  // to half of it.
  capsule->SetCenter({0, 0.8f, 0});
  go->AddComponent<packages::controller::RigidbodyCharacterController>();
  go->AddComponent<packages::controller::CharacterIK>();
  go->AddComponent<packages::controller::AnimatorMonitor>();
  go->AddComponent<packages::controller::Fall>();
  // The jet pack flies on the HUD's JetPack button.
  go->AddComponent<packages::controller::Fly>()->m_InputName = "JetPack";
  go->AddComponent<game::CharacterHealth>();
  go->AddComponent<packages::controller::Inventory>();
  // The status is in place with its sex before the fighting parts and abilities are added. Its ID
  // is left to the caller.
  go->AddComponent<game::CharacterStatus>()->Sex = sex;
  AddFightingParts(go, sex);
  AddActionAbilities(go);
  go->AddComponent<game::DriveOrmVehicle>();
  go->AddComponent<game::SegwayRide>();
  go->AddComponent<game::CarRide>();
  // The brain walks by the navigation agent only when it switches it on.
  auto* agent = go->AddComponent<engine::NavMeshAgent>();
  // The agent has the capsule's radius and height, so a path it finds has room for the body.
  // Change the two together.
  agent->radius = 0.3f;
  agent->height = 1.6f;
  // An enabled agent moves the transform by itself and would compete with the rigidbody controller
  // for the same body, so both it and its bridge start off.
  agent->SetEnabled(false);
  go->AddComponent<packages::controller::NavMeshAgentBridge>()->SetEnabled(false);
  go->AddComponent<game::CharacterAI>();
  // Its timetable runner; the roster or the body's own set gives it a list.
  go->AddComponent<game::CharacterAI_Time>();
}

// Makes a complete body standing with its feet at the given point and turned by yaw degrees. The
// caller does not own the returned object; it belongs to the scene.
GameObject* MakeCharacterBody(const std::string& name, const Vector3& feet, float yaw, int id, int sex,
                              const Color& color, const std::string& tag) {
  GameObject* go = GameObject::Create(name);
  go->SetTag(tag);
  go->transform()->SetPositionAndRotation(feet, engine::Quaternion::Euler(0, yaw, 0));
  auto* animator = go->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimatorController::Find("Humanoid"));
  animator->SetAvatar(engine::Avatar::Humanoid());
  AddCharacterBodyParts(go, sex);
  // The result needs no null test, because AddCharacterBodyParts has just added the status.
  go->GetComponent<game::CharacterStatus>()->ID = id;
  GameObject* mesh = Child(go, "Mesh");
  // Raised by 0.8 to the middle of the collider, since the parent's origin is at the feet.
  mesh->transform()->SetLocalPosition({0, 0.8f, 0});
  Paint(mesh, engine::PrimitiveType::Capsule, {0.6f, 0.8f, 0.6f}, color);
  // Anyone but the played body may be frozen while no camera sees it.
  mesh->AddComponent<game::IsRendered>()->AnimatorStop = tag != "Player";
  return go;
}

// Gives null unless the town is up, so callers must test the result. Both conditions are needed:
// the static layout outlives its scene, so its data alone does not prove there is a town, and an
// empty areas list means no usable layout was loaded. The pointer leads to the shared object,
// which the next load refills.
const TownLayout* CurrentTownLayout() {
  if (!engine::GameObject::Find("Town") || BuiltLayout().areas.empty()) return nullptr;
  return &BuiltLayout();
}

// Registers the builder under the scene's name and builds nothing yet. It has to run before that
// scene is asked for.
void RegisterTownScene() { engine::SceneManager::Register("quillworld", BuildTown); }

}  // namespace content
