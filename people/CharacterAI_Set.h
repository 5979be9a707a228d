#pragma once
// One weekday set: an ordered list of blocks, each a window of the day and a
// template runner whose entries the block contributes. A character's list for
// the day is the set's flattened, freshly copied entries (GetNextMove).
//
// The set's object name matters: a name containing "Sensei" is a teacher's set,
// whose "Begin_Teach" entries have their template platform points replaced by
// the platform of the classroom the entry before names; a name containing
// "Yuenchi" is an amusement-park day.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"

namespace game {

class CharacterAI_Set : public engine::Behaviour {
 public:
  using Times = CharacterAI_Time::Times;

  // One block: a window and the template runner it copies entries from.
  struct CharacterAI_TimeExt {
    bool Skip = false;  // every entry copied from the block becomes a Skip entry
    CharacterAI_Time::TimesRef BeginTimeE, EndTimeE;
    engine::Handle<CharacterAI_Time> AItime;  // null ends the set
  };

  std::string Setumei;
  std::string title;
  std::vector<CharacterAI_TimeExt> AItime;
  CharacterAI::Place Place = CharacterAI::Place::None;

  // The flattened, freshly copied list; null when the first block has no
  // template is never returned: an empty list then.
  CharacterAI_Time::NextMoveListRef GetNextMove() const;
  // 11, 12, 21, 22, 31 or 32 for the first of "1_1" ... "3_2" (in that order)
  // found in str at a position above 0; otherwise 0.
  static int GetClassRoomNum(const std::string& str);
  // The classroom's own platform point for a template platform point.
  static engine::Handle<engine::Transform> KyodanReplace(const engine::Handle<engine::Transform>& trm, int num);
  CharacterAI_Time::TimesRef GetBeginTime(int i) const;
  CharacterAI_Time::TimesRef GetEndTime(int i) const;
  // Block i's begin time moved one second earlier in place.
  CharacterAI_Time::TimesRef GetBeginTimeM(int i);

  void DebugLog(const std::string& message) const;
  void DebugLogError(const std::string& message) const;

  // The flattening on a name (the object's name in the scene; tests may pass any).
  CharacterAI_Time::NextMoveListRef Flatten(const std::string& setName) const;
};

}  // namespace game
