// The character model list (data/characters/models.json) and the templates
// built from it: every item the maker can reach is a real model carrying the
// children, bones, shape keys and materials the game looks for.
#include <gtest/gtest.h>

#include <set>

#include "characters/CharaMakeManager.h"
#include "characters/MaterialChangeColorInfo.h"
#include "content/CharacterModels.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/Support.h"

namespace {

using content::CharacterModels;
using engine::GameObject;
using engine::HumanBodyBones;
using engine::Resources;
using engine::Transform;

// Loads the character model list and the templates registered from it, and checks that each entry
// gives an object with the parts and colours the game looks up by name. SetUp registers the
// templates first, which is what lets Resources::Load find them by the paths in the list. Some
// tests walk the real list; the others pass short JSON texts to ParseCharacterModels and compare
// both the parsed entries and the log. Positions in the lists matter throughout, because an item
// is chosen by its number: a bad entry has to stay as an empty one instead of moving those after
// it.
class CharacterModelsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterCharacterModels();
  }
  // Accepts null, so that a model that failed to load is reported with its path by the caller
  // instead of being dereferenced.
  static game::MaterialChangeColorInfo* Info(GameObject* go) {
    return go ? go->GetComponent<game::MaterialChangeColorInfo>() : nullptr;
  }
  // Returns a set, so the order of the shapes does not matter. Without a renderer or a mesh it is
  // empty, and the comparison with the expected names then fails.
  static std::set<std::string> ShapeNames(const engine::SkinnedMeshRenderer* r) {
    std::set<std::string> out;
    if (r && r->sharedMesh())
      for (int i = 0; i < r->sharedMesh()->blendShapeCount(); ++i) out.insert(r->sharedMesh()->GetBlendShapeName(i));
    return out;
  }
  // Checks the rule for recolourable items: one to three materials, and for each a palette number,
  // the colour of that number, and a material already wearing it. The two sizes are asserted
  // before the loop because both lists are read with the same index. A failed assertion leaves
  // only this helper, so the calling test goes on to the next model.
  static void ExpectStartColours(GameObject* go, const std::string& path) {
    game::MaterialChangeColorInfo* info = Info(go);
    ASSERT_NE(info, nullptr) << path;
    ASSERT_FALSE(info->m_mate.empty()) << path;
    EXPECT_LE(info->m_mate.size(), 3u) << path;
    ASSERT_EQ(info->StartColorNum.size(), info->m_mate.size()) << path;
    for (size_t i = 0; i < info->m_mate.size(); ++i) {
      EXPECT_EQ(info->StartColor[i], game::CharaMakeManager::GetChangeColor(info->StartColorNum[i])) << path;
      EXPECT_EQ(info->m_mate[i]->color(), info->StartColor[i]) << path;
      // Needed besides the palette comparison above: black counts as the colour of a number that
      // is not on the palette, and such a number would match itself there.
      EXPECT_NE(info->StartColor[i], engine::Color::black()) << path << ": start colour on the palette";
      EXPECT_TRUE(info->m_mate[i]->HasProperty("_Color")) << path;
    }
  }
};

TEST_F(CharacterModelsTest, TheListHoldsEveryItemTheMakerCanReach) {
  const content::CharacterModelInventory& inv = CharacterModels();
  EXPECT_EQ(inv.clothing[0].size(), 19u);
  EXPECT_EQ(inv.clothing[1].size(), 17u);
  // Index 0 is the boy's list and 1 the girl's, here and in the other tests.
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(inv.faces[static_cast<size_t>(c)].size(), 6u);
    EXPECT_EQ(inv.hair[static_cast<size_t>(c)].size(), 18u) << "the hair rows go to 17";
  }
  // Asserted, not just expected, because entry 0 of both lists is read next.
  ASSERT_EQ(inv.glasses.size(), 10u);
  ASSERT_EQ(inv.accessories.size(), 8u);
  EXPECT_TRUE(inv.glasses[0].path.empty()) << "number 0 is none";
  EXPECT_TRUE(inv.accessories[0].path.empty());
  // The paths the maker's defaults name are where it expects them.
  const std::vector<std::string> boy = game::CharaMakeManager::DefaultClothStrBoy();
  const std::vector<std::string> girl = game::CharaMakeManager::DefaultClothStrGirl();
  for (size_t c = 0; c < 2; ++c) {
    const std::vector<std::string>& defaults = c == 0 ? boy : girl;
    for (size_t i = 0; i < defaults.size(); ++i) {
      // An empty default names no model to compare, but it still uses up its number, so i keeps
      // counting through both lists together.
      if (defaults[i].empty()) continue;
      EXPECT_EQ(inv.clothing[c][i].path, defaults[i]) << i;
    }
  }
  // Every accessory key of the position table has its model.
  for (const char* key : {"Mugiwara", "HirahiraBlue", "_HairCat", "RoseBlue", "Asagao", "_Hane", "CatEar"}) {
    // Each match adds 1. Exactly one is required: none would leave a position without a model, and
    // two would make the key ambiguous.
    int found = 0;
    for (const auto& a : inv.accessories) found += a.path.find(key) != std::string::npos;
    EXPECT_EQ(found, 1) << key;
  }
}

TEST_F(CharacterModelsTest, BodiesHaveTheirRigMeshAndColoursAndATownTwinSharingThem) {
  const content::CharacterModelInventory& inv = CharacterModels();
  // Totals over both lists. They are checked after the loops, so that a list without any Mixamo
  // body, skirt or variant cannot pass just because nothing was tested.
  int mixamo = 0, skirts = 0, variants = 0;
  for (size_t c = 0; c < 2; ++c) {
    for (const content::OutfitModel& o : inv.clothing[c]) {
      ASSERT_FALSE(o.path.empty());
      GameObject* body = Resources::Load(o.path);
      ASSERT_NE(body, nullptr) << o.path;
      // The object is named after the last part of its path: "CharaMakeBoy/Boku(Make" gives
      // "Boku(Make".
      EXPECT_EQ(body->name, o.path.substr(o.path.rfind('/') + 1));
      // The search starts at the slash and so skips the Make of the folder. In
      // "CharaMakeBoy/Boku(Make", 22 characters long, it finds the next one at 18, which is 22 -
      // 4. Another Make inside the name would be changed too when the town path is formed.
      EXPECT_EQ(o.path.find("Make", o.path.find('/')), o.path.size() - 4) << "only the suffix says Make";
      // The hip bone's prefixed name marks a Mixamo rig and a child called root marks the other; a
      // body must have one of them and not both, in agreement with the list.
      const bool isMixamo = body->transform()->Find("mixamorig:Hips") != nullptr;
      EXPECT_EQ(isMixamo, o.rig == content::RigKind::Mixamo) << o.path;
      EXPECT_EQ(body->transform()->Find("root") != nullptr, !isMixamo) << o.path;
      mixamo += isMixamo;

      auto* anim = body->GetComponent<engine::Animator>();
      ASSERT_NE(anim, nullptr) << o.path;
      // Bones are asked for by their humanoid role, so the same check serves both rigs although
      // their bones have different names.
      for (HumanBodyBones b :
           {HumanBodyBones::Hips, HumanBodyBones::Spine, HumanBodyBones::Chest, HumanBodyBones::UpperChest,
            HumanBodyBones::Neck, HumanBodyBones::Head, HumanBodyBones::LeftHand, HumanBodyBones::RightFoot})
        EXPECT_NE(anim->GetBoneTransform(b), nullptr) << o.path << " " << engine::HumanBodyBoneName(b);

      Transform* mesh = body->transform()->Find("Mesh");
      ASSERT_NE(mesh, nullptr) << o.path;
      auto* skin = mesh->gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
      ASSERT_NE(skin, nullptr) << o.path;
      EXPECT_EQ(skin->bones.size(), static_cast<size_t>(content::kRigBones));
      EXPECT_EQ(skin->rootBone.get(), anim->GetBoneTransform(HumanBodyBones::Hips));
      // Skinning reads these arrays side by side: one bind pose for each bone and one set of
      // weights for each vertex. A missing element would pair the wrong ones.
      EXPECT_EQ(skin->sharedMesh()->bindposes().size(), skin->bones.size());
      EXPECT_EQ(skin->sharedMesh()->boneWeights().size(), static_cast<size_t>(skin->sharedMesh()->vertexCount()));
      ExpectStartColours(body, o.path);
      // A skirt is optional, but where there is one it must have exactly the two shapes named
      // here. The check after this block then compares its presence with the flag in the list, in
      // both directions.
      if (Transform* skirt = mesh->Find("Skirt")) {
        ++skirts;
        EXPECT_EQ(ShapeNames(skirt->gameObject()->GetComponent<engine::SkinnedMeshRenderer>()),
                  (std::set<std::string>{"SkirtLup", "SkirtRup"}));
      }
      EXPECT_EQ(mesh->Find("Skirt") != nullptr, o.skirt) << o.path;
      variants += !Info(body)->Offsets.empty();

      // The town model: same rig, the same materials (so the made colours show).
      const std::string twin = content::PlayerModelPath(o.path);
      // rfind with position 0 can match only at the very start, so this tests the folder prefix
      // without searching the rest of the path.
      EXPECT_EQ(twin.rfind(c == 0 ? "CharaPlayerBoy/" : "CharaPlayerGirl/", 0), 0u) << twin;
      GameObject* player = Resources::Load(twin);
      ASSERT_NE(player, nullptr) << twin;
      // The last seven characters are "(Player", without a closing bracket, just as the maker's
      // names end in "(Make".
      EXPECT_EQ(player->name.substr(player->name.size() - 7), "(Player");
      EXPECT_EQ(player->transform()->Find("mixamorig:Hips") != nullptr, isMixamo);
      EXPECT_EQ(Info(player)->m_mate, Info(body)->m_mate) << twin;
      // The infos were compared just above; this compares what the mesh is really drawn with,
      // since the info could list the right materials while the renderer used others.
      EXPECT_EQ(player->transform()
                    ->Find("Mesh")
                    ->gameObject()
                    ->GetComponent<engine::SkinnedMeshRenderer>()
                    ->sharedMaterials(),
                skin->sharedMaterials());
    }
  }
  // Mixamo bodies and skirts have a lower limit, so more may be added to the list. The number of
  // variants is exact.
  EXPECT_GE(mixamo, 2);
  EXPECT_GE(skirts, 4);
  EXPECT_EQ(variants, 2) << "one yukata each";
}

TEST_F(CharacterModelsTest, FacesCarryTheExpressionShapesAndTintableEyes) {
  // The names are compared exactly, including upper and lower case as in "Eyeanger", and a shape
  // too many fails as well as one missing.
  const std::set<std::string> expressions{"EyeSmile",    "EyeClose",      "EyeBigOpen",   "Eyeanger",  "MouthSmile",
                                          "MouthOpen",   "MouthClose",    "MouthAfraid",  "MouthGrin", "EyeBrowAnger",
                                          "EyeBrowDown", "EyeBrowAfraid", "EyeBrowAnger2"};
  for (const auto& list : CharacterModels().faces)
    for (const content::FaceModel& f : list) {
      GameObject* face = Resources::Load(f.path);
      ASSERT_NE(face, nullptr) << f.path;
      EXPECT_EQ(ShapeNames(face->GetComponent<engine::SkinnedMeshRenderer>()), expressions) << f.path;
      // The pupils are a child with their own mesh, so the shapes for the size and form of the eye
      // are found there and not among the expressions.
      Transform* pupil = face->transform()->Find("pupil");
      ASSERT_NE(pupil, nullptr) << f.path;
      EXPECT_EQ(ShapeNames(pupil->gameObject()->GetComponent<engine::SkinnedMeshRenderer>()),
                (std::set<std::string>{"EyeSmall", "EyeBig", "EyeSlim", "EyeFat"}));
      game::MaterialChangeColorInfo* eye = Info(pupil->gameObject());
      ASSERT_NE(eye, nullptr);
      ASSERT_EQ(eye->m_mate.size(), 1u);
      // The eye colour is set through hue, saturation and value, so the material needs all three
      // properties; "_Color" is not asked for here.
      for (const char* p : {"_Hue", "_Sat", "_Val"}) EXPECT_TRUE(eye->m_mate[0]->HasProperty(p)) << p;
    }
}

TEST_F(CharacterModelsTest, HairGlassesAndAccessoriesAreRecolourable) {
  const content::CharacterModelInventory& inv = CharacterModels();
  int twoMaterials = 0;
  std::vector<std::string> paths;
  for (const auto& list : inv.hair)
    for (const content::HairModel& h : list) paths.push_back(h.path);
  // Glasses and accessories may have empty paths, since number 0 means none. Hair is collected
  // without this test, so an empty hair path would fail when it is loaded.
  for (const auto& g : inv.glasses)
    if (!g.path.empty()) paths.push_back(g.path);
  for (const auto& a : inv.accessories)
    if (!a.path.empty()) paths.push_back(a.path);
  for (const std::string& p : paths) {
    GameObject* go = Resources::Load(p);
    ASSERT_NE(go, nullptr) << p;
    // These items use a plain MeshRenderer, unlike the bodies and faces, which are skinned, so
    // their mesh comes from the MeshFilter.
    ASSERT_NE(go->GetComponent<engine::MeshRenderer>(), nullptr) << p;
    EXPECT_GT(go->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(), 0) << p;
    ExpectStartColours(go, p);
    twoMaterials += Info(go)->m_mate.size() >= 2;
  }
  EXPECT_GE(twoMaterials, 6) << "enough two-material items for the second selector";
}

TEST_F(CharacterModelsTest, ABadListIsReadAsFarAsItGoesAndKeepsTheNumbers) {
  testing_support::LogCapture log;
  // Text that is not JSON gives empty lists and a log line, not an exception.
  content::CharacterModelInventory none = content::ParseCharacterModels("{ not json", "models.json");
  EXPECT_TRUE(none.clothing[0].empty());
  EXPECT_TRUE(log.Contains("not a readable model list"));

  const std::string text = R"({
  "clothing": {"boy": {"count": 4, "models": [
    {"path": "CharaMakeBoy/A(Make", "materials": [{"name": "A", "start": 5}]},
    {"materials": [{"name": "B", "start": 5}]},
    {"path": "CharaMakeBoy/C(Make", "rig": "odd", "materials": [{"name": "C1"}, {"name": "C2"}, {"name": "C3"}, {"name": "C4"}]},
    {"path": "CharaMakeBoy/D(Make", "materials": []}
  ]}},
  "glasses": {"count": 2, "models": [null, {"path": "G", "materials": [{"name": "G", "start": 1}]}, 7]}
})";
  content::CharacterModelInventory inv = content::ParseCharacterModels(text, "models.json");
  // All four entries remain, so C keeps number 2 although the entry before it is unusable.
  ASSERT_EQ(inv.clothing[0].size(), 4u) << "bad entries stay as empty ones";
  EXPECT_EQ(inv.clothing[0][0].path, "CharaMakeBoy/A(Make");
  EXPECT_TRUE(inv.clothing[0][1].path.empty());
  EXPECT_EQ(inv.clothing[0][2].path, "CharaMakeBoy/C(Make");
  // The fourth material is dropped and the entry is kept with the first three. Its unknown rig
  // likewise falls back to Plain instead of costing the whole entry.
  EXPECT_EQ(inv.clothing[0][2].materials.size(), 3u);
  EXPECT_EQ(inv.clothing[0][2].rig, content::RigKind::Plain);
  // A path alone is not enough: without materials there is nothing to recolour, and the entry
  // becomes empty.
  EXPECT_TRUE(inv.clothing[0][3].path.empty());
  // The count says 2, but three are listed, and the list decides. The null in front is the normal
  // way to write none, while the 7 at the end is logged as an entry without a path.
  ASSERT_EQ(inv.glasses.size(), 3u);
  EXPECT_TRUE(inv.glasses[0].path.empty());
  EXPECT_EQ(inv.glasses[1].path, "G");
  EXPECT_TRUE(inv.glasses[2].path.empty());
  EXPECT_TRUE(inv.clothing[1].empty());
  for (const char* line : {"clothing.boy entry 1: no path", "models.json:5: unknown rig", "more than 3 materials",
                           "models.json:6: no materials", "\"glasses\" says 2 models and lists 3", "no clothing.girl",
                           "glasses entry 2: no path"})
    EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(CharacterModelsTest, OptionalFieldsOfAnotherKindAreLoggedAndGiveTheirDefaults) {
  testing_support::LogCapture log;
  // Each optional field holds a value of the wrong kind: a number, an array, a string, an object
  // or a boolean. The required path and materials are right, so the entries themselves must
  // survive.
  const std::string text = R"({
  "clothing": {"girl": {"models": [
    {"path": "CharaMakeGirl/A(Make", "shape": 3, "rig": ["mixamo"], "skirt": "yes", "texture": 1,
     "materials": [{"name": "A", "start": 5}]}
  ]}},
  "hair": {"girl": {"models": [{"path": "H", "style": {}, "materials": [{"name": "H"}]}]}},
  "glasses": {"models": [null, {"path": "G", "style": 2, "family": false, "materials": [{"name": "G"}]}]}
})";
  content::CharacterModelInventory inv;
  // inv is declared before the macro because a variable declared inside it would not exist
  // afterwards. The assertion matters because a wrong kind in a JSON value can easily end in an
  // exception.
  ASSERT_NO_THROW(inv = content::ParseCharacterModels(text, "models.json"));
  ASSERT_EQ(inv.clothing[1].size(), 1u);
  const content::OutfitModel& o = inv.clothing[1][0];
  EXPECT_EQ(o.path, "CharaMakeGirl/A(Make");
  EXPECT_EQ(o.shape, "standard");
  // The array does contain "mixamo", but it is not searched for a usable name: a rig that is not
  // text gives Plain.
  EXPECT_EQ(o.rig, content::RigKind::Plain);
  // The text "yes" is not taken as true.
  EXPECT_FALSE(o.skirt);
  EXPECT_TRUE(o.texture.empty());
  ASSERT_EQ(inv.hair[1].size(), 1u);
  EXPECT_EQ(inv.hair[1][0].style, "short");
  ASSERT_EQ(inv.glasses.size(), 2u);
  EXPECT_EQ(inv.glasses[1].path, "G");
  EXPECT_EQ(inv.glasses[1].family, "front");
  for (const char* line : {"shape is not text", "rig is not text", "skirt is not true or false",
                           "texture is not text", "style is not text", "family is not text"})
    EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(CharacterModelsTest, ACountOrAStartColourThatIsNoNumberOfItsKindIsLoggedAndDefaulted) {
  testing_support::LogCapture log;
  // The start values cover the different ways to be wrong: 0 is below the first colour, 200 is
  // beyond the palette, "5" is text although it looks like a number, and 6 lies within the range
  // but has no colour. 62 is a valid one for comparison.
  const std::string text = R"({
  "clothing": {"boy": {"count": "19", "models": [
    {"path": "CharaMakeBoy/A(Make", "materials": [{"name": "A0", "start": 0}, {"name": "A1", "start": 200}, {"name": "A2", "start": "5"}]},
    {"path": "CharaMakeBoy/B(Make", "materials": [{"name": "B0", "start": 6}, {"name": "B1", "start": 62}]}
  ]}},
  "glasses": {"count": -1, "models": [null]}
})";
  content::CharacterModelInventory inv = content::ParseCharacterModels(text, "models.json");
  // The unusable count "19" is logged and has no effect on the size, which comes from the two
  // listed models.
  ASSERT_EQ(inv.clothing[0].size(), 2u);
  ASSERT_EQ(inv.clothing[0][0].materials.size(), 3u);
  // Each bad start falls back to 1 by itself. The model and its other materials stay, as B shows
  // with 1 next to 62.
  for (const auto& m : inv.clothing[0][0].materials) EXPECT_EQ(m.start, 1) << m.name << ": the first colour";
  ASSERT_EQ(inv.clothing[0][1].materials.size(), 2u);
  EXPECT_EQ(inv.clothing[0][1].materials[0].start, 1) << "6 is a gap in the palette";
  EXPECT_EQ(inv.clothing[0][1].materials[1].start, 62);
  for (const char* line : {"\"clothing.boy\" count \"19\" is not a whole number", "\"glasses\" count -1",
                           "models.json:3: material \"A0\" starts at 0", "material \"A1\" starts at 200",
                           "material \"A2\" starts at \"5\"", "models.json:4: material \"B0\" starts at 6"})
    EXPECT_TRUE(log.Contains(line)) << line;
  // The valid material must not be mentioned, which shows that the check does not report every
  // start it reads.
  EXPECT_FALSE(log.Contains("\"B1\""));
}

// Both the folder and the suffix change, and the space before the bracket in the nurse's name is
// kept. A path without Make comes back as it was.
TEST(CharacterModelPaths, TheTownModelReplacesEveryMake) {
  EXPECT_EQ(content::PlayerModelPath("CharaMakeBoy/Boku(Make"), "CharaPlayerBoy/Boku(Player");
  EXPECT_EQ(content::PlayerModelPath("CharaMakeGirl/MobGirl_Nurse (Make"), "CharaPlayerGirl/MobGirl_Nurse (Player");
  EXPECT_EQ(content::PlayerModelPath("Costume/Plain"), "Costume/Plain");
}

}  // namespace
