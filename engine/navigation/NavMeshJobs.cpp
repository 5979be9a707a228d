/*
 * Runs full navmesh builds and carving rebuilds on worker threads and puts their results into the
 * live mesh on the calling thread. StartBuild drops the old mesh and launches a BuildJob;
 * FinishBuild joins it, and Install sets up the query and the crowd. From then on UpdateCarving
 * turns obstacle changes into dirty tiles, StartTileJob rebuilds those from the installed
 * geometry, and FinishTileJob exchanges them. The workers write to their own job and not to the
 * live mesh. A generation number, raised by Install, keeps a batch begun for one mesh out of the
 * next.
 */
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
#include "engine/navigation/NavMeshInternal.h"
#include "engine/navigation/NavMeshObstacle.h"

namespace engine {

using namespace navmesh_internal;

namespace {

constexpr int kDefaultBuildThreads = 4;

// Size of the query's search node pool. A path search that uses it up ends with a partial path.
constexpr int kQueryNodes = 8192;
constexpr int kInitialCrowd = 256;

}  // namespace

// ---- building

void NavMesh::BuildAsync() { Get().StartBuild(CollectSources()); }

void NavMesh::BuildAsync(std::vector<NavMeshBuildSource> sources) { Get().StartBuild(std::move(sources)); }

void NavMesh::BuildNow() { BuildNow(CollectSources()); }

void NavMesh::BuildNow(std::vector<NavMeshBuildSource> sources) {
  NavMesh& n = Get();
  n.StartBuild(std::move(sources));
  WaitForPendingWork();
}

// Blocks until the build, the retired builds and the carving batches are done. The build comes
// first because carving needs an installed mesh.
void NavMesh::WaitForPendingWork() {
  NavMesh& n = Get();
  n.FinishBuild(true);
  n.FinishRetired(true);
  // Carving may queue more tiles while a batch runs; a few rounds settle it.
  for (int round = 0; round < 8; ++round) {
    // Joined before new work is queued, since StartTileJob does nothing while a batch is held.
    n.FinishTileJob(true);
    if (!n.ready()) break;
    n.UpdateCarving();
    if (n.dirtyTiles_.empty()) break;
    n.StartTileJob();
  }
  // Collects the batch that the eighth round may have started; after an early break there is
  // usually nothing left to join.
  n.FinishTileJob(true);
}

// Geometry preparation and hashing run here on the calling thread; only the tile building goes to
// the worker. The old mesh is gone as soon as this is called, so there is no navmesh until
// FinishBuild installs the new one. Every early return fails the waiting path requests, because no
// build will come to answer them.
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
  // hardware_concurrency may return 0 when the count is unknown; the clamp then turns -1 into 1.
  // With 3 cores the build gets 2 workers, with 16 it gets 4.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // Past a few workers the build is little faster, and each holds its own tile buffers.
  job->threads = buildThreads_ > 0 ? buildThreads_ : std::clamp(cores - 1, 1, kDefaultBuildThreads);
  // The thread keeps a plain pointer. It stays valid when the unique_ptr moves to build_ or
  // retired_, because the job itself doesn't move, and the destructor joins before the memory
  // goes.
  BuildJob* raw = job.get();
  job->thread = std::thread([raw] { raw->Run(); });
  build_ = std::move(job);
}

void NavMesh::CancelJobs() {
  // A cold build is seconds of work whose result the next start can load:
  // one that will write the cache runs on to the end and is cached, only its
  // mesh is not installed.
  if (build_ && !build_->cachePath.empty())
    retired_.push_back(std::move(build_));
  // Does nothing if the build was just retired. An uncached build is cancelled, and this call
  // blocks until its worker has stopped.
  build_.reset();  // sets cancel and joins
  // A tile batch has no cancel flag, so this waits for all its tiles and then frees their data.
  tileJob_.reset();
}

// Without wait, jobs still running are stepped over and looked at again on a later call. Erasing a
// finished job destroys it, which frees its unused mesh.
void NavMesh::FinishRetired(bool wait) {
  for (auto it = retired_.begin(); it != retired_.end();) {
    BuildJob& job = **it;
    if (!wait && !job.done.load()) {
      ++it;
      continue;
    }
    job.thread.join();
    for (auto& [level, line] : job.log) Debug::Write(level, line);
    if (job.wroteCache) {
      ++stats_.cacheWrites;
      Debug::Log("NavMesh: a build left running finished and was cached in " + job.cachePath);
    }
    it = retired_.erase(it);
  }
}

void NavMesh::FinishBuild(bool wait) {
  if (!build_) return;
  // Not finished yet: leave build_ in place for a later call.
  if (!wait && !build_->done.load()) return;
  build_->thread.join();
  std::unique_ptr<BuildJob> job = std::move(build_);
  // The worker stores its messages instead of writing them, so they reach the log from this
  // thread, after the join.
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
    // Cleared before the status is set, so the clearing can't overwrite PathInvalid.
    a->ClearPathState();
    a->pathStatus_ = NavMeshPathStatus::PathInvalid;
  }
}

void NavMesh::Install(BuildJob& job) {
  DropMesh();
  mesh_ = job.mesh;
  // Ownership has passed to mesh_; without this the job's destructor would free the live mesh.
  job.mesh = nullptr;
  query_ = dtAllocNavMeshQuery();
  if (!query_ || dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
    Debug::LogError("NavMesh: query init failed");
    DropMesh();
    return;
  }
  // Carving rebuilds tiles from these copies, so later changes to settings_ can't produce tiles
  // that don't fit the mesh.
  geometry_ = job.geometry;
  meshSettings_ = job.settings;
  grid_ = job.grid;
  // Makes FinishTileJob discard a batch started for an earlier mesh.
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

  // Doubles until there is room for twice the present agents: 300 agents need 600, so 256 grows
  // through 512 to 1024.
  int capacity = kInitialCrowd;
  while (capacity < static_cast<int>(agents_.size()) * 2) capacity *= 2;
  CreateCrowd(capacity);
  // Walks a copy of the list, so a change to agents_ during Join can't upset the loop. The crowd
  // gets the point on the ground: an agent at height 1.5 with baseOffset 0.5 joins at height 1.
  for (NavMeshAgent* a : std::vector<NavMeshAgent*>(agents_))
    Join(a, a->transform()->position() - Vector3::up() * a->baseOffset);
  // Obstacles carve into the fresh tiles from the next carving pass on.
  for (NavMeshObstacle* o : obstacles_) o->carved_ = false;
}

// ---- carving

void NavMesh::MarkDirty(const Vector3& bmin, const Vector3& bmax) {
  if (!ready() || grid_.tileWorldSize <= 0) return;
  // A tile sees geometry within its border, so neighbours may change too.
  const NavMeshBuildSettings& s = meshSettings_;
  // Agent radius rounded up to whole cells, plus three cells, plus one more as slack. Radius 0.5
  // with cell size 0.2 gives (3 + 3) * 0.2 + 0.2 = 1.4. With origin 0 and tiles 10 wide, a box
  // from x 11 to 12 then reaches from 9.6 to 13.4 and dirties columns 0 and 1.
  const float border = (std::ceil(s.agentRadius / s.cellSize) + 3.0f) * s.cellSize + s.cellSize;
  auto tileOf = [&](float v, float origin) {
    // floor, not a plain cast: a box wholly left of the grid must give -1, so that x1 < x0 and the
    // loop is empty. A cast would round -0.5 to 0 and dirty the first column.
    return static_cast<int>(std::floor((v - origin) / grid_.tileWorldSize));
  };
  const int x0 = std::max(0, tileOf(bmin.x - border, grid_.origin[0]));
  const int x1 = std::min(grid_.tilesX - 1, tileOf(bmax.x + border, grid_.origin[0]));
  const int z0 = std::max(0, tileOf(bmin.z - border, grid_.origin[2]));
  const int z1 = std::min(grid_.tilesZ - 1, tileOf(bmax.z + border, grid_.origin[2]));
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) dirtyTiles_.insert({x, z});
}

// Compares each obstacle with the box it was last carved with, not with its place at the previous
// call, so slow movement adds up. At threshold 0.1, steps of 0.04 trigger a new carve on the
// third, at 0.12.
void NavMesh::UpdateCarving() {
  if (!ready()) return;
  for (NavMeshObstacle* o : obstacles_) {
    if (!o->carving) {
      if (o->carved_) {
        // Carving was switched off: the tiles are rebuilt without this box, which closes the hole.
        MarkDirty(o->carvedBox_.boundsMin, o->carvedBox_.boundsMax);
        o->carved_ = false;
      }
      continue;
    }
    const NavMeshCarveBox box = o->WorldBox();
    // A changed size or center counts at once, however small; the threshold applies to the
    // corners' movement in world space.
    bool changed = !o->carved_ || o->size != o->carvedSize_ || o->center != o->carvedCenter_;
    for (int i = 0; i < 8 && !changed; ++i)
      changed = Vector3::Distance(box.corners[i], o->carvedBox_.corners[i]) > o->carvingMoveThreshold;
    if (!changed) continue;
    // The old place must be rebuilt as well as the new one, or the hole there would remain.
    if (o->carved_) MarkDirty(o->carvedBox_.boundsMin, o->carvedBox_.boundsMax);
    MarkDirty(box.boundsMin, box.boundsMax);
    o->carvedBox_ = box;
    o->carvedSize_ = o->size;
    o->carvedCenter_ = o->center;
    o->carved_ = true;
  }
}

void NavMesh::StartTileJob() {
  // One batch at a time: tiles dirtied meanwhile stay in the set and go out together with the next
  // batch.
  if (tileJob_ || dirtyTiles_.empty() || !ready() || !geometry_) return;
  auto job = std::make_unique<TileJob>();
  job->generation = generation_;
  job->geometry = geometry_;
  job->settings = meshSettings_;
  job->grid = grid_;
  job->tiles.assign(dirtyTiles_.begin(), dirtyTiles_.end());
  dirtyTiles_.clear();
  // Every carved box goes along, not just those that changed, because a tile is rebuilt from the
  // source geometry and would otherwise lose the holes of obstacles that stood still.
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
  // The batch belongs to a mesh that is gone. Its tile data is freed by the job's destructor.
  if (job->generation != generation_ || !ready()) return;
  for (size_t i = 0; i < job->tiles.size(); ++i) {
    const auto [tx, tz] = job->tiles[i];
    if (!job->errors[i].empty())
      Debug::LogWarning("NavMesh: carving tile " + std::to_string(tx) + "," + std::to_string(tz) + ": " +
                        job->errors[i]);
    // The old tile goes first, since Detour refuses to add a tile where one already stands. If the
    // rebuild gave no data, the place stays empty.
    if (dtTileRef ref = mesh_->getTileRefAt(tx, tz, 0)) mesh_->removeTile(ref, nullptr, nullptr);
    NavMeshTileData& r = job->results[i];
    // With DT_TILE_FREE_DATA the mesh owns the data once addTile succeeds; after a failure it is
    // still ours to free.
    if (r.data && dtStatusFailed(mesh_->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      Debug::LogWarning("NavMesh: carved tile " + std::to_string(tx) + "," + std::to_string(tz) + " rejected");
      dtFree(r.data);
    }
    // Either the mesh owns the data now or it has been freed, so the job's destructor must not
    // free it again.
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

// ---- the workers

NavMesh::BuildJob::~BuildJob() {
  cancel = true;
  if (thread.joinable()) thread.join();
  if (mesh) dtFreeNavMesh(mesh);
}

// Tries the cache first and builds when that gave no mesh. A missing file is normal and logs
// nothing, a mismatch is logged as information and a corrupt file as a warning.
void NavMesh::BuildJob::Run() {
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
    // A cancelled build may be incomplete and must not be cached. Retired builds are not
    // cancelled, so they do get here.
    if (mesh && !cachePath.empty() && !cancel) {
      std::string msg;
      if (NavMeshCache::Save(cachePath, hash, *mesh, msg))
        wroteCache = true;
      else
        log.emplace_back(LogLevel::Warning, "NavMesh: " + msg);
    }
  }
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // Set last: whoever sees done as true can rely on the job's other fields being final.
  done = true;
}

NavMesh::TileJob::~TileJob() {
  if (thread.joinable()) thread.join();
  for (auto& r : results)
    if (r.data) dtFree(r.data);
}

void NavMesh::TileJob::Run() {
  // Sized before the loop so that the indices match tiles and the pointer to errors[i] stays valid
  // while a tile is built.
  results.resize(tiles.size());
  errors.resize(tiles.size());
  for (size_t i = 0; i < tiles.size(); ++i)
    results[i] =
        NavMeshBuilder::BuildTile(*geometry, settings, grid, tiles[i].first, tiles[i].second, boxes, &errors[i]);
  done = true;
}

}  // namespace engine
