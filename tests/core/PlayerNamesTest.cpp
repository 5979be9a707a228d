// The played characters' rows of the name table carry their names: in the
// real town, each player body's speech bubble shows its own name, in English
// and in Japanese, while the names are the maker's defaults.
#include <gtest/gtest.h>

#include "characters/ChatHP_UI.h"
#include "characters/CharacterStatus.h"
#include "content/Content.h"
#include "core/Localize.h"
#include "core/RuntimeInitializer.h"
#include "core/SystemManager.h"
#include "core/TSVReader.h"
#include "engine/navigation/NavMesh.h"
#include "engine/ui/Text.h"
#include "tests/support/Support.h"

namespace {

class PlayerNamesTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    engine::NavMesh::SetBuildOnSceneLoad(true);
    game::TSVReader::Clear();
  }
  // The name on the bubble the body speaks in, or "" when none shows it.
  static std::string BubbleName(game::SystemManager& sm, engine::GameObject* body) {
    sm.ChatNewText(body, "hello", 2, 20, 5, nullptr);
    for (const auto& b : sm.chatUI) {
      auto* ui = b ? b->GetComponent<game::ChatHP_UI>() : nullptr;
      if (ui && ui->m_Character.get() == body && ui->NameText) return ui->NameText->text;
    }
    return "";
  }
};

TEST_F(PlayerNamesTest, EachPlayerBodysBubbleShowsItsOwnName) {
  engine::NavMesh::SetBuildOnSceneLoad(false);
  content::RegisterAll();
  // As a new game starts: the persistent managers, the maker's looks got
  // ready, then the town.
  game::RuntimeInitializer::InitializeBeforeSceneLoad();
  engine::SceneManager::LoadSceneNow("LoadGameLaunch");
  for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().name != "quillworld"; ++i) Step(1, 1.0f / 30);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "quillworld");
  Step(3);
  game::Localize* loc = game::Localize::Instance.get();
  ASSERT_NE(loc, nullptr);
  game::SystemManager* sm = game::SystemManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  ASSERT_EQ(sm->ChangeCharacter.size(), 2u);
  for (size_t c = 0; c < sm->ChangeCharacter.size(); ++c) {
    engine::GameObject* body = sm->ChangeCharacter[c].get();
    ASSERT_NE(body, nullptr);
    auto* st = body->GetComponent<game::CharacterStatus>();
    ASSERT_NE(st, nullptr);
    ASSERT_FALSE(st->NameChange) << "the maker's default name";
    ASSERT_GT(st->ID, 0);
    st->FukidashiON = true;
    loc->CurrentLanguage = "English";
    EXPECT_EQ(BubbleName(*sm, body), st->Name) << "body " << c << ", character " << st->ID;
    loc->CurrentLanguage = "Japanese";
    const std::string japanese = loc->FindName(st->Name);
    EXPECT_NE(japanese, st->Name) << "the name table of the localisation has the name";
    EXPECT_EQ(BubbleName(*sm, body), japanese) << "body " << c << ", character " << st->ID;
  }
}

}  // namespace
