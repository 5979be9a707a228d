#pragma once
// The town's traffic: the waypoint graph as scene objects, a light controller
// on every crossing with its two groups of lights (lamps, stop volumes, the
// walk-stop volumes they switch), and the traffic brain, tracker and obstacle
// sensor of a traffic car.
namespace engine {
class GameObject;
}

namespace game {
class USR_Waypoint;
}

namespace content {

struct TownLayout;

// The object the town's traffic cars are grouped under.
inline constexpr const char* kTrafficCarsGroup = "TrafficCars";
// Top speed of a traffic car in turns, km/h: its steering weakens with speed,
// and at this speed it still makes the turns of the town's crossings.
constexpr float kTrafficSlowKmh = 15.0f;
// The obstacle sensor ahead of the bumper: length, width and height, metres.
constexpr float kTrafficSensorLength = 14.0f;
constexpr float kTrafficSensorWidth = 1.8f;
constexpr float kTrafficSensorHeight = 1.0f;

// Waypoints (the objects the world builder made) and crossings' lights.
void BuildTownTraffic(const TownLayout& layout);
// Makes a built town car a traffic car driving to `first`.
void FitTrafficCar(engine::GameObject* car, game::USR_Waypoint* first);

}  // namespace content
