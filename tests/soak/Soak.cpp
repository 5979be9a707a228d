// The soak: plays the headless game through one game day on one seed, with
// random walks, warps inside the town's ground, and every game hour a save, a
// return to the title and a load. Fails on a crash or a sanitizer report, a
// position that is not a number, resident memory growing by more than a bound
// between the second and the last hour, or a load that does not give back the
// money and day that were saved.
//
//   soak --game QUILLMERE --data DATA_DIR --seed N [--hours H] [--growth-mb MB]
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using nlohmann::json;

struct Args {
  std::string game, data;
  unsigned seed = 1;
  int hours = 24;
  double growthMb = 48;
};

// One game hour is this many frames at the longest frame the engine allows
// (1/3 s) with the clock's 15 game seconds per second.
constexpr float kFrameTime = 1.0f / 3.0f;
constexpr int kFramesPerHour = static_cast<int>(3600 / 15 / kFrameTime);

struct Ground {
  float x0, x1, z0, z1;
};

Ground ReadGround(const std::string& dataDir) {
  std::ifstream in(dataDir + "/town/layout.json");
  json root = json::parse(in);
  const json& g = root.at("ground");
  const float cx = g.at("center")[0], cz = g.at("center")[2], sx = g.at("size")[0], sz = g.at("size")[2];
  // A few metres in from the edge, so a warp lands on the ground.
  return {cx - sx / 2 + 5, cx + sx / 2 - 5, cz - sz / 2 + 5, cz + sz / 2 - 5};
}

// The script: a new game, then per hour two warps each followed by a short
// walk in a random direction, money given, an hour of play, a dump,
// a save, the title, a load and a dump. The clock is set at each hour's start
// (a load starts the day's clock again), so the day runs through midnight.
std::string MakeScript(const Args& a, const Ground& g) {
  std::mt19937 rng(a.seed);
  std::uniform_real_distribution<float> x(g.x0, g.x1), z(g.z0, g.z1), angle(0, 6.2831853f), step(3, 12);
  std::uniform_int_distribution<int> money(1, 5000);
  std::ostringstream s;
  s << "frames 2\ntitle_new\nwait 10\n";
  // Midnight falls in the middle of the run, so a save carries the next day.
  const int firstHour = 24 - a.hours / 2;
  for (int h = 0; h < a.hours; ++h) {
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:00", (firstHour + h) % 24);
    s << "log hour " << h << "\ntime " << clock << "\n";
    for (int w = 0; w < 2; ++w) {
      const float wx = x(rng), wz = z(rng), a0 = angle(rng), d = step(rng);
      s << "warp " << wx << " 1 " << wz << "\nframes 3\nwalk " << wx + d * std::cos(a0) << " " << wz + d * std::sin(a0)
        << "\n";
    }
    s << "give_money " << money(rng) << "\nframes " << kFramesPerHour << "\ndump\nsave\n"
      << "menu_title\nwait 3\ntitle_load\nwait 10\ndump\n";
  }
  s << "quit\n";
  return s.str();
}

long ResidentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/statm");
  long size = 0, resident = 0;
  in >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool ParseArgs(int argc, char** argv, Args& a) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--game") a.game = v;
    else if (k == "--data") a.data = v;
    else if (k == "--seed") a.seed = static_cast<unsigned>(std::stoul(v));
    else if (k == "--hours") a.hours = std::stoi(v);
    else if (k == "--growth-mb") a.growthMb = std::stod(v);
    else return false;
  }
  return !a.game.empty() && !a.data.empty() && a.hours >= 3 && a.hours <= 48;
}

bool Finite(const json& j, const char* k) { return j.contains(k) && j[k].is_number() && std::isfinite(j[k].get<double>()); }

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!ParseArgs(argc, argv, a)) {
    std::cerr << "usage: soak --game QUILLMERE --data DATA_DIR --seed N [--hours 3..48] [--growth-mb MB]\n";
    return 2;
  }
  const auto dir = std::filesystem::temp_directory_path() /
                   ("quillmere-soak-" + std::to_string(a.seed) + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string script = (dir / "soak.txt").string();
  std::ofstream(script) << MakeScript(a, ReadGround(a.data));

  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return 2;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_adddup2(&fa, err[1], 2);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  posix_spawn_file_actions_addclose(&fa, err[0]);
  char dtText[32];
  std::snprintf(dtText, sizeof dtText, "%.9g", kFrameTime);  // exactly the engine's cap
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
    std::cerr << "soak: cannot start " << a.game << "\n";
    return 2;
  }
  close(out[1]);
  close(err[1]);

  std::vector<std::string> problems;
  std::vector<long> rss;  // kB at each hour's dump before the save
  int hour = 0, dumps = 0, walksMissed = 0;
  json saved;
  std::string outBuf, errBuf, errText;
  auto line = [&](const std::string& l) {
    if (l.empty() || l[0] != '{') return;
    json j = json::parse(l, nullptr, false);
    if (j.is_discarded()) return;
    if (j.contains("save")) {
      if (j["save"] != "committed") problems.push_back("hour " + std::to_string(hour) + ": the save " + j["save"].dump());
      return;
    }
    if (!j.contains("money")) return;
    ++dumps;
    if (!Finite(j, "Mx") || !Finite(j, "My") || !Finite(j, "Mz"))
      problems.push_back("hour " + std::to_string(hour) + ": position is not a number: " + l.substr(0, 200));
    if (dumps % 2 == 1) {  // before the save
      rss.push_back(ResidentKb(pid));
      saved = j;
    } else {  // after the load
      if (j["scene"] != "quillworld") problems.push_back("hour " + std::to_string(hour) + ": the load ended in " + j["scene"].dump());
      if (j["money"] != saved["money"] || j["day"] != saved["day"])
        problems.push_back("hour " + std::to_string(hour) + ": saved money " + saved["money"].dump() + " day " +
                           saved["day"].dump() + ", loaded money " + j["money"].dump() + " day " + j["day"].dump());
      ++hour;
    }
  };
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
        } else if (l.rfind("script line ", 0) == 0) {
          // A random walk may end at a wall; any other failed line is a fault.
          if (l.find(": walk: did not arrive") != std::string::npos) ++walksMissed;
          else problems.push_back(l);
        } else if (l.find("Sanitizer") != std::string::npos || l.find("runtime error") != std::string::npos) {
          problems.push_back(l);
        }
        if (i == 1 && errText.size() < 20000) errText += l + "\n";
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);

  if (WIFSIGNALED(status)) problems.push_back("the game ended by signal " + std::to_string(WTERMSIG(status)));
  // Exit 1 is expected only for walks that did not arrive.
  else if (WEXITSTATUS(status) != 0 && !(WEXITSTATUS(status) == 1 && walksMissed > 0))
    problems.push_back("the game exited with " + std::to_string(WEXITSTATUS(status)));
  if (hour != a.hours) problems.push_back(std::to_string(hour) + " of " + std::to_string(a.hours) + " hours played");
  double growth = 0;
  if (rss.size() >= 3) {
    growth = (rss.back() - rss[1]) / 1024.0;
    if (growth > a.growthMb)
      problems.push_back("resident memory grew by " + std::to_string(growth) + " MB from the second to the last hour");
  }
  json report = {{"seed", a.seed},           {"hours", hour},         {"seconds", std::round(seconds * 10) / 10},
                 {"rss_mb_hour2", rss.size() > 1 ? rss[1] / 1024.0 : 0},
                 {"rss_mb_last", rss.empty() ? 0 : rss.back() / 1024.0},
                 {"rss_growth_mb", growth},  {"walks_missed", walksMissed}, {"problems", problems.size()},
                 {"last_saved_day", saved.value("day", json())}, {"last_saved_money", saved.value("money", json())}};
  json curve = json::array();
  for (long kb : rss) curve.push_back(std::round(kb / 102.4) / 10);
  report["rss_mb"] = curve;
  std::cout << report.dump() << std::endl;
  for (const auto& p : problems) std::cout << "soak: " << p << "\n";
  if (!problems.empty() && !errText.empty()) std::cout << "--- the game's stderr (start) ---\n" << errText.substr(0, 4000);
  return problems.empty() ? 0 : 1;
}
