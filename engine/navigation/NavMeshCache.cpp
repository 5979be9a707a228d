#include "engine/navigation/NavMeshCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr char kMagic[8] = {'Q', 'M', 'N', 'A', 'V', 'C', 'A', '1'};
constexpr uint32_t kVersion = 1;
// Far beyond any town (800 tiles of up to 4096 polygons): a header asking for
// more is damage, and Detour would allocate the grid before looking at a tile.
constexpr int kMaxTiles = 1 << 16;
constexpr int kMaxPolys = 1 << 16;
// Narrower tiles would make every query walk a huge grid of tile cells (the
// town's are 25.6 m).
constexpr float kMinTileSize = 1.0f;

uint64_t Checksum(const unsigned char* data, size_t n) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < n; ++i) {
    h ^= data[i];
    h *= 1099511628211ull;
  }
  return h;
}

template <class T>
void Put(std::vector<unsigned char>& out, const T& v) {
  const auto* b = reinterpret_cast<const unsigned char*>(&v);
  out.insert(out.end(), b, b + sizeof v);
}

struct Reader {
  const std::vector<unsigned char>& buf;
  size_t pos = 0;
  size_t end;
  template <class T>
  bool Get(T& v) {
    if (end - pos < sizeof v) return false;
    std::memcpy(&v, buf.data() + pos, sizeof v);
    pos += sizeof v;
    return true;
  }
};

bool Finite(const float* v, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

// Coordinates a tile may hold: far beyond the town, yet small enough that
// Detour's squared distances stay finite.
constexpr float kMaxCoordinate = 1e6f;

// Coordinates read from bytes that need not be aligned.
bool CoordinatesAt(const unsigned char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    float v;
    std::memcpy(&v, p + i * sizeof v, sizeof v);
    if (!(std::fabs(v) <= kMaxCoordinate)) return false;
  }
  return true;
}

// Where a section of `count` items of T starts; moves `at` past it, four-byte
// aligned as Detour lays a tile out.
template <class T>
int64_t Section(int64_t& at, int count) {
  const int64_t start = at;
  at += (static_cast<int64_t>(sizeof(T)) * count + 3) & ~int64_t{3};
  return start;
}

// Detour trusts a tile's header and indices: a tile whose counts do not fit its
// bytes, or whose polygons, detail triangles, tree nodes or off-mesh links point
// past their arrays, would be read out of bounds by the first query. The
// sections as dtNavMesh::addTile lays them out.
bool TileValid(const unsigned char* data, size_t size, const dtNavMeshParams& params) {
  constexpr int64_t kMaxCount = 1 << 20;
  if (size < sizeof(dtMeshHeader)) return false;
  dtMeshHeader h;
  std::memcpy(&h, data, sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
  for (int n : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                h.bvNodeCount, h.offMeshConCount})
    if (n < 0 || n > kMaxCount) return false;
  if (h.polyCount > params.maxPolys || h.offMeshBase < 0 || h.offMeshBase > h.polyCount) return false;
  const float headerFloats[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bvQuantFactor};
  if (!Finite(headerFloats, std::size(headerFloats))) return false;
  int64_t at = 0;
  Section<dtMeshHeader>(at, 1);
  const int64_t vertsAt = Section<float>(at, 3 * h.vertCount);
  const int64_t polysAt = Section<dtPoly>(at, h.polyCount);
  Section<dtLink>(at, h.maxLinkCount);
  const int64_t detailsAt = Section<dtPolyDetail>(at, h.detailMeshCount);
  const int64_t detailVertsAt = Section<float>(at, 3 * h.detailVertCount);
  const int64_t detailTrisAt = Section<unsigned char>(at, 4 * h.detailTriCount);
  const int64_t nodesAt = Section<dtBVNode>(at, h.bvNodeCount);
  const int64_t consAt = Section<dtOffMeshConnection>(at, h.offMeshConCount);
  if (at > static_cast<int64_t>(size)) return false;
  // Items are copied out: the bytes of a tile after an odd-sized one need not be aligned.
  const unsigned char* polys = data + polysAt;
  const unsigned char* details = data + detailsAt;
  const unsigned char* detailTris = data + detailTrisAt;
  const unsigned char* nodes = data + nodesAt;
  const unsigned char* cons = data + consAt;
  if (!CoordinatesAt(data + vertsAt, 3 * static_cast<size_t>(h.vertCount)) ||
      !CoordinatesAt(data + detailVertsAt, 3 * static_cast<size_t>(h.detailVertCount)) ||
      !CoordinatesAt(data + offsetof(dtMeshHeader, bmin), 6))
    return false;
  for (int i = 0; i < h.polyCount; ++i) {
    dtPoly p;
    std::memcpy(&p, polys + i * sizeof p, sizeof p);
    const bool offMesh = p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
    if (p.getType() != DT_POLYTYPE_GROUND && !offMesh) return false;
    if (p.vertCount < (offMesh ? 2 : 3) || p.vertCount > DT_VERTS_PER_POLYGON) return false;
    for (int v = 0; v < p.vertCount; ++v) {
      if (p.verts[v] >= h.vertCount) return false;
      // An inner neighbour is its polygon's index + 1; the outer ones name a side.
      if (p.neis[v] && !(p.neis[v] & DT_EXT_LINK) && p.neis[v] - 1 >= h.polyCount) return false;
    }
    if (offMesh) continue;
    if (i >= h.detailMeshCount) return false;
    dtPolyDetail d;
    std::memcpy(&d, details + i * sizeof d, sizeof d);
    // Detour finds a point on a polygon through its detail triangles: it needs at
    // least one, each with three different corners inside the polygon's vertices.
    if (d.triCount == 0 || int64_t{d.vertBase} + d.vertCount > h.detailVertCount ||
        int64_t{d.triBase} + d.triCount > h.detailTriCount)
      return false;
    for (int t = 0; t < d.triCount; ++t) {
      const unsigned char* tri = detailTris + (int64_t{d.triBase} + t) * 4;
      for (int k = 0; k < 3; ++k)
        if (tri[k] >= p.vertCount + d.vertCount) return false;
      if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2]) return false;
    }
  }
  for (int i = 0; i < h.bvNodeCount; ++i) {
    dtBVNode n;
    std::memcpy(&n, nodes + i * sizeof n, sizeof n);
    if (n.i >= h.polyCount || n.i == INT32_MIN) return false;  // a leaf names a polygon; an escape is -n.i nodes
  }
  for (int i = 0; i < h.offMeshConCount; ++i) {
    dtOffMeshConnection c;
    std::memcpy(&c, cons + i * sizeof c, sizeof c);
    if (c.poly >= h.polyCount || !CoordinatesAt(cons + i * sizeof c, 7)) return false;  // pos, rad
  }
  return true;
}

}  // namespace

NavMeshCache::Result NavMeshCache::Load(const std::string& path, uint64_t hash, dtNavMesh*& mesh, int& tiles,
                                        int& polys, std::string& message) {
  mesh = nullptr;
  tiles = polys = 0;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return Result::Missing;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    message = "cannot open " + path;
    return Result::Corrupt;
  }
  const std::vector<unsigned char> buf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(buf, path, hash, mesh, tiles, polys, message);
}

NavMeshCache::Result NavMeshCache::Parse(const std::vector<unsigned char>& buf, const std::string& path, uint64_t hash,
                                         dtNavMesh*& mesh, int& tiles, int& polys, std::string& message) {
  mesh = nullptr;
  tiles = polys = 0;
  const size_t headerSize = sizeof kMagic + sizeof(uint32_t) + sizeof(uint64_t);
  if (buf.size() < headerSize + sizeof(uint64_t) || std::memcmp(buf.data(), kMagic, sizeof kMagic) != 0) {
    message = "not a navmesh cache file: " + path;
    return Result::Corrupt;
  }
  Reader r{buf, sizeof kMagic, buf.size() - sizeof(uint64_t)};
  uint32_t version = 0;
  uint64_t fileHash = 0;
  r.Get(version);
  r.Get(fileHash);
  if (version != kVersion || fileHash != hash) {
    message = "navmesh cache " + path + " was built from other geometry or settings";
    return Result::Mismatch;
  }
  uint64_t stored = 0;
  std::memcpy(&stored, buf.data() + buf.size() - sizeof stored, sizeof stored);
  if (stored != Checksum(buf.data(), buf.size() - sizeof stored)) {
    message = "navmesh cache " + path + " fails its checksum";
    return Result::Corrupt;
  }
  dtNavMeshParams params;
  uint32_t count = 0;
  if (!r.Get(params) || !r.Get(count) || params.maxTiles <= 0 || count > static_cast<uint32_t>(params.maxTiles) ||
      params.maxTiles > kMaxTiles || params.maxPolys <= 0 || params.maxPolys > kMaxPolys || !CoordinatesAt(reinterpret_cast<const unsigned char*>(params.orig), 3) ||
      !(params.tileWidth >= kMinTileSize && params.tileWidth <= kMaxCoordinate) ||
      !(params.tileHeight >= kMinTileSize && params.tileHeight <= kMaxCoordinate)) {
    message = "navmesh cache " + path + " has a bad header";
    return Result::Corrupt;
  }
  dtNavMesh* m = dtAllocNavMesh();
  if (!m || dtStatusFailed(m->init(&params))) {
    dtFreeNavMesh(m);
    message = "navmesh cache " + path + " has bad mesh parameters";
    return Result::Corrupt;
  }
  for (uint32_t i = 0; i < count; ++i) {
    int32_t tx = 0, tz = 0;
    uint32_t size = 0;
    if (!r.Get(tx) || !r.Get(tz) || !r.Get(size) || size == 0 || r.end - r.pos < size) {
      dtFreeNavMesh(m);
      message = "navmesh cache " + path + " is truncated";
      return Result::Corrupt;
    }
    if (!TileValid(buf.data() + r.pos, size, params)) {
      dtFreeNavMesh(m);
      message = "navmesh cache " + path + " holds a tile whose contents do not fit together";
      return Result::Corrupt;
    }
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    std::memcpy(data, buf.data() + r.pos, size);
    r.pos += size;
    if (dtStatusFailed(m->addTile(data, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(data);
      dtFreeNavMesh(m);
      message = "navmesh cache " + path + " holds a tile the navmesh rejects";
      return Result::Corrupt;
    }
    const dtMeshTile* tile = m->getTileAt(tx, tz, 0);
    if (tile && tile->header) polys += tile->header->polyCount;
    ++tiles;
  }
  mesh = m;
  return Result::Loaded;
}

bool NavMeshCache::Save(const std::string& path, uint64_t hash, const dtNavMesh& mesh, std::string& message) {
  std::vector<unsigned char> out;
  out.insert(out.end(), kMagic, kMagic + sizeof kMagic);
  Put(out, kVersion);
  Put(out, hash);
  Put(out, *mesh.getParams());
  uint32_t count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh.getTile(i);
    if (t && t->header && t->dataSize > 0) ++count;
  }
  Put(out, count);
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh.getTile(i);
    if (!t || !t->header || t->dataSize <= 0) continue;
    Put(out, static_cast<int32_t>(t->header->x));
    Put(out, static_cast<int32_t>(t->header->y));
    Put(out, static_cast<uint32_t>(t->dataSize));
    out.insert(out.end(), t->data, t->data + t->dataSize);
  }
  Put(out, Checksum(out.data(), out.size()));

  std::error_code ec;
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  // A replaced build may still be writing the same file: each writer has its own temporary.
  static std::atomic<unsigned> writers{0};
  const std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(writers++);
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) {
      message = "cannot write navmesh cache " + tmp;
      return false;
    }
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f) {
      message = "cannot write navmesh cache " + tmp;
      return false;
    }
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    message = "cannot move navmesh cache into place: " + ec.message();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace engine
