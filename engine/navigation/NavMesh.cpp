/*
 * Keeps the one navigation service: its settings, its setup and teardown, and its work per frame.
 * The static functions forward to the instance from Get(). A scene load starts a build, and
 * PreUpdate later collects the finished work, handles carving and steps the crowd. DropMesh is the
 * common teardown, and callers stop running jobs before it.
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

// Runs inside Get(), so it must use members directly: calling a static accessor here would
// re-enter the unfinished initialisation. The listener reads buildOnSceneLoad_ at each load, so
// later changes to it count.
NavMesh::NavMesh() {
  filterMasks_.push_back(AllAreas);
  Engine::Get().AddSystem(this);
  SceneManager::AddSceneLoadedListener([this](const std::string&) {
    if (buildOnSceneLoad_) StartBuild(CollectSources());
  });
}

NavMesh::~NavMesh() {
  CancelJobs();
  FinishRetired(true);
  DropMesh();
}

const NavMeshBuildSettings& NavMesh::buildSettings() { return Get().settings_; }

// Replaces the stored settings only; the installed mesh stays as it is.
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
  // The cast matters, because isalnum is undefined for negative char values. "Level 1/Boss"
  // becomes "Level_1_Boss", so a scene name cannot add folders to the path.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  return cacheFolder() + "/" + name + ".navmesh";
}

// Retired builds still writing the cache do not count.
bool NavMesh::isBuilding() { return Get().build_ != nullptr; }

bool NavMesh::hasMesh() { return Get().ready(); }

const NavMeshBuildStats& NavMesh::stats() { return Get().stats_; }

void NavMesh::RemoveAllNavMeshData() {
  NavMesh& n = Get();
  n.CancelJobs();
  n.DropMesh();
  // Comes after DropMesh, which marks destinations as pending again.
  for (NavMeshAgent* a : n.agents_) a->ClearPathState();
}

void NavMesh::DropMesh() {
  for (NavMeshAgent* a : agents_) {
    // Read before crowdIndex_ is reset: an agent in the crowd with a destination is marked to ask
    // again.
    if (a->crowdIndex_ >= 0 && a->hasDestination_) a->requestPending_ = true;
    a->crowdIndex_ = -1;
    a->pathReady_ = false;
  }
  // The crowd and the query refer to the mesh, so they are freed before it. Nulled pointers make
  // ready() false and a second call harmless.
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
  // The end of a run: a started build is finished and cached before the engine lets go.
  CancelJobs();
  // CancelJobs may retire a build instead of stopping it, so this wait has to follow it.
  FinishRetired(true);
  // Needs the agent and obstacle lists, which are therefore cleared only afterwards.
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

// ---- the frame

void NavMesh::PreUpdate() {
  // False means do not wait, so a frame never blocks on unfinished work here. Finishing first lets
  // a new mesh count in the ready() test below.
  FinishBuild(false);
  FinishRetired(false);
  FinishTileJob(false);
  if (ready()) {
    UpdateCarving();
    // After UpdateCarving, so that tiles it marks can go into this frame's job.
    StartTileJob();
  }
  if (crowd_) Tick(Time::deltaTime());
}

}  // namespace engine
