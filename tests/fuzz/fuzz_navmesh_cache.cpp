// The navigation mesh cache in the data folder (navcache/<scene>.navmesh). The
// file ends with a checksum, which a byte flip almost always breaks; the input
// is taken as the file before it and the checksum is added here, so the header
// and tiles are what gets fuzzed, as a file from another build or a damaged
// writer would hold them. The hash is the one the file names.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>

#include "engine/navigation/NavMeshCache.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  std::vector<unsigned char> file(data, data + size);
  uint64_t h = 1469598103934665603ull;  // the cache's checksum (FNV-1a)
  for (unsigned char c : file) {
    h ^= c;
    h *= 1099511628211ull;
  }
  const auto* b = reinterpret_cast<const unsigned char*>(&h);
  file.insert(file.end(), b, b + sizeof h);
  uint64_t hash = 0;
  if (size >= 20) std::memcpy(&hash, data + 12, sizeof hash);
  dtNavMesh* mesh = nullptr;
  int tiles = 0, polys = 0;
  std::string message;
  if (engine::NavMeshCache::Parse(file, "navcache/fuzz.navmesh", hash, mesh, tiles, polys, message) ==
      engine::NavMeshCache::Result::Loaded) {
    // A loaded mesh is asked for places at once: one nearest-polygon query as
    // NavMesh::SamplePosition makes it, 50 m around the origin.
    dtNavMeshQuery* q = dtAllocNavMeshQuery();
    if (q && dtStatusSucceed(q->init(mesh, 256))) {
      dtQueryFilter filter;
      const float center[3] = {0, 0, 0}, extents[3] = {50, 50, 50};
      dtPolyRef ref = 0;
      float nearest[3];
      q->findNearestPoly(center, extents, &filter, &ref, nearest);
    }
    dtFreeNavMeshQuery(q);
    dtFreeNavMesh(mesh);
  }
  return 0;
}
