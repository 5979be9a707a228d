// The jet pack: the case's unfolding and folding, the flame's weak and strong
// burning, and the pack following the body's flight.
#include <gtest/gtest.h>

#include "characters/JetPack.h"
#include "core/SystemManager.h"
#include "packages/controller/Fly.h"
#include "packages/touch/TouchButton.h"
#include "people/CharacterAI.h"
#include "tests/support/Support.h"

using engine::GameObject;
using engine::Vector3;
using game::JetPackFire;
using game::JetPackFlight;
using game::JetPackOpenClose;

namespace {

// One step is 0.02 s, so 50 steps make a second. The step counts below are worked out from this
// value and have to change with it.
constexpr float kDt = 0.02f;

// Holds one body with its flame, its optional case and the component that watches the flight. Make
// has to run before the pointers are used; the foot flame test builds its own objects instead. A
// test drives the flight either by calling Observe or by setting a Fly component on the body.
class JetPackTest : public testing_support::EngineTest {
 protected:
  GameObject* body = nullptr;
  JetPackOpenClose* pack = nullptr;
  JetPackFire* fire = nullptr;
  JetPackFlight* flight = nullptr;

  // A body with a folded case and its flame (one effect), as the body builder makes it.
  void Make(bool withCase = true) {
    body = GameObject::Create("PlayerGirl");
    GameObject* fireObj = GameObject::Create("JetPackFire");
    fireObj->transform()->SetParent(body->transform(), false);
    fireObj->transform()->SetLocalPosition({0, 1.05f, -0.22f});
    fire = fireObj->AddComponent<JetPackFire>();
    if (withCase) {
      GameObject* caseObj = GameObject::Create("JetPack");
      caseObj->transform()->SetParent(body->transform(), false);
      // Scale 0 is the folded case. The component starts switched off and OpenStart switches it
      // on.
      caseObj->transform()->SetLocalScale({0, 0, 0});
      pack = caseObj->AddComponent<JetPackOpenClose>();
      // The link goes both ways: the case lights the flame once it is open, and the flame has the
      // case fold once it is out.
      pack->m_JetPackFire = fire;
      fire->m_JetPack = pack;
      pack->SetEnabled(false);
    }
    GameObject* holder = GameObject::Create("JetPack");  // on the back, as the body builder puts it
    holder->transform()->SetParent(body->transform(), false);
    flight = holder->AddComponent<JetPackFlight>();
    flight->SetJetPack(fire, pack);
    Step(1, kDt);  // starts: the flame hides
  }
  void Steps(int n) { Step(n, kDt); }
};

TEST_F(JetPackTest, TheCaseUnfoldsInAThirdOfASecondThenLightsAndFoldsBackAfterTheFlame) {
  Make();
  EXPECT_FALSE(fire->gameObject()->activeSelf());
  pack->OpenStart();
  EXPECT_TRUE(pack->enabled());
  // The case grows by a quarter of its size a step and is full after four. The fifth value checks
  // that it stays at 1.
  const float scales[] = {0.25f, 0.5f, 0.75f, 1, 1};
  for (float s : scales) {
    Steps(1);
    EXPECT_FLOAT_EQ(pack->transform()->localScale().x, s);
  }
  // The opening weight rises by 300 a second, which is 6 a step, so five steps give 30 while the
  // case already has its full size.
  EXPECT_NEAR(pack->value, 5 * kDt * 300, 1e-3f);
  EXPECT_FALSE(fire->gameObject()->activeSelf()) << "lit only once fully open";
  Steps(12);  // 17 steps of 6 pass 100
  EXPECT_FLOAT_EQ(pack->value, 100);
  EXPECT_FALSE(pack->Open);
  EXPECT_FALSE(pack->enabled());
  EXPECT_TRUE(fire->gameObject()->activeSelf());
  EXPECT_EQ(fire->state, JetPackFire::state_Weak);

  // The weak flame settles to 0.8 long and wide.
  Steps(20);
  EXPECT_NEAR(fire->transform()->localScale().y, 0.8f, 1e-3f);
  EXPECT_NEAR(fire->transform()->localScale().z, 0.8f, 1e-3f);

  // Put out: it rises and shrinks for 0.4 s, vanishes and the case folds.
  fire->AnimeStop();
  Steps(10);
  EXPECT_TRUE(fire->gameObject()->activeSelf());
  // Together with the ten steps before, this makes 22 steps or 0.44 s, just past the flame's 0.4
  // s.
  Steps(12);
  EXPECT_FALSE(fire->gameObject()->activeSelf());
  EXPECT_EQ(fire->state, JetPackFire::state_OFF);
  EXPECT_TRUE(pack->Close);
  // Falling by 6 a step, the weight needs 17 steps from 100 to 0. The case shrinks only after
  // that, a quarter a step, hence the four further steps.
  Steps(17);  // the weight falls to 0
  EXPECT_FLOAT_EQ(pack->value, 0);
  Steps(4);
  EXPECT_FLOAT_EQ(pack->transform()->localScale().x, 0);
  EXPECT_FALSE(pack->Close);
  EXPECT_FALSE(pack->enabled());
}

TEST_F(JetPackTest, FlightHoversWeakRisesStrongAndAStoppedFlameFoldsTheCase) {
  Make();
  flight->Observe(true, {});
  EXPECT_TRUE(pack->Open);
  // Opening takes 17 steps, so after 20 the flame is lit and weak. With fewer, there would be no
  // burning flame to make strong.
  Steps(20);
  ASSERT_EQ(fire->state, JetPackFire::state_Weak);
  // Holding Jump: 0.05 up a step is movement, the flame burns strong.
  flight->Observe(true, {0, 0.05f, 0});
  EXPECT_EQ(fire->state, JetPackFire::state_Strong);
  Steps(15);
  EXPECT_NEAR(fire->transform()->localScale().x, 1, 1e-3f);
  // Input let go: weak once, and further still steps leave it be.
  flight->Observe(true, {0.005f, 0, -0.009f});
  // Moves of 0.005 and 0.009 count as standing still, while the 0.05 above counted as movement.
  EXPECT_EQ(fire->state, JetPackFire::state_Weak);
  Steps(5);
  // Taken in the middle of the calming tween. If a further still report started the weak flame
  // again, the tween would not carry on from this size.
  const Vector3 mid = fire->transform()->localScale();
  flight->Observe(true, {});
  Steps(1);
  EXPECT_NE(fire->transform()->localScale().z, mid.z) << "the calming tween kept running";
  flight->Observe(false, {});
  // Going out takes 0.4 s or 20 steps, the weight 17 and the shrinking 4, about 41 in all, so 60
  // leave room.
  Steps(60);
  EXPECT_EQ(fire->state, JetPackFire::state_OFF);
  EXPECT_FALSE(fire->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(pack->transform()->localScale().x, 0);
  // Flying again reopens the folded case.
  flight->Observe(true, {});
  EXPECT_TRUE(pack->Open);
}

// Observe is not called here. The flight component has to find the body's Fly and work out the
// movement from the change of position between steps.
TEST_F(JetPackTest, TheBodysFlightDrivesThePack) {
  Make();
  auto* fly = body->AddComponent<packages::controller::Fly>();
  fly->m_Flying = true;
  Steps(20);
  ASSERT_EQ(fire->state, JetPackFire::state_Weak);
  for (int i = 0; i < 3; ++i) {
    body->transform()->SetPosition(body->transform()->position() + Vector3(0, 0.05f, 0));
    Steps(1);
  }
  EXPECT_EQ(fire->state, JetPackFire::state_Strong);
  // One step without a change of position is enough to calm the flame.
  Steps(1);
  EXPECT_EQ(fire->state, JetPackFire::state_Weak);
  fly->m_Flying = false;
  Steps(60);
  EXPECT_EQ(fire->state, JetPackFire::state_OFF);
  EXPECT_FLOAT_EQ(pack->transform()->localScale().x, 0);
}

TEST_F(JetPackTest, FlightResetsTheZoomButtonAndTheBrainAndHintsOncePerBody) {
  auto* sm = GameObject::Create("SystemManager")->AddComponent<game::SystemManager>();
  GameObject* zoomObj = GameObject::Create("CF2_ButtonZoom");
  auto* zoom = zoomObj->AddComponent<packages::touch::TouchButton>();
  // The button starts as a toggle so that both changes show: flight takes the toggling away, and
  // 0.1 s later it returns. That is five steps, and the test waits six more.
  zoom->SetToggle(true);
  sm->CF2_ButtonZoom = zoomObj;
  Make();
  auto* ai = body->AddComponent<game::CharacterAI>();
  auto* fly = body->AddComponent<packages::controller::Fly>();
  fly->m_Flying = true;
  Steps(1);
  EXPECT_FALSE(zoom->toggle());
  EXPECT_FALSE(ai->UseGravity);
  ASSERT_EQ(sm->messtr.size(), 1u);
  EXPECT_EQ(sm->messtr[0], JetPackFlight::kHintKey);
  Steps(6);
  EXPECT_TRUE(zoom->toggle()) << "back to toggling after 0.1 s";
  fly->m_Flying = false;
  Steps(1);
  EXPECT_TRUE(ai->UseGravity);
  // A second flight of the same body: no hint.
  fly->m_Flying = true;
  Steps(1);
  EXPECT_EQ(sm->messtr.size(), 1u);
  // The pack moved to a body built anew hints again.
  fly->m_Flying = false;
  Steps(1);
  GameObject* made = GameObject::Create("PlayerGirlMade");
  auto* madeFly = made->AddComponent<packages::controller::Fly>();
  flight->transform()->SetParent(made->transform(), false);
  // Makes sure that the lookup now finds the new body's Fly. The hint is counted per body, so the
  // second message depends on this change of parent.
  EXPECT_EQ(flight->GetComponentInParent<packages::controller::Fly>(), madeFly);
  madeFly->m_Flying = true;
  Steps(1);
  EXPECT_EQ(sm->messtr.size(), 2u);
}

TEST_F(JetPackTest, WithoutACaseTheFlameLightsAtOnce) {
  Make(false);
  flight->Observe(true, {});
  EXPECT_TRUE(fire->gameObject()->activeSelf());
  EXPECT_EQ(fire->state, JetPackFire::state_Weak);
  Steps(3);
  EXPECT_TRUE(fire->gameObject()->activeSelf()) << "its first start does not put it out";
}

TEST_F(JetPackTest, FootFlamesAnimateBothSidesAndHideBothWhenOut) {
  body = GameObject::Create("Body");
  GameObject* fireObj = GameObject::Create("JetPackFire");
  fireObj->transform()->SetParent(body->transform(), false);
  GameObject* l = GameObject::Create("L");
  GameObject* r = GameObject::Create("R");
  l->transform()->SetParent(fireObj->transform(), false);
  r->transform()->SetParent(fireObj->transform(), false);
  l->transform()->SetLocalPosition({-0.1f, 0, 0});
  fire = fireObj->AddComponent<JetPackFire>();
  fire->jetType = JetPackFire::JetType::Foot;
  fire->jetL = l;
  fire->jetR = r;
  fire->Awake();  // the flames were set after creation
  EXPECT_TRUE(fire->BothJetAnime);
  fire->AnimeStart();
  // 40 steps are 0.8 s, enough for the foot flames to settle at 1.2, where the back flame settles
  // at 0.8.
  Steps(40);
  EXPECT_NEAR(l->transform()->localScale().y, 1.2f, 1e-3f);
  EXPECT_NEAR(r->transform()->localScale().z, 1.2f, 1e-3f);
  fire->AnimeStrongLoop();
  Steps(110);
  EXPECT_NEAR(l->transform()->localScale().x, 4.3f, 1e-3f);
  // The strong loop changes the flame's size but has to leave it at its foot, so the offset set at
  // the start is expected back.
  EXPECT_NEAR(l->transform()->localPosition().x, -0.1f, 1e-3f);
  fire->AnimeStop();
  // 45 steps are 0.9 s and the ten after them reach 1.1 s, so the two checks lie on either side of
  // the one second.
  Steps(45);
  EXPECT_TRUE(l->activeSelf()) << "the foot flames shrink for a second";
  Steps(10);
  EXPECT_FALSE(l->activeSelf());
  EXPECT_FALSE(r->activeSelf());
  EXPECT_EQ(fire->state, JetPackFire::state_OFF);
}

}  // namespace
