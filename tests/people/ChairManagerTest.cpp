/*
 * Checks how a character number becomes a seat: first the two static number conversions, then
 * lookups through IDCheck in a ChairManager filled with named seats. Numbers 1 to 96 are taken as
 * six classes of 16; a special room uses the index within the class, the classroom a slot in a
 * block of 20. The other numbers tried pass through unchanged, so the length of the array decides
 * whether they find a seat. Seats are compared by object name, which carries the array's name and
 * index.
 */
#include <gtest/gtest.h>

#include "characters/SitObject.h"
#include "people/ChairManager.h"
#include "tests/support/Support.h"

using game::ChairManager;
using game::SitObject;
using Room = game::CharacterAI::Room;

namespace {

TEST(ChairManagerSlots, InClassIndexAndClassroomSlot) {
  // Number 33 is the first of the third class: its index is (33 - 1) % 16 = 0 and its slot is 2 *
  // 20 + 0 + 1 = 41.
  struct Case {
    int id, index, slot;
  } cases[] = {{1, 0, 1},    {16, 15, 16}, {17, 0, 21},  {32, 15, 36}, {33, 0, 41},     {64, 15, 76},
               {81, 0, 101}, {96, 15, 116}, {0, 0, 0},   {97, 97, 97}, {120, 120, 120}, {-3, -3, -3}};
  for (const Case& c : cases) {
    EXPECT_EQ(ChairManager::GetID(c.id), c.index) << c.id;
    EXPECT_EQ(ChairManager::GetIDClassroomChair(c.id), c.slot) << c.id;
  }
  // Every student has its own classroom slot, 1..16 of its class's block of 20.
  for (int id = 1; id <= 96; ++id) {
    const int slot = ChairManager::GetIDClassroomChair(id);
    // Positions 0 and 17 to 19 of a block belong to no student, so dividing the slot by 20 gives
    // the class.
    EXPECT_EQ(slot / 20, (id - 1) / 16) << id;
    EXPECT_GE(slot % 20, 1) << id;
    EXPECT_LE(slot % 20, 16) << id;
  }
}

class ChairManagerTest : public testing_support::EngineTest {
 protected:
  ChairManager* chairs = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    chairs = engine::GameObject::Create("ChairManager")->AddComponent<ChairManager>();
    // The highest student slot is 116, so 120 seats cover the six classes and make 120 the first
    // number out of range.
    Fill(chairs->ClassroomChair, "ClassroomChair", 120);
    for (const char* a : {"OngakuChair", "RikaChair", "KateikaChair", "TosyoChair", "BijutsuChair", "PCChair"})
      Fill(*chairs->ArrayByName(a), a, 16);
  }
  void Fill(ChairManager::Seats& seats, const std::string& name, int n) {
    for (int i = 0; i < n; ++i)
      seats.emplace_back(
          engine::GameObject::Create(name + "_" + std::to_string(i))->AddComponent<SitObject>());
  }
  std::string Seat(int id, Room room) {
    SitObject* s = chairs->IDCheck(id, room);
    return s ? s->gameObject()->name : "none";
  }
};

TEST_F(ChairManagerTest, SeatsByRoomAndNumber) {
  EXPECT_EQ(ChairManager::Instance.get(), chairs);
  struct Case {
    int id;
    Room room;
    const char* seat;
  } cases[] = {{17, Room::Classroom, "ClassroomChair_21"}, {96, Room::Classroom, "ClassroomChair_116"},
               {33, Room::Ongaku, "OngakuChair_0"},        {48, Room::Rika, "RikaChair_15"},
               {5, Room::Kateika, "KateikaChair_4"},       {70, Room::Tosyo, "TosyoChair_5"},
               {90, Room::Bijutsu, "BijutsuChair_9"},      {2, Room::PC, "PCChair_1"},
               {17, Room::None, "none"},                   {17, Room::Pool, "none"},
               {17, Room::Class1_2, "none"}};
  for (const Case& c : cases) EXPECT_EQ(Seat(c.id, c.room), c.seat) << c.id << " room " << static_cast<int>(c.room);
}

TEST_F(ChairManagerTest, NumbersBeyondTheSeatsFindNoSeatInsteadOfReadingPastTheArray) {
  testing_support::LogCapture log;
  // A teacher (120), a townsperson (149) or a bad number: no seat, no crash.
  for (int id : {120, 149, 500, -1})
    for (Room room : {Room::Classroom, Room::Ongaku, Room::PC}) EXPECT_EQ(Seat(id, room), "none") << id;
  EXPECT_TRUE(log.Contains("no seat for character 120"));
  EXPECT_TRUE(log.Contains("ClassroomChair.Length=120 IDnum=120 slot=120"));
  // 97 is beyond the special rooms' 16 seats but a valid classroom slot.
  EXPECT_EQ(Seat(97, Room::Ongaku), "none");
  EXPECT_EQ(Seat(97, Room::Classroom), "ClassroomChair_97");
  // The player's number 0 takes slot 0 of each array.
  EXPECT_EQ(Seat(0, Room::Classroom), "ClassroomChair_0");
  // An empty slot (its seat gone) is no seat.
  engine::Destroy(chairs->PCChair[3]->gameObject());
  // Number 4 has in-class index 3, the destroyed seat. The array still has 16 entries, so this
  // lookup is within range and meets an empty handle, not a bad index.
  Step(1);
  EXPECT_EQ(Seat(4, Room::PC), "none");
}

}  // namespace
