#pragma once
// The navigation service: a tiled Recast/Detour navmesh built from the scene's
// static geometry (on a worker thread, cached on disk), queries on it, and the
// DetourCrowd that moves every NavMeshAgent once per frame before Update.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Systems.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
struct dtCrowdAgent;
class dtQueryFilter;

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

// What the last build did, and running counts (tests and the debug overlay read them).
struct NavMeshBuildStats {
  int builds = 0;        // meshes made with Recast
  int cacheLoads = 0;    // meshes read from the disk cache
  int cacheWrites = 0;
  int carveUpdates = 0;  // tile batches rebuilt for obstacles
  bool lastFromCache = false;
  double lastSeconds = 0;  // build or load time of the last mesh, on the worker
  int tiles = 0;
  int polygons = 0;
  std::string lastCacheFile;
  int restingAgents = 0;  // agents the last crowd step left out: idle and nobody moving near them
};

class NavMesh final : public EngineSystem {
 public:
  static constexpr int AllAreas = -1;

  static NavMesh& Get();

  // ---- settings (kept across engine resets)
  static const NavMeshBuildSettings& buildSettings();
  static void SetBuildSettings(const NavMeshBuildSettings& s);
  // Folder of the cache files; empty means persistentDataPath + "/navcache".
  static std::string cacheFolder();
  static void SetCacheFolder(const std::string& folder);
  static bool cacheEnabled();
  static void SetCacheEnabled(bool on);
  // File name of the cache inside the folder; empty means the active scene's name.
  static void SetCacheName(const std::string& name);
  // Start BuildAsync() whenever a scene has been loaded.
  static bool buildOnSceneLoad();
  static void SetBuildOnSceneLoad(bool on);
  // Worker threads of a cold build (0: one per core but one, at most four).
  static void SetBuildThreads(int threads);

  // ---- building
  // The scene's build input: static, non-trigger colliders without a Rigidbody
  // (NavMeshModifier decides walkable, obstacle or ignored; unmarked ones block).
  static std::vector<NavMeshBuildSource> CollectSources();
  // Builds (or loads from the cache) on a worker thread; the mesh appears at the
  // start of a later frame. Until then queries see no mesh.
  static void BuildAsync();
  static void BuildAsync(std::vector<NavMeshBuildSource> sources);
  // The same, finished before returning (tests, tools).
  static void BuildNow();
  static void BuildNow(std::vector<NavMeshBuildSource> sources);
  // Finishes a running build and any obstacle carving now.
  static void WaitForPendingWork();
  static bool isBuilding();
  static bool hasMesh();
  // Drops the mesh, the crowd and every agent's path.
  static void RemoveAllNavMeshData();
  static const NavMeshBuildStats& stats();

  // ---- queries (main thread)
  // Nearest point on the mesh within maxDistance.
  static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
  // True when a path (complete or partial) was found; corners from start to end.
  static bool CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path);
  // Walks the mesh surface from source toward target; true when an edge stops it.
  static bool Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit, int areaMask);
  // The mesh boundary nearest to the source.
  static bool FindClosestEdge(const Vector3& sourcePosition, NavMeshHit& hit, int areaMask);

  // ---- EngineSystem
  int order() const override { return 0; }
  void PreUpdate() override;
  void OnReset() override;

  ~NavMesh() override;

 private:
  friend class NavMeshAgent;
  friend class NavMeshObstacle;
  struct BuildJob;
  struct TileJob;

  NavMesh();
  void StartBuild(std::vector<NavMeshBuildSource> sources);
  // Cancels obstacle carving; a build that will write the cache is retired, not cancelled.
  void CancelJobs();
  // Joins retired builds that are done (all of them when wait), logging what they cached.
  void FinishRetired(bool wait);
  void FinishBuild(bool wait);
  void Install(BuildJob& job);
  // Requests waiting for a mesh that will not come.
  void FailPendingRequests();
  void DropMesh();
  void FinishTileJob(bool wait);
  void StartTileJob();
  void UpdateCarving();
  void MarkDirty(const Vector3& bmin, const Vector3& bmax);
  void Tick(float dt);
  std::string CachePath() const;

  // Crowd membership.
  void Register(NavMeshAgent* a);
  void Unregister(NavMeshAgent* a);
  void Register(NavMeshObstacle* o);
  void Unregister(NavMeshObstacle* o);
  void CreateCrowd(int capacity);
  bool Join(NavMeshAgent* a, const Vector3& position);
  void Leave(NavMeshAgent* a);
  struct AgentSnapshot;
  void RejoinAll(int capacity);
  int FilterSlot(int areaMask);
  void FillParams(NavMeshAgent* a, float maxSpeed, void* params);
  dtCrowdAgent* CrowdAgent(const NavMeshAgent* a) const;

  // Agent operations.
  bool RequestDestination(NavMeshAgent* a, const Vector3& target);
  bool SubmitDestination(NavMeshAgent* a);
  bool Place(NavMeshAgent* a, const Vector3& position, bool keepPath, bool allowOffMesh);
  void MoveAgent(NavMeshAgent* a, const Vector3& target, bool constrainedOnly);
  float RemainingDistance(const NavMeshAgent* a, bool cheap) const;
  bool Corners(const NavMeshAgent* a, std::vector<Vector3>& out) const;
  void PushOutOfObstacles();
  // Takes idle agents out of the coming crowd step when no live agent is near them.
  void ParkIdleAgents(float dt);
  // The crowd's step of the frame: seen agents every frame, unseen ones in turn.
  void StepCrowd(float dt);

  bool ready() const { return mesh_ && query_; }
  void MakeFilter(int areaMask, dtQueryFilter& f) const;

  NavMeshBuildSettings settings_;
  std::string cacheFolder_;
  std::string cacheName_;
  bool cacheEnabled_ = true;
  bool buildOnSceneLoad_ = true;
  int buildThreads_ = 0;

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  int crowdCapacity_ = 0;
  std::shared_ptr<const NavMeshGeometry> geometry_;
  NavMeshBuildSettings meshSettings_;  // what the installed mesh was built with
  NavMeshTileGrid grid_;
  uint64_t generation_ = 0;  // bumps with every new mesh
  uint64_t swaps_ = 0;       // bumps with every tile replacement

  std::unique_ptr<BuildJob> build_;
  std::vector<std::unique_ptr<BuildJob>> retired_;  // replaced builds running on to write the cache
  std::unique_ptr<TileJob> tileJob_;
  std::set<std::pair<int, int>> dirtyTiles_;

  std::vector<NavMeshAgent*> agents_;
  // Per crowd step: the parked agents and where every agent stood before it.
  std::vector<dtCrowdAgent*> parked_;
  std::vector<dtCrowdAgent*> live_;
  std::vector<Vector3> stepStart_;
  // Per crowd step: the time each agent was stepped by (0: it waits for its turn).
  std::vector<float> stepTime_;
  struct LateStep {
    float time;
    dtCrowdAgent* agent;
  };
  std::vector<dtCrowdAgent*> stepped_, held_;
  std::vector<LateStep> late_;
  uint64_t ticks_ = 0;
  uint64_t parkSwaps_ = 0;  // tile swaps seen by the last step that parked agents
  std::vector<NavMeshObstacle*> obstacles_;
  std::vector<int> filterMasks_;
  bool warnedFilters_ = false;
  NavMeshBuildStats stats_;
};

}  // namespace engine
