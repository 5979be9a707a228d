// Ragdolls built from the town's templates: parts copied once, Bullet joints
// holding the limbs together as they fall, standing up again (NPCs with the
// get-up animation), the dead left lying, and far dead ragdolls hidden.

#include "characters/GenericAnime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "packages/controller/GenericAnimeAbility.h"
#include "packages/controller/CharacterIK.h"
#include "tests/characters/FightFixture.h"

namespace fight_test {
namespace {

// Records the named animations the controller hands to the body.
class RecordingAnime : public packages::controller::GenericAnimeAbility {
 public:
  // One entry for each start, in order, as "base/upper" with "/auto" added when the animation ends
  // by itself.
  std::vector<std::string> played;
  // Only notes the call and plays nothing, so a test can compare the whole list. The two unnamed
  // flags are not recorded.
  void SetAnimeStart(const std::string& base, const std::string& upper, bool, bool, bool autoStop) override {
    played.push_back(base + "/" + upper + (autoStop ? "/auto" : ""));
  }
};

class RagdollTest : public FightTest {};

TEST_F(RagdollTest, PartsAreCopiedFromTheTemplateOnceAndTheLimbsFallTogether) {
  Body v = MakeBody({.feet = {0, 0, 0}});
  Steps(3);
  GameObject* tmpl = game::RagdollManager::Instance->Template(0, false);
  ASSERT_NE(tmpl, nullptr);
  // Called twice on purpose: the second call has to find the body already a ragdoll and add no
  // further parts, which the counts below would show.
  v.ragdoll->RagdollON(0);
  v.ragdoll->RagdollON(0);
  EXPECT_TRUE(v.ragdoll->isRagDoll);
  EXPECT_EQ(v.ragdoll->m_Colliders.size(), 11u);
  EXPECT_EQ(v.ragdoll->m_Rigidbodies.size(), 11u);
  // One joint fewer than bodies: eleven parts linked in a tree need ten links, and the root part
  // hangs on nothing.
  EXPECT_EQ(v.ragdoll->m_CharacterJoints.size(), 10u);
  engine::Transform* spine = v.ragdoll->UpperBody_T.get();
  ASSERT_NE(spine, nullptr);
  EXPECT_EQ(spine->gameObject()->GetComponents<engine::BoxCollider>().size(), 1u) << "no second build";
  // Limits come from the template's bone.
  auto* knee = v.ragdoll->KneeL_T->GetComponent<engine::CharacterJoint>();
  // The template's own knee, compared with the body's knee to show that the limit was copied and
  // is not a default.
  auto* kneeT = v.ragdoll->KneeL_TC->GetComponent<engine::CharacterJoint>();
  ASSERT_TRUE(knee && kneeT);
  EXPECT_FLOAT_EQ(knee->swing1Limit.limit, kneeT->swing1Limit.limit);
  // The joint has to tie the knee to this body's leg. A link copied as it stands would point at
  // the template's leg.
  EXPECT_EQ(knee->connectedBody.get(), v.ragdoll->LegL_T->GetComponent<engine::Rigidbody>());
  EXPECT_FALSE(v.controller->enabled());
  EXPECT_FALSE(v.go->GetComponent<engine::CapsuleCollider>()->enabled());

  engine::Transform* hip = v.ragdoll->Hip_T.get();
  engine::Transform* foot = v.ragdoll->KneeL_T.get();
  // Height and limb distance are taken before the push, as the references for the fall and for the
  // joints holding.
  const float hipStart = hip->position().y;
  const float span = Vector3::Distance(hip->position(), foot->position());
  v.ragdoll->AddExplosionForceRigidbodies(3, hip->position() + Vector3{0, 0, -0.5f}, 1);
  Steps(100);
  EXPECT_LT(hip->position().y, hipStart - 0.4f) << "the body collapses";
  EXPECT_GT(hip->position().y, 0.0f) << "onto the ground, not through it";
  EXPECT_NEAR(Vector3::Distance(hip->position(), foot->position()), span, 0.1f) << "the joints hold";
}

TEST_F(RagdollTest, ALivingNpcStandsUpWithTheGetUpAnimationOnlyWithATimer) {
  Body timed = MakeBody({.name = "Timed", .feet = {0, 0, 0}});
  Body lying = MakeBody({.name = "Lying", .id = 6, .feet = {5, 0, 0}});
  // The recording stand-in replaces the body's own named-animation ability.
  engine::Destroy(timed.go->GetComponent<game::GenericAnime>());
  auto* anime = timed.go->AddComponent<RecordingAnime>();
  // These steps also let the removal of the body's own animation component take effect, so that
  // the recorder is the one in use when the body gets up.
  Steps(3);
  timed.ragdoll->RagdollON(3);
  lying.ragdoll->RagdollON(0);
  // The timer is 3 s. The body still lies after 2.8 s and has stood up after 3.2 s, so the two
  // checks enclose the moment.
  RunFor(2.8f, 0.02f);
  EXPECT_TRUE(timed.ragdoll->isRagDoll);
  RunFor(0.4f, 0.02f);
  EXPECT_FALSE(timed.ragdoll->isRagDoll);
  EXPECT_TRUE(timed.controller->enabled());
  EXPECT_TRUE(timed.go->GetComponent<engine::CapsuleCollider>()->enabled());
  EXPECT_EQ(anime->played, std::vector<std::string>{"getup_A2/getup_A2/auto"});
  // Standing up takes the physics parts away again, so that a later ragdoll can be built afresh.
  EXPECT_TRUE(timed.ragdoll->m_Rigidbodies.empty());
  RunFor(10, 0.05f);
  EXPECT_TRUE(lying.ragdoll->isRagDoll) << "OffTimer 0 never stands up by itself";
}

// A ragdoll's feet are its own: the controller's foot IK goes off with the
// ragdoll and comes back when the body stands up.
TEST_F(RagdollTest, TheFootIKIsOffWhileTheBodyIsARagdoll) {
  Body b = MakeBody({.name = "Limp", .feet = {0, 0, 0}});
  auto* ik = b.go->GetComponent<packages::controller::CharacterIK>();
  ASSERT_NE(ik, nullptr);
  // The foot IK has to be on at the start, or its being off during the ragdoll would prove
  // nothing.
  ASSERT_TRUE(ik->enabled());
  b.ragdoll->RagdollON(0);
  EXPECT_FALSE(ik->enabled());
  b.ragdoll->RagdollOFF();
  EXPECT_TRUE(ik->enabled());
}

TEST_F(RagdollTest, ThePlayerIsNeverHandedBackToItsControllerOrBrainAndTheDeadStayDown) {
  Body player = MakePlayer({0, 0, 0});
  auto* anime = player.go->AddComponent<RecordingAnime>();
  auto* brain = player.go->AddComponent<game::CharacterAI>();
  Steps(2);
  player.ragdoll->RagdollON(0);
  // Unlike an NPC, the player keeps its controller switched on while it is a ragdoll. The brain
  // goes off and stays off after getting up, since the player steers this body.
  EXPECT_TRUE(player.controller->enabled());
  EXPECT_FALSE(brain->enabled());
  player.ragdoll->RagdollOFF();
  EXPECT_FALSE(player.ragdoll->isRagDoll);
  EXPECT_FALSE(brain->enabled());
  EXPECT_TRUE(anime->played.empty()) << "the player gets up without the animation";

  Body dead = MakeBody({.feet = {5, 0, 0}});
  Steps(2);
  dead.ragdoll->RagdollON(0);
  // The health is emptied after the ragdoll has begun, so the refusal to stand up comes from the
  // state at the time of RagdollOFF.
  dead.health->SetCurrentHealth(0);
  dead.ragdoll->RagdollOFF();
  EXPECT_TRUE(dead.ragdoll->isRagDoll);
  // Frozen in its pose: the parts go, each once, and getting up later is safe.
  dead.ragdoll->RagdollFreeze();
  EXPECT_TRUE(dead.ragdoll->isRagDollDestroy);
  Steps(1);
  // Health is given back to get past the refusal for the dead, so that RagdollOFF runs on a body
  // whose parts the freeze has already removed.
  dead.health->SetCurrentHealth(100);
  dead.ragdoll->RagdollOFF();
  Steps(1);
  EXPECT_FALSE(dead.ragdoll->isRagDoll);
  EXPECT_EQ(dead.ragdoll->Hip_T->GetComponent<engine::BoxCollider>(), nullptr);
}

TEST_F(RagdollTest, AFarDeadRagdollLosesItsBonesThenItsMeshAndComesBack) {
  Body v = MakeBody({.feet = {0, 0, 0}, .brain = true});
  Steps(2);
  auto* ai = v.go->GetComponent<game::CharacterAI>();
  ASSERT_TRUE(ai->Root && ai->Mesh_);
  // A deadly hit makes the ragdoll by itself; RagdollON is not called here.
  v.health->Damage(500, {0, 1, 0}, {}, 0, nullptr, nullptr);
  ASSERT_TRUE(v.ragdoll->isRagDoll);
  sm->m_Character.reset();
  // Sets the frame counter and the reference place by hand and runs one Update without an engine
  // step. The z is that of the hip, so the offset in x is the whole distance on the ground.
  auto hideStep = [&](int frame, float mx) {
    game::SystemManager::FrameCnt = frame;
    sm->Mx = mx;
    sm->Mz = v.ragdoll->Hip_T->position().z;
    v.ragdoll->Update();
  };
  const float hipX = v.ragdoll->Hip_T->position().x;
  // The count grows only on counter values 0 and 15.
  for (int i = 0; i < 400; ++i) hideStep(i % 31 == 3 ? 3 : 7, hipX + 40);
  // The 400 updates used only the counter values 3 and 7, so the count has not moved although the
  // reference place was 40 away.
  EXPECT_FLOAT_EQ(v.ragdoll->RagdollCount, 0);
  v.ragdoll->RagdollCount = 6;  // past the wait of 5
  struct Case {
    float dx;
    bool mesh, root;
  };
  // The rows run in this order on one body, so the last two also show it coming back. At 20 the
  // bones are off and the mesh stays, at 31 both are off, and at 10 and 15 both show.
  const Case cases[] = {{20, true, false}, {31, false, false}, {10, true, true}, {15, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    hideStep(15, hipX + c.dx);
    EXPECT_EQ(ai->Mesh_->activeSelf(), c.mesh);
    EXPECT_EQ(ai->Root->activeSelf(), c.root);
  }
}

}  // namespace
}  // namespace fight_test
