/*
 * Checks how a character's status record is carried from one body to another, and which parts must
 * stay with the body that receives them. Most tests fill a source record, call DeepCopy on a
 * second body's record and compare the two. Its second argument takes over the face as well, and
 * its third marks a load, which is stricter about the character's number than a body swap and
 * leaves the defenders alone. The remaining tests cover the defaults of a new record and a body
 * cloned by the engine.
 */
#include <gtest/gtest.h>

#include "tests/characters/StatusFixture.h"

using namespace status_test;
using Type = game::DeskObjManager::Type;

namespace {

class CopyTest : public StatusTest {
 protected:
  // A record with something in every kind of field.
  CharacterStatus* Source() {
    // The values differ from a new record's, such as money 12345 against 500, so a field that was
    // not copied shows up.
    CharacterStatus* src = MakeBody({.name = "Old body", .id = 12, .sex = 1});
    src->Name = "Aoi";
    src->Money = 12345;
    src->HPMax = 250;
    src->Intelligence = 3.5f;
    src->isMood = -4;
    src->isPersonality = CharacterStatus::Personality::Kougeki;
    src->JoinedClub = CharacterStatus::Club::Kendo;
    src->Revenge = true;
    // The first and the last entry are set, so a copy that stops short of the end is noticed.
    src->Likability[0] = 88;
    src->Likability[149] = -300;
    src->DefenderChara.emplace_back(MakeBody({.name = "Friend", .id = 30})->gameObject());
    // EXPECT is used because this function returns a value; an ASSERT compiles only where the
    // return type is void.
    EXPECT_TRUE(src->AddItem(MakeItem("Onigiri")));
    EXPECT_TRUE(src->AddItem(MakeItem("Juice", game::ItemSub::Type::Drink)));
    src->TimeCharmON = true;
    // The four end times all differ, so a charm copied into another charm's field would be seen.
    src->TimeCharmRecoverUp = 40000;
    src->TimeCharmDamageDown = 41000;
    src->TimeCharmLikabilityUp = 42000;
    src->TimeCharmBarrier = 43000;
    src->Event_SusiyaZutuki = 2;
    return src;
  }
};

}  // namespace

TEST_F(CopyTest, FreshRecordDefaults) {
  CharacterStatus* st = MakeBody();
  // One step runs first, so the defaults are those of a record that has started and not only of
  // one just constructed.
  Step();
  EXPECT_EQ(st->Money, 500);
  EXPECT_EQ(st->Age, 16);
  EXPECT_FLOAT_EQ(st->Stature, 165);
  for (float stat : {st->ArmStrength, st->LegStrength, st->Intelligence}) EXPECT_FLOAT_EQ(stat, 1.0f);
  for (int v : {st->HP, st->HPMax, st->Sield, st->SieldMax, st->MP, st->MPMax}) EXPECT_EQ(v, 100);
  EXPECT_EQ(st->isPersonality, CharacterStatus::Personality::Futu);
  for (Type slot : {st->EquipSubItemShoulderL, st->EquipSubItemShoulderR, st->EquipSubItemHead,
                    st->EquipSubItemFace, st->EquipSubItemBack})
    EXPECT_EQ(slot, Type::None);
  EXPECT_FALSE(st->HasEquipSubItem());
  EXPECT_EQ(st->Likability.size(), 150u);
  // Pins the number itself: a new kind inserted before None would shift it and fail here.
  EXPECT_EQ(static_cast<int>(Type::None), 34);
}

TEST_F(CopyTest, TheCopyIsIndependentOfTheOriginal) {
  CharacterStatus* src = Source();
  CharacterStatus* dst = MakeBody({.name = "New body", .id = 12});
  dst->DeepCopy(src, false, false);

  EXPECT_EQ(dst->Name, "Aoi");
  EXPECT_EQ(dst->Money, 12345);
  EXPECT_EQ(dst->HPMax, 250);
  EXPECT_EQ(dst->Sex, 1);
  EXPECT_FLOAT_EQ(dst->Intelligence, 3.5f);
  EXPECT_EQ(dst->isMood, -4);
  EXPECT_EQ(dst->isPersonality, CharacterStatus::Personality::Kougeki);
  EXPECT_EQ(dst->JoinedClub, CharacterStatus::Club::Kendo);
  EXPECT_TRUE(dst->Revenge);
  EXPECT_EQ(dst->Likability[0], 88);
  EXPECT_EQ(dst->Likability[149], -300);
  ASSERT_EQ(dst->DefenderChara.size(), 1u);
  // The list is copied, but its entries name the same friend. The items differ in this: each is
  // duplicated, as the checks further down show.
  EXPECT_EQ(dst->DefenderChara[0], src->DefenderChara[0]);
  ASSERT_EQ(dst->items.size(), 2u);
  EXPECT_EQ(dst->items[0]->Name, "Onigiri");
  EXPECT_EQ(dst->items[1]->type, game::ItemSub::Type::Drink);
  EXPECT_TRUE(dst->TimeCharmON);
  EXPECT_EQ(dst->TimeCharmLikabilityUp, 42000);
  EXPECT_EQ(dst->TimeCharmBarrier, 43000);  // the barrier is kept too
  EXPECT_EQ(dst->Event_SusiyaZutuki, 2);
  // The copy's health is its own body's.
  EXPECT_EQ(dst->m_Health.get(), dst->GetComponent<packages::controller::Health>());

  // Changing the copy leaves the original whole.
  dst->AddLike(0, -50);
  dst->DefenderChara.clear();
  EXPECT_TRUE(dst->AddItem(MakeItem("Bread")));
  dst->items[0]->Name = "Eaten";
  EXPECT_EQ(src->Likability[0], 88);
  EXPECT_EQ(src->DefenderChara.size(), 1u);
  ASSERT_EQ(src->items.size(), 2u);
  EXPECT_EQ(src->items[0]->Name, "Onigiri");
  EXPECT_NE(dst->items[0].get(), src->items[0].get());
  // The copies are the new body's own: inactive and under it.
  for (auto& h : dst->items) {
    EXPECT_FALSE(h->gameObject()->activeSelf());
    EXPECT_TRUE(h->transform()->IsChildOf(dst->transform()));
  }
}

TEST_F(CopyTest, ShortLikabilityIsPaddedToOneEntryPerCharacter) {
  CharacterStatus* src = MakeBody({.name = "Old", .id = 3});
  src->Likability.assign(100, 7);
  CharacterStatus* dst = MakeBody({.name = "New", .id = 3});
  // Entry 120 lies beyond the source's 100 entries. The target's old 55 must not survive there:
  // entries 0 to 99 become 7 and the rest 0. The source itself keeps its length.
  dst->Likability[120] = 55;
  dst->DeepCopy(src, false, false);
  ASSERT_EQ(dst->Likability.size(), 150u);
  EXPECT_EQ(dst->Likability[0], 7);
  EXPECT_EQ(dst->Likability[99], 7);
  EXPECT_EQ(dst->Likability[100], 0);
  EXPECT_EQ(dst->Likability[149], 0);
  EXPECT_EQ(src->Likability.size(), 100u);
}

TEST_F(CopyTest, RefusalsAndTheNumber) {
  CharacterStatus* src = MakeBody({.name = "Src", .id = 8});
  // A new record has 500, so a balance of 1 in the target is the sign that the copy took place.
  src->Money = 1;
  struct Case {
    int targetId, targetSex, sourceId;
    bool load;
    bool copies;
    int idAfter;
  } cases[] = {
      {8, 0, 8, true, true, 8},     // a load of the same character
      {9, 0, 8, true, false, 9},    // a load of another character changes nothing
      {9, 0, 8, false, true, 8},    // a body swap takes the number
      {9, 0, -1, false, true, 9},   // an unnumbered source keeps the target's number
      {8, 101, 8, false, false, 8}, // a record out of its range refuses
  };
  for (const Case& c : cases) {
    // A new target for each row keeps an earlier copy from passing for the result of this one.
    CharacterStatus* dst = MakeBody({.name = "Dst", .id = c.targetId, .sex = c.targetSex});
    src->ID = c.sourceId;
    dst->DeepCopy(src, false, c.load);
    EXPECT_EQ(dst->Money == 1, c.copies) << c.targetId << " from " << c.sourceId;
    EXPECT_EQ(dst->ID, c.idAfter) << c.targetId << " from " << c.sourceId;
  }
}

TEST_F(CopyTest, LoadingKeepsTheScenesDefenders) {
  CharacterStatus* stored = MakeBody({.name = "Stored", .id = 4});
  CharacterStatus* live = MakeBody({.name = "Live", .id = 4});
  GameObject* guard = MakeBody({.name = "Guard", .id = 40})->gameObject();
  live->AddDefenderChara(guard);
  // The stored record has no defenders. A load must not replace the guard from the scene with that
  // empty list, while the swap after it does.
  live->DeepCopy(stored, false, true);
  EXPECT_EQ(live->GetDefenderCharaNum(), 1);
  live->DeepCopy(stored, false, false);  // a swap takes the other body's list
  EXPECT_EQ(live->GetDefenderCharaNum(), 0);
}

TEST_F(CopyTest, FaceShapesMoveOnlyWithTheFace) {
  // A shape key is an index into its own face's list. MouthSmile is 2 here and 0 on the target,
  // whose two shapes leave index 2 out of range, so the index may be copied only along with the
  // face. A missing shape gives -1.
  CharacterStatus* src = MakeBody({.name = "Src", .faceShapes = {"MouthOpen", "EyeClose", "MouthSmile"}});
  CharacterStatus* dst = MakeBody({.name = "Dst", .faceShapes = {"MouthSmile", "EyeClose"}});
  ASSERT_EQ(src->ShapeKey_MouthSmile, 2);
  ASSERT_EQ(dst->ShapeKey_MouthSmile, 0);
  auto* ownFace = dst->m_SkinnedMeshRendererFace.get();
  dst->DeepCopy(src, false, false);
  EXPECT_EQ(dst->m_SkinnedMeshRendererFace.get(), ownFace);
  EXPECT_EQ(dst->ShapeKey_MouthSmile, 0);  // still an index of its own face
  EXPECT_EQ(dst->ShapeKey_MouthOpen, -1);
  dst->DeepCopy(src, true, false);
  // The target now uses the source's renderer itself, so the source's indexes are the right ones
  // for it.
  EXPECT_EQ(dst->m_SkinnedMeshRendererFace.get(), src->m_SkinnedMeshRendererFace.get());
  EXPECT_EQ(dst->ShapeKey_MouthSmile, 2);
  EXPECT_EQ(dst->ShapeKey_MouthOpen, 0);
}

TEST_F(CopyTest, ACopiedCharmIsStillCheckedAndEnds) {
  sm->GameTime = 36000;
  CharacterStatus* src = MakeBody({.name = "Src"});
  src->TimeCharmStart(static_cast<int>(CharacterStatus::CharmType::LikabilityUp), 100);
  CharacterStatus* dst = MakeBody({.name = "Dst"});
  Step();
  // A disabled record gets no frame updates. If the copy did not switch it on again, the charm it
  // brought would never be found to have ended.
  ASSERT_FALSE(dst->enabled());  // nothing to check: the record switched its frame off
  dst->DeepCopy(src, false, false);
  EXPECT_TRUE(dst->enabled());
  // The charm began at 36000 for 100, so at 36200 it is over. Its end time goes back to 0, and as
  // no other charm is running the common switch goes off too.
  sm->GameTime = 36200;
  game::SystemManager::FrameCnt = 7;
  Step();
  EXPECT_EQ(dst->TimeCharmLikabilityUp, 0);
  EXPECT_FALSE(dst->TimeCharmON);
}

TEST_F(CopyTest, ACloneOfABodyCarriesItsOwnItems) {
  CharacterStatus* src = MakeBody({.name = "Walker"});
  ASSERT_TRUE(src->AddItem(MakeItem("Umbrella")));
  GameObject* clone = engine::Instantiate(src->gameObject());
  auto* cst = clone->GetComponent<CharacterStatus>();
  ASSERT_EQ(cst->items.size(), 1u);
  ASSERT_TRUE(cst->items[0]);
  // Cloning copies the item objects under the body, and the handle in the list must follow to the
  // clone's own item. Otherwise two bodies would hold one umbrella.
  EXPECT_NE(cst->items[0].get(), src->items[0].get());
  EXPECT_TRUE(cst->items[0]->transform()->IsChildOf(clone->transform()));
}
