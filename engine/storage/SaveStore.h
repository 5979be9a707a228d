#pragma once
// The key-value save store and the device preferences, in one SQLite file.
// Records go in and out as nlohmann::json: a caller that builds or reads one
// includes <nlohmann/json.hpp> itself.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

enum class SaveType {
  Bool,
  Int,
  Float,
  String,
  BoolArray,
  IntArray,
  FloatArray,
  StringArray,
  BoolGrid,
  IntGrid,
  FloatGrid,
  Json,
};
const char* ToString(SaveType t);

template <class T>
using Grid = std::vector<std::vector<T>>;

// Where values live: SQLite on disk or memory for tests.
class SaveBackend {
 public:
  virtual ~SaveBackend() = default;
  struct Row {
    SaveType type;
    std::string value;  // JSON text
  };
  virtual std::optional<Row> Get(const std::string& table, const std::string& key) = 0;
  // Writes a batch of rows (nullopt = delete) all or nothing; false on failure.
  virtual bool Apply(const std::string& table,
                     const std::vector<std::pair<std::string, std::optional<Row>>>& writes) = 0;
  virtual bool DeleteAll(const std::string& table) = 0;
  virtual std::vector<std::string> Keys(const std::string& table) = 0;
  // Around a whole save. BeginBatch waits for the store once and says whether
  // it can be written now; should it not, the reads of the save do not wait
  // again. EndBatch is false when the save must not be written: the store was
  // locked or a read within the save failed.
  virtual bool BeginBatch() { return true; }
  virtual bool EndBatch() { return true; }

  // Test hook: the next Apply writes this many rows, then fails and undoes them.
  void FailNextApplyAfter(int rows) { failAfter_ = rows; }

 protected:
  // The armed failure count (-1 when none); disarms it.
  int TakeFailAfter() {
    int n = failAfter_;
    failAfter_ = -1;
    return n;
  }

 private:
  int failAfter_ = -1;
};

class SaveStore {
 public:
  // The one default store. Until OpenDefault is called it is in memory.
  static SaveStore& Default();
  // Opens (or creates) folder/save.db as the default store. A file that is not
  // a readable store is renamed aside (".corrupt-<time>") with a log line and a
  // fresh store is started. A file that cannot be opened now (no folder, no
  // rights, locked, disk full) is left as it is: the default store is then
  // unavailable (nothing reads, every write fails) and tries the file again.
  static bool OpenDefault(const std::string& folder);
  // A fresh in-memory default store (tests).
  static void UseMemoryDefault();
  // The path of the default store's file, empty when in memory.
  static const std::string& DefaultPath();

  explicit SaveStore(std::unique_ptr<SaveBackend> backend);
  static std::unique_ptr<SaveStore> OpenFile(const std::string& path);
  static std::unique_ptr<SaveStore> InMemory();
  // A store whose file could not be opened: it reads as empty, fails every
  // write and opens `path` as soon as it can (at every save, and before a read
  // at most once per retry interval).
  static std::unique_ptr<SaveStore> Unavailable(const std::string& path);

  // False while the store's file could not be opened.
  bool available() const { return available_; }
  // Tries the file again now; true when the store is (now) available.
  bool Reopen();
  // Seconds between two tries of an unavailable file before a read.
  void SetRetryInterval(double seconds) { retrySeconds_ = seconds; }

  bool KeyExists(const std::string& key);
  std::optional<SaveType> TypeOf(const std::string& key);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  std::vector<std::string> Keys();

  void Save(const std::string& key, bool v);
  void Save(const std::string& key, int v);
  void Save(const std::string& key, float v);
  void Save(const std::string& key, const std::string& v);
  void Save(const std::string& key, const char* v) { Save(key, std::string(v)); }
  void Save(const std::string& key, const std::vector<bool>& v);
  void Save(const std::string& key, const std::vector<int>& v);
  void Save(const std::string& key, const std::vector<float>& v);
  void Save(const std::string& key, const std::vector<std::string>& v);
  void Save(const std::string& key, const Grid<bool>& v);
  void Save(const std::string& key, const Grid<int>& v);
  void Save(const std::string& key, const Grid<float>& v);
  // Records: any JSON value.
  void SaveJson(const std::string& key, const nlohmann::json& v);
  template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
  void Save(const std::string& key, E v) {
    Save(key, static_cast<int>(v));
  }

  // A missing key gives the default; a key holding another type logs and gives the default.
  template <class T>
  T Load(const std::string& key, T def = T{}) {
    if constexpr (std::is_enum_v<T>) {
      return static_cast<T>(LoadImpl<int>(key, static_cast<int>(def)));
    } else {
      return LoadImpl<T>(key, std::move(def));
    }
  }
  // So Load("key", "text") reads a string rather than asking for a const char*.
  std::string Load(const std::string& key, const char* def) { return LoadImpl<std::string>(key, def); }
  std::optional<nlohmann::json> LoadJson(const std::string& key);

  // A whole save: writes between BeginSave and CommitSave land together or not at all.
  void BeginSave();
  bool CommitSave();  // false when the write failed; the previous save is whole
  void RollbackSave();
  bool inSave() const { return inSave_; }

  // Test hook: the next commit fails after writing this many rows.
  void FailNextCommitAfter(int rows) { failAfter_ = rows; }

  // The device preferences' table.
  std::optional<SaveBackend::Row> GetPref(const std::string& key);
  bool SetPref(const std::string& key, SaveBackend::Row row);
  bool DeletePref(const std::string& key);
  bool DeleteAllPrefs();

 private:
  template <class T>
  T LoadImpl(const std::string& key, T def);
  void Put(const std::string& key, SaveType type, std::string json);
  void Stage(const std::string& key, std::optional<SaveBackend::Row> row);  // a write inside a save
  std::optional<SaveBackend::Row> Read(const std::string& key);
  // An unavailable store tries its file again, when due or when `now`.
  void Retry(bool now);

  std::unique_ptr<SaveBackend> backend_;
  bool available_ = true;
  std::string retryPath_;  // the file of an unavailable store
  double retrySeconds_ = 1.0;
  double lastTry_ = 0;  // steady clock, seconds
  bool inSave_ = false;
  std::vector<std::pair<std::string, std::optional<SaveBackend::Row>>> pending_;
  std::unordered_map<std::string, size_t> pendingAt_;  // key -> index in pending_
  bool pendingClear_ = false;                           // DeleteAll inside the save
  int failAfter_ = -1;
  bool batchOk_ = true;  // the store could be had when the save began
};

// Scoped save: commits on Commit(), rolls back if left without committing.
class SaveTransaction {
 public:
  explicit SaveTransaction(SaveStore& s) : s_(s) { s_.BeginSave(); }
  ~SaveTransaction() {
    if (s_.inSave()) s_.RollbackSave();
  }
  bool Commit() { return s_.CommitSave(); }

 private:
  SaveStore& s_;
};

// Small device settings by key, in the default store's file, own table.
struct Prefs {
  static int GetInt(const std::string& key, int def = 0);
  static void SetInt(const std::string& key, int v);
  static float GetFloat(const std::string& key, float def = 0);
  static void SetFloat(const std::string& key, float v);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static void SetString(const std::string& key, const std::string& v);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes are immediate; kept for callers that flush.
  static void Save() {}
};

}  // namespace engine
