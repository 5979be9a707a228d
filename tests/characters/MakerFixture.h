#pragma once
// A character maker with the game's model catalogues on a fresh engine and an
// empty in-memory store.
#include <gtest/gtest.h>

#include "characters/CharaMakeManager.h"
#include "characters/MaterialChangeColorInfo.h"
#include "content/CharacterModels.h"
#include "engine/Engine.h"
#include "engine/storage/SaveStore.h"
#include "tests/support/Support.h"

namespace maker_test {

using game::CharaMakeManager;
using game::MaterialChangeColorInfo;

class MakerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content::RegisterCharacterModels();
  }
  // A maker that has run its start (the girl shown, her look loaded).
  CharaMakeManager* StartMaker() {
    auto* m = content::AddCharaMakeManager(engine::GameObject::Create("CharaMakeManager"));
    Step(1);
    return m;
  }
  // A second maker, as the next visit to the maker scene makes it.
  CharaMakeManager* Restart() {
    engine::Engine::Get().Reset();
    return StartMaker();
  }
  engine::SaveStore& store() { return engine::SaveStore::Default(); }

  static MaterialChangeColorInfo* Info(engine::GameObject* go) {
    return go ? go->GetComponent<MaterialChangeColorInfo>() : nullptr;
  }
  static engine::Color MateColor(engine::GameObject* go, size_t i) {
    MaterialChangeColorInfo* info = Info(go);
    return info && i < info->m_mate.size() ? info->m_mate[i]->color() : engine::Color{-1, -1, -1, -1};
  }
  static engine::Color Palette(int i) { return CharaMakeManager::GetChangeColor(i); }
};

}  // namespace maker_test
