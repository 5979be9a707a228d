#pragma once
// The real town loaded for a benchmark: a fresh engine, an in-memory save, a
// fixed random seed and the navigation built before the first frame.
#include <cstdint>
#include <filesystem>
#include <string>

#include "content/Content.h"
#include "core/SystemManager.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/storage/SaveStore.h"
#include "packages/controller/RigidbodyCharacterController.h"

namespace bench {

// `folder` names the benchmark's own data folder under the temporary directory.
inline void LoadTown(const std::string& folder, uint32_t seed) {
  engine::Debug::SetConsole(false);
  const auto dir = std::filesystem::temp_directory_path() / folder;
  std::filesystem::create_directories(dir);
  engine::Application::SetPersistentDataPath(dir.string());
  engine::Engine::Get().Reset();
  engine::SaveStore::UseMemoryDefault();
  engine::Random::InitState(seed);
  content::RegisterAll();
  engine::SceneManager::LoadSceneNow("quillworld");
  engine::NavMesh::WaitForPendingWork();
}

// Puts the played body at `at` (off the streets, say).
inline void PutPlayer(const engine::Vector3& at) {
  if (game::SystemManager* sm = game::SystemManager::Instance.get(); sm && sm->m_Character)
    if (auto* c = sm->m_Character->GetComponent<packages::controller::RigidbodyCharacterController>())
      c->SetPosition(at);
}

}  // namespace bench
