// Swapping clothing, faces, hair, glasses and accessories on the preview, and
// the bodies that refuse some of them.
#include "core/SoundManager.h"
#include "engine/ui/Text.h"
#include "interface/CanvasSystemMassageManager.h"
#include "tests/characters/MakerFixture.h"

namespace maker_test {
namespace {

using engine::GameObject;
using engine::Vector3;

class MakerSwapTest : public MakerTest {
 protected:
  // The tables give up to four decimals, so this tolerance takes in float rounding and little
  // more.
  static bool Near(const Vector3& a, const Vector3& b) { return Vector3::Distance(a, b) < 1e-4f; }
};

// Follows one change of clothing and back. The face is a single object that moves from head to
// head, while each body is built once and then kept hidden for the next time it is chosen.
TEST_F(MakerSwapTest, ClothingIsBuiltOnceTheFaceMovesToTheNewHeadAndTheOldBodyHides) {
  CharaMakeManager* m = StartMaker();
  GameObject* first = m->CurrentBody(1);
  GameObject* face = m->CurrentFace(1);
  m->ChangeClothing(16, false);
  GameObject* sailor = m->CurrentBody(1);
  ASSERT_NE(sailor, first);
  EXPECT_EQ(m->ClothNum[1], 16);
  // The comparison is exact, and the unbalanced bracket belongs to the expected name.
  EXPECT_EQ(sailor->name, "kuribaraItokoSailor(Make(Clone)");
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(sailor->activeSelf());
  EXPECT_EQ(face->transform()->parent(), m->Headtrm.get());
  // Headtrm has to point into the new body by now; a head left from the hidden body would take the
  // face out of sight with it.
  EXPECT_TRUE(m->Headtrm->IsChildOf(sailor->transform()));
  // Its start colours are recorded, one column per material.
  MaterialChangeColorInfo* info = Info(sailor);
  // The count is asserted first because the loop indexes both tables by material.
  ASSERT_EQ(info->StartColorNum.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(m->ClothMateColorGirl[16][i], info->StartColorNum[i]);
  // "Sailor" row of the face table, girl on face 0.
  EXPECT_TRUE(Near(face->transform()->localPosition(), {0, 0.045f, -0.01f}));
  EXPECT_NEAR(face->transform()->localScale().x, 1.12f, 1e-5f);

  m->ChangeClothing(0, false);
  EXPECT_EQ(m->CurrentBody(1), first) << "the cached body comes back";
  EXPECT_FALSE(sailor->activeSelf());
  // Here the old and the new body are the same object. Treated as an ordinary swap, hiding the old
  // one last would leave nothing on screen.
  m->ChangeClothing(0, false);
  EXPECT_EQ(m->CurrentBody(1), first);
  EXPECT_TRUE(first->activeSelf()) << "choosing the clothing already worn does nothing";
}

TEST_F(MakerSwapTest, ClothingWithoutAModelLeavesTheLookAsItWas) {
  CharaMakeManager* m = StartMaker();
  testing_support::LogCapture log;
  // Number 17 is a real outfit for the boy but not for the girl, so whether a number is valid
  // depends on the character as well as on the number. -1 covers the lower end.
  for (int n : {17, 29, 30, -1}) {
    m->ChangeClothing(n, false);
    EXPECT_EQ(m->ClothNum[1], 0) << n;
    EXPECT_TRUE(m->CurrentBody(1)->activeSelf()) << n;
  }
  EXPECT_TRUE(log.Contains("ChangeClothing"));
}

TEST_F(MakerSwapTest, AnimalSuitsAndTheRaisedBodyAreScaledAsFirstBuilt) {
  CharaMakeManager* m = StartMaker();
  m->ChangeClothing(6, false);  // Girl_cat
  EXPECT_NEAR(m->CurrentBody(1)->transform()->localScale().x, 0.87f, 1e-5f);
  // From here the boy is edited, so the bodies are read at index 0 instead of 1.
  m->ChangeGender();
  m->ChangeClothing(16, false);  // otoko_dog: only the girl is scaled
  EXPECT_NEAR(m->CurrentBody(0)->transform()->localScale().x, 1.0f, 1e-5f);
  m->ChangeClothing(17, false);  // 2_enji_otoko
  EXPECT_TRUE(Near(m->CurrentBody(0)->transform()->position(), {0, 0.08f, 0}));
  EXPECT_NEAR(m->CurrentBody(0)->transform()->localScale().y, 0.84f, 1e-5f);
}

TEST_F(MakerSwapTest, TheFaceButtonCyclesThroughTheFacesAndBack) {
  CharaMakeManager* m = StartMaker();
  // Glasses are put on first so that hair, glasses and eyes all hang on the face and each has to
  // move with it.
  m->ChangeGlasses(3);
  GameObject* hair = m->CurrentHair(1);
  GameObject* glasses = m->CurrentGlasses(1);
  const int faces = static_cast<int>(m->Face[1].List.size());
  ASSERT_GE(faces, 3);
  for (int step = 1; step <= faces; ++step) {
    GameObject* old = m->CurrentFace(1);
    // -1 asks for the next face. With three faces the numbers run 1, 2, 0, so the last step of the
    // loop covers the wrap back to the start.
    m->ChangeFace(-1);
    const int expect = step % faces;
    EXPECT_EQ(m->FaceNum[1], expect);
    GameObject* now = m->CurrentFace(1);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->name, "face");
    EXPECT_TRUE(now->activeSelf());
    EXPECT_EQ(now->transform()->parent(), m->Headtrm.get());
    EXPECT_FALSE(old->activeSelf());
    // The old face is taken off the head as well as hidden. Anything still attached to it would
    // vanish with it, which is why the parents of hair, glasses and eyes are checked next.
    EXPECT_EQ(old->transform()->parent(), nullptr);
    EXPECT_EQ(hair->transform()->parent(), now->transform()) << "the hair goes with the face";
    EXPECT_EQ(glasses->transform()->parent(), now->transform());
    EXPECT_EQ(m->Eye->transform()->parent(), now->transform());
  }
  // The face already worn stays on (it used to hide itself).
  GameObject* face = m->CurrentFace(1);
  // The loop ended on face 0, so this asks by number for the face already worn.
  m->ChangeFace(0);
  EXPECT_EQ(m->CurrentFace(1), face);
  EXPECT_TRUE(face->activeSelf());
  EXPECT_EQ(face->transform()->parent(), m->Headtrm.get());
}

// The two kinds of list treat a bad number differently. Hair keeps what was worn, since a head
// always has some hair; glasses and accessories fall back to 0, which means none.
TEST_F(MakerSwapTest, HairGlassesAndAccessoriesSwapOnTheFace) {
  CharaMakeManager* m = StartMaker();
  struct Case {
    const char* what;
    int num;
    int expectNum;  // what the record holds afterwards
    bool worn;
  };
  // The rows run in order on one character, so each starts from the result of the row before: 17
  // is put on, then 18 and -2 are refused and the record stays at 17.
  const Case hair[] = {{"hair", 3, 3, true}, {"hair", 17, 17, true}, {"hair", 18, 17, true}, {"hair", -2, 17, true}};
  // Number 4 is worn just before 12 is tried, so the expected 0 shows that a bad number takes the
  // glasses off and does not keep the last pair.
  const Case items[] = {{"glasses", 1, 1, true},   {"glasses", 9, 9, true},    {"glasses", 0, 0, false},
                        {"glasses", 4, 4, true},   {"glasses", 12, 0, false},  {"accessory", 7, 7, true},
                        {"accessory", 2, 2, true}, {"accessory", 0, 0, false}, {"accessory", 99, 0, false}};
  for (const Case& c : hair) {
    GameObject* before = m->CurrentHair(1);
    m->ChangeHair(c.num, true);
    EXPECT_EQ(m->HairNum[1], c.expectNum) << c.num;
    GameObject* now = m->CurrentHair(1);
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(now->activeSelf());
    EXPECT_EQ(now->transform()->parent(), m->CurrentFace(1)->transform());
    // After a refused number both pointers are the same hair, which must stay visible, so the
    // check for hiding applies only to a real change.
    if (before != now) {
      EXPECT_FALSE(before->activeSelf()) << c.num;
    }
  }
  for (const Case& c : items) {
    const bool glasses = std::string(c.what) == "glasses";
    GameObject* before = glasses ? m->CurrentGlasses(1) : m->CurrentHairAcce(1);
    if (glasses)
      m->ChangeGlasses(c.num);
    else
      m->ChangeHairAcce(c.num);
    EXPECT_EQ(glasses ? m->GlassesNum[1] : m->HairAcceNum[1], c.expectNum) << c.what << " " << c.num;
    GameObject* now = glasses ? m->CurrentGlasses(1) : m->CurrentHairAcce(1);
    EXPECT_EQ(now != nullptr, c.worn) << c.what << " " << c.num;
    if (now) {
      EXPECT_TRUE(now->activeSelf());
      EXPECT_EQ(now->transform()->parent(), m->CurrentFace(1)->transform());
    }
    // Nothing was worn before the first row or after a row that ended on 0, so the earlier item
    // may be null.
    if (before && before != now) {
      EXPECT_FALSE(before->activeSelf()) << c.what << " " << c.num;
      EXPECT_EQ(before->transform()->parent(), nullptr);
    }
  }
}

TEST_F(MakerSwapTest, ItemsSitWhereTheirTablesPutThem) {
  CharaMakeManager* m = StartMaker();
  m->ChangeGlasses(2);
  engine::Transform* g = m->CurrentGlasses(1)->transform();
  EXPECT_TRUE(Near(g->localPosition(), {0, 0.0305f, 0.1268f}));
  EXPECT_NEAR(g->localEulerAngles().y, 180, 1e-3f);
  m->ChangeGlasses(9);
  // Another pair is another object, so the transform has to be fetched again.
  g = m->CurrentGlasses(1)->transform();
  EXPECT_TRUE(Near(g->localPosition(), {0, -1.7125f, -0.006f}));
  EXPECT_NEAR(g->localScale().x, 0.9f, 1e-5f);
  m->ChangeHairAcce(1);  // Mugiwara
  engine::Transform* a = m->CurrentHairAcce(1)->transform();
  EXPECT_TRUE(Near(a->localPosition(), {0.2307f, 0.1708f, 0.2848f}));
  EXPECT_NEAR(a->localScale().x, 0.31f, 1e-5f);
  // The accessory stays the same object and is only placed anew: its x goes from 0.2307 to 0.248
  // and its scale from 0.31 to 0.36. The transform fetched above is therefore still the right one.
  m->ChangeFace(1);  // the girl's face-1 column follows
  EXPECT_TRUE(Near(a->localPosition(), {0.248f, 0.18f, 0.293f}));
  EXPECT_NEAR(a->localScale().y, 0.36f, 1e-5f);
  m->ChangeGender();
  m->ChangeHairAcce(7);  // CatEar, the boy's own place
  EXPECT_TRUE(Near(m->CurrentHairAcce(0)->transform()->localPosition(), {0, 0.16f, 0.05f}));
}

TEST_F(MakerSwapTest, SomeBodiesRefuseHairGlassesOrAccessories) {
  auto* sound = GameObject::Create("SoundManager")->AddComponent<game::SoundManager>();
  // With a single clip its index is 0, so a refusal appears as 0 in the request queue. The indexes
  // are built after the clip list is filled.
  sound->seClips = {engine::AudioClip::Create("buis", 0.5f)};
  sound->BuildIndexes();
  GameObject* panel = GameObject::Create("SystemMessage");
  auto* messages = panel->AddComponent<game::CanvasSystemMassageManager>();
  messages->MessageText = panel->AddComponent<engine::Text>();
  CharaMakeManager* m = StartMaker();
  ASSERT_TRUE(sound);
  m->ChangeGender();  // the boy has the enji, sentai and 2_enji outfits
  struct Case {
    int cloth;
    const char* name;
    bool hair, glasses, acce;
  } cases[] = {{0, "Boku", true, true, true},
               {8, "sentai_otoko", false, false, false},
               {3, "enji_otoko", true, true, false},
               {17, "2_enji_otoko", true, true, false},
               {11, "Hakutyo_otoko", true, true, true}};
  for (const Case& c : cases) {
    m->ChangeClothing(c.cloth, false);
    // Guards the table itself: the answers mean something only if the number really led to the
    // outfit named in the row.
    ASSERT_NE(m->CurrentBody(0)->name.find(c.name), std::string::npos);
    // Cleared after the change of clothing, so that only the three questions below can leave a
    // sound or a message.
    sound->seRequestQueue.clear();
    messages->MessageText->text.clear();
    // Elements of a braced list are evaluated from left to right, so the questions are asked in
    // the order of the expected values.
    const bool results[] = {m->CanChangeHairCloth(), m->CanChangeGlassesCloth(), m->CanChangeAcceCloth()};
    const bool expected[] = {c.hair, c.glasses, c.acce};
    int refusals = 0;
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(results[k], expected[k]) << c.name << " item kind " << k;
      refusals += !expected[k];
    }
    // However many questions are refused, one request is expected: the sentai suit refuses all
    // three and the queue still holds a single 0.
    EXPECT_EQ(sound->seRequestQueue, refusals ? std::deque<int>{0} : std::deque<int>{}) << c.name;
    EXPECT_EQ(messages->MessageText->text, refusals ? "Can not equip" : "") << c.name;
  }
}

TEST_F(MakerSwapTest, TheGirlsHairHidesInASentaiSuit) {
  CharaMakeManager* m = StartMaker();
  m->ChangeClothing(10, false);  // Girl_sentai
  // The hair is hidden but still worn: CurrentHair returns the object, and the change back to
  // clothing 0 only has to show it again.
  EXPECT_FALSE(m->CurrentHair(1)->activeSelf());
  engine::Transform* face = m->CurrentFace(1)->transform();
  EXPECT_TRUE(Near(face->localPosition(), {0, -0.009f, 0}));
  EXPECT_NEAR(face->localScale().x, 0.9f, 1e-5f);
  m->ChangeClothing(0, false);
  EXPECT_TRUE(m->CurrentHair(1)->activeSelf());
}

}  // namespace
}  // namespace maker_test
