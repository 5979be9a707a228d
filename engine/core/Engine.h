#pragma once
// The frame loop and everything it owns: objects, update lists, routines,
// delayed calls and destroys. One engine per process; tests Reset() it.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"

namespace engine {

class Engine {
 public:
  static Engine& Get();

  // Runs one frame that took `realDeltaTime` seconds of real time.
  void Tick(float realDeltaTime);
  // Destroys every object (persistent ones and templates too), clears all
  // queues and resets the clock. Engine systems stay registered.
  void Reset();

  void AddSystem(EngineSystem* s);
  void RemoveSystem(EngineSystem* s);

  // While a bracket is open, Awake/OnEnable of new objects wait until it closes
  // (scene builders set fields before the components wake).
  void BeginDeferredAwake();
  void EndDeferredAwake();
  // While a bracket is open, new objects are templates: never awake, never updated.
  void BeginTemplateBuild();
  void EndTemplateBuild();
  bool buildingTemplate() const { return templateDepth_ > 0; }

  // Destroys every object not kept with DontDestroyOnLoad, now.
  void DestroySceneObjects();
  // Runs `fn` at the end of the current frame, after destroys.
  void AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

  // Live scene objects (not templates), in creation order.
  std::vector<GameObject*> Objects(bool includeInactive) const;
  size_t objectCount() const;

  // Time state (read through engine::Time).
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  double time = 0;
  double unscaledTime = 0;
  double realtime = 0;
  double fixedTime = 0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend struct RoutineHandle;
  friend void Destroy(Object*, float);
  friend void DestroyImmediate(Object*);
  friend GameObject* Instantiate(const GameObject*, Transform*, bool);

  Engine();

  struct RoutineEntry {
    uint64_t id;
    Component* owner;
    Routine::handle_type h;
    bool killed = false;
    bool running = false;
  };
  struct InvokeEntry {
    uint64_t id;
    Component* target;
    std::string method;
    double due;
    float rate;  // < 0: once
    bool dead = false;
  };
  struct DelayedDestroy {
    Handle<Object> obj;
    double due;
  };

  // Object bookkeeping.
  GameObject* NewObject(const std::string& name);
  void OnComponentAttached(Component* c);
  void WakeObject(GameObject* go);
  void WakeComponent(Component* c);
  void CallOnEnable(Component* c);
  void CallOnDisable(Component* c);
  void QueueStart(Component* c);
  void ActiveChanged(GameObject* go, bool active);
  void DestroyObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void ForgetComponent(Component* c);
  void ForgetObject(GameObject* go);
  void QueueDestroy(Object* obj, float delay);

  // Frame phases.
  void RunStarts();
  // The entries of a callback list that could run at the last full pass over
  // it; good while `epoch` equals runEpoch_.
  struct LiveEntries {
    std::vector<uint32_t> at;
    uint64_t epoch = 0;
  };
  void RunList(std::vector<Component*>& list, std::vector<Component*>& pending, LiveEntries& live,
               void (Component::*fn)());
  void RunFrom(std::vector<Component*>& list, size_t from, LiveEntries& live, void (Component::*fn)());
  void RunRoutines(bool timedPhase, bool endOfFramePhase);
  void ResumeRoutine(size_t index);
  void RunInvokes();
  void ProcessDestroys();
  void CompactLists();

  // Routines and delayed calls.
  RoutineHandle StartRoutine(Component* owner, Routine r);
  void StopRoutine(uint64_t id);
  void StopRoutinesOf(Component* owner);
  bool RoutineRunning(uint64_t id) const;
  void AddInvoke(Component* c, const std::string& method, float delay, float rate);
  void CancelInvokes(Component* c, const std::string* method);
  bool HasInvoke(const Component* c, const std::string* method) const;

  std::list<std::unique_ptr<GameObject>> objects_;
  std::list<std::unique_ptr<GameObject>> templates_;
  std::vector<Component*> updateList_, fixedList_, lateList_;
  std::vector<Component*> pendingUpdate_, pendingFixed_, pendingLate_;
  LiveEntries liveUpdate_, liveFixed_, liveLate_;
  // Rises whenever a component may have become able to run (enabled, its
  // object activated, started, listed) or the lists were rearranged.
  uint64_t runEpoch_ = 1;
  std::vector<Component*> startQueue_;
  std::vector<Handle<Object>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<RoutineEntry> routines_;
  std::vector<InvokeEntry> invokes_;
  std::vector<EngineSystem*> systems_;
  std::vector<GameObject*> deferredObjects_;
  std::vector<std::function<void()>> endOfFrame_;
  int deferDepth_ = 0;
  int templateDepth_ = 0;
  uint64_t nextSeq_ = 1;
  uint64_t nextRoutineId_ = 1;
  uint64_t nextInvokeId_ = 1;
  bool listsDirty_ = false;
};

// Scoped bracket for scene builders and tests.
struct DeferredAwakeScope {
  DeferredAwakeScope() { Engine::Get().BeginDeferredAwake(); }
  ~DeferredAwakeScope() { Engine::Get().EndDeferredAwake(); }
};

}  // namespace engine
