/*
 * Checks the save store against real SQLite files and, for whole saves, against the memory backend
 * as well: typed round trips, defaults for missing or mismatched values, all-or-nothing commits,
 * and files that are damaged, locked or impossible to open. The fixture gives every test its own
 * folder; Open makes a separate store on save.db there, while OpenDefault installs the store
 * shared by the whole process. Many tests write through one store, close it and open another, so
 * that they check what reached the disk. Because the default store is shared state, TearDown puts
 * the memory one back before the folder is removed.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/storage/SaveStore.h"
#include "tests/support/Support.h"

using namespace engine;
using nlohmann::json;
using testing_support::EngineTest;
using testing_support::LogCapture;
namespace fs = std::filesystem;

namespace {

// Stored as its number under SaveType::Int, so Snow is saved as 2 and a failed enum load is logged
// as a request for Int.
enum class Weather { Clear, Rain, Snow };

// True when one log line holds every part.
bool HasLine(const LogCapture& log, std::initializer_list<std::string> parts) {
  for (const auto& line : log.lines()) {
    bool all = true;
    for (const auto& p : parts) all = all && line.find(p) != std::string::npos;
    if (all) return true;
  }
  return false;
}

// Binary mode keeps the bytes exact, which the comparisons of moved and held files need. A file
// that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL on a file behind the store's back, to plant rows the store would never write.
void RawSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  // The message is copied before it is freed, and the connection is closed before the check,
  // because a failing ASSERT_EQ returns from this function on the spot. It does not end the
  // calling test.
  std::string msg = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << msg;
}

class SaveStoreTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Names of parameterized tests contain slashes, as in Backends/SaveTransactionTest, and would
    // otherwise turn into nested folders.
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = fs::temp_directory_path() / ("quillmere-save-" + std::to_string(::getpid()) + "-" + name);
    // Process ids are reused, so a run that ended early may have left a folder of the same name.
    // The test must start from an empty one.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    SaveStore::UseMemoryDefault();  // closes a default file store before its folder goes
    // With an error code, a folder that cannot be removed does not throw out of TearDown, and the
    // base class still gets its turn.
    std::error_code ec;
    fs::remove_all(dir_, ec);
    EngineTest::TearDown();
  }
  std::string DbPath() const { return (dir_ / "save.db").string(); }
  // Each call makes an independent store on the same file, so two can be open at once. A function
  // that returns a value cannot use ASSERT_TRUE, so after a failed open the caller receives null.
  std::unique_ptr<SaveStore> Open() {
    auto s = SaveStore::OpenFile(DbPath());
    EXPECT_TRUE(s);
    return s;
  }
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> out;
    // Searching backwards from position 0 can only match at the start of the name. The result is
    // sorted because directory order is unspecified.
    for (auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind("save.db.corrupt-", 0) == 0) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path dir_;
};

// --- every type through a real file -------------------------------------------

struct TypeCase {
  std::string key;
  SaveType type;
  std::function<void(SaveStore&, const std::string&)> save;
  std::function<void(SaveStore&, const std::string&)> check;
};

// Where a check passes a default, it differs from the stored value, so a load that fell back would
// be caught: bool_false loads with true, ints_empty with {9}. Floats are compared exactly, which
// means the stored text must keep enough digits to give back the same float.
std::vector<TypeCase> TypeCases() {
  // A list made up only of pairs that start with a string becomes an object in nlohmann::json, so
  // flags is an object while pos is an array. The two lambdas capture the record by copy because
  // they outlive this function.
  const json record = {{"名前", "ミナ"}, {"hp", 12}, {"pos", {1.5, -2.25, 0.0}},
                       {"flags", {{"met", true}, {"gift", nullptr}}}, {"list", json::array()}};
  return {
      {"bool_true", SaveType::Bool, [](SaveStore& s, auto& k) { s.Save(k, true); },
       [](SaveStore& s, auto& k) { EXPECT_TRUE(s.Load<bool>(k, false)); }},
      {"bool_false", SaveType::Bool, [](SaveStore& s, auto& k) { s.Save(k, false); },
       [](SaveStore& s, auto& k) { EXPECT_FALSE(s.Load<bool>(k, true)); }},
      {"所持金", SaveType::Int, [](SaveStore& s, auto& k) { s.Save(k, INT_MIN); },
       [](SaveStore& s, auto& k) { EXPECT_EQ(s.Load<int>(k, 1), INT_MIN); }},
      {"int_max", SaveType::Int, [](SaveStore& s, auto& k) { s.Save(k, INT_MAX); },
       [](SaveStore& s, auto& k) { EXPECT_EQ(s.Load<int>(k, 1), INT_MAX); }},
      {"float_tenth", SaveType::Float, [](SaveStore& s, auto& k) { s.Save(k, 0.1f); },
       [](SaveStore& s, auto& k) { EXPECT_EQ(s.Load<float>(k, 5.0f), 0.1f); }},
      {"float_tiny", SaveType::Float, [](SaveStore& s, auto& k) { s.Save(k, -1.17549435e-38f); },
       [](SaveStore& s, auto& k) { EXPECT_EQ(s.Load<float>(k), -1.17549435e-38f); }},
      {"name_Slot0", SaveType::String,
       [](SaveStore& s, auto& k) { s.Save(k, std::string("ミナ \"quoted\"\n'; DROP TABLE saves; --")); },
       [](SaveStore& s, auto& k) {
         EXPECT_EQ(s.Load<std::string>(k), "ミナ \"quoted\"\n'; DROP TABLE saves; --");
       }},
      {"empty string", SaveType::String, [](SaveStore& s, auto& k) { s.Save(k, ""); },
       [](SaveStore& s, auto& k) { EXPECT_EQ(s.Load(k, "default"), ""); }},
      {"天気", SaveType::Int, [](SaveStore& s, auto& k) { s.Save(k, Weather::Snow); },
       [](SaveStore& s, auto& k) { EXPECT_EQ(s.Load<Weather>(k, Weather::Clear), Weather::Snow); }},
      {"bools", SaveType::BoolArray,
       [](SaveStore& s, auto& k) { s.Save(k, std::vector<bool>{true, false, true}); },
       [](SaveStore& s, auto& k) { EXPECT_EQ(s.Load<std::vector<bool>>(k), (std::vector<bool>{true, false, true})); }},
      {"ints", SaveType::IntArray, [](SaveStore& s, auto& k) { s.Save(k, std::vector<int>{3, -1, 0, 70000}); },
       [](SaveStore& s, auto& k) { EXPECT_EQ(s.Load<std::vector<int>>(k), (std::vector<int>{3, -1, 0, 70000})); }},
      {"ints_empty", SaveType::IntArray, [](SaveStore& s, auto& k) { s.Save(k, std::vector<int>{}); },
       [](SaveStore& s, auto& k) { EXPECT_TRUE(s.Load<std::vector<int>>(k, {9}).empty()); }},
      {"floats", SaveType::FloatArray, [](SaveStore& s, auto& k) { s.Save(k, std::vector<float>{0.3f, -7.125f}); },
       [](SaveStore& s, auto& k) { EXPECT_EQ(s.Load<std::vector<float>>(k), (std::vector<float>{0.3f, -7.125f})); }},
      {"strings", SaveType::StringArray,
       [](SaveStore& s, auto& k) { s.Save(k, std::vector<std::string>{"りんご", "", "a,b"}); },
       [](SaveStore& s, auto& k) {
         EXPECT_EQ(s.Load<std::vector<std::string>>(k), (std::vector<std::string>{"りんご", "", "a,b"}));
       }},
      {"bool grid", SaveType::BoolGrid, [](SaveStore& s, auto& k) { s.Save(k, Grid<bool>{{true}, {false, true}, {}}); },
       [](SaveStore& s, auto& k) { EXPECT_EQ(s.Load<Grid<bool>>(k), (Grid<bool>{{true}, {false, true}, {}})); }},
      {"int grid", SaveType::IntGrid, [](SaveStore& s, auto& k) { s.Save(k, Grid<int>{{1, 2, 3}, {4, 5, 6}}); },
       [](SaveStore& s, auto& k) { EXPECT_EQ(s.Load<Grid<int>>(k), (Grid<int>{{1, 2, 3}, {4, 5, 6}})); }},
      {"float grid", SaveType::FloatGrid, [](SaveStore& s, auto& k) { s.Save(k, Grid<float>{{0.5f}, {1e-7f, 3e7f}}); },
       [](SaveStore& s, auto& k) { EXPECT_EQ(s.Load<Grid<float>>(k), (Grid<float>{{0.5f}, {1e-7f, 3e7f}})); }},
      {"人物_Slot0", SaveType::Json, [record](SaveStore& s, auto& k) { s.SaveJson(k, record); },
       [record](SaveStore& s, auto& k) {
         auto j = s.LoadJson(k);
         ASSERT_TRUE(j);
         EXPECT_EQ(*j, record);
         EXPECT_EQ(s.Load<json>(k), record);
       }},
  };
}

TEST_F(SaveStoreTest, EveryTypeSurvivesCloseAndReopen) {
  auto cases = TypeCases();
  {
    // The inner scope closes the store before the second one opens, so the checks below depend on
    // the file alone.
    auto s = Open();
    for (auto& c : cases) c.save(*s, c.key);
  }
  // Capture starts before the store is reopened, so opening a good file must be as silent as
  // loading from it.
  LogCapture log;
  auto s = Open();
  for (auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(s->KeyExists(c.key));
    EXPECT_EQ(s->TypeOf(c.key), c.type);
    c.check(*s, c.key);
  }
  // This count also needs every key in the table to be distinct; a repeated key would replace a
  // row and leave fewer keys than cases.
  EXPECT_EQ(s->Keys().size(), cases.size());
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(SaveStoreTest, LaterSaveReplacesValueAndType) {
  {
    auto s = Open();
    // Outside BeginSave each Save is written at once, so the second call replaces a row that is
    // already in the file, type included.
    s->Save("k", 5);
    s->Save("k", std::string("now text"));
  }
  auto s = Open();
  EXPECT_EQ(s->TypeOf("k"), SaveType::String);
  EXPECT_EQ(s->Load<std::string>("k"), "now text");
}

// --- wrong type, missing key, bad values -------------------------------------

struct WrongTypeCase {
  const char* name;
  SaveType stored;
  std::function<void(SaveStore&)> save;
  SaveType asked;
  // Returns true when the load gave back the default passed to it. The asked type is the one the
  // log must name, which for an enum is Int.
  std::function<bool(SaveStore&)> loadGivesDefault;
};

TEST_F(SaveStoreTest, WrongTypeLogsBothTypesAndGivesDefault) {
  // The stored type decides, not whether the content would convert: the string "{}" is valid JSON
  // text, yet LoadJson must refuse it because it was saved as a String. Nor does an Int widen to a
  // Float.
  const std::vector<WrongTypeCase> cases = {
      {"int as float", SaveType::Int, [](SaveStore& s) { s.Save("所持金", 300); }, SaveType::Float,
       [](SaveStore& s) { return s.Load<float>("所持金", -1.0f) == -1.0f; }},
      {"float as int", SaveType::Float, [](SaveStore& s) { s.Save("所持金", 2.5f); }, SaveType::Int,
       [](SaveStore& s) { return s.Load<int>("所持金", 42) == 42; }},
      {"string as enum", SaveType::String, [](SaveStore& s) { s.Save("所持金", "Rain"); }, SaveType::Int,
       [](SaveStore& s) { return s.Load<Weather>("所持金", Weather::Snow) == Weather::Snow; }},
      {"bool as string", SaveType::Bool, [](SaveStore& s) { s.Save("所持金", true); }, SaveType::String,
       [](SaveStore& s) { return s.Load("所持金", "none") == "none"; }},
      {"int array as int grid", SaveType::IntArray, [](SaveStore& s) { s.Save("所持金", std::vector<int>{1}); },
       SaveType::IntGrid, [](SaveStore& s) { return s.Load<Grid<int>>("所持金", {{7}}) == Grid<int>{{7}}; }},
      {"float grid as float array", SaveType::FloatGrid,
       [](SaveStore& s) { s.Save("所持金", Grid<float>{{1.0f}}); }, SaveType::FloatArray,
       [](SaveStore& s) { return s.Load<std::vector<float>>("所持金").empty(); }},
      {"json as string array", SaveType::Json, [](SaveStore& s) { s.SaveJson("所持金", json::array({"a"})); },
       SaveType::StringArray, [](SaveStore& s) { return s.Load<std::vector<std::string>>("所持金").empty(); }},
      {"string as json record", SaveType::String, [](SaveStore& s) { s.Save("所持金", "{}"); }, SaveType::Json,
       [](SaveStore& s) { return !s.LoadJson("所持金").has_value(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = SaveStore::InMemory();
    c.save(*s);
    // Capture begins after the save, so the line found below must come from the failed load.
    LogCapture log;
    EXPECT_TRUE(c.loadGivesDefault(*s));
    EXPECT_TRUE(HasLine(log, {"所持金", ToString(c.stored), ToString(c.asked)}))
        << (log.lines().empty() ? "no log line" : log.lines().front());
    // The stored value is untouched by the failed load.
    EXPECT_EQ(s->TypeOf("所持金"), c.stored);
  }
}

TEST_F(SaveStoreTest, MissingKeyGivesDefaultSilently) {
  auto s = Open();
  // Another key is stored first, so the lookups fail on a table that has rows and not merely on an
  // empty one.
  s->Save("other", 1);
  LogCapture log;
  EXPECT_FALSE(s->KeyExists("ない"));
  EXPECT_EQ(s->TypeOf("ない"), std::nullopt);
  EXPECT_EQ(s->Load<int>("ない", 17), 17);
  EXPECT_EQ(s->Load<float>("ない", 2.5f), 2.5f);
  EXPECT_EQ(s->Load("ない", "fallback"), "fallback");
  EXPECT_EQ(s->Load<Weather>("ない", Weather::Rain), Weather::Rain);
  EXPECT_EQ(s->Load<std::vector<int>>("ない", {1, 2}), (std::vector<int>{1, 2}));
  EXPECT_FALSE(s->LoadJson("ない").has_value());
  EXPECT_TRUE(log.lines().empty());
}

// The seed save comes first because it creates the table that the raw rows go into. The rows fail
// for different reasons: 3.5 is not whole, 9999999999 is above the int limit of 2147483647, 1e300
// is above the float limit of about 3.4e38, and one array mixes a string with numbers.
TEST_F(SaveStoreTest, UnreadableStoredValuesLogAndGiveDefault) {
  { Open()->Save("seed", 1); }
  // Rows as a damaged or hand-edited file might hold them.
  RawSql(DbPath(),
         "INSERT INTO saves(key, type, value) VALUES"
         "('broken', 'Int', '{not json'),"
         "('fraction', 'Int', '3.5'),"
         "('huge', 'Int', '9999999999'),"
         "('far', 'Float', '1e300'),"
         "('mixed', 'IntArray', '[1, \"two\", 3]'),"
         "('record', 'Json', '{\"a\": '),"
         "('strange', 'Quaternion', '[0,0,0,1]');");
  auto s = Open();
  LogCapture log;
  EXPECT_EQ(s->Load<int>("broken", -1), -1);
  EXPECT_EQ(s->Load<int>("fraction", -1), -1);
  EXPECT_EQ(s->Load<int>("huge", -1), -1);
  EXPECT_EQ(s->Load<float>("far", -1.0f), -1.0f);
  EXPECT_EQ(s->Load<std::vector<int>>("mixed", {0}), std::vector<int>{0});
  EXPECT_FALSE(s->LoadJson("record").has_value());
  // The type name of this row is not one the store knows, so the key counts as absent, though it
  // must still be logged.
  EXPECT_FALSE(s->KeyExists("strange"));
  for (const char* key : {"broken", "fraction", "huge", "far", "mixed", "record", "strange"})
    EXPECT_TRUE(HasLine(log, {std::string("'") + key + "'"})) << key;
  // The damaged rows must not cost the good one: the store still opens and the seed loads as
  // before.
  EXPECT_EQ(s->Load<int>("seed"), 1);
}

// --- whole saves ---------------------------------------------------------------

// Both backends must keep a save all or nothing.
struct BackendCase {
  const char* name;
  bool file;
};
// GoogleTest finds this function by the argument's type and uses it to print the parameter;
// without it, the raw bytes of the struct would be shown.
void PrintTo(const BackendCase& c, std::ostream* os) { *os << c.name; }

class SaveTransactionTest : public SaveStoreTest, public ::testing::WithParamInterface<BackendCase> {
 protected:
  // The parameter picks the backend. The memory store is a new, empty one on each call, while the
  // file store sees whatever save.db already holds.
  std::unique_ptr<SaveStore> Make() { return GetParam().file ? Open() : SaveStore::InMemory(); }
  // The file store is closed and opened again so what is checked is what reached the disk.
  void Reopen(std::unique_ptr<SaveStore>& s) {
    // A memory store has nothing to be opened again from, so the test goes on with the same
    // object.
    if (!GetParam().file) return;
    // Closes the old store before the new one opens; assigning directly would have both on the
    // file for a moment.
    s.reset();
    s = Open();
  }
};

TEST_P(SaveTransactionTest, FailedCommitLeavesPreviousSaveWhole) {
  // The second save overwrites two keys, deletes one, adds two: 5 rows. It
  // fails after each possible number of rows, including after all of them.
  for (int failAfter : {0, 1, 2, 4, 5}) {
    SCOPED_TRACE(failAfter);
    auto s = Make();
    // On the file backend, all passes share one save.db, so the rows committed at the end of the
    // previous pass have to go first.
    s->DeleteAll();
    s->BeginSave();
    s->Save("day", 3);
    s->Save("名前", "ミナ");
    s->Save("gone", true);
    s->SaveJson("人物_Slot0", {{"hp", 10}});
    ASSERT_TRUE(s->CommitSave());

    s->BeginSave();
    s->Save("day", 4);
    s->SaveJson("人物_Slot0", {{"hp", 1}});
    s->DeleteKey("gone");
    s->Save("new1", 1);
    s->Save("new2", 2);
    s->FailNextCommitAfter(failAfter);
    LogCapture log;
    EXPECT_FALSE(s->CommitSave());
    // A failed commit also ends the save, so the later BeginSave starts with nothing pending from
    // this one.
    EXPECT_FALSE(s->inSave());
    EXPECT_TRUE(HasLine(log, {"previous save is kept"}));

    Reopen(s);
    EXPECT_EQ(s->Load<int>("day"), 3);
    EXPECT_EQ(s->Load<std::string>("名前"), "ミナ");
    EXPECT_TRUE(s->Load<bool>("gone"));
    // A missing record turns into a null value and fails the comparison, where reading an empty
    // optional would not be allowed.
    EXPECT_EQ(s->LoadJson("人物_Slot0").value_or(json()), (json{{"hp", 10}}));
    EXPECT_FALSE(s->KeyExists("new1"));
    EXPECT_FALSE(s->KeyExists("new2"));

    // The hook fires once: the same save goes through next time.
    s->BeginSave();
    s->Save("day", 4);
    s->DeleteKey("gone");
    ASSERT_TRUE(s->CommitSave());
    Reopen(s);
    EXPECT_EQ(s->Load<int>("day"), 4);
    EXPECT_FALSE(s->KeyExists("gone"));
  }
}

TEST_P(SaveTransactionTest, DeleteAllInsideSaveIsPartOfTheTransaction) {
  auto s = Make();
  s->Save("old1", 1);
  s->Save("old2", 2);

  s->BeginSave();
  s->DeleteAll();
  s->Save("fresh", 3);
  EXPECT_FALSE(s->KeyExists("old1"));
  EXPECT_EQ(s->Keys(), std::vector<std::string>{"fresh"});
  // The failure comes after work has begun, so the removal of the old keys has to be undone too:
  // both must be back after the reopen.
  s->FailNextCommitAfter(1);
  EXPECT_FALSE(s->CommitSave());
  Reopen(s);
  EXPECT_EQ(s->Keys(), (std::vector<std::string>{"old1", "old2"}));

  s->BeginSave();
  s->DeleteAll();
  s->Save("fresh", 3);
  // This key is removed by DeleteAll and then written again in the same save. The order of calls
  // must hold at commit: clearing after the writes would lose the value 20.
  s->Save("old2", 20);
  EXPECT_TRUE(s->CommitSave());
  Reopen(s);
  EXPECT_EQ(s->Keys(), (std::vector<std::string>{"fresh", "old2"}));
  EXPECT_EQ(s->Load<int>("old2"), 20);
}

TEST_P(SaveTransactionTest, RollbackDiscardsPendingWrites) {
  auto s = Make();
  s->Save("day", 3);
  s->Save("kept", true);

  s->BeginSave();
  s->Save("day", 9);
  s->DeleteKey("kept");
  s->Save("extra", 1);
  s->RollbackSave();
  EXPECT_FALSE(s->inSave());
  {
    // Begins a save on construction and drops it on destruction unless Commit was called. The day
    // therefore stays 3 here, after both the explicit rollback of 9 and the abandoned 10.
    SaveTransaction t(*s);
    s->Save("day", 10);
  }  // left without Commit
  Reopen(s);
  EXPECT_EQ(s->Load<int>("day"), 3);
  EXPECT_TRUE(s->Load<bool>("kept"));
  EXPECT_FALSE(s->KeyExists("extra"));

  {
    SaveTransaction t(*s);
    s->Save("day", 11);
    EXPECT_TRUE(t.Commit());
  }
  Reopen(s);
  EXPECT_EQ(s->Load<int>("day"), 11);
}

TEST_P(SaveTransactionTest, ReadsInsideSaveSeePendingValues) {
  auto s = Make();
  s->Save("day", 3);
  s->Save("gone", 1);
  s->BeginSave();
  s->Save("day", 4);
  s->Save("day", 5);  // the last write of a key wins
  s->Save("名前", "ミナ");
  s->DeleteKey("gone");
  EXPECT_EQ(s->Load<int>("day"), 5);
  EXPECT_EQ(s->Load<std::string>("名前"), "ミナ");
  EXPECT_FALSE(s->KeyExists("gone"));
  // The row is still in the table at this point, so the pending delete has to hide it from reads.
  EXPECT_EQ(s->Load<int>("gone", -1), -1);
  // Comparing whole vectors fixes the order of the keys as well as their presence: pending and
  // stored keys come merged, with "day" first.
  EXPECT_EQ(s->Keys(), (std::vector<std::string>{"day", "名前"}));
  ASSERT_TRUE(s->CommitSave());
  Reopen(s);
  EXPECT_EQ(s->Load<int>("day"), 5);
  EXPECT_FALSE(s->KeyExists("gone"));
}

// The last argument names the variants, giving test names that end in /File and /Memory.
// GoogleTest requires these names to be unique and limits the characters allowed in them.
INSTANTIATE_TEST_SUITE_P(Backends, SaveTransactionTest,
                         ::testing::Values(BackendCase{"File", true}, BackendCase{"Memory", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStoreTest, PendingWritesReachTheFileOnlyAtCommit) {
  auto writer = Open();
  // A second store on the same file shows only what has been written there. It also must not hold
  // on to old values: after the commit it has to read 2 where it read 1 before.
  auto reader = Open();
  writer->Save("day", 1);
  EXPECT_EQ(reader->Load<int>("day"), 1);  // outside a save: written at once

  writer->BeginSave();
  writer->Save("day", 2);
  writer->Save("new", 7);
  EXPECT_EQ(reader->Load<int>("day"), 1);
  EXPECT_FALSE(reader->KeyExists("new"));
  ASSERT_TRUE(writer->CommitSave());
  EXPECT_EQ(reader->Load<int>("day"), 2);
  EXPECT_EQ(reader->Load<int>("new"), 7);
}

// --- a store that cannot be read ---------------------------------------------

struct CorruptCase {
  const char* name;
  // Leaves an unusable file at the given path and closes it before returning, since the test
  // compares its bytes and then has it moved.
  std::function<void(const fs::path&)> make;
};

TEST_F(SaveStoreTest, UnreadableFileIsMovedAsideAndFreshStoreWorks) {
  const std::vector<CorruptCase> cases = {
      {"text", [](const fs::path& p) { WriteFile(p, "this is not a database\n"); }},
      {"damaged header",
       [](const fs::path& p) {
         { SaveStore::OpenFile(p.string())->Save("day", 3); }
         std::string bytes = ReadFile(p);
         // A SQLite header is 100 bytes long and starts with a 16-byte signature. The signature is
         // kept, so the file still looks like a database and the damage shows only in the fields
         // after it.
         for (size_t i = 16; i < 100 && i < bytes.size(); ++i) bytes[i] = '\xff';
         WriteFile(p, bytes);
       }},
      {"truncated",
       [](const fs::path& p) {
         {
           auto s = SaveStore::OpenFile(p.string());
           s->BeginSave();
           // The 400 values of 300 characters come to at least 120000 bytes, so the file spans
           // many pages and half of it still has a whole header but lacks later pages.
           for (int i = 0; i < 400; ++i) s->Save("key" + std::to_string(i), std::string(300, 'x'));
           ASSERT_TRUE(s->CommitSave());
         }
         fs::resize_file(p, fs::file_size(p) / 2);
       }},
      {"another program's database",
       [](const fs::path& p) { RawSql(p, "CREATE TABLE scores(name TEXT, points INTEGER);"); }},
      {"same table names, other columns",
       [](const fs::path& p) {
         // The table names are the expected ones, so only a look at the columns can tell that the
         // file does not belong to the store.
         RawSql(p, "CREATE TABLE saves(a INTEGER, b BLOB); CREATE TABLE prefs(a INTEGER, b BLOB);");
       }},
      {"key without a unique constraint",
       [](const fs::path& p) {
         // Names and columns both match here; the missing uniqueness of key alone must get the
         // file refused, since saving again is meant to replace a key's row.
         RawSql(p,
                "CREATE TABLE saves(key TEXT, type TEXT, value TEXT);"
                "CREATE TABLE prefs(key TEXT, type TEXT, value TEXT);");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an empty folder, so the single moved file counted below is its own.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(DbPath());
    const std::string original = ReadFile(DbPath());

    LogCapture log;
    // Moving a bad file aside and starting a new one counts as a successful open, in contrast to
    // the cases further down where the file cannot be opened at all.
    ASSERT_TRUE(SaveStore::OpenDefault(dir_.string()));
    auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(aside[0]) == original) << "the bad file was changed before it was moved";
    EXPECT_TRUE(HasLine(log, {DbPath(), aside[0].string()}));

    EXPECT_EQ(SaveStore::DefaultPath(), DbPath());
    EXPECT_TRUE(SaveStore::Default().Keys().empty());
    SaveStore::Default().Save("day", 8);
    // Switching the default closes the file store, so the load that follows reads what was really
    // written.
    SaveStore::UseMemoryDefault();
    EXPECT_EQ(Open()->Load<int>("day"), 8);
  }
}

TEST_F(SaveStoreTest, SecondBadFileNeverOverwritesTheFirst) {
  WriteFile(DbPath(), "first bad file");
  ASSERT_TRUE(SaveStore::OpenDefault(dir_.string()));
  SaveStore::UseMemoryDefault();
  WriteFile(DbPath(), "second bad file");
  ASSERT_TRUE(SaveStore::OpenDefault(dir_.string()));
  SaveStore::UseMemoryDefault();
  auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 2u);
  // The names given to the moved files need not tell which came first, so the contents are
  // compared as a set.
  std::set<std::string> contents{ReadFile(aside[0]), ReadFile(aside[1])};
  EXPECT_EQ(contents, (std::set<std::string>{"first bad file", "second bad file"}));
}

TEST_F(SaveStoreTest, OpenDefaultCreatesFolderAndKeepsData) {
  fs::path folder = dir_ / "nested" / "quillmere";
  ASSERT_TRUE(SaveStore::OpenDefault(folder.string()));
  EXPECT_EQ(SaveStore::DefaultPath(), folder.string() + "/save.db");
  SaveStore::Default().Save("day", 12);
  // Opens the same folder again while its store is still the default. The new store must find the
  // data already there and not begin afresh.
  ASSERT_TRUE(SaveStore::OpenDefault(folder.string()));
  EXPECT_EQ(SaveStore::Default().Load<int>("day"), 12);
  SaveStore::UseMemoryDefault();
  EXPECT_TRUE(SaveStore::DefaultPath().empty());
  EXPECT_FALSE(SaveStore::Default().KeyExists("day"));
  EXPECT_TRUE(AsideFiles().empty());
}

// --- a store that cannot be opened ---------------------------------------------

// Another program holding the store's file: an exclusive lock until Release.
class OtherProgramLock {
 public:
  explicit OtherProgramLock(const fs::path& file) {
    // A second connection in this process plays the other program. BEGIN EXCLUSIVE takes the lock
    // at once, where a plain BEGIN would wait until the first read or write.
    EXPECT_EQ(sqlite3_open(file.string().c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~OtherProgramLock() { Release(); }
  void Release() {
    // A test may release early; the null pointer then makes the destructor's call do nothing.
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

// The steady clock is not moved by changes to the system time, so the limits checked with it hold.
double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

TEST_F(SaveStoreTest, StoreThatCannotBeOpenedSaysSoAndFailsEverySave) {
  struct Case {
    std::string name;
    std::function<fs::path(const fs::path&)> make;  // makes the trouble, gives the data folder
  };
  std::vector<Case> cases = {
      {"data folder is a file",
       [](const fs::path& d) {
         WriteFile(d / "folder", "a file");
         return d / "folder";
       }},
      {"save.db is a folder",
       [](const fs::path& d) {
         fs::create_directories(d / "save.db" / "inside");
         return d;
       }},
      {"locked by another program at start", [](const fs::path& d) { return d; }},
  };
  // A disk with no room for the first save: no file of the process may grow.
  cases.push_back({"disk full before the first save", [](const fs::path& d) { return d; }});
  // Permissions do not stop the superuser.
  if (::geteuid() != 0)
    cases.push_back({"read-only empty folder", [](const fs::path& d) {
                       fs::create_directories(d / "ro");
                       fs::permissions(d / "ro", fs::perms::owner_read | fs::perms::owner_exec);
                       return d / "ro";
                     }});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::unique_ptr<OtherProgramLock> lock;
    // The lock and the full disk are set up here by the start of the case's name, not by its make
    // function. Renaming one of those cases would quietly drop its setup.
    if (c.name.rfind("locked", 0) == 0) {
      { Open()->Save("day", 4); }
      lock = std::make_unique<OtherProgramLock>(DbPath());
    }
    const fs::path folder = c.make(dir_);
    const std::string path = (folder / "save.db").string();

    LogCapture log;
    const bool full = c.name.rfind("disk full", 0) == 0;
    rlimit unlimited{};
    if (full) {
      ::signal(SIGXFSZ, SIG_IGN);
      ::getrlimit(RLIMIT_FSIZE, &unlimited);
      rlimit none = unlimited;
      // A soft limit of 0 makes writes that would grow a file fail. The signal sent in that event
      // is ignored above, as by default it ends the process. The hard limit stays as it was, so
      // the soft one can be raised again.
      none.rlim_cur = 0;
      ::setrlimit(RLIMIT_FSIZE, &none);
    }
    EXPECT_FALSE(SaveStore::OpenDefault(folder.string()));
    EXPECT_TRUE(HasLine(log, {"could not be opened", path}));
    // The default store can still be used as an object after a failed open; it reports itself as
    // unavailable, and its saves fail and are logged.
    SaveStore& s = SaveStore::Default();
    EXPECT_FALSE(s.available());
    EXPECT_FALSE(s.Reopen());

    // Nothing kept in memory as though it were saved.
    s.BeginSave();
    s.Save("day", 9);
    EXPECT_FALSE(s.CommitSave());
    EXPECT_FALSE(s.KeyExists("day"));
    s.Save("loose", 1);
    EXPECT_FALSE(s.KeyExists("loose"));
    EXPECT_TRUE(HasLine(log, {"no store is open", "not written"}));
    if (full) {
      ::setrlimit(RLIMIT_FSIZE, &unlimited);
      ::signal(SIGXFSZ, SIG_DFL);
    }
    // Nothing may be moved aside when opening fails for these reasons: the trouble lies in access
    // to the path, and a locked file may hold a good save.
    EXPECT_TRUE(AsideFiles().empty());

    if (c.name == "save.db is a folder") EXPECT_TRUE(fs::is_directory(dir_ / "save.db" / "inside"));
    if (lock) {
      // The lock has to go before Open, which would otherwise run into it.
      lock.reset();
      EXPECT_EQ(Open()->Load<int>("day"), 4) << "the held save was touched";
    }
    std::error_code ec;
    // Gives the owner full rights again, so that the read-only folder can be removed by the next
    // case or by TearDown.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    SaveStore::UseMemoryDefault();
  }
}

TEST_F(SaveStoreTest, LockedSaveIsTriedAgainNeverMovedOrReplaced) {
  {
    auto s = Open();
    s->Save("day", 7);
    s->Save("name", "Mina");
  }
  const std::string before = ReadFile(DbPath());
  OtherProgramLock lock(DbPath());
  EXPECT_FALSE(SaveStore::OpenDefault(dir_.string()));
  SaveStore& s = SaveStore::Default();
  // With no interval between attempts, the first read after the release can open the file straight
  // away and the test need not sleep.
  s.SetRetryInterval(0);
  EXPECT_FALSE(s.KeyExists("day"));
  // A save while the file is still held fails at once, without a wait for the lock.
  const auto start = std::chrono::steady_clock::now();
  s.BeginSave();
  s.Save("day", 8);
  EXPECT_FALSE(s.CommitSave());
  EXPECT_LT(Seconds(start), 1.0);
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_TRUE(ReadFile(DbPath()) == before) << "the held file was written to";

  lock.Release();
  // No call to Reopen is made: the load itself tries the file again and then answers from it.
  EXPECT_EQ(s.Load<int>("day"), 7);  // the save shows again once it can be read
  EXPECT_TRUE(s.available());
  s.BeginSave();
  s.Save("day", 8);
  EXPECT_TRUE(s.CommitSave());
  SaveStore::UseMemoryDefault();
  auto again = Open();
  EXPECT_EQ(again->Load<int>("day"), 8);
  EXPECT_EQ(again->Load<std::string>("name"), "Mina");
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(SaveStoreTest, StoreLockedDuringPlayIsWaitedForOncePerSave) {
  auto s = Open();
  for (int i = 0; i < 12; ++i) s->Save("key" + std::to_string(i), i);
  {
    OtherProgramLock lock(DbPath());
    LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    s->BeginSave();
    // A save reads as it goes; each read must not wait for the lock again.
    for (int i = 0; i < 12; ++i) {
      s->KeyExists("key" + std::to_string(i));
      s->Save("key" + std::to_string(i), i + 100);
    }
    EXPECT_FALSE(s->CommitSave());
    const double took = Seconds(start);
    // Twelve reads that each waited 2 s would take about 24 s, so the limit of 4 s tells one wait
    // from many and leaves room for a slow machine.
    EXPECT_LT(took, 4.0) << "one wait of 2 s at most, not one per read";
    EXPECT_TRUE(HasLine(log, {"locked", "previous save is kept"}));
  }
  // Free again: the next save is written, and reads wait for a lock as before.
  s->BeginSave();
  s->Save("key0", 55);
  EXPECT_TRUE(s->CommitSave());
  s.reset();
  EXPECT_EQ(Open()->Load<int>("key0"), 55);
  // The failed save had set this key to 105; finding 5 shows that none of its writes were kept for
  // the later commit.
  EXPECT_EQ(Open()->Load<int>("key5"), 5);
}

// --- device preferences ----------------------------------------------------------

TEST_F(SaveStoreTest, PrefsLiveInTheirOwnTable) {
  ASSERT_TRUE(SaveStore::OpenDefault(dir_.string()));
  SaveStore& s = SaveStore::Default();
  Prefs::SetInt("音量", 3);
  // The same key is used on both sides with different types, so a shared table would let one value
  // replace the other.
  s.Save("音量", "save value");
  EXPECT_EQ(Prefs::GetInt("音量"), 3);
  EXPECT_EQ(s.Load<std::string>("音量"), "save value");

  s.DeleteAll();
  EXPECT_TRUE(Prefs::HasKey("音量"));
  s.Save("音量", "again");
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("音量"));
  EXPECT_EQ(s.Load<std::string>("音量"), "again");

  // Prefs are written at once, even in the middle of a save that is then dropped.
  s.BeginSave();
  Prefs::SetFloat("感度", 0.75f);
  Prefs::SetString("言語", "Japanese");
  s.RollbackSave();

  // Opening the default again reads from the file, which shows that the two prefs were written
  // although the save around them was rolled back.
  ASSERT_TRUE(SaveStore::OpenDefault(dir_.string()));
  EXPECT_EQ(Prefs::GetFloat("感度"), 0.75f);
  EXPECT_EQ(Prefs::GetString("言語"), "Japanese");
  EXPECT_FALSE(SaveStore::Default().KeyExists("感度"));
  EXPECT_EQ(SaveStore::Default().Keys(), std::vector<std::string>{"音量"});
}

TEST_F(SaveStoreTest, PrefsMissingWrongTypeAndDelete) {
  LogCapture log;
  // No store is opened here, so the prefs go to whichever default is installed. That is why a test
  // that opens a file store must not leave it in place.
  EXPECT_FALSE(Prefs::HasKey("Quality"));
  EXPECT_EQ(Prefs::GetInt("Quality", 2), 2);
  EXPECT_TRUE(log.lines().empty());

  Prefs::SetString("Quality", "High");
  EXPECT_EQ(Prefs::GetInt("Quality", 2), 2);
  EXPECT_TRUE(HasLine(log, {"Quality", "String", "Int"}));
  EXPECT_EQ(Prefs::GetFloat("Quality", 1.5f), 1.5f);
  EXPECT_TRUE(HasLine(log, {"Quality", "String", "Float"}));
  EXPECT_EQ(Prefs::GetString("Quality"), "High");

  // Setting a pref replaces its type as well, so the mismatch now runs the other way and the
  // string load gets its default.
  Prefs::SetInt("Quality", 1);
  EXPECT_EQ(Prefs::GetString("Quality", "Low"), "Low");
  EXPECT_EQ(Prefs::GetInt("Quality"), 1);
  Prefs::DeleteKey("Quality");
  EXPECT_FALSE(Prefs::HasKey("Quality"));
  EXPECT_EQ(Prefs::GetInt("Quality", 2), 2);
}

}  // namespace
