#pragma once
// The Recast side of the navmesh: turns build sources into Detour tiles.
// Everything here is free of scene state, so it runs on worker threads.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"

class dtNavMesh;

namespace engine {

// A carving box in world space (the eight corners of an oriented box).
struct NavMeshCarveBox {
  Vector3 corners[8];
  Vector3 boundsMin, boundsMax;
};

// Sources turned into world-space triangles with area ids, in small chunks so
// a tile only touches the triangles near it.
struct NavMeshGeometry {
  struct Chunk {
    int firstTri = 0;
    int triCount = 0;
    float bmin[3] = {0, 0, 0};
    float bmax[3] = {0, 0, 0};
  };
  std::vector<float> verts;           // x, y, z
  std::vector<int> tris;              // three vertex indices each
  std::vector<unsigned char> areas;   // Recast area per triangle: 0 blocks, 1 + area index walks
  std::vector<Chunk> chunks;
  float bmin[3] = {0, 0, 0};
  float bmax[3] = {0, 0, 0};
  bool hasWalkable = false;

  static std::shared_ptr<const NavMeshGeometry> Prepare(const std::vector<NavMeshBuildSource>& sources,
                                                        const NavMeshBuildSettings& settings);
};

// The tile layout over the geometry's bounds.
struct NavMeshTileGrid {
  float origin[3] = {0, 0, 0};
  float tileWorldSize = 0;
  int tilesX = 0;
  int tilesZ = 0;
  float ymin = 0, ymax = 0;
  int maxPolysPerTile = 0;

  static bool Make(const NavMeshGeometry& geom, const NavMeshBuildSettings& settings, NavMeshTileGrid& out,
                   std::string& error);
  void TileBounds(int tx, int tz, float* bmin, float* bmax) const;
};

// Detour tile data allocated with dtAlloc; addTile may take ownership.
struct NavMeshTileData {
  unsigned char* data = nullptr;
  int size = 0;
  int polys = 0;
};

class NavMeshBuilder {
 public:
  // Builds one tile; an empty result means the tile has nothing to walk on.
  static NavMeshTileData BuildTile(const NavMeshGeometry& geom, const NavMeshBuildSettings& settings,
                                   const NavMeshTileGrid& grid, int tx, int tz,
                                   const std::vector<NavMeshCarveBox>& carve, std::string* error);

  // Builds every tile on `threads` threads. Returns null when cancelled or on failure.
  static dtNavMesh* BuildAll(const NavMeshGeometry& geom, const NavMeshBuildSettings& settings,
                             const NavMeshTileGrid& grid, int threads, const std::atomic<bool>& cancel,
                             std::vector<std::string>& log, int& tileCount, int& polyCount);

  // An empty mesh with the grid's parameters, ready for addTile.
  static dtNavMesh* CreateEmptyMesh(const NavMeshTileGrid& grid, std::string& error);

  // Key of geometry plus settings: independent of source order.
  static uint64_t Hash(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings);
};

}  // namespace engine
