// The timed-events soak: plays the headless game through several game days
// with the events on. Each day the town is loaded, the player stands in the
// park through the hero show, in the chapel through the wedding, and anywhere
// through the UFO's night, with the clock jumped between them. Fails on a
// crash or a sanitizer report, an event that does not start, or an event that
// leaves bodies behind: after each event's end the count of bodies it made must
// be 0 and the town's bodies back to what the day started with.
//
//   event_soak --game QUILLMERE --data DATA_DIR --seed N [--days D]
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using nlohmann::json;

struct Args {
  std::string game, data;
  unsigned seed = 1;
  int days = 3;
};

// The longest frame the engine allows: a game minute is 4 frames.
constexpr float kFrameTime = 1.0f / 3.0f;

struct Event {
  const char* name;
  const char* where;  // "warp X Y Z" for the show
  const char* start;  // a little after the window opens
  const char* end;    // the window's end
  bool leaveFirst;    // the player steps away before the end (the couple stays while seen)
};
const Event kEvents[] = {
    {"SentaiManager", "warp -20 1 -130", "17:05", "21:00", false},
    {"ChapelEventManager", "warp 280 9 -195", "18:05", "21:00", true},
    {"UFOManager", "warp 200 1 250", "20:05", "03:00", false},
};

// Each check is a `log check KIND NAME` line followed by an `events` line.
std::string MakeScript(const Args& a) {
  std::ostringstream s;
  s << "frames 2\ntitle_new\nwait 10\n";
  for (int d = 0; d < a.days; ++d) {
    s << "log day " << d << "\nwarp 200 1 250\ntime 16:30\nframes 30\nlog check base -\nevents\n";
    for (const Event& e : kEvents) {
      s << e.where << "\ntime " << e.start << "\nframes 90\nlog check during " << e.name << "\nevents\n";
      if (e.leaveFirst) s << "warp 200 1 250\n";
      // The night's event runs through midnight into the next day.
      if (std::string(e.end) == "03:00") s << "time 23:58\nframes 30\ntime 02:50\nframes 30\n";
      s << "time " << e.end << "\nframes 30\nlog check after " << e.name << "\nevents\n";
    }
    // The next day in a fresh town load, as the player would come back to it.
    s << "save\nmenu_title\nwait 3\ntitle_load\nwait 10\n";
  }
  s << "quit\n";
  return s.str();
}

bool ParseArgs(int argc, char** argv, Args& a) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--game") a.game = v;
    else if (k == "--data") a.data = v;
    else if (k == "--seed") a.seed = static_cast<unsigned>(std::stoul(v));
    else if (k == "--days") a.days = std::stoi(v);
    else return false;
  }
  return !a.game.empty() && !a.data.empty() && a.days >= 1 && a.days <= 10;
}

bool Lists(const json& list, const std::string& name) {
  for (const auto& n : list)
    if (n == name) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!ParseArgs(argc, argv, a)) {
    std::cerr << "usage: event_soak --game QUILLMERE --data DATA_DIR --seed N [--days 1..10]\n";
    return 2;
  }
  const auto dir = std::filesystem::temp_directory_path() /
                   ("quillmere-event-soak-" + std::to_string(a.seed) + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string script = (dir / "events.txt").string();
  std::ofstream(script) << MakeScript(a);

  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return 2;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_adddup2(&fa, err[1], 2);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  posix_spawn_file_actions_addclose(&fa, err[0]);
  char dtText[32];
  std::snprintf(dtText, sizeof dtText, "%.9g", kFrameTime);
  const std::string dt = dtText, seed = std::to_string(a.seed), data = dir.string();
  std::vector<std::string> words = {a.game, "--headless", "--dt", dt, "--seed", seed, "--data-dir", data,
                                    "--script", script};
  std::vector<char*> cargv;
  for (auto& w : words) cargv.push_back(w.data());
  cargv.push_back(nullptr);
  setenv("QUILLMERE_GAME_DATA", a.data.c_str(), 1);
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&pid, a.game.c_str(), &fa, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (spawned != 0) {
    std::cerr << "event_soak: cannot start " << a.game << "\n";
    return 2;
  }
  close(out[1]);
  close(err[1]);

  std::vector<std::string> problems;
  int day = -1, checks = 0, base = -1;
  std::string kind, name;
  auto where = [&] { return "day " + std::to_string(day) + ", " + kind + " " + name + ": "; };
  auto line = [&](const std::string& l) {
    if (l.rfind("day ", 0) == 0) {
      day = std::stoi(l.substr(4));
      return;
    }
    if (l.rfind("check ", 0) == 0) {
      std::istringstream in(l.substr(6));
      in >> kind >> name;
      return;
    }
    if (l.empty() || l[0] != '{') return;
    json j = json::parse(l, nullptr, false);
    if (j.is_discarded() || !j.contains("active")) return;
    ++checks;
    const int bodies = j.value("bodies", -1), made = j.value("spawned", -1);
    if (kind == "base") {
      base = bodies;
      if (made != 0) problems.push_back(where() + std::to_string(made) + " event bodies out before any event");
    } else if (kind == "during") {
      if (!Lists(j["active"], name)) problems.push_back(where() + "did not start: " + l.substr(0, 300));
    } else if (kind == "after") {
      if (Lists(j["active"], name)) problems.push_back(where() + "did not end");
      if (made != 0) problems.push_back(where() + std::to_string(made) + " of its bodies left");
      if (bodies != base)
        problems.push_back(where() + "the town holds " + std::to_string(bodies) + " bodies, " + std::to_string(base) +
                           " before the events");
    }
  };
  std::string outBuf, errBuf, errText;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open = 2;
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[65536];
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
        continue;
      }
      std::string& b = i == 0 ? outBuf : errBuf;
      b.append(buf, static_cast<size_t>(n));
      size_t nl;
      while ((nl = b.find('\n')) != std::string::npos) {
        const std::string l = b.substr(0, nl);
        b.erase(0, nl + 1);
        if (i == 0) {
          line(l);
          continue;
        }
        if (l.rfind("script line ", 0) == 0 || l.find("Sanitizer") != std::string::npos ||
            l.find("runtime error") != std::string::npos)
          problems.push_back(l);
        if (errText.size() < 20000) errText += l + "\n";
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);

  if (WIFSIGNALED(status)) problems.push_back("the game ended by signal " + std::to_string(WTERMSIG(status)));
  else if (WEXITSTATUS(status) != 0) problems.push_back("the game exited with " + std::to_string(WEXITSTATUS(status)));
  const int expected = a.days * (1 + 2 * static_cast<int>(std::size(kEvents)));
  if (checks != expected) problems.push_back(std::to_string(checks) + " of " + std::to_string(expected) + " checks made");
  const json report = {{"seed", a.seed},   {"days", day + 1},       {"checks", checks},
                       {"seconds", std::round(seconds * 10) / 10}, {"problems", problems.size()}};
  std::cout << report.dump() << std::endl;
  for (const auto& p : problems) std::cout << "event_soak: " << p << "\n";
  if (!problems.empty() && !errText.empty()) std::cout << "--- the game's stderr (start) ---\n" << errText.substr(0, 4000);
  return problems.empty() ? 0 : 1;
}
