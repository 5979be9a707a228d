/*
 * Keeps scene builder functions by name and replaces the current scene by running one of them.
 * LoadScene and LoadSceneAsync record a request, and EndOfFrame carries it out later, while
 * LoadSceneNow goes straight to Build. Build clears the old scene's objects, runs the builder and
 * then tells the listeners. The requests, builders and listeners share one SceneState, which joins
 * the engine's systems on first use.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

struct SceneState : EngineSystem {
  std::map<std::string, SceneManager::Builder> builders;
  std::map<int, std::function<void(const std::string&)>> listeners;
  int nextListener = 1;
  std::string active;
  std::string pending;  // synchronous load at the end of this frame
  std::string asyncName;
  std::shared_ptr<AsyncOperation> asyncOp;
  bool asyncStartedThisFrame = false;

  int order() const override { return 1000; }  // after the other end-of-frame work

  void Build(const std::string& name) {
    auto it = builders.find(name);
    if (it == builders.end()) {
      Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered.");
      return;
    }
    Engine& e = Engine::Get();
    e.DestroySceneObjects();
    // active is set before the builder runs, so GetActiveScene already gives the new name inside
    // the builder and the listeners. A builder that throws a std::exception is logged; the scene
    // stays active and the listeners are still called.
    active = name;
    {
      DeferredAwakeScope scope;
      try {
        it->second();
      } catch (const std::exception& ex) {
        Debug::LogError("Building scene '" + name + "' failed: " + ex.what());
      }
    }
    // Iterates over a copy, so a listener may add or remove listeners. One removed during this
    // round is still called in it.
    auto ls = listeners;
    for (auto& [id, fn] : ls) fn(name);
  }

  void EndOfFrame() override {
    // A synchronous load goes first and returns, so an async load makes no progress in that frame.
    if (!pending.empty()) {
      std::string name;
      // Empties pending before Build, so a LoadScene made by the builder or a listener is kept for
      // the next end of frame.
      name.swap(pending);
      Build(name);
      return;
    }
    if (asyncOp && !asyncOp->isDone) {
      // The frame that starts the load makes no progress. With activation allowed, the four ends
      // of frame give 0, 0.45, 0.9 and then the build.
      if (asyncStartedThisFrame) {
        asyncStartedThisFrame = false;
        return;
      }
      if (asyncOp->progress < 0.9f) {
        asyncOp->progress = std::min(0.9f, asyncOp->progress + 0.45f);
      } else if (asyncOp->allowSceneActivation) {
        // Lets go of asyncOp before Build, so a new async load started by the builder is not wiped
        // out. The local copy keeps the operation alive until it is marked done.
        auto op = asyncOp;
        std::string name = asyncName;
        asyncOp.reset();
        Build(name);
        op->progress = 1.0f;
        op->isDone = true;
      }
    }
  }

  // Builders and listeners stay registered across a reset.
  void OnReset() override {
    active.clear();
    pending.clear();
    asyncOp.reset();
    asyncName.clear();
  }
};

SceneState& State() {
  static SceneState* s = [] {
    auto* st = new SceneState();
    Engine::Get().AddSystem(st);
    return st;
  }();
  return *s;
}

}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { State().builders[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return State().builders.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered.");
    return;
  }
  State().pending = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!HasScene(name)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered.");
    // An unknown name gives an operation that is already done, not a null pointer, so callers can
    // wait on it as usual.
    op->isDone = true;
    return op;
  }
  SceneState& s = State();
  s.asyncOp = op;
  s.asyncName = name;
  s.asyncStartedThisFrame = true;
  return op;
}

void SceneManager::LoadSceneNow(const std::string& name) { State().Build(name); }

Scene SceneManager::GetActiveScene() { return Scene{State().active}; }

int SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> fn) {
  SceneState& s = State();
  int id = s.nextListener++;
  s.listeners[id] = std::move(fn);
  return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) { State().listeners.erase(id); }

}  // namespace engine
