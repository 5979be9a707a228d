// A save.db whose rows come from the input, read by the game's loads: the save
// manager's load of a small town (two player bodies, two students, trophies,
// pickups), its options, stored records, the maker's looks, the settings, the
// language, the volumes and the title's Saved flags; then every key through
// every typed read of the store.
//
// Input: one row a line, KEY<TAB>TYPE<TAB>VALUE (VALUE is the stored JSON text,
// the rest of the line); a key starting "prefs:" goes into the device
// preferences. TYPE is written as it stands, so unknown tags are tried too.
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "characters/CharaMakeManager.h"
#include "characters/CharacterStatus.h"
#include "core/Localize.h"
#include "core/SaveGameManager.h"
#include "core/SettingManager.h"
#include "core/SoundManager.h"
#include "core/SystemManager.h"
#include "core/TrophyManager.h"
#include "engine/storage/MemoryBackend.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SqliteBackend.h"
#include "packages/controller/Inventory.h"
#include "people/StudentManager.h"
#include "places/MoneyActiveManager.h"
#include "places/PickupItemActiveManager.h"
#include "tests/fuzz/FuzzSupport.h"

using engine::GameObject;

namespace {

// The store's folder, removed when the run ends.
const std::string& Folder() {
  static const struct TempDir {
    std::string path;
    TempDir() {
      auto d = std::filesystem::temp_directory_path() / ("quillmere-fuzz-save-" + std::to_string(::getpid()));
      std::filesystem::create_directories(d);
      path = d.string();
    }
    ~TempDir() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } dir;
  return dir.path;
}

// The rows written straight into a file of the store's schema.
bool WriteStore(const std::string& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_exec(db,
               "BEGIN;"
               "CREATE TABLE saves(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT NULL);"
               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT NULL);",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* put[2] = {nullptr, nullptr};
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO saves(key, type, value) VALUES(?1, ?2, ?3)", -1, &put[0], nullptr);
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &put[1], nullptr);
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const size_t t1 = line.find('\t');
    if (t1 == std::string::npos) continue;
    const size_t t2 = line.find('\t', t1 + 1);
    if (t2 == std::string::npos) continue;
    std::string key = line.substr(0, t1);
    int table = 0;
    if (key.rfind("prefs:", 0) == 0) {
      key.erase(0, 6);
      table = 1;
    }
    const std::string type = line.substr(t1 + 1, t2 - t1 - 1), value = line.substr(t2 + 1);
    sqlite3_stmt* s = put[table];
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, type.data(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    sqlite3_step(s);
    sqlite3_reset(s);
  }
  sqlite3_finalize(put[0]);
  sqlite3_finalize(put[1]);
  sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return true;
}

game::CharacterStatus* Body(const std::string& name, int id, int sex) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<packages::controller::Inventory>();
  auto* st = go->AddComponent<game::CharacterStatus>();
  st->ID = id;
  st->Sex = sex;
  return st;
}

template <class M>
void Pickups(std::vector<engine::Handle<GameObject>> M::*list) {
  GameObject* go = GameObject::Create("Pickups");
  go->SetActive(false);
  auto* m = go->AddComponent<M>();
  for (int k = 0; k < 3; ++k) (m->*list).emplace_back(GameObject::Create("Pickup" + std::to_string(k)));
  go->SetActive(true);
}

template <class T>
void ReadAs(engine::SaveStore& store, const std::string& key) {
  store.Load<T>(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  engine::Engine::Get().Reset();
  const std::string path = Folder() + "/save.db";
  if (!WriteStore(path, fuzz::Text(data, size))) return 0;
  engine::SaveStore::OpenDefault(Folder());

  // The device-wide managers, whose Awake reads the store.
  GameObject::Create("Localize")->AddComponent<game::Localize>();
  GameObject::Create("SettingManager")->AddComponent<game::SettingManager>();
  GameObject::Create("SoundManager")->AddComponent<game::SoundManager>();
  // The maker without its model catalogues (building them takes most of an input's time); its load reads the same keys.
  GameObject::Create("CharaMakeManager")->AddComponent<game::CharaMakeManager>();

  // A small town loading the save on its first frame.
  game::SystemManager::DisplayDistance = 140;
  auto* sm = GameObject::Create("SystemManager")->AddComponent<game::SystemManager>();
  game::CharacterStatus* boy = Body("Boy", 48, 0);
  game::CharacterStatus* girl = Body("Girl", 8, 1);
  sm->ChangeCharacter = {boy->gameObject(), girl->gameObject()};
  sm->m_Character = girl->gameObject();
  sm->m_CharacterStatus = girl;
  sm->m_CharaNum = 1;
  auto* roster = GameObject::Create("StudentManager")->AddComponent<game::StudentManager>();
  for (int i = 0; i < 2; ++i) roster->Students1_2.emplace_back(Body("Student" + std::to_string(i), 17 + i, 0)->gameObject());
  auto* trophies = GameObject::Create("TrophyManager")->AddComponent<game::TrophyManager>();
  trophies->trophys = {{1, false, false, false}, {2, false, false, true}, {3, false, true, false}};
  Pickups<game::MoneyActiveManager>(&game::MoneyActiveManager::Moneys);
  Pickups<game::PickupItemActiveManager>(&game::PickupItemActiveManager::Items);
  auto* save = GameObject::Create("SaveGameManager")->AddComponent<game::SaveGameManager>();
  save->LoadFlag = true;
  engine::Engine::Get().Tick(1.0f / 30.0f);

  if (game::SaveGameManager* s = game::SaveGameManager::Instance.get()) {
    s->LoadSystem();
    for (int id : {-1, 0, 8, 17, 48, 99, 149}) {
      s->LoadStatus(id, girl);
      s->LoadStatusItems(id);
    }
  }
  if (game::CharaMakeManager* maker = game::CharaMakeManager::Instance.get()) {
    maker->Load(0);
    maker->Load(1);
  }
  engine::Prefs::GetInt("PermitGiveReward", 0);
  engine::Prefs::GetFloat("PermitGiveReward", 0);
  engine::Prefs::GetString("PermitGiveReward", "");

  // Every row as the file gives it, through every typed read. The reads go to a
  // copy in memory: the same decoding, without the file's locks on each read.
  engine::SaveStore::UseMemoryDefault();
  engine::SqliteBackend::OpenStatus status{};
  std::string error;
  if (auto file = engine::SqliteBackend::Open(path, status, error, 0)) {
    auto rows = std::make_unique<engine::MemoryBackend>();
    std::vector<std::pair<std::string, std::optional<engine::SaveBackend::Row>>> writes;
    for (const std::string& key : file->Keys("saves")) writes.emplace_back(key, file->Get("saves", key));
    rows->Apply("saves", writes);
    engine::SaveStore copy(std::move(rows));
    for (const std::string& key : copy.Keys()) {
      copy.TypeOf(key);
      ReadAs<bool>(copy, key);
      ReadAs<int>(copy, key);
      ReadAs<float>(copy, key);
      ReadAs<std::string>(copy, key);
      ReadAs<std::vector<bool>>(copy, key);
      ReadAs<std::vector<int>>(copy, key);
      ReadAs<std::vector<float>>(copy, key);
      ReadAs<std::vector<std::string>>(copy, key);
      ReadAs<engine::Grid<bool>>(copy, key);
      ReadAs<engine::Grid<int>>(copy, key);
      ReadAs<engine::Grid<float>>(copy, key);
      copy.LoadJson(key);
    }
  }
  engine::Engine::Get().Reset();
  engine::SaveStore::UseMemoryDefault();
  return 0;
}
