/*
 * Answers position, path, ray and edge queries against the installed mesh. Each query resets its
 * result, gives up if no mesh is ready, builds a filter from the area mask, and snaps the input
 * point to the nearest polygon before asking Detour for the rest. The queries share one
 * dtNavMeshQuery, whose search state is overwritten by each search, so they must not run at the
 * same time on several threads.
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

constexpr int kMaxPathPolys = 4096;
// Farthest that FindClosestEdge looks for an edge, in world units.
constexpr float kWallSearchRadius = 100.0f;

}  // namespace

// ---- queries

void NavMesh::MakeFilter(int areaMask, dtQueryFilter& f) const {
  // Detour polygon flags are 16 bits wide, so higher mask bits are dropped: -1 becomes 0xffff. A
  // polygon passes if it shares at least one flag with the mask, and a mask of 0 finds nothing.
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
  // Sums over the edges, wrapping from the last vertex to the first, so the result doesn't hang on
  // three vertices that may lie in a line. The unit square (0,0,0), (0,0,1), (1,0,1), (1,0,0)
  // gives (0, 2, 0).
  for (int i = 0; i < poly->vertCount; ++i) {
    const Vector3 a = V(&tile->verts[poly->verts[i] * 3]);
    const Vector3 b = V(&tile->verts[poly->verts[(i + 1) % poly->vertCount] * 3]);
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  if (n.y < 0) n = -n;
  n = n.normalized();
  // A polygon without area has no direction; up stands in for it.
  return n.sqrMagnitude() > 0 ? n : Vector3::up();
}

}  // namespace

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  NavMesh& n = Get();
  // Written as a negation so that NaN is turned away along with negative distances.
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
  // Detour searches a box, whose corners lie farther off than maxDistance. With maxDistance 1, a
  // point 0.8 away along both x and z is in the box, but at distance 1.13 it is rejected here.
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
  // Half extents of the search: 1 unit sideways and a full agent height up and down. An endpoint
  // farther from the mesh than that finds no polygon.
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
  // When the target can't be reached, findPath still succeeds and ends at the polygon nearest to
  // it. A path cut short by the node pool or by kMaxPathPolys shows up here in the same way.
  const bool partial = polys[static_cast<size_t>(count - 1)] != endRef;
  float endPos[3];
  dtVcopy(endPos, eNear);
  // The path then ends at the point of its last polygon closest to the target, since the target
  // itself lies outside the corridor.
  if (partial) n.query_->closestPointOnPoly(polys[static_cast<size_t>(count - 1)], eNear, endPos, nullptr);
  // Room for start, end and a corner at each crossing: 3 polygons have 2 crossings and get space
  // for 5 corners.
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

// Returns true if the way is blocked. On false, hit still holds the end point, distance and area
// if the ray ran its full length, but hit.hit stays false.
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
  // Detour casts along the surface and ignores height. Levelling the end keeps the interpolated
  // point at the start's height until getPolyHeight corrects it.
  e[1] = start[1];
  float t = 0, normal[3] = {0, 0, 0};
  dtPolyRef visited[256];
  int nvisited = 0;
  if (dtStatusFailed(n.query_->raycast(startRef, start, e, &filter, &t, normal, visited, &nvisited, 256)))
    return false;
  // The polygon the ray ended in, used for the height and the area.
  const dtPolyRef last = nvisited > 0 ? visited[nvisited - 1] : startRef;
  float end[3];
  // FLT_MAX is Detour's sign that the ray reached its end. Otherwise t is the fraction travelled:
  // from x 0 to 10, t = 0.3 stops at x = 3.
  if (t == FLT_MAX) {
    dtVcopy(end, e);
  } else {
    dtVlerp(end, start, e, t);
  }
  float h = end[1];
  // If the height lookup fails, the end keeps the start's height.
  if (dtStatusSucceed(n.query_->getPolyHeight(last, end, &h))) end[1] = h;
  int area = 0;
  PolyNormal(*n.mesh_, last, area);
  hit.position = V(end);
  // Measured from the snapped start, not from sourcePosition.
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
  // With no wall in range Detour reports the search radius itself as the distance, which is why
  // reaching it counts as not found.
  if (dtStatusFailed(n.query_->findDistanceToWall(startRef, start, kWallSearchRadius, &filter, &dist, pos, normal)) ||
      dist >= kWallSearchRadius)
    return false;
  int area = 0;
  PolyNormal(*n.mesh_, startRef, area);
  hit.position = V(pos);
  hit.normal = V(normal);
  hit.distance = dist;
  // The area is that of the polygon under the start, not of one beside the edge found.
  hit.mask = 1 << area;
  hit.hit = true;
  return true;
}

}  // namespace engine
