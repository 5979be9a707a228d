// The town's first frame: each placeholder has the maker build the body made
// for it from the saved looks and swaps it in; the played one takes control,
// camera and HUD, the other stays an NPC where it stood; a second later the
// saved weapons come back and the placeholders go. Also the outfit road of the
// same swap, without a maker.
#include <gtest/gtest.h>

#include "characters/CharaMakeDummy.h"
#include "characters/CharaMakeManager.h"
#include "characters/CharaMakeTPCManager.h"
#include "characters/CharacterStatus.h"
#include "characters/MaterialChangeColorInfo.h"
#include "characters/RagdollGenerater.h"
#include "content/CharacterModels.h"
#include "content/Content.h"
#include "content/PlayerBodies.h"
#include "core/LoadGameManager.h"
#include "core/RuntimeInitializer.h"
#include "core/SaveGameManager.h"
#include "core/SystemManager.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Projector.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/storage/SaveStore.h"
#include "interface/ButtonSetting.h"
#include "packages/controller/AIAgent.h"
#include "packages/controller/CameraController.h"
#include "packages/controller/ConsumableItemType.h"
#include "packages/controller/ControllerHandler.h"
#include "packages/controller/Health.h"
#include "packages/controller/HealthMonitor.h"
#include "packages/controller/Inventory.h"
#include "packages/controller/PlayerInput.h"
#include "packages/controller/PrimaryItemType.h"
#include "packages/controller/RigidbodyCharacterController.h"
#include "people/ChatEvent.h"
#include "places/ItemSub.h"
#include "tests/support/Support.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using game::CharaMakeDummy;
using game::CharaMakeManager;
using game::CharaMakeTPCManager;
using game::CharacterStatus;
using game::SystemManager;
using testing_support::LogCapture;
namespace pc = packages::controller;

namespace {

// Loads the real town and checks what a replacement body takes over from the one it replaces. In
// the first half a maker stores looks and is destroyed, a second maker reads them back and gets
// them ready, the scene is loaded, and the first frame makes the swap; weapons and the removal of
// the placeholders follow about a second later. In the second half ChangeStart is called directly
// on the played body with a costume. Both roads meet in the system manager, whose m_Character and
// ChangeCharacter entries must end up on the new body. The position tables are tested on their own
// as plain functions of a name.
constexpr int kBoy = 0, kGirl = 1;

// Gives null without an animator. The callers use the result directly, so they pass rigged bodies.
Transform* Head(GameObject* body) {
  auto* anim = body->GetComponent<engine::Animator>();
  return anim ? anim->GetBoneTransform(engine::HumanBodyBones::Head) : nullptr;
}

// The child of `parent` whose name starts with `prefix`.
Transform* ChildStarting(Transform* parent, const std::string& prefix) {
  if (!parent) return nullptr;
  // Matching the start of the name is enough to find an instantiated child, whose name carries a
  // suffix such as "(Clone)".
  for (Transform* t : parent->children())
    if (t->gameObject()->name.rfind(prefix, 0) == 0) return t;
  return nullptr;
}

std::string MeshName(Transform* t) {
  // A missing child, renderer or mesh gives an empty string, so a test fails on the comparison
  // instead of crashing.
  auto* r = t ? t->gameObject()->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
  return r && r->sharedMesh() ? r->sharedMesh()->name : std::string();
}

// The maker, manager and holder pointers stay null until LoadTownFromSavedLooks fills them. Tests
// that load the scene themselves set sm on their own.
class TownBodiesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    content::RegisterPlayerBodies();
    game::RuntimeInitializer::InitializeBeforeSceneLoad();
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The switch is static, so it is turned back on for the tests that follow.
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }

  static CharaMakeManager* NewMaker() {
    return content::AddCharaMakeManager(GameObject::Create("CharaMakeManager"));
  }

  // The looks a player made in an earlier maker visit: the girl's hair,
  // its colour and her name, the boy left as he was.
  void StoreLooks() {
    CharaMakeManager* m = NewMaker();
    Step(1);
    ASSERT_EQ(m->CharaNum, kGirl);
    m->ChangeClothing(kCloth, false);
    // Only the second material is painted. The first keeps the start colour from the model table,
    // which the town test checks as well.
    m->ChangeEditingMaterial(1);
    m->ChangeColor(kClothColor, CharaMakeManager::Type::Cloth);
    m->ChangeHair(kHair, true);
    m->EditingMaterialSetHair(true);  // the hair tab: the palette paints the hair
    m->ChangeColor(kHairColor, CharaMakeManager::Type::Hair);
    m->SetName("Mina Sato");
    // The boy is saved without changes, so that the store holds a record for both characters when
    // the next maker reads it.
    m->Save(kBoy);
    m->Save(kGirl);
    // The step lets the destruction finish before another maker is created.
    engine::Destroy(m->gameObject());
    Step(1);
    // The models share their materials: forget what this visit painted, so
    // the colours in town can only come from the store.
    for (const std::string& path : {content::CharacterModels().hair[kGirl][kHair].path,
                                    content::CharacterModels().clothing[kGirl][kCloth].path}) {
      auto* info = engine::Resources::Load<game::MaterialChangeColorInfo>(path);
      ASSERT_NE(info, nullptr) << path;
      for (auto& mat : info->m_mate) mat->SetColor(engine::Color::white());
    }
  }

  // As the "LoadGameLaunch" scene does: a maker without its screen loads both
  // looks and gets them ready; then the town is loaded.
  void LoadTownFromSavedLooks(bool continueSave) {
    StoreLooks();
    maker = NewMaker();
    Step(1);
    // A new maker begins on character 1, as StoreLooks asserts. Going over to the other one brings
    // in the boy's look too before both are made ready.
    maker->ChangeGender();
    maker->MakeTPC_Ready();
    // Set before the scene loads, because the town decides from it whether this is a continued
    // game whose weapons come back.
    game::LoadGameManager::Instance.get()->LoadFlag = continueSave;
    engine::SceneManager::LoadSceneNow("quillworld");
    sm = SystemManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    // The holders are fetched before the first frame, since that frame puts the made bodies into
    // the same ChangeCharacter entries.
    boyHolder = sm->ChangeCharacter[kBoy].get();
    girlHolder = sm->ChangeCharacter[kGirl].get();
    ASSERT_NE(boyHolder, nullptr);
    ASSERT_NE(girlHolder, nullptr);
    ASSERT_NE(girlHolder->GetComponent<CharaMakeDummy>(), nullptr);
  }

  static constexpr int kCloth = 1;  // the gym clothes
  // Both colour numbers lie in listed palette groups, 41 to 45 and 11 to 15, so neither comes out
  // as the black of an unknown number.
  static constexpr int kClothColor = 42;
  static constexpr int kHair = 2;
  static constexpr int kHairColor = 14;
  CharaMakeManager* maker = nullptr;
  SystemManager* sm = nullptr;
  GameObject* boyHolder = nullptr;
  GameObject* girlHolder = nullptr;
};

TEST_F(TownBodiesTest, TheFirstFrameSwapsInTheBodiesMadeFromTheSavedLooks) {
  LoadTownFromSavedLooks(false);
  // The placeholders' records as the town has them before its first frame.
  auto* girlStatus = girlHolder->GetComponent<CharacterStatus>();
  girlStatus->Money = 4321;
  girlStatus->Likability[48] = 77;
  GameObject* itemObj = GameObject::Create("Onigiri");
  auto* item = itemObj->AddComponent<game::ItemSub>();
  ASSERT_TRUE(girlStatus->AddItem(item));
  // The source object goes at once, so the item later found on the new body has to be one the
  // status keeps for itself.
  engine::Destroy(itemObj);
  boyHolder->GetComponent<CharacterStatus>()->Money = 99;
  girlHolder->GetComponent<game::ChatEvent>()->str_Thankyou = "Thanks a lot!";
  auto* holderHealth = girlHolder->GetComponent<pc::Health>();
  holderHealth->m_MaxHealth = 150;
  holderHealth->m_MaxShield = 20;
  // The current value is set well below the maximum of 150 to tell the two apart: the new body
  // must take over the maximum but not the 40.
  holderHealth->SetCurrentHealth(40);
  const Vector3 boyAt = boyHolder->transform()->position();
  const std::string expectedHair = content::CharacterModels().hair[kGirl][kHair].path;
  auto* hud = GameObject::Create("HealthMonitor")->AddComponent<pc::HealthMonitor>();
  // The HUD is handed to the manager before the first frame, so the swap finds it and can attach
  // it to the new body.
  sm->m_HealthMonitor = hud;

  // Everything checked down to the boy's input happens in this single frame.
  Step(1);

  CharaMakeTPCManager* made = CharaMakeTPCManager::Instance.get();
  ASSERT_NE(made, nullptr);
  GameObject* girl = made->Characters[kGirl].get();
  GameObject* boy = made->Characters[kBoy].get();
  ASSERT_NE(girl, nullptr);
  ASSERT_NE(boy, nullptr);
  // The name is the file stem "Girl_Gym(Player" with "(Clone)" added on instantiation. The manager
  // records the stem alone, without that suffix.
  EXPECT_EQ(girl->name, "Girl_Gym(Player(Clone)");
  EXPECT_EQ(boy->name, "Boku(Player(Clone)");
  EXPECT_EQ(sm->m_CharacterFileName[kGirl], "Girl_Gym(Player");
  EXPECT_EQ(sm->m_CharacterFileName[kBoy], "Boku(Player");

  // The made face, with the saved hair in the saved colour, on the new head.
  Transform* face = Head(girl)->Find("face");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(MeshName(face).rfind("FaceGirl0", 0), 0u) << MeshName(face);
  // The part after the last slash of the path is the model's name, and the hair object's name has
  // to begin with it.
  Transform* hair = ChildStarting(face, expectedHair.substr(expectedHair.rfind('/') + 1));
  ASSERT_NE(hair, nullptr) << "the saved hair " << expectedHair << " hangs on the face";
  auto* hairColors = hair->gameObject()->GetComponent<game::MaterialChangeColorInfo>();
  ASSERT_NE(hairColors, nullptr);
  // StoreLooks painted the shared materials white after saving, so a match here shows that the
  // number was read back and applied again.
  EXPECT_EQ(hairColors->m_mate[0]->color(), CharaMakeManager::GetChangeColor(kHairColor));
  // The manager keeps the face's position per character, and it must agree with where the face
  // really sits.
  EXPECT_EQ(sm->m_CharacterFacePos[kGirl], face->localPosition());
  // The made colour on the clothing's second material, the first in its recorded start colour.
  auto* clothColors = girl->GetComponent<game::MaterialChangeColorInfo>();
  ASSERT_GE(clothColors->m_mate.size(), 2u);
  EXPECT_EQ(clothColors->m_mate[1]->color(), CharaMakeManager::GetChangeColor(kClothColor));
  EXPECT_EQ(clothColors->m_mate[0]->color(),
            CharaMakeManager::GetChangeColor(content::CharacterModels().clothing[kGirl][kCloth].materials[0].start));
  EXPECT_NE(Head(boy)->Find("face"), nullptr);

  // Status carried over, the name from the maker.
  auto* st = girl->GetComponent<CharacterStatus>();
  EXPECT_EQ(st->Money, 4321);
  EXPECT_EQ(st->Likability[48], 77);
  ASSERT_EQ(st->items.size(), 1u);
  // Compares only the beginning of the name, since a copied item may carry a suffix.
  EXPECT_EQ(st->items[0]->gameObject()->name.rfind("Onigiri", 0), 0u);
  EXPECT_EQ(st->Name, "Mina Sato");
  EXPECT_TRUE(st->NameChange);
  EXPECT_EQ(st->Sex, 1);
  EXPECT_EQ(girl->GetComponent<game::ChatEvent>()->str_Thankyou, "Thanks a lot!");
  auto* health = girl->GetComponent<pc::Health>();
  EXPECT_FLOAT_EQ(health->m_MaxHealth, 150);
  EXPECT_FLOAT_EQ(health->currentHealth(), 150) << "the new body starts full";
  EXPECT_FLOAT_EQ(health->currentShield(), 20);
  auto* boySt = boy->GetComponent<CharacterStatus>();
  EXPECT_EQ(boySt->Money, 99);
  EXPECT_EQ(boySt->Name, "Daichi Okabe");

  // The played body: tag, manager, camera, HUD, input.
  EXPECT_EQ(girl->tag(), "Player");
  // The played body is referenced from several places, and they have to move together. One left
  // behind would still point at the hidden placeholder.
  EXPECT_EQ(sm->m_Character.get(), girl);
  EXPECT_EQ(sm->ChangeCharacter[kGirl].get(), girl);
  EXPECT_EQ(sm->m_CharacterStatus.get(), st);
  EXPECT_EQ(sm->m_CharacterController.get(), girl->GetComponent<pc::RigidbodyCharacterController>());
  EXPECT_EQ(sm->m_CameraController->character(), girl);
  EXPECT_EQ(sm->m_CameraController->anchor(), girl->transform());
  EXPECT_EQ(hud->character(), girl);
  EXPECT_TRUE(girl->GetComponent<pc::PlayerInput>()->enabled());
  EXPECT_TRUE(girl->GetComponent<pc::ControllerHandler>()->enabled());
  // This value is set late in the swap. The test without a face uses the same field to show that
  // the change stopped before reaching it.
  EXPECT_FLOAT_EQ(girl->GetComponent<pc::RigidbodyCharacterController>()->RotationSpeed, 15);
  EXPECT_FALSE(girl->GetComponent<pc::AIAgent>()->enabled());
  // The player's blob shadow sits Stature / 100 above the root bone, scaled to nothing.
  ASSERT_TRUE(sm->BlobShadow);
  EXPECT_EQ(sm->BlobShadow->transform()->parent(), SystemManager::GetRoot(girl));
  EXPECT_NEAR(sm->BlobShadow->transform()->localPosition().y, st->Stature / 100.0f, 1e-5f);
  EXPECT_EQ(sm->BlobShadow->transform()->localScale(), Vector3(0, 0, 0));
  // The placeholder's jet pack moved to the made body's chest.
  Transform* chest = girl->GetComponent<engine::Animator>()->GetBoneTransform(engine::HumanBodyBones::Chest);
  ASSERT_NE(chest->Find("JetPack"), nullptr);
  // The same position that the table test below expects for a body without an entry of its own
  // when the pack does not hang on the spine.
  EXPECT_EQ(chest->Find("JetPack")->localPosition(), Vector3(0, -1.24f, -0.04f));

  // The other body: an NPC where the boy's placeholder stood, kept as switchable body 0.
  EXPECT_EQ(sm->ChangeCharacter[kBoy].get(), boy);
  EXPECT_EQ(boy->tag(), "Character 1");
  // The position was read from the placeholder before the swap, so the boy must not be moved to a
  // default place.
  EXPECT_EQ(boy->transform()->position(), boyAt);
  EXPECT_FALSE(boy->GetComponent<pc::PlayerInput>()->enabled());
  EXPECT_FALSE(boy->GetComponent<pc::ControllerHandler>()->enabled());

  // Both built: the maker has gone; the placeholders wait hidden.
  Step(1);
  EXPECT_FALSE(CharaMakeManager::Instance);
  // The entry must hold the made body by now, since the placeholder it named at first is about to
  // be destroyed.
  ASSERT_TRUE(sm->ChangeCharacter[kGirl]);
  EXPECT_FALSE(girlHolder->activeSelf());
  EXPECT_FALSE(boyHolder->activeSelf());
}

TEST_F(TownBodiesTest, TheSavedWeaponsComeBackASecondLaterAndThePlaceholdersGo) {
  pc::PrimaryItemType pistol{7201, "Pistol"};
  pc::ConsumableItemType bullets{7202, "PistolBullet"};
  // The key is made of the weapon's name, the character number and the slot. It is written before
  // the town loads so that the delayed call finds it.
  engine::SaveStore::Default().Save("HasPistol_Chara1_Slot0", 12);
  LoadTownFromSavedLooks(true);
  // Handles are needed because the placeholders are destroyed during this test, and a raw pointer
  // would not show it.
  engine::Handle<GameObject> boyHolderH(boyHolder), girlHolderH(girlHolder);
  Step(1);
  GameObject* girl = CharaMakeTPCManager::Instance->Characters[kGirl].get();
  ASSERT_NE(girl, nullptr);
  auto* inv = girl->GetComponent<pc::Inventory>();
  EXPECT_FALSE(inv->HasItem(&pistol)) << "not before the delayed call";
  // The delayed call is due about one second after the swap: at 0.8 s nothing may have happened,
  // and another 0.4 s takes the time to 1.2 s, past it.
  RunFor(0.8f);
  EXPECT_FALSE(inv->HasItem(&pistol));
  EXPECT_TRUE(girlHolderH) << "hidden, not gone, until its delayed call";
  RunFor(0.4f);
  EXPECT_TRUE(inv->HasItem(&pistol));
  EXPECT_FALSE(girlHolderH);
  EXPECT_FALSE(boyHolderH);
  EXPECT_EQ(SystemManager::Instance->m_Character.get(), girl);
}

TEST_F(TownBodiesTest, WithoutAMakerThePlaceholdersPlayOn) {
  engine::SceneManager::LoadSceneNow("quillworld");
  sm = SystemManager::Instance.get();
  // Remembered before the first frame. The same pointer three frames later shows that the
  // placeholder was not replaced.
  GameObject* girl = sm->ChangeCharacter[kGirl].get();
  Step(3);
  EXPECT_EQ(sm->m_Character.get(), girl);
  EXPECT_TRUE(girl->activeSelf());
  EXPECT_EQ(girl->tag(), "Player");
  // The flag must be set even though nothing was built, so the start-up counts as done.
  EXPECT_TRUE(girl->GetComponent<CharaMakeDummy>()->Initialize);
}

TEST_F(TownBodiesTest, AMissingPlayableModelLeavesThePlaceholderAndTheMakerStillGoes) {
  StoreLooks();
  maker = NewMaker();
  Step(1);
  maker->ChangeGender();
  maker->MakeTPC_Ready();
  // The path is spoiled after both looks were made ready, so the failure comes when the body is
  // built in town, and for the boy alone.
  maker->ClothStrs[kBoy][maker->ClothNum[kBoy]] = "Costumes/NoSuchSuit";
  engine::SceneManager::LoadSceneNow("quillworld");
  sm = SystemManager::Instance.get();
  GameObject* boyPlaceholder = sm->ChangeCharacter[kBoy].get();
  LogCapture log;
  Step(2);
  EXPECT_TRUE(log.Contains("no playable model \"Costumes/NoSuchSuit\"")) << "named, as it is: no \"Make\" in it";
  // A failed build leaves the entry and the placeholder as they were, while the girl's swap goes
  // ahead independently of it.
  EXPECT_EQ(sm->ChangeCharacter[kBoy].get(), boyPlaceholder);
  EXPECT_TRUE(boyPlaceholder->activeSelf());
  EXPECT_NE(sm->ChangeCharacter[kGirl]->name.find("(Player"), std::string::npos);
  EXPECT_FALSE(CharaMakeManager::Instance) << "two builds asked for: the maker goes";
}

TEST_F(TownBodiesTest, LeavingByTheTitleButtonSavesBothLooksAndTheMakerGoes) {
  CharaMakeManager* m = NewMaker();
  Step(1);
  m->SetName("Mina Sato");
  GameObject::Create("Buttons")->AddComponent<game::ButtonSetting>()->ButtonTitleOnCharaMake();
  Step(1);
  EXPECT_FALSE(CharaMakeManager::Instance) << "a new game from the title must find no maker";
  auto& store = engine::SaveStore::Default();
  // The test never calls Save itself, so the name can only have reached the store through the
  // button.
  EXPECT_EQ(store.Load<std::string>("_Chara1_Slot0Cname", ""), "Mina Sato");
  EXPECT_TRUE(store.KeyExists("_Chara0_Slot0FaceNum")) << "the boy's look is written back too";
}

TEST(CharaMakeDummyTables, JetPackPositionByTheNewBodysName) {
  const Vector3 old{0.05f, 0.3f, 0.2f};
  // Keys are looked for inside the name and their order matters. "2_swim_otoko" contains two keys
  // and must give -1.12 from "2_", not the -1.14 of "swim_otoko". For a name without an entry, the
  // flag for the spine decides whether the old position counts: the expected x is then the old
  // 0.05, otherwise 0.
  struct Case {
    const char* name;
    bool onSpine;
    Vector3 expected;
  } cases[] = {
      {"kuribaraItokoBody(Player(Clone)", false, {0, -1.24f, -0.04f}},
      {"kuribaraItokoBody(Player(Clone)", true, {0.05f, 0.4f, -0.02f}},
      {"2_swim_otoko(Player(Clone)", false, {0, -1.12f, 0.1f}},  // "2_" wins over "swim_otoko"
      {"swim_otoko(Player(Clone)", true, {0, -1.14f, 0}},
      {"kickbox (Player(Clone)", false, {0, -1.14f, 0}},
      {"otoko_shifuku__tanpan", false, {0, -1.14f, 0}},
      {"kickbox(Player", false, {0, -1.24f, -0.04f}},  // the key carries its space
  };
  for (const Case& c : cases) {
    const Vector3 p = CharaMakeDummy::JetPackLocalPosition(c.name, c.onSpine, old);
    EXPECT_NEAR(p.x, c.expected.x, 1e-6f) << c.name;
    EXPECT_NEAR(p.y, c.expected.y, 1e-6f) << c.name;
    EXPECT_NEAR(p.z, c.expected.z, 1e-6f) << c.name;
  }
}

TEST(CharaMakeDummyTables, FacePositionByTheNewBodysNameAndSex) {
  const Vector3 headPos{0.1f, 0.2f, 0.3f};
  struct Case {
    // Covers one listed name per row. A body without an entry, such as "MobGirl_Nurse", gets the
    // head position passed in, and a sex other than 0 or 1 gives false.
    const char* name;
    int sex;
    bool moved;
    Vector3 expected;
  } cases[] = {
      {"Boku_BodyGakuran(Player", 0, true, {0, -0.022f, -0.016f}},
      {"kuribaraItokoBody(Player", 1, true, {0, 0.0333f, 0.026f}},
      {"Jaji_otoko", 0, true, {0, -0.018f, -0.0206f}},
      {"Gym_onna", 1, true, {0, 0.045f, -0.0062f}},
      {"Rikujo", 1, true, {0, -0.0192f, 0.0155f}},
      {"Hakutyo_otoko", 0, true, {0, -0.016f, 0}},
      {"swim_otoko", 0, true, {0, -0.003f, 0}},
      {"Girl_SwimSchool", 1, true, {0, 0.0336f, -0.0062f}},
      {"MobGirl_Nurse", 1, true, headPos},
      {"Boku", 2, false, {}},
  };
  for (const Case& c : cases) {
    // Starts from a value that no row expects, so a position that was never written cannot pass
    // for a result.
    Vector3 p{9, 9, 9};
    EXPECT_EQ(CharaMakeDummy::FaceLocalPosition(c.name, c.sex, headPos, p), c.moved) << c.name;
    if (c.moved) EXPECT_EQ(p, c.expected) << c.name;
  }
}

// The outfit road: no maker; the played body is the one replaced, its face
// moves across and it goes at once.
class OutfitSwapTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    content::RegisterAll();
    content::RegisterPlayerBodies();
    engine::SceneManager::LoadSceneNow("quillworld");
    // No maker exists, so this frame lets the placeholder take over as the played body. It is the
    // one that the tests then replace.
    Step(1);
    sm = SystemManager::Instance.get();
    player = sm->m_Character.get();
    dummy = player->GetComponent<CharaMakeDummy>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
  }
  // A face under the played body's head bone, as every made body has.
  Transform* GiveFace() {
    // The swap looks for the face by this name under the head bone, so the name has to match
    // exactly.
    GameObject* face = GameObject::Create("face");
    face->transform()->SetParent(Head(player), false);
    return face->transform();
  }
  GameObject* Costume(const std::string& path) {
    GameObject* go = engine::Instantiate(engine::Resources::Load(path));
    // The costume starts far from the player, so finding it later at the old body's position
    // proves that the change moved it there.
    go->transform()->SetPosition({150, 0, 150});
    return go;
  }
  SystemManager* sm = nullptr;
  GameObject* player = nullptr;
  CharaMakeDummy* dummy = nullptr;
};

TEST_F(OutfitSwapTest, TheFaceMovesAcrossAndTheOldBodyGoesAtOnce) {
  Transform* face = GiveFace();
  auto* oldStatus = player->GetComponent<CharacterStatus>();
  oldStatus->Name = "Nao";
  oldStatus->Money = 800;
  engine::Handle<GameObject> old(player);
  GameObject* costume = Costume("CharaPlayerGirl/kuribaraItokoBody(Player");
  const Vector3 at = player->transform()->position();
  dummy->ChangeStart(costume);
  EXPECT_EQ(dummy->CharaNum, 1) << "the played character's number";
  // The face object itself is moved across, not copied: the pointer taken before the change now
  // hangs under the new head.
  EXPECT_EQ(face->parent(), Head(costume));
  // The entry for "kuribaraItokoBody" with sex 1 in the face table.
  EXPECT_EQ(face->localPosition(), Vector3(0, 0.0333f, 0.026f));
  auto* st = costume->GetComponent<CharacterStatus>();
  EXPECT_EQ(st->Name, "Nao");
  EXPECT_EQ(st->Money, 800);
  EXPECT_EQ(sm->m_Character.get(), costume);
  EXPECT_EQ(costume->tag(), "Player");
  EXPECT_EQ(sm->ChangeCharacter[kGirl].get(), costume);
  EXPECT_EQ(costume->transform()->localPosition(), at) << "in the old body's place";
  // The step gives the destruction time to finish, and then the handle to the old body must be
  // empty.
  Step(1);
  EXPECT_FALSE(old) << "the old body goes with the change";
}

TEST_F(OutfitSwapTest, AnUnlistedBodyTakesTheOldBodysOwnFacePosition) {
  Transform* face = GiveFace();
  // The nurse has no entry in the face table, so the head position handed to the lookup decides.
  // The two bodies get different values to show whose is used.
  player->GetComponent<CharacterStatus>()->HeadPos = {0, 0.05f, 0.01f};
  GameObject* costume = Costume("CharaPlayerGirl/MobGirl_Nurse (Player");
  // The new body's own record knows nothing of this face.
  costume->GetComponent<CharacterStatus>()->HeadPos = {0, 0.9f, 0.9f};
  dummy->ChangeStart(costume);
  EXPECT_EQ(face->localPosition(), Vector3(0, 0.05f, 0.01f));
}

TEST_F(OutfitSwapTest, WithoutAFaceTheSwapStopsAfterTheBinding) {
  // GiveFace is left out on purpose, so the head bone has no child called "face" to move.
  GameObject* costume = Costume("CharaPlayerGirl/kuribaraItokoBody(Player");
  // Remembered to show how far the change got: m_Character already names the costume, but the
  // rotation speed, set after the face is moved, must still be the costume's own.
  const float speed = costume->GetComponent<pc::RigidbodyCharacterController>()->RotationSpeed;
  engine::Handle<GameObject> old(player);
  LogCapture log;
  dummy->ChangeStart(costume);
  EXPECT_TRUE(log.Contains("Headボーンにfaceオブジェクトがない1"));
  EXPECT_EQ(sm->m_Character.get(), costume);
  EXPECT_FLOAT_EQ(costume->GetComponent<pc::RigidbodyCharacterController>()->RotationSpeed, speed);
  Step(1);
  EXPECT_TRUE(old) << "the old body stays when the change stopped";
}

TEST_F(OutfitSwapTest, AMixamoBodyTakesTheTownsMixamoRagdollOthersKeepTheOldOne) {
  GameObject* mixamoRagdoll = GameObject::Create("RagdollGirlMixamo");
  GameObject* plainRagdoll = GameObject::Create("RagdollGirl");
  sm->MixamoRagdollGirl = mixamoRagdoll;
  // The old body has a template of its own, so the nurse can be seen to take the town's Mixamo one
  // in its place.
  player->GetComponent<game::RagdollGenerater>()->RagdollCopy = plainRagdoll;
  GiveFace();
  GameObject* nurse = Costume("CharaPlayerGirl/MobGirl_Nurse (Player");
  ASSERT_TRUE(SystemManager::isMixamoModel(nurse));
  dummy->ChangeStart(nurse);
  EXPECT_EQ(nurse->GetComponent<game::RagdollGenerater>()->RagdollCopy.get(), mixamoRagdoll);

  // The next change starts from the nurse: a plain-rigged cat suit keeps her template.
  auto* nurseDummy = nurse->AddComponent<CharaMakeDummy>();
  // The flag is set by hand to the state a placeholder has after its first frames, since this
  // component was only just added to a body already in play.
  nurseDummy->Initialize = true;
  GameObject* cat = Costume("CharaPlayerGirl/Girl_cat(Player");
  // No second face is needed: the one given at the start went to the nurse with the first change.
  nurseDummy->ChangeStart(cat);
  EXPECT_FALSE(SystemManager::isMixamoModel(cat));
  // The template comes from the body being replaced, not from the first one played, so the Mixamo
  // ragdoll stays although the cat suit is not a Mixamo body.
  EXPECT_EQ(cat->GetComponent<game::RagdollGenerater>()->RagdollCopy.get(), mixamoRagdoll);
  EXPECT_EQ(sm->m_Character.get(), cat);
}

}  // namespace
