/*
 * Holds the data that the build and carving threads work on, plus conversions between Vector3 and
 * Detour's float triples. The starting thread fills in a job, launches Run on the job's own
 * thread, and reads the results after joining it; done lets it test for the end without blocking.
 */
#pragma once
// What the NavMesh source files share: the worker jobs and small helpers (not for other code).
#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

namespace navmesh_internal {

inline Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }
inline void A(const Vector3& v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

}  // namespace navmesh_internal

// ---- jobs

struct NavMesh::BuildJob {
  std::thread thread;
  // Set by the destructor and read by the worker, which then also skips writing the cache.
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  NavMeshBuildSettings settings;
  std::shared_ptr<const NavMeshGeometry> geometry;
  NavMeshTileGrid grid;
  uint64_t hash = 0;
  std::string cachePath;  // empty: no cache
  int threads = 1;
  // Owned by the job until Install takes it and nulls it; otherwise the destructor frees it.
  dtNavMesh* mesh = nullptr;
  bool fromCache = false;
  bool wroteCache = false;
  int tiles = 0;
  int polys = 0;
  double seconds = 0;
  std::vector<std::pair<LogLevel, std::string>> log;

  ~BuildJob();

  void Run();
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
  // Parallel to tiles, as is errors: entry i of both belongs to tiles[i].
  std::vector<NavMeshTileData> results;
  std::vector<std::string> errors;

  ~TileJob();

  void Run();
};

struct NavMesh::AgentSnapshot {
  NavMeshAgent* agent;
  Vector3 position;
  Vector3 velocity;
};

}  // namespace engine
