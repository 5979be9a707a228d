#include "engine/storage/SqliteBackend.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {

constexpr SaveType kAllTypes[] = {
    SaveType::Bool,      SaveType::Int,         SaveType::Float,    SaveType::String,
    SaveType::BoolArray, SaveType::IntArray,    SaveType::FloatArray, SaveType::StringArray,
    SaveType::BoolGrid,  SaveType::IntGrid,     SaveType::FloatGrid,  SaveType::Json,
};

std::optional<SaveType> TypeFromTag(const char* tag) {
  for (SaveType t : kAllTypes)
    if (std::strcmp(ToString(t), tag) == 0) return t;
  return std::nullopt;
}

// Result codes that mean the bytes are not (or no longer) one of our stores,
// as opposed to a file we merely cannot get at right now.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string Text(sqlite3_stmt* s, int col) {
  const unsigned char* p = sqlite3_column_text(s, col);
  if (!p) return {};
  return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(s, col)));
}

void BindText(sqlite3_stmt* s, int index, const std::string& v) {
  // The strings outlive the step that uses them, so SQLite need not copy them.
  sqlite3_bind_text(s, index, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
}

}  // namespace

SqliteBackend::SqliteBackend(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqliteBackend::~SqliteBackend() {
  for (Statements* st : {&saves_, &prefs_})
    for (sqlite3_stmt* s : {st->get, st->put, st->del, st->clear, st->keys}) sqlite3_finalize(s);
  sqlite3_close(db_);
}

std::unique_ptr<SqliteBackend> SqliteBackend::Open(const std::string& path, OpenStatus& status,
                                                   std::string& error, int busyMs) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    status = IsDamage(rc) ? OpenStatus::NotAStore : OpenStatus::Failed;
    return nullptr;
  }
  // Another copy of the game (or a backup tool) may hold the lock for a moment.
  std::unique_ptr<SqliteBackend> b(new SqliteBackend(db, path));
  b->SetBusyTimeout(busyMs);

  // The first read of the file happens here, so "not a database" shows up now.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
  std::string verdict;
  int rows = 0;
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
      if (rows++ == 0) verdict = Text(check, 0);
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
  sqlite3_finalize(check);
  if (rc != SQLITE_OK) {
    status = IsDamage(rc) ? OpenStatus::NotAStore : OpenStatus::Failed;
    return nullptr;
  }
  if (rows != 1 || verdict != "ok") {
    error = "integrity check failed: " + verdict;
    status = OpenStatus::NotAStore;
    return nullptr;
  }

  // The default rollback journal, not WAL: the store is written by one process
  // a few times an hour of play, so WAL's speed buys nothing, while its -wal/-shm side
  // files would have to travel with save.db whenever it is copied or moved aside.
  // A save that commits is whole on disk (synchronous=FULL, the default here).
  if (!b->CreateTablesIfNew(status, error)) return nullptr;
  // Missing tables, other columns or a key that is not unique make a statement
  // fail to compile: that file is not ours to write into.
  if (!b->Prepare(error)) {
    status = OpenStatus::NotAStore;
    return nullptr;
  }
  status = OpenStatus::Ok;
  return b;
}

bool SqliteBackend::CreateTablesIfNew(OpenStatus& status, std::string& error) {
  // Only a file with no tables at all is written to here, so one that turns out
  // to be some other program's database is moved aside exactly as it was found.
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                              -1, &s, nullptr);
  std::vector<std::string> tables;
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) tables.push_back(Text(s, 0));
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    status = IsDamage(rc) ? OpenStatus::NotAStore : OpenStatus::Failed;
    return false;
  }

  if (tables.empty()) {
    // A new (or empty) file: both tables or neither.
    const char* schema =
        "BEGIN;"
        "CREATE TABLE saves(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT NULL);"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT NULL);"
        "COMMIT;";
    char* msg = nullptr;
    rc = sqlite3_exec(db_, schema, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
      error = msg ? msg : sqlite3_errstr(rc);
      sqlite3_free(msg);
      if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      status = IsDamage(rc) ? OpenStatus::NotAStore : OpenStatus::Failed;
      return false;
    }
    return true;
  }

  // An existing file is checked by compiling the statements against it
  // (Prepare): missing tables or other columns fail there, with nothing written.
  return true;
}

bool SqliteBackend::Prepare(std::string& error) {
  auto prep = [&](const std::string& sql, sqlite3_stmt*& out) {
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) == SQLITE_OK)
      return true;
    error = std::string(sqlite3_errmsg(db_)) + " (in: " + sql + ")";
    return false;
  };
  for (auto [name, st] : {std::pair{kSaves, &saves_}, std::pair{kPrefs, &prefs_}}) {
    std::string t = name;
    // Table names are our own constants; keys and values are always bound.
    if (!prep("SELECT type, value FROM " + t + " WHERE key = ?1", st->get) ||
        !prep("INSERT INTO " + t + "(key, type, value) VALUES(?1, ?2, ?3) "
              "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
              st->put) ||
        !prep("DELETE FROM " + t + " WHERE key = ?1", st->del) ||
        !prep("DELETE FROM " + t, st->clear) ||
        !prep("SELECT key FROM " + t + " ORDER BY key", st->keys))
      return false;
  }
  return true;
}

SqliteBackend::Statements* SqliteBackend::For(const std::string& table) {
  if (table == kSaves) return &saves_;
  if (table == kPrefs) return &prefs_;
  Debug::LogError("SaveStore: no table '" + table + "' in " + path_);
  return nullptr;
}

void SqliteBackend::SetBusyTimeout(int ms) {
  busyMs_ = ms;
  sqlite3_busy_timeout(db_, ms);
}

bool SqliteBackend::BeginBatch() {
  inBatch_ = true;
  batchBroken_ = false;
  // Takes the write lock and gives it back at once: a store another program
  // holds is waited for here, once, rather than at every read of the save.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return true;
  }
  Fail("the store is locked; this save cannot be written");
  BreakBatch();
  return false;
}

void SqliteBackend::BreakBatch() {
  if (!inBatch_ || batchBroken_) return;
  batchBroken_ = true;
  sqlite3_busy_timeout(db_, 0);
}

bool SqliteBackend::EndBatch() {
  const bool ok = inBatch_ && !batchBroken_;
  if (batchBroken_) sqlite3_busy_timeout(db_, busyMs_);
  inBatch_ = false;
  batchBroken_ = false;
  return ok;
}

void SqliteBackend::Fail(const std::string& what) {
  Debug::LogError("SaveStore: " + what + " in " + path_ + ": " + sqlite3_errmsg(db_));
}

bool SqliteBackend::Exec(const char* sql) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  Fail(std::string("'") + sql + "' failed");
  return false;
}

std::optional<SaveBackend::Row> SqliteBackend::Get(const std::string& table, const std::string& key) {
  Statements* st = For(table);
  if (!st) return std::nullopt;
  sqlite3_stmt* s = st->get;
  BindText(s, 1, key);
  std::optional<Row> out;
  int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    std::string tag = Text(s, 0);
    if (auto type = TypeFromTag(tag.c_str()))
      out = Row{*type, Text(s, 1)};
    else
      Debug::LogWarning("SaveStore: key '" + key + "' in " + table + " has unknown type '" + tag +
                        "'; treated as missing");
  } else if (rc != SQLITE_DONE) {
    Fail("reading '" + key + "' failed");
    BreakBatch();
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return out;
}

bool SqliteBackend::Apply(const std::string& table,
                          const std::vector<std::pair<std::string, std::optional<Row>>>& writes) {
  int failAfter = TakeFailAfter();
  Statements* st = For(table);
  if (!st) return false;
  // IMMEDIATE takes the write lock up front, so a busy file is waited for here
  // rather than failing halfway through the batch.
  if (!Exec("BEGIN IMMEDIATE")) return false;
  auto rollback = [&] {
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  };
  size_t limit = failAfter >= 0 ? std::min(writes.size(), static_cast<size_t>(failAfter)) : writes.size();
  for (size_t i = 0; i < limit; ++i) {
    const auto& [key, row] = writes[i];
    sqlite3_stmt* s = row ? st->put : st->del;
    BindText(s, 1, key);
    if (row) {
      sqlite3_bind_text(s, 2, ToString(row->type), -1, SQLITE_STATIC);
      BindText(s, 3, row->value);
    }
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) {
      Fail("writing '" + key + "' failed");
      rollback();
      return false;
    }
  }
  if (failAfter >= 0) {
    Debug::LogError("SaveStore: write to '" + table + "' failed after " + std::to_string(limit) +
                    " rows (forced) in " + path_ + "; rolled back");
    rollback();
    return false;
  }
  if (!Exec("COMMIT")) {
    rollback();
    return false;
  }
  return true;
}

bool SqliteBackend::DeleteAll(const std::string& table) {
  Statements* st = For(table);
  if (!st) return false;
  int rc = sqlite3_step(st->clear);
  sqlite3_reset(st->clear);
  if (rc == SQLITE_DONE) return true;
  Fail("clearing '" + table + "' failed");
  return false;
}

std::vector<std::string> SqliteBackend::Keys(const std::string& table) {
  std::vector<std::string> out;
  Statements* st = For(table);
  if (!st) return out;
  int rc;
  while ((rc = sqlite3_step(st->keys)) == SQLITE_ROW) out.push_back(Text(st->keys, 0));
  if (rc != SQLITE_DONE) {
    Fail("listing '" + table + "' failed");
    BreakBatch();
  }
  sqlite3_reset(st->keys);
  return out;
}

}  // namespace engine
