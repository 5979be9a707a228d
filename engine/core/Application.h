/*
 * Declares the application, machine, screen and quality settings as structs of static members, so
 * callers need no instance. Values come either from a setter or from a default or detection on
 * first use. Quitting and low memory are signals: some other code has to poll or raise them.
 */
#pragma once
#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsEditor, OSXEditor, LinuxEditor };
enum class SystemLanguage { English, Japanese, French, German, Spanish, Chinese, Korean, Unknown };
std::string ToString(SystemLanguage l);
// Unsupported languages give Unknown here, whereas systemLanguage() turns a detected Unknown into
// English.
SystemLanguage SystemLanguageFromLocale(const std::string& locale);

struct Application {
  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform p);
  static bool isMobilePlatform();
  static std::string version();
  static SystemLanguage systemLanguage();
  static void SetSystemLanguage(SystemLanguage l);
  // The user's data folder (save file, log, screenshots).
  static const std::string& persistentDataPath();
  // Does not create the folder; it just stores the path.
  static void SetPersistentDataPath(const std::string& p);
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Opens only http and https addresses, through the configured opener
  // (QUILLMERE_URL_OPENER, run without a shell); every call is logged.
  static bool OpenURL(const std::string& url);
  static void SetUrlOpener(std::function<void(const std::string&)> opener);

  // Keep the returned id: it is the sole means of removing the listener.
  static int AddLowMemoryListener(std::function<void()> fn);
  static void RemoveLowMemoryListener(int id);
  static void NotifyLowMemory();

  // Raises a flag and returns at once. The flag stays up until ClearQuit.
  static void Quit();
  static bool quitRequested();
  static void ClearQuit();
};

struct SystemInfo {
  static std::string deviceModel();
  static void SetDeviceModel(const std::string& m);
  // Megabytes.
  static int systemMemorySize();
  // A negative size makes the next systemMemorySize() read the machine's value again.
  static void SetSystemMemorySize(int mb);
  static std::string operatingSystem();
};

struct Resolution {
  int width = 1280;
  int height = 720;
  int refreshRate = 60;
};

struct Screen {
  static int width();
  static int height();
  static Resolution currentResolution();
  static void SetResolution(int width, int height, bool fullscreen);
  static bool fullScreen();
  static float dpi();
  static int sleepTimeout;
};

struct QualitySettings {
  // 0 full-size textures, 1 half, ...
  static int globalTextureMipmapLimit;
  static int vSyncCount;
};

}  // namespace engine
