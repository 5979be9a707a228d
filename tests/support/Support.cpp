/*
 * Each test gets a reset engine with the console off, an in-memory save store and a fixed random
 * seed, then moves time on by whole ticks.
 */
#include "tests/support/Support.h"

#include <unistd.h>

#include <filesystem>

#include "engine/storage/SaveStore.h"

namespace testing_support {

LogCapture::LogCapture() {
  // The listener holds `this`, so the capture must stay at one address until its destructor
  // removes it.
  id_ = engine::Debug::AddListener([this](engine::LogLevel, const std::string& m) { lines_.push_back(m); });
}
LogCapture::~LogCapture() { engine::Debug::RemoveListener(id_); }

bool LogCapture::Contains(const std::string& part) const { return Count(part) > 0; }

// Counts lines, not occurrences: a line holding `part` twice adds one.
int LogCapture::Count(const std::string& part) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.find(part) != std::string::npos) ++n;
  return n;
}

void EngineTest::SetUp() {
  engine::Debug::SetConsole(false);
  // Caches and files the engine writes stay out of the user's data folder.
  struct TempDir {
    std::string path;
    TempDir() {
      auto d = std::filesystem::temp_directory_path() / ("quillmere-test-" + std::to_string(::getpid()));
      std::filesystem::create_directories(d);
      path = d.string();
    }
    ~TempDir() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  // Made by the first SetUp, shared by the process's later tests, removed at exit.
  static const TempDir dataDir;
  engine::Application::SetPersistentDataPath(dataDir.path);
  engine::Engine::Get().Reset();
  engine::SaveStore::UseMemoryDefault();
  engine::Random::InitState(1234);
}

void EngineTest::TearDown() { engine::Engine::Get().Reset(); }

void EngineTest::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine::Engine::Get().Tick(dt);
}

void EngineTest::RunFor(float seconds, float dt) {
  // Rounds to the nearest frame: 1 s at 0.3 s gives 3 frames, so 0.9 s.
  int frames = static_cast<int>(seconds / dt + 0.5f);
  Step(frames, dt);
}

}  // namespace testing_support
