#include "core/TSVReader.h"

#include <set>
#include <sstream>

#include "engine/Engine.h"

namespace game {

std::vector<std::vector<std::string>> TSVReader::tsvDatas;

namespace {
std::set<std::string>& ReadNames() {
  static std::set<std::string> s;
  return s;
}
}  // namespace

void TSVReader::TsvRead(const std::string& tsvName) {
  if (ReadNames().count(tsvName)) return;
  auto text = engine::Resources::LoadText(tsvName);
  if (!text) return;
  ReadNames().insert(tsvName);
  std::istringstream in(*text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
      size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    tsvDatas.push_back(std::move(fields));
  }
}

std::string TSVReader::CharacterName(int number, bool japanese) {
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
