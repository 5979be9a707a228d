// The road from the title into the town and back: each title button, the
// maker's Start button, the load flag the town starts with, and what the title
// destroys when it opens again.
#include <gtest/gtest.h>

#include "characters/CharaMakeManager.h"
#include "content/Content.h"
#include "content/Scenes.h"
#include "core/DestroyManager.h"
#include "core/LoadGameManager.h"
#include "core/RuntimeInitializer.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "core/TitleManager.h"
#include "engine/audio/Audio.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "packages/fade/FadeLoader.h"
#include "tests/support/Support.h"

using engine::GameObject;
using testing_support::LogCapture;

namespace {

// Walks the game from scene to scene by pressing buttons found by object name and stepping the
// engine in ticks of this many seconds. A scene listener notes each load and the tick it came in,
// and the light town notes the load flag as it is built, so a test can check the route, the length
// of each fade and what the town was told. A test boots, notes the tick count, presses, runs until
// the scene it wants and then reads the notes. Ticks have to go through the fixture's own stepping
// method, or the noted times no longer agree with the count.
constexpr float kDt = 0.05f;

class StartupFlowTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterAll();
    // The title applies the device settings to the screen; later tests get it back as it was.
    screen = engine::Screen::currentResolution();
    textureLimit = engine::QualitySettings::globalTextureMipmapLimit;
    // A light town: the manager, two bodies kept across scenes as the made
    // bodies are, and a note of the load flag it starts with.
    engine::SceneManager::Register("quillworld", [this] {
      // The number goes into the names, so the first town makes Boy1, Girl1 and SystemManager1 and
      // the second Boy2, Girl2 and SystemManager2. A test can then tell which town a surviving
      // object came from.
      ++towns;
      const std::string n = std::to_string(towns);
      GameObject* managerObj = GameObject::Create("SystemManager" + n);
      engine::DontDestroyOnLoad(managerObj);
      auto* sm = managerObj->AddComponent<game::SystemManager>();
      GameObject* boy = GameObject::Create("Boy" + n);
      GameObject* girl = GameObject::Create("Girl" + n);
      engine::DontDestroyOnLoad(boy);
      engine::DontDestroyOnLoad(girl);
      sm->ChangeCharacter = {boy, girl};
      game::LoadGameManager* lgm = game::LoadGameManager::Instance.get();
      // Read while the town is being built, so it holds what the town starts with and not a later
      // change; a missing manager counts as false.
      flagAtTown.push_back(lgm && lgm->LoadFlag);
    });
    listener = engine::SceneManager::AddSceneLoadedListener([this](const std::string& name) {
      scenes.push_back(name);
      // The counter goes up only after the step returns, so a load inside the eleventh tick still
      // sees 10 here and is noted as 11.
      loadedAt.push_back(frames + 1);  // ticks done, this one included
    });
  }
  void TearDown() override {
    // The listener and the light town both capture this fixture, so neither may outlive it: the
    // listener is removed here, and registering the town scene again below replaces the light one.
    engine::SceneManager::RemoveSceneLoadedListener(listener);
    EngineTest::TearDown();
    content::RegisterTownScene();
    engine::Screen::SetResolution(screen.width, screen.height, false);
    engine::QualitySettings::globalTextureMipmapLimit = textureLimit;
  }
  // As the runner boots: the managers, then the title.
  void Boot() {
    game::RuntimeInitializer::InitializeBeforeSceneLoad();
    engine::SceneManager::LoadSceneNow("Title");
    Frames(1);
    // Drops the title's own load, so a test's list of scenes begins with the first one after its
    // press.
    scenes.clear();
    loadedAt.clear();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Step(1, kDt);
      ++frames;
    }
  }
  // Runs until the scene is `name` (at most `seconds`); false when it never came.
  bool RunUntil(const std::string& name, float seconds = 5) {
    // The scene is checked before each tick, so this stops on the tick that brought it and steps
    // nothing if it is already there. Five seconds allow about 100 ticks.
    for (int i = 0; i < static_cast<int>(seconds / kDt) && Scene() != name; ++i) Frames(1);
    return Scene() == name;
  }
  static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }
  static void Press(const std::string& name) {
    // Objects that share the name but have no button are passed over. A failed assertion here
    // leaves only this helper; the test that called it runs on.
    for (GameObject* go : engine::Engine::Get().Objects(true))
      if (go->name == name)
        if (auto* b = go->GetComponent<engine::Button>()) {
          ASSERT_TRUE(b->Click()) << name << " can be pressed";
          return;
        }
    FAIL() << "no button " << name;
  }
  static GameObject* Object(const std::string& name) {
    for (GameObject* go : engine::Engine::Get().Objects(true))
      if (go->name == name) return go;
    return nullptr;
  }
  // Frames from a press until `scene` was loaded.
  int FramesTo(const std::string& scene, int pressedAt) const {
    // Takes the first load of that name since the lists were last cleared. The -1 for a scene that
    // never came is below any fade's lower bound.
    for (size_t i = 0; i < scenes.size(); ++i)
      if (scenes[i] == scene) return loadedAt[i] - pressedAt;
    return -1;
  }
  static void SaveFlags(bool slot0, bool slot1) {
    engine::SaveStore::Default().Save("Saved", std::vector<bool>{slot0, slot1});
  }

  engine::Resolution screen;
  int textureLimit = 0;
  int towns = 0;
  int frames = 0;
  int listener = 0;
  // This list and the next grow and are cleared together: entry i of one belongs to entry i of the
  // other.
  std::vector<std::string> scenes;
  std::vector<int> loadedAt;
  std::vector<bool> flagAtTown;
};

// The fade takes its seconds; the frame of the press and the frame of the load add at most two.
void ExpectFade(int framesTaken, float seconds, const std::string& what) {
  // Adding a half rounds to the nearest tick, so a quotient a hair under a whole number does not
  // lose one. A fade of 0.5 s gives 10 and accepts 10 to 12 ticks; 0.1 s gives 2 and accepts 2 to
  // 4.
  const int fade = static_cast<int>(seconds / kDt + 0.5f);
  EXPECT_GE(framesTaken, fade) << what;
  EXPECT_LE(framesTaken, fade + 2) << what;
}

TEST_F(StartupFlowTest, NewGameGoesThroughLoadGameLaunchAndLaunchToTheTownWithoutLoading) {
  Boot();
  game::LoadGameManager::Instance.get()->LoadFlag = true;  // left from an earlier choice
  const int pressed = frames;
  Press("NewGameButton");
  ASSERT_TRUE(RunUntil("quillworld"));
  EXPECT_EQ(scenes, (std::vector<std::string>{"LoadGameLaunch", "Launch", "quillworld"}));
  ExpectFade(FramesTo("LoadGameLaunch", pressed), 0.5f, "title fade");
  // The press cancels out of the difference, which leaves the ticks between the two loads.
  ExpectFade(FramesTo("Launch", pressed) - FramesTo("LoadGameLaunch", pressed), 0.1f, "LoadGameLaunch fade");
  ASSERT_EQ(flagAtTown.size(), 1u);
  EXPECT_FALSE(flagAtTown[0]) << "a new game does not load";
}

TEST_F(StartupFlowTest, LoadSetsSlotZeroAndTheLoadFlag) {
  // Saved before the boot, because the title hides its load button when neither slot was saved.
  SaveFlags(true, false);
  Boot();
  const int pressed = frames;
  Press("LoadButton");
  ASSERT_TRUE(RunUntil("quillworld"));
  EXPECT_EQ(scenes, (std::vector<std::string>{"LoadGameLaunch", "Launch", "quillworld"}));
  ExpectFade(FramesTo("LoadGameLaunch", pressed), 1.0f, "load fade");
  EXPECT_EQ(game::LoadGameManager::Instance.get()->LoadSlot, 0);
  ASSERT_EQ(flagAtTown.size(), 1u);
  EXPECT_TRUE(flagAtTown[0]);
}

TEST_F(StartupFlowTest, AvatarShowsAnInterstitialThenTheMaker) {
  Boot();
  LogCapture log;
  const int pressed = frames;
  Press("AvatarButton");
  // Checked before any tick runs, so the press itself has to write this line.
  EXPECT_TRUE(log.Contains("showInterstitialAd"));
  ASSERT_TRUE(RunUntil("CharaMake"));
  ExpectFade(FramesTo("CharaMake", pressed), 0.5f, "avatar fade");
  EXPECT_EQ(scenes, (std::vector<std::string>{"CharaMake"}));
}

TEST_F(StartupFlowTest, TheMakersStartSavesBothLooksAndLoadsTheGameThroughLaunch) {
  Boot();
  Press("AvatarButton");
  ASSERT_TRUE(RunUntil("CharaMake"));
  // The screen has faded in again (a press during the fade-in turns it round early).
  while (packages::fade::FadeLoader::isFading()) Frames(1);
  auto* maker = game::CharaMakeManager::Instance.get();
  ASSERT_NE(maker, nullptr);
  // The list is indexed by character, and each character's save key is read at that character's
  // own index: entry 1 of the key for character 1 must come back as 4.
  maker->FaceNum[1] = 4;  // the girl as the player left her
  // Forgets the load of the maker, so the route and the fade below count from the Start button.
  scenes.clear();
  loadedAt.clear();
  const int pressed = frames;
  Press("StartButton");
  // No tick has run since the press: the flag and both saves must be in place before the fade
  // begins.
  EXPECT_TRUE(game::LoadGameManager::Instance.get()->LoadFlag);
  auto& store = engine::SaveStore::Default();
  EXPECT_TRUE(store.KeyExists("_Chara0_Slot0FaceNum")) << "the boy, never shown, is written too";
  EXPECT_EQ(store.Load<std::vector<int>>("_Chara1_Slot0FaceNum").at(1), 4);
  ASSERT_TRUE(RunUntil("quillworld"));
  EXPECT_EQ(scenes, (std::vector<std::string>{"Launch", "quillworld"}));
  ExpectFade(FramesTo("Launch", pressed), 0.5f, "maker fade");
  ASSERT_EQ(flagAtTown.size(), 1u);
  EXPECT_TRUE(flagAtTown[0]);
}

TEST_F(StartupFlowTest, ANewGameStartsWithTheLooksLastSavedInTheMaker) {
  auto& store = engine::SaveStore::Default();
  // The two lists differ at both indexes, so a mix-up shows: taking both faces from the first key
  // would give 2 and 0, not 2 and 5.
  store.Save("_Chara0_Slot0FaceNum", std::vector<int>{2, 0, 0, 0, 0, 0});
  store.Save("_Chara1_Slot0FaceNum", std::vector<int>{0, 5, 0, 0, 0, 0});
  Boot();
  Press("NewGameButton");
  ASSERT_TRUE(RunUntil("LoadGameLaunch"));
  Frames(1);
  auto* maker = game::CharaMakeManager::Instance.get();
  ASSERT_NE(maker, nullptr);
  EXPECT_EQ(maker->FaceNum[1], 5) << "the girl, loaded when the maker starts";
  EXPECT_EQ(maker->FaceNum[0], 2) << "the boy, loaded by the first frame's switch";
  EXPECT_EQ(maker->StartCharaNum, 0);
}

TEST_F(StartupFlowTest, ReturningToTheTitleTwiceDestroysOnlyWhatTheSecondTownQueued) {
  Boot();
  Press("NewGameButton");
  ASSERT_TRUE(RunUntil("quillworld"));
  // Kept as a plain pointer, to compare with the instance after the second title has opened.
  game::DestroyManager* dm = game::DestroyManager::Instance.get();
  ASSERT_NE(dm, nullptr);
  game::SystemManager::Instance->Title();
  // Counted before any tick, so these are the objects queued by the call itself; they are
  // destroyed later, once the title opens.
  EXPECT_EQ(dm->DestroyObj.size(), 3u) << "both bodies and the town manager";
  ASSERT_TRUE(RunUntil("Title"));
  Frames(1);
  EXPECT_EQ(Object("Boy1"), nullptr);
  EXPECT_EQ(Object("Girl1"), nullptr);
  EXPECT_EQ(Object("SystemManager1"), nullptr);
  EXPECT_TRUE(dm->DestroyObj.empty());
  EXPECT_FALSE(game::LoadGameManager::Instance.get()->LoadFlag) << "every title start clears it";

  // Something else that lives across scenes and was never queued.
  GameObject* other = GameObject::Create("KeptElsewhere");
  engine::DontDestroyOnLoad(other);

  Press("NewGameButton");
  ASSERT_TRUE(RunUntil("quillworld"));
  ASSERT_EQ(game::DestroyManager::Instance.get(), dm) << "the second title's copy went";
  game::SystemManager::Instance->Title();
  // Three and not six, because the queue was emptied on the first return.
  EXPECT_EQ(dm->DestroyObj.size(), 3u) << "only the second town's objects";
  ASSERT_TRUE(RunUntil("Title"));
  Frames(1);
  EXPECT_EQ(Object("Boy2"), nullptr);
  EXPECT_EQ(Object("Girl2"), nullptr);
  EXPECT_EQ(Object("SystemManager2"), nullptr);
  // Shows that the title destroys what was queued and does not sweep away everything kept across
  // scenes.
  EXPECT_NE(Object("KeptElsewhere"), nullptr);
  EXPECT_EQ(engine::FindObjectsOfType<game::DestroyManager>(true).size(), 1u);
}

TEST_F(StartupFlowTest, WithNoSaveTheTitleHidesLoadAndReviewAndClosingSettingsShowsReview) {
  Boot();
  game::TitleManager* title = game::TitleManager::Instance.get();
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->LoadButton->activeSelf());
  EXPECT_FALSE(title->ReviewButton->activeSelf());
  EXPECT_FALSE(title->Canvas1GB->activeSelf());
  EXPECT_EQ(title->VerText->text, "Ver " + engine::Application::version());

  // Set directly on the manager, so the slider can show 0.25 only if opening the panel copies the
  // volume into it.
  game::SoundManager::Instance->volume.bgm = 0.25f;
  Press("SettingButton");
  EXPECT_TRUE(title->CanvasSystem->activeSelf());
  ASSERT_EQ(title->Sliders.size(), 3u);
  EXPECT_FLOAT_EQ(title->Sliders[0]->value(), 0.25f) << "opening shows the volumes";
  Press("CloseButton");
  EXPECT_FALSE(title->CanvasSystem->activeSelf());
  EXPECT_TRUE(title->ReviewButton->activeSelf()) << "closing shows Review again";
  // Closing the settings brings back Review alone; with no save, Load stays hidden.
  EXPECT_FALSE(title->LoadButton->activeSelf());
  auto& store = engine::SaveStore::Default();
  // The fallback of -1 makes a volume that was never written fail the check.
  EXPECT_FLOAT_EQ(store.Load<float>("VolumeBGM", -1), 0.25f);
  EXPECT_TRUE(store.KeyExists("CurrentLanguage"));
}

TEST_F(StartupFlowTest, TheTitleShowsLoadAndReviewWhenEitherSlotWasSaved) {
  struct Case {
    bool slot0, slot1;
  } cases[] = {{true, false}, {false, true}};
  for (const Case& c : cases) {
    // Both cases share one test, so each needs a cleared engine and a new store. The flags go in
    // after the store is replaced and before the boot, so the title starts with them.
    engine::Engine::Get().Reset();
    engine::SaveStore::UseMemoryDefault();
    SaveFlags(c.slot0, c.slot1);
    Boot();
    EXPECT_TRUE(game::TitleManager::Instance->LoadButton->activeSelf()) << c.slot0 << c.slot1;
    EXPECT_TRUE(game::TitleManager::Instance->ReviewButton->activeSelf()) << c.slot0 << c.slot1;
  }
}

TEST_F(StartupFlowTest, TheTitlePlaysItsMusicAtTimeScaleOne) {
  // Stops time before the boot, so the value of one below has to be set while the title comes up.
  engine::Time::SetTimeScale(0);
  Boot();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  game::SoundManager* sound = game::SoundManager::Instance.get();
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(sound->bgmSource);
  ASSERT_TRUE(sound->bgmSource->clip());
  EXPECT_EQ(sound->bgmSource->clip()->name, game::TitleManager::TitleBgm);
}

}  // namespace
