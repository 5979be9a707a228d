// The palette, painting and recording colours, the eye tint, the texture
// variants and the colour window's buttons.
#include "engine/ui/Button.h"
#include "tests/characters/MakerFixture.h"

namespace maker_test {
namespace {

using engine::Color;
using engine::GameObject;
using Type = CharaMakeManager::Type;

// Checks the palette as a plain lookup and then the maker's painting on a started maker. A press
// travels one way: an item is put on, ChangeEditingMaterial chooses one of its materials, and
// ChangeColor paints that material and writes the palette number into the item's row at the
// material's column. In those rows -1 stands for a column without a chosen colour. The tests
// therefore look at both sides, the colour on the material and the number in the record. Eye
// colours and texture variants keep separate numbers per character.
class MakerColorTest : public MakerTest {};

TEST(MakerPalette, TheListedRangesResolveAndEverythingElseIsBlack) {
  // Takes the first and last entry of most groups of five, such as 1 and 5 or 11 and 15, and
  // samples of the single colours from 76 to 87.
  struct Case {
    int index;
    int r, g, b;
  } resolve[] = {{1, 30, 30, 30},     {5, 238, 238, 238},  {11, 88, 0, 0},      {15, 255, 182, 182},
                 {21, 64, 22, 0},     {25, 255, 176, 133}, {31, 64, 57, 0},     {35, 244, 255, 137},
                 {41, 10, 64, 0},     {45, 137, 255, 138}, {51, 0, 64, 53},     {55, 137, 255, 191},
                 {61, 0, 37, 64},     {65, 137, 226, 255}, {71, 31, 0, 64},     {73, 119, 0, 182},
                 {75, 229, 137, 255}, {76, 221, 86, 86},   {81, 160, 100, 200}, {82, 140, 70, 70},
                 {87, 100, 65, 130}};
  for (const Case& c : resolve)
    EXPECT_EQ(CharaMakeManager::GetChangeColor(c.index), Color::FromRGB255(c.r, c.g, c.b)) << c.index;
  // Counts the numbers that do not come out black. The groups start at 1, 11, 21 and so on up to
  // 71, which gives 8 * 5 = 40, and 76 to 87 add 12.
  int listed = 0;
  for (int i = -2; i <= 100; ++i) listed += CharaMakeManager::GetChangeColor(i) != Color::black();
  EXPECT_EQ(listed, 52) << "eight groups of five and twelve more";
  // Probes the gaps between groups at both edges, such as 6 and 10, and the numbers just past the
  // end at 88 and 89.
  for (int i : {-1, 0, 6, 10, 16, 20, 26, 30, 36, 40, 46, 50, 56, 60, 66, 70, 88, 89, 100, 1000})
    EXPECT_EQ(CharaMakeManager::GetChangeColor(i), Color::black()) << i;
}

TEST_F(MakerColorTest, APressPaintsTheEditedMaterialAndRecordsItInItsOwnColumn) {
  CharaMakeManager* m = StartMaker();
  m->ChangeClothing(16, false);  // kuribaraItokoSailor: three materials
  GameObject* body = m->CurrentBody(1);
  m->CheckClothingMate(16);
  const std::vector<int> before = m->ClothMateColorGirl[16];
  struct Case {
    int material, index;
  } cases[] = {{1, 41}, {2, 73}, {0, 12}};
  // The expected row is carried from press to press, so a press that disturbs another column
  // fails. After the third one it is 12, 41, 73.
  std::vector<int> expect = before;
  for (const Case& c : cases) {
    m->ChangeEditingMaterial(c.material);
    m->ChangeColor(c.index, Type::Cloth);
    expect[static_cast<size_t>(c.material)] = c.index;
    EXPECT_EQ(m->ClothMateColorGirl[16], expect) << "material " << c.material;
    EXPECT_EQ(MateColor(body, static_cast<size_t>(c.material)), Palette(c.index));
  }

  // The hair's tie (its second material) keeps its own colour.
  m->ChangeHair(1, true);  // a twin-tail with ties
  // Turns the palette from the clothing to the hair, so the next press lands in the hair's first
  // column.
  m->EditingMaterialSetHair(false);
  m->ChangeColor(22, Type::Hair);
  m->ChangeEditingMaterial(1);
  m->ChangeColor(64, Type::Hair);
  EXPECT_EQ(m->HairMateColorGirl[1][0], 22);
  // The row keeps 22 and 64 side by side, while HairColor holds a single number per character and
  // so ends at 64.
  EXPECT_EQ(m->HairMateColorGirl[1][1], 64);
  EXPECT_EQ(m->HairColor[1], 64) << "the last hair colour pressed";
  EXPECT_EQ(MateColor(m->CurrentHair(1), 0), Palette(22));

  // Glasses and accessories record in their own (shared) rows.
  m->ChangeGlasses(5);
  m->CheckGlassesMate();
  m->ChangeEditingMaterial(1);
  m->ChangeColor(63, Type::Glasses);
  m->ChangeHairAcce(3);
  // Material 1 was last chosen for the glasses, yet 74 must land in column 0 of the accessory.
  // Putting on and checking the new item has to bring the choice back to its first material.
  m->CheckAcceMate();
  m->ChangeColor(74, Type::HairAcce);
  EXPECT_EQ(m->GlassMateColor[5], (std::vector<int>{-1, 63, -1}));
  EXPECT_EQ(m->AcceMateColor[3], (std::vector<int>{74, -1, -1}));
  EXPECT_EQ(MateColor(m->CurrentHairAcce(1), 0), Palette(74));
}

TEST_F(MakerColorTest, MinusOneDoesNothingAndAnUnnamedItemIsShownButNotRecorded) {
  CharaMakeManager* m = StartMaker();
  m->EditingMaterialSetHair(false);
  const Color was = MateColor(m->CurrentHair(1), 0);
  const auto grid = m->HairMateColorGirl;
  m->ChangeColor(-1, Type::Hair);
  EXPECT_EQ(MateColor(m->CurrentHair(1), 0), was);
  EXPECT_EQ(m->HairMateColorGirl, grid);
  EXPECT_EQ(m->HairColor[1], 0);
  // These two types have no record of their own: the press still paints the chosen material but
  // leaves the grid and HairColor as they were.
  for (Type t : {Type::None, Type::Face}) {
    m->ChangeColor(33, t);
    EXPECT_EQ(MateColor(m->CurrentHair(1), 0), Palette(33));
    EXPECT_EQ(m->HairMateColorGirl, grid);
    EXPECT_EQ(m->HairColor[1], 0);
  }
  testing_support::LogCapture log;
  m->ChangeEditingMaterial(5);
  // The earlier choice stays in force, so EditingMate still points at a material that exists.
  EXPECT_EQ(m->EditingMate, m->m_Mate[0]) << "a material the item does not have is not chosen";
  EXPECT_TRUE(log.Contains("no material 5"));
}

TEST_F(MakerColorTest, EyeColoursWriteTheirHueSaturationAndValue) {
  CharaMakeManager* m = StartMaker();
  auto eye = Info(m->Eye.get())->m_mate[0];
  struct Case {
    int emnum;
    // Numbers outside 1 to 10 get the values of 10, but EyeColorNum keeps the number as pressed:
    // -3 gives hue 82 and is recorded as -3.
    float hue, sat, val;
  } cases[] = {{1, 162, 1, 1}, {2, 200, 1, 1}, {3, 270, 1, 1}, {4, 0, 1, 1}, {5, 82, 1, 1},
               {6, 162, 1, 2}, {7, 227, 2, 2}, {8, 270, 1, 2}, {9, 0, 1, 2}, {10, 82, 1, 2},
               {0, 82, 1, 2},  {11, 82, 1, 2}, {-3, 82, 1, 2}};
  for (const Case& c : cases) {
    m->ChangeEyeMate(c.emnum, true);
    EXPECT_EQ(m->EditingMate, eye);
    EXPECT_FLOAT_EQ(eye->GetFloat("_Hue"), c.hue) << c.emnum;
    EXPECT_FLOAT_EQ(eye->GetFloat("_Sat"), c.sat) << c.emnum;
    EXPECT_FLOAT_EQ(eye->GetFloat("_Val"), c.val) << c.emnum;
    EXPECT_EQ(m->EyeColorNum[1], c.emnum);
  }
  // A new face's eyes take the recorded colour.
  m->ChangeEyeMate(3, true);
  m->ChangeFace(2);
  // The face brought its own eyes, so the material is fetched again from m->Eye instead of through
  // the earlier pointer.
  EXPECT_FLOAT_EQ(Info(m->Eye.get())->m_mate[0]->GetFloat("_Hue"), 270);
}

TEST_F(MakerColorTest, TextureVariantsStepAndWrapAndBodiesWithoutThemIgnoreTheButton) {
  CharaMakeManager* m = StartMaker();
  m->ChangeClothing(12, false);  // Girl_Yukata: four variants
  MaterialChangeColorInfo* info = Info(m->CurrentBody(1));
  ASSERT_EQ(info->Offsets.size(), 4u);
  // With four variants the number goes 1, 2, 3 and then back to 0. The fifth press leaves it at 1,
  // which the end of the test relies on.
  for (int expect : {1, 2, 3, 0, 1}) {
    m->ChangeMaterialUVOffset();
    EXPECT_EQ(m->MateUVOffsetNum[1][12], expect);
    EXPECT_EQ(info->m_mate[0]->mainTextureOffset(), info->Offsets[static_cast<size_t>(expect)]);
  }
  // The palette leaves a variant body alone.
  m->ClothMateColorGirl[12][0] = 13;
  const Color was = MateColor(m->CurrentBody(1), 0);
  m->ClothColorSet(12, 1);
  EXPECT_EQ(MateColor(m->CurrentBody(1), 0), was);

  m->ChangeClothing(0, false);
  m->ChangeMaterialUVOffset();
  // This clothing has no offsets to step through, so its number must not move.
  EXPECT_EQ(m->MateUVOffsetNum[1][0], 0);
  // Coming back shows the chosen variant again.
  m->ChangeClothing(12, false);
  EXPECT_EQ(info->m_mate[0]->mainTextureOffset(), info->Offsets[1]);
}

TEST_F(MakerColorTest, ClothColorSetRepaintsTheBodysOwnRowAndSkipsUnsetColumns) {
  CharaMakeManager* m = StartMaker();
  m->ChangeClothing(4, false);  // Girl_white_brausu
  m->ChangeClothing(0, false);
  m->ClothMateColorGirl[4] = {45, -1, -1};
  // The worn body's row is filled too, so mixing up the rows would show: item 4 would get 11
  // instead of 45.
  m->ClothMateColorGirl[0] = {11, 12, -1};
  const Color second = MateColor(m->ClothingI[1][4].get(), 1);
  m->ClothColorSet(4, 1);  // not the body worn now
  EXPECT_EQ(MateColor(m->ClothingI[1][4].get(), 0), Palette(45));
  // The palette answers black for -1, so the unset column has to be skipped before the lookup.
  EXPECT_EQ(MateColor(m->ClothingI[1][4].get(), 1), second) << "an unset column is not painted black";
}

TEST_F(MakerColorTest, TheColourWindowShowsWhatTheItemHas) {
  CharaMakeManager* m = StartMaker();
  m->ScrollViewColor = GameObject::Create("ScrollViewColor");
  m->ButtonUVOffset = GameObject::Create("ButtonUVOffset");
  m->ButtonMate1 = GameObject::Create("ButtonMate1")->AddComponent<engine::Button>();
  m->ButtonMate2 = GameObject::Create("ButtonMate2")->AddComponent<engine::Button>();
  struct Case {
    int cloth;
    // One material needs the palette without selector buttons, several need both, and a body with
    // texture variants shows the variant button instead.
    bool palette, selectors, variants;
  } cases[] = {{2, true, false, false}, {0, true, true, false}, {12, false, false, true}};
  for (const Case& c : cases) {
    m->ChangeClothing(c.cloth, false);
    m->CheckClothingMate(c.cloth);
    EXPECT_EQ(m->ScrollViewColor->activeSelf(), c.palette) << c.cloth;
    EXPECT_EQ(m->ButtonMate1->gameObject()->activeSelf(), c.selectors) << c.cloth;
    EXPECT_EQ(m->ButtonMate2->gameObject()->activeSelf(), c.selectors) << c.cloth;
    EXPECT_EQ(m->ButtonUVOffset->activeSelf(), c.variants) << c.cloth;
    if (c.selectors) {
      // The button of the chosen material is the one that cannot be pressed, so choosing material
      // 1 below swaps the two.
      EXPECT_FALSE(m->ButtonMate1->interactable()) << "material 0 is the chosen one";
      EXPECT_TRUE(m->ButtonMate2->interactable());
    }
  }
  m->ChangeClothing(0, false);
  m->ChangeEditingMaterial(1);
  EXPECT_TRUE(m->ButtonMate1->interactable());
  EXPECT_FALSE(m->ButtonMate2->interactable());
  m->ChangeGlasses(0);
  m->CheckGlassesMate();
  EXPECT_FALSE(m->ScrollViewColor->activeSelf()) << "no glasses, nothing to colour";
}

}  // namespace
}  // namespace maker_test
