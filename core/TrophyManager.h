#pragma once
// The town's trophy list: clearing by identity shows a banner with a sound,
// gives the reward and writes the list at once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"

namespace game {

class SitObject;

struct Trophy {
  enum class ID : int {
    None = 0,
    Jugyou_Kateika_Ankou = 1,
    Jugyou_Kokugo = 2,
    Jugyou_PC = 3,
    Jugyou_Taiiku_Marathon = 4,
    Jugyou_Taiiku_Ballet = 5,
    Jugyou_Taiiku_Swim = 6,
    Event_Ga = 7,
    Event_Gaikotu = 8,
    Event_Yakuza = 9,
    Yuenchi_CoffeeCup = 10,
    Yuenchi_FreeFall = 11,
    Yuenchi_Kanransya = 12,
    Yuenchi_JetCoaster = 13,
    Yuenchi_SwanBoat = 14,
    Yuenchi_Teddy = 15,
    Sushiya_Eat = 16,
    Car230kmh = 17,
    SitMySeat = 18,
    Event_Ankou = 19,
    CarSchoolRoof = 20,
    GoumonSankakuMokuba = 21,
    GoumonKousoku = 22,
    GoumonHarituke = 23,
    GoumonDenkiIsu = 24,
    Event_UFO = 25,
    Event_Zou = 26,
    Jugyou_Eigo = 27,
    LikeMinus500 = 28,
    LikeMinus100 = 29,
    LikePlus100 = 30,
    LikePlus200 = 31,
    LikePlus300 = 32,
    LikePlus400 = 33,
    LikePlus500 = 34,
    Event_LostPerson = 35,
    Kill_100over = 36,
    Event_Momogumi = 37,
    LikeMinus1000 = 38,
    Event_TeddyShowClear = 39,
    Event_PartyPeople = 40,
    Event_Wedding1 = 41,
    Suiro = 42,
    JetAoiRun = 43,
    FindVelourOstrin = 44,
    ScrubCollect = 45,
    SuiroGaikotu = 46,
  };
  static constexpr int kCount = 46;  // identities without None

  int tID = 0;
  bool Clear = false;
  bool Skip = false;
  bool Secret = false;

  // The enum name of an identity (also its title's localisation key); empty when unknown.
  static std::string_view Name(int tid);
  static std::optional<int> FromName(std::string_view name);
};

// The page order and flags of the trophies, read from data/trophies/list.json.
// Every identity once; each has its title in the word table.
struct TrophyList {
  // False with every error (file and entry) in LastErrors; `out` is left alone then.
  static bool Load(const std::string& resourcePath, std::vector<Trophy>& out);
  static bool Parse(const std::string& text, const std::string& file, std::vector<Trophy>& out,
                    const std::vector<std::string>* titleKeys);
  static const std::vector<std::string>& LastErrors();
  // Every identity in number order: the list used when the file is unusable.
  static std::vector<Trophy> Fallback();
};

class TrophyManager : public engine::Behaviour {
 public:
  static inline engine::Handle<TrophyManager> Instance;

  std::vector<Trophy> trophys;
  bool ScrubCollectRunning = false;

  void Awake() override { engine::ClaimInstance(this, Instance); }
  void OnDestroy() override { engine::ReleaseInstance(this, Instance); }

  // Clears every uncleared trophy of that identity: banner, sound, reward, save.
  void MissionClear(int tid);
  // The clear flag of the first trophy of that identity; false when none has it.
  bool MissionCheck(int tid) const;
  int ClearedCount() const;
  void ClearCopy(const std::vector<Trophy>& trp);
  void TrophyReward(int tID);
  // The place and seat trophies of where the player is now: call it with the
  // seat when the player has sat down, and with none when the player lies down
  // or a body's walk ends. Without a seat it does nothing unless the player sits.
  void SitAreaCheckAll(SitObject* obj);
  // Writes the list and the controlled character's record. In a new game that
  // has not been saved yet the slot still holds another game: nothing is written
  // then, and the next save of the game carries the clears.
  void Save();
  void Load();
};

}  // namespace game
