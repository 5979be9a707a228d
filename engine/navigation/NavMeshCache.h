#pragma once
// The built navmesh on disk, keyed by the hash of geometry and settings, so a
// second load of the same town skips Recast entirely.
#include <cstdint>
#include <string>
#include <vector>

class dtNavMesh;

namespace engine {

class NavMeshCache {
 public:
  enum class Result { Loaded, Missing, Mismatch, Corrupt };

  // On Loaded, `mesh` owns a ready navmesh and `tiles` counts its tiles.
  static Result Load(const std::string& path, uint64_t hash, dtNavMesh*& mesh, int& tiles, int& polys,
                     std::string& message);
  // The same from the file's bytes; `path` names it in messages.
  static Result Parse(const std::vector<unsigned char>& bytes, const std::string& path, uint64_t hash,
                      dtNavMesh*& mesh, int& tiles, int& polys, std::string& message);
  // Writes atomically (temporary file, then rename).
  static bool Save(const std::string& path, uint64_t hash, const dtNavMesh& mesh, std::string& message);
};

}  // namespace engine
