/*
 * Turns a loaded town layout into game objects, from the ground up to the traffic waypoints, and
 * then links the result to the town manager. Every object ends up below one "Town" root, and
 * objects that belong to a room are found through name maps filled while the rooms are built, so
 * rooms must come before seats, beds and points. Wall geometry is worked out separately as plain
 * centre and size pairs, which the builder turns into solid boxes. The manager is connected by
 * object name, so that step has to follow the build.
 */
#include "content/TownSceneWorld.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/TownScene.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "core/TrophyTrigger.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "places/BGM_Trigger_Yuenchi.h"
#include "places/DoorOpen.h"
#include "people/AI_SpeedUpTrigger.h"
#include "places/TaiikuRunTrophyTrigger.h"
#include "vehicles/SegwayController.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kWall = 0.2f;       // wall thickness
constexpr float kSlab = 0.2f;       // floor thickness
constexpr float kDoorHigh = 2.4f;   // the lintel starts here
// Measured across the wall: with a wall at z 5, a door at z 5.3 cuts it and one at z 5.4 does not.
// Every line within reach is cut, so two parallel walls 0.3 apart can both be opened by a single
// door.
constexpr float kOnWall = 0.35f;    // a door this close to a wall line opens it

// The parent is set without keeping the world pose, so a new child starts at its parent's position
// and rotation. Callers then move it, either locally or in town coordinates.
GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return go;
}

void Paint(GameObject* go, const Vector3& size, const Color& color,
           engine::PrimitiveType shape = engine::PrimitiveType::Box) {
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(shape, size);
  r->material()->SetColor(color);
}

// A static box: drawn, and for the navigation mesh floor or obstacle.
GameObject* Solid(GameObject* parent, const std::string& name, const Vector3& center, const Vector3& size,
                  const Color& color, bool walkable, const Quaternion& turn = Quaternion::identity()) {
  GameObject* go = Child(parent, name);
  // The pose is set after parenting and in town coordinates, so callers pass layout positions as
  // they are, whatever offset the parent has.
  go->transform()->SetPositionAndRotation(center, turn);
  go->AddComponent<engine::BoxCollider>()->SetSize(size);
  go->AddComponent<engine::NavMeshModifier>()->walkable = walkable;
  Paint(go, size, color);
  return go;
}

// Drawn only: paint, water, furniture.
GameObject* Shape(GameObject* parent, const std::string& name, const Vector3& center, const Vector3& size,
                  const Color& color, const Quaternion& turn = Quaternion::identity()) {
  GameObject* go = Child(parent, name);
  go->transform()->SetPositionAndRotation(center, turn);
  Paint(go, size, color);
  return go;
}

Color Lighter(const Color& c, float t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, 1}; }

// A wall line: along x (fixed z) or along z (fixed x), from a to b.
struct Segment {
  char axis;
  float fixed, a, b;
};

// One-way test: s has to lie within t, give or take 0.05. A short room wall inside a long outer
// wall matches, but a wall that runs past the end of t does not and is kept as a line of its own.
bool SameLine(const Segment& s, const Segment& t) {
  return s.axis == t.axis && std::fabs(s.fixed - t.fixed) < 0.05f && s.a >= t.a - 0.05f && s.b <= t.b + 0.05f;
}

// Seat height classes: the seat's top above the floor.
float SeatTop(const std::string& height) {
  if (height == "floor" || height == "kneel") return 0.1f;
  if (height == "low") return 0.35f;
  if (height == "high") return 0.75f;
  // The ordinary chair height, also used for an empty or unknown class.
  return 0.45f;
}

}  // namespace

// Collects the wall lines of the floor first, then splits each one at its doors. The outer walls
// go in first so that room walls lying on them are recognised as already built. Pieces are centred
// on their line, so half of the wall thickness stands on either side of it.
std::vector<WallPiece> FloorWalls(const TownLayout& layout, const TownLayout::Building& b, int floor) {
  const float x0 = b.center.x - b.size.x / 2, x1 = b.center.x + b.size.x / 2;
  const float z0 = b.center.z - b.size.z / 2, z1 = b.center.z + b.size.z / 2;
  std::vector<Segment> outer = {{'x', z0, x0, x1}, {'x', z1, x0, x1}, {'z', x0, z0, z1}, {'z', x1, z0, z1}};
  std::vector<Segment> lines = outer;
  for (const TownLayout::Room& r : layout.rooms) {
    if (r.building != b.name || r.floor != floor || !r.walls) continue;
    for (Segment s : {Segment{'x', r.zMin, r.xMin, r.xMax}, Segment{'x', r.zMax, r.xMin, r.xMax},
                      Segment{'z', r.xMin, r.zMin, r.zMax}, Segment{'z', r.xMax, r.zMin, r.zMax}}) {
      // A room wall on a line already built (the outer wall, a neighbour's) is left out.
      bool known = false;
      for (const Segment& t : lines) known = known || SameLine(s, t);
      if (!known) lines.push_back(s);
    }
  }
  const float y = b.FloorY(floor), h = b.storey();
  std::vector<WallPiece> pieces;
  for (const Segment& line : lines) {
    // Cut every door on this line out of it, in order along the line.
    std::vector<std::pair<float, float>> gaps;
    for (const TownLayout::Door& d : layout.doors) {
      if (d.building != b.name || d.floor != floor || d.axis != line.axis) continue;
      const float along = line.axis == 'x' ? d.x : d.z, across = line.axis == 'x' ? d.z : d.x;
      // The door's centre has to lie strictly between the ends of the line; a door centred exactly
      // on a corner cuts nothing from it.
      if (std::fabs(across - line.fixed) > kOnWall || along <= line.a || along >= line.b) continue;
      // The opening is clipped to the line, so a wide door near a corner cannot give a piece that
      // sticks out past the wall.
      gaps.emplace_back(std::max(line.a, along - d.width / 2), std::min(line.b, along + d.width / 2));
    }
    // The cutting below walks from a to b once and relies on the gaps coming in rising order.
    std::sort(gaps.begin(), gaps.end());
    auto add = [&](float a, float b2, float bottom, float top, bool lintel) {
      // Drops slivers and negative spans. This covers a door flush with the end of a wall, the
      // stretch between overlapping doors, and a storey too low to leave room above the door.
      if (b2 - a < 0.05f || top - bottom < 0.05f) return;
      const float mid = (a + b2) / 2, cy = (bottom + top) / 2;
      WallPiece p;
      p.lintel = lintel;
      if (line.axis == 'x') {
        p.center = {mid, cy, line.fixed};
        p.size = {b2 - a, top - bottom, kWall};
      } else {
        p.center = {line.fixed, cy, mid};
        p.size = {kWall, top - bottom, b2 - a};
      }
      pieces.push_back(p);
    };
    // Example: a line from 0 to 10 with a door 1.2 wide at 4 has the gap 3.4 to 4.6. That gives a
    // full wall from 0 to 3.4, a lintel over the gap from 2.4 up to the storey height, and a full
    // wall from 4.6 to 10.
    float from = line.a;
    for (auto [g0, g1] : gaps) {
      add(from, g0, y, y + h, false);
      add(g0, g1, y + kDoorHigh, y + h, true);
      // The maximum keeps the position from stepping back when a narrow gap lies inside a wider
      // one before it.
      from = std::max(from, g1);
    }
    add(from, line.b, y, y + h, false);
  }
  return pieces;
}

TownWorld BuildTownWorld(const TownLayout& layout) {
  TownWorld world;
  GameObject* root = GameObject::Create("Town");
  world.root = root;
  if (layout.hasGround) {
    const TownLayout::Box& g = layout.ground;
    Solid(root, g.name, g.center, g.size, g.color, true);
  }
  // The areas are painted just above the ground, later ones over earlier ones.
  GameObject* areas = Child(root, "Areas");
  // Each layer is 0.002 thick and the centre rises by the same amount, so the first fills 0 to
  // 0.002, the second 0.002 to 0.004, and so on. Overlapping areas therefore never share a surface
  // and the order in the layout decides which one shows.
  float lift = 0.001f;
  for (const TownLayout::Area& a : layout.areas) {
    GameObject* go = Shape(areas, "Area_" + a.name, {(a.xMin + a.xMax) / 2, lift, (a.zMin + a.zMax) / 2},
                           {a.xMax - a.xMin, 0.002f, a.zMax - a.zMin}, a.color);
    lift += 0.002f;
    if (a.name == "Yuenchi") {
      // The park's music volume over the whole park, out of the way of rays.
      GameObject* music = Child(go, "BGM_Trigger_Yuenchi");
      music->SetLayer(2);
      auto* box = music->AddComponent<engine::BoxCollider>();
      box->SetIsTrigger(true);
      box->SetSize({a.xMax - a.xMin, 30, a.zMax - a.zMin});
      // The area object lies at ground level, so a box 30 high has to be centred at 15 to reach
      // from the ground upwards.
      box->SetCenter({0, 15, 0});
      music->AddComponent<game::BGM_Trigger_Yuenchi>();
    }
  }

  GameObject* blocks = Child(root, "Blocks");
  for (const TownLayout::Box& b : layout.blocks) {
    const Quaternion turn = Quaternion::Euler(b.pitch, b.yaw, 0);
    if (b.solid)
      Solid(blocks, b.name, b.center, b.size, b.color, b.walkable, turn);
    else
      Shape(blocks, b.name, b.center, b.size, b.color, turn);
  }
  for (const TownLayout::Ramp& r : layout.ramps) {
    const Vector3 d = r.to - r.from;
    const float length = d.magnitude();
    // The top face runs from one end to the other.
    const Quaternion turn = Quaternion::LookRotation(d / length);
    // The midpoint lies on the top face, so the box is pushed half its 0.3 thickness down along
    // its own tilted axis, not straight down. The extra 0.2 of length below lets it reach 0.1 past
    // each end, into the floors it joins.
    const Vector3 center = (r.from + r.to) * 0.5f - turn * Vector3{0, 0.15f, 0};
    Solid(blocks, r.name, center, {r.width, 0.3f, length + 0.2f}, r.color, true, turn);
  }

  // Buildings: a slab per floor, the walls with their doors cut out, the roof.
  GameObject* buildings = Child(root, "Buildings");
  std::map<std::string, GameObject*> buildingObjects, roomObjects, groupObjects;
  for (const TownLayout::Building& b : layout.buildings) {
    GameObject* bo = Child(buildings, b.name);
    buildingObjects[b.name] = bo;
    // Moved before any child is added; moving it afterwards would carry the slabs and walls along
    // with it.
    bo->transform()->SetPosition(b.center);
    const Color floorColor = Lighter(b.color, 0.35f);
    for (int f = 0; f < b.floors; ++f) {
      // The ground floor is raised by 0.05 to stand clear of the ground. The room paint further
      // down is centred 0.06 above the floor height and 0.01 thick, so its underside at 0.055
      // still clears this slab.
      const float top = b.FloorY(f) + (f == 0 ? 0.05f : 0.0f);
      Solid(bo, "Floor" + std::to_string(f + 1), {b.center.x, top - kSlab / 2, b.center.z},
            {b.size.x, kSlab, b.size.z}, floorColor, true);
      // Walls and lintels share one running number per floor, giving names such as Wall1_0,
      // Wall1_1, Lintel1_2.
      int n = 0;
      for (const WallPiece& p : FloorWalls(layout, b, f)) {
        Solid(bo, (p.lintel ? "Lintel" : "Wall") + std::to_string(f + 1) + "_" + std::to_string(n++), p.center, p.size,
              p.lintel ? Lighter(b.color, 0.15f) : b.color, false);
        // Lintels are counted too, so this is the number of pieces and not of wall lines.
        ++world.walls;
      }
    }
    // An open building gets no roof. Otherwise the slab overhangs the walls by 0.2 on each side,
    // and b.roof decides both whether it is walkable and whether it is drawn lighter or darker
    // than the walls.
    if (!b.open)
      Solid(bo, "Roof", {b.center.x, b.FloorY(b.floors) + kSlab / 2 - 0.1f, b.center.z},
            {b.size.x + 0.4f, kSlab, b.size.z + 0.4f}, b.roof ? Lighter(b.color, 0.2f) : Color{b.color.r * 0.8f, b.color.g * 0.8f, b.color.b * 0.8f, 1}, b.roof);
  }
  for (const TownLayout::Room& r : layout.rooms) {
    // A room whose building is not in the layout is still made, directly under "Buildings" and at
    // height 0.
    const TownLayout::Building* b = layout.FindBuilding(r.building);
    GameObject* parent = b ? buildingObjects[r.building] : buildings;
    GameObject* ro = Child(parent, r.name);
    const float y = b ? b->FloorY(r.floor) : 0.0f;
    ro->transform()->SetPosition({(r.xMin + r.xMax) / 2, y, (r.zMin + r.zMax) / 2});
    // The room's floor colour, drawn just above the slab.
    Shape(ro, "FloorPaint", {(r.xMin + r.xMax) / 2, y + 0.06f, (r.zMin + r.zMax) / 2},
          {r.xMax - r.xMin - 0.2f, 0.01f, r.zMax - r.zMin - 0.2f}, r.color);
    roomObjects[r.name] = ro;
    // Seats, beds and points of the room are hung under this child, so switching it off hides them
    // while the room and its floor stay.
    if (!r.group.empty()) groupObjects[r.name] = Child(ro, r.group);
  }
  // Finds the parent for something placed in a room: the room's group first, then the room itself,
  // then the fallback. Rooms are looked up by name alone, so of two rooms with the same name the
  // later one is used.
  auto holder = [&](const std::string& room, GameObject* fallback) {
    if (auto g = groupObjects.find(room); g != groupObjects.end()) return g->second;
    if (auto o = roomObjects.find(room); o != roomObjects.end()) return o->second;
    return fallback;
  };

  // Doors: a volume across the opening and one or two leaves.
  for (const TownLayout::Door& d : layout.doors) {
    const TownLayout::Building* b = layout.FindBuilding(d.building);
    if (!b) continue;
    GameObject* go = Child(buildingObjects[d.building], d.name);
    // Turns the door so that its local x runs along the wall. The volume, hinge and leaves below
    // can then use the same local numbers for both wall directions.
    const Quaternion turn = Quaternion::Euler(0, d.axis == 'x' ? 0.0f : 90.0f, 0);
    go->transform()->SetPositionAndRotation({d.x, b->FloorY(d.floor), d.z}, turn);
    auto* volume = go->AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize({d.width + 0.6f, kDoorHigh, 3.0f});
    volume->SetCenter({0, kDoorHigh / 2, 0});
    auto* door = go->AddComponent<game::DoorOpen>();
    const Color leafColor = Color::FromRGB255(120, 90, 60);
    if (d.swing) {
      // One leaf hinged at the left post, swinging about up.
      GameObject* hinge = Child(go, "DoorL");
      // The hinge sits on the post and the leaf half a width away from it, so turning the hinge
      // swings the leaf about its edge and not about its middle.
      hinge->transform()->SetLocalPosition({-d.width / 2, 0, 0});
      GameObject* leaf = Child(hinge, "Leaf");
      leaf->transform()->SetLocalPosition({d.width / 2, 1.15f, 0});
      Paint(leaf, {d.width, 2.3f, 0.06f}, leafColor);
      door->DoorL = hinge;
      door->openType = game::DoorOpen::OpenType::Rotate;
      door->moveXYZ = game::DoorOpen::XYZ::Y;
    } else {
      // Two leaves meeting in the middle; the left one slides toward +x.
      for (int side : {1, -1}) {
        GameObject* leaf = Child(go, side > 0 ? "DoorL" : "DoorR");
        // For a door 1.6 wide the leaves are 0.8 wide and centred at +0.4 and -0.4, so they meet
        // at 0. At 2.3 high they end 0.1 below the lintel.
        leaf->transform()->SetLocalPosition({side * d.width / 4, 1.15f, 0});
        Paint(leaf, {d.width / 2, 2.3f, 0.06f}, Color::FromRGB255(150, 180, 190));
        (side > 0 ? door->DoorL : door->DoorR) = leaf;
      }
      // Half the opening is exactly one leaf's width, so a leaf that slides this far has cleared
      // its side.
      door->SlideLimit = d.width / 2;
      door->moveXYZ = game::DoorOpen::XYZ::X;
    }
    ++world.doors;
  }

  // Seats with their chairs (and desks), beds.
  GameObject* seats = Child(root, "Seats");
  const Color chairColor = Color::FromRGB255(150, 110, 70), deskColor = Color::FromRGB255(190, 160, 110);
  for (const TownLayout::Seat& s : layout.seats) {
    GameObject* go = Child(holder(s.room, seats), s.name);
    const Quaternion turn = Quaternion::Euler(0, s.yaw, 0);
    go->transform()->SetPositionAndRotation(s.position, turn);
    go->SetLayer(TownLayers::Sit);
    const float top = SeatTop(s.height);
    GameObject* chair = Child(go, "Chair");
    chair->transform()->SetLocalPosition({0, top / 2, 0});
    Paint(chair, {0.45f, top, 0.45f}, chairColor);
    if (s.desk) {
      GameObject* desk = Child(go, "Desk");
      // The desk reaches from 0.3 to 0.8 in front of the seat and the chair ends at 0.225, which
      // leaves a small gap between them.
      desk->transform()->SetLocalPosition({0, 0.36f, 0.55f});
      Paint(desk, {0.7f, 0.72f, 0.5f}, deskColor);
    }
  }
  GameObject* beds = Child(root, "Beds");
  for (const TownLayout::Bed& b : layout.beds) {
    GameObject* go = Child(holder(b.room, beds), b.name);
    go->transform()->SetPositionAndRotation(b.position, Quaternion::Euler(0, b.yaw, 0));
    go->SetLayer(TownLayers::Sleep);
    GameObject* frame = Child(go, "Frame");
    frame->transform()->SetLocalPosition({0, 0.25f, 0});
    Paint(frame, {1.0f, 0.5f, 2.0f}, Color::FromRGB255(230, 230, 240));
  }

  // Named points, point chains, trigger volumes and the traffic graph.
  GameObject* points = Child(root, "Points");
  std::map<std::string, GameObject*> kinds;
  for (const TownLayout::Point& p : layout.points) {
    // A reference into the map, so the group made on first use is stored for the later points of
    // the same kind.
    GameObject*& kind = kinds[p.kind];
    if (!kind) kind = Child(points, "Points_" + p.kind);
    GameObject* go = Child(p.room.empty() ? kind : holder(p.room, kind), p.name);
    go->transform()->SetPositionAndRotation(p.position, Quaternion::Euler(0, p.yaw, 0));
    if (p.kind == "move" || p.kind == "patrol") go->SetLayer(TownLayers::MovePoint);
    if (p.kind == "segway") {
      engine::Transform* seg = game::SegwayController::Build("Segway", TownLayers::Vehicle)->transform();
      seg->SetParent(go->transform(), false);
      seg->SetLocalPositionAndRotation(Vector3::zero(), Quaternion::identity());
    }
  }
  GameObject* chains = Child(root, "Chains");
  for (const TownLayout::Chain& c : layout.chains) {
    GameObject* go = Child(chains, c.name);
    // The chain object only marks where the chain starts. A chain needs at least one point,
    // because front() is taken without asking.
    if (const TownLayout::Point* first = layout.FindPoint(c.points.front())) go->transform()->SetPosition(first->position);
  }
  GameObject* volumes = Child(root, "Volumes");
  for (const TownLayout::Volume& v : layout.volumes) {
    if (v.kind == "trafficstop") continue;  // boxes of the crossings' lights
    GameObject* go = Child(volumes, v.name);
    go->transform()->SetPosition(v.center);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(v.size);
    if (v.kind == "walkstop") {
      go->SetTag("WalkStop");
      // A walker inside one stands still until it is switched off; off until
      // its crossing's light switches it (one without a crossing stays off).
      box->SetEnabled(false);
    }
    if (v.kind == "speedup") go->AddComponent<game::AI_SpeedUpTrigger>()->speed = v.speed;
    // The target has to be the name of a known trophy, as the result of the lookup is dereferenced
    // at once.
    if (v.kind == "trophy") go->AddComponent<game::TrophyTrigger>()->m_trophy = *game::Trophy::FromName(v.target);
    if (v.kind == "trophyrun")
      go->AddComponent<game::TaiikuRunTrophyTrigger>()->m_trophy = *game::Trophy::FromName(v.target);
    go->SetLayer(TownLayers::AICollisionIgnored);
  }
  GameObject* waypoints = Child(root, "TrafficWaypoints");
  for (const TownLayout::Waypoint& w : layout.waypoints) Child(waypoints, w.name)->transform()->SetPosition(w.position);
  return world;
}

void ConnectTownWorld(const TownLayout& layout, game::SystemManager* sm) {
  using game::SystemManager;
  std::vector<SystemManager::PlaceBox> boxes;
  for (const TownLayout::Area& a : layout.areas)
    for (int i = 1; i <= 9; ++i)
      if (a.name == SystemManager::PlaceName(static_cast<SystemManager::PlaceID>(i)))
        boxes.push_back({static_cast<SystemManager::PlaceID>(i), a.xMin, a.xMax, a.zMin, a.zMax});
  // Done before the manager is tested, so the place boxes are set even when there is no manager.
  // The new list replaces the old one, also when no area matched.
  SystemManager::SetPlaceBoxes(std::move(boxes));
  if (!sm) return;
  auto group = [](const char* name) { return GameObject::Find(name); };
  sm->Mesh_SchlTukueIsuSet1_1 = group("Mesh_SchlTukueIsuSet1_1");
  sm->Mesh_SchlTukueIsuSet1_2 = group("Mesh_SchlTukueIsuSet1_2");
  sm->Mesh_SchlTukueIsuSet2_1 = group("Mesh_SchlTukueIsuSet2_1");
  sm->Mesh_SchlTukueIsuSet2_2 = group("Mesh_SchlTukueIsuSet2_2");
  sm->Mesh_SchlTukueIsuSet3_1 = group("Mesh_SchlTukueIsuSet3_1");
  sm->Mesh_SchlTukueIsuSet3_2 = group("Mesh_SchlTukueIsuSet3_2");
  sm->Mesh_SchlTukueIsuSetLOD1 = group("Mesh_SchlTukueIsuSetLOD1");
  sm->Mesh_GymDoor = group("Mesh_GymDoor");
  sm->Mesh_GymNaka1FKaguSyomei = group("Mesh_GymNaka1FKaguSyomei");
  sm->SchlPoolCaustic = group("SchlPoolCaustic");
  sm->Mesh_HomeAoiKagu = group("Mesh_HomeAoiKagu");
  sm->Mesh_HomeBokuKagu = group("Mesh_HomeBokuKagu");
  sm->Mesh_HomeChildrenKagu = group("Mesh_HomeChildrenKagu");
  sm->YuenchiKanranLight = group("YuenchiKanranLight");
}

}  // namespace content
