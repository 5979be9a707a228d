#pragma once
#include <string>
#include <vector>

namespace game {

// Tab-separated text resources, shared by the whole run.
struct TSVReader {
  // The character name table and its rows: characters 1 to 149.
  static constexpr const char* kCharacterNameList = "Text/CharacterNameList";
  static constexpr int kNameRows = 149;

  static std::vector<std::vector<std::string>> tsvDatas;
  // Appends the rows of the resource (fields split at every tab, empty ones
  // kept). A resource already read is not appended again: readers index the
  // first copy, and each town start asks for the name table again. Broken
  // UTF-8 is replaced; the name table's rows are checked (two names each) and
  // mended in place with a log line naming the file and line.
  static void TsvRead(const std::string& tsvName);
  // The rows of a table's text, checked and mended as TsvRead does; `tsvName`
  // names it in log lines and picks the name table's checks.
  static std::vector<std::vector<std::string>> ParseRows(const std::string& text, const std::string& tsvName);
  // The display name of a character number from "Text/CharacterNameList"
  // (row number - 1; field 1 Japanese, field 0 English); empty when the table
  // has no such row or field.
  static std::string CharacterName(int number, bool japanese);
  static void Clear();
};

}  // namespace game
