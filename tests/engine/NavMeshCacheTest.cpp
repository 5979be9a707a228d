// The navmesh cache file: a file whose checksum is right but whose tiles do not
// fit together (as another build or a damaged writer could leave it) is refused
// before Detour reads past a tile, and the town's mesh is built again.
#include <DetourNavMesh.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshCache.h"
#include "tests/support/Support.h"

using namespace engine;

namespace {

// Offsets into the file, which the tests patch by hand. They have to follow the layout the cache
// writes, or the damage lands in the wrong field.
constexpr size_t kParamsAt = 8 + 4 + 8;                      // magic, version, hash
constexpr size_t kFirstTileAt = kParamsAt + sizeof(dtNavMeshParams) + 4;  // + tile count

class NavMeshCacheTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("quillmere-navcache-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, so BuildNow cannot pick
    // up an old file.
    std::filesystem::remove_all(dir_);
    NavMesh::SetCacheFolder(dir_.string());
    NavMesh::SetCacheName("test");
    NavMesh::SetCacheEnabled(true);
    // Leaves BuildNow as the one trigger the tests use, which keeps the build count predictable.
    NavMesh::SetBuildOnSceneLoad(false);
    NavMeshBuildSettings s;
    s.tileSize = 64;
    NavMesh::SetBuildSettings(s);
    // 40 m of ground with a block on it.
    town_ = {NavMeshBuildSource::Box(TRS({0, -0.5f, 0}, Quaternion::identity(), Vector3::one()), {40, 1, 40},
                                     NavMeshSourceKind::Walkable),
             NavMeshBuildSource::Box(TRS({0, 1, 0}, Quaternion::identity(), Vector3::one()), {4, 2, 8},
                                     NavMeshSourceKind::Obstacle)};
    NavMesh::BuildNow(town_);
    // BuildNow has written the cache file by the time it returns; its bytes are the sound copy
    // that each damaged one starts from.
    std::ifstream in(File(), std::ios::binary);
    good_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void TearDown() override {
    EngineTest::TearDown();
    // These settings are static and not part of the fixture, so they are set back by hand for
    // tests that run later.
    NavMesh::SetBuildSettings(NavMeshBuildSettings{});
    NavMesh::SetCacheFolder("");
    NavMesh::SetCacheName("");
    NavMesh::SetBuildOnSceneLoad(true);
    std::filesystem::remove_all(dir_);
  }
  std::string File() const { return (dir_ / "test.navmesh").string(); }

  // The file with its checksum made right again.
  static std::vector<unsigned char> Sealed(std::vector<unsigned char> b) {
    uint64_t h = 1469598103934665603ull;
    // Covers the bytes up to the last eight, which hold the sum itself. The arithmetic must match
    // the cache's own, or a damaged copy could be refused for its checksum and the tile checks
    // would not be reached. The buffer needs at least eight bytes.
    for (size_t i = 0; i + 8 < b.size(); ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
    std::memcpy(b.data() + b.size() - 8, &h, 8);
    return b;
  }
  static NavMeshCache::Result Load(const std::vector<unsigned char>& b, std::string& message) {
    uint64_t hash = 0;
    // Hands Parse the hash stored in the file, at 12 after magic and version, so a hash mismatch
    // cannot be the reason for a refusal.
    std::memcpy(&hash, b.data() + 12, 8);
    dtNavMesh* mesh = nullptr;
    int tiles = 0, polys = 0;
    const auto r = NavMeshCache::Parse(b, "test.navmesh", hash, mesh, tiles, polys, message);
    // A mesh that Parse hands out belongs to the caller; on refusal the pointer may still be null.
    if (mesh) dtFreeNavMesh(mesh);
    return r;
  }
  // Where the first tile with polygons starts in the file, and its header.
  size_t TileWithPolys(dtMeshHeader& h) const {
    size_t at = kFirstTileAt;
    // Each tile record has its data size at byte 8 and the data, starting with the header, at byte
    // 12. The bound keeps the header copy inside the file.
    while (at + 12 + sizeof h <= good_.size()) {
      uint32_t size = 0;
      std::memcpy(&size, good_.data() + at + 8, 4);
      std::memcpy(&h, good_.data() + at + 12, sizeof h);
      // The damage cases need a polygon, a detail triangle and a tree node to spoil, so a tile
      // lacking one of them is passed over.
      if (h.polyCount > 0 && h.detailTriCount > 0 && h.bvNodeCount > 0) return at + 12;
      at += 12 + size;
    }
    // Zero can stand for "none found" because a tile never starts before kFirstTileAt.
    return 0;
  }

  std::filesystem::path dir_;
  std::vector<NavMeshBuildSource> town_;
  std::vector<unsigned char> good_;
};

// Rounds up to a multiple of four, as Detour pads the sections of a tile: 5 gives 8, and 8 stays
// 8.
size_t Align4(size_t n) { return (n + 3) & ~size_t{3}; }

TEST_F(NavMeshCacheTest, ATileThatDoesNotFitTogetherIsRefusedAndTheMeshRebuilt) {
  std::string message;
  // The untouched file must load first; otherwise the refusals below would prove nothing.
  ASSERT_EQ(Load(good_, message), NavMeshCache::Result::Loaded) << message;
  dtMeshHeader h;
  const size_t tile = TileWithPolys(h);
  ASSERT_GT(tile, 0u);
  // Walks the tile's sections in Detour's order: header, vertices, polygons, links, detail meshes,
  // detail vertices, detail triangles, tree nodes. Each start builds on the one before, so a wrong
  // size shifts the rest. A vertex is three floats, 12 bytes; a detail triangle is four bytes.
  const size_t verts = tile + Align4(sizeof(dtMeshHeader));
  const size_t polys = verts + Align4(12 * static_cast<size_t>(h.vertCount));
  const size_t details = polys + Align4(sizeof(dtPoly) * h.polyCount) + Align4(sizeof(dtLink) * h.maxLinkCount);
  const size_t tris = details + Align4(sizeof(dtPolyDetail) * h.detailMeshCount) +
                      Align4(12 * static_cast<size_t>(h.detailVertCount));
  const size_t nodes = tris + Align4(4 * static_cast<size_t>(h.detailTriCount));
  auto setInt = [](std::vector<unsigned char>& b, size_t at, int v) { std::memcpy(b.data() + at, &v, 4); };
  auto setFloat = [](std::vector<unsigned char>& b, size_t at, float v) { std::memcpy(b.data() + at, &v, 4); };
  struct Case {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> damage;
    // Text expected both in Parse's message and in the log of a normal build, which shows that the
    // intended check refused the file.
    const char* log;
  };
  const char* kTile = "holds a tile whose contents do not fit together";
  const Case cases[] = {
      {"more polygons than the tile holds", [&](auto& b) { setInt(b, tile + offsetof(dtMeshHeader, polyCount), 5000); },
       kTile},
      {"a polygon corner past the vertices",
       [&](auto& b) {
         // Valid corners run from 0 to vertCount - 1, so the count itself is the smallest index
         // that is out of range.
         const uint16_t v = static_cast<uint16_t>(h.vertCount);
         std::memcpy(b.data() + polys + offsetof(dtPoly, verts), &v, 2);
       },
       kTile},
      {"a detail triangle corner past the polygon", [&](auto& b) { b[tris] = 200; }, kTile},
      {"a detail triangle with one corner twice", [&](auto& b) { b[tris + 1] = b[tris]; }, kTile},
      {"a polygon with no detail triangles", [&](auto& b) { b[details + offsetof(dtPolyDetail, triCount)] = 0; },
       kTile},
      {"a tree node naming no polygon", [&](auto& b) { setInt(b, nodes + offsetof(dtBVNode, i), h.polyCount); },
       kTile},
      {"a vertex far off", [&](auto& b) { setFloat(b, verts, 1e30f); }, kTile},
      {"a grid of a billion tiles",
       [&](auto& b) { setInt(b, kParamsAt + offsetof(dtNavMeshParams, maxTiles), 1 << 30); }, "bad header"},
      {"tiles a millimetre wide",
       [&](auto& b) { setFloat(b, kParamsAt + offsetof(dtNavMeshParams, tileWidth), 0.001f); }, "bad header"},
  };
  int builds = NavMesh::stats().builds;
  for (const Case& c : cases) {
    std::vector<unsigned char> bad = good_;
    c.damage(bad);
    // Sealing comes after the damage, as the sum has to cover the changed bytes.
    bad = Sealed(bad);
    message.clear();
    EXPECT_EQ(Load(bad, message), NavMeshCache::Result::Corrupt) << c.name;
    EXPECT_NE(message.find(c.log), std::string::npos) << c.name << ": " << message;
    // Through the game's way in: logged, built again, and the file replaced.
    {
      // The inner block closes the stream, and so flushes it, before BuildNow opens the same file.
      std::ofstream out(File(), std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bad.data()), static_cast<std::streamsize>(bad.size()));
    }
    testing_support::LogCapture log;
    NavMesh::BuildNow(town_);
    EXPECT_TRUE(log.Contains(c.log)) << c.name;
    // Had the damaged file been accepted, the count would have stood still; each case must add
    // exactly one build.
    EXPECT_EQ(NavMesh::stats().builds, ++builds) << c.name;
    EXPECT_TRUE(NavMesh::hasMesh()) << c.name;
  }
}

}  // namespace
