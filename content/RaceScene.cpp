// The race scene "race": a closed track on open ground, built from
// data/race/track.json, with its path, finish line, speed-limit zones, start
// grid, the car kinds that race, the countdown, the head-up display, the
// standings board, the head labels, the end panel and the phone's controls.
// It starts a race by itself unless settings were carried into it.
#include <functional>
#include <string>

#include "content/RaceTrack.h"
#include "content/Scenes.h"
#include "content/Widgets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "packages/vehicle/VehicleBuilder.h"
#include "packages/vehicle/VehicleTuning.h"
#include "vehicles/AICarDriver.h"
#include "vehicles/AgentController.h"
#include "vehicles/AgentPathCreator.h"
#include "vehicles/AgentRaceManager.h"
#include "vehicles/AgentRaceStarter.h"
#include "vehicles/RaceDisplays.h"
#include "vehicles/RaceSteering.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace w = widgets;

namespace {

constexpr float kRowHeight = 34;
// Volumes the cars' sensor rays must not take for walls.
constexpr int kIgnoreRaycastLayer = 2;

// Lays the standings rows out top to bottom in their child order.
class RowStack : public engine::Behaviour {
 public:
  // Runs after the frame's updates, so a change of child order made in them shows in the same
  // frame. Row 0 lands at y -17, row 1 at -51, row 2 at -85. Hidden children are not skipped: each
  // one keeps its slot.
  void LateUpdate() override {
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
      if (auto* r = t->GetChild(i)->gameObject()->GetComponent<engine::RectTransform>())
        r->SetAnchoredPosition({0, -kRowHeight * (static_cast<float>(i) + 0.5f)});
  }
};

// Makes an object under `parent` at a local position; with a null parent it becomes a scene root,
// so the position is then a world one.
GameObject* Child(GameObject* parent, const std::string& name, const Vector3& at) {
  GameObject* g = GameObject::Create(name);
  if (parent) g->transform()->SetParent(parent->transform(), false);
  g->transform()->SetLocalPosition(at);
  return g;
}

void Box(GameObject* go, const Vector3& size, const Color& color) {
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(engine::PrimitiveType::Box, size);
  r->material()->SetColor(color);
}

// One racing car of a kind: the tuned car, its steering agent with three rays
// off the front bumper, and the driver.
GameObject* RaceCar(const std::string& kindName, float topKmh) {
  // at() throws for an unknown kind; RaceTrack::Parse has already checked each car type against
  // this same table.
  const auto& kind = packages::vehicle::VehicleTuning::Shipped().kinds.at(kindName);
  GameObject* car = packages::vehicle::VehicleBuilder::Build(kind, "RaceCar_" + kindName);
  // Seen from the follow camera: a painted body and a darker cabin on it.
  const Color paint = Color::HSVToRGB(static_cast<float>(std::hash<std::string>{}(kindName) % 360) / 360.0f, 0.7f, 0.9f);
  // The hue is the name's hash modulo 360, so cars of one kind share a paint. With body height h,
  // the lower box covers -0.275h to 0.275h about the centre and the cabin 0.2h to 0.6h, so the two
  // overlap and no gap shows.
  Box(Child(car, "Body", kind.bodyCenter), {kind.bodySize.x, kind.bodySize.y * 0.55f, kind.bodySize.z}, paint);
  Box(Child(car, "Cabin", kind.bodyCenter + Vector3{0, kind.bodySize.y * 0.4f, -kind.bodySize.z * 0.1f}),
      {kind.bodySize.x * 0.85f, kind.bodySize.y * 0.4f, kind.bodySize.z * 0.5f}, Color::FromRGB255(40, 44, 56));
  auto* agent = car->AddComponent<game::AgentController>();
  agent->showDebugRays = false;
  // A car that spun or ran wide backs out instead of standing.
  agent->reverseControl.canReverse = true;
  // Racing close: keep apart by a car's length, not a street's width.
  agent->strengths.seperationDistance = 4;
  // Just off the bumper, so the rays start outside the car's own body.
  const float front = kind.bodyCenter.z + kind.bodySize.z / 2 + 0.4f;
  // One ray straight ahead and one 30 degrees to each side. For a body 4 long centred at z 0, all
  // three start at z 2.4, 0.7 above the car's origin.
  for (float yaw : {0.0f, -30.0f, 30.0f}) {
    GameObject* sensor = Child(car, "Sensor", {0, 0.7f, front});
    sensor->transform()->SetLocalRotation(Quaternion::Euler(0, yaw, 0));
    agent->sensors.emplace_back(sensor->transform());
  }
  auto* driver = car->AddComponent<game::AICarDriver>();
  driver->maxSpeed = topKmh;
  return car;
}

// Registers one factory per kind. A path already taken is skipped, which covers a kind listed
// twice and a second build of the scene.
void RegisterCarTemplates(const RaceTrack& track) {
  for (const std::string& kind : track.carTypes) {
    const std::string path = "Race/" + kind;
    if (engine::Resources::IsRegistered(path)) continue;
    const float top = track.racerTopKmh;
    engine::Resources::Register(path, [kind, top] { return RaceCar(kind, top); });
  }
}

// Lays the one collider the cars drive on and draws the road over it. The slab is 1 thick and
// centred at y -0.5, so its top is at y 0, the height Parse gives every point of the track.
void BuildGround(const RaceTrack& track, const std::vector<Vector3>& path) {
  GameObject* ground = Child(nullptr, "Ground", {0, -0.5f, 0});
  auto* box = ground->AddComponent<engine::BoxCollider>();
  box->SetSize({600, 1, 600});
  Box(ground, {600, 1, 600}, Color::FromRGB255(96, 150, 84));
  // The road: a strip along the smoothed path, drawn just above the grass.
  GameObject* road = Child(nullptr, "Road", {});
  // The modulo joins the last point to the first, closing the strip. With 100 points, piece 99
  // runs from point 99 to point 0.
  for (size_t i = 0; i < path.size(); ++i) {
    const Vector3 a = path[i], b = path[(i + 1) % path.size()];
    const Vector3 d = b - a;
    // Points that nearly coincide give no usable direction for LookRotation, so their piece is
    // left out.
    if (d.magnitude() < 0.05f) continue;
    // Centred 0.01 up and 0.02 thick, the strip has its top at y 0.02, clear of the grass, so the
    // two surfaces do not flicker through each other.
    GameObject* piece = Child(road, "RoadPiece", (a + b) * 0.5f + Vector3{0, 0.01f, 0});
    piece->transform()->SetRotation(Quaternion::LookRotation(d.normalized()));
    // Half a unit extra at each end makes neighbouring pieces overlap, which fills the wedge that
    // would open on the outside of a bend. A 3 unit step is drawn 4 long.
    Box(piece, {track.roadWidth, 0.02f, d.magnitude() + 1.0f}, Color::FromRGB255(70, 70, 76));
  }
}

struct Hud {
  game::AgentHUDInfo* info;
  GameObject* board;
  engine::Transform* content;
  GameObject* row;
  GameObject* humanRow;
  GameObject* endPanel;
  GameObject* mobile;
  game::SendUIInput* input;
  std::vector<engine::Handle<engine::Graphic>> countdown;
};

GameObject* Row(GameObject* parent, const std::string& name, const Color& color) {
  GameObject* row = w::Panel(parent, name, {0.5f, 1}, {300, kRowHeight - 4}, {0, 0}, color);
  auto* tab = row->AddComponent<game::AgentProgressTab>();
  tab->myPos = w::Label(row, "Pos", {0, 0.5f}, {40, 30}, {24, 0}, "1", 20);
  engine::Text* n = w::Label(row, "Name", {0, 0.5f}, {240, 30}, {170, 0}, "", 20);
  n->alignment = engine::TextAnchor::MiddleLeft;
  tab->myName = n;
  row->SetActive(false);
  return row;
}

// Builds the screen side of the race. The manager must exist first, since the AgentHUDInfo goes on
// its object. Apart from the speed dial, the visible parts made here start hidden and wait for the
// race to show them.
Hud BuildHud(game::AgentRaceManager* manager, const RaceTrack& track) {
  Hud h{};
  GameObject* canvas = w::Canvas("RaceCanvas", 10);
  h.info = manager->gameObject()->AddComponent<game::AgentHUDInfo>();
  h.info->myRaceManager = manager;
  h.info->lapDisplay = w::Label(canvas, "LapText", {0, 1}, {320, 40}, {180, -30}, "", 28);
  h.info->positionDisplay = w::Label(canvas, "PositionText", {0, 1}, {320, 40}, {180, -70}, "", 28);
  h.info->lapDisplay->SetEnabled(false);
  h.info->positionDisplay->SetEnabled(false);
  GameObject* dial = w::Panel(canvas, "SpeedDial", {1, 0}, {160, 160}, {-100, 100}, Color{0, 0, 0, 0.45f});
  GameObject* needle = w::Panel(dial, "Needle", {0.5f, 0.5f}, {6, 70}, {0, 0}, Color::FromRGB255(240, 70, 50));
  // The pivot goes to the foot of the needle, so it turns about the middle of the dial instead of
  // its own centre.
  needle->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0});
  h.info->speedOMeter.needle = needle->GetComponent<engine::Image>();
  h.info->speedOMeter.digitalDisplay = w::Label(dial, "Digits", {0.5f, 0}, {160, 30}, {0, 22}, "", 22);
  h.info->speedOMeter.minAngle = 120;
  h.info->speedOMeter.maxAngle = -120;

  h.board = w::Panel(canvas, "ProgressBoard", {1, 1}, {320, 300}, {-180, -170}, Color{0, 0, 0, 0.5f});
  GameObject* content = w::Panel(h.board, "Content", {0.5f, 1}, {300, 280}, {0, -150}, Color{0, 0, 0, 0});
  content->AddComponent<RowStack>();
  h.content = content->transform();
  // The templates live outside Content because RowStack would give them slots there even while
  // they are hidden.
  GameObject* templates = Child(canvas, "RowTemplates", {});
  templates->SetActive(false);
  h.row = Row(templates, "ProgressTab", Color{0.15f, 0.15f, 0.2f, 0.9f});
  h.humanRow = Row(templates, "ProgressTabForHuman", Color{0.55f, 0.2f, 0.25f, 0.9f});
  h.board->SetActive(false);

  h.endPanel = w::Panel(canvas, "EndPanel", {0.5f, 0.5f}, {420, 120}, {0, 140}, Color{0, 0, 0, 0.6f});
  w::Label(h.endPanel, "Text", {0.5f, 0.5f}, {400, 100}, {0, 0}, "FINISH", 54);
  h.endPanel->SetActive(false);

  // One label per countdown text, all in the same spot and all disabled. Their order is the
  // file's, and the starter receives them in that order.
  for (size_t i = 0; i < track.countdown.size(); ++i) {
    engine::Text* t = w::Label(canvas, "Count" + std::to_string(i), {0.5f, 0.5f}, {400, 200}, {0, 60},
                               track.countdown[i], 120);
    t->color = Color::FromRGB255(255, 226, 80);
    t->SetEnabled(false);
    h.countdown.emplace_back(t);
  }

  // The phone's controls: the tilt panel, or the wheel with throttle and brake.
  h.mobile = Child(canvas, "MobileControls", {});
  h.mobile->AddComponent<engine::RectTransform>();
  h.input = h.mobile->AddComponent<game::SendUIInput>();
  GameObject* tilt = w::Panel(h.mobile, "UI_Tap_Acc", {0.5f, 0}, {10, 10}, {0, 0}, Color{0, 0, 0, 0});
  GameObject* wheelPanel = w::Panel(h.mobile, "UI_Steer_BTNS", {0.5f, 0}, {10, 10}, {0, 0}, Color{0, 0, 0, 0});
  GameObject* wheel = w::Panel(wheelPanel, "SteerWheel", {0, 0}, {220, 220}, {160, 160}, Color{0.9f, 0.9f, 0.95f, 0.5f});
  auto* steer = wheel->AddComponent<game::SteerWheelUI>();
  steer->UI_Element = wheel->GetComponent<engine::Image>();
  h.input->steerWheel = steer;
  // The pedal listeners keep a handle instead of a raw pointer, so an event that comes after the
  // component is gone finds null and does nothing.
  engine::Handle<game::SendUIInput> input(h.input);
  // Each entry is name, value sent while pressed, and x offset: throttle sends 1, brake -1, and
  // letting go sends 0. Both pedals write the same value, so the latest event decides.
  for (const auto& [name, y, x] : {std::tuple{"Throttle", 1.0f, -110.0f}, std::tuple{"Brake", -1.0f, -250.0f}}) {
    GameObject* pedal = w::Panel(wheelPanel, name, {1, 0}, {120, 160}, {x, 110}, Color{0.9f, 0.9f, 0.95f, 0.5f});
    auto* trig = pedal->AddComponent<engine::EventTrigger>();
    // A plain copy, because lambdas may not capture structured bindings before C++20.
    const float press = y;
    trig->AddListener(engine::EventTriggerType::PointerDown, [input, press](engine::PointerEventData&) {
      if (auto* i = input.get()) i->SetInputY(press);
    });
    trig->AddListener(engine::EventTriggerType::PointerUp, [input](engine::PointerEventData&) {
      if (auto* i = input.get()) i->SetInputY(0);
    });
  }
  tilt->SetActive(false);
  wheelPanel->SetActive(false);
  h.input->UI_Tap_Acc = tilt;
  h.input->UI_Steer_BTNS = wheelPanel;
  return h;
}

// The label over an opponent's car: its name and place, facing the camera.
GameObject* HeadLabelTemplate() {
  GameObject* label = GameObject::Create("HeadPosInfo");
  label->AddComponent<game::BillboardController>();
  GameObject* canvasObj = Child(label, "Canvas", {0, 2.4f, 0});
  auto* canvas = canvasObj->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  // Canvas units shrink to 0.02 world units, so the 300 by 50 label below measures 6 by 1 in the
  // world.
  canvasObj->transform()->SetLocalScale({0.02f, 0.02f, 0.02f});
  canvasObj->AddComponent<engine::CanvasGroup>();
  w::Label(canvasObj, "Text", {0.5f, 0.5f}, {300, 50}, {0, 0}, "", 32);
  label->SetActive(false);
  return label;
}

// Builds the scene when it is loaded. The order matters: path settings before the road, the
// manager before the head-up display, and the car templates registered before they are loaded.
void BuildRace() {
  const RaceTrack* track = RaceTrack::Shipped();
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->clearFlags = engine::CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::FromRGB255(150, 196, 236);
  camObj->AddComponent<engine::AudioListener>();
  auto* follow = camObj->AddComponent<game::CameraScript>();
  camObj->transform()->SetPosition({60, 12, -40});
  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
  auto* light = sun->AddComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  // Without a usable track the scene still has a camera, a listener and light, but no race;
  // Shipped has logged the reason by then.
  if (!track) return;

  GameObject* trackObj = GameObject::Create("RaceTrack");
  // The points become children of the track object in file order. No other call passes them to the
  // path creator added below, so they have to be in place before GetPath.
  for (size_t i = 0; i < track->controlPoints.size(); ++i)
    Child(trackObj, "ControlPoint" + std::to_string(i), track->controlPoints[i]);
  auto* path = trackObj->AddComponent<game::AgentPathCreator>();
  // The countdown starts the race, not the scene's start.
  path->LaunchAtStart = false;
  path->circuit = track->circuit;
  path->radius = track->radius;
  path->oneWay = true;
  BuildGround(*track, path->GetPath());

  auto* manager = trackObj->AddComponent<game::AgentRaceManager>();
  manager->agentNames = track->names;
  manager->currentMainCamera = camObj->transform();
  // The trigger is 3 high and centred 1.5 up, so it stands on the ground. Its width is set apart
  // from the road's, while the painted stripe spans just the road.
  GameObject* finish = Child(nullptr, "FinishLine", track->finish.at + Vector3{0, 1.5f, 0});
  finish->transform()->SetRotation(Quaternion::Euler(0, track->finish.yaw, 0));
  finish->SetLayer(kIgnoreRaycastLayer);
  auto* line = finish->AddComponent<engine::BoxCollider>();
  line->SetSize({track->finishWidth, 3, 1});
  line->SetIsTrigger(true);
  finish->AddComponent<game::AgentRaceFinisher>()->myRaceManager = manager;
  // At 1.47 below the trigger's centre the stripe is at y 0.03 and covers 0.02 to 0.04, just above
  // the road's surface at 0.02.
  GameObject* stripe = Child(finish, "Stripe", {0, -1.47f, 0});
  Box(stripe, {track->roadWidth, 0.02f, 1.2f}, Color::white());
  manager->finishTrigger = line;
  for (size_t i = 0; i < track->speedLimits.size(); ++i) {
    const RaceTrack::Zone& z = track->speedLimits[i];
    // Raised by half its height so its floor meets the ground: Parse makes zones 6 high, which
    // puts the centre at y 3.
    GameObject* zone = Child(nullptr, "SpeedLimit" + std::to_string(i), z.at + Vector3{0, z.size.y / 2, 0});
    zone->SetLayer(kIgnoreRaycastLayer);
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize(z.size);
    box->SetIsTrigger(true);
    zone->AddComponent<game::LimitedSpeedZone>()->maxSpeed = z.maxKmh;
  }

  Hud hud = BuildHud(manager, *track);
  manager->progressContent = hud.content;
  manager->progressTab = hud.row;
  manager->progressTabForHuman = hud.humanRow;
  manager->wholeProgressBoard = hud.board;
  manager->endPanel = hud.endPanel;
  manager->mobileControlsHolder = hud.mobile;
  manager->headPosInfo = HeadLabelTemplate();

  auto* starter = trackObj->AddComponent<game::AgentRaceStarter>();
  starter->startCountElements = hud.countdown;
  starter->delay = track->delay;
  starter->audioPlayer = trackObj->AddComponent<engine::AudioSource>();
  starter->audioPlayer->playOnAwake = false;
  starter->countSound = engine::AudioClip::Find("race_beep");
  RegisterCarTemplates(*track);
  // The templates must be registered before this. File order is kept, since a race picks its car
  // types by index.
  for (const std::string& kind : track->carTypes) starter->carTypes.emplace_back(engine::Resources::Load("Race/" + kind));
  for (size_t i = 0; i < track->spawnPoints.size(); ++i) {
    GameObject* p = Child(nullptr, "SpawnPoint" + std::to_string(i), track->spawnPoints[i].at);
    p->transform()->SetRotation(Quaternion::Euler(0, track->spawnPoints[i].yaw, 0));
    starter->spawnPoints.emplace_back(p);
  }
  GameObject* player = Child(nullptr, "PlayerSpawnPoint", track->playerSpawn.at);
  player->transform()->SetRotation(Quaternion::Euler(0, track->playerSpawn.yaw, 0));
  starter->playerSpawnPoint = player;
  starter->cameraToBeAssigned = follow;
  starter->spawnAbove = 1;
  starter->policeHolder = GameObject::Create("RacePolice");
  starter->uIInput = hud.input;
  // Settings carried in from before the load start the race instead.
  starter->initiateAtStart = engine::FindObjectOfType<game::AgentRaceStarterInitiater>(true) == nullptr;
}

}  // namespace

void RegisterRaceScene() { engine::SceneManager::Register("race", BuildRace); }

}  // namespace content
