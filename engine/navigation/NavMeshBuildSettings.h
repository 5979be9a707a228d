#pragma once
// Agent and voxel settings of the navmesh build. Every field is part of the
// cache key, so changing one rebuilds the mesh.
namespace engine {

struct NavMeshBuildSettings {
  // The agent the mesh is built for.
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;   // highest step
  float agentSlope = 45.0f;  // degrees
  // Voxels.
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  int tileSize = 128;  // cells per tile side
  // Regions smaller than this (m^2) are dropped; smaller than merge area are merged.
  float minRegionArea = 2.0f;
  float mergeRegionArea = 16.0f;
  // Polygon simplification.
  float edgeMaxLength = 12.0f;
  float edgeMaxError = 1.3f;
  float detailSampleDistance = 6.0f;  // in cells; below 0.9 no detail samples
  float detailSampleMaxError = 1.0f;  // in cell heights
};

}  // namespace engine
