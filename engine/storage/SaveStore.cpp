#include "engine/storage/SaveStore.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <set>

#include "engine/core/Debug.h"
#include "engine/storage/MemoryBackend.h"
#include "engine/storage/SaveCodec.h"
#include "engine/storage/SqliteBackend.h"

namespace engine {

using namespace save_codec;
namespace fs = std::filesystem;

namespace {

constexpr const char* kSaves = SqliteBackend::kSaves;
constexpr const char* kPrefs = SqliteBackend::kPrefs;

struct DefaultStore {
  std::unique_ptr<SaveStore> store;
  std::string path;
};

DefaultStore& Defaults() {
  static DefaultStore d;
  return d;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// save.db.corrupt-20240131-235959, then -1, -2, ... so an earlier bad file is never replaced.
std::string AsideName(const std::string& path) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = path + ".corrupt-" + stamp;
  std::string name = base;
  for (int n = 1; Exists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

const char* ToString(SaveType t) {
  switch (t) {
    case SaveType::Bool: return "Bool";
    case SaveType::Int: return "Int";
    case SaveType::Float: return "Float";
    case SaveType::String: return "String";
    case SaveType::BoolArray: return "BoolArray";
    case SaveType::IntArray: return "IntArray";
    case SaveType::FloatArray: return "FloatArray";
    case SaveType::StringArray: return "StringArray";
    case SaveType::BoolGrid: return "BoolGrid";
    case SaveType::IntGrid: return "IntGrid";
    case SaveType::FloatGrid: return "FloatGrid";
    case SaveType::Json: return "Json";
  }
  return "Unknown";
}

// --- the default store -----------------------------------------------------

SaveStore& SaveStore::Default() {
  DefaultStore& d = Defaults();
  if (!d.store) d.store = InMemory();
  return *d.store;
}

bool SaveStore::OpenDefault(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) Debug::LogError("SaveStore: cannot create the folder " + folder + ": " + ec.message());
  std::string path = folder + "/save.db";
  auto store = OpenFile(path);
  DefaultStore& d = Defaults();
  if (!store) {
    // Whatever the game holds now stays usable; only saves made from now on are at risk.
    Debug::LogError("SaveStore: " + path + " could not be opened; keeping the current store");
    return false;
  }
  d.store = std::move(store);
  d.path = path;
  return true;
}

void SaveStore::UseMemoryDefault() {
  DefaultStore& d = Defaults();
  d.store = InMemory();
  d.path.clear();
}

const std::string& SaveStore::DefaultPath() { return Defaults().path; }

SaveStore::SaveStore(std::unique_ptr<SaveBackend> backend) : backend_(std::move(backend)) {}

std::unique_ptr<SaveStore> SaveStore::InMemory() {
  return std::make_unique<SaveStore>(std::make_unique<MemoryBackend>());
}

std::unique_ptr<SaveStore> SaveStore::OpenFile(const std::string& path) {
  SqliteBackend::OpenStatus status;
  std::string error;
  auto backend = SqliteBackend::Open(path, status, error);
  if (backend) return std::make_unique<SaveStore>(std::move(backend));
  if (status != SqliteBackend::OpenStatus::NotAStore) {
    // Locked or unreadable for now: the file may be fine, so it is left exactly as it is.
    Debug::LogError("SaveStore: cannot open " + path + ": " + error);
    return nullptr;
  }
  std::string aside = AsideName(path);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    Debug::LogError("SaveStore: " + path + " is not a readable store (" + error +
                    ") and could not be moved to " + aside + ": " + ec.message());
    return nullptr;
  }
  // A journal left beside the bad file belongs to it, not to the fresh store.
  for (const char* side : {"-journal", "-wal", "-shm"}) {
    if (Exists(path + side)) fs::rename(path + side, aside + side, ec);
  }
  Debug::LogError("SaveStore: " + path + " is not a readable store (" + error + "); moved it to " +
                  aside + " and started a fresh store");
  backend = SqliteBackend::Open(path, status, error);
  if (!backend) {
    Debug::LogError("SaveStore: cannot create a fresh store at " + path + ": " + error);
    return nullptr;
  }
  return std::make_unique<SaveStore>(std::move(backend));
}

// --- reading and writing -----------------------------------------------------

std::optional<SaveBackend::Row> SaveStore::Read(const std::string& key) {
  if (inSave_) {
    auto it = pendingAt_.find(key);
    if (it != pendingAt_.end()) return pending_[it->second].second;
    if (pendingClear_) return std::nullopt;
  }
  return backend_->Get(kSaves, key);
}

void SaveStore::Stage(const std::string& key, std::optional<SaveBackend::Row> row) {
  auto [it, fresh] = pendingAt_.try_emplace(key, pending_.size());
  if (fresh)
    pending_.emplace_back(key, std::move(row));
  else
    pending_[it->second].second = std::move(row);
}

void SaveStore::Put(const std::string& key, SaveType type, std::string json) {
  SaveBackend::Row row{type, std::move(json)};
  if (inSave_) {
    Stage(key, std::move(row));
    return;
  }
  backend_->Apply(kSaves, {{key, std::move(row)}});
}

bool SaveStore::KeyExists(const std::string& key) { return Read(key).has_value(); }

std::optional<SaveType> SaveStore::TypeOf(const std::string& key) {
  auto row = Read(key);
  if (!row) return std::nullopt;
  return row->type;
}

void SaveStore::DeleteKey(const std::string& key) {
  if (inSave_) {
    Stage(key, std::nullopt);
    return;
  }
  backend_->Apply(kSaves, {{key, std::nullopt}});
}

void SaveStore::DeleteAll() {
  if (inSave_) {
    pending_.clear();
    pendingAt_.clear();
    pendingClear_ = true;
    return;
  }
  backend_->DeleteAll(kSaves);
}

std::vector<std::string> SaveStore::Keys() {
  if (!inSave_) return backend_->Keys(kSaves);
  std::set<std::string> keys;
  if (!pendingClear_) {
    for (auto& k : backend_->Keys(kSaves)) keys.insert(std::move(k));
  }
  for (auto& [k, row] : pending_) {
    if (row)
      keys.insert(k);
    else
      keys.erase(k);
  }
  return {keys.begin(), keys.end()};
}

void SaveStore::Save(const std::string& key, bool v) { Put(key, SaveType::Bool, Dump(json(v))); }
void SaveStore::Save(const std::string& key, int v) { Put(key, SaveType::Int, Dump(json(v))); }
void SaveStore::Save(const std::string& key, float v) {
  // JSON has no NaN or infinity; the value would come back as the default.
  if (!std::isfinite(v)) Debug::LogWarning("SaveStore: saving a non-finite float under '" + key + "'");
  Put(key, SaveType::Float, Dump(json(v)));
}
void SaveStore::Save(const std::string& key, const std::string& v) {
  Put(key, SaveType::String, Dump(json(v)));
}
void SaveStore::Save(const std::string& key, const std::vector<bool>& v) {
  Put(key, SaveType::BoolArray, Dump(json(v)));
}
void SaveStore::Save(const std::string& key, const std::vector<int>& v) {
  Put(key, SaveType::IntArray, Dump(json(v)));
}
void SaveStore::Save(const std::string& key, const std::vector<float>& v) {
  Put(key, SaveType::FloatArray, Dump(json(v)));
}
void SaveStore::Save(const std::string& key, const std::vector<std::string>& v) {
  Put(key, SaveType::StringArray, Dump(json(v)));
}
void SaveStore::Save(const std::string& key, const Grid<bool>& v) {
  Put(key, SaveType::BoolGrid, Dump(json(v)));
}
void SaveStore::Save(const std::string& key, const Grid<int>& v) {
  Put(key, SaveType::IntGrid, Dump(json(v)));
}
void SaveStore::Save(const std::string& key, const Grid<float>& v) {
  Put(key, SaveType::FloatGrid, Dump(json(v)));
}
void SaveStore::SaveJson(const std::string& key, const nlohmann::json& v) {
  Put(key, SaveType::Json, Dump(v));
}

template <class T>
T SaveStore::LoadImpl(const std::string& key, T def) {
  auto row = Read(key);
  T out{};
  if (!row || !DecodeRow(*row, "SaveStore", key, out)) return def;
  return out;
}

template bool SaveStore::LoadImpl<bool>(const std::string&, bool);
template int SaveStore::LoadImpl<int>(const std::string&, int);
template float SaveStore::LoadImpl<float>(const std::string&, float);
template std::string SaveStore::LoadImpl<std::string>(const std::string&, std::string);
template std::vector<bool> SaveStore::LoadImpl<std::vector<bool>>(const std::string&, std::vector<bool>);
template std::vector<int> SaveStore::LoadImpl<std::vector<int>>(const std::string&, std::vector<int>);
template std::vector<float> SaveStore::LoadImpl<std::vector<float>>(const std::string&, std::vector<float>);
template std::vector<std::string> SaveStore::LoadImpl<std::vector<std::string>>(const std::string&,
                                                                               std::vector<std::string>);
template Grid<bool> SaveStore::LoadImpl<Grid<bool>>(const std::string&, Grid<bool>);
template Grid<int> SaveStore::LoadImpl<Grid<int>>(const std::string&, Grid<int>);
template Grid<float> SaveStore::LoadImpl<Grid<float>>(const std::string&, Grid<float>);
template nlohmann::json SaveStore::LoadImpl<nlohmann::json>(const std::string&, nlohmann::json);

std::optional<nlohmann::json> SaveStore::LoadJson(const std::string& key) {
  auto row = Read(key);
  json out;
  if (!row || !DecodeRow(*row, "SaveStore", key, out)) return std::nullopt;
  return out;
}

// --- whole saves -------------------------------------------------------------

void SaveStore::BeginSave() {
  if (inSave_) {
    Debug::LogWarning("SaveStore: BeginSave while a save is open; continuing the open save");
    return;
  }
  inSave_ = true;
  pending_.clear();
  pendingAt_.clear();
  pendingClear_ = false;
}

bool SaveStore::CommitSave() {
  if (!inSave_) {
    Debug::LogWarning("SaveStore: CommitSave without BeginSave; nothing to write");
    return true;
  }
  auto writes = std::move(pending_);
  if (pendingClear_) {
    // DeleteAll inside the save: every stored key not written again goes in the same transaction.
    for (auto& k : backend_->Keys(kSaves))
      if (!pendingAt_.count(k)) writes.emplace_back(std::move(k), std::nullopt);
  }
  inSave_ = false;
  pending_.clear();
  pendingAt_.clear();
  pendingClear_ = false;
  if (failAfter_ >= 0) {
    backend_->FailNextApplyAfter(failAfter_);
    failAfter_ = -1;
  }
  if (backend_->Apply(kSaves, writes)) return true;
  Debug::LogError("SaveStore: the save of " + std::to_string(writes.size()) +
                  " values was not written; the previous save is kept");
  return false;
}

void SaveStore::RollbackSave() {
  inSave_ = false;
  pending_.clear();
  pendingAt_.clear();
  pendingClear_ = false;
}

// --- device preferences ------------------------------------------------------

std::optional<SaveBackend::Row> SaveStore::GetPref(const std::string& key) {
  return backend_->Get(kPrefs, key);
}

bool SaveStore::SetPref(const std::string& key, SaveBackend::Row row) {
  return backend_->Apply(kPrefs, {{key, std::move(row)}});
}

bool SaveStore::DeletePref(const std::string& key) { return backend_->Apply(kPrefs, {{key, std::nullopt}}); }

bool SaveStore::DeleteAllPrefs() { return backend_->DeleteAll(kPrefs); }

}  // namespace engine
