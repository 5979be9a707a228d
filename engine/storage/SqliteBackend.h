#pragma once
// Save rows in an SQLite file: tables "saves" and "prefs", each (key, type, value).
#include <sqlite3.h>

#include <memory>
#include <string>

#include "engine/storage/SaveStore.h"

namespace engine {

class SqliteBackend : public SaveBackend {
 public:
  enum class OpenStatus {
    Ok,
    NotAStore,  // not a database, damaged, or another schema: safe to move aside
    Failed,     // could not be opened at all (permissions, locked): leave it alone
  };
  // How long a statement waits for another program's lock, in milliseconds.
  static constexpr int kBusyMs = 2000;
  // Opens or creates the file, waiting up to busyMs for a lock. On failure
  // `error` says why and the result is null.
  static std::unique_ptr<SqliteBackend> Open(const std::string& path, OpenStatus& status, std::string& error,
                                             int busyMs = kBusyMs);
  ~SqliteBackend() override;
  SqliteBackend(const SqliteBackend&) = delete;
  SqliteBackend& operator=(const SqliteBackend&) = delete;

  std::optional<Row> Get(const std::string& table, const std::string& key) override;
  bool Apply(const std::string& table,
             const std::vector<std::pair<std::string, std::optional<Row>>>& writes) override;
  bool DeleteAll(const std::string& table) override;
  std::vector<std::string> Keys(const std::string& table) override;
  bool BeginBatch() override;
  bool EndBatch() override;
  void SetBusyTimeout(int ms);

  static constexpr const char* kSaves = "saves";
  static constexpr const char* kPrefs = "prefs";

 private:
  struct Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* keys = nullptr;
  };
  SqliteBackend(sqlite3* db, std::string path);
  bool CreateTablesIfNew(OpenStatus& status, std::string& error);
  bool Prepare(std::string& error);
  Statements* For(const std::string& table);
  bool Exec(const char* sql);
  void Fail(const std::string& what);
  // A read inside a save failed: the save cannot be trusted, and its other reads stop waiting.
  void BreakBatch();

  sqlite3* db_;
  std::string path_;
  Statements saves_;
  Statements prefs_;
  int busyMs_ = kBusyMs;
  bool inBatch_ = false;
  bool batchBroken_ = false;
};

}  // namespace engine
