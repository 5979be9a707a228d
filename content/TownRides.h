#pragma once
// The amusement park's rides, from town/rides.json: the jet coaster's cars on
// their route, the spinning tea-cup platform, the speed switches, the cheer
// points along the rides and the teddy show.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace game {
class SystemManager;
}

namespace content {

struct TownLayout;

struct RideTableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct RideTable {
  struct Coaster {
    std::string route;  // a chain of the town
    std::string seats;  // the seat array, one car under each seat
    float speed = 0;
    engine::Vector3 car;
    engine::Color color;
  };
  struct Balloon {
    std::string route;   // a chain of the town, flown once a flight
    std::string seats;   // the basket's seats
    std::string at;      // the point it waits at
    std::string burner;  // the point its flame burns at
    float speed = 0;
  };
  struct Spinner {
    std::string name;
    std::string seats;
    engine::Vector3 center;
    float speed = 0;
  };
  struct Rolling {
    std::string at;  // the stage's centre
    engine::Vector3 size;
    float speed = 0;
  };
  struct Swans {
    std::string boats;  // the point array the boats float at, in order
    std::string seats;  // one seat a boat, in the same order
  };
  struct FreeFall {
    struct Key {
      float time = 0, height = 0;
    };
    struct Event {
      float time = 0;
      std::string call;  // AttackSwitch or NoribaClose
      int value = 0;
    };
    std::string seats;        // the seats in the tower's cage
    std::vector<Key> cycle;   // the cage's height over one ride, from 0 s
    std::vector<Event> events;  // the tower's switches at their times
  };
  // The tea cups on a spinner's floor: a cup under each of its seats, turning
  // on its own while somebody rides it, and an exit strip round the floor that
  // lets the riders go.
  struct TeaCups {
    std::string spinner;  // the spinner whose floor carries the cups
    engine::Vector3 floor;  // the turning floor's size, its bottom at the spinner's centre
    float base = 0;         // the width of the square base the ride stands on
    float cup = 0;          // a cup's width
    float spin = 0;         // a cup's own turning speed
    float exit = 0;         // the exit strip's width
  };
  struct Switch {
    std::string at;       // a point of the town
    std::string spinner;  // the spinner it drives
  };
  struct Cheer {
    std::string ride;  // JetCoaster, CoffeeCup, Balloon, FreeFall or SwanBoat
    std::string at;
    int number = 0;
  };
  struct Show {
    engine::Vector3 spotlight;
    std::string teddies;  // the point array the teddies stand on
    float health = 0;
  };
  Coaster coaster;
  Balloon balloon;
  Rolling rolling;
  Swans swans;
  FreeFall freefall;
  std::vector<Spinner> spinners;
  std::vector<TeaCups> teacups;
  std::vector<Switch> switches;
  std::vector<Cheer> cheers;
  Show show;

  // Strict: an unknown field, a name the town (when given) lacks or a number
  // out of range throws, naming the file and the entry.
  static RideTable Parse(const std::string& text, const std::string& file, const TownLayout* layout);
};

// Reads town/rides.json and builds the rides into the town; a table that does
// not read is logged and the park has no rides.
void BuildTownRides(const TownLayout& layout, game::SystemManager* sm);

}  // namespace content
