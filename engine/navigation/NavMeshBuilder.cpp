/*
 * Turns boxes and triangle meshes into a tiled Detour navmesh by way of the Recast voxel pipeline.
 * Prepare flattens the sources into world-space triangles grouped in chunks, and Make lays a tile
 * grid over their bounds, so it has to run second. BuildTile then produces one tile's data from
 * both, and BuildAll spreads those calls over threads before adding the results to a mesh on the
 * calling thread. Geometry and grid are read-only by then, which lets the workers share them
 * without locks. Hash stands apart and condenses sources and settings into one key.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

namespace {

// Triangles are culled against a tile by chunk, not one by one. A source of 700 triangles gives
// chunks of 256, 256 and 188.
constexpr int kChunkTriangles = 256;
constexpr int kMaxVertsPerPoly = 6;
constexpr uint64_t kHashVersion = 3;  // bump when the pipeline changes what a tile looks like

// Keeps Recast's error messages for the log instead of printing them.
class CaptureContext : public rcContext {
 public:
  CaptureContext() : rcContext(true) { enableTimer(false); }
  std::string errors;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category != RC_LOG_ERROR) return;
    if (!errors.empty()) errors += "; ";
    errors.append(msg, static_cast<size_t>(len));
  }
};

// Owns one Recast object and frees it on every return path; copying is deleted so that it can't be
// freed twice. The pointer may be null after a failed allocation, so callers test p before
// dereferencing.
template <class T, void (*Free)(T*)>
struct RcPtr {
  T* p = nullptr;
  explicit RcPtr(T* v) : p(v) {}
  ~RcPtr() {
    if (p) Free(p);
  }
  RcPtr(const RcPtr&) = delete;
  RcPtr& operator=(const RcPtr&) = delete;
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
  void reset() {
    if (p) Free(p);
    p = nullptr;
  }
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void GrowBounds(float* bmin, float* bmax, const float* v) {
  for (int i = 0; i < 3; ++i) {
    bmin[i] = std::min(bmin[i], v[i]);
    bmax[i] = std::max(bmax[i], v[i]);
  }
}

// Appends one source's triangles to the geometry.
void AddSource(const NavMeshBuildSource& src, float cosSlope, NavMeshGeometry& g) {
  const glm::mat3 linear(src.transform);
  const float det = glm::determinant(linear);
  const int firstTri = static_cast<int>(g.areas.size());
  const int base = static_cast<int>(g.verts.size() / 3);
  // Shifted up by one because 0 is Recast's null area: area 0 is stored as 1 and area 15 as 16.
  // BuildTile undoes the shift before the data goes to Detour.
  const unsigned char walkArea = static_cast<unsigned char>(1 + std::clamp(src.area, 0, 15));

  auto addVert = [&](const Vector3& v) {
    g.verts.push_back(v.x);
    g.verts.push_back(v.y);
    g.verts.push_back(v.z);
  };
  auto vert = [&](int i) {
    const float* p = &g.verts[static_cast<size_t>(i) * 3];
    return Vector3(p[0], p[1], p[2]);
  };
  auto addTri = [&](int a, int b, int c) {
    // Face normal in the game's winding (clockwise seen from the front).
    Vector3 n = Vector3::Cross(vert(b) - vert(a), vert(c) - vert(a));
    // A mirroring transform (negative determinant) reverses the winding, so the normal is flipped
    // back. Otherwise a floor scaled by -1 on one axis would count as a ceiling.
    if (det < 0) n = -n;
    const float len = n.magnitude();
    unsigned char area = 0;
    // The length test keeps a degenerate triangle from dividing by zero. Obstacle, steep and
    // downward faces are still appended, with area 0, because they have to block ground when they
    // are rasterized.
    if (src.kind == NavMeshSourceKind::Walkable && len > 1e-12f && n.y / len >= cosSlope) area = walkArea;
    g.tris.push_back(a);
    g.tris.push_back(b);
    g.tris.push_back(c);
    g.areas.push_back(area);
    if (area) g.hasWalkable = true;
  };

  if (src.shape == NavMeshBuildSourceShape::Box) {
    const Vector3 h = src.size * 0.5f;
    for (int i = 0; i < 8; ++i) {
      Vector3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
      addVert(MultiplyPoint(src.transform, local));
    }
    // Corner bits: 1 = +x, 2 = +y, 4 = +z. Each quad clockwise seen from outside.
    static const int kQuads[6][4] = {
        {2, 6, 7, 3},  // +y
        {0, 1, 5, 4},  // -y
        {1, 3, 7, 5},  // +x
        {0, 4, 6, 2},  // -x
        {4, 5, 7, 6},  // +z
        {0, 2, 3, 1},  // -z
    };
    for (const auto& q : kQuads) {
      addTri(base + q[0], base + q[1], base + q[2]);
      addTri(base + q[0], base + q[2], base + q[3]);
    }
  } else {
    // A mesh source without vertices or indices adds nothing, and that isn't reported as an error.
    if (!src.vertices || !src.indices) return;
    const auto& vs = *src.vertices;
    const auto& is = *src.indices;
    for (const Vector3& v : vs) addVert(MultiplyPoint(src.transform, v));
    const int nv = static_cast<int>(vs.size());
    // Leftover indices that don't fill a triangle are ignored: 8 indices give triangles at 0 and
    // 3, then 6 + 2 < 8 fails.
    for (size_t t = 0; t + 2 < is.size(); t += 3) {
      const int a = is[t], b = is[t + 1], c = is[t + 2];
      // Checked against this source's own vertex count, since base + index could otherwise land in
      // another source's vertices or past the end.
      if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) continue;
      addTri(base + a, base + b, base + c);
    }
  }

  const int lastTri = static_cast<int>(g.areas.size());
  for (int first = firstTri; first < lastTri; first += kChunkTriangles) {
    NavMeshGeometry::Chunk ch;
    ch.firstTri = first;
    ch.triCount = std::min(kChunkTriangles, lastTri - first);
    for (int i = 0; i < 3; ++i) {
      ch.bmin[i] = std::numeric_limits<float>::max();
      ch.bmax[i] = -std::numeric_limits<float>::max();
    }
    for (int t = first; t < first + ch.triCount; ++t)
      for (int k = 0; k < 3; ++k) GrowBounds(ch.bmin, ch.bmax, &g.verts[static_cast<size_t>(g.tris[t * 3 + k]) * 3]);
    g.chunks.push_back(ch);
    GrowBounds(g.bmin, g.bmax, ch.bmin);
    GrowBounds(g.bmin, g.bmax, ch.bmax);
  }
}

// One NaN or infinite value rejects the whole source. It would otherwise reach the overall bounds,
// from which the tile grid is sized.
bool SourceIsFinite(const NavMeshBuildSource& s) {
  const float* m = &s.transform[0][0];
  for (int i = 0; i < 16; ++i)
    if (!std::isfinite(m[i])) return false;
  if (!Finite(s.size)) return false;
  if (s.vertices)
    for (const Vector3& v : *s.vertices)
      if (!Finite(v)) return false;
  return true;
}

// Convex hull of the box corners seen from above, for marking.
int FootprintHull(const NavMeshCarveBox& box, float* out /* 8 * 3 */) {
  std::vector<std::pair<float, float>> p;
  for (const Vector3& c : box.corners) p.emplace_back(c.x, c.z);
  // Monotone chain hull over x and z. Sorting is what the chain relies on, and removing duplicates
  // collapses an upright box, whose top and bottom corners share x and z, from 8 points to 4.
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3) return 0;
  auto cross = [](const std::pair<float, float>& o, const std::pair<float, float>& a,
                  const std::pair<float, float>& b) {
    return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
  };
  std::vector<std::pair<float, float>> h(p.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The way back builds the other side of the hull. The limit t = k + 1 stops it from popping
  // points of the finished first side.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  // The last point pushed repeats the first, hence k - 1: a square ends with k = 5 and yields 4
  // points. Collinear points yield 2, which the caller skips. The cap of 8 matches the room in
  // out.
  const int n = static_cast<int>(std::min<size_t>(k - 1, 8));
  for (int i = 0; i < n; ++i) {
    out[i * 3 + 0] = h[static_cast<size_t>(i)].first;
    out[i * 3 + 1] = 0;
    out[i * 3 + 2] = h[static_cast<size_t>(i)].second;
  }
  return n;
}

// Hashes raw bytes in order, so 0.0 and -0.0 give different results. Value is meant for plain
// numbers; a struct with padding would bring indeterminate bytes into the key.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
};

}  // namespace

std::shared_ptr<const NavMeshGeometry> NavMeshGeometry::Prepare(const std::vector<NavMeshBuildSource>& sources,
                                                                const NavMeshBuildSettings& settings) {
  auto g = std::make_shared<NavMeshGeometry>();
  for (int i = 0; i < 3; ++i) {
    // The bounds start inverted so that the first chunk sets both ends.
    g->bmin[i] = std::numeric_limits<float>::max();
    g->bmax[i] = -std::numeric_limits<float>::max();
  }
  // A hair of tolerance so a flat face at exactly the slope limit still counts.
  const float cosSlope = std::cos(settings.agentSlope * 3.14159265f / 180.0f) - 1e-4f;
  for (const NavMeshBuildSource& s : sources)
    if (SourceIsFinite(s)) AddSource(s, cosSlope, *g);
  // Without any triangles the inverted bounds would reach the grid arithmetic. Zeros make
  // NavMeshTileGrid::Make settle on a single tile.
  if (g->chunks.empty())
    for (int i = 0; i < 3; ++i) g->bmin[i] = g->bmax[i] = 0;
  return g;
}

bool NavMeshTileGrid::Make(const NavMeshGeometry& geom, const NavMeshBuildSettings& s, NavMeshTileGrid& out,
                           std::string& error) {
  if (s.cellSize <= 0 || s.cellHeight <= 0 || s.tileSize < 16 || s.agentHeight <= 0 || s.agentRadius < 0) {
    error = "invalid build settings (cell size, cell height, tile size or agent size)";
    return false;
  }
  out.origin[0] = geom.bmin[0];
  out.origin[1] = geom.bmin[1];
  out.origin[2] = geom.bmin[2];
  // With the default settings a tile is 128 * 0.2 = 25.6 units wide, so geometry 60 units long
  // needs ceil(2.34) = 3 tiles. The max below keeps one tile for flat or empty extents.
  out.tileWorldSize = static_cast<float>(s.tileSize) * s.cellSize;
  out.tilesX = std::max(1, static_cast<int>(std::ceil((geom.bmax[0] - geom.bmin[0]) / out.tileWorldSize)));
  out.tilesZ = std::max(1, static_cast<int>(std::ceil((geom.bmax[2] - geom.bmin[2]) / out.tileWorldSize)));
  // Recast rounds span tops up to the next cell: an origin just above a multiple
  // of the cell height keeps surfaces at such heights (floors at y = 0) exact.
  out.ymin = std::floor((geom.bmin[1] - 1.0f) / s.cellHeight) * s.cellHeight + s.cellHeight * 0.01f;
  // Leaves an agent's height plus a margin above the highest surface.
  out.ymax = geom.bmax[1] + s.agentHeight + 1.0f;
  // Tile and polygon indices share 22 bits, so more tiles leave fewer polygons for each. 60 tiles
  // take 6 bits and leave 16, or 65536 polygons; 5000 take 13 and leave 9, or 512. Beyond 16384
  // tiles fewer than 8 bits remain and the grid is refused.
  const int tiles = out.tilesX * out.tilesZ;
  int tileBits = 0;
  while ((1 << tileBits) < tiles) ++tileBits;
  const int polyBits = 22 - tileBits;  // 32-bit polygon refs keep at least 10 bits of salt
  if (polyBits < 8) {
    error = "too many tiles (" + std::to_string(tiles) + "); raise the tile size";
    return false;
  }
  out.maxPolysPerTile = 1 << std::min(polyBits, 16);
  return true;
}

void NavMeshTileGrid::TileBounds(int tx, int tz, float* bmin, float* bmax) const {
  bmin[0] = origin[0] + static_cast<float>(tx) * tileWorldSize;
  bmin[1] = ymin;
  bmin[2] = origin[2] + static_cast<float>(tz) * tileWorldSize;
  bmax[0] = bmin[0] + tileWorldSize;
  bmax[1] = ymax;
  bmax[2] = bmin[2] + tileWorldSize;
}

// Builds one tile on its own, touching no shared state apart from its const inputs. Empty data
// with error left untouched means there is no ground here; a failure also returns empty data but
// fills error. The caller owns the returned data and must release it with dtFree or hand it to a
// mesh.
NavMeshTileData NavMeshBuilder::BuildTile(const NavMeshGeometry& geom, const NavMeshBuildSettings& s,
                                          const NavMeshTileGrid& grid, int tx, int tz,
                                          const std::vector<NavMeshCarveBox>& carve, std::string* error) {
  NavMeshTileData result;
  CaptureContext ctx;
  rcConfig cfg;
  std::memset(&cfg, 0, sizeof cfg);
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Converts world sizes to whole voxels on the cautious side: height and radius round up, climb
  // rounds down. The defaults give 2.0 / 0.1 = 20 cells of height, 0.4 / 0.1 = 4 of climb and 0.5
  // / 0.2 = 2.5, so 3, of radius.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.tileSize = s.tileSize;
  // The tile is voxelized with a rim of its neighbours' geometry; without it, erosion would treat
  // the tile seams as walls. A radius of 3 cells gives a border of 6 and a field 128 + 12 = 140
  // cells wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;

  float tmin[3], tmax[3];
  grid.TileBounds(tx, tz, tmin, tmax);
  rcVcopy(cfg.bmin, tmin);
  rcVcopy(cfg.bmax, tmax);
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] -= border;
  cfg.bmin[2] -= border;
  cfg.bmax[0] += border;
  cfg.bmax[2] += border;

  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + (ctx.errors.empty() ? "" : ": " + ctx.errors);
    return NavMeshTileData{};
  };

  // Compares x and z only, as a tile spans the full height of the grid. Boxes that just touch
  // count as overlapping.
  auto overlaps = [&](const float* bmin, const float* bmax) {
    return !(bmin[0] > cfg.bmax[0] || bmax[0] < cfg.bmin[0] || bmin[2] > cfg.bmax[2] || bmax[2] < cfg.bmin[2]);
  };

  // Only tiles with something to walk on get the full pipeline.
  bool anyWalkable = false;
  std::vector<const NavMeshGeometry::Chunk*> chunks;
  for (const auto& ch : geom.chunks) {
    if (!overlaps(ch.bmin, ch.bmax)) continue;
    // Chunks with nothing walkable are collected too, since their triangles can block ground from
    // other chunks.
    chunks.push_back(&ch);
    if (!anyWalkable)
      for (int t = ch.firstTri; t < ch.firstTri + ch.triCount; ++t)
        if (geom.areas[static_cast<size_t>(t)]) {
          anyWalkable = true;
          break;
        }
  }
  if (!anyWalkable) return result;

  RcPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid.p || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("heightfield");
  const int nverts = static_cast<int>(geom.verts.size() / 3);
  for (const auto* ch : chunks) {
    if (!rcRasterizeTriangles(&ctx, geom.verts.data(), nverts, &geom.tris[static_cast<size_t>(ch->firstTri) * 3],
                              &geom.areas[static_cast<size_t>(ch->firstTri)], ch->triCount, *solid,
                              cfg.walkableClimb))
      return fail("rasterize");
  }
  // This filter can make a span walkable when it lies within climb height of walkable ground
  // below, as with a kerb. The two after it only take ground away, so they have to run later to
  // have the last word.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("compact heightfield");
  // The compact field replaces the spans from here on. Freeing them now lowers peak memory, which
  // counts when several threads build tiles at once.
  solid.reset();

  // Carving before erosion, so agents keep their radius away from the box.
  for (const NavMeshCarveBox& box : carve) {
    const float bmin[3] = {box.boundsMin.x, box.boundsMin.y, box.boundsMin.z};
    const float bmax[3] = {box.boundsMax.x, box.boundsMax.y, box.boundsMax.z};
    if (!overlaps(bmin, bmax)) continue;
    float hull[8 * 3];
    const int n = FootprintHull(box, hull);
    if (n < 3) continue;
    // The range starts an agent's height below the box so that ground with too little headroom
    // goes as well. For an agent 2.0 high, a box from 1.5 to 2.5 clears heights -0.5 to 2.5, floor
    // at 0 included; a box starting at 3.0 clears from 1.0 and leaves that floor.
    rcMarkConvexPolyArea(&ctx, hull, n, box.boundsMin.y - s.agentHeight, box.boundsMax.y, RC_NULL_AREA, *chf);
  }

  // The order is fixed: erosion changes which cells are walkable, the distance field measures what
  // remains, and the regions are grown from that field.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erode");
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");

  RcPtr<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
  if (!cset.p || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return fail("contours");
  // Ground that was all filtered, carved or eroded away is a normal empty tile, not a failure.
  if (cset->nconts == 0) return result;

  RcPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh.p || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("polygon mesh");
  RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh.p ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("detail mesh");
  // The detail mesh samples heights from the compact field, so it can't be freed any earlier.
  chf.reset();
  cset.reset();

  if (pmesh->npolys == 0) return result;
  // The count has to fit the polygon bits that the grid left for a tile reference.
  if (pmesh->npolys > grid.maxPolysPerTile) return fail("too many polygons in one tile; lower the tile size");
  if (pmesh->nverts >= 0xffff) return fail("too many vertices in one tile; lower the tile size");

  // Detour keeps the area index itself; the flag bit is what area masks test.
  for (int i = 0; i < pmesh->npolys; ++i) {
    // Undoes the shift made in AddSource: a stored 4 becomes area 3 with flag 1 << 3 = 8.
    const int area = std::clamp(static_cast<int>(pmesh->areas[i]) - 1, 0, 15);
    pmesh->areas[i] = static_cast<unsigned char>(area);
    pmesh->flags[i] = static_cast<unsigned short>(1u << area);
  }

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof params);
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike their cfg namesakes, which are in voxels.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  // Taken from the polygon mesh because its bounds no longer include the border, while those in
  // cfg still do.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return fail("tile data");
  result.data = data;
  result.size = size;
  result.polys = pmesh->npolys;
  return result;
}

// Origin and tile size match those used by TileBounds, so tile x,z lands where its data was built.
// The caller owns the mesh; on failure the result is null and error is set.
dtNavMesh* NavMeshBuilder::CreateEmptyMesh(const NavMeshTileGrid& grid, std::string& error) {
  dtNavMeshParams params;
  std::memset(&params, 0, sizeof params);
  rcVcopy(params.orig, grid.origin);
  params.tileWidth = grid.tileWorldSize;
  params.tileHeight = grid.tileWorldSize;
  params.maxTiles = grid.tilesX * grid.tilesZ;
  params.maxPolys = grid.maxPolysPerTile;
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    dtFreeNavMesh(mesh);
    error = "navmesh init failed";
    return nullptr;
  }
  return mesh;
}

// Returns a mesh the caller owns, or null when cancelled or when the mesh can't be created; the
// two counts are left unset in those cases. A tile that fails is logged and left out, so the mesh
// may have holes or even no tiles.
dtNavMesh* NavMeshBuilder::BuildAll(const NavMeshGeometry& geom, const NavMeshBuildSettings& settings,
                                    const NavMeshTileGrid& grid, int threads, const std::atomic<bool>& cancel,
                                    std::vector<std::string>& log, int& tileCount, int& polyCount) {
  const int total = grid.tilesX * grid.tilesZ;
  std::vector<NavMeshTileData> tiles(static_cast<size_t>(total));
  std::vector<std::string> errors(static_cast<size_t>(total));
  std::atomic<int> next{0};
  auto work = [&] {
    // The atomic counter gives each index to one worker, which writes only to that index's slots,
    // so no lock is needed. With 3 tiles along x, index 7 is tile 1,2. Cancelling is noticed
    // between tiles; a tile already started runs to its end.
    for (int i = next++; i < total && !cancel.load(std::memory_order_relaxed); i = next++)
      tiles[static_cast<size_t>(i)] = BuildTile(geom, settings, grid, i % grid.tilesX, i / grid.tilesX, {},
                                                &errors[static_cast<size_t>(i)]);
  };
  threads = std::clamp(threads, 1, std::max(1, total));
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too: 4 threads means 3 spawned here.
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  // The slots may be read or freed only after every worker has finished.
  for (auto& t : pool) t.join();

  auto freeAll = [&] {
    for (auto& t : tiles)
      if (t.data) dtFree(t.data);
  };
  if (cancel.load()) {
    freeAll();
    return nullptr;
  }
  std::string error;
  dtNavMesh* mesh = CreateEmptyMesh(grid, error);
  if (!mesh) {
    freeAll();
    log.push_back(error);
    return nullptr;
  }
  tileCount = 0;
  polyCount = 0;
  for (int i = 0; i < total; ++i) {
    auto& t = tiles[static_cast<size_t>(i)];
    if (!errors[static_cast<size_t>(i)].empty())
      log.push_back("tile " + std::to_string(i % grid.tilesX) + "," + std::to_string(i / grid.tilesX) + ": " +
                    errors[static_cast<size_t>(i)]);
    if (!t.data) continue;
    // With DT_TILE_FREE_DATA the mesh takes over the buffer, but only if the call succeeds. A
    // rejected buffer still belongs to this function and is freed here.
    if (dtStatusFailed(mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(t.data);
      log.push_back("tile " + std::to_string(i) + " rejected by the navmesh");
    } else {
      ++tileCount;
      polyCount += t.polys;
    }
    t.data = nullptr;
  }
  return mesh;
}

// Hashes each source separately and sorts the results, so the order in which sources were
// collected doesn't change the key. Duplicates stay in the list, so two equal sources give other
// input than one.
uint64_t NavMeshBuilder::Hash(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& s) {
  std::vector<uint64_t> each;
  each.reserve(sources.size());
  for (const NavMeshBuildSource& src : sources) {
    Fnv f;
    f.Value(static_cast<int>(src.shape));
    f.Value(static_cast<int>(src.kind));
    f.Value(src.area);
    f.Bytes(&src.transform[0][0], sizeof(float) * 16);
    f.Value(src.size.x);
    f.Value(src.size.y);
    f.Value(src.size.z);
    // Boxes ignore the vertex and index arrays, so those don't enter a box's hash. Meshes are
    // hashed by content, not by pointer, so equal data in another allocation gives the same value.
    if (src.shape == NavMeshBuildSourceShape::Mesh) {
      if (src.vertices) f.Bytes(src.vertices->data(), src.vertices->size() * sizeof(Vector3));
      if (src.indices) f.Bytes(src.indices->data(), src.indices->size() * sizeof(int));
    }
    each.push_back(f.h);
  }
  std::sort(each.begin(), each.end());
  Fnv f;
  f.Value(kHashVersion);
  f.Value(s.agentRadius);
  f.Value(s.agentHeight);
  f.Value(s.agentClimb);
  f.Value(s.agentSlope);
  f.Value(s.cellSize);
  f.Value(s.cellHeight);
  f.Value(s.tileSize);
  f.Value(s.minRegionArea);
  f.Value(s.mergeRegionArea);
  f.Value(s.edgeMaxLength);
  f.Value(s.edgeMaxError);
  f.Value(s.detailSampleDistance);
  f.Value(s.detailSampleMaxError);
  f.Value(each.size());
  if (!each.empty()) f.Bytes(each.data(), each.size() * sizeof(uint64_t));
  return f.h;
}

}  // namespace engine
