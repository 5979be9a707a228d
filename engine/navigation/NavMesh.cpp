#include "engine/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include <glm/matrix.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshObstacle.h"

namespace engine {

namespace {

constexpr int kQueryNodes = 8192;
constexpr int kMaxPathPolys = 4096;
constexpr int kInitialCrowd = 256;
constexpr float kCrowdMaxAgentRadius = 1.0f;  // placement search (2, 1.5, 2) m and neighbour grid
constexpr float kArriveDistance = 0.05f;
// An agent standing at the end of a partial path this long has got as near as it can.
constexpr float kPartialEndSeconds = 1.5f;
// External moves farther than this teleport instead of sliding along the mesh.
constexpr float kTeleportHorizontal = 1.0f;
constexpr float kTeleportVertical = 1.0f;
constexpr float kDestinationExtent = 4.0f;
constexpr float kWallSearchRadius = 100.0f;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }
void A(const Vector3& v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
float Dist2D(const float* a, const float* b) { return dtVdist2D(a, b); }

std::string Describe(const Vector3& p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}

std::string ObjectName(const Component* c) { return c && c->gameObject() ? c->gameObject()->name : "?"; }

}  // namespace

// ---- jobs

struct NavMesh::BuildJob {
  std::thread thread;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  NavMeshBuildSettings settings;
  std::shared_ptr<const NavMeshGeometry> geometry;
  NavMeshTileGrid grid;
  uint64_t hash = 0;
  std::string cachePath;  // empty: no cache
  int threads = 1;
  dtNavMesh* mesh = nullptr;
  bool fromCache = false;
  bool wroteCache = false;
  int tiles = 0;
  int polys = 0;
  double seconds = 0;
  std::vector<std::pair<LogLevel, std::string>> log;

  ~BuildJob() {
    cancel = true;
    if (thread.joinable()) thread.join();
    if (mesh) dtFreeNavMesh(mesh);
  }

  void Run() {
    const auto t0 = std::chrono::steady_clock::now();
    if (!cachePath.empty()) {
      std::string msg;
      switch (NavMeshCache::Load(cachePath, hash, mesh, tiles, polys, msg)) {
        case NavMeshCache::Result::Loaded:
          fromCache = true;
          break;
        case NavMeshCache::Result::Missing:
          break;
        case NavMeshCache::Result::Mismatch:
          log.emplace_back(LogLevel::Info, "NavMesh: " + msg + "; rebuilding");
          break;
        case NavMeshCache::Result::Corrupt:
          log.emplace_back(LogLevel::Warning, "NavMesh: " + msg + "; rebuilding");
          break;
      }
    }
    if (!mesh) {
      std::vector<std::string> errors;
      mesh = NavMeshBuilder::BuildAll(*geometry, settings, grid, threads, cancel, errors, tiles, polys);
      for (auto& e : errors) log.emplace_back(LogLevel::Warning, "NavMesh build: " + e);
      if (mesh && !cachePath.empty() && !cancel) {
        std::string msg;
        if (NavMeshCache::Save(cachePath, hash, *mesh, msg))
          wroteCache = true;
        else
          log.emplace_back(LogLevel::Warning, "NavMesh: " + msg);
      }
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    done = true;
  }
};

struct NavMesh::TileJob {
  std::thread thread;
  std::atomic<bool> done{false};
  uint64_t generation = 0;
  std::shared_ptr<const NavMeshGeometry> geometry;
  NavMeshBuildSettings settings;
  NavMeshTileGrid grid;
  std::vector<std::pair<int, int>> tiles;
  std::vector<NavMeshCarveBox> boxes;
  std::vector<NavMeshTileData> results;
  std::vector<std::string> errors;

  ~TileJob() {
    if (thread.joinable()) thread.join();
    for (auto& r : results)
      if (r.data) dtFree(r.data);
  }

  void Run() {
    results.resize(tiles.size());
    errors.resize(tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i)
      results[i] =
          NavMeshBuilder::BuildTile(*geometry, settings, grid, tiles[i].first, tiles[i].second, boxes, &errors[i]);
    done = true;
  }
};

struct NavMesh::AgentSnapshot {
  NavMeshAgent* agent;
  Vector3 position;
  Vector3 velocity;
};

// ---- the service

NavMesh& NavMesh::Get() {
  // Never destroyed: agents may outlive static destruction order.
  static NavMesh* instance = new NavMesh();
  return *instance;
}

namespace {
// Registers the service before the first scene loads, so that load builds the mesh.
[[maybe_unused]] const bool kRegistered = (NavMesh::Get(), true);
}  // namespace

NavMesh::NavMesh() {
  filterMasks_.push_back(AllAreas);
  Engine::Get().AddSystem(this);
  SceneManager::AddSceneLoadedListener([this](const std::string&) {
    if (buildOnSceneLoad_) StartBuild(CollectSources());
  });
}

NavMesh::~NavMesh() {
  CancelJobs();
  DropMesh();
}

const NavMeshBuildSettings& NavMesh::buildSettings() { return Get().settings_; }
void NavMesh::SetBuildSettings(const NavMeshBuildSettings& s) { Get().settings_ = s; }
std::string NavMesh::cacheFolder() {
  const NavMesh& n = Get();
  return n.cacheFolder_.empty() ? Application::persistentDataPath() + "/navcache" : n.cacheFolder_;
}
void NavMesh::SetCacheFolder(const std::string& folder) { Get().cacheFolder_ = folder; }
bool NavMesh::cacheEnabled() { return Get().cacheEnabled_; }
void NavMesh::SetCacheEnabled(bool on) { Get().cacheEnabled_ = on; }
void NavMesh::SetCacheName(const std::string& name) { Get().cacheName_ = name; }
bool NavMesh::buildOnSceneLoad() { return Get().buildOnSceneLoad_; }
void NavMesh::SetBuildOnSceneLoad(bool on) { Get().buildOnSceneLoad_ = on; }
void NavMesh::SetBuildThreads(int threads) { Get().buildThreads_ = std::max(0, threads); }

std::string NavMesh::CachePath() const {
  std::string name = cacheName_;
  if (name.empty()) name = SceneManager::GetActiveScene().name;
  if (name.empty()) name = "scene";
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  return cacheFolder() + "/" + name + ".navmesh";
}

void NavMesh::BuildAsync() { Get().StartBuild(CollectSources()); }
void NavMesh::BuildAsync(std::vector<NavMeshBuildSource> sources) { Get().StartBuild(std::move(sources)); }
void NavMesh::BuildNow() { BuildNow(CollectSources()); }
void NavMesh::BuildNow(std::vector<NavMeshBuildSource> sources) {
  NavMesh& n = Get();
  n.StartBuild(std::move(sources));
  WaitForPendingWork();
}

void NavMesh::WaitForPendingWork() {
  NavMesh& n = Get();
  n.FinishBuild(true);
  // Carving may queue more tiles while a batch runs; a few rounds settle it.
  for (int round = 0; round < 8; ++round) {
    n.FinishTileJob(true);
    if (!n.ready()) break;
    n.UpdateCarving();
    if (n.dirtyTiles_.empty()) break;
    n.StartTileJob();
  }
  n.FinishTileJob(true);
}

bool NavMesh::isBuilding() { return Get().build_ != nullptr; }
bool NavMesh::hasMesh() { return Get().ready(); }
const NavMeshBuildStats& NavMesh::stats() { return Get().stats_; }

void NavMesh::RemoveAllNavMeshData() {
  NavMesh& n = Get();
  n.CancelJobs();
  n.DropMesh();
  for (NavMeshAgent* a : n.agents_) a->ClearPathState();
}

void NavMesh::StartBuild(std::vector<NavMeshBuildSource> sources) {
  CancelJobs();
  DropMesh();
  auto geometry = NavMeshGeometry::Prepare(sources, settings_);
  if (!geometry->hasWalkable) {
    if (!sources.empty())
      Debug::Log("NavMesh: nothing walkable among " + std::to_string(sources.size()) + " sources; no navmesh");
    FailPendingRequests();
    return;
  }
  auto job = std::make_unique<BuildJob>();
  std::string error;
  if (!NavMeshTileGrid::Make(*geometry, settings_, job->grid, error)) {
    Debug::LogError("NavMesh: " + error);
    FailPendingRequests();
    return;
  }
  job->settings = settings_;
  job->geometry = geometry;
  job->hash = NavMeshBuilder::Hash(sources, settings_);
  if (cacheEnabled_) job->cachePath = CachePath();
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  job->threads = buildThreads_ > 0 ? buildThreads_ : std::max(1, cores - 1);
  BuildJob* raw = job.get();
  job->thread = std::thread([raw] { raw->Run(); });
  build_ = std::move(job);
}

void NavMesh::CancelJobs() {
  build_.reset();  // sets cancel and joins
  tileJob_.reset();
}

void NavMesh::FinishBuild(bool wait) {
  if (!build_) return;
  if (!wait && !build_->done.load()) return;
  build_->thread.join();
  std::unique_ptr<BuildJob> job = std::move(build_);
  for (auto& [level, line] : job->log) Debug::Write(level, line);
  if (!job->mesh) {
    Debug::LogError("NavMesh: the build produced no mesh");
    FailPendingRequests();
    return;
  }
  Install(*job);
}

void NavMesh::FailPendingRequests() {
  for (NavMeshAgent* a : agents_) {
    if (!a->requestPending_) continue;
    a->ClearPathState();
    a->pathStatus_ = NavMeshPathStatus::PathInvalid;
  }
}

void NavMesh::Install(BuildJob& job) {
  DropMesh();
  mesh_ = job.mesh;
  job.mesh = nullptr;
  query_ = dtAllocNavMeshQuery();
  if (!query_ || dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
    Debug::LogError("NavMesh: query init failed");
    DropMesh();
    return;
  }
  geometry_ = job.geometry;
  meshSettings_ = job.settings;
  grid_ = job.grid;
  ++generation_;

  stats_.lastFromCache = job.fromCache;
  stats_.lastSeconds = job.seconds;
  stats_.tiles = job.tiles;
  stats_.polygons = job.polys;
  stats_.lastCacheFile = job.cachePath;
  char secs[32];
  std::snprintf(secs, sizeof secs, "%.3f", job.seconds);
  if (job.fromCache) {
    ++stats_.cacheLoads;
    Debug::Log("NavMesh: loaded " + std::to_string(job.tiles) + " tiles from cache " + job.cachePath + " in " +
               secs + " s");
  } else {
    ++stats_.builds;
    if (job.wroteCache) ++stats_.cacheWrites;
    Debug::Log("NavMesh: built " + std::to_string(job.tiles) + " tiles (" + std::to_string(job.polys) +
               " polygons) in " + secs + " s" + (job.wroteCache ? "; cached in " + job.cachePath : ""));
  }

  int capacity = kInitialCrowd;
  while (capacity < static_cast<int>(agents_.size()) * 2) capacity *= 2;
  CreateCrowd(capacity);
  for (NavMeshAgent* a : std::vector<NavMeshAgent*>(agents_))
    Join(a, a->transform()->position() - Vector3::up() * a->baseOffset);
  // Obstacles carve into the fresh tiles from the next carving pass on.
  for (NavMeshObstacle* o : obstacles_) o->carved_ = false;
}

void NavMesh::DropMesh() {
  for (NavMeshAgent* a : agents_) {
    if (a->crowdIndex_ >= 0 && a->hasDestination_) a->requestPending_ = true;
    a->crowdIndex_ = -1;
    a->pathReady_ = false;
  }
  if (crowd_) dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  crowdCapacity_ = 0;
  if (query_) dtFreeNavMeshQuery(query_);
  query_ = nullptr;
  if (mesh_) dtFreeNavMesh(mesh_);
  mesh_ = nullptr;
  geometry_.reset();
  dirtyTiles_.clear();
  for (NavMeshObstacle* o : obstacles_) o->carved_ = false;
}

void NavMesh::OnReset() {
  CancelJobs();
  DropMesh();
  for (NavMeshAgent* a : agents_) {
    a->registered_ = false;
    a->crowdIndex_ = -1;
  }
  for (NavMeshObstacle* o : obstacles_) o->registered_ = false;
  agents_.clear();
  obstacles_.clear();
  filterMasks_.assign(1, AllAreas);
  warnedFilters_ = false;
  stats_ = NavMeshBuildStats{};
}

// ---- carving

void NavMesh::MarkDirty(const Vector3& bmin, const Vector3& bmax) {
  if (!ready() || grid_.tileWorldSize <= 0) return;
  // A tile sees geometry within its border, so neighbours may change too.
  const NavMeshBuildSettings& s = meshSettings_;
  const float border = (std::ceil(s.agentRadius / s.cellSize) + 3.0f) * s.cellSize + s.cellSize;
  auto tileOf = [&](float v, float origin) {
    return static_cast<int>(std::floor((v - origin) / grid_.tileWorldSize));
  };
  const int x0 = std::max(0, tileOf(bmin.x - border, grid_.origin[0]));
  const int x1 = std::min(grid_.tilesX - 1, tileOf(bmax.x + border, grid_.origin[0]));
  const int z0 = std::max(0, tileOf(bmin.z - border, grid_.origin[2]));
  const int z1 = std::min(grid_.tilesZ - 1, tileOf(bmax.z + border, grid_.origin[2]));
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) dirtyTiles_.insert({x, z});
}

void NavMesh::UpdateCarving() {
  if (!ready()) return;
  for (NavMeshObstacle* o : obstacles_) {
    if (!o->carving) {
      if (o->carved_) {
        MarkDirty(o->carvedBox_.boundsMin, o->carvedBox_.boundsMax);
        o->carved_ = false;
      }
      continue;
    }
    const NavMeshCarveBox box = o->WorldBox();
    bool changed = !o->carved_ || o->size != o->carvedSize_ || o->center != o->carvedCenter_;
    for (int i = 0; i < 8 && !changed; ++i)
      changed = Vector3::Distance(box.corners[i], o->carvedBox_.corners[i]) > o->carvingMoveThreshold;
    if (!changed) continue;
    if (o->carved_) MarkDirty(o->carvedBox_.boundsMin, o->carvedBox_.boundsMax);
    MarkDirty(box.boundsMin, box.boundsMax);
    o->carvedBox_ = box;
    o->carvedSize_ = o->size;
    o->carvedCenter_ = o->center;
    o->carved_ = true;
  }
}

void NavMesh::StartTileJob() {
  if (tileJob_ || dirtyTiles_.empty() || !ready() || !geometry_) return;
  auto job = std::make_unique<TileJob>();
  job->generation = generation_;
  job->geometry = geometry_;
  job->settings = meshSettings_;
  job->grid = grid_;
  job->tiles.assign(dirtyTiles_.begin(), dirtyTiles_.end());
  dirtyTiles_.clear();
  for (NavMeshObstacle* o : obstacles_)
    if (o->carved_) job->boxes.push_back(o->carvedBox_);
  TileJob* raw = job.get();
  job->thread = std::thread([raw] { raw->Run(); });
  tileJob_ = std::move(job);
}

void NavMesh::FinishTileJob(bool wait) {
  if (!tileJob_) return;
  if (!wait && !tileJob_->done.load()) return;
  tileJob_->thread.join();
  std::unique_ptr<TileJob> job = std::move(tileJob_);
  if (job->generation != generation_ || !ready()) return;
  for (size_t i = 0; i < job->tiles.size(); ++i) {
    const auto [tx, tz] = job->tiles[i];
    if (!job->errors[i].empty())
      Debug::LogWarning("NavMesh: carving tile " + std::to_string(tx) + "," + std::to_string(tz) + ": " +
                        job->errors[i]);
    if (dtTileRef ref = mesh_->getTileRefAt(tx, tz, 0)) mesh_->removeTile(ref, nullptr, nullptr);
    NavMeshTileData& r = job->results[i];
    if (r.data && dtStatusFailed(mesh_->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      Debug::LogWarning("NavMesh: carved tile " + std::to_string(tx) + "," + std::to_string(tz) + " rejected");
      dtFree(r.data);
    }
    r.data = nullptr;
  }
  ++swaps_;
  ++stats_.carveUpdates;
  // Agents the old tiles held are found again by the crowd; those left off the mesh retry here.
  for (NavMeshAgent* a : agents_) {
    dtCrowdAgent* ag = CrowdAgent(a);
    if (ag && ag->state == DT_CROWDAGENT_STATE_INVALID) Place(a, V(ag->npos), true, true);
  }
}

// ---- crowd membership

void NavMesh::CreateCrowd(int capacity) {
  crowd_ = dtAllocCrowd();
  if (!crowd_ || !crowd_->init(capacity, kCrowdMaxAgentRadius, mesh_)) {
    Debug::LogError("NavMesh: crowd init failed");
    if (crowd_) dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    return;
  }
  crowdCapacity_ = capacity;
  // Avoidance qualities, low to high: more sample rings and depth cost more.
  static const unsigned char kDivs[4] = {5, 5, 7, 7};
  static const unsigned char kRings[4] = {2, 2, 2, 3};
  static const unsigned char kDepth[4] = {1, 2, 3, 3};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(i);
    p.velBias = 0.5f;
    p.adaptiveDivs = kDivs[i];
    p.adaptiveRings = kRings[i];
    p.adaptiveDepth = kDepth[i];
    crowd_->setObstacleAvoidanceParams(i, &p);
  }
  for (size_t i = 0; i < filterMasks_.size(); ++i)
    crowd_->getEditableFilter(static_cast<int>(i))
        ->setIncludeFlags(static_cast<unsigned short>(filterMasks_[i] & 0xffff));
}

int NavMesh::FilterSlot(int areaMask) {
  const int flags = areaMask & 0xffff;
  for (size_t i = 0; i < filterMasks_.size(); ++i)
    if ((filterMasks_[i] & 0xffff) == flags) return static_cast<int>(i);
  if (filterMasks_.size() >= static_cast<size_t>(DT_CROWD_MAX_QUERY_FILTER_TYPE)) {
    if (!warnedFilters_) Debug::LogWarning("NavMesh: more than 16 different agent area masks; using all areas");
    warnedFilters_ = true;
    return 0;
  }
  filterMasks_.push_back(areaMask);
  const int slot = static_cast<int>(filterMasks_.size() - 1);
  if (crowd_) crowd_->getEditableFilter(slot)->setIncludeFlags(static_cast<unsigned short>(flags));
  return slot;
}

void NavMesh::FillParams(NavMeshAgent* a, float maxSpeed, void* out) {
  auto& p = *static_cast<dtCrowdAgentParams*>(out);
  p.radius = std::max(0.01f, a->radius);
  p.height = std::max(0.01f, a->height);
  p.maxAcceleration = std::max(0.0f, a->acceleration);
  p.maxSpeed = std::max(0.0f, maxSpeed);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  // Lower priority numbers matter more: they give way less to their neighbours.
  const float importance = static_cast<float>(std::clamp(a->avoidancePriority, 0, 99)) / 50.0f;
  p.separationWeight = 0.5f * std::clamp(importance, 0.1f, 2.0f);
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (a->obstacleAvoidanceType != ObstacleAvoidanceType::NoObstacleAvoidance)
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType =
      static_cast<unsigned char>(std::clamp(static_cast<int>(a->obstacleAvoidanceType) - 1, 0, 3));
  p.queryFilterType = static_cast<unsigned char>(FilterSlot(a->areaMask));
  p.userData = a;
}

dtCrowdAgent* NavMesh::CrowdAgent(const NavMeshAgent* a) const {
  if (!crowd_ || !a || a->crowdIndex_ < 0) return nullptr;
  dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex_);
  return ag && ag->active ? ag : nullptr;
}

void NavMesh::Register(NavMeshAgent* a) {
  if (a->registered_) return;
  a->registered_ = true;
  a->warned_ = false;
  a->ClearPathState();
  agents_.push_back(a);
  if (crowd_) Join(a, a->transform()->position() - Vector3::up() * a->baseOffset);
}

void NavMesh::Unregister(NavMeshAgent* a) {
  if (!a->registered_) return;
  Leave(a);
  std::erase(agents_, a);
  a->registered_ = false;
  a->ClearPathState();
}

void NavMesh::Register(NavMeshObstacle* o) {
  if (o->registered_) return;
  o->registered_ = true;
  o->carved_ = false;
  obstacles_.push_back(o);
}

void NavMesh::Unregister(NavMeshObstacle* o) {
  if (!o->registered_) return;
  if (o->carved_) MarkDirty(o->carvedBox_.boundsMin, o->carvedBox_.boundsMax);
  o->carved_ = false;
  o->registered_ = false;
  std::erase(obstacles_, o);
}

bool NavMesh::Join(NavMeshAgent* a, const Vector3& position) {
  if (!crowd_) return false;
  dtCrowdAgentParams params;
  FillParams(a, a->speed, &params);
  float pos[3];
  A(position, pos);
  int idx = crowd_->addAgent(pos, &params);
  if (idx < 0) {
    RejoinAll(crowdCapacity_ * 2);
    if (!crowd_) return false;
    idx = crowd_->addAgent(pos, &params);
  }
  if (idx < 0) {
    Debug::LogError("NavMesh: the crowd refused the agent of '" + ObjectName(a) + "'");
    return false;
  }
  a->crowdIndex_ = idx;
  a->writtenStamp_ = a->transform()->changeStamp();
  a->hadUpdatePosition_ = a->updatePosition;
  const dtCrowdAgent* ag = crowd_->getAgent(idx);
  if (ag->state == DT_CROWDAGENT_STATE_INVALID && !a->warned_) {
    Debug::LogWarning("NavMeshAgent on '" + ObjectName(a) + "' is not close enough to the navmesh at " +
                      Describe(position));
    a->warned_ = true;
  }
  if (a->requestPending_) {
    a->requestPending_ = false;
    SubmitDestination(a);
  }
  return true;
}

void NavMesh::Leave(NavMeshAgent* a) {
  if (crowd_ && a->crowdIndex_ >= 0) crowd_->removeAgent(a->crowdIndex_);
  a->crowdIndex_ = -1;
  a->pathReady_ = false;
}

void NavMesh::RejoinAll(int capacity) {
  std::vector<AgentSnapshot> snaps;
  for (NavMeshAgent* a : agents_) {
    if (const dtCrowdAgent* ag = CrowdAgent(a)) snaps.push_back({a, V(ag->npos), V(ag->vel)});
    if (a->crowdIndex_ >= 0 && a->hasDestination_) a->requestPending_ = true;
    a->crowdIndex_ = -1;
    a->pathReady_ = false;
  }
  if (crowd_) dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  CreateCrowd(capacity);
  for (const AgentSnapshot& s : snaps) {
    if (!Join(s.agent, s.position)) continue;
    if (dtCrowdAgent* ag = CrowdAgent(s.agent)) A(s.velocity, ag->vel);
  }
}

// ---- agent operations

bool NavMesh::RequestDestination(NavMeshAgent* a, const Vector3& target) {
  if (!a->registered_) {
    if (!a->warned_)
      Debug::LogWarning("SetDestination on the inactive or disabled NavMeshAgent of '" + ObjectName(a) + "'");
    a->warned_ = true;
    return false;
  }
  if (!crowd_ || a->crowdIndex_ < 0) {
    if (build_) {
      // The mesh is on its way: the request goes out when the agent joins.
      a->destination_ = target;
      a->destinationSet_ = true;
      a->hasDestination_ = true;
      a->requestPending_ = true;
      a->pathReady_ = false;
      return true;
    }
    if (!a->warned_) Debug::LogWarning("SetDestination on '" + ObjectName(a) + "' with no navmesh");
    a->warned_ = true;
    a->pathStatus_ = NavMeshPathStatus::PathInvalid;
    return false;
  }
  a->destination_ = target;
  a->destinationSet_ = true;
  return SubmitDestination(a);
}

bool NavMesh::SubmitDestination(NavMeshAgent* a) {
  dtCrowdAgent* ag = CrowdAgent(a);
  if (!ag) return false;
  auto fail = [&] {
    crowd_->resetMoveTarget(a->crowdIndex_);
    a->hasDestination_ = false;
    a->pathReady_ = false;
    a->pathStatus_ = NavMeshPathStatus::PathInvalid;
    return false;
  };
  // An agent off the mesh tries again where it stands; the mesh may have changed.
  if (ag->state != DT_CROWDAGENT_STATE_WALKING && !Place(a, V(ag->npos), false, false)) return fail();
  const dtQueryFilter* filter = crowd_->getFilter(ag->params.queryFilterType);
  const float ext[3] = {kDestinationExtent, kDestinationExtent, kDestinationExtent};
  float target[3], nearest[3];
  A(a->destination_, target);
  dtPolyRef ref = 0;
  query_->findNearestPoly(target, ext, filter, &ref, nearest);
  if (!ref) return fail();
  if (!crowd_->requestMoveTarget(a->crowdIndex_, ref, nearest)) return fail();
  a->hasDestination_ = true;
  a->requestSwaps_ = swaps_;
  a->retriedAfterSwap_ = false;
  a->partialEndTime_ = 0;
  return true;
}

bool NavMesh::Place(NavMeshAgent* a, const Vector3& position, bool keepPath, bool allowOffMesh) {
  dtCrowdAgent* ag = CrowdAgent(a);
  if (!ag) return false;
  const dtQueryFilter* filter = crowd_->getFilter(ag->params.queryFilterType);
  float pos[3], nearest[3];
  A(position, pos);
  dtPolyRef ref = 0;
  query_->findNearestPoly(pos, crowd_->getQueryHalfExtents(), filter, &ref, nearest);
  if (!ref && !allowOffMesh) return false;
  if (ref)
    ag->corridor.reset(ref, nearest);
  else
    ag->corridor.reset(0, pos);
  ag->boundary.reset();
  ag->partial = false;
  ag->topologyOptTime = 0;
  ag->targetReplanTime = 0;
  ag->nneis = 0;
  ag->ncorners = 0;
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
  dtVset(ag->vel, 0, 0, 0);
  dtVcopy(ag->npos, ref ? nearest : pos);
  ag->desiredSpeed = 0;
  ag->state = ref ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
  crowd_->resetMoveTarget(a->crowdIndex_);
  a->pathReady_ = false;
  if (ref && keepPath && a->hasDestination_) {
    SubmitDestination(a);
  } else if (!keepPath) {
    a->hasDestination_ = false;
  }
  return ref != 0;
}

void NavMesh::MoveAgent(NavMeshAgent* a, const Vector3& target, bool constrainedOnly) {
  dtCrowdAgent* ag = CrowdAgent(a);
  if (!ag) return;
  if (ag->state != DT_CROWDAGENT_STATE_WALKING) {
    if (!constrainedOnly) Place(a, target, true, true);
    return;
  }
  float t[3];
  A(target, t);
  if (!constrainedOnly &&
      (Dist2D(t, ag->npos) > kTeleportHorizontal || std::fabs(t[1] - ag->npos[1]) > kTeleportVertical)) {
    Place(a, target, true, true);
    return;
  }
  if (ag->corridor.movePosition(t, query_, crowd_->getFilter(ag->params.queryFilterType)))
    dtVcopy(ag->npos, ag->corridor.getPos());
}

float NavMesh::RemainingDistance(const NavMeshAgent* a, bool cheap) const {
  const dtCrowdAgent* ag = CrowdAgent(a);
  if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING || ag->targetState != DT_CROWDAGENT_TARGET_VALID)
    return Mathf::Infinity;
  if (ag->ncorners == 0) return dtVdist(ag->npos, ag->corridor.getTarget());
  // The crowd's own few corners do when the end is among them.
  if (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) {
    float d = dtVdist(ag->npos, ag->cornerVerts);
    for (int i = 1; i < ag->ncorners; ++i) d += dtVdist(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
    return d;
  }
  if (cheap) return Mathf::Infinity;
  std::vector<Vector3> pts;
  if (!Corners(a, pts) || pts.empty()) return Mathf::Infinity;
  float d = Vector3::Distance(V(ag->npos), pts[0]);
  for (size_t i = 1; i < pts.size(); ++i) d += Vector3::Distance(pts[i - 1], pts[i]);
  return d;
}

bool NavMesh::Corners(const NavMeshAgent* a, std::vector<Vector3>& out) const {
  out.clear();
  dtCrowdAgent* ag = CrowdAgent(a);
  if (!ag || !query_) return false;
  constexpr int kMax = 256;
  float verts[kMax * 3];
  unsigned char flags[kMax];
  dtPolyRef polys[kMax];
  const int n = ag->corridor.findCorners(verts, flags, polys, kMax, query_,
                                         crowd_->getFilter(ag->params.queryFilterType));
  for (int i = 0; i < n; ++i) out.push_back(V(&verts[i * 3]));
  return n > 0 && (flags[n - 1] & DT_STRAIGHTPATH_END);
}

void NavMesh::PushOutOfObstacles() {
  for (NavMeshObstacle* o : obstacles_) {
    if (o->carving) continue;
    const NavMeshCarveBox box = o->WorldBox();
    const Matrix4x4 m = o->transform()->localToWorldMatrix();
    const Matrix4x4 inv = glm::inverse(m);
    const float sx = std::max(1e-4f, glm::length(glm::vec3(m[0])));
    const float sz = std::max(1e-4f, glm::length(glm::vec3(m[2])));
    for (NavMeshAgent* a : agents_) {
      dtCrowdAgent* ag = CrowdAgent(a);
      if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
      const Vector3 p = V(ag->npos);
      const float r = ag->params.radius;
      if (p.x < box.boundsMin.x - r || p.x > box.boundsMax.x + r || p.z < box.boundsMin.z - r ||
          p.z > box.boundsMax.z + r || p.y + ag->params.height < box.boundsMin.y || p.y > box.boundsMax.y)
        continue;
      Vector3 local = MultiplyPoint(inv, p) - o->center;
      const float hx = std::fabs(o->size.x) * 0.5f + r / sx;
      const float hz = std::fabs(o->size.z) * 0.5f + r / sz;
      if (std::fabs(local.x) >= hx || std::fabs(local.z) >= hz) continue;
      if ((hx - std::fabs(local.x)) * sx < (hz - std::fabs(local.z)) * sz)
        local.x = local.x < 0 ? -hx : hx;
      else
        local.z = local.z < 0 ? -hz : hz;
      float t[3];
      A(MultiplyPoint(m, local + o->center), t);
      if (ag->corridor.movePosition(t, query_, crowd_->getFilter(ag->params.queryFilterType)))
        dtVcopy(ag->npos, ag->corridor.getPos());
    }
  }
}

// ---- the frame

void NavMesh::PreUpdate() {
  FinishBuild(false);
  FinishTileJob(false);
  if (ready()) {
    UpdateCarving();
    StartTileJob();
  }
  if (crowd_) Tick(Time::deltaTime());
}

void NavMesh::Tick(float dt) {
  if (dt <= 0) return;
  for (NavMeshAgent* a : agents_) {
    dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag) continue;
    Transform* t = a->transform();
    // Someone else moved the Transform: the simulation follows it.
    if (a->updatePosition && a->hadUpdatePosition_ && t->changeStamp() != a->writtenStamp_)
      MoveAgent(a, t->position() - Vector3::up() * a->baseOffset, false);
    a->hadUpdatePosition_ = a->updatePosition;

    float maxSpeed = a->speed;
    if (a->isStopped) {
      maxSpeed = 0;
    } else if (a->hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      const float rem = RemainingDistance(a, true);
      if (std::isfinite(rem)) {
        const float left = rem - a->stoppingDistance;
        if (a->stoppingDistance > 0 && left <= 0)
          maxSpeed = 0;
        else if (a->autoBraking)
          maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * std::max(a->acceleration, 0.01f) * std::max(left, 0.0f)));
      }
    }
    FillParams(a, maxSpeed, &ag->params);
  }

  crowd_->update(dt, nullptr);
  PushOutOfObstacles();

  for (NavMeshAgent* a : agents_) {
    dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag) continue;
    if (a->hasDestination_) {
      const unsigned char ts = ag->targetState;
      if (ts == DT_CROWDAGENT_TARGET_VALID || ts == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
          ts == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
        a->pathReady_ = true;
      if (ts == DT_CROWDAGENT_TARGET_VALID) {
        const bool complete = ag->corridor.getLastPoly() == ag->targetRef;
        a->pathStatus_ = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
        bool arrived = false;
        if (Dist2D(ag->npos, ag->corridor.getTarget()) < kArriveDistance && ag->ncorners <= 1) {
          a->partialEndTime_ += dt;
          arrived = complete || a->partialEndTime_ >= kPartialEndSeconds;
        } else {
          a->partialEndTime_ = 0;
        }
        if (arrived) {
          crowd_->resetMoveTarget(a->crowdIndex_);
          a->hasDestination_ = false;
          a->pathReady_ = false;
        }
      } else if (ts == DT_CROWDAGENT_TARGET_FAILED) {
        // A request that raced a tile swap gets one more try.
        if (a->requestSwaps_ != swaps_ && !a->retriedAfterSwap_) {
          SubmitDestination(a);
          a->retriedAfterSwap_ = true;
        } else {
          crowd_->resetMoveTarget(a->crowdIndex_);
          a->hasDestination_ = false;
          a->pathReady_ = false;
          a->pathStatus_ = NavMeshPathStatus::PathInvalid;
        }
      }
    }
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
    Transform* t = a->transform();
    if (a->updatePosition) {
      const Vector3 p = V(ag->npos) + Vector3::up() * a->baseOffset;
      if (t->position() != p) t->SetPosition(p);
    }
    if (a->updateRotation) {
      Vector3 v = V(ag->vel);
      v.y = 0;
      if (v.sqrMagnitude() > 0.01f) {
        const Quaternion want = Quaternion::LookRotation(v);
        const Quaternion now = t->rotation();
        if (now != want) t->SetRotation(Quaternion::RotateTowards(now, want, a->angularSpeed * dt));
      }
    }
    a->writtenStamp_ = t->changeStamp();
  }
}

// ---- queries

void NavMesh::MakeFilter(int areaMask, dtQueryFilter& f) const {
  f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  f.setExcludeFlags(0);
}

namespace {

// Surface normal of a polygon (Newell), pointing up.
Vector3 PolyNormal(const dtNavMesh& mesh, dtPolyRef ref, int& area) {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  area = 0;
  if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly))) return Vector3::up();
  area = poly->getArea();
  Vector3 n;
  for (int i = 0; i < poly->vertCount; ++i) {
    const Vector3 a = V(&tile->verts[poly->verts[i] * 3]);
    const Vector3 b = V(&tile->verts[poly->verts[(i + 1) % poly->vertCount] * 3]);
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  if (n.y < 0) n = -n;
  n = n.normalized();
  return n.sqrMagnitude() > 0 ? n : Vector3::up();
}

}  // namespace

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  NavMesh& n = Get();
  if (!n.ready() || !(maxDistance >= 0)) return false;
  dtQueryFilter filter;
  n.MakeFilter(areaMask, filter);
  float pos[3], nearest[3];
  A(sourcePosition, pos);
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  n.query_->findNearestPoly(pos, ext, &filter, &ref, nearest);
  if (!ref) return false;
  const float d = dtVdist(pos, nearest);
  if (d > maxDistance) return false;
  int area = 0;
  hit.position = V(nearest);
  hit.normal = PolyNormal(*n.mesh_, ref, area);
  hit.distance = d;
  hit.mask = 1 << area;
  hit.hit = true;
  return true;
}

bool NavMesh::CalculatePath(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                            NavMeshPath& path) {
  path.ClearCorners();
  NavMesh& n = Get();
  if (!n.ready()) return false;
  dtQueryFilter filter;
  n.MakeFilter(areaMask, filter);
  const float ext[3] = {1.0f, n.meshSettings_.agentHeight, 1.0f};
  float s[3], e[3], sNear[3], eNear[3];
  A(sourcePosition, s);
  A(targetPosition, e);
  dtPolyRef startRef = 0, endRef = 0;
  n.query_->findNearestPoly(s, ext, &filter, &startRef, sNear);
  n.query_->findNearestPoly(e, ext, &filter, &endRef, eNear);
  if (!startRef || !endRef) return false;
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int count = 0;
  if (dtStatusFailed(
          n.query_->findPath(startRef, endRef, sNear, eNear, &filter, polys.data(), &count, kMaxPathPolys)) ||
      count == 0)
    return false;
  const bool partial = polys[static_cast<size_t>(count - 1)] != endRef;
  float endPos[3];
  dtVcopy(endPos, eNear);
  if (partial) n.query_->closestPointOnPoly(polys[static_cast<size_t>(count - 1)], eNear, endPos, nullptr);
  const int maxCorners = count + 2;
  std::vector<float> verts(static_cast<size_t>(maxCorners) * 3);
  std::vector<unsigned char> flags(static_cast<size_t>(maxCorners));
  std::vector<dtPolyRef> refs(static_cast<size_t>(maxCorners));
  int corners = 0;
  if (dtStatusFailed(n.query_->findStraightPath(sNear, endPos, polys.data(), count, verts.data(), flags.data(),
                                                refs.data(), &corners, maxCorners)) ||
      corners == 0)
    return false;
  for (int i = 0; i < corners; ++i) path.corners.push_back(V(&verts[static_cast<size_t>(i) * 3]));
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

bool NavMesh::Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  NavMesh& n = Get();
  if (!n.ready()) return false;
  dtQueryFilter filter;
  n.MakeFilter(areaMask, filter);
  const float ext[3] = {1.0f, n.meshSettings_.agentHeight, 1.0f};
  float s[3], e[3], start[3];
  A(sourcePosition, s);
  A(targetPosition, e);
  dtPolyRef startRef = 0;
  n.query_->findNearestPoly(s, ext, &filter, &startRef, start);
  if (!startRef) {
    // Off the mesh: blocked where it stands.
    hit.position = sourcePosition;
    hit.distance = 0;
    hit.hit = true;
    return true;
  }
  e[1] = start[1];
  float t = 0, normal[3] = {0, 0, 0};
  dtPolyRef visited[256];
  int nvisited = 0;
  if (dtStatusFailed(n.query_->raycast(startRef, start, e, &filter, &t, normal, visited, &nvisited, 256)))
    return false;
  const dtPolyRef last = nvisited > 0 ? visited[nvisited - 1] : startRef;
  float end[3];
  if (t == FLT_MAX) {
    dtVcopy(end, e);
  } else {
    dtVlerp(end, start, e, t);
  }
  float h = end[1];
  if (dtStatusSucceed(n.query_->getPolyHeight(last, end, &h))) end[1] = h;
  int area = 0;
  PolyNormal(*n.mesh_, last, area);
  hit.position = V(end);
  hit.distance = dtVdist(start, end);
  hit.mask = 1 << area;
  if (t == FLT_MAX) return false;
  hit.normal = V(normal);
  hit.hit = true;
  return true;
}

bool NavMesh::FindClosestEdge(const Vector3& sourcePosition, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  NavMesh& n = Get();
  if (!n.ready()) return false;
  dtQueryFilter filter;
  n.MakeFilter(areaMask, filter);
  const float ext[3] = {1.0f, n.meshSettings_.agentHeight, 1.0f};
  float s[3], start[3];
  A(sourcePosition, s);
  dtPolyRef startRef = 0;
  n.query_->findNearestPoly(s, ext, &filter, &startRef, start);
  if (!startRef) return false;
  float dist = 0, pos[3], normal[3] = {0, 0, 0};
  dtVcopy(pos, start);
  if (dtStatusFailed(n.query_->findDistanceToWall(startRef, start, kWallSearchRadius, &filter, &dist, pos, normal)) ||
      dist >= kWallSearchRadius)
    return false;
  int area = 0;
  PolyNormal(*n.mesh_, startRef, area);
  hit.position = V(pos);
  hit.normal = V(normal);
  hit.distance = dist;
  hit.mask = 1 << area;
  hit.hit = true;
  return true;
}

}  // namespace engine
