/*
 * Checks how a character record finds and drives its face: where the face mesh sits in the model,
 * how blend shapes are matched by name, and how smile, mouth and eye calls write weights that a
 * reset later undoes. A test builds a body, either with MakeBody or by hand inside a
 * DeferredAwakeScope, calls a method of the record and reads the weights back from the renderer.
 * The ShapeKey_ fields link the two sides: each holds a shape's position in its mesh, or -1 when
 * the mesh has no such shape. Tests that depend on the weights of start call Step once before they
 * change the face. The last tests cover look-at weights and animation events.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "packages/ik/LookAtIK.h"
#include "tests/characters/StatusFixture.h"

using namespace status_test;
using testing_support::LogCapture;

namespace {

class FaceTest : public StatusTest {
 protected:
  // The index goes straight to the renderer, so callers pass a key that was found, not -1, and a
  // body whose face exists.
  static float W(const CharacterStatus* st, int index) {
    return st->m_SkinnedMeshRendererFace->GetBlendShapeWeight(index);
  }
};

}  // namespace

TEST_F(FaceTest, TheFaceIsFoundWhereEachKindOfModelKeepsIt) {
  const char* places[] = {"Mesh/face", "Mesh/kao", "@face", "@MobManFace/face", "@MobGirlFace/face"};
  for (const char* place : places) {
    // The path doubles as the body's name and as the trace text, so a failure tells which layout
    // was not found.
    CharacterStatus* st = MakeBody({.name = place, .faceShapes = {"MouthSmile"}, .facePath = place});
    EXPECT_TRUE(st->m_SkinnedMeshRendererFace) << place;
    EXPECT_EQ(st->ShapeKey_MouthSmile, 0) << place;
  }
}

TEST_F(FaceTest, ShapesAreMatchedByTheirNames) {
  // The expected numbers are positions in this list, so the order matters. "smile eyes" fills the
  // EyeSmile key and "EyeOpen" the EyeBigOpen key. Pupil shapes count from 0 again because they
  // belong to a mesh of their own.
  CharacterStatus* st = MakeBody({.faceShapes = {"MouthClose", "smile eyes", "EyeClose", "EyeOpen", "MouthSmile",
                                                 "EyeBrowAnger", "MouthOpen"},
                                  .pupilShapes = {"EyeBig", "EyeSmall"}});
  EXPECT_EQ(st->ShapeKey_MouthClose, 0);
  EXPECT_EQ(st->ShapeKey_EyeSmile, 1);
  EXPECT_EQ(st->ShapeKey_EyeClose, 2);
  EXPECT_EQ(st->ShapeKey_EyeBigOpen, 3);
  EXPECT_EQ(st->ShapeKey_MouthSmile, 4);
  EXPECT_EQ(st->ShapeKey_EyeBrowAnger, 5);
  EXPECT_EQ(st->ShapeKey_MouthOpen, 6);
  EXPECT_EQ(st->ShapeKey_MouthGrin, -1);
  EXPECT_EQ(st->ShapeKey_EyeBig, 0);
  EXPECT_EQ(st->ShapeKey_EyeSmall, 1);
  EXPECT_EQ(st->ShapeKey_EyeFat, -1);
}

TEST_F(FaceTest, ASmileSetsTheNamedShapesAndResetsAfterItsTime) {
  CharacterStatus* st = MakeBody({.faceShapes = {"smile eyes", "EyeClose", "MouthSmile", "MouthClose"}});
  Step();  // the weights of start are taken
  // With the eyes closed by 30, the smile may add only 100 - 30 = 70.
  st->m_SkinnedMeshRendererFace->SetBlendShapeWeight(st->ShapeKey_EyeClose, 30);
  st->SetShapeSmile(3);
  EXPECT_FLOAT_EQ(W(st, st->ShapeKey_EyeSmile), 70);  // eyes half shut only close the rest
  EXPECT_FLOAT_EQ(W(st, st->ShapeKey_MouthSmile), 100);
  // 2.9 s is just short of the 3 s asked for, and 0.2 s more passes it, so the two runs pin the
  // reset to its time.
  RunFor(2.9f);
  EXPECT_FLOAT_EQ(W(st, st->ShapeKey_MouthSmile), 100);
  RunFor(0.2f);
  EXPECT_FLOAT_EQ(W(st, st->ShapeKey_EyeSmile), 0);
  EXPECT_FLOAT_EQ(W(st, st->ShapeKey_MouthSmile), 0);
  // Back to 0 and not to the 30 set above, because Step took the weight of start while it was
  // still 0. The reset also closes the mouth, hence the 100 below.
  EXPECT_FLOAT_EQ(W(st, st->ShapeKey_EyeClose), 0);
  EXPECT_FLOAT_EQ(W(st, st->ShapeKey_MouthClose), 100);

  st->SetShapeSmile(0);  // stays until something resets the face
  RunFor(5.0f);
  EXPECT_FLOAT_EQ(W(st, st->ShapeKey_MouthSmile), 100);
}

TEST_F(FaceTest, AFaceWithoutEyeSmileOnlySmilesWithTheMouth) {
  CharacterStatus* st = MakeBody({.faceShapes = {"MouthSmile"}});
  Step();
  LogCapture log;
  st->SetShapeSmile(0);
  EXPECT_EQ(st->ShapeKey_EyeSmile, -1);
  EXPECT_FLOAT_EQ(W(st, st->ShapeKey_MouthSmile), 100);
  // The missing key is -1, and writing a weight with it must not be tried. The log would show such
  // an attempt.
  EXPECT_FALSE(log.Contains("out of range"));
}

TEST_F(FaceTest, TheMouthOpens) {
  CharacterStatus* st = MakeBody({.faceShapes = {"MouthOpen", "MouthClose"}});
  // The closed shape starts at full weight so that the 0 below proves that opening the mouth
  // clears it.
  st->m_SkinnedMeshRendererFace->SetBlendShapeWeight(st->ShapeKey_MouthClose, 100);
  st->SetShapeMouthOpen(0);
  EXPECT_FLOAT_EQ(W(st, st->ShapeKey_MouthOpen), 100);
  EXPECT_FLOAT_EQ(W(st, st->ShapeKey_MouthClose), 0);
}

TEST_F(FaceTest, TheResetLeavesPupilsWithoutShapesAlone) {
  CharacterStatus* st = MakeBody({.faceShapes = {"MouthClose"}});
  // Pupils with a renderer but no shapes of their own.
  GameObject* pupil = ChildPath(st->transform(), "Mesh/pupil")->gameObject();
  auto* eyes = pupil->AddComponent<engine::SkinnedMeshRenderer>();
  eyes->SetSharedMesh(ShapeMesh({}));
  // Assigned after the record woke, so there is a renderer to show or hide but no valid pupil key
  // to write. The reset has to enable it again and still skip the weights.
  st->m_SkinnedMeshRendererEyes = eyes;
  st->SetShapeEyeWhite(false);
  EXPECT_FALSE(eyes->enabled());
  LogCapture log;
  st->SetShapeReset();
  EXPECT_TRUE(eyes->enabled());
  EXPECT_FALSE(log.Contains("out of range"));
  EXPECT_FLOAT_EQ(W(st, st->ShapeKey_MouthClose), 100);
}

TEST_F(FaceTest, SmallEyesAndTheSkirt) {
  CharacterStatus* st = MakeBody({.sex = 1, .pupilShapes = {"EyeSmall"}});
  EXPECT_TRUE(st->m_SkinnedMeshRendererEyes);
  st->SetShapeEyeSmall(0);
  EXPECT_FLOAT_EQ(st->m_SkinnedMeshRendererEyes->GetBlendShapeWeight(st->ShapeKey_EyeSmall), 100);

  // A girl's skirt under "Mesh" gives the two lift shapes.
  CharacterStatus* girl = nullptr;
  engine::SkinnedMeshRenderer* skirt = nullptr;
  {
    engine::DeferredAwakeScope scope;  // the values below are the scene's, set before waking
    GameObject* go = GameObject::Create("Girl");
    ChildPath(go->transform(), "Hips/Spine/Head");
    skirt = ChildPath(go->transform(), "Mesh/Skirt")->gameObject()->AddComponent<engine::SkinnedMeshRenderer>();
    // "Waist" takes position 0, so the keys 1 and 2 below can only come from a search by name.
    skirt->SetSharedMesh(ShapeMesh({"Waist", "SkirtRup", "SkirtLup"}));
    go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    go->AddComponent<engine::Animator>();
    girl = go->AddComponent<CharacterStatus>();
    girl->Sex = 1;
  }
  EXPECT_EQ(girl->ShapeKey_SkirtR, 1);
  EXPECT_EQ(girl->ShapeKey_SkirtL, 2);
  skirt->SetBlendShapeWeight(1, 80);
  skirt->SetBlendShapeWeight(2, 80);
  girl->SetShapeSkirtReset();
  EXPECT_FLOAT_EQ(skirt->GetBlendShapeWeight(1), 0);
  EXPECT_FLOAT_EQ(skirt->GetBlendShapeWeight(2), 0);
}

// Switching the head off lowers its weight to 0.5 and not to 0, while the eyes drop from 0.05 to
// 0. The switches are set inside the scope because the solver's weights are read as soon as it
// closes, with no frame in between.
TEST_F(FaceTest, LookAtWeightsFollowTheRotateSwitches) {
  struct Case {
    bool head, eyes;
    float headWeight, eyesWeight;
  } cases[] = {{true, true, 0.7f, 0.05f}, {false, false, 0.5f, 0.0f}, {true, false, 0.7f, 0.0f}};
  for (const Case& c : cases) {
    Transform* head = nullptr;
    packages::ik::LookAtIK* ik = nullptr;
    CharacterStatus* st = nullptr;
    {
      engine::DeferredAwakeScope scope;
      GameObject* go = GameObject::Create("Looker");
      head = ChildPath(go->transform(), "Hips/Spine/Head");
      // Only one eye bone exists, so the solver's list must hold exactly one entry.
      ChildPath(head, "LeftEye");
      go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
      go->AddComponent<engine::Animator>();
      ik = go->AddComponent<packages::ik::LookAtIK>();
      st = go->AddComponent<CharacterStatus>();
      st->LookAt_HeadRotate = c.head;
      st->LookAt_EyeRotate = c.eyes;
    }
    EXPECT_FLOAT_EQ(ik->solver.headWeight, c.headWeight);
    EXPECT_FLOAT_EQ(ik->solver.eyesWeight, c.eyesWeight);
    EXPECT_EQ(st->eyes.get(), head->Find("LeftEye"));
    ASSERT_EQ(ik->solver.eyes.size(), 1u);
    EXPECT_EQ(ik->solver.head.transform.get(), head);
  }
}

TEST_F(FaceTest, AnimationEventsReachTheRecordByName) {
  // Both events sit at 0.5 s of a one-second clip, so each run of 0.6 s passes its event once and
  // stops before the clip ends.
  engine::AnimationClip::Create("t_kiss", 1.0f, false)->AddEvent(0.5f, "KissEnd");
  engine::AnimationClip::Create("t_eat", 1.0f, false)->AddEvent(0.5f, "OnGenericAnimeEnd", 1);
  auto ctrl = engine::AnimatorController::Create("t_status_body");
  int base = ctrl->AddLayer("Base Layer");
  ctrl->AddState(base, "Kiss", "t_kiss");
  ctrl->AddState(base, "Eat", "t_eat");
  CharacterStatus* st = MakeBody();
  auto* anim = st->GetComponent<engine::Animator>();
  anim->SetRuntimeAnimatorController(ctrl);
  Step();
  anim->Play("Kiss", 0, 0.0f);
  RunFor(0.6f);
  EXPECT_EQ(st->isMood, 1);  // KissEnd: mood + 1
  EXPECT_FALSE(st->m_Rigidbody->isKinematic());
  EXPECT_TRUE(st->m_Rigidbody->freezeRotation());

  // Gravity is switched off first, so finding it on again shows that the event's handler ran.
  st->m_Rigidbody->SetUseGravity(false);
  anim->Play("Eat", 0, 0.0f);
  RunFor(0.6f);
  EXPECT_TRUE(st->m_Rigidbody->useGravity());  // OnGenericAnimeEnd(1)

  // SendMessage reaches the same handlers.
  st->EatChatEnd = st->DrinkChatEnd = true;
  st->gameObject()->SendMessage("EatDrinkChatFlagReset");
  EXPECT_FALSE(st->EatChatEnd);
  EXPECT_FALSE(st->DrinkChatEnd);
}

// The smiling eyes go back to the closed eyes' weight of start, and only on a
// face that has the angry brows as well.
TEST_F(FaceTest, TheResetPutsTheSmilingEyesAtTheClosedEyesWeightOfStart) {
  struct Case {
    const char* name;
    std::vector<std::string> shapes;
    float eyeSmileAfter;
  };
  const Case cases[] = {
      {"with brows", {"EyeSmile", "EyeClose", "EyeBrowAnger", "MouthSmile"}, 40},
      {"without brows", {"EyeSmile", "EyeClose", "MouthSmile"}, 0},
  };
  for (const Case& c : cases) {
    CharacterStatus* st = MakeBody({.name = c.name, .faceShapes = c.shapes});
    auto* face = st->m_SkinnedMeshRendererFace.get();
    ASSERT_NE(face, nullptr) << c.name;
    face->SetBlendShapeWeight(st->ShapeKey_EyeSmile, 10);
    face->SetBlendShapeWeight(st->ShapeKey_EyeClose, 40);
    Step();  // the weights of start are taken
    // The stored value is the closed eyes' 40, not the 10 that the smiling eyes had themselves.
    EXPECT_FLOAT_EQ(st->ShapeWeight_EyeSmileBU, 40) << c.name;
    // A time of 0 sets no timed reset, so the change checked below comes from the explicit
    // SetShapeReset.
    st->SetShapeSmile(0);
    st->SetShapeReset();
    EXPECT_FLOAT_EQ(W(st, st->ShapeKey_EyeSmile), c.eyeSmileAfter) << c.name;
    EXPECT_FLOAT_EQ(W(st, st->ShapeKey_EyeClose), 40) << c.name;
  }
}
