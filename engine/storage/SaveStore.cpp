/*
 * Keeps typed values as JSON text rows in a backend, with one table for saves and another for
 * preferences. The Save overloads turn a value into text and pass it to Put; the loads fetch a row
 * through Read, decode it and fall back when it is missing or does not fit. Between BeginSave and
 * CommitSave, changes to saved keys are only staged in memory: reads see them on top of the stored
 * rows, and the commit hands them over in one Apply. A store whose file could not be opened runs
 * on a closed backend until Retry swaps in a real one, which it does not do while a save is open.
 */
#include "engine/storage/SaveStore.h"

#include <chrono>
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

// A function-local static is built on first use, so the default store works even when called
// during the start-up of other globals.
DefaultStore& Defaults() {
  static DefaultStore d;
  return d;
}

// symlink_status does not follow links, so a dangling link counts as taken. A path that cannot be
// examined counts as absent.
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

// SqliteBackend writes these names into the type column and matches them again on reading.
// Changing one makes the rows already stored under it read as missing.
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
  // The reference lasts only until OpenDefault or UseMemoryDefault replaces the store, so callers
  // should fetch it anew rather than keep it.
  return *d.store;
}

bool SaveStore::OpenDefault(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Logged but not returned on: the open below then decides the outcome, and its failure path sets
  // up the unavailable store.
  if (ec) Debug::LogError("SaveStore: cannot create the folder " + folder + ": " + ec.message());
  std::string path = folder + "/save.db";
  auto store = OpenFile(path);
  DefaultStore& d = Defaults();
  if (!store) {
    // Saying so beats keeping saves in memory that never reach the disk; the
    // file stays as it is and is tried again, so a save there is not lost.
    Debug::LogError("SaveStore: " + path + " could not be opened; the game cannot be saved until it can");
    d.store = Unavailable(path);
    // The path is recorded for the unavailable store too, so DefaultPath names the file that is
    // being retried.
    d.path = path;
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

namespace {

// Opens the file as a store; a file that is not one is moved aside and a fresh
// store started. Null when it cannot be opened now; `quiet` keeps the repeated
// tries of an unavailable store out of the log.
std::unique_ptr<SqliteBackend> OpenBackend(const std::string& path, int busyMs, bool quiet) {
  SqliteBackend::OpenStatus status;
  std::string error;
  auto backend = SqliteBackend::Open(path, status, error, busyMs);
  if (backend) return backend;
  // Only a file judged not to be a store may be moved. Doing this for a lock or a missing right
  // would put a good save out of the player's sight.
  if (status != SqliteBackend::OpenStatus::NotAStore) {
    // Locked or unreadable for now: the file may be fine, so it is left exactly as it is.
    if (!quiet) Debug::LogError("SaveStore: cannot open " + path + ": " + error);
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
    // SQLite finds a journal by the database's name plus a suffix, so the side files take the new
    // name with the same suffix: save.db-journal follows to
    // save.db.corrupt-20240131-235959-journal. Left behind, it could be replayed into the fresh
    // file.
    if (Exists(path + side)) fs::rename(path + side, aside + side, ec);
  }
  Debug::LogError("SaveStore: " + path + " is not a readable store (" + error + "); moved it to " +
                  aside + " and started a fresh store");
  backend = SqliteBackend::Open(path, status, error, busyMs);
  if (!backend) {
    Debug::LogError("SaveStore: cannot create a fresh store at " + path + ": " + error);
    return nullptr;
  }
  return backend;
}

// The stand-in for a file that could not be opened: nothing to read, nothing written.
class ClosedBackend : public SaveBackend {
 public:
  std::optional<Row> Get(const std::string&, const std::string&) override { return std::nullopt; }
  bool Apply(const std::string&, const std::vector<std::pair<std::string, std::optional<Row>>>&) override {
    return false;
  }
  bool DeleteAll(const std::string&) override { return false; }
  std::vector<std::string> Keys(const std::string&) override { return {}; }
  // The base class answers true for both batch calls; here they must be false, since nothing can
  // be written.
  bool BeginBatch() override { return false; }
  bool EndBatch() override { return false; }
};

// The steady clock keeps the retry spacing right when the system time is changed.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<SaveStore> SaveStore::OpenFile(const std::string& path) {
  auto backend = OpenBackend(path, SqliteBackend::kBusyMs, false);
  if (!backend) return nullptr;
  return std::make_unique<SaveStore>(std::move(backend));
}

std::unique_ptr<SaveStore> SaveStore::Unavailable(const std::string& path) {
  auto store = std::make_unique<SaveStore>(std::make_unique<ClosedBackend>());
  store->available_ = false;
  store->retryPath_ = path;
  // The failed open counts as a try. With the default interval of 1 second, a read 0.4 seconds
  // later is answered as empty without touching the file.
  store->lastTry_ = SteadySeconds();
  return store;
}

void SaveStore::Retry(bool now) {
  // The backend must not change during a save: the batch begun on one would be ended on another,
  // and the save would mix reads from both.
  if (available_ || retryPath_.empty() || inSave_) return;
  const double t = SteadySeconds();
  if (!now && t - lastTry_ < retrySeconds_) return;
  lastTry_ = t;
  // No waiting on a lock here: a try that fails costs nothing, the next one comes soon.
  auto backend = OpenBackend(retryPath_, 0, true);
  if (!backend) return;
  // The connection was opened with a wait of 0; from here on it needs the normal one, or a brief
  // lock would fail its writes.
  backend->SetBusyTimeout(SqliteBackend::kBusyMs);
  backend_ = std::move(backend);
  available_ = true;
  Debug::Log("SaveStore: " + retryPath_ + " is open now");
  retryPath_.clear();
}

// Also true for a store that was open all along. Inside a save no try is made and the current
// state is returned.
bool SaveStore::Reopen() {
  Retry(true);
  return available_;
}

// --- reading and writing -----------------------------------------------------

std::optional<SaveBackend::Row> SaveStore::Read(const std::string& key) {
  Retry(false);
  // The newest layer wins: a staged entry first, where a staged delete gives nullopt, then a
  // staged clear, which hides all stored rows. After DeleteAll and Save("hp", 7), "hp" reads 7 and
  // other keys read as missing.
  if (inSave_) {
    auto it = pendingAt_.find(key);
    if (it != pendingAt_.end()) return pending_[it->second].second;
    if (pendingClear_) return std::nullopt;
  }
  return backend_->Get(kSaves, key);
}

void SaveStore::Stage(const std::string& key, std::optional<SaveBackend::Row> row) {
  // The size is taken before the append, so it is the index the new entry will get. A key keeps
  // one entry with its latest value: a=1, b=2, a=3 leaves a=3 at 0 and b=2 at 1. Single entries
  // are not removed, which keeps the indexes valid.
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
  Retry(false);
  // Outside a save each value is its own transaction. The caller gets no result, so the log line
  // is the only sign of a failure.
  if (!backend_->Apply(kSaves, {{key, std::move(row)}}))
    Debug::LogError("SaveStore: '" + key + "' was not written" + (available_ ? "" : ": no store is open"));
}

// Tells only that a row is there; its value may still fail to decode as the type a caller asks
// for.
bool SaveStore::KeyExists(const std::string& key) { return Read(key).has_value(); }

std::optional<SaveType> SaveStore::TypeOf(const std::string& key) {
  auto row = Read(key);
  if (!row) return std::nullopt;
  return row->type;
}

void SaveStore::DeleteKey(const std::string& key) {
  if (inSave_) {
    // The delete is staged as an entry of its own. Merely dropping a staged write would let the
    // stored row show through again and survive the commit.
    Stage(key, std::nullopt);
    return;
  }
  Retry(false);
  backend_->Apply(kSaves, {{key, std::nullopt}});
}

void SaveStore::DeleteAll() {
  if (inSave_) {
    // Writes staged before the clear are dropped with everything else; those staged after it start
    // a new list and survive.
    pending_.clear();
    pendingAt_.clear();
    pendingClear_ = true;
    return;
  }
  Retry(false);
  backend_->DeleteAll(kSaves);
}

std::vector<std::string> SaveStore::Keys() {
  Retry(false);
  if (!inSave_) return backend_->Keys(kSaves);
  // The set merges stored and staged keys without duplicates, in sorted order. Stored a and b,
  // with a deleted and c written in the save, give b and c.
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

// The tag in each overload must equal TypeFor of the same type, because DecodeRow refuses a row
// whose tag differs.
void SaveStore::Save(const std::string& key, bool v) { Put(key, SaveType::Bool, Dump(json(v))); }
void SaveStore::Save(const std::string& key, int v) { Put(key, SaveType::Int, Dump(json(v))); }
void SaveStore::Save(const std::string& key, float v) {
  // JSON has no NaN or infinity; the value would come back as the default.
  if (!std::isfinite(v)) Debug::LogWarning("SaveStore: saving a non-finite float under '" + key + "'");
  // The JSON number is a double, which holds each finite float exactly, so the value comes back
  // unchanged.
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
  // A NaN or infinity is written as null, which Decode refuses, so one such element makes the
  // whole array load as the default.
  Put(key, SaveType::FloatArray, Dump(json(v)));
}
void SaveStore::Save(const std::string& key, const std::vector<std::string>& v) {
  Put(key, SaveType::StringArray, Dump(json(v)));
}
void SaveStore::Save(const std::string& key, const Grid<bool>& v) {
  // A grid is an array of arrays and its rows may differ in length: {{true}, {false, true}}
  // becomes [[true],[false,true]].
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
  // Decoding goes into a separate value because an array that fails partway leaves its first
  // elements behind; `def` stays untouched for the return.
  T out{};
  if (!row || !DecodeRow(*row, "SaveStore", key, out)) return def;
  return out;
}

// The template's body is only in this file, so each type that Load is used with needs a line here
// to link. A new type also needs a TypeFor branch and a Decode.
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

// nullopt means missing or unreadable; a stored JSON null is a value and comes back as one.
std::optional<nlohmann::json> SaveStore::LoadJson(const std::string& key) {
  auto row = Read(key);
  json out;
  if (!row || !DecodeRow(*row, "SaveStore", key, out)) return std::nullopt;
  return out;
}

// --- whole saves -------------------------------------------------------------

void SaveStore::BeginSave() {
  // Saves do not nest or count: after two BeginSave calls, the first CommitSave writes everything
  // staged so far.
  if (inSave_) {
    Debug::LogWarning("SaveStore: BeginSave while a save is open; continuing the open save");
    return;
  }
  // A save is the moment a file that could not be opened is tried again.
  Retry(true);
  // The one wait for a busy store; a save that cannot have it fails at its commit.
  batchOk_ = backend_->BeginBatch();
  // Set only after Retry, which does nothing while a save is open.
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
  // The listing must come before EndBatch, which reports a failed read; otherwise a partial list
  // could leave old keys behind. With a and b stored, DeleteAll and a new b give two writes: b's
  // value and a delete of a.
  if (pendingClear_) {
    // DeleteAll inside the save: every stored key not written again goes in the same transaction.
    for (auto& k : backend_->Keys(kSaves))
      if (!pendingAt_.count(k)) writes.emplace_back(std::move(k), std::nullopt);
  }
  // The save is closed before the outcome is known. After a failed commit the staged values are
  // gone, and the caller must begin and write them again.
  inSave_ = false;
  pending_.clear();
  pendingAt_.clear();
  pendingClear_ = false;
  // Taken once and disarmed, even if this commit stops before it reaches Apply.
  const int failAfter = failAfter_;
  failAfter_ = -1;
  // EndBatch comes first so that && cannot skip it: it also restores the busy timeout after a
  // broken batch.
  const bool batchOk = backend_->EndBatch() && batchOk_;
  if (!available_) {
    Debug::LogError("SaveStore: no store is open (" + retryPath_ + "); the save of " + std::to_string(writes.size()) +
                    " values was not written");
    return false;
  }
  if (!batchOk) {
    Debug::LogError("SaveStore: the store was locked or could not be read during the save; the save of " +
                    std::to_string(writes.size()) + " values was not written and the previous save is kept");
    return false;
  }
  if (failAfter >= 0) backend_->FailNextApplyAfter(failAfter);
  if (backend_->Apply(kSaves, writes)) return true;
  Debug::LogError("SaveStore: the save of " + std::to_string(writes.size()) +
                  " values was not written; the previous save is kept");
  return false;
}

void SaveStore::RollbackSave() {
  // Nothing staged has reached the backend, so there is nothing to undo there; the call only
  // closes the batch, and its result does not matter.
  if (inSave_) backend_->EndBatch();
  inSave_ = false;
  pending_.clear();
  pendingAt_.clear();
  pendingClear_ = false;
}

// --- device preferences ------------------------------------------------------

std::optional<SaveBackend::Row> SaveStore::GetPref(const std::string& key) {
  // Preferences bypass the staged save: they are read and written at once, even while a save is
  // open, and RollbackSave does not undo them.
  Retry(false);
  return backend_->Get(kPrefs, key);
}

bool SaveStore::SetPref(const std::string& key, SaveBackend::Row row) {
  Retry(false);
  return backend_->Apply(kPrefs, {{key, std::move(row)}});
}

bool SaveStore::DeletePref(const std::string& key) {
  Retry(false);
  return backend_->Apply(kPrefs, {{key, std::nullopt}});
}

bool SaveStore::DeleteAllPrefs() {
  Retry(false);
  return backend_->DeleteAll(kPrefs);
}

}  // namespace engine
