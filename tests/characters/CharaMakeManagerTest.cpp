// The maker's record and start, and the looks written and read back by
// character and slot.
#include "tests/characters/MakerFixture.h"

namespace maker_test {
namespace {

using engine::GameObject;

// Starting with an empty store gives character 1, the girl, with element 1 of each per-character
// list at its default. The checks go from the numbers to the built objects, so a maker that set
// the numbers without building or parenting the models would still fail.
TEST_F(MakerTest, AFirstRunShowsTheGirlWithItemZeroHerHairInItsStartColoursAndHerName) {
  CharaMakeManager* m = StartMaker();
  EXPECT_EQ(m->CharaNum, 1);
  EXPECT_EQ(m->Cname[1], "Nao Kuribara");
  EXPECT_FALSE(m->CnameChange[1]);
  for (int n : {m->ClothNum[1], m->FaceNum[1], m->HairNum[1], m->GlassesNum[1], m->HairAcceNum[1], m->EyeColorNum[1]})
    EXPECT_EQ(n, 0);
  GameObject* body = m->CurrentBody(1);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->name, "kuribaraItokoBody(Make(Clone)");
  GameObject* face = m->CurrentFace(1);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->name, "face");
  EXPECT_EQ(face->transform()->parent(), m->Headtrm.get()) << "the face hangs on the head bone";
  ASSERT_NE(m->CurrentHair(1), nullptr);
  EXPECT_EQ(m->CurrentHair(1)->transform()->parent(), face->transform());
  ASSERT_TRUE(m->Eye);
  EXPECT_EQ(m->Eye->name, "pupil");

  // The hair's start colours are in its grid row and on its materials.
  MaterialChangeColorInfo* hair = Info(m->CurrentHair(1));
  ASSERT_NE(hair, nullptr);
  // Row 0 is used because her hair number is 0, and the column is the material index. Grid and
  // material are compared with the same start colour, so the record cannot drift from what is
  // shown.
  for (size_t i = 0; i < hair->StartColorNum.size(); ++i) {
    EXPECT_EQ(m->HairMateColorGirl[0][i], hair->StartColorNum[i]);
    EXPECT_EQ(MateColor(m->CurrentHair(1), i), Palette(hair->StartColorNum[i]));
  }
  // The clothing colours are recorded once a body is first worn; the rest stay unset.
  EXPECT_EQ(m->ClothMateColorGirl[5][0], -1);
  EXPECT_EQ(m->GlassMateColor[1][0], -1);
  EXPECT_EQ(m->HairMateColorBoy[0][0], -1);
  EXPECT_FALSE(m->isBuilt(0)) << "the boy is built only when he is shown or the maker is left";
  EXPECT_EQ(m->CurrentBody(0), nullptr);
}

// Saving a character who was never shown must first load his stored look and build him. Otherwise
// the defaults would replace face 3, hair 5 and the name Ken.
TEST_F(MakerTest, ABoyNeverShownIsWrittenBackAsStoredNameIncluded) {
  store().Save("_Chara0_Slot0FaceNum", std::vector<int>{3, 0, 0, 0, 0, 0});
  store().Save("_Chara0_Slot0HairNum", std::vector<int>{5, 0, 0, 0, 0, 0});
  store().Save("_Chara0_Slot0Cname", std::string("Ken"));
  CharaMakeManager* m = StartMaker();
  // Without this check the test could pass on a boy who was already built and never reach the path
  // through Save that builds him.
  ASSERT_FALSE(m->isBuilt(0));
  m->ChangeFace(2);
  m->Save(0);
  m->Save(1);
  EXPECT_EQ(store().Load<std::vector<int>>("_Chara0_Slot0FaceNum").at(0), 3);
  EXPECT_EQ(store().Load<std::vector<int>>("_Chara0_Slot0HairNum").at(0), 5);
  EXPECT_EQ(store().Load<std::string>("_Chara0_Slot0Cname", ""), "Ken");
  EXPECT_EQ(store().Load<std::vector<int>>("_Chara1_Slot0FaceNum").at(1), 2);
  EXPECT_EQ(m->CharaNum, 1) << "saving the boy does not switch the maker to him";
  // Building the boy gives him a face of his own, yet Eye must still point at the pupil of the
  // girl's current face.
  EXPECT_EQ(m->Eye.get(), m->CurrentFace(1)->transform()->Find("pupil")->gameObject());
  ASSERT_NE(m->CurrentBody(0), nullptr);
  EXPECT_FALSE(m->CurrentBody(0)->activeSelf()) << "his preview stays hidden";

  // Fifteen keys per character, six lock keys; the accessory numbers all zero.
  int looks = 0, locks = 0;
  for (const std::string& k : store().Keys()) {
    // Searching backwards from position 0 can only match at the start of the key, so this is a
    // prefix test, and its true or false adds 1 or 0. Two characters with fifteen keys each give
    // 30.
    looks += k.rfind("_Chara", 0) == 0;
    locks += k.rfind("Lock", 0) == 0;
  }
  EXPECT_EQ(looks, 30);
  EXPECT_EQ(locks, 6);
  EXPECT_EQ(store().Load<std::vector<int>>("_Chara0_Slot0AcceNum"), std::vector<int>(6, 0));
}

// Each stored list has elements for both characters, but a load takes just the element of the
// character being loaded. Here her face key holds 1 for the boy and 4 for her, and after the
// restart only the 4 may appear.
TEST_F(MakerTest, ALoadTakesOnlyTheLoadedCharactersItemsAndSkipsBadValues) {
  CharaMakeManager* first = StartMaker();
  first->FaceNum[0] = 1;  // the boy's element must not be taken from her keys
  first->ChangeFace(4);
  first->HairColor = {11, 12, 0, 0, 0, 0};
  first->ChangeGlasses(2);
  first->ClothMateColorGirl[4][1] = 13;
  first->Save(1);
  // This replaces her hair number after the save, so only this key has the wrong type while its
  // neighbours stay readable.
  store().Save("_Chara1_Slot0HairNum", std::string("not a list"));

  // The capture has to exist before the restart, because the message about the bad key is logged
  // during the load.
  testing_support::LogCapture log;
  CharaMakeManager* m = Restart();
  EXPECT_EQ(m->FaceNum[1], 4);
  EXPECT_EQ(m->CurrentFace(1), m->FaceI[1][4].get());
  EXPECT_EQ(m->FaceNum[0], 0);
  EXPECT_EQ(m->HairColor[1], 12);
  EXPECT_EQ(m->HairColor[0], 0) << "the boy's hair-colour number comes from his own keys";
  EXPECT_EQ(m->GlassesNum[1], 2);
  ASSERT_NE(m->CurrentGlasses(1), nullptr);
  EXPECT_EQ(m->CurrentGlasses(1)->transform()->parent(), m->CurrentFace(1)->transform());
  EXPECT_EQ(m->ClothMateColorGirl[4][1], 13);
  EXPECT_EQ(m->HairNum[1], 0) << "a value of the wrong type leaves the field alone";
  EXPECT_TRUE(log.Contains("HairNum"));
}

// The boy's keys are read the first time he is shown, not each time. Face 3 is loaded and edited
// to 5 without a save, so a second load on his return would bring back 3.
TEST_F(MakerTest, SwitchingTwiceReturnsWithoutReloading) {
  store().Save("_Chara0_Slot0FaceNum", std::vector<int>{3, 0, 0, 0, 0, 0});
  CharaMakeManager* m = StartMaker();
  m->ChangeGender();
  EXPECT_EQ(m->CharaNum, 0);
  EXPECT_EQ(m->FaceNum[0], 3);
  EXPECT_TRUE(m->CurrentBody(0)->activeSelf());
  EXPECT_FALSE(m->CurrentBody(1)->activeSelf());
  EXPECT_EQ(m->CurrentBody(0)->name, "Boku(Make(Clone)");
  m->ChangeFace(5);  // edited
  // ChangeGender toggles, so these two calls go to the girl and back to the boy.
  m->ChangeGender();
  m->ChangeGender();
  EXPECT_EQ(m->FaceNum[0], 5) << "loaded once per maker";
  EXPECT_EQ(m->Eye.get(), m->CurrentFace(0)->transform()->Find("pupil")->gameObject());
}

// SetName trims surrounding white space and keeps the current name when nothing is left. The cases
// run in order on one maker: the third and fourth expect Aki because the second stored it.
TEST_F(MakerTest, ANameIsStoredForTheCharacterBeingEdited) {
  CharaMakeManager* m = StartMaker();
  testing_support::LogCapture log;
  struct Case {
    std::string typed, kept;
  };
  for (const Case& c : {Case{"Mio", "Mio"}, Case{"  Aki\t ", "Aki"}, Case{"", "Aki"}, Case{" \n ", "Aki"}}) {
    m->SetName(c.typed);
    EXPECT_EQ(m->Cname[1], c.kept) << "typed \"" << c.typed << "\"";
  }
  EXPECT_TRUE(m->CnameChange[1]);
  EXPECT_EQ(m->Cname[0], "Daichi Okabe");
  EXPECT_FALSE(m->CnameChange[0]);
  EXPECT_TRUE(log.Contains("empty name"));
}

}  // namespace
}  // namespace maker_test
