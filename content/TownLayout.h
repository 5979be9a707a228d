#pragma once
// The whole town as data: the ground, the place areas, the fixed boxes the game
// tests positions against, buildings with their floors, rooms and doors, free
// blocks (streets, ramps, platforms), seats, beds, named points, point chains,
// trigger volumes and the traffic waypoint graph. data/town/layout.json names
// the district files that hold the rest.
//
// The loader is strict: an unknown field, a duplicate name, a dangling
// reference, a number that is not finite or out of range, a layout without
// ground or spawns is an error naming the file, the entry and the problem, and
// nothing of the town is kept.
#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace content {

struct TownLayout {
  // Where an entry came from, for messages.
  struct Origin {
    std::string file;
    int line = 0;
  };
  // A solid box: the ground, a street, a ramp, a platform, a prop.
  struct Box {
    std::string name;
    std::string area;  // the place the box stands in ("" none)
    engine::Vector3 center;
    engine::Vector3 size{1, 1, 1};
    float yaw = 0, pitch = 0;  // degrees; pitch tilts a ramp about its own x axis
    bool walkable = true;      // its top is floor for the navigation mesh
    bool solid = true;         // false: drawn only (water, paint, furniture)
    engine::Color color = engine::Color::gray();
    Origin origin;
  };
  // A place of the town manager: an x/z rectangle, tested in list order.
  struct Area {
    std::string name;
    float xMin = 0, xMax = 0, zMin = 0, zMax = 0;
    engine::Color color = engine::Color::gray();
    Origin origin;
  };
  // A fixed box that code tests positions against (room lights, shop interiors,
  // event boxes); its bounds, not a body.
  struct Zone {
    std::string name;
    engine::Vector3 min, max;
    Origin origin;
  };
  // A walled building standing on `center` (the middle of its ground floor),
  // `floors` storeys of equal height; `roof` makes the roof walkable. `area` is
  // the place it stands in, "" for a building outside every place.
  struct Building {
    std::string name;
    std::string area;
    engine::Vector3 center;
    engine::Vector3 size{1, 1, 1};
    int floors = 1;
    bool roof = false;
    bool open = false;       // no roof at all (a pool, a yard)
    std::string use;         // home, shop, school, police, public, office, ride
    engine::Vector3 inside;  // a point on the ground floor that people walk to
    engine::Color color = engine::Color::gray();
    Origin origin;
    float storey() const { return size.y / static_cast<float>(floors); }
    float FloorY(int floor) const { return center.y + storey() * static_cast<float>(floor); }
  };
  // A sloped walk (stairs are ramps) from one point to another.
  struct Ramp {
    std::string name;
    engine::Vector3 from, to;
    float width = 3;
    engine::Color color = engine::Color::gray();
    Origin origin;
  };
  // A walled room on one floor of a building; `group` names the scene group its
  // furniture goes in.
  struct Room {
    std::string name;
    std::string building;
    int floor = 0;
    float xMin = 0, xMax = 0, zMin = 0, zMax = 0;
    bool walls = true;
    std::string group;
    engine::Color color = engine::Color::gray();
    Origin origin;
  };
  // An opening in a wall running along `axis` ('x' or 'z') at `at` (x, z) on a
  // floor of a building; the door leaves slide or swing open by themselves.
  struct Door {
    std::string name;
    std::string building;
    int floor = 0;
    float x = 0, z = 0;
    float width = 1.6f;
    char axis = 'x';
    bool swing = false;
    Origin origin;
  };
  // A seat; `array`/`index` give its slot in a seat array ("ClassroomChair" 21).
  struct Seat {
    std::string name;
    std::string array;
    int index = -1;
    std::string room;
    engine::Vector3 position;
    float yaw = 0;
    std::string height = "chair";  // floor, kneel, low, chair, high
    bool desk = false;
    Origin origin;
  };
  struct Bed {
    std::string name;
    std::string room;
    engine::Vector3 position;
    float yaw = 0;
    Origin origin;
  };
  // A named marker: warp, refuge, home, move, patrol, action, food, event,
  // pickup, car, parking, kyodan, board, club, ride, light, crossing, spawn,
  // shop, police, race, segway (a parked segway), traffic (a traffic car).
  struct Point {
    std::string name;
    std::string kind;
    std::string array;  // the array it fills ("KyodanPosC" ...), with index
    int index = -1;
    std::string room;
    engine::Vector3 position;
    float yaw = 0;
    std::string patrol;    // crowd templates: the patrol route walked from there ("" stands)
    std::string greeting;  // crowd templates: the greeting key taken with the seat
    // Parking: the car parked there (its object name picks its tuned kind),
    // whether it is one of the player's own cars, its health.
    std::string car;
    bool mine = false;
    float health = 0;
    // Traffic: the waypoint the car drives to first.
    std::string waypoint;
    Origin origin;
  };
  // An ordered list of points: a move-point chain or a patrol route.
  struct Chain {
    std::string name;
    std::string kind;  // move, patrol, ride, race, mover, spline (a path for path movers)
    std::vector<std::string> points;
    Origin origin;
  };
  // A trigger volume: kind "area" (its name is the area name it reports),
  // "walkstop", "gymdoor", "conveni" (with num), "yakuza" (with room) ...
  // A "trafficstop" volume holds the cars of light group `num` (1 or 2) of the
  // crossing point `target` while that light is not green; a "walkstop"
  // volume with a crossing `target` is switched the same way.
  struct Volume {
    std::string name;
    std::string kind;
    std::string target;  // the area or room name the volume reports
    int num = 0;
    float speed = 1;  // "speedup": the walking speed given
    engine::Vector3 center;
    engine::Vector3 size{1, 1, 1};
    Origin origin;
  };
  // A traffic waypoint and the waypoints a car may drive to from it.
  struct Waypoint {
    std::string name;
    engine::Vector3 position;
    std::vector<std::string> next;
    Origin origin;
  };
  // A member of the town crowd; its seat in each district is the point of kind
  // "crowd" in that district's array ("AI_Yuhodo" ...) at the member's index.
  struct CrowdMember {
    std::string name;
    int num = 0;  // character number, apart from the roster's
    int sex = 0;
    Origin origin;
  };
  // A character placed in the scene with its start components: frozen at
  // start (flags by name), a generic animation played, the long speech.
  struct Figure {
    std::string name;
    int sex = 0;
    engine::Vector3 position;
    float yaw = 0;
    bool longTalk = false;
    std::string generic;                 // a generic ability state played at start ("" none)
    std::map<std::string, bool> freeze;  // flags of the start freeze; empty: not frozen
    bool frozen = false;
    Origin origin;
  };
  // An object carried along a point chain, tested for arrival every skipFrame + 1 steps.
  struct Mover {
    std::string name;
    std::string chain;
    float speed = 1;
    int skipFrame = 10;
    bool loop = false;
    bool lookAt = false;
    engine::Vector3 size{1, 1, 1};
    engine::Color color = engine::Color::gray();
    Origin origin;
  };
  struct Spawn {
    std::string name;
    engine::Vector3 position;
    float yaw = 0;
    Origin origin;
  };

  Box ground;
  bool hasGround = false;
  std::vector<Area> areas;
  std::vector<Zone> zones;
  std::vector<Building> buildings;
  std::vector<Room> rooms;
  std::vector<Door> doors;
  std::vector<Box> blocks;
  std::vector<Ramp> ramps;
  std::vector<Seat> seats;
  std::vector<Bed> beds;
  std::vector<Point> points;
  std::vector<Chain> chains;
  std::vector<Volume> volumes;
  std::vector<Waypoint> waypoints;
  std::vector<Spawn> spawns;
  std::vector<CrowdMember> crowd;
  std::vector<Figure> figures;
  std::vector<Mover> movers;
  std::vector<std::string> files;  // the files read, main file first

  // Every named entry by name, with its kind ("building", "seat" ...).
  std::map<std::string, std::string> names;

  const Spawn* FindSpawn(const std::string& name) const;
  const Area* FindArea(const std::string& name) const;
  const Zone* FindZone(const std::string& name) const;
  const Building* FindBuilding(const std::string& name) const;
  const Room* FindRoom(const std::string& name) const;
  const Point* FindPoint(const std::string& name) const;
  const Seat* FindSeat(const std::string& name) const;
  const Chain* FindChain(const std::string& name) const;
  // The crowd template of member `index` in a district array ("AI_Yuhodo" ...), or null.
  const Point* CrowdSeat(const std::string& array, int index) const;
  // The district arrays of the crowd, in the order promenade, residential area, park.
  static const std::vector<std::string>& CrowdArrays();
  // The flags a figure's start freeze knows.
  static const std::vector<std::string>& FreezeFlags();
  // The building a room, seat, bed or point stands in ("" outdoors).
  std::string BuildingOf(const std::string& room) const;
  // Walk height of a floor of a building, or of the room's floor.
  float RoomFloorY(const std::string& room) const;

  // Reads the main file ("town/layout") and the district files it names. On an
  // error every problem is logged, `out` is left empty and false is returned.
  static bool Load(const std::string& resourcePath, TownLayout& out);
  // The same from texts: `texts` maps a resource path to its contents (tests);
  // `file` is the main file's path.
  static bool Parse(const std::map<std::string, std::string>& texts, const std::string& file, TownLayout& out);
  // One file alone (no district files; tests).
  static bool Parse(const std::string& text, const std::string& file, TownLayout& out);

  // The problems of the last failed load, one line each ("file:line: entry: problem").
  static const std::vector<std::string>& LastErrors();
};

}  // namespace content
