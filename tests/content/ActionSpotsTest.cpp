// The town's prop supplier (templates by kind, pooled, placed by anchor and
// body) and the table of seats and spots that offer actions.
#include <gtest/gtest.h>

#include "characters/CharacterStatus.h"
#include "content/ActionSpots.h"
#include "content/TownLayout.h"
#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "packages/controller/ObjectPool.h"
#include "tests/support/Support.h"
#include "visibility/DeskObjManager.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::DeskObjManager;
using K = DeskObjManager::Type;

// Checks the supplier that places props on an anchor and the parser that turns tab-separated text
// into action spots. SetUp builds the supplier with a lookup that knows a single named point. A
// prop test creates an anchor, asks GetObj for a kind and compares the local place of the result;
// the anchor's name is itself an input, because hands, shoulders and certain seats get their own
// corrections. The table tests need no fixture: they pass text to the parser and compare the rows
// it keeps with the errors it collects.
class DeskPropsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    point = GameObject::Create("DanberuPosBoku");
    point->transform()->SetPosition({10, 0, 5});
    // The lookup returns null for other names. It reads point when it is called, so point has to
    // be created first. The spare dumbbell is later expected at this point's position.
    desk = content::BuildDeskProps([this](const std::string& n) { return n == "DanberuPosBoku" ? point : nullptr; });
  }
  GameObject* Anchor(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // Compares local values, since the prop hangs under its anchor and the anchor's own position
  // must not matter. The yaw is compared as an angle between rotations, so equal turns written
  // with different numbers still match. A null prop ends this helper, not the calling test.
  static void ExpectPlace(GameObject* prop, const Vector3& p, float yaw) {
    ASSERT_NE(prop, nullptr);
    const Vector3 at = prop->transform()->localPosition();
    EXPECT_NEAR(at.x, p.x, 1e-4f);
    EXPECT_NEAR(at.y, p.y, 1e-4f);
    EXPECT_NEAR(at.z, p.z, 1e-4f);
    EXPECT_NEAR(engine::Quaternion::Angle(prop->transform()->localRotation(), engine::Quaternion::Euler(0, yaw, 0)), 0,
                0.05f);
  }
  GameObject* point = nullptr;
  DeskObjManager* desk = nullptr;
};

TEST_F(DeskPropsTest, EveryKindWithATemplateIsSuppliedFromThePool) {
  EXPECT_EQ(DeskObjManager::Instance.get(), desk);
  // Walks the enum by number up to and including None, which relies on its values being contiguous
  // from 0 with None as the last.
  for (int k = 0; k <= static_cast<int>(K::None); ++k) {
    const K kind = static_cast<K>(k);
    SCOPED_TRACE(k);
    GameObject* anchor = Anchor("DeskPoint");
    GameObject* prop = desk->GetObj(anchor->transform(), kind, true, 0, nullptr);
    const bool none = kind == K::CoffeeDesk || kind == K::GreenteaDesk || kind == K::None;
    if (none) {
      EXPECT_EQ(prop, nullptr) << "no template: only with a given object";
      continue;
    }
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(prop->activeInHierarchy());
    EXPECT_TRUE(packages::controller::ObjectPool::IsPooled(prop));
    // The template is looked up through TemplateOf and not by the kind's own name, because two
    // kinds can share one, as ForkLeft does with the fork.
    EXPECT_EQ(packages::controller::ObjectPool::OriginalOf(prop), desk->Template(DeskObjManager::TemplateOf(kind)));
    EXPECT_EQ(prop->transform()->parent(), anchor->transform());
  }
  EXPECT_EQ(DeskObjManager::TemplateOf(K::ForkLeft), "Fork") << "the left-hand fork is the fork";
  // With a given object the kind may even be None: the very same object comes back, not a pooled
  // copy.
  GameObject* given = GameObject::Create("Bag");
  EXPECT_EQ(desk->GetObj(Anchor("Seat")->transform(), K::None, true, 0, given), given) << "a given object is placed";
}

TEST_F(DeskPropsTest, ACollidableLunchBoxOnADeskButNotInAHand) {
  // The two requests differ only in the anchor's name, so that name alone decides whether the
  // collider is on.
  GameObject* onDesk = desk->GetObj(Anchor("DeskPoint")->transform(), K::Bentou, true, 0, nullptr);
  GameObject* inHand = desk->GetObj(Anchor("RightHand")->transform(), K::Bentou, true, 0, nullptr);
  EXPECT_TRUE(onDesk->GetComponent<engine::Collider>()->enabled());
  EXPECT_FALSE(inHand->GetComponent<engine::Collider>()->enabled());
  ExpectPlace(onDesk, {-0.4332f, 0.7208f, 0.097f}, 0);
}

TEST_F(DeskPropsTest, SeatCorrectionsByTheAnchorsName) {
  // The numbers are local to the chair, not to a table. In the cup case below the shift works out
  // as 0.885 - 0.715 = 0.17 in x and -0.278 + 1.0 = 0.722 in z, with the height unchanged at
  // 0.385.
  ExpectPlace(desk->GetObj(Anchor("kissatenisu_01")->transform(), K::Pizza, true, 0, nullptr), {0.076f, 0.385f, 1.09f},
              90);
  ExpectPlace(desk->GetObj(Anchor("counterchair2")->transform(), K::CheeseCake, true, 0, nullptr),
              {0.68f, 1.065f, 0.48f}, 90);
  // A cup on a café chair: its table place moved by (-0.715, 1.0).
  ExpectPlace(desk->GetObj(Anchor("kissatenisu_02")->transform(), K::CoffeeCup, true, 0, nullptr),
              {0.885f - 0.715f, 0.385f, -0.278f + 1.0f}, 0);
  ExpectPlace(desk->GetObj(Anchor("Table")->transform(), K::ShortCake, true, 0, nullptr), {0.8178f, 0.41f, -0.166f}, 90);
}

TEST_F(DeskPropsTest, BagsAndCutleryFollowTheHoldersSexAndModelFamily) {
  // The status with Sex 1 sits on the root and the shoulder below it, as on a real body. The boy's
  // bag further down hangs on a bare anchor without any holder.
  GameObject* girl = GameObject::Create("Girl");
  girl->AddComponent<game::CharacterStatus>()->Sex = 1;
  GameObject* shoulder = Anchor("mixamorig:RightShoulder", girl);
  GameObject* bag = desk->GetObj(shoulder->transform(), K::KabanGirl, true, 1, nullptr);
  ASSERT_NE(bag, nullptr);
  EXPECT_NEAR(bag->transform()->localPosition().x, 0.265f, 1e-4f);
  EXPECT_NEAR(bag->transform()->localPosition().y, 0.36f, 1e-4f);
  EXPECT_NEAR(bag->transform()->localPosition().z, 0.537f, 1e-4f);
  GameObject* boyBag = desk->GetObj(Anchor("Shoulder_R")->transform(), K::KabanBoy, true, 0, nullptr);
  EXPECT_NEAR(boyBag->transform()->localPosition().y, -0.61f, 1e-4f);
  // An anchor that is neither hand gets no correction: the dumbbell sits at the anchor's origin
  // without a turn.
  GameObject* dumbbellNowhere = desk->GetObj(Anchor("Chest")->transform(), K::Danberu, true, 0, nullptr);
  ExpectPlace(dumbbellNowhere, {0, 0, 0}, 0);
  GameObject* dumbbellLeft = desk->GetObj(Anchor("LeftHand")->transform(), K::Danberu, true, 0, nullptr);
  EXPECT_NEAR(dumbbellLeft->transform()->localPosition().x, -0.268f, 1e-4f);
  // The side is recognised in both bone naming styles, "Hand_L" as well as "LeftHand".
  EXPECT_TRUE(DeskObjManager::isTrmLeft(Anchor("Hand_L")->transform()));
  EXPECT_TRUE(DeskObjManager::isTrmRight(Anchor("RightHand")->transform()));
  EXPECT_FALSE(DeskObjManager::isTrmRight(Anchor("Head")->transform()));
}

TEST_F(DeskPropsTest, AnObjectsKindByTheFirstTemplateNameItContains) {
  struct Case {
    const char* name;
    K kind;
  };
  // The order of the template names matters when a name contains several: "NoteBook" holds both
  // Note and Book and must give Note. A name without a match gives Book, as null does, so Book as
  // an answer does not prove that a book was recognised.
  for (Case c : {Case{"Hasi(Clone)", K::Hasi}, Case{"SomethingElse", K::Book}, Case{"CoffeeBlack(Clone)", K::Coffee},
                 Case{"ColaGlass", K::ColaGlass}, Case{"NoteBook", K::Note}, Case{"CurryAndRice", K::Curry}}) {
    GameObject* go = GameObject::Create(c.name);
    EXPECT_EQ(DeskObjManager::GetObjType(go), c.kind) << c.name;
  }
  EXPECT_EQ(DeskObjManager::GetObjType(nullptr), K::Book);
}

TEST_F(DeskPropsTest, TheSpareDumbbellIsShownHiddenAndMoved) {
  GameObject* spare = desk->HideDanberu.get();
  ASSERT_NE(spare, nullptr);
  EXPECT_NEAR((spare->transform()->position() - Vector3{10, 0, 5}).magnitude(), 0, 1e-4f);
  // The checks read activeSelf, the object's own switch, so the state of a parent plays no part.
  desk->ShowDanbel(false);
  EXPECT_FALSE(spare->activeSelf());
  desk->ShowDanbel(true);
  EXPECT_TRUE(spare->activeSelf());
  GameObject* gym = Anchor("Gym");
  gym->transform()->SetPosition({1, 2, 3});
  // The target is a transform, and its world position (1, 2, 3) is taken over, replacing the start
  // at (10, 0, 5).
  desk->WarpDanbel(gym->transform());
  EXPECT_NEAR((spare->transform()->position() - Vector3{1, 2, 3}).magnitude(), 0, 1e-4f);
}

TEST(ActionSpotTable, BadRowsAreLoggedWithTheirLineAndSkipped) {
  const std::string text =
      "# comment\n"
      "kind\tname\tpose\taction\trecovery\tflags\n"
      "seat\tPCChair\t-\tPC\t0\t-\n"
      "seat\tPCChair\tlotus\tPC\t0\t-\n"
      "food\tShop\t-\tEatSpoon\t20\tinstant,parent\n"
      "food\tShop\t-\t-\t20\t-\n"
      "action\tGym\t-\tSquat\t-5\t-\n"
      "action\tGym\t-\tSquat\tten\t-\n"
      "action\tGym\t-\tFly\t0\t-\n"
      "seat\tPCChair\t-\t-\t0\tfloat\n"
      "bench\tPark\t-\t-\t0\t-\n"
      "seat\tOnly\tfive\tcolumns\t0\n"
      "food\tGym\tseiza\tEat\t0\t-\n";
  std::vector<std::string> errors;
  // A null layout leaves no town to compare the place names with, so this test is about the form
  // of the rows.
  auto rows = content::ParseActionSpots(text, "spots.tsv", nullptr, &errors);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].action, 1);
  EXPECT_EQ(rows[1].recovery, 20);
  EXPECT_EQ(rows[1].flags, (std::vector<std::string>{"instant", "parent"}));
  ASSERT_EQ(errors.size(), 9u);
  EXPECT_NE(errors[0].find("spots.tsv:4"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("lotus"), std::string::npos);
  EXPECT_NE(errors.back().find("spots.tsv:13"), std::string::npos) << errors.back();
}

TEST(ActionSpotTable, TheShippedTableNamesOnlyPlacesOfTheTown) {
  content::TownLayout layout;
  ASSERT_TRUE(content::TownLayout::Load("town/layout", layout));
  auto text = engine::Resources::LoadText("actions/spots");
  ASSERT_TRUE(text.has_value());
  std::vector<std::string> errors;
  auto rows = content::ParseActionSpots(*text, "actions/spots", &layout, &errors);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_GE(rows.size(), 10u);
  // Emptied so that the count of 1 below covers the second parse alone.
  errors.clear();
  content::ParseActionSpots("kind\tname\tpose\taction\trecovery\tflags\nseat\tNoSuchChair\t-\t-\t0\t-\n", "t", &layout,
                            &errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no such seat"), std::string::npos);
}

}  // namespace
