#pragma once
// The headless runner: boots the engine with the game's content and runs the
// frame loop at a fixed frame time, driven by an optional script.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  int frames = -1;
  float seconds = -1;
  float dt = 1.0f / 30.0f;
  std::string script;
  std::string dataDir;
  uint64_t seed = 0;
  bool seedSet = false;
};

// Parses the command line; false with a message on a bad argument.
bool ParseArgs(const std::vector<std::string>& args, Options& out, std::string& error);

class Runner;

struct ScriptLine {
  int number = 0;
  std::string command;
  std::vector<std::string> args;
  std::string rest;  // everything after the command, as written
};

struct Command {
  int minArgs = 0;
  int maxArgs = 0;  // -1: any
  std::function<void(Runner&, const ScriptLine&)> run;
};

// Script commands by name; the game adds its own.
std::map<std::string, Command>& Commands();
void RegisterCommand(const std::string& name, Command c);

// Reads a script: one command a line, '#' starts a comment. An unknown command
// or a wrong argument count is an error naming the line.
bool ParseScript(const std::string& text, std::vector<ScriptLine>& out, std::string& error);

class Runner {
 public:
  explicit Runner(Options o);
  // Boots, runs the script or the frame budget, returns the exit code.
  int Run();
  void Boot();
  void Frame();
  void RunFrames(int n);
  void RunSeconds(float s);
  void Quit() { quit_ = true; }
  bool quitting() const { return quit_; }
  const Options& options() const { return opts_; }
  // Output of script commands (stdout).
  void Print(const std::string& line);

 private:
  Options opts_;
  bool quit_ = false;
};

}  // namespace app
