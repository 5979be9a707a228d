/*
 * Looks up display texts by key in tab-separated tables, with a Japanese and an English column.
 * Awake takes the device language first and lets a stored choice override it; LoadTables fills the
 * tables separately. Each lookup goes through Find, which reads CurrentLanguage at call time, so a
 * language change affects the next lookup without reloading. Missing tables, rows or cells fall
 * back to the key, so callers get something to show.
 */
#include "core/Localize.h"

#include <set>
#include <sstream>
#include <utility>

#include "core/LocalizeText.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Resources.h"
#include "engine/storage/SaveStore.h"

namespace game {

engine::Handle<Localize> Localize::Instance;

void Localize::Awake() {
  // A scene that brings a second copy keeps the first one.
  if (!engine::ClaimInstance(this, Instance, engine::Claim::KeepFirst, "Localize")) return;
  // Set before loading, as LoadCurrentLanguage leaves this value in place when nothing usable is
  // stored.
  CurrentLanguage = engine::ToString(engine::Application::systemLanguage());
  LoadCurrentLanguage();
}

const char* Localize::TableName(const std::vector<Word>& table) const {
  const std::pair<const std::vector<Word>*, const char*> names[] = {
      {&word, "localization/word"}, {&chat, "localization/chat"},       {&shop, "localization/shop"},
      {&Name, "localization/Name"}, {&Aisatu, "localization/Aisatu"},   {&Damage, "localization/Damage"},
      {&Die, "localization/Die"},   {&EventNotice, "localization/EventNotice"}};
  // Tables are told apart by address, so `table` must be one of this object's own members, not a
  // copy.
  for (const auto& [t, name] : names)
    if (t == &table) return name;
  return "a localisation table";
}

std::string Localize::Find(const std::vector<Word>& table, const std::string& key) const {
  if (key.empty()) return key;
  // A linear search in file order: when a key occurs twice, the first row wins.
  for (const Word& w : table) {
    if (w.Key != key) continue;
    // Only Japanese has its own column; with "French", for example, the English text is used.
    const std::string& text = CurrentLanguage == "Japanese" ? w.Japanese : w.English;
    // An empty cell counts as untranslated and shows the key, without the missing-row warning.
    return text.empty() ? key : text;
  }
  // The key itself is shown; said once per key, so a missing row is found without flooding the log.
  const char* name = TableName(table);
  // emplace reports true only for a new pair, so the same key missing from two tables is logged
  // once for each.
  if (missingLogged_.emplace(name, key).second)
    engine::Debug::LogWarning(std::string("localisation: ") + name + " has no row \"" + RepairUtf8(key) +
                              "\"; the key is shown");
  return key;
}

std::string Localize::FindChat(const std::string& key) const {
  std::string s = Find(chat, key);
  // Text equal to its key is not logged, which leaves out missing rows as well.
  if (CurrentLanguage == "Japanese" && s != key) engine::Debug::Log(s);
  return s;
}

// Sets and stores the name at once, but refreshes no widget: a LocalizeUI follows when it is next
// enabled or its ChangeImage is called. Pass a name that IsLanguageName accepts, since any other
// is rejected at the next load.
void Localize::ChangeLanguage(const std::string& langstr) {
  CurrentLanguage = langstr;
  SaveCurrentLanguage();
}

void Localize::SaveCurrentLanguage() const { engine::SaveStore::Default().Save("CurrentLanguage", CurrentLanguage); }

bool Localize::IsLanguageName(const std::string& name) {
  using engine::SystemLanguage;
  for (SystemLanguage l : {SystemLanguage::English, SystemLanguage::Japanese, SystemLanguage::French,
                           SystemLanguage::German, SystemLanguage::Spanish, SystemLanguage::Chinese,
                           SystemLanguage::Korean, SystemLanguage::Unknown})
    if (engine::ToString(l) == name) return true;
  return false;
}

void Localize::LoadCurrentLanguage() {
  auto& store = engine::SaveStore::Default();
  if (!store.KeyExists("CurrentLanguage")) return;
  const std::string stored = store.Load<std::string>("CurrentLanguage", CurrentLanguage);
  if (!IsLanguageName(stored)) {
    engine::Debug::LogWarning("localisation: the stored CurrentLanguage \"" + RepairUtf8(stored) +
                              "\" is no language; \"" + CurrentLanguage + "\" is used");
    return;
  }
  CurrentLanguage = stored;
}

std::vector<Localize::Word> Localize::ReadTable(const std::string& resourcePath) {
  std::vector<Word> out;
  auto text = engine::Resources::LoadText(resourcePath);
  if (!text) {
    engine::Debug::LogError("localisation: " + resourcePath + ".tsv cannot be read; its keys are shown as they are");
    return out;
  }
  return ParseTable(*text, resourcePath);
}

std::vector<Localize::Word> Localize::ParseTable(const std::string& text, const std::string& resourcePath) {
  std::vector<Word> out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank lines are counted too, so the numbers in the warnings match the file.
    ++number;
    // getline leaves the carriage return of a CRLF file, which would otherwise end up in the
    // Japanese text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> f;
    size_t start = 0;
    while (true) {
      size_t tab = line.find('\t', start);
      // Empty fields are kept: a key, a tab, a text and a final tab give three fields, the last
      // one empty, so the row is still accepted.
      f.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    // Only the first line can be a header; a later row whose key is "Key" is ordinary data.
    if (number == 1 && f.size() >= 1 && f[0] == "Key") continue;  // header
    if (f.size() != 3 || f[0].empty()) {
      engine::Debug::LogWarning("localisation: " + resourcePath + " line " + std::to_string(number) +
                                ": expected Key, English, Japanese; row skipped");
      continue;
    }
    // Checking after the split is fine, as a tab byte is never part of a multi-byte UTF-8
    // sequence. The row is repaired and kept, not dropped.
    if (!IsValidUtf8(line)) {
      // Shown text and printed JSON must be UTF-8: the broken bytes become U+FFFD.
      engine::Debug::LogWarning("localisation: " + resourcePath + " line " + std::to_string(number) +
                                ": not valid UTF-8; the broken bytes are replaced");
      for (std::string& field : f) field = RepairUtf8(field);
    }
    out.push_back({f[0], f[1], f[2]});
  }
  if (out.empty())
    engine::Debug::LogWarning("localisation: " + resourcePath + " has no rows; its keys are shown as they are");
  return out;
}

void Localize::LoadTables() {
  word = ReadTable("localization/word");
  chat = ReadTable("localization/chat");
  shop = ReadTable("localization/shop");
  Name = ReadTable("localization/Name");
  Aisatu = ReadTable("localization/Aisatu");
  Damage = ReadTable("localization/Damage");
  Die = ReadTable("localization/Die");
  EventNotice = ReadTable("localization/EventNotice");
}

std::string Tr(const std::string& key) { return Localize::Instance ? Localize::Instance->FindKey(key) : key; }

}  // namespace game
