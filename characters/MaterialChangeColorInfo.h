#pragma once
// Marks a model the maker can recolour (a clothing body, a hair, glasses, a hair
// accessory, the eyes) and carries what the maker needs to do it: its
// materials in material-index order, their first colours as drawn and as
// palette numbers, the texture-variant offsets of a body, and a body's
// optional pieces (a hat, a mask, a body accessory).
//
// The materials are shared with the model's renderers (and with the town
// model of the same outfit), so painting one here is what the body shows.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"

namespace game {

class MaterialChangeColorInfo : public engine::Behaviour {
 public:
  // The maker records at most three materials of an item.
  static constexpr int MaxMaterials = 3;

  std::vector<std::shared_ptr<engine::Material>> m_mate;
  engine::Handle<engine::GameObject> HairAcce;
  engine::Handle<engine::GameObject> Mask;
  engine::Handle<engine::GameObject> BodyAcce;
  std::vector<engine::Color> StartColor;
  std::vector<int> StartColorNum;
  std::vector<engine::Vector2> Offsets;

  // Paints every material its first colour again.
  void SetStartColor();
};

}  // namespace game
