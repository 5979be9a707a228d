/*
 * Opens and closes the map through Show, which switches the camera, canvas, controls and labels
 * together. Opening also centres the camera over the player and matches two pools of marks,
 * fighters and lovers, to the lists SystemManager holds for the current character. Positions are
 * taken once per opening, as nothing here updates them by frame.
 */
#include "interface/MapCamera.h"

#include "core/SystemManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Instance.h"
#include "engine/core/Time.h"
#include "engine/math/Vector.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {
const Vector3 kCameraHeight{0, 100, 0};
// Between the camera at 100 and the other marks at 50, so the player's mark lies above theirs when
// the bodies stand at similar heights.
const Vector3 kPlayerMarkHeight{0, 90, 0};
const Vector3 kMarkHeight{0, 50, 0};
}  // namespace

void MapCamera::Awake() {
  engine::ClaimInstance(this, Instance);
  if (GameObject* cam = cameraObject()) cam->SetActive(false);
  if (GameObject* canvas = MapCanvas.get()) canvas->SetActive(false);
}

GameObject* MapCamera::cameraObject() const { return CameraObj ? CameraObj.get() : gameObject(); }

void MapCamera::Show(bool bl) {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (sm) sm->SousaCanvasActive(!bl);
  if (GameObject* cam = cameraObject()) cam->SetActive(bl);
  if (GameObject* canvas = MapCanvas.get()) canvas->SetActive(bl);
  HideLabels(bl);
  // Closing sets the time scale to 1 whatever it was, and leaves the marks in their pools for the
  // next opening.
  if (!bl) {
    engine::Time::SetTimeScale(1);
    return;
  }
  if (sm) sm->BattleCheckBGM();
  CameraPosRefresh();
  EnemyPosMake();
  LoverPosMake();
  Frame = 0;
}

// Only labels that were on are remembered, so one already off stays off after closing. Hiding
// twice in a row adds no duplicates, because the first pass has left them inactive.
void MapCamera::HideLabels(bool hide) {
  if (!hide) {
    for (auto& h : hiddenLabels_)
      if (GameObject* go = h.get()) go->SetActive(true);
    hiddenLabels_.clear();
    return;
  }
  for (auto& h : HideWhileOpen) {
    GameObject* go = h.get();
    if (!go || !go->activeSelf()) continue;
    go->SetActive(false);
    hiddenLabels_.emplace_back(go);
  }
}

void MapCamera::CameraPosRefresh() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  GameObject* body = sm ? sm->m_Character.get() : nullptr;
  if (!body) return;
  const Vector3 p = body->transform()->position();
  if (GameObject* cam = cameraObject()) cam->transform()->SetPosition(p + kCameraHeight);
  if (GameObject* mark = MarkGreen.get())
    mark->transform()->SetPositionAndRotation(p + kPlayerMarkHeight, body->transform()->rotation());
}

// Makes the pool exactly as long as the list of live bodies, reusing marks already made. Dead
// handles must leave the pool before the counting, since the placing loop uses each mark without a
// null check.
void MapCamera::PlaceMarks(const std::vector<engine::Handle<GameObject>>& bodies,
                           std::vector<engine::Handle<GameObject>>& pool, GameObject* markTemplate) {
  // A body destroyed since it was listed gets no mark.
  std::vector<const GameObject*> live;
  for (const auto& b : bodies)
    if (const GameObject* go = b.get()) live.push_back(go);
  // A mark destroyed by someone else is dropped from the pool.
  std::erase_if(pool, [](const engine::Handle<GameObject>& m) { return !m; });
  const size_t n = live.size();
  // Both callers write this, so after an opening it holds the lover count.
  MakeMax = static_cast<int>(n);
  while (pool.size() < n) {
    if (!markTemplate) {
      engine::Debug::LogWarning("MapCamera: no mark template");
      // Without a template the marks already in the pool are still placed, and the remaining
      // bodies get none.
      break;
    }
    GameObject* mark = engine::Instantiate(markTemplate, MarkParent.get(), false);
    mark->SetActive(true);
    pool.emplace_back(mark);
  }
  // With 5 marks and 3 bodies, indices 0 to 2 are placed; then i stays at 3 while the marks there
  // are destroyed and erased, until 3 are left.
  for (size_t i = 0; i < pool.size();) {
    if (i < n) {
      GameObject* mark = pool[i].get();
      mark->transform()->SetPosition(live[i]->transform()->position() + kMarkHeight);
      mark->transform()->SetLocalEulerAngles(Vector3(0, 180, 0));
      ++i;
    } else {
      engine::Destroy(pool[i].get());
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

namespace {
// Never returns null, so callers may dereference it at once. A character number out of range gives
// the empty list, which makes PlaceMarks clear the pool.
const std::vector<engine::Handle<GameObject>>* ListOf(const std::vector<SystemManager::ValueList>& lists, int n) {
  static const std::vector<engine::Handle<GameObject>> empty;
  if (n < 0 || n >= static_cast<int>(lists.size())) return &empty;
  return &lists[static_cast<size_t>(n)].List;
}
}  // namespace

void MapCamera::EnemyPosMake() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  PlaceMarks(*ListOf(sm->BattleObj, sm->m_CharaNum), MarkEnemys, MarkEnemy.get());
}

void MapCamera::LoverPosMake() {
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  PlaceMarks(*ListOf(sm->LoverObj, sm->m_CharaNum), MarkLovers, MarkHeart.get());
}

}  // namespace game
