/*
 * Answers questions about the platform, the user's data folder, the display and the machine, and
 * hands web addresses to an opener. The accessors share one AppState, reached through S(), so a
 * setter shows at the next getter call. Language, data path and memory size are worked out on
 * first request and then kept, and a value set beforehand wins over the detected one.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Debug.h"

extern char** environ;

namespace engine {
namespace {

// Three fields have a "not worked out yet" state: languageSet false, an empty dataPath and a
// negative memoryMb.
struct AppState {
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  SystemLanguage language = SystemLanguage::Unknown;
  bool languageSet = false;
  std::string dataPath;
  int targetFrameRate = -1;
  std::function<void(const std::string&)> opener;
  // Ordered by id, so listeners are called in the order they were added.
  std::map<int, std::function<void()>> lowMemory;
  int nextId = 1;
  bool quit = false;
  std::string deviceModel = "Desktop";
  int memoryMb = -1;
  Resolution resolution;
  bool fullscreen = false;
};

// Allocated once and never deleted, so code that runs during static destruction can still use it.
AppState& S() {
  static AppState* s = new AppState();
  return *s;
}

// A variable that is set but empty counts as unset. HOME=/home/u alone gives
// /home/u/.local/share/quillmere; with neither variable the path is relative to the working
// directory.
std::string DefaultDataPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/quillmere";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/quillmere";
  return "quillmere-data";
}

int ReadMemoryMb() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  long kb = 0;
  std::string unit;
  // Reads name, number and unit as a group, and stops at the first group that does not parse.
  // "MemTotal: 16384000 kB" gives 16384000 / 1024 = 16000. If the file or the entry is missing,
  // 4096 is returned.
  while (in >> key >> kb >> unit) {
    if (key == "MemTotal:") return static_cast<int>(kb / 1024);
  }
  return 4096;
}

}  // namespace

std::string ToString(SystemLanguage l) {
  switch (l) {
    case SystemLanguage::English: return "English";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::French: return "French";
    case SystemLanguage::German: return "German";
    case SystemLanguage::Spanish: return "Spanish";
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::Korean: return "Korean";
    default: return "Unknown";
  }
}

// Looks at the first two characters, in any case: "ja_JP.UTF-8" becomes "ja". An empty string
// matches nothing and gives Unknown.
SystemLanguage SystemLanguageFromLocale(const std::string& locale) {
  std::string l = locale.substr(0, 2);
  std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return std::tolower(c); });
  if (l == "ja") return SystemLanguage::Japanese;
  if (l == "en") return SystemLanguage::English;
  if (l == "fr") return SystemLanguage::French;
  if (l == "de") return SystemLanguage::German;
  if (l == "es") return SystemLanguage::Spanish;
  if (l == "zh") return SystemLanguage::Chinese;
  if (l == "ko") return SystemLanguage::Korean;
  // Covers the locales "C", "C.UTF-8" and "POSIX", which name no language.
  if (l == "c." || l == "c" || l == "po") return SystemLanguage::English;
  return SystemLanguage::Unknown;
}

RuntimePlatform Application::platform() { return S().platform; }
void Application::SetPlatform(RuntimePlatform p) { S().platform = p; }
bool Application::isMobilePlatform() {
  return S().platform == RuntimePlatform::Android || S().platform == RuntimePlatform::IPhonePlayer;
}
std::string Application::version() { return "1.0.0"; }

SystemLanguage Application::systemLanguage() {
  AppState& s = S();
  if (!s.languageSet) {
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    s.language = SystemLanguage::English;
    // The first non-empty variable decides, even when its language is not supported: LC_ALL=pt_BR
    // with LANG=ja_JP gives English. Unknown is therefore returned only if SetSystemLanguage
    // stored it.
    for (const char* v : vars) {
      const char* val = std::getenv(v);
      if (val && *val) {
        SystemLanguage l = SystemLanguageFromLocale(val);
        s.language = l == SystemLanguage::Unknown ? SystemLanguage::English : l;
        break;
      }
    }
    s.languageSet = true;
  }
  return s.language;
}
void Application::SetSystemLanguage(SystemLanguage l) {
  S().language = l;
  S().languageSet = true;
}

// The reference is to the stored string, so a later SetPersistentDataPath changes what it reads.
// Setting an empty path brings the default back.
const std::string& Application::persistentDataPath() {
  AppState& s = S();
  if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
  return s.dataPath;
}
void Application::SetPersistentDataPath(const std::string& p) { S().dataPath = p; }

int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

bool Application::OpenURL(const std::string& url) {
  std::string lower = url;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  bool schemeOk = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
  // Refuses control characters, spaces and DEL; bytes from 0x80 up pass.
  bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x21 || c == 0x7f; });
  if (!schemeOk || !clean) {
    Debug::LogWarning("OpenURL refused (only http and https addresses): " + url);
    return false;
  }
  Debug::Log("OpenURL: " + url);
  AppState& s = S();
  // An opener set in code takes precedence over the environment variable. With neither, the
  // address is just logged and the result is still true.
  if (s.opener) {
    s.opener(url);
    return true;
  }
  const char* cmd = std::getenv("QUILLMERE_URL_OPENER");
  if (cmd && *cmd) {
    // argv form, no shell: the address cannot become a command.
    std::string c(cmd);
    // The list must end in a null pointer. The spawn call takes non-const pointers but does not
    // change the strings, hence the cast.
    char* argv[] = {c.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, c.c_str(), nullptr, nullptr, argv, environ) != 0) {
      Debug::LogWarning("OpenURL: opener " + c + " could not start");
      return false;
    }
  }
  return true;
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { S().opener = std::move(opener); }

int Application::AddLowMemoryListener(std::function<void()> fn) {
  // Ids start at 1 and are not reused, so an old id cannot remove a newer listener.
  int id = S().nextId++;
  S().lowMemory[id] = std::move(fn);
  return id;
}
void Application::RemoveLowMemoryListener(int id) { S().lowMemory.erase(id); }
void Application::NotifyLowMemory() {
  // Walks a copy, so a listener may add or remove listeners. One removed during the round is still
  // called in it.
  auto ls = S().lowMemory;
  for (auto& [id, fn] : ls) fn();
}

void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }
void Application::ClearQuit() { S().quit = false; }

std::string SystemInfo::deviceModel() { return S().deviceModel; }
void SystemInfo::SetDeviceModel(const std::string& m) { S().deviceModel = m; }
int SystemInfo::systemMemorySize() {
  if (S().memoryMb < 0) S().memoryMb = ReadMemoryMb();
  return S().memoryMb;
}
void SystemInfo::SetSystemMemorySize(int mb) { S().memoryMb = mb; }
std::string SystemInfo::operatingSystem() { return "Linux"; }

int Screen::width() { return S().resolution.width; }
int Screen::height() { return S().resolution.height; }
Resolution Screen::currentResolution() { return S().resolution; }
void Screen::SetResolution(int width, int height, bool fullscreen) {
  // A size that is not positive rejects the whole call, the fullscreen flag included.
  if (width <= 0 || height <= 0) return;
  S().resolution.width = width;
  S().resolution.height = height;
  S().fullscreen = fullscreen;
}
bool Screen::fullScreen() { return S().fullscreen; }
float Screen::dpi() { return 160.0f; }
int Screen::sleepTimeout = -1;

int QualitySettings::globalTextureMipmapLimit = 0;
int QualitySettings::vSyncCount = 0;

}  // namespace engine
