// The popularity tally: five characters a frame over the roster, summing how
// much each likes the player. The fixed characters past the roster (clerks,
// crowd, police) and the popularity trophies are still to come.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "engine/ui/Text.h"
#include "interface/CanvasInfoManager.h"
#include "people/StudentManager.h"

namespace game {

namespace {

// The body at walk index k: the six classes in order, then the teachers without the last.
engine::GameObject* TallyBody(int k) {
  StudentManager* roster = StudentManager::Instance.get();
  if (!roster || k < 0) return nullptr;
  const StudentManager::Bodies* lists[] = {&roster->Students1_1, &roster->Students1_2, &roster->Students2_1,
                                           &roster->Students2_2, &roster->Students3_1, &roster->Students3_2};
  size_t index = static_cast<size_t>(k);
  for (const auto* list : lists) {
    if (index < list->size()) return (*list)[index].get();
    index -= list->size();
  }
  const size_t teachers = roster->Teachers.empty() ? 0 : roster->Teachers.size() - 1;
  return index < teachers ? roster->Teachers[index].get() : nullptr;
}

}  // namespace

void SystemManager::PopCalcBegin() {
  PopLike = 0;
  PopCalcCnt = 0;
  PopularityCalcFlag = true;
  FriendsCnt = 0;
  LoversCnt = 0;
}

void SystemManager::PopCalc() {
  if (!PopularityCalcFlag) return;
  const int playerID = m_CharacterStatus ? m_CharacterStatus->ID : -1;
  const bool hasLovers = m_CharaNum >= 0 && m_CharaNum < static_cast<int>(LoverObj.size());
  for (int n = 0; n < 5; ++n, ++PopCalcCnt) {
    engine::GameObject* body = TallyBody(PopCalcCnt);
    auto* status = body ? body->GetComponent<CharacterStatus>() : nullptr;
    // A player body without a character number likes nobody and is liked by nobody.
    if (!status || playerID < 0 || playerID >= static_cast<int>(status->Likability.size())) continue;
    const int like = status->Likability[playerID];
    PopLike += static_cast<float>(like);
    if (like >= LikeLover) {
      if (hasLovers) {
        auto& lovers = LoverObj[m_CharaNum].List;
        if (std::none_of(lovers.begin(), lovers.end(), [&](const auto& h) { return h.get() == body; }))
          lovers.emplace_back(body);
      }
      ++LoversCnt;
    } else if (like >= LikeFriend) {
      ++FriendsCnt;
    }
  }
  if (PopCalcCnt <= MaxCharacter) return;
  PopularityCalcFlag = false;
  PopCalcCnt = 0;
  PopLike = std::floor(PopLike) / 10;
  if (CanvasInfoManager* info = CanvasInfoManager::Instance.get()) {
    char pop[32];
    std::snprintf(pop, sizeof pop, "%.7g", PopLike);
    if (auto* t = info->Text_Pop.get()) t->text = pop;
    if (auto* t = info->Text_Friend.get()) t->text = std::to_string(FriendsCnt);
    if (auto* t = info->Text_Lover.get()) t->text = std::to_string(LoversCnt);
  }
}

void SystemManager::PopCalcDelete() {
  if (m_CharaNum < 0 || m_CharaNum >= static_cast<int>(LoverObj.size())) return;
  const int playerID = m_CharacterStatus ? m_CharacterStatus->ID : -1;
  auto& lovers = LoverObj[m_CharaNum].List;
  std::erase_if(lovers, [&](const engine::Handle<engine::GameObject>& h) {
    auto* status = h ? h->GetComponent<CharacterStatus>() : nullptr;
    if (!status || playerID < 0 || playerID >= static_cast<int>(status->Likability.size())) return true;
    return status->Likability[playerID] < LikeLover;
  });
}

}  // namespace game
