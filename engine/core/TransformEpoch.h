#pragma once
// A count that rises whenever any transform's pose changes: two equal
// readings mean no transform's change stamp moved in between.
#include <cstdint>
#include <vector>

namespace engine {

uint64_t TransformEpoch();

class Transform;

// Move watch: a watched transform is listed, once, the next time its world
// pose changes (also through a parent); it is then no longer watched. Whoever
// reads the list clears it; a listed transform may since have been destroyed
// (compare, never follow).
void WatchMove(const Transform* t);
std::vector<Transform*>& MovedTransforms();

// A count that rises whenever a mesh, an object's layer or an object's set of
// components changes, or a renderer's own shape settings do: with two equal
// readings, only poses can have changed any renderer's bounds.
uint64_t ShapeEpoch();
void ShapeChanged();

}  // namespace engine
