/*
 * Places the town's switched lights and shop pieces and attaches the area triggers, working from
 * the layout. Lamps are created along the sidewalks and sorted into the system manager's two
 * lists, while wheel, shop pieces and volumes are looked up by name, so those objects must exist
 * before these functions run. Lamps and wheel are left inactive here, and the manager receives the
 * references to them.
 */
#include "content/TownSceneLights.h"

#include <cmath>

#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/render/Light.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "visibility/EnterArea.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// A lamp object: the light and its glowing head; switched off until its hour.
GameObject* Lamp(GameObject* parent, const std::string& name, const Vector3& at) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->SetPosition(at);
  auto* light = go->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = Color::FromRGB255(255, 214, 150);
  light->range = 18;
  light->intensity = 1.2f;
  GameObject* head = GameObject::Create("Head");
  // The head hangs under the lamp, so switching the lamp object off hides the glow together with
  // the light.
  head->transform()->SetParent(go->transform(), false);
  auto* r = head->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(engine::PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f});
  r->material()->SetColor(Color::FromRGB255(255, 236, 190));
  go->SetActive(false);
  return go;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

void ConnectTownLights(const TownLayout& layout, game::SystemManager* sm) {
  // Without a manager no lamps are created at all, as nothing would hold them.
  if (!sm) return;
  GameObject* lamps = GameObject::Create("StreetLamps");
  // Both lists are emptied first so that lamps of an earlier town do not stay in them.
  sm->Lights_Night.clear();
  sm->Lights_Midnight.clear();
  for (const TownLayout::Box& b : layout.blocks) {
    if (!StartsWith(b.name, "Sidewalk_")) continue;
    const bool alongX = b.size.x >= b.size.z;
    const float length = alongX ? b.size.x : b.size.z;
    // Each lamp sits in the middle of its own 20 m stretch, and a rest shorter than that gets
    // none. A 50 m sidewalk gives 2 lamps, at -25 + 10 = -15 and -25 + 30 = 5 from its centre; one
    // under 20 m stays unlit.
    const int count = static_cast<int>(std::floor(length / kLampSpacing));
    for (int i = 0; i < count; ++i) {
      const float offset = -length / 2 + kLampSpacing * (static_cast<float>(i) + 0.5f);
      Vector3 at = b.center + (alongX ? Vector3{offset, 0, 0} : Vector3{0, 0, offset});
      at.y = b.center.y + 4.5f;
      // The index restarts on each sidewalk, so its first lamp is a night lamp and the next a
      // midnight one.
      const bool night = i % 2 == 0;
      GameObject* go = Lamp(lamps, (night ? "LampNight_" : "LampMidnight_") + b.name + "_" + std::to_string(i), at);
      (night ? sm->Lights_Night : sm->Lights_Midnight).emplace_back(go);
    }
  }
  // The big wheel's lights: a lamp on the park's light point, off by day.
  if (GameObject* wheel = GameObject::Find("YuenchiKanranLight")) {
    // A light already on the wheel keeps its own colour and range.
    if (!wheel->GetComponent<engine::Light>()) {
      auto* light = wheel->AddComponent<engine::Light>();
      light->type = engine::LightType::Point;
      light->color = Color::FromRGB255(255, 150, 220);
      light->range = 40;
    }
    wheel->SetActive(false);
    sm->YuenchiKanranLight = wheel;
  }

  // The shops' switched pieces stand at their points of the layout.
  auto find = [](const char* name) { return GameObject::Find(name); };
  // A piece that is not found is stored as null, without a message.
  sm->Human_Conveni1 = find("Human_Conveni1");
  sm->ConvenienceOdenYuge = find("ConvenienceOdenYuge");
  sm->Mesh_SusiyaNaka = find("Mesh_SusiyaNaka");
  sm->Mesh_SusiSet = find("SusiSetPoint");
  sm->Human_Susiya1 = find("Human_Susiya1");
  if (const TownLayout::Building* store = layout.FindBuilding("ConvenienceStore")) {
    GameObject* moths = GameObject::Create("GaParentObj");
    moths->transform()->SetPosition(store->center + Vector3{0, 2.5f, 0});
    sm->GaParentObj = moths;
  }
}

void ConnectTownAreaTriggers(const TownLayout& layout) {
  // The volume's kind picks the component; other kinds, and volumes with no object in the scene,
  // are passed over.
  for (const TownLayout::Volume& v : layout.volumes) {
    GameObject* go = GameObject::Find(v.name);
    if (!go) continue;
    if (v.kind == "area") {
      auto* area = go->AddComponent<game::EnterArea>();
      area->AreaName = v.target;
      area->num = v.num;
    } else if (v.kind == "gymdoor") {
      go->AddComponent<game::EnterAreaGymDoor>();
    } else if (v.kind == "conveni") {
      go->AddComponent<game::EnterAreaConvenienceHitColliders>()->num = v.num;
    }
  }
  if (GameObject* cam = GameObject::FindWithTag("MainCamera")) {
    // A camera that already has a collider is left entirely as it is, layer included.
    if (!cam->GetComponent<engine::Collider>()) {
      auto* body = cam->AddComponent<engine::SphereCollider>();
      body->SetRadius(0.3f);
      body->SetIsTrigger(true);
      auto* rb = cam->AddComponent<engine::Rigidbody>();
      // Kinematic and without gravity, the body follows the camera instead of being moved by
      // physics.
      rb->SetIsKinematic(true);
      rb->SetUseGravity(false);
      cam->SetLayer(2);  // out of the camera's and the probes' ray tests
    }
  }
}

}  // namespace content
