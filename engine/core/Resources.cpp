/*
 * Serves object templates and text files by path. A template comes from a registered builder,
 * which Load runs between the engine's begin and end calls, keeping a weak handle to the result
 * for later loads. Text is looked up under a data root folder and read from disk on each call.
 * Both sides share one state object, created on first use and registered with the engine.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

#ifndef QM_DATA_DIR
#define QM_DATA_DIR "data"
#endif

namespace engine {
namespace {

struct ResourceState : EngineSystem {
  std::map<std::string, Resources::Builder> builders;
  std::map<std::string, Handle<GameObject>> built;
  std::string dataRoot;
  int unloadCalls = 0;
  // Builders stay registered across a reset, so the next Load builds its template afresh.
  void OnReset() override { built.clear(); }
};

ResourceState& State() {
  static ResourceState* s = [] {
    auto* st = new ResourceState();
    const char* env = std::getenv("QUILLMERE_GAME_DATA");
    // A non-empty environment variable wins over the compiled-in folder.
    st->dataRoot = env && *env ? env : QM_DATA_DIR;
    Engine::Get().AddSystem(st);
    return st;
  }();
  return *s;
}

}  // namespace

void Resources::Register(const std::string& path, Builder builder) {
  State().builders[path] = std::move(builder);
  // Drops the cached template, so the next Load runs the new builder.
  State().built.erase(path);
}

bool Resources::IsRegistered(const std::string& path) { return State().builders.count(path) > 0; }

GameObject* Resources::Load(const std::string& path) {
  ResourceState& s = State();
  auto b = s.built.find(path);
  // The weak handle reads null once the template has been destroyed, and the builder then runs
  // again.
  if (b != s.built.end() && b->second) return b->second.get();
  auto it = s.builders.find(path);
  if (it == s.builders.end()) {
    Debug::LogWarning("Resources.Load: nothing at \"" + path + "\"");
    return nullptr;
  }
  Engine& e = Engine::Get();
  e.BeginTemplateBuild();
  GameObject* root = nullptr;
  try {
    root = it->second();
  } catch (const std::exception& ex) {
    Debug::LogError("Resources.Load \"" + path + "\" failed: " + ex.what());
  }
  e.EndTemplateBuild();
  if (root) s.built[path] = Handle<GameObject>(root);
  return root;
}

std::vector<std::string> Resources::PathsUnder(const std::string& folder) {
  std::string prefix = folder;
  // The slash keeps "Enemy" from matching "EnemyBoss/X". An empty folder matches every path.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::vector<std::string> out;
  for (auto& [p, b] : State().builders)
    if (p.rfind(prefix, 0) == 0) out.push_back(p);
  return out;
}

std::vector<GameObject*> Resources::LoadAll(const std::string& folder) {
  std::vector<GameObject*> out;
  // Walks a copied list of paths, so a builder that registers more templates does not disturb the
  // loop.
  for (auto& p : PathsUnder(folder))
    if (GameObject* go = Load(p)) out.push_back(go);
  return out;
}

void Resources::SetDataRoot(const std::string& root) { State().dataRoot = root; }
const std::string& Resources::DataRoot() { return State().dataRoot; }

std::string Resources::ResolveDataFile(const std::string& path) {
  namespace fs = std::filesystem;
  // Stay inside the data folder: no "..", and no rooted path, which `/` would put in place of the root.
  if (path.find("..") != std::string::npos || fs::path(path).has_root_path()) return {};
  fs::path base = fs::path(DataRoot()) / path;
  std::error_code ec;
  // The first match wins, and the exact name is tried last: "Text/Names" finds Text/Names.txt
  // before a file with no extension. With the error code passed in, a failed check counts as no
  // match instead of throwing.
  for (const char* ext : {".txt", ".tsv", ".json", ".csv"}) {
    fs::path p = base;
    p += ext;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  if (fs::is_regular_file(base, ec)) return base.string();
  return {};
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  std::string file = ResolveDataFile(path);
  if (file.empty()) {
    Debug::LogWarning("Resources.Load: no text asset \"" + path + "\" under " + DataRoot());
    return std::nullopt;
  }
  // Binary mode keeps line endings as they are in the file.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Debug::LogWarning("Resources.Load: cannot read " + file);
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Frees nothing; it only counts calls, and a reset does not clear the count.
void Resources::UnloadUnusedAssets() { ++State().unloadCalls; }
int Resources::unloadUnusedCalls() { return State().unloadCalls; }

}  // namespace engine
