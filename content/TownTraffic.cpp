/*
 * Makes the town's existing waypoint and crossing objects work as a road network, and fits cars to
 * drive on it. BuildTownTraffic links the waypoints and gives each crossing it finds a light
 * group; MakeLight gathers the volumes that name that crossing and group. FitTrafficCar then gives
 * one car its brain, tracker and sensor. The world's objects must be built first, since they are
 * found by name.
 */
#include "content/TownTraffic.h"

#include <map>
#include <string>

#include "content/TownLayout.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "vehicles/USR_AICar.h"
#include "vehicles/USR_AICarObstacleSensor.h"
#include "vehicles/USR_TrafficLight.h"
#include "vehicles/USR_TrafficLightGroup.h"
#include "vehicles/USR_Waypoint.h"
#include "vehicles/USR_WaypointTracker.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

GameObject* Child(GameObject* parent, const std::string& name, const Vector3& at) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->SetLocalPosition(at);
  return go;
}

GameObject* Lamp(GameObject* light, const std::string& name, const Vector3& at, const Color& color) {
  GameObject* go = Child(light, name, at);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(engine::PrimitiveType::Sphere, {0.3f, 0.3f, 0.3f});
  r->material()->SetColor(color);
  // A lamp starts dark; it shows once something activates its object.
  go->SetActive(false);
  return go;
}

// One light of a crossing: lamps on a pole at `corner` (from the crossing),
// the stop volumes of its group as its own trigger boxes, then the walk-stop
// volumes it switches.
game::USR_TrafficLight* MakeLight(const TownLayout& layout, GameObject* crossing, int group, const Vector3& corner) {
  // The light sits at the crossing's centre, so `corner` moves the lamps and leaves the stop
  // volumes where the layout puts them.
  GameObject* go = Child(crossing, "TrafficLight" + std::to_string(group), Vector3::zero());
  const Vector3 origin = go->transform()->position();
  for (const TownLayout::Volume& v : layout.volumes) {
    if (v.kind != "trafficstop" || v.target != crossing->name || v.num != group) continue;
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    // The layout gives world positions and the collider wants local ones: a volume at x 12 by a
    // crossing at x 10 gets centre x 2. This holds while the crossing is neither turned nor
    // scaled.
    box->SetCenter(v.center - origin);
    box->SetSize(v.size);
  }
  auto* light = go->AddComponent<game::USR_TrafficLight>();
  // Walk-stop volumes are separate scene objects that keep their own colliders; the light holds
  // references to them. One that is missing or has no box is passed over.
  for (const TownLayout::Volume& v : layout.volumes) {
    if (v.kind != "walkstop" || v.target != crossing->name || v.num != group) continue;
    if (GameObject* walk = GameObject::Find(v.name))
      if (auto* box = walk->GetComponent<engine::BoxCollider>()) light->m_Colliders.emplace_back(box);
  }
  // All five lamps share one pole, walkers' lamps at 2.0 and 2.4 and drivers' from 3.0 up. Steps
  // of 0.4 keep the 0.3 spheres from touching.
  light->greenLights.emplace_back(Lamp(go, "Green", corner + Vector3{0, 3.0f, 0}, Color::FromRGB255(40, 220, 90)));
  light->orangeLights.emplace_back(Lamp(go, "Orange", corner + Vector3{0, 3.4f, 0}, Color::FromRGB255(250, 170, 30)));
  light->redLights.emplace_back(Lamp(go, "Red", corner + Vector3{0, 3.8f, 0}, Color::FromRGB255(230, 40, 40)));
  light->greenLightsWalk.emplace_back(Lamp(go, "WalkGreen", corner + Vector3{0, 2.0f, 0}, Color::FromRGB255(40, 220, 90)));
  light->redLightsWalk.emplace_back(Lamp(go, "WalkRed", corner + Vector3{0, 2.4f, 0}, Color::FromRGB255(230, 40, 40)));
  return light;
}

}  // namespace

void BuildTownTraffic(const TownLayout& layout) {
  std::map<std::string, game::USR_Waypoint*> waypoints;
  for (const TownLayout::Waypoint& w : layout.waypoints)
    if (GameObject* go = GameObject::Find(w.name)) waypoints[w.name] = go->AddComponent<game::USR_Waypoint>();
  // Links need a second pass: a waypoint may lead to one listed after it, or back round in a loop,
  // so all components must exist first. A link to a name without an object is dropped.
  for (const TownLayout::Waypoint& w : layout.waypoints) {
    auto it = waypoints.find(w.name);
    if (it == waypoints.end()) continue;
    for (const std::string& n : w.next)
      if (auto next = waypoints.find(n); next != waypoints.end()) it->second->NextWaypoints.emplace_back(next->second);
  }
  for (const TownLayout::Point& p : layout.points) {
    if (p.kind != "crossing") continue;
    GameObject* crossing = GameObject::Find(p.name);
    if (!crossing) continue;
    auto* control = crossing->AddComponent<game::USR_TrafficLightGroup>();
    // Group 1 runs along x, group 2 along z; their poles on opposite corners.
    control->trafficLightsGroup1.emplace_back(MakeLight(layout, crossing, 1, {6, 0, 7}));
    control->trafficLightsGroup2.emplace_back(MakeLight(layout, crossing, 2, {-6, 0, -1}));
  }
}

void FitTrafficCar(GameObject* car, game::USR_Waypoint* first) {
  auto* brain = car->AddComponent<game::USR_AICar>();
  brain->maxSlowSpeed = kTrafficSlowKmh;
  GameObject* rabbit = Child(car, "WaypointTracker", Vector3::zero());
  auto* tracker = rabbit->AddComponent<game::USR_WaypointTracker>();
  tracker->waypointTarget = first;
  // The tracker starts on its first waypoint, away from the car it is a child of. Without a
  // waypoint it stays at the car's origin.
  if (first) rabbit->transform()->SetPosition(first->transform()->position());
  brain->tracker = tracker;

  // The sensor box from the front bumper on, above the road.
  float front = 2.0f;
  // The bumper is the body box's centre plus half its length: centre z 0.1 and length 4.2 give
  // 2.2. A car without a box keeps 2.0.
  if (auto* body = car->GetComponent<engine::BoxCollider>()) front = body->center().z + body->size().z / 2;
  // A box grows both ways from its centre, so half of each size is added. With the front at 2.0
  // the centre lies at z 9.2 and the sensor covers z 2.2 to 16.2 and heights 0.5 to 1.5.
  GameObject* eye = Child(car, "ObstacleSensor", {0, 0.5f + kTrafficSensorHeight / 2, front + 0.2f + kTrafficSensorLength / 2});
  // Off the rays of cameras and other drivers' sensors.
  eye->SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
  auto* box = eye->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({kTrafficSensorWidth, kTrafficSensorHeight, kTrafficSensorLength});
  brain->obstacleSensor = eye->AddComponent<game::USR_AICarObstacleSensor>();
}

}  // namespace content
