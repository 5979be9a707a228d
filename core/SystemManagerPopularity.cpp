// The popularity tally: five characters a frame over the roster, then the
// clerks, crowd members, police and the switchable body at fixed indices,
// summing how much each likes the player; at the end the information panel
// shows the result and the popularity trophies are given.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "characters/CharacterStatus.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/ui/Text.h"
#include "interface/CanvasInfoManager.h"
#include "people/StudentManager.h"
#include "vehicles/PoliceManager.h"

namespace game {

namespace {

// Trophy identities of the popularity totals.
constexpr int kLikeMinus500 = 28, kLikeMinus100 = 29, kLikePlus100 = 30, kLikePlus200 = 31, kLikePlus300 = 32,
              kLikePlus400 = 33, kLikePlus500 = 34, kLikeMinus1000 = 38;

// A list shorter than the index gives null, so the fixed numbers used below need no size check of
// their own.
engine::GameObject* At(const StudentManager::Bodies& list, size_t i) { return i < list.size() ? list[i].get() : nullptr; }

}  // namespace

// Maps one tally number to a body, testing the fixed numbers before walking the roster lists. Null
// means that this number has nobody to count, not that the tally is over, so PopCalc steps past
// it.
engine::GameObject* SystemManager::PopCalcBody(int k) const {
  StudentManager* roster = engine::Required(StudentManager::Instance, "StudentManager");
  auto switchable = [this](size_t n) { return n < ChangeCharacter.size() ? ChangeCharacter[n].get() : nullptr; };
  PoliceManager* police = engine::Required(PoliceManager::Instance, "PoliceManager");
  // Indices past the roster that always stand for the same characters.
  switch (k) {
    case 128: return roster ? At(roster->Clerks, 12) : nullptr;
    case 130: return roster ? At(roster->MobOthers, 0) : nullptr;
    case 131: return roster ? At(roster->MobOthers, 1) : nullptr;
    case 134: return roster ? At(roster->Clerks, 11) : nullptr;
    case 135: return police ? police->PoliceManLive.get() : nullptr;
    case 136: return police ? police->PoliceWomanLive.get() : nullptr;
    case 138: return roster ? At(roster->Clerks, 3) : nullptr;
    case 140: return roster ? At(roster->MobOthers, 5) : nullptr;
    case 142: return roster ? At(roster->Clerks, 9) : nullptr;
    case 143: return roster ? At(roster->Clerks, 6) : nullptr;
    case 144: return switchable(4);
    case 148: return roster ? At(roster->Clerks, 5) : nullptr;
    default: break;
  }
  if (!roster || k < 0) return nullptr;
  // The six classes in order, then the teachers without the last.
  const StudentManager::Bodies* lists[] = {&roster->Students1_1, &roster->Students1_2, &roster->Students2_1,
                                           &roster->Students2_2, &roster->Students3_1, &roster->Students3_2};
  // The remainder left after each list is taken off becomes the seat in the next one. If the first
  // two lists held 18 seats each, k = 20 would fail the first, drop to 2 and take the third seat
  // of the second.
  size_t index = static_cast<size_t>(k);
  for (const auto* list : lists) {
    if (index < list->size()) {
      // An empty seat ends the search here instead of sliding on to the next list. The two
      // exceptions below compare k, the number across all lists, not the seat within this list.
      // While that switchable body is the one being played, the seat gives null, so the player is
      // not tallied through it.
      if (engine::GameObject* body = (*list)[index].get()) return body;
      // The two empty seats stand for the switchable body not being played.
      if (k == 7 && m_CharaNum != 1) return switchable(1);
      if (k == 47 && m_CharaNum != 0) return switchable(0);
      return nullptr;
    }
    index -= list->size();
  }
  // The empty test comes first because size() is unsigned: 0 - 1 would wrap to a huge count and
  // let the index run past the list.
  const size_t teachers = roster->Teachers.empty() ? 0 : roster->Teachers.size() - 1;
  return index < teachers ? roster->Teachers[index].get() : nullptr;
}

// Only arms the tally; the counting happens in later PopCalc calls. Calling it midway throws away
// the partial sums and starts again from number 0. The lists in LoverObj are left as they are.
void SystemManager::PopCalcBegin() {
  PopLike = 0;
  PopCalcCnt = 0;
  PopularityCalcFlag = true;
  FriendsCnt = 0;
  LoversCnt = 0;
}

// Each call advances five numbers and returns, so it has to be called repeatedly until it clears
// PopularityCalcFlag. Until then PopLike and both counts hold partial sums.
void SystemManager::PopCalc() {
  if (!PopularityCalcFlag) return;
  const int playerID = m_CharacterStatus ? m_CharacterStatus->ID : -1;
  const bool hasLovers = m_CharaNum >= 0 && m_CharaNum < static_cast<int>(LoverObj.size());
  // PopCalcCnt moves in the loop header, so a number skipped by continue still advances the tally.
  for (int n = 0; n < 5; ++n, ++PopCalcCnt) {
    engine::GameObject* body = PopCalcBody(PopCalcCnt);
    auto* status = body ? body->GetComponent<CharacterStatus>() : nullptr;
    // A player body without a character number likes nobody and is liked by nobody.
    if (!status || playerID < 0 || playerID >= static_cast<int>(status->Likability.size())) continue;
    const int like = status->Likability[static_cast<size_t>(playerID)];
    PopLike += static_cast<float>(like);
    // The higher limit is tested first, so a lover is not counted as a friend too.
    if (like >= LikeLover) {
      if (hasLovers) {
        auto& lovers = LoverObj[static_cast<size_t>(m_CharaNum)].List;
        // The list outlives a tally, so a body found again in the next one must not be added
        // twice.
        if (std::none_of(lovers.begin(), lovers.end(), [&](const auto& h) { return h.get() == body; }))
          lovers.emplace_back(body);
      }
      ++LoversCnt;
    } else if (like >= LikeFriend) {
      ++FriendsCnt;
    }
  }
  // The count moves in fives and may jump over the limit, hence a comparison and not an equality.
  // With a limit of 148 it would go on at 145 and finish at 150.
  if (PopCalcCnt <= MaxCharacter) return;
  PopularityCalcFlag = false;
  PopCalcCnt = 0;
  // From here PopLike is the score, a tenth of the summed liking: a sum of 1234 shows as 123.4,
  // and the trophy at 100 needs a sum of 1000.
  PopLike = std::floor(PopLike) / 10;
  if (CanvasInfoManager* info = engine::Required(CanvasInfoManager::Instance, "CanvasInfoManager")) {
    char pop[32];
    std::snprintf(pop, sizeof pop, "%.7g", PopLike);
    if (auto* t = info->Text_Pop.get()) t->text = pop;
    if (auto* t = info->Text_Friend.get()) t->text = std::to_string(FriendsCnt);
    if (auto* t = info->Text_Lover.get()) t->text = std::to_string(LoversCnt);
  }
  if (TrophyManager* trophies = engine::Required(TrophyManager::Instance, "TrophyManager")) {
    const struct {
      bool reached;
      int id;
    } totals[] = {{PopLike <= -100, kLikeMinus100}, {PopLike <= -500, kLikeMinus500}, {PopLike <= -1000, kLikeMinus1000},
                  {PopLike >= 100, kLikePlus100},   {PopLike >= 200, kLikePlus200},   {PopLike >= 300, kLikePlus300},
                  {PopLike >= 400, kLikePlus400},   {PopLike >= 500, kLikePlus500}};
    // Every total reached is reported, not just the furthest: a score of 320 clears the ones for
    // 100, 200 and 300.
    for (const auto& t : totals)
      if (t.reached) trophies->MissionClear(t.id);
  }
}

int SystemManager::GetLoversCnt(bool Refresh) {
  if (Refresh) {
    PopCalcBegin();
    PopCalc();
  }
  return LoversCnt;
}

// PopCalc only adds to the played body's list; this takes out those whose liking has fallen below
// LikeLover or whose body or status is gone. Without a valid player number the whole list is
// emptied. LoversCnt does not change.
void SystemManager::PopCalcDelete() {
  if (m_CharaNum < 0 || m_CharaNum >= static_cast<int>(LoverObj.size())) return;
  const int playerID = m_CharacterStatus ? m_CharacterStatus->ID : -1;
  auto& lovers = LoverObj[static_cast<size_t>(m_CharaNum)].List;
  std::erase_if(lovers, [&](const engine::Handle<engine::GameObject>& h) {
    auto* status = h ? h->GetComponent<CharacterStatus>() : nullptr;
    if (!status || playerID < 0 || playerID >= static_cast<int>(status->Likability.size())) return true;
    return status->Likability[static_cast<size_t>(playerID)] < LikeLover;
  });
}

}  // namespace game
