// Outfit changes: which body a student changes into, the face and the
// character moving over, the shared bodies and the failures that leave the
// character in its own clothes.
#include <gtest/gtest.h>

#include "characters/CharacterStatus.h"
#include "content/CharacterRig.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Avatar.h"
#include "people/CharacterAI.h"
#include "people/CharacterBaseManager.h"
#include "people/ChatEvent.h"
#include "people/StudentManager.h"
#include "tests/support/Support.h"

using game::CharacterAI;
using game::CharacterBaseManager;
using game::CharacterStatus;
using Cloth = CharacterBaseManager::Cloth;
using engine::GameObject;

namespace {

// A humanoid body with a status record, a brain and (optionally) a face on its head.
GameObject* Body(const std::string& name, int id, int sex, bool face = true, bool rig = true) {
  GameObject* go = GameObject::Create(name);
  // The bones must exist before Rebind further down, because the animator binds to the hierarchy
  // it finds at that moment and the face is hung on the head bone it returns.
  if (rig) content::BuildRig(go, content::RigKind::Plain, 1.0f);
  auto* anim = go->AddComponent<engine::Animator>();
  anim->SetAvatar(engine::Avatar::Humanoid());
  anim->Rebind();
  auto* st = go->AddComponent<CharacterStatus>();
  st->ID = id;
  st->Sex = sex;
  // Where the face sits by default. A different value from zero lets a test see whether an outfit
  // without its own offset falls back to it.
  st->HeadPos = {0, 0.07f, 0.02f};
  go->AddComponent<CharacterAI>();
  go->AddComponent<game::ChatEvent>();
  // Without a rig there is no head bone to hang a face on, so both flags are needed.
  if (face && rig) {
    GameObject* f = GameObject::Create("face");
    f->transform()->SetParent(anim->GetBoneTransform(engine::HumanBodyBones::Head), false);
  }
  return go;
}

// Sets up an outfit manager, a class roster and two sources of outfit bodies: resource templates
// for the track and baseball outfits, and a factory hook for others. Tests dress a student with
// ChangeCloth and then read the roster to see which body stands for that student.
class CharacterBaseManagerTest : public testing_support::EngineTest {
 protected:
  CharacterBaseManager* cbm = nullptr;
  game::StudentManager* roster = nullptr;
  // Counts bodies from the hook only, not template copies, so tests can tell reuse from a second
  // build.
  int made = 0;

  void SetUp() override {
    EngineTest::SetUp();
    for (const char* path : {CharacterBaseManager::MobBody_GirlRikujoFilePath,
                             CharacterBaseManager::MobBody_BoyRikujoFilePath,
                             CharacterBaseManager::MobBody_BoyBaseBallFilePath})
      if (!engine::Resources::IsRegistered(path)) {
        // The sex comes from the path: one containing "otoko" gives 0, otherwise 1.
        const int sex = std::string(path).find("otoko") == std::string::npos ? 1 : 0;
        // Path and sex are captured by value because the maker runs long after this loop.
        // Templates carry ID -1 and no face, since both come from whoever puts the outfit on.
        engine::Resources::Register(path, [path, sex] { return Body(path, -1, sex, false); });
      }
    cbm = GameObject::Create("CharacterBaseManager")->AddComponent<CharacterBaseManager>();
    roster = GameObject::Create("StudentManager")->AddComponent<game::StudentManager>();
    // Outfit bodies are made on first use, as the town does.
    cbm->MakeOutfitBody = [this](Cloth cloth, int sex, int index) {
      ++made;
      return Body(std::string(CharacterBaseManager::ClothName(cloth)) + (sex ? "Girl" : "Boy") + std::to_string(index),
                  -1, sex, false);
    };
  }
  // A student in its class list.
  GameObject* Student(int id, int sex) {
    GameObject* go = Body("Student" + std::to_string(id), id, sex);
    auto* bodies = roster->GetClassBodies(game::StudentManager::GetClassroomFromID(id));
    // Resizing to 16 keeps the entries already there, so students 12 and 13 can share a class. The
    // slot is the ID less one, modulo 16: ID 4 lands at 3 and ID 36 also at 3, but in another
    // class.
    bodies->resize(16);
    (*bodies)[static_cast<size_t>((id - 1) % 16)] = go;
    // The body to return to when an outfit is taken away; here the student's own.
    go->GetComponent<CharacterAI>()->RestoreCloth = go;
    return go;
  }
  static engine::Transform* Face(GameObject* body) {
    // Gives null when the face has moved away, which the tests use to follow it. The body needs a
    // rig, or there is no head to search.
    return body->GetComponent<engine::Animator>()->GetBoneTransform(engine::HumanBodyBones::Head)->Find("face");
  }
  // The roster slot names the body now in use, so a change of outfit has to update it.
  GameObject* Wearing(int id) {
    auto* bodies = roster->GetClassBodies(game::StudentManager::GetClassroomFromID(id));
    return (*bodies)[static_cast<size_t>((id - 1) % 16)].get();
  }
};

// Dresses a girl and a boy in each listed cloth. Eight have a body for both; the other four must
// be refused with a log entry, leaving the student visible in its own clothes.
TEST_F(CharacterBaseManagerTest, EachClothHasItsBodyOrNone) {
  struct Case {
    Cloth cloth;
    bool girl, boy;  // whether a body exists for a girl and for a boy
  } cases[] = {{Cloth::SeihukuA, true, true}, {Cloth::SeihukuB, true, true}, {Cloth::Swim, true, true},
               {Cloth::Baske, true, true},    {Cloth::BaseBall, true, true}, {Cloth::Ballet, true, true},
               {Cloth::Gym, true, true},      {Cloth::Rikujo, true, true},   {Cloth::Dougi, false, false},
               {Cloth::Pajama, false, false}, {Cloth::Soccer, false, false}, {Cloth::Tennis, false, false}};
  for (const Case& c : cases) {
    for (int sex : {1, 0}) {
      const int id = sex == 1 ? 4 : 12;  // in-class index 3 and 11
      GameObject* own = Student(id, sex);
      // A new capture for each attempt, so a message from an earlier cloth cannot satisfy the
      // check.
      testing_support::LogCapture log;
      const bool changed = cbm->ChangeCloth(own, c.cloth);
      const std::string what = std::string(CharacterBaseManager::ClothName(c.cloth)) + " sex " + std::to_string(sex);
      ASSERT_EQ(changed, sex == 1 ? c.girl : c.boy) << what;
      GameObject* now = Wearing(id);
      if (!changed) {
        EXPECT_EQ(now, own) << what;
        EXPECT_TRUE(own->activeSelf()) << what;
        EXPECT_TRUE(log.Contains(std::string(" RestoreObj=null cloth=") + CharacterBaseManager::ClothName(c.cloth)))
            << what;
        // Destruction waits for the engine, so the Step at the end of each cloth clears the old
        // students before the next ones are made.
        engine::Destroy(own);
        continue;
      }
      ASSERT_NE(now, own) << what;
      // The own body is hidden and kept, because the student has to change back into it.
      EXPECT_FALSE(own->activeSelf()) << what;
      EXPECT_TRUE(now->activeSelf()) << what;
      // The outfit body was built with ID -1, so the right number proves that the character's
      // record moved over.
      EXPECT_EQ(now->GetComponent<CharacterStatus>()->ID, id) << what;
      EXPECT_TRUE(now->GetComponent<CharacterAI>()->isClothChanged) << what;
      ASSERT_NE(Face(now), nullptr) << what;
      EXPECT_EQ(Face(own), nullptr) << what;
      // An outfit with its own offset places the face there; for the others the student's HeadPos
      // of (0, 0.07, 0.02) is used.
      engine::Vector3 offset;
      const engine::Vector3 expected =
          CharacterBaseManager::FaceOffset(c.cloth, sex, offset) ? offset : engine::Vector3{0, 0.07f, 0.02f};
      EXPECT_EQ(Face(now)->localPosition(), expected) << what;
      // And back into the own body, with the face.
      ASSERT_TRUE(cbm->ChangeCloth(now, Cloth::SeihukuB, own)) << what;
      // The body given as third argument decides where the student goes: SeihukuB alone would have
      // led to an outfit body.
      EXPECT_EQ(Wearing(id), own) << what;
      EXPECT_TRUE(own->activeSelf()) << what;
      EXPECT_FALSE(now->activeSelf()) << what;
      EXPECT_NE(Face(own), nullptr) << what;
      engine::Destroy(own);
    }
    Step(1);
  }
}

TEST_F(CharacterBaseManagerTest, FaceOffsetsByClothAndSex) {
  struct Case {
    Cloth cloth;
    int sex;
    engine::Vector3 at;
  } cases[] = {{Cloth::BaseBall, 0, {0, -0.05f, 0}},   {Cloth::BaseBall, 1, {0, -0.0062f, 0.0155f}},
               {Cloth::Ballet, 0, {0, -0.03f, 0}},     {Cloth::Ballet, 1, {0, 0.01f, 0.0155f}},
               {Cloth::Gym, 0, {0, -0.03f, 0}},        {Cloth::Gym, 1, {-0.002f, 0.0333f, 0.026f}},
               {Cloth::Rikujo, 0, {0, -0.016f, 0}},    {Cloth::Rikujo, 1, {0, -0.0192f, 0.0155f}}};
  for (const Case& c : cases) {
    engine::Vector3 got;
    ASSERT_TRUE(CharacterBaseManager::FaceOffset(c.cloth, c.sex, got));
    EXPECT_EQ(got, c.at) << CharacterBaseManager::ClothName(c.cloth) << c.sex;
  }
  engine::Vector3 unused;
  // False tells the caller that this cloth has no offset of its own and the face position must
  // come from the status record.
  EXPECT_FALSE(CharacterBaseManager::FaceOffset(Cloth::Swim, 1, unused));
}

TEST_F(CharacterBaseManagerTest, ASharedBodyIsGivenBackByItsWearerFirst) {
  // In-class index 3 of classes 1-1 and 2-1.
  GameObject* first = Student(4, 1);
  // IDs 4 and 36 both give index 3, and both are girls, so they need the same gym body.
  GameObject* second = Student(36, 1);
  ASSERT_TRUE(cbm->ChangeCloth(first, Cloth::Gym));
  // Kept before the second change, to prove that the very same object passes from one wearer to
  // the other.
  GameObject* gym = Wearing(4);
  ASSERT_TRUE(cbm->ChangeCloth(second, Cloth::Gym));
  EXPECT_EQ(Wearing(36), gym);
  EXPECT_EQ(gym->GetComponent<CharacterStatus>()->ID, 36);
  // The first is back in its own clothes, face and all.
  EXPECT_EQ(Wearing(4), first);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_NE(Face(first), nullptr);
  // The flag must be cleared on return, or the first student would still count as changed while in
  // its own clothes.
  EXPECT_FALSE(first->GetComponent<CharacterAI>()->isClothChanged);
  EXPECT_EQ(made, 1);
}

// Track and baseball bodies for boys come from templates. Changing out and back in must find the
// earlier copy again instead of adding another to the scene each time.
TEST_F(CharacterBaseManagerTest, TemplateOutfitsReuseOneBodyPerIndex) {
  GameObject* own = Student(12, 0);
  ASSERT_TRUE(cbm->ChangeCloth(own, Cloth::Rikujo));
  GameObject* track = Wearing(12);
  ASSERT_TRUE(cbm->ChangeCloth(track, Cloth::SeihukuB, own));
  ASSERT_TRUE(cbm->ChangeCloth(own, Cloth::Rikujo));
  EXPECT_EQ(Wearing(12), track);
  ASSERT_TRUE(cbm->ChangeCloth(Wearing(12), Cloth::SeihukuB, own));
  ASSERT_TRUE(cbm->ChangeCloth(own, Cloth::BaseBall));
  GameObject* baseball = Wearing(12);
  ASSERT_TRUE(cbm->ChangeCloth(baseball, Cloth::SeihukuB, own));
  ASSERT_TRUE(cbm->ChangeCloth(own, Cloth::BaseBall));
  EXPECT_EQ(Wearing(12), baseball);
  // Own, track and baseball bodies; the templates are not in the scene.
  EXPECT_EQ(engine::FindObjectsOfType<CharacterStatus>(true).size(), 3u);
  // A different index gets its own track body.
  GameObject* other = Student(13, 0);
  ASSERT_TRUE(cbm->ChangeCloth(other, Cloth::Rikujo));
  EXPECT_NE(Wearing(13), track);
}

TEST_F(CharacterBaseManagerTest, FailuresLeaveTheCharacterWhereItIs) {
  {
    GameObject* noFace = Student(5, 1);
    // Removed at once, because an ordinary Destroy would leave the face in place until after the
    // call below.
    engine::DestroyImmediate(Face(noFace)->gameObject());
    EXPECT_FALSE(cbm->ChangeCloth(noFace, Cloth::Swim));
    EXPECT_TRUE(noFace->activeSelf());  // still in town, not hidden for good
    EXPECT_EQ(Wearing(5), noFace);
  }
  {
    testing_support::LogCapture log;
    // A body without a rig has no head bone. It is built directly and not as a student, so this
    // failure does not touch the roster.
    GameObject* noHead = Body("NoHead", 6, 1, false, false);
    EXPECT_FALSE(cbm->ChangeCloth(noHead, Cloth::Swim));
    EXPECT_TRUE(log.Contains("Headtrm==null gobj.name=NoHead"));
    EXPECT_TRUE(noHead->activeSelf());
  }
  {
    // A teacher has no in-class index: no outfit body.
    testing_support::LogCapture log;
    GameObject* teacher = Body("Teacher", 120, 0);
    EXPECT_FALSE(cbm->ChangeCloth(teacher, Cloth::Gym));
    EXPECT_TRUE(log.Contains("Teacher RestoreObj=null cloth=Gym"));
    EXPECT_TRUE(teacher->activeSelf());
  }
  // None of the failures may cost a body: they have to be noticed before the hook is called.
  EXPECT_EQ(made, 0);
}

}  // namespace
