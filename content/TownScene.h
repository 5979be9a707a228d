#pragma once
// The town scene "quillworld": ground, areas and buildings from the layout,
// the camera, the sun, the HUD and the two player bodies.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace content {

struct TownLayout;

void RegisterTownScene();

// The layout of the town scene that is up, or null (no town, or its data did not load).
const TownLayout* CurrentTownLayout();

// Physics layers of the town.
struct TownLayers {
  static constexpr int Player = 8;
  static constexpr int Ragdoll = 9;
  static constexpr int Vehicle = 10;
  static constexpr int Sit = 11;
  static constexpr int Sleep = 12;
  static constexpr int MovePoint = 13;
  static constexpr int AICollisionIgnored = 14;
  // The ride cheers: the one layer the seats' marks meet.
  static constexpr int RideCheer = 15;
  // Culled early by the main camera: 70, 25 and 15 m.
  static constexpr int FarProps = 18;
  static constexpr int SmallProps = 22;
  static constexpr int TinyProps = 25;
  static void Name();
};

// What every town character body carries on its root: the player layer, a
// rigid body and capsule, the controller with its fall and flight abilities,
// health, inventory, the status record (of that sex) and the ragdoll switch.
void AddCharacterBodyParts(engine::GameObject* go, int sex);

// A plain character body standing at `feet`: an animator, the parts above and
// a capsule mesh. The character maker replaces these with made bodies.
engine::GameObject* MakeCharacterBody(const std::string& name, const engine::Vector3& feet, float yaw, int id,
                                      int sex, const engine::Color& color, const std::string& tag);

}  // namespace content
