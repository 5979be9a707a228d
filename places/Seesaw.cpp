/*
 * Builds a seesaw under an existing seat object: a pivot carrying the torque component, with a
 * visible plank and two seat points as its children. Because they hang from the pivot, plank and
 * seats tilt together. The seat is then switched to its seesaw pose, given the two points, and its
 * volume widened.
 */
#include "places/Seesaw.h"

#include <algorithm>

#include "characters/SeesawTorque.h"
#include "characters/SitObject.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kEndInset = 0.3f;       // a seat's distance from its end of the board
constexpr float kBoardThickness = 0.08f;
constexpr float kBoardWidth = 0.3f;

GameObject* Child(Transform* parent, const std::string& name, const Vector3& at,
                  const Quaternion& turn = Quaternion::identity()) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  go->transform()->SetLocalPositionAndRotation(at, turn);
  return go;
}

}  // namespace

// Returns the pivot object, or null without a seat. The length should exceed 0.6, twice the seat
// inset, or the two seats meet or swap sides.
GameObject* BuildSeesaw(SitObject* seat, float length) {
  if (!seat) return nullptr;
  Transform* root = seat->transform();
  Transform* sitPoint = seat->SitPosition.get();
  // The board takes the height of the seat's existing sit point, or 0.4 if it has none.
  const float height = sitPoint ? sitPoint->localPosition().y : 0.4f;
  GameObject* board = Child(root, "sisoita", {0, height, 0});
  board->AddComponent<SeesawTorque>();
  // Lowered by half its thickness, so the plank's top face is level with the pivot and the seat
  // points.
  GameObject* plank = Child(board->transform(), "Board", {0, -kBoardThickness / 2, 0});
  auto* r = plank->AddComponent<engine::MeshRenderer>();
  r->SetPrimitive(engine::PrimitiveType::Box, {length, kBoardThickness, kBoardWidth});
  r->material()->SetColor(engine::Color::FromRGB255(200, 80, 80));
  // The riders face each other over the middle.
  const float end = length / 2 - kEndInset;
  // For a length of 3, end is 1.5 - 0.3 = 1.2, putting the seats at x -1.2 and 1.2.
  GameObject* s0 = Child(board->transform(), "SitPoint_0", {-end, 0, 0}, Quaternion::Euler(0, 90, 0));
  GameObject* s1 = Child(board->transform(), "SitPoint_1", {end, 0, 0}, Quaternion::Euler(0, -90, 0));
  seat->SisoPose = true;
  seat->SetSitPoints({s0->transform(), s1->transform()});
  // The seat's volume reaches along the whole board, so either end offers it.
  if (Transform* vol = root->Find("SitVolume"))
    if (auto* box = vol->GetComponent<engine::BoxCollider>()) {
      // Only x can grow; a volume already longer than the board keeps its size.
      const Vector3 size = box->size();
      box->SetSize({std::max(size.x, length), size.y, size.z});
    }
  return board;
}

}  // namespace game
