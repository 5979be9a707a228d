#pragma once
// Shared fixtures: a fresh engine with a stepped clock and an in-memory store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace testing_support {

// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  bool Contains(const std::string& part) const;
  int Count(const std::string& part) const;
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  int id_;
  std::vector<std::string> lines_;
};

// Every test starts from an empty engine and an in-memory save store.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs frames of dt seconds each.
  void Step(int frames = 1, float dt = 1.0f / 60.0f);
  // Runs frames until `seconds` of real time have passed.
  void RunFor(float seconds, float dt = 1.0f / 60.0f);
};

}  // namespace testing_support
