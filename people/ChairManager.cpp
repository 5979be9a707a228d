/*
 * Maps a character number and a room to a seat. IDCheck picks the room's array with ArrayOfRoom,
 * turns the number into a slot by the classroom or the special room rule, and checks the slot
 * against the array before reading it. ArrayByName reaches the same arrays by text, and also
 * SeitokaiChair, for which ArrayOfRoom has no case.
 */
#include "people/ChairManager.h"

#include "characters/SitObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Debug.h"

namespace game {

namespace {
bool IsStudent(int IDnum) { return IDnum >= 1 && IDnum <= 96; }
}  // namespace

void ChairManager::Awake() { engine::ClaimInstance(this, Instance); }

// Students repeat in groups of 16: number 1 gives 0, 17 gives 0 again and 96 gives 15.
int ChairManager::GetID(int IDnum) { return IsStudent(IDnum) ? (IDnum - 1) % 16 : IDnum; }

int ChairManager::GetIDClassroomChair(int IDnum) {
  if (!IsStudent(IDnum)) return IDnum;
  // Adds 4 for each class before this one, as 16 students use a block of 20. Number 16 keeps slot
  // 16, 17 moves to 21 and 96 to 116.
  return IDnum + 4 * ((IDnum - 1) / 16);
}

ChairManager::Seats* ChairManager::ArrayOfRoom(CharacterAI::Room room) {
  using Room = CharacterAI::Room;
  switch (room) {
    case Room::Ongaku:
      return &OngakuChair;
    case Room::Bijutsu:
      return &BijutsuChair;
    case Room::Rika:
      return &RikaChair;
    case Room::Kateika:
      return &KateikaChair;
    case Room::PC:
      return &PCChair;
    case Room::Tosyo:
      return &TosyoChair;
    case Room::Classroom:
      return &ClassroomChair;
    default:
      return nullptr;
  }
}

ChairManager::Seats* ChairManager::ArrayByName(const std::string& name) {
  struct Entry {
    const char* name;
    // A pointer to member, so one static table serves any manager object.
    Seats ChairManager::*seats;
  };
  static const Entry kArrays[] = {{"ClassroomChair", &ChairManager::ClassroomChair},
                                  {"OngakuChair", &ChairManager::OngakuChair},
                                  {"RikaChair", &ChairManager::RikaChair},
                                  {"KateikaChair", &ChairManager::KateikaChair},
                                  {"TosyoChair", &ChairManager::TosyoChair},
                                  {"BijutsuChair", &ChairManager::BijutsuChair},
                                  {"PCChair", &ChairManager::PCChair},
                                  {"SeitokaiChair", &ChairManager::SeitokaiChair}};
  for (const Entry& e : kArrays)
    if (name == e.name) return &(this->*e.seats);
  return nullptr;
}

SitObject* ChairManager::IDCheck(int IDnum, CharacterAI::Room room) {
  Seats* seats = ArrayOfRoom(room);
  if (!seats) return nullptr;
  // The two rules differ in their base: student 1 gets slot 1 in a classroom but slot 0 in a
  // special room.
  const int slot = room == CharacterAI::Room::Classroom ? GetIDClassroomChair(IDnum) : GetID(IDnum);
  if (room == CharacterAI::Room::Classroom)
    engine::Debug::Log("ClassroomChair.Length=" + std::to_string(seats->size()) + " IDnum=" + std::to_string(IDnum) +
                       " slot=" + std::to_string(slot));
  // A teacher, a townsperson or a number beyond the room's seats has no seat there.
  if (slot < 0 || slot >= static_cast<int>(seats->size())) {
    engine::Debug::Log("no seat for character " + std::to_string(IDnum) + " (slot " + std::to_string(slot) +
                       " of " + std::to_string(seats->size()) + ")");
    return nullptr;
  }
  return (*seats)[static_cast<size_t>(slot)].get();
}

}  // namespace game
