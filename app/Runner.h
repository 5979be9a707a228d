#pragma once
// The runner: boots the engine with the game's content and runs the frame
// loop, driven by an optional script. Headless it steps a fixed frame time;
// with a front end (the window) it runs on the real clock, capped at the
// target frame rate, and the front end wraps each frame.
#include <charconv>
#include <chrono>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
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
  // Window mode: the last frame is written here as a PNG.
  std::string screenshot;
  // --scene NAME: the first scene instead of the title ("race": a race).
  std::string scene;
  // --help or -h: print the usage and run nothing.
  bool help = false;
};

// Parses the command line; false with a message on a bad argument.
bool ParseArgs(const std::vector<std::string>& args, Options& out, std::string& error);
// The command line's usage text.
const char* Usage();

// Frames a screenshot run draws when nothing else bounds it and no display
// shows the window (no one could close it).
constexpr int kScreenshotFrames = 90;
// Gives such a run its frame budget; true when it did.
bool DefaultFrameBudget(Options& o, bool displayPresent);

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

// A whole number written in full, nothing before or after it, in the range of I.
template <class I>
bool ParseInt(const std::string& s, I& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// A finite number written in full.
bool ParseFloat(const std::string& s, float& out);
// What a command prints (to stderr, naming the line) when it cannot do what the line asks.
// Any such line makes the run end with a non-zero exit code.
void ScriptFail(const ScriptLine& l, const std::string& why);

// One JSON output line. Never throws: text that is not UTF-8 is printed with
// U+FFFD in place of the broken bytes.
std::string JsonLine(const nlohmann::json& j);

// Script commands by name; the game adds its own.
std::map<std::string, Command>& Commands();
void RegisterCommand(const std::string& name, Command c);

// Reads a script: one command a line; a line whose first word starts with '#'
// is a comment ('#' later in a line is text). An unknown command, a wrong
// argument count or text that is not UTF-8 is an error naming the line.
bool ParseScript(const std::string& text, std::vector<ScriptLine>& out, std::string& error);

// What the window adds around the shared game loop.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Before Boot, so the scene is laid out for the real screen; false when no
  // window can be opened (the reason is logged).
  virtual bool Open() = 0;
  // Before each frame: window events into the engine's input. False once the
  // player has closed the window.
  virtual bool BeginFrame() = 0;
  // After each frame: draw and present.
  virtual void EndFrame() = 0;
  // After the last frame, while the scene still exists (the screenshot).
  // False when something the player asked for failed.
  virtual bool Close() = 0;
  // At the end of this frame, the drawn frame written whole as a PNG at `path`
  // (the game's screenshot for sharing); nothing where no frame is drawn.
  virtual void CaptureScreen(const std::string& path) { (void)path; }
};

// The shortest frame time --dt takes (a thousand frames a second).
constexpr float kMinFrameTime = 0.001f;

// Frames per second when the game sets no target frame rate.
constexpr int kDefaultFrameRate = 60;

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

  // Not owned; null runs headless.
  void SetFrontEnd(FrontEnd* f) { frontEnd_ = f; }
  FrontEnd* frontEnd() const { return frontEnd_; }

 private:
  using Clock = std::chrono::steady_clock;
  // Real seconds since the previous frame, after waiting out the frame cap.
  float PaceFrame();

  Options opts_;
  bool quit_ = false;
  FrontEnd* frontEnd_ = nullptr;
  Clock::time_point lastFrame_{};
  bool clockStarted_ = false;
};

}  // namespace app
