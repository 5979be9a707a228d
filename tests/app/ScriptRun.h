#pragma once
// Runs the headless game on a script with a data folder of the test's own,
// as `quillmere --headless --script` would, and collects the JSON lines it prints.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "core/SystemManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/storage/SaveStore.h"
#include "tests/support/Support.h"

namespace testing_support {

// Runs the script's lines one after another on a runner that is already going
// (nothing is booted), as the headless game runs its script.
inline void RunLines(app::Runner& runner, const std::string& script) {
  std::vector<app::ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(app::ParseScript(script, lines, error)) << error;
  for (const auto& l : lines) app::Commands().at(l.command).run(runner, l);
}

// Runs the lines as RunLines does and returns the JSON objects they printed;
// what they wrote to stderr goes to `err` when one is given.
inline std::vector<nlohmann::json> RunJsonLines(app::Runner& runner, const std::string& script,
                                                std::string* err = nullptr) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  RunLines(runner, script);
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  if (err) *err = errors;
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.is_object()) lines.push_back(std::move(j));
  }
  return lines;
}

class ScriptRunTest : public EngineTest {
 protected:
  std::filesystem::path dir;

  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMesh::SetBuildOnSceneLoad(false);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("quillmere-script-" + std::to_string(::getpid()) + "-" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::SaveStore::UseMemoryDefault();
    engine::NavMesh::SetBuildOnSceneLoad(true);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  struct Result {
    int code = -1;
    std::vector<nlohmann::json> lines;  // every JSON line printed
    std::string err;
  };

  // One run of the game. Like a new process, nothing carries over to the next
  // run but the store file in the data folder.
  Result Play(const std::string& script) {
    const auto file = dir / "script.txt";
    std::ofstream(file) << script;
    app::Options opts;
    opts.headless = true;
    opts.dt = 1.0f / 30;
    opts.script = file.string();
    opts.dataDir = (dir / "data").string();
    Result r;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    r.code = app::Runner(opts).Run();
    std::istringstream in(::testing::internal::GetCapturedStdout());
    r.err = ::testing::internal::GetCapturedStderr();
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] != '{') continue;  // log lines
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded()) r.lines.push_back(j);
    }
    return r;
  }

  // The lines that carry `key` (dump lines carry "scene").
  static std::vector<nlohmann::json> With(const Result& r, const std::string& key) {
    std::vector<nlohmann::json> out;
    for (const auto& j : r.lines)
      if (j.contains(key)) out.push_back(j);
    return out;
  }
};

}  // namespace testing_support
