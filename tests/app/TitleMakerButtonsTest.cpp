// Every button of the title and of the character maker, pressed on the real
// screens as a finger would: its sound, and what it changes or where it leads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "characters/CharaMakeCanvasManager.h"
#include "characters/CharaMakeManager.h"
#include "characters/MaterialChangeColorInfo.h"
#include "core/LoadGameManager.h"
#include "core/SoundManager.h"
#include "core/TitleManager.h"
#include "engine/core/Application.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Material.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/UI.h"
#include "interface/WebLinks.h"
#include "packages/fade/FadeLoader.h"
#include "tests/app/ScriptRun.h"

namespace {

using game::CharaMakeManager;
using packages::fade::FadeLoader;
using testing_support::LogCapture;
using testing_support::RunLines;

// Runs tables of button presses against the real title and maker scenes and checks the sound
// logged, the state changed, the scene asked for or the link opened. Each case boots a new game,
// plays its lead-in script, arranges state, starts a log capture, presses the button, runs one
// frame and calls its check. The runner, engine, save store and directory are then cleared so that
// nothing reaches the next case. The last test instead stays in one maker session, because its
// presses build on each other.
constexpr const char* kEnter = "se_button_enter";
constexpr const char* kClick = "itemmodesem";

// Holds what a case needs around its runner: a data directory, the links the game tried to open,
// and the screen settings to put back. SetUp does not boot the game; a test calls Boot itself,
// once for each case.
class TitleMakerButtonsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    screen = engine::Screen::currentResolution();
    textureLimit = engine::QualitySettings::globalTextureMipmapLimit;
    // The test's name joins the process id, so the tests of this fixture do not share a directory
    // even within one process.
    dir = (std::filesystem::temp_directory_path() /
           ("quillmere-buttons-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name()))
              .string();
    // A save left here by an earlier process with the same id would change which buttons the title
    // shows, so the directory starts empty.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Links land in a list and no browser opens. The function holds a pointer to this fixture, so
    // TearDown must take it out before the fixture is gone.
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  void TearDown() override {
    // The runner goes first, while the engine it was running on is still up.
    runner.reset();
    EngineTest::TearDown();
    engine::Application::SetUrlOpener(nullptr);
    engine::NavMesh::SetBuildOnSceneLoad(true);
    engine::Screen::SetResolution(screen.width, screen.height, false);
    engine::QualitySettings::globalTextureMipmapLimit = textureLimit;
    engine::Debug::SetConsole(false);
    // The default store leaves the directory before the directory is deleted.
    engine::SaveStore::UseMemoryDefault();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // The game booted at the title; `saved` as when a game was saved before.
  void Boot(bool saved) {
    // The save is written through a store opened on the same directory that the runner gets below.
    // Switching back to memory afterwards leaves it to the boot to find the save on disk, as in a
    // real start.
    if (saved) {
      ASSERT_TRUE(engine::SaveStore::OpenDefault(dir));
      engine::SaveStore::Default().Save("Saved", std::vector<bool>{true, false});
      engine::SaveStore::UseMemoryDefault();
    }
    app::Options opts;
    opts.dt = 1.0f / 30;
    opts.dataDir = dir;
    runner = std::make_unique<app::Runner>(opts);
    runner->Boot();
    engine::Debug::SetConsole(false);
    RunLines(*runner, "frames 2\n");
    ASSERT_NE(game::SoundManager::Instance.get(), nullptr);
    // The sound checks look for log lines that start with "sound: ", so this has to run before a
    // case starts its capture. It needs the sound manager, which exists once the game has booted.
    game::SoundManager::Instance->DebugLogStart();
  }

  // Call this with the maker open. It returns a reference, so it uses EXPECT: the ASSERT macros
  // return without a value and do not compile here.
  static CharaMakeManager& Maker() {
    CharaMakeManager* m = CharaMakeManager::Instance.get();
    EXPECT_NE(m, nullptr) << "the maker is open";
    return *m;
  }
  // A null object counts as not shown, and so does an active one under an inactive parent.
  static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
  // Looks for one key of the character's look in slot 0; for character 1 that is
  // "_Chara1_Slot0ClothNum". It asks whether the key exists, not what it holds.
  static bool LookSaved(int c) {
    return engine::SaveStore::Default().KeyExists("_Chara" + std::to_string(c) + "_Slot0ClothNum");
  }

  std::string dir;
  engine::Resolution screen;
  int textureLimit = 0;
  std::unique_ptr<app::Runner> runner;
  std::vector<std::string> opened;
};

// One button press with its surroundings. A null sound skips the sound check and an empty arrange
// is not called, but check is called for each row and must be set.
struct Case {
  const char* name;
  bool saved;           // a game was saved before (the title shows Load and Review)
  std::string before;   // script lines run before the press
  const char* button;   // the button pressed
  const char* sound;
  std::function<void()> arrange;  // state set just before the press
  std::function<void(const std::vector<std::string>& opened, const LogCapture&)> check;
};

TEST_F(TitleMakerButtonsTest, TitleButtonsDoWhatTheySay) {
  // A copy: the shipped links are read again after each engine reset.
  const game::WebLinks links = game::WebLinks::Shipped();
  ASSERT_FALSE(links.storePage.empty()) << "the shipped links read";
  // The link expected for a Japanese player. The English case adds "&lang=eng" to the end, so the
  // two cases differ in that part alone.
  const std::string bugBase = links.bugReportForm + links.appId + "&ver=" + engine::Application::version() +
                              "&free=free";
  const std::vector<Case> cases = {
      {"new game", false, "", "NewGameButton", kEnter,
       [] { game::LoadGameManager::Instance->LoadFlag = true; },
       [](auto&, auto&) {
         // The flag was set to true just before the press, so false here shows that the button
         // cleared it.
         EXPECT_FALSE(game::LoadGameManager::Instance->LoadFlag) << "a new game";
         EXPECT_EQ(FadeLoader::sceneName(), "LoadGameLaunch");
       }},
      {"load", true, "", "LoadButton", kEnter,
       [] {
         // Both values start out different from what the check expects, false and 2 against true
         // and 0, so the press has to change them.
         game::LoadGameManager::Instance->LoadFlag = false;
         game::LoadGameManager::Instance->LoadSlot = 2;
       },
       [](auto&, auto&) {
         EXPECT_TRUE(game::LoadGameManager::Instance->LoadFlag);
         EXPECT_EQ(game::LoadGameManager::Instance->LoadSlot, 0) << "the title always loads slot 0";
         EXPECT_EQ(FadeLoader::sceneName(), "LoadGameLaunch");
       }},
      {"avatar", false, "", "AvatarButton", kEnter, nullptr,
       [](auto&, const LogCapture& log) {
         EXPECT_TRUE(log.Contains("showInterstitialAd")) << "an interstitial first";
         EXPECT_EQ(FadeLoader::sceneName(), "CharaMake");
       }},
      {"settings open", false, "", "SettingButton", nullptr, nullptr,
       [](auto&, const LogCapture& log) {
         game::TitleManager* title = game::TitleManager::Instance.get();
         ASSERT_NE(title, nullptr);
         EXPECT_TRUE(Shown(title->CanvasSystem.get()));
         EXPECT_TRUE(log.Contains("showInterstitialAd"));
         ASSERT_EQ(title->Sliders.size(), 3u);
         // The first slider must show the music volume in use when the settings open.
         EXPECT_FLOAT_EQ(title->Sliders[0]->value(), game::SoundManager::Instance->volume.bgm);
       }},
      {"settings close", true, "press SettingButton\n", "CloseButton", nullptr, nullptr,
       [](auto&, auto&) {
         game::TitleManager* title = game::TitleManager::Instance.get();
         ASSERT_NE(title, nullptr);
         EXPECT_FALSE(Shown(title->CanvasSystem.get()));
         EXPECT_TRUE(Shown(title->ReviewButton.get()));
         // Closing the settings must not start a change of scene, unlike the buttons that lead
         // elsewhere.
         EXPECT_FALSE(FadeLoader::isFading()) << "the title stays";
       }},
      {"review", true, "", "ReviewButton", kEnter, nullptr,
       [&links](const std::vector<std::string>& opened, auto&) {
         ASSERT_EQ(opened.size(), 1u);
         EXPECT_EQ(opened[0], links.storePage);
       }},
      {"bug report in English", false, "press SettingButton\n", "BugReportButton", kEnter, nullptr,
       [&bugBase](const std::vector<std::string>& opened, auto&) {
         // Exactly one link: a press that opened the form twice would fail here before the address
         // is compared.
         ASSERT_EQ(opened.size(), 1u);
         EXPECT_EQ(opened[0], bugBase + "&lang=eng");
       }},
      {"bug report in Japanese", false, "lang Japanese\npress SettingButton\n", "BugReportButton", kEnter, nullptr,
       [&bugBase](const std::vector<std::string>& opened, auto&) {
         ASSERT_EQ(opened.size(), 1u);
         EXPECT_EQ(opened[0], bugBase) << "no language for a Japanese player";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new boot for each row, since a press may leave the title or change flags that the next row
    // relies on.
    Boot(c.saved);
    RunLines(*runner, c.before);
    // Forgets links opened by the boot or the lead-in script, so that the check counts those of
    // the press.
    opened.clear();
    if (c.arrange) c.arrange();
    // The capture starts after the arranging, so a sound or message from the setup cannot stand in
    // for one from the button.
    LogCapture log;
    RunLines(*runner, std::string("press ") + c.button + "\nframes 1\n");
    if (c.sound) EXPECT_TRUE(log.Contains(std::string("sound: ") + c.sound)) << c.button;
    c.check(opened, log);
    // The order matters: the runner before the engine it uses, then the store away from the
    // directory, then the directory itself. Emptying it keeps a saved game of one row from showing
    // the Load button in the next.
    runner.reset();
    engine::Engine::Get().Reset();
    engine::SaveStore::UseMemoryDefault();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
}

// The first clothing of the played character that changes by texture variants.
int PatternedClothing(CharaMakeManager& m) {
  // Searches the list of the character being edited, not both lists.
  const size_t c = static_cast<size_t>(m.CharaNum);
  for (size_t i = 0; i < m.Clothing[c].List.size(); ++i) {
    engine::GameObject* body = m.Clothing[c].List[i].get();
    auto* info = body ? body->GetComponent<game::MaterialChangeColorInfo>() : nullptr;
    // Entries without a body, without the colour component or with no offsets are passed over. The
    // index returned is also the number in the button's name, so 4 would mean the button Cloth4;
    // -1 means there is none.
    if (info && !info->Offsets.empty()) return static_cast<int>(i);
  }
  return -1;
}

TEST_F(TitleMakerButtonsTest, MakerButtonsDoWhatTheySay) {
  // Goes through the title's own button and waits for the maker to open, so the rows start where a
  // player would.
  const std::string maker = "title_avatar\nwait 2\n";
  // Index 1 is the girl in the maker's arrays by character and 0 is the boy. The maker opens on
  // the girl, so the rows check her entry.
  auto girl = [] { return static_cast<size_t>(1); };
  // Rows first move away from the state they expect where it could already hold. The clothing tab
  // row opens the hair tab, so the clothing list has to come back through the press, and the
  // glasses and accessory rows unlock their item before pressing it.
  const std::vector<Case> cases = {
      {"clothing tab", false, maker + "press TabHair\n", "TabCloth", kClick, nullptr,
       [](auto&, auto&) { EXPECT_TRUE(Shown(game::CharaMakeCanvasManager::Instance->scroll_ClothGirl.get())); }},
      {"hair tab", false, maker, "TabHair", kClick, nullptr,
       [](auto&, auto&) {
         // Both sides of the switch are checked: the hair list appears and the clothing list goes
         // away.
         EXPECT_TRUE(Shown(game::CharaMakeCanvasManager::Instance->scroll_HairGirl.get()));
         EXPECT_FALSE(Shown(game::CharaMakeCanvasManager::Instance->scroll_ClothGirl.get()));
       }},
      {"glasses tab", false, maker, "TabGlasses", kClick, nullptr,
       [](auto&, auto&) { EXPECT_TRUE(Shown(game::CharaMakeCanvasManager::Instance->scroll_Glass.get())); }},
      {"accessory tab", false, maker, "TabAcce", kClick, nullptr,
       [](auto&, auto&) { EXPECT_TRUE(Shown(game::CharaMakeCanvasManager::Instance->scroll_Acce.get())); }},
      {"eye tab", false, maker, "TabEye", kClick, nullptr,
       [](auto&, auto&) { EXPECT_TRUE(Shown(Maker().ScrollViewEyeMate.get())); }},
      {"wear clothing", false, maker, "Cloth1", kClick, nullptr,
       [girl](auto&, const LogCapture& log) {
         EXPECT_EQ(Maker().ClothNum[girl()], 1);
         EXPECT_TRUE(log.Contains("Button i=1"));
       }},
      {"wear hair", false, maker + "press TabHair\n", "Hair1", kClick, nullptr,
       [girl](auto&, auto&) { EXPECT_EQ(Maker().HairNum[girl()], 1); }},
      {"wear glasses", false, maker + "press TabGlasses\n", "Glasses1", kClick, [] { Maker().UnlockGlasses(1); },
       [girl](auto&, auto&) { EXPECT_EQ(Maker().GlassesNum[girl()], 1); }},
      {"wear accessory", false, maker + "press TabAcce\n", "Acce1", kClick, [] { Maker().UnlockAcce(1); },
       [girl](auto&, auto&) { EXPECT_EQ(Maker().HairAcceNum[girl()], 1); }},
      {"palette colour on the hair", false, maker + "press TabHair\n", "Color5", kClick, nullptr,
       [](auto&, const LogCapture& log) {
         // Opening the hair tab must have chosen a material to edit; without one there is nothing
         // to compare the colour with.
         ASSERT_TRUE(Maker().EditingMate);
         EXPECT_EQ(Maker().EditingMate->color(), CharaMakeManager::GetChangeColor(5));
         EXPECT_TRUE(log.Contains("Button i=5"));
       }},
      {"eye colour", false, maker + "press TabEye\n", "EyeMate3", kClick, nullptr,
       [girl](auto&, auto&) { EXPECT_EQ(Maker().EyeColorNum[girl()], 3); }},
      {"next face", false, maker, "ButtonFace", kClick, [girl] { Maker().ChangeFace(0); },
       [girl](auto&, auto&) { EXPECT_EQ(Maker().FaceNum[girl()], 1); }},
      {"next face after the last wraps", false, maker, "ButtonFace", kClick,
       [girl] {
         // Puts on the last face, so that one more step must go round to the first: with five
         // faces it sets 4 and the press has to give 0.
         CharaMakeManager& m = Maker();
         m.ChangeFace(static_cast<int>(m.Face[girl()].List.size()) - 1);
       },
       [girl](auto&, auto&) { EXPECT_EQ(Maker().FaceNum[girl()], 0); }},
      {"gender", false, maker, "ButtonGender", kClick, nullptr,
       [](auto&, auto&) { EXPECT_EQ(Maker().CharaNum, 0) << "the girl's maker turns to the boy"; }},
      {"back to the title", false, maker, "TitleButton", kEnter, nullptr,
       [](auto&, auto&) {
         EXPECT_EQ(FadeLoader::sceneName(), "Title");
         // The fade to the title has just begun after one frame, yet the maker must already be
         // destroyed and both looks must be stored.
         EXPECT_EQ(CharaMakeManager::Instance.get(), nullptr) << "the maker is gone at once";
         EXPECT_TRUE(LookSaved(0)) << "the look not shown is saved too";
         EXPECT_TRUE(LookSaved(1));
       }},
      {"start from the maker", false, maker, "StartButton", kEnter,
       [] { game::LoadGameManager::Instance->LoadFlag = false; },
       [](auto&, auto&) {
         // Cleared before the press, so true shows that the button set it. The town then loads the
         // looks just saved, which is why both are checked below.
         EXPECT_TRUE(game::LoadGameManager::Instance->LoadFlag);
         EXPECT_EQ(FadeLoader::sceneName(), "Launch");
         EXPECT_TRUE(LookSaved(0));
         EXPECT_TRUE(LookSaved(1));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot(c.saved);
    RunLines(*runner, c.before);
    ASSERT_NE(CharaMakeManager::Instance.get(), nullptr);
    // Without this the saved-look checks would prove nothing, since keys written by the boot, the
    // lead-in or an earlier row would satisfy them as well.
    EXPECT_FALSE(LookSaved(0) || LookSaved(1)) << "nothing saved before the press";
    if (c.arrange) c.arrange();
    LogCapture log;
    RunLines(*runner, std::string("press ") + c.button + "\nframes 1\n");
    if (c.sound) EXPECT_TRUE(log.Contains(std::string("sound: ") + c.sound)) << c.button;
    c.check(opened, log);
    // Same order as in the title test: runner, engine, store, directory. Here it also removes the
    // looks that the title and start buttons save.
    runner.reset();
    engine::Engine::Get().Reset();
    engine::SaveStore::UseMemoryDefault();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
}

TEST_F(TitleMakerButtonsTest, MaterialSelectorsAndThePatternButton) {
  Boot(false);
  RunLines(*runner, "title_avatar\nwait 2\n");
  // The reference is kept through all the presses below, which holds because none of them leaves
  // the maker.
  CharaMakeManager& m = Maker();
  const int patterned = PatternedClothing(m);
  ASSERT_GE(patterned, 0) << "a clothing with texture variants";
  // The search does not look at locks, so the clothing found is unlocked before its button is
  // pressed.
  m.UnlockCloth(patterned);
  RunLines(*runner, "press Cloth" + std::to_string(patterned) + "\n");
  const size_t c = static_cast<size_t>(m.CharaNum);
  // The variant is stored for each character and clothing. It is read after the clothing is put
  // on, so the difference below comes from the pattern button.
  const int before = m.MateUVOffsetNum[c][static_cast<size_t>(patterned)];
  RunLines(*runner, "press ButtonUVOffset\n");
  EXPECT_NE(m.MateUVOffsetNum[c][static_cast<size_t>(patterned)], before) << "the next texture variant";

  // The girl's first clothing has two materials: the chosen selector is the one that cannot be pressed.
  RunLines(*runner, "press Cloth1\n");
  ASSERT_TRUE(Shown(m.ButtonMate2->gameObject()));
  EXPECT_FALSE(m.ButtonMate1->IsInteractable()) << "material 1 is edited first";
  RunLines(*runner, "press ButtonMate2\n");
  EXPECT_FALSE(m.ButtonMate2->IsInteractable());
  EXPECT_TRUE(m.ButtonMate1->IsInteractable());
  ASSERT_GE(m.m_Mate.size(), 2u);
  // The interactable flags show what the buttons say; this shows that the edited material really
  // is the second one.
  EXPECT_EQ(m.EditingMate, m.m_Mate[1]);
  // A palette colour neither material has yet.
  const engine::Color first = m.m_Mate[0]->color(), second = m.m_Mate[1]->color();
  int pick = 0;
  // Stops at the first palette number from 1 to 87 that is not black and differs from both
  // materials; 0 means none was found. If colour 1 is black and colour 2 is already on the first
  // material, it goes on to 3. A colour already in use would let the checks below pass without any
  // change.
  for (int i = 1; i <= 87 && !pick; ++i) {
    const engine::Color c = CharaMakeManager::GetChangeColor(i);
    if (c != engine::Color::black() && c != first && c != second) pick = i;
  }
  ASSERT_NE(pick, 0);
  RunLines(*runner, "press Color" + std::to_string(pick) + "\n");
  EXPECT_EQ(m.m_Mate[1]->color(), CharaMakeManager::GetChangeColor(pick));
  EXPECT_EQ(m.m_Mate[0]->color(), first) << "only the chosen material";
}

}  // namespace
