#include "people/CharacterAI_Set.h"

#include "engine/core/Hook.h"

#include <array>
#include <string_view>

#include "people/AI_MovePointManager.h"
#include "engine/core/Debug.h"

namespace game {

using engine::Handle;
using engine::Transform;
using NextMove = CharacterAI_Time::NextMove;

namespace {

bool Has(const std::string& s, std::string_view w) { return s.find(w) != std::string::npos; }

std::string NameOf(const Handle<Transform>& t) {
  const Transform* p = t.get();
  return p && p->gameObject() ? p->gameObject()->name : std::string();
}

bool IsPlatform(const Handle<Transform>& t) { return t && Has(NameOf(t), "Kyodan"); }

bool IsRoutePlatform(const Handle<Transform>& t) {
  const std::string n = NameOf(t);
  const size_t at = n.find("Kyodan");
  return t && at != std::string::npos && at > 0;
}

}  // namespace

int CharacterAI_Set::GetClassRoomNum(const std::string& str) {
  static constexpr std::array<std::pair<std::string_view, int>, 6> kWords = {
      {{"1_1", 11}, {"1_2", 12}, {"2_1", 21}, {"2_2", 22}, {"3_1", 31}, {"3_2", 32}}};
  for (const auto& [word, num] : kWords) {
    const size_t at = str.find(word);
    if (at != std::string::npos && at > 0) return num;
  }
  return 0;
}

Handle<Transform> CharacterAI_Set::KyodanReplace(const Handle<Transform>& trm, int num) {
  AI_MovePointManager* mp = engine::Required(AI_MovePointManager::Instance, "AI_MovePointManager");
  const bool known = num == 11 || num == 12 || num == 21 || num == 22 || num == 31 || num == 32;
  if (!trm || !mp || !known) return trm;
  const std::string n = NameOf(trm);
  const std::vector<AI_MovePointManager::Kyodan>* arr = nullptr;
  if (Has(n, "KyodanC"))
    arr = &mp->KyodanPosC;
  else if (Has(n, "KyodanL"))
    arr = &mp->KyodanPosL;
  else if (Has(n, "KyodanR"))
    arr = &mp->KyodanPosR;
  else if (Has(n, "Rotate") && Has(n, "Kyodan"))
    arr = &mp->KyodanPosRotate;
  if (!arr) return trm;
  Transform* to = AI_MovePointManager::KyodanAt(*arr, num);
  // A classroom without its platform point keeps the template point.
  return to ? Handle<Transform>(to) : trm;
}

CharacterAI_Time::NextMoveListRef CharacterAI_Set::GetNextMove() const {
  return Flatten(gameObject() ? gameObject()->name : std::string());
}

CharacterAI_Time::NextMoveListRef CharacterAI_Set::Flatten(const std::string& setName) const {
  size_t total = 0;
  for (const CharacterAI_TimeExt& block : AItime) {
    const CharacterAI_Time* tmpl = block.AItime.get();
    if (!tmpl) break;
    total += static_cast<size_t>(tmpl->GetNextMoveCnt());
  }
  auto out = std::make_shared<CharacterAI_Time::NextMoveList>();
  out->reserve(total);
  const bool teacher = Has(setName, "Sensei");
  int num = 0;
  for (size_t bi = 0; bi < AItime.size(); ++bi) {
    const CharacterAI_TimeExt& block = AItime[bi];
    const CharacterAI_Time* tmpl = block.AItime.get();
    if (!tmpl) break;
    if (!tmpl->nextMove) continue;
    for (const CharacterAI_Time::NextMoveRef& src : *tmpl->nextMove) {
      auto nm = std::make_shared<NextMove>();
      if (src) nm->DeepCopy(*src);
      nm->SetName = setName;
      if (block.Skip) {
        nm->Skip = true;
        nm->SkipFromSet = true;
      }
      if (block.BeginTimeE && block.EndTimeE && block.BeginTimeE != block.EndTimeE) {
        nm->BeginTimes = block.BeginTimeE;
        nm->EndTimes = block.EndTimeE;
      }
      if (teacher) {
        if (Has(nm->title, "Goto_")) num = GetClassRoomNum(nm->title);
        if (Has(nm->title, "Begin_Teach")) {
          bool any = IsPlatform(nm->StartPoint) || IsPlatform(nm->Agent_Target) || IsPlatform(nm->nextTarget);
          if (!any && nm->PatrolPoint)
            for (const auto& p : *nm->PatrolPoint)
              if (IsRoutePlatform(p)) {
                any = true;
                break;
              }
          // The first entry of a list has nothing before it to name the classroom:
          // it keeps the class number found so far.
          if (any && !out->empty()) {
            const NextMove& prev = *out->back();
            int found = 0;
            if (prev.PatrolPoint && prev.PatrolPoint->size() >= 2)
              found = GetClassRoomNum(NameOf((*prev.PatrolPoint)[1]));
            else if (bi > 0 && AItime[bi - 1].AItime && AItime[bi - 1].AItime->gameObject())
              found = GetClassRoomNum(AItime[bi - 1].AItime->gameObject()->name);
            if (found != 0) num = found;
          }
          if (any && num != 0) {
            nm->StartPoint = KyodanReplace(nm->StartPoint, num);
            nm->Agent_Target = KyodanReplace(nm->Agent_Target, num);
            nm->nextTarget = KyodanReplace(nm->nextTarget, num);
            if (nm->PatrolPoint)
              for (auto& p : *nm->PatrolPoint)
                if (IsRoutePlatform(p)) p = KyodanReplace(p, num);
          }
        }
      }
      out->push_back(std::move(nm));
    }
  }
  return out;
}

CharacterAI_Time::TimesRef CharacterAI_Set::GetBeginTime(int i) const {
  return i >= 0 && i < static_cast<int>(AItime.size()) ? AItime[static_cast<size_t>(i)].BeginTimeE : nullptr;
}

CharacterAI_Time::TimesRef CharacterAI_Set::GetEndTime(int i) const {
  return i >= 0 && i < static_cast<int>(AItime.size()) ? AItime[static_cast<size_t>(i)].EndTimeE : nullptr;
}

CharacterAI_Time::TimesRef CharacterAI_Set::GetBeginTimeM(int i) {
  CharacterAI_Time::TimesRef t = GetBeginTime(i);
  if (!t) return t;
  if (t->Second == 0) {
    t->Minute -= 1;
    t->Second = 59;
  } else {
    t->Second -= 1;
  }
  return t;
}

void CharacterAI_Set::DebugLog(const std::string& message) const {
  engine::Debug::Log(gameObject() ? gameObject()->name + ": " + message : message);
}

void CharacterAI_Set::DebugLogError(const std::string& message) const {
  engine::Debug::LogError(gameObject() ? gameObject()->name + ": " + message : message);
}

}  // namespace game
