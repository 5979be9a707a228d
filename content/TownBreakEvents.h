#pragma once
// The breakable pieces of the town's buildings and the Momo gang's posts
// (data/town/breakables.json), the manager that makes the people coming out of
// them, the school gate, and the town's beach party and riding club managers.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace game {
class SystemManager;
}

namespace content {

struct BreakLayout {
  // Someone who comes out of a broken piece: 0 worker, 1 gang member, 2 boss.
  struct Person {
    engine::Vector3 at;
    int kind = 0;
    bool sniper = false;
  };
  struct Piece {
    std::string name;
    engine::Vector3 center, size{1, 1, 1};
    engine::Color color = engine::Color::gray();
    // Breaking it starts the gang attack.
    bool gang = false;
    std::vector<Person> people;
  };
  std::vector<Piece> pieces;
  // The gang's first posts, the boss's post on his tower, the reinforcement posts.
  std::vector<engine::Vector3> members, reinforcements;
  std::optional<engine::Vector3> boss;

  // Strict: an unknown field, a bad kind or a non-finite number is an error
  // naming the file and the entry, and the entry is left out.
  static bool Parse(const std::string& text, const std::string& file, BreakLayout& out,
                    std::vector<std::string>& errors);
  static bool Load(const std::string& resourcePath, BreakLayout& out, std::vector<std::string>& errors);
};

// Registers the worker's template "Enemy/sagyouin" (once per program).
void RegisterBreakEventTemplates();
// The pieces, the manager with its templates and posts, the school gate, the
// beach party and the riding club.
void BuildTownBreakEvents(game::SystemManager* sm);

}  // namespace content
