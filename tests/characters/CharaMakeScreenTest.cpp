// The maker screen: the tabs and their lists, the video marks of locked items,
// the unlock road through a watched video, locks kept over a restart, the
// next-day gift, the character switch with the screen, and the preview turn.
#include "characters/CharaMakeCanvasManager.h"
#include "characters/InputManager.h"
#include "content/Scenes.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/UI.h"
#include "interface/ButtonAdsPlay.h"
#include "interface/CanvasAdsUnlockManager.h"
#include "interface/TavrinSdk.h"
#include "tests/characters/MakerFixture.h"

namespace maker_test {
namespace {

using engine::GameObject;
using game::ButtonAdsPlay;
using game::CharaMakeCanvasManager;

// Builds the real maker scene for each test and works it through its buttons. The scene's manager
// and screen are reached through static instances, so whatever a test holds from them is good only
// until the next reset.
class MakerScreenTest : public MakerTest {
 protected:
  void SetUp() override {
    MakerTest::SetUp();
    content::RegisterCharaMakeScene();
    // At 0 no gift is handed out when the scene opens, so the locks start from what the store
    // holds. The gift test sets it to 1 itself before reopening.
    engine::Prefs::SetInt("PermitGiveReward", 0);
  }
  void TearDown() override {
    // The hook is static and would otherwise carry a callback from one test, with the scene
    // objects it refers to, into the next.
    game::TavrinSdk::videoComplete = nullptr;
    MakerTest::TearDown();
  }
  // The maker scene, as the Avatar button opens it.
  CharaMakeManager* OpenScene() {
    engine::SceneManager::LoadSceneNow("CharaMake");
    Step(2);
    return CharaMakeManager::Instance.get();
  }
  // Stands for a restart: the engine is reset and the scene registered again, while the saved
  // values stay. Callers must take the manager and the screen anew, since their old pointers
  // belong to the scene before the reset.
  CharaMakeManager* Reopen() {
    engine::Engine::Get().Reset();
    content::RegisterCharaMakeScene();
    return OpenScene();
  }
  static CharaMakeCanvasManager* Screen() { return CharaMakeCanvasManager::Instance.get(); }
  // Whether item i of a list shows its video mark.
  static bool Marked(const std::vector<engine::Handle<ButtonAdsPlay>>& marks, size_t i) {
    return marks.at(i)->PlayMark->activeSelf();
  }
  // An ASSERT leaves only this helper, not the test that called it, so after a failed press the
  // test runs on with the failure already recorded.
  static void Press(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    ASSERT_TRUE(go->GetComponent<engine::Button>()->Click()) << name;
  }
  // Presses item i of a list, as its button does.
  static void PressItem(engine::GameObject* list, const std::string& prefix, int i) {
    // The search starts at the list because names repeat: "Cloth5" exists in the girl's list and
    // in the boy's, and a search of the whole scene could press the wrong one.
    engine::Transform* t = list->transform()->Find(prefix + std::to_string(i));
    ASSERT_NE(t, nullptr) << prefix << i;
    ASSERT_TRUE(t->gameObject()->GetComponent<engine::Button>()->Click()) << prefix << i;
  }
  static GameObject* UnlockPanel() { return CharaMakeManager::Instance->CanvasPlayMovieUnlock.get(); }
};

// The scene opens on character 1, the girl, with the clothing tab shown. Numbers 0 and 1 are free
// for clothing and hair, but only number 0 for glasses and accessories, hence the two different
// limits in the loops.
TEST_F(MakerScreenTest, ANewInstallationMarksEveryItemButTheFreeOnes) {
  CharaMakeManager* m = OpenScene();
  ASSERT_NE(m, nullptr);
  CharaMakeCanvasManager* s = Screen();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->scroll_ClothGirl->activeSelf());
  EXPECT_FALSE(s->scroll_ClothBoy->activeSelf());
  ASSERT_EQ(s->marksClothGirl.size(), 17u);
  for (size_t i = 0; i < s->marksClothGirl.size(); ++i) EXPECT_EQ(Marked(s->marksClothGirl, i), i >= 2) << i;
  Press("TabHair");
  for (size_t i = 0; i < s->marksHairGirl.size(); ++i) EXPECT_EQ(Marked(s->marksHairGirl, i), i >= 2) << i;
  Press("TabGlasses");
  ASSERT_EQ(s->marksGlasses.size(), 10u);
  for (size_t i = 0; i < s->marksGlasses.size(); ++i) EXPECT_EQ(Marked(s->marksGlasses, i), i >= 1) << i;
  Press("TabAcce");
  for (size_t i = 0; i < s->marksAcce.size(); ++i) EXPECT_EQ(Marked(s->marksAcce, i), i >= 1) << i;
}

TEST_F(MakerScreenTest, ALockedItemOpensTheUnlockPanelAndIsNotWorn) {
  CharaMakeManager* m = OpenScene();
  CharaMakeCanvasManager* s = Screen();
  // Putting on number 1 first gives the later checks their meaning: after the refused press the
  // record must still hold 1, which cannot be confused with the starting value 0.
  PressItem(s->scroll_ClothGirl.get(), "Cloth", 1);  // free
  EXPECT_EQ(m->ClothNum[1], 1);
  EXPECT_FALSE(UnlockPanel()->activeSelf());
  PressItem(s->scroll_ClothGirl.get(), "Cloth", 5);  // locked
  EXPECT_EQ(m->ClothNum[1], 1) << "a locked item is not worn";
  ASSERT_TRUE(UnlockPanel()->activeSelf());
  // The panel remembers which kind and number were pressed, and that pair decides what a finished
  // video unlocks. The same component serves every kind, so the pointer is used again for the
  // glasses below.
  auto* panel = UnlockPanel()->GetComponent<game::CanvasAdsUnlockManager>();
  EXPECT_EQ(panel->Unlocktype, game::CanvasAdsUnlockManager::Type::Cloth);
  EXPECT_EQ(panel->UnlockNum, 5);
  EXPECT_TRUE(Marked(s->marksClothGirl, 5));
  Press("ButtonClose");
  EXPECT_FALSE(UnlockPanel()->activeSelf());
  EXPECT_EQ(m->ClothNum[1], 1);
  // Glasses the same way, with their own kind.
  Press("TabGlasses");
  PressItem(s->scroll_Glass.get(), "Glasses", 3);
  EXPECT_EQ(m->GlassesNum[1], 0);
  EXPECT_EQ(panel->Unlocktype, game::CanvasAdsUnlockManager::Type::Glasses);
}

TEST_F(MakerScreenTest, AWatchedVideoUnlocksForGoodAndOnlyForThatCharacter) {
  CharaMakeManager* m = OpenScene();
  CharaMakeCanvasManager* s = Screen();
  PressItem(s->scroll_ClothGirl.get(), "Cloth", 5);
  Press("ButtonPlay");
  ASSERT_TRUE(game::TavrinSdk::videoComplete) << "a video is asked for";
  EXPECT_EQ(m->ClothNum[1], 0) << "nothing before the video ends";
  // The callback is moved out of the hook before it runs, so code it reaches may set the hook
  // again without destroying the function that is still executing.
  std::function<void()> done = std::move(game::TavrinSdk::videoComplete);
  done();
  EXPECT_FALSE(UnlockPanel()->activeSelf());
  EXPECT_EQ(m->ClothNum[1], 5) << "the unlocked item is put on";
  EXPECT_FALSE(Marked(s->marksClothGirl, 5));
  // The unlock is already in the store here, before the scene is left, under a key for the girl
  // alone. The reopened scene below depends on it.
  EXPECT_TRUE(store().KeyExists("LockClothingGirl"));

  // Over a restart (the store kept), the girl's item stays free, the boy's stays locked.
  m = Reopen();
  s = Screen();
  EXPECT_FALSE(m->GetisLockCloth(5));
  EXPECT_FALSE(Marked(s->marksClothGirl, 5));
  // The neighbouring number is still marked, so the video freed one item and not the whole list.
  EXPECT_TRUE(Marked(s->marksClothGirl, 6));
  Press("ButtonGender");
  EXPECT_EQ(m->CharaNum, 0);
  EXPECT_TRUE(s->scroll_ClothBoy->activeSelf()) << "the clothing tab follows the character";
  EXPECT_FALSE(s->scroll_ClothGirl->activeSelf());
  // Number 5 was unlocked for the girl, yet the boy's number 5 is still marked and a press leaves
  // him in clothing 0: each character has a lock table of its own.
  EXPECT_TRUE(Marked(s->marksClothBoy, 5));
  PressItem(s->scroll_ClothBoy.get(), "Cloth", 5);
  EXPECT_EQ(m->ClothNum[0], 0);
}

TEST_F(MakerScreenTest, TheNextDayGiftAddsToTheStoredUnlocks) {
  CharaMakeManager* m = OpenScene();
  m->UnlockGlasses(2);
  // The permit has to be set before the scene is opened again, because the gift is handed out
  // during that opening.
  engine::Prefs::SetInt("PermitGiveReward", 1);
  m = Reopen();
  CharaMakeCanvasManager* s = Screen();
  // Glasses 2 came from the earlier unlock and glasses 8 from the gift. A gift that began from a
  // fresh table would lock number 2 again.
  EXPECT_FALSE(m->GetisLockGlasses(2)) << "the earlier unlock is kept";
  EXPECT_FALSE(m->GetisLockGlasses(8));
  EXPECT_FALSE(m->GetisLockAcce(3));
  EXPECT_FALSE(m->GetisLockCloth(16));
  EXPECT_FALSE(m->GetisLockHair(16));
  EXPECT_FALSE(Marked(s->marksClothGirl, 16));
  EXPECT_TRUE(m->LockClothingBoy[16]) << "clothing goes to the character being edited";
}

TEST_F(MakerScreenTest, TabsShowTheirListAndWindows) {
  CharaMakeManager* m = OpenScene();
  CharaMakeCanvasManager* s = Screen();
  GameObject* palette = m->ScrollViewColor.get();
  GameObject* eyes = m->ScrollViewEyeMate.get();
  // The eye tab has no item list, so its entry is null: no list equals it, all six must be hidden,
  // and the eye window must be open instead. The order ends on clothing because the check after
  // the loop needs that tab.
  struct Case {
    const char* tab;
    GameObject* list;
    bool palette;
  } cases[] = {{"TabHair", s->scroll_HairGirl.get(), true},
               {"TabGlasses", s->scroll_Glass.get(), false},
               {"TabAcce", s->scroll_Acce.get(), false},
               {"TabEye", nullptr, false},
               {"TabCloth", s->scroll_ClothGirl.get(), true}};
  for (const Case& c : cases) {
    Press(c.tab);
    for (GameObject* l : {s->scroll_ClothBoy.get(), s->scroll_ClothGirl.get(), s->scroll_HairBoy.get(),
                          s->scroll_HairGirl.get(), s->scroll_Glass.get(), s->scroll_Acce.get()})
      EXPECT_EQ(l->activeSelf(), l == c.list) << c.tab << " " << l->name;
    EXPECT_EQ(palette->activeSelf(), c.palette) << c.tab;
    EXPECT_EQ(eyes->activeSelf(), c.list == nullptr) << c.tab;
  }
  // A list entry without a model stays hidden whichever character is shown.
  Press("ButtonGender");
  // The second press returns to the girl, so her list has been hidden and shown again. Showing it
  // must not switch on the entries named "Skip".
  Press("ButtonGender");
  // The argument true includes inactive objects; without it the hidden entries would be left out
  // and never checked.
  for (engine::Button* b : s->scroll_ClothGirl->GetComponentsInChildren<engine::Button>(true))
    EXPECT_EQ(b->gameObject()->activeSelf(), b->gameObject()->name.find("Skip") == std::string::npos);
}

TEST_F(MakerScreenTest, SpecialClothingShowsItsAbilityNotes) {
  CharaMakeManager* m = OpenScene();
  CharaMakeCanvasManager* s = Screen();
  // Without this unlock the press would open the unlock panel and the suit would not be worn, so
  // no note would appear.
  m->UnlockCloth(11);  // the girl's swan suit
  PressItem(s->scroll_ClothGirl.get(), "Cloth", 11);
  EXPECT_TRUE(s->Setumei_SpecialAttack->activeSelf());
  EXPECT_TRUE(s->Setumei_NoWeapons->activeSelf());
  EXPECT_FALSE(s->Setumei_PistolUp->activeSelf());
  Press("TabHair");
  for (GameObject* n : s->Notes()) EXPECT_FALSE(n->activeSelf()) << n->name;
}

TEST_F(MakerScreenTest, TheNameFieldNamesTheCharacterShown) {
  CharaMakeManager* m = OpenScene();
  engine::InputField* field = game::InputManager::Instance->inputField.get();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), "Nao Kuribara");
  field->SetText("Mio");
  // SetText only fills the field here; the end-of-edit event is raised by hand, as when typing is
  // finished, and it carries the name into the record of the character shown.
  field->onEndEdit.Invoke(field->text());
  EXPECT_EQ(m->Cname[1], "Mio");
  EXPECT_TRUE(m->CnameChange[1]);
  Press("ButtonGender");
  EXPECT_EQ(field->text(), "Daichi Okabe");
}

// With a width of 1200 the left third ends at 400: a pointer at 400 still turns the body, one at
// 401 does not. The yaw is the mouse movement with its sign reversed and held within ten degrees,
// so 4 gives -4, 25 gives -10 and -25 gives 10. No movement, or no button held, reports false.
TEST_F(MakerScreenTest, OnlyADragInTheLeftThirdTurnsThePreviewAtMostTenDegrees) {
  CharaMakeManager* m = OpenScene();
  GameObject* body = m->CurrentBody(1);
  const int width = 1200;
  struct Case {
    float mouseX, pointerX;
    bool held, turns;
    float yaw;  // after the turn, from 0
  } cases[] = {{4, 100, true, true, -4},  {25, 100, true, true, -10}, {-25, 400, true, true, 10},
               {4, 401, true, false, 0},  {4, 100, false, false, 0},  {0, 100, true, false, 0}};
  for (const Case& c : cases) {
    // Each row starts from yaw 0, otherwise the turns would add up from row to row.
    body->transform()->SetRotation(engine::Quaternion::identity());
    EXPECT_EQ(m->RotatePreview(c.mouseX, c.pointerX, width, c.held), c.turns) << c.mouseX << " " << c.pointerX;
    const engine::Vector3 f = body->transform()->forward();
    // The yaw is read back from the forward vector: (0, 0, 1) gives 0, and a turn of -4 degrees
    // gives an x of about -0.07. The factor converts radians to degrees.
    const float yaw = std::atan2(f.x, f.z) * 57.29578f;
    EXPECT_NEAR(yaw, c.yaw, 0.01f) << c.mouseX << " " << c.pointerX;
  }
}

}  // namespace
}  // namespace maker_test
