#pragma once
// The town's seats, beds and action spots made usable: seat and bed components
// with their volumes, food and action spots, the prop supplier and the abilities
// every body carries to use them.
#include <functional>
#include <string>
#include <vector>

#include "content/TownLayout.h"
#include "engine/core/Component.h"

namespace game {
class DeskObjManager;
}

namespace content {

// One row of data/actions/spots.tsv.
struct ActionSpotRow {
  std::string kind;  // seat, food, action
  std::string name;
  std::string pose;  // "" = by the seat's height class
  int action = 0;    // GenericAction.Type
  int recovery = 0;
  std::vector<std::string> flags;
  int line = 0;
};

// Reads the table; a bad row is logged with file and line and skipped. Names
// are checked against the layout when one is given.
std::vector<ActionSpotRow> ParseActionSpots(const std::string& text, const std::string& file,
                                            const TownLayout* layout, std::vector<std::string>* errors = nullptr);

// The abilities a body uses seats, beds, spots and other bodies with: Sit,
// Sleep, GenericAnime, GenericAction, Carry.
void AddActionAbilities(engine::GameObject* body);
// What only a player body does besides: using switches in reach.
void AddPlayerActionAbilities(engine::GameObject* body);

// The prop supplier with its 31 templates (small primitives, kept inactive) and
// the spare dumbbell at the point `find` gives for "DanberuPosBoku".
game::DeskObjManager* BuildDeskProps(const std::function<engine::GameObject*(const std::string&)>& find);

// Puts seat and bed components with their hand-over volumes on the built town's
// seats and beds, the food and action spots on their points, and the prop
// supplier with its templates. The town world must be built.
void WireTownActions(const TownLayout& layout);

}  // namespace content
