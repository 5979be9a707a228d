#include "engine/navigation/NavMeshCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <unistd.h>

#include <atomic>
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
  std::vector<unsigned char> buf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
  if (!r.Get(params) || !r.Get(count) || params.maxTiles <= 0 || count > static_cast<uint32_t>(params.maxTiles)) {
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
