/*
 * Writes log messages to stderr and, once configured, to a file, then passes each one to the
 * registered listeners. One mutex guards the shared LogState. Logging works before Configure is
 * called, because the state starts out with a console logger.
 */
#include "engine/core/Debug.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mu;
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::sink> console;
  std::map<int, Debug::Listener> listeners;
  int nextId = 1;
  bool consoleOn = true;
};

// Never deleted, so messages logged during static destruction still have a logger.
LogState& State() {
  static LogState* s = [] {
    auto* st = new LogState();
    st->console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    st->logger = std::make_shared<spdlog::logger>("quillmere", st->console);
    st->logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    st->logger->set_level(spdlog::level::info);
    return st;
  }();
  return *s;
}

}  // namespace

void Debug::Write(LogLevel level, const std::string& msg) {
  LogState& s = State();
  std::map<int, Listener> listeners;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    switch (level) {
      case LogLevel::Info: s.logger->info(msg); break;
      case LogLevel::Warning: s.logger->warn(msg); break;
      case LogLevel::Error: s.logger->error(msg); break;
    }
    // Copied under the lock and called after it is released: the mutex is not recursive, so a
    // listener that logs or removes itself would otherwise deadlock.
    listeners = s.listeners;
  }
  for (auto& [id, l] : listeners) l(level, msg);
}

void Debug::Log(const std::string& msg) { Write(LogLevel::Info, msg); }
void Debug::LogWarning(const std::string& msg) { Write(LogLevel::Warning, msg); }
void Debug::LogError(const std::string& msg) { Write(LogLevel::Error, msg); }

int Debug::AddListener(Listener l) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mu);
  int id = s.nextId++;
  s.listeners[id] = std::move(l);
  return id;
}

void Debug::RemoveListener(int id) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mu);
  s.listeners.erase(id);
}

void Debug::SetConsole(bool console) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mu);
  s.consoleOn = console;
  // Silences the console sink itself, so the file still gets its lines.
  s.console->set_level(console ? spdlog::level::trace : spdlog::level::off);
}

void Debug::Configure(const std::string& folder, bool console) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mu);
  std::vector<spdlog::sink_ptr> sinks{s.console};
  s.console->set_level(console ? spdlog::level::trace : spdlog::level::off);
  if (!folder.empty()) {
    try {
      std::filesystem::create_directories(folder);
      // The last argument truncates the file, so it starts empty at each Configure.
      auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(folder + "/quillmere.log", true);
      sinks.push_back(file);
    } catch (const std::exception& e) {
      // Uses the current logger directly, since Debug::LogWarning would lock the mutex again.
      // Setup then goes on with the console alone.
      s.logger->warn(std::string("log file not opened: ") + e.what());
    }
  }
  auto logger = std::make_shared<spdlog::logger>("quillmere", sinks.begin(), sinks.end());
  logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
  // Warnings and errors reach the disk at once; info lines may wait in the buffer.
  logger->flush_on(spdlog::level::warn);
  s.logger = logger;
}

}  // namespace engine
