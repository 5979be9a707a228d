#pragma once
// The town's layout as data: the ground, the areas, the buildings and the spawn
// points, read from data/town/layout.json. A bad entry is logged with the file
// and its place in the file and left out; the rest of the layout still loads.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace content {

struct TownLayout {
  struct Box {
    std::string name;
    std::string area;  // the area the box stands in, by place name ("" none)
    engine::Vector3 center;
    engine::Vector3 size{1, 1, 1};
    engine::Color color = engine::Color::gray();
  };
  // An area drawn on the ground: x and z bounds (the town manager's place boxes).
  struct Area {
    std::string name;
    float xMin = 0, xMax = 0, zMin = 0, zMax = 0;
    engine::Color color = engine::Color::gray();
  };
  struct Spawn {
    std::string name;
    engine::Vector3 position;
    float yaw = 0;  // degrees about up
  };

  Box ground;
  bool hasGround = false;
  std::vector<Area> areas;
  std::vector<Box> buildings;
  std::vector<Spawn> spawns;

  const Spawn* FindSpawn(const std::string& name) const;
  const Area* FindArea(const std::string& name) const;

  // Reads the layout from a data resource ("town/layout"); false (logged) when
  // the file is missing or is not a JSON object.
  static bool Load(const std::string& resourcePath, TownLayout& out);
  // The same from text; `file` names the source in log lines.
  static bool Parse(const std::string& text, const std::string& file, TownLayout& out);
};

}  // namespace content
