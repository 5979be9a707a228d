#pragma once
// The race track as data (data/race/track.json): the control points of its
// path, the road's width, the finish line, speed-limit zones, the start grid,
// the car kinds that race, the racers' name pool and the countdown.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace content {

struct RaceTrack {
  struct Place {
    engine::Vector3 at;  // y is the ground's height
    float yaw = 0;       // degrees, 0 faces +z
  };
  struct Zone {
    engine::Vector3 at;
    engine::Vector3 size;
    float maxKmh = 0;
  };

  bool circuit = true;
  float radius = 5;
  float roadWidth = 14;
  std::vector<engine::Vector3> controlPoints;
  Place finish;
  float finishWidth = 20;
  std::vector<Zone> speedLimits;
  std::vector<Place> spawnPoints;
  Place playerSpawn;
  std::vector<std::string> carTypes;  // kinds of the vehicle tuning
  float racerTopKmh = 80;
  std::vector<std::string> names;
  std::vector<std::string> countdown;
  float delay = 1;

  // Throws RaceTrackError naming the file and entry.
  static RaceTrack Parse(const std::string& text, const std::string& file);
  // data/race/track.json; an unreadable or bad file logs and gives no track.
  static const RaceTrack* Shipped();
};

struct RaceTrackError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace content
