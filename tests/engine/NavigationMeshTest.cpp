/*
 * Exercises the NavMesh static interface: building from sources or from the scene, queries, the
 * cache file, carving obstacles and dropping the mesh. Builds run either to the end with BuildNow
 * or in the background with BuildAsync, where WaitForPendingWork makes the result visible to
 * queries. Because the settings and the cache folder are static, the fixture gives each test a
 * folder of its own and restores the defaults afterwards. Many checks read NavMesh::stats(), whose
 * counters tell a real build from a load or a carve.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/Support.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class NavMeshTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps parallel test processes apart, and the counter keeps the tests within
    // one process apart.
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("quillmere-navmesh-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    NavMesh::SetCacheFolder(dir_.string());
    NavMesh::SetCacheName("test");
    // Off by default, so most tests really build; those about the cache switch it on themselves.
    NavMesh::SetCacheEnabled(false);
    NavMesh::SetBuildOnSceneLoad(false);
    NavMeshBuildSettings s;
    s.tileSize = 64;
    NavMesh::SetBuildSettings(s);
  }
  // The folder is deleted last, once the engine is down and the cache no longer points into it.
  void TearDown() override {
    EngineTest::TearDown();
    NavMesh::SetBuildSettings(NavMeshBuildSettings{});
    NavMesh::SetCacheFolder("");
    NavMesh::SetCacheName("");
    NavMesh::SetCacheEnabled(true);
    NavMesh::SetBuildOnSceneLoad(true);
    std::filesystem::remove_all(dir_);
  }

  static NavMeshBuildSource Box(const Vector3& center, const Vector3& size,
                                NavMeshSourceKind kind = NavMeshSourceKind::Walkable) {
    return NavMeshBuildSource::Box(TRS(center, Quaternion::identity(), Vector3::one()), size, kind);
  }
  // 40 m of ground, a block at x -2..2 z -4..4, and an island 50 m away.
  static std::vector<NavMeshBuildSource> Town(float blockX = 0) {
    return {Box({0, -0.5f, 0}, {40, 1, 40}), Box({blockX, 1, 0}, {4, 2, 8}, NavMeshSourceKind::Obstacle),
            Box({70, -0.5f, 0}, {10, 1, 10})};
  }

  // Names the file for the cache name \"test\" only; a test that changes the name must set it back
  // before relying on this path.
  std::string CacheFile() const { return (dir_ / "test.navmesh").string(); }

  std::filesystem::path dir_;
};

TEST_F(NavMeshTest, QueriesSeeNoMeshBeforeTheBuildFinishes) {
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 10}, hit, 2, NavMesh::AllAreas));
  NavMesh::BuildAsync(Town());
  // BuildAsync returns with the build still open. Until it is finished, queries fail as they do
  // with no mesh at all, instead of answering from a half-built one.
  EXPECT_TRUE(NavMesh::isBuilding());
  EXPECT_FALSE(NavMesh::hasMesh());
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 10}, hit, 2, NavMesh::AllAreas));
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  NavMesh::WaitForPendingWork();
  EXPECT_FALSE(NavMesh::isBuilding());
  EXPECT_TRUE(NavMesh::hasMesh());
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 10}, hit, 2, NavMesh::AllAreas));
  // 40 / 12.8 is 3.1, so the ground alone spans at least four tiles each way.
  EXPECT_GT(NavMesh::stats().tiles, 4);  // 40 m over 12.8 m tiles
}

TEST_F(NavMeshTest, SamplePositionSnapsOntoTheMeshWithinMaxDistance) {
  NavMesh::BuildNow(Town());
  // The expected point and tolerance are read only for hits, so the misses leave them empty.
  struct Case {
    Vector3 from;
    float maxDistance;
    bool hit;
    Vector3 expect;
    float tolerance;
  };
  // The pairs straddle the reach: (5, 1, 10) is 1 m above the ground, found within 2 but not
  // within 0.5. From x = 23 the eroded rim at 19.3 is 3.7 m away, found within 5 but not within 2.
  const Case cases[] = {
      {{5, 1, 10}, 2, true, {5, 0, 10}, 0.1f},         // above the ground
      {{5, 1, 10}, 0.5f, false, {}, 0},                // too far above
      {{23, 0, 10}, 2, false, {}, 0},                  // beside the ground, out of reach
      {{23, 0, 10}, 5, true, {19.3f, 0, 10}, 0.3f},    // edge eroded by the agent radius
      {{0, 0, 0}, 1, false, {}, 0},                    // inside the block
      {{-1.5f, 0, 0}, 2, true, {-2.7f, 0, 0}, 0.3f},   // pushed out of the block's side
      {{70, 0.2f, 0}, 1, true, {70, 0, 0}, 0.1f},      // the island
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    const bool got = NavMesh::SamplePosition(c.from, hit, c.maxDistance, NavMesh::AllAreas);
    EXPECT_EQ(got, c.hit) << c.from.x << "," << c.from.y << "," << c.from.z << " within " << c.maxDistance;
    EXPECT_EQ(hit.hit, c.hit);
    if (!got) {
      // A miss reports infinity rather than 0, so it cannot be read as a hit on the spot. The
      // position is not checked in that case.
      EXPECT_EQ(hit.distance, Mathf::Infinity);
      continue;
    }
    EXPECT_LT(Vector3::Distance(hit.position, c.expect), c.tolerance) << hit.position.x << "," << hit.position.z;
    // The distance is measured in space from the point asked about, height included, not just in
    // plan.
    EXPECT_NEAR(hit.distance, Vector3::Distance(c.from, hit.position), 1e-3f);
    EXPECT_LE(hit.distance, c.maxDistance);
    EXPECT_GT(hit.normal.y, 0.99f);
    // The mask holds the bit of the polygon's area: plain ground is area 0, hence 1 << 0 = 1.
    EXPECT_EQ(hit.mask, 1);
  }
  // Area masks filter: no polygon has area 3.
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 10}, hit, 2, 1 << 3));
}

TEST_F(NavMeshTest, CalculatePathGoesAroundTheBlock) {
  NavMesh::BuildNow(Town());
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // Start, two corners of the block, goal.
  ASSERT_GE(path.corners.size(), 4u);
  EXPECT_LT(Vector3::Distance(path.corners.front(), {-6, 0, 0}), 0.1f);
  EXPECT_LT(Vector3::Distance(path.corners.back(), {6, 0, 0}), 0.1f);
  // Worked out: each outer leg is sqrt(3.4^2 + 4.6^2) = 5.7 m and the one along the block 5.2 m,
  // together about 16.6 m.
  float length = 0;
  for (size_t i = 1; i < path.corners.size(); ++i) {
    length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
    // Every leg stays out of the block (checked at its midpoint).
    const Vector3 mid = (path.corners[i - 1] + path.corners[i]) * 0.5f;
    EXPECT_FALSE(std::fabs(mid.x) < 2.0f && std::fabs(mid.z) < 4.0f);
  }
  // Round the eroded corners near (+-2.6, 4.6): about 16.6 m.
  EXPECT_NEAR(length, 16.6f, 0.8f);
  // Only the turns in between are checked. Writing i + 1 < size() rather than i < size() - 1
  // avoids unsigned wraparound if the list were empty.
  for (size_t i = 1; i + 1 < path.corners.size(); ++i)
    EXPECT_FALSE(std::fabs(path.corners[i].x) < 2.5f && std::fabs(path.corners[i].z) < 4.5f);

  Vector3 buf[2];
  // The path has at least four corners, but no more than the buffer holds are written, and the
  // return value is that number.
  EXPECT_EQ(path.GetCornersNonAlloc(buf, 2), 2);
  EXPECT_EQ(buf[0], path.corners[0]);

  // A clear line is one leg.
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 10}, {6, 0, 10}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.corners.size(), 2u);

  // The island cannot be reached: partial, ending as near as the ground goes.
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {70, 0, 0}, NavMesh::AllAreas, path));
  // A partial path still returns true, so callers that need to arrive must look at the status as
  // well.
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  EXPECT_GT(path.corners.back().x, 18.0f);
  EXPECT_LT(path.corners.back().x, 20.0f);

  // Nowhere near the mesh: no path.
  EXPECT_FALSE(NavMesh::CalculatePath({-6, 0, 0}, {0, 40, 0}, NavMesh::AllAreas, path));
  // The path object still held corners from the calls before; a failed search clears them, so no
  // stale route is left to follow.
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshTest, RaycastStopsAtTheBlockAndFindClosestEdgeFindsIt) {
  NavMesh::BuildNow(Town());
  NavMeshHit hit;
  // True means something is in the way, as with a physics ray; a clear line returns false.
  ASSERT_TRUE(NavMesh::Raycast({-6, 0, 0}, {6, 0, 0}, hit, NavMesh::AllAreas));
  EXPECT_TRUE(hit.hit);
  // The block's side plus the agent radius and a cell or two of voxel rounding.
  EXPECT_NEAR(hit.position.x, -2.7f, 0.25f);
  EXPECT_NEAR(hit.distance, 3.3f, 0.25f);
  // The normal points back from the block towards the start.
  EXPECT_LT(hit.normal.x, -0.9f);

  EXPECT_FALSE(NavMesh::Raycast({-6, 0, 10}, {6, 0, 10}, hit, NavMesh::AllAreas));
  EXPECT_FALSE(hit.hit);
  // Even without a hit the position is filled in, with the end of the ray.
  EXPECT_NEAR(hit.position.x, 6.0f, 0.05f);

  ASSERT_TRUE(NavMesh::FindClosestEdge({-4, 0, 0}, hit, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.x, -2.7f, 0.25f);
  // From x = -4 to the eroded side at -2.7 is 1.3 m.
  EXPECT_NEAR(hit.distance, 1.3f, 0.25f);
  EXPECT_LT(hit.normal.x, -0.9f);
  // Near the outer rim the rim is closer.
  ASSERT_TRUE(NavMesh::FindClosestEdge({-18, 0, 10}, hit, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.x, -19.3f, 0.25f);
}

TEST_F(NavMeshTest, CacheIsReusedAndRebuiltWhenTheGeometryChanges) {
  NavMesh::SetCacheEnabled(true);
  {
    LogCapture log;
    NavMesh::BuildNow(Town());
    EXPECT_TRUE(log.Contains("NavMesh: built"));
    EXPECT_TRUE(log.Contains("cached in"));
  }
  EXPECT_EQ(NavMesh::stats().builds, 1);
  EXPECT_EQ(NavMesh::stats().cacheWrites, 1);
  EXPECT_FALSE(NavMesh::stats().lastFromCache);
  EXPECT_TRUE(std::filesystem::exists(CacheFile()));
  // Kept to compare with the loaded mesh, which must have as many tiles as the built one.
  const int tiles = NavMesh::stats().tiles;

  // Same geometry in another order: loaded, not built.
  {
    LogCapture log;
    std::vector<NavMeshBuildSource> shuffled = Town();
    // Swaps ground and island. The cache is matched by what the sources are, not by the order they
    // come in, so collecting them in another order costs no rebuild.
    std::swap(shuffled[0], shuffled[2]);
    NavMesh::BuildNow(shuffled);
    EXPECT_TRUE(log.Contains("from cache"));
  }
  EXPECT_EQ(NavMesh::stats().builds, 1);
  EXPECT_EQ(NavMesh::stats().cacheLoads, 1);
  EXPECT_TRUE(NavMesh::stats().lastFromCache);
  EXPECT_EQ(NavMesh::stats().tiles, tiles);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_GE(path.corners.size(), 4u);

  // The block moved: the cache no longer fits.
  {
    LogCapture log;
    // The block now covers x 8 to 12 and leaves the line from -6 to 6 clear, so the two-corner
    // path below proves the new mesh is in use and not the cached one.
    NavMesh::BuildNow(Town(10));
    EXPECT_TRUE(log.Contains("other geometry"));
    EXPECT_TRUE(log.Contains("NavMesh: built"));
  }
  EXPECT_EQ(NavMesh::stats().builds, 2);
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.corners.size(), 2u);

  // Other settings are other geometry too.
  NavMeshBuildSettings s = NavMesh::buildSettings();
  // The agent radius changes how far edges are eroded, so a mesh built with another radius must
  // not be reused.
  s.agentRadius = 0.3f;
  NavMesh::SetBuildSettings(s);
  NavMesh::BuildNow(Town(10));
  EXPECT_EQ(NavMesh::stats().builds, 3);
  // The same call again is a load: the rebuild replaced the old file, so the build count stays at
  // 3 and the loads go to 2.
  NavMesh::BuildNow(Town(10));
  EXPECT_EQ(NavMesh::stats().builds, 3);
  EXPECT_EQ(NavMesh::stats().cacheLoads, 2);
}

// A run that ends, or a scene that changes, before the mesh is done must not
// throw the build away: the next start would build cold again.
TEST_F(NavMeshTest, ABuildCutShortStillWritesTheCache) {
  NavMesh::SetCacheEnabled(true);
  // The lambdas capture nothing, which is what lets them convert to plain function pointers.
  struct Case {
    const char* name;
    void (*cut)();
  };
  const Case cases[] = {
      {"engine reset (the end of a run)", [] { Engine::Get().Reset(); }},
      {"a new build replaces it", [] {
         // The name changes before the replacing build starts. The cut build must still be written
         // under the name it was started with, or the check for the first file fails.
         NavMesh::SetCacheName("other");
         NavMesh::BuildAsync({Box({0, -0.5f, 0}, {20, 1, 20})});
         NavMesh::WaitForPendingWork();
       }},
      {"the mesh is removed", [] {
         NavMesh::RemoveAllNavMeshData();
         NavMesh::WaitForPendingWork();
       }},
  };
  for (const Case& c : cases) {
    // Each case starts without a cache file, so the one found afterwards can only come from the
    // build that was cut short.
    std::filesystem::remove_all(dir_);
    NavMesh::SetCacheName("test");
    NavMesh::BuildAsync(Town());
    // If the build were already over there would be nothing to cut short and the case would prove
    // nothing.
    ASSERT_TRUE(NavMesh::isBuilding()) << c.name;
    {
      LogCapture log;
      c.cut();
      EXPECT_TRUE(log.Contains("finished and was cached")) << c.name;
    }
    EXPECT_FALSE(NavMesh::isBuilding()) << c.name;
    ASSERT_TRUE(std::filesystem::exists(CacheFile())) << c.name;

    // The next start loads it instead of building.
    NavMesh::SetCacheName("test");
    LogCapture log;
    NavMesh::BuildNow(Town());
    EXPECT_TRUE(log.Contains("from cache")) << c.name;
    EXPECT_TRUE(NavMesh::stats().lastFromCache) << c.name;
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path)) << c.name;
  }
  // No temporaries left beside the caches.
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    EXPECT_EQ(entry.path().extension(), ".navmesh") << entry.path();
}

TEST_F(NavMeshTest, CorruptCacheIsLoggedAndRebuilt) {
  NavMesh::SetCacheEnabled(true);
  NavMesh::BuildNow(Town());
  // The intact bytes are read once up front, because each case overwrites the file and needs them
  // as its starting point.
  std::string good;
  {
    std::ifstream in(CacheFile(), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The cases below cut the file in half and change its middle byte, which needs a file with real
  // content.
  ASSERT_GT(good.size(), 1000u);
  struct Case {
    const char* name;
    std::string bytes;
    const char* log;
  };
  std::string flipped = good;
  // XOR with a nonzero value is certain to change the byte, while the length stays the same, so
  // only a check of the content can notice it.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
  // Files that do not begin like a cache are turned away as such. The truncated and flipped ones
  // keep their beginning and have to be caught by the checksum.
  const Case cases[] = {
      {"garbage", std::string(300, 'x'), "not a navmesh cache file"},
      {"empty", "", "not a navmesh cache file"},
      {"truncated", good.substr(0, good.size() / 2), "checksum"},
      {"flipped byte", flipped, "checksum"},
  };
  int builds = NavMesh::stats().builds;
  for (const Case& c : cases) {
    {
      // The inner scope closes the stream, so the bytes are on disk before the build reads them.
      std::ofstream out(CacheFile(), std::ios::binary | std::ios::trunc);
      out << c.bytes;
    }
    LogCapture log;
    NavMesh::BuildNow(Town());
    EXPECT_TRUE(log.Contains(c.log)) << c.name;
    EXPECT_TRUE(log.Contains("rebuilding")) << c.name;
    // The expected count rises by exactly one per case: the bad file costs one build, and the
    // second BuildNow below loads.
    EXPECT_EQ(NavMesh::stats().builds, ++builds) << c.name;
    EXPECT_TRUE(NavMesh::hasMesh()) << c.name;
    // The rebuilt mesh replaced the bad file.
    NavMesh::BuildNow(Town());
    EXPECT_TRUE(NavMesh::stats().lastFromCache) << c.name;
  }
}

TEST_F(NavMeshTest, CarvingObstacleRebuildsOnlyItsTiles) {
  NavMesh::BuildNow({Box({0, -0.5f, 0}, {40, 1, 40})});
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.corners.size(), 2u);

  GameObject* go = GameObject::Create("barrier");
  go->transform()->SetPosition({0, 1, 0});
  go->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
  auto* obstacle = go->AddComponent<NavMeshObstacle>();
  obstacle->size = {2, 2, 8};
  obstacle->carving = true;
  Step();
  NavMesh::WaitForPendingWork();
  // The step notices the obstacle and the wait finishes its tiles; the whole carve counts as one
  // update.
  EXPECT_EQ(NavMesh::stats().carveUpdates, 1);
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_GE(path.corners.size(), 3u);
  NavMeshHit hit;
  // The origin lies in the middle of the turned box, so nothing is left to stand on within half a
  // metre.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
  // Far tiles are untouched and still answer.
  EXPECT_TRUE(NavMesh::SamplePosition({15, 0, 15}, hit, 0.5f, NavMesh::AllAreas));

  // Small moves below the threshold do not re-carve; a real move does.
  go->transform()->SetPosition({0.02f, 1, 0});
  Step();
  NavMesh::WaitForPendingWork();
  // 2 cm is under the threshold, so an obstacle that jitters in place does not keep rebuilding
  // tiles.
  EXPECT_EQ(NavMesh::stats().carveUpdates, 1);
  go->transform()->SetPosition({0, 1, 12});
  Step();
  NavMesh::WaitForPendingWork();
  // Closing the old hole and cutting the new one are a single update. Turned by 30 degrees, the
  // box now covers about z 8 to 16 and leaves the line at z = 0 straight again.
  EXPECT_EQ(NavMesh::stats().carveUpdates, 2);
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.corners.size(), 2u);

  // Switched off: the ground under it comes back.
  go->transform()->SetPosition({0, 1, 0});
  Step();
  NavMesh::WaitForPendingWork();
  // Carved again first, so that the ground found after disabling can only have come back through
  // the disabling.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
  obstacle->SetEnabled(false);
  Step();
  NavMesh::WaitForPendingWork();
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.corners.size(), 2u);
}

TEST_F(NavMeshTest, ObstaclesActiveAtLoadCarveTheNewMesh) {
  GameObject* go = GameObject::Create("after school gate");
  go->transform()->SetPosition({0, 1, 0});
  auto* obstacle = go->AddComponent<NavMeshObstacle>();
  // 40 m long, it cuts the ground from rim to rim and leaves no way round, hence the partial path.
  obstacle->size = {1, 2, 40};
  obstacle->carving = true;
  NavMesh::BuildNow({Box({0, -0.5f, 0}, {40, 1, 40})});
  NavMeshPath path;
  // No step and no wait come before this query: BuildNow already includes the obstacles that were
  // active when it ran.
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

TEST_F(NavMeshTest, CollectSourcesReadsStaticCollidersAndModifiers) {
  // Returns the object so that a case can add the component that decides how its collider is
  // treated.
  auto box = [](const std::string& name, const Vector3& pos, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  };
  GameObject* ground = box("ground", {0, -0.5f, 0}, {40, 1, 40});
  // The modifier is what makes a collider walkable; a static collider without one only blocks.
  ground->AddComponent<NavMeshModifier>();
  box("block", {0, 1, 0}, {4, 2, 8});  // unmarked: blocks
  box("zone", {10, 1, 10}, {4, 2, 4})->GetComponent<BoxCollider>()->SetIsTrigger(true);
  // A Rigidbody can move away, so its collider is left out of the static mesh.
  box("crate", {-10, 0.5f, -10}, {1, 1, 1})->AddComponent<Rigidbody>();
  box("decal", {10, 0.1f, -10}, {4, 0.2f, 4})->AddComponent<NavMeshModifier>()->ignoreFromBuild = true;
  GameObject* walker = box("walker", {-10, 1, 10}, {1, 2, 1});
  // The walker's own collider is skipped because the obstacle component speaks for it, and that
  // one does not carve here.
  walker->AddComponent<NavMeshObstacle>();
  // A modifier on a parent marks its children.
  GameObject* stage = GameObject::Create("stage");
  // The stage has no collider and so adds no source itself; its area is passed down to the step
  // parented to it below.
  stage->AddComponent<NavMeshModifier>()->area = 2;
  GameObject* step = box("stage step", {-10, 0.15f, 0}, {4, 0.3f, 4});
  step->transform()->SetParent(stage->transform());
  GameObject* post = GameObject::Create("post");
  post->transform()->SetPosition({10, 1, 0});
  post->AddComponent<SphereCollider>()->SetRadius(0.5f);
  Step();

  const std::vector<NavMeshBuildSource> sources = NavMesh::CollectSources();
  // Ground and stage step are walkable, block and post are obstacles. The trigger, crate, decal
  // and walker are left out.
  ASSERT_EQ(sources.size(), 4u);
  int walkable = 0, obstacles = 0, area2 = 0;
  for (const auto& s : sources) {
    // Each comparison adds 0 or 1.
    walkable += s.kind == NavMeshSourceKind::Walkable;
    obstacles += s.kind == NavMeshSourceKind::Obstacle;
    area2 += s.area == 2;
  }
  EXPECT_EQ(walkable, 2);
  EXPECT_EQ(obstacles, 2);
  EXPECT_EQ(area2, 1);

  // Called without sources, it collects them from the scene itself, as CollectSources did above.
  NavMesh::BuildNow();
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 10}, hit, 0.5f, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::SamplePosition({0, 2, 0}, hit, 0.5f, NavMesh::AllAreas));  // no ground on the block
  EXPECT_FALSE(NavMesh::SamplePosition({10, 0, 0}, hit, 0.3f, NavMesh::AllAreas));  // the post blocks
  // The step is 0.3 m high and centred at 0.15, so its top is at y = 0.3.
  ASSERT_TRUE(NavMesh::SamplePosition({-10, 0.3f, 0}, hit, 0.3f, NavMesh::AllAreas));
  // Area 2 is reported as a bit, 1 << 2 = 4, not as the number 2.
  EXPECT_EQ(hit.mask, 1 << 2);
  EXPECT_FALSE(NavMesh::SamplePosition({-10, 0.3f, 0}, hit, 0.3f, 1));  // excluded by the mask
  // The trigger zone, the crate, the decal and the walker's collider cut nothing.
  EXPECT_TRUE(NavMesh::SamplePosition({10, 0, 10}, hit, 0.1f, NavMesh::AllAreas));
  EXPECT_TRUE(NavMesh::SamplePosition({-10, 0, -10}, hit, 0.1f, NavMesh::AllAreas));
  EXPECT_TRUE(NavMesh::SamplePosition({10, 0, -10}, hit, 0.1f, NavMesh::AllAreas));
  EXPECT_TRUE(NavMesh::SamplePosition({-10, 0, 10}, hit, 0.1f, NavMesh::AllAreas));
}

TEST_F(NavMeshTest, SceneLoadBuildsAndTheSecondLoadUsesTheCache) {
  NavMesh::SetBuildOnSceneLoad(true);
  NavMesh::SetCacheEnabled(true);
  NavMesh::SetCacheName("");  // named after the scene
  static float blockX;  // the scene builder outlives this test
  // Set again here because a static keeps its value if the test is repeated in the same process.
  blockX = 0;
  SceneManager::Register("navtown", [] {
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    ground->AddComponent<NavMeshModifier>();
    GameObject* block = GameObject::Create("block");
    block->transform()->SetPosition({blockX, 1, 0});
    block->AddComponent<BoxCollider>()->SetSize({4, 2, 8});
  });
  SceneManager::LoadSceneNow("navtown");
  // Loading only starts the build; the scene is running before its mesh is there.
  EXPECT_TRUE(NavMesh::isBuilding());
  NavMesh::WaitForPendingWork();
  ASSERT_TRUE(NavMesh::hasMesh());
  EXPECT_EQ(NavMesh::stats().builds, 1);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "navtown.navmesh"));
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_GE(path.corners.size(), 4u);

  {
    LogCapture log;
    SceneManager::LoadSceneNow("navtown");
    // An empty mesh is better than a wrong one: agents of the new scene must not path over the
    // geometry of the old.
    EXPECT_FALSE(NavMesh::hasMesh());  // the old scene's mesh is gone at once
    NavMesh::WaitForPendingWork();
    EXPECT_TRUE(log.Contains("from cache"));
  }
  EXPECT_EQ(NavMesh::stats().builds, 1);
  EXPECT_EQ(NavMesh::stats().cacheLoads, 1);

  // Moves the block to x 10 to 14 the next time the scene is built, so the file for the same scene
  // name no longer matches and a second build follows.
  blockX = 12;
  SceneManager::LoadSceneNow("navtown");
  NavMesh::WaitForPendingWork();
  EXPECT_EQ(NavMesh::stats().builds, 2);
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.corners.size(), 2u);
}

TEST_F(NavMeshTest, NothingWalkableMeansNoMesh) {
  LogCapture log;
  // An obstacle only takes ground away, and its top is not walkable either, so no polygon remains.
  NavMesh::BuildNow({Box({0, 1, 0}, {4, 2, 4}, NavMeshSourceKind::Obstacle)});
  EXPECT_FALSE(NavMesh::hasMesh());
  EXPECT_TRUE(log.Contains("nothing walkable"));
  NavMesh::BuildNow({});
  EXPECT_FALSE(NavMesh::hasMesh());
}

TEST_F(NavMeshTest, SlopesAndStepsFollowTheAgentSettings) {
  // A 30 degree ramp is walkable, a 60 degree one is not; a 0.3 m step is climbed, a 0.8 m one is not.
  auto ramp = [](float x, float deg) {
    // The slab is tilted about its centre at ground level, so one half rises from the ground and
    // the other sinks below it.
    return NavMeshBuildSource::Box(TRS({x, 0, 10}, Quaternion::Euler(0, 0, deg), Vector3::one()), {6, 0.2f, 4});
  };
  NavMesh::BuildNow({Box({0, -0.5f, 0}, {40, 1, 40}), ramp(-10, 30), ramp(10, 60), Box({-10, 0.15f, -10}, {4, 0.3f, 4}),
                     Box({10, 0.4f, -10}, {4, 0.8f, 4})});
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({-10, 0.1f, 10}, hit, 0.3f, NavMesh::AllAreas));
  // Sampled by the middle of the steep slab: neither its surface nor the ground it cuts through is
  // walkable there.
  EXPECT_FALSE(NavMesh::SamplePosition({10, 0.1f, 10}, hit, 0.3f, NavMesh::AllAreas));
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, -16}, {-10, 0.3f, -10}, NavMesh::AllAreas, path));
  // Complete means the 0.3 m ledge was climbed and not just approached.
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_TRUE(NavMesh::CalculatePath({10, 0, -16}, {10, 0.8f, -10}, NavMesh::AllAreas, path));
  // The search still returns true; it ends at the foot of the 0.8 m ledge because the top is not
  // connected to the ground.
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

TEST_F(NavMeshTest, ResetDropsTheMesh) {
  NavMesh::BuildNow(Town());
  ASSERT_TRUE(NavMesh::hasMesh());
  Engine::Get().Reset();
  EXPECT_FALSE(NavMesh::hasMesh());
  NavMesh::BuildAsync(Town());
  // No mesh may turn up later from the build that was running, so both the building flag and the
  // mesh are checked right after the reset.
  Engine::Get().Reset();  // a running build is abandoned
  EXPECT_FALSE(NavMesh::isBuilding());
  EXPECT_FALSE(NavMesh::hasMesh());
}

}  // namespace
