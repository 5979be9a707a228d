// Sitting down: the timetable seat, the seat at the route's end or the seat of
// the room the route names; the desk and table actions with their props; the
// automatic seat choice, rooms from titles and the school bag.
#include <string>

#include "characters/CharacterStatus.h"
#include "characters/Sit.h"
#include "characters/SitObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Hook.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/ChairManager.h"
#include "people/CharacterAI.h"
#include "people/CharacterAI_Time.h"
#include "places/ItemSub.h"
#include "visibility/IsRendered.h"
#include "engine/math/Random.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using A = CharacterAI::ActionMode;
using Room = CharacterAI::Room;
using DT = DeskObjManager::Type;

namespace {

// Only the first occurrence counts, and it must not open the string: "2_Rika" contains "Rika" at
// index 2 and matches, while "Rika_2" has it at 0 and does not.
bool HasAfterStart(const std::string& s, const char* word) {
  const size_t at = s.find(word);
  return at != std::string::npos && at > 0;
}

// The food's wrapper comes off when it is in the hand.
void RemoveCover(GameObject* prop) {
  if (!prop) return;
  if (auto* item = prop->GetComponent<ItemSub>())
    if (GameObject* cover = item->CoverObj.get()) cover->SetActive(false);
}

}  // namespace

// Asks the controller first, then the body, and caches what it finds. The result can be null for a
// body that cannot sit.
Sit* CharacterAI::SitAbility() {
  if (!m_Sit && m_RigidbodyCC) m_Sit = m_RigidbodyCC->GetAbility<Sit>();
  if (!m_Sit) m_Sit = GetComponent<Sit>();
  return m_Sit.get();
}

// The seat is set before the ability starts, so it starts on the right one. If the character is
// sitting already, only the seat is exchanged.
void CharacterAI::SitOn(SitObject* seat) {
  Sit* sit = SitAbility();
  if (!sit || !seat) return;
  sit->SetSitObject(seat);
  if (!sit->IsActive()) sit->StartAbility();
}

// ---- rooms

Room CharacterAI::RoomFromTitle(const std::string& str, Room current) {
  // The tests run in sequence and the last match wins: a title like "1_Rika_PC" gives PC. When
  // nothing matches, the room passed in is kept.
  Room room = current;
  if (HasAfterStart(str, "Kateika")) room = Room::Kateika;
  if (HasAfterStart(str, "Rika")) room = Room::Rika;
  if (HasAfterStart(str, "Bijut")) room = Room::Bijutsu;
  if (HasAfterStart(str, "PC")) room = Room::PC;
  if (HasAfterStart(str, "Ongaku")) room = Room::Ongaku;
  if (HasAfterStart(str, "Tosyo")) room = Room::Tosyo;
  if (HasAfterStart(str, "Classroom") || HasAfterStart(str, "Kyoshitsu")) room = Room::Classroom;
  return room;
}

// Stores the answer in isRoom, so a title that names no room leaves the earlier one in force.
Room CharacterAI::GetRoomFromAITitle(const std::string& str) {
  isRoom = RoomFromTitle(str, isRoom);
  return isRoom;
}

// Unlike the title search, the first match wins here: points in route order, words in table order
// for each. An empty point ends the scan, and Tosyo and Classroom are not recognised from point
// names.
Room CharacterAI::RoomFromRoute(Room current) const {
  static const std::pair<const char*, Room> kWords[] = {
      {"Kateika", Room::Kateika}, {"Rika", Room::Rika}, {"Bijut", Room::Bijutsu}, {"PC", Room::PC},
      {"Ongaku", Room::Ongaku}};
  for (const auto& h : PatrolPoint) {
    const Transform* p = h.get();
    if (!p) break;
    const std::string& name = p->gameObject()->name;
    for (const auto& [word, room] : kWords)
      if (HasAfterStart(name, word)) return room;
  }
  return current;
}

// ---- sitting

void CharacterAI::SitAction(bool Reset) {
  NavMeshOFF();
  Sit* sit = SitAbility();
  if (sit) sit->SetEnabled(true);
  SitDisableColFlag = false;
  ActiveCol(true);
  // Seats are tried in order: the one the timetable assigned, then the one at the end of the
  // route, then one in the room the route names. The assigned seat is used once and cleared, so a
  // later sit does not return to it.
  if (SitObject* seat = SitEventObj.get()) {
    SitOn(seat);
    SitEventObj.reset();
    // The ability's own seat is preferred, since it may differ from the one requested.
    m_SittingSeat = sit && sit->m_SitObject ? sit->m_SitObject.get() : seat;
    CheckCompliteAfter(2.0f);
    if (Reset) isActionMode = ActionMode::None;
  } else if (PatrolEnd && !(sit && sit->IsActive())) {
    // isPatroled counts the points already passed, so the last one reached is one lower: after
    // three points it is index 2. The bounds test covers an unstarted route and one that has been
    // replaced.
    const int last = isPatroled - 1;
    SitObject* reached = nullptr;
    if (last >= 0 && last < static_cast<int>(PatrolPoint.size()))
      if (Transform* p = PatrolPoint[static_cast<size_t>(last)].get()) reached = p->GetComponent<SitObject>();
    if (reached) {
      SitOn(reached);
      CheckCompliteAfter(1.0f);
      if (Reset) isActionMode = ActionMode::None;
    } else {
      isRoom = RoomFromRoute(isRoom);
      // Without a room nothing is scheduled and the mode stays. With a room the completion is
      // scheduled even if no seat was found, so a missing seat does not stall the timetable.
      if (isRoom != Room::None) {
        SitObject* seat = RoomSeat(isRoom);
        if (seat) {
          SitOn(seat);
          m_SittingSeat = sit && sit->m_SitObject ? sit->m_SitObject.get() : seat;
        }
        CheckCompliteAfter(2.0f);
        if (Reset) isActionMode = ActionMode::None;
      }
    }
  }
  if (sit && sit->IsActive()) {
    SitFlag = true;
    // Seated where nobody sees: frozen once settled, like any hidden body.
    if (!IsInvoking("SitAnimeOFFonNoRender")) Invoke("SitAnimeOFFonNoRender", 5.0f);
  }
}

SitObject* CharacterAI::RoomSeat(Room room) {
  ChairManager* chairs = ChairManager::Instance.get();
  if (!chairs) {
    LogOnce("no seats for rooms in the scene");
    return nullptr;
  }
  // A character without a number takes the first student's seat.
  return chairs->IDCheck(CharacterNum() >= 0 ? CharacterNum() : 1, room);
}

void CharacterAI::SitSeatAuto(bool Instant) {
  // The current title is tried first. Since a title without a room keeps isRoom, a room known from
  // before is used too, and the search through earlier entries then does not start.
  GetRoomFromAITitle(AItitle);
  // Earlier entries of the day may name the room (index 0 is not tried).
  if (CharacterAI_Time* runner = Runner())
    for (int i = runner->NowState; isRoom == Room::None && i >= 1; --i) GetRoomFromAITitle(runner->GetAITitle(i));
  if (isRoom == Room::None) return;
  SitObject* seat = RoomSeat(isRoom);
  if (!seat) return;
  Sit* sit = SitAbility();
  if (sit) sit->SetSitObject(seat);
  Transform* st = seat->transform();
  Agent_Target = st;
  // Must precede the new route: the point, the Patrol flag and the modes are set after it, so the
  // reset cannot undo them.
  ResetPatrol();
  bool walk = false;
  if (!Instant) {
    // The walk is the seat alone, in the brain's own route: the timetable
    // entry's route stays as the data gave it.
    PatrolPoint = {engine::Handle<Transform>(st)};
    Patrol = true;
    isPatrolMode = PatrolMode::Point;
    ChangeMoveMode(MoveMode::Goto);
    // The limit is a squared distance, so the character walks when the seat is within about 12.2
    // units. Farther away, or without a render tracker, it is placed at the seat instead.
    walk = (st->position() - transform()->position()).sqrMagnitude() <= 150.0f && m_IsRendered;
  }
  if (!walk) {
    const Vector3 at = st->position() + Vector3{0, 1, 0};
    transform()->SetPosition(at);
    // Transform and rigidbody are both given the position, so that physics does not carry on from
    // the old place.
    if (auto* rb = m_Rigidbody.get()) rb->SetPosition(at);
    // Only the instant variant sits down here; a character merely placed at the seat has its route
    // and patrol set for the rest.
    if (Instant && sit && !sit->IsActive()) sit->StartAbility();
  }
  // Just a classroom seat becomes the character's own. The two bag methods depend on m_MySeat and
  // do nothing until it is set.
  if (isRoom == Room::Classroom) m_MySeat = seat;
  SitDisableColFlag = true;
  m_SittingSeat = seat;
}

// ---- desk and table actions

GameObject* CharacterAI::PlaceProp(Transform* at, DT type, bool parent, bool sexed) {
  // Without a desk manager or an anchor nothing is made and null comes back, so callers can pass a
  // missing hand or seat unchecked. When sexed is false, 0 is passed as the sex.
  DeskObjManager* desk = engine::Required(DeskObjManager::Instance, "DeskObjManager");
  if (!desk || !at) return nullptr;
  const CharacterStatus* st = m_CharacterStatus.get();
  const int sex = sexed && st ? st->Sex : 0;
  GameObject* prop = desk->GetObj(at, type, parent, sex, nullptr);
  // Kept in the list of temporary props, so the object can be found again later; GetWillDestroyObj
  // returns the newest.
  if (prop) WillDestoryObj.emplace_back(prop);
  return prop;
}

void CharacterAI::DeskAction(ActionMode amode, bool Reset) {
  // Writing expects the character seated already; the others seat it first.
  if (amode != A::SitNote && !m_SittingSeat) SitSeatAuto(true);
  CharacterStatus* st = m_CharacterStatus.get();
  Transform* right = st ? st->HandRtrm.get() : nullptr;
  Transform* left = st ? st->HandLtrm.get() : nullptr;
  // Read after the automatic seating above, which sets m_SittingSeat. It can still be null when no
  // room or seat was found.
  SitObject* seatObj = m_SittingSeat.get();
  Transform* seat = seatObj ? seatObj->transform() : nullptr;
  auto* cc = m_RigidbodyCC.get();
  auto upper = [&](const char* state) {
    if (cc) cc->TryStartGenericAnime("", state, true, false, false);
  };
  auto write = [&] {
    upper("desk_write");
    PlaceProp(right, DT::Enpitu, true, true);
    PlaceProp(seat, DT::Note, true, true);
  };
  switch (amode) {
    case A::SitNote:
      write();
      Invoke("AnimeOFF_NoRender", 1.0f);
      break;
    case A::SitActionRandom:
      // Two values lead to writing, which makes it twice as likely as sleeping or either sitting
      // pose. The default takes what remains.
      switch (engine::Random::Range(0, 6)) {
        case 0:
        case 1: write(); break;
        case 2: upper("desk_sleep"); break;
        case 3: upper("desk_sit_03"); break;
        case 4: upper("desk_sit_04"); break;
        default:
          upper("desk_smapho");
          PlaceProp(left, DT::SmartPhone, true, false);
          break;
      }
      Invoke("AnimeOFF_NoRender", 1.0f);
      break;
    case A::SitEatRandom: {
      // Remains null for a drink, which RemoveCover accepts. In the fourth case only the meal at
      // the seat is kept here, not the item in the hand.
      GameObject* food = nullptr;
      switch (engine::Random::Range(0, 5)) {
        case 0:
          upper("eat_standL");
          food = PlaceProp(right, DT::Onigiri, true, true);
          break;
        case 1:
          upper("eat_standL");
          food = PlaceProp(right, DT::Sandwich, true, true);
          break;
        case 2:
          upper("eat_standL");
          food = PlaceProp(right, DT::YakisobaPan, false, false);
          break;
        case 3:
          upper("eat01");
          PlaceProp(right, DT::Hasi, true, true);
          food = PlaceProp(seat, DT::Bentou, true, true);
          break;
        default:
          upper("drink 03");
          PlaceProp(right, engine::Random::Range(0, 2) == 0 ? DT::Greentea : DT::Coffee, true, true);
          break;
      }
      RemoveCover(food);
      // Applied once for each choice, the drinks included.
      if (st) st->AddHungry(-80);
      Invoke("AnimeOFF_NoRender", 2.0f);
      break;
    }
    case A::Eat02:
      EatKnifeForkStart(true);
      Invoke("AnimeOFF_NoRender", 2.0f);
      break;
    case A::ReadBook:
      PlaceProp(seat, DT::Book, true, true);
      break;
    case A::Danberu:
      DanberuStart(true);
      break;
    case A::KabanOku:
      PutBagOnDesk();
      break;
    case A::KabanToru:
      KabanToru();
      break;
    default:
      break;
  }
  // Completes at once: the poses go on playing, and the delayed AnimeOFF_NoRender calls run
  // independently of the timetable.
  ActionDone(Reset);
}

// ---- the school bag

void CharacterAI::PutBagOnDesk() {
  SitObject* seat = m_MySeat.get();
  Transform* bag = KabanTrm.get();
  if (!seat || !bag) return;
  // Attached without keeping the world position; the local position and rotation set next place
  // the bag relative to the seat.
  bag->SetParent(seat->transform(), false);
  bag->SetLocalPosition(isPlayerChara ? Vector3{-0.66f, 0, 0.6141f} : Vector3{-0.6322f, 0.1218f, 0.6141f});
  bag->SetLocalRotation(engine::Quaternion::Euler(0, 0, 0.633f));
  m_SittingSeat = seat;
}

void CharacterAI::KabanToru() {
  Transform* bag = KabanTrm.get();
  // SleepDissAction calls this whether or not a seat was taken, so a character without an own seat
  // or a bag leaves here unchanged.
  if (!m_MySeat || !bag) return;
  Transform* chest = CharacterChestT.get();
  // Falls back to the body's root when no chest transform is set; the same offsets are then
  // applied from there.
  if (!chest) chest = transform();
  bag->SetParent(chest, false);
  bag->SetLocalPosition({0.3223f, -0.3544f, -0.259f});
  bag->SetLocalRotation(engine::Quaternion::Euler(13.73f, -95.923f, 0.633f));
}

}  // namespace game
