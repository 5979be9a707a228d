// Both characters' looks through the store: each comes back as it was left,
// neither save disturbs the other's, every material keeps its own colour, and
// damaged values are passed over.
#include "tests/characters/MakerFixture.h"

namespace maker_test {
namespace {

using engine::GameObject;
using Type = CharaMakeManager::Type;

// The edits act on whichever character is being shown, so the helpers depend on order: EditGirl
// needs the maker as it starts, on the girl, and EditBoy begins by toggling away from her. EditBoy
// leaves the maker on the boy.
class MakerSaveTest : public MakerTest {
 protected:
  // The girl as edited in the first visit.
  static void EditGirl(CharaMakeManager* m) {
    m->ChangeClothing(4, false);  // white blouse, two materials
    // The selected material decides where ChangeColor paints: with clothing 4 and material 1,
    // colour 72 is recorded at row 4, column 1.
    m->ChangeEditingMaterial(1);
    m->ChangeColor(72, Type::Cloth);
    m->ChangeHair(1, true);  // twin tails with ties
    // From here the hair's first material is painted, although material 1 was selected for the
    // clothing. Colour 23 goes to column 0 and, after the next selection, 63 to column 1.
    // HairColor holds the last one painted, 63.
    m->EditingMaterialSetHair(false);
    m->ChangeColor(23, Type::Hair);
    m->ChangeEditingMaterial(1);
    m->ChangeColor(63, Type::Hair);
    m->ChangeGlasses(5);
    // The glasses are painted on material 0, while the hair edit above left material 1 selected,
    // so this check comes before the colour.
    m->CheckGlassesMate();
    m->ChangeColor(12, Type::Glasses);
    m->ChangeHairAcce(2);
    m->CheckAcceMate();
    m->ChangeColor(44, Type::HairAcce);
    m->ChangeEyeMate(7, true);
    // The face is changed after the glasses and the eye colour, so a reload has to put both on
    // face 2 and not on the face they were chosen with.
    m->ChangeFace(2);
    m->SetName("Mio");
  }
  // The boy, shown and edited.
  static void EditBoy(CharaMakeManager* m) {
    m->ChangeGender();
    m->ChangeClothing(9, false);  // taxido, three materials
    // A third material is painted so that column 2 of the clothing grid is covered as well; the
    // girl's edits only reach columns 0 and 1.
    m->ChangeEditingMaterial(2);
    m->ChangeColor(34, Type::Cloth);
    m->ChangeHair(6, true);
    m->EditingMaterialSetHair(false);
    m->ChangeColor(2, Type::Hair);
    m->ChangeEyeMate(4, true);
    m->SetName("Ken");
  }
  // Both characters are saved whichever one is showing. When the boy has not been shown, Save(0)
  // also loads and builds him, which the tests below rely on.
  void Leave(CharaMakeManager* m) {
    m->Save(0);
    m->Save(1);
  }
  std::vector<int> Stored(const std::string& key) { return store().Load<std::vector<int>>(key); }
  engine::Grid<int> StoredGrid(const std::string& key) { return store().Load<engine::Grid<int>>(key); }
};

// Everything is set to a value other than its default, so a field that is not written or not read
// back shows up as a default. Numbers, grids and materials are checked separately, since a correct
// record does not prove that the new models were painted.
TEST_F(MakerSaveTest, BothLooksComeBackAsTheyWereLeftWithEveryMaterialPainted) {
  CharaMakeManager* m = StartMaker();
  EditGirl(m);
  EditBoy(m);
  Leave(m);

  CharaMakeManager* n = Restart();
  // The girl, loaded at the start.
  EXPECT_EQ(n->ClothNum[1], 4);
  EXPECT_EQ(n->CurrentBody(1)->name, "Girl_white_brausu(Make(Clone)");
  EXPECT_EQ(n->HairNum[1], 1);
  EXPECT_EQ(n->FaceNum[1], 2);
  EXPECT_EQ(n->GlassesNum[1], 5);
  EXPECT_EQ(n->HairAcceNum[1], 2);
  EXPECT_EQ(n->EyeColorNum[1], 7);
  EXPECT_EQ(n->Cname[1], "Mio");
  EXPECT_TRUE(n->CnameChange[1]);
  EXPECT_EQ(n->HairColor[1], 63);
  EXPECT_EQ(n->HairMateColorGirl[1][0], 23);
  EXPECT_EQ(n->HairMateColorGirl[1][1], 63);
  EXPECT_EQ(n->ClothMateColorGirl[4][1], 72);
  // Fresh models: the colours on them come from the record.
  EXPECT_EQ(MateColor(n->CurrentHair(1), 0), Palette(23));
  EXPECT_EQ(MateColor(n->CurrentHair(1), 1), Palette(63));
  EXPECT_EQ(MateColor(n->CurrentBody(1), 1), Palette(72));
  EXPECT_EQ(MateColor(n->CurrentGlasses(1), 0), Palette(12));
  EXPECT_EQ(MateColor(n->CurrentHairAcce(1), 0), Palette(44));
  EXPECT_FLOAT_EQ(Info(n->Eye.get())->m_mate[0]->GetFloat("_Sat"), 2) << "eye colour 7 on the loaded face";
  EXPECT_EQ(n->CurrentGlasses(1)->transform()->parent(), n->CurrentFace(1)->transform());

  // The boy, loaded when shown.
  EXPECT_EQ(n->Cname[0], "Daichi Okabe");
  // Up to this call his name is still the default; showing him is what loads his keys. The checks
  // on the girl at the end make sure that this later load does not touch her elements.
  n->ChangeGender();
  EXPECT_EQ(n->ClothNum[0], 9);
  EXPECT_EQ(n->HairNum[0], 6);
  EXPECT_EQ(n->EyeColorNum[0], 4);
  EXPECT_EQ(n->Cname[0], "Ken");
  EXPECT_EQ(n->ClothMateColorBoy[9][2], 34) << "the third material's colour has its column";
  EXPECT_EQ(MateColor(n->CurrentBody(0), 2), Palette(34));
  EXPECT_EQ(MateColor(n->CurrentHair(0), 0), Palette(2));
  EXPECT_EQ(n->EyeColorNum[1], 7) << "loading him leaves her eye colour";
  EXPECT_EQ(n->HairColor[1], 63);
}

// Leaving loads the boy while the girl's unsaved edits are in memory. His keys also hold the
// glasses grid, which both characters share, with the first visit's colour 12 at row 5, column 0.
// Loading him must not put that back over the new 53.
TEST_F(MakerSaveTest, LeavingWithoutShowingTheBoyKeepsTheGirlsNewColoursAndHisStoredLook) {
  CharaMakeManager* m = StartMaker();
  EditGirl(m);
  EditBoy(m);
  Leave(m);
  // Both grids are copied before the second visit, so they can be compared with what his keys hold
  // after it.
  const auto boyHair = StoredGrid("_Chara0_Slot0HairMateColor");
  const auto boyCloth = StoredGrid("_Chara0_Slot0ClothMateColor");

  // Second visit: only the girl is edited, then the maker is left.
  CharaMakeManager* n = Restart();
  n->EditingMaterialSetHair(false);
  // Only the first hair material changes, from 23 to 31. The second must stay 63, which shows that
  // a save keeps the row's other columns.
  n->ChangeColor(31, Type::Hair);
  n->ChangeEyeMate(9, true);
  n->CheckGlassesMate();
  n->ChangeColor(53, Type::Glasses);
  n->CheckAcceMate();
  n->ChangeColor(65, Type::HairAcce);
  // If he were already built, leaving would not load his keys and the conflict tested here could
  // not arise.
  ASSERT_FALSE(n->isBuilt(0));
  Leave(n);

  EXPECT_EQ(Stored("_Chara1_Slot0HairColor").at(1), 31);
  EXPECT_EQ(Stored("_Chara1_Slot0EyeColorNum").at(1), 9);
  EXPECT_EQ(StoredGrid("_Chara1_Slot0HairMateColor")[1][0], 31);
  EXPECT_EQ(StoredGrid("_Chara1_Slot0HairMateColor")[1][1], 63);
  EXPECT_EQ(StoredGrid("_Chara1_Slot0GlassMateColor")[5][0], 53);
  EXPECT_EQ(StoredGrid("_Chara1_Slot0AcceMateColor")[2][0], 65);
  // His own keys are his look as stored, with the shared grids as they are now.
  EXPECT_EQ(StoredGrid("_Chara0_Slot0HairMateColor"), boyHair);
  EXPECT_EQ(StoredGrid("_Chara0_Slot0ClothMateColor"), boyCloth);
  EXPECT_EQ(Stored("_Chara0_Slot0ClothNum").at(0), 9);
  EXPECT_EQ(Stored("_Chara0_Slot0EyeColorNum").at(0), 4);
  EXPECT_EQ(store().Load<std::string>("_Chara0_Slot0Cname", ""), "Ken");
  EXPECT_EQ(StoredGrid("_Chara0_Slot0GlassMateColor")[5][0], 53);
  // And in memory the girl still shows what she was given.
  EXPECT_EQ(n->HairColor[1], 31);
  EXPECT_EQ(n->EyeColorNum[1], 9);
  EXPECT_EQ(n->GlassMateColor[5][0], 53);
}

// The variant numbers are indexed by character and then by clothing number, and one grid holds
// both characters. It is read from the girl's keys at the start, so the boy's row is filled before
// he is shown.
TEST_F(MakerSaveTest, TheTextureVariantsOfBothComeBackFromTheGirlsKeys) {
  CharaMakeManager* m = StartMaker();
  m->ChangeClothing(12, false);  // Girl_Yukata
  // Each call moves on by one variant, so two calls leave clothing 12 at 2, and the boy's single
  // call leaves clothing 15 at 1.
  m->ChangeMaterialUVOffset();
  m->ChangeMaterialUVOffset();
  m->ChangeGender();
  m->ChangeClothing(15, false);  // Yukata_otoko
  m->ChangeMaterialUVOffset();
  Leave(m);
  // The planted 3 differs from both real values, so if his copy were read, row 0, column 15 would
  // show 3 and not 1.
  store().Save("_Chara0_Slot0MateUVOffsetNum", engine::Grid<int>(10, std::vector<int>(30, 3)));  // never read

  CharaMakeManager* n = Restart();
  EXPECT_EQ(n->MateUVOffsetNum[1][12], 2);
  EXPECT_EQ(n->MateUVOffsetNum[0][15], 1);
  MaterialChangeColorInfo* girl = Info(n->CurrentBody(1));
  EXPECT_EQ(girl->m_mate[0]->mainTextureOffset(), girl->Offsets[2]);
  n->ChangeGender();
  // The number is checked again because showing him loads his keys, the moment at which the
  // planted grid could get in.
  EXPECT_EQ(n->MateUVOffsetNum[0][15], 1);
  MaterialChangeColorInfo* boy = Info(n->CurrentBody(0));
  EXPECT_EQ(boy->m_mate[0]->mainTextureOffset(), boy->Offsets[1]);
}

// Each damaged key fails in its own way, and each is skipped alone: hair 4 and face 3 still load
// from the same look. A skipped field keeps its starting value.
TEST_F(MakerSaveTest, DamagedValuesArePassedOverAndTheRestIsRead) {
  CharaMakeManager* m = StartMaker();
  m->ChangeHair(4, true);
  m->ChangeFace(3);
  Leave(m);
  store().Save("_Chara1_Slot0HairMateColor", engine::Grid<int>(2, std::vector<int>(3, 5)));  // wrong shape
  // One element is too few, because the girl's number is read from element 1. Reading on
  // regardless would run past the end of the list.
  store().Save("_Chara1_Slot0ClothNum", std::vector<int>{7});                                // too short
  store().Save("_Chara1_Slot0EyeColorNum", 3);                                               // wrong type
  store().Save("LockHairGirl", std::vector<bool>(5, false));                                 // wrong length

  testing_support::LogCapture log;
  CharaMakeManager* n = Restart();
  EXPECT_EQ(n->HairNum[1], 4);
  EXPECT_EQ(n->FaceNum[1], 3);
  EXPECT_EQ(n->ClothNum[1], 0);
  EXPECT_EQ(n->EyeColorNum[1], 0);
  EXPECT_EQ(n->HairMateColorGirl.size(), 30u);
  // The damaged list is all false, so taking it even in part could open locks that should stay
  // shut.
  EXPECT_TRUE(n->GetisLockHair(5)) << "the default locks stay";
  EXPECT_TRUE(log.Contains("HairMateColor"));
  EXPECT_TRUE(log.Contains("ClothNum"));
  EXPECT_TRUE(log.Contains("LockHairGirl"));
}

// A save is all or nothing. The first save stores face 1 and the default name, and the second,
// with face 4 and Rin, is made to fail. Both keys must still hold the first save's values, since a
// mixture would be a look that nobody made.
TEST_F(MakerSaveTest, AFailedWriteLeavesTheLastSavedLookWhole) {
  CharaMakeManager* m = StartMaker();
  m->ChangeFace(1);
  m->Save(1);
  m->ChangeFace(4);
  m->SetName("Rin");
  store().FailNextCommitAfter(3);
  testing_support::LogCapture log;
  m->Save(1);
  EXPECT_TRUE(log.Contains("could not be written"));
  EXPECT_EQ(Stored("_Chara1_Slot0FaceNum").at(1), 1);
  EXPECT_EQ(store().Load<std::string>("_Chara1_Slot0Cname", ""), "Nao Kuribara");
}

TEST_F(MakerSaveTest, LocksStartAsListedAndUnlockPerCharacterOrForBoth) {
  CharaMakeManager* m = StartMaker();
  // The numbers sit on either side of each change in the default locks: 1 is locked only for
  // glasses and hair accessories, 2 and 19 for all four kinds, and 20 is open again.
  struct Case {
    int num;
    bool cloth, hair, glasses, acce;
  } cases[] = {{0, false, false, false, false}, {1, false, false, true, true},    {2, true, true, true, true},
               {19, true, true, true, true},    {20, false, false, false, false}, {29, false, false, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(m->GetisLockCloth(c.num), c.cloth) << c.num;
    EXPECT_EQ(m->GetisLockHair(c.num), c.hair) << c.num;
    EXPECT_EQ(m->GetisLockGlasses(c.num), c.glasses) << c.num;
    EXPECT_EQ(m->GetisLockAcce(c.num), c.acce) << c.num;
  }
  m->ChangeGender();  // unlocking while editing the boy
  // Clothing locks belong to the character being edited, so this opens number 16 for the boy only,
  // while the glasses lock is common to both.
  m->UnlockCloth(16);
  m->UnlockGlasses(8);
  EXPECT_FALSE(m->GetisLockCloth(16));
  EXPECT_FALSE(m->GetisLockGlasses(8));
  m->ChangeGender();
  EXPECT_TRUE(m->GetisLockCloth(16)) << "the girl's same clothing stays locked";
  EXPECT_FALSE(m->GetisLockGlasses(8)) << "glasses unlock for both";
  // The test never calls Save, so the lock keys must reach the store without it.
  for (const char* k :
       {"LockClothingBoy", "LockClothingGirl", "LockHairBoy", "LockHairGirl", "LockGlasses", "LockHairAcce"})
    EXPECT_TRUE(store().KeyExists(k)) << k;
  CharaMakeManager* n = Restart();
  // The lock query answers for the character being shown, so the new maker has to be switched to
  // the boy before asking about his clothing.
  n->ChangeGender();
  EXPECT_FALSE(n->GetisLockCloth(16)) << "an unlock stays";
}

}  // namespace
}  // namespace maker_test
