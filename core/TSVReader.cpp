/*
 * Loads tab-separated text resources into one shared table of rows and looks up character names in
 * it. TsvRead fetches a resource once, ParseRows splits and mends its text, and the rows are
 * appended after those already held. CharacterName counts from the very first row of that table,
 * so the name list has to be the first resource read after start or Clear.
 */
#include "core/TSVReader.h"

#include <set>
#include <sstream>

#include "core/LocalizeText.h"
#include "engine/Engine.h"

namespace game {

std::vector<std::vector<std::string>> TSVReader::tsvDatas;

namespace {
// The names of resources already appended; kept in step with tsvDatas, so Clear empties both
// together.
std::set<std::string>& ReadNames() {
  static std::set<std::string> s;
  return s;
}

void Warn(const std::string& file, int line, const std::string& why) {
  engine::Debug::LogWarning(file + " line " + std::to_string(line) + ": " + why);
}

// A name row is read by its position, so a bad one is mended in place, never
// dropped: the rows after it keep their numbers.
void CheckNameRow(const std::string& file, int line, std::vector<std::string>& f) {
  if (f.size() > 2) {
    Warn(file, line, std::to_string(f.size()) + " fields, expected English and Japanese; the rest are ignored");
    f.resize(2);
  }
  // Pads a short row, so both fields can be indexed below: a lone "Ann" becomes {"Ann", ""} and
  // ends as {"Ann", "Ann"}.
  f.resize(2);
  if (f[0].empty() && f[1].empty()) {
    Warn(file, line, "no name; the character's own name is shown");
  } else if (f[0].empty() || f[1].empty()) {
    Warn(file, line, std::string("no ") + (f[0].empty() ? "English" : "Japanese") + " name; the other one is used");
    if (f[0].empty()) f[0] = f[1];
    else f[1] = f[0];
  }
}
}  // namespace

void TSVReader::TsvRead(const std::string& tsvName) {
  if (ReadNames().count(tsvName)) return;
  auto text = engine::Resources::LoadText(tsvName);
  if (!text) {
    engine::Debug::LogError(tsvName + ".tsv cannot be read; no rows");
    return;
  }
  // Marked as read only after the text has loaded, so a failed read is tried again on the next
  // call.
  ReadNames().insert(tsvName);
  for (auto& row : ParseRows(*text, tsvName)) tsvDatas.push_back(std::move(row));
}

std::vector<std::vector<std::string>> TSVReader::ParseRows(const std::string& text, const std::string& tsvName) {
  std::vector<std::vector<std::string>> rows;
  const bool names = tsvName == kCharacterNameList;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline strips only the "\n"; without this, text with "\r\n" endings would keep a "\r" in
    // the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!IsValidUtf8(line)) {
      Warn(tsvName, number, "not valid UTF-8; the broken bytes are replaced");
      line = RepairUtf8(line);
    }
    std::vector<std::string> fields;
    size_t start = 0;
    // Takes one more field than there are tabs: "a\t\tb" gives "a", "" and "b", and an empty line
    // gives one empty field, so it still counts as a row.
    while (true) {
      size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    if (names) CheckNameRow(tsvName, number, fields);
    rows.push_back(std::move(fields));
  }
  // A wrong row count is only logged; the rows are returned as they are.
  if (names && rows.size() != static_cast<size_t>(kNameRows))
    engine::Debug::LogWarning(tsvName + ": " + std::to_string(rows.size()) + " rows for the " +
                              std::to_string(kNameRows) + " numbered characters; " +
                              (rows.size() < static_cast<size_t>(kNameRows)
                                   ? "the ones past the end show their own names"
                                   : "the rows past them are not read"));
  return rows;
}

std::string TSVReader::CharacterName(int number, bool japanese) {
  // Character 1 is row 0; number 0 or a negative one falls below the range and gets an empty name.
  int row = number - 1;
  if (row < 0 || row >= static_cast<int>(tsvDatas.size())) return {};
  const auto& f = tsvDatas[static_cast<size_t>(row)];
  size_t field = japanese ? 1 : 0;
  return field < f.size() ? f[field] : std::string();
}

void TSVReader::Clear() {
  tsvDatas.clear();
  ReadNames().clear();
}

}  // namespace game
