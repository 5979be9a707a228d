/*
 * Dents meshes by moving vertices near a hit and restores them on repair. ApplyImpact turns the
 * controller's sums into a point, direction and depth for Dent, which has OriginalOf store a
 * mesh's vertices before first changing them. Those stored positions limit later dents and are
 * what Repair writes back.
 */
#include "packages/vehicle/VehicleDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "packages/vehicle/VehicleController.h"

namespace packages::vehicle {

using engine::Vector3;

void VehicleDamage::Start() {
  if (meshes.empty())
    for (engine::MeshFilter* f : GetComponentsInChildren<engine::MeshFilter>(true)) meshes.emplace_back(f);
}

void VehicleDamage::ApplyImpact(const VehicleController& c) {
  if (c.impactCount() <= 0) return;
  // Two impacts summing to 20 m/s average 10; that is 6 above minSpeed 4, so the dent is 0.06 m
  // deep.
  const float speed = c.impactSpeed() / static_cast<float>(c.impactCount());
  if (!(speed > minSpeed)) return;
  // The other side came at us along its relative velocity: the dent goes that way.
  Vector3 dir = c.impactVelocity();
  // Opposite hits can cancel out and leave no direction to push in.
  if (dir.sqrMagnitude() < 1e-8f) return;
  Dent(c.impactPoint(), dir.normalized(), (speed - minSpeed) * depthPerSpeed);
}

// The pointer holds only until another filter is added, since growing the vector may move its
// elements.
VehicleDamage::Original* VehicleDamage::OriginalOf(engine::MeshFilter* filter) {
  for (Original& o : originals_.value)
    if (o.filter.get() == filter) return &o;
  std::shared_ptr<engine::Mesh> mesh = filter->mesh();
  if (!mesh) return nullptr;
  originals_.value.push_back({engine::Handle<engine::MeshFilter>(filter), mesh, mesh->vertices()});
  return &originals_.value.back();
}

void VehicleDamage::Dent(const Vector3& point, const Vector3& direction, float depth) {
  if (!std::isfinite(depth) || depth <= 0 || radius <= 0) return;
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return;
  depth = std::min(depth, maxDepth);
  bool any = false;
  for (auto& h : meshes) {
    engine::MeshFilter* f = h.get();
    if (!f || !f->sharedMesh()) continue;
    Original* o = OriginalOf(f);
    if (!o) continue;
    const engine::Transform* t = f->transform();
    const Vector3 local = t->InverseTransformPoint(point);
    const Vector3 push = t->InverseTransformDirection(direction).normalized();
    std::vector<Vector3> v = o->mesh->vertices();
    bool moved = false;
    for (size_t i = 0; i < v.size() && i < o->vertices.size(); ++i) {
      // Distance is taken from the stored position, so earlier dents don't shift the affected
      // area. With depth 0.1 and radius 0.8, a vertex 0.4 away moves 0.05.
      const float d = Vector3::Distance(o->vertices[i], local);
      if (d >= radius) continue;
      Vector3 next = v[i] + push * (depth * (1.0f - d / radius));
      // No vertex goes deeper than maxDepth from where it was made.
      Vector3 off = next - o->vertices[i];
      if (off.magnitude() > maxDepth) next = o->vertices[i] + off.normalized() * maxDepth;
      v[i] = next;
      moved = true;
    }
    if (moved) {
      o->mesh->SetVertices(std::move(v));
      any = true;
    }
  }
  // One call counts as one dent, however many meshes moved.
  if (any) ++dents_;
}

void VehicleDamage::Repair() {
  for (Original& o : originals_.value)
    if (o.mesh) o.mesh->SetVertices(o.vertices);
  dents_ = 0;
}

}  // namespace packages::vehicle
