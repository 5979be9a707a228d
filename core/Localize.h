#pragma once
// Texts by key in English or Japanese. The key is mostly the Japanese text
// itself, so a missing row still shows readable Japanese.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class Localize : public engine::Behaviour {
 public:
  struct Word {
    std::string Key;
    std::string English;
    std::string Japanese;
  };

  static engine::Handle<Localize> Instance;

  std::string CurrentLanguage = "English";
  std::vector<Word> word;
  std::vector<Word> chat;
  std::vector<Word> shop;
  std::vector<Word> Name;
  std::vector<Word> Aisatu;
  std::vector<Word> Damage;
  std::vector<Word> Die;
  std::vector<Word> EventNotice;

  void Awake() override;

  std::string FindKey(const std::string& key) const { return Find(word, key); }
  std::string FindChat(const std::string& key) const;
  std::string FindShop(const std::string& key) const { return Find(shop, key); }
  std::string FindName(const std::string& key) const { return Find(Name, key); }
  std::string FindAisatu(const std::string& key) const { return Find(Aisatu, key); }
  std::string FindDamage(const std::string& key) const { return Find(Damage, key); }
  std::string FindDie(const std::string& key) const { return Find(Die, key); }
  std::string FindEvent(const std::string& key) const { return Find(EventNotice, key); }

  void ChangeLanguage(const std::string& langstr);
  void SaveCurrentLanguage() const;
  void LoadCurrentLanguage();
  bool IsJapanese() const { return CurrentLanguage == "Japanese"; }

  // Reads the eight tables from the data folder ("localization/<table>.tsv").
  void LoadTables();
  // Rows of a "Key<TAB>English<TAB>Japanese" file; a malformed row is logged with
  // its file and line and skipped.
  static std::vector<Word> ReadTable(const std::string& resourcePath);
  // The rows of a table's text; `resourcePath` names it in log lines.
  static std::vector<Word> ParseTable(const std::string& text, const std::string& resourcePath);
  // A name the device's language can have ("English", "Japanese", "French" ...).
  static bool IsLanguageName(const std::string& name);

 private:
  std::string Find(const std::vector<Word>& table, const std::string& key) const;
  const char* TableName(const std::vector<Word>& table) const;
  // (table, key) pairs already logged as missing.
  mutable std::set<std::pair<std::string, std::string>> missingLogged_;
};

// Looks a key up in the word table when a Localize exists, else returns it.
std::string Tr(const std::string& key);

}  // namespace game
