#include "content/TownMapView.h"

#include "content/Widgets.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UI.h"
#include "interface/ButtonSetting.h"
#include "interface/MapCamera.h"
#include "interface/ScreenShotShare.h"

namespace content {

namespace w = widgets;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Half the height of the ground the map shows, in metres.
constexpr float kMapHalfHeight = 70.0f;

const Color kPlayerGreen{0.1f, 0.95f, 0.2f, 1};
const Color kEnemyRed{0.95f, 0.12f, 0.1f, 1};
const Color kLoverPink{1.0f, 0.4f, 0.75f, 1};
const Color kFrame{0.12f, 0.1f, 0.16f, 1};

GameObject* Shape(const std::string& name, GameObject* parent, engine::PrimitiveType shape, const Vector3& size,
                  const Color& color) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(shape, size);
  r->material()->SetColor(color);
  return go;
}

// The frame, and along its foot the caption, the key to the marks and the
// close button; the HUD's counters and clock stay readable along the top.
GameObject* BuildMapCanvas() {
  GameObject* canvas = w::Canvas("CanvasMap", 22);
  auto* buttons = canvas->AddComponent<game::ButtonSetting>();
  const Vector2 top{0.5f, 1}, bottom{0.5f, 0}, left{0, 0.5f}, right{1, 0.5f}, bottomLeft{0, 0}, bottomRight{1, 0};
  for (GameObject* bar : {w::Panel(canvas, "FrameTop", top, {1280, 12}, {0, -6}, kFrame),
                          w::Panel(canvas, "FrameBottom", bottom, {1280, 72}, {0, 36}, kFrame),
                          w::Panel(canvas, "FrameLeft", left, {12, 720}, {6, 0}, kFrame),
                          w::Panel(canvas, "FrameRight", right, {12, 720}, {-6, 0}, kFrame)})
    bar->GetComponent<engine::Image>()->raycastTarget = false;
  w::Label(canvas, "MapCaption", bottomLeft, {200, 56}, {120, 36}, game::Tr("地図"), 32);
  const struct {
    const char* name;
    const char* text;
    Color color;
    float x;
  } key[3] = {{"KeyPlayer", "自分", kPlayerGreen, 300},
              {"KeyEnemy", "戦っている相手", kEnemyRed, 480},
              {"KeyLover", "恋人", kLoverPink, 720}};
  for (const auto& k : key) {
    GameObject* swatch = w::Panel(canvas, std::string(k.name) + "Mark", bottomLeft, {24, 24}, {k.x, 36}, k.color);
    swatch->GetComponent<engine::Image>()->raycastTarget = false;
    w::Label(canvas, k.name, bottomLeft, {180, 44}, {k.x + 112, 36}, game::Tr(k.text), 24)->alignment =
        engine::TextAnchor::MiddleLeft;
  }
  engine::Button* close = w::Button(canvas, "ButtonCloseRadar", bottomRight, {200, 56}, {-120, 36}, game::Tr("Close"));
  close->onClick.AddCall(buttons, "ButtonCloseRadar");
  return canvas;
}

}  // namespace

void BuildTownMapView(game::SystemManager* sm) {
  (void)sm;
  // Straight down, north at the top of the screen. Off from the start: the
  // town's set-up looks for the main camera among the objects shown.
  GameObject* camObj = GameObject::Create("MapCameraView");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = kMapHalfHeight;
  cam->nearClipPlane = 1.0f;
  cam->farClipPlane = 300.0f;
  cam->clearFlags = engine::CameraClearFlags::SolidColor;
  cam->backgroundColor = Color{0.18f, 0.3f, 0.2f, 1};
  camObj->SetActive(false);

  // The marks hang under the camera, so they show only while the map is open;
  // their parent stands level whatever the camera's tilt.
  GameObject* marks = GameObject::Create("MapMarks");
  marks->transform()->SetParent(camObj->transform(), false);
  marks->transform()->SetRotation(engine::Quaternion::identity());
  // The player's mark points where the body faces.
  GameObject* green = Shape("MarkGreen", marks, engine::PrimitiveType::Cube, {7, 0.5f, 7}, kPlayerGreen);
  Shape("Nose", green, engine::PrimitiveType::Cube, {3, 0.5f, 4}, kPlayerGreen)
      ->transform()
      ->SetLocalPosition({0, 0, 5});
  // Templates: kept off, copies are switched on.
  GameObject* enemy = Shape("MarkEnemy", marks, engine::PrimitiveType::Sphere, {6, 6, 6}, kEnemyRed);
  enemy->SetActive(false);
  GameObject* heart = Shape("MarkHeart", marks, engine::PrimitiveType::Sphere, {6, 6, 6}, kLoverPink);
  heart->SetActive(false);

  GameObject* mapCanvas = BuildMapCanvas();
  mapCanvas->SetActive(false);
  auto* map = GameObject::Create("MapCamera")->AddComponent<game::MapCamera>();
  map->CameraObj = camObj;
  map->MarkParent = marks->transform();
  map->MarkGreen = green;
  map->MarkEnemy = enemy;
  map->MarkHeart = heart;
  map->MapCanvas = mapCanvas;
  if (GameObject* overHeads = GameObject::Find("CanvasEnemyUI")) map->HideWhileOpen.emplace_back(overHeads);

  GameObject::Create("ScreenShotShare")->AddComponent<game::ScreenShotShare>();
}

}  // namespace content
