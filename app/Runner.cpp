/*
 * Turns a command line and an optional script into a run of the engine and an exit code. The
 * script is parsed in full against the command table before a window opens or the engine boots;
 * its lines then run in order, and those that need time to pass step the frame loop themselves.
 * Each frame ends in one engine tick, of fixed length when headless and of measured length with a
 * front end. A shared quit flag stops the loops, and a failure count kept outside the Runner
 * decides whether a finished script passes.
 */
#include "app/Runner.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/GameCommands.h"
#include "app/StartupCommands.h"
#include "content/Content.h"
#include "core/LocalizeText.h"
#include "core/RuntimeInitializer.h"
#include "engine/Engine.h"
#include "engine/storage/SaveStore.h"
#include "interface/ScreenShotShare.h"

namespace app {

bool ParseFloat(const std::string& s, float& out) {
  try {
    size_t used = 0;
    // stof stops at the first character it cannot use, so the count must cover the whole string:
    // "1.5x" uses 3 of 4 and is refused. It throws on text like "abc" and on overflow like "1e99";
    // the catch makes both a plain false. `out` changes only on success.
    const float v = std::stof(s, &used);
    // "nan" and "inf" read as numbers, but no count of frames or seconds can come of them.
    if (used != s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
  } catch (...) {
    return false;
  }
}

namespace {
// Kept at file level because ScriptFail gets no Runner. Run clears it at the start and reads it at
// the end.
int g_failures = 0;
}  // namespace

// Reports and counts, but neither throws nor stops the script: the handler must return by itself,
// and the next line still runs.
void ScriptFail(const ScriptLine& l, const std::string& why) {
  ++g_failures;
  std::cerr << "script line " << l.number << ": " << l.command << ": " << why << std::endl;
}

std::string JsonLine(const nlohmann::json& j) {
  try {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const std::exception& e) {
    // Not reached with the replace handler; a broken line must still not end the run.
    return nlohmann::json{{"error", std::string("unprintable: ") + e.what()}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

const char* Usage() {
  return "usage: quillmere [--headless] [--frames N | --seconds S] [--dt SECONDS] [--script FILE]\n"
         "                 [--data-dir DIR] [--seed N] [--screenshot FILE.png] [--scene NAME] [--help]\n";
}

bool DefaultFrameBudget(Options& o, bool displayPresent) {
  // Negative frames or seconds mean "not given", so an explicit `--frames 0` counts as a bound and
  // is left alone.
  if (o.headless || o.screenshot.empty() || displayPresent || o.frames >= 0 || o.seconds >= 0 || !o.script.empty())
    return false;
  o.frames = kScreenshotFrames;
  return true;
}

namespace {

// Called by ParseScript, which needs the table to check names, and again by Boot for runs without
// a script. The flag makes the second call do nothing, so it cannot overwrite a command registered
// in between.
void RegisterBuiltins() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterGameCommands();
  RegisterStartupCommands();
  // The parse result is ignored here and in `frames` because CheckNumbers has already refused
  // lines whose argument is not a number or is negative.
  RegisterCommand("wait", {1, 1, [](Runner& r, const ScriptLine& l) {
                             float s = 0;
                             ParseFloat(l.args[0], s);
                             r.RunSeconds(s);
                           }});
  RegisterCommand("frames", {1, 1, [](Runner& r, const ScriptLine& l) {
                               int n = 0;
                               ParseInt(l.args[0], n);
                               r.RunFrames(n);
                             }});
  // Prints `rest` rather than the split arguments, which keeps the spacing between words.
  RegisterCommand("log", {0, -1, [](Runner& r, const ScriptLine& l) { r.Print(l.rest); }});
  RegisterCommand("quit", {0, 0, [](Runner& r, const ScriptLine&) { r.Quit(); }});
}

// Arguments that must be numbers are checked while parsing, so a bad script fails before it runs.
bool CheckNumbers(const ScriptLine& l, std::string& error) {
  auto bad = [&](const std::string& what) {
    error = "script line " + std::to_string(l.number) + ": " + l.command + " needs " + what;
    return false;
  };
  if (l.command == "wait") {
    float s = 0;
    if (!ParseFloat(l.args[0], s) || s < 0) return bad("a number of seconds");
  } else if (l.command == "frames") {
    int n = 0;
    if (!ParseInt(l.args[0], n) || n < 0) return bad("a number of frames");
  }
  return true;
}

}  // namespace

// A local static is built on first use, so a registration made during static initialization would
// still find a constructed map.
std::map<std::string, Command>& Commands() {
  static std::map<std::string, Command> c;
  return c;
}

// Registering a name again replaces the earlier command.
void RegisterCommand(const std::string& name, Command c) { Commands()[name] = std::move(c); }

// Options are written as they are read, so after a failure `o` holds those that came before the
// bad one. Help returns at once, leaving later arguments unchecked.
bool ParseArgs(const std::vector<std::string>& args, Options& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto fail = [&](const std::string& msg) {
      error = a + " " + msg;
      return false;
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
      return true;
    }
    // A new option with a value needs its name here and a branch in the chain below; with the name
    // alone, its value would be consumed and dropped.
    bool takesValue = a == "--frames" || a == "--seconds" || a == "--dt" || a == "--script" ||
                      a == "--data-dir" || a == "--seed" || a == "--screenshot" || a == "--scene";
    if (a == "--headless") {
      o.headless = true;
      continue;
    }
    if (!takesValue) {
      error = "unknown argument " + a;
      return false;
    }
    if (i + 1 >= args.size()) return fail("needs a value");
    // The next argument is taken as the value whatever it looks like: `--frames --headless` fails
    // as a bad frame count.
    const std::string& v = args[++i];
    if (a == "--frames") {
      if (!ParseInt(v, o.frames) || o.frames < 0) return fail("needs a frame count");
    } else if (a == "--seconds") {
      if (!ParseFloat(v, o.seconds) || o.seconds < 0) return fail("needs a number of seconds");
    } else if (a == "--dt") {
      // The engine caps a frame at maximumDeltaTime: a longer frame would run less game time than asked.
      const float cap = engine::Time::maximumDeltaTime();
      if (!ParseFloat(v, o.dt) || o.dt < kMinFrameTime || o.dt > cap)
        return fail("needs a frame time in seconds, from " + std::to_string(kMinFrameTime) + " to " +
                    std::to_string(cap) + " (the engine's frame cap)");
    } else if (a == "--script") {
      std::error_code ec;
      if (v.empty()) return fail("needs a file name");
      if (std::filesystem::is_directory(v, ec)) return fail("names a directory, not a script file: " + v);
      o.script = v;
    } else if (a == "--data-dir") {
      if (v.empty()) return fail("needs a directory name");
      o.dataDir = v;
    } else if (a == "--screenshot") {
      if (v.empty()) return fail("needs a file name");
      o.screenshot = v;
    } else if (a == "--scene") {
      if (v.empty()) return fail("needs a scene name");
      o.scene = v;
    } else if (a == "--seed") {
      long long n = 0;
      if (!ParseInt(v, n)) return fail("needs an integer");
      // Negative seeds are accepted and wrap, -1 becoming the largest 64-bit value. `seedSet`
      // tells a given 0 from no seed.
      o.seed = static_cast<uint64_t>(n);
      o.seedSet = true;
    }
  }
  return true;
}

bool ParseScript(const std::string& text, std::vector<ScriptLine>& out, std::string& error) {
  RegisterBuiltins();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline strips only the newline, so a file with CRLF endings leaves a carriage return that
    // would stick to the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;  // blank or a comment
    // Tested after the comment check, so odd bytes in a comment do no harm to the script.
    if (!game::IsValidUtf8(line)) {
      error = "script line " + std::to_string(number) + ": the text is not valid UTF-8";
      return false;
    }
    std::istringstream words(line);
    ScriptLine l;
    l.number = number;
    if (!(words >> l.command)) continue;
    std::string w;
    while (words >> w) l.args.push_back(w);
    // Only blanks come before the command, so the first match is the command itself. For "log  a
    // b " the arguments are "a" and "b", while `rest` is "a  b" with its inner spaces kept.
    auto start = line.find(l.command) + l.command.size();
    auto restAt = line.find_first_not_of(" \t", start);
    l.rest = restAt == std::string::npos ? "" : line.substr(restAt);
    while (!l.rest.empty() && (l.rest.back() == ' ' || l.rest.back() == '\t')) l.rest.pop_back();
    auto it = Commands().find(l.command);
    if (it == Commands().end()) {
      error = "script line " + std::to_string(number) + ": unknown command '" + l.command + "'";
      return false;
    }
    int n = static_cast<int>(l.args.size());
    const Command& c = it->second;
    // Must come before CheckNumbers, which reads args[0] without looking at the count.
    if (n < c.minArgs || (c.maxArgs >= 0 && n > c.maxArgs)) {
      error = "script line " + std::to_string(number) + ": wrong number of arguments for '" + l.command + "'";
      return false;
    }
    if (!CheckNumbers(l, error)) return false;
    out.push_back(std::move(l));
  }
  return true;
}

Runner::Runner(Options o) : opts_(std::move(o)) {}

void Runner::Print(const std::string& line) {
  std::cout << line << std::endl;
}

void Runner::Boot() {
  RegisterBuiltins();
  std::string dataDir = opts_.dataDir.empty() ? engine::Application::persistentDataPath() : opts_.dataDir;
  engine::Application::SetPersistentDataPath(dataDir);
  engine::Debug::Configure(dataDir, true);
  engine::SaveStore::OpenDefault(dataDir);
  // Seeded before any scene loads. Without `--seed` the start value is fixed, not taken from the
  // clock, so runs begin from the same random state.
  engine::Random::InitState(opts_.seedSet ? opts_.seed : 0x5eed);
  content::RegisterAll();
  // The window writes the HUD camera's screenshots.
  if (frontEnd_)
    game::ScreenShotShare::CaptureScreenshot = [this](const std::string& path) { frontEnd_->CaptureScreen(path); };
  // The managers that live for the whole run come before the first scene.
  game::RuntimeInitializer::InitializeBeforeSceneLoad();
  std::string first = content::FirstScene();
  // An unknown scene name is logged but not counted as a script failure; the run goes on with the
  // usual first scene.
  if (!opts_.scene.empty()) {
    if (engine::SceneManager::HasScene(opts_.scene))
      first = opts_.scene;
    else
      engine::Debug::LogError("--scene: no scene named " + opts_.scene + "; the title instead");
  }
  engine::SceneManager::LoadSceneNow(first);
}

float Runner::PaceFrame() {
  int fps = engine::Application::targetFrameRate();
  if (fps <= 0) fps = kDefaultFrameRate;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  // The first frame has no predecessor to measure from, so it reports the nominal period without
  // sleeping, 1/60 s at 60 frames a second.
  if (!clockStarted_) {
    clockStarted_ = true;
    lastFrame_ = Clock::now();
    return 1.0f / static_cast<float>(fps);
  }
  // Counted from when the last frame really began, so a late frame is not made up for by shorter
  // ones. At 60 frames a second, a frame that took 25 ms skips the sleep and returns 0.025.
  const auto due = lastFrame_ + period;
  if (Clock::now() < due) std::this_thread::sleep_until(due);
  const auto now = Clock::now();
  float dt = std::chrono::duration<float>(now - lastFrame_).count();
  lastFrame_ = now;
  return dt;
}

void Runner::Frame() {
  if (!frontEnd_) {
    engine::Engine::Get().Tick(opts_.dt);
    return;
  }
  float dt = PaceFrame();
  // When the window closes, the frame ends here with no tick and no EndFrame.
  if (!frontEnd_->BeginFrame()) {
    quit_ = true;
    return;
  }
  engine::Engine::Get().Tick(dt);
  frontEnd_->EndFrame();
}

void Runner::RunFrames(int n) {
  for (int i = 0; i < n && !quit_; ++i) {
    Frame();
    // Copies the game's own quit request into the flag that RunSeconds and the script loop test,
    // so they stop too.
    if (engine::Application::quitRequested()) quit_ = true;
  }
}

void Runner::RunSeconds(float s) {
  // The half rounds to the nearest frame: 1 second at 1/30 gives 30.5, cut to 30, while 0.01
  // seconds gives 0.8 and runs none.
  if (!frontEnd_) {
    // A long wait is as many frames as an int holds; the cast beyond that is undefined.
    const float frames = s / opts_.dt + 0.5f;
    RunFrames(frames < static_cast<float>(INT_MAX) ? static_cast<int>(frames) : INT_MAX);
    return;
  }
  // On the real clock: as many frames as the seconds take.
  const double start = engine::Time::realtimeSinceStartup();
  while (!quit_ && engine::Time::realtimeSinceStartup() - start < s) RunFrames(1);
}

int Runner::Run() {
  g_failures = 0;
  std::vector<ScriptLine> script;
  if (!opts_.script.empty()) {
    std::error_code ec;
    std::ifstream in(opts_.script);
    // Opening a directory as a stream succeeds on some platforms, so it is tested separately; the
    // error code overload keeps that test from throwing.
    if (!in || std::filesystem::is_directory(opts_.script, ec)) {
      std::cerr << "cannot read script " << opts_.script << std::endl;
      return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    if (!ParseScript(ss.str(), script, error)) {
      std::cerr << opts_.script << ": " << error << std::endl;
      return 2;
    }
  }
  if (frontEnd_ && !frontEnd_->Open()) return 1;
  Boot();
  // A script with commands sets the length of the run, and the frame and second budgets are
  // ignored. One holding only comments parses to an empty list and falls through to the budgets,
  // where frames win over seconds.
  if (!script.empty()) {
    for (const ScriptLine& l : script) {
      if (quit_) break;
      try {
        // The lookup finds its entry because ParseScript refused unknown names. An exception from
        // a command becomes a counted failure and the script continues.
        Commands().at(l.command).run(*this, l);
      } catch (const std::exception& e) {
        ScriptFail(l, std::string("stopped by an error: ") + e.what());
      }
    }
  } else if (opts_.frames >= 0) {
    RunFrames(opts_.frames);
  } else if (frontEnd_ && opts_.seconds < 0) {
    // A window plays until the player closes it.
    while (!quit_) RunFrames(1);
  } else {
    // With no budget given, a headless run lasts 10 seconds of game time, 300 frames at the
    // default step.
    RunSeconds(opts_.seconds >= 0 ? opts_.seconds : 10.0f);
  }
  // Close comes before the reset because the front end still needs the scene for its last
  // screenshot.
  bool ok = !frontEnd_ || frontEnd_->Close();
  engine::Engine::Get().Reset();
  if (g_failures > 0) {
    std::cerr << opts_.script << ": " << g_failures << " script line" << (g_failures == 1 ? "" : "s") << " failed"
              << std::endl;
    ok = false;
  }
  // 1 covers failed script lines and a front end that could not open or close properly; 2 is
  // returned earlier for a script that cannot be read or parsed.
  return ok ? 0 : 1;
}

}  // namespace app
