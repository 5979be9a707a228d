/*
 * Picks the greeting key for a cat or child body from small grids filled in the constructor, where
 * row 0 holds the neutral line and row Sex + 1 the lines for that sex. Both getters first draw for
 * the neutral line, then fall back on the row.
 */
#include "people/ChatManager.h"

#include "engine/core/Instance.h"

#include "core/SystemManager.h"
#include "engine/core/Hook.h"
#include "engine/math/Random.h"

namespace game {

engine::Handle<ChatManager> ChatManager::Instance;

namespace {
constexpr float kNoon = 43200.0f;
}

ChatManager::ChatManager() {
  str_CatSee[0][0] = "何この猫？";
  str_CatSee[1][0] = "エサはやらんぞ。俺は犬派だ。";
  str_CatSee[2][0] = "猫ちゃん、おはよう。";
  str_CatSee[2][1] = "猫ちゃん、元気？";
  str_ChildSee[0][0] = "君、迷子かな？";
  str_ChildSee[1][0] = "ここは子供が来るところじゃねえぞ。";
  str_ChildSee[2][0] = "何で子供が学校にいるの？";
}

void ChatManager::Awake() { engine::ClaimInstance(this, Instance); }

// A second manager being destroyed must not clear the pointer to the one in use.
void ChatManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

namespace {
// Row Sex + 1 of the grid, or row 0 for a sex the grid has no row for.
const std::string& BySex(const ChatManager::Grid& g, int sex, int col) {
  // Sex 0 reads row 1 and Sex 1 row 2; Sex -1 gives row 0, which counts as no row and yields the
  // neutral line.
  const int row = sex + 1;
  return row >= 1 && row < static_cast<int>(g.size()) ? g[static_cast<size_t>(row)][static_cast<size_t>(col)] : g[0][0];
}
}  // namespace

std::string ChatManager::GetAisatuCat(int Sex, CharacterStatus::Personality, int, int) const {
  if (engine::Random::Range(0, 3) == 0) return str_CatSee[0][0];
  if (Sex == 1) {
    // Only this row has a second cat line, used after noon; without a SystemManager the first is
    // taken.
    const SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
    return BySex(str_CatSee, Sex, sm && sm->GameTime > kNoon ? 1 : 0);
  }
  return BySex(str_CatSee, Sex, 0);
}

std::string ChatManager::GetAisatuChild(int Sex, CharacterStatus::Personality, int, int) const {
  if (engine::Random::Range(0, 3) == 0) return str_ChildSee[0][0];
  return BySex(str_ChildSee, Sex, 0);
}

}  // namespace game
