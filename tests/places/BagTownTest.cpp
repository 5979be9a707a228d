// The bag menu on the real town: using food, drink, medicine and things put
// down, and giving items to the character talked to, each answer applied once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "characters/CharacterStatus.h"
#include "content/Content.h"
#include "content/TownScene.h"
#include "characters/ChatHP_UI.h"
#include "core/Localize.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "packages/controller/Health.h"
#include "people/ChatEvent.h"
#include "places/ItemListManager.h"
#include "places/ItemManager.h"
#include "places/ItemSub.h"
#include "tests/support/Support.h"

using game::CharacterStatus;
using game::ItemListManager;
using game::ItemSub;
using game::SystemManager;
using Type = ItemSub::Type;

namespace {

// Thirty frames make one second, so the three frames Answer runs by default are a tenth of a
// second of town time.
constexpr float kFrame = 1.0f / 30;
// Serves both as the partner's ID and as an index into the played character's Likability, so it
// has to stay inside that table.
constexpr int kPartnerId = 120;

// Loads the town afresh for each test and keeps plain pointers to the system manager, the bag menu
// and the played character's status. Tests fill the bag with Put or PutShipped, then drive the
// menu through Answer and compare what changed.
class BagTownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The switch is static and has to be off before the scene is loaded below; TearDown turns it
    // on again for the tests that follow.
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    engine::SceneManager::LoadSceneNow("quillworld");
    Step(2, kFrame);
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    bag = ItemListManager::Instance.get();
    ASSERT_NE(bag, nullptr);
    // The messages and spoken lines compared in these tests are the English ones.
    game::Localize::Instance->ChangeLanguage("English");
    p = sm->m_CharacterStatus.get();
    ASSERT_NE(p, nullptr);
    // The giving test uses this ID as an index; a negative one cast to size_t would become a huge
    // number.
    ASSERT_GE(p->ID, 0);
    // Item counts in the tests start from nothing, and the empty bag test relies on this line
    // alone.
    p->items.clear();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // The catalogue's item of that name in the played body's bag.
  void PutShipped(const std::string& name) {
    // A missing manager and an unknown name both end as null, so the assert below reports either
    // with the name asked for.
    ItemSub* it = game::ItemManager::Instance ? game::ItemManager::Instance->Find(name) : nullptr;
    ASSERT_NE(it, nullptr) << name;
    EXPECT_TRUE(p->AddItem(it));
  }
  // A plain item of that kind and price in the played body's bag.
  ItemSub* Put(Type type, int value, int recovery = 0, const std::string& name = "Thing") {
    // The item is built on a temporary object that is destroyed once it has been added. The
    // pointer returned is therefore the last entry of the bag's own list, not the component made
    // here, which goes with its object.
    auto* go = engine::GameObject::Create(name);
    auto* it = go->AddComponent<ItemSub>();
    it->Name = name;
    it->type = type;
    it->value = value;
    it->Recovery = recovery;
    EXPECT_TRUE(p->AddItem(it));
    engine::DestroyImmediate(go);
    return p->items.back().get();
  }
  // Opens the bag for `action`, answers n and runs `frames` frames.
  void Answer(ItemListManager::ItemAction action, int n, int frames = 3) {
    // The order matters: the menu must be open before the choice is written, and the direct Update
    // then handles the answer at once.
    bag->ShowCharacterItem(action);
    ASSERT_TRUE(bag->IsOpen());
    sm->ChoiceSentakusi = n;
    // The menu may run before the town manager has closed the answered list.
    bag->Update();
    // The ordinary frames give the menu further chances to act on the same answer, so a repeated
    // application would show in the caller's counts.
    Step(frames, kFrame);
    EXPECT_FALSE(bag->IsOpen());
    EXPECT_FALSE(sm->isWaitingSentaku);
  }
  // Finds the chat display whose character is this body. No display, or one without a text, gives
  // an empty string, which matches none of the expected lines.
  std::string Said(engine::GameObject* who) {
    for (const auto& h : sm->chatUI)
      if (auto* ui = h ? h->GetComponent<game::ChatHP_UI>() : nullptr; ui && ui->m_Character.get() == who)
        return ui->ChatText ? ui->ChatText->text : std::string();
    return {};
  }
  SystemManager* sm = nullptr;
  ItemListManager* bag = nullptr;
  CharacterStatus* p = nullptr;
};

TEST_F(BagTownTest, AnEmptyBagSaysSoAndOpensNothing) {
  bag->ShowCharacterItem(ItemListManager::ItemAction::Use);
  EXPECT_FALSE(bag->IsOpen());
  EXPECT_FALSE(sm->isWaitingSentaku);
  // The whole message list is searched, so other messages posted after this one do no harm.
  EXPECT_NE(std::find(sm->messtr.begin(), sm->messtr.end(), "No items."), sm->messtr.end());
}

TEST_F(BagTownTest, UsingAnItemAppliesItsKindOnce) {
  auto* health = sm->m_Character->GetComponent<packages::controller::Health>();
  ASSERT_NE(health, nullptr);
  struct Case {
    Type type;
    int value, recovery;
    // The first two are gains over the starting health of 10 and mood of 0, while hungerAfter is
    // the final value. Food priced 49 takes 2 from a hunger of 60, hence 58.
    int healed, mood, hungerAfter;
    bool placed;
  } cases[] = {
      {Type::Eat, 200, 30, 30, 5, 50, false},  // (200 + 60) / 50 mood, 200 / 20 hunger
      {Type::Eat, 49, 0, 0, 2, 58, false},     // 109 / 50 = 2, 49 / 20 = 2
      {Type::Drink, 200, 10, 10, 0, 60, false},
      {Type::Medicine, 500, 50, 50, 0, 60, false},
      {Type::Key, 100, 0, 0, 0, 60, false},
      {Type::LandMine, 3000, 0, 0, 0, 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    p->items.clear();
    // Two alike: a second application would take the second one too.
    for (int k = 0; k < 2; ++k) {
      // The placed copy is checked for a collider, which an item made by Put would not have, so
      // the mine comes from the catalogue.
      if (c.placed)
        PutShipped("Land mine");
      else
        Put(c.type, c.value, c.recovery);
    }
    // Every row starts from the same figures, because the previous one changed them. The hunger of
    // 60 also enters the mood sum for food.
    p->Hungry = 60;
    p->isMood = 0;
    health->SetCurrentHealth(10);
    // Taken before the answer, so that the expected spot does not depend on where the body is
    // after the frames.
    const engine::Vector3 at = sm->m_Character->transform()->position();
    const engine::Vector3 ahead = sm->m_Character->transform()->forward();
    // The later check for one more holds only while bag entries stay out of this count, since the
    // same use removes one from the bag.
    const size_t mines = engine::FindObjectsOfType<ItemSub>(false).size();
    Answer(ItemListManager::ItemAction::Use, 1);
    EXPECT_EQ(p->items.size(), 1u) << "applied once";
    EXPECT_FLOAT_EQ(health->currentHealth(), 10.0f + static_cast<float>(c.healed));
    EXPECT_EQ(p->isMood, c.mood);
    EXPECT_EQ(p->Hungry, c.hungerAfter);
    if (c.placed) {
      // A shown copy stands 1 m ahead, its collider on.
      ItemSub* put = nullptr;
      // Being active and having no parent tells the mine set down in the world from one that is
      // hidden or attached to something.
      for (ItemSub* it : engine::FindObjectsOfType<ItemSub>(false))
        if (it->type == Type::LandMine && it->gameObject()->activeInHierarchy() &&
            it->transform()->parent() == nullptr)
          put = it;
      ASSERT_NE(put, nullptr);
      EXPECT_EQ(engine::FindObjectsOfType<ItemSub>(false).size(), mines + 1);
      const engine::Vector3 d = put->transform()->position() - (at + ahead);
      EXPECT_LT(d.magnitude(), 0.05f);
      auto* col = put->GetComponent<engine::Collider>();
      ASSERT_NE(col, nullptr);
      EXPECT_TRUE(col->enabled());
    }
  }
}

TEST_F(BagTownTest, GivingFollowsTheReceiversHungerAndLiking) {
  engine::Transform* pt = sm->m_Character->transform();
  // The rows sit on both sides of each limit. Hunger 8 accepts and 7 refuses, with sex choosing
  // the words. Medicine at 5000 gains 1 where a treasure at the same price gains 52, so its price
  // does not raise the liking.
  struct Case {
    const char* what;
    Type type;
    int value;
    int hungry, sex, id, likeBefore;
    bool taken;
    int like;  // gained both ways
    const char* says;
  } cases[] = {
      {"food at hunger 40", Type::Eat, 100, 40, 0, kPartnerId, 0, true, 2, "Thank you!"},
      {"a dear thing", Type::Treasures, 5000, 40, 0, kPartnerId, 0, true, 52, "Thank you!"},
      {"medicine", Type::Medicine, 5000, 40, 0, kPartnerId, 0, true, 1, "Thank you!"},
      {"food at hunger 8", Type::Drink, 100, 8, 0, kPartnerId, 0, true, 2, "Thank you!"},
      {"full boy", Type::Eat, 100, 7, 0, kPartnerId, 0, false, 0, "I'm stuffed!"},
      {"full girl", Type::Medicine, 100, 7, 1, kPartnerId, 0, false, 0, "I'm full!"},
      {"a mine", Type::LandMine, 100, 40, 0, kPartnerId, 0, false, 0, "I don't want it."},
      {"unnumbered", Type::Key, 100, 40, 0, -1, 0, false, 0, "My hands are full."},
      {"still sore", Type::Key, 50, 40, 0, kPartnerId, -2, true, 1, "You can't buy me off with this!"},
      {"just won over", Type::Key, 50, 40, 0, kPartnerId, 0, true, 1, "Thank you!"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* body = content::MakeCharacterBody("Partner" + std::to_string(n++),
                                                          pt->position() + pt->forward() * 1.5f, 180, c.id, c.sex,
                                                          engine::Color::gray(), "Character 1");
    // Added only when missing, so the body never carries two.
    if (!body->GetComponent<game::ChatEvent>()) body->AddComponent<game::ChatEvent>();
    Step(1, kFrame);
    auto* s = body->GetComponent<CharacterStatus>();
    ASSERT_NE(s, nullptr);
    // Written after the body has run a frame, so the row's values are the ones in force when the
    // item is given.
    s->ID = c.id;
    s->Sex = c.sex;
    s->Hungry = c.hungry;
    s->items.clear();
    s->isMood = 0;
    const size_t me = static_cast<size_t>(p->ID);
    s->Likability[me] = static_cast<int16_t>(c.likeBefore);
    // The partner with ID -1 has no slot in the table, so both this reset and the later check skip
    // it.
    if (c.id >= 0) p->Likability[static_cast<size_t>(c.id)] = 0;
    p->items.clear();
    Put(c.type, c.value);
    Put(c.type, c.value);
    // Answer passes only an action and a number, so the receiver has to be set beforehand.
    p->GiveChara = body;
    Answer(ItemListManager::ItemAction::Give, 1);
    EXPECT_EQ(p->items.size(), c.taken ? 1u : 2u);
    EXPECT_EQ(s->items.size(), c.taken ? 1u : 0u);
    // The sore partner goes from -2 to -1, still below zero, and takes the gift with a grudging
    // line; from 0 the same gift reaches 1 and earns thanks.
    EXPECT_EQ(s->Likability[me], c.likeBefore + c.like);
    if (c.id >= 0) EXPECT_EQ(p->Likability[static_cast<size_t>(c.id)], c.like);
    EXPECT_EQ(Said(body), c.says);
    engine::Destroy(body);
    // Destroy takes effect later, so a frame runs before the next partner is made at the same
    // place.
    Step(1, kFrame);
  }
}

TEST_F(BagTownTest, AHeldItemTakesThePoseOfItsBodyKind) {
  using B = ItemListManager::BodyKind;
  auto* go = engine::GameObject::Create("Ice cream");
  auto* it = go->AddComponent<ItemSub>();
  struct Case {
    const char* name;
    Type type;
    B body;
    engine::Vector3 position;
  } cases[] = {
      {"Ice cream", Type::Eat, B::CatButler, {0.1388f, -0.042f, -0.088f}},
      {"Ice cream", Type::Eat, B::Child, {0.0756f, 0.0196f, -0.1453f}},
      {"Pop corn", Type::Eat, B::Mixamo, {0.1361f, -0.063f, 0.054f}},
      {"Takoyaki", Type::Eat, B::Child, {-0.065f, -0.119f, -0.253f}},
      {"Pizza_Whole", Type::Eat, B::Teddy, {-0.046f, -0.194f, -0.269f}},
      {"Onigiri", Type::Eat, B::Teddy, {0.021f, -0.126f, -0.063f}},
      {"Takoyaki", Type::Drink, B::Teddy, {0.0631f, 0.0036f, -0.0696f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Object name and item name change together, so the result does not hinge on which of them the
    // lookup reads.
    go->name = c.name;
    it->Name = c.name;
    it->type = c.type;
    const auto pose = ItemListManager::HandPoseFor(*it, c.body);
    EXPECT_LT((pose.position - c.position).magnitude(), 1e-5f);
  }
  // "_Whole" on a teddy keeps the teddy's rotation; an ice cream on a cat
  // butler takes its own whatever the base row was.
  go->name = "Pizza_Whole";
  it->Name = "Pizza_Whole";
  it->type = Type::Eat;
  EXPECT_LT((ItemListManager::HandPoseFor(*it, B::Teddy).euler - engine::Vector3{0, 0, -12.1f}).magnitude(), 1e-5f);
  go->name = "Ice cream";
  it->Name = "Ice cream";
  // The looser tolerance suits the size of the angles: near 157 neighbouring floats lie about
  // 0.000015 apart, more than the 0.00001 used above.
  EXPECT_LT((ItemListManager::HandPoseFor(*it, B::CatButler).euler - engine::Vector3{31.046f, -25.876f, -157.022f})
                .magnitude(),
            1e-4f);
  // The played body is told apart by its rig and name.
  EXPECT_EQ(ItemListManager::BodyKindOf(sm->m_Character.get()),
            SystemManager::isMixamoModel(sm->m_Character.get()) ? B::Mixamo : B::Other);
}

}  // namespace
