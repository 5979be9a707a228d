#pragma once
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The debug log: console and a file in the data folder. Never shown to the player.
struct Debug {
  static void Log(const std::string& msg);
  static void LogWarning(const std::string& msg);
  static void LogError(const std::string& msg);
  static void Write(LogLevel level, const std::string& msg);

  using Listener = std::function<void(LogLevel, const std::string&)>;
  // Listeners see every line (tests use them). Returns an id for RemoveListener.
  static int AddListener(Listener l);
  static void RemoveListener(int id);

  // Opens the log file in the folder; console output can be switched off.
  static void Configure(const std::string& folder, bool console);
  static void SetConsole(bool console);
};

}  // namespace engine
