// The trophies for sitting in the right place: lessons in the school, the
// amusement park's rides and the torture seats.
#include <cmath>

#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "people/CharacterAI.h"
#include "people/StudentManager.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "visibility/IsRendered.h"

namespace game {

using engine::GameObject;
using ID = Trophy::ID;

namespace {

constexpr int I(ID id) { return static_cast<int>(id); }

// Looks for the component on the body's children as well; a body without one counts as not seen.
bool Seen(const GameObject* body) {
  const IsRendered* seen = body->GetComponentInChildren<IsRendered>(true);
  return seen && seen->isRendered;
}

// Matches "Teach" anywhere in the AI's title, with that capital letter; a body without a
// CharacterAI is not teaching.
bool Teaching(const GameObject* body) {
  const CharacterAI* ai = body->GetComponent<CharacterAI>();
  return ai && ai->AItitle.find("Teach") != std::string::npos;
}

// x/z boxes of the amusement park, bounds exclusive.
struct RideBox {
  // Each pair runs from low to high, also for negative values; a swapped pair would never match.
  float x0, x1, z0, z1;
  ID trophy;
};
// The boxes do not overlap, so one position wins at most one ride. For example x -110, z -150 lies
// in the first box, while x -120 exactly is outside it.
constexpr RideBox kRides[] = {
    {-120, -102, -161, -145, ID::Yuenchi_CoffeeCup}, {-148, -137, -152, -85, ID::Yuenchi_Kanransya},
    {-227, -179, -141, -85, ID::Yuenchi_SwanBoat},   {-240, -108, -191, -179, ID::Yuenchi_FreeFall},
    {-120, -87, -88, -46, ID::Yuenchi_Teddy},
};

struct SeatName {
  const char* name;
  ID trophy;
};
// Compared with the seat object's whole name, so a renamed or numbered copy such as "GoumonKousoku
// (1)" no longer counts.
constexpr SeatName kTortureSeats[] = {{"GoumonDenkiIsu", ID::GoumonDenkiIsu},
                                      {"GoumonHarituke", ID::GoumonHarituke},
                                      {"GoumonKousoku", ID::GoumonKousoku},
                                      {"GoumonSankakuMokuba", ID::GoumonSankakuMokuba}};

}  // namespace

void TrophyManager::SitAreaCheckAll(SitObject* obj) {
  if (!obj && !Sit::isCharacterSitting) return;
  SystemManager* sm = engine::Required(SystemManager::Instance, "SystemManager");
  if (!sm) return;
  // One reading of the player's position serves the lessons and the rides below.
  const float x = sm->Mx, y = sm->My, z = sm->Mz;

  if (sm->m_CharaPlace == SystemManager::PlaceID::SchoolIn)
    if (StudentManager* roster = engine::Required(StudentManager::Instance, "StudentManager")) {
      // A height gap under 2 stands for the same floor: with the player at 4, a teacher at 5.5
      // counts and one at 8 does not. The teacher must also be rendered and teaching at that
      // moment.
      auto lesson = [&](const engine::Handle<GameObject>& h, ID trophy) {
        const GameObject* teacher = h.get();
        if (teacher && std::abs(teacher->transform()->position().y - y) < 2.0f && Seen(teacher) && Teaching(teacher))
          MissionClear(I(trophy));
      };
      lesson(roster->Teacher_Kokugo, ID::Jugyou_Kokugo);
      lesson(roster->Teacher_Eigo, ID::Jugyou_Eigo);
      // The player has to be inside this box; the cook's own position is tested separately.
      const bool inKitchen = x > 19.6f && x < 35.23f && y > 4 && y < 7.174f && z > 88 && z < 97.73f;
      if (const GameObject* cook = roster->Teacher_Kateika.get(); inKitchen && cook && Teaching(cook)) {
        const engine::Vector3 p = cook->transform()->position();
        // A cook who is not rendered still counts when under 40 from the player and between
        // heights 3 and 6, so looking away does not lose the trophy.
        if (Seen(cook) || (sm->GetDistancePlayer(p) < 40.0f && p.y > 3 && p.y < 6))
          MissionClear(I(ID::Jugyou_Kateika_Ankou));
      }
    }

  // Height and m_CharaPlace are not checked, so any sitting or lying inside a box counts, whatever
  // the seat.
  for (const RideBox& b : kRides)
    if (x > b.x0 && x < b.x1 && z > b.z0 && z < b.z1) MissionClear(I(b.trophy));

  // The seat the player's sit ability holds (the coaster cars).
  if (GameObject* body = sm->m_Character.get())
    if (auto* cc = body->GetComponent<packages::controller::RigidbodyCharacterController>())
      if (Sit* sit = cc->GetAbility<Sit>())
        if (const SitObject* seat = sit->m_SitObject.get();
            seat && seat->gameObject()->name.find("coaster") != std::string::npos)
          MissionClear(I(ID::Yuenchi_JetCoaster));

  // The seat is absent when the player lies down or a walk ends, so these trophies need a call
  // that passes one.
  if (obj)
    for (const SeatName& s : kTortureSeats)
      if (obj->gameObject()->name == s.name) MissionClear(I(s.trophy));
}

}  // namespace game
