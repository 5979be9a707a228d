/*
 * Runs the figure hunt from spawning to celebration. StartMakeScrub spawns the figures one by one
 * from a hidden template, AddScrub raises the count, ClearCheck tests it and grants the trophy,
 * and ClearShowScrub spawns the show figures. Both spawn routines share the template and the
 * per-index movement table, so a figure's index decides its behaviour.
 */
#include "places/ScrubManager.h"

#include <algorithm>

#include "characters/CharacterStatus.h"
#include "core/Localize.h"
#include "core/SoundManager.h"
#include "core/TrophyManager.h"
#include "places/CollectionManager.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "people/CharaMove.h"
#include "places/GetTriggerCollection.h"
#include "engine/core/Hook.h"
#include "engine/core/Debug.h"

namespace game {

namespace {

constexpr int kTrophyScrubCollect = 45;

struct Row {
  bool autoJump;
  float interval;
  float force;
  bool fun;
  bool zzz;
  float rotate;
};
// Each figure's own way of moving, by its index in the spawn.
constexpr Row kRows[] = {
    {true, 1, 100, true, false, 0}, {true, 1, 100, true, false, 0},  {true, 1, 100, false, false, 0},
    {true, 1, 50, false, false, 0}, {false, 1, 100, false, true, 0}, {true, 0.5f, 50, false, false, 50},
    {true, 1, 100, true, false, 0}, {true, 1, 25, false, false, 0},  {true, 1, 100, false, false, 5},
    {true, 1, 100, false, false, 0}};

// Without a Localize instance the key itself is shown as the text.
std::string Key(const std::string& k) { return Localize::Instance ? Localize::Instance->FindKey(k) : k; }

}  // namespace

bool ScrubManager::IsPlayerSolid(const engine::Collider* c) {
  return c && !c->isTrigger() && c->gameObject()->CompareTag("Player");
}

// Loads the template on first use and keeps an inactive copy in ScrubObj; if that copy is
// destroyed, the next call makes another. Returns null when the resource is missing, and both
// spawn routines then end without spawning.
engine::GameObject* ScrubManager::Template() {
  if (!ScrubObj) {
    engine::GameObject* loaded = engine::Resources::Load(TemplatePath);
    if (!loaded) {
      engine::Debug::LogError(std::string("ScrubManager: no figure template ") + TemplatePath);
      return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(loaded);
    copy->SetActive(false);
    ScrubObj = copy;
  }
  return ScrubObj.get();
}

// An index without a row, or a figure without CharaMove, is left as the template has it.
void ScrubManager::ApplyRow(engine::GameObject* figure, int i) {
  if (i < 0 || i >= static_cast<int>(std::size(kRows))) return;
  auto* move = figure->GetComponent<CharaMove>();
  if (!move) return;
  const Row& r = kRows[i];
  move->AutoJump = r.autoJump;
  move->JumpInterval = r.interval;
  move->JumpForce = r.force;
  // The two particle switches and the rotation are written only when the row sets them, so a false
  // or 0 in the table means the template's value stays, not that it is cleared.
  if (r.fun) move->ParticleFun = true;
  if (r.zzz) move->ParticleZZZ = true;
  if (r.rotate != 0) move->Rotate = r.rotate;
  // Only the last of the ten rows walks along the shared waypoints.
  if (i == 9) move->WalkPoints = ScrubWalkPoints;
}

void ScrubManager::ShowCount() {
  if (auto* panel = engine::Required(CollectionManager::Instance, "CollectionManager"))
    panel->Show(Key("SCRUB-CHAN"), CollectedScrub, MaxScrub);
}

void ScrubManager::StartMakeScrub() {
  StartCoroutine(MakeScrub());
  ShowCount();
}

engine::Routine ScrubManager::MakeScrub() {
  engine::GameObject* tmpl = Template();
  if (!tmpl) co_return;
  // Eight spawn points for ten figures give eight figures and a logged error; the target count
  // stays at ten.
  const int n = std::min(MaxScrub, static_cast<int>(SpawnPoints.size()));
  if (n < MaxScrub)
    engine::Debug::LogError("ScrubManager: " + std::to_string(SpawnPoints.size()) + " spawn points for " +
                            std::to_string(MaxScrub) + " figures");
  for (int i = 0; i < n; ++i) {
    engine::Transform* at = SpawnPoints[static_cast<size_t>(i)].get();
    // Tested on each round, because the routine waits between figures and the template may be gone
    // by then. A missing point ends the loop instead of being skipped, which keeps position in
    // Sobjs equal to spawn index; ScrubFridgeWalk relies on that.
    if (!at || !ScrubObj) break;
    engine::GameObject* figure = engine::Instantiate(ScrubObj.get(), at->position(), at->rotation());
    Sobjs.emplace_back(figure);
    // Done before the figure is switched on, so it becomes active with its own movement settings.
    ApplyRow(figure, i);
    figure->SetActive(true);
    co_await engine::WaitForSeconds{SpawnStep};
  }
}

void ScrubManager::AddScrub() {
  ++CollectedScrub;
  ShowCount();
}

// Returns true on each call once the count is reached, and each such call also reports the trophy
// and schedules the panel to hide.
bool ScrubManager::ClearCheck() {
  if (CollectedScrub < MaxScrub) return false;
  if (auto* trophies = engine::Required(TrophyManager::Instance, "TrophyManager"))
    trophies->MissionClear(kTrophyScrubCollect);
  // Found by name through RegisterMethods, so the text must match the name registered there.
  Invoke("HideInvoke", 1.0f);
  return true;
}

void ScrubManager::HideInvoke() {
  if (auto* panel = engine::Required(CollectionManager::Instance, "CollectionManager")) panel->Hide();
}

void ScrubManager::ClearShowScrub() { StartCoroutine(ShowScrubEnd()); }

engine::Routine ScrubManager::ShowScrubEnd() {
  // Drops the handles without destroying the figures. The show figures are not added, so
  // ScrubFridgeWalk does nothing from here on.
  Sobjs.clear();
  engine::GameObject* tmpl = Template();
  if (!tmpl) co_return;
  const int n = std::min(MaxScrub, static_cast<int>(ScrubClearPoint.size()));
  for (int i = 0; i < n; ++i) {
    engine::Transform* at = ScrubClearPoint[static_cast<size_t>(i)].get();
    if (!at || !ScrubObj) break;
    engine::GameObject* figure = engine::Instantiate(ScrubObj.get(), at->position(), at->rotation());
    ApplyRow(figure, i);
    // Only for show: they cannot be collected.
    if (auto* collect = figure->GetComponent<GetTriggerCollection>()) engine::DestroyImmediate(collect);
    if (auto* move = figure->GetComponent<CharaMove>()) move->DistantDestroy = true;
    figure->SetActive(true);
    co_await engine::WaitForSeconds{SpawnStep};
  }
}

void ScrubManager::ScrubFridgeWalk() {
  if (Sobjs.size() < 4) return;
  // Index 3 is the fourth spawned. A figure that is gone or inactive is left alone.
  engine::GameObject* fourth = Sobjs[3].get();
  if (!fourth || !fourth->activeSelf()) return;
  if (auto* move = fourth->GetComponent<CharaMove>()) move->WalkForward = true;
}

void ScrubWalkON::OnTriggerEnter(engine::Collider* other) {
  if (!ScrubManager::IsPlayerSolid(other)) return;
  if (auto* quest = engine::Required(ScrubManager::Instance, "ScrubManager")) quest->ScrubFridgeWalk();
}

}  // namespace game
