// The maker's look record: written by character and slot, read back guarded,
// and a character not shown in this maker written back as stored.
#include <gtest/gtest.h>

#include "characters/CharaMakeManager.h"
#include "engine/storage/SaveStore.h"
#include "tests/support/Support.h"

using game::CharaMakeManager;

namespace {

class CharaMakeManagerTest : public testing_support::EngineTest {
 protected:
  CharaMakeManager* StartMaker() {
    auto* m = engine::GameObject::Create("CharaMakeManager")->AddComponent<CharaMakeManager>();
    Step(1);
    return m;
  }
  engine::SaveStore& store() { return engine::SaveStore::Default(); }
};

TEST_F(CharaMakeManagerTest, ABoyNeverShownIsWrittenBackAsStored) {
  store().Save("_Chara0_Slot0FaceNum", std::vector<int>{3, 0, 0, 0, 0, 0});
  store().Save("_Chara0_Slot0Cname", std::string("Ken"));
  CharaMakeManager* m = StartMaker();
  EXPECT_EQ(m->CharaNum, 1) << "the maker starts on the girl";
  EXPECT_FALSE(m->isBuilt(0));
  m->FaceNum[1] = 2;
  m->Save(0);
  m->Save(1);
  EXPECT_EQ(store().Load<std::vector<int>>("_Chara0_Slot0FaceNum").at(0), 3);
  EXPECT_EQ(store().Load<std::string>("_Chara0_Slot0Cname", ""), "Ken");
  EXPECT_EQ(store().Load<std::vector<int>>("_Chara1_Slot0FaceNum").at(1), 2);
  EXPECT_EQ(m->CharaNum, 1) << "saving the boy does not switch the maker to him";
  // Fifteen keys per character.
  int keys = 0;
  for (const std::string& k : store().Keys()) keys += k.rfind("_Chara", 0) == 0;
  EXPECT_EQ(keys, 30);
}

TEST_F(CharaMakeManagerTest, AFirstRunLoadsNothingAndKeepsTheDefaults) {
  CharaMakeManager* m = StartMaker();
  EXPECT_FALSE(m->Load(1));
  EXPECT_EQ(m->Cname[1], "Nao Kuribara");
  EXPECT_EQ(m->FaceNum[1], 0);
  EXPECT_EQ(m->ClothMateColorGirl.at(0).at(0), -1) << "colours unset until chosen";
}

TEST_F(CharaMakeManagerTest, ALoadTakesOnlyTheLoadedCharactersItemsAndSkipsBadValues) {
  CharaMakeManager* first = StartMaker();
  first->FaceNum = {1, 7, 0, 0, 0, 0};
  first->HairColor = {11, 12, 0, 0, 0, 0};
  first->GlassesNum[1] = 2;
  first->ClothMateColorGirl[4][1] = 13;
  first->Save(1);
  store().Save("_Chara1_Slot0HairNum", std::string("not a list"));
  engine::Engine::Get().Reset();

  testing_support::LogCapture log;
  CharaMakeManager* m = StartMaker();
  EXPECT_EQ(m->FaceNum[1], 7);
  EXPECT_EQ(m->FaceNum[0], 0) << "the boy's element is not taken from the girl's keys";
  EXPECT_EQ(m->HairColor, (std::vector<int>{11, 12, 0, 0, 0, 0})) << "the hair colours come back whole";
  EXPECT_EQ(m->GlassesNum[1], 2);
  EXPECT_EQ(m->ClothMateColorGirl[4][1], 13);
  EXPECT_EQ(m->HairNum[1], 0) << "a value of the wrong type leaves the field alone";
  EXPECT_TRUE(log.Contains("HairNum"));
}

TEST_F(CharaMakeManagerTest, SwitchingTwiceReturnsWithoutReloading) {
  store().Save("_Chara0_Slot0FaceNum", std::vector<int>{3, 0, 0, 0, 0, 0});
  CharaMakeManager* m = StartMaker();
  m->ChangeGender();
  EXPECT_EQ(m->CharaNum, 0);
  EXPECT_EQ(m->FaceNum[0], 3);
  m->FaceNum[0] = 5;  // edited
  m->ChangeGender();
  m->ChangeGender();
  EXPECT_EQ(m->FaceNum[0], 5) << "loaded once per maker";
}

}  // namespace
