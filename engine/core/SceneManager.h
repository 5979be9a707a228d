#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct AsyncOperation {
  float progress = 0;  // stops at 0.9 while activation is held
  bool isDone = false;
  bool allowSceneActivation = true;
};

struct Scene {
  std::string name;
  bool IsValid() const { return !name.empty(); }
};

// Scenes are builder functions registered by name. A load replaces the current
// scene at the end of the frame; objects kept with DontDestroyOnLoad survive.
struct SceneManager {
  using Builder = std::function<void()>;
  static void Register(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);

  static void LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Replaces the scene at once (boot and tests).
  static void LoadSceneNow(const std::string& name);

  static Scene GetActiveScene();
  // Called after each scene has been built.
  static int AddSceneLoadedListener(std::function<void(const std::string&)> fn);
  static void RemoveSceneLoadedListener(int id);
};

}  // namespace engine
